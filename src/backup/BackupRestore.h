#pragma once
// What the backup window does: a backup of the active year and location, the program-wide
// files and, on request, the music and friends files into a new folder on the drive the user
// names (a mounted drive is a folder), and a restore from such a backup. The window shows what
// `screen()` holds and asks the questions through the Ui.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quill {

struct RunState;

// What the window shows.
struct BackupScreen {
    bool backupShown = true;
    bool restoreShown = true;
    bool cancelShown = true;
    bool listShown = false;
    std::vector<std::string> list;
    bool barShown = false;
    int barMax = 100;
    int barValue = 0;
    bool patientShown = false;
    bool patientBold = false;
    std::string patient = "Please, be patient.  Thank you.";
    std::string advice = "Backing up on a regular schedule - excellent insurance!";
};

// After a button: the window stays, closes back to the main window, or the program has ended.
enum class BackupNext { Stay, BackToMain, Ended };

class BackupSession {
public:
    explicit BackupSession(RunState& rs);

    std::string caption() const;        // "BackUp & Restore for <year><suffix>"
    std::string dataPathText() const;   // "Your Data File Path = ..."
    const BackupScreen& screen() const { return screen_; }
    bool started() const { return started_; }
    // Called whenever the screen changes during a long run (the window repaints and yields).
    std::function<void()> onChange;

    BackupNext backUp();                 // "Start &BackUp"
    BackupNext restore();                // "Start &Restore"
    BackupNext pick(int row);            // a row of the folder list double-clicked
    BackupNext cancel();                 // "&Cancel (Esc)"
    void backspace();                    // Backspace in the folder list

private:
    void changed();
    void bar(int value);
    void stopped();                      // Cancel again, the run stops
    bool askDrive(const std::string& title, const std::string& prompt, std::filesystem::path& out,
                  const std::string& badText, BackupNext& next);
    void listFolders(const std::filesystem::path& dir, bool top);
    BackupNext scanFolder(const std::filesystem::path& folder);
    BackupNext copyFailed();
    BackupNext endRun();

    RunState& rs_;
    BackupScreen screen_;
    std::string driveText_;
    std::filesystem::path drive_;        // the backup drive
    std::filesystem::path restoreDrive_;
    bool restoreDriveChosen_ = false;
    int level_ = 1;
    std::vector<std::filesystem::path> rows_;   // the folder of each list row ("" for a heading row)
    bool started_ = false;
};

// Why a backup folder may not be restored, or nullopt when it may: the backup log beside it (the
// log a backup writes last) is there and whole; every entry is a file (a year's backup may hold
// its own sub-folders of files), none a link, a pipe, a device, a leftover temporary file or
// one of the program's own settings files; the files the log names are there at their sizes and
// nothing else is; and every record file holds whole records.
std::optional<std::string> BackupFolderProblem(const std::filesystem::path& folder, bool yearRestore);

}  // namespace quill
