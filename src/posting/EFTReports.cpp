/*
 * Reads a day's stored EFT records back into a sorted, totalled listing and prints it, and prints
 * two fixed forms in as many copies as asked. For the listing, the typed date becomes a file date,
 * the file is read into a DailyEFTReport, and printing starts when that holds records. Both forms
 * go through PrintForm, which asks for the count, calls a layout function once per copy and ends
 * the printout after it. All layout code draws on the one printer of the run state, where font,
 * styles and position carry over from call to call, so the order of the setting and printing calls
 * matters.
 */
#include "posting/EFTReports.h"

#include <algorithm>
#include <cmath>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "posting/EFTFiles.h"

namespace quill {

namespace {

// For an answer ParseDate does not accept, the text is cut instead: "13/45/2006" gives "13/45/"
// plus "06", then "13-45-06". The result names the file to look for, so it keeps the same
// "mm-dd-yy" shape as a real date.
std::string FileDateOf(const std::string& answer) {
    // A date the program can read names its day; otherwise the first six and last two
    // characters of the answer, "/" read as "-".
    if (auto d = ParseDate(Trim(answer), true)) return FormatDate(*d, "mm-dd-yy");
    std::string a = Trim(answer);
    // Under eight characters the head and tail would overlap, and for a one-character answer
    // size() - 2 would wrap round and make substr throw, so a short answer is used whole.
    std::string d = a.size() >= 8 ? a.substr(0, 6) + a.substr(a.size() - 2) : a;
    std::replace(d.begin(), d.end(), '/', '-');
    return d;
}

void Centred(Printer& p, const std::string& text) {
    // Text wider than the page would give a negative start; it begins at the left edge instead.
    p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(text)) / 2));
    p.print(text);
}

// One line of several pieces, each with its own styles, starting at a column.
struct Piece {
    std::string text;
    bool italic = false, bold = false, underline = false;
};
// Places the first piece at the column and lets the others follow where the printer stopped; the
// flag passed with the last piece ends the line. Styles are set anew for each piece, so a piece
// does not inherit the look of the one before it.
void Pieces(Printer& p, int col, const std::vector<Piece>& pieces) {
    bool first = true;
    // The weight in force on entry is the base: a caller that has turned bold on gets the whole
    // line bold, and the same weight is put back at the end. Italic and underline are not kept,
    // they are simply off afterwards.
    const bool bold = p.bold();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& x = pieces[i];
        p.setItalic(x.italic);
        p.setBold(bold || x.bold);
        p.setUnderline(x.underline);
        const bool last = i + 1 == pieces.size();
        if (first) p.printAtColumn(col, x.text, last);
        else p.print(x.text, last);
        first = false;
    }
    p.setItalic(false);
    p.setBold(bold);
    p.setUnderline(false);
}

void Blank(Printer& p, int n = 1) {
    for (int i = 0; i < n; ++i) p.print("");
}

// The last line of a copy; the copy then ends as a printout of its own.
void CopyFooter(Printer& p, const std::string& font) {
    // Font, size, weight and slant are set here so that the footer does not depend on how the body
    // ended. Underline is not set: it relies on Pieces having switched it off. The printout itself
    // is ended by PrintForm, not here.
    p.setFontName(font);
    p.setFontSize(8);
    p.setBold(false);
    p.setItalic(false);
    Centred(p, "Printed by Quillastep");
}

// The two texts are taken by value because this is a coroutine: callers pass temporaries, and a
// reference could dangle once the question suspends it.
Dialogue<std::optional<int>> AskCopies(std::string what, std::string title) {
    const std::string prompt =
        JoinLines({"How many copies of the " + what + " do you want Quillastep to print?", "(Maximum of 50 at a time.)"});
    const auto a = co_await AskText(prompt, title);
    // A cancelled question counts as 0, so it takes the same path as an answer out of range: a
    // beep and no value.
    const int n = a ? EFTCopiesAnswer(*a) : 0;
    if (n == 0) {
        co_await Beep();
        co_return std::nullopt;
    }
    co_return n;
}

// One copy of the registration form, up to its last line.
void PrintRegistrationCopy(RunState& s, Printer& p);
// One copy of the privacy policy, up to its last line.
void PrintPrivacyCopy(RunState& s, Printer& p);

}  // namespace

