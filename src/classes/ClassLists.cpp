/*
 * Turns the class records and the comment list into display rows, and shows, sorts, prints or
 * exports them. The free functions are the row work: they filter records into rows, collect the
 * choices for a pick list, and format lines for grid, paper, file and clipboard. ClassListRun
 * drives them: a request reloads the class file, then either shows a grid at once or fills Picks
 * and sets PickMode, and pick() later finishes the job from that mode. Sorting and the exports
 * work on the Rows left by the last grid, so a grid must be shown first. The two fixed printed
 * lists bypass Rows and format the records directly.
 */
#include "classes/ClassLists.h"

#include <algorithm>
#include <set>

#include "classes/ClassComments.h"
#include "classes/ClassState.h"
#include "classes/WeeklySchedule.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {
// Line feed first, then carriage return: the row ending of the clipboard texts. The exported file
// is joined with JoinLinesCrLf instead, so the two endings are not interchangeable.
constexpr const char* LFCR = "\n\r";
constexpr const char* ClipboardTitle = "ClipBoard Request Confirmation";

std::string Fixed(const std::string& s, std::size_t width) { return PadField(s, width); }
}  // namespace

// Columns follow the order of ClassListHeadings(). Any number outside 0 to 7 gives Comments, so
// callers check the range themselves. Room and Enrolled have no column; they serve the exports and
// the totals.
const std::string& ClassListRow::cell(int column) const {
    switch (column) {
    case 0: return Code;
    case 1: return No;
    case 2: return Day;
    case 3: return Time;
    case 4: return Description;
    case 5: return Teacher;
    case 6: return Studio;
    case 7: return Size;
    default: return Comments;
    }
}

const std::array<const char*, ClassListRow::Columns>& ClassListHeadings() {
    static const std::array<const char*, ClassListRow::Columns> h = {
        "Code", "No.", "Day", "Time", "Description", "Teacher", "Studio", "Size", "Comments"};
    return h;
}

// Gives the class's comment trimmed, or nothing when its index is 0, negative or past the end of
// the loaded list, so a stale index in a record cannot read outside the list.
std::string ClassCommentText(const ClassRecord& c, const ClassCommentList& comments) {
    const int index = c.commentIndex();
    if (index <= 0 || index >= static_cast<int>(comments.size())) return {};
    std::string text = Trim(comments[static_cast<std::size_t>(index)]);
    // An entry beginning with "Scro" counts as no comment in the rows built here.
    if (text.rfind("Scro", 0) == 0) return {};
    return text;
}

// Pads the fields to fixed widths so that the columns line up in a fixed-pitch font and the
// printed and exported lines can simply join them.
ClassListRow MakeClassListRow(const ClassRecord& c, const ClassCommentList& comments, bool allClasses) {
    ClassListRow r;
    r.Code = c.SortKey;
    r.No = RightAlign(std::to_string(c.number()), 3);
    r.Day = Fixed(c.ClassDay, 4);
    r.Time = Fixed(c.ClassTime, 14);
    r.Description = Fixed(c.Description, 14);
    r.Teacher = Fixed(c.Teacher, 18);
    const std::string room = Fixed(c.Room, 9);
    // The grid shows just the last three characters of the nine-wide room: "Studio 12" gives "
    // 12". The subtraction needs a padded room of at least three characters, or the unsigned
    // position would wrap.
    r.Studio = room.substr(room.size() - 3);
    r.Room = room;
    r.Enrolled = c.Enrolled;
    // An empty class reads "00" in the master list but stays blank in the filtered lists;
    // allClasses makes no other difference to a row.
    if (c.Enrolled == 0) r.Size = allClasses ? "00" : "  ";
    else r.Size = RightAlign(std::to_string(c.Enrolled), 2);
    r.Comments = ClassCommentText(c, comments);
    r.Closed = c.isClosed();
    return r;
}

namespace {
// Shared filter behind the list functions: drops deleted records before asking `keep`, and leaves
// the rest in the order of the class file.
template <class Keep>
std::vector<ClassListRow> Select(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                 bool allClasses, Keep keep) {
    std::vector<ClassListRow> rows;
    for (const ClassRecord& c : classes)
        if (!c.isDeleted() && keep(c)) rows.push_back(MakeClassListRow(c, comments, allClasses));
    return rows;
}
}  // namespace

