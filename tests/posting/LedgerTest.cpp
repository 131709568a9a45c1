// The account ledger as listed: rows, print lines and totals from the ledger file and
// TRANS.DAT; a damaged ledger file; Change Status and Delete All Charges.
#include <gtest/gtest.h>

#include "books/LedgerFiles.h"
#include "LedgerFixture.h"
#include "common/Files.h"
#include "posting/Ledger.h"

namespace quill {
namespace {

using test::Mo;

// These tests run the listing, the status change and the deletion as dialogues with prepared
// replies, then read the files and the records in memory. Replies are used up in the order of the
// questions, so a missing or additional question shows up in the titles. As in the posting tests,
// student 26 is in record 2.
struct LedgerTest : test::LedgerFixture {
    // The check sits in the destructor so that it runs after every test without being repeated in
    // each.
    ~LedgerTest() override { EXPECT_TRUE(tp.ui.log().empty()) << "a rule used the Ui itself"; }
    DateTime sep1 = DateTime::fromYmd(2026, 9, 1);
    DateTime sep10 = DateTime::fromYmd(2026, 9, 10);

    // Of these five transactions only the second belongs to student 26. The others are near misses
    // that the listing must pass over. The charges come to 100 - 20 = 80, the payment to 50, and
    // the balance to 30.
    void sample() {
        writeLedger("ST26.DAT", {Charge(sep1, 1, "100", "Sept tuition"), Charge(sep10, 1, "-20", "AdjSibling")});
        writeTrans({Payment(sep10, 7, 1, "60", "60", "Cash", "", 4),                   // another student
                    Payment(sep10, 26, 1, "50", "50", "1234", "Thanks", 3),
                    Payment(sep10, -108, 1, "150", "150", "99", "", 3),                // a family
                    Payment(sep10, 0, 21, "5", "5", "Cash", "", 4),                     // non-student income
                    VoidOf(Payment(sep10, 26, 2, "30", "30", "77", "", 3))});
    }
    // A voided transaction keeps its place in the file with account, category and amount cleared.
    // The argument is a copy, so the payment passed in stays as it was.
    static TransactionRecord VoidOf(TransactionRecord t) {
        t.Account = 0;
        t.Category = 0;
        t.Amount = Money{};
        return t;
    }
};

TEST_F(LedgerTest, RowsPrintLinesAndTotals) {
    sample();
    LedgerListing l = answer(ListLedger(st, ShownAccount(st)));
    EXPECT_TRUE(asked.prompts.empty()) << asked.transcript();
    ASSERT_EQ(l.Rows.size(), 3u);

    // The nine columns are number, date, category, charge, payment, payment total, method,
    // reference and memo. A charge leaves the four that belong to payments empty, and an empty
    // column has no blanks in it.
    const std::array<std::string, 9> charge{" 1", "2026-09/01", " 1 Tuition  ", "  100.00", "", "", "", "",
                                            "Sept tuition    "};
    EXPECT_EQ(l.Rows[0].Columns, charge);
    EXPECT_EQ(l.Rows[0].PrintLine,
              "2026-09/01   1 Tuition       100.00" + std::string(43, ' ') + "Sept tuition    ");
    EXPECT_EQ(l.Rows[1].Columns[ColNumber], " 2");
    EXPECT_EQ(l.Rows[1].Columns[ColCharge], "  -20.00");

    // The literal is split because a hex escape takes in every hex digit that follows, so "\xBB2"
    // would be read as one escape. The 2 is the payment's record number in TRANS.DAT, not its
    // place in the list.
    const std::array<std::string, 9> payment{"\xBB" "2", "2026-09/10", " 1 Tuition  ", "", "   50.00", "   50.00",
                                             "Check     ", "1234            ", "Thanks      "};
    EXPECT_TRUE(l.Rows[2].Payment);
    EXPECT_EQ(l.Rows[2].RecordNumber, 2);
    EXPECT_EQ(l.Rows[2].Columns, payment);
    EXPECT_EQ(l.Rows[2].PrintLine,
              "2026-09/10   1 Tuition  -" + std::string(14, ' ') + "   50.00    50.00    1234              Thanks      ");

    // The adjustment of -20 counts among the charges, so it lowers that total and does not appear
    // as a payment.
    EXPECT_EQ(l.totalChargesText(), "$80.00");
    EXPECT_EQ(l.totalPaymentsText(), "$50.00");
    EXPECT_EQ(l.balanceText(), "$30.00");
    EXPECT_FALSE(l.Incomplete);
    // All the records in TRANS.DAT are counted here, including the voided one and those of other
    // accounts.
    EXPECT_EQ(st.TransCount, 5);

    // The family's ledger holds only the family's payment.
    showFamily(1);
    LedgerListing f = answer(ListLedger(st, ShownAccount(st)));
    ASSERT_EQ(f.Rows.size(), 1u);
    EXPECT_EQ(f.Rows[0].Columns[ColNumber], "\xBB" "3");
    EXPECT_TRUE(exists("FM108.DAT"));
    // Listing an account that has no ledger file creates an empty one.
    EXPECT_EQ(file("FM108.DAT"), "");
}

// A ledger record and a payment holding amounts beyond any school's: they count as 0 in the
// totals, and the two records are named as damaged once, at the end of the listing.
TEST_F(LedgerTest, DamagedAmountsCountAsZeroAndAreNamedOnce) {
    sample();
    std::string ledger = file("ST26.DAT");
    ChargeRecord huge = Charge(sep1, 1, "1", "Broken");
    // The raw value fits in 64 bits, but 5e18 less the payment's -9e18 would be 14e18, which does
    // not. The amounts have to be dropped before anything is added up.
    huge.Amount = Money::fromRaw(5'000'000'000'000'000'000LL);
    // The damaged charge goes after the two good ones as record 3, and the damaged payment becomes
    // record 6. The message below must name exactly these numbers.
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ST26.DAT", ledger + huge.encode()));
    TransactionRecord bad = Payment(sep10, 26, 1, "1", "1", "Cash", "", 4);
    bad.Amount = Money::fromRaw(-9'000'000'000'000'000'000LL);
    std::string trans = file("TRANS.DAT");
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "TRANS.DAT", trans + bad.encode()));
    LedgerListing l = answer(ListLedger(st, ShownAccount(st)), {Reply::OK});
    // The totals are the same as for the undamaged sample, so neither record has touched them.
    EXPECT_EQ(l.totalChargesText(), "$80.00");
    EXPECT_EQ(l.totalPaymentsText(), "$50.00");
    EXPECT_EQ(l.balanceText(), "$30.00");
    ASSERT_EQ(asked.prompts.size(), 1u);
    EXPECT_EQ(asked.prompts[0].box.title, "Damaged Record");
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(asked.prompts[0].box.text,
              "Quillastep found amounts that no school's books can hold (more than 1,000,000,000.00) in these records, "
              "which are damaged.  It counted those amounts as 0:\r\n\r\n" +
                  (st.LocationFolder / "ST26.DAT").string() + ", record 3\r\n" +
                  (st.LocationFolder / "TRANS.DAT").string() + ", record 6\r\n\r\nPlease correct those records, or "
                  "restore the files from a backup.");
    answer(ListLedger(st, ShownAccount(st)));   // once per run
    EXPECT_EQ(asked.prompts.size(), 1u);
}

