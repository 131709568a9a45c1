/*
 * Builds the strings of a payment receipt and prints them. ReceiptHeader and ReceiptLine only
 * format text; PrintReceipt sends the strings held in a Receipt to the printer of the run state
 * and then empties that Receipt. Its closing question decides whether the page is ended or stays
 * open.
 */
#include "posting/Receipt.h"

#include <cmath>

#include "common/DateTime.h"
#include "core/Printing.h"
#include "core/RunState.h"

namespace quill {

namespace {

// Start column of a text centred in PrintLineWidth characters.
int CentredColumn(int width, std::size_t length) {
    // The cast to double keeps a text longer than the width from wrapping round as an unsigned
    // number. In a width of 80, the 27 characters of the title give 26.5 + 1 = 27.5, rounded up to
    // column 28.
    return static_cast<int>(std::lround((width - static_cast<double>(length)) / 2.0 + 1));
}

}  // namespace

std::string ReceiptHeader(const std::string& incomeDateText, const std::string& payerAsStored,
                          const std::string& totalCaption, bool check, const std::string& reference) {
    std::string h = incomeDateText + "  From: " + payerAsStored.substr(0, 27) + "   " + totalCaption;
    if (check) h += " #" + reference;
    return h + "  ";
}

std::string ReceiptLine(std::int64_t transNumber, const std::string& categoryName, Money amount) {
    // A minus sign takes the place of the leading blank: 12 gives "Tr 12", -12 gives "Tr-12".
    const std::string number = transNumber < 0 ? std::to_string(transNumber) : " " + std::to_string(transNumber);
    return "Tr" + number + " " + categoryName + "  " + RightAlign(FormatMoney(amount, "Currency"), 9);
}

Dialogue<> ask::PrintReceipt(RunState& s, Receipt& receipt) {
    Printer& p = s.pf.printer;
    if (s.SharedWindows.preparePrinter) s.SharedWindows.preparePrinter(s);
    co_await BusyWindowUp();
    std::string font = s.ReceiptFont;
    double size = s.ReceiptFontSize;
    // Size 0 stands for no receipt font: name and size are then replaced together.
    if (size == 0) {
        size = s.DefaultFontSize;
        font = s.DefaultPrintFont;
    }

    p.setFontName(s.DefaultPrintFont);
    p.setFontSize(s.DefaultFontSize);
    p.print("");
    co_await BusyOn();
    p.setBold(true);
    std::string location;
    if (s.ActiveLocation >= 1 && s.ActiveLocation < static_cast<int>(s.LocationNames.size()))
        location = s.LocationNames[static_cast<std::size_t>(s.ActiveLocation)];
    const std::string first = location + " * " + s.ActiveYear;
    const std::string title = "* * Receipt for Payment * *";
    p.printAtColumn(CentredColumn(s.PrintLineWidth, first.size()), first);
    p.print("");
    p.printAtColumn(CentredColumn(s.PrintLineWidth, title.size()), title);
    p.setBold(false);
    p.print("");

    p.setFontName(font);
    p.setFontSize(size);
    // The limit of -1 keeps the blanks in front of each line at one or more. Indent 0 gives two
    // blanks, so the lines start under the header at column 3.
    const int indent = s.ReceiptIndent < -1 ? -1 : s.ReceiptIndent;
    const std::string lead(static_cast<std::size_t>(indent + 2), ' ');
    p.printAtColumn(indent + 3, receipt.Header);
    p.print("");
    p.print(lead, false);
    for (std::size_t i = 0; i < receipt.Lines.size(); ++i) {
        p.print(receipt.Lines[i] + ", ", false);
        // Groups of three; after each of the first six a new printed line begins, and
        // lines beyond the twenty-first go on in further groups below.
        const bool last = i + 1 == receipt.Lines.size();
        // With 20 lines, the last (i = 19, i / 3 = 6) gets no break here; the print after the loop
        // ends its line.
        const bool groupEnds = i % 3 == 2 || last;
        if (groupEnds && (i / 3 < 6 || !last)) {
            p.print("");
            p.print(lead, false);
        }
    }
    p.print("");
    p.print("");
    p.printAtColumn(indent + 3, "By _________________________________________", false);
    p.printAtColumn(67, "Thank You!");

    co_await BusyWindowDown();
    co_await BusyOff();
    receipt.clear();
    s.MemoText.clear();

    const Reply feed = co_await Ask("Form Feed the Receipt?", MsgButtons::YesNo, MsgIcon::Question, "Receipt");
    if (feed == Reply::Yes) {
        co_await ask::EndPrintout(s, LayoutFont::Fixed);
    } else {
        p.print("");
        p.print("");
        p.line(0, p.currentY(), 10900, p.currentY());
        p.print("");
    }
}

}  // namespace quill