std::vector<ClassListRow> AllClassRows(const std::vector<ClassRecord>& classes, const ClassCommentList& comments) {
    return Select(classes, comments, true, [](const ClassRecord&) { return true; });
}

// Finds the text anywhere in the description, with both sides upper-cased, so "tap" finds
// "Beginning Tap". An empty text would match every class; askDescription() returns before that can
// happen.
std::vector<ClassListRow> RowsByDescription(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                            std::string_view text) {
    const std::string wanted = ToUpper1252(text);
    return Select(classes, comments, false, [&](const ClassRecord& c) {
        return ToUpper1252(c.Description).find(wanted) != std::string::npos;
    });
}

std::vector<ClassListRow> RowsByStudio(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                       std::string_view room) {
    const std::string wanted = Trim(room);
    return Select(classes, comments, false, [&](const ClassRecord& c) { return Trim(c.Room) == wanted; });
}

// Compares trimmed but case-sensitive, which suits the names from TeacherPicks(), since those are
// trimmed copies of the same field.
std::vector<ClassListRow> RowsByTeacher(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                        std::string_view teacher) {
    const std::string wanted = Trim(teacher);
    return Select(classes, comments, false, [&](const ClassRecord& c) { return Trim(c.Teacher) == wanted; });
}

std::vector<ClassListRow> RowsByComment(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                        int commentIndex, std::string_view commentText) {
    auto rows = Select(classes, comments, false,
                       [&](const ClassRecord& c) { return c.commentIndex() == commentIndex; });
    // Overwrites the text on each row, because every row here carries the picked comment. It also
    // fills in a "Scro" comment, which ClassCommentText() would have left blank.
    for (auto& r : rows) r.Comments = Trim(commentText);
    return rows;
}

namespace {
bool LessNoCase(const std::string& a, const std::string& b) { return ToUpper1252(a) < ToUpper1252(b); }

// Collects each non-blank value of one field once, from classes that are not deleted. Duplicates
// are judged by exact case, so "Smith" and "SMITH" are both offered, and each then lists its own
// classes. The final sort ignores case, and being stable it keeps such pairs in file order.
std::vector<std::string> DistinctSorted(const std::vector<ClassRecord>& classes,
                                        std::string (*field)(const ClassRecord&)) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const ClassRecord& c : classes) {
        if (c.isDeleted()) continue;
        std::string v = Trim(field(c));
        if (!v.empty() && seen.insert(v).second) out.push_back(v);
    }
    std::stable_sort(out.begin(), out.end(), LessNoCase);
    return out;
}
}  // namespace

std::vector<std::string> StudioPicks(const std::vector<ClassRecord>& classes) {
    return DistinctSorted(classes, [](const ClassRecord& c) { return c.Room; });
}

std::vector<std::string> TeacherPicks(const std::vector<ClassRecord>& classes) {
    return DistinctSorted(classes, [](const ClassRecord& c) { return c.Teacher; });
}

// Offers entries 1 to 52 that are not empty; entry 0 means no comment. Skipping the empty ones
// shifts positions, so each pick carries its real index: with only 1 and 3 filled, the second pick
// has index 3.
std::vector<CommentPick> CommentPicks(const ClassCommentList& comments) {
    std::vector<CommentPick> out;
    for (int i = 1; i <= 52 && i < static_cast<int>(comments.size()); ++i)
        if (!comments[static_cast<std::size_t>(i)].empty()) out.push_back({comments[static_cast<std::size_t>(i)], i});
    return out;
}

// Compares cells as text without regard to case. Class numbers still come out in order because
// they are right-aligned to three places, "  9" before " 10". The stable sort keeps the earlier
// order among equals, so sorting by time and then by teacher leaves each teacher's classes in time
// order.
void SortClassRows(std::vector<ClassListRow>& rows, int column) {
    std::stable_sort(rows.begin(), rows.end(), [column](const ClassListRow& a, const ClassListRow& b) {
        return LessNoCase(a.cell(column), b.cell(column));
    });
}

