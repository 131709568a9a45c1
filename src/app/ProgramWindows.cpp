#include "app/ProgramWindows.h"

#include "core/windows/SharedWindows.h"
#include "startup/MainMenuItems.h"

namespace quill {

void ConnectMenuWindows(MainMenuOpeners& openers) {
    // No subsystem window of the main menu is built yet; each one adds its line here, e.g.
    //   openers.connect("mnuSRD", [](RunState& rs) { frmSRD::open(rs); });
    (void)openers;
}

ProgramWindows QuillastepWindows() { return ProgramWindows(InstallSharedWindows, ConnectMenuWindows); }

}  // namespace quill
