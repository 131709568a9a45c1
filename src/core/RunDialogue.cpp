/*
 * Routes a dialogue's prompts to the RunState's window hooks, the help topics or the Ui, one
 * answer for each prompt.
 */
#include "core/RunDialogue.h"

#include "core/HelpTopics.h"
#include "core/RunState.h"

namespace quill {

void CloseBusyWindowOf(RunState& rs) {
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
}

PromptAnswer AnswerThroughWindows(const Prompt& p, RunState& rs) {
    switch (p.kind) {
    case Prompt::Kind::BusyWindowUp:
        if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
        // A busy-window prompt asks nothing, so an empty answer lets the dialogue go on, even when
        // its hook isn't set.
        return {};
    case Prompt::Kind::BusyWindowProgress:
        if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, p.progressMin, p.progressMax, p.progressValue);
        return {};
    case Prompt::Kind::BusyWindowDown: CloseBusyWindowOf(rs); return {};
    case Prompt::Kind::Help:
        ShowHelpTopic(rs, p.helpFirstLine, p.helpLastLine, p.helpTitle, p.helpTop, p.helpLeft);
        return {};
    default: return AnswerThroughUi(p, rs.ui());
    }
}

}  // namespace quill
