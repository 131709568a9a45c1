/*
 * Copies the school's data files into a dated backup folder and puts such a folder back over the
 * live files, steering both through questions and a progress bar. backUp() asks everything first,
 * then copies the year, root, music and friends files and writes a log that names them. restore()
 * lists folders, pick() walks down from the drive to one backup folder, and scanFolder() has
 * BackupFolderProblem() check that folder against its log before replacing files. The shared
 * started_ flag decides whether cancel() returns to the main window or ends the program. Methods
 * report what the window should do next as a BackupNext value.
 */
#include "backup/BackupRestore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "backup/BackupFiles.h"
#include "books/AttendanceRecord.h"
#include "books/CardRecord.h"
#include "books/LedgerFiles.h"
#include "books/ClassRecord.h"
#include "books/EMailAddressRecord.h"
#include "books/FolderFiles.h"
#include "books/FriendRecord.h"
#include "books/IncomeCategories.h"
#include "books/NonStudentCategories.h"
#include "books/StudentRecord.h"
#include "books/TransactionRecord.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/CardRecords.h"
#include "posting/EFTAccounts.h"
#include "records/Registration.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

const char* const BackupTitle = "Quillastep BackUp";
// The same six names as RestoreSubFolders in another order. A name added here must be added there
// too: BackupFolderProblem() refuses a year backup that holds a folder RestoreSubFolders doesn't
// list.
const char* const SubFolders[] = {"EFT Transactions", "CC Transactions", "E-Mails Sent",
                                  "Account Ledgers",  "Bulk E-Mail Sent", "Recital Documents"};
const char* const RestoreSubFolders[] = {"CC Transactions", "EFT Transactions", "E-Mails Sent",
                                         "Account Ledgers", "Bulk E-Mail Sent", "Recital Documents"};

// A pattern of the location's files, the file made empty first when missing (so that the
// pattern finds at least it), and where the bar stands afterwards.
struct CopyPattern {
    // Matched against file names in the source folder. copyPatterns() compares this text with
    // 2811*.* to spot the card file, so that entry must keep its exact spelling.
    const char* pattern;
    // Null when no file has to be made for the pattern.
    const char* ensure;
    // A negative value leaves the bar where it is.
    int bar;
};
// Entries are copied from first to last and the bar values rise in that order, from 30 to 92, so a
// new entry needs a value between its neighbours', or -1.
const CopyPattern LocationPatterns[] = {
    {"F*.*", nullptr, 30},           {"ST*.*", nullptr, 40},          {"Deposit*.*", "Deposits.dat", 50},
    {"APName*.*", "APNames.dat", 55}, {"TuitionScale*.*", "TuitionScale.txt", 56},
    {"EMail*.txt", "EMailX.txt", 65}, {"Clas*.*", "Class.dat", -1},    {"Code*.*", "Codes.dat", 68},
    {"2811*.*", nullptr, -1},         {"Perform*.*", "Performs.dat", 72}, {"Atten*.*", "Attend.dat", 77},
    {"Tran*.*", TransactionRecord::CopyName, 84},     {"Exp*.*", nullptr, 87},         {"Cast*.*", "Casts.dat", 90},
    {"Month*.*", IncomeCategories::CopyName, -1}, {"NSI*.*", NonStudentCategories::CopyName, -1},      {"*perfor*.*", "Xperform.dat", 92},
};
// Used on the NonStud folder, where the bar already stands at 50 when copying starts.
const CopyPattern FriendPatterns[] = {
    {"Nons*.*", "NonStuds.dat", 60}, {"Code*.*", "Codes.dat", 70}, {"xNon*.*", "xNonStud.dat", 100}};

std::string Lines(std::initializer_list<std::string_view> lines) { return JoinLines(lines); }

// Two paths count as one disk when stat gives them the same device number. If either can't be read
// the answer is false, and backUp() then treats the target as a separate disk.
bool SameDisk(const fs::path& a, const fs::path& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev;
}

// The minutes a run has taken, as the messages give them: whole minutes plus one.
std::string MinutesText(DateTime start, DateTime now) {
    // Serials count days, so the difference times 86400 gives seconds, and adding 0.5 rounds to
    // the nearest one.
    const long long seconds = static_cast<long long>((now.serial - start.serial) * 86400.0 + 0.5);
    // The added minute keeps the "took less than" wording true: 125 seconds is 2 whole minutes and
    // reads as 3, and 40 seconds reads as 1. A clock set back during the run counts as 0 seconds
    // and also gives 1.
    const long long m = (seconds > 0 ? seconds / 60 : 0) + 1;
    return std::to_string(m) + (m == 1 ? " minute." : " minutes.");
}

// Keeps the fraction of a second, which backUp() needs for its 1.2 second pause.
double SecondsBetween(DateTime start, DateTime now) { return (now.serial - start.serial) * 86400.0; }

// substr stops at the end of a short string, so a text shorter than head compares unequal instead
// of reading past its end.
bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

