#pragma once
// The record files of a location folder other than the kept one (another year's or location's:
// the new year's transfers, the searches of other years, a restore), reached by their record
// type: the type's file in that folder, its records read or replaced whole. And the length of
// a record file known by its name.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Files.h"
#include "common/RecordFile.h"

namespace quill {

// The type's file in the folder, found without regard to case.
template <class Rec>
std::filesystem::path FileInFolder(const std::filesystem::path& folder) {
    return RecordFilePath<Rec>(folder);
}

// Every record of the type's file in one read (none when the file is missing).
template <class Rec>
std::vector<Rec> ReadRecordsInFolder(const std::filesystem::path& folder) {
    return ReadAllRecords<Rec>(FileInFolder<Rec>(folder));
}

// The same, nullopt when the folder is missing; a file that cannot be read holds none.
template <class Rec>
std::optional<std::vector<Rec>> ReadRecordsOfFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    std::vector<Rec> out;
    auto bytes = ReadWholeFile(FileInFolder<Rec>(folder));
    if (!bytes) return out;
    for (std::size_t at = 0; at + Rec::Length <= bytes->size(); at += Rec::Length)
        out.push_back(Rec::decode(std::string_view(*bytes).substr(at, Rec::Length)));
    return out;
}

// Replaces the type's file with these records (raw, each padded / cut to the length) through
// a temporary file.
template <class Rec>
bool RebuildRecordsInFolder(const std::filesystem::path& folder, const std::vector<std::string>& raws) {
    return RecordFile::rebuild(FileInFolder<Rec>(folder), Rec::Length, raws);
}

// Replaces the type's file with these bytes (whole records) through a temporary file.
template <class Rec>
bool ReplaceRecordsInFolder(const std::filesystem::path& folder, std::string_view bytes) {
    return ReplaceRecordFile<Rec>(folder, bytes);
}

// The record length of a record file of the books by its name, any case (a ledger file's
// too); 0 for a file that is not one.
std::size_t RecordLengthByName(std::string_view name);

}  // namespace quill
