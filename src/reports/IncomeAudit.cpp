#include "reports/IncomeAudit.h"

#include <cstdio>
#include <unordered_set>

#include "books/TransactionFile.h"
#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/PaymentEntry.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {

std::string Currency(Money m) { return FormatMoney(m, "Currency"); }

// The last n characters of a text, padded to n.
std::string LastOf(const std::string& text, std::size_t n) {
    return PadField(text.size() <= n ? text : text.substr(text.size() - n), n);
}

// The date as "mm/dd/yyyy", the form an audit's day and month are typed in.
std::string TypedDate(DateTime d) {
    const Ymd y = d.ymd();
    if (y.year < 0 || y.year > 9999) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", y.month, y.day, y.year);
        return buf;
    }
    const char buf[10] = {static_cast<char>('0' + y.month / 10), static_cast<char>('0' + y.month % 10), '/',
                          static_cast<char>('0' + y.day / 10),   static_cast<char>('0' + y.day % 10),   '/',
                          static_cast<char>('0' + y.year / 1000), static_cast<char>('0' + y.year / 100 % 10),
                          static_cast<char>('0' + y.year / 10 % 10), static_cast<char>('0' + y.year % 10)};
    return std::string(buf, sizeof buf);
}

// The month and day as "mm/dd" writes them.
std::string MonthDay(DateTime d) {
    const Ymd y = d.ymd();
    const char buf[5] = {static_cast<char>('0' + y.month / 10), static_cast<char>('0' + y.month % 10), '/',
                         static_cast<char>('0' + y.day / 10), static_cast<char>('0' + y.day % 10)};
    return std::string(buf, sizeof buf);
}

// The month as the typed date starts with it ("mm").
bool MonthIs(DateTime d, const std::string& key) {
    const int month = d.ymd().month;
    return key.size() == 2 && key[0] == '0' + month / 10 && key[1] == '0' + month % 10;
}

bool IsVoid(const TransactionFields& r) { return r.Memo.find("Void") != std::string_view::npos; }

const char* const MethodTotalLabels[8] = {
    "Total Visa Charges         ", "Total MasterCard Charges   ", "Total Discover Charges     ",
    "Total Check Receipts       ", "Total Cash Receipts        ", "Total Auto CC Payments     ",
    "Total Amer Exp Charges     ", "Total EFT Payments         ",
};

// The payment each TRANS.DAT record belongs to, taken in file order. A payment's allocations
// are appended one after another with the same payer, day, reference, whole amount and method;
// a record like them belongs to the same payment until its allocations make up the whole
// amount, so two checks alike in all of that (blank check numbers) are two payments. A voided
// allocation belongs to no payment and does not end the one around it.
class PaymentOfRecord {
public:
    // The number of the first record of record k's payment.
    long next(long k, const TransactionFields& r) {
        const Money paid = PaidByAllocation(r.Amount, r.Reserved);
        if (first_ > 0 && allocated_ < r.TotalPaid && r.Account == open_.Account && r.Method == open_.Method &&
            r.TotalPaid == open_.TotalPaid && r.Reference == open_.Reference &&
            r.PostingDate.dayNumber() == open_.PostingDate.dayNumber()) {
            allocated_ += paid;
            return first_;
        }
        first_ = k;
        open_ = r;
        allocated_ = paid;
        return first_;
    }

    // A transaction the audit leaves ends the open payment.
    void end() { first_ = 0; }

private:
    long first_ = 0;
    TransactionFields open_;
    Money allocated_;
};

// Whether an audit takes transaction k, posted on `date`. A daily or monthly audit asks the date
// alone, so transactions of one day are all taken or all left.
bool TakesOn(const AuditRequest& request, long k, DateTime date) {
    switch (request.kind) {
    case AuditKind::Daily: return TypedDate(date) == request.key;
    case AuditKind::Monthly: return MonthIs(date, request.key);
    case AuditKind::Special: return k >= request.first && k <= request.last;
    }
    return false;
}

