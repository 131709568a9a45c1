/*
 * Converts between calendar dates and serials (days from 30 Dec 1899, the time as a fraction),
 * writes dates by pattern and reads them from text. The accessors and the formatter take a serial
 * apart with SplitSerial, so they round and treat bad values alike. FormatDate looks in a small
 * cache, then FormatDateNow resolves named formats, gets the pieces of the pattern from PatternOf
 * and writes them one by one. ParseDate walks the text with a Scanner and ends in Make, which
 * refuses impossible dates. The caches are per thread and need no lock.
 */
#include "common/DateTime.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace quill {

namespace {

const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
const std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// Days from 1 Jan 1970 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year.
    y -= m <= 2;
    // Rounds down for negative years as well: -1 gives era -1, where plain division would give 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March as 0, and (153 * month + 2) / 5 is the number of days before each:
    // 0, 31, 61, 92 and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the distance from 1 Mar of year 0 to 1 Jan 1970.
    // For 30 Dec 1899: era 4, day 109511 of it, so 584388 + 109511 - 719468 = -25569.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

Ymd CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and gives year 399; undivided by this correction it would give
    // 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Back from months counted from March: 0 to 9 are March to December, 10 and 11 are January and
    // February, whose year is one higher in the result.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Ymd{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 30 Dec 1899 as days from 1 Jan 1970.
const long long kEpoch = DaysFromCivil(1899, 12, 30);

// The serial split into its date (days from 30 Dec 1899) and the seconds of its time,
// the time rounded to the nearest second. Before 30 Dec 1899 the whole part is the date
// and the fraction, taken as positive, the time (-1.25 is 29 Dec 1899, 6:00 AM).
struct Split {
    // Negative before 30 Dec 1899, while secs stays within 0 to 86399.
    long long day = 0;
    int secs = 0;
};

// The dates a serial can stand for: 1 Jan 100 to 31 Dec 9999. A serial beyond them (a damaged
// field) is a bad date and reads as day 0.
constexpr double kFirstSerial = -657434.0, kEndSerial = 2958466.0;

Split SplitSerial(double serial) {
    // The lower bound is a whole day below the first date because a negative serial's time runs
    // away from zero: -657434.75 is still 1 Jan 100, at 6:00 PM.
    if (!std::isfinite(serial) || serial <= kFirstSerial - 1.0 || serial >= kEndSerial) return {};
    if (serial >= 0) {
        // Rounding the whole serial lets the time carry into the date: 1.999999 is 172799.91
        // seconds, rounds to 172800 and becomes day 2 at midnight.
        long long total = std::llround(serial * 86400.0);
        return {total / 86400, static_cast<int>(total % 86400)};
    }
    double whole = std::trunc(serial);
    long long secs = std::llround(std::fabs(serial - whole) * 86400.0);
    // No carry on this side: -1.999999 rounds to 86400 seconds and is held at 11:59:59 PM, so the
    // date stays that of the whole part.
    if (secs >= 86400) secs = 86399;
    return {static_cast<long long>(whole), static_cast<int>(secs)};
}

// Two digits at least: 7 gives "07". Values outside 0 to 99 go through snprintf and may come out
// longer.
std::string Two(int v) {
    if (v >= 0 && v <= 99) return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Compares without regard to case. Texts of different length are unequal, so TakeApart can pass a
// piece cut short by the end of the pattern.
bool IEq(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool IsValidYmd(int year, int month, int day) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= DaysInMonth(year, month);
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 0 days for a month that does not exist, so no day passes a comparison with it.
    if (month < 1 || month > 12) return 0;
    if (month == 2) {
        // A century year is a leap year only when 400 divides it: 1900 has 28 days in February,
        // 2000 has 29.
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return days[month - 1];
}

// Does not check its arguments; a caller with unchecked numbers must use IsValidYmd first, as Make
// does. 1 Jan 1900 gives 2.
DateTime DateTime::fromYmd(int year, int month, int day) {
    return DateTime{static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                                      static_cast<unsigned>(day)) - kEpoch)};
}

DateTime DateTime::fromYmdHms(int year, int month, int day, int h, int m, int s) {
    double d = fromYmd(year, month, day).serial;
    double t = (h * 3600.0 + m * 60.0 + s) / 86400.0;
    // The time moves a negative serial away from zero, matching SplitSerial: 29 Dec 1899 at 6:00
    // AM is -1 - 0.25 = -1.25.
    return DateTime{d < 0 ? d - t : d + t};
}

Ymd DateTime::ymd() const { return CivilFromDays(SplitSerial(serial).day + kEpoch); }
int DateTime::hour() const { return SplitSerial(serial).secs / 3600; }
// Of 5025 seconds, hour() gives 1, minute() 83 % 60 = 23 and second() 45.
int DateTime::minute() const { return SplitSerial(serial).secs / 60 % 60; }
int DateTime::second() const { return SplitSerial(serial).secs % 60; }

int DateTime::weekday() const {
    long long d = SplitSerial(serial).day;   // day 0 was a Saturday
    // 1 is Sunday and 7 Saturday. The second % 7 is for days before day 0, where C++ leaves a
    // negative remainder: day -10 gives -4, then 3, and so 4, a Wednesday.
    return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

int WholeYearsBetween(const Ymd& from, const Ymd& to) {
    int years = to.year - from.year;
    // One year less while the day of the year has not come round: from 29 Feb 2000 to 28 Feb 2026
    // is 25 years.
    if (from.month > to.month || (from.month == to.month && from.day > to.day)) --years;
    return years;
}

// The same limits as in SplitSerial; change them together, or a date accepted here would read as
// day 0 there.
bool DateTime::inRange() const { return std::isfinite(serial) && serial > kFirstSerial - 1.0 && serial < kEndSerial; }

// Works on the rounded time, so a serial within half a second of the next midnight gives the next
// day. A serial out of range gives 0.
DateTime DateTime::dateOnly() const { return DateTime{static_cast<double>(SplitSerial(serial).day)}; }
long long DateTime::dayNumber() const { return SplitSerial(serial).day; }

std::string MonthName(int month, bool abbreviated) {
    if (month < 1 || month > 12) return {};
    std::string n = kMonths[static_cast<std::size_t>(month - 1)];
    return abbreviated ? n.substr(0, 3) : n;
}

std::string WeekdayName(int weekday, bool abbreviated) {
    if (weekday < 1 || weekday > 7) return {};
    std::string n = kWeekdays[static_cast<std::size_t>(weekday - 1)];
    return abbreviated ? n.substr(0, 3) : n;
}

namespace {
// Declared ahead because FormatDate calls it, while its definition needs the pattern code further
// down.
std::string FormatDateNow(DateTime d, std::string_view pattern);
}  // namespace

std::string FormatDate(DateTime d, std::string_view pattern) {
    // The last few dates written are kept with their text: a run of printouts writes the same
    // date and time on each page (between the other dates of its pages, which take the place of
    // the one used longest ago).
    struct Written {
        double serial = 0;
        std::string pattern, text;
        unsigned long long used = 0;   // when last used, 0 never
    };
    thread_local std::array<Written, 4> written;
    thread_local unsigned long long clock = 0;
    // Counts calls, so the first stamp is 1 and 0 can stand for an entry not used yet.
    ++clock;
    Written* oldest = &written[0];
    for (Written& w : written) {
        // The pattern is compared as the caller gave it, so a named format and its written-out
        // pattern are separate entries. The serial must be exactly equal.
        if (w.used && w.serial == d.serial && w.pattern == pattern) {
            w.used = clock;
            return w.text;
        }
        // Unused entries have the lowest stamp, 0, and so are taken before any filled one is given
        // up.
        if (w.used < oldest->used) oldest = &w;
    }
    oldest->serial = d.serial;
    oldest->pattern.assign(pattern);
    oldest->text = FormatDateNow(d, pattern);
    oldest->used = clock;
    return oldest->text;
}

namespace {

// A date pattern taken apart once: its pieces in order, each a run of text written as it is
// or a part of the date or time.
struct DatePattern {
    enum Part : std::uint8_t {
        Text, Day, Day2, WeekdayShort, WeekdayLong, Month, Month2, MonthShort, MonthLong, Minute, Minute2,
        DayOfYear, Year2, Year4, Hour, Hour2, Second, Second2, AmPm, AmPmLower, AP, APLower
    };
    // Holds positions and not views, since `text` may move in memory as it grows or when the
    // DatePattern is assigned to its slot.
    struct Piece {
        Part part = Text;
        std::size_t at = 0, length = 0;   // Text: where it is in `text`
    };
    std::string pattern;       // as asked for (after a named format's pattern is found)
    bool twelve = false;       // the hours are 12-hour ones
    std::vector<Piece> pieces;
    std::string text;

    void literal(std::string_view t) {
        // Neighbouring text is joined to one piece: the three characters of " - " arrive one at a
        // time and end as a single piece of length 3.
        if (!pieces.empty() && pieces.back().part == Text && pieces.back().at + pieces.back().length == text.size()) {
            pieces.back().length += t.size();
        } else {
            pieces.push_back(Piece{Text, text.size(), t.size()});
        }
        text.append(t);
    }
    void add(Part p) { pieces.push_back(Piece{p, 0, 0}); }
};

// The 12-hour marks are looked for before the pieces are made, because the mark stands after the
// hour it affects.
DatePattern TakeApart(std::string_view pattern) {
    DatePattern out;
    out.pattern.assign(pattern);
    // An "AM/PM" anywhere in the pattern makes the hours 12-hour ones.
    for (std::size_t i = 0; i + 5 <= pattern.size(); ++i)
        if (IEq(pattern.substr(i, 5), "AM/PM")) out.twelve = true;
    for (std::size_t i = 0; i + 3 <= pattern.size(); ++i)
        if (IEq(pattern.substr(i, 3), "A/P")) out.twelve = true;

    bool afterHour = false;   // an m right after an hour is a minute
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The marks come before the single letters, or the M in "AM/PM" would be taken for a
        // month. The case of the first letter decides between "AM" and "am".
        if (IEq(pattern.substr(i, 5), "AM/PM")) {
            out.add(pattern[i] == 'A' ? DatePattern::AmPm : DatePattern::AmPmLower);
            i += 5;
            continue;
        }
        if (IEq(pattern.substr(i, 3), "A/P")) {
            out.add(pattern[i] == 'A' ? DatePattern::AP : DatePattern::APLower);
            i += 3;
            continue;
        }
        // A backslash makes the next character plain text, so "\d" writes a d. At the very end of
        // the pattern it has nothing to protect and is written itself.
        if (c == '\\' && i + 1 < pattern.size()) {
            out.literal(pattern.substr(i + 1, 1));
            i += 2;
            continue;
        }
        if (c == '"') {
            std::size_t e = pattern.find('"', i + 1);
            // A quotation left open takes in the rest of the pattern; i then lies past the end and
            // the loop stops.
            if (e == std::string_view::npos) e = pattern.size();
            out.literal(pattern.substr(i + 1, e - i - 1));
            i = e + 1;
            continue;
        }
        if (lc != 'd' && lc != 'm' && lc != 'y' && lc != 'h' && lc != 'n' && lc != 's') {
            out.literal(pattern.substr(i, 1));
            ++i;
            continue;
        }
        // The length of the run picks the form: d is 5, dd is 05, ddd is Sat and dddd is Saturday.
        std::size_t n = 1;
        while (i + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + n])) == lc) ++n;
        i += n;
        switch (lc) {
        case 'd':
            out.add(n == 1 ? DatePattern::Day : n == 2 ? DatePattern::Day2 : n == 3 ? DatePattern::WeekdayShort : DatePattern::WeekdayLong);
            break;
        case 'm':
            if (n <= 2 && !afterHour) {
                // an m just before the seconds is a minute too ("mm:ss")
                std::size_t j = i;
                while (j < pattern.size() && (pattern[j] == ':' || pattern[j] == ' ')) ++j;
                // In "mm:ss" the scan passes the colon and finds an s, so these are minutes; in
                // "m/d/yyyy" it stops at the slash and the month stays.
                if (j < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[j])) == 's') afterHour = true;
            }
            // Three or more m's are a month's name even after an hour.
            if (afterHour && n <= 2) out.add(n == 1 ? DatePattern::Minute : DatePattern::Minute2);
            else out.add(n == 1 ? DatePattern::Month : n == 2 ? DatePattern::Month2 : n == 3 ? DatePattern::MonthShort : DatePattern::MonthLong);
            break;
        case 'y': out.add(n == 1 ? DatePattern::DayOfYear : n == 2 ? DatePattern::Year2 : DatePattern::Year4); break;
        case 'h': out.add(n == 1 ? DatePattern::Hour : DatePattern::Hour2); break;
        case 'n': out.add(n == 1 ? DatePattern::Minute : DatePattern::Minute2); break;
        case 's': out.add(n == 1 ? DatePattern::Second : DatePattern::Second2); break;
        }
        // Cleared by any part but an hour, so the minute reading reaches no further than the next
        // part.
        afterHour = lc == 'h';
        if (afterHour) {
            // literal separators between the hour and its minutes keep the minute reading
            std::size_t j = i;
            while (j < pattern.size() && (pattern[j] == ':' || pattern[j] == ' ')) ++j;
            if (j < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[j])) == 'm') {
                // The separators are written here because i jumps over them to the m: "h:mm" gives
                // the hour, ":" and then two-digit minutes.
                out.literal(pattern.substr(i, j - i));
                i = j;
            } else {
                // With no m next, the separators are left to the main loop and a later m is a
                // month again.
                afterHour = false;
            }
        }
    }
    return out;
}

