#pragma once
// The program's reversible per-character scrambling of stored card and bank account numbers
// ("EFTRec.dat", "2811.dat"): every character goes up by one code offset, the same for every
// reader and writer. The offset is a setting: "NumberScrambleShift=<n>" in "QSWSecurity.ini"
// of the program folder (1 to 100); without the file, or with a value outside that range, it
// is 40, the offset every stored file written so far uses.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quill {

inline constexpr int DefaultNumberScrambleShift = 40;
inline constexpr const char* SecuritySettingsFileName = "QSWSecurity.ini";

// The offset set in the program folder (the default when none is set).
int ReadNumberScrambleShift(const std::filesystem::path& programFolder);

// Bank account number: every character of the trimmed number goes up by the shift; the
// result is padded with blanks to `width`.
std::string ScrambleBankAccountNumber(std::string_view number, std::size_t width = 20,
                                      int shift = DefaultNumberScrambleShift);
// The trimmed field with every character lowered by the shift.
std::string UnscrambleBankAccountNumber(std::string_view field, int shift = DefaultNumberScrambleShift);
// Card number field (16 characters): every character from the blank up to "9" goes up.
std::string ScrambleCardNumber(std::string_view field16, int shift = DefaultNumberScrambleShift);
std::string UnscrambleCardNumber(std::string_view field16, int shift = DefaultNumberScrambleShift);

// How an account number is shown, printed or copied: "xxxx" followed by its last four
// characters ("xxxx" alone for a number of four characters or fewer).
std::string MaskedAccountNumber(std::string_view clear);

}  // namespace quill
