/*
 * Keeps the print position and page of a document and checks each piece of text against the page
 * edges and the text already on the page, while the drawing itself goes to placeText() and
 * placeStroke(). print() splits text into lines for printSegment(), which ejects a full page, has
 * checkPlacement() record the piece, places it and moves the position. The record of placed pieces
 * covers one page and is emptied by newPage(). Overruns are only noted, never corrected, and last
 * until restartDocument().
 */
#include "platform/PrinterBase.h"

#include <algorithm>
#include <cmath>

namespace quill {

void PrinterBase::setOrientation(int o) {
    // Anything other than 2 counts as portrait.
    orientation_ = o == 2 ? 2 : 1;
    orientationChanged();
}

namespace {
constexpr std::size_t kOverrunsKept = 20;
constexpr double kSlack = 1.0;   // twips a text may touch an edge or its neighbour by
bool AllBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
// std::llround (halves away from zero) without the library call: what a truncation leaves is exact.
long long Rounded(double v) {
    // Written as a negated comparison so that NaN takes this way too, along with values that might
    // not fit the cast below.
    if (!(std::fabs(v) < 1e15)) return std::llround(v);
    long long whole = static_cast<long long>(v);
    const double left = v - static_cast<double>(whole);
    // The cast cuts towards zero, so -2.5 gives -2 with -0.5 left over, and becomes -3.
    if (left >= 0.5) ++whole;
    else if (left <= -0.5) --whole;
    return whole;
}
}  // namespace

void PrinterBase::noteOverrun(PrintOverrun::Kind kind, std::string_view text, std::string_view other) {
    // Counted even when the list is full, so the count can exceed the number of pieces kept.
    ++overrunCount_;
    if (overruns_.size() < kOverrunsKept)
        overruns_.push_back(PrintOverrun{kind, page_, std::string(text), std::string(other)});
}

PrinterBase::Widths PrinterBase::measure(std::string_view text, std::size_t first, std::size_t last) const {
    Widths w;
    w.whole = textWidth(std::string(text));
    // A blank text has a width to move by but no ink, so lead and ink keep their initial values.
    if (first == std::string_view::npos) return w;
    w.lead = first > 0 ? textWidth(std::string(first, ' ')) : 0.0;
    w.ink = inkWidth(std::string(text.substr(first, last - first + 1)));
    return w;
}

PrinterBase::Widths PrinterBase::checkPlacement(double x, double y, const std::string& text, double height) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return measure(text, first, first);
    const std::size_t last = text.find_last_not_of(' ');
    const Widths w = measure(text, first, last);
    const std::string_view ink = std::string_view(text).substr(first, last - first + 1);
    const double left = x + w.lead;
    const double right = left + w.ink;
    if (right > scaleWidth() + kSlack) noteOverrun(PrintOverrun::PastRight, ink);
    if (left < -kSlack) noteOverrun(PrintOverrun::PastLeft, ink);
    if (y < -kSlack) noteOverrun(PrintOverrun::PastTop, ink);
    if (y + height > scaleHeight() + kSlack) noteOverrun(PrintOverrun::PastBottom, ink);
    // Text already placed on the lines this one's height reaches (same line or above, below).
    const double bottom = y + height;
    const auto byKey = [](const Ink& i, long long key) { return i.key < key; };
    // ink_ is sorted by top edge in half twips. No piece on the page is taller than tallest_, so
    // one starting higher than y - tallest_ ends above this text and can be passed over: with y
    // 1000 and tallest_ 240 the search starts at key 1520, a top of 760.
    for (auto it = std::lower_bound(ink_.begin(), ink_.end(), Rounded((y - tallest_) * 2), byKey);
         it != ink_.end(); ++it) {
        const double top = static_cast<double>(it->key) / 2.0;
        if (top >= bottom - kSlack) break;
        if (it->bottom <= y + kSlack) continue;
        // Both ranges must overlap by more than the slack. A neighbour ending at 2001 doesn't
        // clash with a text starting at 2000.
        if (left < it->right - kSlack && it->left < right - kSlack) {
            noteOverrun(PrintOverrun::IntoText, ink, std::string_view(inkText_).substr(it->at, it->length));
            // One note for a text is enough, however many pieces it runs into.
            break;
        }
    }
    const long long key = Rounded(y * 2);
    // The offset is taken before the text is appended below. Offsets stay good when inkText_ grows
    // and moves, where pointers would not.
    const Ink placed{key, left, right, bottom, inkText_.size(), ink.size()};
    inkText_ += ink;
    // Text is nearly always placed below what is there already.
    if (ink_.empty() || ink_.back().key <= key) {
        ink_.push_back(placed);
    } else {
        // Goes in after pieces with the same key, which keeps the order sorted for the search
        // above.
        const auto after = std::upper_bound(ink_.begin(), ink_.end(), key,
                                            [](long long k, const Ink& i) { return k < i.key; });
        ink_.insert(after, placed);
    }
    tallest_ = std::max(tallest_, height);
    return w;
}

