#pragma once
// Amounts of money: whole ten-thousandths in a 64-bit integer, the form the record files keep.
// No float arithmetic on amounts; conversions from double exist only for rates read from files.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.raw_ = tenThousandths; return m; }
    static constexpr Money fromCents(std::int64_t cents) { return fromRaw(cents * 100); }
    static constexpr Money fromWhole(std::int64_t units) { return fromRaw(units * Scale); }
    // Nearest ten-thousandth of a double (for rates and amounts read from float fields).
    static Money fromDouble(double value);
    // The same, or nullopt when the value is not a number or lies beyond what Money holds.
    static std::optional<Money> fromDoubleChecked(double value);
    // Reads a typed amount: optional sign, digits, optional "." and up to four decimals;
    // "$" and "," are allowed as the user types them ("-$1,234.5", "$-3"); blanks around
    // are ignored. Empty, more than four decimals, an amount out of range or anything
    // else gives nullopt.
    static std::optional<Money> parse(std::string_view text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    constexpr bool isZero() const { return raw_ == 0; }

    // Whole cents, halves towards positive infinity (2.345 -> 2.35, -2.345 -> -2.34).
    Money roundToCents() const;
    // this * factor, the product rounded to the nearest ten-thousandth (halves away from zero).
    Money times(double factor) const;

    constexpr Money operator-() const { return fromRaw(-raw_); }
    constexpr Money operator+(Money o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Money operator-(Money o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Money& operator+=(Money o) { raw_ += o.raw_; return *this; }
    constexpr Money& operator-=(Money o) { raw_ -= o.raw_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

    // Checked addition for running totals: nullopt on 64-bit overflow.
    std::optional<Money> checkedAdd(Money o) const;
    // Adds o to this running total; on 64-bit overflow the total stays at the end of the range
    // it ran into (never wraps) and false is returned.
    bool addChecked(Money o);
    // Checked product with a whole number: nullopt on 64-bit overflow.
    std::optional<Money> checkedTimes(std::int64_t n) const;

private:
    std::int64_t raw_ = 0;
};

// The largest amount any school's books hold, either way: 1,000,000,000.00. An amount read
// from a file beyond it is damaged; the readers count it as 0 (common/Bytes.h for record
// fields, ReadAmountText for amounts written as text).
inline constexpr Money MaxSchoolAmount = Money::fromWhole(1'000'000'000);
constexpr bool BeyondAnySchool(Money m) { return m > MaxSchoolAmount || m < -MaxSchoolAmount; }
// An amount written as text in a file (a report source, a processor file, a text list): read as
// the program reads a number from the start of a text (a text without one is 0), to the nearest
// ten-thousandth. nullopt when it lies beyond any school's (the reader counts it as 0 then).
std::optional<Money> ReadAmountText(std::string_view text);

// The sum of two totals with the checked addition: at the end of the range when it would run
// past it, never wrapped.
inline Money SumOf(Money a, Money b) {
    a.addChecked(b);
    return a;
}

// RoundToCents of the shared helpers.
inline Money RoundToCents(Money a) { return a.roundToCents(); }

// Number formats as the reports write them:
//   "0.00" / "###0.00"  -> 1234.50, -3.20
//   "#,##0.00"          -> 1,234.50
//   "$#,##0.00"         -> $1,234.50, negative as -$1,234.50
//   "Currency"          -> the system currency form: $1,234.50, negative as ($1,234.50)
//   "00000"             -> 00042 (whole numbers padded with zeros)
//   "0.000%"            -> 7.250% (times 100)
// Patterns: 0 a digit always written, # a digit written when there is one, "," before the
// point for thousands separators, "." the decimal point, "%" a percentage; up to three
// sections "positive;negative;zero" (a negative section is written without a minus sign);
// "\x" and "quoted" text, and any other character, are written as they stand. Named forms:
// "Currency", "Fixed" (0.00), "Standard" (#,##0.00), "Percent" (0.00%), "General Number".
// The value is rounded to the pattern's decimals, halves away from zero, before writing; an
// amount that rounds to zero is written as zero (no minus sign).
std::string FormatMoney(Money m, std::string_view pattern);
// The same formats for a plain number (counts, rates), read to 15 significant digits.
std::string FormatNumber(double value, std::string_view pattern);
// Right-aligns text in a field of width characters; a longer text is returned whole.
std::string RightAlign(std::string_view text, std::size_t width);
// Left-aligns (pads with blanks on the right) to width; a longer text is returned whole.
std::string LeftAlign(std::string_view text, std::size_t width);
// Right-aligns in exactly width characters: a longer text keeps its first width characters
// (the amount columns of the category lines).
std::string FitRight(std::string_view text, std::size_t width);

}  // namespace quill
