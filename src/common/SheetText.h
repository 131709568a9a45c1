#pragma once
// Text that a spreadsheet reads or writes: the comma-separated files and the tab-separated
// clipboard texts the program makes for a spreadsheet, and the comma-separated files a
// spreadsheet saves for the program to read.
//
// Writing, one field at a time:
// - a text field that begins with '=', '+', '-', '@', a tab or a carriage return gets a leading
//   apostrophe, so that a spreadsheet shows it as text (the apostrophe included) and never runs
//   it as a formula;
// - a field that holds the separator, a double quote or a line break is put in double quotes,
//   each double quote in it doubled;
// - a number or an amount the program formats itself ("   12", "$1,234.50", "-12.00") is
//   recognised by its field, never by its first character: it gets no apostrophe and stays a
//   number (it is quoted only when it holds the separator);
// - every other field is written as it is, byte for byte.
#include <optional>
#include <string>
#include <string_view>

namespace quill {

inline constexpr char SheetComma = ',';
inline constexpr char SheetTab = '\t';

// One text field as a spreadsheet should read it, for a text separated by `separator`.
std::string SheetText(std::string_view text, char separator);
// One number or amount field.
std::string SheetNumber(std::string_view text, char separator);

// A row of fields joined by the separator (no line end).
class SheetRow {
public:
    explicit SheetRow(char separator) : separator_(separator) {}
    SheetRow& text(std::string_view field);
    SheetRow& number(std::string_view field);
    const std::string& str() const { return row_; }
    // The fields joined by the separator as they stand (no apostrophe, no quotes): the key that
    // puts rows in the order the fields give.
    const std::string& plain() const { return plain_; }
private:
    void next();
    char separator_;
    bool first_ = true;
    std::string row_, plain_;
};

// Reading: the bytes of a file a spreadsheet saved, as the program's Windows-1252 text. A file
// that begins with the UTF-8 byte-order mark, or whose bytes are UTF-8 holding characters
// beyond ASCII, is UTF-8: the mark is dropped and the text converted. Any other file is taken
// as Windows-1252 already. A UTF-8 character with no Windows-1252 form (or bytes that are no
// UTF-8 after the mark) leave `text` empty and name the line (from 1) and the character.
struct SheetFileText {
    std::optional<std::string> text;
    long badLine = 0;
    long badCodePoint = -1;   // -1: bytes that are no UTF-8
};
SheetFileText SheetFileToText(std::string_view bytes);

}  // namespace quill
