// The recital window's lists, participation reports, cast sheets and cast files: everything
// of the "&Lists and Labels" menu but the dancer labels. Nothing here changes the recital
// files or the student records; the dances are the ones read when the performance was chosen.
#include <algorithm>
#include <cmath>
#include <set>
#include <system_error>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/Names.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "recital/Recital.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// Clipboard text ends its lines with a lone CR, while the text files written here use CR LF.
constexpr const char* kCR = "\r";
// Nine heads of 4 characters with 2 blanks between them, 9 * 4 + 8 * 2 = 52 characters. The
// measurement rows pad each value to 4 and join them with 2 blanks, so the heads stand over their
// values as long as both keep these widths.
constexpr const char* kMeasureHeads = "Bust  Wast  Hips  Insm  Otsm  Grth  Hght  Size  Misc";
// Left and right ends of the horizontal rules on the cast and measurement sheets. The last upright
// rule of measurementRules is worked out to land on the right end, so the two have to be changed
// together.
constexpr double kRuleLeft = 490, kRuleRight = 10850;

// Text laid out at character columns as the printer's Tab(n) does: a text placed left of
// where the line has got to starts a new line.
class ColumnText {
public:
    // Columns count from 1, and a column below 1 is taken as 1. The line is filled with blanks up
    // to col - 1 characters and the text is added there: at(47) on a 20-character line adds 26
    // blanks. On a 50-character line it ends that line first and starts the next with 46 blanks. A
    // line of exactly 46 characters goes on without a gap.
    ColumnText& at(int col, const std::string& text) {
        const std::size_t want = static_cast<std::size_t>(std::max(col, 1) - 1);
        if (cur_.size() > want) end();
        cur_.append(want - cur_.size(), ' ');
        cur_ += text;
        return *this;
    }
    // Ends the line even when nothing is on it, so a second end() in a row makes a blank line.
    ColumnText& end() {
        lines_.push_back(cur_);
        cur_.clear();
        return *this;
    }
    // The lines, each ended by CR LF; an unended last line stands without a line end.
    std::string text() const {
        std::string out;
        for (const auto& l : lines_) out += l + "\r\n";
        return out + cur_;
    }

private:
    std::vector<std::string> lines_;
    std::string cur_;
};

// " 12 " for each class above 0, as numbers print on their own.
std::string BareClasses(const DanceRecord& d) {
    // Slot 0 is not a class and is left out, and an empty slot between two classes leaves no mark:
    // slots 12, 0, 7, 0 give " 12  7 ".
    std::string out;
    for (int b = 1; b <= 4; ++b)
        if (int c = d.DanceClasses[static_cast<std::size_t>(b)]; c > 0) out += " " + std::to_string(c) + " ";
    return out;
}

// The dance name is trimmed on the right because this text is also centred by its length in
// printCastHeader, where padding would push it to the left.
std::string DanceHead(const DanceRecord& d) { return "Dance " + std::to_string(d.DanceNumber) + " " + RTrim(d.DanceName); }

// The name part of a dancer line turned first name first: its first 25 characters trimmed.
std::string CutName(const std::string& dancerLine) { return FirstNameFirst(Trim(dancerLine.substr(0, 25))); }
// Columns 32 to 45 of a dancer line: a blank, the student number, and " F-" and the family.
std::string NumberPart(const std::string& dancerLine) { return dancerLine.size() > 31 ? dancerLine.substr(31, 14) : ""; }
// The blank and the 5-digit student number fill the first 6 of the 14 characters, so the family
// number behind " F-" stays out of the value. The sheets use this to get from a sorted text line
// back to the student record.
int NumberOf(const std::string& dancerLine) { return static_cast<int>(WholeVal(NumberPart(dancerLine).substr(0, 6), 0, 32767)); }

// The class, music, costume and comments lines of the cast files.
void DanceBlock(ColumnText& t, const DanceRecord& d) {
    // Column 47 needs at most 46 characters before it, or ColumnText starts a new line. Four
    // 5-digit classes reach 4 + 10 + 4 * 7 = 42 characters and a 30-character costume reaches 4 +
    // 9 + 30 = 43, so both pairs stay on one line.
    t.at(5, "Class(es):" + BareClasses(d)).at(47, "Music: " + PadField(d.DanceMusic, 25)).end();
    t.at(5, "Costume: " + PadField(d.Costume, 30)).at(47, "Costume Source: " + PadField(d.CostumeSource, 20)).end();
    t.at(5, "Comments: " + PadField(d.DanceComments, 70)).end();
}

// The cast's names, name first, two a line at columns 5 and 47.
void NamesTwoALine(ColumnText& t, const std::vector<std::string>& lines) {
    // Even positions go left and odd ones right, and the line is ended after the right one. A cast
    // with an odd count therefore leaves its last line open, which the callers have to allow for.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % 2 == 0) t.at(5, CutName(lines[i]));
        else t.at(47, CutName(lines[i])).end();
    }
}

// The price written in a costume text after its first "$" (0 without one).
double CostumePrice(const std::string& costume) {
    // Reads at most 10 characters after the first "$", so "Red tutu $35.50" gives 35.5. A second
    // price in the same text is not looked at.
    const auto dollar = costume.find('$');
    if (dollar == std::string::npos) return 0;
    return Val(std::string_view(costume).substr(dollar + 1, 10));
}

}  // namespace

// ---- shared pieces --------------------------------------------------------------------------

bool RecitalRun::danceShown() {
    // The second box counts as empty when it is blank or "0". The message is given here, so
    // callers simply return on false.
    if (v_.boxes[1] != "0" && !v_.boxes[1].empty()) return true;
    ShowEntryProblem(rs_, "There is NO DANCE DISPLAYED.");
    return false;
}

// Puts a list on the misc panel and turns off the controls it replaces: the change buttons,
// options, performances, go-to and toolbar. The lines come by value, so a caller that is done with
// its list can move it in. otherList_ is not touched here; each caller sets it first.
void RecitalRun::showMisc(std::vector<std::string> lines, int left, int width) {
    v_.misc = std::move(lines);
    v_.miscLeft = left;
    v_.miscWidth = width;
    v_.miscVisible = true;
    v_.changeVisible = false;
    v_.options = v_.performances = v_.goTo = false;
    v_.toolbar = false;
}

// The result holds positions in students(), not student numbers, so it is used as all[i].
std::vector<std::size_t> RecitalRun::studentsByName() { return NameOrder(students()); }

// For each student number, the dances whose casts hold it, in dance order, once per slot.
std::vector<std::vector<int>> RecitalRun::appearances() {
    // One entry for each positive 16-bit number, so a student number is itself the index and needs
    // no lookup or range test. With student 412 in dances 3 and 9, in[412] is {3, 9}. The table is
    // built anew on each call, so callers build it once ahead of their student loop.
    std::vector<std::vector<int>> in(32768);
    for (const DanceRecord& d : dances_)
        for (int k = 1; k <= MaxDancers; ++k)
            if (int n = d.CastSlots[static_cast<std::size_t>(k)]; n > 0) in[static_cast<std::size_t>(n)].push_back(d.DanceNumber);
    return in;
}

