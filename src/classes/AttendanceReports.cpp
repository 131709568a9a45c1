/*
 * Turns class and attendance records into lists of students with perfect attendance, one class's
 * mark sheet, one student's history and blank roll sheets, for the screen, the clipboard and the
 * printer. Record k of the class list and of the attendance list belong together and stand for
 * class k + 1. The perfect attendance lists are first collected as lines and printed from those
 * lines later; the other reports are laid out while they print. Print routines confirm the setup
 * first, return false when the user backs out, and share the printer and font settings held in the
 * run state.
 */
#include "classes/AttendanceReports.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "classes/ClassState.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "common/Sort.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

constexpr int N = AttendanceRecord::Slots;

// Pads on the left only and never cuts: width 3 gives "  7" for 7, but 1234 stays "1234" and
// pushes the rest of its line to the right.
std::string RightAligned(long v, std::size_t width) {
    std::string s = std::to_string(v);
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

char First(std::string_view mark) { return mark.empty() ? ' ' : mark[0]; }

// A date slot's leading number is above 0 ("MM/DD" read at once; anything else through Val).
bool DatedAboveZero(std::string_view date) {
    // Needs at least three characters, which a five-character slot has. "00/12" is not dated
    // because both leading digits are zero, "10/05" is, and "9/05" fails the two-digit test and is
    // left to Val.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digit(date[0]) && digit(date[1]) && date[2] == '/') return date[0] != '0' || date[1] != '0';
    return Val(date) > 0;
}

// Steps 1 to 3 of a print without the copies question: the job, its font and the font check.
bool BeginFontOnly(RunState& rs, int jobId, const std::string& font, double size) {
    rs.PrintJobId = jobId;
    rs.SuggestedFont = font;
    rs.SuggestedFontSize = size;
    if (ConfirmPrintFont(rs, PrintJobFont{jobId, font, size}) == AnsCancel) return false;
    // A missing font name or a zero size does not stop the print: the user is told and the
    // printer's own defaults are used. Only Cancel in the font question ends the job.
    if (RTrim(rs.PrintFont).empty() || rs.PrintFontSize == 0) {
        ShowFontProblem(rs);
        rs.PrintFont = rs.pf.printer.defaultFontName();
        rs.PrintFontSize = rs.pf.printer.defaultFontSize();
    }
    return true;
}

void UsePrintFont(RunState& rs) {
    rs.pf.printer.setFontName(rs.PrintFont);
    rs.pf.printer.setFontSize(rs.PrintFontSize);
}

double RoomLeft(Printer& p) { return p.scaleHeight() - p.currentY(); }

}  // namespace

namespace {

// What the first letters of a student slot's marks held over the date slots looked at.
enum : std::uint8_t { SawP = 1, SawA = 2, SawOther = 4 };

// For each student slot, what its marks began with over the given date slots. The marks of a
// date slot lie together: both bytes of all 55 marks are judged 16 at a time, and the first
// byte of each mark is what counts.
std::array<std::uint8_t, N> ScanMarks(const AttendanceRecord& a, const int* dates, int count) {
    typedef unsigned char Bytes16 __attribute__((vector_size(16)));
    // Seven steps of 16 bytes are needed because six would cover only 96 of the 110 bytes of a
    // date's marks.
    constexpr std::size_t Bytes = 2 * N, Steps = 7;   // 112 bytes: 110 and two of the next date
    Bytes16 seen[Steps] = {};
    alignas(16) unsigned char last[16 * Steps] = {};
    for (int i = 0; i < count; ++i) {
        const unsigned char* m = reinterpret_cast<const unsigned char*>(a.marksOfDate(dates[i]));
        if (dates[i] == N - 1) {   // the record's last bytes: judged from a copy, nothing read past them
            std::memcpy(last, m, Bytes);
            m = last;
        }
        for (std::size_t j = 0; j < Steps; ++j) {
            Bytes16 v;
            std::memcpy(&v, m + 16 * j, 16);
            // Each comparison yields a byte of all ones where it holds and zero elsewhere, so
            // masking it with a flag leaves just that flag. Bytes that are neither P, A nor blank
            // get SawOther, a small "p" included. The flags are or-ed over the dates, so a single
            // A stays visible whatever comes after it.
            const Bytes16 p = (Bytes16)(v == 'P'), x = (Bytes16)(v == 'A'), blank = (Bytes16)(v == ' ');
            seen[j] |= (p & static_cast<unsigned char>(SawP)) | (x & static_cast<unsigned char>(SawA)) |
                       (~(p | x | blank) & static_cast<unsigned char>(SawOther));
        }
    }
    unsigned char all[16 * Steps];
    std::memcpy(all, seen, sizeof all);
    std::array<std::uint8_t, N> out{};
    // The mark of slot s begins at byte 2 * s, so slot 54 reads byte 108. The second letters at
    // odd places and the two surplus bytes, 110 and 111, were judged but are dropped here. With no
    // dates given, every result is 0.
    for (int s = 0; s < N; ++s) out[static_cast<std::size_t>(s)] = all[2 * s];
    return out;
}

}  // namespace

