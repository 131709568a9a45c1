#pragma once
// The recital window without its widgets: the performances, the dances of the current
// performance and their casts, the window's states, and the controller (RecitalRun) whose
// handlers the window's menus, buttons and lists call. The window pushes what `view()` holds
// onto its controls after each call.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "core/LabelSheet.h"
#include "recital/RecitalRecords.h"

namespace quill {

struct RunState;

// What the window opens elsewhere, connected where the program is put together.
struct RecitalHooks {
    // The shared finder of a student by number or name (GoTo "Find A Student / &Number").
    std::function<void(RunState&)> FindStudent;
};
RecitalHooks& RecitalHooksOf(RunState& rs);

// ---- casts ---------------------------------------------------------------------------------

using CastSlots = std::array<std::int16_t, MaxDancers + 1>;

// The cast of these classes (class numbers above 0, in box order): the students of each class
// in record order, each student once, at most 80.
CastSlots BuildCastFromClasses(const std::vector<StudentRecord>& students, const std::array<std::int16_t, 5>& classes);
// Filled slots (they are always at the front).
int CastCount(const CastSlots& cast);
// The number into the first empty slot; false when all 80 are taken.
bool AddToCast(CastSlots& cast, std::int16_t number);
// The first slot holding the number removed, the later slots moved up; false when none holds it.
bool CutFromCast(CastSlots& cast, std::int16_t number);
// " " + name (30) + " " + number (5 digits) [+ " F-" + family number (5 digits)].
std::string DancerLine(const StudentRecord& student);
// The lines sorted without regard to case, as the dancer list keeps them.
void SortDancerLines(std::vector<std::string>& lines);

// The three lines of a dancer's label: the name part of the dancer line (its first 16
// characters trimmed) followed by its numbers; the performance label trimmed and cut to 40
// characters (28 on the three-across stock); the dance's number, a blank and its name.
std::array<std::string, 3> DancerLabelLines(const std::string& dancerLine, const std::string& performanceLabel,
                                            int danceNumber, const std::string& danceName, LabelStock stock);

// ---- the dance file's order ----------------------------------------------------------------

// Dance k (1-based) removed; every dance numbered by its place.
void RemoveDance(std::vector<DanceRecord>& dances, int k);
// Dance `from` moved to number `to` (both 1..count); every dance numbered by its place.
void MoveDance(std::vector<DanceRecord>& dances, int from, int to);

// ---- the window ----------------------------------------------------------------------------

// What the window shows.
struct RecitalView {
    std::string caption;                      // the window's title
    std::string performanceCaption;           // Label5
    std::array<std::string, 10> boxes{};      // txtRecital(0..9)
    bool boxesEnabled = false;
    std::vector<std::string> dancers;         // lstDancers, in name order
    std::array<bool, 4> change{};             // cmdChange(0..3) enabled
    bool changeVisible = true;                // the dance buttons shown
    bool toolbar = false;                     // cmdMenu 0 to 4, 7 and 8 enabled
    bool options = false;                     // the "&Options" menu
    bool performances = true;                 // the "&Performances" menu
    bool goTo = true;                         // the "&GoTo" menu
    bool lists = false;                       // the "&Lists and Labels" menu
    bool selectPerformance = false;           // "&Select A Performance"
    bool relabel = false;                     // "&Change This Performance Label" (with a current performance)
    bool nextPrevious = false;                // "&Next Dance" and "&Previous Dance"
    std::vector<std::string> performanceList; // lstPerformances
    bool performanceListVisible = false;
    std::vector<std::string> misc;            // lstMisc
    bool miscVisible = false;
    bool label7Visible = false;
    int miscLeft = 360;                       // lstMisc's left edge and width, twips
    int miscWidth = 6735;
    bool boxesVisible = true;                 // the ten dance boxes and the dancer list
    std::vector<std::string> problems;        // lstTemp, the problem list (kept sorted)
    bool problemsVisible = false;
    std::vector<std::array<std::string, 2>> participation;   // ListViewStudents: name, dances
    bool participationVisible = false;
    bool leave = false;                       // the window is to be left as Esc leaves it
    std::string focus;                        // a control to take the focus ("txtRecital(0)", "cmdMenu(0)"); taken once
};

class RecitalRun {
public:
    explicit RecitalRun(RunState& rs);

