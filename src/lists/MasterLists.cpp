/*
 * Turns the shared student records into a screen grid, clipboard text, a text file and printed
 * lists. Small row builders make fixed-width or tab-separated text, and the print functions send
 * it to the printer row by row. WalkStudents picks the students for the grid and most printed
 * lists; the registration list and the full export instead step through the name order from a
 * chosen starting student. Page breaks go through NewListPage, which reads the title, headings and
 * ListMode from RunState and ListsState, so these must be set before the first row is printed.
 */
#include "lists/MasterLists.h"

#include <algorithm>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/Names.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Ui.h"
#include "records/AccountNotes.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

ListsState& ListsData(RunState& rs) { return rs.part<ListsState>(); }

// Assigns fresh values to the existing object instead of replacing it, so a reference obtained
// earlier from ListsData still refers to the live state, now emptied.
void ResetLists(RunState& rs) { ListsData(rs) = ListsState{}; }

// Case and position both count: "tA" is temporarily deleted, while "TA" and "At" are not. Empty
// codes are tested first so that the first character exists before it is read.
bool IsTempDeleted(const StudentRecord& st) { return !st.StudentCodes.empty() && st.StudentCodes[0] == 't'; }

// Box 0 goes to slot 1 and so on; slot 0 stays empty because SelectedByCodes reads slots 1 to 4.
// The filler must suit the mode: And skips a single blank, whereas a blank in Or mode would choose
// every student with a blank among the four code characters.
std::array<std::string, 5> CodesOfBoxes(const std::array<std::string, 4>& boxes, bool useOr) {
    std::array<std::string, 5> codes{};
    for (std::size_t i = 0; i < 4; ++i)
        codes[i + 1] = !boxes[i].empty() ? boxes[i] : useOr ? std::string(1, '\xA0') : std::string(" ");
    return codes;
}

bool SelectedByCodes(std::string_view studentCodes, const std::array<std::string, 5>& codes, bool useOr) {
    // Text after the fourth character is ignored, so for stored codes "ABCDE" a search for "E"
    // finds nothing. Shorter codes are used as they are.
    const std::string_view four = studentCodes.substr(0, std::min<std::size_t>(4, studentCodes.size()));
    for (std::size_t i = 1; i <= 4; ++i) {
        // A code of several characters must occur in one piece and in order: "AB" is found in
        // "CABD" but not in "BA".
        const std::string& c = codes[i];
        if (useOr) {
            if (!c.empty() && four.find(c) != std::string_view::npos) return true;
        } else if (c != " " && four.find(c) == std::string_view::npos) {
            return false;
        }
    }
    // Reaching this point means that Or found no match, giving false, or that And missed no code,
    // giving true. With four blank boxes in And mode nothing is tested, so every student is
    // chosen, temporarily deleted ones included.
    return !useOr;
}

