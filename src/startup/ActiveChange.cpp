/*
 * Moves the running program to another year or location folder. SwitchToYear and SwitchToLocation
 * turn a list item into a year and location number, check that the folder exists, save the choice
 * with SaveChoice and hand over to LoadNewLocation. That step drops the old data, reads the
 * settings back, loads the records, rebuilds the figures and reloads the main window, in that
 * order, since each part works on what the one before left in RunState. Once the old data is
 * dropped there is no way back, so a failure from then on gives SwitchOutcome::Ended and not
 * Refused.
 */
#include "startup/ActiveChange.h"

#include <filesystem>
#include <system_error>

#include "books/Books.h"
#include "classes/ClassState.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/PostingAccount.h"
#include "posting/PostingState.h"
#include "records/DerivedFigures.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "startup/Startup.h"
#include "startup/StartupPasses.h"
#include "statements/EMailStatementRuns.h"
#include "statements/MailState.h"
#include "statements/StatementState.h"

namespace quill {

namespace fs = std::filesystem;

std::vector<std::string> YearChoices(const RunState& rs) {
    std::vector<std::string> items = {YearAbortItem};
    // Empty slots leave no gap, so an item's position in the list is not its slot number; the
    // switch works from the item's text.
    for (int i = 1; i <= 20; ++i)
        if (!rs.YearList[static_cast<std::size_t>(i)].empty()) items.push_back(rs.YearList[static_cast<std::size_t>(i)]);
    return items;
}

std::vector<std::string> LocationChoices(const RunState& rs) {
    std::vector<std::string> items;
    for (int n = 1; n <= 5; ++n) {
        const std::string& name = rs.LocationNames[static_cast<std::size_t>(n)];
        // The number goes in front because SwitchToLocation reads it back from the item's first
        // character. That holds as long as n has one digit.
        if (name != "NA") items.push_back(std::to_string(n) + " " + name);
    }
    items.push_back(LocationAbortItem);
    return items;
}

namespace {

fs::path FolderOf(const RunState& rs, const std::string& year, int location) {
    // Year "2026-27" and location 2 give "2026-27/STUDIO2" under DataRoot.
    return FindNoCasePath(rs.DataRoot, year + "/STUDIO" + std::to_string(location));
}

bool FolderThere(const RunState& rs, const std::string& year, int location) {
    std::error_code ec;
    // The name test comes first, so a year that fails it is never looked up on the disk. With the
    // error_code form, a folder that can't be examined counts as not there instead of throwing.
    return YearNameStaysInRoot(year) && fs::is_directory(FolderOf(rs, year, location), ec);
}

// The chosen year and location have no folder: said; then the practice year and location 1
// are saved as active and the program ends, so that the next start opens the practice year.
void ShowFolderMissing(RunState& rs, const std::string& year, int location, bool yearSwitch) {
    const std::string n = std::to_string(location);
    const char* place = yearSwitch ? "Studio " : "Location ";
    const char* what = yearSwitch ? "studio" : "location";
    std::vector<std::string> paragraphs = {
        "Quillastep can not find the following path to your data files:",
        PathText(FolderOf(rs, year, location)) + "/",
        "This means that Quillastep is trying to get into " + std::string(place) + n + " of " + year +
            ".  Someone may have deleted that year and/or " + what +
            " from your computer, moved it to another location, or renamed the year.",
        "Quillastep will set a new path to the Practice Year (0000-00), then terminate the program.  You should then "
        "run Quillastep again.  You will be in the Practice Year.",
        "If this continues to occur, you should look on your computer for the year/studio listed in the above path.  "
        "Use My Computer to search for that year/studio.  Go to your hard drive, then Program Files, then QSW, then "
        "look for Studio " + n + " in the " + year + " folder."};
    if (yearSwitch)
        paragraphs.push_back(
            "You might want to delete that year from your List of Years.  From the Main Window, click File, then "
            "Delete A Year.");
    std::string text;
    // The blank line goes before each paragraph but the first, so the text neither starts nor ends
    // with one.
    for (std::size_t i = 0; i < paragraphs.size(); ++i) text += (i ? "\r\n\r\n" : "") + paragraphs[i];
    rs.ui().beep();
    rs.ui().message(text, MsgButtons::OK, MsgIcon::Error, "Path/File Access Error - Help");
    // SwitchToLocation passes rs.ActiveYear itself as year, so this assignment changes year as
    // well. The message has to be built before it.
    rs.ActiveYear = "0000-00";
    rs.ActiveLocation = 1;
    WriteMainConfig(rs);
    EndProgram(rs);
}

void BusyBar(RunState& rs, int value) {
    if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, 0, 100, value);
}

void CloseBusy(RunState& rs) {
    rs.ui().setBusy(false);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
}

// Everything after the choice was saved: the settings read back, the old location's data
// dropped, the record windows loaded over the new folder, the figures rebuilt, the main
// window loaded again.
SwitchOutcome LoadNewLocation(RunState& rs, const SwitchWindows& windows) {
    rs.HandOverNumber = ReloadAfterChange;
    rs.ui().setBusy(true);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    BusyBar(rs, 10);
    if (windows.unloadRecordWindows) windows.unloadRecordWindows(rs);
    ForgetLocationData(rs);
    // ForgetLocationData has already run, so the old location can't be taken up again; anything
    // but Ready ends the program.
    if (ReadMainConfig(rs) != ConfigResult::Ready) {
        CloseBusy(rs);
        return SwitchOutcome::Ended;
    }
    rs.IncomeDate = TodayShortDate(rs);
    rs.DateFormat = "mmm dd yyyy";
    const bool students = windows.loadStudentWindow ? windows.loadStudentWindow(rs)
                                                    : ReportOpenOutcome(rs, OpenStudentFile(rs));
    // Families are tried only after the students loaded, so a true value here stands for both and
    // the single test below is enough.
    const bool families = students && (windows.loadFamilyWindow ? windows.loadFamilyWindow(rs)
                                                                : ReportOpenOutcome(rs, OpenFamilyFile(rs)));
    if (!families) {
        CloseBusy(rs);
        return SwitchOutcome::Ended;
    }
    // A posting of this location cut off earlier is finished before its accounts are rewritten.
    rs.ui().setBusy(false);
    // The busy state is lifted just for this dialogue and set again for the rebuild.
    RunDialogue(ask::FinishInterruptedPostingAndSay(rs), rs);
    rs.ui().setBusy(true);
    WriteFailures failures;
    // Failures are only collected here. They are reported after CloseBusy, and a reported failure
    // ends the switch before the main window is loaded again.
    RebuildDerivedFigures(rs, &failures);
    CloseBusy(rs);
    if (ReportWriteFailures(rs, failures)) return SwitchOutcome::Ended;
    if (windows.reloadMainWindow && !windows.reloadMainWindow(rs)) return SwitchOutcome::Ended;
    return SwitchOutcome::Switched;
}

// Saves the new choice; on failure (said by the save) the old one is put back.
bool SaveChoice(RunState& rs, const std::string& year, int location) {
    // These must be copies: year may refer to rs.ActiveYear, and the old values are needed again
    // when the save fails.
    const std::string oldYear = rs.ActiveYear;
    const int oldLocation = rs.ActiveLocation;
    rs.ActiveYear = year;
    rs.ActiveLocation = location;
    // The save is given nothing but rs, so the new year and location have to be in place before
    // the call.
    if (WriteMainConfig(rs)) return true;
    rs.ActiveYear = oldYear;
    rs.ActiveLocation = oldLocation;
    BuildLocationFolder(rs);
    return false;
}

}  // namespace

