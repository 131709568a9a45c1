#include "RecordingPrinter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quill::test {

namespace {

bool monospaced(const std::string& font) {
    auto has = [&](const char* s) { return font.find(s) != std::string::npos; };
    return has("Courier") || has("Mono") || has("courier") || has("mono");
}

}  // namespace

RecordingPrinter::RecordingPrinter() : PrinterBase(0) {
    setFontName(currentFontName);
    setFontSize(currentFontSize);
}

double RecordingPrinter::charWidth(const std::string& font, double size) {
    return (monospaced(font) ? 0.6 : 0.5) * size * 20;
}

double RecordingPrinter::scaleWidth() const { return orientation() == 2 ? 15120 : 11520; }
double RecordingPrinter::scaleHeight() const { return orientation() == 2 ? 11520 : 15120; }

double RecordingPrinter::textWidth(const std::string& text) const {
    // The widest line of a text of several lines, as the old TextWidth measured.
    std::size_t widest = 0, run = 0;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') { widest = std::max(widest, run); run = 0; continue; }
        ++run;
    }
    widest = std::max(widest, run);
    return static_cast<double>(widest) * charWidth(fontName(), fontSize());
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
    double curY = 0;
    bool have = false;
    auto flush = [&] {
        while (!cur.empty() && cur.back() == ' ') cur.pop_back();
        out.push_back(cur);
        cur.clear();
    };
    for (const auto& t : texts) {
        if (have && std::abs(t.y - curY) > 0.5) flush();
        if (!have || std::abs(t.y - curY) > 0.5) curY = t.y;
        have = true;
        auto col = static_cast<std::size_t>(std::max(0.0, std::round(t.x / charWidth(t.font, t.size))));
        if (col > cur.size()) cur.append(col - cur.size(), ' ');
        else if (col < cur.size() && !cur.empty() && cur.back() != ' ') cur += ' ';   // overlapping pieces
        cur += t.text;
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