// Turns the cast slots into sorted dancer lines, the form the sheets and files take their names
// and numbers from. It stops at the first student without a record, puts that number in unknown
// and returns false. The lines are then incomplete and must not be used. On true, unknown is left
// as it was.
bool RecitalRun::castLinesOf(const DanceRecord& d, std::vector<std::string>& lines, int& unknown) {
    lines.clear();
    auto& all = students();
    for (int k = 1; k <= MaxDancers; ++k) {
        const int number = d.CastSlots[static_cast<std::size_t>(k)];
        // Empty slots may stand between filled ones, so the loop goes on to slot 80 instead of
        // stopping at the first 0.
        if (number < 1) continue;
        const long rec = recordOf(number);
        if (rec == 0) {
            unknown = number;
            return false;
        }
        // Record numbers start at 1 and 0 means not found, so record 1 is all[0]. The test above
        // has to come first, or the subtraction would give an index far out of range.
        lines.push_back(DancerLine(all[static_cast<std::size_t>(rec - 1)]));
    }
    SortDancerLines(lines);
    return true;
}

// Tells the user which student and dance stopped the run, then sets v_.leave. The files flag
// chooses between the wording for cast files and the one for printing. Callers return straight
// after it, so no later dance is handled.
void RecitalRun::castProblem(int number, int dance, bool files) {
    rs_.ui().beep();
    const std::string what = files ? "Quillastep will abort this cast file." : "Quillastep will abort the printing of casts.";
    rs_.Answer = rs_.ui().message(
        JoinLines({"There is an unknown student " + std::to_string(number) + " in Dance " + std::to_string(dance) + ".", "",
                   what + "  Check that dance and make certain that all students are currently registered students.  "
                          "Then, try printing again."}),
        MsgButtons::OK, MsgIcon::None, "Dance Cast Problem");
    v_.leave = true;
}

// Puts the window back on dance 1 after a run over all the dances. shown_ and toShow_ are set
// together before showDance, so the number on show and the number asked for agree.
void RecitalRun::showFirstDance() {
    shown_ = toShow_ = 1;
    v_.change[0] = true;
    v_.lists = true;
    showDance();
}

// Wording for messages only; the real path is put together in writeDocument. Callers add " folder"
// or " directory" themselves, so the text has no full stop at its end.
std::string RecitalRun::documentsFolderText() const {
    return "the " + rs_.ActiveYear + ", Studio " + std::to_string(rs_.ActiveLocation) + ", Recital Documents";
}

// Writes one file into the location's Recital Documents folder and reports a failure itself under
// the caller's title. Callers need only stop on false; a second message would repeat this one.
bool RecitalRun::writeDocument(const std::string& name, const std::string& bytes, const std::string& title) {
    std::error_code ec;
    const auto folder = FindNoCasePath(rs_.LocationFolder, "Recital Documents");
    // The error code keeps a failure from throwing. It is not looked at because a missing folder
    // makes the write below fail, and that is reported.
    std::filesystem::create_directories(folder, ec);
    // Some names contain a dance name, and Windows does not allow these characters in a file name.
    // "Rock/Roll" would also be taken as a folder and a file, so such a name is turned down before
    // anything is written.
    const bool plain = name.find_first_of("/\\:*?\"<>|") == std::string::npos;
    if (plain && WriteFileAtomic(folder / name, bytes)) return true;
    rs_.ui().beep();
    rs_.Answer = rs_.ui().message(JoinLines({"Quillastep could not write the file \"" + name + "\"",
                                             "in " + documentsFolderText() + " folder.", "",
                                             "Nothing was written to that file.  Check the dance's name and the "
                                             "folder, then try again."}),
                                  MsgButtons::OK, MsgIcon::Error, title);
    return false;
}

// ---- printing -------------------------------------------------------------------------------

void RecitalRun::newRecitalPage() {
    // Starts a continuation page with the title, the page number and the column heading centred in
    // bold. Both texts come from rs_.ReportTitle and rs_.ReportColumns, so a report must set them
    // before its first page break. The font name and size are left as they are and bold is turned
    // off, so the caller can go on with its rows at once.
    Printer& p = rs_.pf.printer;
    p.newPage();
    p.setBold(true);
    // Each step of the vertical nudge moves the heading by 90 units: a nudge of 2 starts it at 2 *
    // 90 + 365 = 545.
    p.setCurrentY(rs_.VerticalNudge * 90 + 365);
    auto centred = [&p](const std::string& t) {
        p.setCurrentX((p.scaleWidth() - p.textWidth(t)) / 2);
        p.print(t);
    };
    centred(rs_.ReportTitle + " - Page " + std::to_string(p.page()));
    p.print("");
    centred(rs_.ReportColumns);
    p.setBold(false);
}

// Heads a page of a cast list or measurement sheet with the performance, the dance, and its
// classes, music, costume and comments. From page 2 on, the dance line also carries the page
// number. It replaces rs_.ReportTitle, rs_.ReportColumns and rs_.PrintColumn.
void RecitalRun::printCastHeader(const DanceRecord& d) {
    Printer& p = rs_.pf.printer;
    const int nudge = rs_.HorizontalNudge;
    rs_.ReportTitle = v_.performanceCaption;
    PrintPageHeader(rs_, rs_.ReportTitle);
    rs_.ReportColumns = DanceHead(d);
    const int width = p.page() > 1 ? 96 : 80;
    if (p.page() > 1) rs_.ReportColumns += " - Page " + std::to_string(p.page());
    // Centres the dance line by counting characters, over 80 columns on page 1 and 96 on later
    // pages. A 20-character line starts at (80 - 20) / 2 + 1 = 31. On page 2 it has grown to 29
    // characters and starts at (96 - 29) / 2 + 1 = 34.5, rounded to 35. The length is turned into
    // a double first, so a long line gives a small or negative column and not a huge unsigned one.
    rs_.PrintColumn = static_cast<int>(std::lround((width - static_cast<double>(rs_.ReportColumns.size())) / 2 + 1));
    PrintBoldLine(rs_, rs_.ReportColumns);
    // The false leaves the line open, so the next item prints beside this one, at column 50.
    p.printAtColumn(nudge + 5, "Class(es):" + BareClasses(d), false);
    p.printAtColumn(nudge + 50, "Music:   " + PadField(d.DanceMusic, 25));
    p.printAtColumn(nudge + 5, "Costume: " + PadField(d.Costume, 30), false);
    p.printAtColumn(nudge + 50, PadField(d.CostumeSource, 20));
    p.printAtColumn(nudge + 5, PadField(d.DanceComments, 70));
    p.print("");
}

