#pragma once
// The text-file form of quoted, comma-separated items ("Write #" lines): strings in double
// quotes, numbers bare, items separated by commas, one list per line ending in CR LF.
// Read by these rules: an item is a quoted string or the text up to the next
// comma or line end, blanks around unquoted items dropped; a line break ends an item too.
// Inside quotes a doubled quote is one quote (as spreadsheets write it), and a comma is always
// followed by an item, empty when nothing stands after it (even at the end of the text).
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/Money.h"

namespace quill {

// One item to write: text is quoted, a number is written bare.
struct QItem {
    std::variant<std::string, double, long long> value;
    QItem(std::string s) : value(std::move(s)) {}
    QItem(const char* s) : value(std::string(s)) {}
    QItem(std::string_view s) : value(std::string(s)) {}
    QItem(int n) : value(static_cast<long long>(n)) {}
    QItem(long n) : value(static_cast<long long>(n)) {}
    QItem(long long n) : value(n) {}
    QItem(double d) : value(d) {}
    QItem(Money m) : value(m.toDouble()) {}
};

// Numbers are written bare with no blank before them: whole numbers as digits ("12", "-3"),
// others with at most 15 significant digits and a leading zero ("12.5", "-0.25"); a number
// that is not finite is written as 0. Text items keep line breaks inside their quotes.

// One line: items joined by commas, ending in CR LF. A double quote inside a text item
// can't be written in this form, so it is replaced by an apostrophe (the file stays readable).
std::string WriteQuotedLine(const std::vector<QItem>& items);

// Reads every item of the text in order, across lines. Files with
// LF-only line ends, a missing last line end, or an end-of-file mark (Ctrl-Z) are read too.
class QuotedReader {
public:
    explicit QuotedReader(std::string text) : text_(std::move(text)) {}
    static QuotedReader fromFile(const std::filesystem::path& p, bool* ok = nullptr);
    // True when nothing but blanks, line ends and an end-of-file mark is left.
    bool atEnd();
    // Next item as text (quotes removed); empty at the end.
    std::string next();
    // Next item read as a number (its leading number, 0 when none).
    double nextNumber();
    // Items of the next line only (a line holding several items); empty at the end.
    std::vector<std::string> nextLineItems();
private:
    void skipBlanks();
    // Reads one item; tells whether a comma (rather than a line end or the end) followed it.
    std::string item(bool& comma);
    std::string text_;
    std::size_t pos_ = 0;
    bool afterComma_ = false;   // the last item read ended with a comma
};

}  // namespace quill
