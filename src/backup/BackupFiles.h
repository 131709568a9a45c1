#pragma once
// The file work of a backup and a restore: the log record of a backup, file patterns matched
// as the office expects ("F*.*", "*.txt"), copies that are read back and compared, and a
// restore that puts a set of files in place all together or not at all.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/DateTime.h"

namespace quill {

// The log a backup leaves beside its folders ("Backup mm-dd-yy.log"), one 30-byte record.
struct BackupLogRecord {
    static constexpr std::size_t Length = 30;
    std::string Date;            // 8: "mm-dd-yy"
    std::string Year;            // 7: the active year at the backup
    std::int16_t Location = 0;   // the active location at the backup
    std::string Note;            // a 16-bit length and its characters; always written empty

    static BackupLogRecord decode(std::string_view raw);
    std::string encode() const;
};
// Record 1 of a log file; a missing or short file reads as an empty record.
BackupLogRecord ReadBackupLog(const std::filesystem::path& p);
// A file a backup wrote: its path below the special folder ("BackUp -09-14-26/STUDENTS.DAT",
// "/" between folders) and its size.
struct BackupFileEntry {
    std::string Path;
    std::uintmax_t Size = 0;
};
// The log: its record, then the files the backup wrote, one line each (the path, a tab, the
// size). A backup writes it last, when every file is copied and on the disk.
bool WriteBackupLog(const std::filesystem::path& p, const BackupLogRecord& rec,
                    const std::vector<BackupFileEntry>& files = {});
// The files the log names (none for a log of the record alone).
std::vector<BackupFileEntry> ReadBackupFileList(const std::filesystem::path& p);

// Today as the backup names it: "mm-dd-yy".
std::string BackupDateText(DateTime d);
// The advice of the day, Sunday first.
std::string BackupGreeting(DateTime d);

// True when a file name matches a pattern of "*" and "?" without regard to case; a pattern
// ending in ".*" also matches names without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// The files (not folders) directly in `dir` that match, in name order; temporary files of an
// interrupted write are left out.
std::vector<std::filesystem::path> MatchingFiles(const std::filesystem::path& dir, std::string_view pattern);
// The same from a folder's files listed once (FilesIn).
std::vector<std::filesystem::path> MatchingFiles(const std::vector<std::filesystem::path>& files, std::string_view pattern);
// Every file directly in `dir`.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir);
// The folders directly in `dir`, in name order.
std::vector<std::filesystem::path> FoldersIn(const std::filesystem::path& dir);

// True when both files hold the same bytes (sizes first, then the contents).
bool SameContents(const std::filesystem::path& a, const std::filesystem::path& b);

// The copies of a backup, into the backup's new folders: each file written in its place, read
// back and compared with its source, through two buffers used again for every file; what was
// written is made durable once per folder (syncFolder), not file by file. A copy cut off is told
// by the backup's log, written last with every file's size: a restore refuses a backup without
// it, or with a file of another size.
class BackupCopier {
public:
    BackupCopier();
    // Copies `from` to `to`; false when it could not be copied or the copy differs. `size` is
    // the size of the copy.
    bool copy(const std::filesystem::path& from, const std::filesystem::path& to, std::uintmax_t& size);
    // Every copy made on the folder's disk is on the disk, with the folder's entries.
    bool syncFolder(const std::filesystem::path& dir);

private:
    std::vector<char> a_, b_;
};
// Copies a file (never leaving a half-written copy) and reads the copy back: false when the
// copy could not be made or does not hold the source's bytes.
bool CopyVerified(const std::filesystem::path& from, const std::filesystem::path& to);

// True when `inner` is `outer` or lies inside it (links and ".." resolved).
bool IsSameOrInside(const std::filesystem::path& inner, const std::filesystem::path& outer);

// One file of a restore: copied from `from` to `to`, replacing what is there.
using RestoreCopy = std::pair<std::filesystem::path, std::filesystem::path>;
// Puts every file in place or none: each is first copied and checked in the staging folder
// (made fresh, on the destinations' disk), then moved into place with the files it replaces
// kept aside until all have moved; when anything fails every destination is put back as it
// was. `step` is called after each file staged and each file placed. The staging folder is
// removed in the end.
bool RestoreFilesTogether(const std::vector<RestoreCopy>& copies, const std::filesystem::path& staging,
                          const std::function<void()>& step = {});

// The read-only mark taken off every file directly in `dir` (the owner may write them).
void ClearReadOnly(const std::filesystem::path& dir, const std::function<void()>& step = {});

}  // namespace quill
