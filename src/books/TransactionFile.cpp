/*
 * Reaches a location's transaction file in two ways. The functions that take a folder work on a
 * RecordFile of their own for one operation, while those that take only the RunState use the one
 * kept in the books, which OpenTransFile must open first. Record numbers start at 1 and a partial
 * record at the end is never counted as a transaction. CompleteTransactionsAt builds on
 * CutTransactionFile to finish an append that stopped partway.
 */
#include "books/TransactionFile.h"

#include <unistd.h>

#include <algorithm>

#include "books/Books.h"
#include "common/Files.h"
#include "core/DamagedAmounts.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

std::filesystem::path TransactionFilePath(const std::filesystem::path& locationFolder) {
    return RecordFilePath<TransactionRecord>(locationFolder);
}

RecordFile TransactionFileAt(const std::filesystem::path& locationFolder) {
    return RecordFile(TransactionFilePath(locationFolder), TransactionRecord::Length);
}

// Compares only the last part of the path, so the answer does not depend on the folder or on the
// file being there.
bool IsTransactionFile(const std::filesystem::path& path) {
    return EqualsNoCase(path.filename().string(), TransactionRecord::FileName);
}

std::int64_t TransactionCountAt(const std::filesystem::path& locationFolder) {
    return RecordCountOf<TransactionRecord>(locationFolder);
}

// Only ever shortens. A size that cannot be read, as for a missing file, counts as nothing to cut
// and gives true. Cutting to 3 records a file of 3 whole records and a partial fourth drops just
// the partial one.
bool CutTransactionFile(const std::filesystem::path& locationFolder, std::int64_t records) {
    const auto path = TransactionFilePath(locationFolder);
    const auto size = static_cast<std::uintmax_t>(records) * TransactionRecord::Length;
    std::error_code ec;
    const auto now = std::filesystem::file_size(path, ec);
    if (ec || now <= size) return true;
    std::filesystem::resize_file(path, size, ec);
    return !ec;
}

std::vector<TransactionRecord> ReadTransactions(RunState& s, const std::filesystem::path& locationFolder) {
    return ReadRecordsChecked<TransactionRecord>(s, TransactionFilePath(locationFolder));
}

std::string TransactionFileBytes(const std::filesystem::path& locationFolder) {
    const std::filesystem::path path = TransactionFilePath(locationFolder);
    std::error_code ec;
    // Opening would create a missing file, so its existence is checked first.
    if (!std::filesystem::exists(path, ec)) return {};
    RecordFile f(path, TransactionRecord::Length);
    if (!f.open()) return {};
    return f.readAllBytes();
}

// Room is asked for once, for the whole count, even when that is 0. With 10 records and a slice of
// 4, read is told (1, 4), (5, 8) and (9, 10). The slice must be at least 1, or the loop would not
// advance.
std::optional<std::int64_t> ReadTransactionsInSlices(const std::filesystem::path& locationFolder, std::size_t slice,
                                                     const std::function<char*(std::size_t)>& room,
                                                     const std::function<void(long, long)>& read) {
    const std::filesystem::path path = TransactionFilePath(locationFolder);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    RecordFile f(path, TransactionRecord::Length);
    if (!f.open()) return std::nullopt;
    const auto n = static_cast<std::size_t>(f.count());
    char* into = room(n);
    std::size_t done = 0;
    while (done < n) {
        const std::size_t want = std::min(slice, n - done);
        const std::size_t got = f.readRun(static_cast<std::int64_t>(done + 1), into + done * TransactionRecord::Length, want);
        read(static_cast<long>(done + 1), static_cast<long>(done + got));
        done += got;
        // A short slice ends the reading after its records were reported. If it brought none, read
        // was called with a last number one below the first, so callbacks must accept an empty
        // range.
        if (got < want) break;
    }
    return static_cast<std::int64_t>(done);
}

std::optional<std::string> ReadTransactionAt(const std::filesystem::path& locationFolder, std::int64_t k) {
    RecordFile f = TransactionFileAt(locationFolder);
    if (!f.open()) return std::nullopt;
    return f.read(k);
}

bool WriteTransactionAt(const std::filesystem::path& locationFolder, std::int64_t k, const std::string& bytes) {
    RecordFile f = TransactionFileAt(locationFolder);
    return f.open() && f.write(k, bytes);
}

std::int64_t AppendTransaction(const std::filesystem::path& locationFolder, const std::string& bytes) {
    RecordFile f = TransactionFileAt(locationFolder);
    if (!f.open()) return 0;
    // Turns a negative result into 0, which no record uses as its number, so callers test for one
    // failure value.
    return std::max<std::int64_t>(f.append(bytes), 0);
}

