/*
 * Keeps the transaction file in memory as raw fixed-length records, numbered from 1, and decodes
 * one whenever a cell, an exported line or a printed line is asked for. Both ways of building a
 * ledger read the category names first, then place the record bytes, then note a pay-method label
 * for each transaction. Payer names are looked up in the student and family records on demand and
 * kept by account number, so even const methods add to that store and use the RunState given at
 * loading, which must outlive the ledger. The rest divides the ledger into ranges, sorts its rows,
 * writes it as text, and prints it with a running total and page headings.
 */
#include "reports/IncomeLedger.h"

#include <algorithm>
#include <optional>
#include <random>
#include <unordered_map>

#include "books/TransactionFile.h"
#include "common/Bytes.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/IncomeCategories.h"
#include "posting/NonStudentIncome.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

constexpr const char* TabChar = "\t";

// The first n characters of a text, padded with blanks to n.
std::string Cut(std::string_view text, std::size_t n) { return PadField(text, n); }

// Right$(text, n): the last n characters, the whole text when shorter.
std::string LastChars(const std::string& text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

std::string Currency(Money m) { return FormatMoney(m, "Currency"); }

// A payer's name as the columns show it: the stored 30 characters cut or padded to n (n <= 30).
std::string PayerNameOf(std::string_view stored, std::size_t n) { return Cut(stored, n); }

}  // namespace

// The name of the account at record `k` of the loaded records (valid while they are), if there
// is one.
template <class Rec>
std::optional<std::string_view> NameAt(const std::vector<Rec>& all, long k) {
    // Record numbers count from 1, so k = 1 reads all[0]. Zero, a negative number or one past the
    // end gives no name, which the payer columns turn into "UnKnown...".
    if (k <= 0 || k > static_cast<long>(all.size())) return std::nullopt;
    return all[static_cast<std::size_t>(k - 1)].Name.view();
}

// Gives null outside 0 to 7, and noteMethods relies on that to tell a known method from an unknown
// one. The labels are all seven characters wide, which keeps the printed columns in line.
const char* MethodLabelOf(int method) {
    static const char* labels[8] = {"Visa   ", "MstrCrd", "Dscover", "Check  ", "Cash   ", "Auto CC", "AmEx   ", "EFT Pay"};
    return method >= 0 && method <= 7 ? labels[method] : nullptr;
}

const std::array<const char*, LedgerColumnCount>& LedgerHeadings() {
    static const std::array<const char*, LedgerColumnCount> h = {
        "", "No.", "Date", "Stud/Fam", "Name", "Category", "Amount", "Tax", "Method", "Total Paid", "Reference", "Memo"};
    return h;
}

namespace {

PayerColumns PayerColumnsIn(RunState& rs, int account, const std::vector<StudentRecord>* students,
                            const std::vector<FamilyRecord>* families) {
    PayerColumns p;
    // Account 0 has no record to look up. The texts are filled to the widths a found name gets: 15
    // for Name, and 7 + 16 = 23 for LongName.
    if (account == 0) {
        p.Number = "NonStud";
        p.Name = std::string(15, ' ');
        p.LongName = "NonStud" + std::string(16, ' ');
        return p;
    }
    // The sign tells the kind of account: -123 is family 123 and 123 is student 123.
    const bool family = account < 0;
    const int number = family ? -account : account;
    // "S-" or "F-" and the number in five digits (an account number has no more).
    char text[7] = {family ? 'F' : 'S', '-'};
    // Fills the digits from the right, places 6 down to 2, with leading zeros: account -123
    // becomes "F-00123". The array has no terminating null, so the assign below must give the
    // length 7.
    for (int i = 6, n = number; i >= 2; --i, n /= 10) text[i] = static_cast<char>('0' + n % 10);
    p.Number.assign(text, 7);
    // A lookup that finds nothing shows no message here: the columns say so.
    const int kept = rs.HandOverCode;
    // Set for the lookups below and put back just before the return. A return added in between
    // would leave the changed code behind for the caller.
    rs.HandOverCode = 64;
    // Uses the records handed in when there are some and otherwise asks for the loaded ones. The
    // name is a view into those records, so it is cut into strings of its own straight away.
    const std::optional<std::string_view> name =
        family ? NameAt(families ? *families : LoadedFamilies(rs), FmRecordNum(rs, number))
               : NameAt(students ? *students : LoadedStudents(rs), StRecordNum(rs, number));
    if (name) {
        p.Name = PayerNameOf(*name, 15);
        p.LongName = PayerNameOf(*name, 23);
    } else {
        p.Name = "UnKnown...";
        p.LongName = family ? std::string(15, ' ') : "UnKnown..." + std::string(13, ' ');
    }
    rs.HandOverCode = kept;
    return p;
}

}  // namespace

