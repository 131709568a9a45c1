#pragma once
// Running a dialogue from a window that has the RunState at hand: the busy window and help
// topics go to the program's own windows (the RunState's hooks), every other prompt to its Ui.
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// What the program does with one prompt, and the answer that comes back.
PromptAnswer AnswerThroughWindows(const Prompt& p, RunState& rs);
// Takes the busy window down (when the RunState has one).
void CloseBusyWindowOf(RunState& rs);

// Runs a dialogue to its end: its questions shown and answered, its busy window and help shown.
// A dialogue that throws with its busy window still up has the window taken down first.
template <class T>
T RunDialogue(Dialogue<T> d, RunState& rs) {
    bool busyWindow = false;
    for (const Prompt* p = d.start(); p;) {
        if (p->kind == Prompt::Kind::BusyWindowUp) busyWindow = true;
        if (p->kind == Prompt::Kind::BusyWindowDown) busyWindow = false;
        p = d.answer(AnswerThroughWindows(*p, rs));
    }
    try {
        return d.result();
    } catch (...) {
        if (busyWindow) CloseBusyWindowOf(rs);
        throw;
    }
}

}  // namespace quill
