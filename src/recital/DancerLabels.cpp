// The recital's dancer labels: three lines for each dancer of the shown dance (the dancer with
// the student and family numbers, the performance, the dance) on the three label stocks.
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "platform/Ui.h"
#include "recital/Recital.h"

namespace quill {

// Prints a three-line label for each dancer listed for the shown dance. dancerLabels stops early
// if no dance is shown or the report isn't begun, then sets up the printer and feeds each line of
// the dancer list to DancerLabelLines. That function cuts name and numbers out by column instead
// of looking the student up, so it depends on the exact layout DancerLine gives.
std::array<std::string, 3> DancerLabelLines(const std::string& dancerLine, const std::string& performanceLabel,
                                            int danceNumber, const std::string& danceName, LabelStock stock) {
    const std::string name = Trim(std::string_view(dancerLine).substr(0, 16));
    // DancerLine puts a blank and 30 name characters in columns 0 to 30, so 14 characters from 31
    // give " 00123 F-00045", or only " 00123" without a family. The size check matters because
    // substr throws when its start lies past the end.
    const std::string numbers = dancerLine.size() > 31 ? dancerLine.substr(31, 14) : "";
    const std::size_t cut = stock == LabelStock::ThreeAcross ? 28 : 40;
    return {name + numbers, Trim(performanceLabel).substr(0, cut),
            std::to_string(danceNumber) + " " + PadField(danceName, 25)};
}

void RecitalRun::dancerLabelsHelp() {
    rs_.Answer = rs_.ui().message(
        JoinLines({"This will print a three-line label for each dancer in this dance: 1) name of dancer (Stud No, Fam No), "
                   "2) performance, 3) name of dance.",
                   "",
                   "If you are using 1 x 3 5/8 labels, you should use a 10 point font size.  If using  1 x 4 labels, you "
                   "may be able to use a 12 point font.  You should test it out on your printer."}),
        MsgButtons::OK, MsgIcon::None, "Labels");
}

void RecitalRun::dancerLabels(LabelStock stock) {
    if (!danceShown()) return;
    if (!BeginReportWithoutCopies(rs_, 28)) return;
    if (rs_.HorizontalNudge < -3) rs_.HorizontalNudge = -3;
    const std::string performance =
        current_ >= 1 && current_ <= performanceCount() ? performances_[static_cast<std::size_t>(current_ - 1)].PerformanceLabel : "";

    if (rs_.SharedWindows.preparePrinter) rs_.SharedWindows.preparePrinter(rs_);
    rs_.ui().setBusy(true);
    Printer& p = rs_.pf.printer;
    // With a blank PrintFont the printer keeps the font and size it already has.
    if (!RTrim(rs_.PrintFont).empty()) {
        p.setFontName(rs_.PrintFont);
        p.setFontSize(rs_.PrintFontSize);
    }
    p.setBold(false);
    LabelRun run(p, stock, rs_.VerticalNudge, rs_.HorizontalNudge, ContinuousFeed{true, true});
    for (const std::string& dancer : v_.dancers) {
        run.start();
        for (const std::string& line : DancerLabelLines(dancer, performance, shown_, dance_.DanceName, stock)) run.line(line);
        run.close(2, "", true);
    }
    EndPrintout(rs_);
    rs_.ui().setBusy(false);
}

}  // namespace quill
