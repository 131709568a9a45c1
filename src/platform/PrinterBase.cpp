#include "platform/PrinterBase.h"

#include <algorithm>

namespace quill {

void PrinterBase::setOrientation(int o) {
    orientation_ = o == 2 ? 2 : 1;
    orientationChanged();
}

void PrinterBase::printSegment(const std::string& text, bool newLine) {
    double h = textHeight();
    if (!text.empty() && y_ + h > scaleHeight() && y_ > 0) newPage();   // runs off the page: eject
    if (!text.empty()) {
        readyPages(page_);
        placeText(x_, y_, text);
    }
    if (newLine) {
        x_ = 0;
        y_ += h;
    } else {
        x_ += textWidth(text);
    }
}

void PrinterBase::print(const std::string& text, bool newLine) {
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

void PrinterBase::printAtColumn(int col, const std::string& text, bool newLine) {
    double target = std::max(0, col - 1) * textWidth("0");
    if (x_ > target + 0.5) {   // already past the column: it starts on the next line
        x_ = 0;
        y_ += textHeight();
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
    x_ = 0;
    y_ = 0;
}

void PrinterBase::restartDocument() {
    page_ = 1;
    x_ = 0;
    y_ = 0;
}

}  // namespace quill
