#pragma once
// The rules every posting obeys: the tax split of a payment, the status letter a category
// gets after a posting, the limits of the amounts, and the sign of an adjustment.
#include <optional>
#include <string>
#include <string_view>

#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// A payment allocation P split by the category's tax rate r (a fraction):
// net = P / (1 + r) and tax = net * r, each rounded to the ten-thousandth (ties to the even
// digit); Amount = net + tax. With r = 0: Amount = P, Tax = 0. Amount may differ from P in the
// fourth decimal: the balance always moves by P, and Paid keeps it.
struct TaxSplit {
    Money Paid;      // P, what the balance is lowered by
    Money Net;
    Money Tax;
    Money Amount;    // net + tax, as TRANS.DAT stores it
};
TaxSplit SplitTax(Money paid, double rate);
// " Amount: $92.38 + Tax: $7.62" (each in the currency format); "" when the rate is 0.
std::string TaxSplitText(const TaxSplit& split, double rate);

enum class PostingKind { Charge, Payment, Adjustment, ChangeOrVoid };

// The letter of a category after a posting that left balance b: "+" above 0, "-" below 0;
// at 0: "Z" for a charge, a change or void, and a payment to the LATE FEE category;
// nullopt for a payment or adjustment, which ask whether to record the category as paid.
std::optional<char> StatusLetterFor(PostingKind kind, Money b, bool lateFeeCategory = false);
// The same, asking "Category Status?" of whoever runs the rule where the rule asks: Yes "P", No "Z".
namespace ask {
Dialogue<char> StatusAfterPosting(PostingKind kind, Money b, bool lateFeeCategory = false);
}  // namespace ask

// Limits of the posting windows.
namespace Limits {
inline constexpr Money MinimumAmount = Money::fromCents(1);          // 0.01
inline constexpr Money MaximumAmount = Money::fromWhole(8000);
inline constexpr Money MaximumChargedBalance = Money::fromWhole(8900);
inline constexpr Money LargeTotal = Money::fromWhole(700);
inline constexpr int ChargeMemoLength = 16;
inline constexpr int PaymentMemoLength = 12;
inline constexpr int AdjustmentMemoLength = 12;
inline constexpr int ReferenceLength = 16;
inline constexpr int CategoryNameLength = 9;
}  // namespace Limits

// An amount as typed into a posting window's box: the leading number of the text (blanks
// skipped, optional sign, "$" and "," as the user types them); text that does not begin with a
// number counts as 0. Read exactly to the ten-thousandth, never through a float when the text
// is a plain amount.
Money TypedAmount(std::string_view text);

// 0.01 to 8000 (a charge offered inside the payment window, a payment total).
bool AmountInRange(Money amount);
// A charge: 0.01 to 8000, and the balance after it at most 8900.
bool ChargeAllowed(Money amount, Money balanceBefore);
// A payment total above 700 is confirmed once.
bool NeedsLargeTotalConfirmation(Money total);
// An adjustment: not 0 and at most 8000 either way.
bool AdjustmentAllowed(Money typed);
// The sign rule of an adjustment: with the balance at or above 0 the typed amount is negated,
// with a credit balance it is taken as typed.
Money SignedAdjustment(Money typed, Money balanceBefore);

// Apportioning a tuition payment over the account's classes: each class slot gets
// paid / classCount rounded to the ten-thousandth on its own (the slots are not corrected to
// add up to the payment).
Money ApportionShare(Money paid, int classCount);

}  // namespace quill