// A student is listed for a class when at least one mark begins with P and none with A. Other
// letters do no harm here, unlike in PerfectAttendanceAllClasses, where they disqualify.
ReportLines PerfectAttendanceByClass(RunState& rs, const std::vector<ClassRecord>& classes,
                                                  const std::vector<AttendanceRecord>& attendance,
                                                  const AttendanceRoll& roll) {
    ReportLines lines;
    bool previousAdded = false;
    const std::size_t count = std::min(classes.size(), attendance.size());
    // A line is 25 characters of name, 2 blanks and fields of 4, 14 and 14, together 59, so 60 for
    // each slot also leaves room for the separating line.
    lines.reserve(count * (N + 1), count * N * 60);   // at most every slot of every class, a blank line after each
    std::array<int, N> dated{};
    for (std::size_t k = 0; k < count; ++k) {
        // The separator is added on reaching the next class, even if that class then contributes
        // nothing; a last class with lines gets none after it.
        if (previousAdded) lines.add(" ");
        previousAdded = false;
        const AttendanceRecord& a = attendance[k];
        // Only the second date slot is tested, and only for a slash in third place. The default
        // "00/00" passes this test; a slot of five blanks does not, and the whole class is passed
        // over.
        if (a.ClassDates[1][2] != '/') continue;
        int n = 0;
        // Any text but "00/00" makes a column count here, while the list over all classes asks for
        // a leading number above zero through DatedAboveZero.
        for (int d = 0; d < N; ++d)
            if (a.ClassDates[static_cast<std::size_t>(d)] != "00/00") dated[static_cast<std::size_t>(n++)] = d;
        const std::array<std::uint8_t, N> seen = ScanMarks(a, dated.data(), n);
        const ClassRecord& c = classes[k];
        std::string classPart;   // the class's part of each line, built once
        for (int s = 0; s < N; ++s) {
            const int number = a.StudentRows[static_cast<std::size_t>(s)];
            if (number <= 0) continue;
            const std::uint8_t m = seen[static_cast<std::size_t>(s)];
            if (!(m & SawP) || (m & SawA)) continue;
            if (classPart.empty())
                classPart = "  " + PadField(c.ClassDay, 4) + PadField(c.ClassTime, 14) + PadField(c.Description, 14);
            const long place = roll.placeOf(number);
            // The name must live until the line has been added, because shown only points into it.
            // The lookup is made only for numbers missing from the roll, since it can bring up
            // messages.
            const std::string name = place >= 0 ? std::string() : GetStudentName(rs, roll, number).name;
            const std::string_view shown = place >= 0 ? roll.name30(static_cast<std::size_t>(place)) : std::string_view(name);
            constexpr std::string_view Blanks = "                         ";   // 25
            // A roll name has 30 characters and is cut to 25. "No Such Student 1234" has 20 and
            // gets 5 blanks, so the class columns stay aligned.
            lines.add({shown.substr(0, 25), Blanks.substr(0, 25 - std::min<std::size_t>(shown.size(), 25)), classPart});
            previousAdded = true;
        }
    }
    return lines;
}

