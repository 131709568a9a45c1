#pragma once
// The income queries of the query window: income transactions found by their reference or
// memo, ledger charges found by a word of their description, and the analysis of one income
// category (accounts by status letter, statistics, the payments of one class's students). GUI-free: each returns the rows the window
// lists and asks its questions through the Ui; printouts go to the printer, copies to the
// clipboard. Nothing here writes a record file.
#include <optional>
#include <string>
#include <vector>

#include "common/Money.h"

namespace quill {

struct RunState;

// The rows of a transaction search (lst2 / lst3); nullopt when the entry was left empty.
std::optional<std::vector<std::string>> FindTransactionsByReference(RunState& rs);
// `print`: Print is the window's output choice. The rows are listed whichever it is.
std::optional<std::vector<std::string>> FindTransactionsByMemo(RunState& rs, bool print);

// The charges of every ledger whose description holds a word. Returns the display rows
// (none when printing); nullopt when the user stopped it before anything was listed.
std::optional<std::vector<std::string>> LedgerPostingAnalysis(RunState& rs, bool print);

// The category of an analysis: 1..20 with its label, or nullopt (nothing typed, out of range,
// or not in use, which is said).
struct ChosenCategory {
    int number = 0;
    std::string label;   // as stored, 12 characters
};
std::optional<ChosenCategory> ChooseIncomeCategory(RunState& rs);

// The analysis options 0 to 3: accounts whose status letter of the category is "P", "V", "Z"
// or "-". Returns the display rows (none when printing).
std::vector<std::string> ListAccountsByCategoryStatus(RunState& rs, const ChosenCategory& c, int option, bool print);
// Option 4: the counts by status letter and the charges of the category; message and clipboard.
void CategoryStatistics(RunState& rs, const ChosenCategory& c);

// Option 5: the payments to the category by the students of one class, printed and copied.
// `queryFontChosen`: the query print font has been chosen in the window (required).
// Returns true when it printed.
bool ClassPaymentAnalysis(RunState& rs, const ChosenCategory& c, bool queryFontChosen);

// Where a double-clicked transaction row leads: the account letter 'S' or 'F' and the number;
// kind 0 for any other row. `memoList` reads the rows of the memo search, else the reference's.
struct RowAccount {
    char kind = 0;
    int number = 0;
};
RowAccount AccountOfRow(const std::string& row, bool memoList);

}  // namespace quill
