/*
 * Prints student record cards and schedule cards on nine stocks, from the first questions to the
 * sending of the print job. CardsPrintClicked settles whom to print for and calls RunCards, or
 * PrintRecordPages for the full-page type; a record range arrives later through CardsRangeOk.
 * RunCards loads the records, filters the students and has PrintCard place and print a card for
 * each one left. CardsState carries the sheet position, the class filter and the open job from one
 * click to the next, so a single student's card can wait until EndCardJob or LeaveCards deals with
 * it.
 */
#include "lists/Cards.h"

#include <algorithm>
#include <optional>

#include "common/DateTime.h"
#include "common/Money.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "lists/MasterLists.h"
#include "platform/Printer.h"
#include "platform/Ui.h"
#include "records/AccountNotes.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "records/StudentCommands.h"

namespace quill {

CardsState& CardsData(RunState& rs) { return rs.part<CardsState>(); }

namespace {

// Relies on the four continuous forms having the lowest CardType values, 0 to 3.
bool Continuous(int type) { return type <= SscContinuous35x6; }
bool PostCard(int type) { return type == SrcLaserPost || type == SscLaserPost; }

std::string Five(int n) { return FormatNumber(n, "00000"); }

std::string CardDate(RunState& rs, DateTime d) { return d.isZero() ? "" : FormatDate(d, rs.DateFormat); }

std::string MeasurementsLine(const StudentRecord& st) {
    const auto& m = st.Measurements;
    return "B: " + m[0] + " W: " + m[1] + " H: " + m[2] + " I: " + m[3] + " O: " + m[4] + "G: " + m[5] + " H: " + m[6] +
           " S: " + m[7] + " M: " + m[8];
}

// Everything a run reads once: the students, the classes and the code table.
struct CardData {
    // Points at the list LoadedStudents refers to, so that list must stay in place for the whole
    // run.
    std::vector<StudentRecord>* students = nullptr;
    std::vector<ClassRecord> classes;
    CodeTable codes{};
    // Class numbers count from 1: class 1 is classes[0]. An empty slot (0), a number past the end
    // and a record whose own ClassNumber reads as 0 give null, which CardClassText turns into
    // blanks.
    const ClassRecord* klass(int number) const {
        if (number < 1 || number > static_cast<int>(classes.size())) return nullptr;
        const ClassRecord& c = classes[static_cast<std::size_t>(number - 1)];
        return WholeVal(c.ClassNumber, 1, 32767) == 0 ? nullptr : &c;
    }
};

CardData ReadCardData(RunState& rs) {
    CardData d;
    d.students = &LoadedStudents(rs);
    d.classes = ReadClassesIn(rs.LocationFolder);
    d.codes = ReadCodeTable(rs);
    return d;
}

// The 25 class slots, two a line at columns b and b + 40.
void PrintClassList(Printer& p, const StudentRecord& st, const CardData& d, int b) {
    // Slot 0 is not printed; slot 25 stands alone on the thirteenth line. Empty slots still print
    // blanks, which keeps the block at the thirteen lines that CardHeight counts.
    for (std::size_t k = 1; k <= 25; k += 2) {
        // The last argument ends the line: it stays open for the right-hand class, except at slot
        // 25, which has no partner.
        p.printAtColumn(b, CardClassText(d.klass(st.ClassSlots[k])), k == 25);
        if (k < 25) p.printAtColumn(b + 40, CardClassText(d.klass(st.ClassSlots[k + 1])));
    }
}

void SetCardFont(RunState& rs, Printer& p) {
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize > 0 ? rs.PrintFontSize : rs.SuggestedFontSize);
    p.setBold(true);
}

// The height of a card's print: its name line in the default font, then its lines in the card
// font (the address block or the schedule heading, and the thirteen lines of classes).
double CardHeight(RunState& rs, Printer& p, int type) {
    // Text height depends on the font that is set, so the name and the other lines are measured
    // apart.
    p.setFontName(rs.DefaultPrintFont);
    p.setFontSize(rs.DefaultFontSize);
    p.setBold(true);
    const double name = p.textHeight();
    SetCardFont(rs, p);
    int lines = 1 + 13;                                    // the blank line after the name; the classes
    // A record card comes to 1 + 13 + 6 + 1 = 21 lines, or 22 on a post card, which adds the code
    // definitions; a schedule card has 21. The sums mirror the lines PrintCard ends, so a line
    // added there must be added here.
    if (!IsScheduleCard(type)) lines += 6 + (type == SrcLaserPost ? 2 : 1);
    else lines += 1 + 1 + 2 + 1 + 1 + 1;
    const double h = name + lines * p.textHeight();
    // PrintCard prints the name straight after the card is placed, so the name's font is put back.
    p.setFontName(rs.DefaultPrintFont);
    p.setFontSize(rs.DefaultFontSize);
    p.setBold(true);
    return h;
}

// Where the next laser card begins; a new page when the sheet is full, or when the card would
// run past the sheet's printable end (it then heads the next sheet, so no card is split).
void PlaceLaserCard(RunState& rs, Printer& p, int type) {
    CardsState& c = CardsData(rs);
    // One more than the cards on a sheet: three index cards or two post cards fit, and the next
    // count opens a page.
    const int perCycle = PostCard(type) ? 3 : 4;
    const double first = rs.VerticalNudge * 90.0 + (PostCard(type) ? 2160 : 1480);
    ++c.CardsOnSheet;
    if (c.CardsOnSheet % perCycle != 0) {
        // With no nudge, index cards start at 1480, 5800 and 10120.
        if (c.CardsOnSheet == 1) c.CardTop = first;
        else c.CardTop += PostCard(type) ? rs.VerticalNudge * 90.0 + 5760 : 4320;
        // The first card of a job is not tested, since a new page would give it no more room. The
        // 0.5 tolerates a rounding difference at the edge.
        if (c.CardsOnSheet > 1 && c.CardTop + CardHeight(rs, p, type) > p.scaleHeight() + 0.5) {
            p.newPage();
            c.CardTop = first;
            // The moved card counts as the first on its sheet, so the next one goes one step below
            // it.
            c.CardsOnSheet = 1;
        }
    } else {
        p.newPage();
        c.CardTop = first;
        // Skips the count that opened the page. The fourth index card makes 4, which becomes 5;
        // the next two make 6 and 7, and 8 opens another page.
        ++c.CardsOnSheet;
    }
    p.setCurrentY(c.CardTop);
}

void PrintCard(RunState& rs, const StudentRecord& st, const CardData& d, int type, const std::string& message) {
    Printer& p = rs.pf.printer;
    p.setFontName(rs.DefaultPrintFont);
    p.setFontSize(rs.DefaultFontSize);
    p.setBold(true);
    // Placing comes before the first print, because it may open a page and sets the vertical
    // position. Continuous forms go on from where the last card ended, with the name in the card
    // font.
    if (!Continuous(type)) PlaceLaserCard(rs, p, type);
    else SetCardFont(rs, p);
    const CardColumns col = ColumnsOf(type, rs.HorizontalNudge);

    p.setUnderline(!PostCard(type));
    p.printAtColumn(col.h, RTrim(st.Name) + " (" + st.StudentCodes + ") No. " + Five(st.Number));
    p.setUnderline(false);
    SetCardFont(rs, p);
    p.print("");

    const std::string tuition = st.Guardian + " Tuition: " + FormatMoney(st.Tuition, "Currency");
    if (!IsScheduleCard(type)) {
        p.printAtColumn(col.b, RTrim(st.Street) + "  " + RTrim(st.City) + " " + RTrim(st.State) + " " + RTrim(st.PostalCode), false);
        p.printAtColumn(col.c - 1, CardDate(rs, rs.pf.clock.today()));
        p.printAtColumn(col.b, st.Phone1 + " or " + st.Phone2 + " or " + st.Phone3, false);
        p.printAtColumn(col.c, "Year: " + st.YearEnrolled);
        p.printAtColumn(col.b, tuition, false);
        p.printAtColumn(col.c, "Fam: " + Five(st.FamilyNo));
        p.printAtColumn(col.b, "Birthday-Age: " + CardDate(rs, st.BirthDate) + "-" + st.Age, false);
        p.printAtColumn(col.c, "Grade: " + st.Grade);
        p.printAtColumn(col.b, RTrim(st.Miscellaneous));
        p.printAtColumn(col.b, MeasurementsLine(st));
        // On record cards the meaning of the student's codes appears on post cards; the other
        // stocks get a blank line. Schedule cards follow the same rule below.
        if (type == SrcLaserPost) {
            p.printAtColumn(col.b, GetCodeDefinitions(st.StudentCodes, d.codes));
            p.print("");
        } else {
            p.print(" ");
        }
    } else {
        p.printAtColumn(col.b, tuition, false);
        p.printAtColumn(col.c, "Fam: " + Five(st.FamilyNo));
        if (type == SscLaserPost) p.printAtColumn(col.b, GetCodeDefinitions(st.StudentCodes, d.codes));
        else p.print(" ");
        const auto [first, second] = MessageLines(message);
        p.printAtColumn(col.b, first);
        p.printAtColumn(col.b, second);
        p.print("");
        p.setUnderline(true);
        p.printAtColumn(col.b, "Class Schedule");
        p.setUnderline(false);
        p.print("");
    }
    PrintClassList(p, st, d, col.b);
    if (Continuous(type)) {
        // Blank lines carry continuous paper to the next card: 6 on the 3 x 5 form, 10 on the
        // longer one.
        const int gap = type == SrcContinuous3x5 || type == SscContinuous3x5 ? 6 : 10;
        for (int i = 0; i < gap; ++i) p.printAtColumn(col.h, std::string(10, ' '));
    }
}

// Ends the print job and clears its state whether or not that succeeds. With CardsOnSheet at 0 the
// next laser card starts at the first position. A false return ends the loop in RunCards.
bool EndCardJob(RunState& rs) {
    const bool printed = EndPrintout(rs);
    CardsState& c = CardsData(rs);
    c.JobOpen = false;
    c.CardsOnSheet = 0;
    return printed;
}

// The schedule-card message: true with the message to print, false when nothing is printed.
bool AskCardMessage(RunState& rs) {
    rs.Answer = rs.ui().message(JoinLines({"The current SSC Message is:", "", rs.MemoText, "", "Do you want to keep it?"}),
                                MsgButtons::YesNo, MsgIcon::None, "SSC Message");
    // The text is kept as it stands, even when it is empty.
    if (rs.Answer == AnsYes) return true;
    CardsState& c = CardsData(rs);
    if (!c.AskMessage) return false;
    // The input's card mode is asked for without losing who opened the lists window.
    const std::string opener = rs.CallerKind;
    rs.CallerKind = "C";
    c.AskMessage(rs);
    rs.CallerKind = opener;
    // Its "Do NOT Save" leaves "." (nothing saved): no cards then, as with an empty message.
    return !rs.MemoText.empty() && rs.MemoText != ".";
}

// The students of a run, as record numbers.
std::vector<long> CardStudents(RunState& rs, int whom, long from, long to) {
    std::vector<long> out;
    // The record was looked up in CardsPrintClicked. A class run starts from the whole name order
    // and is narrowed down in RunCards by CardClassNumber.
    if (whom == OneStudentCard) out.push_back(CardsData(rs).OneStudentRecord);
    else if (whom == RecordRange)
        for (long k = from; k <= to; ++k) out.push_back(k);
    else out = StudentNameOrder(rs);
    return out;
}

void RunCards(RunState& rs, int type, int whom, long from = 0, long to = 0) {
    if (type == SrcPage) return;
    if (IsScheduleCard(type) && !AskCardMessage(rs)) return;
    // Kept in a local because the next question overwrites rs.Answer, while the loop still needs
    // this reply.
    const int deleted = rs.ui().message("Do you want Quillastep to print cards for Temporarily Deleted Students?",
                                        MsgButtons::YesNoCancel, MsgIcon::Question, "Include Temporarily Deleted Student?", 2);
    rs.Answer = deleted;
    if (deleted == AnsCancel) return;
    rs.Answer = rs.ui().message("About to print the cards . . .", MsgButtons::OKCancel, MsgIcon::None, "Printing Cards");
    if (rs.Answer == AnsCancel) return;

    // Limits how far left the print can go and stores the result in rs: -10 becomes -4 on post
    // cards and -1 on other stocks. This must precede PrintCard, which takes its columns from the
    // nudge.
    if (PostCard(type)) {
        if (rs.HorizontalNudge < -3) rs.HorizontalNudge = -4;
    } else if (rs.HorizontalNudge < 0) {
        rs.HorizontalNudge = -1;
    }
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    rs.ui().setBusy(true);

    CardsState& c = CardsData(rs);
    const CardData d = ReadCardData(rs);
    const std::string message = IsScheduleCard(type) ? rs.MemoText : "";
    // Whole sheets: 100 post cards fill 50 sheets of two and 99 index cards fill 33 sheets of
    // three, unless the height check moved a card.
    const int perJob = PostCard(type) ? 100 : 99;
    int printed = 0;
    // The run's cards are one PDF with no printer (one student's card waits for more, outside).
    std::optional<PrintRun> run;
    if (whom != OneStudentCard) run.emplace(rs);
    for (long k : CardStudents(rs, whom, from, to)) {
        if (k < 1 || k > static_cast<long>(d.students->size())) continue;
        const StudentRecord& st = (*d.students)[static_cast<std::size_t>(k - 1)];
        if (deleted == AnsNo && IsTempDeleted(st)) continue;
        // CardClassNumber is 0 unless a class was asked for, and then no student is held back by
        // it. Slot 0 is left out, as in PrintClassList.
        if (c.CardClassNumber > 0 &&
            std::none_of(st.ClassSlots.begin() + 1, st.ClassSlots.end(), [&](std::int16_t n) { return n == c.CardClassNumber; }))
            continue;
        PrintCard(rs, st, d, type, message);
        c.JobOpen = true;
        // Long runs are cut into jobs: 250 index cards go out as 99, 99 and 52, the last by the
        // call after the loop. Skipped students are not counted.
        if (++printed % perJob == 0 && !EndCardJob(rs)) break;
    }

    // On No the job stays open and CardsOnSheet keeps its value, so the next single laser card can
    // take the next place on the same sheet.
    if (whom == OneStudentCard) {
        rs.Answer = rs.ui().message("Start the Printing?", MsgButtons::YesNo, MsgIcon::None, "Card Printing");
        if (rs.Answer == AnsYes) EndCardJob(rs);
    } else {
        EndCardJob(rs);
    }
    // Comes after the last EndCardJob, so that this job still falls inside the run.
    if (run) run->end();
    rs.ui().setBusy(false);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    ShowOperationCompleted(rs);
}

// Works apart from RunCards: it has its own fonts and positions, one printout per student, and
// neither class filter nor nudge.
void PrintRecordPages(RunState& rs) {
    Ui& ui = rs.ui();
    rs.Answer = ui.message(
        JoinLines({"This operation will print all information contained the SRD for each student.  It will print it on one "
                   "page per student.  The printing will begin about 1.5 inches (4 cm) from the top of the page.  The font "
                   "is Courier New, 10 point - you can not change it.  The pages will be sorted Alphabetically.",
                   "", "You will have an opportunity to print a test before deciding to continue."}),
        MsgButtons::OKCancel, MsgIcon::Warning, "One SRC per Page");
    if (rs.Answer == AnsCancel) return ui.beep();
    const int deleted = ui.message("Do you want Quillastep to include Temporarily Deleted Students?", MsgButtons::YesNoCancel,
                                   MsgIcon::None, "Include Temporarily Deleted Student?", 2);
    rs.Answer = deleted;
    if (deleted == AnsCancel) return;
    const bool test = ui.message("Do you want to test this with two students to make certain that this is what you want?",
                                 MsgButtons::YesNoCancel, MsgIcon::None, "test?") == AnsYes;
    if (!test) {
        rs.Answer = ui.message("About to print one per page . . .", MsgButtons::OKCancel, MsgIcon::None, "Printing Cards");
        if (rs.Answer == AnsCancel) return;
    }
    const CardData d = ReadCardData(rs);
    // Chosen before printing starts, because the progress window is given the number of pages. The
    // pointers lead into the loaded student list.
    std::vector<const StudentRecord*> taken;
    const auto order = StudentNameOrder(rs);
    for (std::size_t i = 0; i < order.size() && !(test && i >= 2); ++i) {
        const StudentRecord& st = (*d.students)[static_cast<std::size_t>(order[i] - 1)];
        if (deleted == AnsNo && IsTempDeleted(st)) continue;
        taken.push_back(&st);
    }
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, 1, static_cast<int>(taken.size()) + 5, 1);
    ui.setBusy(true);
    Printer& p = rs.pf.printer;
    int done = 1;
    PrintRun run(rs);   // a page a student: one PDF with no printer
    const std::string today = CardDate(rs, rs.pf.clock.today());
    for (const StudentRecord* s : taken) {
        const StudentRecord& st = *s;
        // Set anew for each student, whose page is a printout of its own.
        p.setCurrentY(2040);
        p.setFontName("Arial");
        p.setFontSize(10);
        p.setBold(false);
        p.setUnderline(true);
        // The line is left open so that the date can follow on it without the underline.
        p.printAtColumn(13, RTrim(st.Name) + " (" + st.StudentCodes + ") No. " + Five(st.Number), false);
        p.setUnderline(false);
        p.print("  -  " + today);
        p.print("");
        p.setFontName("Courier New");
        p.setFontSize(10);
        for (const std::string& line :
             {RTrim(st.Street) + "   " + RTrim(st.City) + " " + RTrim(st.State) + "  " + RTrim(st.PostalCode),
              st.Phone1 + " or " + st.Phone2 + " or " + st.Phone3 + "    Year: " + st.YearEnrolled,
              "Guardian: " + st.Guardian + " Tuition: " + FormatMoney(st.Tuition, "Currency"), "Family: " + Five(st.FamilyNo),
              "Birthday - Age: " + CardDate(rs, st.BirthDate) + " - " + st.Age + "    Grade: " + st.Grade,
              RTrim(st.Miscellaneous), MeasurementsLine(st), "Code(s): " + GetCodeDefinitions(st.StudentCodes, d.codes)})
            p.printAtColumn(12, line);
        PrintClassScheduleHeading(p);
        PrintClassList(p, st, d, 12);
        if (!EndPrintout(rs, LayoutFont::Fixed)) break;
        if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, 1, static_cast<int>(taken.size()) + 5, ++done);
    }
    run.end();
    // These pages leave no part-used card sheet, so the next laser card starts at the top.
    CardsData(rs).CardsOnSheet = 0;
    ui.setBusy(false);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    ShowOperationCompleted(rs);
}

}  // namespace

