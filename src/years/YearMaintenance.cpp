/*
 * Carries out the maintenance commands on locations, years, the data path, the program folder's
 * files and the registration numbers. A command asks its questions and checks the answers before
 * it changes anything. The renames and the year deletion edit the list held in rs, save it with
 * WriteMainConfig, put the old entry back when saving fails, and otherwise read the settings back.
 * Adding a location leaves the saving to SwitchToLocation. Done reports a completed command,
 * Stopped one that was refused, cancelled or failed, and Ended that the program is closing.
 */
#include "years/YearMaintenance.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/Registration.h"
#include "startup/ActiveChange.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// It has no letters, so text turned into capitals can be compared with it directly.
constexpr const char* PracticeYear = "0000-00";
const std::string NL = "\r\n";

// Lines joined by CR LF; "" stands for an empty line.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    // A flag is used instead of testing whether out is empty, because an empty first line must
    // still be followed by its break: Lines({"", "a"}) gives CR LF and then "a".
    bool first = true;
    for (const auto& l : lines) {
        if (!first) out += NL;
        out += l;
        first = false;
    }
    return out;
}

// The typed answer, or nullopt for Cancel and an empty answer.
std::optional<std::string> Ask(RunState& rs, const std::string& prompt, const std::string& title,
                               const std::string& defaultText = {}) {
    std::optional<std::string> typed = rs.ui().inputBox(prompt, title, defaultText);
    // Trim only decides whether there is an answer at all. The text goes back as typed, including
    // blanks at its ends, so callers that care must trim or check it themselves.
    if (!typed || Trim(*typed).empty()) return std::nullopt;
    return typed;
}

// The slot 1..20 of the list holding the year (compared in capitals); 0 when none.
int YearSlot(const RunState& rs, const std::string& year) {
    // Only the wanted year is trimmed, not the list entries. A blank year would match the first
    // unused slot, so callers must have ruled that out, as Ask does by refusing blank answers.
    const std::string wanted = ToUpper1252(Trim(year));
    for (int i = 1; i <= 20; ++i)
        if (ToUpper1252(rs.YearList[static_cast<std::size_t>(i)]) == wanted) return i;
    return 0;
}

bool SameText(const std::string& a, const std::string& b) { return ToUpper1252(a) == ToUpper1252(b); }

// The year's folder inside the data root (found without regard to case).
fs::path YearFolder(const RunState& rs, const std::string& year) { return FindNoCasePath(rs.DataRoot, year); }

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    // The first test looks at the entry itself, the second follows a link, so a real folder and a
    // link to a folder both count. With the error code passed in, a missing path gives false
    // instead of an exception.
    return fs::is_directory(fs::symlink_status(p, ec)) || fs::is_directory(p, ec);
}

// The saved settings read back, then the expense module's settings kept in step. False when
// the program is to end (the reading said why).
bool ReadBackAndSync(RunState& rs) {
    // The expense settings are brought into step only after a good read, so they are not filled
    // from settings that could not be read.
    if (ReadMainConfig(rs) != ConfigResult::Ready) return false;
    SyncExpenseConfig(rs);
    return true;
}

void AppendLog(RunState& rs, const char* name, const std::string& line) {
    AppendToFile(FindNoCasePath(rs.ProgramFolder, name), line + NL);
}

std::string Number(long v) { return std::to_string(v); }

}  // namespace