bool NamedNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, and a plain char above 127 can be negative, hence
    // the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The program's own settings, its data-root pointer and its lock: never the school's data, never
// replaced by a restore.
const char* const ProgramOwnFiles[] = {"UserPath.ini", "QSWSTUD.INI", "QSWMail.INI", "QSWEXP.INI",
                                       "QSWSecurity.ini", "QSWMaster.ini", "Theme.ini", "Quillastep.lck"};
// Case is ignored, so THEME.INI is held back just as Theme.ini is.
bool ProgramOwnFile(std::string_view name) {
    for (const char* own : ProgramOwnFiles)
        if (NamedNoCase(name, own)) return true;
    return false;
}

}  // namespace

// Gives the reason a folder must not be restored, or nullopt when every check passes. It only
// reads, and stops at the first problem found: first the log, then the kinds of entries, then
// names and sizes against the log, and last the record lengths. yearRestore allows the known
// sub-folders.
std::optional<std::string> BackupFolderProblem(const fs::path& folder, bool yearRestore) {
    const std::string name = folder.filename().string();
    // The last eight characters of the folder name are taken as the date and lead to the log,
    // which lies beside the folder and not in it. A shorter name is used whole.
    const std::string date = name.size() >= 8 ? name.substr(name.size() - 8) : name;
    const fs::path logPath = folder.parent_path() / ("Backup " + date + ".log");
    std::error_code ec;
    // symlink_status doesn't follow links, so a link in the log's place is reported as missing.
    const auto logStatus = fs::symlink_status(logPath, ec);
    if (!fs::is_regular_file(logStatus))
        return "Its backup log, " + PathText(logPath.filename()) +
               ", is missing.  A backup writes its log last, once every file is copied: without it the backup did not "
               "finish, and its files may not belong together.";
    const auto logSize = fs::file_size(logPath, ec);
    const BackupLogRecord log = ReadBackupLog(logPath);
    const std::string year = RTrim(log.Year);
    // The log must be long enough for one record, carry the date in the folder's name, a year of
    // exactly seven characters once trimmed, and a location from 1 to 5. The size read just above
    // must have worked too.
    if (ec || logSize < BackupLogRecord::Length || log.Date != date || year.size() != 7 || log.Location < 1 ||
        log.Location > 5)
        return "Its backup log, " + PathText(logPath.filename()) + ", is damaged.";

    // Every entry a file (the year's own sub-folders aside), none the program's own or a leftover.
    std::vector<std::pair<fs::path, std::string>> files;   // each file and its path below the special folder
    // A work list that grows while it is walked: sub-folders found in the first folder are
    // appended and visited by the same loop.
    std::vector<std::pair<fs::path, std::string>> folders{{folder, name}};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // A copy and not a reference, since emplace_back below may move the vector's elements
        // while dir and rel are still in use.
        const auto [dir, rel] = folders[i];
        // The error_code forms keep an unreadable folder from throwing. The loop stops on an
        // error, and the check after it turns that into a message.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            const std::string path = rel + "/" + entry;
            const auto st = it->symlink_status(ec);
            // Links are tested first, and through symlink_status, so a link to a folder isn't
            // walked and a link to a file isn't taken for a file.
            if (fs::is_symlink(st)) return "It holds " + PathText(entry) + ", a link, where a backup holds only files.";
            if (fs::is_directory(st)) {
                bool known = false;
                // Sub-folders are accepted just below the year folder itself, at index 0. A folder
                // inside a sub-folder is refused even when its name is a known one.
                if (yearRestore && i == 0)
                    for (const char* sub : RestoreSubFolders) known = known || NamedNoCase(entry, sub);
                if (!known) return "It holds the folder " + PathText(entry) + ", where a backup holds only files.";
                folders.emplace_back(it->path(), path);
                continue;
            }
            if (!fs::is_regular_file(st))
                return "It holds " + PathText(entry) + ", which is not a file (a pipe or a device).";
            // The length test comes first because the subtraction in substr would wrap round for a
            // name shorter than the suffix.
            if (entry.size() > std::string_view(TempFileSuffix).size() &&
                entry.substr(entry.size() - std::string_view(TempFileSuffix).size()) == TempFileSuffix)
                return "It holds " + PathText(entry) + ", the temporary file of a copy that did not finish.";
            if (ProgramOwnFile(entry))
                return "It holds " + PathText(entry) +
                       ", one of the program's own settings files.  A restore brings back the school's data files "
                       "only; it never replaces the program's settings or the path to its data.";
            files.emplace_back(it->path(), path);
        }
        if (ec) return "Quillastep could not read the folder " + PathText(dir) + ".";
    }
    if (files.empty()) return "It holds no files to restore.";

    // The files the log names for this folder are all there, whole, and nothing else is.
    const std::vector<BackupFileEntry> named = ReadBackupFileList(logPath);
    // A log that names no files skips this comparison, and the folder then rests on the other
    // checks.
    if (!named.empty()) {
        std::vector<const BackupFileEntry*> mine;
        // One log covers the folders of a whole run, so the entries are narrowed to this one. The
        // slash in the prefix keeps a folder whose name merely begins the same from matching.
        for (const BackupFileEntry& e : named)
            if (StartsWith(e.Path, name + "/")) mine.push_back(&e);
        for (const BackupFileEntry* e : mine) {
            // Both sides are spelled folder/file with forward slashes, as copyInto in backUp()
            // wrote them, and the comparison minds case.
            const auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.second == e->Path; });
            if (it == files.end())
                return "The backup log names " + PathText(fs::path(e->Path).filename()) + ", which is not in it.";
            // On an error file_size gives the largest possible value, so a file whose size can't
            // be read also fails here.
            if (fs::file_size(it->first, ec) != e->Size)
                return PathText(fs::path(e->Path).filename()) + " is not the size the backup log gives it: it is not "
                       "the file the backup wrote.";
        }
        // The reverse check: a file the log doesn't name for this folder is refused, even if its
        // name and size look right.
        for (const auto& f : files)
            if (std::none_of(mine.begin(), mine.end(), [&](const BackupFileEntry* e) { return e->Path == f.second; }))
                return "It holds " + PathText(f.first.filename()) + ", which the backup did not write.";
    }
    for (const auto& f : files) {
        // A length of 0 means the file has no fixed record size to check. Otherwise the size must
        // divide evenly: 250 bytes in records of 100 leave 50 over and are refused.
        const std::size_t length = RecordLengthByName(f.first.filename().string());
        if (length > 0 && fs::file_size(f.first, ec) % length != 0)
            return PathText(f.first.filename()) + " does not hold whole records: it is damaged.";
    }
    return std::nullopt;
}