// For a single payer. A caller with many rows does better with learnPayers, which fetches the
// loaded records once for the whole batch.
PayerColumns GetPayerColumns(RunState& rs, int account) { return PayerColumnsIn(rs, account, nullptr, nullptr); }

IncomeLedger::IncomeLedger() = default;
IncomeLedger::IncomeLedger(IncomeLedger&&) noexcept = default;
IncomeLedger& IncomeLedger::operator=(IncomeLedger&&) noexcept = default;
IncomeLedger::~IncomeLedger() = default;

void IncomeLedger::readNames(RunState& rs) {
    // The pointer serves noteMethods and the payer lookups later on, so this method has to run
    // before any record is noted.
    rs_ = &rs;
    const IncomeCategories cats = IncomeCategories::read(rs.LocationFolder);
    for (int c = 1; c <= 20; ++c) names_[static_cast<std::size_t>(c)] = cats.Labels[static_cast<std::size_t>(c)];
    const NonStudentCategories other = NonStudentCategories::read(rs.LocationFolder);
    // The non-student categories follow the twenty income categories, with their number put before
    // the name: c = 3 fills place 23 with "23 " and the third name.
    for (int c = 1; c <= 10; ++c)
        names_[static_cast<std::size_t>(20 + c)] = std::to_string(20 + c) + " " + other.Names[static_cast<std::size_t>(c)];
}

// Stores a label number per transaction, not the text. Ranges must come in ascending order,
// because a later range starts from the label of transaction first - 1, found at index first - 2.
// Methods 3, 9, 4 are stored as 3, 3, 4; with no known method yet the entry is -1, which
// methodLabel shows as an empty text.
void IncomeLedger::noteMethods(long first, long last) {
    // A method outside the table keeps the label before it.
    std::int8_t label = first > 1 ? methods_[static_cast<std::size_t>(first - 2)] : -1;
    for (long k = first; k <= last; ++k) {
        const TransactionFields r = record(k);
        const std::int16_t m = r.Method;
        if (MethodLabelOf(m)) label = static_cast<std::int8_t>(m);
        methods_[static_cast<std::size_t>(k - 1)] = label;
        // Every amount is checked as it is read: one beyond any school's is noted as damaged.
        if (r.DamagedAmounts > 0 && rs_) NoteDamagedAmount(*rs_, TransactionFilePath(rs_->LocationFolder), k);
    }
}

IncomeLedger IncomeLedger::load(RunState& rs) {
    IncomeLedger l;
    l.readNames(rs);
    // Read straight into memory of the file's size, not cleared first, a slice at a time, each
    // slice's methods noted while its bytes are still in the processor's cache.
    constexpr std::size_t kSlice = 2048;
    const std::optional<std::int64_t> read = ReadTransactionsInSlices(
        rs.LocationFolder, kSlice,
        [&](std::size_t n) {
            // There is room for at least one record even when the file is empty. The methods are
            // sized here too, since noteMethods writes to them by index as soon as the first slice
            // is in.
            l.bytes_.reset(new char[std::max<std::size_t>(n, 1) * TransactionRecord::Length]);
            l.methods_.resize(n);
            return l.bytes_.get();
        },
        [&](long first, long last) { l.noteMethods(first, last); });
    // The room was made for the n announced at the start, while the count follows what was
    // reported as read; the methods are resized so that both agree.
    if (read) {
        l.count_ = static_cast<long>(*read);
        l.methods_.resize(static_cast<std::size_t>(*read));
    }
    return l;
}