// Uses the full room, not the shortened Studio cell, and marks a closed class with a trailing "*".
std::string WordProcessingRow(const ClassListRow& r) {
    std::string s = r.No + " " + r.Day + " " + r.Time + " " + r.Description + " " + r.Teacher + " " + r.Room + " " +
                    r.Size + " " + r.Comments;
    if (r.Closed) s += "*";
    return s + LFCR;
}

// Eight cells in the order the clipboard message of listAll() describes; change both together. The
// number and size go in as numbers, the others as text, and the closed mark is not carried over.
std::string SpreadsheetRow(const ClassListRow& r) {
    return SheetRow(SheetTab)
               .number(r.No)
               .text(r.Day)
               .text(r.Time)
               .text(r.Description)
               .text(r.Teacher)
               .text(r.Room)
               .number(r.Size)
               .text(r.Comments)
               .str() +
           LFCR;
}

namespace {
// Starts at column 1, so the sort key in column 0 never reaches paper or file. `afterNumber` is
// extra space behind the class number, the one difference between the printed line and the file
// line.
std::string GridLine(const ClassListRow& r, const std::string& afterNumber) {
    std::string s;
    for (int col = 1; col < ClassListRow::Columns; ++col) {
        s += "  " + r.cell(col);
        if (col == 1) s += afterNumber;
    }
    return s;
}
}  // namespace

std::string GridPrintLine(const ClassListRow& r) { return GridLine(r, "     "); }
std::string GridFileLine(const ClassListRow& r) { return GridLine(r, " "); }

std::string GridFileText(const std::string& title, const std::string& date, const std::vector<ClassListRow>& rows) {
    std::vector<std::string> lines{title + " - " + date, ""};
    for (const auto& r : rows) lines.push_back(GridFileLine(r));
    return JoinLinesCrLf(lines);
}

// Writes a heading, a spacer row and the rows in their present order, so a sort made on the grid
// carries over. Each data cell, the last included, is followed by a tab.
std::string GridClipboardText(const std::vector<ClassListRow>& rows) {
    std::string s = std::string("No\tDay\t Time\tDescription\tTeacher\tStudio\tSize\tComments") + LFCR;
    s += std::string(" \t \t \t \t \t \t \t ") + LFCR;
    for (const auto& r : rows) {
        // the class number (column 1) and the number of students (column 7) are numbers
        for (int col = 1; col < ClassListRow::Columns; ++col)
            s += (col == 1 || col == 7 ? SheetNumber(r.cell(col), SheetTab) : SheetText(r.cell(col), SheetTab)) + "\t";
        s += LFCR;
    }
    return s;
}

// Builds a file name from a grid title by dropping characters instead of replacing them: "List of
// TAP/JAZZ Classes" becomes "List of TAPJAZZ Classes". Titles that differ only in dropped
// characters therefore share one file. Leading dots and spaces go too, and a title with nothing
// left becomes "Class List".
std::string SafeFileName(std::string_view title) {
    std::string out;
    for (char ch : title) {
        // Plain char may be signed; without this cast the accented Windows-1252 letters from 0xC0
        // up would be negative and fail the range test. 0xD7 and 0xF7 are the multiplication and
        // division signs in that range.
        const auto u = static_cast<unsigned char>(ch);
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                            (u >= 0xC0 && u != 0xD7 && u != 0xF7);
        if (letter || std::string_view(" -_.,()&'").find(ch) != std::string_view::npos) out += ch;
    }
    std::size_t start = 0;
    while (start < out.size() && (out[start] == '.' || out[start] == ' ')) ++start;
    out = Trim(out.substr(start));
    if (out.empty()) out = "Class List";
    return out;
}

std::filesystem::path GridFilePath(const std::filesystem::path& locationFolder, const std::string& title) {
    return locationFolder / (SafeFileName(title) + ".txt");
}

namespace {
// Keeps the count two wide so the brackets line up: 7 students give "  ( 7)", a closed class of 12
// gives "  (12)*", and an empty class has blanks inside.
std::string CountInBrackets(const ClassRecord& c) {
    std::string count = c.Enrolled == 0 ? "  " : RightAlign(std::to_string(c.Enrolled), 2);
    return "  (" + count + ")" + (c.isClosed() ? "*" : "");
}
}  // namespace