BackupSession::BackupSession(RunState& rs) : rs_(rs) {}

std::string BackupSession::caption() const { return "BackUp & Restore for " + rs_.ActiveYear + rs_.LocationSuffix; }

std::string BackupSession::dataPathText() const { return "Your Data File Path = " + PathText(rs_.LocationFolder); }

// Changes to screen_ reach the window through this call, so a method that edits screen_ has to end
// with it. A session without a listener works too.
void BackupSession::changed() {
    if (onChange) onChange();
}

void BackupSession::bar(int value) {
    screen_.barValue = value;
    changed();
}

// Brings back the Cancel button after a refused or abandoned step. backUp() and restore() hide it
// while they ask, and without this the user would be left with no button to press.
void BackupSession::stopped() {
    screen_.cancelShown = true;
    changed();
}

// The drive asked for: a folder the machine has (a mounted drive), typed as a path; a path
// that is not absolute is taken from the program folder.
bool BackupSession::askDrive(const std::string& title, const std::string& prompt, fs::path& out,
                             const std::string& badText, BackupNext& next) {
    // The box is given driveText_, the last entry that was accepted. A closed box and a blank
    // answer are treated alike: both send the user back to the main window.
    std::optional<std::string> typed = rs_.ui().inputBox(prompt, title, driveText_);
    const std::string text = typed ? Trim(*typed) : std::string();
    if (text.empty()) {
        rs_.ui().beep();
        next = BackupNext::BackToMain;
        return false;
    }
    fs::path p = fs::u8path(text);
    if (p.is_relative()) p = rs_.ProgramFolder / p;
    std::error_code ec;
    // With an error_code a missing or unreadable path gives false instead of an exception. The
    // user stays in the window, and driveText_ and out keep their old values.
    if (!fs::is_directory(p, ec)) {
        ShowEntryProblem(rs_, badText);
        stopped();
        next = BackupNext::Stay;
        return false;
    }
    driveText_ = text;
    out = p;
    return true;
}

