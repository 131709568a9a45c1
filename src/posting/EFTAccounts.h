#pragma once
// The list of bank accounts debited by electronic funds transfer: "EFTRec.dat" in the data root
// (120-byte records, no header), one list for every year and location. Each entry names the
// student ("S26") or family ("F108") it pays for. Bank account numbers are kept scrambled
// (core/NumberScramble.h) and are unscrambled in memory only: for the edit box and the
// processor files. Everywhere else they are shown masked.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

struct RunState;

struct EFTAccountRecord {
    static constexpr std::size_t Length = 120;
    static constexpr const char* FileName = "EFTRec.dat";

    std::string HolderName;          // 40: trimmed, never a comma
    std::string RoutingNumber;       // 9
    std::string BankAccountNumber;   // 20: scrambled, padded with blanks
    std::string AccountType;         // 1: "C" checking, "S" savings
    std::string AccountName;         // 30: the student's or family's name
    std::string AccountKey;          // 6: "S26", "F108"
    std::string Reserved = std::string(8, ' ');
    std::string Tail = std::string(6, ' ');   // bytes 114..119, kept as read

    static EFTAccountRecord decode(std::string_view raw);
    std::string encode() const;

    std::string key() const;                       // the trimmed key
    bool savings() const { return AccountType == "S"; }
    // The bank account number in clear (memory only).
    std::string clearNumber(const RunState& s) const;
    void setClearNumber(const RunState& s, std::string_view clear);
    // "xxxx" and the last four digits.
    std::string maskedNumber(const RunState& s) const;
};

std::filesystem::path EFTAccountFilePath(const RunState& s);
// Every record of the file in order (the file is created empty when missing). A partial record
// at the end is left out.
std::vector<EFTAccountRecord> ReadEFTAccounts(RunState& s);
// Writes record recNo (1 .. count + 1; count + 1 appends). False when it could not be written.
bool WriteEFTAccount(RunState& s, long recNo, const EFTAccountRecord& rec);
// The last record whose trimmed key is `key`.
std::optional<EFTAccountRecord> FindEFTAccount(RunState& s, const std::string& key);
bool IsEFTAccount(RunState& s, const std::string& key);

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
// clipboard copy and its confirmation, the printout, the unknown-keys message.
EFTListing RunEFTListing(RunState& s, EFTListMode mode);
// The "Important Information About Your EFT List" message when keys were unknown.
void ShowUnknownEFTKeys(RunState& s, long unknown);
// Print mode: the printed list (job 74). False when the font question was cancelled.
bool PrintEFTList(RunState& s, const EFTListing& l);

// The New and Edit EFT Record windows' entry.
struct EFTEntry {
    std::string Holder, Routing, Account, Key, Name;
};
// Leaving the Stud/Fam Number box: the account's trimmed name, or nullopt after the message
// (the box is then emptied). An empty box gives "" and nothing is said.
std::optional<std::string> CheckEFTKeyBox(RunState& s, const std::string& text);
// Only digits are kept in a routing box: false when a key other than a digit was typed.
bool RoutingKeyAllowed(char c);
enum class EFTEntryBox { None, Holder, Routing, Account, Key };
struct EFTSaveResult {
    bool Saved = false;
    EFTEntryBox Empty = EFTEntryBox::None;   // the box a refusal empties
};
// Save of the New (recNo 0, writing at count + 1) or Edit (recNo) window: the checks in order,
// the two questions, then the record.
EFTSaveResult SaveEFTEntry(RunState& s, const EFTEntry& e, long recNo, long countAtOpening);

// Delete of record n: the question, the log line, the file rewritten without it (the previous
// file kept as "CopyOfEFTRec.dat"). True when it was deleted.
bool DeleteEFTAccount(RunState& s, long n);

// "Electronic Funds Transfer (EFT) Operations - <n> Records".
std::string EFTWindowCaption(long count);
// Text fields of the processor files may hold no comma, double quote or line break.
std::string CleanEFTText(std::string_view text);
bool AllDigits(std::string_view text);

}  // namespace quill
