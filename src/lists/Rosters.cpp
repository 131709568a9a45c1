/*
 * Turns the students of chosen classes into rosters for four outputs: printed pages, text files,
 * the Windows clipboard and the on-screen list. The row builders lay out one student as
 * fixed-width text or as a tab-separated sheet row. The jobs look up each class by number, gather
 * its students, sort the rows and send them out. The printing jobs share the title, headings, font
 * and nudge held in the run state, so the functions that begin a roster or birthday list and set
 * up its font or month must succeed before the matching print job runs. Classes marked deleted or
 * without enrolled students are skipped by the printing and file jobs.
 */
#include "lists/Rosters.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "books/EMailAddressRecord.h"
#include "classes/ClassComments.h"
#include "classes/ClassState.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "lists/MasterLists.h"
#include "platform/Ui.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

std::string R(long n, std::size_t w) { return RightAlign(std::to_string(n), w); }
std::string R5(long n) { return R(n, 5); }
std::string B(std::size_t n) { return std::string(n, ' '); }
std::string F(std::string_view text, std::size_t width) { return PadField(text, width); }
// True when a '%' stands anywhere in the code text. The clipboard row for type 1 then leaves its
// code field empty.
bool NoCodes(const StudentRecord& st) { return st.StudentCodes.find('%') != std::string::npos; }
std::string TwoDigitAge(const StudentRecord& st) { return FormatNumber(Val(st.Age), "00"); }

// A zero date is formatted as 1 January 2000 just to learn how wide the pattern comes out, then
// replaced by that many blanks. With a pattern giving "01/01/2000" the result is ten blanks, so
// the age that follows stays in its column.
std::string BirthDateText(DateTime d, const std::string& pattern) {
    const std::string text = FormatDate(d.isZero() ? DateTime::fromYmd(2000, 1, 1) : d, pattern);
    return d.isZero() ? std::string(text.size(), ' ') : text;
}

// A number as the clipboard's average shows it: every digit a double holds (15 significant),
// no trailing zeros.
std::string PlainNumber(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// The class record of a class number, when the class file has it.
std::optional<ClassRecord> ClassOf(RunState& rs, int classNo) {
    const std::vector<ClassRecord>& classes = LoadedClasses(rs);
    // Class numbers are positions in the class file counted from 1, so class 1 is at index 0.
    // Zero, negative numbers and numbers past the end give no record, which callers treat as "skip
    // this class".
    if (classNo < 1 || classNo > static_cast<int>(classes.size())) return std::nullopt;
    return classes[static_cast<std::size_t>(classNo - 1)];
}

// Columns count from 1, so column 9 puts eight blanks before the text. The clamp matters because a
// column of 0, which the heading table gives for some types, would otherwise become a huge
// unsigned length.
std::string Line(int column, const std::string& text) { return B(static_cast<std::size_t>(std::max(column - 1, 0))) + text + "\r\n"; }

double RoomLeft(RunState& rs) { return rs.pf.printer.scaleHeight() - rs.pf.printer.currentY(); }

// A roster's next page: the first `titleWidth` characters of the title with the page number,
// centred, an empty line, and the headings again when there are any.
void RosterNewPage(RunState& rs, std::size_t titleWidth, bool headings) {
    Printer& p = rs.pf.printer;
    // The weight in force is remembered because the title is always printed bold, while the rows
    // that go on below must continue as they were before the break.
    const bool wasBold = p.bold();
    p.newPage();
    p.setBold(true);
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    // The page number is read after the new page has begun, so it is the number of the page being
    // titled. The title is shortened to leave space for it: 36 characters of a roster title cover
    // the number, day and time (5+1+4+14 = 24) and twelve more.
    const std::string head = rs.ReportTitle.substr(0, std::min(titleWidth, rs.ReportTitle.size())) + " - Page " +
                             std::to_string(p.page());
    p.setCurrentX((p.scaleWidth() - p.textWidth(head)) / 2);
    p.print(head);
    p.print("");
    // Repeats whatever headings the run state holds, so they must still be those set when the
    // class's first page was begun.
    if (headings) PrintBoldLine(rs, rs.ReportColumns);
    p.setBold(wasBold);
}

// A roster's rows at `column` (bold or not; an empty line after each when `blankLine`), a page
// with the headings again wherever room runs short, then the count of students and the footer.
void PrintRosterRows(RunState& rs, int column, const std::vector<std::string>& rows, bool bold, bool blankLine) {
    Printer& p = rs.pf.printer;
    p.setBold(bold);
    for (const std::string& row : rows) {
        // The room is measured before the row is printed but tested afterwards, so the limit of
        // three row heights includes the row itself. With rows 200 units high, a row started with
        // less than 600 units left is still printed here and the next one goes to a new page.
        const double room = RoomLeft(rs);
        p.printAtColumn(column + rs.HorizontalNudge, row);
        if (blankLine) p.print("");
        if (room < 3 * p.textHeight(row)) RosterNewPage(rs, 36, true);
    }
    // Back to normal weight so the closing count looks the same under bold and plain rosters.
    p.setBold(false);
    p.print("");
    p.printAtColumn(column + rs.HorizontalNudge,
                    "(There are " + std::to_string(rows.size()) + " students on this roster printout.)");
    PrintFooterAndEnd(rs);
}

// The common end of the printing and file jobs. The busy state is lifted before the completion
// message, so the user does not have to answer it under a busy display.
void JobEnded(RunState& rs) {
    Records(rs).PanelMode = 0;
    rs.ui().setBusy(false);
    ShowOperationCompleted(rs);
}

}  // namespace