// The same, the answers for the days asked kept (a few years of days, each in its own place):
// a day's transactions are asked about once.
class TakenTest {
public:
    explicit TakenTest(const AuditRequest& request) : request_(request) {}
    bool operator()(long k, DateTime date) {
        if (request_.kind == AuditKind::Special) return TakesOn(request_, k, date);
        const long long day = date.dayNumber();
        Known& known = known_[static_cast<std::size_t>(day) % known_.size()];
        if (!known.asked || known.day != day) known = {day, true, TakesOn(request_, k, date)};
        return known.taken;
    }

private:
    struct Known {
        long long day = 0;
        bool asked = false, taken = false;
    };
    const AuditRequest& request_;
    std::array<Known, 2048> known_{};
};

// A text added right-aligned in `width` (a longer one whole), or cut or padded to `width`.
void AppendRight(std::string& out, std::string_view text, std::size_t width) {
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(text);
}
void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    out.append(text.data(), n);
    out.append(width - n, ' ');
}

// The category balances of the accounts billed on their own added to `sums`. The records are
// large and only their balances are read: the next ones are asked of memory ahead.
template <class Rec>
void AddReceivable(std::array<Money, 21>& sums, const std::vector<Rec>& recs) {
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        if (i + kAhead < recs.size()) {
            const char* next = reinterpret_cast<const char*>(&recs[i + kAhead].CategoryBalances);
            for (std::size_t b = 0; b < sizeof recs[i].CategoryBalances; b += 64) __builtin_prefetch(next + b);
        }
        if constexpr (requires { recs[i].FamilyNo; })
            if (recs[i].FamilyNo != 0) continue;
        for (std::size_t c = 1; c <= 20; ++c) sums[c].addChecked(recs[i].CategoryBalances[c]);
    }
}

}  // namespace

int MethodSlot(int method) { return method >= 0 && method <= 7 ? method : -1; }

bool AuditRequest::takes(const IncomeLedger& ledger, long k) const {
    return kind == AuditKind::Special ? k >= first && k <= last : TakesOn(*this, k, ledger.postingDate(k));
}

std::string AuditRequest::gridTitle() const {
    switch (kind) {
    case AuditKind::Daily: return "Daily Audit\n" + key;
    case AuditKind::Monthly: return "Monthly Audit\n Month " + key;
    case AuditKind::Special: return "Special Audit\nTrans " + std::to_string(first) + " to " + std::to_string(last);
    }
    return {};
}

std::string AuditRequest::reportTitle() const {
    switch (kind) {
    case AuditKind::Daily: return "Daily Audit - " + key;
    case AuditKind::Monthly: return "Monthly Audit - Month " + key;
    case AuditKind::Special:
        return "Special Audit -- from Transaction No. " + std::to_string(first) + " to " + std::to_string(last);
    }
    return {};
}

std::string AuditRequest::slipTitle() const {
    switch (kind) {
    case AuditKind::Daily: return "Daily Deposit Slip - " + key;
    case AuditKind::Monthly: return "Monthly Deposit Slip - Month " + key;
    case AuditKind::Special:
        return "Special Deposit Slip -- from Transaction No. " + std::to_string(first) + " to " + std::to_string(last);
    }
    return {};
}

std::vector<long> AuditRows(const IncomeLedger& ledger, const AuditRequest& request) {
    std::vector<long> rows;
    TakenTest taken(request);
    for (long k = 1; k <= ledger.count(); ++k)
        if (taken(k, ledger.postingDate(k))) rows.push_back(k);
    return rows;
}