namespace {

std::string R5(long n) { return RightAlign(std::to_string(n), 5); }
std::string B(std::size_t n) { return std::string(n, ' '); }
std::string F(std::string_view text, std::size_t width) { return PadField(text, width); }
// A birth date as the lists show it: blanks of the date's width when it is unknown.
std::string BirthDateText(DateTime d, const std::string& pattern) {
    const std::string text = FormatDate(d.isZero() ? DateTime::fromYmd(2000, 1, 1) : d, pattern);
    return d.isZero() ? std::string(text.size(), ' ') : text;
}
// A "%" anywhere in the codes makes the clipboard row and the export row leave the code cell
// empty. The grid, the grid file and the printed lists don't use this test and show the codes as
// stored.
bool NoCodes(const StudentRecord& st) { return st.StudentCodes.find('%') != std::string::npos; }

// Each number brings its own leading blank and slots holding zero or less are passed over, so
// slots 12, 0, 7 give " 12 7" and a student without classes gives an empty string. Slots count
// from 1; slot 0 is not read.
std::string ClassNumbers(const StudentRecord& st) {
    std::string out;
    for (std::size_t k = 1; k <= 25; ++k)
        if (st.ClassSlots[k] > 0) out += " " + std::to_string(st.ClassSlots[k]);
    return out;
}

std::string MeasurementsText(const StudentRecord& st) {
    const auto& m = st.Measurements;
    return "Bst: " + F(m[0], 4) + " Wst: " + F(m[1], 4) + " Hps: " + F(m[2], 4) + " Insm: " + F(m[3], 4) +
           " Outsm: " + F(m[4], 4) + " Grth: " + F(m[5], 4) + " Hght: " + F(m[6], 4) + "  Sz: " + F(m[7], 4);
}

// The room left on the page before a row.
double RoomLeft(RunState& rs) { return rs.pf.printer.scaleHeight() - rs.pf.printer.currentY(); }

// Called after the row is printed, with the room measured before it. With a text height of 200 and
// heights 3, a row that started with 550 left is still printed on this page, then the next page
// begins because 550 is below 600. "Ag" supplies a height when the row is empty.
void PageBreakTest(RunState& rs, double roomBefore, int heights, const std::string& row) {
    if (roomBefore < heights * rs.pf.printer.textHeight(row.empty() ? std::string("Ag") : row)) NewListPage(rs);
}

// The students of a list in name order: every one not temporarily deleted, or (byCodes) those
// the selected codes choose.
template <class Each>
void WalkStudents(RunState& rs, bool byCodes, Each each) {
    // The records are held by reference during the walk, so the callback must not change or reload
    // the loaded students.
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    const ListsState& l = ListsData(rs);
    // The name order holds record numbers counted from 1, hence the k - 1 when indexing; a 0 in
    // the order would index outside the vector.
    for (long k : StudentNameOrder(rs)) {
        const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
        // The two modes use different tests, not both: the temporary-deletion test is applied only
        // without codes, so a search for "t" can list the temporarily deleted students.
        if (byCodes ? !SelectedByCodes(st.StudentCodes, l.SelectedCodes, l.UseOr) : IsTempDeleted(st)) continue;
        each(st);
    }
}

}  // namespace

// ---- the grid --------------------------------------------------------------------------------

GridRow GridRowOf(const StudentRecord& st) {
    return GridRow{FormatNumber(st.Number, "00000"), Trim(st.Name), std::to_string(st.FamilyNo), F(st.StudentCodes, 4)};
}

std::string GridClipboardHeader() { return "Name\tNo.\tFamily\tCode\r\n"; }

// Differs from the row on screen: the name is turned first name first and the number has no
// leading zeros, so student 42 is "42" here and "00042" in the grid.
std::string GridClipboardRow(const StudentRecord& st) {
    return SheetRow(SheetTab)
               .text(FirstNameFirst(RTrim(st.Name)))
               .number(std::to_string(st.Number))
               .number(std::to_string(st.FamilyNo))
               .text(NoCodes(st) ? std::string() : F(st.StudentCodes, 4))
               .str() +
           "\r\n";
}

// Reads the clipboard request but leaves it set, because GridFilled needs it to decide on the
// confirmation message and then clears it. Call GridFilled once after this, with the same byCodes,
// or the next fill will copy to the clipboard again.
std::vector<GridRow> CollectGrid(RunState& rs, bool byCodes) {
    const ListsState& l = ListsData(rs);
    const bool toClipboard = byCodes ? l.CodesListToClipboard : l.AllStudentsToClipboard;
    std::vector<GridRow> rows;
    std::string copy;
    if (toClipboard) {
        rs.pf.clipboard.clear();
        copy = GridClipboardHeader();
    }
    rs.ui().setBusy(true);
    WalkStudents(rs, byCodes, [&](const StudentRecord& st) {
        rows.push_back(GridRowOf(st));
        if (toClipboard) copy += GridClipboardRow(st);
    });
    rs.ui().setBusy(false);
    // The copy is gathered in memory and set once after the walk, so the clipboard is empty while
    // the rows are being collected.
    if (toClipboard) rs.pf.clipboard.setText(copy);
    return rows;
}

void GridFilled(RunState& rs, bool byCodes, std::size_t count) {
    ListsState& l = ListsData(rs);
    // A reference to the flag in the state, so setting it to false below ends the request itself.
    // byCodes picks the same flag that CollectGrid read.
    bool& toClipboard = byCodes ? l.CodesListToClipboard : l.AllStudentsToClipboard;
    if (toClipboard) {
        toClipboard = false;
        rs.ui().message(byCodes ? "This grid has been sent to Windows ClipBoard in a tab delimited format."
                                : "There are four fields/columns." + std::string(NewLine) +
                                      "This grid has been sent to Windows ClipBoard in a tab delimited format, "
                                      "FirstName/LastName.",
                        MsgButtons::OK, MsgIcon::None, "ClipBoard Confirmation");
    }
    if (rs.HandOverCode != 33)
        rs.ui().message("There are " + std::to_string(count) + " students on this list.", MsgButtons::OK,
                        MsgIcon::None, "Master Student List");
    // Reset on every call, so a value of 33 silences the count message for one fill only.
    rs.HandOverCode = 0;
}

