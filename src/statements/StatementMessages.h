#pragma once
// The statement messages: the list kept in "StatementMessage.txt" of the data root (one quoted
// message a line), the accepting of a picked or typed message, cut into the two printed lines,
// and the reset of the list to its five defaults.
#include <filesystem>
#include <string>
#include <vector>

#include "core/Dialogue.h"

namespace quill {

struct RunState;

inline constexpr const char* StatementMessageFileName = "StatementMessage.txt";
inline constexpr std::size_t StatementMessageMost = 130;
inline constexpr std::size_t StatementMessageLineWidth = 65;
inline constexpr const char* StatementMessagePrompt =
    "Scroll; select a message; press [Enter]; OR enter a new one here.";

std::filesystem::path StatementMessageFile(const RunState& rs);
const std::vector<std::string>& DefaultStatementMessages();

// GetStatementMessages: every message of the file in file order (the file created empty when
// missing).
std::vector<std::string> GetStatementMessages(RunState& rs);

// The two printed lines of a message of at most 130 characters. Up to 65 characters: one line.
// Longer: cut at the last blank at or before position 65, each part without outer blanks; with
// no blank there, cut at the line's width (65 characters on line 1, the rest on line 2).
struct MessageLines {
    std::string Line1, Line2;
};
MessageLines CutStatementMessage(const std::string& text);

// Enter in the message box, with the box's text and the list it shows.
enum class MessageOutcome {
    Emptied,     // empty text: a beep, both lines emptied, the box stays open
    Accepted,    // lines set, the result shown, the box hidden
    Cancelled,   // the save question cancelled: both lines emptied, the box hidden, the option unticked
};
struct AcceptedMessage {
    MessageOutcome Outcome = MessageOutcome::Emptied;
    std::string Text;     // the text as cut to 130 characters (the combo's new text)
};
Dialogue<AcceptedMessage> AcceptStatementMessage(RunState& rs, std::string text, std::vector<std::string> list,
                                                 MessageLines& lines);

// Statement Message Maintenance: after the question, the file holds the five defaults only.
// False when the user said No or the file could not be written (said so).
Dialogue<bool> ResetStatementMessages(RunState& rs);

// The warning of the options Ok while the box is still shown.
Dialogue<> WarnMessageNotEntered();

}  // namespace quill
