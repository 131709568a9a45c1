/*
 * Builds calendar-year payment receipts from the transaction files of one or two school years.
 * CalendarYearSums adds up the records dated in the year by account and category, and ReceiptRun
 * picks an account's sums out of the current year and, where one is given, the second.
 * ReceiptTotals gathers the ticked categories from them; finish() must follow the last add(),
 * because Total is worked out there and not kept up on the way. The finished totals go to
 * ReceiptScreenLines or to the two page printers, which share the top and bottom of the page and
 * write through the printer held in RunState.
 */
#include "reports/TaxReceipts.h"

#include <algorithm>
#include <cmath>

#include "books/TransactionFile.h"
#include "common/DateTime.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "platform/Printer.h"
#include "posting/IncomeCategories.h"
#include "records/OtherYears.h"

namespace quill {

// ---- categories ----------------------------------------------------------------------------

ReceiptCategories ReceiptCategories::read(const std::filesystem::path& locationFolder) {
    const IncomeCategories cats = IncomeCategories::read(locationFolder);
    ReceiptCategories r;
    // Slot 0 is left empty, so that a category number from 1 to 20 is its own index.
    for (std::size_t c = 1; c <= 20; ++c) {
        // Padded first, because substr(3, 9) throws on a text shorter than three characters and
        // the screen lines count on names nine characters wide.
        r.Lines[c] = PadField(cats.Labels[c], 12);
        r.Names[c] = r.Lines[c].substr(3, 9);
        r.Kinds[c] = cats.Kinds[c];
    }
    return r;
}

// rfind from position 0 can match at the very start alone, so this is a prefix test. The range is
// checked before the number is used as an index; a number outside 1 to 20 is simply not unused.
bool ReceiptCategories::unused(int c) const {
    return c >= 1 && c <= 20 && Names[static_cast<std::size_t>(c)].rfind("--", 0) == 0;
}

bool ReceiptCategories::tuition(int c) const { return c >= 1 && c <= 20 && Kinds[static_cast<std::size_t>(c)] == "T"; }

// ---- sums ------------------------------------------------------------------------------------

namespace {

// A year of four digits as its number (a date's year is compared as "yyyy" writes it, in four
// digits at least); -1 for any other text.
int YearNumber(std::string_view calendarYear) {
    if (calendarYear.size() != 4 ||
        !std::all_of(calendarYear.begin(), calendarYear.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    // The digits weighed by place: "2024" gives 2000 + 0 + 20 + 4.
    return (calendarYear[0] - '0') * 1000 + (calendarYear[1] - '0') * 100 + (calendarYear[2] - '0') * 10 +
           (calendarYear[3] - '0');
}

// With a year number the date is compared without formatting it, which spares a string per record.
// With -1 the text itself is compared, so an empty year matches no date while a five-digit one
// still can.
bool InYear(DateTime date, int year, std::string_view calendarYear) {
    return year >= 0 ? date.ymd().year == year : FormatDate(date, "yyyy") == calendarYear;
}

}  // namespace

void CalendarYearSums::add(const TransactionRecord& r, int year, std::string_view calendarYear) {
    // A category above 20 would index past the 21 slots. These tests also stand before the map is
    // touched, because operator[] creates an entry for a new account: an account with no record in
    // the year must stay absent for account() to return nullptr.
    if (r.Account == 0 || r.Category < 1 || r.Category > 20) return;
    if (!InYear(r.PostingDate, year, calendarYear)) return;
    sums_[r.Account][static_cast<std::size_t>(r.Category)].addChecked(r.Amount);
}

CalendarYearSums CalendarYearSums::of(const std::vector<TransactionRecord>& records, std::string_view calendarYear) {
    CalendarYearSums out;
    const int year = YearNumber(calendarYear);
    for (const TransactionRecord& r : records) out.add(r, year, calendarYear);
    return out;
}

CalendarYearSums CalendarYearSums::read(RunState& rs, const std::filesystem::path& locationFolder,
                                        std::string_view calendarYear) {
    // Each record decoded in turn into one record (its strings keep their room), every amount
    // checked as it is read.
    CalendarYearSums out;
    const std::filesystem::path path = TransactionFilePath(locationFolder);
    const std::string bytes = TransactionFileBytes(locationFolder);
    // Whole division leaves out an incomplete record at the end: ten records and a few stray bytes
    // count as ten.
    const std::size_t n = bytes.size() / TransactionRecord::Length;
    const int year = YearNumber(calendarYear);
    TransactionRecord r;
    for (std::size_t i = 0; i < n; ++i) {
        const int damaged =
            TransactionRecord::decodeInto(std::string_view(bytes).substr(i * TransactionRecord::Length, TransactionRecord::Length), r);
        // The note numbers records from 1, while i starts at 0.
        if (damaged > 0) NoteDamagedAmount(rs, path, static_cast<std::int64_t>(i + 1));
        out.add(r, year, calendarYear);
    }
    return out;
}

// The pointer leads into this object's own map, so it must not be kept longer than the sums
// themselves.
const CalendarYearSums::Sums* CalendarYearSums::account(int account) const {
    auto it = sums_.find(account);
    return it == sums_.end() ? nullptr : &it->second;
}

// Called once per school year, adding to what is already there. A null `sums` adds nothing, so the
// result of account() can be passed straight in. Tuition categories go into the one Tuition figure
// and leave their own slot at zero, which keeps them from being shown as a line or counted a
// second time in finish().
void ReceiptTotals::add(const CalendarYearSums::Sums* sums, const ReceiptCategories& cats,
                        const std::array<bool, 21>& ticked) {
    if (!sums) return;
    for (int c = 1; c <= 20; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (!ticked[k]) continue;
        if (cats.tuition(c)) Tuition.addChecked((*sums)[k]);
        else Categories[k].addChecked((*sums)[k]);
    }
}

// Starts again from Tuition, so a repeated call does not double the total. It uses the same
// shown() test as the screen and the page, so the lines printed add up to Total: tuition 500, one
// category at 80 and another at -20 give 580, not 560.
void ReceiptTotals::finish() {
    Total = Tuition;
    for (int c = 1; c <= 20; ++c)
        if (shown(c)) Total.addChecked(Categories[static_cast<std::size_t>(c)]);
}

std::string Amount9(Money m) { return RightAlign(FormatMoney(m, "Currency"), 9); }

std::vector<std::string> ReceiptScreenLines(const std::string& calendarYear, const std::string& name,
                                            const ReceiptTotals& t, const ReceiptCategories& cats,
                                            const std::string& yearsNote) {
    // The amounts start in the same column on the tuition and category lines: " TUITION" and six
    // spaces make 14 characters, as do a space, a nine-character name and four spaces. Tuition is
    // listed even when it is zero.
    std::vector<std::string> lines{" ", "  Payments for Calendar Year " + calendarYear, " ", name,
                                   " TUITION" + std::string(6, ' ') + Amount9(t.Tuition)};
    for (int c = 1; c <= 20; ++c)
        if (t.shown(c))
            lines.push_back(" " + cats.Names[static_cast<std::size_t>(c)] + "    " +
                            Amount9(t.Categories[static_cast<std::size_t>(c)]));
    lines.push_back(" Total Amount Paid =  " + Amount9(t.Total));
    lines.push_back(" ");
    if (!yearsNote.empty()) lines.push_back(yearsNote);
    return lines;
}

std::optional<SecondYear> SecondYear::read(RunState& rs, const std::string& year, std::string_view calendarYear) {
    const std::filesystem::path folder = YearLocationFolder(rs, year, rs.ActiveLocation);
    std::optional<std::vector<StudentRecord>> students = ReadStudentsAt(folder);
    std::optional<std::vector<FamilyRecord>> families = ReadFamiliesAt(folder);
    // Both files are needed. If either cannot be had, the year is given up before its transactions
    // are read.
    if (!students || !families) return std::nullopt;
    SecondYear y;
    y.Year = year;
    for (const StudentRecord& s : *students) y.Students.insert(s.Number);
    for (const FamilyRecord& f : *families) y.Families.insert(f.Number);
    y.Sums = CalendarYearSums::read(rs, folder, calendarYear);
    return y;
}

// Accounts of students are keyed by their positive number. A current family number leaves out the
// current year's payments on the student's own account, but not those of the second year, when the
// student may have paid alone.
ReceiptTotals ReceiptRun::student(const StudentRecord& s) const {
    ReceiptTotals t;
    if (s.FamilyNo <= 0) t.add(Current.account(s.Number), Categories, Ticked);
    if (Second && s.Number != 0 && Second->Students.count(s.Number))
        t.add(Second->Sums.account(s.Number), Categories, Ticked);
    t.finish();
    return t;
}

ReceiptTotals ReceiptRun::family(const FamilyRecord& f) const {
    ReceiptTotals t;
    // Family accounts are keyed by the negated number: family 37 is account -37. The guard matters
    // because negating a number below zero would give a student's account.
    if (f.Number > 0) {
        t.add(Current.account(-f.Number), Categories, Ticked);
        if (Second && Second->Families.count(f.Number)) t.add(Second->Sums.account(-f.Number), Categories, Ticked);
    }
    t.finish();
    return t;
}

// ---- the printed page ------------------------------------------------------------------------

int CentredColumn(std::size_t length) {
    // Worked out in double because `length` is unsigned, and 80 - length would wrap round for a
    // heading over 80 characters. A heading of 45 gives 18.5 and one of 47 gives 17.5; both land
    // on column 18.
    const double x = (80.0 - static_cast<double>(length)) / 2.0 + 1.0;
    return static_cast<int>(std::nearbyint(x));   // the default rounding sends halves to the even side
}

namespace {

// A label: bold, not underlined, at a column or where the line stands.
void Label(Printer& p, int column, const std::string& text) {
    // The line is left open, so that a Value can follow on it. Column 0 means "carry on from where
    // the line stands".
    p.setUnderline(false);
    p.setBold(true);
    if (column > 0) p.printAtColumn(column, text, false);
    else p.print(text, false);
}

// A filled-in value: underlined, not bold.
void Value(Printer& p, const std::string& text, bool endOfLine) {
    // Underlining is switched off again afterwards so that it does not run into the next text;
    // bold stays off.
    p.setBold(false);
    p.setUnderline(true);
    p.print(text, endOfLine);
    p.setUnderline(false);
}

void Font(Printer& p, const char* name, double size, bool bold = false) {
    p.setFontName(name);
    p.setFontSize(size);
    p.setBold(bold);
    p.setUnderline(false);
}

void Blank(Printer& p, int n = 1) {
    for (int i = 0; i < n; ++i) p.print("");
}

std::string BirthdayText(const RunState& rs, DateTime d) { return " " + FormatDate(d, rs.DateFormat); }

// Steps shared by both pages: the header, the heading line and the school lines.
void PageTop(RunState& rs, const ReceiptRun& run, const std::string& heading) {
    Printer& p = rs.pf.printer;
    // Title, column line and print column are left in the shared run state, and PrintColumn is set
    // before the bold line is printed.
    rs.ReportTitle = "Official Tax Receipt for Dance Class Payments - Tax Year " + run.CalendarYear;
    PrintPageHeader(rs, rs.ReportTitle);
    Font(p, "Courier New", 12);
    rs.ReportColumns = heading;
    rs.PrintColumn = CentredColumn(heading.size());
    PrintBoldLine(rs, rs.ReportColumns);

    Font(p, "Courier New", 10);
    Label(p, 13, "Paid to: ");
    Value(p, rs.SchoolName + "   ", true);
    // Column 22 puts the address under the school's name: "Paid to: " takes nine characters from
    // column 13.
    p.setUnderline(true);
    p.printAtColumn(22, run.AddressLine1);
    p.printAtColumn(22, run.AddressLine2);
    p.setUnderline(false);
    Blank(p);
    Label(p, 13, "For: ");
    Value(p, "Supervised Children's Dance/Gymnastics/Movement Physical Activities ", true);
    Blank(p);
}

// Steps 4 to 8: the amounts, the total, the closing lines, and the end of the document.
bool PageAmounts(RunState& rs, const ReceiptRun& run, const ReceiptTotals& t, int totalColumn, bool oneYearFamily,
                 ReceiptPageStyle style) {
    // The nine-character amounts at column 47 end in column 55, as does the heading "Amount" at
    // column 50.
    Printer& p = rs.pf.printer;
    Font(p, "Courier New", 12, true);
    p.printAtColumn(30, "Category", false);
    p.printAtColumn(50, "Amount");
    Blank(p);
    p.setBold(false);
    p.printAtColumn(30, "TUITION", false);
    p.printAtColumn(47, Amount9(t.Tuition));
    for (int c = 1; c <= 20; ++c) {
        if (!t.shown(c)) continue;
        p.printAtColumn(30, run.Categories.Names[static_cast<std::size_t>(c)], false);
        p.printAtColumn(47, Amount9(t.Categories[static_cast<std::size_t>(c)]));
    }
    Blank(p, 2);
    // With a four-digit year the caption is 25 characters, so from column 18 it ends in 42 and " =
    // " in 45, clear of the amount at 47.
    p.printAtColumn(totalColumn, "Total Amount Paid in " + run.CalendarYear, false);
    p.print(" = ", false);
    p.printAtColumn(47, Amount9(t.Total));
    if (oneYearFamily) {
        Font(p, "Arial", 9);
        Blank(p, 3);
    } else {
        Blank(p);
        // The line needs the style's consent and a second year as well, since Second is null on a
        // one-year run and its Year is read here.
        if (style.compiledLine && run.Second) {
            Font(p, "Courier New", 10);
            p.printAtColumn(22, "(Compiled from Academic Years " + rs.ActiveYear + " and " + run.Second->Year + ")");
            Blank(p);
        }
        Font(p, "Arial", 9);
        Blank(p, 2);
    }
    // The clock is read once, so that date and time belong to the same moment.
    const DateTime now = rs.pf.clock.now();
    p.printAtColumn(13, "Printed for " + rs.SchoolName + rs.LocationSuffix + ", " + FormatDate(now, "Long Date") + ", " +
                            FormatDate(now, "Long Time"));
    // The result is handed up through both page printers: false when the page was dropped.
    return EndPrintout(rs, LayoutFont::Fixed);
}

}  // namespace

bool PrintStudentReceipt(RunState& rs, const ReceiptRun& run, const StudentRecord& s, const ReceiptTotals& t,
                         ReceiptPageStyle style) {
    Printer& p = rs.pf.printer;
    const std::string name = FirstNameFirst(Trim(s.Name));
    PageTop(rs, run, "Student No. " + std::to_string(s.Number) + "  -  " + name);
    Label(p, 13, "Student's Name: ");
    Value(p, name, false);
    Label(p, 0, "   Birthday: ");
    Value(p, BirthdayText(rs, s.BirthDate), true);
    Blank(p);
    Label(p, 13, "Name of Payer: ");
    // Padded so that the underline keeps its length under a short or empty name.
    Value(p, PadField(s.Guardian, 30), true);
    Blank(p, 2);
    return PageAmounts(rs, run, t, 18, false, style);
}

bool PrintFamilyReceipt(RunState& rs, const ReceiptRun& run, const FamilyRecord& f,
                        const std::vector<const StudentRecord*>& members, const ReceiptTotals& t, ReceiptPageStyle style) {
    Printer& p = rs.pf.printer;
    PageTop(rs, run, "Family No. " + std::to_string(f.Number) + "  -  " + Trim(f.MailingName));
    Label(p, 13, "Name of Family Payer: ");
    Value(p, PadField(f.MailingName, 35), true);
    Blank(p);
    Label(p, 13, "Names of Children: ");
    // The label before this left bold on. In the rows below, Value switches it off again at the
    // end of each one, so the next name prints plain.
    p.setBold(false);
    p.print("");
    for (const StudentRecord* m : members) {
        p.setUnderline(true);
        // Thirty characters from column 26 end in column 55, which keeps a long name clear of the
        // birthday label at 57. Underlining is set anew per row because Value ends by clearing it.
        p.printAtColumn(26, FirstNameFirst(Trim(m->Name)).substr(0, 30), false);
        Label(p, 57, "Birthday: ");
        Value(p, BirthdayText(rs, m->BirthDate), true);
    }
    Blank(p, style.twoYears ? 1 : 2);
    // A one-year family page takes the branch without the compiled line, whatever
    // style.compiledLine says.
    return PageAmounts(rs, run, t, style.twoYears ? 18 : 17, !style.twoYears, style);
}

}  // namespace quill
