#pragma once
// Fixed-length random-access record files: no header, record k (1-based) at (k-1)*length.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Files.h"

namespace quill {

class RecordFile {
public:
    RecordFile() = default;
    RecordFile(std::filesystem::path path, std::size_t recordLength);
    RecordFile(RecordFile&&) noexcept;
    RecordFile& operator=(RecordFile&&) noexcept;
    ~RecordFile();

    // Opens for read and write, creating the file when missing (as "opening for random" does).
    // A file that may only be read is opened for reading; writes to it then fail.
    bool open();
    void close();
    bool isOpen() const;
    const std::filesystem::path& path() const { return path_; }
    std::size_t recordLength() const { return len_; }

    // Whole records in the file (its length now, so appends through another RecordFile on
    // the same path count). A file whose length is not a whole number of records has
    // partialBytes() > 0: the tail is not a record and is never read or written over.
    std::int64_t count() const;
    std::size_t partialBytes() const;

    // Record k, 1..count(); nullopt outside that range.
    std::optional<std::string> read(std::int64_t k);
    // Writes record k whole (bytes padded with blanks / cut to the length). k may be count()+1
    // (append); anything beyond that, or a file with a partial tail, is refused.
    bool write(std::int64_t k, const std::string& bytes);
    // Appends and returns the new record number (0 on failure).
    std::int64_t append(const std::string& bytes);
    // Every record in one read.
    std::vector<std::string> readAll();
    // The whole file's bytes (a partial tail included) in one read.
    std::string readAllBytes();
    // The same into `into`, whose room is used again; false (and `into` empty) when unread.
    bool readAllBytes(std::string& into);
    // The file's length in bytes now (-1 when it is not open).
    std::int64_t byteSize() const;
    // Up to n bytes from byte `at` into `into`; the number read (fewer at the end of the file
    // or where the read fails).
    std::size_t readBytesAt(std::int64_t at, char* into, std::size_t n) const;
    // Writes whole records starting at record k (1-based) in one write; never past the end.
    bool writeRun(std::int64_t k, std::string_view bytes);
    // Reads up to `count` whole records starting at record k (1-based) into `into` in one read
    // and returns how many it read: fewer at the end of the file or where the read fails.
    std::size_t readRun(std::int64_t k, char* into, std::size_t count);
    bool readOnly() const { return readOnly_; }
    int fd() const { return fd_; }

    // Replaces the file with these records (each padded with blanks / cut to the length)
    // through a temporary file and a rename, so the file is never lost half-way. A RecordFile
    // open on the path keeps the replaced file: close and open it again afterwards.
    static bool rebuild(const std::filesystem::path& path, std::size_t recordLength,
                        const std::vector<std::string>& records);

private:
    std::filesystem::path path_;
    std::size_t len_ = 0;
    int fd_ = -1;
    bool readOnly_ = false;
};

// What opening or writing a record file found, for the caller to report: the record routines
// say what happened and leave the messages and the rules that follow to whoever called them.
enum class FileProblem {
    None,
    FolderMissing,    // the folder the file should be in is not there
    CannotOpen,       // the file could not be opened (error holds errno)
    CannotWrite,      // the file may not be written (read-only)
    WriteFailed,      // a write failed (error holds errno)
    NotFound,         // no record holds the number looked for
    TooManyRecords,   // the file holds more records than its numbers can reach (count holds them)
};

struct FileOutcome {
    FileProblem problem = FileProblem::None;
    std::filesystem::path path;
    int error = 0;                 // errno of a failed open or write
    std::int64_t count = 0;        // whole records in the file
    std::size_t partialBytes = 0;  // bytes of a partial record at its end (the file is usable)
    explicit operator bool() const { return problem == FileProblem::None; }
};

// A record type names its file (Rec::FileName, found without regard to case in the folder)
// and its length (Rec::Length); these are the one way to reach the file.
template <class Rec>
std::filesystem::path RecordFilePath(const std::filesystem::path& folder) {
    return FindNoCasePath(folder, Rec::FileName);
}

// Opens the type's file in the folder (created when missing). `out` says what was found:
// FolderMissing, CannotOpen, or None with the count and any partial tail.
FileOutcome OpenRecordFileAt(RecordFile& file, const std::filesystem::path& folder, std::string_view name,
                             std::size_t length);
template <class Rec>
RecordFile OpenRecordFileOf(const std::filesystem::path& folder, FileOutcome& out) {
    RecordFile f;
    out = OpenRecordFileAt(f, folder, Rec::FileName, Rec::Length);
    return f;
}

// Whole records in the type's file (0 when missing); the file is not created.
template <class Rec>
std::int64_t RecordCountOf(const std::filesystem::path& folder) {
    std::error_code ec;
    auto n = std::filesystem::file_size(RecordFilePath<Rec>(folder), ec);
    return ec ? 0 : static_cast<std::int64_t>(n / Rec::Length);
}

// Replaces the type's file with these bytes (whole records) through a temporary file.
template <class Rec>
bool ReplaceRecordFile(const std::filesystem::path& folder, std::string_view bytes) {
    return WriteFileAtomic(RecordFilePath<Rec>(folder), bytes);
}

// Convenience for codecs: all records of a file decoded with Codec::decode(std::string_view).
// Missing file gives an empty list.
template <class Rec>
std::vector<Rec> ReadAllRecords(const std::filesystem::path& path) {
    RecordFile f(path, Rec::Length);
    std::vector<Rec> out;
    if (!std::filesystem::exists(path)) return out;
    if (!f.open()) return out;
    for (const auto& raw : f.readAll()) out.push_back(Rec::decode(raw));
    return out;
}

}  // namespace quill
