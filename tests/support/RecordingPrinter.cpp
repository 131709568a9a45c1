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

RecordingPrinter::RecordingPrinter() : font_(currentFontName), size_(currentFontSize) {}

double RecordingPrinter::charWidth(const std::string& font, double size) {
    return (monospaced(font) ? 0.6 : 0.5) * size * 20;
}

double RecordingPrinter::scaleWidth() const { return orientation_ == 2 ? 15120 : 11520; }
double RecordingPrinter::scaleHeight() const { return orientation_ == 2 ? 11520 : 15120; }

double RecordingPrinter::textWidth(const std::string& text) const {
    // The widest line of a text of several lines, as the old TextWidth measured.
    std::size_t widest = 0, run = 0;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') { widest = std::max(widest, run); run = 0; continue; }
        ++run;
    }
    widest = std::max(widest, run);
    return static_cast<double>(widest) * charWidth(font_, size_);
}

double RecordingPrinter::textHeight(const std::string& text) const {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines * std::round(size_ * 20 * 1.15);
}

PrintedPage& RecordingPrinter::currentPage() {
    while (static_cast<int>(open_.pages.size()) < page_) open_.pages.emplace_back();
    return open_.pages[page_ - 1];
}

void RecordingPrinter::printSegment(const std::string& text, bool newLine) {
    double h = textHeight();
    if (!text.empty() && y_ + h > scaleHeight() && y_ > 0) newPage();   // runs off the page: eject
    if (!text.empty()) {
        PlacedText t;
        t.x = x_;
        t.y = y_;
        t.text = text;
        t.font = font_;
        t.size = size_;
        t.bold = bold_;
        t.italic = italic_;
        t.underline = underline_;
        currentPage().texts.push_back(std::move(t));
    }
    if (newLine) {
        x_ = 0;
        y_ += h;
    } else {
        x_ += textWidth(text);
    }
}

void RecordingPrinter::print(const std::string& text, bool newLine) {
    // A text holding CR LF prints as several lines.
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            printSegment(text.substr(start), newLine);
            return;
        }
        std::size_t end = nl;
        if (end > start && text[end - 1] == '\r') --end;
        printSegment(text.substr(start, end - start), true);
        start = nl + 1;
    }
}

void RecordingPrinter::printAtColumn(int col, const std::string& text, bool newLine) {
    double target = std::max(0, col - 1) * textWidth("0");
    if (x_ > target + 0.5) {   // already past the column: it starts on the next line
        x_ = 0;
        y_ += textHeight();
    }
    x_ = target;
    print(text, newLine);
}

void RecordingPrinter::line(double x1, double y1, double x2, double y2) {
    currentPage().strokes.push_back(Stroke{x1, y1, x2, y2, false, false});
    x_ = x2;
    y_ = y2;
}

void RecordingPrinter::box(double x1, double y1, double x2, double y2, bool filled) {
    currentPage().strokes.push_back(Stroke{x1, y1, x2, y2, true, filled});
    x_ = x2;
    y_ = y2;
}

void RecordingPrinter::newPage() {
    currentPage();   // the page being left exists even when blank
    ++page_;
    currentPage();
    x_ = 0;
    y_ = 0;
}

void RecordingPrinter::reset() {
    open_ = PrintedDocument{};
    page_ = 1;
    x_ = 0;
    y_ = 0;
}

void RecordingPrinter::endDoc() {
    bool anything = false;
    for (const auto& p : open_.pages) anything = anything || !p.texts.empty() || !p.strokes.empty();
    if (anything) {
        open_.copies = copies_;
        open_.orientation = orientation_;
        open_.paperBin = paperBin_;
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
