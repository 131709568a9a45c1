#pragma once
// A charge or adjustment of one account: a record of the account's ledger file "ST" or "FM"
// + number + ".DAT" in the location folder (34 bytes, no header, appended only). Payments are
// not here; they are in TRANS.DAT.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// "ST26.DAT", "FM108.DAT": the number without blanks or leading zeros.
std::string LedgerFileName(AccountKind kind, int number);

// The ledger file of one account, opened for one operation.
class LedgerFile {
public:
    LedgerFile(const std::filesystem::path& locationFolder, AccountKind kind, int number);
    const std::filesystem::path& path() const { return path_; }

    // LedgerCount: whole records in the file (0 when it does not exist yet).
    std::int64_t count() const;
    // Every record in one read; empty when the file does not exist.
    std::vector<ChargeRecord> readAll() const;
    // Writes the record at LedgerCount + 1 (the file is created by its first write) and
    // returns its record number; 0 when the file could not be written.
    std::int64_t append(const ChargeRecord& rec) const;

private:
    std::filesystem::path path_;
};

}  // namespace quill
