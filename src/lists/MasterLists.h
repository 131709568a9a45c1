#pragma once
// The master student lists of the lists window: the grid of all students or of students
// chosen by codes (shown, copied to the clipboard, printed, written to "AllStuds.TXT"), the
// export of every student's data to the clipboard, and the eight printed master lists. Every
// list runs in name order and reads the shared decoded student file; nothing here writes a
// record.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "books/StudentRecord.h"

namespace quill {

struct RunState;

// The window's state while it is loaded (emptied when it is left).
struct ListsState {
    std::string ListMode;                        // "DC", "P1".."P8", "PB"
    std::array<std::string, 5> SelectedCodes{};  // [1..4]
    bool UseOr = false;                          // the And/Or choice of the code frame
    int RowColumn = 0;
    bool AllStudentsToClipboard = false;
    bool CodesListToClipboard = false;
    // The rosters: the shown roster also goes to the clipboard; the caption of the chosen
    // clipboard item; the month of the birthday list by class.
    bool RosterToClipboard = false;
    std::string ClipboardCaption;
    int BirthdayMonth = 0;
    // "Who's Not Here?": the earlier year's student file and its listed records (record
    // numbers in name order), for the labels of the list shown last.
    std::filesystem::path NotHereFile;
    std::vector<long> NotHereRecords;
};
ListsState& ListsData(RunState& rs);
// Everything the window keeps, emptied (the And/Or choice too).
void ResetLists(RunState& rs);

// A student whose codes begin with "t".
bool IsTempDeleted(const StudentRecord& st);

// The four codes of the code boxes: a box's text, or for an empty box a single blank (And)
// or the character 160 (Or).
std::array<std::string, 5> CodesOfBoxes(const std::array<std::string, 4>& boxes, bool useOr);
// Or: at least one code occurs in the four code characters; And: every code other than a
// single blank occurs. Exact, case-sensitive substring tests.
bool SelectedByCodes(std::string_view studentCodes, const std::array<std::string, 5>& codes, bool useOr);

// ---- the grid --------------------------------------------------------------------------------

// A row of the student grid: "00042", the trimmed name, the family number, the four codes.
struct GridRow {
    std::string Number, Name, Family, Codes;
};
GridRow GridRowOf(const StudentRecord& st);
// The clipboard copy of a grid: the header row and one row per student, CR LF after each.
std::string GridClipboardHeader();
std::string GridClipboardRow(const StudentRecord& st);

// "&Display" / "Co&py to Windows ClipBoard": the grid of all students who are not temporarily
// deleted (byCodes false), or of those the selected codes choose (temporarily deleted ones
// included). A clipboard request of the state is carried out and cleared, with its message;
// then the count message, except when HandOverCode is 33 (the fill at load). HandOverCode
// ends at 0.
std::vector<GridRow> FillGrid(RunState& rs, bool byCodes);
// The two halves of a fill, for a window that shows the grid in between: the rows (and the
// clipboard copy when one is asked for), then the messages.
std::vector<GridRow> CollectGrid(RunState& rs, bool byCodes);
void GridFilled(RunState& rs, bool byCodes, std::size_t count);

// "AllStuds.TXT": for each row its number, then "     Name    ", "     Family    ",
// "     Code    " lines with the cells; CR LF lines.
inline constexpr const char* GridFileName = "AllStuds.TXT";
std::string GridFileText(const std::vector<GridRow>& rows);
// "&Save to a File": the two questions, then the file written whole (a temporary file renamed
// over it). Returns false when the item is to be disabled (No to the first question).
bool SaveGridFile(RunState& rs, const std::vector<GridRow>& rows);
// "&Print This Grid": the rows in the order shown. False when nothing was printed.
bool PrintGrid(RunState& rs, const std::vector<GridRow>& rows);

// ---- the printed master lists ---------------------------------------------------------------

// The headings and rows of lists 1, 2, 3, 5 and 8.
std::string MasterListColumns(int list, bool byCodes);
std::string MasterListRow(int list, const StudentRecord& st, bool byCodes);
// The six lines of a student in list 4.
std::array<std::string, 6> RegistrationLines(const StudentRecord& st, const std::string& dateFormat);
// A row of lists 6 and 7.
std::string CodeDefinitionRow(const StudentRecord& st, const std::array<std::string, 55>& table);

// The window's page break: a new page, the title with " - Page " and the page number, and the
// column headings again (not for "PB" or a title beginning "E-M", nor when `headings` is false).
void NewListPage(RunState& rs, bool headings = true);

// A "&Print . . ." item: job, copies and font questions. False when the user stopped it.
bool BeginMasterList(RunState& rs, int list);
// "Selected Codes only?": the answer (AnsYes, AnsNo, AnsCancel).
int AskSelectedCodes(RunState& rs);
// Lists 1, 2, 3, 5 and 8 of every student not temporarily deleted, or (byCodes) of the students
// the state's selected codes choose.
void PrintMasterList(RunState& rs, int list, bool byCodes);
// List 4 from the student asked for. False when no answer was given.
bool PrintAllRegistrationInfo(RunState& rs);
// Lists 6 and 7.
void PrintCodeDefinitionList(RunState& rs, int list);

// ---- the all-data export --------------------------------------------------------------------

std::string ExportHeader();
std::string ExportRow(const StudentRecord& st, const std::string& dateFormat);
// "All Students && All &Info": the question, the starting student, the clipboard filled.
// False when stopped.
bool ExportAllStudentData(RunState& rs);

// The name-order position (from 0) where lists starting "FROM" a student begin: "All"/"ALL"
// (and any answer that is not a number above 0, or a number no student has) the first.
std::size_t StartPosition(const std::vector<StudentRecord>& students, const std::vector<long>& order,
                          const std::string& answer);

}  // namespace quill
