#pragma once
// Housekeeping of what sending leaves in the location folder: the bulk run files
// ("Bulk E-Mail Sent"), the copies of single e-mails ("E-Mails Sent") and the mail log
// "imap.log"; and the rules of the file picker that bulk runs choose an HTML message or an
// attachment with. Emptying a folder deletes only its own ".txt" files (no sub-folder, no
// other kind of file, nothing reached through a link) and leaves a placeholder file in it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Dialogue.h"

namespace quill {

struct RunState;

inline constexpr const char* BulkPlaceholderFileName = "AAqswBulkEMailVerification.txt";
inline constexpr const char* SentPlaceholderFileName = "AAqswEMailsSentVerification.txt";

// "Delete &Bulk Sent E-Mails", "Delete &Individual Sent E-Mails" (level 2) and
// "&Empty imap.log File".
Dialogue<> DeleteBulkSentEMails(RunState& rs);
Dialogue<> DeleteIndividualSentEMails(RunState& rs);
Dialogue<> EmptyImapLogFile(RunState& rs);

// The ".txt" files directly in the folder deleted; the folder made when missing; the
// placeholder written. False when something could not be deleted or written.
bool EmptySentFolder(const std::filesystem::path& folder, const std::string& placeholder);
// The log's size in KB as the box shows it: whole part of bytes / 1020.
std::uintmax_t LogSizeKb(std::uintmax_t bytes);

// ---- the file picker (frmBrowse2) -----------------------------------------------------------

// The folder the picker browses: the location folder.
std::filesystem::path PickerRoot(const RunState& rs);

struct PickerFolder {
    std::filesystem::path path;
    int depth = 0;   // 0 = the root
};
// The root and every folder below it, depth first, each folder's sub-folders in name order.
// Folders that cannot be read are skipped; links are not followed.
std::vector<PickerFolder> ScanFolders(const std::filesystem::path& root);

struct PickerFile {
    std::string name;
    std::string date;   // the date of its last change, "m/d/yyyy"
};
// The files of a folder (links and unreadable entries left out).
std::vector<PickerFile> ListPickerFiles(const std::filesystem::path& folder);

// A double-click on a file: the program's data files ("...DAT" in any case) are refused with
// the entry-problem box; in modes 1 (HTML) and 2 (attachment) the user confirms the choice.
// True when the file is taken (PickedFile of the bulk state set to its full path).
Dialogue<bool> PickFile(RunState& rs, std::filesystem::path file, int mode);

}  // namespace quill
