#pragma once
// What a rule has for the user: a notice to show, or a question it needs answered before it
// goes on. Rules return them; the window (or start-up) shows or asks them through the Ui and
// hands the answer back to the rule.
#include <string>

#include "core/Dialogue.h"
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

// The same for rules (core/Dialogue.h): handed to whoever runs the rule.
namespace ask {
inline Dialogue<> ShowNotice(Notice n) {
    if (n.Icon == MsgIcon::Warning || n.Icon == MsgIcon::Error) co_await Beep();
    co_await Ask(n.Text, MsgButtons::OK, n.Icon, n.Title);
}
inline Dialogue<Reply> AskQuestion(Question q) {
    const Reply r = co_await Ask(q.Text, q.Buttons, q.Icon, q.Title, q.Default);
    co_return r;
}
}  // namespace ask

}  // namespace quill
