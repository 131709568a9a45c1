#pragma once
// Fixed-length random-access record files: no header, record k (1-based) at (k-1)*length.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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
