#pragma once
// The lists of classes: the grid rows of the five selections, their sorting, and the grid sent
// to the printer, to a text file in the location folder and to the clipboard; the master list
// on the clipboard; the chronological and numerical printouts. ClassListRun holds what the
// class-list window shows and asks its questions through the Ui.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "books/ClassRecord.h"

namespace quill {

struct RunState;

using ClassCommentList = std::array<std::string, 251>;

// One row of the grid. Cells hold the texts as shown.
struct ClassListRow {
    static constexpr int Columns = 9;   // Code, No., Day, Time, Description, Teacher, Studio, Size, Comments
    std::string Code, No, Day, Time, Description, Teacher, Studio, Size, Comments;
    std::string Room;       // the whole stored room, for the word-processing rows
    bool Closed = false;
    int Enrolled = 0;
    const std::string& cell(int column) const;
};

// The column captions of the grid.
const std::array<const char*, ClassListRow::Columns>& ClassListHeadings();

// The comment a class shows: its entry, trimmed; empty for index 0 and for a text beginning "Scro".
std::string ClassCommentText(const ClassRecord& c, const ClassCommentList& comments);
// A row of the grid. `allClasses`: a class with no students shows "00" rather than two blanks.
ClassListRow MakeClassListRow(const ClassRecord& c, const ClassCommentList& comments, bool allClasses);

// The selections (classes in number order, deleted ones left out).
std::vector<ClassListRow> AllClassRows(const std::vector<ClassRecord>& classes, const ClassCommentList& comments);
// Description holding the text, whatever its letter case.
std::vector<ClassListRow> RowsByDescription(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                            std::string_view text);
// The trimmed room equal to the picked one ("Studio 1" does not take "Studio 12").
std::vector<ClassListRow> RowsByStudio(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                       std::string_view room);
std::vector<ClassListRow> RowsByTeacher(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                        std::string_view teacher);
// The classes with this comment index; their comment cell shows `commentText`.
std::vector<ClassListRow> RowsByComment(const std::vector<ClassRecord>& classes, const ClassCommentList& comments,
                                        int commentIndex, std::string_view commentText);

// The pick lists: distinct trimmed rooms / teachers of the classes, sorted; the comments 1 to 52
// that are not empty, with their indexes.
std::vector<std::string> StudioPicks(const std::vector<ClassRecord>& classes);
std::vector<std::string> TeacherPicks(const std::vector<ClassRecord>& classes);
struct CommentPick {
    std::string text;
    int index = 0;
};
std::vector<CommentPick> CommentPicks(const ClassCommentList& comments);

// Sorts by a column's text (letter case ignored, equal texts keep their order). Column 0, the
// code, orders by weekday, start hour and first minute digit.
void SortClassRows(std::vector<ClassListRow>& rows, int column);

// Rows of the list of all classes on the clipboard, each ending LF then CR.
std::string WordProcessingRow(const ClassListRow& r);
std::string SpreadsheetRow(const ClassListRow& r);

// The grid's texts, in the rows' order.
std::string GridPrintLine(const ClassListRow& r);
std::string GridFileLine(const ClassListRow& r);
// The file: title + " - " + date, an empty line, the rows; CR LF line ends.
std::string GridFileText(const std::string& title, const std::string& date, const std::vector<ClassListRow>& rows);
std::string GridClipboardText(const std::vector<ClassListRow>& rows);

// A file name made from a title: only letters, digits, blanks and - _ . , ( ) & ' kept, no
// leading dots; "Class List" when nothing is left. The file always lands in the folder it is
// put in.
std::string SafeFileName(std::string_view title);
std::filesystem::path GridFilePath(const std::filesystem::path& locationFolder, const std::string& title);

// The printed lines of the two fixed lists, one per class record (deleted ones included).
std::string ChronologicalLine(const ClassRecord& c);
std::string NumericalLine(const ClassRecord& c);
// "Monday" .. "Sunday" for the digits 1 to 7; "" otherwise.
std::string WeekdayName(int digit);

enum class ClipboardMode { None = 0, WordProcessing = 1, Spreadsheet = 2 };

// The class-list window's work.
class ClassListRun {
public:
    explicit ClassListRun(RunState& rs);

    // What the window shows.
    std::string ReportTitle;
    std::vector<ClassListRow> Rows;
    bool GridShown = false;
    bool ExportEnabled = false;
    // The pick list shown: "C" comments (lstDsply1), "DS" studios, "D" teachers, "WS" the
    // studios of the weekly schedule (lstDsply2); "" none.
    std::string PickMode;
    std::vector<std::string> Picks;

    // Load: the class file and the comments read.
    void load();
    // Opening the Options menu: the grid emptied and hidden, the export menu off, no pick list.
    void openingOptions();

    void listAll(ClipboardMode mode);
    void askDescription();
    void showStudioPicks();
    void showTeacherPicks();
    void showCommentPicks();
    // Reads CALENDAR.DAT (reported when missing or short) and offers the studios.
    void showSchedulePicks();
    // A double click on pick-list entry `index`.
    void pick(int index);

    void sortByColumn(int column);
    void sortByCode() { sortByColumn(0); }

    void exportToPrinter();
    void exportToFile();
    void exportToClipboard();
    void exportHelp();
    void printChronological();
    void printNumerical();
    // Esc: true when the window closes; a pick list or the grid is hidden first.
    bool escape();

private:
    void showGrid(std::string title, std::vector<ClassListRow> rows);
    void listStudio(const std::string& room);
    void listTeacher(const std::string& teacher);
    void listComment(const CommentPick& c);
    void printFixedList(int jobId, bool chronological);

    RunState& rs_;
    std::vector<ClassRecord> classes_;
    ClassCommentList comments_{};
    std::vector<CommentPick> commentPicks_;
};

// Message texts of the window.
namespace ClassListTexts {
std::string ExportHelp();
std::string FileNotice(const std::string& year, int location, const std::string& fileName);
std::string DescriptionPrompt();
}  // namespace ClassListTexts

}  // namespace quill
