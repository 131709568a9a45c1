/*
 * Keeps the saved messages and turns a picked or typed one into the two lines a statement prints.
 * The list is read from the file afresh on each call of GetStatementMessages and handed by the
 * caller to AcceptStatementMessage, which cuts the text, offers to append it when the list lacks
 * it, and sets the caller's lines. Nothing is cached between calls, so an appended message shows
 * up only after the list is read again. The reset replaces the whole file.
 */
#include "statements/StatementMessages.h"

#include <system_error>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

std::filesystem::path StatementMessageFile(const RunState& rs) {
    return FindNoCasePath(rs.DataRoot, StatementMessageFileName);
}

// Used to write the file on a reset, not as a fallback for reading: a file just created gives an
// empty list. The static vector makes the returned reference good for the life of the program.
const std::vector<std::string>& DefaultStatementMessages() {
    static const std::vector<std::string> defaults = {
        "Payment is due upon receipt.",
        "Please call the number listed above if you have any questions.",
        "Thank you for trusting us with your child's dance training.",
        "Thank you for your prompt payment.",
        "Your child's dance experience is our #1 concern.",
    };
    return defaults;
}

std::vector<std::string> GetStatementMessages(RunState& rs) {
    const auto path = StatementMessageFile(rs);
    if (!std::filesystem::exists(path)) TouchFile(path);
    std::vector<std::string> list;
    QuotedReader in = QuotedReader::fromFile(path);
    while (!in.atEnd()) list.push_back(in.next());
    return list;
}

MessageLines CutStatementMessage(const std::string& text) {
    MessageLines out;
    if (text.size() <= StatementMessageLineWidth) {
        out.Line1 = text;
        return out;
    }
    // p is a position counted from 1, hence text[p - 1]. The text is longer than the width here,
    // so the index stays inside it. Both pieces take in the blank itself, and Trim removes it from
    // each.
    for (std::size_t p = StatementMessageLineWidth; p >= 1; --p) {
        if (text[p - 1] == ' ') {
            out.Line1 = Trim(text.substr(0, p));
            out.Line2 = Trim(text.substr(p - 1));
            return out;
        }
    }
    // No blank to break at: the first line takes what fits.
    out.Line1 = text.substr(0, StatementMessageLineWidth);
    out.Line2 = Trim(text.substr(StatementMessageLineWidth));
    return out;
}

Dialogue<AcceptedMessage> AcceptStatementMessage(RunState& rs, std::string typed, std::vector<std::string> list,
                                                 MessageLines& lines) {
    AcceptedMessage result;
    std::string text = typed;
    if (text.empty()) {
        co_await Beep();
        // Outcome keeps its default, Emptied, so only the lines have to be cleared.
        lines = {};
        co_return result;
    }
    if (text.size() > StatementMessageMost) {
        const std::string truncated =
            JoinLines({"Your message has been truncated because it exceeded the 130 character limit",
                       "You may wish to change it when you see it displayed in the next dialog box."});
        co_await Ask(truncated, MsgButtons::OK, MsgIcon::None, "Statement message Problem");
        // The cut comes before the list is searched, so what is compared, saved and returned is
        // the same shortened text.
        text = text.substr(0, StatementMessageMost);
    }
    result.Text = text;
    const MessageLines cut = CutStatementMessage(text);
    bool known = false;
    // The match is exact: a difference in case or in a blank makes the message a new one.
    for (const auto& m : list) known = known || m == text;
    if (!known) {
        const Reply answer = co_await Ask("Would you like to save this new message in the Message List?",
                                          MsgButtons::YesNoCancel, MsgIcon::None, "Statement Message");
        if (answer == Reply::Cancel) {
            // The cut lines have not reached the caller yet; clearing also removes lines left from
            // an earlier message. Text stays set in the result.
            lines = {};
            result.Outcome = MessageOutcome::Cancelled;
            co_return result;
        }
        // No skips the append, and a failed append is only reported: in both cases the message is
        // still accepted for this use.
        if (answer == Reply::Yes && !AppendToFile(StatementMessageFile(rs), WriteQuotedLine({text})))
            co_await ask::ShowEntryProblem("The message could not be saved in \"StatementMessage.txt\".");
    }
    lines = cut;
    const std::string shown = JoinLines({"Here is how your message will appear:", "", lines.Line1, lines.Line2, "",
                                         "(If you need to change it, click the Include A Message check box twice.)"});
    co_await Ask(shown, MsgButtons::OK, MsgIcon::None, "Statement Message");
    result.Outcome = MessageOutcome::Accepted;
    co_return result;
}

Dialogue<bool> ResetStatementMessages(RunState& rs) {
    const std::string question =
        JoinLines({"This operation will delete all of the Statement Messages in the Statement Message file with the "
                   "exception of the five default messages provided by Quillastep.  All other messages that you "
                   "have saved will be deleated from the list.",
                   "", "Is this what you want to do"});
    const Reply answer = co_await Ask(question, MsgButtons::YesNo, MsgIcon::Question, "Delete Statement Messages");
    // Any reply other than Yes leaves the file untouched.
    if (answer != Reply::Yes) co_return false;
    // The new contents are built completely first and replace the file in one write.
    std::string text;
    for (const auto& m : DefaultStatementMessages()) text += WriteQuotedLine({m});
    if (!WriteFileAtomic(StatementMessageFile(rs), text)) {
        co_await ask::ShowEntryProblem("The message list \"StatementMessage.txt\" could not be written.");
        co_return false;
    }
    co_await ask::ShowOperationCompleted(rs);
    co_return true;
}

Dialogue<> WarnMessageNotEntered() {
    co_await Beep();
    co_await Ask(
        "You have a Statement Message in the Message Text Box above, however you did not press Enter.  "
        "Because the Enter key was not pressed, Quillastep can not use that message.",
        MsgButtons::OK, MsgIcon::Warning, "Important Warning!");
}

}  // namespace quill
