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

// Reopens the transaction file of the location folder, kept open in the books, and sets
// TransCount. The outcome (a missing folder, a file that cannot be opened, a partial record) is
// for the caller to report.
FileOutcome OpenTransFile(RunState& s);
// The transaction file the books keep open (open it first with OpenTransFile).
RecordFile& TransFileOf(RunState& s);

// Every transaction of TRANS.DAT in the folder whose Account is `from` gets `to`; the changed
// records are written in place (the file stays the one the posting windows hold open). The
// number changed, or nullopt when the file could not be read or written.
std::optional<long> RepointTransactions(const std::filesystem::path& locationFolder, int from, int to);

}  // namespace quill