// Nothing is written while the questions are asked, so any refusal can simply return. Once
// started_ is set, a failed step goes to copyFailed(), which ends the program.
BackupNext BackupSession::backUp() {
    Ui& ui = rs_.ui();
    screen_.backupShown = screen_.restoreShown = screen_.cancelShown = false;
    changed();

    BackupNext next = BackupNext::Stay;
    fs::path drive;
    if (!askDrive("Backup to What Drive?",
                  Lines({"Enter the folder of the drive to which you wish to backup.",
                         "For example, /media/usb, or /mnt/backup, etc.", "",
                         "Enter the whole path of the folder."}),
                  drive, "That appears to be an incorrect drive designation.", next)) {
        // askDrive() has already beeped when it sends the user back to the main window.
        if (next == BackupNext::Stay) ui.beep();
        return next;
    }
    // A target inside the data folder would put the copies among the very files they are meant to
    // protect.
    if (IsSameOrInside(drive, rs_.DataRoot)) {
        ShowEntryProblem(rs_, Lines({"Your data files are kept in that folder.",
                                     "Choose a folder outside your Quillastep data folder."}));
        stopped();
        return BackupNext::Stay;
    }
    // Picks which question follows: a warning when the target shares the data's disk, or else the
    // later reminder to have a disk in the drive.
    const bool sameDisk = SameDisk(drive, rs_.DataRoot);
    const std::string D = PathText(drive);
    if (sameDisk) {
        const int a = ui.message(Lines({"Are you absolutely certain that you want to place your backup files on " + D + "?",
                                        "",
                                        "(We do not recommend backing up to the hard drive that holds your Quillastep data.)"}),
                                 MsgButtons::YesNo, MsgIcon::Error, "Backup Drive C?");
        if (a != AnsYes) {
            ui.beep();
            stopped();
            return BackupNext::Stay;
        }
    }

    // Closing the box gives an empty text, which then fails the length test like any other short
    // name.
    const std::string special =
        rs_.ui()
            .inputBox(Lines({"Enter a BackUp Folder (Special Folder), max of 20 characters. (Assume from Root Directory; "
                             "don't include the \\.)",
                             "", "Can not use these characters , . / \\ | ? * : ; [ ] + = ) \"", "", "For example:", "",
                             "[Tue 4-4 PM Studio 1]  or  [At Home Tue 3-7 AM]", "or  [Summer]  or  [Friday Night 10-13]."}),
                      "Backup to What Path? | Create A Special Folder")
            .value_or("");
    std::string problem;
    // size() counts bytes, so an accented letter in UTF-8 takes two of the 20. A slash would nest
    // folders deeper than pick() looks, and a leading one would replace the drive in the joined
    // path. The year folder's own name begins with the reserved text. Of the last test, names made
    // only of blanks are what remains after the length check.
    if (special.size() < 4 || special.size() > 20)
        problem = "You must enter a Folder Name between 4 and 20 characters.";
    else if (special.find('/') != std::string::npos)
        problem = "Sorry, a slash (/) is not allowed.  Try a dash (-) instead.";
    else if (special.find("BackUp -") != std::string::npos)
        problem = "Sorry, [BackUp -] is part of a reserved path name.";
    else if (special == "." || special == ".." || Trim(special).empty())
        problem = "You must enter a Folder Name between 4 and 20 characters.";
    if (!problem.empty()) {
        ShowEntryProblem(rs_, problem);
        stopped();
        return BackupNext::Stay;
    }
    const fs::path root = drive / fs::u8path(special);
    std::error_code ec;
    // Each run needs a folder of its own, since its log must name exactly the files that lie
    // beside it.
    if (fs::exists(root, ec)) {
        ui.message(Lines({"Sorry, the folder, " + PathText(root) + ", already exists.", "",
                          "You must create a unique path name, not one that is already present on your " + D + " drive."}),
                   MsgButtons::OK, MsgIcon::Error, "Backup Problem");
        stopped();
        return BackupNext::Stay;
    }
    if (!sameDisk &&
        ui.message("Make sure you have a disk in Drive " + D + ", then click OK.", MsgButtons::OKCancel, MsgIcon::None,
                   "Quillastep Backup") != AnsOK) {
        ui.beep();
        stopped();
        return BackupNext::Stay;
    }
    screen_.patientShown = true;
    screen_.advice = BackupGreeting(rs_.pf.clock.today());
    changed();
    const std::string where = std::to_string(rs_.ActiveLocation) + ", " + rs_.ActiveYear + ".";
    if (ui.message(Lines({"Quillastep is ready to backup all STUDENT, INCOME, EXPENSE, and PAYROLL",
                          "data files in Location (Studio) " + where, "",
                          "It will back them up to: " + special + "/" + " on Drive " + D}),
                   MsgButtons::OKCancel, MsgIcon::None, "Quillastep Backup - Please Read Carefully!") != AnsOK) {
        ui.beep();
        stopped();
        return BackupNext::Stay;
    }

    // From here the window's closing ends the program.
    started_ = true;
    // Kept in the session because copyFailed() names the drive in its message.
    drive_ = drive;
    ui.setBusy(true);
    screen_.barShown = true;
    screen_.barMax = 100;
    bar(3);
    const DateTime start = rs_.pf.clock.now();
    // Read once, so that the folders and the log carry the same date even when the run passes
    // midnight. BackupFolderProblem() finds the log by that date.
    const std::string T = BackupDateText(rs_.pf.clock.today());
    const fs::path yearDir = root / ("BackUp -" + T);
    // create_directories returns false without an error when the folder is already there, so both
    // results are tested. It makes the special folder above it as well.
    if (!fs::create_directories(yearDir, ec) || ec) return copyFailed();
    bar(5);

    // Each copy read back and compared; each folder made durable once its files are in; the
    // log, naming every file, written last.
    BackupCopier copier;
    // What the log will list: a file is added once its copy has succeeded, with the size the
    // copier reported.
    std::vector<BackupFileEntry> written;
    auto copyInto = [&](const fs::path& from, const fs::path& dir) {
        const fs::path to = dir / from.filename();
        std::uintmax_t size = 0;
        const bool ok = copier.copy(from, to, size);
        // The path is taken relative to the special folder, for example the year folder's name, a
        // slash and Class.dat. The backup can thus be moved or mounted elsewhere and still match
        // its log.
        if (ok) written.push_back({(dir.lexically_relative(root) / from.filename()).generic_string(), size});
        ui.yield();
        return ok;
    };
    auto copyPatterns = [&](const fs::path& source, const fs::path& dir, const CopyPattern* list, std::size_t n) {
        // The files each pattern expects are made first; then the folder is listed once and
        // every pattern takes its files from that list.
        bool cards = true;
        for (std::size_t i = 0; i < n; ++i) {
            const CopyPattern& c = list[i];
            // Has to happen before FilesIn() below, or a file just made would be absent from the
            // list and from the backup.
            if (c.ensure && !ExistsNoCase(source, c.ensure)) TouchFile(source / c.ensure);
            if (std::string_view(c.pattern) == "2811*.*") {
                // the card file: made empty when missing, copied only when it holds something
                const fs::path card = CardFilePathAt(source);
                if (!fs::exists(card, ec)) TouchFile(card);
                // An empty card file, or one whose size can't be read, drops that pattern from the
                // copy loop. Lists without the pattern keep cards true and aren't affected.
                cards = fs::file_size(card, ec) > 0 && !ec;
            }
        }
        const std::vector<fs::path> files = FilesIn(source);
        for (std::size_t i = 0; i < n; ++i) {
            const CopyPattern& c = list[i];
            if (std::string_view(c.pattern) != "2811*.*" || cards)
                for (const fs::path& f : MatchingFiles(files, c.pattern))
                    if (!copyInto(f, dir)) return false;
            if (c.bar >= 0) bar(c.bar);
        }
        return true;
    };
    if (!copyPatterns(rs_.LocationFolder, yearDir, LocationPatterns, std::size(LocationPatterns))) return copyFailed();
    for (const char* sub : SubFolders) {
        // A sub-folder the location doesn't have is no failure, and neither is a plain file
        // bearing its name: both are passed over.
        if (!ExistsNoCase(rs_.LocationFolder, sub)) continue;
        const fs::path from = FindNoCasePath(rs_.LocationFolder, sub);
        if (!fs::is_directory(from, ec)) continue;
        // The copy gets the table's spelling, whatever the case of the folder on disk.
        const fs::path to = yearDir / sub;
        fs::create_directories(to, ec);
        if (ec) return copyFailed();
        for (const fs::path& f : MatchingFiles(from, "*.txt"))
            if (!copyInto(f, to)) return copyFailed();
    }
    if (!copier.syncFolder(yearDir)) return copyFailed();
    // scanFolder() tells the kind of a backup from its name, so QSW here, and Music and Friends
    // below, must stay in the names. The year folder holds none of the three words.
    const fs::path qswDir = root / ("BackUpQSW-" + T);
    if (!fs::create_directories(qswDir, ec) || ec) return copyFailed();
    bar(95);
    // Of the data root's own files just *.dat and *.txt are taken. The names in ProgramOwnFiles
    // end in .ini or .lck, so these patterns leave them out and the restore check won't meet them.
    for (const fs::path& f : MatchingFiles(rs_.DataRoot, "*.dat"))
        if (!copyInto(f, qswDir)) return copyFailed();
    bar(96);
    for (const fs::path& f : MatchingFiles(rs_.DataRoot, "*.txt"))
        if (!copyInto(f, qswDir)) return copyFailed();
    if (!copier.syncFolder(qswDir)) return copyFailed();
    bar(100);
    ui.setBusy(false);
    ui.beep();
    bar(0);

    const double waited = SecondsBetween(start, rs_.pf.clock.now());
    // A very quick run is stretched to 1.2 seconds before the next message: one that took 0.5
    // waits another 0.7.
    if (waited < 1.2) rs_.pf.clock.pause(1.2 - waited);
    ui.beep();
    const std::string taken = MinutesText(start, rs_.pf.clock.now());
    if (ui.message(Lines({"Quillastep has just backed up data files in Location " + where, "",
                          "The backup took less than " + taken, "",
                          "Would you like to backup your Music data files?"}),
                   MsgButtons::YesNo, MsgIcon::Question, BackupTitle) == AnsYes) {
        bar(10);
        // Declining this part makes no folder, so the restore list won't offer one.
        const fs::path musicDir = root / ("BackUpMusic-" + T);
        if (!fs::create_directories(musicDir, ec) || ec) return copyFailed();
        bar(60);
        const fs::path music = FindNoCasePath(rs_.DataRoot, "Music");
        for (const fs::path& f : FilesIn(music))
            if (!copyInto(f, musicDir)) return copyFailed();
        if (!copier.syncFolder(musicDir)) return copyFailed();
        bar(100);
        ui.message("Done.  Quillastep Music Locator files have been backed up.", MsgButtons::OK, MsgIcon::None,
                   BackupTitle);
    }
    bar(0);
    if (ui.message("Finally, do you want to backup your A File of Some Friends data files?", MsgButtons::YesNo,
                   MsgIcon::Question, BackupTitle) == AnsYes) {
        bar(20);
        const fs::path friendsDir = root / ("BackUpFriends-" + T);
        if (!fs::create_directories(friendsDir, ec) || ec) return copyFailed();
        bar(50);
        const fs::path nonStud = FindNoCasePath(rs_.DataRoot, "NonStud");
        // Without a NonStud folder the backup still succeeds with an empty friends folder, which a
        // later restore refuses because it holds no files.
        if (fs::is_directory(nonStud, ec) &&
            !copyPatterns(nonStud, friendsDir, FriendPatterns, std::size(FriendPatterns)))
            return copyFailed();
        if (!copier.syncFolder(friendsDir)) return copyFailed();
    }
    // These three fields are what BackupFolderProblem() tests: the date against the folder's name,
    // the year for seven characters and the location for 1 to 5.
    BackupLogRecord log;
    log.Date = T;
    log.Year = rs_.ActiveYear;
    log.Location = static_cast<std::int16_t>(rs_.ActiveLocation);
    // The log goes into the special folder beside the dated folders, and that folder is synced
    // after it. A run broken off earlier has no log and is refused on restore.
    if (!WriteBackupLog(root / ("Backup " + T + ".log"), log, written) || !copier.syncFolder(root)) return copyFailed();
    bar(100);
    ui.beep();
    screen_.barShown = false;
    changed();

    ui.message(Lines({"Quillastep has just backed up all data files as requested in Location " + where, "",
                      "The complete backup took less than " + MinutesText(start, rs_.pf.clock.now()), "",
                      "Thank you for Backing Up!  This will end your Quillastep session."}),
               MsgButtons::OK, MsgIcon::None, "End Quillastep");
    // The reminder appears when UploadDate is today's date in the same mm-dd-yyyy form. Answering
    // No deletes ToUpload.txt and clears the date, while Yes leaves both for the next time.
    if (!rs_.UploadDate.empty() && rs_.UploadDate == FormatDate(rs_.pf.clock.today(), "mm-dd-yyyy")) {
        ui.beep();
        if (ui.message(Lines({"You created a Credit Card or EFT Transaction file today.", "", "Don't forget to upload it.",
                              "", "Do you want Quillastep to continue to remind you about this today."}),
                       MsgButtons::YesNo, MsgIcon::Error, "Reminder") == AnsNo) {
            fs::remove(FindNoCasePath(rs_.DataRoot, "ToUpload.txt"), ec);
            rs_.UploadDate.clear();
        }
    }
    return endRun();
}

