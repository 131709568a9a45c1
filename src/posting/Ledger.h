#pragma once
// The account ledger of one student or family: the charges and adjustments of its ledger file
// and the payments of TRANS.DAT as the ledger window lists them (nine columns and a print line
// per row), their totals and the balance between them; and the two account-wide operations of
// the window, Change Status and Delete All Charges.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "books/ChargeRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"
#include "posting/PostingAccount.h"

namespace quill {

struct RunState;
struct TransactionRecord;

// The columns of a list row, 0 to 8: record number ("  3" / "»17"), date, category, charge,
// paid, total paid, method, reference, memo.
enum LedgerColumn { ColNumber, ColDate, ColCategory, ColCharge, ColPaid, ColTotalPaid, ColMethod, ColReference, ColMemo };
inline constexpr int LedgerColumnCount = 9;
// "»" as the list shows it (Windows-1252).
inline constexpr char PaymentMark = '\xBB';

struct LedgerRow {
    bool Payment = false;
    std::int64_t RecordNumber = 0;                  // in the ledger file, or in TRANS.DAT
    std::array<std::string, LedgerColumnCount> Columns{};
    std::string PrintLine;
};

struct LedgerListing {
    std::vector<LedgerRow> Rows;                    // charges in file order, then payments
    std::array<std::string, 21> Labels{};           // category labels 1..20 as stored; [0] empty
    Money TotalCharges;
    Money TotalPayments;
    Money Balance;
    bool ChargesTotalShown = true;   // false when the listing of a damaged ledger file was stopped
    bool Incomplete = false;         // some records could not be read, or were skipped

    // lstPrint: every row's print line, sorted by its text.
    std::vector<std::string> SortedPrintLines() const;
    // The captions of lblTotalCharges, lblTotalPayments and lblBalance.
    std::string totalChargesText() const;
    std::string totalPaymentsText() const;
    std::string balanceText() const;
};

// "yyyy-mm/dd": the text order of the Date column is the date order.
std::string LedgerDateText(DateTime d);
// "#,##0.00" padded with leading blanks to 8 characters; a longer text stays whole.
std::string LedgerMoneyText(Money m);
// The ledger word of a Method code ("Visa      ", "MstrCrd   ", ... "EFT Pay"); "" for others.
std::string LedgerMethodWord(std::int16_t method);

// A charge or adjustment row, and a payment row, as listed.
LedgerRow ChargeRow(std::int64_t recordNumber, const ChargeRecord& rec, const std::string& label);
LedgerRow PaymentRow(std::int64_t recordNumber, const TransactionRecord& rec, const std::string& label);

// The window's Rebuild: the labels of MONTHS.DAT, ListCharges (the ledger file, created empty
// when missing) and ListPayments (TRANS.DAT reopened, TransCount set). A charge whose category
// lies outside 0 to 20, or whose amount would overflow the total, is corruption: the
// "Data File Problem" question (first time) decides whether the rest is listed. A file that
// could not be read whole (a part record at its end, or no access) is said so once and the
// listing marked incomplete.
Dialogue<LedgerListing> ListLedger(RunState& s, const PostingAccount& account);
namespace ask {
// ListCharges alone, into a listing whose Labels are set: the rows and TotalCharges of the
// ledger file, with the same handling of a damaged file; its questions handed to whoever runs it.
Dialogue<> ListLedgerCharges(RunState& s, const PostingAccount& account, LedgerListing& out);
}  // namespace ask
// The listing's label of a category; "" outside 0 to 20.
std::string LedgerLabelOf(const LedgerListing& listing, int category);

// The caption of the window: "Account Ledger of " + the name first name first.
std::string LedgerCaption(const PostingAccount& a);
// "Current Tuition of " + name + ": " + the tuition in currency format.
std::string CurrentTuitionText(const PostingAccount& a);
// The income-date label: "" when IncomeDate is today, else "Income Date" + NewLine + the date.
std::string IncomeDateLabelText(RunState& s);
// The four lines of lblInfo.
std::string LedgerInfoText();
// The 20 category lines of the balance panel (BuildCategoryLines), each followed by NewLine.
Dialogue<std::string> BalancePanelText(RunState& s);

// The account a TRANS.DAT record is a payment of: student number or family number negated.
bool IsPaymentOf(const TransactionRecord& rec, const PostingAccount& a);

enum class StatusChangeOutcome {
    NoCategory,   // the first answer was empty or cancelled (the panel is hidden again)
    Stopped,      // refused or answered so that nothing changes
    Changed,      // the category's letter and balance were saved
    NotSaved,     // the account record could not be written (said so)
};
// Change Status (level 2): asks for the category, confirms a balance that will go, asks for
// the letter (P, Z, V) or "*" and an amount, saves the account and says so.
Dialogue<StatusChangeOutcome> ChangeCategoryStatus(RunState& s, PostingAccount& account);

enum class DeleteChargesOutcome { Stopped, Deleted, NotSaved };
// Delete All Charges (level 2): asks, removes the ledger file, sets every balance 0 with "V",
// then takes each payment of the account in TRANS.DAT off its category ("-"), and saves the
// account. The ledger file is kept aside until the account is saved, and put back when it
// cannot be.
Dialogue<DeleteChargesOutcome> DeleteAllCharges(RunState& s, PostingAccount& account);

}  // namespace quill
