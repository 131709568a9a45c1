/*
 * Shows a topic of the help file and supplies the lines for its window. ShowHelpTopic leaves the
 * range and title in the run state, and LoadHelpLines reads them back from there, so the three
 * fields must be set before the lines are loaded.
 */
#include "core/HelpTopics.h"

#include "common/Files.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

void ShowHelpTopic(RunState& st, int firstLine, int lastLine, const std::string& title, int top, int left) {
    st.HelpFirstLine = firstLine;
    st.HelpLastLine = lastLine;
    st.HelpTitle = title;
    // Without a showHelp handler no window appears, but the topic stays set in the run state.
    if (st.SharedWindows.showHelp) st.SharedWindows.showHelp(st, top, left);
}

void HelpPostingDate(RunState& st) { ShowHelpTopic(st, 1013, 1040, "Income Posting Date"); }

void HelpEnteringPayment(RunState& st) { ShowHelpTopic(st, 778, 802, "Entering A Payment", 2600); }

std::optional<std::vector<std::string>> LoadHelpLines(RunState& st) {
    auto path = FindNoCasePath(st.DataRoot, HelpFileName);
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        ShowSystemError(st, 53, "File not found");
        return std::nullopt;
    }
    auto lines = SplitLines(*bytes);
    const int first = st.HelpFirstLine, last = st.HelpLastLine;
    // Line numbers count from 1, so 802 is the highest last line a file of 802 lines allows.
    if (first < 1 || last > static_cast<int>(lines.size())) {
        ShowSystemError(st, 62, "Input past end of file");
        return std::nullopt;
    }
    std::vector<std::string> items;
    items.emplace_back(" ");
    for (int n = first; n <= last; ++n) {
        std::string line = lines[static_cast<std::size_t>(n - 1)];
        // The cases are line numbers of the help file, not positions in the topic. Moving these
        // lines in the table means changing the numbers here too.
        switch (n) {
        case 438: case 440: case 460: case 462:
            line += st.ActiveYear + ".";
            break;
        case 453: case 475:
            line += st.ActiveYear + ", Studio " + std::to_string(st.ActiveLocation) + ".";
            break;
        case 579:
            line += st.MemoText;
            break;
        case 1621:
            // The sentence is added only under this title; the line shown under another title
            // stays as the file has it.
            if (st.HelpTitle == "Class Rosters")
                line += st.settingNumber(Setting::ClassListOrder) == 1 ? "Your current configuration is Chronological."
                                                : "Your current configuration is Numerical.";
            break;
        default:
            break;
        }
        items.push_back(std::move(line));
    }
    items.emplace_back(" ");
    return items;
}

}  // namespace quill
