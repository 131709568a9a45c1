#pragma once
// Connects the GUI-free code to the shared small windows: the busy window, the font choice and
// the help window (RunState::SharedWindows). The program calls it once after making its state;
// window tests call it on theirs.
namespace quill {

struct RunState;

void InstallSharedWindows(RunState& st);

}  // namespace quill