// ---- the class pick list --------------------------------------------------------------------

std::string PickListLabel(const std::string& listMode, int handOverCode) {
    // The hand-over code 123 outranks the list mode. After that only the start of the mode counts:
    // "D..." and "CB..." are the modes where one class is double-clicked, and a mode such as "PBC"
    // falls through to the printing label.
    if (handOverCode == 123) return "Highlight the class or classes, then click HERE to make the file(s).";
    if (listMode.rfind("D", 0) == 0 || listMode.rfind("CB", 0) == 0) return "Double-Click to Select A Class Roster";
    return "Highlight the class or classes to print, then click HERE.";
}

// Builds one line for each class, led by a five-character sort key and a blank that serve only the
// sorting and are cut off at the end. The class number in a line is the position in the class
// file, so omitted classes leave gaps in the numbering and the numbers stay valid for looking up
// records.
std::vector<std::string> ClassPickLines(RunState& rs) {
    const std::vector<ClassRecord>& classes = LoadedClasses(rs);
    ClassState& cs = ClassData(rs);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const ClassRecord& c = classes[i];
        const int n = static_cast<int>(i + 1);
        // A count of zero or more gets a blank in front, where a negative count has its minus
        // sign, so the digits line up in both cases.
        std::string line = F(c.SortKey, 5) + " " + R(n, 3) + " " + F(c.ClassDay, 4) + F(c.ClassTime, 14) +
                           F(c.Description, 14) + " " + F(c.Teacher, 18) + (c.Enrolled >= 0 ? " " : "") +
                           std::to_string(c.Enrolled);
        // The whole line is searched, so the word in any of the fields, not just the description,
        // removes the class from the list.
        if (line.find("Deleted") != std::string::npos) continue;
        // Stored under the class number, not the place in the list, and before the closed mark is
        // added, so the kept text never carries the "*". Numbers beyond the table's size are not
        // stored.
        if (n < static_cast<int>(cs.ClassListText.size())) cs.ClassListText[static_cast<std::size_t>(n)] = line.substr(6);
        if (c.isClosed()) line += "*";
        lines.push_back(line);
    }
    // Must come before the prefix is cut off, since the sort key is in it. Classes with equal keys
    // fall in number order because the right-aligned number comes next. With any other setting the
    // file order stands.
    if (rs.settingNumber(Setting::ClassListOrder) == 1) std::sort(lines.begin(), lines.end());
    for (std::string& l : lines) l = l.substr(6);
    return lines;
}

// Relies on the line beginning with the class number, as the pick lines do once their sort key is
// removed: "  7 Mon ..." gives 7.
int ClassOfPickLine(const std::string& line) { return static_cast<int>(Val(line)); }

// ---- rows -----------------------------------------------------------------------------------

std::vector<const StudentRecord*> StudentsOfClass(RunState& rs, int classNo) {
    // The result points into the loaded student list and holds no copies, so it is good only while
    // that list stays unchanged. Students come out in the list's own order; the jobs sort the
    // finished rows.
    std::vector<const StudentRecord*> out;
    // Without this test, class number 0 would match any slot holding 0.
    if (classNo <= 0) return out;
    for (const StudentRecord& st : LoadedStudents(rs))
        for (std::size_t k = 1; k <= 25; ++k)
            if (st.ClassSlots[k] == classNo) {
                out.push_back(&st);
                // One matching slot is enough. Without the break a student entered twice in the
                // same class would be listed and counted twice.
                break;
            }
    return out;
}

// Compares whole rows without regard to case. Roster rows begin with the padded name, so this is
// name order, with the fields after it deciding between equal names; rows that differ only in case
// keep the order they had.
void SortRows(std::vector<std::string>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const std::string& a, const std::string& b) { return ToUpper1252(a) < ToUpper1252(b); });
}

std::vector<std::string> SortedSheetRows(const std::vector<SheetRow>& rows) {
    // In the order of the fields as they stand, as SortRows puts plain rows: a guarded or
    // quoted field does not move its row.
    std::vector<std::pair<std::string, const SheetRow*>> keyed;
    keyed.reserve(rows.size());
    // The upper-case key is made once for each row instead of at every comparison. The pair points
    // at the caller's row, which is not altered here, and the final text is taken from it only
    // after sorting.
    for (const SheetRow& r : rows) keyed.emplace_back(ToUpper1252(r.plain()), &r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed) out.push_back(k.second->str());
    return out;
}

// The gaps are counted by hand to fit the widths in RosterRow and the start columns below, so a
// change in one needs a change in the others. For type 1 the headings start at column 12 and "No."
// fills columns 40 to 42; the row starts at column 6 and its number fills 38 to 42, so both end at
// 42.
std::string RosterHeadings(int type) {
    switch (type) {
    case 1: return "Name" + B(24) + "No.     Family    Code";
    case 2: return "Name" + B(17) + "No.    Fam  Guardian" + B(23) + "Address";
    case 3: return "Name" + B(20) + "No.    Fam  Guardian" + B(23) + "Phone 1      Phone 2      Phone 3";
    case 4: return "Name" + B(16) + "No. Bust  Wast  Hips  Insm  Otsm  Grth  Hght  Size  Misc";
    case 5: return B(4) + "Name" + B(23) + "No.     Birthday     Age";
    case 6: return " Name" + B(22) + "No.   Phone1        Phone2        Age";
    case 7: return "Name" + B(19) + "No.    Fam  Address" + B(24) + "Phone 1      Phone 2      Phone 3";
    case 8: return "Name" + B(25) + "Phone 1       Phone 2       Phone 3       E-Mail Address 1";
    default: return {};
    }
}

