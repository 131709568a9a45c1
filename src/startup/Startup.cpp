/*
 * Brings the program from launch to the main window, or ends it. Main settles the data root, reads
 * the settings, opens the student and family files, finishes work that was cut off, and last runs
 * the passes that update ages, classes and tuition. The order matters: the theme is read from the
 * root just settled, and the passes need interrupted postings finished first. Results are kept in
 * RunState, while StartupHooks supplies windows and checks that may be left empty. When a stage
 * reports that the start cannot go on, Main returns EndProgram at once.
 */
#include "startup/Startup.h"

#include "startup/Conversions.h"

#include <system_error>
#include <vector>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "posting/PostingAccount.h"
#include "records/RecordFiles.h"
#include "records/Tuition.h"
#include "core/DamagedAmounts.h"
#include "core/Notices.h"
#include "importing/StudentImport.h"
#include "newyear/TransferOptions.h"
#include "core/FileProblems.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "startup/StartupPasses.h"
#include "startup/StartupWindow.h"
#include "core/StockMessages.h"
#include "maintenance/MailConfig.h"
#include "startup/MainState.h"

namespace quill {

namespace {

std::string Nl() { return std::string(NewLine); }

// The start-up window, or nothing.
struct Bar {
    // May be null: the steps below then show nothing, while the pauses and the work go on the
    // same.
    StartupWindow* w;
    void step(const std::string& caption) { if (w) w->setStep(caption); }
    void range(int lo, int hi) { if (w) w->setBarRange(lo, hi); }
    void value(int v) { if (w) w->setBarValue(v); }
};

// One timed step: the caption, the bar, then the pause while window events keep running.
void TimedPause(RunState& rs, Bar& bar, const std::string& caption, int barValue, double seconds) {
    bar.step(caption);
    bar.value(barValue);
    rs.ui().yield();
    rs.pf.clock.pause(seconds);
    rs.ui().yield();
}

fs::path FromText(const std::string& text1252) { return fs::path(Cp1252ToUtf8(text1252)); }

// Stops at one character so that a lone "/" survives; "F:\QSW\" becomes "F:\QSW".
std::string WithoutTrailingSeparator(std::string p) {
    while (p.size() > 1 && (p.back() == '\\' || p.back() == '/')) p.pop_back();
    return p;
}

// The first run's questions. The chosen root, or "" when the program is to end.
// `entered` tells whether a new path was typed.
std::string AskDataRoot(RunState& rs, bool& entered) {
    Ui& ui = rs.ui();
    entered = false;
    ui.beep();
    int a = ui.message("Quillastep believes that your data files are in the following Directory Path:" + Nl() +
                           PathText(rs.ProgramFolder) + "." + Nl() + Nl() +
                           "Do you want to change that path?  Ninty eight percent (98%) of Quillastep Users should "
                           "leave the path as it is.  Unless you are certain that you have a valid reason to change "
                           "it, you MUST click the NO button!",
                       MsgButtons::YesNo, MsgIcon::Question, "Date File Path - Set Configuration", 2);
    rs.Answer = a;
    // Any answer but Yes keeps the program folder and leaves `entered` false, so SettleDataRoot
    // stores that path without offering a copy.
    if (a != AnsYes) return PathText(rs.ProgramFolder);

    a = ui.message(
        "Quillastep will now ask you to enter the New Path where your data files are located.  You should enter a "
        "complete path, including the Drive and a Folder." + Nl() + Nl() +
            "We strongly recommend that you have your data files in a folder named QSW, as opposed to just having "
            "them in the root directory of a Drive.  For example, if you are saving your data files on a Flash Drive "
            "so that you can carry them back an forth from studio to home, and if your Flash Drive is F:, then enter "
            "the New Path as F:\\QSW instead of just plain F:." + Nl() + Nl() +
            "IMPORTANT: Make certain that the folder QSW actuallly exists on the drive.  If it does not exist, an "
            "error will result." + Nl() + Nl() +
            "(To make a folder on a Drive, open the drive, then click File, then click New, then click Folder.  Type "
            "in the name of the folder, ie. QSW.)" + Nl() + Nl() + "ARE YOU READY TO ENTER YOUR NEW PATH?",
        MsgButtons::YesNo, MsgIcon::Question, "Enter A New Path");
    rs.Answer = a;
    if (a != AnsYes) {
        ui.beep();
        return {};
    }
    for (;;) {
        auto typed = ui.inputBox("Carefully enter the New Path.  For example, F:\\QSW would mean that your data files "
                                 "are on your F Drive in a QSW Folder.",
                                 "Enter A New Path");
        // Cancel and a blank answer alike give an empty path, which ends the program. No path has
        // been stored by then, so the next start asks again.
        std::string path = typed ? WithoutTrailingSeparator(Trim(*typed)) : std::string();
        if (path.empty()) {
            ui.beep();
            return {};
        }
        fs::path p = FromText(path);
        // A relative answer is taken from the program folder and not from the current directory,
        // which can differ from one start to the next.
        if (p.is_relative()) p = rs.ProgramFolder / p;
        p = p.lexically_normal();
        // Normalising can leave a separator at the end again: "data/." becomes "data/".
        path = WithoutTrailingSeparator(PathText(p));
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            entered = true;
            return path;
        }
        // The folder is checked before it is written, so a mistyped path is never kept.
        int c = ui.message("The folder" + Nl() + Nl() + path + Nl() + Nl() +
                               "does not exist.  Do you want Quillastep to create it?  (No lets you enter the path "
                               "again.)",
                           MsgButtons::YesNo, MsgIcon::Question, "Enter A New Path");
        rs.Answer = c;
        if (c != AnsYes) continue;
        // The comma drops the result of create_directories, which is false also when the folder
        // was there already; whether the folder exists now decides.
        if (fs::create_directories(p, ec), fs::is_directory(p, ec)) {
            entered = true;
            return path;
        }
        ui.message("Quillastep could not create the folder" + Nl() + Nl() + path + Nl() + Nl() +
                       "Please enter another path.",
                   MsgButtons::OK, MsgIcon::Warning, "Enter A New Path");
    }
}

// Compares without regard to case, so "STUDENT.DAT" matches ".dat"; ext must include the dot, as
// extension() returns it.
bool HasExtension(const std::string& name, const char* ext) {
    fs::path p(name);
    return EqualsNoCase(p.extension().string(), ext);
}

// The first-run copy of the starter data to a new root. Each file is copied through a
// temporary name. False when a file could not be copied (said; the caller keeps the old path).
bool PopulateNewRoot(RunState& rs, StartupHooks& hooks, const fs::path& newRoot) {
    Ui& ui = rs.ui();
    std::error_code ec;
    if (fs::equivalent(newRoot, rs.ProgramFolder, ec)) return true;   // nothing to copy onto itself
    int a = ui.message("Do you want Quillastep to copy appropriate data files from the Old Path (" +
                           PathText(rs.ProgramFolder) + ") to your New Path (" + PathText(newRoot) + ")?" + Nl() + Nl() +
                           "Quillastep will overwrite any files of the same name in the New Path." + Nl() + Nl() +
                           "It will not copy any of your Year/Studio Folders or Files, other than the 0000-00 Year and "
                           "the NonStud Folder so that Quillastep can access A File of Some Friends. You will need to "
                           "manually copy whatever years you wish to have in this new path.",
                       MsgButtons::YesNo, MsgIcon::Question, "Populate New Path?");
    rs.Answer = a;
    auto progress = [&](int v) {
        if (hooks.copyProgress) hooks.copyProgress(v);
        ui.yield();
    };
    if (a == AnsYes) {
        FileSystem& files = rs.pf.files;
        long failed = 0;
        progress(0);
        ui.setBusy(true);
        // Takes the files directly in `from`, all of them when ext is null. A failed copy is
        // counted and the others still go on, so that one message can report the total at the end.
        auto copyFilesOf = [&](const fs::path& from, const fs::path& to, const char* ext) {
            for (const DirEntry& e : files.list(from))
                if (!e.isDir && (!ext || HasExtension(e.name, ext)))
                    if (!files.copyFile(from / e.name, to / e.name, true)) ++failed;
        };
        auto copyFoldersOf = [&](const fs::path& from, const fs::path& to) {
            for (const DirEntry& e : files.list(from))
                if (e.isDir && !files.copyFolder(from / e.name, to / e.name, true)) ++failed;
        };
        copyFilesOf(rs.ProgramFolder, newRoot, ".dat");
        progress(20);
        copyFilesOf(rs.ProgramFolder, newRoot, ".txt");
        progress(35);
        const fs::path practiceTo = FindNoCasePath(newRoot, "0000-00/Studio1");
        fs::create_directories(practiceTo, ec);
        const fs::path practiceFrom = FindNoCasePath(rs.ProgramFolder, "0000-00/Studio1");
        // A missing practice folder is passed over quietly, whereas a missing NonStud folder is
        // told below. Neither adds to `failed`, so neither keeps the new path from being stored.
        if (fs::is_directory(practiceFrom, ec)) {
            copyFoldersOf(practiceFrom, practiceTo);
            copyFilesOf(practiceFrom, practiceTo, nullptr);
        }
        progress(45);
        const fs::path nonStudTo = FindNoCasePath(newRoot, "NonStud");
        fs::create_directories(nonStudTo, ec);
        progress(50);
        const fs::path nonStudFrom = FindNoCasePath(rs.ProgramFolder, "NonStud");
        if (fs::is_directory(nonStudFrom, ec)) {
            copyFoldersOf(nonStudFrom, nonStudTo);
            progress(70);
            copyFilesOf(nonStudFrom, nonStudTo, nullptr);
            progress(80);
        } else {
            ui.beep();
            ui.message("Quillastep was not able to copy the NonStud Directory (A File of Some Friends)", MsgButtons::OK,
                       MsgIcon::None, "Problem");
        }
        ui.setBusy(false);
        // After a failure the caller does not write "UserPath.ini". What was copied stays in the
        // new folder, and a later copy overwrites it.
        if (failed > 0) {
            progress(95);
            if (hooks.copyDone) hooks.copyDone();
            ui.beep();
            ui.message("Quillastep could not copy " + std::to_string(failed) + (failed == 1 ? " file" : " files") +
                           " to your New Path (" + PathText(newRoot) + ")." + Nl() + Nl() +
                           "Your data file path has not been changed.  Make sure the New Path can be written to "
                           "and that the disk is not full, then run Quillastep again: it will offer the copy again.",
                       MsgButtons::OK, MsgIcon::Error, "Problem");
            return false;
        }
    }
    // Reached also when the user declined the copy, so copyDone can run with no progress(0) before
    // it. Returning true lets the caller store the new path.
    progress(95);
    if (hooks.copyDone) hooks.copyDone();
    return true;
}

// Step 2 and 3: "UserPath.ini", the first-run questions and the copy. False ends the program.
bool SettleDataRoot(RunState& rs, StartupHooks& hooks) {
    // Touching the file makes sure that it exists before it is read. One that holds no path leads
    // to the first-run questions, which is also how Main gets another root chosen after the file
    // was emptied.
    const fs::path userPath = FindNoCasePath(rs.ProgramFolder, "UserPath.ini");
    TouchFile(userPath);
    auto root = ReadUserPath(rs.ProgramFolder);
    if (!root) {
        bool entered = false;
        std::string chosen = AskDataRoot(rs, entered);
        if (chosen.empty()) return false;
        // The copy first, "UserPath.ini" last: a copy cut off or failed half way leaves the
        // program on its old path, and the next start asks (and offers the copy) again.
        if (entered) {
            const fs::path newRoot = FromText(chosen);
            // Asked before the copy, which would otherwise overwrite files that another running
            // copy is using in that folder. Main asks again for the settled root, and that also
            // covers a root stored by an earlier start.
            if (hooks.dataRootInUse && hooks.dataRootInUse(newRoot)) {
                rs.ui().message("Sorry, Quillastep is already running!", MsgButtons::OK, MsgIcon::None, "Termination");
                return false;
            }
            if (!PopulateNewRoot(rs, hooks, newRoot)) return false;
        }
        if (!WriteUserPath(rs.ProgramFolder, chosen)) {
            rs.ui().message("Quillastep could not write" + Nl() + Nl() + PathText(userPath) + Nl() + Nl() +
                                "Make sure the program folder can be written to, then run Quillastep again.",
                            MsgButtons::OK, MsgIcon::Error, "Date File Path - Set Configuration");
            return false;
        }
        // Read back instead of using `chosen`, so that this start works with the same path that
        // later starts will read; if nothing can be read back, the program ends.
        root = ReadUserPath(rs.ProgramFolder);
        if (!root) return false;
        rs.DataRoot = FromText(*root);
        return true;
    }
    rs.DataRoot = FromText(*root);
    // A relative data root (as a program folder that travels with its data holds) is taken
    // from the program folder.
    if (rs.DataRoot.is_relative()) {
        // With the program in /apps/quill, a stored "../data" becomes /apps/data.
        rs.DataRoot = (rs.ProgramFolder / rs.DataRoot).lexically_normal();
        if (rs.DataRoot.filename().empty()) rs.DataRoot = rs.DataRoot.parent_path();   // "." is the folder itself
    }
    return true;
}

void UpdateReminder(RunState& rs) {
    std::string& check = rs.setting(Setting::UpdateCheckDate);
    if (SettingIsZero(check)) return;
    auto last = ParseDate(Trim(check));
    const DateTime today = rs.pf.clock.today();
    // Due from the 31st day: with the last check on day 100, day 130 gives 30 and returns, while
    // day 131 gives 31 and goes on. A setting that is no date, or a date in the future, returns as
    // well and stays unchanged.
    if (!last || today.dayNumber() - last->dayNumber() <= 30) return;
    rs.ui().beep();
    rs.ui().message(
        "It's important to keep your version of Quillastep current!" + Nl() + Nl() +
            "It's time to check the Quillastep Web Site for the latest Updates and news." + Nl() + Nl() +
            "Visit the Updates page and the \"Keeping In Touch\" page." + Nl() + Nl() +
            "Be sure to 1) download the latest Support Hours and 2) upgrade to the latest Version." + Nl() + Nl() +
            "To connect to the web site, click File, then About Quillastep.  Click the Quillastep web link." + Nl() +
            Nl() + "Thank you for keeping your version of Quillastep current." + Nl() + Nl() + "Take care . . .",
        MsgButtons::OK, MsgIcon::Error, UpdateReminderTitlePrefix + FormatDate(today, "dddd, mmmm d, yyyy"));
    check = FormatDate(today, rs.DateFormat);
    WriteMainConfig(rs);
}

// The leftovers of rewrites and copies that were cut off: in the program folder, the data
// root and its friends folder, and the location folder with its sub-folders.
void RemoveLeftoverTempFiles(RunState& rs) {
    std::error_code ec;
    // Folders that do not exist may stand in this list, since the last loop skips them. Of the
    // location's sub-folders only the first level is added.
    std::vector<fs::path> dirs = {rs.ProgramFolder, rs.DataRoot, FindNoCasePath(rs.DataRoot, "NonStud"),
                                  FindNoCasePath(rs.DataRoot, "Import Data"), rs.LocationFolder};
    // The error_code forms keep an unreadable folder from throwing: the scan ends there, and the
    // folders gathered so far are still handled.
    for (fs::directory_iterator it(rs.LocationFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) dirs.push_back(it->path());
    for (const fs::path& d : dirs)
        if (fs::is_directory(d, ec)) RemoveStaleTempFiles(d);
}

}  // namespace

bool ReportWriteFailures(RunState& rs, const WriteFailures& failures) {
    if (failures.empty()) return false;
    Ui& ui = rs.ui();
    // A record file marked read-only takes the error-75 path: logged, so that the next start
    // repairs the attributes, and the program ends.
    for (const fs::path& f : failures.files) {
        // The first read-only file settles the outcome: once it is logged the function returns
        // true, which tells the caller to end the program, and the other files are not listed.
        if (!rs.pf.files.isReadOnly(f)) continue;
        // Without the log the next start would not know that a repair is needed, so the program is
        // not ended for it; the plain warning below is shown instead.
        if (!AppendToFile(FindNoCasePath(rs.LocationFolder, "Err75.tmp"), "1\r\n")) break;
        ui.message(DataFileProblemText, MsgButtons::OK, MsgIcon::Error, "Data File Problem");
        return true;
    }
    std::vector<std::string> lines = {failures.files.size() == 1
                                          ? "Quillastep could not save its changes to the following file:"
                                          : "Quillastep could not save its changes to the following files:",
                                      ""};
    for (const fs::path& f : failures.files) lines.push_back(PathText(f));
    lines.push_back("");
    lines.push_back("Make sure the folder can be written to and that the disk is not full.  Quillastep goes on "
                    "with the data as it was last saved.");
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? Nl() : std::string()) + lines[i];
    ui.message(text, MsgButtons::OK, MsgIcon::Warning, "Data File Problem");
    return false;
}