SwitchOutcome SwitchToYear(RunState& rs, const std::string& item, const SwitchWindows& windows) {
    if (item == YearAbortItem) return SwitchOutcome::Aborted;
    // The location number is kept across years: from location 3, "2026-27" needs a STUDIO3 folder
    // there, while "0000-00" needs STUDIO1 whatever was active.
    const int location = item == "0000-00" ? 1 : rs.ActiveLocation;
    if (!FolderThere(rs, item, location)) {
        ShowFolderMissing(rs, item, location, true);
        return SwitchOutcome::Ended;
    }
    rs.ui().setBusy(true);
    const bool saved = SaveChoice(rs, item, location);
    rs.ui().setBusy(false);
    if (!saved) return SwitchOutcome::Refused;
    return LoadNewLocation(rs, windows);
}

SwitchOutcome SwitchToLocation(RunState& rs, const std::string& item, const SwitchWindows& windows) {
    if (item == LocationAbortItem || item.empty()) return SwitchOutcome::Aborted;
    // "3 North" gives '3' - '0' = 3. Any other leading character falls outside 1..5 and is treated
    // as an abort; a blank, for one, gives 32 - 48 = -16.
    const int location = item[0] - '0';
    if (location < 1 || location > 5) return SwitchOutcome::Aborted;
    if (!FolderThere(rs, rs.ActiveYear, location)) {
        ShowFolderMissing(rs, rs.ActiveYear, location, false);
        return SwitchOutcome::Ended;
    }
    if (location != rs.ActiveLocation) {
        rs.ui().setBusy(true);
        const bool saved = SaveChoice(rs, rs.ActiveYear, location);
        rs.ui().setBusy(false);
        if (!saved) return SwitchOutcome::Refused;
    }
    return LoadNewLocation(rs, windows);
}

void ForgetLocationData(RunState& rs) {
    RecordState& records = Records(rs);
    // PanelMode is the one record setting that outlives the switch, so it is carried around the
    // reset.
    const int panelMode = records.PanelMode;
    records = RecordState{};
    records.PanelMode = panelMode;

    BooksOf(rs).forgetLocation();
    ClassData(rs) = ClassState{};

    Posting(rs) = PostingState{};

    // Unlike the states above, the statement and mail states are not replaced whole; only the
    // fields named here are reset, and a new field tied to a location needs its own line.
    StatementState& statements = Statements(rs);
    statements.RunTotal = Money{};
    statements.StatementsPrepared = 0;
    ResetEMailStatementRun(rs);
    MailState& mail = Mailing(rs);
    mail.MailAttachment.clear();
    mail.MailSubject.clear();

    rs.StudentCount = 0;
    rs.FamilyCount = 0;
    rs.ClassCount = 0;
    rs.TransCount = 0;
    rs.TuitionScaleRates = TuitionRates{};
}

void RebuildDerivedFigures(RunState& rs, WriteFailures* failures) {
    // Write-backs are held from here until finish. It adds its own failures to the same list, so
    // failures is complete only when this function returns.
    HeldWriteBacks held(rs);
    UpdateStudentAges(rs, failures);
    BusyBar(rs, 20);
    RecountClassEnrolment(rs, failures);
    CheckClassComments(rs, failures, "year/studio");
    BusyBar(rs, 40);
    BusyBar(rs, 50);
    UpdateTuition(rs, [&rs] { BusyBar(rs, 70); }, failures);
    held.finish(failures);
    BusyBar(rs, 90);
}

}  // namespace quill