std::string CardTypeCaption(int type) {
    // The order must match the CardType values, which serve as the index. \xBD is the one-half
    // sign in Windows code page 1252, so these captions are not UTF-8.
    static const char* const captions[] = {
        "3\" x 5\" SRC Continuous Form",     "3\xBD\" x 6\" SRC Continuous Form", "3\" x 5\" SSC Continuous Form",
        "3\xBD\" x 6\" SSC Continuous Form", "3\" x 5\" SRC Laser Index Cards",  "4\" x 6\" SRC Laser Post Cards",
        "3\" x 5\" SSC Laser Index Cards",  "4\" x 6\" SSC Laser Post Cards",   "4\" x 6\" SRC - one per page",
    };
    return type >= 0 && type <= 8 ? captions[type] : "";
}

bool IsScheduleCard(int type) { return type == SscContinuous3x5 || type == SscContinuous35x6 || type == SscLaserIndex || type == SscLaserPost; }

CardColumns ColumnsOf(int type, int h) {
    // Continuous forms keep the name at column 2 whatever the nudge. On laser stock all three
    // columns move: a nudge of 2 gives 20, 32 and 95.
    if (Continuous(type)) return {2, h + 4, h + 67};
    return {h + 18, h + 30, h + 93};
}

std::pair<std::string, std::string> MessageLines(const std::string& message) {
    // A message of up to 72 characters is filled with blanks and breaks at position 72, so it
    // stays whole on the first line and the second is blank. The blank at the break is dropped.
    const std::string m = PadField(message, 140);
    const std::size_t blank = m.find_last_of(' ', 72);
    if (blank == std::string::npos) return {"", ""};
    return {m.substr(0, blank), m.substr(blank + 1)};
}