// Prints the column heads between two heavy rules. It ends with line width 2 and bold off but with
// the font size still at 10, so the caller has to set the report font again before the rows.
void RecitalRun::printMeasurementHeader() {
    Printer& p = rs_.pf.printer;
    p.setFontName(rs_.PrintFont);
    p.setLineWidth(4);
    p.setFontSize(rs_.PrintFontSize != 0 ? rs_.PrintFontSize : rs_.SuggestedFontSize);
    p.line(kRuleLeft, p.currentY(), kRuleRight, p.currentY());
    p.setFontSize(10);
    p.setBold(true);
    // The 6 letters and 22 blanks take up 28 characters, so the heads start at 11 + 28 = 39, the
    // column where the rows print their sizes.
    p.printAtColumn(rs_.HorizontalNudge + 11, "Dancer" + std::string(22, ' ') + kMeasureHeads);
    p.line(kRuleLeft, p.currentY(), kRuleRight, p.currentY());
    p.print("");
    p.setLineWidth(2);
    p.setBold(false);
}

// Draws the upright rules of one page from a fixed top down to the current print position. It must
// run after the last row and before a new page or any closing text, because the position at that
// moment is the bottom of the grid.
void RecitalRun::measurementRules() {
    Printer& p = rs_.pf.printer;
    const double top = rs_.VerticalNudge * 90 + 2780;
    const double bottom = p.currentY();
    for (int k = 1; k <= 10; ++k) {
        if (k == 10) p.setLineWidth(4);
        // Ten rules 716 apart enclose the nine measurements. The first stands at 3690 + 716 = 4406
        // and the tenth at 3690 + 7160 = 10850, which is kRuleRight; that last one is drawn heavy
        // to close the grid.
        const double x = 3690 + 716.0 * k;
        p.line(x, top, x, bottom);
    }
    p.setLineWidth(2);
}

// Prints one cast on a sheet of its own, two names a line, and ends the printout. The lines must
// already be sorted, since they are printed as they come.
void RecitalRun::printCastNames(const DanceRecord& d, const std::vector<std::string>& lines) {
    Printer& p = rs_.pf.printer;
    const int nudge = rs_.HorizontalNudge;
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    printCastHeader(d);
    // Set again after the header, so the names print in the report font whatever the header has
    // left behind.
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    p.line(kRuleLeft, p.currentY(), kRuleRight, p.currentY());
    p.print("");
    int column = 5;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The name is trimmed, so the number follows it directly; the blank at the start of
        // NumberPart keeps the two apart.
        const std::string text = CutName(lines[i]) + NumberPart(lines[i]);
        column = i % 2 == 0 ? 5 : 47;
        // The line is ended after the right-hand name only. With an odd count the last line is
        // still open, and the first empty print below closes it.
        p.printAtColumn(nudge + column, text, i % 2 == 1);
    }
    p.print("");
    p.print("");
    // column still holds the place of the last name, so the count stands under the left names for
    // an odd cast and under the right names for an even one. An empty cast uses column 5.
    p.printAtColumn(nudge + column, std::to_string(lines.size()) + " dancers are on this list.");
    PrintFooterAndEnd(rs_);
}

// Prints one dance's sheet of names, numbers and nine measurements, with a rule under each row,
// and ends the printout. A page is finished in a fixed order: rows, upright rules, new page, both
// headers, report font. The upright rules can't be drawn sooner, as their length depends on the
// rows above.
void RecitalRun::printMeasurementSheet(const DanceRecord& d, const std::vector<std::string>& lines) {
    Printer& p = rs_.pf.printer;
    const int nudge = rs_.HorizontalNudge;
    auto printerFont = [&] {
        p.setFontName(rs_.PrintFont);
        p.setFontSize(rs_.PrintFontSize);
    };
    rs_.ui().setBusy(true);
    printCastHeader(d);
    printMeasurementHeader();
    printerFont();
    auto& all = students();
    for (const std::string& line : lines) {
        const long rec = recordOf(NumberOf(line));
        // A dancer without a record gets an empty one, so the row is still printed and the count
        // below agrees with the rows.
        StudentRecord s = rec > 0 ? all[static_cast<std::size_t>(rec - 1)] : StudentRecord{};
        // Measured before the row is printed, so the test against 5 text lines further down
        // includes the space this row takes.
        const double room = p.scaleHeight() - p.currentY();
        std::string sizes;
        for (std::size_t m = 0; m < 9; ++m) sizes += (m ? "  " : "") + PadField(s.Measurements[m], 4);
        p.printAtColumn(nudge + 5, CutName(line) + NumberPart(line), false);
        p.printAtColumn(nudge + 39, sizes);
        p.line(kRuleLeft, p.currentY(), kRuleRight, p.currentY());
        if (room < 5 * p.textHeight()) {
            // Has to come before newPage, which would move the print position that sets the length
            // of the rules.
            measurementRules();
            p.newPage();
            printCastHeader(d);
            printMeasurementHeader();
            printerFont();
        }
    }
    p.setLineWidth(4);
    // The heavy closing rule is followed by width 2 again, because measurementRules draws its
    // first nine rules in the width it finds.
    p.line(kRuleLeft, p.currentY(), kRuleRight, p.currentY());
    p.setLineWidth(2);
    measurementRules();
    p.print("");
    p.printAtColumn(nudge + 5, "There are " + std::to_string(lines.size()) + " students in this dance.");
    PrintFooterAndEnd(rs_);
}

// Gives the measurement sheet as text, with the same heads and columns as the printed one, and
// leaves the writing to the caller. Every line is ended, so the text closes with CR LF.
std::string RecitalRun::measurementFileText(const DanceRecord& d, const std::vector<std::string>& lines) {
    ColumnText t;
    t.at(5, "Dance " + std::to_string(d.DanceNumber) + " Measurements - " + RTrim(d.DanceName)).end();
    t.at(5, "File Created " + TodayShortDate(rs_)).end();
    t.end();
    DanceBlock(t, d);
    t.end();
    t.at(11, "Dancer" + std::string(22, ' ') + kMeasureHeads).end();
    auto& all = students();
    for (const std::string& line : lines) {
        const long rec = recordOf(NumberOf(line));
        StudentRecord s = rec > 0 ? all[static_cast<std::size_t>(rec - 1)] : StudentRecord{};
        std::string sizes;
        for (std::size_t m = 0; m < 9; ++m) sizes += (m ? "  " : "") + PadField(s.Measurements[m], 4);
        // Sizes at column 39 need at most 38 characters before them. A name of 20 characters just
        // fits, 4 + 20 + 14 = 38. With a longer name, at() moves the sizes to the next line, still
        // under their heads.
        t.at(5, CutName(line) + NumberPart(line)).at(39, sizes).end();
    }
    return t.text();
}

// ---- the lists of dances ----------------------------------------------------------------------

void RecitalRun::allDancesDisplay() {
    std::vector<std::string> lines{" " + v_.performanceCaption, " "};
    for (const DanceRecord& d : dances_) lines.push_back("     " + std::to_string(d.DanceNumber) + " " + PadField(d.DanceName, 25));
    // The vendor, family and cost lists set this to true, so it tells the plain list of dances
    // from them.
    otherList_ = false;
    showMisc(std::move(lines), 360, 6735);
}

