// New students and families: the number file, the records and registration records a
// registration appends, the number check, and the registration date of a shown account.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Bytes.h"
#include "core/RunState.h"
#include "records/FamilyDisplay.h"
#include "records/RecordState.h"
#include "records/Registration.h"
#include "records/StudentDisplay.h"

namespace quill {
namespace {

using test::MakeFamily;
using test::MakeStudent;

// The city, state and zip code set here are what every newly registered account below must carry.
// "Oregon" is kept in a record as "Oreg", because the state field holds four characters.
struct RegistrationTest : test::ProgramFixture {
    RegistrationTest() {
        rs.DefaultCity = "Springfield";
        rs.DefaultState = "Oregon";
        rs.setting(Setting::DefaultZipCode) = "97477";
        rs.AccessLevel = 2;
    }
    // Builds one registration record byte by byte, so the tests can compare whole files: the
    // account number in two bytes, the date, a text field 40 wide and ten zero bytes. The number
    // is narrowed to 16 bits, so it must not go above 32767. DateTime{} as the date gives a record
    // that has a number but no date yet.
    std::string regBytes(int number, DateTime date) {
        ByteWriter w;
        w.i16(static_cast<std::int16_t>(number));
        w.date(date);
        w.str("", 40);
        w.bytes(std::string(10, '\0'));
        return w.take();
    }
    // Registers through the student window as its load does.
    void registerStudent(StudentDisplay& d, const std::string& name) {
        // The name goes into the shared record state before the display is called, and the
        // callback then appends the record. The same name is given to both, so what is shown and
        // what is filed agree.
        Records(rs).PendingStudentName = name;
        d.ShowRegisteredStudent([&] { return AddStudentRecord(rs, name); });
    }
};

// The first line of the number file is the last student number issued and the second the last
// family number. A registration adds one to its own line and leaves the other: 7 and 3 become 8
// and 3.
TEST_F(RegistrationTest, StudentGetsNextNumberDefaultsAndRegistrationRecordInPracticeYear) {
    writeStudents({MakeStudent(1, {"Lane, Ann"})});
    dir.write("0000-00.DAT", "7\r\n3\r\n");
    openFiles();
    // The result is the zero-based position of the new record: one student was on file, so the new
    // one is at 1. A refused registration gives -1 instead.
    EXPECT_EQ(AddStudentRecord(rs, "Marshallington, Ellie Rose Catherine"), 1);
    EXPECT_EQ(file("0000-00.DAT"), "8\r\n3\r\n");
    ASSERT_EQ(rs.StudentCount, 2);
    // The expected record, field by field from the table of defaults.
    StudentRecord want;
    want.Number = 8;
    // The name field holds 30 characters, so "Catherine" is cut after "Cat".
    want.Name = "Marshallington, Ellie Rose Cat";
    want.Street = want.Guardian = want.Phone1 = want.Phone2 = want.Phone3 = want.Grade = want.Miscellaneous = "--";
    want.City = "Springfield";
    want.State = "Oreg";
    want.PostalCode = "97477";
    // The birth date starts out as the moment of registration with its time of day, which is why
    // the age is "0". The registration record checked at the end carries the day alone.
    want.BirthDate = DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0);
    want.Age = "0";
    want.StudentCodes = "%";
    want.YearEnrolled = "2026";
    want.Measurements.fill("--");
    want.CardStatus = "    ";
    // Slots are counted from 1, so slot 0 keeps whatever a fresh record has in it.
    for (int k = 1; k <= 20; ++k) want.CategoryStatus[static_cast<std::size_t>(k)] = 'V';
    // A student record is 600 bytes long. Skipping the first one leaves exactly the appended
    // record, so this also fails if anything more was written after it.
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT").substr(600), want.encode());
    EXPECT_EQ(file("StRD.dat"), regBytes(8, DateTime::fromYmd(2026, 9, 14)));
}

TEST_F(RegistrationTest, TheStudentWindowShowsTheStudentItRegistered) {
    writeStudents({MakeStudent(1, {"Lane, Ann"})});
    // The display is loaded before the registration, so it has to take up a student that was not
    // in its list when it was built.
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    registerStudent(d, "Marsh, Ellie");
    EXPECT_EQ(d.view().shown.Name, "Marsh, Ellie");
    // No number file: the next number above student 1 on file.
    EXPECT_EQ(d.view().studentNumberCaption, " Student No. 00002");
    // The missing file is created with both lines: 2 for the student just numbered and 0 for
    // families, as none has been registered.
    EXPECT_EQ(file("0000-00.DAT"), "2\r\n0\r\n");
    EXPECT_EQ(rs.StudentCount, 2);
}

TEST_F(RegistrationTest, FamilyGetsNextNumberFromLineTwoAndIsShown) {
    // Family 2 is below the last number issued, 3, so the new number 4 comes straight from the
    // file and no message is due.
    writeFamilies({MakeFamily(2, {})});
    dir.write("0000-00.DAT", "7\r\n3\r\n");
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    Records(rs).PendingFamilyName = "Marsh, Tom & Ellen";
    // Unlike the student path, no callback is passed: this call takes the pending name, appends
    // the family and its registration record, and shows the result.
    ShowRegisteredFamily(rs, d);
    EXPECT_EQ(file("0000-00.DAT"), "7\r\n4\r\n");
    FamilyRecord want;
    want.Number = 4;
    want.Name = "Marsh, Tom & Ellen";
    want.Street = want.MailingName = want.Phone1 = want.Phone2 = want.Phone3 = want.Miscellaneous = "--";
    want.City = "Springfield";
    want.State = "Oreg";
    want.PostalCode = "97477";
    want.FamilyFlags = "       ";
    for (int k = 1; k <= 20; ++k) want.CategoryStatus[static_cast<std::size_t>(k)] = 'V';
    // A family record is 460 bytes long, so this is everything after family 2.
    EXPECT_EQ(file("0000-00/STUDIO1/FAMILY.DAT").substr(460), want.encode());
    EXPECT_EQ(file("FmRD.dat"), regBytes(4, DateTime::fromYmd(2026, 9, 14)));
    EXPECT_EQ(d.view().shown.Name, "Marsh, Tom & Ellen");
    EXPECT_TRUE(tp.ui.messages().empty());
}

// The names differ only in case, which still counts as the same family. The warning does not stop
// the registration: both records stay on file.
TEST_F(RegistrationTest, FamilyWithANameOnFileIsCreatedAndWarnedOf) {
    FamilyRecord f = MakeFamily(1, {});
    f.Name = "Marsh, Tom";
    writeFamilies({f});
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    tp.ui.clear();
    Records(rs).PendingFamilyName = "MARSH, TOM";
    // Answers are queued before the call and used in the order in which the boxes come up. The
    // duplicate warning is the last of the two.
    tp.ui.answer(AnsOK).answer(AnsOK, "WARNING!  -  WARNING!  -  WARNING!");
    ShowRegisteredFamily(rs, d);
    EXPECT_EQ(rs.FamilyCount, 2);
    EXPECT_EQ(file("0000-00.DAT"), "0\r\n2\r\n");   // above family 1 on file
    // Only the opening 121 characters are compared. The name appears first name first, in the
    // capitals in which it was typed.
    EXPECT_EQ(tp.ui.messages().back().text.substr(0, 121),
              "Quillastep believes that the family you just registered, TOM MARSH,\r\n was already a registered family.  "
              "Now you have two.");
}

// A number file that is refused must leave everything as it was: no number used up, no account
// appended, no registration record, and one message for each attempt.
TEST_F(RegistrationTest, NumberFilesThatCannotBeReadOrAreFullIssueNothing) {
    struct Case {
        std::string content;
        std::string title;
    };
    // In turn: a first line that is no number, a second line that is no number, both counters at
    // 32000 where no more are issued, a negative number, and a third line too many. The file is
    // judged as a whole: in the second case the student line, 7, is good, yet the student is
    // refused too.
    for (const Case& c : {Case{"abc\r\n3\r\n", "Registration Numbers"}, Case{"7\r\nx\r\n", "Registration Numbers"},
                          Case{"32000\r\n32000\r\n", "Registration Numbers"}, Case{"-4\r\n3\r\n", "Registration Numbers"},
                          Case{"7\r\n3\r\n9\r\n", "Registration Numbers"}}) {
        SCOPED_TRACE(c.content);
        dir.write("0000-00.DAT", c.content);
        // The account files are written anew for each case, so that a record wrongly added in one
        // case cannot hide in the next.
        writeStudents({MakeStudent(1)});
        writeFamilies({MakeFamily(1, {})});
        openFiles();
        const std::string students = file("0000-00/STUDIO1/STUDENTS.DAT");
        tp.ui.clear();
        tp.ui.answer(AnsOK, c.title);
        EXPECT_EQ(AddStudentRecord(rs, "Lane, Ann"), -1);
        tp.ui.answer(AnsOK, c.title);
        // A refusal comes back as an empty result. On success the result holds the number the new
        // account would get, as the tests further down show.
        EXPECT_FALSE(PrepareRegistration(rs, AccountKind::Family, {}));
        EXPECT_EQ(file("0000-00.DAT"), c.content);
        EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), students);
        EXPECT_FALSE(exists("StRD.dat"));
        // One box for the student attempt and one for the family attempt.
        EXPECT_EQ(tp.ui.messages().size(), 2u);
    }
}