// The first five characters are the sort key. printFixedList() sorts on them, takes the weekday
// from the first one and cuts all five off before printing, so this width and its substr(5) must
// change together.
std::string ChronologicalLine(const ClassRecord& c) {
    return Fixed(c.SortKey, 5) + Fixed(c.ClassNumber, 4) + "  " + Fixed(c.ClassTime, 14) + " " +
           Fixed(c.Description, 14) + " " + Fixed(c.Teacher, 18) + Fixed(c.Room, 9) + CountInBrackets(c);
}

std::string NumericalLine(const ClassRecord& c) {
    return Fixed(c.ClassNumber, 4) + " " + Fixed(c.ClassDay, 4) + " " + Fixed(c.ClassTime, 14) +
           Fixed(c.Description, 14) + " " + Fixed(c.Teacher, 18) + Fixed(c.Room, 9) + CountInBrackets(c);
}

// Day 1 is Monday. Anything outside 1 to 7 gives an empty name, which printFixedList() uses as its
// test for a key without a weekday.
std::string WeekdayName(int digit) {
    static const char* names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    return digit >= 1 && digit <= 7 ? names[digit - 1] : "";
}

// ---- texts --------------------------------------------------------------------------------

namespace ClassListTexts {

std::string ExportHelp() {
    return JoinLines({
        "When you see the Export this Grid menu option enabled, you will be able to:",
        "",
        "   1) Send the grid as displayed to your printer to print a hard copy.",
        "",
        "   2) Send the grid as displayed to a file.  You can import that file into most word",
        "       processing programs.",
        "       You can E-Mail that file as an attachment to students, or teachers.",
        "       You can copy that file to your Web Site, and display it there.",
        "",
        "       For example, you could send a teacher a schedule of all of her classes (attach the file",
        "       to an E-Mail).",
        "       You could list your class schedules by type of class on your web site.",
        "       There are many things you can do with these files!",
        "",
        "   3) Send the grid to Windows Clipboard in a tab-delimited format.",
        "       You can then import the list into most Word Processing, Database,",
        "       and Spreadsheet Programs.",
    });
}

std::string FileNotice(const std::string& year, int location, const std::string& fileName) {
    return "This grid will be sent to a file exactly as it is now displayed.  The file will be in the " + year +
           ",\r\nStudio " + std::to_string(location) + " folder.  The Filename will be: [" + fileName + "].\r\n\r\n" +
           "You can easily find it and display it's contents through the Quillastep Browse Operation.\r\n"
           "Go to Lists, Other Lists, then Browse.\r\n\r\n"
           "You can import this file into most word processing programs.  You can also E-Mail it as an attachment.";
}

std::string DescriptionPrompt() {
    return JoinLines({"Enter any part of the class description for which you want a list.", "",
                      "For example, enter [Tap] to display a list of all classes which have Tap in the description.",
                      "",
                      "(The search is NOT case sensitive.  So, you can enter [TAP] or [tap] or [Tap].)"});
}

}  // namespace ClassListTexts

// ---- the window's work --------------------------------------------------------------------

ClassListRun::ClassListRun(RunState& rs) : rs_(rs) {}

// Run at the start of each list request so that changes made in other windows show up.
// LoadClassComments() has to come before the copy, which is taken from the shared class data.
void ClassListRun::load() {
    classes_ = ReadAllClasses(rs_);
    LoadClassComments(rs_);
    comments_ = ClassData(rs_).ClassComments;
}

// Drops the grid and any pick in progress. The report title and the loaded classes stay until the
// next request replaces them.
void ClassListRun::openingOptions() {
    Rows.clear();
    GridShown = false;
    ExportEnabled = false;
    PickMode.clear();
    Picks.clear();
}

void ClassListRun::showGrid(std::string title, std::vector<ClassListRow> rows) {
    ExportEnabled = true;
    ReportTitle = std::move(title);
    Rows = std::move(rows);
    GridShown = true;
}