// Cancel and an empty answer both give no value. An empty text must not get through, because a
// search for it matches in every costume source and would list all the dances.
std::optional<std::string> RecitalRun::vendorAnswer() {
    auto typed = rs_.ui().inputBox("Enter any portion of the Costume Vendor name for which you want a list of dances.",
                                   "Costume Vendor Dance List");
    if (!typed || typed->empty()) return std::nullopt;
    return typed;
}

void RecitalRun::vendorDisplay() {
    const auto vendor = vendorAnswer();
    if (!vendor) return;
    std::vector<std::string> lines{" " + v_.performanceCaption, "", "Costume Vendor: " + *vendor, ""};
    for (const DanceRecord& d : dances_) {
        // Finds the typed text anywhere in the vendor name, with case counting: "ance" finds
        // "Dance Shop", "dance" does not.
        if (PadField(d.CostumeSource, 20).find(*vendor) == std::string::npos) continue;
        lines.push_back("     " + std::to_string(d.DanceNumber) + " " + PadField(d.DanceName, 25) + std::string(7, ' ') +
                        PadField(d.Costume, 30));
        lines.push_back("");
    }
    otherList_ = true;
    showMisc(std::move(lines), 360, 6735);
}

// Prints all the dances as entries of four lines, with a blank line between entries.
void RecitalRun::allDancesPrint() {
    if (!BeginReport(rs_, 22)) return;
    Printer& p = rs_.pf.printer;
    const int nudge = rs_.HorizontalNudge;
    rs_.ReportTitle = v_.performanceCaption;
    // Cleared because newRecitalPage prints this text on every later page; a heading from an
    // earlier report would otherwise turn up there.
    rs_.ReportColumns.clear();
    PrintPageHeader(rs_, rs_.ReportTitle);
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    for (std::size_t i = 0; i < dances_.size(); ++i) {
        const DanceRecord& d = dances_[i];
        if (i > 0) p.print("");
        p.setBold(true);
        p.setItalic(true);
        p.printAtColumn(nudge + 12, RTrim(d.DanceName) + " ", false);
        p.setItalic(false);
        p.print("(" + std::to_string(d.DanceNumber) + ")", false);
        p.setBold(false);
        p.printAtColumn(nudge + 62, "Class(es):" + BareClasses(d));
        p.printAtColumn(nudge + 15, "Costume: " + PadField(d.Costume, 30), false);
        p.printAtColumn(nudge + 62, PadField(d.CostumeSource, 20));
        p.printAtColumn(nudge + 15, "Music:   " + PadField(d.DanceMusic, 25));
        p.printAtColumn(nudge + 15, "Misc: " + PadField(d.DanceComments, 70));
        // Breaks after every 12th dance unless it is the last, so no page is left with a heading
        // alone: 24 dances give one break, 25 give two.
        if ((i + 1) % 12 == 0 && i + 1 < dances_.size()) newRecitalPage();
    }
    if (PrintFooterAndEnd(rs_)) ShowOperationCompleted(rs_);
}

// Asks for the vendor before the report is begun, so a cancelled question leaves the printer
// alone.
void RecitalRun::vendorPrint() {
    const auto vendor = vendorAnswer();
    if (!vendor) return;
    if (!BeginReport(rs_, 23)) return;
    Printer& p = rs_.pf.printer;
    const int nudge = rs_.HorizontalNudge;
    rs_.ReportTitle = v_.performanceCaption;
    PrintPageHeader(rs_, rs_.ReportTitle);
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    rs_.PrintColumn = nudge + 7;
    // Kept in rs_.ReportColumns and not just printed, so that newRecitalPage repeats the vendor on
    // later pages.
    rs_.ReportColumns = "Costume Vendor: " + *vendor;
    PrintBoldLine(rs_, rs_.ReportColumns);
    for (const DanceRecord& d : dances_) {
        if (PadField(d.CostumeSource, 20).find(*vendor) == std::string::npos) continue;
        // Taken before the entry, which uses two lines with its blank one. A new page starts when
        // fewer than 3 lines were left at that point.
        const double room = p.scaleHeight() - p.currentY();
        p.setItalic(true);
        p.printAtColumn(nudge + 12, RTrim(d.DanceName) + " (" + std::to_string(d.DanceNumber) + ")", false);
        p.setItalic(false);
        p.printAtColumn(nudge + 57, PadField(d.Costume, 30));
        p.print("");
        if (room < 3 * p.textHeight()) newRecitalPage();
    }
    PrintFooterAndEnd(rs_);
}

// ---- participation ----------------------------------------------------------------------------

void RecitalRun::participationDisplay() {
    // Fills the participation list with each student's dances and, if the user says yes, a second
    // list of students whose dances come too close together. No to this question skips the check,
    // not the participation list. Both lists are filled behind the busy window, which is closed
    // before the result message.
    const int check = rs_.ui().message(
        JoinLines({"Quillastep can check your students' participation, then list for you all students who have less than "
                   "three numbers between dances.",
                   "", "After it is displayed, right click to print the list.", "",
                   "Would you like that list displayed for you?"}),
        MsgButtons::YesNo, MsgIcon::Question, "Participation Problem List?");
    rs_.Answer = check;
    const bool checked = check == AnsYes;
    if (checked) {
        const auto typed = rs_.ui().inputBox("The default is less than THREE numbers between dances.  You can change that "
                                             "default of 3 by entering another number below.",
                                             "Number Between Dances");
        // The bounds given are those of an int, so the cast on the next line loses nothing,
        // however long the number typed.
        const long long gap = WholeVal(typed.value_or(""), -2147483647LL, 2147483647LL);
        gapLimit_ = static_cast<int>(gap);
        // Anything outside 1 to 10 is answered with a message and replaced by 3, so the loop below
        // works with a small positive gap.
        if (gap < 1 || gap > 10) {
            rs_.ui().message("The number is not valid.  Quillastep will use the default of THREE (3).", MsgButtons::OK,
                             MsgIcon::None, "Invalid Entry");
            gapLimit_ = 3;
        }
    }
    // Entry 0 is the heading. It is sorted together with the names further down, and its leading
    // blanks put it ahead of them; problemsPrint relies on that when it starts at entry 1.
    v_.problems = {"        PROBLEMS"};
    v_.options = v_.performances = v_.goTo = false;
    v_.changeVisible = false;
    v_.toolbar = false;
    v_.boxesVisible = false;
    rs_.ui().setBusy(true);
    // The shared windows are optional hooks, so each one is tested before it is called. Every
    // showBusy needs its closeBusy.
    if (rs_.SharedWindows.showBusy) rs_.SharedWindows.showBusy(rs_);

    v_.participation.clear();
    const auto in = appearances();
    auto& all = students();
    int count = 0;
    std::vector<std::string> flagged;
    for (std::size_t i : studentsByName()) {
        const StudentRecord& s = all[i];
        // Also protects the index below, as a negative number would turn into a huge one.
        if (s.Number < 1) continue;
        const auto& dances = in[static_cast<std::size_t>(s.Number)];
        if (dances.empty()) continue;
        std::string text;
        bool flag = false;
        int previous = 0;
        for (int d : dances) {
            // Four characters for each dance keep the numbers in columns: dances 7 and 12 give "
            // 7  12".
            text += RightAlign(std::to_string(d), 4);
            // Flags a student when fewer than gapLimit_ numbers lie between two dances in a row.
            // With 3, dances 4 and 7 are flagged (4 + 3 >= 7, with 5 and 6 between), while 4 and 8
            // are not. Two slots in the same dance are flagged as well. The test of previous
            // passes over the first dance, which has nothing before it.
            if (checked && previous > 0 && previous + gapLimit_ >= d) flag = true;
            previous = d;
        }
        const std::string name = PadField(s.Name, 30).substr(0, 20);
        v_.participation.push_back({name, text});
        // Done once after the dance loop, so the count is of students and not of close pairs.
        if (flag) {
            flagged.push_back(name);
            ++count;
        }
    }
    v_.problems.insert(v_.problems.end(), flagged.begin(), flagged.end());
    SortDancerLines(v_.problems);
    v_.participationVisible = true;

    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    rs_.ui().setBusy(false);
    rs_.ui().message("Quillastep found " + std::to_string(count) + " problems.", MsgButtons::OK, MsgIcon::None, "Problems");
    // The list of problems appears only when the check was asked for; problemsPrint goes by this
    // flag.
    v_.problemsVisible = checked;
}