// Encodes the records into the same byte layout that load reads, so every other method works alike
// on both. Record i lands at i times the record length and becomes transaction i + 1; an encoded
// record must not be longer than that length.
IncomeLedger IncomeLedger::fromRecords(RunState& rs, const std::vector<TransactionRecord>& records) {
    IncomeLedger l;
    l.readNames(rs);
    l.bytes_.reset(new char[std::max<std::size_t>(records.size(), 1) * TransactionRecord::Length]);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string raw = records[i].encode();
        std::copy(raw.begin(), raw.end(), l.bytes_.get() + i * TransactionRecord::Length);
    }
    l.count_ = static_cast<long>(records.size());
    // Must come before noteMethods, which writes by index. With no records the range is 1 to 0 and
    // its loop does not run.
    l.methods_.resize(records.size());
    l.noteMethods(1, l.count_);
    return l;
}

// Decodes just the date, the first field of the record, which keeps a pass that asks for dates
// alone cheap.
DateTime IncomeLedger::postingDate(long k) const {
    FieldReader r(raw(k), TransactionRecord::Length, '\0');
    DateTime d;
    r.date(d);
    return d;
}

// Fills the payer store for a batch of rows before their lines are written. Several transactions
// of one account cost a single lookup, and accounts already known are skipped.
void IncomeLedger::learnPayers(const std::vector<long>& rows) const {
    const std::vector<StudentRecord>* students = nullptr;
    const std::vector<FamilyRecord>* families = nullptr;
    // Room for as many payers as there can be (an account number is 16 bits).
    payers_.reserve(payers_.size() + std::min<std::size_t>(rows.size(), 65536));
    for (long k : rows) {
        const int account = record(k).Account;
        const auto [it, fresh] = payers_.try_emplace(account);
        if (!fresh) continue;
        // The student records are fetched at the first new student account and the family records
        // at the first new family account, so a batch without families never asks for them.
        if (account > 0 && !students) students = &LoadedStudents(*rs_);
        if (account < 0 && !families) families = &LoadedFamilies(*rs_);
        it->second = PayerColumnsIn(*rs_, account, students, families);
    }
}

// Falls back to a single lookup for an account that learnPayers has not met, and keeps the result.
// The key is the signed account, so student 12 and family 12 stay apart.
const PayerColumns& IncomeLedger::payer(long k) const {
    const int account = record(k).Account;
    auto it = payers_.find(account);
    if (it == payers_.end()) it = payers_.emplace(account, GetPayerColumns(*rs_, account)).first;
    return it->second;
}

const std::string& IncomeLedger::methodLabel(long k) const {
    static const std::array<std::string, 9> labels = [] {
        std::array<std::string, 9> a{};
        for (int m = 0; m < 8; ++m) a[static_cast<std::size_t>(m + 1)] = MethodLabelOf(m);
        return a;
    }();
    // The label numbers run from -1 to 7 and the table from 0 to 8, hence the shift by one: -1
    // gives the empty text and 3 gives labels[4], "Check  ".
    return labels[static_cast<std::size_t>(methods_[static_cast<std::size_t>(k - 1)] + 1)];
}

// A category outside 0 to 30 gives a static empty text, so the returned reference stays valid.
// Records can carry such numbers, and callers pass them in unchecked.
const std::string& IncomeLedger::categoryName(int category) const {
    static const std::string none;
    return category >= 0 && category <= 30 ? names_[static_cast<std::size_t>(category)] : none;
}

