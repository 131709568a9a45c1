#pragma once
// The old year's student and family balances carried into one income category of the new
// year, each with one "PrevBal Transfer" record in the account's ledger.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/ChargeRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "newyear/NewYear.h"

namespace quill {

struct RunState;

inline constexpr const char* BalanceTransferMemo = "PrevBal Transfer";

struct NotedBalance {
    std::int16_t Number = 0;
    Money Total;
};

// The accounts of the old year with a balance to carry: students whose categories add up to
// anything but 0, families whose categories add up to more than 0; in record order.
std::optional<YearFailure> NoteBalances(const std::filesystem::path& source, AccountKind kind,
                                        std::vector<NotedBalance>& out);

struct CarryResult {
    long Carried = 0;
    // Accounts already posted to in the new year, left as they were ("No. 12 Lane, Ann").
    std::vector<std::string> LeftAlone;
};

// Sets each noted account's balance in category c (1..20) of its record in the new year (found
// by its number) and writes its ledger record. An account whose new-year ledger or balances
// show other postings is left alone; an earlier carried balance is replaced, never doubled.
std::optional<YearFailure> CarryBalances(const std::filesystem::path& target, AccountKind kind,
                                         const std::vector<NotedBalance>& noted, int category, DateTime today,
                                         CarryResult& result);

// "Transfer &Balances from the Old Year": the years, then the students' pass and the families'
// pass, each with its question, category and result. `resetOptions` clears the options frame
// after a refused year.
void TransferBalances(RunState& rs, const std::function<void()>& resetOptions);

}  // namespace quill
