#pragma once
// The attendance reports: perfect attendance class by class and over all of a student's
// classes (shown, copied to the clipboard, printed), the printed attendance record of a class
// with its percentage, one student's attendance in every class, and the ruled roster sheets.
#include <string>
#include <utility>
#include <vector>

#include "classes/AttendanceGrid.h"
#include "classes/ClassDates.h"

namespace quill {

struct RunState;

// The class-by-class list: for each class whose second date slot holds a "/", one line per
// student with a "P" and no "A" in its dated columns (name 25, two blanks, day, time,
// description); a line of one blank before the next class after a class that listed someone.
std::vector<std::string> PerfectAttendanceByClass(RunState& rs, const std::vector<ClassRecord>& classes,
                                                  const std::vector<AttendanceRecord>& attendance,
                                                  const AttendanceRoll& roll);
// The trimmed names of the students with a "P" and nothing but "P" or blank in every dated
// column of every class they hold.
std::vector<std::string> PerfectAttendanceAllClasses(const std::vector<AttendanceRecord>& attendance,
                                                     const AttendanceRoll& roll);
// "Perfect Attendance as of " and today.
std::string PerfectAttendanceCaption(RunState& rs);
// The clipboard copy: the first line ends LF CR, every other line CR.
std::string PerfectClipboardText(const std::string& firstLine, const std::vector<std::string>& lines);
std::string PerfectAttendanceHelp();
inline constexpr const char* ClipboardSentText =
    "This list has been sent to Windows Clipboard.  You can paste it into many word processor programs - WordPad, for "
    "example.";

// The page break of the attendance prints: a new page with the title, " - Page " and the page
// number centred in bold, then an empty line.
void NewAttendancePage(RunState& rs, const std::string& title);

// The printed lists (job 45). False when the user cancelled.
bool PrintPerfectByClass(RunState& rs, const std::vector<std::string>& lines);
bool PrintPerfectAllClasses(RunState& rs, const std::vector<std::string>& names);

// The printed attendance record of one class (job 44) and its percentage text.
bool PrintClassAttendanceRecord(RunState& rs, int classNo, const ClassRecord& c, const AttendanceRecord& rec,
                                const AttendanceRoll& roll);
// present / (present + absent) x 100 as "#0.0", or "0" when both are 0.
std::string AttendancePercentage(int present, int absent);

// One student's attendance in every class: the lines as shown (entries `perLine` to a line).
std::vector<std::string> StudentAttendanceLines(int number, const std::string& name,
                                                const std::vector<ClassRecord>& classes,
                                                const std::vector<AttendanceRecord>& attendance, int perLine);
// The same on paper (job 46). False when the user cancelled.
bool PrintStudentAttendance(RunState& rs, int number, const std::string& name, const std::vector<ClassRecord>& classes,
                            const std::vector<AttendanceRecord>& attendance);

// The roster window's class list: (class number, item text).
std::vector<std::pair<int, std::string>> RosterClassItems(RunState& rs);

struct RosterOptions {
    bool phones = false;
    bool codes = false;
    bool dates = false;
    int month = 0;      // 1 to 12 when dates are wanted; 0 = none chosen
    int year = 0;       // the year of the month
};
// The ruled roster of each class, one print job each (job 11). False when nothing was printed
// (cancelled, or dates wanted without a month).
bool PrintRosters(RunState& rs, const std::vector<int>& classNos, const RosterOptions& options,
                  const AttendanceRoll& roll);

}  // namespace quill
