/*
 * Checks Money, a whole number of ten-thousandths (12.5 is raw 125000), with its parsing,
 * arithmetic and rounding, and the formatting of amounts and plain numbers. Most tests build their
 * amounts through parsing, so a parsing error can make them fail too. The last tests cover the
 * limits of the 64-bit value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/Money.h"
#include "common/Text1252.h"

#include <cmath>

using quill::Money;
using quill::RoundToCents;

namespace {
// For amounts known to be good: value() throws on text that doesn't parse, which fails the test.
Money M(const char* s) { return Money::parse(s).value(); }
}

// Halves go towards the larger number, not away from zero: 2.345 becomes 2.35 but -2.345 becomes
// -2.34.
TEST(Money, RoundToCentsTakesHalvesUpwards) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"2.345", "2.35"}, {"-2.345", "-2.34"}, {"0.005", "0.01"}, {"-0.005", "0"},
        {"10.124", "10.12"}, {"10.1251", "10.13"}, {"-10.1251", "-10.13"}, {"-10.1249", "-10.12"},
        {"3", "3"}, {"-0.0049", "0"}, {"1234567.8950", "1234567.90"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToCents(M(c.in)), M(c.out)) << c.in;
}

// Formatting rounds halves away from zero, unlike RoundToCents: -2.345 is written -2.35. An amount
// that rounds to zero loses its minus sign, so -0.004 is 0.00. Rounding comes before grouping, as
// 999.995 needs a comma once it is 1,000.00. "Currency" puts negative amounts in parentheses.
TEST(Money, FormatsAsTheReportsWriteThem) {
    struct Case { const char* amount; const char* pattern; const char* text; } cases[] = {
        {"1234.5", "0.00", "1234.50"},       {"-3.2", "###0.00", "-3.20"},
        {"0", "0.00", "0.00"},               {"1234.5", "#,##0.00", "1,234.50"},
        {"1234567.891", "#,##0.00", "1,234,567.89"},
        {"999.995", "#,##0.00", "1,000.00"}, {"-0.004", "0.00", "0.00"},
        {"-2.345", "0.00", "-2.35"},         {"1234.5", "$#,##0.00", "$1,234.50"},
        {"-1234.5", "$#,##0.00", "-$1,234.50"},
        {"1234.5", "Currency", "$1,234.50"}, {"-1234.5", "Currency", "($1,234.50)"},
        {"0.5", "Currency", "$0.50"},        {"-0.001", "Currency", "$0.00"},
        {"-0.005", "0.00", "-0.01"},         {"-0.0049", "#,##0.00", "0.00"},
        {"999999.995", "Currency", "$1,000,000.00"}, {"-999.995", "Currency", "($1,000.00)"},
        {"0.0049", "Currency", "$0.00"},     {"12.5", "0", "13"}, {"-12.4999", "#,##0", "-12"},
        {"1234567.891", "###,##0.00", "1,234,567.89"}, {"1234.5678", "0.000000", "1234.567800"},
        {"42", "00000", "00042"},            {"0", "#", ""},      {"7.25", "Fixed", "7.25"},
        {"-1234.5", "Standard", "-1,234.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quill::FormatMoney(M(c.amount), c.pattern), c.text) << c.amount << " " << c.pattern;
}

// The double nearest to 1.005 is slightly less than 1.005, yet 1.01 is expected, so cutting or
// rounding the exact binary value isn't enough. Sections split by semicolons serve positive,
// negative and zero values in that order. Other characters may stand between digits: 1205 as
// "00/00" gives 12/05.
TEST(Money, FormatsPlainNumbers) {
    struct Case { double value; const char* pattern; const char* text; } cases[] = {
        {42, "00000", "00042"},         {123456, "00000", "123456"},  {7, "00", "07"},
        {0.0725, "0.000%", "7.250%"},   {2.345, "0.00", "2.35"},      {1.005, "0.00", "1.01"},
        {1205, "00/00", "12/05"},       {0, "#", ""},                 {0.5, "#.00", ".50"},
        {1.5, "0.0#", "1.5"},           {1.25, "0.0#", "1.25"},       {-0.001, "0.00", "0.00"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {0, "0.00;(0.00);\"none\"", "none"},
        {1234567, "##,##0.00", "1,234,567.00"},
        {-42, "00000", "-00042"},       {12, "General Number", "12"}, {0.1 + 0.2, "", "0.3"},
        {1234.5, "Standard", "1,234.50"}, {0.5, "Percent", "50.00%"}, {3, "\\#0", "#3"},
        {1234567, "#,##0", "1,234,567"}, {-5, "#,##0.00", "-5.00"}, {0, "00000", "00000"},
        {-0.0, "00000", "00000"},       {123456789012, "#,##0", "123,456,789,012"}, {38, "000", "038"},
        {1e15, "0", "1000000000000000"},            {7, "0.", "7."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quill::FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

// RightAlign only pads, so ten characters in a field of nine come back whole. FitRight also cuts,
// and keeps the left end.
TEST(Money, AlignsInFields) {
    EXPECT_EQ(quill::RightAlign("$5.00", 9), "    $5.00");
    EXPECT_EQ(quill::RightAlign("$12,345.00", 9), "$12,345.00");
    EXPECT_EQ(quill::LeftAlign("ab", 4), "ab  ");
    EXPECT_EQ(quill::FitRight("$5.00", 9), "    $5.00");
    EXPECT_EQ(quill::FitRight("($12,345.00)", 9), "($12,345.");
}

// The sign may stand before or after the dollar sign. Up to four decimals are taken, as many as
// the type holds, and a fifth is refused rather than rounded. The last bad text has only digits,
// but times 10,000 it exceeds 64 bits.
TEST(Money, ParsesTypedAmounts) {
    struct Case { const char* text; std::int64_t raw; } good[] = {
        {"12", 120000},       {"12.5", 125000},      {"-12.05", -120500},   {".5", 5000},
        {"$1,234.56", 12345600}, {"-$3", -30000},    {"$-3", -30000},       {" 7.1234 ", 71234},
        {"+4.", 40000},
    };
    for (const auto& c : good) {
        auto m = Money::parse(c.text);
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->raw(), c.raw) << c.text;
    }
    for (const char* bad : {"", "  ", "abc", "12a", "1.23456", "1.2.3", "-", "$", ",5", "1e5",
                            "99999999999999999"})
        EXPECT_FALSE(Money::parse(bad).has_value()) << bad;
}

TEST(Money, ArithmeticIsExact) {
    Money total;
    for (int i = 0; i < 1000; ++i) total += M("0.10");
    EXPECT_EQ(total, M("100"));
    // The sum of doubles is slightly more than 0.3, so the conversion has to round to the nearest
    // ten-thousandth.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).raw(), 3000);
    EXPECT_EQ(M("100").times(0.0725), M("7.25"));
    // The product is half a cent: times doesn't round to whole cents.
    EXPECT_EQ(M("0.01").times(0.5).raw(), 50);
}

TEST(Money, CheckedAddReportsOverflow) {
    Money big = Money::fromRaw(std::numeric_limits<std::int64_t>::max() - 5);
    EXPECT_FALSE(big.checkedAdd(Money::fromRaw(6)).has_value());
    EXPECT_EQ(big.checkedAdd(Money::fromRaw(5))->raw(), std::numeric_limits<std::int64_t>::max());
    // -big is 6 above the smallest 64-bit value, so taking off 10 goes past it.
    EXPECT_FALSE((-big).checkedAdd(Money::fromRaw(-10)).has_value());
}

// 1e15 becomes 1e19 in ten-thousandths, past the limit of about 9.22e18. The whole amount of 900
// trillion still fits as 9e18, and only the multiplication overflows.
TEST(Money, AmountsBeyondTheTypeAreRefusedNotWrapped) {
    EXPECT_FALSE(Money::fromDoubleChecked(1e15).has_value());
    EXPECT_FALSE(Money::fromDoubleChecked(-1e15).has_value());
    EXPECT_FALSE(Money::fromDoubleChecked(std::nan("")).has_value());
    EXPECT_EQ(*Money::fromDoubleChecked(37.5), Money::fromRaw(375000));
    EXPECT_FALSE(Money::fromWhole(900000000000000).checkedTimes(16).has_value());
    EXPECT_EQ(*Money::fromWhole(45).checkedTimes(3), Money::fromWhole(135));
    // A number outside the given limits gives 0, not the nearest limit; decimals are dropped
    // towards zero.
    EXPECT_EQ(quill::WholeVal("1000000000000000", -32768, 32767), 0);
    EXPECT_EQ(quill::WholeVal("  -42.9", -32768, 32767), -42);
}

// Repeats the rounding rule on raw values, without parsing: -23450 is -234.5 cents and goes up to
// -234.
TEST(RoundToCentsTest, HalvesRoundUp) {
    EXPECT_EQ(RoundToCents(Money::fromRaw(50)), Money::fromCents(1));       // 0.005
    EXPECT_EQ(RoundToCents(Money::fromRaw(-50)), Money::fromCents(0));      // -0.005
    EXPECT_EQ(RoundToCents(Money::fromRaw(101240)), Money::fromCents(1012));
    EXPECT_EQ(RoundToCents(Money::fromRaw(23450)), Money::fromCents(235));
    EXPECT_EQ(RoundToCents(Money::fromRaw(-23450)), Money::fromCents(-234));
}
