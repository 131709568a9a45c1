/*
 * Writes fields as separated text for a spreadsheet and reads a spreadsheet's saved bytes back as
 * Windows-1252. Text and number fields share one quoting routine and differ only in the formula
 * guard, while a row builds its raw copy alongside the written one. Reading settles the encoding
 * before converting anything.
 */
#include "common/SheetText.h"

#include "common/Text1252.h"

namespace quill {

namespace {

bool StartsLikeFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
    case '=': case '+': case '-': case '@': case '\t': case '\r': return true;
    default: return false;
    }
}

// With a comma and the guard on, =A,"b" becomes "'=A,""b""": the apostrophe goes inside the
// opening quote.
std::string Field(std::string_view text, char separator, bool guard) {
    const bool quote = text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
    if (!quote && !guard) return std::string(text);
    std::string out;
    out.reserve(text.size() + 4);
    if (quote) out.push_back('"');
    if (guard) out.push_back('\'');
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    if (quote) out.push_back('"');
    return out;
}

}  // namespace

std::string SheetText(std::string_view text, char separator) {
    return Field(text, separator, StartsLikeFormula(text));
}

std::string SheetNumber(std::string_view text, char separator) { return Field(text, separator, false); }

void SheetRow::next() {
    // A flag marks the first field, not an empty row_, because that field may itself be empty.
    if (!first_) {
        row_.push_back(separator_);
        plain_.push_back(separator_);
    }
    first_ = false;
}

SheetRow& SheetRow::text(std::string_view field) {
    next();
    row_ += SheetText(field, separator_);
    plain_ += field;
    return *this;
}

SheetRow& SheetRow::number(std::string_view field) {
    next();
    row_ += SheetNumber(field, separator_);
    plain_ += field;
    return *this;
}

SheetFileText SheetFileToText(std::string_view bytes) {
    SheetFileText out;
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    const bool marked = bytes.substr(0, kMark.size()) == kMark;
    if (marked) bytes.remove_prefix(kMark.size());
    if (!marked && !IsUtf8(bytes)) {
        out.text = std::string(bytes);
        return out;
    }
    Utf8Problem problem;
    out.text = Utf8ToCp1252Exact(bytes, &problem);
    if (out.text) return out;
    out.badCodePoint = problem.codePoint;
    out.badLine = 1;
    for (std::size_t i = 0; i < problem.offset; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++out.badLine;
    return out;
}

}  // namespace quill
