/*
 * Shifts the character codes of account and card numbers by a set amount for storage, and shifts
 * them back for use. The shift comes from a settings file in the program folder, or a default when
 * no usable line is found. A number reads back correctly only with the shift it was written with.
 */
#include "core/NumberScramble.h"

#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

int ReadNumberScrambleShift(const std::filesystem::path& programFolder) {
    const auto text = ReadWholeFile(FindNoCasePath(programFolder, SecuritySettingsFileName));
    if (!text) return DefaultNumberScrambleShift;
    const std::string key = "NumberScrambleShift=";
    for (const std::string& line : SplitLines(*text)) {
        const std::string t = Trim(line);
        if (t.size() <= key.size() || !EqualsNoCase(t.substr(0, key.size()), key)) continue;
        const std::string digits = Trim(t.substr(key.size()));
        // An unusable value does not end the search; a later line can still supply the shift.
        if (digits.empty() || digits.size() > 3) continue;
        int v = 0;
        bool ok = true;
        for (char c : digits) {
            ok = ok && c >= '0' && c <= '9';
            v = v * 10 + (c - '0');
        }
        // "007" gives 7, while "0" and "101" are passed over.
        if (ok && v >= 1 && v <= 100) return v;
    }
    return DefaultNumberScrambleShift;
}

std::string ScrambleBankAccountNumber(std::string_view number, std::size_t width, int shift) {
    std::string t = Trim(number);
    for (char& c : t) c = static_cast<char>(static_cast<unsigned char>(c) + shift);
    // Padding comes after the shift, so the fill stays unshifted.
    return PadField(t, width);
}

std::string UnscrambleBankAccountNumber(std::string_view field, int shift) {
    std::string t = Trim(field);
    for (char& c : t) c = static_cast<char>(static_cast<unsigned char>(c) - shift);
    return t;
}

std::string ScrambleCardNumber(std::string_view field16, int shift) {
    // Padding comes first here, so blanks within the field are shifted along with the digits: with
    // shift 10, "5" becomes "?".
    std::string t = PadField(field16, 16);
    for (char& c : t)
        if (c >= ' ' && c <= '9') c = static_cast<char>(c + shift);
    return t;
}

std::string UnscrambleCardNumber(std::string_view field16, int shift) {
    std::string t = PadField(field16, 16);
    for (char& c : t) c = static_cast<char>(static_cast<unsigned char>(c) - shift);
    return t;
}

std::string MaskedAccountNumber(std::string_view clear) {
    const std::string t = Trim(clear);
    // A number of four characters or fewer would otherwise show whole; "12345" gives "xxxx2345".
    if (t.size() <= 4) return "xxxx";
    return "xxxx" + t.substr(t.size() - 4);
}

}  // namespace quill
