#pragma once
// Help topics shown from more than one place: each sets HelpFirstLine, HelpLastLine and
// HelpTitle and shows frmHelp.
namespace quill {

struct RunState;

// "Income Posting Date", lines 1013 to 1040, centred.
void HelpPostingDate(RunState& st);

}  // namespace quill