// Common end for any failed step once copying has begun. It removes nothing: a special folder
// already made stays on the drive, and backUp() will refuse the same name next time. Busy is
// switched off first so the message can be answered.
BackupNext BackupSession::copyFailed() {
    Ui& ui = rs_.ui();
    ui.setBusy(false);
    const std::string D = PathText(drive_);
    ui.message(Lines({"Quillastep has detected Error 75, Path/File Access Error.", "",
                      "This error is usually caused by not having a DirectCD formatted disc in Drive " + D +
                          ".  You must have a disc in the drive, and it must be formatted for DirectCD in order for "
                          "Quillastep to write to it.",
                      "", "Or, you may have already backed up today and Quillastep is trying to make a",
                      "second backup with the same folder name.  If so, please make a new folder name for this backup.",
                      "", "Please visit the FAQ section of our web site for further details and for what remedy",
                      "you have.", "", "To link to our web site, from the QSW Main Window click File, then About Quillastep.",
                      "", "Quillastep will now terminate and return you to Windows desktop."}),
               MsgButtons::OK, MsgIcon::Error, "Backup Problem");
    return endRun();
}

// Callers return its Ended value at once, so that the window does no further work for this
// session.
BackupNext BackupSession::endRun() {
    EndProgram(rs_);
    return BackupNext::Ended;
}

