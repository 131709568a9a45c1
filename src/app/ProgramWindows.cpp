#include "app/ProgramWindows.h"

#include "classes/windows/ClassesEntry.h"
#include "core/windows/SharedWindows.h"
#include "startup/MainMenuItems.h"

namespace quill {

void ConnectMenuWindows(MainMenuOpeners& openers) {
    // Each subsystem window behind a main-menu item (and its button) is connected here.
    openers.connect("mnuClasses", OpenClassesWindow);
}

ProgramWindows QuillastepWindows() { return ProgramWindows(InstallSharedWindows, ConnectMenuWindows); }

}  // namespace quill