// Fields are padded to fixed widths so that rows line up in a monospaced font. Only type 8 uses
// the e-mail address, and an empty one adds nothing to the row. A type outside 1 to 8 gives an
// empty row.
std::string RosterRow(int type, const StudentRecord& st, const std::string& dateFormat, const std::string& eMail) {
    const auto& m = st.Measurements;
    switch (type) {
    case 1: return F(st.Name, 30) + B(2) + R5(st.Number) + B(6) + R5(st.FamilyNo) + B(4) + F(st.StudentCodes, 4);
    case 2:
        return F(st.Name, 24) + " " + R5(st.Number) + B(2) + R5(st.FamilyNo) + B(2) + F(st.Guardian, 30) + " " +
               F(st.Street, 30) + " " + F(st.City, 14) + " " + F(st.State, 4) + " " + F(st.PostalCode, 10);
    case 3:
        return F(st.Name, 27) + " " + R5(st.Number) + B(2) + R5(st.FamilyNo) + B(2) + F(st.Guardian, 30) + " " +
               F(st.Phone1, 12) + " " + F(st.Phone2, 12) + " " + F(st.Phone3, 12);
    case 4: {
        std::string row = F(st.Name, 25) + " " + R5(st.Number) + " " + F(m[0], 4);
        for (std::size_t k = 1; k < 9; ++k) row += B(2) + F(m[k], 4);
        return row;
    }
    case 5: return F(st.Name, 30) + " " + R5(st.Number) + B(5) + BirthDateText(st.BirthDate, dateFormat) + B(3) + TwoDigitAge(st);
    case 6:
        return F(st.Name, 30) + " " + R5(st.Number) + B(3) + F(st.Phone1, 12) + B(2) + F(st.Phone2, 12) + B(2) +
               F(st.Age, 2);
    case 7:
        return F(st.Name, 27) + " " + R5(st.Number) + B(2) + R5(st.FamilyNo) + B(2) + F(st.Street, 30) + " " +
               F(st.Phone1, 12) + " " + F(st.Phone2, 12) + " " + F(st.Phone3, 12);
    case 8:
        return F(st.Name, 27) + " " + R5(st.Number) + B(3) + F(st.Phone1, 12) + B(2) + F(st.Phone2, 12) + B(2) +
               F(st.Phone3, 12) + (eMail.empty() ? std::string() : B(2) + eMail);
    default: return {};
    }
}

// Start columns of the printed headings, indexed by type with entry 0 unused. The horizontal nudge
// is added later by the page code. Type 4 has 0 here; the measurement sheets place their own
// headings.
int RosterPrintHeadingColumn(int type) {
    static const int cols[9] = {0, 12, 9, 14, 0, 12, 12, 14, 14};
    return type >= 1 && type <= 8 ? cols[type] : 0;
}
// Start columns of the headings in a text file, where no nudge applies. They differ from the
// printed ones for types 3, 4, 5 and 8.
int RosterFileHeadingColumn(int type) {
    static const int cols[9] = {0, 12, 9, 13, 13, 13, 12, 14, 0};
    return type >= 1 && type <= 8 ? cols[type] : 0;
}
// Start columns of the rows, used for both paper and file. They are smaller than the heading
// columns because the headings are set in from the left edge of the names.
int RosterRowColumn(int type) {
    static const int cols[9] = {0, 6, 3, 7, 6, 10, 6, 7, 7};
    return type >= 1 && type <= 8 ? cols[type] : 0;
}

std::string RosterAverageLine(double ageSum, int count) {
    // Guards the division for a class without students. Otherwise the average is shown to one
    // decimal: an age sum of 50 over 4 students gives 12.5.
    if (count <= 0) return {};
    return "(Average Age of this class = " + FormatNumber(ageSum / count, "##.#") + " years.)";
}

// The number of names in each heading must match the fields that RosterClipboardSheetRow adds for
// the same type, or the pasted columns shift against their titles.
std::string RosterClipboardHeader(int type) {
    switch (type) {
    case 1: return "Name\tNum.\tFamily\tCode";
    case 2: return "Name\tNum.\tFamily\tGuardian\tAddress\tCity\tState\tPostal Code";
    case 3: return "Name\tNum.\tFamily\tGuardian\tPhone1\tPhone2\tPhone3";
    case 4: return "Name\tNum.\tBust\tWaist\tHips\tInseam\tOutseam\tGirth\tHeight\tSize\tMisc";
    case 5: return "Name\tNum.\tBirthDate\t  Age";
    case 6: return "Name\tNum.\tPhone1\tPhone2\tPhone3\tAge";
    case 7: return "Name\tNum.\tFamily\tAddress\tPhone1\tPhone2\tPhone3";
    default: return {};
    }
}

std::string RosterClipboardRow(int type, const StudentRecord& st, const std::string& dateFormat) {
    return RosterClipboardSheetRow(type, st, dateFormat).str();
}

