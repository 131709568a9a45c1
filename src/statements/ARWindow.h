#pragma once
// The accounts-receivable window without its widgets: the job state, the category boxes read
// from MONTHS.DAT, the AR rule, the line formats every AR and credit list shares, the page
// break of the printed lists, the data-problem box, the display list's double-click, and the
// controller (ARWindowRun) whose handlers the window's menus, frame and buttons call. The
// window pushes what `view()` holds onto its controls after each call.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "books/StudentRecord.h"
#include "common/Money.h"
#include "core/Dialogue.h"
#include "records/NameOrder.h"

namespace quill {

struct RunState;

// The job state of frmAR (exists while the window is open; ResetARWindow clears it).
struct ARState {
    std::string ARMode;          // two letters, compared case-sensitively; "" none
    std::string ARTitle;
    int SelectedClass = 0;
    std::string AccountKind;     // "S", "F" or ""
    // Per income category 1..20: the box caption (the label line's first 13 characters), the
    // short name (up to 9 characters from the line's 4th), the kind line, and whether the box
    // is enabled (a short name beginning "--" marks a category not in use).
    std::array<std::string, 21> CategoryCaptions{};
    std::array<std::string, 21> CategoryShortNames{};
    std::array<std::string, 21> CategoryKinds{};
    std::array<bool, 21> CategoryEnabled{};
    // The ticks of chkCat(1..20); they stay as the user leaves them while the window is open.
    std::array<bool, 21> Ticked{};
    // The accounts found damaged while the lists read them (stored name, beep first), said once
    // the reading is done (SayARDataProblems).
    std::vector<std::pair<std::string, bool>> DataProblems;
    // The lists read the shared decoded copies of the record files (records/RecordFiles.h),
    // never CurrentStudent / CurrentFamily, so the shown accounts stay as they are.
};
ARState& ARJobs(RunState& rs);

// What the window opens elsewhere, connected where the program is put together: a student or
// family shown in its record display, by its record number (false when it isn't in the
// display's name list or there is no display), and the student finder.
struct ARWindowHooks {
    std::function<bool(RunState&, long recNo)> ShowStudent;
    std::function<bool(RunState&, long recNo)> ShowFamily;
    // The shared finder of a student by number or name (GoTo "&Find A Student / Number").
    std::function<void(RunState&)> FindStudent;
};
ARWindowHooks& ARHooks(RunState& rs);

// Clears the job state (the ticks and category boxes stay) and sets PrintColumn to 0.
void ResetARWindow(RunState& rs);
// MONTHS.DAT of the location folder into the category boxes; nothing ticked.
void LoadCategoryBoxes(RunState& rs);
bool AnyCategoryTicked(const ARState& a);
// " 1 3 5": a blank and the number of each ticked category, in order.
std::string TickedCategoryNumbers(const ARState& a);

// ---- the line formats ----------------------------------------------------------------------

// "#,##0.00" at its natural width, and right-aligned in 8 (a longer amount takes more room).
std::string ARAmount(Money m);
std::string ARAmount8(Money m);
// The system's currency form, and right-aligned in 9.
std::string ARCurrency(Money m);
std::string ARCurrency9(Money m);
// ARAmount right-aligned in `width` (0: natural width) added to the end of `out`; and the same
// written at `at` (room for ARAmountRoom characters beyond the width), returning its end.
void AppendARAmount(std::string& out, Money m, std::size_t width = 0);
inline constexpr std::size_t ARAmountRoom = 40;
char* PutARAmount(char* at, Money m, std::size_t width = 0);
// One category of an account's category text: "1 125.00; ".
std::string CategoryTextEntry(int category, Money m);
// A line of the display list: name cut or padded to 20, " S-" or " F-", the number in 5 digits
// with leading zeros, a blank and the category text.
std::string ARDisplayLine(std::string_view name, char kind, int number, std::string_view text);
// The same line up to its category text, added to the end of `out`.
void AppendARDisplayLineHead(std::string& out, std::string_view name, char kind, int number);
// The printed / filed headings, 59 characters each, and the same added to the end of `out`.
std::string StudentHeading(const StudentRecord& st);
std::string FamilyHeading(const FamilyRecord& f);
void AppendStudentHeading(std::string& out, const StudentRecord& st);
void AppendFamilyHeading(std::string& out, const FamilyRecord& f);
// The headings written at `at` (room for HeadingRoom characters), returning their end.
inline constexpr std::size_t HeadingRoom = 64;
char* PutStudentHeading(char* at, const StudentRecord& st);
char* PutFamilyHeading(char* at, const FamilyRecord& f);
// The first category line of an account (heading, blank, short name, blank, amount in 8) and
// the next ones (60 blanks in place of the heading and its blank, so the short names and
// amounts stand in one column).
std::string FirstCategoryLine(const std::string& heading, const std::string& shortName, Money m);
std::string NextCategoryLine(const std::string& shortName, Money m);
// 60 blanks, "    Total", a blank and the sum in 8: the sum under the amounts.
std::string AccountTotalLine(Money sum);

// The account a display-list line names: 'S' or 'F' (character 22) and the number
// (characters 24 to 28); kind 0 for any other line.
struct ARLineAccount {
    char kind = 0;
    int number = 0;
};
ARLineAccount AccountOfDisplayLine(std::string_view line);

// ---- shared steps --------------------------------------------------------------------------

// The "Serious Data Problem Detected" box naming an account being read (its stored name, shown
// trimmed; `beepFirst` for the credit reports): noted while the accounts are read, and said,
// each in the order met, by the rule once the reading is done.
void NoteARDataProblem(RunState& rs, std::string_view accountName, bool beepFirst = false);
Dialogue<> SayARDataProblems(RunState& rs);
// A list file that could not be written, after a beep: "Quillastep could not write the file
// <name> in the <year>, Studio <n> folder." followed by `after`, titled `title`.
Dialogue<> SayListFileNotWritten(RunState& rs, std::string fileName, std::string after, std::string title);
// sum += m; on an overflow the data problem noted and the sum keeps its value. False on overflow.
bool AddChecked(RunState& rs, Money& sum, Money m, std::string_view accountName, bool beepFirst = false);
// The printed lists' page break: a new page headed "<ReportTitle> - Page n" in bold, centred,
// then an empty line; bold as it was. Font and size stay.
void ARListNewPage(RunState& rs);
// The room left on the page before a line (printable height less the print position).
double RoomLeft(RunState& rs);
// After a line printed when `roomBefore` was below `lineHeights` line heights: ARListNewPage.
void ARPageBreakTest(RunState& rs, double roomBefore, int lineHeights);

// ---- the window's work ---------------------------------------------------------------------

// What the window shows.
struct ARView {
    bool frameVisible = false;
    bool frameEnabled = false;
    int captionColour = 0x4000;             // the 20 box captions (&H4000 or &H22607)
    std::vector<std::string> lst1;          // the display list
    bool lst1Visible = false;
    std::string arTitle;                    // lblARTitle
    bool arTitleVisible = false;
    std::string total;                      // lblTotal
    bool totalVisible = false;
    bool mailingLabelsVisible = false;      // chkMailingLabels
    std::vector<std::string> classes;       // lstClasses
    std::vector<int> classNumbers;          // the class number of each item
    bool classesVisible = false;
    bool classesMultiSelect = true;
    std::string clickHere;                  // lblClickHere, two lines joined with "\n"
    std::string clickHereTip;
    bool clickHereVisible = false;
};

class ARWindowRun {
public:
    explicit ARWindowRun(RunState& rs);

