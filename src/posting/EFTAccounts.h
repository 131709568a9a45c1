#pragma once
// The EFT window's rules over the list of bank accounts debited by electronic funds transfer
// (the records: books/EFTAccountRecord.h).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/EFTAccountRecord.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// A key's account in the active location: 'S' or 'F' and the number of the key's characters
// after the first (0 when the key names nothing in the location).
struct EFTKeyTarget {
    char Kind = ' ';
    int Number = 0;
    long RecNo = 0;   // its record in the student or family file, 0 when not on file
};
EFTKeyTarget LocateEFTKey(RunState& s, std::string_view key);

// The list of the EFT window.
enum class EFTListMode { ListOnly, Clipboard, Print };
struct EFTListRow {
    long RecNo = 0;
    std::string AccountName, HolderName, KeyText, AccountText, AccountType, RoutingNumber;
};
struct EFTListing {
    std::vector<EFTListRow> Rows;
    long Unknown = 0;                 // keys not in the active location ("*" after them)
    std::string ClipboardText;
    std::vector<std::string> PrintLines;   // sorted
};
// Builds the listing. The account column is masked, or "xxxxx" when `eliminate`.
EFTListing ListEFTAccounts(RunState& s, bool eliminate);
// One listing of the EFT window in its mode: the elimination question (print), the rows, the
// clipboard copy and its confirmation, the printout, the unknown-keys message. Its questions
// and messages go to the caller (core/Dialogue.h), as do those below.
Dialogue<EFTListing> RunEFTListing(RunState& s, EFTListMode mode);
// The "Important Information About Your EFT List" message when keys were unknown.
Dialogue<> ShowUnknownEFTKeys(RunState& s, long unknown);
// Print mode: the printed list (job 74). False when the font question was cancelled.
Dialogue<bool> PrintEFTList(RunState& s, EFTListing l);

// The New and Edit EFT Record windows' entry.
struct EFTEntry {
    std::string Holder, Routing, Account, Key, Name;
};
// Leaving the Stud/Fam Number box: the account's trimmed name, or nullopt after the message
// (the box is then emptied). An empty box gives "" and nothing is said.
Dialogue<std::optional<std::string>> CheckEFTKeyBox(RunState& s, std::string text);
// Only digits are kept in a routing box: false when a key other than a digit was typed.
bool RoutingKeyAllowed(char c);
enum class EFTEntryBox { None, Holder, Routing, Account, Key };
struct EFTSaveResult {
    bool Saved = false;
    EFTEntryBox Empty = EFTEntryBox::None;   // the box a refusal empties
};
// Save of the New (recNo 0, writing at count + 1) or Edit (recNo) window: the checks in order,
// the two questions, then the record.
Dialogue<EFTSaveResult> SaveEFTEntry(RunState& s, EFTEntry e, long recNo, long countAtOpening);

// Delete of record n: the question, the log line, the file rewritten without it (the previous
// file kept as "CopyOfEFTRec.dat"). True when it was deleted.
Dialogue<bool> DeleteEFTAccount(RunState& s, long n);

// "Electronic Funds Transfer (EFT) Operations - <n> Records".
std::string EFTWindowCaption(long count);
// Text fields of the processor files may hold no comma, double quote or line break.
std::string CleanEFTText(std::string_view text);
bool AllDigits(std::string_view text);

}  // namespace quill
