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
    // The file of version 7: the same records with the bank account numbers in clear.
    static constexpr const char* OldFileName = "EFTNames.dat";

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
// The file of version 7 (OldFileName) in the data root.
std::filesystem::path OldEFTAccountFilePath(const RunState& s);
// Beside the file: "EFTRec.TMP", through which a deletion rewrites it, and "CopyOfEFTRec.dat",
// the file as it was before that deletion.
std::filesystem::path EFTAccountTempPath(const RunState& s);
std::filesystem::path EFTAccountCopyPath(const RunState& s);
// The list rewritten with these records: through "EFTRec.TMP", the list as it was kept as
// "CopyOfEFTRec.dat". False, with the list as it was, when it could not be rewritten.
bool RewriteEFTAccounts(const RunState& s, const std::vector<EFTAccountRecord>& records);
// The account removed from the list noted in "XEFTNames.DAT" beside it: a quoted line of its
// name, "No. " and its key, and the date.
void NoteRemovedEFTAccount(const RunState& s, const EFTAccountRecord& rec, const std::string& date);
// Every record of the file in order (the file is created empty when missing). A partial record
// at the end is left out.
std::vector<EFTAccountRecord> ReadEFTAccounts(RunState& s);
// Writes record recNo (1 .. count + 1; count + 1 appends). False when it could not be written.
bool WriteEFTAccount(RunState& s, long recNo, const EFTAccountRecord& rec);
// The last record whose trimmed key is `key`.
std::optional<EFTAccountRecord> FindEFTAccount(RunState& s, const std::string& key);
bool IsEFTAccount(RunState& s, const std::string& key);

}  // namespace quill
