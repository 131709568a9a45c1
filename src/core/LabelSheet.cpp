/*
 * Places labels on three kinds of stock, counting them in cycles of one sheet or form. A LabelRun
 * keeps the label number and the current top; for each label the caller uses start, then line,
 * then close. start moves to the next label and close works out whether a column or sheet has
 * ended, leaving the page change to the next start. PlaceOfLabel gives positions by formula
 * without printing.
 */
#include "core/LabelSheet.h"

#include <algorithm>

#include "platform/Printer.h"

namespace quill {

std::string LabelStockCaption(LabelStock stock) {
    switch (stock) {
    case LabelStock::Continuous: return "15/16\" Continuous Form";
    case LabelStock::TwoAcross: return "1\" x 4\" Laser / Ink Jet";
    case LabelStock::ThreeAcross: return "1\" x 2 5/8 Laser / Ink Jet";
    }
    return {};
}

int LabelsPerCycle(LabelStock stock) {
    switch (stock) {
    case LabelStock::Continuous: return 11;
    case LabelStock::TwoAcross: return 20;
    case LabelStock::ThreeAcross: return 30;
    }
    return 1;
}

double LabelColumnX(LabelStock stock, int n) {
    switch (stock) {
    case LabelStock::Continuous: return 720;
    case LabelStock::TwoAcross: return n <= 10 ? 680 : 6380;
    case LabelStock::ThreeAcross: return n <= 10 ? 305 : n <= 20 ? 4200 : 8200;
    }
    return 0;
}

LabelPlace PlaceOfLabel(LabelStock stock, int n, int horizontalNudge, int verticalNudge, double formLength) {
    const double left = horizontalNudge * 50.0 + LabelColumnX(stock, n);
    if (stock == LabelStock::Continuous) {
        const double first = verticalNudge * 90.0 + 720;
        return {left, first + (n - 1) * (formLength > 0 ? ContinuousPitch(formLength, first) : 1440.0)};
    }
    // Labels 1 and 11 both give row 1, whose top is -720 + 1440 = 720 before the adjustment; label
    // 10 gives -720 + 14400 = 13680.
    return {left, verticalNudge * 90.0 - 720 + 1440.0 * ((n - 1) % 10 + 1)};
}

// With a length of 15840 and a first top of 720 the pitch is (15840 - 720 - 1350) / 10 = 1377. The
// eleventh top is then 14490 and its label ends exactly at 15840.
double ContinuousPitch(double formLength, double firstTop) {
    const double cycle = LabelsPerCycle(LabelStock::Continuous);
    return std::min(1440.0, (formLength - firstTop - ContinuousLabelHeight) / (cycle - 1));
}

LabelRun::LabelRun(Printer& printer, LabelStock stock, int verticalNudge, int horizontalNudge, ContinuousFeed feed)
    : p_(printer), stock_(stock), vertical_(verticalNudge), horizontal_(horizontalNudge), feed_(feed), base_(firstBase()) {
    if (stock_ != LabelStock::Continuous) return;
    if (feed_.fromFormTop) {
        p_.print("");
        p_.print("");
        base_ = 0;
    }
}

void LabelRun::start() {
    if (sheetDone_) {
        p_.newPage();
        base_ = firstBase();
        p_.setCurrentY(base_);
        sheetDone_ = false;
    }
    // A form that runs on goes on to the next page when the label would not fit, its first
    // label an inch down as on the first page, so no label is printed off the page.
    if (stock_ == LabelStock::Continuous && feed_.runOn && printed_ > 0 && base_ + 2 * 1440.0 > p_.scaleHeight()) {
        // base_ is still the previous label's top, so the next label would reach to base_ + 2880.
        // On a page of 15840 a previous top of 12960 still leaves room, but 14400 does not.
        p_.newPage();
        base_ = 0;
    }
    ++n_;
    x_ = horizontal_ * 50.0 + LabelColumnX(stock_, n_);
    if (stock_ == LabelStock::Continuous && !feed_.runOn) p_.print("");
    if (stock_ == LabelStock::Continuous && !feed_.runOn) {
        // The later labels are measured from this stored top, not from the label before.
        if (n_ == 1) cycleTop_ = base_ + 1440;
        base_ = cycleTop_ + (n_ - 1) * ContinuousPitch(p_.scaleHeight(), cycleTop_);
    } else {
        base_ += 1440;
    }
    p_.setCurrentY(base_);
    ++printed_;
}

void LabelRun::line(const std::string& text) {
    p_.setCurrentX(x_);
    p_.print(text);
}

void LabelRun::close(int lines, const std::string& text, bool keepAfterTenth) {
    if (stock_ == LabelStock::TwoAcross && n_ == 10 && !keepAfterTenth && lines > 0) --lines;
    for (int i = 0; i < lines; ++i) line(text);
    const int cycle = LabelsPerCycle(stock_);
    if (stock_ == LabelStock::Continuous) {
        // A cycle fills a form: the next label starts the next form (a new page).
        if (n_ == cycle && !feed_.runOn) {
            sheetDone_ = true;
            n_ = 0;
        }
        return;
    }
    if (n_ == cycle) {
        sheetDone_ = true;
        n_ = 0;
    } else if (n_ % 10 == 0) {
        // The next column starts at the top of the same sheet; start adds 1440 before it prints.
        base_ = firstBase();
    }
}

}  // namespace quill
