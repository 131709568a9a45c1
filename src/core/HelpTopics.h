#pragma once
// Help topics: a range of lines of "QS81Help.txt" in the data root and a title, shown in
// frmHelp. Callers keep their line numbers as constants; the help file is laid out to match.
#include <optional>
#include <string>
#include <vector>

#include "core/Dialogue.h"

namespace quill {

struct RunState;

inline constexpr const char* HelpFileName = "QS81Help.txt";

// Sets HelpFirstLine, HelpLastLine and HelpTitle and shows frmHelp modally. top and left place
// the window's edges in twips; -1 keeps the window's own placement.
void ShowHelpTopic(RunState& st, int firstLine, int lastLine, const std::string& title, int top = -1,
                   int left = -1);

// "Income Posting Date", lines 1013 to 1040, centred.
void HelpPostingDate(RunState& st);
// "Entering A Payment", lines 778 to 802, top edge at 2600 twips.
void HelpEnteringPayment(RunState& st);
// The same topic handed back by a rule to whoever runs it.
inline dialogue_detail::NoAnswerAwaiter EnteringPaymentHelp() { return HelpTopic(778, 802, "Entering A Payment", 2600); }

// The items of the help window's list for the topic in st (HelpFirstLine..HelpLastLine,
// HelpTitle): " ", the lines with their fixed substitutions, " ". A missing help file or one
// shorter than the range is reported with ShowSystemError and gives nullopt.
std::optional<std::vector<std::string>> LoadHelpLines(RunState& st);

}  // namespace quill
