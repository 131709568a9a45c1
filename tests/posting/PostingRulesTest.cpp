// The tax split, the status letters, the limits and the sign of an adjustment.
#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "posting/PostingRules.h"

namespace quill {
namespace {

// Checks the posting arithmetic and limits with tables of typed amounts and expected results,
// without windows or files except where the status question borrows the fixture. Amounts are
// written as text and parsed by M, which dereferences the result, so a table entry must be a valid
// number. This keeps four-decimal values exact, where a double could blur the rounding cases. The
// tables sit on both sides of each limit.
Money M(const char* text) { return *Money::parse(text); }

TEST(TaxSplit, Cases) {
    struct Case { const char* paid; double rate; const char* net; const char* tax; const char* amount; };
    // Net is paid / (1 + rate) rounded to four places, and tax is that rounded net times the rate.
    // 100 / 1.0825 gives 92.3788, and 92.3788 * 0.0825 gives 7.6213. Amount is their sum, so it
    // can differ from Paid by 0.0001, as in the first row.
    const Case cases[] = {
        {"100.00", 0.0825, "92.3788", "7.6213", "100.0001"},
        {"100.00", 0, "100.00", "0", "100.00"},
        {"50.00", 0.05, "47.619", "2.381", "50.00"},
        {"0.01", 0.0825, "0.0092", "0.0008", "0.01"},
        {"8000.00", 0.07, "7476.6355", "523.3645", "8000.00"},
        // net 0.00016 -> 0.0002; tax 0.00005 is halfway and goes to the even digit, 0
        {"0.0002", 0.25, "0.0002", "0", "0.0002"},
    };
    for (const Case& c : cases) {
        TaxSplit t = SplitTax(M(c.paid), c.rate);
        EXPECT_EQ(t.Paid, M(c.paid)) << c.paid;
        EXPECT_EQ(t.Net, M(c.net)) << c.paid << " at " << c.rate;
        EXPECT_EQ(t.Tax, M(c.tax)) << c.paid << " at " << c.rate;
        EXPECT_EQ(t.Amount, M(c.amount)) << c.paid << " at " << c.rate;
    }
}

TEST(TypedAmount, TheLeadingNumberOfTheBox) {
    // Dollar signs, commas and outer blanks are ignored, reading stops at the first character that
    // cannot belong to the number, and no number means 0. Extra decimals are rounded to four.
    const std::pair<const char*, const char*> cases[] = {
        {"100", "100"},         {" 12.50 ", "12.5"},   {"$1,234.56", "1234.56"}, {"-20", "-20"},
        {"12.50 cash", "12.5"}, {"abc", "0"},          {"", "0"},                {"7.123456", "7.1235"},
        {"0.0825", "0.0825"},   {"45x", "45"},
    };
    for (auto [typed, want] : cases) EXPECT_EQ(TypedAmount(typed), M(want)) << typed;
}

TEST(TaxSplit, ShownAsNetPlusTax) {
    EXPECT_EQ(TaxSplitText(SplitTax(M("100"), 0.0825), 0.0825), " Amount: $92.38 + Tax: $7.62");
    EXPECT_EQ(TaxSplitText(SplitTax(M("100"), 0), 0), "");
}

TEST(StatusLetters, Table) {
    struct Case { PostingKind kind; const char* balance; bool lateFee; char letter; };   // 0 = asks
    // A zero balance is settled without asking after a charge or a change, and after a payment of
    // a late fee. An adjustment to zero asks even for a late fee. As little as -0.0001 counts as a
    // credit.
    const Case cases[] = {
        {PostingKind::Charge, "10", false, '+'},      {PostingKind::Charge, "-10", false, '-'},
        {PostingKind::Charge, "0", false, 'Z'},       {PostingKind::Payment, "10", false, '+'},
        {PostingKind::Payment, "-0.0001", false, '-'}, {PostingKind::Payment, "0", false, 0},
        {PostingKind::Payment, "0", true, 'Z'},       {PostingKind::Adjustment, "0", false, 0},
        {PostingKind::Adjustment, "0", true, 0},      {PostingKind::Adjustment, "-5", false, '-'},
        {PostingKind::ChangeOrVoid, "0", false, 'Z'}, {PostingKind::ChangeOrVoid, "3", false, '+'},
    };
    for (const Case& c : cases) {
        auto l = StatusLetterFor(c.kind, M(c.balance), c.lateFee);
        EXPECT_EQ(l.value_or(0), c.letter) << static_cast<int>(c.kind) << " " << c.balance;
    }
}

struct StatusQuestion : test::PostingFixture {};

TEST_F(StatusQuestion, ZeroAfterAPaymentAsksWhetherPaid) {
    EXPECT_EQ(answer(ask::StatusAfterPosting(PostingKind::Payment, Money{}), {Reply::Yes}), 'P');
    EXPECT_EQ(answer(ask::StatusAfterPosting(PostingKind::Adjustment, Money{}), {Reply::No}), 'Z');
    EXPECT_EQ(asked.prompts.at(0).box.text, "The resulting balance is zero.\r\n\r\nRecord this category as PAID?");
    EXPECT_EQ(answer(ask::StatusAfterPosting(PostingKind::Payment, Money{}, true)), 'Z');   // late fee: no question
    // Three calls leave two titles, since the late fee asked nothing. titles() empties the log, so
    // the prompt text has to be read before it.
    EXPECT_EQ(titles(), (Titles{"Category Status?", "Category Status?"}));
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST(Limits, Charges) {
    struct Case { const char* amount; const char* balance; bool ok; };
    // Two limits apply: the amount must lie from 0.01 to 8000, and the balance after it may reach
    // 8900 but not pass it. 8000 on 900 just fits; 8000 on 900.01 does not.
    const Case cases[] = {
        {"0.01", "0", true},   {"0.0099", "0", false}, {"0", "0", false},       {"-5", "0", false},
        {"8000", "900", true}, {"8000", "900.01", false}, {"8000.01", "0", false}, {"100", "8800", true},
        {"100", "8800.01", false}, {"8000", "-500", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ChargeAllowed(M(c.amount), M(c.balance)), c.ok) << c.amount << " on " << c.balance;
}

TEST(Limits, PaymentTotalsAndAdjustments) {
    EXPECT_TRUE(AmountInRange(M("0.01")));
    EXPECT_TRUE(AmountInRange(M("8000")));
    EXPECT_FALSE(AmountInRange(M("8000.01")));
    EXPECT_FALSE(AmountInRange(M("0")));
    // 700 itself needs no confirmation; the first cent above it does.
    EXPECT_FALSE(NeedsLargeTotalConfirmation(M("700")));
    EXPECT_TRUE(NeedsLargeTotalConfirmation(M("700.01")));
    EXPECT_TRUE(AdjustmentAllowed(M("-8000")));
    EXPECT_TRUE(AdjustmentAllowed(M("0.01")));
    EXPECT_FALSE(AdjustmentAllowed(M("0")));
    EXPECT_FALSE(AdjustmentAllowed(M("8000.01")));
    EXPECT_FALSE(AdjustmentAllowed(M("-8000.01")));
}

TEST(AdjustmentSign, Table) {
    struct Case { const char* balance; const char* typed; const char* signedAmount; };
    // With a zero or positive balance the typed sign is turned round, so 20 lowers what is owed.
    // With a credit the sign is kept, so 20 on -30 moves it towards zero.
    const Case cases[] = {
        {"50", "20", "-20"}, {"0", "20", "-20"}, {"-30", "20", "20"}, {"-30", "-20", "-20"}, {"50", "-20", "20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignedAdjustment(M(c.typed), M(c.balance)), M(c.signedAmount)) << c.balance << " " << c.typed;
}

TEST(Apportion, EachShareRoundedOnItsOwn) {
    // Three shares of 33.3333 make 99.9999: the lost remainder is not given to any share.
    EXPECT_EQ(ApportionShare(M("100"), 3), M("33.3333"));
    EXPECT_EQ(ApportionShare(M("100.0001"), 2), M("50.00"));   // 50.00005 -> even
    // No classes gives zero instead of a division by zero.
    EXPECT_EQ(ApportionShare(M("100"), 0), Money{});
}

}  // namespace
}  // namespace quill