AuditPrintout MakeAuditPrintout(RunState& rs, const IncomeLedger& ledger, const AuditRequest& request, bool withToDate,
                                bool withSlip) {
    AuditPrintout out;
    out.withToDate = withToDate;
    out.withSlip = withSlip;
    Money running;
    // A check split over several categories goes on the slip once, with the whole payment; two
    // checks are two lines, however alike. Voided allocations, which belong to no payment any
    // more, are listed once per payer, reference and day.
    std::unordered_set<std::string> slipKeys;
    PaymentOfRecord payments;
    const auto file = TransactionFilePath(rs.LocationFolder);
    // One pass over the transactions adds up the sums; the lines of those taken are written
    // after it, once their payers are known (looked up together).
    struct Row {
        long k;
        Money running;
    };
    std::vector<Row> rows;
    std::vector<long> slipRows;
    TakenTest taken(request);
    constexpr long kAhead = 12;
    for (long k = 1; k <= ledger.count(); ++k) {
        // The leading fields of a transaction ahead asked of memory (every one is read once).
        if (k + kAhead <= ledger.count()) {
            const char* ahead = ledger.raw(k + kAhead).data();
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 65);
        }
        const TransactionFields r = ledger.record(k);
        auto add = [&](Money& total, Money amount) { AddAmount(rs, total, amount, file, k); };
        if (r.DamagedAmounts > 0) NoteDamagedAmount(rs, file, k);
        const bool isVoid = IsVoid(r);
        const bool takes = taken(k, r.PostingDate);
        // A payment's allocations share their day: a transaction a daily or monthly audit leaves
        // ends the payment before it, and no payment it starts reaches one the audit takes.
        long payment = 0;
        if (!isVoid) {
            if (takes || request.kind == AuditKind::Special) payment = payments.next(k, r);
            else payments.end();
        }
        const int category = r.Category >= 0 && r.Category <= 30 ? r.Category : -1;
        if (withToDate && category >= 0) add(out.toDate[static_cast<std::size_t>(category)], r.Amount);
        if (!takes) continue;

        const int slot = MethodSlot(r.Method);
        if (slot >= 0) add(out.methods[static_cast<std::size_t>(slot)], r.Amount);
        add(running, r.Amount);
        rows.push_back({k, running});
        if (category >= 0) {
            add(out.tax[static_cast<std::size_t>(category)], r.Tax);
            add(out.net[static_cast<std::size_t>(category)], r.Amount - r.Tax);
        }

        if (!withSlip) continue;
        if (slot == 4) add(out.slipCash, r.Amount);
        if (slot != 3) continue;
        const std::string key = isVoid ? "V" + Trim(ledger.payer(k).LongName) + "\x1f" + Trim(r.Reference) + "\x1f" +
                                             std::to_string(r.PostingDate.dayNumber())
                                       : "P" + std::to_string(payment);
        if (!slipKeys.insert(key).second) continue;
        add(out.slipChecks, r.TotalPaid);
        slipRows.push_back(k);
    }

    std::vector<long> numbers;
    numbers.reserve(rows.size());
    for (const Row& row : rows) numbers.push_back(row.k);
    ledger.learnPayers(numbers);
    // The category columns, cut to their last 9 characters once.
    std::array<std::string, 32> categoryTexts;
    for (int c = 0; c <= 30; ++c) categoryTexts[static_cast<std::size_t>(c)] = LastOf(ledger.categoryName(c), 9);
    categoryTexts[31] = std::string(9, ' ');
    out.lines.reserve(rows.size());
    for (const Row& row : rows) {
        const long k = row.k;
        const TransactionFields r = ledger.record(k);
        const bool isVoid = IsVoid(r);
        const PayerColumns& payer = ledger.payer(k);
        const int category = r.Category >= 0 && r.Category <= 30 ? r.Category : 31;
        std::string line;
        line.reserve(128);
        AppendRight(line, std::to_string(k), 5);
        line += "  ";
        line += MonthDay(r.PostingDate);
        line += "  ";
        if (isVoid) line.append(7, ' ');
        else AppendPadded(line, payer.Number, 7);
        line += "  ";
        AppendPadded(line, payer.Name, 15);
        line += "  ";
        line += isVoid ? categoryTexts[31] : categoryTexts[static_cast<std::size_t>(category)];
        line += "  ";
        AppendRight(line, FormatMoney(r.Amount, "#,##0.00"), 8);
        line += "  ";
        line += ledger.methodLabel(k);
        line += ' ';
        AppendPadded(line, r.Reference, 16);
        line += "  ";
        AppendPadded(line, r.Memo, 12);
        line += "  ";
        AppendRight(line, FormatMoney(row.running, "###,##0.00"), 10);
        out.lines.push_back(std::move(line));
    }
    out.slipLines.reserve(slipRows.size());
    for (long k : slipRows) {
        const TransactionFields r = ledger.record(k);
        std::string line;
        line.reserve(80);
        line += MonthDay(r.PostingDate);
        line += "  ";
        AppendPadded(line, ledger.payer(k).LongName, 23);
        line += "  ";
        AppendRight(line, FormatMoney(r.TotalPaid, "#,##0.00"), 8);
        line += "  ";
        line += ledger.methodLabel(k);
        AppendPadded(line, r.Reference, 16);
        out.slipLines.push_back(std::move(line));
    }
    if (withToDate) {
        const std::vector<StudentRecord>& students = LoadedStudents(rs);
        const std::vector<FamilyRecord>& families = LoadedFamilies(rs);
        AddReceivable(out.receivable, students);
        AddReceivable(out.receivable, families);
    }
    return out;
}

