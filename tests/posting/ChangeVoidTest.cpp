// Changing and voiding a posted charge and a payment allocation: the ledger file, TRANS.DAT
// and the account record, byte for byte; refusals that write nothing.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "posting/ChangeVoid.h"

namespace quill {
namespace {

using test::Mo;

// Drives ChargeChange and PaymentChange over the shown account and compares what they return, ask
// and store. A test writes a ledger or TRANS.DAT and sets the stored balances to match, because
// the posted amounts are not added to them for it. answer() then feeds scripted replies to save(),
// and asked and titles() hold the boxes that came up. Prompts pile up over several answer() calls
// until titles() hands them out, so prompts.at(0) means the first box since the last titles().
struct ChangeVoidTest : test::LedgerFixture {
    // Runs after every test in this file, so a rule that opens a box through the Ui rather than
    // through answer() fails whichever test reached it.
    ~ChangeVoidTest() override { EXPECT_TRUE(tp.ui.log().empty()) << "a rule used the Ui itself"; }
    // Both dates differ from the income date, Sep 14 2026, so a kept date can be told from a new
    // one.
    DateTime sep1 = DateTime::fromYmd(2026, 9, 1);
    DateTime sep10 = DateTime::fromYmd(2026, 9, 10);
};

TEST_F(ChangeVoidTest, ChangingAChargesAmountAndCategory) {
    writeLedger("ST26.DAT", {Charge(sep1, 1, "85", "Sept"), Charge(sep1, 2, "40", "Tutu"), Charge(sep10, 2, "5", "Tights")});
    // The balance of 45 is the 40 and 5 charged to category 2. Category 3 starts as a credit of
    // 10, so the move has to carry it across zero.
    setStudentBalance(2, 2, Mo("45"), '+');
    setStudentBalance(2, 3, Mo("-10"), '-');
    // Records are counted from 1, so 2 is the Tutu charge.
    ChargeChange c(st, ShownAccount(st), 2);
    ASSERT_TRUE(c.loaded());
    EXPECT_EQ(c.ledgerCount(), 3);
    EXPECT_EQ(c.dateLabel(), "The charge will be dated Sep 01 2026 unless you click here.");
    EXPECT_EQ(answer(c.save(3, Mo("45"), "Recital fee")), ChangeOutcome::Changed);

    ChargeRecord expected = Charge(sep1, 3, "45", "Recital fee");
    // A charge takes 34 bytes, so record 2 starts at (2 - 1) * 34 = 34. The unchanged size of 3 *
    // 34 = 102 shows that it was overwritten in place.
    EXPECT_EQ(file("ST26.DAT").substr(34, 34), expected.encode());
    EXPECT_EQ(file("ST26.DAT").size(), 102u);
    const StudentRecord s = storedStudent(2);
    // The old category gives up the old amount, 45 - 40 = 5. The new one takes the new amount, -10
    // + 45 = 35, and its letter turns from - to +.
    EXPECT_EQ(s.CategoryBalances[2], Mo("5"));
    EXPECT_EQ(s.CategoryStatus[2], '+');
    EXPECT_EQ(s.CategoryBalances[3], Mo("35"));
    EXPECT_EQ(s.CategoryStatus[3], '+');
    // The balance reached through st must agree with the stored record, or the two would drift
    // apart after a change.
    EXPECT_EQ(Records(st).StudentBalances[3], Mo("35"));
}

TEST_F(ChangeVoidTest, AClickOnTheDateLabelDatesTheChangeWithTheIncomeDate) {
    writeLedger("ST26.DAT", {Charge(sep1, 2, "40", "Tutu")});
    setStudentBalance(2, 2, Mo("40"), '+');
    ChargeChange c(st, ShownAccount(st), 1);
    c.clickDate();
    EXPECT_EQ(c.dateLabel(), "This changed Charge Date will be Sep 14 2026.");
    EXPECT_EQ(answer(c.save(2, Mo("40"), "Tutu")), ChangeOutcome::Changed);
    EXPECT_EQ(ledgerRecord("ST26.DAT", 1).ChargeDate, DateTime::fromYmd(2026, 9, 14));
    // The same 40 is taken off and put back in one category, so redating alone leaves the balance
    // as it was.
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Mo("40"));
}

TEST_F(ChangeVoidTest, RefusedChargeChangesShowTheHelpAndWriteNothing) {
    writeLedger("ST26.DAT", {Charge(sep1, 2, "8000", "Big"), Charge(sep1, 2, "-20", "AdjOops")});
    // The 8500 already includes the 8000 of record 1, which the case of 400.01 depends on.
    setStudentBalance(2, 2, Mo("8500"), '+');
    const std::string ledger = file("ST26.DAT"), students = file("STUDENTS.DAT");
    struct Case { int record; int category; const char* amount; };
    // No category; not in use; negative; the same category's balance still holds the old
    // charge (8500 + 400.01 > 8900); above 8000; an adjustment changed to a negative amount.
    const Case cases[] = {{1, 0, "10"}, {1, 6, "10"}, {1, 2, "-5"}, {1, 2, "400.01"}, {1, 3, "8000.01"}, {2, 2, "-30"}};
    // Each case gets its own ChargeChange, so nothing left by one refusal can cause the next.
    for (const auto& k : cases) {
        ChargeChange c(st, ShownAccount(st), k.record);
        EXPECT_EQ(answer(c.save(k.category, Mo(k.amount), "x")), ChangeOutcome::Refused) << k.category << " " << k.amount;
    }
    // One help page and one beep for each of the six cases; both add up over the loop.
    EXPECT_EQ(helpShown, std::vector<std::string>(6, "Changing A Charge"));
    EXPECT_EQ(asked.beeps, 6);
    EXPECT_EQ(file("ST26.DAT"), ledger);
    EXPECT_EQ(file("STUDENTS.DAT"), students);

    // 400 is the highest amount accepted here, as 8500 + 400 = 8900 just meets the limit. The
    // stored balance still drops the old charge: 8500 - 8000 + 400 = 900.
    ChargeChange ok(st, ShownAccount(st), 1);
    EXPECT_EQ(answer(ok.save(2, Mo("400"), "Big")), ChangeOutcome::Changed);
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Mo("900"));
}