// Rounding comes before the range test, halves going away from zero: "0.5" gives 1, "2.5" gives 3,
// "50.4" gives 50, while "50.5" becomes 51 and is refused as 0. Testing the double first also
// keeps a huge number from reaching the cast to int.
int EFTCopiesAnswer(const std::string& answer) {
    const double v = std::round(Val(answer));
    if (v < 1 || v > 50) return 0;
    return static_cast<int>(v);
}

// Walks the file as records of five quoted fields and builds one text line from each, adding up
// the amounts by sign. Found stays false when there is nothing to list, and the caller must test
// it before printing.
DailyEFTReport ReadDailyEFTReport(RunState& s, const std::string& answer) {
    DailyEFTReport r;
    r.FileDate = FileDateOf(answer);
    const auto path = DayFilesOf(s, ActiveEFTProcessor(s), r.FileDate).Report;
    std::error_code ec;
    // A failure to make the folder is left in ec and not acted on; a file that then cannot be read
    // counts as empty text and ends as not found.
    std::filesystem::create_directories(path.parent_path(), ec);
    TouchFile(path);
    const std::string text = ReadWholeFile(path).value_or("");
    // Four characters or fewer are too little for a record of five quoted fields, so such a file
    // counts as having no transactions.
    if (text.size() <= 4) return r;
    r.Found = true;
    QuotedReader in(text);
    while (!in.atEnd()) {
        // The five reads must stay separate declarators, which C++ evaluates from left to right.
        // As arguments of a single function call their order would be unspecified and the fields
        // could be mixed up.
        const std::string name = in.next(), holder = in.next(), key = in.next(), amount = in.next(), forText = in.next();
        const std::int64_t line = r.Count + 1;
        // An amount that cannot be read is noted with its file and record number and counts as
        // zero, so it goes into neither total. The record is still listed, with the amount as
        // found in the file, and still counted.
        const std::optional<Money> read = ReadAmountText(amount);
        if (!read) NoteDamagedAmount(s, path, line, true);
        const Money m = read.value_or(Money{});
        // The sign decides the total: 50.00 goes to Debits and -20.00 to Credits with its sign
        // kept, so Credits is a sum of negative amounts. A zero amount goes to neither.
        if (m > Money{}) AddAmount(s, r.Debits, m, path, line, true);
        else if (m < Money{}) AddAmount(s, r.Credits, m, path, line, true);
        r.Lines.push_back(name + " " + holder + " " + key + "   " + amount + "  " + forText);
        ++r.Count;
    }
    // The lines begin with the name, so sorting the finished text puts them in name order, by
    // character code.
    std::sort(r.Lines.begin(), r.Lines.end());
    return r;
}

// Nothing goes to the printer until the day has been read and found. A cancelled or blank date
// ends without a message; a day without records ends with a beep and a notice.
Dialogue<> PrintDailyEFTReport(RunState& s) {
    const std::string today = FormatDate(s.pf.clock.today(), "mm-dd-yyyy");
    const std::string prompt = JoinLines({"Enter the date of the day for which you want the report.", "", "EXAMPLE:",
                                          "   January 3, 2006", "   enter 01/03/2006", "", "The default is today."});
    const auto answer = co_await AskText(prompt, "EFT Transactions Date", today);
    if (!answer || Trim(*answer).empty()) co_return;
    const DailyEFTReport r = ReadDailyEFTReport(s, *answer);
    if (!r.Found) {
        co_await Beep();
        const std::string text = "Quillastep can find no EFT Transactions for " + *answer + " to print.";
        co_await Ask(text, MsgButtons::OK, MsgIcon::None, "EFT Report");
        co_return;
    }
    Printer& p = s.pf.printer;
    // The heading repeats the answer as it was typed, while the totals at the end show FileDate,
    // the form under which the file was looked up.
    const std::string title = "EFT Transactions Posted " + *answer;
    s.ReportTitle = title;
    co_await ask::PrintPageHeader(s, title);
    // Set after the page header, so that the list has this font whatever the header used. The
    // columns are lined up with spaces and need a fixed-pitch font.
    p.setFontName("Courier New");
    p.setFontSize(8);
    p.setBold(false);
    const std::string columns =
        std::string(static_cast<std::size_t>(std::max(0, s.HorizontalNudge + 6)), ' ') +
        "Stud/Fam Name                  Account Holder                 No.          Amnt  For . . .";
    s.PrintColumn = 1;
    PrintBoldLine(s, columns);
    for (const auto& line : r.Lines) {
        p.printAtColumn(std::max(1, s.HorizontalNudge + 7), line);
        // Tested after each line, the last one included: with less than three line heights left,
        // the next text starts a new page. A list that ends near the bottom therefore has its
        // totals on a page of their own, under the repeated heading.
        if (p.scaleHeight() - p.currentY() < 3 * p.textHeight(line)) {
            p.newPage();
            // The vertical nudge moves the start in steps of 90 printer units: a nudge of 2 gives
            // 545.
            p.setCurrentY(s.VerticalNudge * 90 + 365);
            p.setBold(true);
            p.print(title + " (cont)");
            p.print("");
            p.print(columns);
            p.setBold(false);
            p.print("");
        }
    }
    p.print("");
    p.printAtColumn(12, "Total EFT Debit Transactions Posted  " + r.FileDate + " = " + FormatMoney(r.Debits, "Currency"));
    p.print("");
    p.printAtColumn(12, "Total EFT Credit Transactions Posted " + r.FileDate + " = " + FormatMoney(r.Credits, "Currency"));
    p.print("");
    p.printAtColumn(12, "Total Transactions = " + std::to_string(r.Count));
    // Damaged amounts are reported even when the printout did not finish, since they concern the
    // stored file; the completion message depends on the footer call's answer.
    const bool printed = co_await ask::PrintFooterAndEnd(s);
    co_await ask::SayDamagedAmounts(s);
    if (printed) co_await ask::ShowOperationCompleted(s);
}

