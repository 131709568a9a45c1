// Family membership over real files: joining and leaving with the ledger files, balances,
// status letters and TRANS.DAT checked byte for byte, the hand-over to the last member, and
// the questions and refusals of the member commands.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Money.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "books/ChargeRecord.h"
#include "core/RunState.h"
#include "books/TransactionRecord.h"
#include "records/FamilyMembership.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {
namespace {

using test::MakeClass;
using test::MakeFamily;
using test::MakeStudent;

// Builds a ledger record dated in September 2026. The amount is signed cents, so -500 stands for a
// reduction of 5.00.
ChargeRecord Charge(int day, int category, long cents, const char* memo) {
    ChargeRecord c;
    c.ChargeDate = DateTime::fromYmd(2026, 9, day);
    c.Category = static_cast<std::int16_t>(category);
    c.Amount = Money::fromCents(cents);
    c.Description = memo;
    return c;
}

// The sign of the account tells whose payment it is: 7 is student 7 and -9 is family 9. The
// records share date, reference and category, so account and amount are what tell them apart.
TransactionRecord Payment(int account, long cents) {
    TransactionRecord t;
    t.PostingDate = DateTime::fromYmd(2026, 9, 3);
    t.Account = static_cast<std::int16_t>(account);
    t.Reference = "Check 1";
    t.Category = 2;
    t.Amount = Money::fromCents(cents);
    t.TotalPaid = t.Amount;
    return t;
}

struct FamilyMembershipTest : test::ProgramFixture {
    // The path as file() and exists() take it. Writes go through rs.LocationFolder instead, and
    // both must lead to the same folder.
    std::string loc(const std::string& name) { return "0000-00/STUDIO1/" + name; }
    // Joins the encoded records with nothing between them. Comparing the result with a whole file
    // therefore checks the number of records, their order and every byte, and a leftover or
    // missing record fails as well.
    template <class Rec>
    static std::string encoded(const std::vector<Rec>& list) {
        std::string out;
        for (const auto& r : list) out += r.encode();
        return out;
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper alone: the
    // calling test runs on.
    void writeLedger(const char* name, const std::vector<ChargeRecord>& list) {
        std::vector<std::string> raws;
        for (const auto& r : list) raws.push_back(r.encode());
        ASSERT_TRUE(RecordFile::rebuild(rs.LocationFolder / name, ChargeRecord::Length, raws));
    }
    // Category 2 adds up to 35.00 here, while files() gives the student a balance of 40.00. The
    // expected balances thus follow the balance fields of the records, not a new sum of the
    // ledger.
    std::vector<ChargeRecord> studentLedger = {Charge(1, 2, 4000, "Sept Tuition"), Charge(2, 3, 1500, "Shoes"),
                                               Charge(3, 2, -500, "Adj Sib")};
    std::vector<ChargeRecord> familyLedger = {Charge(1, 1, 100, "a"), Charge(2, 1, 200, "b"), Charge(3, 2, 300, "c"),
                                              Charge(4, 4, 400, "d"), Charge(5, 5, 500, "e")};
    // Two payments of student 7 with others between them, one of family 9 and one of student 8.
    // The last must keep its account through a join or hand-over that concerns student 7.
    std::vector<TransactionRecord> trans = {Payment(7, 1000), Payment(-9, 2000), Payment(8, 3000), Payment(7, 4000)};

    // Student 7 (two classes, a ledger of 3, owing 40.00 in category 2 and 15.00 in 3) and
    // family 9 of student 8 (a ledger of 5, a credit of -40.00 in category 2 marked "-").
    void files(const std::string& familyMisc = "") {
        writeClasses({MakeClass(1, 45), MakeClass(2, 60)});
        StudentRecord seven = MakeStudent(7, {"Ray, Sam", "%", {1, 2}, "", ""});
        // The sum of the two classes, 45 + 60 minutes; joining adds it to the family's 60 to make
        // 165.
        seven.WeeklyMinutes = 105;
        seven.CategoryBalances[2] = Money::fromCents(4000);
        seven.CategoryStatus[2] = '+';
        seven.CategoryBalances[3] = Money::fromCents(1500);
        seven.CategoryStatus[3] = '+';
        seven.Street = "1 Oak";
        StudentRecord eight = MakeStudent(8, {"Ray, Tom", "%", {2}, "", ""});
        eight.WeeklyMinutes = 60;
        eight.FamilyNo = 9;
        students = {seven, eight};
        // Members fill the slots from index 1, so student 8 is in MemberSlots[1] and the next to
        // join goes into MemberSlots[2].
        FamilyRecord fam = MakeFamily(9, {8}, familyMisc);
        fam.CategoryBalances[2] = Money::fromCents(-4000);
        fam.CategoryStatus[2] = '-';
        fam.FamilyClassCount = 1;
        fam.WeeklyMinutes = 60;
        fam.Street = "9 Elm";
        families = {fam};
        // The files have to be on disk before openFiles(). A test that rewrites them later calls
        // openFiles() again.
        writeStudents(students);
        writeFamilies(families);
        writeLedger("ST7.DAT", studentLedger);
        writeLedger("FM9.DAT", familyLedger);
        writeRecords("TRANS.DAT", trans);
        openFiles();
        rs.TuitionScaleRates = {};
        // The index is the number of classes and the rate is per class, so a family with 3 classes
        // pays 3 x 30.00 = 90.00.
        for (int n = 2; n <= 8; ++n) rs.TuitionScaleRates.FamilyClassRates[static_cast<std::size_t>(n)] = Money::fromWhole(30);
        rs.TuitionScaleRates.StudentClassRates[1] = Money::fromWhole(45);
    }
    // The family after student 7 joined it.
    FamilyRecord joined() {
        // Starts from the family as files() wrote it, so files() must have run. Whatever is not
        // changed below, such as the street, is expected to survive the join.
        FamilyRecord fam = families[0];
        fam.MemberSlots[2] = 7;
        fam.CategoryBalances[2] = Money{};   // -40.00 + 40.00: the letter stays "-"
        fam.CategoryBalances[3] = Money::fromCents(1500);
        fam.CategoryStatus[3] = '+';
        fam.FamilyClassCount = 3;
        fam.WeeklyMinutes = 165;
        fam.FamilyTuition = Money::fromWhole(90);   // 3 classes at 30.00
        return fam;
    }
    StudentRecord seventhJoined() {
        // The balances move to the family rather than being copied: both categories end at zero
        // with the letter 'V', which an emptied family gets too. Address and classes stay as they
        // were.
        StudentRecord s = students[0];
        s.FamilyNo = 9;
        s.CategoryBalances[2] = s.CategoryBalances[3] = Money{};
        s.CategoryStatus[2] = s.CategoryStatus[3] = 'V';
        return s;
    }

    std::vector<StudentRecord> students;
    std::vector<FamilyRecord> families;
};

TEST_F(FamilyMembershipTest, AJoiningStudentBringsItsLedgerBalancesAndPayments) {
    files();
    ASSERT_EQ(JoinFamily(rs, 7, 9), JoinOutcome::Joined);
    std::vector<ChargeRecord> all = familyLedger;
    // The student's records follow the family's in their old order. Both ledgers start on day 1,
    // so sorting or merging by date would fail here.
    all.insert(all.end(), studentLedger.begin(), studentLedger.end());
    EXPECT_EQ(file(loc("FM9.DAT")), encoded(all));
    EXPECT_FALSE(exists(loc("ST7.DAT")));
    EXPECT_EQ(file(loc("FAMILY.DAT")), encoded(std::vector<FamilyRecord>{joined()}));
    EXPECT_EQ(file(loc("STUDENTS.DAT")), encoded(std::vector<StudentRecord>{seventhJoined(), students[1]}));
    std::vector<TransactionRecord> t = trans;
    // Payments of the joining student change to the family's negative number; those of family 9
    // and student 8 keep their accounts.
    t[0].Account = t[3].Account = -9;
    EXPECT_EQ(file(loc("TRANS.DAT")), encoded(t));
}

TEST_F(FamilyMembershipTest, TheLastMemberCanTakeOverTheFamilysLedger) {
    files();
    ASSERT_EQ(JoinFamily(rs, 7, 9), JoinOutcome::Joined);
    ASSERT_EQ(LeaveFamily(rs, 8, 9, false), LeaveOutcome::Left);   // not the last: leaves with nothing
    // student() and family() count records from 1 in file order: student(1) is number 7 and
    // student(2) is number 8.
    EXPECT_EQ(student(2).FamilyNo, 0);
    EXPECT_EQ(family(1).MemberSlots[1], 7);   // the gap closed
    EXPECT_EQ(family(1).MemberSlots[2], 0);
    const std::string familyLedgerBytes = file(loc("FM9.DAT"));
    // Taken after the first member left, so it holds the joined balances and letters that the last
    // member should receive.
    const FamilyRecord before = family(1);

    ASSERT_EQ(LeaveFamily(rs, 7, 9, true), LeaveOutcome::Left);
    EXPECT_EQ(file(loc("ST7.DAT")), familyLedgerBytes);
    EXPECT_FALSE(exists(loc("FM9.DAT")));
    const StudentRecord seven = student(1);
    EXPECT_EQ(seven.FamilyNo, 0);
    EXPECT_EQ(seven.CategoryBalances, before.CategoryBalances);
    EXPECT_EQ(seven.CategoryStatus, before.CategoryStatus);
    FamilyRecord fam = before;
    // The family record stays in the file after its last member leaves. Slots, balances, letters,
    // class totals and tuition are cleared, while name and address remain.
    fam.MemberSlots = {};
    fam.CategoryBalances = {};
    fam.CategoryStatus.fill('V');
    fam.FamilyClassCount = 0;
    fam.WeeklyMinutes = 0;
    fam.FamilyTuition = Money{};
    EXPECT_EQ(file(loc("FAMILY.DAT")), encoded(std::vector<FamilyRecord>{fam}));
    // Every payment of the family, its own from before the join included, now names the student.
    std::vector<TransactionRecord> t = trans;
    // Payments 0 and 3 went from 7 to -9 and back to 7, so the family's own payment is the one
    // difference from the starting list.
    t[1].Account = 7;
    EXPECT_EQ(file(loc("TRANS.DAT")), encoded(t));
}

TEST_F(FamilyMembershipTest, AHandOverNeverLosesALedgerOfTheMembersOwn) {
    files();
    writeLedger("ST8.DAT", {Charge(9, 6, 700, "own")});
    ASSERT_EQ(LeaveFamily(rs, 8, 9, true), LeaveOutcome::Left);
    std::vector<ChargeRecord> all = familyLedger;
    // The family's records come first and the member's own charge last. Simply appending FM9.DAT
    // to the existing ST8.DAT would give the opposite order and fail.
    all.push_back(Charge(9, 6, 700, "own"));
    EXPECT_EQ(file(loc("ST8.DAT")), encoded(all));
    EXPECT_FALSE(exists(loc("FM9.DAT")));
}

TEST_F(FamilyMembershipTest, WithoutTheHandOverTheFamilyKeepsEverything) {
    files();
    const std::string ledger = file(loc("FM9.DAT"));
    ASSERT_EQ(LeaveFamily(rs, 8, 9, false), LeaveOutcome::Left);
    EXPECT_EQ(file(loc("FM9.DAT")), ledger);
    EXPECT_FALSE(exists(loc("ST8.DAT")));
    EXPECT_EQ(family(1).CategoryBalances[2], Money::fromCents(-4000));
    // The parentheses keep the comma inside the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ(student(2).CategoryBalances, (std::array<Money, 21>{}));
    EXPECT_EQ(file(loc("TRANS.DAT")), encoded(trans));
}

TEST_F(FamilyMembershipTest, RefusalsChangeNothing) {
    files();
    // Taken before the first call and compared after all five, so a refusal that wrote to any of
    // these three files would show.
    const std::string before = file(loc("STUDENTS.DAT")) + file(loc("FAMILY.DAT")) + file(loc("TRANS.DAT"));
    EXPECT_EQ(JoinFamily(rs, 8, 9), JoinOutcome::AlreadyMember);
    EXPECT_EQ(JoinFamily(rs, 77, 9), JoinOutcome::StudentNotFound);
    EXPECT_EQ(JoinFamily(rs, 7, 10), JoinOutcome::FamilyNotFound);
    EXPECT_EQ(LeaveFamily(rs, 7, 9, true), LeaveOutcome::NotAMember);
    EXPECT_EQ(file(loc("STUDENTS.DAT")) + file(loc("FAMILY.DAT")) + file(loc("TRANS.DAT")), before);
}

TEST_F(FamilyMembershipTest, TheAddCommandAsksAndRefusesASixthMemberAfterYes) {
    files();
    // Five members fill the family, so student 7 would be the sixth. The other four get student
    // records that name family 9, which keeps both files in agreement.
    FamilyRecord full = MakeFamily(9, {8, 20, 21, 22, 23});
    writeFamilies({full});
    std::vector<StudentRecord> list = students;
    for (int n : {20, 21, 22, 23}) {
        StudentRecord s = MakeStudent(n);
        s.FamilyNo = 9;
        list.push_back(s);
    }
    writeStudents(list);
    openFiles();
    const std::string before = file(loc("STUDENTS.DAT")) + file(loc("FAMILY.DAT"));
    FamilyFields shown;
    // Yes is answered before the limit is reported: the question comes first and the refusal
    // follows in a second box.
    tp.ui.answer(AnsYes, "Add this Student?").answer(AnsOK, "Entry Problem");
    EXPECT_EQ(AddFamilyMember(rs, 9, 7, shown), AddMemberResult::Refused);
    EXPECT_EQ(tp.ui.messages().at(0).text, "Add " + PadField("Ray, Sam", 30) + "\r\nto Family  9?");
    EXPECT_EQ(tp.ui.messages().at(0).defaultButton, 2);
    EXPECT_EQ(tp.ui.messages().at(1).text,
              "1. The Maximum Family Size is 5.\r\n\r\n2. You must enter a valid Student Number.\r\n\r\n3. The student must be "
              "a non-family student.");
    // An existing member is refused without the question, so a single answer is scripted.
    tp.ui.answer(AnsOK, "Problem");
    EXPECT_EQ(AddFamilyMember(rs, 9, 8, shown), AddMemberResult::Refused);
    EXPECT_EQ(tp.ui.messages().back().text, "8 Tom Ray\r\nis already a family student.");
    EXPECT_EQ(file(loc("STUDENTS.DAT")) + file(loc("FAMILY.DAT")), before);
}

TEST_F(FamilyMembershipTest, TheFamilyShareOptionGivesTheJoiningStudentTheFamilysAddress) {
    files();
    rs.setting(Setting::FamilyShareTuition) = "11";
    FamilyFields shown;
    // The address comes from the fields on display, not from the stored family, whose street is "9
    // Elm". Index 0 is the street, 1 the city, 4 the guardian and 7 the third phone; the guardian
    // is cut to 30 characters.
    shown.Fields = {"22 Pine Rd", "Salem", "OR", "97301", "Mr and Mrs Ray of the long family name", "555-1000", "", "555-3000",
                    "0.00", ""};
    tp.ui.answer(AnsYes, "Add this Student?");
    EXPECT_EQ(AddFamilyMember(rs, 9, 7, shown), AddMemberResult::Joined);
    const StudentRecord seven = student(1);
    EXPECT_EQ(Trim(seven.Street), "22 Pine Rd");
    EXPECT_EQ(Trim(seven.City), "Salem");
    EXPECT_EQ(seven.Guardian, "Mr and Mrs Ray of the long fam");
    EXPECT_EQ(Trim(seven.Phone3), "555-3000");
    EXPECT_EQ(seven.FamilyNo, 9);
}

TEST_F(FamilyMembershipTest, DroppingTheOnlyMemberOffersTheHandOver) {
    files();
    // Three boxes in order: the removal, the offer of the ledger because student 8 is the only
    // member, and the closing message. Yes to the second leads to the same result as LeaveFamily
    // with true.
    tp.ui.answer(AnsOK, "Drop this Student?")
        .answer(AnsYes, " * * * * Transfer Ledger? * * * *")
        .answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_TRUE(DropFamilyMember(rs, 9, 8));
    EXPECT_EQ(tp.ui.messages().at(0).text, "Remove Tom Ray\r\nfrom Family  9?");
    EXPECT_TRUE(exists(loc("ST8.DAT")));
    EXPECT_EQ(student(2).CategoryBalances[2], Money::fromCents(-4000));
    EXPECT_EQ(student(2).CategoryStatus[2], '-');
    std::vector<TransactionRecord> t = trans;
    t[1].Account = 8;
    EXPECT_EQ(file(loc("TRANS.DAT")), encoded(t));
}

}  // namespace
}  // namespace quill