    ARView& view() { return v_; }
    ARState& state();

    // The window's load: the category boxes.
    void load();

    // Opening the top menus "&Master AR List", "&Class AR List" and "&GoTo".
    void openMasterMenu();
    void openClassMenu();
    void openGoToMenu();

    // "&Master AR List" entries.
    void masterDisplay();
    void masterPrint();
    Dialogue<> masterToFile();
    Dialogue<> creditAllCategories();
    Dialogue<> creditToFile();
    Dialogue<> creditOneCategory();
    // "&Class AR List" entries.
    void classDisplay();
    void classPrint();
    Dialogue<> classToFile();

    // The category frame.
    void tick(int category, bool on);
    void tickAll(bool on);            // chkAllCat: every enabled box
    void cancelFrame();
    Dialogue<> ok();
    // The classes selected in lstClasses (item indexes, in list order) and the click of
    // lblClickHere that ends the choice.
    void setSelectedClasses(std::vector<int> items) { selected_ = std::move(items); }
    void clickHereClicked();

    // The statement jobs: a Statements menu entry sets its code and shows the category frame
    // (the class list first for "CL"); the frame's Ok hands the statement codes, with the
    // selected classes, to `statementJob`.
    void startStatementJob(const std::string& mode);
    std::function<void(const std::string& mode, const std::vector<int>& classes)> statementJob;

    // chkMailingLabels clicked.
    Dialogue<> mailingLabels();
    // A double-click on line `row` of lst1.
    Dialogue<> openLine(int row);
    // Esc: true when the window is to close (the second stage: ResetARWindow has run).
    bool escape();

private:
    void showCategoryFrame();
    void clearForNewJob();
    void loadClassList(const std::string& mode);
    void showList(const std::string& title, std::vector<std::string> lines);

    RunState& rs_;
    ARView v_;
    std::vector<int> selected_;
};

// Message texts of the window.
namespace ARTexts {
std::string NoCategoryTicked();
std::string MasterFileQuestion(const std::string& year, int location);
std::string ClassFileQuestion(const std::string& year, int location);
}  // namespace ARTexts

}  // namespace quill