// Accepts both kinds of separator, and one at the end: "F:\QSW\" is looked up as "F:/QSW". An
// empty path or a failed lookup counts as not there.
bool PathExists(const std::string& path) {
    if (path.empty()) return false;
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.size() > 1) p = WithoutTrailingSeparator(p);
    std::error_code ec;
    return fs::exists(FromText(p), ec);
}

long FixDataFileAttributes(RunState& rs) {
    long count = 0;
    // Only files directly in these two folders are handled, not those in sub-folders. Each one is
    // counted, read-only before or not, so the number shown is that of the files gone through.
    for (const fs::path& dir : {rs.LocationFolder, rs.DataRoot}) {
        for (const DirEntry& e : rs.pf.files.list(dir)) {
            if (e.isDir) continue;
            rs.pf.files.setReadOnly(dir / e.name, false);
            ++count;
        }
    }
    rs.ui().message("Quillastep has fixed the attributes for " + std::to_string(count) + " files." + Nl() + Nl() +
                        "Quillastep will exit now so that you can run it with the fixed files.",
                    MsgButtons::OK, MsgIcon::None, "Status of Problem");
    std::error_code ec;
    // Removing the log keeps the next start from repairing again. It comes after the loop, so a
    // repair that was cut off is repeated.
    fs::remove(FindNoCasePath(rs.LocationFolder, "Err75.tmp"), ec);
    rs.FileAttributeError = 0;
    return count;
}

