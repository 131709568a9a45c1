#pragma once
// The global EFT run of the EFT window: every account of the EFT list in the active location is
// paid what it owes in the chosen income categories (one TransactionRecord per category, booked
// with the account's new balance), and debited for the sum through one line of the day's
// processor file. A restore point is taken first; a report is printed at the end.
//
// Its questions and messages are handed to the caller (core/Dialogue.h):
//   GlobalEFTRun run(rs);
//   if (RunDialogue(run.start(), ui)) { /* show run.categoryLines(), let the user select */
//       RunDialogue(run.confirm(selected), ui); }
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"
#include "posting/EFTAccounts.h"
#include "posting/IncomeCategories.h"

namespace quill {

struct RunState;
struct EFTLine;
struct PaymentRunPlan;

struct EFTRunResult {
    bool Ran = false;            // the posting part ran (the restore point was taken)
    bool GivenUp = false;        // given up at one of PostEFTStudents' questions (HandOverCode 77)
    long Accounts = 0;           // accounts debited
    long Transactions = 0;       // TransactionRecords written
    Money Total;                 // the grand total
    std::vector<std::string> ReportLines;   // sorted, as printed
    std::vector<std::string> NotPosted;     // accounts left out because their bank data is not valid
    std::string Description;     // the run's description
};

class GlobalEFTRun {
public:
    explicit GlobalEFTRun(RunState& s) : s_(s) {}

    // Options "&3 Post Global EFT Payments": the practice-year check, the two messages, then
    // the category lines (ShowEFTCategories). False when the run ended.
    Dialogue<bool> start();
    const std::vector<std::string>& categoryLines() const { return lines_; }

    // The right button on the category list with these categories selected (1 to 20, in any
    // order): the questions, PostEFTStudents, PostEFTFamilies and the closing messages.
    Dialogue<EFTRunResult> confirm(std::vector<int> selected);

private:
    // The questions, the restore point, the report's head; then every account's payments are
    // planned and booked with their processor lines (posting/PaymentRun.h).
    Dialogue<bool> postStudents(EFTRunResult& r);
    // The report's end and "ToUpload.txt".
    Dialogue<> postFamilies(EFTRunResult& r);
    // Plans the payments of the selected categories of one account and its debit line.
    void planAccount(EFTRunResult& r, PaymentRunPlan& plan, const EFTAccountRecord& e, bool family, long recNo);
    Dialogue<> endReport(EFTRunResult& r);

    RunState& s_;
    std::vector<std::string> lines_;
    std::vector<int> selected_;
    std::string selectionText_;
    DateTime today_;
    std::vector<std::string> reportList_;
    std::string title_, columns_;
    IncomeCategories cats_;
    bool apportion_ = false;
    std::vector<EFTAccountRecord> accounts_;
    std::vector<StudentRecord> students_;   // record k at k - 1
    std::vector<FamilyRecord> families_;
    std::vector<std::string> planned_;   // the report line of each planned account
};

}  // namespace quill
