#pragma once
// The program as a whole: start-up, then the main window and the event loop.
#include <filesystem>

namespace quill {

struct Platform;
struct RunState;
class MainMenuOpeners;

// The windows the program connects as it starts. Both are required, so a program put together
// without its shared windows or without its menu's windows does not compile.
struct ProgramWindows {
    ProgramWindows(void (&sharedWindows)(RunState&), void (&menuWindows)(MainMenuOpeners&))
        : connectSharedWindows(sharedWindows), connectMenuWindows(menuWindows) {}
    // The help, busy and font-choice windows behind the GUI-free hooks (RunState::SharedWindows).
    void (&connectSharedWindows)(RunState&);
    // The subsystems' windows behind their main-menu items.
    void (&connectMenuWindows)(MainMenuOpeners&);
};

// Runs Quillastep in `programFolder` on the given machine with the given windows: the start-up
// sequence behind the start-up window, then the main window, then the event loop until the
// program ends. Returns the exit code.
int RunQuillastep(quill::Platform& platform, const std::filesystem::path& programFolder,
                  const ProgramWindows& windows);

}  // namespace quill