// Shows every class that is not deleted and, if asked, also puts the list on the clipboard. The
// clipboard is emptied first in all modes, even when nothing is to be copied.
void ClassListRun::listAll(ClipboardMode mode) {
    load();
    rs_.pf.clipboard.clear();
    showGrid("Master List of Classes", AllClassRows(classes_, comments_));
    if (mode == ClipboardMode::None) return;
    std::string text;
    for (const auto& r : Rows) text += mode == ClipboardMode::WordProcessing ? WordProcessingRow(r) : SpreadsheetRow(r);
    rs_.pf.clipboard.setText(text);
    if (mode == ClipboardMode::WordProcessing)
        rs_.ui().message("This grid has been sent to Windows ClipBoard formatted for word processing.",
                         MsgButtons::OK, MsgIcon::Information, ClipboardTitle);
    else
        rs_.ui().message(
            JoinLines({"This grid has been sent to Windows ClipBoard as a tab delimited file formatted for",
                       "a spreadsheet or a database application.", "",
                       "There are 8 cells (fields) corresponding to: 1) Class Number, 2) Day, 3) Time,",
                       "4) Description, 5) Teacher, 6) Studio, 7) Number of Students, and 8) Comments."}),
            MsgButtons::OK, MsgIcon::Information, ClipboardTitle);
}

// Cancel or an empty answer leaves the present grid alone, since the file is read only afterwards.
// The title shows the text in capitals: "tap" gives "List of TAP Classes".
void ClassListRun::askDescription() {
    auto answer = rs_.ui().inputBox(ClassListTexts::DescriptionPrompt(), "What Type of Classes?");
    if (!answer || answer->empty()) return;
    load();
    const std::string upper = ToUpper1252(*answer);
    showGrid("List of " + upper + " Classes", RowsByDescription(classes_, comments_, *answer));
}

void ClassListRun::showStudioPicks() {
    load();
    PickMode = "DS";
    Picks = StudioPicks(classes_);
}

void ClassListRun::showTeacherPicks() {
    load();
    PickMode = "D";
    Picks = TeacherPicks(classes_);
}

void ClassListRun::showCommentPicks() {
    load();
    PickMode = "C";
    // Kept beside Picks in the same order, so one position serves both; pick() needs it to get
    // from the chosen text back to the comment index.
    commentPicks_ = CommentPicks(comments_);
    Picks.clear();
    for (const auto& c : commentPicks_) Picks.push_back(c.text);
}

// Tries the calendar file before offering any studio, so a problem with it is reported before the
// user has chosen. The slots read here are dropped; pick() reads them again.
void ClassListRun::showSchedulePicks() {
    CalendarSlots slots;
    int found = 0;
    const CalendarOutcome outcome = ReadCalendarSlots(rs_.DataRoot, slots, &found);
    if (outcome != CalendarOutcome::Read) {
        rs_.ui().beep();
        rs_.ui().message(CalendarProblemText(outcome, rs_.DataRoot, found), MsgButtons::OK, MsgIcon::Warning,
                         "Weekly Schedule");
        return;
    }
    load();
    PickMode = "WS";
    Picks = StudioPicks(classes_);
}

// Completes whichever pick list is open. An index outside the list, such as -1 for no selection,
// changes nothing and leaves the list open.
void ClassListRun::pick(int index) {
    if (index < 0 || index >= static_cast<int>(Picks.size())) return;
    // Text and mode are copied before both are cleared, because the branches below still need
    // them. commentPicks_ is not cleared, so the index remains good for it.
    const std::string picked = Picks[static_cast<std::size_t>(index)];
    const std::string mode = PickMode;
    PickMode.clear();
    Picks.clear();
    if (mode == "DS") {
        listStudio(picked);
    } else if (mode == "D") {
        listTeacher(picked);
    } else if (mode == "C") {
        listComment(commentPicks_[static_cast<std::size_t>(index)]);
    } else if (mode == "WS") {
        // The room code: characters 8 and 9 of "Studio xx".
        rs_.MemoText = picked.size() > 7 ? picked.substr(7, 2) : std::string();
        CalendarSlots slots;
        if (ReadCalendarSlots(rs_.DataRoot, slots) != CalendarOutcome::Read) {
            // Called for its message. If the file has become readable in the meantime it would
            // open a new pick list instead, so the mode and the picks are cleared again.
            showSchedulePicks();   // reports the file
            PickMode.clear();
            Picks.clear();
            return;
        }
        rs_.Answer = 0;
        if (PrintWeeklySchedule(rs_, slots, rs_.MemoText)) ShowOperationCompleted(rs_);
    }
}

