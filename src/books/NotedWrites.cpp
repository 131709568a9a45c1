/*
 * Makes appends and single-record changes that can be completed after an interruption. The
 * finishing functions compare the file's present records and count with what the note carries, so
 * running them again after a success writes nothing more. Changes in place go through the record
 * file, while removals and reinsertions rewrite the whole file.
 */
#include "books/NotedWrites.h"

#include <system_error>

#include "books/LedgerFiles.h"
#include "books/TransactionFile.h"
#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

std::optional<std::filesystem::path> NotedFilePath(const std::filesystem::path& locationFolder, std::string_view name) {
    // The bare name of one of the two, no folder in it.
    if (!EqualsNoCase(name, TransactionRecord::FileName) && !IsLedgerFileName(name)) return std::nullopt;
    return locationFolder / std::string(name);
}

NotedAppend::NotedAppend(const std::filesystem::path& file, std::size_t recordLength) : file_(file, recordLength) {
    // A partial record at the end leaves the object not ready: next_ stays 0 and append returns 0
    // without writing.
    ready_ = file_.open() && file_.partialBytes() == 0;
    if (ready_) next_ = file_.count() + 1;
}

std::int64_t NotedAppend::append(const std::string& bytes) {
    const std::int64_t k = ready_ ? file_.append(bytes) : 0;
    // Each object is good for one append; a second call finds ready_ false and returns 0.
    file_.close();
    ready_ = false;
    return k;
}

FinishedAppend FinishNotedAppend(const std::filesystem::path& path, std::size_t recordLength, std::int64_t recordNumber,
                                 const std::string& bytes) {
    FinishedAppend out;
    RecordFile file(path, recordLength);
    if (!file.open()) return out;
    auto there = file.read(recordNumber);
    if (!there || *there != bytes) {
        // Bytes are cut only when the partial record sits where the noted one belongs. With 7
        // whole records and a few bytes over, a note for record 8 shortens the file to 7 record
        // lengths.
        if (file.partialBytes() != 0 && file.count() + 1 == recordNumber) {
            // The stop cut the record short: the part written is the note's, so it goes.
            file.close();
            std::error_code ec;
            std::filesystem::resize_file(path, static_cast<std::uintmax_t>(recordNumber - 1) * recordLength, ec);
            if (ec || !file.open()) {
                out.Outcome = NotedAppendOutcome::CannotRepair;
                return out;
            }
        }
        if (file.append(bytes) == 0) {
            out.Outcome = NotedAppendOutcome::CannotWrite;
            return out;
        }
    }
    out.Outcome = NotedAppendOutcome::Written;
    out.Count = file.count();
    return out;
}

bool ApplyNotedChange(const NotedChange& n) {
    RecordFile f(n.File, n.Length);
    if (!f.open()) return false;
    const std::int64_t count = f.count();
    if (n.New.empty()) {   // the record leaves the file
        // The count shows whether the removal is already made: for a note with Count 12, a file of
        // 11 records is done and one of 12 still has to lose the record.
        if (count == n.Count - 1) return true;
        if (count != n.Count || f.read(n.Number) != n.Old) return false;
        std::string kept = f.readAllBytes();
        f.close();
        kept.erase(static_cast<std::size_t>(n.Number - 1) * n.Length, n.Length);
        return WriteFileAtomic(n.File, kept);
    }
    const auto now = f.read(n.Number);
    // The new bytes are checked before the old ones, so a change that was already made reports
    // success. A record that can't be read matches neither and gives false.
    if (now == n.New) return true;
    if (now != n.Old) return false;
    return f.write(n.Number, n.New);
}

bool UndoNotedChange(const NotedChange& n) {
    RecordFile f(n.File, n.Length);
    if (n.New.empty()) {
        // The old record is put back only into a file exactly one record short, so undoing the
        // same removal twice can't double it.
        if (!f.open() || f.count() != n.Count - 1) return false;
        std::string bytes = f.readAllBytes();
        f.close();
        bytes.insert(static_cast<std::size_t>(n.Number - 1) * n.Length, n.Old);
        return WriteFileAtomic(n.File, bytes);
    }
    return f.open() && f.write(n.Number, n.Old);
}

}  // namespace quill