TEST_F(ChangeVoidTest, VoidingAChargeRemovesItsRecord) {
    const auto a = Charge(sep1, 1, "85", "Sept"), b = Charge(sep1, 2, "40", "Tutu"), c3 = Charge(sep10, 2, "5", "Tights");
    writeLedger("ST26.DAT", {a, b, c3});
    setStudentBalance(2, 2, Mo("40"), '+');
    {
        ChargeChange c(st, ShownAccount(st), 2);
        // An amount of zero turns the save into a void, which is asked about first. No ends it as
        // Stopped with all 102 bytes still there.
        EXPECT_EQ(answer(c.save(2, Money{}, ""), {Reply::No}), ChangeOutcome::Stopped);
        EXPECT_EQ(asked.prompts.at(0).box.text, "Remove (delete) posted charge No. 2?");
        // The second button is the default, so pressing Enter without reading does not delete the
        // charge.
        EXPECT_EQ(asked.prompts.at(0).box.defaultButton, 2);
        EXPECT_EQ(titles(), Titles{"Void A Charge"});
        EXPECT_EQ(file("ST26.DAT").size(), 102u);
    }
    ChargeChange c(st, ShownAccount(st), 2);
    EXPECT_EQ(answer(c.save(2, Money{}, ""), {Reply::Yes}), ChangeOutcome::Voided);
    EXPECT_EQ(titles(), Titles{"Void A Charge"});
    // Record 2 is cut out and record 3 moves up behind record 1, so later charges get a lower
    // number after a void. No temporary file may stay behind.
    EXPECT_EQ(file("ST26.DAT"), a.encode() + c3.encode());
    EXPECT_FALSE(exists("ST26.TMP"));
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Money{});
    // A balance that comes back to zero gets the letter Z, not a sign.
    EXPECT_EQ(storedStudent(2).CategoryStatus[2], 'Z');
}

