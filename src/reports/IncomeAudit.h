#pragma once
// The audits of the income received: the transactions of one day, of one month, or between two
// transaction numbers, taken from the income ledger already read. An audit is shown in the
// ledger grid or printed: the list with a running total, a summary page by category and by
// pay method (optionally with the year-to-date income and the amounts receivable), and on
// request a deposit slip of the checks received. Each printout is made in one pass over the
// transactions.
#include <array>
#include <string>
#include <vector>

#include "common/Money.h"
#include "reports/IncomeLedger.h"

namespace quill {

struct RunState;

enum class AuditKind { Daily, Monthly, Special };

struct AuditRequest {
    AuditKind kind = AuditKind::Daily;
    std::string key;         // daily: "mm/dd/yyyy"; monthly: "01".."12"
    long first = 0, last = 0;   // special: the transaction numbers, first < last

    // Whether the audit takes transaction k of the ledger.
    bool takes(const IncomeLedger& ledger, long k) const;
    // The title shown above the grid ("Daily Audit", a new line and the date ...).
    std::string gridTitle() const;
    // The title of the printed audit and of its deposit slip.
    std::string reportTitle() const;
    std::string slipTitle() const;
};

// The transactions an audit takes, in file order.
std::vector<long> AuditRows(const IncomeLedger& ledger, const AuditRequest& request);

// The pay-method slot of a transaction's method (0..7), -1 for any other value.
int MethodSlot(int method);

// A printed audit worked out in one pass: its list lines, the sums of its summary page and,
// when asked for, the lines and totals of its deposit slip.
struct AuditPrintout {
    std::vector<std::string> lines;          // the list, each with its running total
    std::array<Money, 31> net{}, tax{};      // per category 0..30
    std::array<Money, 8> methods{};          // per pay method, tax included
    bool withToDate = false;
    std::array<Money, 31> toDate{};          // the whole file, per category
    std::array<Money, 21> receivable{};      // category balances of accounts billed on their own
    bool withSlip = false;
    std::vector<std::string> slipLines;
    Money slipChecks, slipCash;
};
AuditPrintout MakeAuditPrintout(RunState& rs, const IncomeLedger& ledger, const AuditRequest& request, bool withToDate,
                                bool withSlip);

// The summary page's lines after its heading, from the first category line to the last line
// before the footer.
std::vector<std::string> AuditSummaryLines(const IncomeLedger& ledger, const AuditPrintout& audit);

// Prints the audit (job 33): the year-to-date question at level 2, the deposit-slip question,
// the copies and font questions, then the list, the summary page and the slip, each document
// with its own header and footer. False when the user stopped it before anything printed.
// Ends with "Operation has been completed.".
bool PrintAudit(RunState& rs, const IncomeLedger& ledger, const AuditRequest& request);

}  // namespace quill
