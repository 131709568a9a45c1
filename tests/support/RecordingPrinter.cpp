#include "RecordingPrinter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace quill::test {

namespace {

bool monospaced(const std::string& font) {
    auto has = [&](const char* s) { return font.find(s) != std::string::npos; };
    return has("Courier") || has("Mono") || has("courier") || has("mono");
}

bool condensed(const std::string& font) { return font == "Condensed"; }

// Widths of the characters " " to "~" in thousandths of an em: sans (Arial) and serif (Times
// New Roman), as their metric-compatible stand-ins draw them (the digits kept at half an em,
// the simple metric's, so that Tab columns, measured in "0"s, stay where they were).
constexpr short kSans[95] = {278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 500, 500, 500,
                             500, 500, 500, 500, 500, 500, 500, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
                             611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
                             667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500,
                             222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr short kSerif[95] = {250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
                              500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
                              556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
                              722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
                              278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};

}  // namespace

double RecordingPrinter::lineWidth(const std::string& text, const std::string& font, double size, bool bold) {
    if (monospaced(font) || condensed(font)) return static_cast<double>(text.size()) * charWidth(font, size);
    const bool serif = font.find("Times") != std::string::npos || font.find("Serif") != std::string::npos;
    const short* table = serif ? kSerif : kSans;
    double em = 0;
    for (unsigned char c : text) em += c >= 32 && c <= 126 ? table[c - 32] : 556;
    return em / 1000.0 * size * 20 * (bold ? 1.06 : 1.0);
}

double RecordingPrinter::inkWidth(const std::string& text) const { return lineWidth(text, fontName(), fontSize(), bold()); }

RecordingPrinter::RecordingPrinter() : PrinterBase(0) {
    setFontName(currentFontName);
    setFontSize(currentFontSize);
    onLayoutFault = [](const std::string& fault) { ADD_FAILURE() << fault; };
}

std::string RecordingPrinter::describe(const std::vector<PrintOverrun>& overruns, int count) {
    static const char* const kinds[] = {"runs past the right edge", "runs past the left edge", "lies above the top",
                                        "runs past the page's end", "runs into"};
    std::string out = "a printout at its layout font does not fit the printable area (" + std::to_string(count) +
                      " place(s)):";
    for (const PrintOverrun& o : overruns) {
        out += "\n  page " + std::to_string(o.page) + ": \"" + o.text + "\" " + kinds[o.kind];
        if (o.kind == PrintOverrun::IntoText) out += " \"" + o.other + "\"";
    }
    return out;
}

double RecordingPrinter::charWidth(const std::string& font, double size) {
    return (condensed(font) ? 0.45 : monospaced(font) ? 0.6 : 0.5) * size * 20;
}

double RecordingPrinter::scaleWidth() const { return orientation() == 2 ? 15120 : 11520; }
double RecordingPrinter::scaleHeight() const { return orientation() == 2 ? 11520 : 15120; }

double RecordingPrinter::textWidth(const std::string& text) const {
    // The widest line of a text of several lines, as the old TextWidth measured.
    double widest = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        widest = std::max(widest, inkWidth(line));
        if (nl == std::string::npos) return widest;
        start = nl + 1;
    }
}

double RecordingPrinter::textHeight(const std::string& text) const {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines * std::round(fontSize() * 20 * 1.15);
}

void RecordingPrinter::readyPages(int n) {
    while (static_cast<int>(open_.pages.size()) < n) open_.pages.emplace_back();
}

void RecordingPrinter::placeText(double x, double y, const std::string& text) {
    PlacedText t;
    t.x = x;
    t.y = y;
    t.text = text;
    t.font = fontName();
    t.size = fontSize();
    t.bold = bold();
    t.italic = italic();
    t.underline = underline();
    currentPage().texts.push_back(std::move(t));
}

void RecordingPrinter::placeStroke(StrokeKind kind, double x1, double y1, double x2, double y2) {
    currentPage().strokes.push_back(
        Stroke{x1, y1, x2, y2, kind != StrokeKind::Line, kind == StrokeKind::FilledBox});
}

void RecordingPrinter::reset() {
    open_ = PrintedDocument{};
    restartDocument();
}

void RecordingPrinter::endDoc() {
    bool anything = false;
    for (const auto& p : open_.pages) anything = anything || !p.texts.empty() || !p.strokes.empty();
    if (anything) {
        open_.copies = copies();
        open_.orientation = orientation();
        open_.paperBin = paperBin();
        open_.overruns = overruns();
        open_.atLayoutFont = atLayoutFont();
        if (atLayoutFont() && overrunCount() > 0 && onLayoutFault) onLayoutFault(describe(overruns(), overrunCount()));
        docs_.push_back(std::move(open_));
    }
    reset();
}

void RecordingPrinter::killDoc() {
    ++killed_;
    reset();
}

const PrintedDocument& RecordingPrinter::document(int doc) const {
    if (doc < 0) return docs_.empty() ? open_ : docs_.back();
    if (doc >= static_cast<int>(docs_.size())) throw std::out_of_range("no such printed document");
    return docs_[doc];
}

int RecordingPrinter::pageCount(int doc) const { return static_cast<int>(document(doc).pages.size()); }

std::vector<std::string> RecordingPrinter::pageLines(int page, int doc) const {
    const PrintedDocument& d = document(doc);
    std::vector<std::string> out;
    if (page < 1 || page > static_cast<int>(d.pages.size())) return out;
    std::vector<PlacedText> texts = d.pages[page - 1].texts;
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) {
        if (std::abs(a.y - b.y) > 0.5) return a.y < b.y;
        return a.x < b.x;
    });
    std::string cur;
    double curY = 0, curEnd = -1;
    bool have = false;
    auto flush = [&] {
        while (!cur.empty() && cur.back() == ' ') cur.pop_back();
        out.push_back(cur);
        cur.clear();
    };
    for (const auto& t : texts) {
        if (have && std::abs(t.y - curY) > 0.5) flush();
        if (!have || std::abs(t.y - curY) > 0.5) curY = t.y, curEnd = -1;
        have = true;
        // A piece printed right after the one before it (no Tab between) reads on from it.
        if (std::abs(t.x - curEnd) > 0.5) {
            auto col = static_cast<std::size_t>(std::max(0.0, std::round(t.x / charWidth(t.font, t.size))));
            if (col > cur.size()) cur.append(col - cur.size(), ' ');
            else if (col < cur.size() && !cur.empty() && cur.back() != ' ') cur += ' ';   // overlapping pieces
        }
        cur += t.text;
        curEnd = t.x + lineWidth(t.text, t.font, t.size, t.bold);
    }
    if (have) flush();
    return out;
}

std::vector<std::string> RecordingPrinter::allLines(int doc) const {
    std::vector<std::string> out;
    int n = pageCount(doc);
    for (int p = 1; p <= n; ++p) {
        if (p > 1) out.push_back("--- page break ---");
        auto lines = pageLines(p, doc);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

}  // namespace quill::test