    const RecitalView& view() const { return v_; }
    RecitalView& view() { return v_; }

    // Loading: the student file opened, PERFORMS.DAT read, the class count taken.
    void load();
    // Clears the window state and the lists (every way out of the window runs it).
    void reset();

    // The "&Performances" menu.
    void newPerformance();
    void selectPerformance();
    void performanceClicked(int row);
    void relabelPerformance();

    // The dance buttons cmdChange(0..3).
    void change();
    void saveNewDance();
    void cancel();
    void saveChanges();
    // A box of txtRecital typed into; the view keeps what the box is to show.
    void boxEdited(int index, const std::string& text);

    // The "&Options" menu and the toolbar.
    void newDance();
    void deleteDance();
    void orderDances();
    void orderDoubleClick(int row);
    void endOrder();   // Label7 clicked
    void addDancer();
    void cutDancer();
    void refresh();
    void nextDance();
    void previousDance();

    // Top menus opened: transient displays put away.
    void optionsMenuOpened();
    void performancesMenuOpened();
    void goToMenuOpened();
    void listsMenuOpened();

    // The "&Lists and Labels" menu: lists of the dances and reports of who dances where.
    void allDancesDisplay();
    void allDancesPrint();
    void vendorDisplay();
    void vendorPrint();
    void participationDisplay();
    void participationPrint();
    void participationClipboard();
    void problemsPrint();   // the problem list right-clicked
    void problemsHide();    // the problem list double-clicked
    void familiesReport();
    void costList();

    // Its cast sheets and cast files.
    void castPrint();
    void castClipboard();
    void castAllPrint();
    void allDataOneFile();
    void allDataMultipleFiles();
    void measurementsPrint();
    void measurementsFile();
    void measurementsAllPrint();
    void measurementsAllFiles();
    void ageList();
    void castTextFiles();

    // Its dancer labels: the help box, and a label for each dancer of the shown dance.
    void dancerLabelsHelp();
    void dancerLabels(LabelStock stock);

    // Esc: closes the topmost list; true when nothing was open and the window is to be left.
    bool escape();
    // The close box: any list closed (the window is left afterwards).
    void closeLists();

    // The window state (for tests and the window).
    int performanceCount() const { return static_cast<int>(performances_.size()); }
    int currentPerformance() const { return current_; }
    int danceCount() const { return static_cast<int>(dances_.size()); }
    int shownDance() const { return shown_; }
    int editMode() const { return editMode_; }
    int orderMode() const { return orderMode_; }
    const DanceRecord& shown() const { return dance_; }

private:
    void showDance();
    void clearDance();
    void enableAll();
    void disableForEdit();
    void buildCast();
    void fillDancers();
    bool written(bool ok);
    void showOrderList();
    void stopOrder();
    long recordOf(int number);
    std::vector<StudentRecord>& students();

    // Lists and cast files.
    bool danceShown();
    void showMisc(std::vector<std::string> lines, int left, int width);
    std::vector<std::size_t> studentsByName();
    std::vector<std::vector<int>> appearances();
    bool castLinesOf(const DanceRecord& d, std::vector<std::string>& lines, int& unknown);
    void castProblem(int number, int dance, bool files);
    void showFirstDance();
    std::string documentsFolderText() const;
    bool writeDocument(const std::string& name, const std::string& bytes, const std::string& title);
    std::optional<std::string> vendorAnswer();
    void newRecitalPage();
    void printCastHeader(const DanceRecord& d);
    void printMeasurementHeader();
    void measurementRules();
    void printCastNames(const DanceRecord& d, const std::vector<std::string>& lines);
    void printMeasurementSheet(const DanceRecord& d, const std::vector<std::string>& lines);
    std::string measurementFileText(const DanceRecord& d, const std::vector<std::string>& lines);

    RunState& rs_;
    RecitalView v_;
    std::vector<PerformanceRecord> performances_;
    std::vector<DanceRecord> dances_;
    DanceRecord dance_;      // the shown dance (or the one being made)
    int current_ = 0;        // CurrentPerformance
    int shown_ = 0;          // ShownDance
    int toShow_ = 0;         // DanceToShow
    int editMode_ = 0;       // EditMode
    int orderMode_ = 0;      // OrderMode
    bool otherList_ = false; // lstMisc shows a list other than the dance list
    int gapLimit_ = 3;       // GapLimit
};

}  // namespace quill