TEST_F(LedgerTest, MoneyTextsDatesAndMethodWords) {
    // Amounts are set to the right in 8 characters. 1,234.50 fills them exactly, -0.50 gets three
    // blanks, and 12,345.50 takes 9, as a longer amount is not cut.
    EXPECT_EQ(LedgerMoneyText(Mo("1234.5")), "1,234.50");
    EXPECT_EQ(LedgerMoneyText(Mo("12345.5")), "12,345.50");
    EXPECT_EQ(LedgerMoneyText(Mo("-0.5")), "   -0.50");
    EXPECT_EQ(LedgerDateText(DateTime::fromYmd(2027, 1, 5)), "2027-01/05");
    const char* words[] = {"Visa      ", "MstrCrd   ", "Discover  ", "Check     ", "Cash      ", "Auto CCPay", "AmEx", "EFT Pay"};
    // The method number is the index into the list, from 0 to 7. The last two words have no blanks
    // after them, and a number beyond the list gives an empty text.
    for (std::int16_t m = 0; m <= 7; ++m) EXPECT_EQ(LedgerMethodWord(m), words[m]);
    EXPECT_EQ(LedgerMethodWord(8), "");
}

TEST_F(LedgerTest, NoChargesNoPaymentsCreatesTheEmptyLedgerFile) {
    LedgerListing l = answer(ListLedger(st, ShownAccount(st)));
    EXPECT_TRUE(l.Rows.empty());
    EXPECT_TRUE(exists("ST26.DAT"));
    EXPECT_EQ(l.totalChargesText(), "$0.00");
}