TEST_F(ChangeVoidTest, VoidingAPaymentWithTaxGivesBackExactlyWhatWasPaid) {
    // 100.00 at 8.25 % is stored as 100.0001 (tax 7.6213); voiding it gives back 100.00.
    auto p = Payment(sep10, 26, 4, "100", "100", "1234", "Books", 3);
    // The class slot is filled so that the comparison below also shows that a void leaves the
    // apportionment in the record.
    p.ApportionClasses[1] = 4;
    p.ApportionAmounts[1] = Mo("100");
    // Another account's payment comes first, which puts the voided one at number 2 and offset 330.
    writeTrans({Payment(sep10, 7, 1, "60", "60", "Cash", "", 4), p});
    // The test rests on this extra 0.0001: if it were missing, giving back the stored Amount would
    // look the same as giving back what was paid.
    ASSERT_EQ(p.Amount, Mo("100.0001"));
    setStudentBalance(2, 4, Mo("-100"), '-');
    PaymentChange c(st, ShownAccount(st), 2);
    ASSERT_TRUE(c.loaded());
    EXPECT_EQ(c.paid(), Mo("100"));
    EXPECT_EQ(c.transLabel(), "Trans No \r\n 2");
    EXPECT_EQ(c.dateLabel(), "The payment date will be Sep 10 2026 unless you click here.");
    // Marks the form as changed; a save with nothing edited is refused with a beep.
    c.edited();
    // The first OK answers the warning about the changed amount, the second the void question.
    EXPECT_EQ(answer(c.save(4, "0", "1234", "Books"), {Reply::OK, Reply::OK}), ChangeOutcome::Voided);
    // Before a void the warning sends the user to the void question, which has the Cancel.
    EXPECT_EQ(asked.prompts.at(0).box.buttons, MsgButtons::OK);
    EXPECT_EQ(SplitLines(asked.prompts.at(0).box.text).back(),
              "If you wish to cancel this change, click the Cancel button in the next Dialog Box.");
    EXPECT_EQ(asked.prompts.at(1).box.text, "About to Void this Payment Transaction!");
    EXPECT_EQ(asked.prompts.at(1).box.defaultButton, 2);
    EXPECT_EQ(titles(), (Titles{"WARNING! - Apportionment Warning!", "Void A Payment"}));

    // The expected record starts as a copy, so every field not set below must survive the void,
    // such as the posting date, the method and the class slots. The memo takes over the account
    // number, since Account itself becomes 0.
    TransactionRecord v = p;
    v.Account = 0;
    v.Reference = "Void 09/14/2026 ";
    v.TotalPaid = Money{};
    v.Category = 0;
    v.Amount = Money{};
    v.Tax = Money{};
    v.Memo = "Void S-26   ";
    v.Reserved = "    ";
    EXPECT_EQ(file("TRANS.DAT").substr(330), v.encode());
    // Still two records of 330 bytes: a voided payment keeps its place, while a voided charge is
    // removed.
    EXPECT_EQ(file("TRANS.DAT").size(), 660u);
    EXPECT_EQ(storedStudent(2).CategoryBalances[4], Money{});
    EXPECT_EQ(storedStudent(2).CategoryStatus[4], 'Z');
}

TEST_F(ChangeVoidTest, MovingAPaymentToATaxedCategory) {
    // This allocation is 50 out of a payment of 80, so TotalPaid must still be 80 after the move.
    writeTrans({Payment(sep10, 26, 1, "50", "80", "1234", "Sept", 3)});
    setStudentBalance(2, 1, Mo("35"), '+');
    setStudentBalance(2, 4, Mo("50"), '+');
    PaymentChange c(st, ShownAccount(st), 1);
    EXPECT_TRUE(answer(c.chooseCategory(4)));
    EXPECT_EQ(answer(c.save(4, "50.00", "1234", "Books")), ChangeOutcome::Changed);   // same amount: no warning
    EXPECT_TRUE(asked.prompts.empty()) << asked.transcript();

    const TransactionRecord t = trans(1);
    const TaxSplit split = SplitTax(Mo("50"), 0.0825);
    EXPECT_EQ(t.Category, 4);
    EXPECT_EQ(t.Amount, split.Amount);
    EXPECT_EQ(t.Tax, split.Tax);
    // What was paid is worked out from Amount and Reserved together, because the split with tax
    // can be off by a fraction of a cent.
    EXPECT_EQ(PaidByAllocation(t.Amount, t.Reserved), Mo("50"));
    EXPECT_EQ(t.TotalPaid, Mo("80"));
    EXPECT_EQ(t.Memo, "Books       ");
    EXPECT_EQ(t.Method, 3);
    EXPECT_EQ(t.PostingDate, sep10);
    // The old category owes the payment again, 35 + 50 = 85, and the new one is settled, 50 - 50 =
    // 0.
    EXPECT_EQ(storedStudent(2).CategoryBalances[1], Mo("85"));
    EXPECT_EQ(storedStudent(2).CategoryBalances[4], Money{});
    EXPECT_EQ(storedStudent(2).CategoryStatus[4], 'Z');
}

