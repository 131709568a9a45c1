#pragma once
// Printing and e-mailing the account ledger: the whole ledger or the ticked rows, on the
// printer (job 10) or as a text file in the location's "Account Ledgers" folder that goes out
// as the attachment of one e-mail.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "posting/Ledger.h"

namespace quill {

struct RunState;

// What the ledger window shows, in the list's current order.
struct LedgerReportRow {
    std::array<std::string, LedgerColumnCount> Columns{};
    std::string PrintLine;
    bool Ticked = false;
};

struct LedgerReport {
    std::string AccountTitle;        // number + " " + the stored name, trailing blanks removed
    std::vector<LedgerReportRow> Rows;
    std::string TotalCharges;        // the captions of the totals labels
    std::string TotalPayments;
    std::string Balance;
    bool Incomplete = false;         // the ledger could not be read whole

    bool anyTicked() const;
};

inline constexpr const char* LedgerHeading =
    "Date    Category        Charge        Paid  TotalPd    Reference         Memo";

// The report of a listing, rows in listing order, none ticked.
LedgerReport MakeLedgerReport(const PostingAccount& a, const LedgerListing& listing);
std::string LedgerAccountTitle(const PostingAccount& a);

// A row as printed and mailed in the whole ledger: month/day, category, charge, paid, total
// paid, reference and memo, each in its column; the method is left out.
std::string LedgerRowText(const std::array<std::string, LedgerColumnCount>& columns);
// A ticked row as printed and mailed: its print line without the "yyyy-" year, cut at 100.
std::string SelectedItemText(const std::string& printLine);
// "Total Charges = ... Total Payments = ... Current Balance = ..." (and a mark when the
// ledger could not be read whole).
std::string LedgerTotalsLine(const LedgerReport& r);

// Print Entire Ledger (PrintEntireListView): the copies and font questions, the rows in the
// list's order, the totals, the footer; "Operation has been completed.". False when the user
// stopped it at a question.
Dialogue<bool> PrintEntireLedger(RunState& s, const LedgerReport& r);

enum class SelectedLedgerOutcome { NothingTicked, Cancelled, Done };
// Print Selected Items: the ticked rows' own lines, in the list's order, and the whole
// ledger's totals. Done: the ledger window closes.
Dialogue<SelectedLedgerOutcome> PrintSelectedLedger(RunState& s, const LedgerReport& r);

// "AcctLedgerST26-09-14-2026.txt", "AcctLedgerSelectedFM108-09-14-2026.txt".
std::string LedgerTextFileName(const PostingAccount& a, bool selected, DateTime today);
// The lines of the text files.
std::vector<std::string> EntireLedgerLines(const LedgerReport& r, DateTime today);
std::vector<std::string> SelectedLedgerLines(const LedgerReport& r, DateTime today);

// How the ledger reaches the single-message sender.
struct LedgerMailer {
    // The record window's e-mail panel reads "E": the account has an address on file.
    std::function<bool()> hasAddress;
    // The account's address: the first record's first address that is not blank (whole
    // ledger) or that holds "@" (selected items); "" when none.
    std::function<std::string(bool needAt)> address;
    // SendOneEMail to the name and address with the file (relative to the location folder); its
    // window and messages are handed to whoever runs the ledger's e-mail.
    std::function<Dialogue<>(const std::string& toName, const std::string& toAddress, const std::string& attachment)> send;
};

// Where the ledger window finds the mailer of an account: the account's addresses and the
// single-message sender belong to statements, which connects this (ConnectLedgerMailer).
// Empty: no address is found.
struct LedgerMailing {
    std::function<LedgerMailer(RunState&, const PostingAccount&)> MailerFor;
};
LedgerMailing& LedgerMail(RunState& rs);

enum class LedgerMailOutcome { NoAddress, NothingTicked, Cancelled, NotWritten, Sent };
// E-Mail Entire Ledger / E-Mail Selected Items: writes the day's file (replacing one of that
// name), says where it is, and hands it to the sender.
Dialogue<LedgerMailOutcome> EMailLedger(RunState& s, const PostingAccount& a, const LedgerReport& r, bool selected,
                                        const LedgerMailer& mailer);

}  // namespace quill
