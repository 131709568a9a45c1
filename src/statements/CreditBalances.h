#pragma once
// The credit-balance reports: the accounts holding a negative balance in any of the twenty
// income categories (shown or printed, or written to "Credit Balance List.txt"), or in one
// category the user names. The category ticks and ExcludeCreditBalances play no part.
#include <string>
#include <vector>

#include "statements/ARLists.h"

namespace quill {

struct RunState;

struct CreditBalances {
    std::vector<ARAccount> Students;   // billed on their own, temporarily deleted ones included
    std::vector<ARAccount> Families;
    Money Total;
};
// The accounts with a balance below 0 in category `category` (1..20), or in any category when
// it is 0; each account's negative balances in category order, its sum and category text
// (" 2 -15.00; " for all categories, "  -15.00; " for one).
CreditBalances CollectCreditBalances(RunState& rs, int category);

// "Credit Balance List.txt", CR LF lines.
std::string CreditBalanceFileText(RunState& rs, const CreditBalances& c);
inline constexpr const char* CreditBalanceFileName = "Credit Balance List.txt";

// "&1 Display or Print": shown into `v` or printed. False when a question was cancelled.
Dialogue<bool> CreditBalancesAllCategories(RunState& rs, ARView& v);
// "&2 Make ASCII Text File".
Dialogue<bool> CreditBalanceListToFile(RunState& rs);
// "&Only One Income Category".
Dialogue<bool> CreditBalancesOneCategory(RunState& rs, ARView& v);

}  // namespace quill
