/*
 * Gives a window the hook that brings it back, and opens another subsystem's record displays
 * through the hooks kept in RunState, an unconnected one simply answering false.
 */
#include "core/windows/WindowHooks.h"

#include <QKeyEvent>
#include <QWidget>

#include "core/RunState.h"

namespace quill {

std::function<void()> BringBackHook(QWidget& window) {
    // The lambda keeps a bare pointer, so the window must outlive each use of the hook.
    return [w = &window] {
        w->setEnabled(true);
        w->show();
        w->raise();
        w->activateWindow();
    };
}

void RegisterWindow(WindowRegistry& windows, const std::string& name, QWidget& window) {
    windows.add(name, OpenWindowHooks{BringBackHook(window), {}, {}});
}

bool TakeEscape(const QKeyEvent& e, const std::function<void()>& escape) {
    if (e.key() != Qt::Key_Escape) return false;
    escape();
    return true;
}

WindowHooks& OtherWindows(RunState& rs) { return rs.part<WindowHooks>(); }

bool DisplayStudentRecord(RunState& rs, long recNo) {
    const auto& display = OtherWindows(rs).DisplayStudent;
    return display && display(rs, recNo);
}

bool DisplayFamilyRecord(RunState& rs, long recNo) {
    const auto& display = OtherWindows(rs).DisplayFamily;
    return display && display(rs, recNo);
}

}  // namespace quill