std::vector<GridRow> FillGrid(RunState& rs, bool byCodes) {
    std::vector<GridRow> rows = CollectGrid(rs, byCodes);
    GridFilled(rs, byCodes, rows.size());
    return rows;
}

std::string GridFileText(const std::vector<GridRow>& rows) {
    std::string out;
    for (const GridRow& r : rows) {
        out += r.Number + "\r\n";
        out += B(5) + "Name" + B(4) + r.Name + "\r\n";
        out += B(5) + "Family" + B(4) + r.Family + "\r\n";
        out += B(5) + "Code" + B(4) + r.Codes + "\r\n";
    }
    return out;
}

bool SaveGridFile(RunState& rs, const std::vector<GridRow>& rows) {
    const std::string title = "Create An ASCII File";
    if (rs.ui().message("Do you want to send the information in this grid to a File?", MsgButtons::YesNo,
                        MsgIcon::Question, title) != AnsYes)
        return false;
    const std::string where = rs.LocationFolder.string() + "/" + GridFileName;
    // Cancelling here returns true, as a failed write does, because false tells the window to
    // disable the item and is kept for a No to the first question.
    if (rs.ui().message(JoinLines({"The name & location of the file will be:", where, "",
                                   "Please write down the filename and path so that you will be able to find it.", "",
                                   "This file can be accessed through the Quillastep Browse operation.", "",
                                   "(Note: On some computers Progra~1 is an abbreviation for Program Files.)"}),
                        MsgButtons::OKCancel, MsgIcon::None, title) != AnsOK)
        return true;
    if (!WriteFileAtomic(FindNoCasePath(rs.LocationFolder, GridFileName), GridFileText(rows))) {
        rs.ui().beep();
        rs.ui().message("Quillastep could not write the file " + where + ".  Nothing was written.", MsgButtons::OK,
                        MsgIcon::Error, title);
        return true;
    }
    ShowOperationCompleted(rs);
    return true;
}

bool PrintGrid(RunState& rs, const std::vector<GridRow>& rows) {
    if (rs.ui().message("Do you want to send the data as displayed in this grid to your printer?", MsgButtons::YesNo,
                        MsgIcon::Question, "Print the Grid") != AnsYes)
        return false;
    if (!BeginReport(rs, 70)) return false;
    Printer& p = rs.pf.printer;
    // The title and headings are stored in RunState as well as printed, since NewListPage prints
    // them again at the top of each further page.
    rs.ReportTitle = "Master Student List Grid";
    PrintPageHeader(rs, rs.ReportTitle);
    rs.ReportColumns = B(10) + "No.   Name" + B(19) + "Fam    Code";
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    rs.PrintColumn = 1;
    PrintBoldLine(rs, rs.ReportColumns);
    for (const GridRow& r : rows) {
        const double room = RoomLeft(rs);
        // The name is cut to 22 characters so that it cannot run into the family column: five
        // digits and two blanks from column 10 put the name at 17 to 38, and the family number
        // starts at 40.
        p.printAtColumn(10, r.Number + "  " + r.Name.substr(0, std::min<std::size_t>(22, r.Name.size())), false);
        p.printAtColumn(40, r.Family, false);
        p.printAtColumn(47, r.Codes);
        PageBreakTest(rs, room, 2, r.Name);
    }
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
    return true;
}

// ---- the printed master lists ---------------------------------------------------------------

std::string MasterListColumns(int list, bool byCodes) {
    // The headings are spaced for a start six columns to the right of the rows, the distance
    // between PrintColumn and RowColumn in PrintMasterList. In list 1 "No." begins at offset 28,
    // and 28 + 6 = 34 makes it end at 36, where the row's right-aligned number ends. Change a
    // width here and in MasterListRow together.
    switch (list) {
    case 1: return "Name" + B(24) + "No.   Family    Code  Classes";
    case 2:
        return "Name" + B(17) + (byCodes ? " No. Code   Guardian" : "No.    Fam  Guardian") + B(23) + "Address";
    case 3:
        return "Name" + B(20) + (byCodes ? "No.  Code  Guardian" : "No.    Fam  Guardian") + B(23) +
               "Phone 1      Phone 2      Phone 3";
    case 5: return "Name" + B(24) + "No.   Family     Tuition";
    case 8: return "Name" + B(24) + "No.   Code    BirthDate       Age";
    default: return {};
    }
}

