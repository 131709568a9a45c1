#pragma once
// The class rosters of the lists window: the class pick list, and a class's students in name
// order in one of eight layouts, printed (the measurement sheet for layout 4, the e-mail
// roster for layout 8), written to text files, copied to the clipboard or shown; and the
// printed birthday list by class. Rosters read the shared decoded student and class files and
// write only their own text files.
#include <map>
#include <string>
#include <vector>

#include "books/ClassRecord.h"
#include "books/StudentRecord.h"
#include "common/SheetText.h"

namespace quill {

struct RunState;

// ---- the class pick list --------------------------------------------------------------------

// The instruction label over the pick list for a mode and HandOverCode.
std::string PickListLabel(const std::string& listMode, int handOverCode);
// The pick list's lines: each class not marked "Deleted", from its class number on
// ("  7 Mon  9:00A-10:15 Tap ..."); a closed class ends with "*". In class-number order, or by
// weekday and start time when the class list order is chronological. Sets ClassListText.
std::vector<std::string> ClassPickLines(RunState& rs);
// The class a pick-list line names (its leading number).
int ClassOfPickLine(const std::string& line);

// ---- rows -----------------------------------------------------------------------------------

// The students of class `classNo` in the order of the student file (each student once).
std::vector<const StudentRecord*> StudentsOfClass(RunState& rs, int classNo);
// Rows in the order the sorted holding lists keep them (ascending, case ignored).
void SortRows(std::vector<std::string>& rows);
// Rows for a spreadsheet in the order SortRows gives their fields as they stand.
std::vector<std::string> SortedSheetRows(const std::vector<SheetRow>& rows);

// The headings and the printed / file row of layouts 1 to 8 (4: the file's layout; 8: with the
// student's e-mail address, "" when none).
std::string RosterHeadings(int type);
std::string RosterRow(int type, const StudentRecord& st, const std::string& dateFormat,
                      const std::string& eMail = {});
// Character columns: the headings when printing (before the adjustment), in a file, and rows.
int RosterPrintHeadingColumn(int type);
int RosterFileHeadingColumn(int type);
int RosterRowColumn(int type);
// "(Average Age of this class = 8.5 years.)"; "" when there are no students.
std::string RosterAverageLine(double ageSum, int count);

// The clipboard copy of layouts 1 to 7: header row and row (tab-separated, no line end), and
// the number of columns named in the message.
std::string RosterClipboardHeader(int type);
std::string RosterClipboardRow(int type, const StudentRecord& st, const std::string& dateFormat);
SheetRow RosterClipboardSheetRow(int type, const StudentRecord& st, const std::string& dateFormat);
int RosterClipboardColumns(int type);

// The row of the measurement sheet.
std::string MeasurementRow(const StudentRecord& st);
// A shown roster's row and its clipboard row.
std::string DisplayedRosterRow(const StudentRecord& st);
std::string DisplayedClipboardRow(const StudentRecord& st);
SheetRow DisplayedClipboardSheetRow(const StudentRecord& st);

// The class lines that head a printed roster ("    7 Mon  9:00A-10:15Tap Jo Studio A 012") and
// a roster file (the description and teacher at their full widths), and the measurement
// sheet's title. A class that is deleted or has nobody enrolled has no roster.
std::string RosterClassLine(const ClassRecord& c, int classNo);
std::string RosterFileClassLine(const ClassRecord& c, int classNo);
std::string MeasurementTitle(const ClassRecord& c, int classNo);
bool HasRoster(const ClassRecord& c);

// ---- the jobs -------------------------------------------------------------------------------

// "&Print Class Rosters" item `type` before the pick list: the questions of the item. Returns
// 'P' to print, 'F' to make files instead (layouts 2 to 7), or 0 when stopped.
char BeginPrintedRoster(RunState& rs, int type);
// Printed rosters of layouts 1, 2, 3, 5, 6 and 7 for the classes, one document each.
void PrintRosters(RunState& rs, int type, const std::vector<int>& classes);
// The measurement sheet (printed layout 4) of each class.
void PrintMeasurementSheets(RunState& rs, const std::vector<int>& classes);
// Printed layout 8 (names, phones, e-mail addresses).
void PrintEMailRosters(RunState& rs, const std::vector<int>& classes);
// "Roster <t> - Class <n>.txt" of each class; the file's text for a class ("" = no roster).
std::string RosterFileText(RunState& rs, int type, int classNo);
void WriteRosterFiles(RunState& rs, int type, const std::vector<int>& classes);
// The roster of the double-clicked pick line on the clipboard in layout `type`, with its
// message (`caption` heads it).
void ClipboardRoster(RunState& rs, int type, const std::string& pickLine, const std::string& caption);

// A shown roster: the heading label, the class comment, the shown rows (sorted) and the
// clipboard rows (sorted).
struct ShownRoster {
    int classNo = 0;
    std::string label;
    std::string comment;
    std::vector<std::string> rows;
    std::vector<std::string> clipboardRows;
};
ShownRoster MakeShownRoster(RunState& rs, const std::string& pickLine);
// After the roster is shown: the clipboard copy (toClipboard) or the offer of "CLASS<n>.TXT".
// Returns false when "&Save to a File" is to be disabled (No to the file question).
bool FinishShownRoster(RunState& rs, const ShownRoster& roster, bool toClipboard);
std::string ShownRosterFileText(const ShownRoster& roster);

// "by &Class" of the printed birthdays: the job, copies and font questions and the month.
// False when stopped; the month is kept in the window's state.
bool BeginBirthdaysByClass(RunState& rs);
// The birthday list of the kept month for each class (a class without a birthday gets no page).
void PrintBirthdaysByClass(RunState& rs, const std::vector<int>& classes);

}  // namespace quill
