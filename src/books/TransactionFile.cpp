#include "books/TransactionFile.h"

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

bool IsTransactionFile(const std::filesystem::path& path) {
    return EqualsNoCase(path.filename().string(), TransactionRecord::FileName);
}

std::int64_t TransactionCountAt(const std::filesystem::path& locationFolder) {
    return RecordCountOf<TransactionRecord>(locationFolder);
}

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
    if (!std::filesystem::exists(path, ec)) return {};
    RecordFile f(path, TransactionRecord::Length);
    if (!f.open()) return {};
    return f.readAllBytes();
}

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
        if (got < want) break;
    }
    return static_cast<std::int64_t>(done);
}

FileOutcome OpenTransFile(RunState& s) {
    s.TransCount = 0;
    FileOutcome out;
    BooksOf(s).TransFile = OpenTransactionFile(s.LocationFolder, out);
    if (out) s.TransCount = static_cast<long>(out.count);
    return out;
}

RecordFile& TransFileOf(RunState& s) { return BooksOf(s).TransFile; }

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