std::string IncomeLedger::cell(long k, int column) const {
    const TransactionFields r = record(k);
    switch (column) {
    case ColPayer:
    case ColStudFam: return payer(k).Number;
    // SortRowsByColumn compares these texts, and the padding makes them sort as numbers up to five
    // digits: "    9" comes before "   10". The year-first date below sorts in time order for the
    // same reason.
    case ColNo: return RightAlign(std::to_string(k), 5);
    case ColDate: return FormatDate(r.PostingDate, "yyyy-mm-dd");
    case ColName: return payer(k).Name;
    case ColCategory: return categoryName(r.Category);
    // The stored amount includes the tax, so the column shows the difference: 107.00 with 7.00 tax
    // appears as 100.00, with the 7.00 in its own column.
    case ColAmount: return Currency(r.Amount - r.Tax);
    case ColTax: return Currency(r.Tax);
    case ColMethod: return methodLabel(k);
    case ColTotalPaid: return Currency(r.TotalPaid);
    case ColReference: return Cut(r.Reference, 16);
    case ColMemo: return Cut(r.Memo, 12);
    default: return {};
    }
}

// The column order must match the headings in masterClipboardText. The column headed "No." there
// holds the payer's number; the transaction number k is not exported.
SheetRow IncomeLedger::exportRow(long k) const {
    const TransactionFields r = record(k);
    const PayerColumns& p = payer(k);
    return SheetRow(SheetTab)
        .number(FormatDate(r.PostingDate, "yyyy-mm-dd"))
        .text(p.Number)
        .text(p.Name)
        .text(categoryName(r.Category))
        .number(Currency(r.Amount - r.Tax))
        .number(Currency(r.Tax))
        .text(" " + methodLabel(k))
        .number(Currency(r.TotalPaid))
        .text(" " + Cut(r.Reference, 16))
        .text(Cut(r.Memo, 12));
}

std::string IncomeLedger::exportLine(long k) const { return exportRow(k).str(); }

std::string IncomeLedger::exportText() const {
    std::string out;
    // The 120 characters a line are an estimate to save regrowing; longer lines still fit. An
    // empty ledger gives an empty text.
    out.reserve(static_cast<std::size_t>(count()) * 120);
    for (long k = 1; k <= count(); ++k) {
        out += exportLine(k);
        out += NewLine;
    }
    return out;
}

// Unlike exportText, this starts with a heading line and adds a tab after the last column of every
// line, the headings included.
std::string IncomeLedger::masterClipboardText() const {
    std::string out;
    out.reserve(static_cast<std::size_t>(count() + 1) * 120);
    for (const char* h : {"Date", "No.", "Name", "Category", "Amount", "Tax", "Pay Method", "Total Paid", "Reference", "Memo"}) {
        out += h;
        out += TabChar;
    }
    out += NewLine;
    for (long k = 1; k <= count(); ++k) {
        out += exportLine(k);
        out += TabChar;
        out += NewLine;
    }
    return out;
}

// Category 0 means the master ledger, which prints the amount without tax and the tax beside it. A
// category ledger prints the whole amount, tax included. The running total is printed as the
// caller passes it.
std::string IncomeLedger::printedLine(long k, int category, Money runningTotal) const {
    const TransactionFields r = record(k);
    std::string categoryText = LastChars(categoryName(r.Category), 9);
    std::string payerNumber = payer(k).Number;
    const bool master = category == 0;
    // A voided transaction shows neither payer nor category in the master ledger. Blanks of the
    // same widths, 9 and 7, hold the places so that the columns after them stay in line.
    if (master && r.Memo.find("Void") != std::string_view::npos) {
        categoryText = std::string(9, ' ');
        payerNumber = std::string(7, ' ');
    }
    std::string line = RightAlign(std::to_string(k), 5) + "  " + FormatDate(r.PostingDate, "mmm-dd") + "  " +
                       payerNumber + "  " + categoryText + "  ";
    if (master) {
        line += RightAlign(FormatMoney(r.Amount - r.Tax, "#,##0.00"), 8) + "  " + RightAlign(FormatMoney(r.Tax, "#0.00"), 5) +
                "   " + methodLabel(k) + "  ";
    } else {
        line += RightAlign(FormatMoney(r.Amount, "#,##0.00"), 8) + "  " + methodLabel(k) + " ";
    }
    line += Cut(r.Reference, 16) + "  " + Cut(r.Memo, 12) + "  " + RightAlign(FormatMoney(runningTotal, "###,##0.00"), 10);
    return line;
}