// Works like a counting sort: the slots of all classes are grouped by student number, so each
// student of the roll finds their own slots without a search through every record. The names come
// out in roll order.
ReportLines PerfectAttendanceAllClasses(const std::vector<AttendanceRecord>& attendance,
                                                     const AttendanceRoll& roll) {
    // Each student slot of each class judged once: what its marks began with over the dated
    // columns (a date whose leading number is above 0) of its class.
    struct Row {
        // Counted from 0, so class number c is matched as c - 1.
        std::uint32_t classIndex;
        std::uint8_t seen;
    };
    constexpr int Numbers = 65536;   // every 16-bit student number, less 32768 first
    // The extra entry lets the group of a key run from start[key] up to, but not including,
    // start[key + 1], even for the highest number. Number 12 has key 32780 and is counted in
    // start[32781], one place up, so that the running sums turn counts into starting places.
    std::vector<std::uint32_t> start(Numbers + 1, 0);
    for (const AttendanceRecord& a : attendance)
        for (int s = 0; s < N; ++s) ++start[static_cast<std::size_t>(a.StudentRows[static_cast<std::size_t>(s)] + 32768) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    // The slots grouped by the student number they carry.
    std::vector<Row> rows(start.back());
    // These are moving write positions; start itself must stay unchanged because the lookup below
    // still needs the group bounds.
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    std::array<int, N> dated{};
    for (std::size_t k = 0; k < attendance.size(); ++k) {
        const AttendanceRecord& a = attendance[k];
        int n = 0;
        for (int d = 0; d < N; ++d)
            if (DatedAboveZero(a.ClassDates[static_cast<std::size_t>(d)])) dated[static_cast<std::size_t>(n++)] = d;
        // No dated column: the class's slots count for nothing.
        const std::array<std::uint8_t, N> seen = ScanMarks(a, dated.data(), n);
        for (int s = 0; s < N; ++s) {
            const std::size_t key = static_cast<std::size_t>(a.StudentRows[static_cast<std::size_t>(s)] + 32768);
            // Bit 8 records that the class has a dated column at all, which tells a student with
            // only blank marks (8) from a class without dates (0).
            rows[next[key]++] = Row{static_cast<std::uint32_t>(k), n > 0 ? static_cast<std::uint8_t>(seen[static_cast<std::size_t>(s)] | 8) : std::uint8_t{0}};
        }
    }
    ReportLines names;
    for (std::size_t place = 0; place < roll.size(); ++place) {
        const int number = roll.numberAt(place);
        // Slots hold 16-bit numbers, so a number outside that range cannot occur in a record and
        // would index past the table.
        if (number < -32768 || number > 32767) continue;
        const std::size_t key = static_cast<std::size_t>(number + 32768);
        const std::uint32_t from = start[key], to = start[key + 1];
        if (from == to) continue;
        std::uint8_t all = 0;   // 8: some dated column was looked at
        // Only classes in the student's present schedule count; marks left in other classes are
        // ignored. A student in two slots of one class has both taken together.
        for (const int c : roll.classesAt(place)) {
            if (c > static_cast<int>(attendance.size())) continue;
            for (std::uint32_t r = from; r < to; ++r)
                if (rows[r].classIndex == static_cast<std::uint32_t>(c - 1)) all |= rows[r].seen;
        }
        // The flags of all classes are judged as one. P in class 3 gives 9, P and A in class 7
        // gives 11, and together they make 11, which holds SawA and keeps the name off the list. A
        // class with blank marks adds only 8 and spoils nothing.
        if ((all & 8) && (all & SawP) && !(all & (SawA | SawOther))) names.add(roll.trimmedName(place));
    }
    return names;
}

std::string PerfectAttendanceCaption(RunState& rs) {
    return "Perfect Attendance as of " + FormatDate(rs.pf.clock.today(), rs.DateFormat);
}

std::string PerfectClipboardText(const std::string& firstLine, const ReportLines& lines) {
    std::string out = firstLine + "\n\r";
    for (std::string_view l : lines) {
        out += l;
        out += "\r";
    }
    return out;
}

std::string PerfectAttendanceHelp() {
    return JoinLines({"1 Perfect Attendance Class Records",
                      "     This will let you know who has Perfect Attendance class-by-class.", "",
                      "2 Perfect Attendance ALL Classes",
                      "     This will list each student who has Perfect Attendance in all of the classes in",
                      "      which the student is enrolled.  For example:  If a student is in five classes,",
                      "      and has perfect attendance in all but one, she will not be on this list.", "",
                      "Both displays can be sent to Windows Clipboard to be pasted into many",
                      "word processing programs - WordPad, for example.  If you select Courier New",
                      "font, the format will look better."});
}

// Leaves the font alone, so callers set their own again afterwards. Bold goes on before the title
// is measured, since its width decides the centring, and a title wider than the page starts at the
// left edge.
void NewAttendancePage(RunState& rs, const std::string& title) {
    Printer& p = rs.pf.printer;
    p.newPage();
    p.setBold(true);
    const std::string line = title + " - Page " + std::to_string(p.page());
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(line)) / 2));
    p.print(line);
    p.setBold(false);
    p.print("");
}

