#pragma once
// The card file of the location, "2811.DAT": one 60-byte record per card, no header. Each card
// belongs to a student ("S") or a family ("F"). Card numbers are kept scrambled
// (core/NumberScramble.h) and unscrambled in memory only: for the edit box and the card batch
// file. Everywhere else a number is shown masked.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

struct RunState;

struct CreditCardRecord {
    static constexpr std::size_t Length = 60;
    static constexpr const char* FileName = "2811.DAT";
    static constexpr const char* Marker = "XxxX";

    std::string CardKind = " ";               // 1: "S" or "F"
    std::int16_t AccountNumber = 0;           // 2
    std::string CardNumber = std::string(16, ' ');   // 16: right-aligned, scrambled
    std::string ExpiryDate = std::string(5, ' ');    // 5: "05/09"
    std::string CardHolder = std::string(30, ' ');   // 30
    std::string FormatMarker = Marker;        // 4
    std::string Reserved = "  ";              // 2

    static CreditCardRecord decode(std::string_view raw);
    std::string encode() const;

    bool isFamily() const { return CardKind == "F"; }
    // The 16-character number in clear (memory only), leading blanks kept.
    std::string clearNumber(const RunState& s) const;
    // The digits without their leading blanks (memory only).
    std::string clearDigits(const RunState& s) const;
    // Stores digits (at most 16) right-aligned and scrambled.
    void setClearNumber(const RunState& s, std::string_view digits);
    // How the number is shown, printed and copied: "xxxx" and the last four digits.
    std::string maskedNumber(const RunState& s) const;
};

std::filesystem::path CardFilePath(const RunState& s);
// The card file of a location folder.
std::filesystem::path CardFilePathAt(const std::filesystem::path& locationFolder);
// Beside it: "2811.TMP", through which a conversion rewrites it, and "2811.BAK", the copy kept
// when a damaged file is rebuilt.
std::filesystem::path CardFileTempPath(const RunState& s);
std::filesystem::path CardFileBackupPath(const RunState& s);
// Every whole record in order (the file is created empty when missing).
std::vector<CreditCardRecord> ReadCards(RunState& s);
// The file rewritten with these records. False when it could not be written.
bool WriteCards(RunState& s, const std::vector<CreditCardRecord>& cards);
// The account has a card in the file (read as it is: a missing file is not created).
bool HasCardOnFile(const RunState& s, bool family, int number);
// Index (from 0) of the account's first card, -1 when it has none.
int FindCard(const std::vector<CreditCardRecord>& cards, bool family, int number);

}  // namespace quill
