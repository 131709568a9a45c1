#pragma once
// The main window as the rest of the program reaches it.
namespace quill {

struct RunState;

// Shows the main window after start-up: its load asks for the password, shows the access
// granted, tidies the classes of temporarily deleted students, records the month's count of
// active students and opens a reminder due today. Returns once the window is up; the
// program's event loop runs it from there.
void ShowMainWindow(RunState& rs);

}  // namespace quill