std::vector<std::string> AuditSummaryLines(const IncomeLedger& ledger, const AuditPrintout& audit) {
    std::vector<std::string> lines;
    Money netTotal, taxTotal;
    for (int c = 1; c <= 30; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // The totals hold every category, also one no longer in use that still has income here,
        // so that they agree with the income received below.
        netTotal.addChecked(audit.net[i]);
        taxTotal.addChecked(audit.tax[i]);
        const std::string& name = ledger.categoryName(c);
        if (name.find("----") != std::string::npos) continue;
        std::string line = LastOf(name, 9) + std::string(5, ' ') + RightAlign(Currency(audit.net[i]), 9) +
                           std::string(7, ' ') + RightAlign(Currency(audit.tax[i]), 6) + std::string(6, ' ') +
                           RightAlign(Currency(SumOf(audit.net[i], audit.tax[i])), 9);
        if (audit.withToDate)
            line += std::string(9, ' ') + RightAlign(Currency(audit.toDate[i]), 11) + std::string(9, ' ') +
                    RightAlign(Currency(c <= 20 ? audit.receivable[i] : Money()), 11);
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back("Totals" + std::string(7, ' ') + RightAlign(Currency(netTotal), 10) + std::string(6, ' ') +
                    RightAlign(Currency(taxTotal), 7) + std::string(5, ' ') + RightAlign(Currency(SumOf(netTotal, taxTotal)), 10));
    lines.push_back("");
    Money income;
    for (std::size_t m = 0; m < 8; ++m) {
        income.addChecked(audit.methods[m]);
        if (audit.methods[m] > Money()) lines.push_back(MethodTotalLabels[m] + RightAlign(Currency(audit.methods[m]), 9));
    }
    lines.push_back("");
    lines.push_back("Total Income              " + RightAlign(Currency(income), 10));
    if (audit.withToDate) {
        lines.push_back("");
        lines.push_back("  * = as of Printout Date below - Receivable data includes Credit Balances.");
    }
    return lines;
}

namespace {

// The footer of an audit document sits a fixed number of columns in; the user's own
// horizontal adjustment is kept for the next print job.
void FooterAtAdjustment(RunState& rs, int adjustment) {
    const int kept = rs.HorizontalNudge;
    rs.HorizontalNudge = adjustment;
    PrintFooterAndEnd(rs);
    rs.HorizontalNudge = kept;
}

// Prints the lines of a list at `column`, a new page with the title and the column line when
// the page is nearly full.
void PrintListLines(RunState& rs, const std::vector<std::string>& lines, int column, const std::string& font,
                    double size) {
    Printer& p = rs.pf.printer;
    for (const std::string& line : lines) {
        const double spaceLeft = p.scaleHeight() - p.currentY();
        p.printAtColumn(column, line);
        // (The height of a line of one line's text, a text of several lines as high as they are.)
        if (spaceLeft < 3 * (line.find('\n') == std::string::npos ? p.textHeight() : p.textHeight(line))) {
            StartLedgerPage(rs, [&] {
                return rs.ReportTitle + " - Studio " + std::to_string(rs.ActiveLocation) + " - Page " +
                       std::to_string(p.page());
            });
            p.setFontName(font);
            p.setFontSize(size);
            p.setBold(false);
        }
    }
}

}  // namespace

bool PrintAudit(RunState& rs, const IncomeLedger& ledger, const AuditRequest& request) {
    Printer& p = rs.pf.printer;
    bool withToDate = false;
    if (rs.AccessLevel == 2) {
        const int a = rs.ui().message(
            JoinLines({"The selected Audit Printout can include some additional Year-to-Date income and receivable data "
                       "that is not part of the official audit of receipts.",
                       "", "Do you want to include that information?"}),
            MsgButtons::YesNo, MsgIcon::None, "Include Additional Data?", 2);
        rs.Answer = a;
        withToDate = a == AnsYes;
    }
    const int slip = rs.ui().message("Do you want to include a Deposit Slip?", MsgButtons::YesNo, MsgIcon::None, "Daily Audit");
    rs.Answer = slip;
    if (!BeginReport(rs, 33, "Courier New", 8)) return false;

    const AuditPrintout audit = MakeAuditPrintout(rs, ledger, request, withToDate, slip == AnsYes);

    // The list.
    rs.ReportTitle = request.reportTitle();
    PrintPageHeader(rs, rs.ReportTitle);
    rs.ReportColumns =
        "No.  Date  Stud/Fam  Name . . . . .   Category     Amount  Method  Reference         Memo               Total";
    p.setBold(true);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    rs.PrintColumn = 10;
    PrintBoldLine(rs, rs.ReportColumns);
    p.setBold(false);
    PrintListLines(rs, audit.lines, 8, rs.PrintFont, rs.PrintFontSize);

    // The summary page.
    p.newPage();
    p.setBold(true);
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    p.printAtColumn(12, "Analysis and Summary of " + rs.ReportTitle + " - Studio " + std::to_string(rs.ActiveLocation));
    p.print("");
    p.printAtColumn(12, audit.withToDate ? "Category         Amount          Tax          Total            To Date*         "
                                           "Receivable*"
                                         : "Category         Amount          Tax          Total");
    p.print("");
    p.setBold(false);
    for (const std::string& line : AuditSummaryLines(ledger, audit)) {
        if (line.empty()) p.print("");
        else p.printAtColumn(12, line);
    }
    FooterAtAdjustment(rs, 6);

    if (audit.withSlip) {
        rs.ReportTitle = request.slipTitle();
        PrintPageHeader(rs, rs.ReportTitle);
        rs.ReportColumns = "            Date   Name . . .                 Amount  Reference";
        p.setBold(true);
        p.setFontName("Courier New");
        p.setFontSize(10);
        rs.PrintColumn = 12;
        PrintBoldLine(rs, rs.ReportColumns);
        p.setBold(false);
        PrintListLines(rs, audit.slipLines, 24, "Courier New", 10);
        p.print("");
        p.setBold(true);
        p.printAtColumn(12, "Total Check Receipts =     " + RightAlign(Currency(audit.slipChecks), 9));
        p.printAtColumn(12, "Total Cash Receipts =      " + RightAlign(Currency(audit.slipCash), 9));
        p.print("");
        p.printAtColumn(12, "Total Deposit =            " + RightAlign(Currency(SumOf(audit.slipChecks, audit.slipCash)), 9));
        p.setBold(false);
        FooterAtAdjustment(rs, 3);
    }
    SayDamagedAmounts(rs);
    ShowOperationCompleted(rs);
    return true;
}

}  // namespace quill
