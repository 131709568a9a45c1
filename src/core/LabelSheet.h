#pragma once
// Sheets of labels on the printer: the three label stocks, where each label of a sheet goes
// and when a column or a sheet ends. Positions are twips from the top left of the printable
// area. Every label printout of the program (mailing, class and code labels, the AR labels,
// the lists' and the recital's labels) places its labels through a LabelRun.
//
//   LabelRun run(printer, LabelStock::TwoAcross, rs.VerticalNudge, rs.HorizontalNudge);
//   for (...) { run.start(); run.line(name); run.line(street); run.close(1); }
//   printer.endDoc();
#include <string>

namespace quill {

class Printer;

enum class LabelStock {
    Continuous = 0,    // "15/16"" Continuous Form": one column of 11 a form, then the next form
    TwoAcross = 1,     // "1"" x 4"" Laser / Ink Jet": two columns of 10, 20 a sheet
    ThreeAcross = 2,   // "1"" x 2 5/8 Laser / Ink Jet": three columns of 10, 30 a sheet
};

// The caption of a stock as the option buttons show it.
std::string LabelStockCaption(LabelStock stock);
// Labels before the stock starts again at the top: 11, 20 or 30.
int LabelsPerCycle(LabelStock stock);
// The left edge of label n (1 to LabelsPerCycle) before the horizontal adjustment.
double LabelColumnX(LabelStock stock, int n);

// Where label n of a cycle goes with the adjustments (one vertical step is 90 twips, one
// horizontal step 50): its left edge and its top.
struct LabelPlace {
    double left = 0;
    double top = 0;
};
// On the continuous form, with the form's printable length (0: as long as it takes; see
// ContinuousPitch).
LabelPlace PlaceOfLabel(LabelStock stock, int n, int horizontalNudge, int verticalNudge, double formLength = 0);

// The continuous form's labels are 15/16" high, an inch apart. A cycle of eleven is fitted to
// the form's printable length: when eleven inches do not fit below the first label's top, the
// labels after the first follow each other closer (the room left for the other ten, less the
// last label's height, in ten equal steps), so the last one prints on the form as well.
inline constexpr double ContinuousLabelHeight = 1350;
double ContinuousPitch(double formLength, double firstTop);

// How a run feeds the continuous form. Usually its labels start at the vertical adjustment and
// the cycle starts again at the top of the next form (a new page) after eleven. From the
// form's top: the run begins with two empty lines and its first label is one inch down
// whatever the adjustment. Running on: the
// labels follow one another an inch apart with no restart, going on to a new page (again an
// inch down) when a label would not fit on the page.
struct ContinuousFeed {
    bool fromFormTop = false;
    bool runOn = false;
};

// One run of labels, one print document.
class LabelRun {
public:
    LabelRun(Printer& printer, LabelStock stock, int verticalNudge, int horizontalNudge, ContinuousFeed feed = {});

    // The next label: its number on the cycle, its left edge, the printer at its top. A full
    // sheet is followed by a new page only when another label comes, so a run that ends with a
    // full sheet leaves no blank sheet behind.
    void start();
    // One line of the label, at its left edge.
    void line(const std::string& text);
    // The label's closing lines (each holding `text`); the last of them is left out after the
    // tenth label of the two-across stock unless `keepAfterTenth`. Then the column or sheet end.
    void close(int lines = 1, const std::string& text = "", bool keepAfterTenth = false);

    int number() const { return n_; }     // label of the current cycle, 1-based (0 before any)
    double left() const { return x_; }
    int printed() const { return printed_; }

private:
    double firstBase() const { return vertical_ * 90.0 - 720; }

    Printer& p_;
    LabelStock stock_;
    int vertical_, horizontal_;
    ContinuousFeed feed_;
    int n_ = 0;
    double x_ = 0;
    double base_ = 0;
    double cycleTop_ = 0;   // continuous form: the top of the cycle's first label
    bool sheetDone_ = false;
    int printed_ = 0;
};

}  // namespace quill
