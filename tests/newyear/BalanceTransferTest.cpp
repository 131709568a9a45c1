// The old year's balances carried into one category of the new year: the records and ledgers
// written, the accounts left out, and a second run that sets the same again.
#include <gtest/gtest.h>

#include "common/Bytes.h"
#include "common/Files.h"
#include "books/ChargeRecord.h"
#include "books/LedgerFiles.h"
#include "core/MainConfig.h"
#include "newyear/BalanceTransfer.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Runs the balance transfer against two real year folders, with the dialog answers queued before
// the call. BalanceFixture writes an old year with balances and a new year of the same accounts
// without them, and keeps the old files' bytes for comparison. A test queues its answers, calls
// TransferBalances, then reads back the boxes shown, the account records and the ledger files. The
// queue and the list of boxes are shared state in tp.ui, so a test that runs the transfer more
// than once clears them in between.
Money Dollars(int n) { return Money::fromWhole(n); }

// The accounts are picked so that each outcome has its own: 11 owes, 12 is in credit, 13 nets to
// zero, and 14 has a balance but no record in the new year.
struct BalanceFixture : test::ProgramFixture {
    BalanceFixture() : test::ProgramFixture(test::FolderLayout{"", "2024-25/STUDIO1"}) {
        writeConfig(DefaultMainConfigText());
        fs::create_directories(dir.path() / "0000-00" / "STUDIO1");
        // EXPECT rather than ASSERT, because a fatal googletest assertion returns from the
        // function and cannot be used in a constructor.
        EXPECT_EQ(ConfigResult::Ready, ReadMainConfig(rs));
        // The two years are listed in memory only, after the configuration has been read; the
        // configuration file is not written again.
        rs.YearList[2] = "2024-25";
        rs.YearList[3] = "2025-26";
        oldFolder = rs.DataRoot / "2024-25" / "STUDIO1";
        newFolder = rs.DataRoot / "2025-26" / "STUDIO1";
        fs::create_directories(newFolder);
        // A time of day is set on purpose: the ledger record is later expected to carry the bare
        // date.
        tp.clock.set(DateTime::fromYmdHms(2025, 8, 20, 14, 30, 0));

        StudentRecord owes = test::MakeStudent(11, {"Owes, Ann"});
        // 30 in category 1 and -10 in category 3 net to 20, the single amount expected in the new
        // year.
        owes.CategoryBalances[1] = Dollars(30);
        owes.CategoryBalances[3] = -Dollars(10);
        StudentRecord credit = test::MakeStudent(12, {"Credit, Bo"});
        credit.CategoryBalances[2] = -Dollars(15);
        StudentRecord even = test::MakeStudent(13, {"Even, Cy"});
        // 5 and -5 cancel out, so this account has balances in its categories but nothing to
        // carry.
        even.CategoryBalances[1] = Dollars(5);
        even.CategoryBalances[2] = -Dollars(5);
        StudentRecord gone = test::MakeStudent(14, {"Gone, Di"});
        gone.CategoryBalances[1] = Dollars(7);
        oldStudents = {owes, credit, even, gone};
        FamilyRecord owing = test::MakeFamily(5, {});
        owing.CategoryBalances[4] = Dollars(80);
        FamilyRecord inCredit = test::MakeFamily(6, {});
        // A family in credit, expected to be left out, whereas the student in credit is carried.
        inCredit.CategoryBalances[1] = -Dollars(20);
        write(oldFolder, oldStudents, {owing, inCredit});
        // The new year after the transfer options: the same accounts without balances, in
        // another order, one student missing.
        write(newFolder, {cleared(even), cleared(credit), cleared(owes)}, {cleared(inCredit), cleared(owing)});
        // Taken after the last write to the old folder, so any later difference comes from the
        // transfer.
        oldBytes = file("2024-25/STUDIO1/STUDENTS.DAT") + file("2024-25/STUDIO1/FAMILY.DAT");
        tp.ui.clear();
    }
    template <class Rec>
    static Rec cleared(Rec r) {
        // Balances and statuses are reset together; 'V' is the status these tests expect beside a
        // zero balance.
        r.CategoryBalances.fill(Money());
        r.CategoryStatus.fill('V');
        return r;
    }
    // Rebuilds both account files whole, so a caller changing one record must pass all the others
    // too. The ASSERTs need a void function, and a failure leaves only this helper, not the test
    // that called it.
    void write(const fs::path& folder, const std::vector<StudentRecord>& st, const std::vector<FamilyRecord>& fm) {
        std::vector<std::string> a, b;
        for (const auto& s : st) a.push_back(s.encode());
        for (const auto& f : fm) b.push_back(f.encode());
        ASSERT_TRUE(RecordFile::rebuild(folder / "STUDENTS.DAT", StudentRecord::Length, a));
        ASSERT_TRUE(RecordFile::rebuild(folder / "FAMILY.DAT", FamilyRecord::Length, b));
    }
    std::vector<StudentRecord> newStudents() const { return ReadAllRecords<StudentRecord>(newFolder / "STUDENTS.DAT"); }
    std::vector<FamilyRecord> newFamilies() const { return ReadAllRecords<FamilyRecord>(newFolder / "FAMILY.DAT"); }
    // The whole run answered: both passes, categories as given.
    void scriptRun(const char* studentCategory, const char* familyCategory) {
        // The years are asked once, for both passes. Each pass then takes a notice, a yes or no, a
        // category and a result box, in that order, and a closing box ends the run.
        tp.ui.type("2024-25", "From What Year?").type("2025-26", "To What Year?");
        tp.ui.answer(AnsOK, "Transfer Balances").answer(AnsYes, "Do You Want To Make the Transfer?");
        tp.ui.type(studentCategory, "Transfer Balances to What Category?").answer(AnsOK, "Transfer Results");
        tp.ui.answer(AnsOK, "Transfer Balances").answer(AnsYes, "Do You Want To Make the Transfer?");
        tp.ui.type(familyCategory, "Transfer Balances to What Category?").answer(AnsOK, "Transfer Results");
        tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    }