// Keeps text and number fields apart so that SheetRow can treat them differently when the row is
// written out. Most fields keep their padding, which also keeps the columns even when pasted into
// a word processor. An unknown type gives a row without fields.
SheetRow RosterClipboardSheetRow(int type, const StudentRecord& st, const std::string& dateFormat) {
    SheetRow row(SheetTab);
    switch (type) {
    case 1:
        row.text(F(st.Name, 30)).number(R5(st.Number)).number(R5(st.FamilyNo));
        // The field is added even when it is empty, so a type 1 row always has its four columns.
        row.text(NoCodes(st) ? std::string() : F(st.StudentCodes, 4));
        break;
    case 2:
        row.text(F(st.Name, 24)).number(R5(st.Number)).number(R5(st.FamilyNo)).text(F(st.Guardian, 30));
        row.text(F(st.Street, 30)).text(F(st.City, 14)).text(F(st.State, 4)).text(F(st.PostalCode, 10));
        break;
    case 3:
        row.text(F(st.Name, 27)).number(R5(st.Number)).number(R5(st.FamilyNo)).text(F(st.Guardian, 30));
        row.text(F(st.Phone1, 12)).text(F(st.Phone2, 12)).text(F(st.Phone3, 12));
        break;
    case 4:
        row.text(F(st.Name, 25)).number(R5(st.Number));
        // Takes all the measurements there are. With the nine that the headings name, plus name
        // and number, this makes the eleven columns announced for type 4.
        for (const auto& m : st.Measurements) row.text(F(m, 4));
        break;
    case 5:
        row.text(F(st.Name, 30)).number(R5(st.Number)).text(BirthDateText(st.BirthDate, dateFormat)).number(Trim(st.Age));
        break;
    case 6:
        row.text(F(st.Name, 30)).number(R5(st.Number)).text(F(st.Phone1, 12)).text(F(st.Phone2, 12));
        row.text(F(st.Phone3, 12)).number(F(st.Age, 2));
        break;
    case 7:
        row.text(F(st.Name, 27)).number(R5(st.Number)).number(R5(st.FamilyNo)).text(F(st.Street, 30));
        row.text(F(st.Phone1, 12)).text(F(st.Phone2, 12)).text(F(st.Phone3, 12));
        break;
    default: return SheetRow(SheetTab);
    }
    return row;
}

// The counts told to the user after copying. They repeat by hand what the sheet rows contain, so
// adding a field means changing the number here as well.
int RosterClipboardColumns(int type) {
    static const int cols[8] = {0, 4, 8, 7, 11, 4, 6, 7};
    return type >= 1 && type <= 7 ? cols[type] : 0;
}

// Leaves three blanks before the first measurement where the type 4 row has one. Printed from
// column 5, that measurement starts at column 39 (5+25+1+5+3), just under "Bust" in the sheet's
// heading.
std::string MeasurementRow(const StudentRecord& st) {
    const auto& m = st.Measurements;
    std::string row = F(st.Name, 25) + " " + R5(st.Number) + B(3) + F(m[0], 4);
    for (std::size_t k = 1; k < 9; ++k) row += B(2) + F(m[k], 4);
    return row;
}

std::string DisplayedRosterRow(const StudentRecord& st) {
    const std::string codes = F(st.StudentCodes, 4);
    // The code part is eight characters wide either way: two before, four of code and two after,
    // or eight blanks when the code begins with '%'. The numbers behind it therefore stay aligned.
    return F(st.Name, 21) + (codes[0] != '%' ? " (" + codes + ") " : B(8)) + R5(st.Number) + " " + R5(st.FamilyNo) +
           " " + F(st.Phone1, 12) + " " + F(st.Phone2, 12) + " " + F(st.Phone3, 12) + "  Age " + F(st.Age, 2);
}

std::string DisplayedClipboardRow(const StudentRecord& st) { return DisplayedClipboardSheetRow(st).str(); }

// Seven fields, the number the closing message of FinishShownRoster states. The family number is
// set to a width of four here, against five in the other rows.
SheetRow DisplayedClipboardSheetRow(const StudentRecord& st) {
    return SheetRow(SheetTab)
        .text(F(st.Name, 30))
        .number(R5(st.Number))
        .number(R(st.FamilyNo, 4))
        .text(F(st.Phone1, 12))
        .text(F(st.Phone2, 12))
        .text(F(st.Phone3, 12))
        .text(" Age " + F(st.Age, 2));
}

// Ends with the enrolment as three digits, 12 as "012". BeginRosterPage cuts off exactly those
// three characters to make the page title, so nothing may be added after them.
std::string RosterClassLine(const ClassRecord& c, int classNo) {
    return R5(classNo) + " " + F(c.ClassDay, 4) + F(c.ClassTime, 14) + Trim(c.Description) + " " + Trim(c.Teacher) +
           " " + F(c.Room, 9) + FormatNumber(c.Enrolled, "000");
}

// Like the printed class line but with description and teacher padded, so the fields stand at
// fixed places. The birthday job reads the enrolment back from the last three characters.
std::string RosterFileClassLine(const ClassRecord& c, int classNo) {
    return R5(classNo) + " " + F(c.ClassDay, 4) + F(c.ClassTime, 14) + F(c.Description, 14) + F(c.Teacher, 18) +
           " " + F(c.Room, 9) + FormatNumber(c.Enrolled, "000");
}

std::string MeasurementTitle(const ClassRecord& c, int classNo) {
    return R(classNo, 3) + " " + Trim(c.ClassDay) + " " + Trim(c.ClassTime) + "  " + Trim(c.Description) + "  " +
           Trim(c.Teacher) + "  " + Trim(c.Room);
}

