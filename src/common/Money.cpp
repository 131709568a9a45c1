/*
 * Converts, rounds and multiplies amounts held as a 64-bit count of ten-thousandths, and pads text
 * into columns. Amounts enter from a double or from typed text and become a raw count through
 * fromRaw. Two ways of handling an oversized result exist side by side: fromDouble and times pin
 * it near the end of the range, while the checked forms report it to the caller.
 */
#include "common/Money.h"
#include "common/Text1252.h"

#include <climits>
#include <cmath>
#include <limits>

namespace quill {

namespace {

// Floor division for a positive divisor.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Division in C++ truncates toward zero, so a negative value with a remainder needs one less:
    // -150 / 100 gives -1, and the floor is -2.
    if ((a % b) != 0 && a < 0) --q;
    return q;
}

}  // namespace

// NaN and infinity become zero. The limit lies just under the 64-bit maximum, so llroundl gets a
// value it can return; 1.23456 scales to 12345.6 and is stored as 12346.
Money Money::fromDouble(double value) {
    if (!std::isfinite(value)) return Money{};
    long double scaled = static_cast<long double>(value) * Scale;
    constexpr long double lim = 9.2e18L;
    if (scaled > lim) scaled = lim;
    if (scaled < -lim) scaled = -lim;
    return fromRaw(std::llroundl(scaled));
}

std::optional<Money> Money::parse(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    if (b == e) return std::nullopt;
    std::string_view t = text.substr(b, e - b);

    bool negative = false;
    std::size_t i = 0;
    auto takeSign = [&] {
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
            negative = t[i] == '-';
            ++i;
            return true;
        }
        return false;
    };
    // One sign is accepted, before or after the dollar sign: "-$5" and "$-5" both read as -5,
    // while "-$-5" leaves a character over and is refused.
    bool signed_ = takeSign();
    if (i < t.size() && t[i] == '$') {
        ++i;
        if (!signed_) takeSign();
    }

    std::uint64_t whole = 0;
    int wholeDigits = 0;
    constexpr std::uint64_t maxWhole = static_cast<std::uint64_t>(
        std::numeric_limits<std::int64_t>::max() / Scale);
    for (; i < t.size(); ++i) {
        char c = t[i];
        // Commas are skipped once a digit has been read, without checking groups of three: "1,23"
        // reads as 123.
        if (c == ',') {
            if (wholeDigits == 0) return std::nullopt;
            continue;
        }
        if (c < '0' || c > '9') break;
        whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        if (whole > maxWhole) return std::nullopt;
        ++wholeDigits;
    }
    std::int64_t frac = 0;
    int fracDigits = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            // A fifth decimal is refused rather than rounded, even when it is a zero.
            if (++fracDigits > 4) return std::nullopt;
            frac = frac * 10 + (t[i] - '0');
        }
    }
    if (i != t.size()) return std::nullopt;
    // Refuses a lone sign, "$" or "."; "5." and ".5" both pass.
    if (wholeDigits == 0 && fracDigits == 0) return std::nullopt;
    // Scales the decimals to four places: "2.5" has 5 here, which becomes 5000, and the count is
    // 25000.
    for (int k = fracDigits; k < 4; ++k) frac *= 10;
    std::int64_t raw = static_cast<std::int64_t>(whole) * Scale + frac;
    // The sign is applied to the finished count, so "-0.25" keeps it although its whole part is
    // zero.
    return fromRaw(negative ? -raw : raw);
}

Money Money::roundToCents() const {
    // Int(a * 100 + 0.5) / 100 on the exact amount: add half a cent, then floor to whole cents.
    constexpr std::int64_t cent = Scale / 100;
    // So close to the maximum, adding half a cent could overflow, so the count is floored without
    // it.
    if (raw_ > std::numeric_limits<std::int64_t>::max() - cent / 2) return fromRaw(FloorDiv(raw_, cent) * cent);
    // Ties go upward for both signs: 12350 gives 12400, and -12350 gives -12300.
    return fromRaw(FloorDiv(raw_ + cent / 2, cent) * cent);
}

// Multiplies the raw count, which already carries the scale: 12345 times 0.5 is 6172.5, rounded
// away from zero to 6173. A product that isn't finite as a double gives zero.
Money Money::times(double factor) const {
    long double p = static_cast<long double>(raw_) * static_cast<long double>(factor);
    if (!std::isfinite(static_cast<double>(p))) return Money{};
    constexpr long double lim = 9.2e18L;
    if (p > lim) p = lim;
    if (p < -lim) p = -lim;
    return fromRaw(std::llroundl(p));
}

std::optional<Money> Money::fromDoubleChecked(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const long double scaled = static_cast<long double>(value) * Scale;
    // The largest magnitude a 64-bit count of ten-thousandths holds, with room for rounding.
    constexpr long double lim = 9.2e18L;
    if (scaled > lim || scaled < -lim) return std::nullopt;
    return fromRaw(std::llroundl(scaled));
}

std::optional<Money> Money::checkedTimes(std::int64_t n) const {
    std::int64_t r = 0;
    // The builtin returns true on overflow and leaves a wrapped value in r, which is then not
    // used.
    if (__builtin_mul_overflow(raw_, n, &r)) return std::nullopt;
    return fromRaw(r);
}

std::optional<Money> Money::checkedAdd(Money o) const {
    std::int64_t r = 0;
    if (__builtin_add_overflow(raw_, o.raw_, &r)) return std::nullopt;
    return fromRaw(r);
}

bool Money::addChecked(Money o) {
    std::int64_t r = 0;
    if (!__builtin_add_overflow(raw_, o.raw_, &r)) {
        raw_ = r;
        return true;
    }
    // A sum overflows only when both amounts have the same sign, so the sign of o tells which end
    // to pin to.
    raw_ = o.raw_ > 0 ? INT64_MAX : INT64_MIN;
    return false;
}

std::optional<Money> ReadAmountText(std::string_view text) {
    const auto m = Money::fromDoubleChecked(Val(text));
    // The empty case is tested first, since *m may be read only when there is an amount.
    if (!m || BeyondAnySchool(*m)) return std::nullopt;
    return m;
}

// Text already as wide as the column comes back whole, not cut; FitRight is the form that cuts.
std::string RightAlign(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text);
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string LeftAlign(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Keeps the first bytes of overlong text: "12345" in width 3 gives "123".
std::string FitRight(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(0, width));
    return RightAlign(text, width);
}

}  // namespace quill
