#pragma once
// The way into the class window from the main window: the main window sets CallerKind "M",
// disables itself and calls OpenClassesWindow; the class window enables it again when it
// closes.
namespace quill {

struct RunState;

// Shows the class window (modeless, deleted when it closes) over the program's students: the
// kept-open student file for counting and emptying a class, RecalculateAgesAndTuition at Esc.
void OpenClassesWindow(RunState& rs);

// The rebuild the class window runs at Esc after a change: every student's age, every class's
// enrolment count, then weekly minutes and tuition of every student and family, with the
// busy window up ("    Busy - Updating Your Class Database." while CallerKind is "CL").
void RecalculateAgesAndTuition(RunState& rs);

}  // namespace quill
