#pragma once
// The ledger file of an account: "ST" or "FM" + number + ".DAT" in the location folder, its
// charges and adjustments (ChargeRecord) appended in order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/ChargeRecord.h"
#include "common/RecordFile.h"

namespace quill {

// "ST26.DAT", "FM108.DAT": the number without blanks or leading zeros.
std::string LedgerFileName(AccountKind kind, int number);

// True for the name of a ledger file: "ST" or "FM" (any case), digits, ".DAT".
bool IsLedgerFileName(std::string_view name);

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
    // Writes record k (1 .. LedgerCount + 1) over what it held; false when it could not be written.
    bool write(std::int64_t k, const ChargeRecord& rec) const;
    // Opens the file once, creating it empty when missing; false when it could not be opened.
    bool create() const;
    // Record k's bytes (the file created when missing); nullopt when it could not be opened or
    // holds no record k.
    std::optional<std::string> readRaw(std::int64_t k) const;
    // Every whole record's bytes into `raws` (the file created when missing); false when the file
    // could not be opened or ends in a part of a record.
    bool readRaws(std::vector<std::string>& raws) const;
    // Appends `times` copies of the record's bytes after the last record; false (nothing
    // appended) when the file could not be opened or ends in a part of a record, or when a
    // write failed.
    bool appendCopies(std::string_view record, int times) const;
    // The file's length in bytes (0 when it does not exist).
    std::uintmax_t bytes() const;
    bool exists() const;
    // Deletes the file; true when it is gone (or was never there).
    bool remove() const;
    // Cuts the file back to its first `bytes` bytes; false when it could not be cut.
    bool cutTo(std::uintmax_t bytes) const;
    // Where the file is put aside while its charges are deleted: its name and ".deleted".
    std::filesystem::path asidePath() const;
    // The file moved to its aside path, moved back from it, or the aside copy deleted; each
    // false when the file system refused.
    bool putAside() const;
    bool bringBack() const;
    bool dropAside() const;
    // The file takes the other's name (replacing it); false when it could not be renamed.
    bool renameTo(const LedgerFile& other) const;

    // The charges of `category` dated `day` whose amount is not zero yet: their record numbers
    // (in order) and the sum of their amounts. None for a ledger that does not exist; nullopt when
    // the file could not be opened.
    struct DatedCharges {
        std::vector<std::int64_t> Records;
        Money Total;
    };
    std::optional<DatedCharges> chargesOn(int category, DateTime day) const;
    // Each of these records whose amount is not zero yet gets amount 0 and `description` (the
    // memo); records already at 0 are left alone. False when the file could not be opened, a
    // record read or written.
    bool zeroCharges(const std::vector<std::int64_t>& records, std::string_view description) const;

private:
    std::filesystem::path path_;
};

// ---- the ledger files of a location, as a restore point keeps them ------------------------------

// A ledger file as it stands: its name in the location folder, its length, and the fingerprint
// of its bytes.
struct LedgerFileState {
    std::string Name;
    std::uintmax_t Size = 0;
    std::uint64_t Print = 0;
};

// Every ledger file of the location folder, sorted by name.
std::vector<LedgerFileState> LedgerFilesOf(const std::filesystem::path& locationFolder);
// The fingerprint of a ledger's bytes: the same bytes give the same number.
std::uint64_t LedgerFingerprint(std::string_view bytes);
// True when the ledger file `name` of the folder begins with `size` bytes whose fingerprint is
// `print`.
bool LedgerBeginsWith(const std::filesystem::path& locationFolder, std::string_view name, std::uintmax_t size,
                      std::uint64_t print);
// The ledger file `name` of the folder cut back to its first `size` bytes, or deleted; false when
// the file system refused (or the name is not a ledger file's).
bool CutLedgerFile(const std::filesystem::path& locationFolder, std::string_view name, std::uintmax_t size);
bool RemoveLedgerFile(const std::filesystem::path& locationFolder, std::string_view name);
// The account whose ledger file has this name ("FM108.DAT": family 108).
struct LedgerAccount {
    AccountKind Kind = AccountKind::Student;
    int Number = 0;
};
LedgerAccount LedgerAccountOf(std::string_view name);

// Appends the whole records of ledger `from` after the last whole record of ledger `to`
// (created when missing), flushed, then deletes `from`. A missing or empty `from` adds
// nothing (and an empty one is deleted). False, with `from` left alone, when the append could
// not be completed.
bool MoveLedgerRecords(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace quill