void ClassListRun::listStudio(const std::string& room) {
    // The title drops the "Studio " prefix to avoid doubling the word, while the filter still gets
    // the full room text. A room without the prefix is shown as it is.
    std::string code = room.rfind("Studio ", 0) == 0 ? room.substr(7) : room;
    showGrid("List of Classes in Studio " + code, RowsByStudio(classes_, comments_, room));
}

// Adds a summary to the grid. The total is a sum of class sizes, so a student in two of the
// classes counts twice. Three classes with 25 students in all give an average of 8.33.
void ClassListRun::listTeacher(const std::string& teacher) {
    showGrid(teacher + " - List of Classes", RowsByTeacher(classes_, comments_, teacher));
    int total = 0;
    for (const auto& r : Rows) total += r.Enrolled;
    const int n = static_cast<int>(Rows.size());
    // With no classes or no students there is no useful average, and no classes would mean
    // dividing by zero, so the plain completion message appears instead.
    if (n > 0 && total > 0) {
        rs_.ui().message(JoinLines({"Number of Classes = " + std::to_string(n), "",
                                    "Total Students = " + std::to_string(total), "",
                                    "Average Class Size = " + FormatNumber(static_cast<double>(total) / n, "0.00") +
                                        " students"}),
                         MsgButtons::OK, MsgIcon::Information, teacher);
    } else {
        ShowOperationCompleted(rs_);
    }
}

void ClassListRun::listComment(const CommentPick& c) {
    showGrid("List of " + ToUpper1252(c.text) + " Classes", RowsByComment(classes_, comments_, c.index, c.text));
}

void ClassListRun::sortByColumn(int column) {
    // Needed because cell() would treat an unknown column as Comments and sort by that.
    if (column < 0 || column >= ClassListRow::Columns) return;
    SortClassRows(Rows, column);
}

// Prints the rows in their displayed order. When BeginReport() returns false nothing has changed
// and the export stays available; once printing has run, the export is switched off until another
// grid is shown.
void ClassListRun::exportToPrinter() {
    if (!BeginReport(rs_, 71, "Courier New  or  Courier", 10)) return;
    Printer& p = rs_.pf.printer;
    PrintPageHeader(rs_, ReportTitle);
    // Set after the page header, so the rows use the chosen report font whatever the header used.
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    for (const auto& r : Rows) p.print(GridPrintLine(r));
    if (PrintFooterAndEnd(rs_)) ShowOperationCompleted(rs_);
    ExportEnabled = false;
}

void ClassListRun::exportToFile() {
    const auto path = GridFilePath(rs_.LocationFolder, ReportTitle);
    const std::string name = path.filename().string();
    rs_.ui().message(ClassListTexts::FileNotice(rs_.ActiveYear, rs_.ActiveLocation, name), MsgButtons::OK,
                     MsgIcon::Information, "Print Class List to ASCII File");
    // On failure the method returns before ExportEnabled is cleared, so the user can try the same
    // grid again.
    if (!WriteFileAtomic(path, GridFileText(ReportTitle, TodayShortDate(rs_), Rows))) {
        rs_.ui().beep();
        rs_.ui().message("Quillastep could not write the file " + name + " in the " + rs_.ActiveYear + ", Studio " +
                             std::to_string(rs_.ActiveLocation) + " folder.  Nothing was exported.",
                         MsgButtons::OK, MsgIcon::Error, "Print Class List to ASCII File");
        return;
    }
    ShowOperationCompleted(rs_);
    ExportEnabled = false;
}

void ClassListRun::exportToClipboard() {
    rs_.ui().message(JoinLines({"This grid will be sent to Windows' Clipboard sorted exactly as it is now displayed.",
                                "It will be in tab-delimited format; eight fields.", "",
                                "You can import this file into most Word Processing, Database, and Spreadsheet "
                                "programs."}),
                     MsgButtons::OK, MsgIcon::Information, "Send Displayed List to Clipboard");
    rs_.pf.clipboard.clear();
    rs_.pf.clipboard.setText(GridClipboardText(Rows));
    ShowOperationCompleted(rs_);
    ExportEnabled = false;
}

