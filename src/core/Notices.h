#pragma once
// What a rule has for the user: a notice to show, or a question it needs answered before it
// goes on. Rules return them; the window (or start-up) shows or asks them through the Ui and
// hands the answer back to the rule.
#include <string>

#include "platform/Ui.h"

namespace quill {

struct Notice {
    std::string Title;
    std::string Text;
    MsgIcon Icon = MsgIcon::Information;
};

struct Question {
    std::string Title;
    std::string Text;
    MsgButtons Buttons = MsgButtons::YesNo;
    MsgIcon Icon = MsgIcon::Question;
    int Default = 1;   // the default button's answer (1 OK, 2 Cancel, 6 Yes, 7 No)
};

// Shows a notice (a warning beeps first); asks a question and returns the answer.
inline void ShowNotice(Ui& ui, const Notice& n) {
    if (n.Icon == MsgIcon::Warning || n.Icon == MsgIcon::Error) ui.beep();
    ui.message(n.Text, MsgButtons::OK, n.Icon, n.Title);
}
inline int AskQuestion(Ui& ui, const Question& q) { return ui.message(q.Text, q.Buttons, q.Icon, q.Title, q.Default); }

}  // namespace quill
