/*
 * Works out the dates on which a weekday falls in two consecutive months and enters them into the
 * free date slots of attendance records. GetWeekdayDates() makes the list and PutIntoFreeSlots()
 * places it, for one class in AppendClassDates() or for a range in AddClassDatesGlobally(). The
 * range run reads classes and attendance once, then writes one unbroken stretch of records.
 * ConfirmGlobalClassDates() takes its year from the same clock as the run.
 */
#include "classes/ClassDates.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "books/AttendanceRecord.h"
#include "books/ClassRecord.h"
#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when 400 divides them: 2000 has a 29 February, 1900 has
    // not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The days of the month that fall on the weekday (1 = Sunday .. 7 = Saturday).
std::vector<int> Occurrences(int year, int month, int weekday) {
    std::vector<int> out;
    // The weekday of day 1 is enough to get the others by counting on modulo 7. If day 1 is a
    // Wednesday (4), day 5 gives (3 + 4) % 7 + 1 = 1, a Sunday.
    const int first = DateTime::fromYmd(year, month, 1).weekday();
    for (int d = 1; d <= DaysIn(year, month); ++d)
        if ((first - 1 + d - 1) % 7 + 1 == weekday) out.push_back(d);
    return out;
}

std::string MonthDay(int month, int day) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d/%02d", month, day);
    return buf;
}

}  // namespace

WeekdayDates GetWeekdayDates(int month, std::string_view weekday, int year) {
    WeekdayDates out;
    static const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    int wd = 0;
    for (int i = 0; i < 7; ++i)
        if (weekday == names[i]) wd = i + 1;
    if (wd == 0 || month < 1 || month > 12) return out;
    // One index runs through both months, so the second month's dates follow directly on the
    // first's. A month holds a weekday at most five times, so the first loop stays within the nine
    // entries.
    std::size_t e = 0;
    for (int d : Occurrences(year, month, wd)) out[e++] = MonthDay(month, d);
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;
    for (int d : Occurrences(nextYear, nextMonth, wd)) {
        if (e >= out.size()) break;
        out[e++] = MonthDay(nextMonth, d);
    }
    return out;
}

namespace {
// The dates put into the record's free date slots in order; false when no slot was free.
bool PutIntoFreeSlots(AttendanceRecord& rec, const WeekdayDates& dates) {
    // `next` counts entries used, not dates: an empty entry takes up a free slot as well. Slots
    // that already hold a date are passed over and keep it.
    std::size_t next = 0;
    for (std::size_t k = 0; k < rec.ClassDates.size(); ++k) {
        if (next >= dates.size()) break;
        if (!AttendanceRecord::isFreeDate(rec.ClassDates[k])) continue;
        rec.ClassDates[k] = dates[next++];
    }
    return next > 0;
}
}  // namespace

bool AppendClassDates(RunState& rs, long classNo, const WeekdayDates& dates) {
    AttendanceRecord rec = ReadAttendance(rs, classNo).value_or(AttendanceRecord());
    // No free slot counts as success, and the file is then left untouched.
    if (!PutIntoFreeSlots(rec, dates)) return true;
    return WriteAttendance(rs, classNo, rec);
}

bool AddClassDatesGlobally(RunState& rs, const std::string& fromText, const std::string& toText, int month) {
    const long first = static_cast<long>(Val(fromText));
    const long last = static_cast<long>(Val(toText));
    // Counted before the checks, because both ends of the range are compared with rs.ClassCount. A
    // last class below the first is reported with the FROM message.
    CountClasses(rs);
    if (first <= 0 || last < first || first > rs.ClassCount) {
        ShowEntryProblem(rs, "The FROM WHAT CLASS is not a valid number.");
        return false;
    }
    if (last > rs.ClassCount) {
        ShowEntryProblem(rs, "The TO WHAT CLASS is not a valid number.");
        return false;
    }
    if (month < 1 || month > 12) {
        ShowEntryProblem(rs, JoinLines({"You must select a month by scrolling", "then clicking your choice",
                                        "so that it is highlighted."}));
        return false;
    }
    rs.ui().setBusy(true);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    const int year = rs.pf.clock.today().year();
    const std::vector<ClassRecord> classes = ReadAllClasses(rs);
    // The classes with students get the dates; the file is read once and the records from the
    // first class to the last one with students written back in one pass (a record the file
    // does not hold yet starts blank).
    long lastEnrolled = 0;
    for (long k = first; k <= last && k <= static_cast<long>(classes.size()); ++k)
        if (classes[static_cast<std::size_t>(k - 1)].Enrolled > 0) lastEnrolled = k;
    bool ok = true;
    // When no class in the range has students, nothing is written and the run still ends as
    // completed.
    if (lastEnrolled > 0) {
        const long held = AttendanceCount(rs);
        // Records past the last enrolled class are not needed, and no more can be read than the
        // file holds.
        const std::vector<AttendanceRecord> old = ReadAllAttendance(rs, std::min(held, lastEnrolled));
        // The stretch written has no gaps, so classes without students inside it are written back
        // as they were. For the range 3 to 10 with students only in 4 and 7, the records 3 to 7
        // are written (7 - 3 + 1 = 5), and only 4 and 7 get dates.
        ok = WriteAttendanceRecords(rs, first, lastEnrolled - first + 1, [&](long k, AttendanceRecord& rec) {
            if (k <= static_cast<long>(old.size())) rec = old[static_cast<std::size_t>(k - 1)];
            const ClassRecord& c = classes[static_cast<std::size_t>(k - 1)];
            // Cut to three letters because GetWeekdayDates() matches the short day names exactly.
            if (c.Enrolled > 0) PutIntoFreeSlots(rec, GetWeekdayDates(month, c.ClassDay.substr(0, 3), year));
        });
    }
    // The busy window and state end before the result is looked at, so they are gone on failure
    // too.
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    rs.ui().setBusy(false);
    if (!ok) {
        ShowSystemError(rs, 75, "Path/File access error");
        return false;
    }
    ShowOperationCompleted(rs);
    return true;
}

}  // namespace quill

namespace quill {
bool ConfirmGlobalClassDates(RunState& rs) {
    const std::string y = std::to_string(rs.pf.clock.today().year());
    const std::string y1 = std::to_string(rs.pf.clock.today().year() + 1);
    rs.ui().beep();
    rs.Answer = rs.ui().message(
        JoinLines({"This operation will automatically enter two consecutive months of class dates at the top of your "
                   "Class Attendance Grid.  These will be appended to the existing class dates, thereby replacing "
                   "the 00/00 dates.",
                   "",
                   "You will select the class (or classes) and the first month.  Based upon the day on which each "
                   "class meets, Quillastep will append the appropriate class dates for the month selected and the "
                   "following month.",
                   "",
                   "Quillastep will assume that the months belong in the Calendar Year " + y +
                       " (January thru December).  If you wish the year to be other than " + y + " (" + y1 +
                       ", for example), change the system date through Windows."}),
        MsgButtons::OKCancel, MsgIcon::Information, "HELP!  Globally Enter Class Dates");
    return rs.Answer == AnsOK;
}
}  // namespace quill