void PrinterBase::clearInk() {
    ink_.clear();
    inkText_.clear();
    tallest_ = 0;
}

void PrinterBase::printSegment(const std::string& text, bool newLine) {
    const double h = lineHeight();
    // A line that just fits stays: at height 15000 and line height 240, y 14760 prints here and
    // 14800 ejects. At the top of a page nothing is ejected, since a line taller than the page
    // would fit no better on the next.
    if (!text.empty() && y_ + h > scaleHeight() && y_ > 0) {   // runs off the page: eject
        // Blanks that run off eject a sheet as well (a blank one when nothing follows).
        const std::size_t first = text.find_first_not_of(' ');
        // Noted before newPage() so that it carries the number of the page being left.
        noteOverrun(PrintOverrun::PastBottom,
                    AllBlank(text) ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1));
        newPage();
    }
    // An empty text only moves the position and never ejects; the next text that isn't empty does,
    // if it no longer fits.
    if (text.empty()) {
        if (newLine) {
            x_ = 0;
            y_ += h;
        }
        return;
    }
    readyPages(page_);
    const Widths w = checkPlacement(x_, y_, text, h);
    placeText(x_, y_, text);
    if (newLine) {
        x_ = 0;
        y_ += h;
    } else {
        // The whole width counts blanks at both ends, so what follows starts after them.
        x_ += w.whole;
    }
}

void PrinterBase::print(const std::string& text, bool newLine) {
    // A text holding CR LF prints as several lines.
    if (text.find('\n') == std::string::npos) {
        printSegment(text, newLine);
        return;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            // The last piece alone follows the caller's newLine. After a closing line break that
            // piece is empty, so "A" and a break with newLine true moves down two lines.
            printSegment(text.substr(start), newLine);
            return;
        }
        std::size_t end = nl;
        if (end > start && text[end - 1] == '\r') --end;
        printSegment(text.substr(start, end - start), true);
        start = nl + 1;
    }
}

void PrinterBase::printAtColumn(int col, const std::string& text, bool newLine) {
    double target = std::max(0, col - 1) * columnWidth();
    // Half a twip is allowed for rounding. With columns 100 wide, column 11 is at 1000: from
    // 1000.4 the text stays on the line, from 1200 it goes one down.
    if (x_ > target + 0.5) {   // already past the column: it starts on the next line
        x_ = 0;
        y_ += lineHeight();
    }
    x_ = target;
    print(text, newLine);
}

void PrinterBase::line(double x1, double y1, double x2, double y2) {
    readyPages(page_);
    placeStroke(StrokeKind::Line, x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void PrinterBase::box(double x1, double y1, double x2, double y2, bool filled) {
    readyPages(page_);
    placeStroke(filled ? StrokeKind::FilledBox : StrokeKind::Box, x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void PrinterBase::newPage() {
    readyPages(page_);   // the page being left exists even when blank
    ++page_;
    readyPages(page_);
    // Pieces of the old page would otherwise be taken for neighbours at the same height on the new
    // one.
    clearInk();
    x_ = 0;
    y_ = 0;
}

void PrinterBase::restartDocument() {
    page_ = 1;
    x_ = 0;
    y_ = 0;
    clearInk();
    overruns_.clear();
    overrunCount_ = 0;
    atLayoutFont_ = true;
}

}  // namespace quill
