/*
 * Checks DateTime, a day count held in a double with the time of day as its fraction, together
 * with FormatDate and ParseDate. The tests go from serials to calendar parts, then to text and
 * back again, and end with serials that no calendar date matches. Parsing is strict unless its
 * second argument allows two-digit years.
 */
#include <gtest/gtest.h>

#include "common/DateTime.h"

using quill::DateTime;
using quill::FormatDate;
using quill::ParseDate;

// Weekdays run from 1 for Sunday to 7 for Saturday, so day 0 is a Saturday. 1 March 1900 is 2 + 31
// + 28 = 61, which holds only if 1900 is not a leap year. Days before the base count down from -1.
TEST(DateTime, SerialsCountFromThirtiethDecember1899) {
    struct Case { int y, m, d; double serial; int weekday; } cases[] = {
        {1899, 12, 30, 0, 7}, {1899, 12, 31, 1, 1}, {1900, 1, 1, 2, 2},   {1900, 3, 1, 61, 5},
        {2000, 2, 29, 36585, 3}, {2024, 1, 1, 45292, 2}, {2026, 12, 16, 46372, 4},
        {1899, 12, 29, -1, 6},
    };
    for (const auto& c : cases) {
        DateTime d = DateTime::fromYmd(c.y, c.m, c.d);
        EXPECT_EQ(d.serial, c.serial) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.ymd(), (quill::Ymd{c.y, c.m, c.d}));
        EXPECT_EQ(d.weekday(), c.weekday);
    }
}

TEST(DateTime, TimeIsTheFraction) {
    DateTime t = DateTime::fromYmdHms(2026, 12, 16, 15, 4, 5);
    EXPECT_EQ(t.dayNumber(), 46372);
    EXPECT_EQ(t.dateOnly().serial, 46372);
    EXPECT_EQ(t.hour(), 15);
    EXPECT_EQ(t.minute(), 4);
    EXPECT_EQ(t.second(), 5);
    // just below midnight by float noise reads as the next day at 0:00:00
    DateTime nearly{46372.99999999999};
    // The value is about a millionth of a second short of midnight. Date and hour must round
    // alike, or the result would be the 16th at 0:00.
    EXPECT_EQ(nearly.ymd(), (quill::Ymd{2026, 12, 17}));
    EXPECT_EQ(nearly.hour(), 0);
    // before the base day the whole part is the date and the fraction counts forward
    DateTime before{-1.25};
    // -1.25 is day -1 plus a quarter day, so 6:00 on the 29th. Rounding down to -2 would give the
    // wrong date.
    EXPECT_EQ(before.ymd(), (quill::Ymd{1899, 12, 29}));
    EXPECT_EQ(before.hour(), 6);
    EXPECT_EQ(DateTime::fromYmdHms(1899, 12, 29, 6, 0, 0).serial, -1.25);
}

