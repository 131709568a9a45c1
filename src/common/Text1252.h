#pragma once
// Windows-1252 text. Every std::string inside the program holds Windows-1252 bytes, as the
// data files do; text is converted to and from UTF-8 only where it meets Qt or the outside.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

std::string Utf8ToCp1252(std::string_view utf8);   // characters with no 1252 form become '?'
// True when the bytes are UTF-8 throughout (ASCII text is).
bool IsUtf8(std::string_view text);
// Where exact conversion stopped: the byte offset of the character, and its code point (-1
// when the bytes there are no UTF-8).
struct Utf8Problem {
    std::size_t offset = 0;
    long codePoint = -1;
};
// UTF-8 text as Windows-1252, every character kept; nothing when a character has no 1252 form
// or the bytes are no UTF-8 (`problem` then tells which).
std::optional<std::string> Utf8ToCp1252Exact(std::string_view utf8, Utf8Problem* problem = nullptr);
std::string Cp1252ToUtf8(std::string_view cp1252);

// Fixed-length string fields: pad with blanks or cut to width.
std::string PadField(std::string_view text, std::size_t width);
// Trailing blanks (and NULs, which unused fields of some files hold) removed.
std::string RTrim(std::string_view text);
std::string LTrim(std::string_view text);
std::string Trim(std::string_view text);
std::string ToUpper1252(std::string_view text);
// One character in capitals, as ToUpper1252 makes it; the table holds every character's.
unsigned char Upper1252(unsigned char c);
const std::array<unsigned char, 256>& Upper1252Table();
// Trim's result as a view of the same bytes (nothing copied).
std::string_view TrimmedView(std::string_view text);
std::string ToLower1252(std::string_view text);
// Case-insensitive (1252 letters) search of needle in hay; npos when absent.
std::size_t FindNoCase(std::string_view hay, std::string_view needle);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Lines joined with CR LF: the NewLine of every message and text file.
inline constexpr std::string_view NewLine = "\r\n";
// The lines of a message joined with NewLine (none after the last).
std::string JoinLines(std::initializer_list<std::string_view> lines);

// Val(): the leading number of a text (blanks skipped, optional sign,
// digits, optional decimals); 0 when none.
double Val(std::string_view text);
// The whole-number part of Val(text) when it lies in lo..hi; 0 when it doesn't (a number read
// from a file that its type can't hold is a bad value, never wrapped or cut).
long long WholeVal(std::string_view text, long long lo, long long hi);

}  // namespace quill