namespace {
// Returns false only when the font question is cancelled. The completion message depends on the
// footer's result, but the return value does not.
bool PrintList(RunState& rs, const ReportLines& lines, const std::string& title, int column, int heights) {
    if (!BeginFontOnly(rs, 45, "Courier New", 10)) return false;
    PrintPageHeader(rs, title);
    UsePrintFont(rs);
    Printer& p = rs.pf.printer;
    // A line without a line break is one line high in the list's font.
    double oneLine = p.textHeight(std::string());
    std::string line;
    for (std::string_view text : lines) {
        line.assign(text);
        // The room is measured before the line is printed but acted on afterwards, so the line
        // always stays on the current page. With heights = 5, the page turns when fewer than five
        // lines fitted, this one included.
        const double room = RoomLeft(p);
        p.printAtColumn(column, line);
        if (room < heights * (line.find('\n') == std::string::npos ? oneLine : p.textHeight(line))) {
            NewAttendancePage(rs, title);
            UsePrintFont(rs);
            // The height is measured again once the list's font is back in force after the page
            // title.
            oneLine = p.textHeight(std::string());
        }
    }
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
    return true;
}
}  // namespace

bool PrintPerfectByClass(RunState& rs, const ReportLines& lines) {
    return PrintList(rs, lines, "Perfect Attendance Report", 20, 5);
}

bool PrintPerfectAllClasses(RunState& rs, const ReportLines& names) {
    return PrintList(rs, names, "Perfect Attendance ALL CLASSES", 40, 3);
}

// Only P and A marks enter the calculation: 18 present and 2 absent give "90.0". Without any such
// mark the division is avoided and the result is "0".
std::string AttendancePercentage(int present, int absent) {
    if (present + absent == 0) return "0";
    return FormatNumber(100.0 * present / (present + absent), "#0.0");
}

namespace {
// Each form is laid out for 25 characters so that the marks after it stand under their dates. A
// star tells a student no longer in the roll; a log entry is split at ", No." so that the name
// gets 15 characters and the number follows it.
std::string ClassRecordLabel(RunState& rs, const AttendanceRoll& roll, int number) {
    const RowStudent who = GetStudentName(rs, roll, number);
    if (who.student) return PadField(who.student->Name, 30).substr(0, 24) + " ";
    if (!who.inLog) return PadField(" * " + who.name + " ", 25);
    const auto at = who.name.find(", No.");
    const std::string name = at == std::string::npos ? who.name.substr(0, 19) : who.name.substr(0, at);
    const std::string rest = at == std::string::npos ? std::string() : who.name.substr(at + 1, 22);
    return PadField("*" + PadField(name, 15) + " " + rest, 25);
}
}  // namespace

