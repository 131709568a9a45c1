#pragma once
// File helpers shared by every subsystem: names looked up without regard to case, whole-file
// reads, and whole-file writes that go through a temporary file and a rename.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill {

namespace fs = std::filesystem;

// The path of `name` inside `dir`, matched without regard to case (each component of a
// relative name with "/" or "\" separators; an exact spelling wins over other spellings).
// From the first component that doesn't match, the rest is appended as written (the
// spelling a new file is created with). `name` is Windows-1252 text like every string of
// the program; it is turned into the file system's UTF-8 here.
// A name not found as written costs a look in the folder's listing, read once and kept for
// the program's life: the program's own changes (FolderChange) keep it current, and it is read
// again when the folder's modification time shows a change from outside (a restore, a copy).
fs::path FindNoCasePath(const fs::path& dir, std::string_view name);
bool ExistsNoCase(const fs::path& dir, std::string_view name);

// A change the program makes to the entries of a file's folder, told to the listing kept of
// that folder: made before the change, told what was added or removed after it, applied when
// it goes. A folder changed from outside meanwhile is listed again instead.
class FolderChange {
public:
    explicit FolderChange(const fs::path& file);
    ~FolderChange();
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;
    void added(const fs::path& file);
    void removed(const fs::path& file);

private:
    fs::path dir_;
    bool held_ = false;
    struct Stamp {
        bool ok = false;
        long long dev = 0, ino = 0, sec = 0, nsec = 0;   // the folder and its modification time
    } before_;
    std::vector<std::pair<std::string, bool>> changes_;
};
// A file removed / renamed, the kept listings told. False when the system refused.
bool RemoveFile(const fs::path& p);
bool RenameFile(const fs::path& from, const fs::path& to);

// Whole file as bytes; nullopt when it can't be read.
std::optional<std::string> ReadWholeFile(const fs::path& p);
// Writes to "<p>.tmp~" then renames over p. False (and p untouched) on failure. The new file
// keeps the old one's permissions (and its owner and group where the system allows); a new
// file gets the usual permissions, or owner-only ones when it holds secrets (below).
bool WriteFileAtomic(const fs::path& p, std::string_view bytes);
// Appends bytes, creating the file when missing.
bool AppendToFile(const fs::path& p, std::string_view bytes);
// "Opening for append and closing": creates an empty file when missing; leaves an existing one.
bool TouchFile(const fs::path& p);

// Files that hold a secret or card and bank numbers: the password file, the e-mail settings,
// the master password setting, the EFT and card files, and everything in the "EFT
// Transactions" and "CC Transactions" folders. They are created readable and writable by
// their owner only, and a rewrite never widens that.
bool HoldsSecrets(const fs::path& p);
// The permission bits a new file at p is created with (before the umask).
unsigned NewFileMode(const fs::path& p);

// The suffix of the temporary file of a whole-file write or a copy ("<name>.tmp~").
inline constexpr const char* TempFileSuffix = ".tmp~";
// Removes the temporary files that an interrupted rewrite or copy left in `dir` (not in its
// sub-folders): each "<name>.tmp~" whose real file "<name>" is there, a whole regular file.
// A temporary file without its real file is left alone (it may be all there is). Returns the
// names removed.
std::vector<std::string> RemoveStaleTempFiles(const fs::path& dir);

// Copies a file to `to` through "<to>.tmp~" and a rename, so `to` is never half written;
// keeps the permissions of the source. False (and `to` untouched) on failure.
bool CopyFileAtomic(const fs::path& from, const fs::path& to);

// The files a run could not write, each named once, so that one message can say so.
struct WriteFailures {
    std::vector<fs::path> files;
    void add(const fs::path& p) {
        for (const auto& f : files)
            if (f == p) return;
        files.push_back(p);
    }
    bool empty() const { return files.empty(); }
};

// Splits text into lines at CR LF, LF or CR. A last line without an ending counts.
std::vector<std::string> SplitLines(std::string_view text);
// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace quill