// Five ranges of equal size, and a sixth that runs to the last transaction and takes up the
// rounding. For 100 transactions the size is 17: 1 to 17, 18 to 34 and so on to 69 to 85, then 86
// to 100. For none, all six are 1 to 0, which is empty.
std::array<LedgerRange, 6> DisplayRanges(long count) {
    // count / 6 to the nearest whole number, a half to the even neighbour.
    long s = count / 6;
    const long rest = count % 6;
    // The remainder is compared with half of six in whole numbers. Both 9 / 6 = 1.5 and 15 / 6 =
    // 2.5 give 2.
    if (rest * 2 > 6 || (rest * 2 == 6 && s % 2 == 1)) ++s;
    std::array<LedgerRange, 6> r{};
    for (int k = 0; k < 5; ++k) r[static_cast<std::size_t>(k)] = {k * s + 1, (k + 1) * s};
    r[5] = {5 * s + 1, count};
    return r;
}

void SortRowsByColumn(const IncomeLedger& ledger, std::vector<long>& rows, int column) {
    // An unknown column leaves the rows in the order they came.
    if (column < 0 || column >= LedgerColumnCount) return;
    // Each row's key is made once; the order of equal keys is kept.
    std::vector<std::pair<std::string, long>> keyed;
    keyed.reserve(rows.size());
    for (long k : rows) keyed.emplace_back(ToUpper1252(ledger.cell(k, column)), k);
    // Compares the keys alone. Comparing whole pairs would order equal keys by transaction number
    // and lose the order of an earlier sort.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
}

int DrawIncomeFileNumber(std::uint64_t seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // Maps the draw to 1 to 9000: 0.0 gives 1 and 0.5 gives 4501. The same seed gives the same
    // number again.
    return static_cast<int>(9000 * uniform(gen)) + 1;
}

std::string IncomeFileName(int n) { return "Inc" + std::to_string(n) + ".txt"; }

bool WriteIncomeTextFile(const IncomeLedger& ledger, const std::filesystem::path& locationFolder, int n) {
    return WriteFileAtomic(locationFolder / IncomeFileName(n), ledger.exportText());
}

namespace {

void PrintCentredBold(Printer& p, const std::string& text) {
    p.setBold(true);
    // A text wider than the page starts at the left edge instead of at a negative position. Bold
    // stays on afterwards, so the caller has to switch it off.
    p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(text)) / 2));
    p.print(text);
}

// The title of a continuation page of the printed master or category ledger.
std::string LedgerPageTitle(RunState& rs, const IncomeLedger& ledger, int category) {
    const std::string studio = "- Studio " + std::to_string(rs.ActiveLocation);
    const int page = rs.pf.printer.page();
    return category == 0 ? "Master Income Ledger " + studio + " - Page " + std::to_string(page)
                         : ledger.categoryName(category) + " Income Ledger " + studio + " - Page" + std::to_string(page);
}

}  // namespace

void ShowFontConfigurationProblem(RunState& rs) {
    rs.ui().message("The current font configuration is not valid.", MsgButtons::OK, MsgIcon::None, "Print Problem");
}

// The title is a function because it is worked out after newPage, so a page number in it is that
// of the new page. The column line comes from rs.ReportColumns, which must already be set. Callers
// set their own font, size and weight again before going on with the list.
void StartLedgerPage(RunState& rs, const std::function<std::string()>& title) {
    Printer& p = rs.pf.printer;
    p.newPage();
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    PrintCentredBold(p, title());
    p.setBold(false);
    p.print("");
    PrintBoldLine(rs, rs.ReportColumns);
}