    fs::path oldFolder, newFolder;
    std::vector<StudentRecord> oldStudents;
    std::string oldBytes;
};

TEST_F(BalanceFixture, BalancesAreCarriedIntoTheChosenCategory) {
    // "2.5" is accepted as a category, and the amounts are then expected in category 2.
    scriptRun("2.5", "20");
    TransferBalances(rs, {});
    const auto boxes = tp.ui.messages();
    // Three boxes for students, three for families and the closing one; typed questions are not in
    // this list. Indexes 0 to 2 are therefore students and 3 to 5 families.
    ASSERT_EQ(7u, boxes.size());
    EXPECT_EQ("First, Quillastep will transfer student balances from Location 1, 2024-25\r\nto Location 1, 2025-26.\r\n\r\n"
              "Make sure that you have read the Help Window and understand how\r\nthese balances will be transferred!",
              boxes[0].text);
    // The second button is the default, not the first.
    EXPECT_EQ(2, boxes[0].defaultButton);
    // 20 - 15 + 7 = 12 over students 11, 12 and 14; student 13 nets to zero and is not counted.
    // Student 14 is counted here because the total comes from the old year, but is missing from
    // the new one, so the next box says 2.
    EXPECT_EQ("There are 3 students with balances totaling $12.00.\r\n\r\nMake the transfer?", boxes[1].text);
    EXPECT_EQ("2 student balances were transferred.", boxes[2].text);
    // Only the family that owes 80 is counted; the credit of 20 neither counts nor lowers the
    // total.
    EXPECT_EQ("There are 1 families with balances totaling $80.00.\r\n\r\nMake the transfer?", boxes[4].text);
    EXPECT_EQ("1 family balances were transferred.", boxes[5].text);

    // The new file keeps its own order, 13, 12, 11, so accounts have to be matched by number and
    // not by position.
    const auto st = newStudents();
    ASSERT_EQ(3u, st.size());
    // Even, Cy: nothing to carry.
    EXPECT_TRUE(st[0].CategoryBalances[2].isZero());
    EXPECT_EQ('V', st[0].CategoryStatus[2]);
    EXPECT_FALSE(fs::exists(newFolder / "ST13.DAT"));
    EXPECT_EQ(-Dollars(15), st[1].CategoryBalances[2]);
    EXPECT_EQ('-', st[1].CategoryStatus[2]);
    EXPECT_EQ(Dollars(20), st[2].CategoryBalances[2]);
    EXPECT_EQ('+', st[2].CategoryStatus[2]);
    // The old categories are not kept apart: what was owed in category 1 is inside the 20 in
    // category 2, and category 1 stays empty.
    EXPECT_TRUE(st[2].CategoryBalances[1].isZero());
    EXPECT_EQ('V', st[2].CategoryStatus[1]);
    // Families are also in reverse order here: index 0 is family 6, in credit, and index 1 is
    // family 5.
    const auto fam = newFamilies();
    EXPECT_TRUE(fam[0].CategoryBalances[20].isZero());
    EXPECT_EQ(Dollars(80), fam[1].CategoryBalances[20]);
    EXPECT_EQ('+', fam[1].CategoryStatus[20]);
    EXPECT_FALSE(fs::exists(newFolder / "FM6.DAT"));

    // The ledger record, byte for byte: date, category, amount, description.
    std::string expected(34, '\0');
    // The layout is 8 bytes of date, 2 of category, 8 of amount and 16 of description, 34 in all.
    // The date has no time, although the clock stands at 14:30.
    bytes_detail::Put<double>(&expected[0], DateTime::fromYmd(2025, 8, 20).serial);
    bytes_detail::Put<std::int16_t>(&expected[8], 2);
    bytes_detail::Put<std::int64_t>(&expected[10], Dollars(20).raw());
    // The text is exactly 16 characters, so it fills the field and leaves no padding to compare.
    expected.replace(18, 16, "PrevBal Transfer");
    EXPECT_EQ(expected, file("2025-26/STUDIO1/ST11.DAT"));
    const auto famLedger = LedgerFile(newFolder, AccountKind::Family, 5).readAll();
    ASSERT_EQ(1u, famLedger.size());
    EXPECT_EQ(20, famLedger[0].Category);
    EXPECT_EQ(Dollars(80), famLedger[0].Amount);
    // The old year is as it was.
    EXPECT_EQ(oldBytes, file("2024-25/STUDIO1/STUDENTS.DAT") + file("2024-25/STUDIO1/FAMILY.DAT"));
}

