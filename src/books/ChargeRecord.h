#pragma once
// A charge or adjustment of one account: a record of the account's ledger file (34 bytes, no
// header, appended only; books/LedgerFiles.h). Payments are not here; they are in TRANS.DAT.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/Money.h"

namespace quill {

// Whose ledger: a student who pays for itself, or a family.
enum class AccountKind { Student, Family };

struct ChargeRecord {
    static constexpr std::size_t Length = 34;

    DateTime ChargeDate;        // date part of the income date at posting
    std::int16_t Category = 0;  // 1 to 20
    Money Amount;               // a charge is positive; an adjustment carries its sign
    std::string Description;    // 16: the memo; an adjustment "Adj" or "AdjEFT" + memo

    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static ChargeRecord decode(std::string_view raw);
    // The same, and how many amounts lay beyond any school's (read as 0): damaged when above 0.
    static ChargeRecord decode(std::string_view raw, int& damagedAmounts);
    std::string encode() const;
};

}  // namespace quill