// The pattern taken apart, kept for the next date of the same pattern (a few patterns at a time).
const DatePattern& PatternOf(std::string_view pattern) {
    thread_local std::array<DatePattern, 8> kept;
    thread_local std::size_t next = 0;
    thread_local std::size_t filled = 0;
    for (std::size_t k = 0; k < filled; ++k)
        if (kept[k].pattern == pattern) return kept[k];
    // Slots are refilled in turn, so a ninth pattern replaces the first. The reference returned
    // holds until its slot comes round again; use it before asking for many more patterns.
    DatePattern& d = kept[next];
    d = TakeApart(pattern);
    next = (next + 1) % kept.size();
    if (filled < kept.size()) ++filled;
    return d;
}

std::string FormatDateNow(DateTime d, std::string_view pattern) {
    // A named format is replaced by its pattern before the lookup, so both share one entry in
    // PatternOf. The names match in either case.
    if (IEq(pattern, "Short Date")) pattern = "m/d/yyyy";
    else if (IEq(pattern, "Long Date")) pattern = "dddd, mmmm dd, yyyy";
    else if (IEq(pattern, "Medium Date")) pattern = "dd-mmm-yy";
    else if (IEq(pattern, "Long Time")) pattern = "h:nn:ss AM/PM";
    else if (IEq(pattern, "Medium Time")) pattern = "hh:nn AM/PM";
    else if (IEq(pattern, "Short Time")) pattern = "hh:nn";
    else if (IEq(pattern, "General Date")) {
        Split s = SplitSerial(d.serial);
        // Shows the parts that are there: 2 gives "1/1/1900", 0.5 gives "12:00:00 PM", and 2.5
        // gives both. Serial 0 has no time and is written as its date, "12/30/1899".
        if (s.secs == 0) pattern = "m/d/yyyy";
        else if (s.day == 0) pattern = "h:nn:ss AM/PM";
        else pattern = "m/d/yyyy h:nn:ss AM/PM";
    }

    const DatePattern& p = PatternOf(pattern);
    // Date and time come from one split, so a time rounded up to midnight goes with the next day's
    // date.
    const Split sp = SplitSerial(d.serial);
    const Ymd date = CivilFromDays(sp.day + kEpoch);
    const int hour = sp.secs / 3600, minute = sp.secs / 60 % 60, second = sp.secs % 60;
    // On the 12-hour clock hours 0 and 12 are both shown as 12, and 13 as 1.
    const int shownHour = p.twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;

    std::string out;
    for (const DatePattern::Piece& piece : p.pieces) {
        switch (piece.part) {
        case DatePattern::Text: out.append(p.text, piece.at, piece.length); break;
        case DatePattern::Day: out += std::to_string(date.day); break;
        case DatePattern::Day2: out += Two(date.day); break;
        case DatePattern::WeekdayShort: out += WeekdayName(d.weekday(), true); break;
        case DatePattern::WeekdayLong: out += WeekdayName(d.weekday(), false); break;
        case DatePattern::Month: out += std::to_string(date.month); break;
        case DatePattern::Month2: out += Two(date.month); break;
        case DatePattern::MonthShort: out += MonthName(date.month, true); break;
        case DatePattern::MonthLong: out += MonthName(date.month, false); break;
        case DatePattern::Minute: out += std::to_string(minute); break;
        case DatePattern::Minute2: out += Two(minute); break;
        // Counted from the year's own 1 January, so 1 February is 31 + 1 = 32.
        case DatePattern::DayOfYear: out += std::to_string(sp.day - DateTime::fromYmd(date.year, 1, 1).dayNumber() + 1); break;
        case DatePattern::Year2: out += Two(date.year % 100); break;
        case DatePattern::Year4: {
            const int y = date.year;
            // The digits are set one by one for years of up to four digits. Year 10000 can come up
            // when the last second of 9999 is rounded upward, and then takes the branch with
            // snprintf.
            if (y >= 0 && y <= 9999) {
                const char b[4] = {static_cast<char>('0' + y / 1000), static_cast<char>('0' + y / 100 % 10),
                                   static_cast<char>('0' + y / 10 % 10), static_cast<char>('0' + y % 10)};
                out.append(b, 4);
            } else {
                char b[16];
                std::snprintf(b, sizeof b, "%04d", y);
                out += b;
            }
            break;
        }
        case DatePattern::Hour: out += std::to_string(shownHour); break;
        case DatePattern::Hour2: out += Two(shownHour); break;
        case DatePattern::Second: out += std::to_string(second); break;
        case DatePattern::Second2: out += Two(second); break;
        // Goes by the 24-hour value, not the shown one: midnight is AM and noon is PM, though both
        // show 12.
        case DatePattern::AmPm: out += hour < 12 ? "AM" : "PM"; break;
        case DatePattern::AmPmLower: out += hour < 12 ? "am" : "pm"; break;
        case DatePattern::AP: out += hour < 12 ? "A" : "P"; break;
        case DatePattern::APLower: out += hour < 12 ? "a" : "p"; break;
        }
    }
    return out;
}

}  // namespace

