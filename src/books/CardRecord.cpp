/*
 * Converts card records between their fixed-width file form and named fields, and reads, replaces
 * and searches the card file of a location. CardNumber stays scrambled in memory as it is on disk;
 * the clear-number methods convert it with the shift held in the run state. WriteCards replaces
 * the whole file, so the list given to it must hold every card that is to be kept.
 */
#include "books/CardRecord.h"

#include <algorithm>

#include "books/RecordLayout.h"
#include "common/Files.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/NumberScramble.h"
#include "core/RunState.h"

namespace quill {

CreditCardRecord CreditCardRecord::decode(std::string_view raw) {
    CreditCardRecord r;
    r.CardKind = FieldAt(raw, 0, 1);
    // A record too short to hold both bytes keeps the default account number. The low byte comes
    // first: bytes 44 and 1 give 44 + 256 = 300.
    if (raw.size() >= 3)
        r.AccountNumber = static_cast<std::int16_t>(static_cast<unsigned char>(raw[1]) |
                                                    (static_cast<unsigned char>(raw[2]) << 8));
    r.CardNumber = FieldAt(raw, 3, 16);
    r.ExpiryDate = FieldAt(raw, 19, 5);
    r.CardHolder = FieldAt(raw, 24, 30);
    r.FormatMarker = FieldAt(raw, 54, 4);
    r.Reserved = FieldAt(raw, 58, 2);
    return r;
}

// The fields must follow the order and widths decode reads: 1 + 2 + 16 + 5 + 30 + 4 + 2 = 60
// bytes. A changed width would shift every field after it.
std::string CreditCardRecord::encode() const {
    std::string out;
    out.reserve(Length);
    out += PadField(CardKind, 1);
    // Made unsigned so that the shift below gives the plain high byte for a negative number too:
    // -1 is written as two bytes of 255.
    const auto n = static_cast<std::uint16_t>(AccountNumber);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += PadField(CardNumber, 16);
    out += PadField(ExpiryDate, 5);
    out += PadField(CardHolder, 30);
    out += PadField(FormatMarker, 4);
    out += PadField(Reserved, 2);
    return out;
}

// Padded back to 16 characters first, the width at which setClearNumber scrambled it.
std::string CreditCardRecord::clearNumber(const RunState& s) const {
    return UnscrambleCardNumber(PadField(CardNumber, 16), s.NumberScrambleShift);
}

std::string CreditCardRecord::clearDigits(const RunState& s) const { return Trim(clearNumber(s)); }

void CreditCardRecord::setClearNumber(const RunState& s, std::string_view digits) {
    // Anything after the 16th character is dropped, and shorter numbers are set to the right: 15
    // digits get one leading space, which clearDigits trims off again.
    std::string d(digits.substr(0, std::min<std::size_t>(digits.size(), 16)));
    CardNumber = ScrambleCardNumber(std::string(16 - d.size(), ' ') + d, s.NumberScrambleShift);
}

std::string CreditCardRecord::maskedNumber(const RunState& s) const { return MaskedAccountNumber(clearDigits(s)); }

std::filesystem::path CardFilePath(const RunState& s) { return CardFilePathAt(s.LocationFolder); }

std::filesystem::path CardFilePathAt(const std::filesystem::path& locationFolder) {
    return FindNoCasePath(locationFolder, CreditCardRecord::FileName);
}

std::filesystem::path CardFileTempPath(const RunState& s) { return FindNoCasePath(s.LocationFolder, "2811.TMP"); }
std::filesystem::path CardFileBackupPath(const RunState& s) { return FindNoCasePath(s.LocationFolder, "2811.BAK"); }

std::vector<CreditCardRecord> ReadCards(RunState& s) {
    const auto p = CardFilePath(s);
    TouchFile(p);
    // A file that cannot be read counts as one with no cards.
    const std::string bytes = ReadWholeFile(p).value_or("");
    std::vector<CreditCardRecord> out;
    // Whole division leaves out a partial record at the end: 130 bytes at 60 a record give 2
    // cards.
    const std::size_t n = bytes.size() / CreditCardRecord::Length;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        out.push_back(CreditCardRecord::decode(std::string_view(bytes).substr(k * CreditCardRecord::Length,
                                                                              CreditCardRecord::Length)));
    return out;
}

bool WriteCards(RunState& s, const std::vector<CreditCardRecord>& cards) {
    std::string bytes;
    bytes.reserve(cards.size() * CreditCardRecord::Length);
    for (const auto& c : cards) bytes += c.encode();
    return WriteFileAtomic(CardFilePath(s), bytes);
}

// Looks through the file bytes directly and stops at the first match, without building the full
// list. Unlike ReadCards it does not touch the file, and a file that cannot be read means false.
bool HasCardOnFile(const RunState& s, bool family, int number) {
    const std::optional<std::string> bytes = ReadWholeFile(CardFilePath(s));
    if (!bytes) return false;
    const std::string_view all(*bytes);
    const char kind = family ? 'F' : 'S';
    for (std::size_t at = 0; at + CreditCardRecord::Length <= all.size(); at += CreditCardRecord::Length) {
        const CreditCardRecord card = CreditCardRecord::decode(all.substr(at, CreditCardRecord::Length));
        // Kind and number must both match, because a student and a family may have the same
        // number.
        if (card.CardKind[0] == kind && card.AccountNumber == number) return true;
    }
    return false;
}

// Returns the position of the first match, or -1 when there is none, so callers must test for -1
// before indexing. A later duplicate for the same account is not reported.
int FindCard(const std::vector<CreditCardRecord>& cards, bool family, int number) {
    const auto kind = family ? "F" : "S";
    for (std::size_t k = 0; k < cards.size(); ++k)
        if (cards[k].CardKind == kind && cards[k].AccountNumber == number) return static_cast<int>(k);
    return -1;
}

}  // namespace quill