// started_ is set when the last question of a backup or restore is answered, and it isn't reset.
// Leaving after a restore, even a failed one, therefore ends the program too, while leaving before
// that just closes the window.
BackupNext BackupSession::cancel() {
    if (!started_) return BackupNext::BackToMain;
    Ui& ui = rs_.ui();
    ui.beep();
    ui.message("This will end your Quillastep session.", MsgButtons::OK, MsgIcon::None, "End Quillastep");
    ui.beep();
    return endRun();
}

// Shows the Cancel button again without touching the list, so the user can still pick a folder
// instead.
void BackupSession::backspace() {
    screen_.cancelShown = true;
    changed();
}

// Fills screen_.list for the window and rows_ for pick() side by side: row n of one belongs to row
// n of the other. top changes just the heading text.
void BackupSession::listFolders(const fs::path& dir, bool top) {
    screen_.cancelShown = screen_.backupShown = false;
    rs_.ui().setBusy(true);
    if (top)
        screen_.list = {"             Double-click the Folder from", "              which you wish to Restore.",
                        "   (or click here, then Backspace to abort)", " "};
    else
        screen_.list = {"              Double-click the BackUp Folder", "              from which you wish to Restore.",
                        "     (or click here, then Backspace to Cancel)", " "};
    // Four empty paths stand for the four heading lines, and pick() refuses an empty path. A
    // heading with more or fewer lines needs the same change here, or each click would open the
    // wrong folder.
    rows_.assign(4, fs::path());
    for (const fs::path& f : FoldersIn(dir)) {
        screen_.list.push_back(PathText(f));
        rows_.push_back(f);
    }
    screen_.listShown = true;
    rs_.ui().setBusy(false);
    changed();
}