std::string MasterListRow(int list, const StudentRecord& st, bool byCodes) {
    const std::string codes = F(st.StudentCodes, 4);
    switch (list) {
    case 1:
        return F(st.Name, 30) + B(2) + R5(st.Number) + B(4) + R5(st.FamilyNo) + B(4) + codes + (byCodes ? "" : " ") +
               ClassNumbers(st);
    case 2: {
        const std::string rest = F(st.Guardian, 30) + " " + F(st.Street, 30) + " " + F(st.City, 15) + " " +
                                 F(st.State, 4) + " " + F(st.PostalCode, 10);
        // The name is one wider here because the codes take four places where the family number
        // takes five. Both forms then put the guardian at offset 39: 25+1+5+2+4+2 and
        // 24+1+5+2+5+2.
        if (byCodes) return F(st.Name, 25) + " " + R5(st.Number) + B(2) + codes + B(2) + rest;
        return F(st.Name, 24) + " " + R5(st.Number) + B(2) + R5(st.FamilyNo) + B(2) + rest;
    }
    case 3:
        return F(st.Name, 27) + " " + R5(st.Number) + B(2) + (byCodes ? codes : R5(st.FamilyNo)) + B(2) +
               F(st.Guardian, 30) + " " + F(st.Phone1, 12) + " " + F(st.Phone2, 12) + " " + F(st.Phone3, 12);
    case 5:
        return F(st.Name, 30) + B(2) + R5(st.Number) + B(4) + R5(st.FamilyNo) + B(4) +
               RightAlign(FormatMoney(st.Tuition, "Currency"), 8);
    case 8:
        return F(st.Name, 30) + B(2) + R5(st.Number) + B(3) + codes + B(4) + BirthDateText(st.BirthDate, "dd-mmm-yyyy") +
               B(6) + FormatNumber(Val(st.Age), "00");
    default: return {};
    }
}

// Most fields carry their own label in the text because this list is printed without column
// headings.
std::array<std::string, 6> RegistrationLines(const StudentRecord& st, const std::string& dateFormat) {
    return {F(st.Name, 30) + B(2) + R5(st.Number) + B(2) + "Family: " + R5(st.FamilyNo) + B(2) + "Class: " +
                ClassNumbers(st),
            F(st.Street, 30) + B(2) + F(st.City, 15) + B(2) + F(st.State, 4) + B(2) + F(st.PostalCode, 10) +
                "  Year: " + F(st.YearEnrolled, 4),
            F(st.Guardian, 30) + B(2) + F(st.Phone1, 12) + B(2) + F(st.Phone2, 12) + B(2) + F(st.Phone3, 12),
            "BirthDate: " + BirthDateText(st.BirthDate, dateFormat) + "  Age: " + F(st.Age, 2) +
                "  Grade: " + F(st.Grade, 2) + "  Tuition: " + FormatMoney(st.Tuition, "Currency") +
                "  Code: " + F(st.StudentCodes, 4),
            MeasurementsText(st),
            "Msc: " + F(st.Miscellaneous, 64)};
}

std::string CodeDefinitionRow(const StudentRecord& st, const std::array<std::string, 55>& table) {
    return F(st.Name, 24) + B(2) + R5(st.Number) + B(4) + F(st.StudentCodes, 4) + " " +
           GetCodeDefinitions(F(st.StudentCodes, 4), table);
}

void NewListPage(RunState& rs, bool headings) {
    Printer& p = rs.pf.printer;
    // Bold is remembered and put back at the end because lists 2 and 3 print their rows in bold
    // and others don't; a page break must not change the rows that follow.
    const bool wasBold = p.bold();
    p.newPage();
    p.setBold(true);
    // Sets the height of the title line: a VerticalNudge of 0 gives 365 and one of 2 gives 545.
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    const std::string head = rs.ReportTitle + " - Page " + std::to_string(p.page());
    // Measured after bold is switched on and the page number is added, so the title is centred by
    // the width it is really printed with.
    p.setCurrentX((p.scaleWidth() - p.textWidth(head)) / 2);
    p.print(head);
    p.print("");
    if (headings && ListsData(rs).ListMode != "PB" && rs.ReportTitle.rfind("E-M", 0) != 0) PrintBoldLine(rs, rs.ReportColumns);
    p.setBold(wasBold);
}

