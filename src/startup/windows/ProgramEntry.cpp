#include "startup/windows/ProgramEntry.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QProgressBar>
#include <memory>

#include "platform/qt/QtPrinter.h"
#include "core/RunState.h"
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

// One running copy per program folder: a lock file in the system's temporary folder, named
// after the folder, held while the program runs (a copy that crashed leaves a stale lock,
// which the next start takes over).
QString LockName(const std::filesystem::path& programFolder) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(programFolder, ec);
    QByteArray key = QByteArray::fromStdString((ec ? programFolder : canonical).string());
    QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return QDir::temp().filePath("Quillastep-" + QString::fromLatin1(hash) + ".lock");
}

}  // namespace

int RunQuillastep(Platform& platform, const std::filesystem::path& programFolder) {
    RunState rs(platform);
    rs.ProgramFolder = programFolder;
    rs.DataRoot = programFolder;

    QLockFile lock(LockName(programFolder));
    lock.setStaleLockTime(0);

    frmBusyStart busyStart(rs);
    std::unique_ptr<frmBusy> copyBusy;

    StartupHooks hooks;
    hooks.anotherCopyRunning = [&] { return !lock.tryLock(0); };
    hooks.busyStart = &busyStart;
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
