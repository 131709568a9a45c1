// A payment through the GUI-free layer: allocations, the questions, TRANS.DAT and the account.
#include <gtest/gtest.h>

#include "books/LedgerFiles.h"
#include "PostingFixture.h"
#include "common/Text1252.h"
#include "posting/PaymentEntry.h"
#include "books/TransactionRecord.h"

namespace quill {
namespace {

// Takes payments for a student or family account through the payment window's logic and checks
// both sides of the posting: the records in TRANS.DAT and the stored balances and status letters.
// Most tests give the account a balance, choose a method, enter and leave the total, then save
// allocations until the total is used up. Replies are scripted in the order the questions come, so
// a changed order of questions breaks a test even when the figures are right. Unless a test shows
// another account, the payments go to student record 2, whose account number is 26.
Money M(const char* text) { return *Money::parse(text); }

using test::Given;

// The helpers decode records instead of comparing bytes, so these tests rely on the codec being
// right. The destructor fails a test if a step spoke to the Ui directly and not through answer().
struct PaymentEntryTest : test::PostingFixture {
    ~PaymentEntryTest() override { EXPECT_TRUE(tp.ui.log().empty()) << "a step used the Ui itself"; }

    TransactionRecord trans(long k) {
        // Transaction numbers start at 1 and each record takes 330 bytes, so number 2 is read from
        // offset 330.
        return TransactionRecord::decode(file("TRANS.DAT").substr(static_cast<std::size_t>(k - 1) * 330, 330));
    }
    long transCount() { return static_cast<long>(file("TRANS.DAT").size() / 330); }
};

// Each allocation brings its category to zero, which raises the "Category Status?" question: Yes
// stores P and No stores Z. The first save leaves 40 of the 100 open and the second closes the
// payment.
TEST_F(PaymentEntryTest, ACheckAllocatedToTwoCategoriesWritesTwoRecords) {
    setStudentBalance(2, 1, M("60"), '+');
    setStudentBalance(2, 2, M("40"), '+');
    st.MemoText = "Lane, Ann";
    PaymentEntry p(st, ShownAccount(st));
    EXPECT_EQ(p.nextTransNumber(), 1);
    p.chooseMethod(PayMethod::Check);
    ASSERT_TRUE(answer(p.changeTotal("100")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    // Stopped is no error here: leaving the reference box allocates nothing by itself. The
    // reference is kept and used by the saves that follow.
    EXPECT_EQ(answer(p.leaveReference("1234", "")), AllocationOutcome::Stopped);

    EXPECT_EQ(answer(p.save(1, M("60"), "Sept"), {Reply::Yes}), AllocationOutcome::Saved);
    EXPECT_EQ(titles(), Titles{"Category Status?"});
    EXPECT_EQ(p.caption(), "$40.00 Unallocated Balance - Enter an Additional Payment");
    EXPECT_EQ(p.nextTransNumber(), 2);
    EXPECT_EQ(answer(p.save(2, M("40"), ""), {Reply::No}), AllocationOutcome::Recorded);
    EXPECT_EQ(titles(), Titles{"Category Status?"});
    EXPECT_EQ(p.caption(), "This Payment Has Been Recorded");
    EXPECT_TRUE(p.recorded());

    ASSERT_EQ(transCount(), 2);
    TransactionRecord a = trans(1), b = trans(2);
    EXPECT_EQ(a.PostingDate, DateTime::fromYmd(2026, 9, 14));
    EXPECT_EQ(a.Account, 26);
    EXPECT_EQ(a.Reference, PadField("1234", 16));
    EXPECT_EQ(a.TotalPaid, M("100"));
    EXPECT_EQ(a.Category, 1);
    EXPECT_EQ(a.Amount, M("60"));
    EXPECT_EQ(a.Tax, Money{});
    EXPECT_EQ(a.Memo, PadField("Sept", 12));
    EXPECT_EQ(a.Method, MethodCode::Check);
    EXPECT_EQ(a.Reserved, "    ");
    // Both records repeat the whole payment of 100, so adding up TotalPaid over records would
    // count a split payment twice; Amount holds the share.
    EXPECT_EQ(b.TotalPaid, M("100"));
    EXPECT_EQ(b.Category, 2);
    EXPECT_EQ(st.TransCount, 2);

    StudentRecord s = storedStudent(2);
    EXPECT_EQ(s.CategoryBalances[1], Money{});
    EXPECT_EQ(s.CategoryStatus[1], 'P');
    EXPECT_EQ(s.CategoryStatus[2], 'Z');
    // The pending-posting file must be gone once both allocations are through.
    EXPECT_FALSE(exists(PendingPostingFileName));
    EXPECT_EQ(answer(p.save(3, M("1"), "")), AllocationOutcome::CloseWindow);   // recorded: the next touch closes
}

// Net 92.3788 and tax 7.6213 add up to 100.0001, but the balance must fall by the 100 that was
// paid: 150 becomes 50 and not 49.9999. The reserved "-1  " carries the difference, and
// PaidByAllocation uses it to get back to 100.
TEST_F(PaymentEntryTest, ATaxedPaymentLowersTheBalanceByWhatWasPaidAndKeepsIt) {
    setStudentBalance(2, 4, M("150"), '+');
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Cash);
    ASSERT_TRUE(answer(p.changeTotal("100")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    EXPECT_EQ(answer(p.save(4, M("100"), "")), AllocationOutcome::Recorded);
    TransactionRecord r = trans(1);
    EXPECT_EQ(r.Amount, M("100.0001"));
    EXPECT_EQ(r.Tax, M("7.6213"));
    EXPECT_EQ(r.Method, MethodCode::Cash);
    EXPECT_EQ(r.Reference, PadField("Cash", 16));
    EXPECT_EQ(r.Reserved, "-1  ");
    EXPECT_EQ(PaidByAllocation(r.Amount, r.Reserved), M("100"));   // what a void gives back
    EXPECT_EQ(storedStudent(2).CategoryBalances[4], M("50"));
    EXPECT_EQ(p.taxSplitText(), " Amount: $92.38 + Tax: $7.62");
}

TEST_F(PaymentEntryTest, AFamilyPaymentCarriesTheNegatedNumberAndApportionsOverItsClasses) {
    showFamily(1);
    // Slot 0 holds the number of classes and the classes follow from slot 1. That is why the
    // question speaks of 3 classes and ApportionClasses[1] is 4.
    Records(st).FamilyClasses[0] = 3;
    Records(st).FamilyClasses[1] = 4;
    Records(st).FamilyClasses[2] = 9;
    Records(st).FamilyClasses[3] = 12;
    st.setting(Setting::ApportionPrompt) = "1";
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Cash);
    ASSERT_TRUE(answer(p.changeTotal("100")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    // Category 1 has nothing due, so a charge is offered before the payment goes through. Posting
    // 150 and then paying 100 leaves 50 due with status +, and as the balance is not zero no
    // status question follows.
    EXPECT_EQ(answer(p.save(1, M("100"), ""), {Reply::Yes,    // no charge due: post one
                                               Reply::Yes,    // the family tuition
                                               Reply::Yes}),  // apportioned
              AllocationOutcome::Recorded);
    // ASSERT is used because the lines below index the prompts directly.
    ASSERT_EQ(asked.prompts.size(), 3u);
    EXPECT_EQ(asked.prompts[1].box.text, "This is a Tuition Category.\r\nBo & Cy Hart's tuition is $150.00.\r\nPost that amount?");
    EXPECT_EQ(asked.prompts[1].box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(asked.prompts[2].box.text, "Allocate this payment equally among the family's 3 classes?");
    EXPECT_EQ(titles(), (Titles{"Posting A Payment -- Warning", "Post A Charge?", "Apportion?"}));
    TransactionRecord r = trans(1);
    EXPECT_EQ(r.Account, -108);
    EXPECT_EQ(r.ApportionClasses[1], 4);
    EXPECT_EQ(r.ApportionClasses[3], 12);
    EXPECT_EQ(r.ApportionClasses[4], 0);
    // 100 / 3 is cut to 33.3333, so the three shares make 99.9999 and the last ten-thousandth is
    // not given to any class.
    EXPECT_EQ(r.ApportionAmounts[1], M("33.3333"));
    EXPECT_EQ(r.ApportionAmounts[3], M("33.3333"));
    EXPECT_EQ(r.ApportionAmounts[0], Money{});
    // The charge went to the family ledger first, then the payment lowered it.
    EXPECT_EQ(LedgerFile(st.LocationFolder, AccountKind::Family, 108).readAll().at(0).Amount, M("150"));
    EXPECT_EQ(storedFamily(1).CategoryBalances[1], M("50"));
    EXPECT_EQ(storedFamily(1).CategoryStatus[1], '+');
}

// The apportion setting is on, so the silence must come from the student having no classes. Paying
// 30 of 60 also leaves a balance, which keeps the status question away.
TEST_F(PaymentEntryTest, NoApportionQuestionWithoutClasses) {
    setStudentBalance(1, 1, M("60"), '+');
    showStudent(1);
    st.setting(Setting::ApportionPrompt) = "1";
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Cash);
    ASSERT_TRUE(answer(p.changeTotal("30")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    EXPECT_EQ(answer(p.save(1, M("30"), "")), AllocationOutcome::Recorded);
    EXPECT_TRUE(asked.prompts.empty());
}

TEST_F(PaymentEntryTest, PayAssistAppliesAMatchingTotalAtOnce) {
    setStudentBalance(2, 3, M("45"), '+');
    st.setting(Setting::PayAssist) = "1";
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Check);
    ASSERT_TRUE(answer(p.changeTotal("45")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    // With pay assist on, leaving the reference box does the whole allocation and save() is never
    // called. The first Yes applies the 45 to category 3, the only balance set here and equal to
    // the total; the second answers the status question and stores P.
    EXPECT_EQ(answer(p.leaveReference("881", "memo"), {Reply::Yes, Reply::Yes}), AllocationOutcome::Recorded);
    EXPECT_EQ(asked.beeps, 2);   // before the offer, and before "Category Status?"
    EXPECT_EQ(asked.prompts.at(0).box.text,
              "There is an amount due in Category 3 Recital of $45.00.\r\n\r\nWould you like Quillastep to apply this "
              "payment of $45.00\r\nto that balance for you?");
    EXPECT_EQ(titles(), (Titles{"Apply Payment?", "Category Status?"}));
    EXPECT_EQ(trans(1).Category, 3);
    EXPECT_EQ(storedStudent(2).CategoryStatus[3], 'P');
}

// Category 5 reaches zero just as the tuition in the two-category test does, yet it takes Z by
// itself. No reply is scripted, and the empty prompt list confirms that nothing was asked.
TEST_F(PaymentEntryTest, ALateFeePaidToZeroIsZWithoutAQuestion) {
    setStudentBalance(2, 5, M("10"), '+');
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Cash);
    ASSERT_TRUE(answer(p.changeTotal("10")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    EXPECT_EQ(answer(p.save(5, M("10"), "")), AllocationOutcome::Recorded);
    EXPECT_EQ(storedStudent(2).CategoryStatus[5], 'Z');
    EXPECT_TRUE(asked.prompts.empty());
}

// One payment meets each refusal in turn and must stay usable after every one. The final checks,
// no records and a balance still at 40, therefore cover all the steps at once.
TEST_F(PaymentEntryTest, RefusalsWriteNothing) {
    setStudentBalance(2, 2, M("40"), '+');
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Check);
    EXPECT_FALSE(answer(p.changeTotal("8000.01")));
    EXPECT_FALSE(answer(p.changeTotal("0")));
    EXPECT_EQ(asked.beeps, 2);
    ASSERT_TRUE(answer(p.changeTotal("800")));
    // An amount above 500 is questioned on leaving the box here and not while typing. No clears
    // the total, so it has to be entered again before the saves.
    EXPECT_FALSE(answer(p.leaveTotal(), {Reply::No}));
    EXPECT_EQ(asked.prompts.at(0).box.text, "Check Amount is $800.00.\r\nAre you sure?");
    EXPECT_EQ(titles(), Titles{"Check Amount?"});
    EXPECT_EQ(p.total(), Money{});
    ASSERT_TRUE(answer(p.changeTotal("40")));
    ASSERT_TRUE(answer(p.leaveTotal()));

    EXPECT_EQ(answer(p.save(2, M("40"), ""), {Reply::No}), AllocationOutcome::Stopped);
    EXPECT_EQ(titles(), Titles{"Have You Forgotten Something?"});
    EXPECT_EQ(p.lastStop(), PaymentEntry::StopReason::Reference);
    // A reference is supplied now so that the next save gets past the missing-reference question
    // and reaches the amount check, where 41 is above the total of 40.
    answer(p.leaveReference("55", ""));
    EXPECT_EQ(answer(p.save(2, M("41"), ""), {Reply::No}), AllocationOutcome::Stopped);
    EXPECT_EQ(asked.prompts.at(0).box.defaultButton, 2);
    EXPECT_EQ(titles(), Titles{"Amount Exceeds TOTAL PAID - You sure?"});
    EXPECT_EQ(p.lastStop(), PaymentEntry::StopReason::Amount);
    EXPECT_EQ(answer(p.save(6, M("10"), "")), AllocationOutcome::Stopped);   // not in use: help
    EXPECT_EQ(helpShown, std::vector<std::string>{"Entering A Payment"});
    EXPECT_EQ(answer(p.save(3, M("10"), ""), {Reply::Cancel}), AllocationOutcome::Stopped);   // nothing due, Cancel
    EXPECT_EQ(titles(), Titles{"Posting A Payment -- Warning"});
    // Typing "eft" for an account not set up for it is refused and empties the reference, so the
    // earlier "55" is lost as well.
    answer(p.leaveReference("eft", ""), {Reply::OK});
    EXPECT_EQ(asked.prompts.at(0).box.text, "Sorry, this is not one of your EFT Accounts.");
    EXPECT_EQ(titles(), Titles{"Entry Problem"});
    EXPECT_EQ(p.reference(), "");
    EXPECT_EQ(transCount(), 0);
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], M("40"));
}

// After 30 of 100 is allocated, 70 is still open. Cancel on the first box keeps the window;
// leaving takes two confirmations, OK and then Yes. The 30 already saved is not asked about.
TEST_F(PaymentEntryTest, EscWarnsWhileMoneyIsUnallocated) {
    setStudentBalance(2, 2, M("40"), '+');
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Cash);
    ASSERT_TRUE(answer(p.changeTotal("100")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    EXPECT_EQ(answer(p.save(2, M("30"), "")), AllocationOutcome::Saved);
    EXPECT_FALSE(answer(p.escape(), {Reply::Cancel}));
    EXPECT_NE(asked.prompts.at(0).box.text.find("Click Cancel to allocate the remaining $70.00."), std::string::npos);
    EXPECT_EQ(titles(), Titles{"WARNING - Important Message - WARNING"});
    EXPECT_TRUE(answer(p.escape(), {Reply::OK, Reply::Yes}));
    EXPECT_EQ(titles(), (Titles{"WARNING - Important Message - WARNING", "Unallocated Balance"}));
}

TEST_F(PaymentEntryTest, AnInvalidChargeOfferedInThePaymentClosesTheWindow) {
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Cash);
    ASSERT_TRUE(answer(p.changeTotal("20")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    // Yes accepts the offer to post a charge first, and "9000" is the amount typed for it. The
    // refused charge ends the whole payment with CloseWindow, where other refusals give Stopped
    // and let the user try again. Neither the ledger of account 26 nor TRANS.DAT may exist with a
    // record afterwards.
    EXPECT_EQ(answer(p.save(2, M("20"), ""), {Reply::Yes, "9000"}), AllocationOutcome::CloseWindow);
    EXPECT_EQ(titles(), (Titles{"Posting A Payment -- Warning", "Enter A Charge"}));
    EXPECT_FALSE(exists("ST26.DAT"));
    EXPECT_EQ(transCount(), 0);
}

// The receipt grows with each allocation, but the offer to print comes only when the total is used
// up. The header is already complete after the first save and shows the full 100.00, not the 60
// just allocated.
TEST_F(PaymentEntryTest, TheReceiptIsBuiltAndPrinted) {
    setStudentBalance(2, 1, M("60"), '+');
    setStudentBalance(2, 2, M("40"), '+');
    st.setting(Setting::ReceiptPrompt) = "1";
    st.MemoText = "Lane, Ann";
    st.LocationNames[1] = "Main Studio";
    PaymentEntry p(st, ShownAccount(st));
    p.chooseMethod(PayMethod::Check);
    ASSERT_TRUE(answer(p.changeTotal("100")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    answer(p.leaveReference("1234", ""));
    EXPECT_EQ(answer(p.save(1, M("60"), ""), {Reply::No}), AllocationOutcome::Saved);
    EXPECT_EQ(p.receipt().Header, "Sep 14 2026  From: Lane, Ann   TOTAL Check #1234  $100.00");
    EXPECT_EQ(answer(p.save(2, M("40"), ""), {Reply::No, Reply::Yes, Reply::Yes}), AllocationOutcome::Recorded);
    // Titles were not read between the two saves, so the prompts add up: 0 and 1 are the two
    // status questions, 2 and 3 belong to the receipt.
    EXPECT_EQ(asked.prompts.at(2).box.text, "Do you want to Print A Receipt?");
    EXPECT_EQ(asked.prompts.at(3).box.text, "Form Feed the Receipt?");
    EXPECT_EQ(titles(), (Titles{"Category Status?", "Category Status?", "Receipt", "Receipt"}));
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    bool found = false;
    // The whole page is searched and margins are trimmed, so the test fixes the text of the
    // allocation line but not its place on the page. Both allocations must share one line, each
    // under its own transaction number.
    for (const auto& l : tp.printer.pageLines(1))
        found |= Trim(l) == "Tr 1 Tuition     $60.00, Tr 2 Costume     $40.00,";
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace quill