TEST_F(ChangeVoidTest, PaymentChangeRefusals) {
    writeTrans({Payment(sep10, 26, 1, "50", "50", "1234", "Sept", 3), Payment(sep10, 7, 1, "60", "60", "Cash", "", 4)});
    const std::string trans0 = file("TRANS.DAT"), students = file("STUDENTS.DAT");

    // Another account's transaction is not loaded.
    EXPECT_FALSE(PaymentChange(st, ShownAccount(st), 2).loaded());

    PaymentChange c(st, ShownAccount(st), 1);
    // Nothing edited: a beep.
    EXPECT_EQ(answer(c.save(1, "50", "1234", "Sept")), ChangeOutcome::Refused);
    EXPECT_EQ(asked.beeps, 1);

    // Totals are held to 0.01 .. 8000 while typed and on leaving.
    EXPECT_FALSE(answer(c.changeTotal("0")));
    EXPECT_FALSE(answer(c.changeTotal("8000.01")));
    EXPECT_TRUE(answer(c.changeTotal("75")));
    EXPECT_EQ(c.total(), Mo("75"));
    EXPECT_FALSE(answer(c.leaveTotal("")));
    // Four refusals have beeped so far: the unedited save, 0, 8000.01 and the empty total. The
    // accepted 75 is silent.
    EXPECT_EQ(asked.beeps, 4);
    EXPECT_EQ(helpShown.back(), "Changing A Payment");

    // The changed amount warns first; Cancel writes nothing.
    answer(c.changeTotal("75"));
    // The stored allocation is 50, so 60 counts as a changed amount and brings up the warning.
    EXPECT_EQ(answer(c.save(1, "60", "1234", "Sept"), {Reply::Cancel}), ChangeOutcome::Stopped);
    // A change has no further box: the warning carries the Cancel and says so.
    EXPECT_EQ(asked.prompts.at(0).box.buttons, MsgButtons::OKCancel);
    EXPECT_EQ(SplitLines(asked.prompts.at(0).box.text).back(),
              "If you wish to cancel this change, click the Cancel button below.");
    EXPECT_EQ(titles(), Titles{"WARNING! - Apportionment Warning!"});
    // A negative amount, or no category.
    EXPECT_EQ(answer(c.save(1, "-5", "1234", "Sept"), {Reply::OK}), ChangeOutcome::Refused);
    EXPECT_EQ(answer(c.save(0, "50", "1234", "Sept")), ChangeOutcome::Refused);
    // A category not in use.
    EXPECT_FALSE(answer(c.chooseCategory(6)));
    EXPECT_EQ(answer(c.save(6, "50", "1234", "Sept")), ChangeOutcome::Refused);
    // Only the -5 differs from the stored 50 and warns before it is refused. The two saves at 50
    // are refused without a box.
    EXPECT_EQ(titles(), Titles{"WARNING! - Apportionment Warning!"});
    // The void asked for and cancelled.
    EXPECT_EQ(answer(c.save(1, "0", "1234", "Sept"), {Reply::OK, Reply::Cancel}), ChangeOutcome::Stopped);
    EXPECT_EQ(titles(), (Titles{"WARNING! - Apportionment Warning!", "Void A Payment"}));
    // Checked once at the end, so no refused or stopped save above may have touched either file.
    EXPECT_EQ(file("TRANS.DAT"), trans0);
    EXPECT_EQ(file("STUDENTS.DAT"), students);
}

TEST_F(ChangeVoidTest, ChoosingACategoryWithNothingDueSaysSo) {
    writeTrans({Payment(sep10, 26, 1, "50", "50", "1234", "Sept", 3)});
    PaymentChange c(st, ShownAccount(st), 1);
    // The box only informs: the choice still counts, so the result is true.
    EXPECT_TRUE(answer(c.chooseCategory(2), {Reply::OK}));
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(asked.prompts.at(0).box.title, "Changing A Payment Category . . .");
    EXPECT_EQ(asked.prompts.at(0).box.text,
              "You are changing this payment to a category which has no balance due,\r\nso you might want to post a "
              "charge after making this change.");
}

TEST_F(ChangeVoidTest, AFamilyPaymentVoidNamesTheFamily) {
    showFamily(1);
    // A negative account number means a family, here family 108, which is record 1 of the family
    // file.
    writeTrans({Payment(sep10, -108, 1, "150", "150", "99", "", 3)});
    PaymentChange c(st, ShownAccount(st), 1);
    ASSERT_TRUE(c.loaded());
    c.edited();
    EXPECT_EQ(answer(c.save(1, "0", "99", ""), {Reply::OK, Reply::OK}), ChangeOutcome::Voided);
    EXPECT_EQ(titles(), (Titles{"WARNING! - Apportionment Warning!", "Void A Payment"}));
    EXPECT_EQ(trans(1).Memo, "Void F-108  ");
    // The voided 150 is owed again by the family record, not by a student's.
    EXPECT_EQ(storedFamily(1).CategoryBalances[1], Mo("150"));
    EXPECT_EQ(storedFamily(1).CategoryStatus[1], '+');
}

}  // namespace
}  // namespace quill
