/*
 * Works out the amounts and letters a posting writes and tests amounts against the limits. Apart
 * from StatusAfterPosting, which may ask the user, the functions depend on their arguments alone
 * and change no files or run state. SplitTax and ApportionShare share one rounding to the money
 * unit, and StatusAfterPosting asks only where StatusLetterFor leaves the letter open.
 */
#include "posting/PostingRules.h"

#include <cfenv>
#include <cmath>

#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

// Nearest ten-thousandth of a value in ten-thousandths, ties to the even digit.
Money NearestEven(long double raw) {
    // nearbyintl follows the thread's rounding mode, so it is set for the call and put back: 2.5
    // gives 2 and 3.5 gives 4.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(raw);
    std::fesetround(old);
    return Money::fromRaw(static_cast<std::int64_t>(r));
}

}  // namespace

// 100.00 at 0.0825 is 1000000 raw: net 923788 (92.3788), tax 76213 (7.6213), Amount 100.0001,
// while Paid stays 100.00.
TaxSplit SplitTax(Money paid, double rate) {
    TaxSplit t;
    t.Paid = paid;
    // Written as a negation so that a rate that is not a number also counts as no tax.
    if (!(rate > 0)) {
        t.Net = paid;
        t.Amount = paid;
        return t;
    }
    t.Net = NearestEven(static_cast<long double>(paid.raw()) / (1.0L + static_cast<long double>(rate)));
    t.Tax = NearestEven(static_cast<long double>(t.Net.raw()) * static_cast<long double>(rate));
    t.Amount = t.Net + t.Tax;
    return t;
}

std::string TaxSplitText(const TaxSplit& split, double rate) {
    if (!(rate > 0)) return "";
    return " Amount: " + FormatMoney(split.Net, "Currency") + " + Tax: " + FormatMoney(split.Tax, "Currency");
}

// The sign decides first, so the kind of posting and the late fee flag matter only at exactly 0.
std::optional<char> StatusLetterFor(PostingKind kind, Money b, bool lateFeeCategory) {
    if (b > Money{}) return '+';
    if (b < Money{}) return '-';
    switch (kind) {
    case PostingKind::Charge:
    case PostingKind::ChangeOrVoid:
        return 'Z';
    case PostingKind::Payment:
        if (lateFeeCategory) return 'Z';
        return std::nullopt;
    case PostingKind::Adjustment:
        return std::nullopt;
    }
    return 'Z';
}

Dialogue<char> ask::StatusAfterPosting(PostingKind kind, Money b, bool lateFeeCategory) {
    if (auto letter = StatusLetterFor(kind, b, lateFeeCategory)) co_return *letter;
    const Reply paid = co_await ask::AskRecordCategoryPaid();
    co_return paid == Reply::Yes ? 'P' : 'Z';
}

bool AmountInRange(Money amount) { return amount >= Limits::MinimumAmount && amount <= Limits::MaximumAmount; }

// With 8500 owed a charge of 400 passes and 400.01 does not; a credit leaves more room, but the
// charge itself still stops at 8000.
bool ChargeAllowed(Money amount, Money balanceBefore) {
    return AmountInRange(amount) && amount + balanceBefore <= Limits::MaximumChargedBalance;
}

bool NeedsLargeTotalConfirmation(Money total) { return total > Limits::LargeTotal; }

bool AdjustmentAllowed(Money typed) {
    return !typed.isZero() && typed <= Limits::MaximumAmount && -typed <= Limits::MaximumAmount;
}

// With 50 owed, a typed 20 becomes -20; with a credit of 50 it stays 20.
Money SignedAdjustment(Money typed, Money balanceBefore) { return balanceBefore >= Money{} ? -typed : typed; }

// 100.00 over 3 classes gives 33.3333 each, 99.9999 together. No classes gives 0 instead of a
// division by zero.
Money ApportionShare(Money paid, int classCount) {
    if (classCount <= 0) return Money{};
    return NearestEven(static_cast<long double>(paid.raw()) / classCount);
}

Money TypedAmount(std::string_view text) {
    if (auto m = Money::parse(text)) return *m;
    // Only the leading number counts: "12.50 cash" is 12.50, "abc" is 0.
    std::string lead;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) lead += text[i++];
    bool dot = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A "$" is skipped only before the first digit, and a comma only after one and before the
        // point, so "$1,234.50 cash" gathers "1234.50" and stops at the blank.
        if (c == '$' && lead.find_first_of("0123456789") == std::string::npos) continue;
        if (c == ',' && !dot && lead.find_first_of("0123456789") != std::string::npos) continue;
        if (c >= '0' && c <= '9') lead += c;
        else if (c == '.' && !dot) { lead += c; dot = true; }
        else break;
    }
    // More decimals than the money unit holds are rounded to it.
    if (auto m = Money::parse(lead)) return *m;
    // A lone sign or point has no digits and counts as 0, as does a number the conversion refuses.
    if (lead.find_first_of("0123456789") == std::string::npos) return Money{};
    return Money::fromDoubleChecked(Val(lead)).value_or(Money{});
}

}  // namespace quill
