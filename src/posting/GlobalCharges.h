#pragma once
// Global charges of the income-categories window: one charge in one category posted to every
// account a selection picks (all accounts, one class, one student code; which kind of account;
// which status letters), the late-fee run, and deleting a charge posted on one date in many
// ledgers. Every posting is booked with BookPosting (the ledger record and the account's new
// balance together), so a stop at any moment leaves each account in step with its ledger.
// Every question and notice is handed to the caller (core/Dialogue.h); a window runs the steps
// through its Ui:
//
//   GlobalCharges g(rs);
//   g.setMode(GlobalMode::Class);
//   if (RunDialogue(g.chooseCategory(1), rs)) { /* show the boxes */
//       GlobalChargeResult r = RunDialogue(g.ok(boxes), rs); }
#include <array>
#include <string>
#include <vector>

#include "common/Money.h"
#include "core/Dialogue.h"
#include "posting/IncomeCategories.h"

namespace quill {

struct RunState;

enum class GlobalMode { None, All, Class, Code };

// The seven boxes of the window.
enum GlobalBox { BoxStudents, BoxFamilies, BoxNeverPosted, BoxPaid, BoxBalanceDue, BoxZero, BoxCredit };
using GlobalBoxes = std::array<bool, 7>;

struct GlobalChargeSetup {
    GlobalMode Mode = GlobalMode::None;
    int Category = 0;
    int ClassNumber = 0;
    char Code = 0;
    std::string Description = std::string(16, ' ');
    Money Amount;   // the typed amount of a variable category
};

struct GlobalChargeResult {
    bool Ran = false;              // the run began (confirmed)
    bool Abandoned = false;        // a file could not be written: the run stopped there
    bool Stay = false;             // answered Cancel to the families question: the boxes stay
    long Postings = 0;
    long Accounts = 0;             // accounts charged at least once
    std::string Clipboard;         // the list as put on the clipboard
};

// The clipboard list's first two lines: "Charges Posted to <name> on <m/d/yyyy>" LF CR, " " LF CR.
std::string GlobalChargeListHeader(const std::string& categoryName, const std::string& shortDate);
// One line: the trimmed 30-character name, a tab, the amount "0.00", CR LF.
std::string GlobalChargeListLine(const std::string& name, Money amount);

// The letter whose box must be ticked for an account to be charged; -1 for a letter of no box.
int BoxOfLetter(char letter);

class GlobalCharges {
public:
    explicit GlobalCharges(RunState& s);

    // The Post submenu: the mode the category double-click works in.
    void setMode(GlobalMode m) { setup_.Mode = m; }
    GlobalMode mode() const { return setup_.Mode; }
    const GlobalChargeSetup& setup() const { return setup_; }
    const IncomeCategories& categories() const { return cats_; }

    // The double-click on category `category` (1 to 20): the class or code, the description and
    // a variable amount are asked. True when the boxes are to be shown; false when the posting
    // was cancelled (the window resets) or ended quietly.
    Dialogue<bool> chooseCategory(int category);
    // After a false chooseCategory: true when the posting was cancelled (the window resets),
    // false when a variable amount of 0 ended the double-click with nothing shown.
    bool cancelled() const { return cancelled_; }

    // Ok with these boxes ticked: the questions, the confirmation and the run.
    Dialogue<GlobalChargeResult> ok(GlobalBoxes boxes);

    // "&4 Late Fee": finds the LATE FEE category and shows its help; true when the late-fee
    // mode is on (the next double-click runs the late fee).
    Dialogue<bool> startLateFee();
    bool lateFeeMode() const { return lateFee_; }
    void endLateFee() { lateFee_ = false; }
    // The double-click in late-fee mode: category `late` is the one whose balance due is late.
    Dialogue<GlobalChargeResult> runLateFee(int late);

private:
    Dialogue<GlobalChargeResult> run(GlobalBoxes boxes, bool perMemberInClass);
    Dialogue<GlobalChargeResult> perStudentFamilyRun(GlobalBoxes boxes);

    RunState& s_;
    IncomeCategories cats_;
    GlobalChargeSetup setup_;
    bool lateFee_ = false;
    bool cancelled_ = false;
};

// "&Delete A Global Charge": the questions, then every matching ledger charge of an account
// that owes in the category is neutralised (amount 0, "Posting Error") and its amount taken
// off the balance. Needs level 2. Returns the number of accounts changed (-1 when it did not run).
Dialogue<long> DeleteGlobalCharge(RunState& s);
// Finishes a deletion step that a stop interrupted (its note in the location folder); one that
// cannot be finished is said and its note kept aside.
Dialogue<> FinishInterruptedDeletion(RunState& s);

}  // namespace quill