void RecitalRun::problemsHide() { v_.problemsVisible = false; }

// Prints the names last gathered by participationDisplay, and does nothing while that list is
// hidden.
void RecitalRun::problemsPrint() {
    if (!v_.problemsVisible) return;
    if (!BeginReport(rs_, 76)) return;
    Printer& p = rs_.pf.printer;
    const int nudge = rs_.HorizontalNudge;
    rs_.ReportTitle = "Problem Students - " + v_.performanceCaption;
    PrintPageHeader(rs_, rs_.ReportTitle);
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    // Starts at 1 to leave out the heading. Odd entries therefore go left and even ones right, the
    // reverse of printCastNames, which counts from 0.
    for (std::size_t i = 1; i < v_.problems.size(); ++i) {
        const std::string name = FirstNameFirst(Trim(v_.problems[i].substr(0, 25)));
        if (i % 2 == 1) p.printAtColumn(nudge + 5, name, false);
        else p.printAtColumn(nudge + 47, name);
    }
    p.print("");
    p.print("");
    p.printAtColumn(nudge + 5, "These students have less than three numbers between their dances.");
    if (PrintFooterAndEnd(rs_)) ShowOperationCompleted(rs_);
}

void RecitalRun::participationPrint() {
    if (!BeginReport(rs_, 24)) return;
    Printer& p = rs_.pf.printer;
    const int nudge = rs_.HorizontalNudge;
    rs_.ui().setBusy(true);
    rs_.ReportTitle = v_.performanceCaption;
    PrintPageHeader(rs_, rs_.ReportTitle);
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    // Also the heading that newRecitalPage repeats on each later page.
    rs_.ReportColumns = "             Student              Dances . . .";
    rs_.PrintColumn = nudge + 7;
    PrintBoldLine(rs_, rs_.ReportColumns);
    const auto in = appearances();
    auto& all = students();
    for (std::size_t i : studentsByName()) {
        const StudentRecord& s = all[i];
        if (s.Number < 1 || in[static_cast<std::size_t>(s.Number)].empty()) continue;
        std::string line = PadField(s.Name, 30).substr(0, 25);
        for (int d : in[static_cast<std::size_t>(s.Number)]) line += RightAlign(std::to_string(d), 4);
        // Tested before the row is printed, so a row is moved to the new page whole and at least 4
        // lines stay free at the bottom of the old one.
        if (p.scaleHeight() - p.currentY() < 4 * p.textHeight()) newRecitalPage();
        p.printAtColumn(nudge + 7, line);
    }
    if (PrintFooterAndEnd(rs_)) ShowOperationCompleted(rs_);
    // shown_ goes back to 0 so that nextDance steps on from before dance 1.
    shown_ = 0;
    nextDance();
}

// Sends the participation report to the clipboard, one student a line. It builds the whole text
// first and hands it over in one call.
void RecitalRun::participationClipboard() {
    rs_.ui().setBusy(true);
    if (rs_.SharedWindows.showBusy) rs_.SharedWindows.showBusy(rs_);
    rs_.pf.clipboard.clear();
    // Two fields a line, as a spreadsheet reads them back: the name and the dances.
    std::string text = SheetText(v_.performanceCaption, SheetTab) + kCR + " " + kCR + "Student\tDances  .  .  .  ." +
                       kCR + " " + kCR;
    const auto in = appearances();
    auto& all = students();
    for (std::size_t i : studentsByName()) {
        const StudentRecord& s = all[i];
        if (s.Number < 1 || in[static_cast<std::size_t>(s.Number)].empty()) continue;
        std::string dances;
        // All the dances go into the one second field. Dances 3 and 9 give "  # 3  # 9", which a
        // spreadsheet keeps as text in a single cell.
        for (int d : in[static_cast<std::size_t>(s.Number)]) dances += "  # " + std::to_string(d);
        text += SheetRow(SheetTab).text(PadField(s.Name, 30)).text(dances).str() + kCR;
    }
    rs_.pf.clipboard.setText(text);
    rs_.ui().setBusy(false);
    rs_.ui().message("The Participation Report has been sent to Windows Clipboard.  There are two fields.", MsgButtons::OK,
                     MsgIcon::None, "Done");
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    shown_ = 0;
    nextDance();
}

