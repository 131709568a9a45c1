#include "startup/windows/ProgramEntry.h"

#include <QApplication>
#include <QProgressBar>
#include <memory>

#include "common/RunLock.h"
#include "platform/qt/QtPrinter.h"
#include "core/RunState.h"
#include "startup/MainState.h"
#include "startup/Startup.h"
#include "startup/StartupErrors.h"
#include "core/windows/frmBusy.h"
#include "startup/windows/frmBusyStart.h"

#if __has_include("startup/windows/MainWindowEntry.h")
#include "startup/windows/MainWindowEntry.h"
#define QUILL_HAS_MAIN_WINDOW 1
#endif

namespace quill {

namespace {

// Whether this lock is held by another running copy. A folder where no lock file can be made
// (one that may not be written) can't hold a copy's changes either, so it doesn't stop a start.
bool HeldElsewhere(RunLock& lock, const std::filesystem::path& folder) {
    return lock.acquire(folder) == RunLock::Result::HeldByAnother;
}

}  // namespace

int RunQuillastep(Platform& platform, const std::filesystem::path& programFolder, const ProgramWindows& windows) {
    RunState rs(platform);
    rs.ProgramFolder = programFolder;
    rs.DataRoot = programFolder;
    windows.connectSharedWindows(rs);
    windows.connectMenuWindows(MainData(rs).MenuOpeners);

    // One running copy: a lock in the program folder (its settings files) and one in the data
    // root (the school's files), each released by the system when the process ends.
    RunLock programLock, dataLock;

    frmBusyStart busyStart(rs);
    std::unique_ptr<frmBusy> copyBusy;

    StartupHooks hooks;
    hooks.anotherCopyRunning = [&] { return HeldElsewhere(programLock, programFolder); };
    hooks.dataRootInUse = [&](const std::filesystem::path& root) {
        std::error_code ec;
        if (programLock.held() && std::filesystem::equivalent(root, programFolder, ec)) return false;
        return HeldElsewhere(dataLock, root);
    };
    hooks.busyStart = &busyStart;
    hooks.loadStudentWindow = MainData(rs).LoadStudentWindow;
    hooks.loadFamilyWindow = MainData(rs).LoadFamilyWindow;
    hooks.copyProgress = [&](int v) {
        if (!copyBusy) {
            copyBusy = std::make_unique<frmBusy>(rs);
            copyBusy->load();
        }
        copyBusy->pbr->setRange(0, 100);
        copyBusy->pbr->setValue(v);
    };
    hooks.copyDone = [&] { copyBusy.reset(); };

    if (MainReportingErrors(rs, hooks) == StartOutcome::EndProgram) {
        busyStart.unload();
        return 0;
    }

    // With no system printer, print jobs become PDFs in the location's "Printouts" folder.
    if (auto* printer = dynamic_cast<QtPrinter*>(&platform.printer))
        printer->setPdfFolder(rs.LocationFolder / "Printouts");

    bool quitAsked = false;
    if (!rs.EndProgramHook)
        rs.EndProgramHook = [&] {
            quitAsked = true;
            QCoreApplication::exit(0);
        };
#ifdef QUILL_HAS_MAIN_WINDOW
    ShowMainWindow(rs);
#else
    busyStart.unload();
#endif
    if (rs.ProgramEnded || quitAsked) return 0;
    return QApplication::exec();
}

}  // namespace quill
