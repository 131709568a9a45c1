#pragma once
// The file browser of the active year: its folder tree, the files of a folder with their dates,
// the display of text files, and deleting files from the folders the program fills with
// e-mails, recital documents and payment files.
//
// Every action works on the exact file listed: the folder of its tree node and its name. A file
// whose real place is outside the year folder (a link, a name with a folder in it) is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quill {

struct RunState;

// A node of the folder tree: the year folder first (its text the whole path), then every
// sub-folder at any depth, each after the folder above it.
struct BrowserFolder {
    std::string text;               // the folder's name; the year folder's whole path
    std::string key;                // the full path in capitals
    std::filesystem::path path;
    int parent = -1;                // index of the node above; -1 for the year folder
};

// A row of the file list: "File Name" and "File Date" (last modified, "yyyy-mm-dd").
struct BrowserFile {
    std::string name;
    std::string date;
};

// The folders whose files a level-2 user may delete.
inline constexpr const char* EmailsSentFolder = "E-Mails Sent";
inline constexpr const char* BulkEmailSentFolder = "Bulk E-Mail Sent";
inline constexpr const char* RecitalDocumentsFolder = "Recital Documents";
inline constexpr const char* EFTTransactionsFolder = "EFT Transactions";
inline constexpr const char* CCTransactionsFolder = "CC Transactions";

// The note shown on a right click in the text box ("Note . . .").
std::string BrowserViewingNote();

class FileBrowser {
public:
    explicit FileBrowser(RunState& rs);

    // The year folder: DataRoot, then ActiveYear.
    std::filesystem::path yearFolder() const;
    std::string caption() const;   // "Browse Quillastep Files in the Year " + ActiveYear

    // The tree, read once: the year folder and every sub-folder below it (folders reached
    // through a link are not entered).
    std::vector<BrowserFolder> scanFolders() const;
    // The files of a folder (unreadable ones skipped), by name.
    std::vector<BrowserFile> listFiles(const BrowserFolder& folder) const;

    // A click on a file: may it be deleted? Without card access a file of the card-payment
    // folders shows the no-access message and gives nullopt: "&Delete this File" stays as it is.
    std::optional<bool> mayDelete(const BrowserFolder& folder, const std::string& file);
    // A double click: the text of a text, comma-separated or log file, each line ended with
    // CR LF; nullopt after the message or beep that says why not.
    std::optional<std::string> display(const BrowserFolder& folder, const std::string& file);
    // "&Delete this File": the checks, the confirmation and the delete.
    enum class DeleteOutcome {
        Refused,    // a check said no (its message shown)
        Declined,   // No at the confirmation
        Failed,     // the file could not be deleted ("File Processing problem")
        Deleted,
    };
    DeleteOutcome deleteFile(const BrowserFolder& folder, const std::string& file);

private:
    // The file's path when it lies in the year folder (no link leads it out); else nullopt.
    std::optional<std::filesystem::path> insideYear(const BrowserFolder& folder, const std::string& file) const;

    RunState& rs_;
};

}  // namespace quill
