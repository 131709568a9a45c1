#pragma once
// File helpers shared by every subsystem: names looked up without regard to case, whole-file
// reads, and whole-file writes that go through a temporary file and a rename.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

namespace fs = std::filesystem;

// The path of `name` inside `dir`, matched without regard to case (each component of a
// relative name with "/" or "\" separators; an exact spelling wins over other spellings).
// From the first component that doesn't match, the rest is appended as written (the
// spelling a new file is created with). `name` is Windows-1252 text like every string of
// the program; it is turned into the file system's UTF-8 here.
fs::path FindNoCasePath(const fs::path& dir, std::string_view name);
bool ExistsNoCase(const fs::path& dir, std::string_view name);

// Whole file as bytes; nullopt when it can't be read.
std::optional<std::string> ReadWholeFile(const fs::path& p);
// Writes to "<p>.tmp~" then renames over p. False (and p untouched) on failure.
bool WriteFileAtomic(const fs::path& p, std::string_view bytes);
// Appends bytes, creating the file when missing.
bool AppendToFile(const fs::path& p, std::string_view bytes);
// "Opening for append and closing": creates an empty file when missing; leaves an existing one.
bool TouchFile(const fs::path& p);

// Splits text into lines at CR LF, LF or CR. A last line without an ending counts.
std::vector<std::string> SplitLines(std::string_view text);
// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace quill