// Looks for the deletion mark in the description only. The roster jobs also search the finished
// class line, which catches the word in the day, time, teacher or room.
bool HasRoster(const ClassRecord& c) {
    return c.Description.find("Deleted") == std::string::npos && c.Enrolled > 0;
}

// ---- the jobs -------------------------------------------------------------------------------

char BeginPrintedRoster(RunState& rs, int type) {
    // Settles where a roster goes: 'P' for the printer, 'F' for a text file and 0 when the user
    // backs out or the report setup is refused. The table holds the report job of each type; type
    // 8 has none because it returns before the table is used.
    static const int jobs[9] = {0, 12, 49, 50, 51, 52, 53, 65, 0};
    if (type < 1 || type > 8) return 0;
    if (type == 8) {
        // The e-mail roster skips the report setup and so has to set its font itself;
        // BeginRosterPage later reads both values.
        rs.PrintFontSize = 8;
        rs.PrintFont = "Courier New";
        rs.ui().message(JoinLines({"Make certain that your printer is ON.", "",
                                   "Quillastep will use the default font Courier New", "and the default font size 8 point."}),
                        MsgButtons::OK, MsgIcon::None, "Printer ON?");
        return 'P';
    }
    if (type == 5) {
        rs.ui().beep();
        if (rs.ui().message("In order to get accurate student ages and average age of a class, make certain that you "
                            "recently updated all student ages by clicking File, then Refresh from the Quillastep Main "
                            "Window.",
                            MsgButtons::OKCancel, MsgIcon::Warning, "Warning") != AnsOK)
            return 0;
    }
    // Type 1 always goes to the printer. For the others, choosing a file returns before the report
    // setup, so no printer questions are asked for it.
    if (type != 1) {
        const int answer = rs.ui().message(
            "The default for this operation is to send the list to your printer.  However, you can elect the option of "
            "sending the printout to a Text File instead of your printer.  The file will be formatted exactly like the "
            "printout. " + std::string(NewLine) + std::string(NewLine) + "Would you like to do that?",
            MsgButtons::YesNoCancel, MsgIcon::Question, "Create a Text File Instead?", 2);
        if (answer == AnsCancel) return 0;
        if (answer == AnsYes) return 'F';
    }
    return BeginReport(rs, jobs[type]) ? 'P' : 0;
}

namespace {

// Each class of `classes` that has a roster (not deleted), the nudge kept at -2 or more: `page`
// with its roster line and its students.
void ForEachRosterClass(RunState& rs, const std::vector<int>& classes,
                        const std::function<void(const std::string&, const std::vector<const StudentRecord*>&)>& page) {
    for (int n : classes) {
        // The limit keeps rows on the paper: the leftmost rows, those of type 2, start at column
        // 3, and 3 - 2 is still column 1.
        rs.HorizontalNudge = std::max(rs.HorizontalNudge, -2);
        const std::optional<ClassRecord> c = ClassOf(rs, n);
        if (!c) continue;
        const std::string classLine = RosterClassLine(*c, n);
        if (!HasRoster(*c) || classLine.find("Deleted") != std::string::npos) continue;
        page(classLine, StudentsOfClass(rs, n));
    }
}

// A class's roster page begun: its line (without the enrolment) the title, the headings of
// roster `type` in bold from `column`, the rows to start at `rowColumn`.
void BeginRosterPage(RunState& rs, const std::string& classLine, int type, int column, int rowColumn) {
    Printer& p = rs.pf.printer;
    // Drops the three enrolment digits at the end of the class line. RosterNewPage uses this title
    // again for the following pages.
    rs.ReportTitle = classLine.substr(0, classLine.size() - 3);
    PrintPageHeader(rs, rs.ReportTitle);
    rs.PrintColumn = rs.HorizontalNudge + column;
    // Kept in the shared list state, from which the caller reads it back when it prints the rows.
    ListsData(rs).RowColumn = rowColumn;
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    rs.ReportColumns = RosterHeadings(type);
    PrintBoldLine(rs, rs.ReportColumns);
}

}  // namespace

void PrintRosters(RunState& rs, int type, const std::vector<int>& classes) {
    Printer& p = rs.pf.printer;
    // Asked once, before the busy state is set, and applied to every class of the run.
    const bool blankLine = rs.ui().message("Do you want to print a blank line after each entry for easier reading?",
                                           MsgButtons::YesNo, MsgIcon::None, "Print Blank Line?") == AnsYes;
    rs.ui().setBusy(true);
    ForEachRosterClass(rs, classes, [&](const std::string& classLine, const std::vector<const StudentRecord*>& students) {
        std::vector<std::string> rows;
        double ages = 0;
        for (const StudentRecord* st : students) {
            rows.push_back(RosterRow(type, *st, rs.DateFormat));
            // Summed for every type, though only type 5 prints the average.
            ages += Val(st->Age);
        }
        SortRows(rows);
        BeginRosterPage(rs, classLine, type, RosterPrintHeadingColumn(type), RosterRowColumn(type));
        if (type == 5 && !rows.empty()) {
            p.printAtColumn(rs.HorizontalNudge + 10, RosterAverageLine(ages, static_cast<int>(rows.size())));
            p.print("");
        }
        // Types 1 to 3 are printed bold, the others in normal weight.
        PrintRosterRows(rs, ListsData(rs).RowColumn, rows, type <= 3, blankLine);
    });
    JobEnded(rs);
}

