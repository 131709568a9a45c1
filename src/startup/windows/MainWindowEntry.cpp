/*
 * Free functions through which the rest of the program shows, reloads, finds and enables the main
 * window without keeping a pointer to it. Apart from enabling, which goes by the window's
 * registered name, they look it up among the top-level widgets at every call, so a window that was
 * closed and deleted is simply not found. ShowMainWindow makes one when there is none.
 */
#include "startup/windows/MainWindowEntry.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include "core/RunState.h"
#include "core/windows/WindowHooks.h"
#include "startup/windows/frmMainMenu.h"

namespace quill {

namespace {

frmMainMenu* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMainMenu*>(w)) return m;
    return nullptr;
}

}  // namespace

void ShowMainWindow(RunState& rs) {
    if (!rs.EndProgramHook) {
        // queued, so that it takes effect also when the event loop has not started yet
        rs.EndProgramHook = [] {
            if (auto* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, "quit", Qt::QueuedConnection);
        };
    }
    auto* w = MainWindow();
    if (!w) {
        w = new frmMainMenu(rs);
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    // False means the program ended during the load and the window was told to close, so it is not
    // touched again here.
    if (!w->Form_Load()) return;
    if (rs.ReminderDueToday && OtherWindows(rs).OpenReminders) {
        w->setEnabled(false);
        OtherWindows(rs).OpenReminders(rs);
    }
}

QWidget* MainWindowWidget() { return MainWindow(); }

void ReloadMainWindow(RunState& rs) {
    auto* w = MainWindow();
    if (!w) return;
    w->Form_Load(MainLoad::AfterChange);
}

bool ReloadMainWindowWithPassword(RunState& rs) {
    auto* w = MainWindow();
    return w && w->Form_Load(MainLoad::AtStart);
}

void ShowYearChoice(RunState&) {
    if (auto* w = MainWindow()) w->mnuChangeActiveYear_Click();
}

void ShowLocationChoice(RunState&) {
    if (auto* w = MainWindow()) w->mnuChangeActiveStudio_Click();
}

void EnableMainWindow(RunState& rs) { rs.Windows.reEnable("frmMainMenu"); }

}  // namespace quill
