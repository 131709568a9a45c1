/*
 * Builds, keeps and prints the text of a recital's tickets. Six lines travel as one array, from
 * the defaults or the saved copy to PrintTickets, and a line's place in the array fixes its role.
 * A test and a full run both ask for the font first and reach PrintTickets only after their OK
 * box. The font step leaves its suggestion in the shared RunState, and PrintTickets takes the
 * suggested size from there when no print size is set.
 */
#include "recital/Tickets.h"

#include <cmath>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "platform/Ui.h"

namespace quill {

namespace {

std::filesystem::path TicketPath(const std::filesystem::path& folder) { return FindNoCasePath(folder, TicketFileName); }

}  // namespace

TicketLines DefaultTicketLines(const std::string& schoolName) {
    return {Trim(schoolName), "Here is the Title of Your Recital", "Friday Evening, May 26, 2006 - 7:30PM",
            DefaultVenueLine, "No. A-200", "Donation - $5.00"};
}

bool SaveTicketCopy(const std::filesystem::path& folder, const TicketLines& lines) {
    std::string bytes;
    // Nothing in the file names the items, so their order alone ties each text to its slot;
    // LoadTicketCopy reads them back in this same order.
    for (const std::string& line : lines) bytes += WriteQuotedLine({QItem(line)});
    return WriteFileAtomic(TicketPath(folder), bytes);
}

std::optional<TicketLines> LoadTicketCopy(const std::filesystem::path& folder) {
    const auto path = TicketPath(folder);
    TouchFile(path);
    const auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() <= 4) return std::nullopt;
    QuotedReader r(*bytes);
    TicketLines lines;
    for (std::string& line : lines) line = r.next();
    return lines;
}

// Columns count from 1, with half the spare width on the left. On a width of 50, a text of 10
// gives 21, one of 9 gives 21.5 and so 22, and one of 7 gives 22.5 and also 22. A text longer than
// the width gives a column below 1: 60 characters on 50 come to -4.
int TicketCentreColumn(const std::string& text, int width) {
    // Halves round to the even neighbour, as the printer's column numbers always have.
    return static_cast<int>(std::nearbyint((width - static_cast<double>(text.size())) / 2 + 1));
}

void PrintTickets(RunState& rs, const TicketLines& shown, bool laserCards, int count, int firstNumber) {
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    rs.ui().setBusy(true);
    Printer& p = rs.pf.printer;
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize > 0 ? rs.PrintFontSize : rs.SuggestedFontSize);
    p.setBold(true);

    TicketLines lines;
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = Trim(shown[i]);
    const int width = laserCards ? 80 : 50;
    const int presents = laserCards ? 37 : 21;
    const int numberColumn = laserCards ? 19 : 3;
    auto centred = [&](std::size_t i) { p.printAtColumn(TicketCentreColumn(lines[i], width), lines[i]); };
    auto blank = [&](int n) {
        for (int i = 0; i < n; ++i) p.print(" ");
    };

    // Without a nudge the three tickets of a laser sheet start at 1440, 5760 and 10080; each unit
    // of VerticalNudge moves all three by 90.
    const double firstTop = rs.VerticalNudge * 90.0 + 1440;
    double top = firstTop;
    for (int k = 1; k <= count; ++k) {
        if (laserCards) {
            // Tickets already done. Ticket 1 takes the first place with no page break, 2 and 3
            // step down, and at ticket 4 this is 3, so a new page starts.
            const int printed = k - 1;
            if (printed == 0) {
                top = firstTop;
            } else if (printed % 3 == 0) {
                p.newPage();
                top = firstTop;
            } else {
                top += 4320;
            }
            p.setCurrentY(top);
        }
        centred(0);
        blank(1);
        p.printAtColumn(presents, "presents");
        p.setItalic(true);
        blank(2);
        centred(1);
        p.setItalic(false);
        blank(2);
        centred(2);
        blank(1);
        centred(3);
        blank(1);
        // Slot 5 goes before slot 4 because the number closes the ticket, in plain weight; bold
        // then returns for the next ticket.
        centred(5);
        p.setBold(false);
        blank(1);
        // Nothing is put between prefix and number: with "No. A-200" and a first number of 1, the
        // third ticket reads "No. A-2003".
        p.printAtColumn(numberColumn, lines[4] + std::to_string(firstNumber + k - 1));
        p.setBold(true);
        // No position is set on continuous form, so these closing blanks carry the printing down
        // to the next ticket.
        if (!laserCards) blank(7);
    }
    EndPrintout(rs);
    rs.ui().setBusy(false);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    ShowOperationCompleted(rs);
}

bool ConfirmTicketFont(RunState& rs) {
    const PrintJob* job = FindPrintJob(21);
    // Stored before the question is asked, because PrintTickets may need the suggested size later.
    rs.PrintJobId = 21;
    rs.SuggestedFont = job->suggestion.font;
    rs.SuggestedFontSize = job->suggestion.size;
    return ConfirmPrintFont(rs, job->suggestion) != AnsCancel;
}

void TestTickets(RunState& rs, const TicketLines& lines, bool laserCards, const std::string& startingNumber) {
    if (!ConfirmTicketFont(rs)) return;
    rs.Answer = rs.ui().message("About to print a TEST of 4 tickets as displayed.", MsgButtons::OKCancel, MsgIcon::None,
                                "Test Ticket Printing");
    if (rs.Answer == AnsCancel) return;
    PrintTickets(rs, lines, laserCards, 4, static_cast<int>(WholeVal(startingNumber, -99999, 99999)));
}

void PrintTicketRun(RunState& rs, const TicketLines& lines, bool laserCards, const std::string& numberOfTickets,
                    const std::string& startingNumber) {
    if (!ConfirmTicketFont(rs)) return;
    const int count = static_cast<int>(WholeVal(numberOfTickets, -99999, 99999));
    if (count < 1) {
        ShowEntryProblem(rs, JoinLines({"You must include the number", " of tickets to be printed."}));
        return;
    }
    rs.Answer = rs.ui().message("About to print " + std::to_string(count) + " tickets as displayed.", MsgButtons::OKCancel,
                                MsgIcon::None, "Ticket Printing");
    if (rs.Answer == AnsCancel) return;
    PrintTickets(rs, lines, laserCards, count, static_cast<int>(WholeVal(startingNumber, -99999, 99999)));
}

std::optional<TicketLines> LoadTicketCopyAsked(RunState& rs) {
    auto lines = LoadTicketCopy(rs.LocationFolder);
    if (!lines) ShowEntryProblem(rs, "There is no copy saved.");
    return lines;
}

}  // namespace quill
