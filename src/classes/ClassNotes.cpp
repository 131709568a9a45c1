/*
 * A class note reaches a file or the printer from here, and both paths first bring its line ends
 * to CR LF. Constructing the run fixes the title and the target path, so saving and printing can
 * follow in either order. Saving asks for confirmation before it writes, and printing puts the
 * title and the whole note on a separate copy for each address not marked noCopy. The shared run
 * state supplies the folder, the dialogs, the printer and its font settings.
 */
#include "classes/ClassNotes.h"

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {
// The title and the file name share this form. It has no slashes or colons, so the date can stand
// in a file name.
constexpr const char* DateForm = "mmm dd yyyy";

// The note with CR LF line ends.
std::string WithCrLf(const std::string& note) {
    // A CR directly followed by LF counts as one break, while a lone CR or LF becomes a full pair:
    // "a\rb\r\nc\n" gives three CR LF breaks, not four.
    std::string out;
    for (std::size_t i = 0; i < note.size(); ++i) {
        const char ch = note[i];
        if (ch == '\r') {
            if (i + 1 < note.size() && note[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (ch == '\n') {
            out += "\r\n";
        } else {
            out += ch;
        }
    }
    return out;
}
}  // namespace

std::string ClassNoteTitle(int classNo, const std::string& description, DateTime today) {
    return "Note to Class " + std::to_string(classNo) + " - " + Trim(description) + " - " + FormatDate(today, DateForm);
}

std::string ClassNoteFileName(int classNo, DateTime today) {
    return "Note to Class " + std::to_string(classNo) + "-" + FormatDate(today, DateForm) + ".txt";
}

// The date is taken once, here, so a window left open past midnight still saves under the day it
// was opened. Notes for the same class on the same day share one path.
ClassNoteRun::ClassNoteRun(RunState& rs, int classNo, std::string title)
    : rs_(rs), classNo_(classNo), title_(std::move(title)),
      path_(rs.LocationFolder / ClassNoteFileName(classNo, rs.pf.clock.today())) {}

bool ClassNoteRun::save(const std::string& note) {
    const std::string name = path_.filename().string();
    const int answer = rs_.ui().message(
        JoinLines({"This message will be saved as a text file in the Studio " + std::to_string(rs_.ActiveLocation) +
                       " folder of the " + rs_.ActiveYear + " folder.",
                   "", "You can use the Browse Operation to find, display, and copy this note.", "",
                   "The name of the file is: " + name}),
        MsgButtons::OKCancel, MsgIcon::Information, "Save Note");
    // False covers both a declined question and a failed write; only the failure shows an error
    // message.
    if (answer != AnsOK) return false;
    if (!WriteFileAtomic(path_, WithCrLf(note) + "\r\n")) {
        rs_.ui().beep();
        rs_.ui().message("Quillastep could not write the note to the file " + name + ".  The note was not saved.",
                         MsgButtons::OK, MsgIcon::Error, "Save Note");
        return false;
    }
    ShowOperationCompleted(rs_);
    return true;
}

std::optional<int> ClassNoteRun::print(const std::string& note, bool toStudent, bool toGuardian,
                                       const std::vector<NoteAddress>& addresses) {
    // Equality catches both boxes checked as well as neither. The choice is only validated here,
    // since the addresses arrive already built for it.
    if (toStudent == toGuardian) {
        rs_.ui().message(JoinLines({"You must check EITHER the Student Address Check Box",
                                    "OR the Guardian Address Check Box."}),
                         MsgButtons::OK, MsgIcon::Error, "Problem . . . .");
        return std::nullopt;
    }
    // The copy every printed note is read back from.
    const auto tmp = rs_.LocationFolder / "Note.tmp";
    // An earlier note's copy must not linger. If the new copy can't be written or read back, the
    // lines come from the text in memory, so printing still goes ahead.
    std::filesystem::remove(tmp);
    const std::string text = WithCrLf(note) + "\r\n";
    const std::vector<std::string> lines =
        SplitLines(WriteFileAtomic(tmp, text) ? ReadWholeFile(tmp).value_or(text) : text);

    rs_.PrintJobId = 73;
    if (rs_.SharedWindows.preparePrinter) rs_.SharedWindows.preparePrinter(rs_);
    if (ConfirmPrintFont(rs_, {73, "Courier New", 12}) == AnsCancel) return std::nullopt;
    // Set only after the font question, so cancelling leaves the nudge as it was; it goes back to
    // 0 after the last copy.
    rs_.VerticalNudge = 5;

    Printer& p = rs_.pf.printer;
    int printed = 0;
    for (const NoteAddress& a : addresses) {
        if (a.noCopy) continue;
        PrintPageHeader(rs_, title_);
        p.setFontName(rs_.PrintFont);
        p.setFontSize(rs_.PrintFontSize);
        for (int i = 0; i < 4; ++i) p.print(" ");
        p.printAtColumn(11, a.addressee);
        p.printAtColumn(11, a.street);
        p.printAtColumn(11, a.cityLine);
        for (int i = 0; i < 4; ++i) p.print(" ");
        for (const std::string& line : lines) {
            // A long note goes on to a new page rather than off the bottom of this one.
            if (p.currentY() + p.textHeight() > p.scaleHeight()) p.newPage();
            p.printAtColumn(4, line);
        }
        // A false result ends the whole run, and the copy just attempted is left out of the count.
        if (!EndPrintout(rs_)) break;
        ++printed;
    }
    rs_.ui().setBusy(false);
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    rs_.VerticalNudge = 0;
    rs_.ui().message("Finished printing " + std::to_string(printed) + " notes.", MsgButtons::OK,
                     MsgIcon::Information, "Quillastep Ok . . .");
    return printed;
}

}  // namespace quill
