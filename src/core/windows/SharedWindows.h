#pragma once
// Connects the GUI-free code to the shared small windows: the busy window, the font choice and
// the help window (RunState::SharedWindows); and points the Qt printer's PDFs at the active
// location's "Printouts" folder, opened through the Shell. The program calls it once after
// making its state; window tests call it on theirs.
namespace quill {

struct RunState;

void InstallSharedWindows(RunState& st);

}  // namespace quill