namespace {

// A form printed in the copies asked for, each a printout of its own, then the count said:
// "Finished printing <n>" and `finished`.
struct FormJob {
    // Put into the question after "How many copies of the". The texts are plain pointers, so they
    // must outlive the dialogue, as string literals do.
    const char* What;           // in the copies question
    const char* AskTitle;
    // Lays out one copy and leaves the printout open; PrintForm closes it.
    void (*PrintCopy)(RunState&, Printer&);
    // Begins with a space because it is joined directly to the number.
    const char* Finished;
    const char* FinishedTitle;
};

// The job is taken by value because the callers build it as a local and return this dialogue
// without awaiting it. Their local is gone by the time the coroutine resumes, so a reference would
// dangle.
Dialogue<> PrintForm(RunState& s, FormJob job) {
    const auto copies = co_await AskCopies(job.What, job.AskTitle);
    if (!copies) co_return;
    co_await BusyOn();
    // Ending the printout inside the loop is what makes each copy separate and lets the next
    // layout begin on a fresh page at its own start height.
    for (int c = 0; c < *copies; ++c) {
        job.PrintCopy(s, s.pf.printer);
        co_await ask::EndPrintout(s, LayoutFont::Fixed);
    }
    co_await BusyOff();
    const std::string finished = "Finished printing " + std::to_string(*copies) + job.Finished;
    co_await Ask(finished, MsgButtons::OK, MsgIcon::None, job.FinishedTitle);
}

}  // namespace

Dialogue<> PrintEFTRegistrationForm(RunState& s) {
    const FormJob job{"EFT Registration Form", "Print EFT Registration Form", &PrintRegistrationCopy,
                      " EFT Registration Forms", "EFT Operations"};
    // Not a coroutine: it hands PrintForm's dialogue straight to the caller, who awaits it.
    return PrintForm(s, job);
}

Dialogue<> PrintPrivacyPolicy(RunState& s) {
    const FormJob job{"Privacy Policy", "Print Privacy Policy", &PrintPrivacyCopy, " Privacy Policy document.",
                      "Privacy Policy"};
    return PrintForm(s, job);
}