bool PrintClassAttendanceRecord(RunState& rs, int classNo, const ClassRecord& c, const AttendanceRecord& rec,
                                const AttendanceRoll& roll) {
    if (!BeginReport(rs, 44, "Courier New  or  Condensed", 8)) return false;
    const int h = std::max(rs.HorizontalNudge, -3);
    const std::string title = "Attendance Record - Class " + std::to_string(classNo);
    PrintPageHeader(rs, title);
    Printer& p = rs.pf.printer;
    p.setBold(true);
    UsePrintFont(rs);
    // The labels, looked up once.
    std::vector<std::pair<int, std::string>> rows;
    for (int s = 0; s < N; ++s)
        if (rec.StudentRows[static_cast<std::size_t>(s)] > 0)
            rows.emplace_back(s, ClassRecordLabel(rs, roll, rec.StudentRows[static_cast<std::size_t>(s)]));
    // Date columns are printed in blocks, one below the other, with the full set of students
    // repeated under each. The smaller size 8 gets 15 columns a block, any other size 17.
    const int block = rs.PrintFontSize == 8 ? 15 : 17;
    int present = 0, absent = 0;
    auto dated = [&](int d) { return rec.ClassDates[static_cast<std::size_t>(d)] != "00/00"; };
    for (int start = 0; start < N;) {
        const int end = std::min(start + block, N);   // columns start .. end - 1
        // Labels start at column h + 4 and take 25, so marks begin at column h + 29, just after h
        // + 28 blanks. The lower limit of -3 for h puts the label in column 1.
        std::string heading(static_cast<std::size_t>(std::max(0, h + 28)), ' ');
        for (int d = start; d < end; ++d)
            if (dated(d)) {
                heading.append(rec.ClassDates[static_cast<std::size_t>(d)]);
                heading += " ";
            }
        p.print(heading);
        for (const auto& [s, label] : rows) {
            std::string line = label;
            for (int d = start; d < end; ++d) {
                if (!dated(d)) continue;
                const std::string_view m = rec.mark(s, d);
                line.append(m);
                // Two letters and four blanks make 6 characters, the same as a date of five and
                // its blank in the heading.
                line += "    ";
                // Other letters and blanks count as neither, so they do not lower the percentage.
                // The totals run on through all blocks and include deleted students.
                if (First(m) == 'A') ++absent;
                else if (First(m) == 'P') ++present;
            }
            p.printAtColumn(std::max(1, h + 4), line);
        }
        // An undated first column in the next block ends the report, so dates are expected to be
        // filled from the front without a gap of that kind.
        if (end >= N || !dated(end)) break;
        p.print("");
        // With 17 columns a block the ends fall at 17, 34, 51 and 55. More than 22 students fill a
        // page with two blocks, 13 to 22 with three, and smaller classes get no page turn here.
        if ((end == 34 && c.Enrolled > 22) || (end == 51 && c.Enrolled >= 13 && c.Enrolled <= 22)) {
            NewAttendancePage(rs, title);
            p.setBold(true);
            UsePrintFont(rs);
        }
        start = end;
    }
    p.print("");
    p.printAtColumn(std::max(1, h + 4), RTrim(c.ClassDay) + " " + RTrim(c.ClassTime) + " " + RTrim(c.Description) + " " +
                                            RTrim(c.Teacher) + "  " + AttendancePercentage(present, absent) +
                                            "% Attendance  (* = Deleted Student)");
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
    return true;
}