namespace {

// Draws the ruled heading of a measurement page, used for the first page and again after each
// break. It leaves the line width at 2 and the weight normal, as the thinner rules between the
// rows need.
void MeasurementHeading(RunState& rs) {
    Printer& p = rs.pf.printer;
    p.setFontName(rs.PrintFont);
    p.setLineWidth(4);
    p.setFontSize(rs.PrintFontSize != 0 ? rs.PrintFontSize : rs.SuggestedFontSize);
    p.line(490, p.currentY(), 10850, p.currentY());
    p.setFontSize(10);
    p.setBold(true);
    p.printAtColumn(11, "Name" + B(24) + "Bust  Wast  Hips  Insm  Otsm  Grth  Hght  Size  Misc");
    p.line(490, p.currentY(), 10850, p.currentY());
    p.print("");
    p.setLineWidth(2);
    p.setBold(false);
}

void MeasurementVerticals(RunState& rs, double bottom) {
    Printer& p = rs.pf.printer;
    // The ten uprights stand 716 units apart from 4406, so the last is at 4406 + 9 x 716 = 10850,
    // the right end of the horizontal rules. That one is drawn thick and the width is left at 4,
    // so a caller that goes on drawing must set it back.
    const double top = rs.VerticalNudge * 90 + 1340;
    for (int k = 0; k <= 9; ++k) {
        const double x = 4406 + 716 * k;
        if (k == 9) p.setLineWidth(4);
        p.line(x, top, x, bottom);
    }
}

}  // namespace

void PrintMeasurementSheets(RunState& rs, const std::vector<int>& classes) {
    Printer& p = rs.pf.printer;
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 10;
    rs.ui().setBusy(true);
    for (int n : classes) {
        rs.HorizontalNudge = std::max(rs.HorizontalNudge, -2);
        const std::optional<ClassRecord> c = ClassOf(rs, n);
        if (!c) continue;
        const std::string title = MeasurementTitle(*c, n);
        if (title.find("Deleted") != std::string::npos || c->Enrolled <= 0) continue;
        rs.ReportTitle = title;
        std::vector<std::string> rows;
        for (const StudentRecord* st : StudentsOfClass(rs, n)) rows.push_back(MeasurementRow(*st));
        SortRows(rows);
        PrintPageHeader(rs, rs.ReportTitle);
        p.setFontName(rs.PrintFont);
        p.setFontSize(rs.PrintFontSize);
        MeasurementHeading(rs);
        // Starts at the foot of the heading, so the uprights have a valid lower end even when no
        // student is found for the class.
        double bottom = p.currentY();
        for (const std::string& row : rows) {
            const double room = RoomLeft(rs);
            // The nudge is not added here, because the rules are drawn at fixed positions and the
            // row has to fall between them.
            p.printAtColumn(5, row);
            p.line(490, p.currentY(), 10850, p.currentY());
            bottom = p.currentY();
            if (room < 5 * p.textHeight(row)) {
                // The uprights can be drawn only when the lowest row of the page is known, and
                // must be drawn before the new page begins, or they would land on the wrong one.
                MeasurementVerticals(rs, bottom);
                p.setLineWidth(2);
                p.newPage();
                p.setCurrentY(rs.VerticalNudge * 90 + 365);
                MeasurementHeading(rs);
                bottom = p.currentY();
            }
        }
        p.setLineWidth(4);
        p.line(490, p.currentY(), 10850, p.currentY());
        p.setLineWidth(2);
        MeasurementVerticals(rs, bottom);
        PrintFooterAndEnd(rs);
    }
    JobEnded(rs);
}

void PrintEMailRosters(RunState& rs, const std::vector<int>& classes) {
    // Read once for the whole run; each student's address is then looked up by student number.
    const std::vector<EMailAddressRecord> addresses = ReadEMailAddresses(rs, false);
    rs.ui().setBusy(true);
    ForEachRosterClass(rs, classes, [&](const std::string& classLine, const std::vector<const StudentRecord*>& students) {
        std::vector<std::string> rows;
        for (const StudentRecord* st : students) rows.push_back(RosterRow(8, *st, rs.DateFormat, MainEMailAddress(addresses, st->Number)));
        SortRows(rows);
        BeginRosterPage(rs, classLine, 8, 14, 7);
        PrintRosterRows(rs, ListsData(rs).RowColumn, rows, true, false);
    });
    JobEnded(rs);
}

// Builds the complete file as text without touching the disk. An unknown, deleted or empty class
// gives an empty string, which WriteRosterFiles takes as the sign to skip it.
std::string RosterFileText(RunState& rs, int type, int classNo) {
    const std::optional<ClassRecord> c = ClassOf(rs, classNo);
    if (!c) return {};
    const std::string classLine = RosterFileClassLine(*c, classNo);
    if (!HasRoster(*c) || classLine.find("Deleted") != std::string::npos) return {};
    const std::string title = "Roster " + std::to_string(type) + " for Class " + std::to_string(classNo);
    std::vector<std::string> rows;
    double ages = 0;
    for (const StudentRecord* st : StudentsOfClass(rs, classNo)) {
        rows.push_back(RosterRow(type, *st, rs.DateFormat));
        ages += Val(st->Age);
    }
    SortRows(rows);
    const int rowColumn = RosterRowColumn(type);
    std::string out = Line(9, title + " as of - " + FormatDate(rs.pf.clock.today(), "Short Date"));
    out += "\r\n" + Line(6, classLine) + "\r\n";
    out += Line(RosterFileHeadingColumn(type), RosterHeadings(type));
    if (type == 5 && !rows.empty()) out += Line(10, RosterAverageLine(ages, static_cast<int>(rows.size()))) + "\r\n";
    for (const std::string& row : rows) out += Line(rowColumn, row);
    out += "\r\n" + Line(rowColumn, "(There are " + std::to_string(rows.size()) + " students in this Roster File.)");
    return out;
}

