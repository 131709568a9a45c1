#pragma once
// How a window comes back when the window it opened closes (WindowRegistry::reEnable), and the
// hooks through which a window opens a window of another subsystem.
#include <functional>
#include <string>

#include "core/PrintState.h"

class QKeyEvent;
class QWidget;

namespace quill {

struct RunState;

// Enables `window` again, shows it, raises it and makes it the active window.
std::function<void()> BringBackHook(QWidget& window);

// Registers `window` under `name` with BringBackHook as its only hook.
void RegisterWindow(WindowRegistry& windows, const std::string& name, QWidget& window);

// Esc pressed in a window: `escape` runs and the key is taken (true); any other key is left to
// the window.
bool TakeEscape(const QKeyEvent& e, const std::function<void()>& escape);

// The windows that a window of one subsystem opens in another subsystem's room. A windows room
// never includes another subsystem's windows: it calls these, which are connected where the
// program is put together (src/app/ProgramWindows.cpp). One left empty opens nothing.
struct WindowHooks {
    // The desk's tools: the calculator, modal over `owner`; the reminders; the file browser and
    // the file search, each disabling `opener` until it closes.
    std::function<void(RunState&, QWidget* owner)> OpenCalculator;
    std::function<void(RunState&)> OpenReminders;
    std::function<void(RunState&, QWidget* opener)> OpenFileBrowser;
    std::function<void(RunState&, QWidget* opener)> OpenFileSearch;
    // The record displays: the student (or family) display shows the account of record `recNo`
    // of its file; false, showing nothing, when there is no display or no such account in it.
    std::function<bool(RunState&, long recNo)> DisplayStudent;
    std::function<bool(RunState&, long recNo)> DisplayFamily;
    // "Find A Student": by number or part of the name, then the file of friends.
    std::function<void(RunState&)> FindStudent;
    // The class roster attendance sheet over the student file (the classes read), disabling
    // `opener` until it closes.
    std::function<void(RunState&, QWidget* opener)> OpenAttendanceRoster;
};

// This part of the program's state.
WindowHooks& OtherWindows(RunState& rs);

// The student (family) display on the account of record `recNo`, through the hook above; false
// when the hook is empty or shows nothing.
bool DisplayStudentRecord(RunState& rs, long recNo);
bool DisplayFamilyRecord(RunState& rs, long recNo);

}  // namespace quill