namespace {
// Each class holding the student: its heading and entries.
struct StudentClassEntries {
    std::string heading;
    std::vector<std::string> entries;
};
// The student is looked for in every slot, so a number standing twice in a class gives two
// results. Blank marks are listed too, as long as their date counts.
std::vector<StudentClassEntries> StudentEntries(int number, const std::vector<ClassRecord>& classes,
                                                const std::vector<AttendanceRecord>& attendance, bool printed) {
    std::vector<StudentClassEntries> out;
    const std::size_t count = std::min(classes.size(), attendance.size());
    for (std::size_t k = 0; k < count; ++k) {
        const AttendanceRecord& a = attendance[k];
        const ClassRecord& c = classes[k];
        for (int s = 0; s < N; ++s) {
            if (a.StudentRows[static_cast<std::size_t>(s)] != number) continue;
            StudentClassEntries e;
            // The printed heading is underlined, so its description is trimmed to keep the line
            // from running on under blanks.
            e.heading = "Class " + std::to_string(k + 1) + PadField(c.ClassDay, 4) + ", " + PadField(c.ClassTime, 14) +
                        (printed ? RTrim(c.Description) : PadField(c.Description, 14));
            for (int d = 0; d < N; ++d)
                if (DatedAboveZero(a.ClassDates[static_cast<std::size_t>(d)]))
                    e.entries.push_back(std::string(a.ClassDates[static_cast<std::size_t>(d)]) + ":" + std::string(a.mark(s, d)) + "  ");
            out.push_back(std::move(e));
        }
    }
    return out;
}
}  // namespace

// perLine must be above 0, since it is used as a divisor. With perLine 6, 14 entries give lines of
// 6, 6 and 2; a student in no class gives the name line alone.
std::vector<std::string> StudentAttendanceLines(int number, const std::string& name,
                                                const std::vector<ClassRecord>& classes,
                                                const std::vector<AttendanceRecord>& attendance, int perLine) {
    std::vector<std::string> lines{std::to_string(number) + " " + PadField(name, 30)};
    for (const auto& e : StudentEntries(number, classes, attendance, false)) {
        lines.push_back("");
        lines.push_back("  " + e.heading);
        std::string line;
        for (std::size_t i = 0; i < e.entries.size(); ++i) {
            line += e.entries[i];
            if ((i + 1) % static_cast<std::size_t>(perLine) == 0) {
                lines.push_back("    " + RTrim(line));
                line.clear();
            }
        }
        if (!line.empty()) lines.push_back("    " + RTrim(line));
    }
    return lines;
}

bool PrintStudentAttendance(RunState& rs, int number, const std::string& name, const std::vector<ClassRecord>& classes,
                            const std::vector<AttendanceRecord>& attendance) {
    if (!BeginFontOnly(rs, 46, "Courier New  or  Condensed", 8)) return false;
    const int h = std::max(rs.HorizontalNudge, 0);
    PrintPageHeader(rs, "Attendance Record - " + std::to_string(number) + " " + RTrim(name));
    UsePrintFont(rs);
    // The callback may be unset, so it is tested before the call.
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    Printer& p = rs.pf.printer;
    for (const auto& e : StudentEntries(number, classes, attendance, true)) {
        p.print("");
        p.print("");
        p.setCurrentX(h * 50 + 275);
        p.setUnderline(true);
        p.print(e.heading);
        p.setUnderline(false);
        std::string line;
        for (std::size_t i = 0; i < e.entries.size(); ++i) {
            line += e.entries[i];
            // The second condition prints the remainder: 20 entries come out as 9, 9 and 2. Each
            // entry is about 10 characters, such as "09/14:P" with its blanks.
            if ((i + 1) % 9 == 0 || i + 1 == e.entries.size()) {
                p.setCurrentX(h * 50 + 400);
                p.print(line);
                line.clear();
            }
        }
    }
    p.print("");
    PrintFooterAndEnd(rs);
    return true;
}