StartOutcome Main(RunState& rs, StartupHooks& hooks) {
    Ui& ui = rs.ui();
    auto alreadyRunning = [&] {
        ui.message("Sorry, Quillastep is already running!", MsgButtons::OK, MsgIcon::None, "Termination");
        return StartOutcome::EndProgram;
    };
    if (hooks.anotherCopyRunning && hooks.anotherCopyRunning()) return alreadyRunning();
    Bar bar{hooks.busyStart};
    MainData(rs).BusyStartWindow = hooks.busyStart;
    // The loop comes round again when another root is to be chosen; this keeps the start-up window
    // from being shown a second time.
    bool shown = false;

    for (;;) {
        if (!SettleDataRoot(rs, hooks)) return StartOutcome::EndProgram;
        if (hooks.dataRootInUse && hooks.dataRootInUse(rs.DataRoot)) return alreadyRunning();
        ui.setBusy(false);
        if (hooks.busyStart && !shown) hooks.busyStart->showStart(), shown = true;
        // Done on each round, as the root may have changed, and before ReadMainConfig, so that the
        // values set here cannot overwrite what it sets.
        rs.ThemeCode = ReadThemeCode(rs.DataRoot);
        ui.setBusy(true);
        rs.DueDate.clear();
        rs.PrintLineWidth = 80;
        rs.DateFormat = "mmm dd yyyy";
        ConfigResult r = ReadMainConfig(rs);
        // The one-time conversions of older data run once the settings are read.
        if (r == ConfigResult::Ready && RunConversions(rs) == ConversionResult::EndProgram)
            r = ConfigResult::EndProgram;
        // Ready counts only once the conversions have passed too, since they can turn it into
        // EndProgram. A result that is neither of the two goes back to SettleDataRoot.
        if (r == ConfigResult::Ready) break;
        ui.setBusy(false);
        if (r == ConfigResult::EndProgram) return StartOutcome::EndProgram;
        // ChooseDataRoot: "UserPath.ini" was emptied; ask again.
    }

    // An earlier run met a read-only file and logged it. The program ends after the repair, as its
    // message says, so this run does not get as far as opening the student and family files.
    if (rs.FileAttributeError == 1) {
        ui.setBusy(false);
        ui.message("Quillastep has found some of your data files with incorrect attributes." + Nl() + Nl() +
                       "It will attempt to fix the problem.",
                   MsgButtons::OK, MsgIcon::None, "Data File problem");
        FixDataFileAttributes(rs);
        return StartOutcome::EndProgram;
    }

    RemoveLeftoverTempFiles(rs);
    UpdateReminder(rs);

    bar.range(0, 1200);
    TimedPause(rs, bar, "Loading Configuration", 100, 1.2);

    TimedPause(rs, bar, "Checking E-Mail Configuration", 100, 1.2);
    {
        // "0" and "1" both select SPS and "2" selects ACH; any other value, blank included, leaves
        // EFTProcessorCode as it was.
        const std::string p = Trim(rs.setting(Setting::EFTProcessor));
        if (p == "0" || p == "1") rs.EFTProcessorCode = "SPS";
        else if (p == "2") rs.EFTProcessorCode = "ACH";
    }
    RunDialogue(ReadMailConfig(rs), rs);

    bar.range(0, 1200);
    TimedPause(rs, bar, "Loading Printer Fonts", 200, 0.8);
    if (!InitPrinter(rs)) return StartOutcome::EndProgram;
    bar.value(300);
    rs.IncomeDate = TodayShortDate(rs);

    TimedPause(rs, bar, "Checking Student Files", 350, 1.0);
    bar.value(475);
    // A connected hook opens the student file while it loads its window; without one the file is
    // opened here and the outcome reported. Either way, false ends the program. The family file
    // below works the same way.
    if (!(hooks.loadStudentWindow ? hooks.loadStudentWindow(rs) : ReportOpenOutcome(rs, OpenStudentFile(rs))))
        return StartOutcome::EndProgram;

    TimedPause(rs, bar, "Checking Family Files", 475, 1.3);
    if (!(hooks.loadFamilyWindow ? hooks.loadFamilyWindow(rs) : ReportOpenOutcome(rs, OpenFamilyFile(rs))))
        return StartOutcome::EndProgram;
    // A posting cut off between its record and its account (the program stopped) is finished
    // now, before any pass reads or rewrites the accounts.
    ui.setBusy(false);
    RunDialogue(ask::FinishInterruptedPostingAndSay(rs), ui);
    // Runs of other years cut off: an import, a transfer to a new year.
    if (auto n = FinishCutOffImport(rs)) ShowNotice(ui, *n);
    // What was found is told in any case. Only a transfer that carries a question goes on to
    // AnswerCutOffTransfer, where any answer but Yes counts as no.
    if (auto t = FindCutOffTransfer(rs)) {
        ShowNotice(ui, t->Told);
        if (t->Asked) ShowNotice(ui, AnswerCutOffTransfer(rs, AskQuestion(ui, *t->Asked) == AnsYes));
    }
    ui.setBusy(true);
    bar.value(750);

    // Writes that fail in the passes are said once, after the last pass.
    WriteFailures failures;
    // The passes change the records in memory; each file goes back once, after the last pass.
    HeldWriteBacks held(rs);
    TimedPause(rs, bar, "Updating Student Ages", 750, 1.0);
    // From here to held.finish the passes share `failures`: a write that fails is noted there
    // instead of ending the start, so the later passes still run.
    UpdateStudentAges(rs, &failures);

    ui.setBusy(true);
    TimedPause(rs, bar, "Checking Class Files", 900, 1.2);
    bar.value(1000);
    RecountClassEnrolment(rs, &failures);

    TimedPause(rs, bar, "Loading Class Data", 1000, 0.9);
    CheckReminderDueToday(rs);
    CheckClassComments(rs, &failures);
    bar.value(1050);
    rs.pf.clock.pause(1.4);
    ui.yield();

    TimedPause(rs, bar, "Checking Tuition Values", 1120, 0.4);
    UpdateTuition(rs, [&] { bar.value(1150); }, &failures);
    // Must stand after the last pass and before the report: the held records go to disk here, and
    // a failure in that would otherwise go unsaid.
    held.finish(&failures);

    ui.setBusy(false);
    // True means that a read-only file was logged, and ending now lets the next start repair it.
    // Other failures have only been told, and the start goes on.
    if (ReportWriteFailures(rs, failures)) return StartOutcome::EndProgram;
    // Amounts beyond any school's that the files held (counted as 0), said once.
    SayDamagedAmounts(rs);
    bar.value(1200);
    return StartOutcome::ShowMainWindow;
}

}  // namespace quill
