#pragma once
// Dates as the record files keep them: a 64-bit float day count from 30 Dec 1899,
// the fraction being the time of day.
#include <optional>
#include <string>
#include <string_view>

namespace quill {

struct Ymd {
    int year = 1899, month = 12, day = 30;
    bool operator==(const Ymd&) const = default;
};

struct DateTime {
    double serial = 0;   // days since 30 Dec 1899; 0 = unknown / none
    // Times are read to the nearest second.

    static DateTime fromYmd(int year, int month, int day);
    static DateTime fromYmdHms(int year, int month, int day, int h, int m, int s);
    Ymd ymd() const;
    int year() const { return ymd().year; }
    int month() const { return ymd().month; }
    int day() const { return ymd().day; }
    int hour() const;
    int minute() const;
    int second() const;
    // 1 = Sunday .. 7 = Saturday
    int weekday() const;
    DateTime dateOnly() const;
    // Whole days of the date, the time dropped (before 30 Dec 1899 the whole part: the
    // fraction of those serials is the time, counted forward).
    long long dayNumber() const;
    DateTime addDays(long long n) const { return DateTime{serial + static_cast<double>(n)}; }
    bool isZero() const { return serial == 0; }
    auto operator<=>(const DateTime&) const = default;
    // True for a serial of the years 100 to 9999 (0 included).
    bool inRange() const;
};

// Whole years from `from` to `to` (an age on a day): one less when `to` falls before the
// anniversary of `from` in its year.
int WholeYearsBetween(const Ymd& from, const Ymd& to);

// A real calendar date of the years 100 to 9999.
bool IsValidYmd(int year, int month, int day);
int DaysInMonth(int year, int month);

// Text forms. Patterns are the ones the screens and reports use:
//   "mmm dd yyyy"          Dec 05 2026
//   "mmm d yyyy"           Dec 5 2026
//   "mm-dd-yyyy"           12-05-2026
//   "mm/dd/yyyy"           12/05/2026
//   "mm/dd/yy"             12/05/26
//   "mm/dd"                12/05
//   "dddd, mmm d, yyyy"    Saturday, Dec 5, 2026
//   "dddd, mmmm d, yyyy"   Saturday, December 5, 2026
//   "mmmm yyyy"            December 2026
//   "yyyy-mm-dd"           2026-12-05
//   "Short Date"           12/5/2026   (the system's short date: m/d/yyyy)
//   "Long Date"            Saturday, December 05, 2026
//   "Long Time"            3:04:05 PM
//   "Short Time"           15:04
//   "hh:mm AM/PM"          03:04 PM
// Any other pattern is built from the tokens d dd ddd dddd m mm mmm mmmm yy yyyy h hh nn ss AM/PM
// and literal characters.
std::string FormatDate(DateTime d, std::string_view pattern);

// Strict reading of a typed date. Accepts m/d/yyyy, mm/dd/yyyy, m-d-yyyy, mm-dd-yyyy,
// "mmm d yyyy", "mmm dd yyyy", "mmmm d, yyyy", yyyy-mm-dd, d-mmm-yyyy and dd-mmm-yy (the medium
// date form). Two-digit years are refused
// unless allowTwoDigitYear (then 00-29 -> 20xx, 30-99 -> 19xx). Month names in either case,
// full or short, and a leading weekday name ("Saturday, December 5, 2026", which must be the
// date's weekday) are accepted. Impossible dates and years before 1000 are refused.
std::optional<DateTime> ParseDate(std::string_view text, bool allowTwoDigitYear = false);

// The year's month names and weekday names ("January", "Jan", "Sunday", "Sun").
std::string MonthName(int month, bool abbreviated);
std::string WeekdayName(int weekday, bool abbreviated);

}  // namespace quill