void ClassListRun::exportHelp() {
    rs_.ui().message(ClassListTexts::ExportHelp(), MsgButtons::OK, MsgIcon::None, "Print this Grid");
}

void ClassListRun::printChronological() { printFixedList(1, true); }
void ClassListRun::printNumerical() { printFixedList(2, false); }

// Common body of both printed lists. It works on text lines instead of rows because sorting,
// weekday headings and page breaks all come from the finished line. The file is read after
// BeginReport(), so a declined report loads nothing.
void ClassListRun::printFixedList(int jobId, bool chronological) {
    if (!BeginReport(rs_, jobId, "Courier New  or  Courier", 10)) return;
    load();
    Printer& p = rs_.pf.printer;
    ReportTitle = chronological ? "List of Classes - Chronological Order" : "List of Classes - Numerical Order";
    PrintPageHeader(rs_, ReportTitle);
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);

    std::vector<std::string> lines;
    for (const ClassRecord& c : classes_) lines.push_back(chronological ? ChronologicalLine(c) : NumericalLine(c));
    // The lines begin with the sort key, so this groups them by weekday digit. The numerical list
    // keeps the order of the file.
    if (chronological) std::stable_sort(lines.begin(), lines.end(), LessNoCase);

    const int nudge = rs_.HorizontalNudge;
    // Starts a new page when fewer than four text lines remained below `yBefore`, the position
    // before the latest output. With a height of 15000 and lines of 200, a line begun at 14300
    // leaves 700, under 800, so the next one goes to a new page.
    auto pageCheck = [&](double yBefore) {
        if (p.scaleHeight() - yBefore >= 4 * p.textHeight()) return;
        p.newPage();
        // Switched on before the heading is measured, because bold text can be wider and the
        // centring depends on textWidth().
        p.setBold(true);
        p.setCurrentY(rs_.VerticalNudge * 90 + 365);
        const std::string head = ReportTitle + " - Page " + std::to_string(p.page());
        p.setCurrentX((p.scaleWidth() - p.textWidth(head)) / 2);
        p.print(head);
        p.print("");
        p.setBold(false);
    };
    auto heading = [&](int digit) {
        p.setUnderline(true);
        p.printAtColumn(nudge + 10, WeekdayName(digit));
        p.setUnderline(false);
    };
    // Monday's heading is printed ahead of the loop, so the loop prints one only when the digit
    // changes. Keys starting 1, 1, 3 give Monday here and Wednesday at the third line.
    int day = 1;
    if (chronological) {
        pageCheck(p.currentY());
        heading(day);
    }
    for (const std::string& line : lines) {
        // Taken before a possible weekday heading, so the page check measures from where this
        // whole step began.
        const double before = p.currentY();
        const bool deleted = line.find("Deleted") != std::string::npos;
        bool printed = false;
        if (chronological) {
            // Each weekday of the file gets its heading, also one whose only class was deleted
            // (a freed record keeps its sort key); a key without a weekday changes nothing.
            const int digit = line.empty() ? 0 : line[0] - '0';
            if (digit != day && !WeekdayName(digit).empty()) {
                day = digit;
                p.print("");
                heading(digit);
                printed = true;
            }
            if (!deleted) p.printAtColumn(nudge + 13, line.substr(5));
        } else if (!deleted) {
            p.printAtColumn(nudge + 10, line);
        }
        // A deleted class that brought no heading printed nothing, so it must not trigger a page
        // break.
        if (printed || !deleted) pageCheck(before);
    }
    if (PrintFooterAndEnd(rs_)) ShowOperationCompleted(rs_);
}

// Works in two stages: the first Esc closes an open pick list or grid and returns false, and the
// next one, with neither open, clears the title and rows and returns true to let the window close.
bool ClassListRun::escape() {
    if (!PickMode.empty() || GridShown) {
        PickMode.clear();
        Picks.clear();
        GridShown = false;
        return false;
    }
    ReportTitle.clear();
    Rows.clear();
    rs_.OpenedFrom.clear();
    return true;
}

}  // namespace quill
