// Renaming, temporary deletion and reinstating, and permanent deletion of students and
// families, with the files checked byte for byte.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/QuotedText.h"
#include "core/RunState.h"
#include "records/AccountRemoval.h"
#include "records/FamilyDisplay.h"
#include "books/FriendRecord.h"
#include "records/RecordState.h"
#include "records/StudentDisplay.h"

namespace quill {
namespace {

using test::MakeFamily;
using test::MakeStudent;

// Runs the account renaming and removal functions against real record files and compares the bytes
// left on disk. The functions act on the account shown by the display object passed to them, so a
// test writes records, loads a display, brings up an account and only then calls the function.
// Typed texts and button answers are queued on tp.ui beforehand, because the questions are asked
// while the function runs. Student records are 600 bytes and family records 460, so an expected
// file is assembled from slices of the bytes read earlier. The constructor grants access level 2,
// which permanent deletion and the hidden student command require.
struct AccountRemovalTest : test::ProgramFixture {
    AccountRemovalTest() { rs.AccessLevel = 2; }
    std::string students() { return file("0000-00/STUDIO1/STUDENTS.DAT"); }
    std::string families() { return file("0000-00/STUDIO1/FAMILY.DAT"); }
    std::vector<StudentRecord> ten() {
        std::vector<StudentRecord> list;
        // The letter is 'A' + n, so student 1 is "Student, NoB" and student 5 is "Student, NoF",
        // the name expected later in the deletion log.
        for (int n = 1; n <= 10; ++n) list.push_back(MakeStudent(n, {"Student, No" + std::string(1, char('A' + n))}));
        return list;
    }
    // Shows the student at record `recNo`.
    void showStudentAt(StudentDisplay& d, long recNo) {
        // DisplayStudent takes a position in the name list, which is in name order, so the record
        // number has to be looked up there first.
        for (std::size_t i = 0; i < d.view().names.size(); ++i)
            if (d.view().names[i].recNo == recNo) d.DisplayStudent(static_cast<int>(i));
        // A failing ASSERT leaves only this helper, not the test that called it. It catches a
        // record that is missing from the list, which would otherwise leave another student as the
        // target of the next call.
        ASSERT_EQ(Records(rs).StudentRecNo, recNo);
    }
};

TEST_F(AccountRemovalTest, RenamingAStudentRefusesBadNamesAndReordersOnAGoodOne) {
    writeStudents({MakeStudent(1, {"Lane, Ann"}), MakeStudent(2, {"Marsh, Bo"})});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    const std::string before = students();
    struct Case {
        std::string typed;
        std::string problem;
    };
    for (const Case& c : {Case{"Lane,Ann", "You must have a comma and space\r\nafter the last name."},
                          Case{" Lane, Ann", "You can't have a space before the last name.\r\nSee the examples in the "
                                             "Input Box."}}) {
        // Dropping the earlier messages makes back() below belong to this case and not to the one
        // before.
        tp.ui.clear();
        tp.ui.type(c.typed, "Change A Student Name").answer(AnsOK);
        RenameStudent(rs, d);
        EXPECT_NE(tp.ui.messages().back().text.find(c.problem), std::string::npos) << c.typed;
        EXPECT_EQ(students(), before);
    }
    tp.ui.type("Zeta, Ann").answer(AnsOK, "Quillastep Ok . . .");
    RenameStudent(rs, d);
    // The record keeps its place in the file and the name is padded with blanks to the field's
    // width. Only the list is reordered: Marsh now comes first and Zeta is at index 1.
    EXPECT_EQ(student(1).Name, "Zeta, Ann                     ");
    EXPECT_EQ(d.view().names[1].text, "Zeta, Ann");
    // Offset 600 is the start of record 2, so this shows that Marsh's record was not touched.
    EXPECT_EQ(students().substr(600), before.substr(600));
}

TEST_F(AccountRemovalTest, RenamingAFamilyAcceptsALeadingBlank) {
    writeFamilies({MakeFamily(1, {})});
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    // The same leading blank is refused for a student name above. Both renaming functions read a
    // typed text, but they do not share this rule.
    tp.ui.type(" Marsh, Tom").answer(AnsOK);
    RenameFamily(rs, d);
    EXPECT_EQ(family(1).Name.substr(0, 11), " Marsh, Tom");
}

TEST_F(AccountRemovalTest, TemporaryDeletionOfAStudentAndReinstatingAll) {
    StudentRecord ann = MakeStudent(1, {"Lane, Ann", "AZ"});
    // The braces hold the name, the student codes and the class numbers, so Bo is enrolled in
    // class 5, which is what blocks the deletion.
    StudentRecord bo = MakeStudent(2, {"Marsh, Bo", "%", {5}});
    writeStudents({ann, bo});
    writeClasses({test::MakeClass(5, 60)});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    // Bo takes a class: refused.
    showStudentAt(d, 2);
    const std::string before = students();
    tp.ui.answer(AnsOK);
    TempDeleteStudent(rs, d);
    EXPECT_NE(tp.ui.messages().back().text.find("You can't delete a student who is\r\nregistered in a class."),
              std::string::npos);
    EXPECT_EQ(students(), before);
    // Ann: Cancel keeps her, OK gives the code "t" and nothing else changes.
    showStudentAt(d, 1);
    tp.ui.answer(AnsCancel, "Temporarily Delete");
    TempDeleteStudent(rs, d);
    EXPECT_EQ(students(), before);
    tp.ui.answer(AnsOK, "Temporarily Delete");
    TempDeleteStudent(rs, d);
    // The expected record is Ann's original with one field replaced. Comparing the whole encoding
    // also catches a change to a field that the test does not name.
    StudentRecord want = ann;
    want.StudentCodes = "t";
    EXPECT_EQ(students(), want.encode() + before.substr(600));
    // Reinstating all: "%", the former codes do not come back.
    tp.ui.clear();
    // The log was cleared just before, so messages()[0] is the reinstating question with its count
    // of deleted students.
    tp.ui.answer(AnsYes, "ReInstate Temp Deleted Students?").answer(AnsOK);
    ReinstateAllStudents(rs);
    EXPECT_EQ(tp.ui.messages()[0].text.substr(0, 38), "You have 1 temporarily deleted student");
    // Deletion overwrote "AZ" with "t", so the former codes are no longer in the record and
    // reinstating can only put in the plain "%".
    want.StudentCodes = "%";
    EXPECT_EQ(students(), want.encode() + before.substr(600));
}

TEST_F(AccountRemovalTest, TemporaryDeletionOfAFamily) {
    StudentRecord ann = MakeStudent(1, {"Lane, Ann"});
    // Membership is stored on both sides: the student carries the family number and the family's
    // slots carry the student number.
    ann.FamilyNo = 1;
    writeStudents({ann});
    FamilyRecord one = MakeFamily(1, {1});
    FamilyRecord none = MakeFamily(2, {});
    // The first flag is set so that the test can show that temporary deletion leaves it alone.
    none.FamilyFlags = "1000000";
    writeFamilies({one, none});
    openFiles();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    ASSERT_TRUE(d.showRecord(1));
    const std::string before = families();
    tp.ui.answer(AnsOK);
    TempDeleteFamily(rs, d);
    EXPECT_NE(tp.ui.messages().back().text.find("You can't delete a family that has\r\nfamily members."),
              std::string::npos);
    EXPECT_EQ(families(), before);
    ASSERT_TRUE(d.showRecord(2));
    tp.ui.answer(AnsOK, "Temporarily Delete");
    TempDeleteFamily(rs, d);
    FamilyRecord want = none;
    // Temporary deletion sets the second character only: "1000000" becomes "1100000". Family 2 is
    // the second record, so its bytes begin at offset 460.
    want.FamilyFlags = "1100000";
    EXPECT_EQ(families(), before.substr(0, 460) + want.encode());
}

TEST_F(AccountRemovalTest, PermanentDeletionOfAStudentRebuildsTheFileAndKeepsACopy) {
    writeStudents(ten());
    // A file named after student number 5, which has to disappear together with the record.
    dir.write("0000-00/STUDIO1/ST5.DAT", std::string(34, 'x'));
    // The log already holds a line, so the test can tell appending from overwriting.
    dir.write("0000-00/STUDIO1/XSTUDENT.DAT", "\"OLD, ONE, No. 99, 01-02-2020\"\r\n");
    // E-mail addresses of students 5 and 6 (82 bytes each).
    auto mail = [](int n, const std::string& a1, const std::string& a2) {
        // A record is a two-byte number with the low byte first, then two addresses padded to 40
        // characters: 2 + 40 + 40 = 82 bytes. Only the low byte is filled in, which is enough for
        // the small numbers used here.
        std::string r(2, '\0');
        r[0] = static_cast<char>(n);
        r += a1 + std::string(40 - a1.size(), ' ') + a2 + std::string(40 - a2.size(), ' ');
        return r;
    };
    dir.write("StRD2.dat", mail(5, "f@x.org", "g@x.org") + mail(6, "h@x.org", ""));
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    showStudentAt(d, 5);
    const std::string before = students();
    // Level 1: refused, nothing asked.
    rs.AccessLevel = 1;
    tp.ui.clear();
    tp.ui.answer(AnsOK, "Function Not Available");
    PermanentlyDeleteStudent(rs, d);
    // Exactly one message means that the level is checked before the options question is put.
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_EQ(tp.ui.messages()[0].text, "Sorry, Level 2 Access is required for this function.");
    EXPECT_EQ(tp.ui.messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(tp.ui.beeps(), 0);
    EXPECT_EQ(students(), before);
    rs.AccessLevel = 2;
    // Cancel at the options question, then at the warning: nothing changes.
    tp.ui.answer(AnsCancel, "Delete A Student - Options");
    PermanentlyDeleteStudent(rs, d);
    // Yes picks the move to the file of friends, but Cancel at the warning still stops everything.
    // The missing NonStuds.Dat below shows that the choice is not carried out until the warning is
    // accepted.
    tp.ui.answer(AnsYes).answer(AnsCancel, "*   *   *   Warning!   *   *   *");
    PermanentlyDeleteStudent(rs, d);
    EXPECT_EQ(students(), before);
    EXPECT_FALSE(exists("NonStud/NonStuds.Dat"));
    // Yes: to the file of friends, deleted, the addresses kept (No).
    tp.ui.answer(AnsYes).answer(AnsOK).answer(AnsNo, "Remove ALL Student Data?").answer(AnsOK, "Done");
    PermanentlyDeleteStudent(rs, d);
    // Record 5 occupies bytes 2400 to 2999. The expected file joins what comes before and after
    // it, so the later students move up one record.
    EXPECT_EQ(students(), before.substr(0, 4 * 600) + before.substr(5 * 600));
    // The copy holds the file as it was before the deletion, with all ten students, and the
    // temporary file used for rebuilding must be gone.
    EXPECT_EQ(file("0000-00/STUDIO1/CopyOfSTUDENTS.DAT"), before);
    EXPECT_FALSE(exists("0000-00/STUDIO1/STUDENTS.TMP"));
    EXPECT_FALSE(exists("0000-00/STUDIO1/ST5.DAT"));
    // The new line is added after the old one and gives the name, the number and the program's
    // date, which has to be 14 September 2026 for these checks.
    EXPECT_EQ(file("0000-00/STUDIO1/XSTUDENT.DAT"),
              "\"OLD, ONE, No. 99, 01-02-2020\"\r\n\"Student, NoF, No. 5, 09-14-2026\"\r\n");
    EXPECT_EQ(rs.StudentCount, 9);
    const FriendRecord f = FriendRecord::decode(file("NonStud/NonStuds.Dat"));
    EXPECT_EQ(f.StudentCodes, "ZZZZ");
    // A friend has no student number any more, so the 5 becomes 0.
    EXPECT_EQ(f.Number, 0);
    EXPECT_EQ(f.MovedDate.serial, DateTime::fromYmd(2026, 9, 14).serial);
    EXPECT_EQ(f.Miscellaneous.substr(0, 30), "Deleted Sep 14 2026 | g@x.org ");
    // Two records of 82 bytes make 164, so answering No to removing all data left both students'
    // addresses in the file.
    EXPECT_EQ(file("StRD2.dat").size(), 164u);
}

TEST_F(AccountRemovalTest, PermanentDeletionRefusals) {
    StudentRecord card = MakeStudent(1, {"Lane, Ann"});
    // Each of the three students is blocked for a different reason: 1 by this card status in the
    // record, 2 by the EFT file and 3 by a card record in a separate file.
    card.CardStatus = "1   ";
    writeStudents({card, MakeStudent(2, {"Marsh, Bo"}), MakeStudent(3, {"Nash, Cy"})});
    std::string eft(120, ' ');
    // The EFT entry names its account by a kind letter and a number at offset 100: "S2" is student
    // 2. The family test uses "F3" in the same place.
    eft.replace(100, 2, "S2");
    dir.write("EFTRec.dat", eft);
    // A card record of student 3 (kind, number, then the rest of 60 bytes).
    dir.write("0000-00/STUDIO1/2811.DAT", std::string("S\x03\0", 3) + std::string(57, ' '));
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    const std::string before = students();
    showStudentAt(d, 1);
    tp.ui.answer(AnsOK, "Delete Student - Problem");
    PermanentlyDeleteStudent(rs, d);
    showStudentAt(d, 2);
    tp.ui.answer(AnsOK, "IMPORTANT SECURITY WARNING  -  EFT Student");
    PermanentlyDeleteStudent(rs, d);
    showStudentAt(d, 3);
    tp.ui.answer(AnsOK, "Delete Student - Problem");
    PermanentlyDeleteStudent(rs, d);
    EXPECT_EQ(tp.ui.messages().back().text.substr(0, 64), "There is Credit Card data associated with this student's record.");
    // The card record of student 3 blocks temporary deletion as well, under a different window
    // title.
    tp.ui.answer(AnsOK, "Temporarily Delete A Student - Problem");
    TempDeleteStudent(rs, d);
    EXPECT_EQ(students(), before);
    // Neither the copy nor the log exists, so the refusals come before any file work starts.
    EXPECT_FALSE(exists("0000-00/STUDIO1/CopyOfSTUDENTS.DAT"));
    EXPECT_FALSE(exists("0000-00/STUDIO1/XSTUDENT.DAT"));
}

TEST_F(AccountRemovalTest, PermanentDeletionOfAFamily) {
    writeFamilies({MakeFamily(1, {}), MakeFamily(2, {}), MakeFamily(3, {})});
    std::string eft(120, ' ');
    eft.replace(100, 2, "F3");
    dir.write("EFTRec.dat", eft);
    dir.write("0000-00/STUDIO1/FM2.DAT", "x");
    dir.write("0000-00/STUDIO1/2811.DAT", std::string("F\x01\0", 3) + std::string(57, ' '));
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    const std::string before = families();
    // Family 2 is the one that can be deleted, so the refusal that follows can only come from the
    // access level.
    ASSERT_TRUE(d.showRecord(2));
    rs.AccessLevel = 1;
    tp.ui.answer(AnsOK, "Function Not Available");
    PermanentlyDeleteFamily(rs, d);
    EXPECT_EQ(tp.ui.messages().at(0).text, "Sorry, Level 2 Access is required for this function.");
    EXPECT_EQ(families(), before);
    rs.AccessLevel = 2;
    ASSERT_TRUE(d.showRecord(3));
    tp.ui.answer(AnsOK, "IMPORTANT WARNING  -  EFT Family Account");
    PermanentlyDeleteFamily(rs, d);
    EXPECT_EQ(families(), before);
    ASSERT_TRUE(d.showRecord(1));
    tp.ui.answer(AnsOK, "Delete A Family - Problem");
    PermanentlyDeleteFamily(rs, d);
    EXPECT_EQ(families(), before);
    ASSERT_TRUE(d.showRecord(2));
    // Unlike the student's deletion, there is no options question first. The warning comes at
    // once, then the choice about the remaining data, then the closing message.
    tp.ui.answer(AnsOK, "*   *   *   Warning!   *   *   *").answer(AnsNo, "Remove ALL Family Data?").answer(AnsOK);
    PermanentlyDeleteFamily(rs, d);
    // Record 2 lies between offsets 460 and 920, and only those bytes are left out.
    EXPECT_EQ(families(), before.substr(0, 460) + before.substr(920));
    EXPECT_EQ(file("0000-00/STUDIO1/CopyOfFAMILY.DAT"), before);
    EXPECT_FALSE(exists("0000-00/STUDIO1/FM2.DAT"));
    EXPECT_EQ(file("0000-00/STUDIO1/XFAMILY.DAT"), "\"Family 2, No. 2, 09-14-2026\"\r\n");
}

TEST_F(AccountRemovalTest, HiddenCommandCodesComeFromTheSetting) {
    rs.setting(Setting::HiddenCommandCodes) = "0";
    EXPECT_FALSE(HiddenCommandCodes(rs, 12));
    rs.setting(Setting::HiddenCommandCodes) = "7 3 5 11";
    // The first number of the setting is multiplied by the second argument, and each of the others
    // is added to the product: 7 * 12 = 84, which gives 84 + 3 = 87, 84 + 5 = 89 and 84 + 11 = 95.
    const std::optional<HiddenCodes> c = HiddenCommandCodes(rs, 12);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->deleteStudent, 87);
    EXPECT_EQ(c->clearFamily, 89);
    EXPECT_EQ(c->deleteFamily, 95);
    // Two equal addends would give two commands the same code, so no codes are returned at all.
    rs.setting(Setting::HiddenCommandCodes) = "7 3 3 11";
    EXPECT_FALSE(HiddenCommandCodes(rs, 12));
}

TEST_F(AccountRemovalTest, HiddenStudentCommandNeedsLevelTwoARuleAndTheRightCode) {
    StudentRecord ann = MakeStudent(2, {"Lane, Ann"});
    ann.FamilyNo = 9;
    writeStudents({MakeStudent(1, {"Marsh, Bo"}), ann});
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    showStudentAt(d, 2);
    const std::string before = students();
    // No rule, then level 1: a beep, nothing asked.
    HiddenStudentCommand(rs, d);
    // For student 2 this rule gives 7 * 2 + 3 = 17 for deletion and 7 * 2 + 5 = 19 for clearing
    // the family number. The 18 typed below lies between them and matches neither.
    rs.setting(Setting::HiddenCommandCodes) = "7 3 5 11";
    rs.AccessLevel = 1;
    HiddenStudentCommand(rs, d);
    EXPECT_EQ(tp.ui.beeps(), 2);
    EXPECT_TRUE(tp.ui.messages().empty());
    rs.AccessLevel = 2;
    // A wrong code does nothing; the second code clears the family number only.
    tp.ui.type("18", "Quillastep");
    HiddenStudentCommand(rs, d);
    EXPECT_EQ(students(), before);
    tp.ui.type("19", "Quillastep");
    HiddenStudentCommand(rs, d);
    StudentRecord want = ann;
    want.FamilyNo = 0;
    EXPECT_EQ(students(), before.substr(0, 600) + want.encode());
    // The first code: the permanent deletion with its questions.
    tp.ui.type("17").answer(AnsNo).answer(AnsOK).answer(AnsNo).answer(AnsOK, "Done");
    HiddenStudentCommand(rs, d);
    EXPECT_EQ(students(), before.substr(0, 600));
}

TEST_F(AccountRemovalTest, HiddenFamilyCommandRefusesAFamilyWithMembers) {
    StudentRecord ann = MakeStudent(1, {"Lane, Ann"});
    ann.FamilyNo = 1;
    writeStudents({ann});
    writeFamilies({MakeFamily(1, {1}), MakeFamily(2, {})});
    openFiles();
    rs.setting(Setting::HiddenCommandCodes) = "7 3 5 11";
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    const std::string before = families();
    ASSERT_TRUE(d.showRecord(1));
    // Bringing up a family with one member or none beeps by itself, so the log is emptied before
    // the beeps are counted.
    tp.ui.clear();
    HiddenFamilyCommand(rs, d);
    EXPECT_EQ(tp.ui.beeps(), 1);
    // The beep is the only entry in the log, so no code was asked for.
    EXPECT_EQ(tp.ui.log().size(), 1u);
    ASSERT_TRUE(d.showRecord(2));
    // The code for family 2 is 7 * 2 + 11 = 25. The answers after it are those of the ordinary
    // permanent deletion.
    tp.ui.type("25", "Quillastep").answer(AnsOK).answer(AnsNo).answer(AnsOK);
    HiddenFamilyCommand(rs, d);
    EXPECT_EQ(families(), before.substr(0, 460));
}

}  // namespace
}  // namespace quill