bool BeginMasterList(RunState& rs, int list) {
    static const int jobs[9] = {0, 13, 14, 15, 47, 60, 61, 64, 69};
    // The range test must come before the table is indexed. Slot 0 is a filler that lets the list
    // number serve directly as the index, so list 3 gives job 15.
    if (list < 1 || list > 8) return false;
    const int job = jobs[list];
    return list == 5 || list == 7 ? BeginReportWithoutCopies(rs, job) : BeginReport(rs, job);
}

int AskSelectedCodes(RunState& rs) {
    const int answer = rs.ui().message("Selected Codes only?", MsgButtons::YesNoCancel, MsgIcon::Question,
                                       "Master Student List");
    // The answer is also left in the shared RunState, besides being returned.
    rs.Answer = answer;
    return answer;
}

void PrintMasterList(RunState& rs, int list, bool byCodes) {
    ListsState& l = ListsData(rs);
    Printer& p = rs.pf.printer;
    const bool blankLine = rs.ui().message("Do you want to print a blank line after each entry for easier reading?",
                                           MsgButtons::YesNo, MsgIcon::None, "Print Blank Line?") == AnsYes;
    // Only list 8 sets its title here; the other lists print whatever rs.ReportTitle holds at the
    // call, so it must be set beforehand. Lists 4, 6 and 7 have no headings or rows in
    // MasterListColumns and MasterListRow and are printed by their own functions.
    if (list == 8) rs.ReportTitle = "Student/Birthday/Age List";
    PrintPageHeader(rs, rs.ReportTitle);
    struct Place { int floor, print, row; };
    const Place place = list == 2 ? Place{-1, 8, 2} : list == 3 ? Place{-7, 14, 8} : Place{-5, 12, 6};
    // The floor keeps a strongly negative nudge from pushing the text off the left edge: list 2
    // has -1 + 2, list 3 has -7 + 8 and the others -5 + 6, so rows never start left of column 1.
    // The raised nudge is stored back in RunState and stays in force after this list.
    rs.HorizontalNudge = std::max(rs.HorizontalNudge, place.floor);
    rs.PrintColumn = rs.HorizontalNudge + place.print;
    l.RowColumn = rs.HorizontalNudge + place.row;
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    rs.ReportColumns = MasterListColumns(list, byCodes);
    PrintBoldLine(rs, rs.ReportColumns);
    const bool bold = list == 2 || list == 3;
    if (byCodes) {
        const std::string s = l.UseOr ? " or " : " and ";
        p.printAtColumn(l.RowColumn, "(Selected List by Code: " + l.SelectedCodes[1] + s + l.SelectedCodes[2] + s +
                                         l.SelectedCodes[3] + s + l.SelectedCodes[4] + ".)");
        p.print("");
    }
    long count = 0;
    Money total;
    double ages = 0;
    // Set after the headings and the code line, so it affects the rows; it is switched off again
    // before the totals.
    p.setBold(bold);
    WalkStudents(rs, byCodes, [&](const StudentRecord& st) {
        const std::string row = MasterListRow(list, st, byCodes);
        const double room = RoomLeft(rs);
        p.printAtColumn(l.RowColumn, row);
        if (blankLine) p.print("");
        PageBreakTest(rs, room, 3, row);
        ++count;
        // Tuition and ages are summed for each list printed here, but only list 5 shows the
        // tuition total and only list 8 the average age.
        total = total + st.Tuition;
        ages += Val(st.Age);
    });
    p.setBold(false);
    if (list == 5) {
        p.print("");
        p.printAtColumn(l.RowColumn, std::to_string(count) + " students; " + FormatMoney(total, "Currency") +
                                         " total tuition.");
    } else if (list == 1 && byCodes) {
        p.print("");
        p.printAtColumn(l.RowColumn, "There are " + std::to_string(count) + " students on this list.");
    } else if (list == 8) {
        p.print("");
        // An empty list prints an average of 0 instead of dividing by zero. Ages 8, 9 and 10 give
        // 27 / 3, shown as "09.0".
        p.printAtColumn(l.RowColumn, "Average Age = " + FormatNumber(count > 0 ? ages / count : 0.0, "00.0"));
    }
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
}