BackupNext BackupSession::restore() {
    // A restore replaces the school's files: level 2 only.
    if (rs_.AccessLevel < 2) {
        ShowLevel2Required(rs_);
        return BackupNext::Stay;
    }
    screen_.list.clear();
    // With no rows left, pick() refuses any click until listFolders() has run again.
    rows_.clear();
    screen_.restoreShown = false;
    screen_.patientShown = true;
    screen_.patientBold = true;
    screen_.patient = "R E S T O R I N G";
    changed();
    // The drive is asked for once in a session. Later calls go straight to its folder list, and an
    // abandoned question leaves the flag unset so that it is asked again.
    if (!restoreDriveChosen_) {
        screen_.cancelShown = screen_.backupShown = false;
        changed();
        BackupNext next = BackupNext::Stay;
        fs::path drive;
        if (!askDrive("Restore from What Drive?",
                      Lines({"Enter the folder of the drive from which you wish to restore.  For example, /media/usb, "
                             "or /mnt/backup, etc.",
                             "", "Enter the whole path of the folder."}),
                      drive, "Incorrect Drive designation.", next))
            return next;
        restoreDrive_ = drive;
        rs_.ui().message("Make sure that you have a disk in Drive " + PathText(drive) + ".", MsgButtons::OK,
                         MsgIcon::None, "Quillastep Restore");
        restoreDriveChosen_ = true;
    }
    // Level 1 is the list of the drive's folders, level 2 the list inside a special folder.
    level_ = 1;
    listFolders(restoreDrive_, true);
    return BackupNext::Stay;
}

// Turns a clicked row into a step down or a restore. With /media/usb as the drive, picking Summer
// lists the backup folders in it, and picking one of those goes to scanFolder().
BackupNext BackupSession::pick(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[static_cast<std::size_t>(row)].empty()) {
        ShowEntryProblem(rs_, "You must select a folder from the list.");
        return BackupNext::Stay;
    }
    // Must be a copy: listFolders() overwrites rows_ before it reads the folder it was given.
    const fs::path folder = rows_[static_cast<std::size_t>(row)];
    screen_.listShown = false;
    changed();
    if (level_ == 1) {
        level_ = 2;
        // A name that begins with BackUp at the first level means the user gave the special folder
        // itself as the drive, so the second list is skipped.
        if (!StartsWith(folder.filename().string(), "BackUp")) {
            listFolders(folder, false);
            return BackupNext::Stay;
        }
    }
    return scanFolder(folder);
}