// Lists the families in name order with their members, and puts a star beside those who dance in
// this performance. The set of dancing students is made first, so each member needs just one
// lookup.
void RecitalRun::familiesReport() {
    const int answer = rs_.ui().message(
        JoinLines({"This will display a list of all of your families and family members.  It will tell you what family "
                   "members ARE and ARE NOT in this performance.",
                   "", "This will help you schedule syblings in the same performance.", "",
                   "A Star (*) means that family member is in this performance."}),
        MsgButtons::YesNo, MsgIcon::None, "Family Participation Report");
    rs_.Answer = answer;
    if (answer != AnsYes) return;
    rs_.ui().setBusy(true);
    // Students of a family who stand in a cast of this performance.
    const auto in = appearances();
    std::set<int> inPerformance;
    // Goes by the family number in the student's own record. A student who stands in a family's
    // member slots but has no family number there gets no star.
    for (const StudentRecord& s : students())
        if (s.FamilyNo > 0 && s.Number > 0 && !in[static_cast<std::size_t>(s.Number)].empty()) inPerformance.insert(s.Number);

    // Comes before LoadedFamilies, whose list the rest of the report works from.
    OpenFamilyFile(rs_);
    const auto& families = LoadedFamilies(rs_);
    const std::vector<std::size_t> order = NameOrder(families);

    std::vector<std::string> lines;
    auto& all = students();
    for (std::size_t i : order) {
        const FamilyRecord& f = families[i];
        if (f.isTempDeleted()) continue;
        lines.push_back(RightAlign(std::to_string(f.Number), 5) + " " + PadField(f.Name, 30));
        // Member slots count from 1 to 5, and an empty one may stand between filled ones.
        for (int m = 1; m <= 5; ++m) {
            const int number = f.MemberSlots[static_cast<std::size_t>(m)];
            if (number <= 0) continue;
            const long rec = recordOf(number);
            // A member number without a student record is still listed, with no name after it.
            const std::string name = rec > 0 ? FirstNameFirst(Trim(all[static_cast<std::size_t>(rec - 1)].Name)) : "";
            // Both beginnings are 5 characters wide, so the numbers line up with or without the
            // star.
            lines.push_back(std::string(inPerformance.count(number) ? "    *" : "     ") + RightAlign(std::to_string(number), 5) +
                            " " + name);
        }
        lines.push_back(" ");
    }
    otherList_ = true;
    showMisc(std::move(lines), 1060, 5335);
    rs_.ui().setBusy(false);
    ShowOperationCompleted(rs_);
}

// Shows what each student's costumes cost, dance by dance, then offers to print the same lines.
// Display and printout share one vector, so its layout serves both, and the print loop relies on
// the separator lines in it.
void RecitalRun::costList() {
    const int answer = rs_.ui().message(
        JoinLines({"This list contains each student, the dance s/he is in, and the cost of the costume for each dance.", "",
                   "This will work only of you entered a costume cost (ie., a number preceeded by a dollar sign as in: "
                   "$35.50) in the costume field for each dance.",
                   "", "Is this what you want?"}),
        MsgButtons::YesNo, MsgIcon::None, "Student/Costume/Cost List");
    rs_.Answer = answer;
    if (answer != AnsYes) return;
    rs_.ui().setBusy(true);
    if (rs_.SharedWindows.showBusy) rs_.SharedWindows.showBusy(rs_);
    std::vector<std::string> lines{" STUDENT/DANCE/COSTUME COST", ""};
    auto& all = students();
    for (std::size_t i : studentsByName()) {
        const StudentRecord& s = all[i];
        if (s.Number < 1) continue;
        bool first = true;
        for (const DanceRecord& d : dances_) {
            for (int k = 1; k <= MaxDancers; ++k) {
                // Goes through every slot, so a student who holds two slots of one dance gets two
                // lines for it.
                if (d.CastSlots[static_cast<std::size_t>(k)] != s.Number) continue;
                // The heading is held back until a dance is found, so students without a dance
                // leave nothing in the list. The separator must stay exactly three blanks, because
                // the print loop recognises the start of a student by it.
                if (first) {
                    lines.push_back("   ");
                    lines.push_back(PadField(s.Name, 30).substr(0, 20));
                    first = false;
                }
                // A costume text without a "$" gives a price of 0, so the dance is listed all the
                // same.
                lines.push_back("  Dance " + std::to_string(d.DanceNumber) + " " + PadField(d.DanceName, 25).substr(0, 18) + " " +
                                RightAlign(FormatNumber(CostumePrice(d.Costume), "Currency"), 7));
            }
        }
    }
    otherList_ = true;
    // Passed as a copy, since the print part below still needs the lines.
    showMisc(lines, 360, 6735);
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    rs_.ui().setBusy(false);
    const int print = rs_.ui().message("Would you like to print this list?", MsgButtons::YesNo, MsgIcon::Question, "Recital");
    rs_.Answer = print;
    if (print != AnsYes) return;

    if (!BeginReport(rs_, 25)) return;
    Printer& p = rs_.pf.printer;
    rs_.ui().setBusy(true);
    rs_.ReportTitle = v_.performanceCaption;
    PrintPageHeader(rs_, rs_.ReportTitle);
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    rs_.ReportColumns = "Student / Dances / Costume Cost";
    p.setBold(true);
    p.setCurrentX((p.scaleWidth() - p.textWidth(rs_.ReportColumns)) / 2);
    p.print(rs_.ReportColumns);
    p.setBold(false);
    // The height just under the heading, where the second column starts. It is taken again after
    // each new page.
    double top = p.currentY();
    const double columns[2] = {1800, 6500};
    int column = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Looks for a break only at a separator, so a student with few dances is not split. One
        // with 3 dances takes 3 + 2 = 5 lines and fits in the 10 asked for. With less room,
        // printing moves to the right column, or from there to a new page.
        if (lines[i] == "   " && i > 1 && p.scaleHeight() - p.currentY() < 10 * p.textHeight()) {
            if (column == 0) {
                column = 1;
            } else {
                newRecitalPage();
                top = p.currentY();
                column = 0;
            }
            p.setCurrentY(top);
        }
        p.setCurrentX(columns[column]);
        p.print(lines[i]);
    }
    // The closing lines are printed here, at the right column's place, and EndPrintout ends the
    // job instead of PrintFooterAndEnd.
    p.print("");
    p.print("");
    p.setCurrentX(6500);
    p.print(rs_.SchoolName);
    p.setCurrentX(6500);
    p.print(TodayShortDate(rs_) + ", Studio " + std::to_string(rs_.ActiveLocation));
    const bool printed = EndPrintout(rs_);
    rs_.ui().setBusy(false);
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    if (printed) ShowOperationCompleted(rs_);
}

// ---- cast sheets --------------------------------------------------------------------------------

void RecitalRun::castPrint() {
    // Prints the dance on the screen from dance_ and the dancer lines already shown, so no cast is
    // looked up again.
    if (!danceShown()) return;
    const int go = rs_.ui().message("This operation will print a list of all dancers in Dance " + std::to_string(shown_) + ", " +
                                        RTrim(dance_.DanceName) + ".",
                                    MsgButtons::OKCancel, MsgIcon::None, "Print Dance Cast List");
    rs_.Answer = go;
    if (go == AnsCancel) return rs_.ui().beep();
    if (!BeginReport(rs_, 26)) return;
    printCastNames(dance_, v_.dancers);
    ShowOperationCompleted(rs_);
}

// Prints a sheet for every dance of the performance, building each cast afresh. An unknown student
// stops the run, but the sheets before it have already been ended and stay printed.
void RecitalRun::castAllPrint() {
    if (!danceShown() || dances_.empty()) return;
    const int go = rs_.ui().message(JoinLines({"This operation will print a list of all dancers in each dance (one dance per page)",
                                               "in Performance " + std::to_string(current_) + "."}),
                                    MsgButtons::OKCancel, MsgIcon::None, "Print Dance Lists");
    rs_.Answer = go;
    if (go == AnsCancel) return rs_.ui().beep();
    if (!BeginReport(rs_, 26, Suggestion::Other)) return;
    for (const DanceRecord& d : dances_) {
        // printCastNames ends the printout each time, so the printer setup is applied again for
        // every dance unless the setting turns this off.
        if (rs_.settingNumber(Setting::CopiesOrientationOff) == 0) ApplyPrinterSetup(rs_);
        std::vector<std::string> lines;
        int unknown = 0;
        if (!castLinesOf(d, lines, unknown)) return castProblem(unknown, d.DanceNumber, false);
        printCastNames(d, lines);
    }
    showFirstDance();
    ShowOperationCompleted(rs_);
}