void WriteRosterFiles(RunState& rs, int type, const std::vector<int>& classes) {
    rs.HandOverCode = 0;
    rs.ui().setBusy(true);
    const std::string t = std::to_string(type);
    for (int n : classes) {
        rs.HorizontalNudge = std::max(rs.HorizontalNudge, -2);
        const std::string text = RosterFileText(rs, type, n);
        if (text.empty()) continue;
        const std::string k = std::to_string(n);
        const std::string fileName = "Roster " + t + " - Class " + k + ".txt";
        rs.ui().message(
            JoinLines({"About to create an ASCII Text File for Class " + k + ", Roster " + t + ".",
                       "The Filename will be [" + fileName + "].", "",
                       "The file will be located in the " + rs.ActiveYear + ", Studio " +
                           std::to_string(rs.ActiveLocation) + " directory. You can find it and view its",
                       "contents with the Quillastep Browse Operation (Lists, Other Lists, Browse).", "",
                       "You can import the file into almost any of your word processing programs,",
                       "or you can E-Mail it as an attachment."}),
            MsgButtons::OK, MsgIcon::None, "Class Roster Text File Creation");
        // A failed write is reported for its own class and the loop carries on with the next one.
        if (!WriteFileAtomic(FindNoCasePath(rs.LocationFolder, fileName), text)) {
            rs.ui().beep();
            rs.ui().message("Quillastep could not write the file " + fileName + ".  Nothing was written.",
                            MsgButtons::OK, MsgIcon::Error, "Class Roster Text File Creation");
        }
    }
    JobEnded(rs);
}

void ClipboardRoster(RunState& rs, int type, const std::string& pickLine, const std::string& caption) {
    rs.pf.clipboard.clear();
    const int n = ClassOfPickLine(pickLine);
    // The number, day, time, description and teacher take up 55 characters of a pick line, so the
    // first 54 leave out the enrolment and the closed mark. The result heads the copy and titles
    // the message.
    const std::string head = Trim(pickLine.substr(0, std::min<std::size_t>(54, pickLine.size())));
    std::vector<SheetRow> sheetRows;
    double ages = 0;
    for (const StudentRecord* st : StudentsOfClass(rs, n)) {
        sheetRows.push_back(RosterClipboardSheetRow(type, *st, rs.DateFormat));
        ages += Val(st->Age);
    }
    const std::vector<std::string> rows = SortedSheetRows(sheetRows);
    std::string text = SheetText(head, SheetTab) + "\r\n" + RosterClipboardHeader(type) + "\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    // The test for rows also protects the division. Ages 8, 9 and 9 give "8.66666666666667" here,
    // where the printed roster shows one decimal.
    if (type == 5 && !rows.empty())
        text += "\r\nAverage Age: " + PlainNumber(ages / static_cast<double>(rows.size())) + "\r\n";
    rs.pf.clipboard.setText(text);
    const std::string c = std::to_string(RosterClipboardColumns(type));
    rs.ui().message(JoinLines({caption, "", "This Roster has been sent to Windows Clipboard (tab delimited columns).", "",
                               "When Importing (Pasting) this Roster . . .",
                               "      into a Database, there will be " + c + " fields; into a Spreadsheet, " + c +
                                   " columns.",
                               "      into a Word Processor, use Courier New font for clearest format."}),
                    MsgButtons::OK, MsgIcon::None, head);
}

ShownRoster MakeShownRoster(RunState& rs, const std::string& pickLine) {
    ShownRoster r;
    r.classNo = ClassOfPickLine(pickLine);
    r.label = pickLine + " Students";
    if (const std::optional<ClassRecord> c = ClassOf(rs, r.classNo)) {
        LoadClassComments(rs);
        const int index = c->commentIndex();
        // Only indexes 1 to 250 are looked up; any other leaves the comment empty.
        if (index >= 1 && index <= 250) {
            const std::string comment = ClassData(rs).ClassComments[static_cast<std::size_t>(index)];
            if (comment.rfind("Scro", 0) != 0) r.comment = Trim(comment);
        }
    }
    std::vector<SheetRow> sheetRows;
    for (const StudentRecord* st : StudentsOfClass(rs, r.classNo)) {
        r.rows.push_back(DisplayedRosterRow(*st));
        sheetRows.push_back(DisplayedClipboardSheetRow(*st));
    }
    // The two lists are sorted separately by their own text, and names are cut at 21 characters in
    // one and 30 in the other. The same position in both need not be the same student.
    SortRows(r.rows);
    r.clipboardRows = SortedSheetRows(sheetRows);
    ListsData(rs).ListMode.clear();
    return r;
}

std::string ShownRosterFileText(const ShownRoster& roster) {
    std::string out = roster.label + "\r\n \r\n";
    for (const std::string& row : roster.rows) out += row + "\r\n";
    return out;
}