#include "records/FamilyDisplay.h"
#include "records/FamilyMemberCommands.h"

namespace quill {
namespace {

TEST_F(FamilyMembershipTest, ALedgerThatCannotBeAppendedStaysWhereItWas) {
    files();
    // A directory under the ledger's name makes opening it fail without relying on file
    // permissions.
    std::filesystem::remove(rs.LocationFolder / "FM9.DAT");
    std::filesystem::create_directory(rs.LocationFolder / "FM9.DAT");   // cannot be opened as a file
    const std::string before = file(loc("ST7.DAT"));
    EXPECT_FALSE(MoveLedgerRecords(rs.LocationFolder / "ST7.DAT", rs.LocationFolder / "FM9.DAT"));
    EXPECT_EQ(file(loc("ST7.DAT")), before);
    // The same failure seen through the join: it must be reported, and the student's ledger must
    // still be there unchanged.
    EXPECT_EQ(JoinFamily(rs, 7, 9), JoinOutcome::WriteFailed);
    EXPECT_EQ(file(loc("ST7.DAT")), before);
}

TEST_F(FamilyMembershipTest, ThePickerOfStudentsWithoutAFamilyAddsThePickedOne) {
    files();
    rs.setting(Setting::AddStudentToFamilyMethod) = "1";
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    FamilyMemberCommands m(rs, d);
    // Without a row, add() opens the picker and returns false, as nobody has been added yet. The
    // later add(0) takes the first row and asks the question.
    EXPECT_FALSE(m.add());
    ASSERT_TRUE(d.view().studentPickerVisible);
    // Student 8 already has a family, so student 7 is the one candidate.
    ASSERT_EQ(d.view().studentPicker.size(), 1u);
    EXPECT_EQ(d.view().studentPicker[0].text, "Ray, Sam               7");
    tp.ui.answer(AnsYes, "Add this Student?");
    EXPECT_TRUE(m.add(0));
    EXPECT_FALSE(d.view().studentPickerVisible);
    // 45 + 60 + 60 = 165 minutes, which is 2.75 hours.
    EXPECT_EQ(d.view().classesCaption, "3 Classes - 2.75 hrs");   // the family shown again, recounted
    EXPECT_EQ(student(1).FamilyNo, 9);
    EXPECT_EQ(family(1).MemberSlots[2], 7);
    EXPECT_EQ(d.view().members.size(), 2u);
    // Drop mode, then the click on a member opens it only outside drop mode.
    EXPECT_EQ(m.memberClick(1), 7);
    m.drop();
    // In drop mode a single click returns 0, so no student is opened; the double click is what
    // asks about the removal.
    EXPECT_EQ(m.memberClick(1), 0);
    tp.ui.answer(AnsCancel, "Drop this Student?");
    EXPECT_FALSE(m.memberDoubleClick(1));
    // Cancelling removes nobody and makes the buttons usable again.
    EXPECT_TRUE(d.view().buttonsEnabled);
    EXPECT_EQ(family(1).MemberSlots[2], 7);
}

}  // namespace
}  // namespace quill