void RecitalRun::castClipboard() {
    if (!danceShown()) return;
    const int go = rs_.ui().message("This operation will send to the Clipboard all available data for Dance " +
                                        std::to_string(shown_) + ", " + RTrim(dance_.DanceName) + ".",
                                    MsgButtons::OKCancel, MsgIcon::None, "Send to Clipboard");
    rs_.Answer = go;
    if (go == AnsCancel) return rs_.ui().beep();
    rs_.pf.clipboard.clear();
    const DanceRecord& d = dance_;
    // Each class brings its own colon: 12 and 7 give "Class(es): 12 : 7 ", and a dance without
    // classes gives the bare word.
    std::string classes = "Class(es)";
    for (int b = 1; b <= 4; ++b)
        if (int c = d.DanceClasses[static_cast<std::size_t>(b)]; c > 0) classes += ": " + std::to_string(c) + " ";
    std::string text;
    // The elements of a braced list in a for loop must all have one type, which is why the blank
    // lines are written as std::string.
    for (const std::string& line :
         {v_.performanceCaption, DanceHead(d), std::string(" "), classes,
          "Costume: " + PadField(d.Costume, 30) + "Costume Source: " + PadField(d.CostumeSource, 20),
          "Music: " + PadField(d.DanceMusic, 25), "Comments: " + PadField(d.DanceComments, 70), std::string(" ")})
        text += line + kCR;
    for (const std::string& line : v_.dancers) text += CutName(line) + kCR;
    rs_.pf.clipboard.setText(text);
    rs_.ui().message("Done.  This dance data has been sent to Windows' Clipboard.  Each line is delimited by a carriage "
                     "return, so you can paste it in WordPad, or another Word Processing Program (not Notepad).",
                     MsgButtons::OK, MsgIcon::None, RTrim(d.DanceName) + " data to Clipboard");
}

// ---- cast files -------------------------------------------------------------------------------

void RecitalRun::allDataOneFile() {
    if (!danceShown() || dances_.empty()) return;
    const std::string p = std::to_string(current_);
    const std::string name = "Performance " + p + " All Dances.txt";
    const int go = rs_.ui().message(
        JoinLines({"Ready to make an ASCII Text File of All Dances in this Performance.  There will be one file containing "
                   "all available data for each dance.",
                   "", "The name of the file will be: [" + name + "].  You can find it in ", documentsFolderText() + " folder.", "",
                   "You can use the Browse opration to find, display, and copy the contents of this file.",
                   "For the Browse Operation click Other Lists, and then Browse."}),
        MsgButtons::OKCancel, MsgIcon::None, "Create ASCII Text File - All Dances");
    rs_.Answer = go;
    if (go == AnsCancel) return;
    // All the dances are gathered in memory and written in one call at the end, which is what
    // allows the run to stop without leaving part of a file.
    ColumnText t;
    t.at(5, v_.performanceCaption).end();
    t.at(5, "File Created " + TodayShortDate(rs_)).end();
    t.end();
    for (const DanceRecord& d : dances_) {
        std::vector<std::string> lines;
        int unknown = 0;
        // The file is kept whole or not written: nothing of it is left after a bad cast.
        if (!castLinesOf(d, lines, unknown)) return castProblem(unknown, d.DanceNumber, true);
        t.at(5, DanceHead(d)).end();
        t.end();
        DanceBlock(t, d);
        t.end();
        NamesTwoALine(t, lines);
        // The first end() closes the open line of an odd cast. After an even cast it makes one
        // more blank line, so the gap is two or three lines.
        t.end().end().end();
    }
    if (!writeDocument(name, t.text(), "Create ASCII Text File - All Dances")) return;
    showFirstDance();
    ShowOperationCompleted(rs_);
}

// Writes a file for each dance as soon as its text is ready. Unlike the single file, a stop at a
// bad cast or a failed write leaves the files of the earlier dances in the folder.
void RecitalRun::allDataMultipleFiles() {
    if (!danceShown() || dances_.empty()) return;
    const std::string p = std::to_string(current_);
    const int go = rs_.ui().message(
        JoinLines({"Ready to make " + std::to_string(danceCount()) + " ASCII Text Files - one for each dance in this performance.",
                   "The files will be placed in " + documentsFolderText() + " folder.", "",
                   "You can use the Browse opration to find, display, and copy the contents of these files.",
                   "For the Browse Operation click Other Lists, and then Browse."}),
        MsgButtons::OKCancel, MsgIcon::None, "Create ASCII Text Files for Each Dance");
    rs_.Answer = go;
    if (go == AnsCancel) return;
    for (const DanceRecord& d : dances_) {
        std::vector<std::string> lines;
        int unknown = 0;
        if (!castLinesOf(d, lines, unknown)) return castProblem(unknown, d.DanceNumber, true);
        ColumnText t;
        t.at(5, v_.performanceCaption).end();
        t.at(5, "File Created " + TodayShortDate(rs_)).end();
        t.end();
        t.at(5, DanceHead(d)).end();
        t.end();
        DanceBlock(t, d);
        t.end();
        NamesTwoALine(t, lines);
        std::string text = t.text();
        // An even cast ends with CR LF and an odd one does not. Taking it off makes both kinds end
        // without a line end.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
        // The dance name becomes part of the file name, so one with a character such as "?" is
        // turned down by writeDocument and ends the run. Trimming keeps the field's padding from
        // standing before ".txt".
        const std::string name = "Performance " + p + " Dance " + std::to_string(d.DanceNumber) + " " + RTrim(d.DanceName) + ".txt";
        if (!writeDocument(name, text, "Create ASCII Text Files for Each Dance")) return;
    }
    showFirstDance();
    ShowOperationCompleted(rs_);
}

void RecitalRun::measurementsPrint() {
    if (!danceShown()) return;
    if (!BeginReport(rs_, 27)) return;
    printMeasurementSheet(dance_, v_.dancers);
    ShowOperationCompleted(rs_);
}

// Works from the dances of the performance and not from the one on show, so it asks only that
// there are some.
void RecitalRun::measurementsAllPrint() {
    if (dances_.empty()) return;
    if (!BeginReport(rs_, 27)) return;
    for (const DanceRecord& d : dances_) {
        std::vector<std::string> lines;
        int unknown = 0;
        if (!castLinesOf(d, lines, unknown)) return castProblem(unknown, d.DanceNumber, false);
        printMeasurementSheet(d, lines);
    }
    ShowOperationCompleted(rs_);
}