// Returns false only when the user declines to make a file. A cancelled second question and a
// failed write also return true, so the result does not tell whether a file exists.
bool FinishShownRoster(RunState& rs, const ShownRoster& roster, bool toClipboard) {
    if (toClipboard) {
        rs.pf.clipboard.clear();
        std::string text;
        for (const std::string& row : roster.clipboardRows) text += row + "\r\n";
        rs.pf.clipboard.setText(text);
        ListsData(rs).RosterToClipboard = false;
        rs.ui().message(JoinLines({"This Roster has been sent to Windows Clipboard (tab delimited columns).", "",
                                   "When Importing (Pasting) this Roster . . .",
                                   "      into a Database, there will be 7 fields; into a Spreadsheet, 7 columns.",
                                   "      into a Word Processor, use Courier New font for clearest format."}),
                        MsgButtons::OK, MsgIcon::None, "Class Roster");
        return true;
    }
    const std::string title = "Create A Class Roster ASCII File";
    if (rs.ui().message("Do you want to send this Class Roster to a File?", MsgButtons::YesNo, MsgIcon::Question, title,
                        2) != AnsYes)
        return false;
    const std::string k = std::to_string(roster.classNo);
    if (rs.ui().message(JoinLines({"The Filename of this roster will be [Class" + k + ".txt].", "",
                                   "You can find it in the " + rs.ActiveYear + ", Studio " +
                                       std::to_string(rs.ActiveLocation) + " folder.",
                                   "", "Use the Browse operation (Other Lists, Browse) to find and display the contents.",
                                   "", "You can import the contents of the file into a word processing program, or you can",
                                   "E-Mail the file as an attachment."}),
                        MsgButtons::OKCancel, MsgIcon::None, title) != AnsOK)
        return true;
    const std::string fileName = "CLASS" + k + ".TXT";
    if (!WriteFileAtomic(FindNoCasePath(rs.LocationFolder, fileName), ShownRosterFileText(roster))) {
        rs.ui().beep();
        rs.ui().message("Quillastep could not write the file " + fileName + ".  Nothing was written.", MsgButtons::OK,
                        MsgIcon::Error, title);
        return true;
    }
    ShowOperationCompleted(rs);
    return true;
}

// Succeeds only with a whole month from 1 to 12, and only then stores the month and the list mode,
// so a refused entry leaves both as they were. Cancel or an empty entry ends quietly, while a bad
// number beeps.
bool BeginBirthdaysByClass(RunState& rs) {
    if (!BeginReport(rs, 16)) return false;
    const auto answer = rs.ui().inputBox(
        "Enter the number of the month for which you want birthdays (1-12)." + std::string(NewLine) +
            std::string(NewLine) + "For example: Enter [ 9 ] for a list of all birthdays in September.",
        "Birthday List");
    if (!answer || answer->empty()) return false;
    const double month = Val(*answer);
    // The comparison with the whole part rejects entries such as 9.5. It comes after the range
    // tests, so the conversion to int is made only on a value that fits.
    if (month < 1 || month > 12 || month != static_cast<int>(month)) {
        rs.ui().beep();
        return false;
    }
    ListsData(rs).BirthdayMonth = static_cast<int>(month);
    ListsData(rs).ListMode = "PBC";
    return true;
}

void PrintBirthdaysByClass(RunState& rs, const std::vector<int>& classes) {
    Printer& p = rs.pf.printer;
    const int month = ListsData(rs).BirthdayMonth;
    rs.ui().setBusy(true);
    // Refusing the copies setup ends the job before any page, with the busy state lifted and no
    // completion message.
    if (!ConfirmCopiesSetup(rs)) {
        rs.ui().setBusy(false);
        return;
    }
    // Year and day are arbitrary; the date serves only to get the month's name.
    const std::string monthName = FormatDate(DateTime::fromYmd(2000, month, 1), "mmmm");
    for (int n : classes) {
        rs.HorizontalNudge = std::max(rs.HorizontalNudge, -2);
        const std::optional<ClassRecord> c = ClassOf(rs, n);
        if (!c) continue;
        const std::string classLine = RosterFileClassLine(*c, n);
        if (classLine.find("Deleted") != std::string::npos || Val(classLine.substr(classLine.size() - 3)) <= 0) continue;
        std::vector<std::string> rows;
        for (const StudentRecord* st : StudentsOfClass(rs, n)) {
            // Temporarily deleted students are left out here, while the rosters above list them.
            if (IsTempDeleted(*st)) continue;
            // An unknown birth date (day 0) falls in December, as its day count reads.
            const DateTime born = st->BirthDate.isZero() ? DateTime::fromYmd(1899, 12, 30) : st->BirthDate;
            if (born.month() != month) continue;
            // The name comes first, so the sorted list runs by name and not by day of the month.
            rows.push_back(F(st->Name, 30) + B(2) + FormatDate(born, "mmmm dd"));
        }
        // A class with no birthdays in the month prints no page at all.
        if (rows.empty()) continue;
        SortRows(rows);
        rs.ReportTitle = monthName + " Birthday List" + R5(n) + " " + F(c->ClassDay, 4) + F(c->ClassTime, 14) +
                         F(c->Description, 14);
        PrintPageHeader(rs, rs.ReportTitle);
        p.setFontName(rs.PrintFont);
        p.setFontSize(rs.PrintFontSize);
        for (const std::string& row : rows) {
            const double room = RoomLeft(rs);
            p.printAtColumn(rs.HorizontalNudge + 22, row);
            // The title here is longer than a roster's, so 39 characters are kept. With
            // "September" the number and day end at character 33, so both still show on later
            // pages. There are no headings to repeat.
            if (room < 3 * p.textHeight(row)) RosterNewPage(rs, 39, false);
        }
        PrintFooterAndEnd(rs);
    }
    rs.ui().setBusy(false);
    ShowOperationCompleted(rs);
}

}  // namespace quill
