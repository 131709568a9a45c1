#pragma once
// The desk's windows behind the hooks through which the other subsystems' windows open them
// (core/windows/WindowHooks.h): the calculator, the reminders, the file browser and search.
namespace quill {

struct RunState;

// Connects OtherWindows(rs)'s openers of the desk's windows.
void ConnectDeskWindows(RunState& rs);

}  // namespace quill