// Checks, confirms and restores one backup folder. Until the user answers Yes no data file is
// touched, and a refusal or failure leaves the session open for another pick.
BackupNext BackupSession::scanFolder(const fs::path& folder) {
    Ui& ui = rs_.ui();
    // What a backup folder holds is told by its own name (the special folder above it is the
    // user's and may hold any word).
    const std::string name = folder.filename().string();
    // The order matters: Music, Friends and Root serve as indexes 0 to 2 into the two text tables
    // below. Year has its own question and no entry there.
    enum Kind { Music, Friends, Root, Year } kind = Year;
    // A year backup goes to the year and studio that are open now, whatever its log says, which is
    // why the question shows both pairs.
    fs::path dest = rs_.LocationFolder;
    if (name.find("Music") != std::string::npos) {
        kind = Music;
        dest = FindNoCasePath(rs_.DataRoot, "Music");
    } else if (name.find("Friends") != std::string::npos) {
        kind = Friends;
        dest = FindNoCasePath(rs_.DataRoot, "NonStud");
    } else if (name.find("QSW") != std::string::npos) {
        kind = Root;
        dest = rs_.DataRoot;
    }
    // Must cut the name the same way as BackupFolderProblem(), so that the log shown to the user
    // is the one that was checked.
    const std::string date = name.size() >= 8 ? name.substr(name.size() - 8) : name;
    // Nothing is asked or replaced before the backup is known to be whole.
    if (const auto problem = BackupFolderProblem(folder, kind == Year)) {
        ui.beep();
        ui.message(Lines({"Quillastep can't restore " + PathText(folder) + ".", "", *problem, "",
                          "Nothing has been changed: your data files are as they were."}),
                   MsgButtons::OK, MsgIcon::Error, "Restore Problem");
        stopped();
        return BackupNext::Stay;
    }
    const BackupLogRecord log = ReadBackupLog(folder.parent_path() / ("Backup " + date + ".log"));
    const std::string logDate = RTrim(log.Date);

    ui.beep();
    std::string question;
    if (kind == Year) {
        question = Lines({"Quillastep is about to restore files that were backed up on " + logDate + ".", "",
                          "The files are from the year " + RTrim(log.Year) + ", Studo " + std::to_string(log.Location) + ".",
                          "", "These files will be restored to your current year and studio, which is:",
                          rs_.ActiveYear + ", Studio " + std::to_string(rs_.ActiveLocation) + ".", "",
                          "Are you absolutely certain that this is what you want to do?"});
    } else {
        static const char* const first[] = {"Quillastep is about to restore Music files that were backed up on ",
                                            "Quillastep is about to restore File of Friends files that were backed up on ",
                                            "Quillastep is about to restore QSW files that were backed up on "};
        static const char* const line[] = {"These files will be restored to your Music folder.",
                                           "These files will be restored to your A File of Some Friends folder.",
                                           "These files will be restored to your QSW folder."};
        question = Lines({std::string(first[kind]) + logDate + ".", line[kind], "",
                          "Are you certain that this is what you want to do?"});
    }
    if (ui.message(question, MsgButtons::YesNo, MsgIcon::Question, "Please Confirm Restore", 2) != AnsYes) {
        stopped();
        return BackupNext::Stay;
    }

    started_ = true;
    std::error_code ec;
    fs::create_directories(dest, ec);
    // Every source and target is gathered before anything is replaced, so the main folder and its
    // sub-folders go to RestoreFilesTogether() as one set.
    std::vector<RestoreCopy> copies;
    // Targets are looked up without regard to case, so that a file saved as CLASS.DAT replaces
    // Class.dat instead of landing beside it.
    for (const fs::path& f : FilesIn(folder)) copies.emplace_back(f, FindNoCasePath(dest, f.filename().string()));
    std::vector<fs::path> touched{dest};
    if (kind == Year) {
        for (const char* sub : RestoreSubFolders) {
            // A sub-folder takes part when both the location and the backup have it, and the next
            // check asks that both be real folders.
            if (!ExistsNoCase(rs_.LocationFolder, sub) || !ExistsNoCase(folder, sub)) continue;
            const fs::path to = FindNoCasePath(rs_.LocationFolder, sub);
            const fs::path from = FindNoCasePath(folder, sub);
            if (!fs::is_directory(to, ec) || !fs::is_directory(from, ec)) continue;
            touched.push_back(to);
            for (const fs::path& f : FilesIn(from)) copies.emplace_back(f, FindNoCasePath(to, f.filename().string()));
        }
    }
    screen_.barShown = true;
    // An estimate from the files now in the main target folder: 10 files give 4 * 10 + 4 = 44. The
    // added 4 keeps the maximum above zero for an empty folder.
    screen_.barMax = 4 * static_cast<int>(FilesIn(dest).size()) + 4;
    screen_.barValue = 0;
    changed();
    auto step = [&] {
        // The number of steps isn't known beforehand, so the bar falls back to half instead of
        // reaching its end: with a maximum of 44 it goes from 43 to 22 and climbs again.
        screen_.barValue = screen_.barValue + 1 >= screen_.barMax ? screen_.barMax / 2 : screen_.barValue + 1;
        changed();
        ui.yield();
    };
    ui.setBusy(true);
    const bool ok = RestoreFilesTogether(copies, dest / ("Restore" + std::string(TempFileSuffix)), step);
    // Runs for each target folder whether or not the restore worked, and before the result is
    // reported.
    for (const fs::path& d : touched) ClearReadOnly(d, step);
    ui.setBusy(false);
    screen_.barShown = false;
    changed();
    if (!ok) {
        ui.message(Lines({"Quillastep could not restore the files of " + PathText(folder) + ".", "",
                          "Nothing has been changed: your data files are as they were before the restore."}),
                   MsgButtons::OK, MsgIcon::Error, "Restore Problem");
        stopped();
        return BackupNext::Stay;
    }
    if (ui.message("Done.  Do you want to restore more files?", MsgButtons::YesNo, MsgIcon::Question,
                   "Quillastep Restore (More?)") == AnsYes) {
        // The old list comes back with rows_ unchanged and level_ at 2, so the next pick goes
        // directly to scanFolder().
        screen_.listShown = true;
        changed();
        return BackupNext::Stay;
    }
    // The files on disk have been replaced under the running program, so the session ends here
    // instead of carrying on with what it read before.
    ui.message("Quillastep will now close so that your system can re-set these newly restored data files.",
               MsgButtons::OK, MsgIcon::None, "Restore Completed");
    return endRun();
}

}  // namespace quill
