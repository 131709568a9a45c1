// The Student Record Display's logic: the name list, the shown student, the field rules,
// Undo, next and previous, and the window's own commands, over real record files.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Money.h"
#include "core/RunState.h"
#include "records/RecordState.h"
#include "records/StudentCommands.h"
#include "records/StudentDisplay.h"

namespace quill {
namespace {

using test::MakeStudent;

struct StudentDisplayTest : test::ProgramFixture {
    std::string fileBytes() { return file("0000-00/STUDIO1/STUDENTS.DAT"); }
    // A student whose stored values hold more than the display shows: tuition finer than a cent, a
    // birth date with a quarter of a day added, and zero bytes after the street. Writing any of
    // these back from the shown text would change the file, which makes this record a good probe
    // for unwanted saves.
    StudentRecord annWithOddValues() {
        StudentRecord s = MakeStudent(12, {"Lane, Ann", "AB", {}, "Springfield", "12345"});
        s.Tuition = Money::fromRaw(123456);                           // 12.3456
        s.BirthDate = DateTime{DateTime::fromYmd(2015, 3, 4).serial + 0.25};   // with a time
        s.Age = "11";
        s.Street = std::string("1 Elm St") + std::string(4, '\0');     // zero-byte padding
        s.LastStatementDate = DateTime::fromYmd(2026, 8, 1);
        s.LastStatementAmount = Money::fromCents(4550);
        return s;
    }
};

// Showing an account must never cost it precision. Tuition 12.3456 is shown as 12.35, and saving
// that text would put 12.3500 on file.
TEST_F(StudentDisplayTest, LoadingAndShowingWritesBackNothingTheUserDidNotTouch) {
    writeStudents({annWithOddValues(), MakeStudent(3, {"Delane, Ann"})});
    const std::string before = fileBytes();
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    EXPECT_EQ(d.view().shown.Name, "Delane, Ann");   // entry 0 in name order
    d.next();
    EXPECT_EQ(d.view().shown.Name, "Lane, Ann");
    EXPECT_EQ(d.view().shown.Fields[FieldTuition], "12.35");
    EXPECT_EQ(d.view().shown.Fields[FieldBirthDate], "Mar 04 2015");
    // Entering and leaving the tuition and birth-date fields without typing keeps them too.
    d.enterField(FieldTuition);
    d.leaveField(FieldTuition);
    d.enterField(FieldBirthDate);
    d.leaveField(FieldBirthDate);
    d.previous();
    // The whole file is compared byte for byte, after moves in both directions have had their
    // chance to write.
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(StudentDisplayTest, NamesAreBroughtUpByRecordNumberInCaseFreeOrder) {
    writeStudents({MakeStudent(1, {"lane, ann"}), MakeStudent(2, {"DELANE, ANN"}), MakeStudent(3, {"Brown, Bo"})});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    ASSERT_EQ(d.view().names.size(), 3u);
    EXPECT_EQ(d.view().names[0].text, "Brown, Bo");
    EXPECT_EQ(d.view().names[1].recNo, 2);
    EXPECT_EQ(d.view().names[2].recNo, 1);
    // The argument is a place in the name list counted from 0, not a record number: place 2 is
    // "lane, ann", which is record 1. The caption and StudentNumber then give the record number.
    d.DisplayStudent(2);
    EXPECT_EQ(Records(rs).StudentNumber, 1);
    EXPECT_EQ(d.view().panels[4].text, "Record 1/3");
    // The name order counts from 1 and holds record numbers; the 0 in front only fills the unused
    // first place.
    EXPECT_EQ(Records(rs).StudentsByName, (std::vector<int>{0, 3, 2, 1}));
    d.next();   // after the last: the first
    EXPECT_EQ(d.view().listIndex, 0);
    d.previous();   // before the first: the last
    EXPECT_EQ(d.view().listIndex, 2);
}

TEST_F(StudentDisplayTest, TheListSortsTrimmedNamesAndTheNameOrderTheStoredOnes) {
    // A character below a blank: "AB" comes before "AB\x01" trimmed, after it padded with blanks.
    writeStudents({MakeStudent(1, {"Ab\x01"}), MakeStudent(2, {"Ab"}), MakeStudent(3, {"Aa"})});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    ASSERT_EQ(d.view().names.size(), 3u);
    EXPECT_EQ(d.view().names[1].recNo, 2);
    EXPECT_EQ(d.view().names[2].recNo, 1);
    // Records 1 and 2 stand the other way round from the list above, so a place in the list must
    // not be used to look up a student in this order.
    EXPECT_EQ(Records(rs).StudentsByName, (std::vector<int>{0, 3, 1, 2}));
}

// Money is kept in ten-thousandths, so 12.50 is 125000. A thousands comma is dropped. Text that is
// not an amount gives 0 with a beep, while an empty field gives 0 silently.
TEST_F(StudentDisplayTest, TuitionEntriesFollowTheFieldRule) {
    struct Case { const char* typed; const char* shown; std::int64_t raw; bool beep; };
    const Case cases[] = {{"12.5", "12.50", 125000, false}, {"1,234.5", "1234.50", 12345000, false},
                          {"19.99", "19.99", 199900, false},  {"1/2", "0.00", 0, true},
                          {"abc", "0.00", 0, true},           {"", "0.00", 0, false}};
    writeStudents({MakeStudent(1, {"One, A"})});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    // All cases use the same student one after another. When "1/2" is typed the field still holds
    // 19.99, so 0.00 shows that a bad entry replaces the old amount and does not bring it back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The beep counter runs on through the cases, so only the difference counts.
        const int beeps = tp.ui.beeps();
        d.enterField(FieldTuition);
        d.setFieldText(FieldTuition, c.typed);
        d.leaveField(FieldTuition);
        EXPECT_EQ(d.view().shown.Fields[FieldTuition], c.shown);
        EXPECT_EQ(tp.ui.beeps() - beeps, c.beep ? 1 : 0);
        d.saveNow();
        EXPECT_EQ(student(1).Tuition.raw(), c.raw);
    }
}

TEST_F(StudentDisplayTest, ABirthDateIsCheckedFormattedAndTheAgeFollows) {
    writeStudents({MakeStudent(1, {"One, A"})});
    // The clock is fixed first because the age is worked out from today's date.
    tp.clock.setYmdHms(2026, 9, 14);
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    d.enterField(FieldBirthDate);
    // The tenth birthday falls on today, and the day itself already counts: 2026 less 2016 gives
    // 10.
    d.setFieldText(FieldBirthDate, "09/14/2016");
    d.leaveField(FieldBirthDate);
    EXPECT_EQ(d.view().shown.Fields[FieldBirthDate], "Sep 14 2016");
    EXPECT_EQ(d.view().shown.AgeCaption, "10");
    EXPECT_EQ(student(1).BirthDate, DateTime::fromYmd(2016, 9, 14));
    EXPECT_EQ(student(1).Age, "10");

    tp.ui.answer(AnsOK, "Entering A Birth Date");
    d.enterField(FieldBirthDate);
    d.setFieldText(FieldBirthDate, "9/1/2016");   // fewer than 10 characters
    d.leaveField(FieldBirthDate);
    EXPECT_EQ(tp.ui.messages().back().text, BirthDateMessage);
    // A refused entry does not bring back the old date. The field takes today's date, and the age
    // follows it down to 0.
    EXPECT_EQ(d.view().shown.Fields[FieldBirthDate], "Sep 14 2026");
    EXPECT_EQ(d.view().shown.AgeCaption, "0");
}

TEST_F(StudentDisplayTest, TextFieldsCodesUndoAndTheCityChooser) {
    writeStudents({MakeStudent(1, {"One, A", "%", {}, "Springfield", "12345"}), MakeStudent(2, {"Two, B", "%", {}, "Shelby", "55555"})});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    d.enterField(FieldGuardian);
    d.setFieldText(FieldGuardian, "Mary Jones");
    // Undo returns the text the field had when it was entered, which was empty.
    d.undo();
    EXPECT_EQ(d.view().shown.Fields[FieldGuardian], "");
    d.setFieldText(FieldGuardian, "");
    d.leaveField(FieldGuardian);   // an empty field gets "--"
    EXPECT_EQ(student(1).Guardian.substr(0, 2), "--");
    d.enterField(FieldCodes);
    // The key is refused, so the codes stay as they were. A codes field that is cleared, as below,
    // gets "%" and not the "--" that other text fields get.
    EXPECT_FALSE(d.codesKey('!'));
    EXPECT_EQ(d.view().shown.Fields[FieldCodes], "%");
    d.setFieldText(FieldCodes, "");
    d.leaveField(FieldCodes);
    EXPECT_EQ(student(1).StudentCodes.substr(0, 1), "%");
    EXPECT_EQ(d.view().shown.Fields[FieldCodes], "%");
    d.openCityChooser();
    // Each choice joins city and postal code with a colon. They come in the order of the students
    // and not by the alphabet, or Shelby would be first.
    EXPECT_EQ(d.view().cityChoices, (std::vector<std::string>{"Springfield:12345", "Shelby:55555"}));
    d.chooseCity("Shelby:55555");
    EXPECT_FALSE(d.view().cityChooserVisible);
    // Choosing an entry fills both fields and saves them at once. Only the start of each is
    // compared, as stored text can be padded to the width of its field.
    EXPECT_EQ(student(1).City.substr(0, 6), "Shelby");
    EXPECT_EQ(student(1).PostalCode.substr(0, 5), "55555");
}

TEST_F(StudentDisplayTest, BlankNamesAreRepairedAndDuplicatesWarnedOfOncePerPair) {
    writeStudents({MakeStudent(5, {" "}), MakeStudent(6, {"Same, Sue"}), MakeStudent(7, {"SAME, SUE"}),
                   MakeStudent(8, {"same, sue"})});
    tp.ui.answer(AnsOK, "Student 5 Name Problem");
    // Three students with the same name, whatever the case, make three pairs (6 and 7, 6 and 8, 7
    // and 8), so three warnings follow the one about the blank name.
    for (int i = 0; i < 3; ++i) tp.ui.answer(AnsOK, "WARNING!  -  WARNING!  -  WARNING!");
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    EXPECT_EQ(tp.ui.messages()[0].text,
              "There is a serious problem with the name of Student No. 5.\r\n\r\nQuillastep will change the name to "
              "STUDENT, SOMEONE.\r\nYou should go immediately to that student's record and fix the name.\r\n\r\nThis "
              "is an important warning!");
    // The repaired name is already on file when the load returns.
    EXPECT_EQ(student(1).Name.substr(0, 16), "STUDENT, SOMEONE");
    EXPECT_NE(tp.ui.messages()[1].text.find("SAME, SUE in this studio."), std::string::npos);
    EXPECT_EQ(tp.ui.messages().size(), 4u);
    // Once a run: a second build says nothing.
    d.BuildStudentNameList();
    EXPECT_EQ(tp.ui.messages().size(), 4u);
}

TEST_F(StudentDisplayTest, CopyAndPrintTheShownStudent) {
    writeClasses({test::MakeClass(1, 45), test::MakeClass(2, 60)});
    StudentRecord s = MakeStudent(12, {"Lane, Ann", "%", {2, 1}, "Springfield", "12345"});
    s.Street = "1 Elm St";
    s.State = "IL";
    s.Tuition = Money::fromCents(4250);
    s.Phone1 = "555-1234";
    s.BirthDate = DateTime::fromYmd(2015, 3, 4);
    s.Age = "11";
    writeStudents({s});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    // The copied text below reads two schedule lines, so the test stops here if they are not
    // there.
    ASSERT_EQ(d.view().schedule.size(), 2u);
    // The copy takes the first 49 characters of each schedule line, and every line ends with a
    // line break, the last one too.
    EXPECT_EQ(StudentCopyText(d), "Lane, Ann\r\n1 Elm St\r\nSpringfield IL  12345\r\n42.50\r\n\r\n" +
                                      d.view().schedule[0].substr(0, 49) + "\r\n" + d.view().schedule[1].substr(0, 49) +
                                      "\r\n");
    // The text goes to the clipboard, and Yes to the question sends the record to the printer as
    // well.
    tp.ui.answer(AnsYes, "Print the SRD?");
    CopyStudent(rs, d);
    EXPECT_EQ(tp.clipboard.text(), StudentCopyText(d));
    const auto lines = tp.printer.pageLines(1);
    // Looks for a piece of text in any line of the page, so the position and order of the printed
    // lines are not tested.
    auto has = [&](const std::string& l) {
        for (const auto& x : lines)
            if (x.find(l) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Lane, Ann (%) No. 00012"));
    EXPECT_TRUE(has("1 Elm St   Springfield IL  12345"));
    // With no guardian the label is still printed, followed directly by the tuition.
    EXPECT_TRUE(has("Guardian:  Tuition: $42.50"));
    EXPECT_TRUE(has("Birthday - Age: Mar 04 2015 - 11    Grade:"));
    EXPECT_TRUE(has("Class Schedule"));
    EXPECT_TRUE(has("1 Mon  Tap"));
    EXPECT_TRUE(has("2 Mon  Tap"));
}

TEST_F(StudentDisplayTest, AFamilyThatIsNotThereIsRemovedFromTheRecordOnRequest) {
    StudentRecord s = MakeStudent(12, {"Lane, Ann"});
    s.FamilyNo = 44;
    writeStudents({s});
    writeFamilies({test::MakeFamily(3, {})});
    openFiles();
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    // The family link follows from the number in the student's record alone. That family 44 does
    // not exist comes to light only when the user tries to go there.
    EXPECT_TRUE(d.view().clickForFRD);
    EXPECT_FALSE(d.view().buttonEnabled[15]);
    tp.ui.answer(AnsYes, "Serious Problem Encountered").answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_EQ(JumpToFamily(rs, d), FamilyJump::Repaired);
    EXPECT_EQ(tp.ui.messages()[0].text,
              "Sorry, there does not appear to be a Family #44 in this Studio (Location).\r\n\r\nWould you like "
              "Quillastep to fix Ann Lane's SRD\r\nby removing the reference to Family 44?");
    EXPECT_EQ(tp.ui.messages()[1].text,
              "Quillastep has corrected Ann Lane's SRD.\r\n\r\nThere is no longer a reference to her being in Family 44.");
    // The repair is saved to the file, and the display drops its link at the same time.
    EXPECT_EQ(student(1).FamilyNo, 0);
    EXPECT_FALSE(d.view().clickForFRD);
}

TEST_F(StudentDisplayTest, PreviousStatementAndNextNumberWarning) {
    writeStudents({annWithOddValues(), MakeStudent(900, {"Z, Z"})});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    tp.ui.answer(AnsOK, "Previous Statement");
    ShowPreviousStatement(rs, d);
    EXPECT_EQ(tp.ui.messages().back().text,
              "Aug 01 2026 was the last time a statement was sent to Ann Lane.\r\n$45.50 was the total amount billed.");
    tp.ui.answer(AnsCancel, "  IMPORTANT WARNING!");
    // The warning comes when a number on file is above the one passed: 900 is above 899 but not
    // above 900. The user's choice is left in rs.Answer for the caller.
    d.CheckNextStudentNumber(899);
    EXPECT_EQ(rs.Answer, AnsCancel);
    EXPECT_EQ(tp.ui.messages().back().defaultButton, 2);
    d.CheckNextStudentNumber(900);
    // The earlier Cancel has to be cleared when there is nothing to warn of, or a caller would
    // take the old answer for a new refusal.
    EXPECT_EQ(rs.Answer, 0);
}

TEST_F(StudentDisplayTest, WithNoStudentsEnteringAFieldSaysSo) {
    writeStudents({});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    tp.ui.answer(AnsOK);
    // Entering a field reports failure, so the caller can tell that there is no record to edit.
    EXPECT_FALSE(d.enterField(FieldStreet));
    d.next();
    // With an empty list there is nothing to wrap round to, so the index stays at -1.
    EXPECT_EQ(d.view().listIndex, -1);
}

}  // namespace
}  // namespace quill