bool PrintIncomeLedger(RunState& rs, const IncomeLedger& ledger, long from, long to, int category) {
    Printer& p = rs.pf.printer;
    if (rs.PrintFontSize == 0 || rs.PrintFontSize > 10) {
        rs.ui().beep();
        ShowFontConfigurationProblem(rs);
    }
    // The one place that returns false; nothing has been printed yet.
    if (!BeginReport(rs, 32, "Courier New", 8)) return false;
    if (category != 0) {
        rs.ReportTitle = ledger.categoryName(category) + " Income Ledger";
        if (rs.PrintFontSize == 0) {
            rs.ui().beep();
            ShowFontConfigurationProblem(rs);
        } else {
            PrintPageHeader(rs, rs.ReportTitle);
            rs.ReportColumns = "No.  Date  Stud/Fam  Category     Amount  Method  Reference         Memo               Total";
            p.setBold(true);
            p.setFontName(rs.PrintFont);
            p.setFontSize(rs.PrintFontSize);
            rs.PrintColumn = 12;
            PrintBoldLine(rs, rs.ReportColumns);
        }
    } else {
        rs.ReportTitle = "Master Income Ledger";
        PrintPageHeader(rs, rs.ReportTitle);
        p.setFontName(rs.PrintFont);
        p.setFontSize(rs.PrintFontSize);
        rs.ReportColumns =
            "        No.  Date    S/F No.  Category     Amount    Tax   Method   Reference         Memo               Total";
        p.setBold(true);
        p.setCurrentX(700);
        rs.PrintColumn = 3;
        PrintBoldLine(rs, rs.ReportColumns);
    }
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    p.setBold(false);
    Money running;
    const auto file = TransactionFilePath(rs.LocationFolder);
    // Limits the range to the ledger: a start of 0 becomes 1, and an end past the last transaction
    // stops there. A start beyond the end prints no lines.
    for (long k = std::max(1L, from); k <= std::min(to, ledger.count()); ++k) {
        if (!ledger.printedIn(k, category)) continue;
        const TransactionFields r = ledger.record(k);
        if (r.DamagedAmounts > 0) NoteDamagedAmount(rs, file, k);
        // Adds up just the transactions printed here, tax included, so a printout starting at
        // transaction 101 begins its total there and not with the income before it.
        AddAmount(rs, running, r.Amount, file, k);
        const std::string line = ledger.printedLine(k, category, running);
        // Measured before the line is printed, so the test for three lines below means that fewer
        // than two lines' height is left after it. The new page is then started with its headings.
        const double spaceLeft = p.scaleHeight() - p.currentY();
        p.setCurrentX(700);
        p.print(line);
        if (spaceLeft < 3 * p.textHeight(line)) {
            StartLedgerPage(rs, [&] { return LedgerPageTitle(rs, ledger, category); });
            p.setFontName(rs.PrintFont);
            p.setFontSize(rs.PrintFontSize);
            p.setBold(false);
        }
    }
    // Damaged amounts are reported whether or not the job ended normally, but the completion
    // message depends on it. The result is true in both cases, since printing had begun.
    const bool done = PrintFooterAndEnd(rs);
    SayDamagedAmounts(rs);
    if (done) ShowOperationCompleted(rs);
    return true;
}

// Prints the rows in the order given, so a sorted or filtered grid comes out as it stands, without
// a running total.
void PrintLedgerAsDisplayed(RunState& rs, const IncomeLedger& ledger, const std::vector<long>& rows,
                            const std::string& title) {
    Printer& p = rs.pf.printer;
    rs.ReportTitle = title;
    PrintPageHeader(rs, title);
    p.setFontName("Courier New");
    p.setFontSize(8);
    p.setBold(false);
    for (long k : rows) {
        std::string line = "     ";
        // Relies on the column constants from ColNo to ColMemo being consecutive and in printing
        // order; a column added between them is printed as well.
        for (int c = ColNo; c <= ColMemo; ++c) line += ledger.cell(k, c) + "  ";
        p.print(line);
    }
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
}

}  // namespace quill