TEST_F(LedgerTest, ACorruptChargeAsksAndYesSkipsIt) {
    // Categories 25 and 99 are out of range and count as corruption. Category 0 does not: its
    // charge is listed with an empty label and its 5 is part of the total.
    writeLedger("ST26.DAT", {Charge(sep1, 25, "10", "bad"), Charge(sep1, 0, "5", "no category"),
                             Charge(sep1, 99, "10", "bad too"), Charge(sep1, 2, "7", "fine")});
    // Two replies are enough for two corrupt records, since Yes holds for the rest of the file.
    // The second reply closes the closing warning.
    LedgerListing l = answer(ListLedger(st, ShownAccount(st)), {Reply::Yes, Reply::OK});
    ASSERT_EQ(l.Rows.size(), 2u);
    EXPECT_EQ(l.Rows[0].Columns[ColCategory], "");   // category 0: an empty label
    EXPECT_EQ(l.Rows[1].Columns[ColMemo], "fine            ");
    // 5 + 7 = 12. The two skipped charges of 10 add nothing, so the listing has to be marked
    // incomplete.
    EXPECT_EQ(l.totalChargesText(), "$12.00");
    EXPECT_TRUE(l.Incomplete);
    // The boxes are copied out before titles() clears the record of questions.
    std::vector<MessageBoxRequest> msgs;
    for (const Prompt& p : asked.prompts) msgs.push_back(p.box);
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].text,
              "Quillastep has detected serious corruption in the St26 charges data file.  Some or all of the charges "
              "may be damaged.\r\n\r\nDo you want Quillastep to try to display the charges in this ledger?  Be aware "
              "that because of the corruption this may not be possible.");
    EXPECT_EQ(msgs[0].icon, MsgIcon::Error);
    EXPECT_EQ(msgs[1].icon, MsgIcon::Warning);
    EXPECT_EQ(titles(), (Titles{"Data File Problem", "Data File Problem"}));
}

TEST_F(LedgerTest, ACorruptChargeAnsweredNoStopsTheChargesAndHidesTheirTotal) {
    writeLedger("ST26.DAT", {Charge(sep1, 2, "7", "fine"), Charge(sep1, 25, "10", "bad"), Charge(sep1, 2, "3", "later")});
    writeTrans({Payment(sep10, 26, 2, "5", "5", "Cash", "", 4)});
    // No stops the reading of charges at the second record, so the third is not listed even though
    // it is good. The payments come from another file and are still shown.
    LedgerListing l = answer(ListLedger(st, ShownAccount(st)), {Reply::No});
    EXPECT_EQ(titles(), Titles{"Data File Problem"});
    ASSERT_EQ(l.Rows.size(), 2u);   // the first charge and the payment
    EXPECT_TRUE(l.Rows[1].Payment);
    // The total is left blank because 7 would look like a real figure. With Yes the total is
    // shown, as the test above checks.
    EXPECT_EQ(l.totalChargesText(), "");
    EXPECT_TRUE(l.Incomplete);
}

TEST_F(LedgerTest, ALedgerFileNotReadWholeIsSaidAndMarkedIncomplete) {
    writeLedger("ST26.DAT", {Charge(sep1, 2, "7", "fine")});
    // The file is now 34 + 7 = 41 bytes: one whole record and a remainder that cannot be one.
    std::string bytes = file("ST26.DAT") + "garbage";
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ST26.DAT", bytes));
    LedgerListing l = answer(ListLedger(st, ShownAccount(st)), {Reply::OK});
    EXPECT_EQ(l.Rows.size(), 1u);
    EXPECT_TRUE(l.Incomplete);
    EXPECT_EQ(asked.prompts.at(0).box.title, "Ledger File Problem");
    EXPECT_EQ(asked.prompts.at(0).box.text,
              "Quillastep could not read all of ST26.DAT.\r\n\r\nThe ledger shows what could be read; its totals are "
              "incomplete.");
    EXPECT_EQ(file("ST26.DAT"), bytes);   // nothing written over
}