// Repeating the transfer must replace its own earlier entry. An account whose only entry came from
// a transfer does not count as posted to, or the second run would leave it out.
TEST_F(BalanceFixture, ASecondRunSetsTheSameAgain) {
    scriptRun("1", "1");
    TransferBalances(rs, {});
    const std::string studentsAfterFirst = file("2025-26/STUDIO1/STUDENTS.DAT");
    const std::string ledgerAfterFirst = file("2025-26/STUDIO1/ST11.DAT");
    // Drops the first run's boxes, so that index 2 below is the second run's result and not the
    // same text from the first.
    tp.ui.clear();
    scriptRun("1", "1");
    TransferBalances(rs, {});
    EXPECT_EQ("2 student balances were transferred.", tp.ui.messages()[2].text);
    EXPECT_EQ(studentsAfterFirst, file("2025-26/STUDIO1/STUDENTS.DAT"));
    // Equal bytes mean one entry and not two; the clock does not move between the runs, so the
    // date agrees as well.
    EXPECT_EQ(ledgerAfterFirst, file("2025-26/STUDIO1/ST11.DAT"));
    // Into another category: moved, not added.
    tp.ui.clear();
    scriptRun("3", "3");
    TransferBalances(rs, {});
    const auto st = newStudents();
    EXPECT_TRUE(st[2].CategoryBalances[1].isZero());
    EXPECT_EQ('V', st[2].CategoryStatus[1]);
    EXPECT_EQ(Dollars(20), st[2].CategoryBalances[3]);
    // Three runs have been made and the ledger still holds a single entry, now for category 3.
    EXPECT_EQ(1, LedgerFile(newFolder, AccountKind::Student, 11).count());
}

