#pragma once
// The day's card batch file in the location's "CC Transactions" folder, "PdSPScc<mmddyy>.txt",
// which the school uploads to its card processor (card numbers in clear), and its copy
// "CopyPdSPScc<mmddyy>.txt", which carries "xxxxxxxxxxxxxxxx" in place of every card number.
// Tab-separated lines ended by CR LF; a header line goes only into an empty file.
#include <filesystem>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;
struct PostingAccount;

struct CardDayFiles {
    std::filesystem::path Batch, Copy;
};
CardDayFiles CardDayFilesOf(const RunState& s, DateTime day);

inline constexpr const char* MaskedCardColumn = "xxxxxxxxxxxxxxxx";

// One transaction line.
struct CardBatchLine {
    Money Amount;
    std::string Holder, Street, City, State, Zip;   // trimmed
    std::string ClearNumber;                       // trimmed digits (batch file only)
    std::string Expiry;                            // 5 characters as stored
};
std::string CardBatchHeader(bool copy);
// The line ending in CR LF: the number in clear, or masked for the copy.
std::string CardBatchText(const CardBatchLine& l, bool copy);

// Appends the lines to today's batch file and its copy, the header first into an empty file.
// False when a file could not be written.
bool AppendCardBatchLines(RunState& s, const std::vector<CardBatchLine>& lines, DateTime today);

// The payment window's card line of a payment with the card on file: the account's address,
// its card (record cardIndex, from 0), the line in today's files, "ToUpload.txt" and the
// message after. False when nothing was written (said so). A dialogue: the messages go to
// whoever runs it.
namespace ask {
Dialogue<bool> SaveTheCardPayment(RunState& s, const PostingAccount& a, int cardIndex, Money amount);
}  // namespace ask

}  // namespace quill
