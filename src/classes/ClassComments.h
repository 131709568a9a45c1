#pragma once
// "ClassComments.txt" in the data root: the program-wide list of class comments, one quoted
// comment per line; a comment's position (from 0) is the index a class keeps in the last
// character of its ClassFlags.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quill {

struct RunState;

inline constexpr int MaxClassComments = 251;   // positions 0 to 250

// " ", "Level 1", "Level 2", "by Audition".
const std::vector<std::string>& DefaultClassComments();

std::filesystem::path ClassCommentsPath(const std::filesystem::path& dataRoot);
// Every comment in the file, in order (at most 251). A missing file gives none.
std::vector<std::string> ReadClassCommentsFile(const std::filesystem::path& dataRoot);
// Rewrites the file whole with these comments.
bool WriteClassCommentsFile(const std::filesystem::path& dataRoot, const std::vector<std::string>& comments);
// Writes the four defaults when the file is missing or shorter than two bytes; true when written.
bool EnsureClassComments(const std::filesystem::path& dataRoot);
// True when the file is missing or shorter than two bytes (the defaults are due).
bool ClassCommentsNeedDefaults(const std::filesystem::path& dataRoot);
// Replaces the list with the four defaults.
bool ResetClassComments(const std::filesystem::path& dataRoot);

// Reloads ClassComments (positions 0 to 250, empty beyond the file's last line) and
// ClassCommentCount from the file.
void LoadClassComments(RunState& s);
// Adds a comment at the end of the file and reloads ClassComments. Returns its index, or
// nullopt when the list already holds 251 comments or the file can't be written.
std::optional<int> AppendClassComment(RunState& s, const std::string& comment);

}  // namespace quill