// The class number travels beside its text, so a choice still leads to the right class after
// sorting.
std::vector<std::pair<int, std::string>> RosterClassItems(RunState& rs) {
    auto& all = LoadedClasses(rs);
    std::vector<std::pair<std::string, int>> lines;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ClassRecord& c = all[i];
        const int number = static_cast<int>(i + 1);
        // The first 6 characters are the sort key and a blank; they serve the sort and are cut off
        // before anything is shown. The blank before a count of zero or more stands where a minus
        // sign would.
        std::string line = PadField(c.SortKey, 5) + " " + RightAligned(number, 3) + " " + PadField(c.ClassDay, 4) +
                           PadField(c.ClassTime, 14) + PadField(c.Description, 14) + " " + PadField(c.Teacher, 18) +
                           (c.Enrolled < 0 ? "" : " ") + std::to_string(c.Enrolled) + (c.isClosed() ? "*" : "");
        // The word is looked for in the whole line, in any case, so it hides the class whichever
        // field holds it.
        if (FindNoCase(line, "Deleted") != std::string::npos) continue;
        // Guards the fixed table only; a class with a higher number is still offered in the list.
        if (number <= ClassState::MaxClassNumber)
            ClassData(rs).ClassListText[static_cast<std::size_t>(number)] = line.substr(6, 75);
        lines.emplace_back(line, number);
    }
    if (rs.settingNumber(Setting::ClassListOrder) == 1) SortArray(lines);
    std::vector<std::pair<int, std::string>> out;
    for (auto& [line, number] : lines) out.emplace_back(number, line.substr(6, 58));
    return out;
}

namespace {
constexpr double RuleLeft = 490, RuleRight = 10850;

// The ten lines stand at 4100, 4850 and so on up to 10850, which is also the right end of the
// horizontal rules. Call it after the last row of a page, when the current position marks the
// bottom of the table.
void ColumnLines(RunState& rs, Printer& p) {
    // Drawn upward from the current position, which stays where it was, so that what
    // follows prints below the rows rather than over the heading.
    const double top = rs.VerticalNudge * 90 + 1420, y = p.currentY();
    for (int i = 0; i < 10; ++i) {
        const double x = 4100 + 750 * i;
        p.line(x, y, x, top);
    }
    p.setCurrentY(y);
    p.setCurrentX(0);
}
void RuleAcross(Printer& p, double dy = 0) { p.line(RuleLeft, p.currentY() + dy, RuleRight, p.currentY() + dy); }
}  // namespace