std::size_t StartPosition(const std::vector<StudentRecord>& students, const std::vector<long>& order,
                          const std::string& answer) {
    if (answer == "All" || answer == "ALL") return 0;
    const double n = Val(answer);
    if (n <= 0) return 0;
    // The result is a position in the name order, not a record number. With order {3, 1, 2} and
    // the wanted number in record 1, it returns 1, and the list runs through records 1 and 2.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (students[static_cast<std::size_t>(order[i] - 1)].Number == n) return i;
    return 0;
}

namespace {
constexpr const char* StartPrompt =
    "Enter the number of the student FROM which you wish to start the list.  Or, enter [ALL] to start with the "
    "first student alphabetically and continuing through the last one.";
constexpr const char* StartTitle = "Master List 4 - All Info";
}  // namespace

bool PrintAllRegistrationInfo(RunState& rs) {
    // "PB" makes NewListPage leave out the column headings. This function sets none, so without it
    // later pages would repeat the headings left by an earlier list. The mode stays set even when
    // the question is cancelled.
    ListsData(rs).ListMode = "PB";
    const auto answer = rs.ui().inputBox(StartPrompt, StartTitle);
    if (!answer || answer->empty()) return false;
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    const std::vector<long> order = StudentNameOrder(rs);
    const std::size_t from = StartPosition(all, order, *answer);
    Printer& p = rs.pf.printer;
    PrintPageHeader(rs, rs.ReportTitle);
    rs.HorizontalNudge = std::max(rs.HorizontalNudge, -6);
    rs.PrintColumn = rs.HorizontalNudge + 7;
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    for (std::size_t i = from; i < order.size(); ++i) {
        const StudentRecord& st = all[static_cast<std::size_t>(order[i] - 1)];
        // The starting student may be temporarily deleted; the list then begins with the next one
        // in name order who is not.
        if (IsTempDeleted(st)) continue;
        // A student's block of seven lines is never split: the page breaks before it.
        if (!BlockFits(p, 7)) NewListPage(rs);
        for (const std::string& line : RegistrationLines(st, rs.DateFormat)) p.printAtColumn(rs.PrintColumn, line);
        // This blank is the seventh line of the block after the six from RegistrationLines. If the
        // number of lines changes, the 7 given to BlockFits must change too.
        p.print(" ");
    }
    PrintFooterAndEnd(rs);
    return true;
}

void PrintCodeDefinitionList(RunState& rs, int list) {
    ListsState& l = ListsData(rs);
    Printer& p = rs.pf.printer;
    // Read once before the walk and used for every row.
    const CodeTable table = ReadCodeTable(rs);
    rs.HorizontalNudge = std::max(rs.HorizontalNudge, -5);
    l.RowColumn = rs.HorizontalNudge + 6;
    rs.PrintColumn = rs.HorizontalNudge + 12;
    rs.ReportTitle = list == 6 ? "Master Non-Family Student List" : "Master Student List 7";
    rs.ReportColumns = "Name" + B(18) + (list == 6 ? "No.   Code" : "No.    Code");
    PrintPageHeader(rs, rs.ReportTitle);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    PrintBoldLine(rs, rs.ReportColumns);
    long count = 0;
    p.setBold(true);
    WalkStudents(rs, false, [&](const StudentRecord& st) {
        // The return leaves out just this student and comes before the count, so the total of list
        // 6 covers only students with family number 0.
        if (list == 6 && st.FamilyNo != 0) return;
        const std::string row = CodeDefinitionRow(st, table);
        const double room = RoomLeft(rs);
        p.printAtColumn(l.RowColumn, row);
        PageBreakTest(rs, room, 3, row);
        ++count;
    });
    p.setBold(false);
    p.print("");
    p.printAtColumn(l.RowColumn, "Total Students this Printout = " + std::to_string(count));
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
}

// ---- the all-data export --------------------------------------------------------------------

