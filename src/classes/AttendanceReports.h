#pragma once
// The attendance reports: perfect attendance class by class and over all of a student's
// classes (shown, copied to the clipboard, printed), the printed attendance record of a class
// with its percentage, one student's attendance in every class, and the ruled roster sheets.
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classes/AttendanceGrid.h"
#include "classes/ClassDates.h"

namespace quill {

struct RunState;

// The lines of a report list, kept one after another in one block of text (a list of many
// thousand lines is built without a string of its own for each).
class ReportLines {
public:
    ReportLines() = default;
    ReportLines(std::initializer_list<std::string_view> lines) {
        for (std::string_view l : lines) add(l);
    }
    void reserve(std::size_t lines, std::size_t bytes) {
        ends_.reserve(lines);
        text_.reserve(bytes);
    }
    void add(std::string_view line) {
        text_.append(line);
        ends_.push_back(text_.size());
    }
    // A line made of several texts, one after another.
    void add(std::initializer_list<std::string_view> texts) {
        for (std::string_view t : texts) text_.append(t);
        ends_.push_back(text_.size());
    }
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t from = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(from, ends_[i] - from);
    }

    class Iter {
    public:
        Iter(const ReportLines* l, std::size_t i) : l_(l), i_(i) {}
        std::string_view operator*() const { return (*l_)[i_]; }
        Iter& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iter& o) const { return i_ == o.i_; }

    private:
        const ReportLines* l_;
        std::size_t i_;
    };
    Iter begin() const { return Iter(this, 0); }
    Iter end() const { return Iter(this, size()); }

    friend bool operator==(const ReportLines& a, const std::vector<std::string>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < b.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    friend std::ostream& operator<<(std::ostream& o, const ReportLines& l) {
        for (std::string_view line : l) o << "\n  \"" << line << "\"";
        return o;
    }

private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

// The class-by-class list: for each class whose second date slot holds a "/", one line per
// student with a "P" and no "A" in its dated columns (name 25, two blanks, day, time,
// description); a line of one blank before the next class after a class that listed someone.
ReportLines PerfectAttendanceByClass(RunState& rs, const std::vector<ClassRecord>& classes,
                                                  const std::vector<AttendanceRecord>& attendance,
                                                  const AttendanceRoll& roll);
// The trimmed names of the students with a "P" and nothing but "P" or blank in every dated
// column of every class they hold.
ReportLines PerfectAttendanceAllClasses(const std::vector<AttendanceRecord>& attendance,
                                                     const AttendanceRoll& roll);
// "Perfect Attendance as of " and today.
std::string PerfectAttendanceCaption(RunState& rs);
// The clipboard copy: the first line ends LF CR, every other line CR.
std::string PerfectClipboardText(const std::string& firstLine, const ReportLines& lines);
std::string PerfectAttendanceHelp();
inline constexpr const char* ClipboardSentText =
    "This list has been sent to Windows Clipboard.  You can paste it into many word processor programs - WordPad, for "
    "example.";

// The page break of the attendance prints: a new page with the title, " - Page " and the page
// number centred in bold, then an empty line.
void NewAttendancePage(RunState& rs, const std::string& title);

// The printed lists (job 45). False when the user cancelled.
bool PrintPerfectByClass(RunState& rs, const ReportLines& lines);
bool PrintPerfectAllClasses(RunState& rs, const ReportLines& names);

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
