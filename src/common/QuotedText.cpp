/*
 * Writes lists of items as quoted, comma-separated lines and reads such text back one item at a
 * time. A reader holds the whole text and a position that only moves forward; item does the
 * parsing, and the public reading methods are built on it. afterComma_ carries over from one item
 * to the next, which is how atEnd tells a last empty item from the end of the text.
 */
#include "common/QuotedText.h"

#include <cmath>
#include <cstdio>

#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

namespace {

std::string NumberText(double d) {
    if (!std::isfinite(d)) return "0";
    // Negative zero equals 0 too, so it is written "0" and not "-0".
    if (d == 0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", d);
    return buf;   // "12.5", "-0.25", very large or small ones as "1E+20"
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string WriteQuotedLine(const std::vector<QItem>& items) {
    std::string out;
    bool first = true;
    for (const QItem& it : items) {
        if (!first) out.push_back(',');
        first = false;
        if (const auto* s = std::get_if<std::string>(&it.value)) {
            // A double quote would end the item early and shift every item after it, so it
            // is written as an apostrophe.
            out.push_back('"');
            for (char c : *s) out.push_back(c == '"' ? '\'' : c);
            out.push_back('"');
        } else if (const auto* n = std::get_if<long long>(&it.value)) {
            out += std::to_string(*n);
        } else {
            out += NumberText(std::get<double>(it.value));
        }
    }
    out += "\r\n";
    return out;
}

QuotedReader QuotedReader::fromFile(const std::filesystem::path& p, bool* ok) {
    auto bytes = ReadWholeFile(p);
    // An unreadable file gives a reader that is at its end at once; only ok tells it from an empty
    // file.
    if (ok) *ok = bytes.has_value();
    return QuotedReader(bytes ? std::move(*bytes) : std::string());
}

void QuotedReader::skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

bool QuotedReader::atEnd() {
    if (afterComma_) return false;   // an item (perhaps empty) follows a comma, even at the end
    // Looks ahead with a position of its own: blank lines before more text stay unread, and item
    // returns each as an empty item.
    std::size_t p = pos_;
    while (p < text_.size()) {
        char c = text_[p];
        if (c == ' ' || c == '\t' || IsLineEnd(c) || c == '\x1A') ++p;
        else return false;
    }
    return true;
}

std::string QuotedReader::item(bool& comma) {
    comma = false;
    const std::size_t n = text_.size();
    skipBlanks();
    std::string value;
    if (pos_ < n && text_[pos_] == '"') {
        // Inside the quotes a doubled quote is one quote, as spreadsheets write it.
        ++pos_;
        for (;;) {
            const std::size_t close = text_.find('"', pos_);
            // Without a closing quote the rest of the text, line breaks included, becomes this one
            // item.
            if (close == std::string::npos) {
                value.append(text_, pos_, std::string::npos);
                pos_ = n;
                break;
            }
            value.append(text_, pos_, close - pos_);
            pos_ = close + 1;
            if (pos_ < n && text_[pos_] == '"') {
                value.push_back('"');
                ++pos_;
            } else {
                break;
            }
        }
        // anything between the closing quote and the delimiter is dropped
        while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
        std::size_t start = pos_;
        while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
        value = RTrim(std::string_view(text_).substr(start, pos_ - start));
        while (!value.empty() && value.back() == '\t') value.pop_back();
        // An end-of-file mark is dropped only as the very last character of the text.
        if (!value.empty() && value.back() == '\x1A' && pos_ == n) value.pop_back();
    }
    if (pos_ < n && text_[pos_] == ',') {
        ++pos_;
        comma = true;
    } else if (pos_ < n) {
        // CR LF is passed as one line end; taken singly, the LF would read as an extra empty item.
        if (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') pos_ += 2;
        else ++pos_;
    }
    afterComma_ = comma;
    return value;
}

std::string QuotedReader::next() {
    if (atEnd()) {
        pos_ = text_.size();
        return {};
    }
    bool comma = false;
    return item(comma);
}

double QuotedReader::nextNumber() { return Val(next()); }

std::vector<std::string> QuotedReader::nextLineItems() {
    std::vector<std::string> items;
    if (atEnd()) {
        pos_ = text_.size();
        return items;
    }
    // Starts true so that the first item is read; the line "a," then gives two items, "a" and an
    // empty one.
    bool comma = true;
    while (comma) items.push_back(item(comma));
    return items;
}

}  // namespace quill