// The letters mm mean minutes after an hour or before seconds, and the month elsewhere: "mm:ss"
// gives 04:05 but "mm/dd" gives 12/05. An AM/PM mark of any form switches the hour to the 12-hour
// clock and sets the case of the mark. Text in quotes is copied as it is.
TEST(DateTime, FormatsEveryPatternTheScreensUse) {
    DateTime d = DateTime::fromYmdHms(2026, 12, 5, 15, 4, 5);
    struct Case { const char* pattern; const char* text; } cases[] = {
        {"mmm dd yyyy", "Dec 05 2026"},
        {"mmm d yyyy", "Dec 5 2026"},
        {"mm-dd-yyyy", "12-05-2026"},
        {"mm/dd/yyyy", "12/05/2026"},
        {"MM/DD/YYYY", "12/05/2026"},
        {"mm/dd/yy", "12/05/26"},
        {"mm/dd", "12/05"},
        {"dddd, mmm d, yyyy", "Saturday, Dec 5, 2026"},
        {"dddd, mmmm d, yyyy", "Saturday, December 5, 2026"},
        {"mmmm yyyy", "December 2026"},
        {"yyyy-mm-dd", "2026-12-05"},
        {"Short Date", "12/5/2026"},
        {"Long Date", "Saturday, December 05, 2026"},
        {"Long Time", "3:04:05 PM"},
        {"Short Time", "15:04"},
        {"hh:mm AM/PM", "03:04 PM"},
        {"h:nn am/pm", "3:04 pm"},
        {"hh:mm:ss", "15:04:05"},
        {"mm:ss", "04:05"},
        {"h:nna/p", "3:04p"},
        {"h:mmam/pm", "3:04pm"},
        {"dd-mmm-yyyy", "05-Dec-2026"},
        {"yyyy-mm/dd", "2026-12/05"},
        {"mm-dd-yy", "12-05-26"},
        {"ddd mmm d", "Sat Dec 5"},
        {"\"Due \"mmm d", "Due Dec 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(d, c.pattern), c.text) << c.pattern;
    // On the 12-hour clock both hour 0 and hour 12 are written as 12.
    EXPECT_EQ(FormatDate(DateTime::fromYmdHms(2026, 1, 2, 0, 7, 0), "Long Time"), "12:07:00 AM");
    EXPECT_EQ(FormatDate(DateTime::fromYmdHms(2026, 1, 2, 12, 0, 0), "hh:mm AM/PM"), "12:00 PM");
    EXPECT_EQ(FormatDate(DateTime::fromYmd(2026, 12, 16), "mmm dd yyyy"), "Dec 16 2026");
}

// Without the second argument the year needs four digits. Both separators must be the same, the
// day must exist in its month, and a weekday name must fit the date: 5 December 2026 is a
// Saturday, so "Friday" is refused.
TEST(DateTime, ParsesTypedDatesStrictly) {
    struct Case { const char* text; int y, m, d; } good[] = {
        {"12/24/2026", 2026, 12, 24}, {"12-24-2026", 2026, 12, 24}, {"1/5/2026", 2026, 1, 5},
        {"1-5-2026", 2026, 1, 5},     {"02/29/2024", 2024, 2, 29},   {"2026-12-05", 2026, 12, 5},
        {"Dec 5 2026", 2026, 12, 5},  {"dec 05 2026", 2026, 12, 5},  {"December 5, 2026", 2026, 12, 5},
        {"Saturday, December 5, 2026", 2026, 12, 5}, {"Saturday, Dec 5, 2026", 2026, 12, 5},
        {" 12/24/2026 ", 2026, 12, 24}, {"December 5,2026", 2026, 12, 5},
        {"24-Dec-2026", 2026, 12, 24},  {"5-dec-2026", 2026, 12, 5},
    };
    for (const auto& c : good) {
        auto d = ParseDate(c.text);
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->ymd(), (quill::Ymd{c.y, c.m, c.d})) << c.text;
    }
    for (const char* bad : {"", "2026-13-01", "02/30/2026", "02/29/2026", "13/01/2026", "0/10/2026",
                            "12/24/26", "12/24", "12/24/2026x", "12/24-2026", "Decembr 5 2026",
                            "Friday, December 5, 2026", "12/24/0026", "abc", "12//2026", "2026/12/05", "Dec 52026",
                            "14-Sep-26", "31-Sep-2026", "14-Sepx-2026", "14/Sep/2026", "14-Sep"})
        EXPECT_FALSE(ParseDate(bad).has_value()) << bad;

    // A two-digit year can land in either century: 26 becomes 2026 and 95 becomes 1995.
    EXPECT_EQ(ParseDate("12/24/26", true)->ymd(), (quill::Ymd{2026, 12, 24}));
    EXPECT_EQ(ParseDate("1/2/95", true)->ymd(), (quill::Ymd{1995, 1, 2}));
    // The argument loosens the year only; a day that doesn't exist is still refused.
    EXPECT_FALSE(ParseDate("02/30/26", true).has_value());
    // the medium date form reads back as written
    const DateTime sept14 = DateTime::fromYmd(2026, 9, 14);
    EXPECT_EQ(FormatDate(sept14, "Medium Date"), "14-Sep-26");
    EXPECT_EQ(ParseDate(FormatDate(sept14, "Medium Date"), true), sept14);
}

// Day 9 and month 3 could each be the other, so a pattern read in the wrong order would give a
// different date.
TEST(DateTime, TextFormsReadBack) {
    DateTime d = DateTime::fromYmd(2027, 3, 9);
    for (const char* p : {"mmm dd yyyy", "mm-dd-yyyy", "mm/dd/yyyy", "Short Date", "Long Date",
                          "dddd, mmm d, yyyy", "dddd, mmmm d, yyyy", "yyyy-mm-dd"})
        EXPECT_EQ(ParseDate(FormatDate(d, p)), d) << p;
}

TEST(DateTime, SerialsBeyondTheCalendarAreBadDatesNotOverflows) {
    // 1 Jan 100 and 31 Dec 9999 are the ends; beyond them a serial reads as day 0.
    EXPECT_EQ(DateTime{-657434.0}.ymd(), (quill::Ymd{100, 1, 1}));
    // The fraction belongs to the last day, so noon on it is in range while 2958466.0 is not.
    EXPECT_EQ(DateTime{2958465.5}.ymd(), (quill::Ymd{9999, 12, 31}));
    for (double bad : {1e14, -1e14, 2958466.0, 1e300, -657436.0}) {
        DateTime d{bad};
        EXPECT_FALSE(d.inRange()) << bad;
        EXPECT_EQ(d.ymd(), (quill::Ymd{1899, 12, 30})) << bad;
        EXPECT_EQ(d.dayNumber(), 0) << bad;
        EXPECT_EQ(FormatDate(d, "mm/dd/yyyy"), "12/30/1899") << bad;
    }
    EXPECT_TRUE(DateTime{0}.inRange());
}
