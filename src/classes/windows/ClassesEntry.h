#pragma once
// The way into the class window from the main window: the main window sets CallerKind "M",
// disables itself and calls OpenClassesWindow; the class window enables it again when it
// closes.
namespace quill {

struct RunState;

// Shows the class window (modeless, deleted when it closes) over the program's students
// (StudentsOfClasses): counting and emptying a class, the derived figures rebuilt at Esc.
void OpenClassesWindow(RunState& rs);

}  // namespace quill
