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

private:
    long first_ = 0;
    TransactionFields open_;
    Money allocated_;
};

}  // namespace

int MethodSlot(int method) { return method >= 0 && method <= 7 ? method : -1; }

bool AuditRequest::takes(const IncomeLedger& ledger, long k) const {
    switch (kind) {
    case AuditKind::Daily: return TypedDate(ledger.postingDate(k)) == key;
    case AuditKind::Monthly: return MonthIs(ledger.postingDate(k), key);
    case AuditKind::Special: return k >= first && k <= last;
    }
    return false;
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
    for (long k = 1; k <= ledger.count(); ++k)
        if (request.takes(ledger, k)) rows.push_back(k);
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
    // The transactions the audit takes, in file order: found once, their payers with them.
    const std::vector<long> rows = AuditRows(ledger, request);
    ledger.learnPayers(rows);
    std::size_t nextRow = 0;
    for (long k = 1; k <= ledger.count(); ++k) {
        const TransactionFields r = ledger.record(k);
        auto add = [&](Money& total, Money amount) { AddAmount(rs, total, amount, file, k); };
        if (r.DamagedAmounts > 0) NoteDamagedAmount(rs, file, k);
        const bool isVoid = IsVoid(r);
        const long payment = isVoid ? 0 : payments.next(k, r);
        const int category = r.Category >= 0 && r.Category <= 30 ? r.Category : -1;
        if (withToDate && category >= 0) add(out.toDate[static_cast<std::size_t>(category)], r.Amount);
        if (nextRow >= rows.size() || rows[nextRow] != k) continue;
        ++nextRow;

        const PayerColumns& payer = ledger.payer(k);
        const std::string categoryText = isVoid ? std::string(9, ' ') : LastOf(ledger.categoryName(r.Category), 9);
        const std::string payerNumber = isVoid ? std::string(7, ' ') : PadField(payer.Number, 7);
        const int slot = MethodSlot(r.Method);
        if (slot >= 0) add(out.methods[static_cast<std::size_t>(slot)], r.Amount);
        add(running, r.Amount);
        out.lines.push_back(RightAlign(std::to_string(k), 5) + "  " + MonthDay(r.PostingDate) + "  " +
                            payerNumber + "  " + PadField(payer.Name, 15) + "  " + categoryText + "  " +
                            RightAlign(FormatMoney(r.Amount, "#,##0.00"), 8) + "  " + ledger.methodLabel(k) + " " +
                            PadField(r.Reference, 16) + "  " + PadField(r.Memo, 12) + "  " +
                            RightAlign(FormatMoney(running, "###,##0.00"), 10));
        if (category >= 0) {
            add(out.tax[static_cast<std::size_t>(category)], r.Tax);
            add(out.net[static_cast<std::size_t>(category)], r.Amount - r.Tax);
        }

        if (!withSlip) continue;
        if (slot == 4) add(out.slipCash, r.Amount);
        if (slot != 3) continue;
        const std::string key = isVoid ? "V" + Trim(payer.LongName) + "\x1f" + Trim(r.Reference) + "\x1f" +
                                             std::to_string(r.PostingDate.dayNumber())
                                       : "P" + std::to_string(payment);
        if (!slipKeys.insert(key).second) continue;
        add(out.slipChecks, r.TotalPaid);
        out.slipLines.push_back(MonthDay(r.PostingDate) + "  " + PadField(payer.LongName, 23) + "  " +
                                RightAlign(FormatMoney(r.TotalPaid, "#,##0.00"), 8) + "  " + ledger.methodLabel(k) +
                                PadField(r.Reference, 16));
    }
    if (withToDate) {
        for (const StudentRecord& s : LoadedStudents(rs)) {
            if (s.FamilyNo != 0) continue;
            for (std::size_t c = 1; c <= 20; ++c) out.receivable[c].addChecked(s.CategoryBalances[c]);
        }
        for (const FamilyRecord& f : LoadedFamilies(rs))
            for (std::size_t c = 1; c <= 20; ++c) out.receivable[c].addChecked(f.CategoryBalances[c]);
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
        if (spaceLeft < 3 * p.textHeight(line)) {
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