std::string CardClassText(const ClassRecord* c) {
    if (!c) return std::string(10, ' ');
    // At most 4 + 4 + 14 + 14 = 36 characters, which fits in the 40 columns between the two
    // classes of a line.
    return Trim(PadField(c->ClassNumber, 4) + PadField(c->ClassDay, 4) + PadField(c->ClassTime, 14) + PadField(c->Description, 14));
}

void CardChoiceChanged(RunState& rs) { CardsData(rs).CardsOnSheet = 0; }

bool CardsPrintClicked(RunState& rs, int type, int whom) {
    CardsState& c = CardsData(rs);
    // Clears the class of an earlier click, which would otherwise filter this run or the range run
    // that follows.
    c.CardClassNumber = 0;
    if (type == SrcPage) {
        PrintRecordPages(rs);
        return false;
    }
    if (whom == AClass) {
        const auto answer = rs.ui().inputBox("Enter the Number of the Class for which you wish to print cards.", "Cards for What Class?");
        if (!answer || answer->empty()) return false;
        const long count = CountClasses(rs);
        const long number = WholeVal(*answer, 0, 32767);
        if (number <= 0 || number > count) {
            ShowEntryProblem(rs, "There is no such Class Number.");
            c.CardClassNumber = 0;
            return false;
        }
        c.CardClassNumber = static_cast<int>(number);
    } else if (whom == OneStudentCard) {
        const auto answer = rs.ui().inputBox("Enter the Number of the Student for whom you wish to print a card.", "Card for What Student?");
        if (!answer || answer->empty()) return false;
        rs.LookupNumber = static_cast<int>(WholeVal(*answer, 0, 32767));
        // The user types a student number, but the run works with record numbers; 0 means that
        // there is no such student.
        const long k = StRecordNum(rs, rs.LookupNumber);
        if (k == 0) {
            ShowStudentNotFound(rs);
            Records(rs).NotFound = 0;
            return false;
        }
        c.OneStudentRecord = k;
    } else if (whom == RecordRange) {
        // Nothing is printed yet: CardsRangeOk starts the run once the range is entered.
        return true;
    }
    RunCards(rs, type, whom);
    return false;
}

