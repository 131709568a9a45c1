#pragma once
// The income ledger window's state and what its menus, buttons and lists do, without widgets:
// the window calls a handler, then shows the view. Questions and messages go through the Ui.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/Money.h"
#include "reports/IncomeAudit.h"
#include "reports/IncomeLedger.h"

namespace quill {

struct RunState;

// What the program connects for the income ledger window (app/ProgramWindows.cpp): bringing
// up the record display on an account by record number. False when it could not be shown.
struct IncomeLedgerHooks {
    std::function<bool(RunState&, long recNo)> ShowStudent;
    std::function<bool(RunState&, long recNo)> ShowFamily;
};
IncomeLedgerHooks& IncomeLedgerWindowHooks(RunState& rs);

// Whether the income ledger window may open: the transaction file reopened and at least two
// transactions on it (else the refusal, with a beep); from a record display also level 2.
bool IncomeLedgersAllowed(RunState& rs, bool fromRecordDisplay);

// What the window shows.
struct IncomeLedgerView {
    bool gridVisible = false;
    std::vector<long> rows;                 // transaction numbers, in the order shown
    std::string label1, total, label5, label5Tip;
    bool lstCatVisible = false;
    bool printFrameVisible = false;         // "Print Transactions"
    bool focusFrom = false;                 // the focus goes to txtFrom
    bool clearRangeBoxes = false;           // txtFrom and txtTo are emptied
    std::string maxCaption;                 // lblMax
    bool rangeFrameVisible = false;         // "<< Display Range >>"
    std::array<std::string, 6> rangeCaptions{};
    std::array<bool, 6> rangeVisible{};     // option 5 is always visible inside the frame
    int rangeSelected = -1;
    bool printDisplayVisible = false;       // "&Print This Display"
    // The audit request: the frames "Audit Type", "Display"/"Print" and the button "O&k".
    bool auditFramesVisible = false;
    bool monthlyEnabled = true, specialEnabled = true;
    int auditOption = 0;                    // 0 "&Daily", 1 "&Monthly", 2 "&Special"
    bool auditPrint = false;                // "Print" rather than "Display"
    bool specialHighlighted = false;        // "&Special" drawn in yellow, the others dark green
    // The income analysis list.
    bool analysisVisible = false;
    std::vector<std::string> analysisLines;
};

// Where a row click leads.
struct AccountJump {
    enum Kind { None, Student, Family } kind = None;
    long recNo = 0;
};

class IncomeLedgerRun {
public:
    explicit IncomeLedgerRun(RunState& rs);

    // Opening: the category names and every transaction read, and at level 2 the master ledger
    // shown at once.
    void open();
    const IncomeLedger& ledger() const { return ledger_; }
    const IncomeLedgerView& view() const { return view_; }
    // The window has shown the view: the one-time requests (focus, emptied boxes) are done.
    void shown() {
        view_.focusFrom = false;
        view_.clearRangeBoxes = false;
    }
    // The 30 lines of the category list.
    std::vector<std::string> categoryLines() const;
    bool levelOne() const;

    // The "&Options" menu opened: the window reset.
    void optionsMenu();
    // The "&GoTo" menu opened.
    void goToMenu();
    void displayLedger();
    void sortingHelp();
    void printLedgerMenu();
    void clipboardLedger();
    void asciiFile();
    // The "&Category Ledgers" submenu opened, and its two items.
    void categoryMenu();
    void categoryDisplay();
    void categoryPrint();
    void categoryPicked(int index);
    void rangeOption(int k);
    void label5Click();
    void levelOneHelp();
    void fontSelection();
    // The audits: the request frames, the option buttons, "O&k".
    void audits();
    void auditOption(int option);
    void auditOutput(bool print);
    void auditOk();
    // The analyses.
    void incomeAnalysis();
    void spreadsheet();
    void tuitionPotential();
    void profitAndLoss();
    // Esc while the analysis list is shown closes that view only: true when it did.
    bool closeAnalysis();
    // The "Print Transactions" frame: cmdPrint with the two boxes' texts, cmdCancel.
    void printRange(const std::string& fromText, const std::string& toText);
    void cancelRange();
    void printThisDisplay();
    void sortBy(int column);
    // A click on a shown row (its place in the grid): where it leads; messages for accounts
    // that are not on file.
    AccountJump rowClicked(int row);
    // Every way out clears the window's state.
    void reset();

    // The number the text export's name is drawn with (tests set it).
    std::function<int()> drawFileNumber;

private:
    void fill();
    void hideAuditFrames() { view_.auditFramesVisible = false; }
    void showPrintFrame(bool shown);
    void resetState();

    RunState& rs_;
    IncomeLedger ledger_;
    IncomeLedgerView view_;
    std::string ledgerMode_;   // "" master, "D" category display, "P" category printout
    int selectedCategory_ = 0;
    int masterDisplay_ = 0;
    int gridToClipboard_ = 0;
    long rangeFrom_ = 1, rangeTo_ = 0;
    int auditMode_ = 0;
    AuditRequest audit_;
    int spreadsheetPrinting_ = 0;
};

}  // namespace quill