namespace {

// Prints straight down from a fixed start height. Nothing here checks for the end of the page, so
// added lines or larger type push the footer down and have to be made up for elsewhere in the
// form.
void PrintRegistrationCopy(RunState& s, Printer& p) {
    const std::string co = "company";
    {
        p.setFontName("Arial");
        p.setFontSize(14);
        p.setBold(true);
        p.setItalic(false);
        p.setUnderline(false);
        p.setCurrentY(650);
        Centred(p, "Electronic Payment (EFT) Registration Form");
        Blank(p);
        p.setFontSize(10);
        p.setBold(false);
        // The braces fill Piece in order: text, italic, bold, underline. So the word "company" is
        // italic, the school's name bold, and a choice to be circled further down is underlined.
        Pieces(p, 5, {{"The designation \""}, {co, true}, {"\" in this agreement refers to: "},
                      {s.SchoolName, false, true}, {"."}});
        p.setFontSize(12);
        Blank(p);
        Pieces(p, 5, {{"I hereby authorize "}, {co, true}, {" to debit my "}, {"CHECKING / SAVINGS", false, false, true},
                      {" Account at the"}});
        p.printAtColumn(5, "financial institution listed below on the _____ day of each month or as follows:");
        p.printAtColumn(5, std::string(76, '_'));
        p.printAtColumn(5, "in the amount specified below for tuition payment.");
        Blank(p);
        Pieces(p, 5, {{"YES / NO", false, false, true},
                      {"  I also authorize additional withdrawals from time to time for other dance-related"}});
        p.printAtColumn(5, "expenses including, but not limited to, costumes, dancewear, recital and other fees.");
        Blank(p);
        p.printAtColumn(5, "Bank __________________________________ Account No. _____________________");
        Blank(p);
        p.printAtColumn(5, "Routing Number: (9 digits on the bottom of your check or deposit slip):");
        Blank(p);
        p.printAtColumn(5, "___ ___ ___ ___ ___ ___ ___ ___ ___");
        Blank(p);
        p.printAtColumn(5, "PRINT Name of Account Holder: __________________________________________________");
        Blank(p);
        p.printAtColumn(5, "Date of First Payment: ______________       Payment Amount: __________________");
        Blank(p);
        p.printAtColumn(5, "I understand that tuition may change when the student's class schedule changes.");
        Pieces(p, 5, {{"I understand that "}, {co, true}, {" will withdraw funds directly from my bank account as indicated above."}});
        Pieces(p, 5, {{"I understand that these payments will continue until I notify "}, {co, true}, {" to discontinue them."}});
        p.printAtColumn(5, "I understand that if I need to change this agreement, I can do so by phoning ________________.");
        Blank(p, 2);
        p.printAtColumn(5, "Signature: _____________________________");
        Blank(p);
        p.printAtColumn(5, "Date: __________________");
        Blank(p, 2);
        // printAtColumn has no styles of its own, so they are set on the printer around this line
        // and must be switched off again before the office section.
        p.setBold(true);
        p.setItalic(true);
        p.printAtColumn(5, "Please return this form with a Voided Check attached.");
        Blank(p);
        p.setBold(false);
        p.setItalic(false);
        p.setFontSize(10);
        Centred(p, "--------------- Please do not write below this line. ---------------");
        Blank(p, 2);
        p.printAtColumn(6, "for " + s.SchoolName + ": ________________________________  Date: ______________");
        Blank(p, 2);
        p.setFontSize(12);
        p.printAtColumn(10, "Student Number: ___________");
        Blank(p);
        p.printAtColumn(10, "Student Name: _______________________________");
        Blank(p, 2);
        p.printAtColumn(10, "Family Number: ____________");
        Blank(p);
        p.printAtColumn(10, "Family Name: ________________________________");
        Blank(p, 3);
        CopyFooter(p, "Courier New");
    }
}

// The text is kept as rows and printed by one loop. One row is one printed line and nothing wraps,
// so an edited sentence has to be broken again by hand.
void PrintPrivacyCopy(RunState& s, Printer& p) {
    // One byte, the middle dot of Windows-1252, not UTF-8. With the three spaces after it a bullet
    // takes four characters, which is why the continuation rows begin with four spaces.
    const std::string dot = "\xB7";
    struct Row {
        int col;
        std::vector<Piece> pieces;
        bool heading = false;
    };
    auto text = [](int col, std::string t) { return Row{col, {{std::move(t)}}}; };
    auto heading = [](std::string t) { return Row{5, {{std::move(t)}}, true}; };
    // Carries the full stop and two spaces itself, so the piece after it can begin a new sentence.
    const Piece q{"Quillastep.  ", true};
    const std::vector<Row> body = {
        text(7, "We provide this Notice to inform you of our practices regarding personally identifiable information that may be collected"),
        text(7, "by us in the course of providing services to you and your family."),
        heading("The Source of Information We May Collect"),
        text(7, "We collect by phone conversations, mail, E-Mail, web site submissions, and registration forms:"),
        text(5, dot + "   information that you provide in phone conversations, on registration forms, E-Mails, etc.;"),
        text(5, dot + "   information you provide in order to register for various classes offered by our school/studio, pay the required tuition and other fees,"),
        text(5, "    and to be placed in classes appropriate with your or your family's aptitude, background and interests."),
        heading("The Nature of the Information We May Collect"),
        text(7, "The above information may include, but is not necessarily limited to:"),
        text(5, dot + "   personal and/or business credit card data; personal checking or savings account information;"),
        text(5, dot + "   business and personal names, home and business addresses, home and business phone numbers, E-Mail address(es),"),
        text(5, "    limited medical information, emergency contacts; schools attended; background and experience; physical measurements; age."),
        heading("Why We Collect Such Information"),
        text(7, "The above information is collected in order to:"),
        text(5, dot + "   provide you and your family with the proper level of physical, dance, gymnastic (or other) instruction;"),
        text(5, dot + "   ensure that you or your family receive appropriate instructional activity commensurate with background and ability;"),
        text(5, dot + "   keep you informed of evolving policies, procedures, and activities;"),
        text(5, dot + "   collect the appropriate tuition and other required fees in a timely manner."),
        heading("How We Secure Your Information"),
        text(5, dot + "   Credit Card Identification (CID) includes name, credit card number, and expiration date.  EFT Banking Identification (EFTID)"),
        text(5, "    includes name, bank, bank routing number and bank account number.  This information is only available to management through"),
        Row{5, {{"    a special advanced Level 3 Password in our management program, "}, q, {"That password is not stored on our computer and"}}},
        text(5, "    cannot be accessed by employees."),
        Row{5, {{dot + "   CID is stored on our computer by us through our management program, "}, q, {"  The credit card number is encrypted."}}},
        text(5, "    When credit card transactions are uploaded to our processor, Smart Payment Solutions (SPS), the transmission is encrypted"),
        text(5, "    as it travels from our computer to our SPS account on the Internet.  Our policy requires us to then delete that transaction"),
        text(5, "    file, keeping only a Copy that contains encrypted account numbers.  Printouts do not include a complete Account Number."),
        Row{5, {{dot + "   EFTID is stored on our computer by us through our management program,  "}, q, {"  The checking/savings account number"}}},
        text(5, "    is encrypted.  When EFT transactions are uploaded to our processor, SPS, the transmission is encrypted as it travels from"),
        text(5, "    our computer to our SPS account on the Internet.  We then delete that transaction file, keeping only a Copy that contains"),
        text(5, "    encrypted account numbers."),
        text(5, dot + "   Other personal information is stored on our computer and can be accessed by our employees under management supervision."),
        heading("Information Sharing"),
        text(5, dot + "   We never share your personal information with commercial or other third parties for the purpose offering you any additional"),
        text(5, "    products or services.  Our client mailing list is never sold to nor traded with third parties."),
        text(5, dot + "   From time-to-time potential clients may ask us for references.  They ask us to supply the name(s) and phone number(s) of clients"),
        text(5, "    they might contact for the purpose of obtaining an objective evaluation of the quality of the instruction offered by our studio."),
        text(5, "    In these cases we may reveal your name, phone number, and how long you have been associated with our studio."),
        text(5, dot + "   If you do not wish us to provide your name or phone number to such persons, you can opt - out by filling out the appropriate form"),
        text(5, "    in our office.  We will then not provide your name or phone number to anyone."),
        heading("Information Quality"),
        text(7, "You have the ability, and in fact are encouraged, to update and keep current your personal information.  If your E-Mail or mailing"),
        text(7, "address changes, please let us know.  If you have a new telephone number, let us know.  If your bank account or savings account"),
        text(7, "or credit card information changes, we need to know that.  Thank you!"),
    };
    {
        p.setFontName("Times New Roman");
        p.setFontSize(12);
        p.setBold(true);
        p.setItalic(false);
        p.setUnderline(false);
        p.setCurrentY(650);
        Centred(p, s.SchoolName + " Privacy Policy");
        Blank(p);
        p.setFontSize(10);
        p.setBold(false);
        // A heading gets a blank line and turns bold on before Pieces, which takes that as its
        // base weight. Pieces puts back the weight it found, so bold has to be switched off here
        // or the rows below the heading would stay bold.
        for (const Row& r : body) {
            if (r.heading) {
                Blank(p);
                p.setBold(true);
            }
            Pieces(p, r.col, r.pieces);
            p.setBold(false);
        }
        Blank(p);
        p.printAtColumn(7, "Printed: " + FormatDate(s.pf.clock.today(), "Long Date"));
        Blank(p);
        CopyFooter(p, "Times New Roman");
    }
}

}  // namespace

}  // namespace quill