std::string ExportHeader() {
    return "Name\tStud Num\tFamily Num\tAddress\tCity\tState\tPostal/Zip\tYear\tGuardian\tPhone1\tPhone2\tPhone3\t"
           "BirthDate\tAge\tGrade\tTuition\tCode\tMeasurements\tMisc\tClasses\tFirst Class\r\n";
}

// The cells must follow the 21 names of ExportHeader in the same order, since only their position
// ties them together. Measurements share one cell, as do the class numbers.
std::string ExportRow(const StudentRecord& st, const std::string& dateFormat) {
    SheetRow row(SheetTab);
    row.text(F(st.Name, 30)).number(R5(st.Number)).number(R5(st.FamilyNo)).text(F(st.Street, 30));
    row.text(F(st.City, 15)).text(F(st.State, 4)).text(F(st.PostalCode, 10)).text(F(st.YearEnrolled, 4));
    row.text(F(st.Guardian, 30)).text(F(st.Phone1, 12)).text(F(st.Phone2, 12)).text(F(st.Phone3, 12));
    // Trimming turns the blanks of an unknown birth date into an empty cell.
    row.text(Trim(BirthDateText(st.BirthDate, dateFormat))).number(F(st.Age, 2)).text(F(st.Grade, 2));
    row.number(FormatMoney(st.Tuition, "Currency")).text(NoCodes(st) ? std::string() : F(st.StudentCodes, 4));
    row.text(MeasurementsText(st)).text("Msc: " + F(st.Miscellaneous, 64)).text(" " + ClassNumbers(st));
    row.number(std::to_string(st.ClassSlots[1] > 0 ? st.ClassSlots[1] : 0));
    return row.str() + "\r\n";
}

bool ExportAllStudentData(RunState& rs) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    const std::string question = JoinLines(
        {"This operation will send to Windows Clipboard all data contained in the SRD.", "",
         "You can then import that data from the clipboard into a Database or Spreadsheet program (MS Works "
         "Spreadsheet, Excel, etc.).  There are 21 fields/columns.  The final column/field is the First Class in "
         "which the student is enrolled taken from the list of classes in column/field 20.",
         "", "Here's How To Do That", "   1  When the clipboard copy process is finished, open a spreadsheet program.",
         "   2  Start a blank spreadsheet.",
         "   3  Press [Ctrl/V] on your keyboard to paste the clipboard data into the spreadsheet.",
         "       You now have 21 columns, " + std::to_string(all.size()) + " rows.  Is this what you want to do?"});
    if (rs.ui().message(question, MsgButtons::YesNo, MsgIcon::Question, "Export Data") != AnsYes) {
        rs.ui().beep();
        return false;
    }
    ListsData(rs).ListMode = "PB";
    const auto answer = rs.ui().inputBox(StartPrompt, StartTitle);
    if (!answer || answer->empty()) return false;
    const std::vector<long> order = StudentNameOrder(rs);
    // "all" in small letters is accepted here too, in addition to the two spellings StartPosition
    // tests for.
    const std::size_t from = *answer == "all" ? 0 : StartPosition(all, order, *answer);
    rs.pf.clipboard.clear();
    std::string text = ExportHeader();
    rs.pf.clipboard.setText(text);
    const int last = static_cast<int>(order.size());
    if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, static_cast<int>(from), last, static_cast<int>(from));
    rs.ui().setBusy(true);
    for (std::size_t i = from; i < order.size(); ++i) {
        // Tested before deleted students are skipped, so progress moves on past them and the last
        // position is always reported. Starting at 30 of 120, the updates come at i = 50, 100 and
        // 119 and report 51, 101 and 120. The callback is optional and checked before each call.
        if (rs.SharedWindows.busyProgress && (i % 50 == 0 || i + 1 == order.size()))
            rs.SharedWindows.busyProgress(rs, static_cast<int>(from), last, static_cast<int>(i + 1));
        const StudentRecord& st = all[static_cast<std::size_t>(order[i] - 1)];
        if (IsTempDeleted(st)) continue;
        text += ExportRow(st, rs.DateFormat);
    }
    // Replaces the header-only text set earlier; `text` already begins with that header, so the
    // clipboard holds it once.
    rs.pf.clipboard.setText(text);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    rs.ui().setBusy(false);
    rs.ui().message("The clipboard now contains your student data.", MsgButtons::OK, MsgIcon::None,
                    "Clipboard Copy Process Finished");
    return true;
}

}  // namespace quill
