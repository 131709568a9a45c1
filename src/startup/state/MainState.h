#pragma once
// Main window, password and reminder values.
#include <functional>
#include <optional>
#include <string>

namespace quill {

struct MainState {
    // Today as "mm-dd-yy", set at every load of the main window (bulk e-mail file names).
    std::string LoadDateText;
    // The alarm clock's time of day (fraction of a day), or none.
    std::optional<double> AlarmTime;
    // The opening animation has run.
    bool MainWindowOpened = false;
    // Hides the main window's background picture Image1 (the password window does while it is up;
    // CoreState::ShowMainBackground shows it again).
    std::function<void()> HideMainBackground;
    // Ends the program (the real program quits its event loop; tests record the call).
    // Empty means nothing more than setting ProgramEnded.
    std::function<void()> EndProgramHook;
    bool ProgramEnded = false;
};

// Ends the program: every file is already saved when it changes, so nothing waits to be written.
inline void EndProgram(MainState& ms) {
    ms.ProgramEnded = true;
    if (ms.EndProgramHook) ms.EndProgramHook();
}

}  // namespace quill