TEST_F(RegistrationTest, MissingOrEmptyNumberFileStartsAtOne) {
    writeStudents({});
    openFiles();
    // Position 0: the new student is the first record of an empty file.
    EXPECT_EQ(AddStudentRecord(rs, "Lane, Ann"), 0);
    EXPECT_EQ(file("0000-00.DAT"), "1\r\n0\r\n");
    // An empty file is treated like a missing one. The student line comes out as 0 although
    // student 1 is now on file, because only the line of the kind being registered is raised to
    // fit the records.
    dir.write("0000-00.DAT", "");
    EXPECT_EQ(AddFamilyRecord(rs, "Lane, Bo"), 0);
    EXPECT_EQ(file("0000-00.DAT"), "0\r\n1\r\n");
}

// Outside the practice year the numbers are kept in LastNums.DAT, and the caller's check runs
// before a number is settled.
TEST_F(RegistrationTest, FamilyNumberCheckOutsideThePracticeYear) {
    rs.ActiveYear = "2026-27";
    dir.write("LastNums.DAT", "10\r\n57\r\n");
    writeFamilies({MakeFamily(12, {}), MakeFamily(60, {})});
    openFiles();
    // The check returns nothing, so its outcome, such as a Cancel, reaches PrepareRegistration
    // through shared state and not through a return value.
    auto check = [&](int n) { CheckNextFamilyNumber(rs, n); };
    tp.ui.answer(AnsCancel, "  IMPORTANT WARNING!");
    // The last number issued is 57, so 58 would be next, but family 60 is already above 57. Cancel
    // at the warning ends the registration with no number.
    EXPECT_FALSE(PrepareRegistration(rs, AccountKind::Family, check));
    const auto m = tp.ui.messages().back();
    EXPECT_NE(m.text.find("assign to this new family (58) may not be correct.  There is at least one current family "
                          "number greater than 57."),
              std::string::npos);
    EXPECT_EQ(m.defaultButton, 2);
    EXPECT_EQ(tp.ui.beeps(), 3);
    // OK: the new family gets the next number above the highest on file (60), not 58, and
    // the user is told.
    tp.ui.clear();
    // Two boxes follow each other this time: the warning, then the notice that the number has been
    // corrected.
    tp.ui.answer(AnsOK, "  IMPORTANT WARNING!").answer(AnsOK, "Registration Numbers");
    EXPECT_EQ(PrepareRegistration(rs, AccountKind::Family, check), 61);
    EXPECT_EQ(tp.ui.messages().back().text,
              "A family of this location already has number 60, above the last number issued (57).\r\n\r\n"
              "So that no two families share a number, Quillastep will give the new family number 61 and keep it "
              "in LastNums.DAT as the last number issued.");
    EXPECT_EQ(tp.ui.messages().back().icon, MsgIcon::Information);
    // Position 2 counts from 0 and family(3) counts from 1; both mean the record after families 12
    // and 60.
    EXPECT_EQ(AddFamilyRecord(rs, "Lane, Bo"), 2);
    EXPECT_EQ(family(3).Number, 61);
    // The family line jumps from 57 to 61 in one step, and the student line stays at 10.
    EXPECT_EQ(file("LastNums.DAT"), "10\r\n61\r\n");
    // The practice year makes no check.
    rs.ActiveYear = "0000-00";
    // 70 is above families 12, 60 and 61, so nothing has to be raised and 71 follows without a
    // word.
    dir.write("0000-00.DAT", "0\r\n70\r\n");
    tp.ui.clear();
    EXPECT_EQ(PrepareRegistration(rs, AccountKind::Family, check), 71);
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST_F(RegistrationTest, ANumberHeldOnFileIsNeverIssuedAgain) {
    // The number file behind the students on file (student 8 holds the next number), in a
    // school year and in the practice year (which makes no check).
    struct Case {
        std::string year;
        std::string numberFile;
    };
    for (const Case& c : {Case{"2026-27", "LastNums.DAT"}, Case{"0000-00", "0000-00.DAT"}}) {
        SCOPED_TRACE(c.year);
        rs.ActiveYear = c.year;
        dir.write(c.numberFile, "7\r\n3\r\n");
        // The highest number is on the first record and not the last, so looking at the last
        // student alone would miss it.
        writeStudents({MakeStudent(8, {"Lane, Ann"}), MakeStudent(2, {"Marsh, Bo"})});
        openFiles();
        StudentDisplay d(rs);
        ASSERT_TRUE(d.load());
        tp.ui.clear();
        // A school year brings two boxes, the check's warning and then the correction. The
        // practice year skips the first but still corrects the number.
        if (c.year != "0000-00") tp.ui.answer(AnsOK, "  IMPORTANT WARNING!");
        tp.ui.answer(AnsOK, "Registration Numbers");
        // The file says 7, so 8 would be next. Student 8 holds it, so the number becomes one above
        // the highest on file, 9.
        EXPECT_EQ(PrepareRegistration(rs, AccountKind::Student, [&](int n) { d.CheckNextStudentNumber(n); }), 9);
        EXPECT_EQ(tp.ui.messages().back().text,
                  "A student of this location already has number 8, above the last number issued (7).\r\n\r\n"
                  "So that no two students share a number, Quillastep will give the new student number 9 and keep "
                  "it in " + c.numberFile + " as the last number issued.");
        // The registration must arrive at the same 9 that was announced and write it to the number
        // file, with the family line still 3.
        registerStudent(d, "Quill, Penny");
        EXPECT_EQ(student(3).Number, 9);
        EXPECT_EQ(file(c.numberFile), "9\r\n3\r\n");
        // The next registration goes on from there without a word.
        tp.ui.clear();
        // The file and the highest student now both stand at 9, so 10 needs neither warning nor
        // correction.
        EXPECT_EQ(PrepareRegistration(rs, AccountKind::Student, [&](int n) { d.CheckNextStudentNumber(n); }), 10);
        EXPECT_TRUE(tp.ui.messages().empty());
    }
}

// Each name needs at least two characters and may not begin with a blank. An empty result means
// that the pair is accepted.
TEST_F(RegistrationTest, DialogNamesAreChecked) {
    EXPECT_EQ(NewNameProblem("L", "Ann"), "The Last Name entry is not correct.");
    EXPECT_EQ(NewNameProblem(" Lane", "Ann"), "The Last Name entry is not correct.");
    EXPECT_EQ(NewNameProblem("Lane", "A"), "The First Name entry is not correct.");
    EXPECT_EQ(NewNameProblem("Lane", " Ann"), "The First Name entry is not correct.");
    EXPECT_EQ(NewNameProblem("Lane", "Ann"), "");
    // An apostrophe is part of names such as O'Neil. The ampersand further down is for families
    // only, whose first name may join two people, as in "Tom & Ellen".
    EXPECT_TRUE(LastNameKeyAllowed('\''));
    EXPECT_FALSE(LastNameKeyAllowed('.'));
    EXPECT_TRUE(FirstNameKeyAllowed('&', AccountKind::Family));
    EXPECT_FALSE(FirstNameKeyAllowed('&', AccountKind::Student));
}

TEST_F(RegistrationTest, RegistrationDatesAreShownEnteredAndRefused) {
    // A record of another student stands in front, so the comparisons show that only the record
    // with the right number is touched.
    const std::string other = regBytes(3, DateTime::fromYmd(2020, 1, 2));
    dir.write("StRD.dat", other + regBytes(5, DateTime{}));
    // A date below 10 counts as none; 8 characters and Cancel are refused; nothing written.
    tp.ui.answer(AnsYes, "Student Registration Date").type("9/5/2008").answer(AnsOK);
    ShowRegistrationDate(rs, AccountKind::Student, 5, "Lane, Ann");
    EXPECT_NE(tp.ui.messages()[0].text.find("There is now no Registration Date available\r\nfor Ann Lane."),
              std::string::npos);
    EXPECT_NE(tp.ui.messages()[1].text.find("You entered an incorrect date."), std::string::npos);
    // No value stands for Cancel in the entry box. The messages are not cleared between the two
    // runs, and each run adds a question and a refusal, so the second refusal is number 3.
    tp.ui.answer(AnsYes).type(std::nullopt).answer(AnsOK);
    ShowRegistrationDate(rs, AccountKind::Student, 5, "Lane, Ann");
    EXPECT_NE(tp.ui.messages()[3].text.find("You entered an incorrect date format."), std::string::npos);
    EXPECT_EQ(file("StRD.dat"), other + regBytes(5, DateTime{}));
    // The same record is filled.
    tp.ui.answer(AnsYes).type("09/05/2008");
    ShowRegistrationDate(rs, AccountKind::Student, 5, "Lane, Ann");
    // The file is still two records long: the date went into the existing record and no second one
    // was appended for student 5.
    EXPECT_EQ(file("StRD.dat"), other + regBytes(5, DateTime::fromYmd(2008, 9, 5)));
    // A family without a record gets one appended; then its date is shown.
    tp.ui.answer(AnsYes, "Family Registration Date").type("10/01/2009");
    ShowRegistrationDate(rs, AccountKind::Family, 9, "Marsh, Tom");
    EXPECT_EQ(file("FmRD.dat"), regBytes(9, DateTime::fromYmd(2009, 10, 1)));
    tp.ui.clear();
    // A family that has a date is only told of it, so OK is the answer here. A student's date
    // comes with an offer to change it, as the next test shows.
    tp.ui.answer(AnsOK);
    ShowRegistrationDate(rs, AccountKind::Family, 9, "Marsh, Tom");
    EXPECT_EQ(tp.ui.messages()[0].text,
              "When you register a family, Quillastep records the Registration Date.\r\n\r\nThe Registration Date "
              "for Tom Marsh is Oct 01 2009.");
}

TEST_F(RegistrationTest, AStudentsRegistrationDateCanBeChanged) {
    dir.write("StRD.dat", regBytes(5, DateTime::fromYmd(2020, 1, 2)));
    // No must leave the file as it is; Yes further down opens the entry box.
    tp.ui.answer(AnsNo, "Student Registration Date");
    ShowRegistrationDate(rs, AccountKind::Student, 5, "Lane, Ann");
    EXPECT_EQ(tp.ui.messages()[0].text,
              "When you register a student, Quillastep automatically records the\r\nRegistration Date.\r\n\r\nThe "
              "Registration Date for Ann Lane is Jan 02 2020.\r\n\r\nDo you need to change that?");
    EXPECT_EQ(tp.ui.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(file("StRD.dat"), regBytes(5, DateTime::fromYmd(2020, 1, 2)));
    tp.ui.answer(AnsYes).type("03/04/2021", "Enter Registration Date");
    ShowRegistrationDate(rs, AccountKind::Student, 5, "Lane, Ann");
    // The new date replaces the old one in place, so the file remains a single record.
    EXPECT_EQ(file("StRD.dat"), regBytes(5, DateTime::fromYmd(2021, 3, 4)));
}

}  // namespace
}  // namespace quill