TEST_F(LedgerTest, ChangeStatusToZeroOnAnOwingCategory) {
    setStudentBalance(2, 2, Mo("40"), '+');
    PostingAccount a = ShownAccount(st);
    // The replies are the category, the consent to lose the balance, the new letter and the
    // closing OK. The letter may be typed in lower case.
    EXPECT_EQ(answer(ChangeCategoryStatus(st, a), {"2", Reply::Yes, "z", Reply::OK}), StatusChangeOutcome::Changed);
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Money{});
    EXPECT_EQ(storedStudent(2).CategoryStatus[2], 'Z');
    EXPECT_EQ(Records(st).StudentStatus[2], 'Z');
    const auto& log = asked.prompts;
    EXPECT_EQ(log.at(1).box.text, "Category 2 shows a balance.\r\n\r\nChanging the status\r\nwill eliminate the balance.\r\n\r\n"
                                  "Continue anyway?");
    EXPECT_EQ(log.at(2).inputPrompt, "Current status is Balance Due\r\n\r\nEnter:\r\n        P  for Paid   (Paid)\r\n"
                                     "        Z  for Zero   ($0.00)\r\n        V  for Natural State   (-0-)");
    EXPECT_EQ(titles(), (Titles{"Change A Category Status", "Change Category Status", "Change A Category Status", " Done "}));
}

TEST_F(LedgerTest, ChangeStatusWithAnAmount) {
    PostingAccount a = ShownAccount(st);
    // Category 3 has no balance yet, so nothing is asked about losing one. "*" stands for a
    // balance and leads to a question for the amount, whose sign then picks the letter: -12.50
    // gives '-'.
    EXPECT_EQ(answer(ChangeCategoryStatus(st, a), {"3", "*", "-12.5", Reply::OK}), StatusChangeOutcome::Changed);
    EXPECT_EQ(asked.prompts.at(2).inputTitle, "Amount of Balance");
    EXPECT_EQ(asked.prompts.at(3).box.title, " Done ");
    EXPECT_EQ(storedStudent(2).CategoryBalances[3], Mo("-12.50"));
    EXPECT_EQ(storedStudent(2).CategoryStatus[3], '-');

    // Zero, a word or a letter that is no status: a beep and nothing changes.
    const std::string before = file("STUDENTS.DAT");
    titles();
    // The category now holds the -12.50 from above, which is why the question about losing the
    // balance comes up this time and needs its Yes.
    EXPECT_EQ(answer(ChangeCategoryStatus(st, a), {"3", Reply::Yes, "*", "0"}), StatusChangeOutcome::Stopped);
    EXPECT_EQ(titles(), (Titles{"Change A Category Status", "Change Category Status", "Change A Category Status",
                                "Amount of Balance"}));
    EXPECT_EQ(answer(ChangeCategoryStatus(st, a), {"3", Reply::No}), StatusChangeOutcome::Stopped);
    EXPECT_EQ(answer(ChangeCategoryStatus(st, a), {"5", "Q"}), StatusChangeOutcome::Stopped);
    EXPECT_EQ(asked.beeps, 1);   // the letter that is no status
    titles();
    // Category 6 is refused as soon as it is entered, before any status is asked for.
    EXPECT_EQ(answer(ChangeCategoryStatus(st, a), {"6", Reply::OK}), StatusChangeOutcome::Stopped);   // not in use
    EXPECT_EQ(titles(), (Titles{"Change A Category Status", "QuillastepData Entry Problem"}));
    // An empty reply has its own outcome, so the caller can tell giving up at the first question
    // from stopping later.
    EXPECT_EQ(answer(ChangeCategoryStatus(st, a), {""}), StatusChangeOutcome::NoCategory);
    // One comparison covers all the attempts since the copy was taken, as none of them may write.
    EXPECT_EQ(file("STUDENTS.DAT"), before);
}

TEST_F(LedgerTest, ChangeStatusAndDeleteAllChargesNeedLevel2) {
    st.AccessLevel = 1;
    PostingAccount a = ShownAccount(st);
    writeLedger("ST26.DAT", {Charge(sep1, 2, "7", "fine")});
    // With access level 1 the refusal comes first: the only reply given is the OK to that message,
    // and no category is asked for.
    EXPECT_EQ(answer(ChangeCategoryStatus(st, a), {Reply::OK}), StatusChangeOutcome::Stopped);
    EXPECT_EQ(answer(DeleteAllCharges(st, a), {Reply::OK}), DeleteChargesOutcome::Stopped);
    EXPECT_EQ(titles(), (Titles{"Function Not Available", "Function Not Available"}));
    // 34 bytes is one record, so the charge is still there.
    EXPECT_EQ(file("ST26.DAT").size(), 34u);
}