// Goes further than YearNameStaysInRoot and also wants a name that Windows keeps exactly as given.
// Windows drops a dot or blank at the end of a name, so "2001-02." would end up meaning the folder
// "2001-02".
bool IsPlainYearName(const std::string& year) {
    if (!YearNameStaysInRoot(year)) return false;
    if (year.front() == ' ' || year.back() == ' ' || year.front() == '.' || year.back() == '.') return false;
    // Read as unsigned because accented letters of code page 1252 lie above 127; as signed
    // characters they would be negative and be refused by the test for control characters.
    for (unsigned char c : year) {
        if (c < 32 || c == 127) return false;
        if (std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    return true;
}

// ---- adding a location ------------------------------------------------------------------------

MaintenanceOutcome AddANewLocation(RunState& rs, const SwitchWindows& windows) {
    // The menu item's guard has refused the practice year and a sixth location.
    if (rs.ActiveYear == PracticeYear || rs.LocationCount < 0 || rs.LocationCount >= 5) return MaintenanceOutcome::Stopped;
    // The guard above keeps LocationCount within 0 to 4, so the new number is 1 to 5. With two
    // locations the new one is number 3 and its folder is STUDIO3.
    const int n = rs.LocationCount + 1;
    std::optional<std::string> typed =
        Ask(rs, "Enter a unique NAME for your new Location No. " + Number(n), "A New Location");
    if (!typed) return MaintenanceOutcome::Stopped;
    if (typed->find_first_of(",\"") != std::string::npos) {
        ShowEntryProblem(rs, Lines({"You can not use a comma", "nor quotation marks in the Location Name."}));
        return MaintenanceOutcome::Stopped;
    }
    // A longer name is cut without a message, where RenameALocation refuses it: of 45 typed
    // characters the last 7 are lost.
    const std::string name = typed->substr(0, 38);

    // The new location's folder in the active year, made when the year has none yet: a switch
    // to a location without its folder would end the program.
    std::error_code ec;
    const fs::path folder = FindNoCasePath(YearFolder(rs, rs.ActiveYear), "STUDIO" + Number(n));
    // The order of the tests matters. No folder is made under a year name that fails the check,
    // and create_directories is called only when the folder is missing, because it returns false
    // for one that already exists and that would read as a failure.
    if (!IsPlainYearName(rs.ActiveYear) || (!IsFolder(folder) && !fs::create_directories(folder, ec))) {
        rs.ui().beep();
        rs.ui().message(Lines({"Quillastep could not make the folder of the new location:", "", PathText(folder), "",
                               "Nothing has been changed."}),
                        MsgButtons::OK, MsgIcon::Error, "A New Location");
        return MaintenanceOutcome::Stopped;
    }

    // Names and count are kept together, since they describe one list and must go back as a pair
    // if the switch fails.
    const auto oldNames = rs.LocationNames;
    const int oldCount = rs.LocationCount;
    rs.LocationNames[static_cast<std::size_t>(n)] = name;
    rs.LocationCount = n;
    // The new entry is already in the list when the switch runs. The location is passed as number,
    // blank and name, for example "3 North Hall".
    const SwitchOutcome done = SwitchToLocation(rs, Number(n) + " " + name, windows);
    if (done == SwitchOutcome::Ended) return MaintenanceOutcome::Ended;
    // Only the list is put back. The folder made above stays on the disk, and a second try finds
    // it there and goes on with it.
    if (done != SwitchOutcome::Switched) {
        // The settings could not be saved (said): the list stays as it was.
        rs.LocationNames = oldNames;
        rs.LocationCount = oldCount;
        return MaintenanceOutcome::Stopped;
    }
    SyncExpenseConfig(rs);
    rs.ui().setBusy(false);
    rs.ui().message(Lines({"Completed creating Location " + Number(n) + ".", name}), MsgButtons::OK, MsgIcon::None,
                    "A New Location");
    return MaintenanceOutcome::Done;
}

// ---- renaming a location ----------------------------------------------------------------------

MaintenanceOutcome RenameALocation(RunState& rs) {
    // The number, the new name and a final confirmation are all asked for before anything changes.
    // Once the new name is saved the program ends, even when all went well, so the caller must not
    // carry on after Ended.
    const char* title = "ReName A Location";
    Ui& ui = rs.ui();
    if (ui.message(Lines({"With this operation you can rename one of your Quillastep Studio Locations.", "",
                          "Once you have done this, all references to the old location name in " + rs.ActiveYear +
                              " and in all previous years will be gone.",
                          "", "Quillastep will not touch any data in the location being renamed."}),
                   MsgButtons::OKCancel, MsgIcon::Information, title) != AnsOK)
        return MaintenanceOutcome::Stopped;

    const std::optional<std::string> numberText =
        ui.inputBox(Lines({"Enter the Location Number that you want to rename.", "",
                           "Number must be in the range 1 - " + Number(rs.LocationCount) + "."}),
                    title);
    // Cancel becomes 0 and is turned away by the range test below, with the same message as a
    // wrong number.
    const double value = numberText ? Val(*numberText) : 0;
    // The value stays a double until it is checked, so 2.5 is refused instead of being cut to 2.
    // The fixed limit of 5 matches what AddANewLocation allows and holds even if LocationCount
    // were larger.
    if (value < 1 || value > rs.LocationCount || value != std::floor(value) || value > 5) {
        ui.message("That is not a valid number.", MsgButtons::OK, MsgIcon::Error, title);
        return MaintenanceOutcome::Stopped;
    }
    const int n = static_cast<int>(value);

    std::optional<std::string> name =
        Ask(rs,
            Lines({"Enter the new name for Location " + Number(n) + ".", "",
                   "The name must be greater than 5 characters and less than 39 characters in length."}),
            title);
    if (!name) return MaintenanceOutcome::Stopped;
    // Blanks typed before or after the name count towards its length, since Ask does not remove
    // them.
    if (name->size() < 6 || name->size() > 38) {
        ui.message("Sorry, the name must be greater than 5 characters and less than 39 characters in length.",
                   MsgButtons::OK, MsgIcon::Error, title);
        return MaintenanceOutcome::Stopped;
    }

    // A reference into the live list: assigning to it below changes rs at once. That is why the
    // old name is copied first, to be put back if saving fails.
    std::string& slot = rs.LocationNames[static_cast<std::size_t>(n)];
    ui.beep();
    if (ui.message(Lines({"About to ReName Location " + Number(n) + ", " + slot + ",", "to " + *name + "."}),
                   MsgButtons::OKCancel, MsgIcon::Warning, title, 2) != AnsOK)
        return MaintenanceOutcome::Stopped;

    const std::string oldName = slot;
    slot = *name;
    if (!WriteMainConfig(rs)) {
        slot = oldName;   // not saved (said): nothing changed
        return MaintenanceOutcome::Stopped;
    }
    // The message appears only when the settings could be read back. The program ends either way,
    // so both paths return Ended.
    if (ReadBackAndSync(rs))
        ui.message(Lines({"Operation has been completed.", "",
                          "Quillastep will now shut down to re-configure your computer with the name change."}),
                   MsgButtons::OK, MsgIcon::None, "Quillastep Ok . . .");
    EndProgram(rs);
    return MaintenanceOutcome::Ended;
}

// ---- deleting a year --------------------------------------------------------------------------

MaintenanceOutcome DeleteAYear(RunState& rs) {
    // The year is first taken off the saved list, and only then is its folder renamed. The
    // folder's contents are not erased. Finding the year, refusing the active and the practice
    // year, and the second confirmation all come before the first change.
    Ui& ui = rs.ui();
    if (ui.message(Lines({"With this operation you can delete one of your years from Quillastep.", "",
                          "Once you have done this, there is no way to bring the deleted year back."}),
                   MsgButtons::OKCancel, MsgIcon::Warning, "Important Note: Delete A Year!") != AnsOK)
        return MaintenanceOutcome::Stopped;

    const std::optional<std::string> typed =
        Ask(rs, Lines({"Enter the year that you want to remove from your computer.", "", "(Case is not important.)"}),
            "Delete A Year");
    if (!typed) return MaintenanceOutcome::Stopped;
    const int slot = YearSlot(rs, *typed);
    if (slot == 0) {
        ShowEntryProblem(rs, "Sorry, that year can not be found.");
        return MaintenanceOutcome::Stopped;
    }
    // From here on the spelling in the list is used instead of the typed one, because the folder
    // is looked up by it. The typed text is needed again only for the log.
    const std::string year = rs.YearList[static_cast<std::size_t>(slot)];
    const std::string upper = ToUpper1252(year);
    if (SameText(year, rs.ActiveYear)) {
        ui.beep();
        ShowEntryProblem(rs, "You can not delete the year you are in.");
        return MaintenanceOutcome::Stopped;
    }
    // The practice year is where the program goes when a year's folder is missing: it stays.
    if (upper == PracticeYear) {
        ui.beep();
        ShowEntryProblem(rs, "You can not delete the PRACTICE YEAR.");
        return MaintenanceOutcome::Stopped;
    }

    ui.beep();
    if (ui.message(Lines({"About to delete the year " + upper + " from Quillastep and remove it from your computer.", "",
                          "Please Note: Once accomplished, this action can not be undone!!", "",
                          "Are you CERTAIN that this is what you want to do?"}),
                   MsgButtons::YesNo, MsgIcon::Error, "Delete A Year - Are You CERTAIN?", 2) != AnsYes) {
        ui.beep();
        return MaintenanceOutcome::Stopped;
    }

    // Off the list: the later years move up one place, the last slot is empty.
    const auto oldList = rs.YearList;
    // Deleting slot 3 moves 4 to 3, 5 to 4 and so on up to 20 to 19. The loop stops at 19 so that
    // i + 1 stays within the list. Slot 20 must then be cleared or the last year would stand there
    // twice; when slot 20 itself is deleted, the clearing is all that happens.
    for (int i = slot; i < 20; ++i) rs.YearList[static_cast<std::size_t>(i)] = rs.YearList[static_cast<std::size_t>(i + 1)];
    rs.YearList[20].clear();
    // Saved before the folder is touched, so a failed save needs only the list put back and the
    // disk is still as it was.
    if (!WriteMainConfig(rs)) {
        rs.YearList = oldList;   // not saved (said): nothing changed
        return MaintenanceOutcome::Stopped;
    }
    if (!ReadBackAndSync(rs)) return MaintenanceOutcome::Ended;

    // The folder stays on the disk as "Deleted <YEAR>", inside the data root; nothing is
    // replaced and nothing outside the data root is touched.
    const fs::path from = YearFolder(rs, year);
    // The tests run from left to right, so the rename is tried only for a plain name whose folder
    // exists. The year 2001-02 becomes the folder "Deleted 2001-02".
    const bool renamed = IsPlainYearName(year) && IsFolder(from) &&
                         rs.pf.files.rename(from, rs.DataRoot / Cp1252ToUtf8("Deleted " + upper));
    // A folder that was not renamed does not bring the year back: it stays off the list, and the
    // log line and closing message still follow.
    if (!renamed) {
        ui.beep();
        ui.message(Lines({"Quillastep has deleted that year from your list of years.", "",
                          "The folder " + upper + " could not be found.  It may have already been deleted from your computer."}),
                   MsgButtons::OK, MsgIcon::None, "Deleted Folder");
    }
    const DateTime now = rs.pf.clock.now();
    // In these formats nn stands for the minutes, since mm is already the month.
    AppendLog(rs, "DelYears.log", *typed + "  " + FormatDate(now, "mm-dd-yyyy") + "  " + FormatDate(now, "hh:nn:ss"));
    ShowOperationCompleted(rs);
    return MaintenanceOutcome::Done;
}

// ---- renaming a year --------------------------------------------------------------------------

MaintenanceOutcome RenameAYear(RunState& rs) {
    // Works in the opposite order to DeleteAYear: the folder is renamed first and the list saved
    // after it. A failed save therefore has two things to undo, the list entry and the folder
    // name.
    const char* title = "ReName A Year";
    Ui& ui = rs.ui();
    if (ui.message(Lines({"With this operation you can rename one of your Quillastep years.", "",
                          "Once you have done this, all references to the old year will be gone.  Quillastep will not "
                          "touch any data in the year being renamed."}),
                   MsgButtons::OKCancel, MsgIcon::Warning, title) != AnsOK)
        return MaintenanceOutcome::Stopped;

    const std::optional<std::string> typed =
        Ask(rs, Lines({"Enter the year that you want to rename.", "", "(Case is not important.)"}), title);
    if (!typed) return MaintenanceOutcome::Stopped;
    const std::string oldName = ToUpper1252(*typed);
    const int slot = YearSlot(rs, oldName);
    if (slot == 0) {
        ShowEntryProblem(rs, "Sorry, that year can not be found.");
        return MaintenanceOutcome::Stopped;
    }
    if (SameText(oldName, rs.ActiveYear)) {
        ui.beep();
        ShowEntryProblem(rs, "You can not rename the year you are in.");
        return MaintenanceOutcome::Stopped;
    }
    if (oldName == PracticeYear) {
        ui.beep();
        ShowEntryProblem(rs, "You can not rename the PRACTICE YEAR.");
        return MaintenanceOutcome::Stopped;
    }

    const std::optional<std::string> typedNew =
        Ask(rs, Lines({"Enter the new name for the year " + oldName + ".", "", "(Case is not important.)"}), title);
    if (!typedNew) return MaintenanceOutcome::Stopped;
    // Seven characters that can name a folder of the data root.
    if (typedNew->size() != 7 || !IsPlainYearName(*typedNew)) {
        ShowEntryProblem(rs, Lines({"That is not a valid name for a year.", "See Page 2-7."}));
        return MaintenanceOutcome::Stopped;
    }
    const std::string newName = ToUpper1252(*typedNew);
    // The old name is still in the list at this point, so typing the same year again, even in
    // other capitals, is refused here too.
    if (YearSlot(rs, newName) != 0) {
        ShowEntryProblem(rs, "There is already a year with that name.");
        return MaintenanceOutcome::Stopped;
    }

    ui.beep();
    if (ui.message("About to ReName the year " + oldName + " to " + newName + ".", MsgButtons::OKCancel,
                   MsgIcon::Warning, title, 2) != AnsOK)
        return MaintenanceOutcome::Stopped;

    // Kept as it stands in the list, both to find the folder and to restore the entry if saving
    // fails.
    const std::string listed = rs.YearList[static_cast<std::size_t>(slot)];
    const fs::path from = YearFolder(rs, listed);
    const fs::path to = rs.DataRoot / Cp1252ToUtf8(newName);
    // The rename comes last in the chain and is reached only when the listed name is plain and its
    // folder exists. If any part fails, the list has not been changed yet and nothing needs
    // undoing.
    if (!IsPlainYearName(listed) || !IsFolder(from) || !rs.pf.files.rename(from, to)) {
        ui.beep();
        ui.message(Lines({"Can not find the following path:", "", PathText(from), "",
                          "Sorry, that year does not appear to be on your computer."}),
                   MsgButtons::OK, MsgIcon::Error, "Path/File Not Found");
        return MaintenanceOutcome::Stopped;
    }
    rs.YearList[static_cast<std::size_t>(slot)] = newName;
    if (!WriteMainConfig(rs)) {
        // Not saved (said): the folder takes its old name again, so list and disk agree.
        rs.YearList[static_cast<std::size_t>(slot)] = listed;
        rs.pf.files.rename(to, from);
        return MaintenanceOutcome::Stopped;
    }
    if (!ReadBackAndSync(rs)) return MaintenanceOutcome::Ended;
    const DateTime now = rs.pf.clock.now();
    // One record with commas between its fields: both names in quotes, then date and time each
    // between # signs. DelYears.log uses a looser line with blanks between its parts.
    AppendLog(rs, "RenYear.log",
              "\"" + oldName + "\",\"" + newName + "\",#" + FormatDate(now, "yyyy-mm-dd") + "#,#" +
                  FormatDate(now, "hh:nn:ss") + "#");
    ShowOperationCompleted(rs);
    return MaintenanceOutcome::Done;
}

// ---- the data path ----------------------------------------------------------------------------

MaintenanceOutcome ChangeDataFilePath(RunState& rs) {
    // No new path is asked for here. The command removes the file UserPath.ini and ends the
    // program, and the question comes at the next start. The data files themselves are not moved.
    Ui& ui = rs.ui();
    ui.beep();
    if (ui.message(Lines({"Your current Data File Path is: " + PathText(rs.DataRoot) + ".", "",
                          "Are you certain that you want to change the path to your data files?", "",
                          "If you do, click YES and Quillastep will terminate.  You should then run it again, and you "
                          "will be asked to enter a New Path (or you can keep the Current Path)."}),
                   MsgButtons::YesNo, MsgIcon::Question, "Change Data File Path?", 2) != AnsYes)
        return MaintenanceOutcome::Stopped;
    const fs::path userPath = FindNoCasePath(rs.ProgramFolder, "UserPath.ini");
    std::error_code ec;
    // A missing file is fine and leads straight on to the shutdown. The test for existence is
    // needed because remove returns false when there is nothing to remove, which would look like a
    // failure. Reading the status of the entry itself also finds a link whose target is gone.
    if (fs::exists(fs::symlink_status(userPath, ec)) && !fs::remove(userPath, ec)) {
        // The next start would not ask: said, and the program goes on as it was.
        ui.message(Lines({"Quillastep could not remove this file:", "", PathText(userPath), "",
                          "Your data file path has not been changed."}),
                   MsgButtons::OK, MsgIcon::Error, "Set New Data File Path");
        return MaintenanceOutcome::Stopped;
    }
    ui.message("Quillastep will now shut down.  You should run it again to access the Set Path Operation.",
               MsgButtons::OK, MsgIcon::None, "Set New Data File Path");
    EndProgram(rs);
    return MaintenanceOutcome::Ended;
}

// ---- copying into the program folder ----------------------------------------------------------

namespace {

bool HasExtension(const std::string& name, const char* ext) {
    const std::string e = ext;
    // "Names.DAT" has nine characters, so the last four, ".DAT", are compared with ".dat" without
    // regard to case. The name must be longer than the extension, so a file called just ".dat"
    // does not count.
    return name.size() > e.size() && EqualsNoCase(std::string_view(name).substr(name.size() - e.size()), e);
}

void BusyBar(RunState& rs, int value) {
    // The hook may be unset; the copying then goes on without a progress display.
    if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, 0, 100, value);
}

}  // namespace

MaintenanceOutcome UpdateFilesInInstallationFolder(RunState& rs) {
    Ui& ui = rs.ui();
    std::error_code ec;
    // Compares the folders themselves, not their spelling, so two different paths to one folder
    // are recognised. Copying would then put files onto themselves. If the comparison fails, the
    // result is false and the question below is asked.
    if (fs::equivalent(rs.DataRoot, rs.ProgramFolder, ec)) {
        ui.message("Not applicable - your Current Drive is the same as the QSWPath.", MsgButtons::OK, MsgIcon::None,
                   "Selection Error");
        return MaintenanceOutcome::Stopped;
    }
    if (ui.message(Lines({"You would use this operation when you take you Flash Drive containing your Data Files to "
                          "your 2nd Computer so that computer has the latest files in its C:\\Program Files\\QSW folder.",
                          "",
                          "It will not copy or backup data in any year/location folders.  You can use the Quillastep "
                          "Backup operation for that.",
                          "",
                          "This operation will copy the files in the " + PathText(rs.DataRoot) + "Path to the " +
                              PathText(rs.ProgramFolder) + "Path."}),
                   MsgButtons::YesNo, MsgIcon::Question, "Update Files") != AnsYes) {
        ui.beep();
        return MaintenanceOutcome::Stopped;
    }

    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    BusyBar(rs, 0);
    ui.setBusy(true);
    FileSystem& files = rs.pf.files;
    // Failures are collected instead of ending the copying, so one file that can't be copied does
    // not hold back the rest. The user sees them together at the end.
    std::vector<std::string> failed;
    auto copyFile = [&](const fs::path& from, const fs::path& toFolder, const std::string& name) {
        if (!files.copyFile(from, toFolder / Cp1252ToUtf8(name), true)) failed.push_back(PathText(from));
    };
    // Listed once and gone through twice, .dat files first and then .txt files. Folders are
    // skipped in both passes, which keeps the year folders out of the copy.
    const std::vector<DirEntry> root = files.list(rs.DataRoot);
    for (const char* ext : {".dat", ".txt"}) {
        for (const DirEntry& e : root)
            if (!e.isDir && HasExtension(e.name, ext)) copyFile(rs.DataRoot / e.name, rs.ProgramFolder, e.name);
        // ext is a plain character pointer; wrapping it in a string makes this compare the text
        // and not the addresses.
        BusyBar(rs, std::string(ext) == ".dat" ? 25 : 50);
    }
    const fs::path nonStud = FindNoCasePath(rs.DataRoot, "NonStud");
    const fs::path nonStudCopy = FindNoCasePath(rs.ProgramFolder, "NonStud");
    // NonStud is the one folder of the data root that is copied. When it is missing or empty the
    // list is empty, so the loops below do nothing and no NonStud folder is made in the program
    // folder.
    const std::vector<DirEntry> friends = files.isFolder(nonStud) ? files.list(nonStud) : std::vector<DirEntry>{};
    if (!friends.empty()) fs::create_directories(nonStudCopy, ec);
    // Subfolders go first, and the loose files follow in the second loop, after the bar has moved
    // to 75.
    for (const DirEntry& e : friends)
        if (e.isDir && !files.copyFolder(nonStud / e.name, nonStudCopy / e.name, true))
            failed.push_back(PathText(nonStud / e.name));
    BusyBar(rs, 75);
    for (const DirEntry& e : friends)
        if (!e.isDir) copyFile(nonStud / e.name, nonStudCopy, e.name);
    BusyBar(rs, 90);
    ui.setBusy(false);
    BusyBar(rs, 95);
    // Closed before either final message, so the busy window is not left standing behind a box
    // that waits for the user.
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    // Files that were copied stay copied. Stopped means here that at least one was not, not that
    // nothing happened.
    if (!failed.empty()) {
        std::string list;
        for (const auto& f : failed) list += NL + f;
        ui.message("Quillastep could not copy these files into " + PathText(rs.ProgramFolder) + ":" + NL + list,
                   MsgButtons::OK, MsgIcon::Error, "Update Files");
        return MaintenanceOutcome::Stopped;
    }
    ShowOperationCompleted(rs);
    return MaintenanceOutcome::Done;
}

// ---- registration numbers ---------------------------------------------------------------------

MaintenanceOutcome SetRegistrationNumbers(RunState& rs) {
    Ui& ui = rs.ui();
    // In the practice year the command is refused with a beep alone, before any number is read.
    if (rs.ActiveYear == PracticeYear) {
        ui.beep();
        return MaintenanceOutcome::Stopped;
    }
    std::optional<LastNumbers> numbers = ReadLastNumbersOrSay(rs);
    if (!numbers) return MaintenanceOutcome::Stopped;
    // An answer that is not a number counts as 0; empty, Cancel or out of range writes nothing.
    auto take = [&ui](const std::optional<std::string>& typed, int& into) {
        if (!typed || typed->empty()) return false;
        const double v = Val(*typed);
        // The range is tested before rounding: 12.6 is accepted and becomes 13, but -0.3 is
        // refused although it would round to 0. The target is written only after this test, so a
        // refused answer leaves it alone.
        if (v < 0 || v > HighestAccountNumber) return false;
        into = static_cast<int>(std::lround(v));
        return true;
    };
    // The same text serves the prompt and the default answer, so clicking Ok straight away keeps
    // the current number.
    const std::string student = Number(numbers->student);
    if (!take(ui.inputBox("Quillastep is currently using " + student +
                              " as the highest Student Number you have used.  If this is correct, click Ok,  else "
                              "enter a different number.",
                          "Set Student Registration Number", student),
              numbers->student)) {
        ui.beep();
        return MaintenanceOutcome::Stopped;
    }
    ui.beep();
    const std::string family = Number(numbers->family);
    if (!take(ui.inputBox("Quillastep believes that the highest Family Number you have used is " + family +
                              ".  If this is correct, click Ok,  else enter a different number.",
                          "Set Family Registration Number", family),
              numbers->family)) {
        ui.beep();
        return MaintenanceOutcome::Stopped;
    }
    // Both answers are held in numbers and written together. Cancelling at the family question
    // therefore also drops a student number that was already accepted.
    if (!WriteLastNumbers(rs, *numbers)) {
        ui.message(Lines({"Quillastep could not write " + NumberFilePath(rs).filename().string() + ".", "",
                          "The numbers have not been changed."}),
                   MsgButtons::OK, MsgIcon::Error, "Set Registration Numbers");
        return MaintenanceOutcome::Stopped;
    }
    ShowOperationCompleted(rs);
    return MaintenanceOutcome::Done;
}

}  // namespace quill
