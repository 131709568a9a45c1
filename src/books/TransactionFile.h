#pragma once
// TRANS.DAT of a location folder as the rooms reach it: where it lies, the file itself, and the
// copy the program keeps open while it runs (Books::TransFile).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/TransactionRecord.h"
#include "common/RecordFile.h"

namespace quill {

struct RunState;

// The file's path in the folder (its name found without regard to case).
std::filesystem::path TransactionFilePath(const std::filesystem::path& locationFolder);
// The file of the folder, not yet opened: open() opens it for reading and writing.
RecordFile TransactionFileAt(const std::filesystem::path& locationFolder);
// True for a path naming a transaction file.
bool IsTransactionFile(const std::filesystem::path& path);
// Whole transactions in the file of the folder (0 when it is missing; it is not created).
std::int64_t TransactionCountAt(const std::filesystem::path& locationFolder);
// Cuts the file of the folder back to its first `records` records (nothing when it holds no
// more than that); false when it could not be cut.
bool CutTransactionFile(const std::filesystem::path& locationFolder, std::int64_t records);
// Every transaction of the file of the folder, each decoded once through its checked decoding:
// a record with an amount beyond any school's is noted (core/DamagedAmounts.h). Empty when the
// file is missing (it is not created).
std::vector<TransactionRecord> ReadTransactions(RunState& s, const std::filesystem::path& locationFolder);

// The bytes of the file of the folder, whole; empty when it is missing (it is not created) or
// could not be opened.
std::string TransactionFileBytes(const std::filesystem::path& locationFolder);
// Reads the whole records of the file of the folder straight into the memory `room(count)` gives
// for the count it holds, `slice` records at a time, `read(first, last)` called after each slice
// with the record numbers it brought. The records read; nullopt (room not asked for) when the
// file is missing (it is not created) or could not be opened.
std::optional<std::int64_t> ReadTransactionsInSlices(const std::filesystem::path& locationFolder, std::size_t slice,
                                                     const std::function<char*(std::size_t)>& room,
                                                     const std::function<void(long, long)>& read);

// The file of the folder opened for one operation (created when missing, as every posting
// finds it):
// record k's bytes; nullopt when the file could not be opened or holds no record k.
std::optional<std::string> ReadTransactionAt(const std::filesystem::path& locationFolder, std::int64_t k);
// record k (1 .. count + 1) written over what it held; false when it could not be written.
bool WriteTransactionAt(const std::filesystem::path& locationFolder, std::int64_t k, const std::string& bytes);
// the record appended after the last whole record: its record number, 0 when it could not be written.
std::int64_t AppendTransaction(const std::filesystem::path& locationFolder, const std::string& bytes);
// the records appended in order, the first becoming record `first`; false (at the first one)
// when the file could not be opened, a record not written or not given its number.
bool AppendTransactionsAt(const std::filesystem::path& locationFolder, const std::vector<std::string>& records,
                          std::int64_t first);
// its whole records; nullopt when it could not be opened.
std::optional<std::int64_t> OpenedTransactionCount(const std::filesystem::path& locationFolder);
// its whole records; nullopt when it could not be opened or ends in a part of a record.
std::optional<std::int64_t> WholeTransactionCount(const std::filesystem::path& locationFolder);

// Records first .. first + count - 1 as the file holds them now.
struct TransactionsFrom {
    bool Opened = false;               // false: the file could not be opened (nothing else set)
    std::int64_t Count = 0;            // whole records in the file
    bool PartialTail = false;          // the file ends in a part of a record
    std::vector<std::optional<std::string>> Records;   // those of first .. up to Count, as read
};
TransactionsFrom ReadTransactionsFrom(const std::filesystem::path& locationFolder, std::int64_t first, std::int64_t count);
// Makes records first, first + 1, .. of the file these records, flushed to the disk: a record
// the file holds already must hold these bytes (false when not); from the first one it lacks,
// the file is cut back before it and the rest are appended. False when the file could not be
// opened, cut, written or flushed.
bool CompleteTransactionsAt(const std::filesystem::path& locationFolder, std::int64_t first,
                            const std::vector<std::string>& records);

// Reopens the transaction file of the location folder, kept open in the books, and sets
// TransCount. The outcome (a missing folder, a file that cannot be opened, a partial record) is
// for the caller to report.
FileOutcome OpenTransFile(RunState& s);
// The transaction file the books keep open (open it first with OpenTransFile).
RecordFile& TransFileOf(RunState& s);
// Its path.
const std::filesystem::path& KeptTransFilePath(RunState& s);
// Its record k; nullopt when it is not open or holds no record k.
std::optional<std::string> ReadKeptTransaction(RunState& s, std::int64_t k);
// Every whole record it holds now; nullopt when it is not open. `whole` is false when it ends in
// a part of a record.
std::optional<std::vector<std::string>> ReadKeptTransactions(RunState& s, bool& whole);
// Closes it (a posting window lets it go as it closes).
void CloseTransFile(RunState& s);

// Every transaction of TRANS.DAT in the folder whose Account is `from` gets `to`; the changed
// records are written in place (the file stays the one the posting windows hold open). The
// number changed, or nullopt when the file could not be read or written.
std::optional<long> RepointTransactions(const std::filesystem::path& locationFolder, int from, int to);

}  // namespace quill