bool PrintRosters(RunState& rs, const std::vector<int>& classNos, const RosterOptions& o, const AttendanceRoll& roll) {
    Printer& p = rs.pf.printer;
    rs.PrintJobId = 11;
    const bool askCopies = rs.settingNumber(Setting::CopiesOrientationOff) == 0;
    if (!ConfirmCopiesSetup(rs)) return false;
    // Checked before the busy state is set, so this early return has nothing to undo.
    if (o.dates && (o.month < 1 || o.month > 12)) {
        ShowEntryProblem(rs, JoinLines({"You must select a month by scrolling", "then clicking your choice",
                                        "so that it is highlighted."}));
        return false;
    }
    rs.ui().setBusy(true);
    p.setLineWidth(2);
    auto& classes = LoadedClasses(rs);
    const int h = std::max(rs.HorizontalNudge, -2);
    for (int classNo : classNos) {
        if (classNo < 1 || classNo > static_cast<int>(classes.size())) continue;
        const ClassRecord& c = classes[static_cast<std::size_t>(classNo - 1)];
        if (askCopies) ApplyPrinterSetup(rs);
        const std::string title = "Attendance-" + std::to_string(classNo) + " " + RTrim(c.ClassDay) + " " +
                                  RTrim(c.ClassTime) + " " + RTrim(c.Description) + " " + RTrim(c.Teacher) + " " +
                                  RTrim(c.Room);
        const bool hasStudents = c.Enrolled > 0;
        auto heading = [&] {
            PrintPageHeader(rs, title);
            p.setFontName("Courier New");
            p.setFontSize(10);
        };
        p.setFontName("Courier New");
        p.setFontSize(10);
        if (hasStudents) {
            WeekdayDates dates{};
            // The weekday is passed as the first three letters of the class day.
            if (o.dates) dates = GetWeekdayDates(o.month, RTrim(c.ClassDay).substr(0, 3), o.year);
            heading();
            p.print("");
            p.print("");
            p.setBold(true);
            RuleAcross(p, 5);
            if (o.dates) {
                // The dates go one row above the current position, each 30 units right of its
                // column line, and the position is then put back so the first student row is not
                // shifted.
                const double y = p.currentY() - 240;
                for (std::size_t i = 0; i < dates.size(); ++i) {
                    p.setCurrentY(y);
                    p.setCurrentX(4130 + 750.0 * static_cast<double>(i));
                    p.print(dates[i], false);
                }
                p.setCurrentY(y + 240);
                p.setCurrentX(0);
            }
        }
        int counted = 0;
        // Takes the room measured before the row was printed, but runs after its rule is drawn,
        // because the column lines must reach down to that last row before the page is left.
        auto pageRule = [&](double room, const std::string& line) {
            if (room >= 5 * p.textHeight(line)) return;
            ColumnLines(rs, p);
            p.newPage();
            p.setBold(true);
            const std::string head = title + " - Page " + std::to_string(p.page());
            p.setCurrentY(rs.VerticalNudge * 90 + 365);
            p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(head)) / 2));
            p.print(head);
            p.print("");
            p.print("");
            p.print("");
            RuleAcross(p);
        };
        if (!hasStudents) {
            for (int r = 0; r < 25; ++r) {
                p.print("");
                const double room = RoomLeft(p);
                p.printAtColumn(std::max(1, h + 5), "  ");
                RuleAcross(p);
                pageRule(room, "  ");
            }
        } else {
            // Rows come from the students' own schedules, while the enrolled count only decided
            // between a filled and an empty sheet, so counted can differ from it.
            for (const AttendanceStudent& st : roll.byName()) {
                if (!st.takes(classNo)) continue;
                p.print("");
                const double room = RoomLeft(p);
                std::string line;
                if (o.codes) {
                    const std::string codes = PadField(st.Codes, 4);
                    // Codes beginning with "%" are replaced by four blanks, not left out. 19 + 1 +
                    // 4 + 1 + 5 makes 30 characters, as does 24 + 1 + 5 without codes, so the
                    // numbers end in the same column.
                    line = st.Name.substr(0, 19) + " " + (codes[0] == '%' ? std::string(4, ' ') : codes) + " " +
                           RightAligned(st.Number, 5);
                } else {
                    line = PadField(st.Name, 30).substr(0, 24) + " " + RightAligned(st.Number, 5);
                }
                p.printAtColumn(std::max(1, h + 5), line);
                if (o.phones) p.printAtColumn(std::max(1, h + 5), PadField(st.Phone1, 12) + "  " + PadField(st.Phone2, 12));
                RuleAcross(p);
                ++counted;
                pageRule(room, line);
            }
        }
        // Empty rows carry the table down the page at the same pitch as the student rows: two
        // lines, or three with phones. The column lines come after them so that they span these
        // rows as well.
        while (p.currentY() < 13500) {
            p.print("");
            p.print("");
            if (o.phones) p.print("");
            RuleAcross(p);
        }
        ColumnLines(rs, p);
        p.printAtColumn(std::max(1, h + 5), " " + std::to_string(counted) + " students this printout.");
        PrintFooterAndEnd(rs);
    }
    // Busy is switched off before the closing message, which appears even if every class number
    // was out of range.
    rs.ui().setBusy(false);
    ShowOperationCompleted(rs);
    return true;
}

}  // namespace quill
