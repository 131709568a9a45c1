#pragma once
// Where the program's windows are connected: the shared small windows behind the GUI-free
// hooks, and each subsystem window behind its main-menu item. The program and the scenario
// driver start Quillastep with these.
#include "startup/windows/ProgramEntry.h"

namespace quill {

class MainMenuOpeners;

// The windows of the subsystems, each connected to its main-menu item by the item's name.
// A new subsystem window is added here, one line per item it opens.
void ConnectMenuWindows(MainMenuOpeners& openers);

// Quillastep's windows: the shared ones and the menu's.
ProgramWindows QuillastepWindows();

}  // namespace quill
