#pragma once
// The main window as the rest of the program reaches it.
class QWidget;

namespace quill {

struct RunState;

// Shows the main window after start-up: its load plays the opening animation, asks for the
// password, shows the access granted, tidies the classes of temporarily deleted students,
// records the month's count of active students, and then opens a reminder due today
// (ReminderDueToday). Returns once the window is up; the program's event loop runs it from
// there. When the password step ends the program, rs.ProgramEnded is set and the window is
// closed; EndProgram's hook (set here when the caller left it empty) quits the event loop as
// soon as it runs.
void ShowMainWindow(RunState& rs);

// The main window, or nullptr when it is not loaded.
QWidget* MainWindowWidget();

// Runs the main window's load again after a change of year or location: caption, labels,
// the month's count; no animation and no password.
void ReloadMainWindow(RunState& rs);

// Runs the main window's load as at start, the password window included (after a location is
// added). False when the program ended at the password.
bool ReloadMainWindowWithPassword(RunState& rs);

// The choice lists of "Change Active &Year" and "Change Acti&ve Location" on the main window.
void ShowYearChoice(RunState& rs);
void ShowLocationChoice(RunState& rs);

// Enables and shows the main window and its button bar again (a window opened from it calls
// this when it closes). Same as rs.Windows.reEnable("frmMainMenu").
void EnableMainWindow(RunState& rs);

}  // namespace quill