bool CardsRangeOk(RunState& rs, int type, const std::string& from, const std::string& to) {
    const long count = static_cast<long>(LoadedStudents(rs).size());
    const long a = WholeVal(from, 0, 32767), b = WholeVal(to, 0, 32767);
    // These are places in the loaded list, not student numbers. With 40 records, 1 to 40 and 7 to
    // 7 pass, while 9 to 3 and 30 to 41 are refused.
    if (a < 1 || b < 1 || a > count || b > count || a > b) {
        ShowEntryProblem(rs, JoinLines({"You have not entered valid Record Numbers", "in chronological sequence."}));
        return false;
    }
    RunCards(rs, type, RecordRange, a, b);
    // True says that the range was valid, even when the user gave up at a later question in
    // RunCards.
    return true;
}

void LeaveCards(RunState& rs) {
    rs.Answer = rs.ui().message(
        "If you have individual cards still in the printer which have not yet been printed, click the YES button to print "
        "them and clear the printer buffer; otherwise, click NO to exit this window.",
        MsgButtons::YesNo, MsgIcon::None, "Exiting Cards");
    CardsState& c = CardsData(rs);
    // The question is asked in any case, but the answer matters just when a job is open: Yes ends
    // it normally, No drops it.
    if (c.JobOpen) {
        if (rs.Answer == AnsYes) EndCardJob(rs);
        else rs.pf.printer.killDoc();
    }
    c.JobOpen = false;
    c.CardsOnSheet = 0;
    c.CardClassNumber = 0;
}

}  // namespace quill