// Real postings in the new year win over the transfer: the account is skipped whole and named in a
// box, while the others are still carried.
TEST_F(BalanceFixture, AnAccountPostedToInTheNewYearIsLeftAlone) {
    ChargeRecord charge;
    charge.ChargeDate = DateTime::fromYmd(2025, 8, 1);
    charge.Category = 1;
    charge.Amount = Dollars(60);
    charge.Description = "Tuition Aug";
    // The charge goes into the ledger and, below, into the balance as well, so that the account
    // looks as it would after a real posting.
    ASSERT_EQ(1, LedgerFile(newFolder, AccountKind::Student, 11).append(charge));
    auto st = newStudents();
    st[2].CategoryBalances[1] = Dollars(60);
    st[2].CategoryStatus[1] = '+';
    // write replaces both files, so the families are read back and passed through unchanged.
    write(newFolder, st, newFamilies());
    const std::string ledgerBefore = file("2025-26/STUDIO1/ST11.DAT");
    // Cancel at the families' notice ends the run after the student pass.
    tp.ui.type("2024-25").type("2025-26").answer(AnsOK).answer(AnsYes).type("1").answer(AnsOK, "Transfer Results");
    tp.ui.answer(AnsOK, "Transfer Results").answer(AnsCancel, "Transfer Balances");
    TransferBalances(rs, {});
    const auto boxes = tp.ui.messages();
    // Only student 12 is left to carry: 11 has a charge, 13 nets to zero and 14 is not in the new
    // year.
    EXPECT_EQ("1 student balances were transferred.", boxes[2].text);
    EXPECT_EQ("These students already have charges, payments or balances in 2025-26,\r\n"
              "so their balances were not transferred:\r\n\r\nNo. 11  Owes, Ann",
              boxes[3].text);
    EXPECT_EQ(ledgerBefore, file("2025-26/STUDIO1/ST11.DAT"));
    // The balance is still the 60 charged; neither 20 nor 80 has taken its place.
    EXPECT_EQ(Dollars(60), newStudents()[2].CategoryBalances[1]);
}

// Each way of leaving the student pass early must leave both account files and the ledger
// untouched. The scripts end at the stop, with no answers for a family pass.
TEST_F(BalanceFixture, StopsWriteNothing) {
    struct Case {
        const char* what;
        std::function<void(test::ScriptedUi&)> script;
        int beeps;
    };
    // Categories run from 1 to 20, so 0 and 21 are the nearest refused values on either side. An
    // empty answer is told apart from a wrong one by its single beep.
    const Case cases[] = {
        {"category 0", [](test::ScriptedUi& ui) { ui.type("2024-25").type("2025-26").answer(AnsOK).answer(AnsYes).type("0"); }, 2},
        {"category 21", [](test::ScriptedUi& ui) { ui.type("2024-25").type("2025-26").answer(AnsOK).answer(AnsYes).type("21"); }, 2},
        {"no category", [](test::ScriptedUi& ui) { ui.type("2024-25").type("2025-26").answer(AnsOK).answer(AnsYes).type(""); }, 1},
        {"No to the students", [](test::ScriptedUi& ui) { ui.type("2024-25").type("2025-26").answer(AnsOK).answer(AnsNo); }, 2},
        {"Cancel", [](test::ScriptedUi& ui) { ui.type("2024-25").type("2025-26").answer(AnsCancel); }, 2},
        {"practice year", [](test::ScriptedUi& ui) { ui.type("0000-00").answer(AnsOK, "Quillastep Data Entry Problem"); }, 2},
        {"same year", [](test::ScriptedUi& ui) { ui.type("2024-25").type("2024-25").answer(AnsOK, "Quillastep Data Entry Problem"); }, 2},
    };
    const std::string before = file("2025-26/STUDIO1/STUDENTS.DAT") + file("2025-26/STUDIO1/FAMILY.DAT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tp.ui.clear();
        c.script(tp.ui);
        bool reset = false;
        TransferBalances(rs, [&] { reset = true; });
        EXPECT_EQ(c.beeps, tp.ui.beeps());
        EXPECT_EQ(before, file("2025-26/STUDIO1/STUDENTS.DAT") + file("2025-26/STUDIO1/FAMILY.DAT"));
        EXPECT_FALSE(fs::exists(newFolder / "ST11.DAT"));
        // The callback is expected only when the years themselves are refused; stopping later, at
        // a notice, a question or a category, must not call it.
        EXPECT_EQ(std::string(c.what) == "practice year" || std::string(c.what) == "same year", reset);
    }
}

}  // namespace
}  // namespace quill
