#pragma once
// The writes to TRANS.DAT and the ledger files that a posting or a change notes down in the
// location folder before it makes them. A note names its file by its name in the folder; the
// books open the file there, make the write, and finish or undo it from the note after a stop.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/RecordFile.h"

namespace quill {

// The file a note names, in the location folder: TRANS.DAT or a ledger file ("ST26.DAT"),
// nothing else. nullopt for any other name: the note is damaged or not the program's.
std::optional<std::filesystem::path> NotedFilePath(const std::filesystem::path& locationFolder, std::string_view name);

// ---- a record appended -------------------------------------------------------------------------

// An append about to be noted: the file opened (created when missing) and the number its record
// will take known before the note is written.
class NotedAppend {
public:
    NotedAppend(const std::filesystem::path& file, std::size_t recordLength);
    // The file is open and ends in a whole record: the append can be noted and made.
    bool ready() const { return ready_; }
    // The number the appended record takes.
    std::int64_t nextRecord() const { return next_; }
    // Appends the record and closes the file; its record number, 0 when it could not be written.
    std::int64_t append(const std::string& bytes);

private:
    RecordFile file_;
    bool ready_ = false;
    std::int64_t next_ = 0;
};

enum class NotedAppendOutcome {
    Written,       // the record is in the file at its number: there already, or appended now
    CannotOpen,    // the file could not be opened
    CannotRepair,  // the part of the record a stop left could not be cut off
    CannotWrite,   // the record could not be appended
};

struct FinishedAppend {
    NotedAppendOutcome Outcome = NotedAppendOutcome::CannotOpen;
    std::int64_t Count = 0;   // whole records in the file afterwards (Written)
};

// Finishes an append noted before a stop: record `recordNumber` holding `bytes` is left as it
// is; otherwise the part of it a stop left at the end is cut off and the record appended.
FinishedAppend FinishNotedAppend(const std::filesystem::path& file, std::size_t recordLength, std::int64_t recordNumber,
                                 const std::string& bytes);

// ---- a record changed or removed ---------------------------------------------------------------

// Record `number` of a file that held `count` records: `old` becomes `neu`, or, with `neu`
// empty, leaves the file (the records after it move up one).
struct NotedChange {
    std::filesystem::path File;
    std::size_t Length = 0;
    std::int64_t Number = 0;
    std::int64_t Count = 0;
    std::string Old, New;
};

// The change made, or found made already. False when the file holds neither the old record nor
// the change (or could not be written).
bool ApplyNotedChange(const NotedChange& c);
// The change taken back: the old record where it was. False when it could not be.
bool UndoNotedChange(const NotedChange& c);

}  // namespace quill