namespace {

// A reading position over text it does not own. peek gives '\0' at the end, so a caller can
// compare with a separator without testing for the end first.
struct Scanner {
    std::string_view t;
    std::size_t i = 0;
    bool end() const { return i >= t.size(); }
    char peek() const { return end() ? '\0' : t[i]; }
    // Up to max digits; returns the count read.
    int digits(int& value, int max) {
        int n = 0;
        value = 0;
        // The limit also keeps the value from overflowing. Digits beyond it stay unread and make
        // the caller's next test fail: "12345" with a limit of 4 leaves the 5.
        while (!end() && n < max && t[i] >= '0' && t[i] <= '9') {
            value = value * 10 + (t[i] - '0');
            ++i;
            ++n;
        }
        return n;
    }
    bool word(std::string& w) {
        w.clear();
        while (!end() && std::isalpha(static_cast<unsigned char>(t[i]))) w.push_back(t[i++]);
        return !w.empty();
    }
    void blanks() {
        while (!end() && t[i] == ' ') ++i;
    }
};

int MonthFromName(std::string_view w) {
    for (int m = 1; m <= 12; ++m) {
        if (IEq(w, MonthName(m, false)) || IEq(w, MonthName(m, true))) return m;
    }
    // MonthName shortens to three letters, "Sep", so the four-letter form needs its own test.
    if (IEq(w, "Sept")) return 9;
    return 0;
}

int WeekdayFromName(std::string_view w) {
    for (int d = 1; d <= 7; ++d)
        if (IEq(w, WeekdayName(d, false)) || IEq(w, WeekdayName(d, true))) return d;
    return 0;
}

// A year of four digits, or of two when allowed.
bool YearOf(int value, int digitCount, bool allowTwo, int& year) {
    if (digitCount == 4) {
        year = value;
        return true;
    }
    if (digitCount == 2 && allowTwo) {
        // The turning point is 30: 29 is 2029 and 30 is 1930. Years of one or three digits are
        // refused by the last return.
        year = value < 30 ? 2000 + value : 1900 + value;
        return true;
    }
    return false;
}

std::optional<DateTime> Make(int y, int m, int d) {
    // Narrower than IsValidYmd, which allows years from 100: a year typed as "0500" is refused
    // here. The check must come before fromYmd, which makes none.
    if (y < 1000 || !IsValidYmd(y, m, d)) return std::nullopt;
    return DateTime::fromYmd(y, m, d);
}

}  // namespace