TEST_F(LedgerTest, DeleteAllChargesLeavesThePaymentsAsCredits) {
    writeLedger("ST26.DAT", {Charge(sep1, 1, "85", "Sept"), Charge(sep1, 3, "45", "Recital")});
    // Per category, student 26 has paid 30 + 20 = 50 in 1, 15 in 3 and 100 in 4. Nothing was paid
    // in 2, and the 60 belongs to another student.
    writeTrans({Payment(sep10, 26, 1, "30", "30", "1", "", 3), Payment(sep10, 26, 1, "20", "20", "2", "", 3),
                Payment(sep10, 7, 1, "60", "60", "Cash", "", 4), Payment(sep10, 26, 3, "15", "15", "3", "", 3),
                Payment(sep10, 26, 4, "100", "100", "4", "", 3)});
    setStudentBalance(2, 1, Mo("35"), '+');
    setStudentBalance(2, 2, Mo("12"), '+');
    PostingAccount a = ShownAccount(st);
    EXPECT_EQ(answer(DeleteAllCharges(st, a), {Reply::No}), DeleteChargesOutcome::Stopped);
    EXPECT_EQ(file("ST26.DAT").size(), 68u);
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    EXPECT_EQ(asked.prompts.at(0).box.defaultButton, 2);
    EXPECT_EQ(titles(), Titles{"Delete All Charges"});

    EXPECT_EQ(answer(DeleteAllCharges(st, a), {Reply::Yes}), DeleteChargesOutcome::Deleted);
    EXPECT_EQ(titles(), Titles{"Delete All Charges"});
    const StudentRecord s = storedStudent(2);
    // The new balances are worked out from the payments alone. The old 35 is not used, and what
    // was paid becomes a credit of the same size.
    EXPECT_EQ(s.CategoryBalances[1], Mo("-50"));
    EXPECT_EQ(s.CategoryStatus[1], '-');
    EXPECT_EQ(s.CategoryBalances[3], Mo("-15"));
    EXPECT_EQ(s.CategoryStatus[3], '-');
    // 100.00 at 8.25 % is stored as 100.0001; the credit is what was paid.
    EXPECT_EQ(s.CategoryBalances[4], Mo("-100"));
    // With the charges gone and no payment on file, the 12 has nothing behind it. The category
    // goes back to zero and 'V', not to 'Z'.
    EXPECT_EQ(s.CategoryBalances[2], Money{});
    EXPECT_EQ(s.CategoryStatus[2], 'V');
    EXPECT_EQ(s.CategoryStatus[0], 'V');
    // The ledger file stays, emptied to zero bytes, and the copy kept under ".deleted" while the
    // change is made must be gone once it has succeeded.
    EXPECT_EQ(file("ST26.DAT"), "");
    EXPECT_FALSE(exists("ST26.DAT.deleted"));
    EXPECT_EQ(Records(st).StudentBalances[1], Mo("-50"));
}

TEST_F(LedgerTest, DeleteAllChargesPutsTheFileBackWhenTheAccountCannotBeSaved) {
    writeLedger("ST26.DAT", {Charge(sep1, 1, "85", "Sept")});
    PostingAccount a = ShownAccount(st);
    // The ledger is found by number and the account by its record, so the charges of 27 are taken
    // while record 2 still belongs to 26. That mismatch makes the account write fail after the
    // ledger was already set aside.
    a.Number = 27;   // the record on file is no longer this account's
    LedgerFile(st.LocationFolder, AccountKind::Student, 27).append(Charge(sep1, 1, "85", "Sept"));
    const std::string before = file("ST27.DAT");
    EXPECT_EQ(answer(DeleteAllCharges(st, a), {Reply::Yes, Reply::OK}), DeleteChargesOutcome::NotSaved);
    EXPECT_EQ(titles(), (Titles{"Delete All Charges", "Change Not Saved"}));
    // Charges and balance must change together or not at all, so after the failure the ledger has
    // to hold its former bytes again.
    EXPECT_EQ(file("ST27.DAT"), before);
}

}  // namespace
}  // namespace quill
