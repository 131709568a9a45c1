#pragma once
// What the global runs (charges, late fees, deleting a charge, adjustments) share: the student
// and family files read once, the busy window with its bar, and one posting booked to a ledger
// with the account's new balance (BookPosting), the loaded copy kept in step. What a run has to
// say (a posting finished from before, a file that could not be written) and the busy pointer
// are handed to its caller (core/Dialogue.h):
//
//   GlobalRun g(s, true);
//   co_await g.start();
//   ... g.plan(...) ...
//   const std::size_t done = co_await g.commit();
//   co_await g.finish();
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "books/ChargeRecord.h"
#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"
#include "core/Notices.h"

namespace quill {

struct RunState;

class GlobalRun {
public:
    // `busy`: the busy window is up from start() to finish().
    // A run that throws with the busy window up has it taken down by whoever runs it
    // (RunDialogue with the RunState).
    GlobalRun(RunState& s, bool busy);
    // Finishes a single posting's step or a global run that a stop cut off (saying so), takes
    // the posting date, reads both files, and puts the busy window and the busy pointer up.
    Dialogue<> start();
    // The busy pointer and the busy window down again.
    Dialogue<> finish();
    GlobalRun(const GlobalRun&) = delete;
    GlobalRun& operator=(const GlobalRun&) = delete;

    std::vector<StudentRecord>& students() { return students_; }
    std::vector<FamilyRecord>& families() { return families_; }
    // The member's record, nullptr when the number is not on file.
    const StudentRecord* studentNumbered(int number) const;
    // The students of a family's member slots that are on file.
    std::vector<const StudentRecord*> members(const FamilyRecord& f) const;

    void setTotal(int total) { total_ = total; }
    // The busy window's bar at value of the total (when the run has the busy window).
    Dialogue<> progress(int value);

    // Plans `times` ledger records (date, category, amount, description) for the account of
    // record recNo (1-based); nothing is written until commit.
    struct Planned {
        AccountKind Kind = AccountKind::Student;
        long RecNo = 0;
        int Category = 0;
        Money Amount;
        int Times = 1;
        std::string Description;
        std::string Name;
    };
    void plan(AccountKind kind, long recNo, int category, Money amount, const std::string& description, int times = 1);
    const std::vector<Planned>& planned() const { return plan_; }
    // What the run is, for the user should it be cut off: "a global charge of $45.00 to
    // Recital dated 09/14/2026".
    void setWhat(std::string what);
    // Books the plan: one note of the whole run ("GlobalRun.jnl", synced once), then per
    // account its ledger records appended and its record given the category's new balance and
    // the letter of that balance, then the note removed. A run cut off is found at the next
    // start (FindCutOffGlobalRun). Returns how many planned accounts were booked; fewer when a
    // file could not be written (said so, the busy pointer down first; the account under way
    // agrees with its ledger).
    Dialogue<std::size_t> commit();

    DateTime date() const { return date_; }

private:
    RunState& s_;
    bool busy_;
    bool shown_ = false;   // the busy window is up
    int total_ = 0;
    DateTime date_;
    std::vector<StudentRecord> students_;
    std::vector<FamilyRecord> families_;
    std::unordered_map<int, std::size_t> byNumber_;
    std::vector<Planned> plan_;
    std::string what_ = "a global run";
};

inline constexpr const char* GlobalRunNoteName = "GlobalRun.jnl";

// A global run cut off (the program stopped): every account of it has been made to agree with
// its ledger (whole records give the new balance, part of them is cut back). `Told` says which
// run it was and how many accounts it reached; `Asked`, when some were not reached, offers to
// finish the run for them (AnswerCutOffGlobalRun). nullopt when no run was cut off.
struct CutOffGlobalRun {
    Notice Told;
    std::optional<Question> Asked;
};
std::optional<CutOffGlobalRun> FindCutOffGlobalRun(RunState& s);
// The answer: finish the run for the accounts it did not reach, with the category, amounts,
// date and description of its journal (an account that already has the charge, or whose
// balance has moved, is left alone), or leave it as it is. The journal goes either way.
Notice AnswerCutOffGlobalRun(RunState& s, bool finish);

// The letter a category gets from its balance: "+" above 0, "Z" at 0, "-" below 0.
char LetterOfBalance(Money b);
// True when the student's codes begin with "t".
bool TempDeletedStudent(const StudentRecord& st);
// Class slots 1 to 25 of the student holding the class.
int ClassSlotsHolding(const StudentRecord& st, int classNumber);

}  // namespace quill