// The first character chooses the path: a digit leads to the numeric forms, a letter to those with
// a month or weekday name. The text must be used up completely, so anything left after the year
// gives nullopt.
std::optional<DateTime> ParseDate(std::string_view text, bool allowTwoDigitYear) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    Scanner s{text.substr(b, e - b)};
    if (s.end()) return std::nullopt;

    if (std::isdigit(static_cast<unsigned char>(s.peek()))) {
        int a = 0, bnum = 0, c = 0;
        // How many digits come first tells the form: four are a year, one or two are a month, or a
        // day when a name follows.
        int na = s.digits(a, 4);
        char sep = s.peek();
        if (sep != '/' && sep != '-') return std::nullopt;
        ++s.i;
        if (sep == '-' && na <= 2 && !s.end() && std::isalpha(static_cast<unsigned char>(s.peek()))) {
            // d-mmm-yy or dd-mmm-yyyy (the medium date form)
            std::string w;
            if (!s.word(w)) return std::nullopt;
            const int month = MonthFromName(w);
            if (month == 0 || s.peek() != '-') return std::nullopt;
            ++s.i;
            int yv = 0;
            const int ny = s.digits(yv, 4);
            if (!s.end()) return std::nullopt;
            int year = 0;
            if (!YearOf(yv, ny, allowTwoDigitYear, year)) return std::nullopt;
            return Make(year, month, a);
        }
        if (na == 4) {   // yyyy-mm-dd
            if (sep != '-') return std::nullopt;
            // One digit is enough for month and day here, so "2026-1-5" is read as 5 January.
            int nb = s.digits(bnum, 2);
            if (nb == 0 || s.peek() != '-') return std::nullopt;
            ++s.i;
            int nc = s.digits(c, 2);
            if (nc == 0 || !s.end()) return std::nullopt;
            return Make(a, bnum, c);
        }
        if (na > 2) return std::nullopt;
        int nb = s.digits(bnum, 2);
        // Both separators must be the same: "12/5-2026" is refused.
        if (nb == 0 || s.peek() != sep) return std::nullopt;
        ++s.i;
        int nc = s.digits(c, 4);
        if (!s.end()) return std::nullopt;
        int year = 0;
        if (!YearOf(c, nc, allowTwoDigitYear, year)) return std::nullopt;
        // Month first, then day: "12/5/2026" is 5 December. "13/5/2026" is refused as month 13,
        // not turned round.
        return Make(year, a, bnum);
    }

    std::string w;
    if (!s.word(w)) return std::nullopt;
    int month = MonthFromName(w);
    int weekday = 0;
    if (month == 0) {
        // "Saturday, December 5, 2026": the weekday must be the date's own
        weekday = WeekdayFromName(w);
        if (weekday == 0) return std::nullopt;
        if (s.peek() == ',') ++s.i;
        s.blanks();
        if (!s.word(w)) return std::nullopt;
        month = MonthFromName(w);
        if (month == 0) return std::nullopt;
    }
    if (s.peek() == '.') ++s.i;   // "Dec. 5 2026"
    s.blanks();
    int day = 0;
    if (s.digits(day, 2) == 0) return std::nullopt;
    // A comma or a blank must part day and year. "Dec 52026" reads 52 as the day, meets a 0 and is
    // refused, while "Dec 5,2026" passes.
    if (s.peek() == ',') ++s.i;
    else if (s.peek() != ' ') return std::nullopt;
    s.blanks();
    int yv = 0;
    int ny = s.digits(yv, 4);
    if (!s.end()) return std::nullopt;
    int year = 0;
    if (!YearOf(yv, ny, allowTwoDigitYear, year)) return std::nullopt;
    auto d = Make(year, month, day);
    // 5 December 2026 is a Saturday, so the same date with "Friday" in front gives nullopt.
    if (d && weekday != 0 && d->weekday() != weekday) return std::nullopt;
    return d;
}

}  // namespace quill