void RecitalRun::measurementsFile() {
    if (!danceShown()) return;
    // Holds numbers but no dance name, so no forbidden character can get in. measurementsAllFiles
    // forms the same name for the same dance.
    const std::string name = "Performance " + std::to_string(current_) + " Dance " + std::to_string(shown_) + " Measurements.txt";
    if (!writeDocument(name, measurementFileText(dance_, v_.dancers), name)) return;
    rs_.ui().message(JoinLines({"Done!  The file \"" + name + "\" has been created.",
                                "It is located in " + documentsFolderText() + " directory.", "",
                                "You can find it and view its contents with the Quillastep Browse Operation.",
                                "Go to Lists, Other Lists, then Browse."}),
                     MsgButtons::OK, MsgIcon::None, name);
}

void RecitalRun::measurementsAllFiles() {
    rs_.ui().message(JoinLines({"About to create a Cast File containing measurements for each of the ",
                                std::to_string(danceCount()) + " dances in this Performance."}),
                     MsgButtons::OK, MsgIcon::None, "Create Measurements.txt Files");
    rs_.ui().setBusy(true);
    for (const DanceRecord& d : dances_) {
        std::vector<std::string> lines;
        int unknown = 0;
        if (!castLinesOf(d, lines, unknown)) {
            // Busy is turned off on each way out, here before the message that waits for the user.
            rs_.ui().setBusy(false);
            return castProblem(unknown, d.DanceNumber, false);
        }
        const std::string name =
            "Performance " + std::to_string(current_) + " Dance " + std::to_string(d.DanceNumber) + " Measurements.txt";
        if (!writeDocument(name, measurementFileText(d, lines), "Create Measurements.txt Files")) {
            rs_.ui().setBusy(false);
            return;
        }
    }
    rs_.ui().setBusy(false);
    rs_.ui().message(JoinLines({"The files have been created.", "",
                                "They are located in the " + rs_.ActiveYear + ", Studio " + std::to_string(rs_.ActiveLocation) + ",",
                                "Recital Documents directory.  The Filenames contain the word \"Measurements.\"", "",
                                "You can find them and view their contents with the Quillastep Browse Operation.",
                                "Go to Lists, Other Lists, then Browse."}),
                     MsgButtons::OK, MsgIcon::Information, "Create Measurements.txt Files - DONE!");
}

// Lists the shown cast with birthdays and ages, looking up each student by the number in the
// dancer line, and ends with the average age.
void RecitalRun::ageList() {
    if (!danceShown()) return;
    if (!BeginReport(rs_, 27)) return;
    Printer& p = rs_.pf.printer;
    const int nudge = rs_.HorizontalNudge;
    rs_.ui().setBusy(true);
    rs_.ReportTitle = "Dance " + std::to_string(shown_) + " " + RTrim(dance_.DanceName);
    PrintPageHeader(rs_, rs_.ReportTitle);
    // The 14 blanks from column 3 put "Name" at column 17, where the rows start.
    rs_.ReportColumns = std::string(14, ' ') + "Name" + std::string(25, ' ') + "No.     Birthday    Age";
    rs_.PrintColumn = nudge + 3;
    PrintBoldLine(rs_, rs_.ReportColumns);
    p.setFontName(rs_.PrintFont);
    p.setFontSize(rs_.PrintFontSize);
    auto& all = students();
    double sum = 0;
    for (const std::string& line : v_.dancers) {
        const long rec = recordOf(NumberOf(line));
        if (rec == 0) continue;
        const StudentRecord& s = all[static_cast<std::size_t>(rec - 1)];
        // The age is kept as text in the student record, so it is turned into a number for the
        // sum; the "00" format then prints 7 as 07.
        const double age = Val(s.Age);
        sum += age;
        // A birth date not on file prints as blanks rather than as the first day of the calendar.
        const std::string born = s.BirthDate.isZero() ? std::string(11, ' ') : FormatDate(s.BirthDate, rs_.DateFormat);
        p.printAtColumn(nudge + 17, PadField(s.Name, 30) + " " + RightAlign(std::to_string(s.Number), 5) + std::string(5, ' ') +
                                        born + std::string(3, ' ') + FormatNumber(age, "00"));
    }
    const std::size_t n = v_.dancers.size();
    p.print("");
    // An empty cast has its own sentence, which also keeps the average from dividing by 0.
    if (n == 0) p.printAtColumn(nudge + 17, "There are 0 dancers.");
    else
        p.printAtColumn(nudge + 17, "There are " + std::to_string(n) + " dancers; the Average Age is " +
                                        FormatNumber(sum / static_cast<double>(n), "##.#") + " years.");
    if (PrintFooterAndEnd(rs_)) ShowOperationCompleted(rs_);
}

// Writes the shown cast twice, as one name a line and as one line of names with commas. The
// dancers on the screen are the source, so both files keep their order.
void RecitalRun::castTextFiles() {
    if (!danceShown()) return;
    const std::string p = std::to_string(current_);
    const std::string d = std::to_string(shown_);
    // Performance 3 and dance 7 give "3Cast7.txt" and "3Cast7.csv".
    const std::string txt = p + "Cast" + d + ".txt";
    const std::string csv = p + "Cast" + d + ".csv";
    const int go = rs_.ui().message(
        JoinLines({"Quillastep is ready to make two files of Cast " + d + ", Performance " + p + ".", "",
                   "The name of the first file will be: [" + txt + "]",
                   "It will be a one-column text file listing the names of each dancer in Dance No. " + d + ".", "",
                   "The second file will be named: [" + csv + "]",
                   "This is a comma delimited file - the names are separated by a space and comma.",
                   "For example:  Mary Hill, Tom Reed, Ann Lowe, Joe Park, etc.", "",
                   "The files will be located in " + documentsFolderText() + " directory.",
                   "You can find these files and view their contents with the Quillastep Browse Operation (Lists, Other "
                   "Lists, Browse)."}),
        MsgButtons::YesNo, MsgIcon::None, "Make Cast Text Files");
    rs_.Answer = go;
    if (go != AnsYes) return;
    rs_.ui().setBusy(true);
    const std::string title = v_.boxes[1] + " " + v_.boxes[0] + " - " + TodayShortDate(rs_);
    std::string oneColumn = title + "\r\n\r\n";
    // The comma-separated file is read by spreadsheets: its title and each name are one field.
    std::string oneLine = SheetText(title, SheetComma) + "\r\n\r\n";
    for (const std::string& line : v_.dancers) {
        oneColumn += CutName(line) + "\r\n";
        oneLine += SheetText(CutName(line), SheetComma) + ", ";
    }
    // The second file is tried only when the first was written, so a folder that can't be used
    // brings up one message and not two.
    const bool ok = writeDocument(txt, oneColumn, "Make Cast Text Files") && writeDocument(csv, oneLine, "Make Cast Text Files");
    rs_.ui().setBusy(false);
    if (ok) ShowOperationCompleted(rs_);
}

}  // namespace quill