// With first 8 and three records, the appends must return 8, 9 and 10. The first mismatch stops
// the loop, and records appended before it stay in the file.
bool AppendTransactionsAt(const std::filesystem::path& locationFolder, const std::vector<std::string>& records,
                          std::int64_t first) {
    RecordFile f = TransactionFileAt(locationFolder);
    bool ok = f.open();
    for (std::size_t q = 0; ok && q < records.size(); ++q)
        ok = f.append(records[q]) == first + static_cast<std::int64_t>(q);
    return ok;
}

std::optional<std::int64_t> OpenedTransactionCount(const std::filesystem::path& locationFolder) {
    RecordFile f = TransactionFileAt(locationFolder);
    if (!f.open()) return std::nullopt;
    return f.count();
}

std::optional<std::int64_t> WholeTransactionCount(const std::filesystem::path& locationFolder) {
    RecordFile f = TransactionFileAt(locationFolder);
    if (!f.open() || f.partialBytes() != 0) return std::nullopt;
    return f.count();
}

TransactionsFrom ReadTransactionsFrom(const std::filesystem::path& locationFolder, std::int64_t first, std::int64_t count) {
    TransactionsFrom out;
    RecordFile f = TransactionFileAt(locationFolder);
    if (!f.open()) return out;
    out.Opened = true;
    out.Count = f.count();
    out.PartialTail = f.partialBytes() > 0;
    // Stops at the end of the file: with 10 records, first 9 and count 5, only 9 and 10 are added.
    // Records may therefore be shorter than count, and an entry is empty when its read failed.
    for (std::int64_t n = first; n < first + count && n <= out.Count; ++n) out.Records.push_back(f.read(n));
    return out;
}

// Can be repeated after an interrupted append. If the file holds 5 whole records and part of a
// sixth, and first is 5 with two records, record 5 is compared, the partial tail is cut off and
// record 6 is appended. If the file ends before first - 1, the appended record gets a lower number
// than n and the result is false.
bool CompleteTransactionsAt(const std::filesystem::path& locationFolder, std::int64_t first,
                            const std::vector<std::string>& records) {
    RecordFile f = TransactionFileAt(locationFolder);
    if (!f.open()) return false;
    for (std::size_t q = 0; q < records.size(); ++q) {
        const std::int64_t n = first + static_cast<std::int64_t>(q);
        if (f.count() >= n) {
            if (f.read(n) != records[q]) return false;
            continue;
        }
        // Closed around the cut and opened again, so that the append starts from the file's length
        // after the cut.
        f.close();
        if (!CutTransactionFile(locationFolder, n - 1) || !f.open()) return false;
        if (f.append(records[q]) != n) return false;
    }
    // Also reached when every record was already there, so bytes an earlier run left unflushed are
    // on the disk before true is returned.
    return ::fsync(f.fd()) == 0;
}

FileOutcome OpenTransFile(RunState& s) {
    // Cleared before opening, so a failed open leaves 0 and not the count of the file kept before.
    s.TransCount = 0;
    FileOutcome out;
    BooksOf(s).TransFile = OpenTransactionFile(s.LocationFolder, out);
    if (out) s.TransCount = static_cast<long>(out.count);
    return out;
}

RecordFile& TransFileOf(RunState& s) { return BooksOf(s).TransFile; }

const std::filesystem::path& KeptTransFilePath(RunState& s) { return TransFileOf(s).path(); }

std::optional<std::string> ReadKeptTransaction(RunState& s, std::int64_t k) {
    RecordFile& f = TransFileOf(s);
    return f.isOpen() ? f.read(k) : std::nullopt;
}

std::optional<std::vector<std::string>> ReadKeptTransactions(RunState& s, bool& whole) {
    RecordFile& f = TransFileOf(s);
    if (!f.isOpen()) return std::nullopt;
    std::vector<std::string> raws = f.readAll();
    // Set only when the file is open; on nullopt the caller's value is left as it was.
    whole = f.partialBytes() == 0;
    return raws;
}

void CloseTransFile(RunState& s) { TransFileOf(s).close(); }

// Matches against one reading of the file made before any write. A failed write gives nullopt but
// leaves the earlier records changed; calling again with the same numbers then finds just those
// still holding from. The new number must fit in 16 bits, as Account is stored that way.
std::optional<long> RepointTransactions(const fs::path& locationFolder, int from, int to) {
    FileOutcome outcome;
    RecordFile f = OpenTransactionFile(locationFolder, outcome);
    if (!outcome || !f.isOpen()) return std::nullopt;
    const std::string raw = f.readAllBytes();
    const std::size_t n = raw.size() / TransactionRecord::Length;
    long changed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        TransactionRecord t = TransactionRecord::decode(std::string_view(raw).substr(i * TransactionRecord::Length,
                                                                                     TransactionRecord::Length));
        if (t.Account != from) continue;
        t.Account = static_cast<std::int16_t>(to);
        // In place, record by record: the posting windows keep this very file open.
        if (!f.write(static_cast<std::int64_t>(i + 1), t.encode())) return std::nullopt;
        ++changed;
    }
    return changed;
}

}  // namespace quill
