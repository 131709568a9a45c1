/*
 * Lists an account's ledger and makes two corrections to it: changing a category's status and
 * deleting all charges. Charges come from the account's own ledger file, while payments are picked
 * by account number out of the transactions file that accounts share. Both become rows and totals
 * in one LedgerListing, charges first, and the balance is the difference. The corrections need
 * access level 2, ask before they discard balances, and save through SaveAccountCategories.
 * Failures are told to the user and come back as an outcome.
 */
#include "posting/Ledger.h"

#include <algorithm>
#include <system_error>

#include "books/LedgerFiles.h"
#include "books/TransactionRecord.h"
#include "books/TransactionFile.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/IncomeCategories.h"
#include "posting/PaymentEntry.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"

namespace quill {

namespace {

std::string Cur(Money m) { return FormatMoney(m, "Currency"); }

// A category from a damaged record can be any number, so one outside 0 to 20 gives an empty label
// instead of reading past the array.
std::string Label(const std::array<std::string, 21>& labels, int category) {
    if (category < 0 || category > 20) return {};
    return labels[static_cast<std::size_t>(category)];
}

// The account number of a raw TRANS.DAT record, read without decoding the rest.
std::int16_t RawAccount(const std::string& raw) {
    // The account is a signed 16-bit number at offsets 8 and 9, low byte first: bytes 2C 01 give
    // 300. A record too short to hold it gives 0, which EachPaymentOf matches to no account.
    if (raw.size() < 10) return 0;
    const auto lo = static_cast<unsigned char>(raw[8]);
    const auto hi = static_cast<unsigned char>(raw[9]);
    return static_cast<std::int16_t>(lo | (hi << 8));
}

Dialogue<> SayNotReadWhole(std::string fileName) {
    const std::string text = JoinLines({"Quillastep could not read all of " + fileName + ".", "",
                                        "The ledger shows what could be read; its totals are incomplete."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Warning, "Ledger File Problem");
}

// The payments of the account in TRANS.DAT, in record order; false when the file could not be
// read whole (TransCount is set as far as it could be read).
template <class Fn>
bool EachPaymentOf(RunState& s, const PostingAccount& a, Fn&& fn) {
    // When there are no records to walk, the answer rests on the open alone: an outcome without a
    // problem counts as whole, and fn is not called.
    const FileOutcome out = OpenTransFile(s);
    bool whole = true;
    const std::optional<std::vector<std::string>> raws = out ? ReadKeptTransactions(s, whole) : std::nullopt;
    if (!raws) return out.problem == FileProblem::None;
    const std::filesystem::path& path = KeptTransFilePath(s);
    const std::int16_t account = a.transAccount();
    // Counts the skipped records too, so k is the 1-based position in the file. Rows show this
    // number and damage notes refer to it.
    std::int64_t k = 0;
    for (const std::string& raw : *raws) {
        ++k;
        // Comparing the raw account first spares decoding the records of other accounts. It also
        // means damage is noted just for the account being listed.
        if (account == 0 || RawAccount(raw) != account) continue;
        int damaged = 0;
        const TransactionRecord rec = TransactionRecord::decode(raw, damaged);
        // A record with a damaged amount is noted but still handed on, so it appears as a row.
        if (damaged > 0) NoteDamagedAmount(s, path, k);
        fn(k, rec);
    }
    return whole;
}

}  // namespace

// Sorts copies of the print lines as text, leaving Rows in file order. Lines begin with year,
// month and day, so text order is date order. On the same date and label a charge comes before a
// payment, because the space after its label sorts before the payment's dash.
std::vector<std::string> LedgerListing::SortedPrintLines() const {
    std::vector<std::string> lines;
    lines.reserve(Rows.size());
    for (const auto& r : Rows) lines.push_back(r.PrintLine);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Empty once the user has declined to go on with a damaged charges file, since the sum then stops
// partway.
std::string LedgerListing::totalChargesText() const { return ChargesTotalShown ? Cur(TotalCharges) : std::string(); }
std::string LedgerListing::totalPaymentsText() const { return Cur(TotalPayments); }
std::string LedgerListing::balanceText() const { return Cur(Balance); }

// Gives 2026-09/14 for September 14, 2026. SortedPrintLines depends on the year coming first and
// on the fixed width.
std::string LedgerDateText(DateTime d) { return FormatDate(d, "yyyy-mm") + "/" + FormatDate(d, "dd"); }

// Eight places fit 1,234.50 exactly, and 45.00 gets three leading spaces, so decimal points line
// up in the print lines.
std::string LedgerMoneyText(Money m) { return RightAlign(FormatMoney(m, "#,##0.00"), 8); }

// Methods index the table from 0 to 7, and a number outside it gives an empty word. The order of
// the words must match the stored numbers.
std::string LedgerMethodWord(std::int16_t method) {
    static const char* words[] = {"Visa      ", "MstrCrd   ", "Discover  ", "Check     ",
                                  "Cash      ", "Auto CCPay", "AmEx",       "EFT Pay"};
    if (method < 0 || method > 7) return {};
    return words[method];
}

// The 43 spaces stand where a payment has its amounts and reference. After the label a charge uses
// 3 + 8 + 43 = 54 places before the memo, and a payment uses 1 + 14 + 8 + 1 + 8 + 4 + 16 + 2 = 54,
// so the memos line up. Change a width in one and the other must follow.
LedgerRow ChargeRow(std::int64_t recordNumber, const ChargeRecord& rec, const std::string& label) {
    LedgerRow r;
    r.RecordNumber = recordNumber;
    r.Columns[ColNumber] = " " + std::to_string(recordNumber);
    r.Columns[ColDate] = LedgerDateText(rec.ChargeDate);
    r.Columns[ColCategory] = label;
    r.Columns[ColCharge] = LedgerMoneyText(rec.Amount);
    r.Columns[ColMemo] = PadField(rec.Description, 16);
    r.PrintLine = r.Columns[ColDate] + "  " + label + "   " + r.Columns[ColCharge] + std::string(43, ' ') +
                  r.Columns[ColMemo];
    return r;
}

// Charges and payments are numbered separately, each from 1 in its own file, so PaymentMark in
// front of the number tells payment 12 from charge 12. The method word goes to its column but not
// to the print line.
LedgerRow PaymentRow(std::int64_t recordNumber, const TransactionRecord& rec, const std::string& label) {
    LedgerRow r;
    r.Payment = true;
    r.RecordNumber = recordNumber;
    r.Columns[ColNumber] = std::string(1, PaymentMark) + std::to_string(recordNumber);
    r.Columns[ColDate] = LedgerDateText(rec.PostingDate);
    r.Columns[ColCategory] = label;
    r.Columns[ColPaid] = LedgerMoneyText(rec.Amount);
    r.Columns[ColTotalPaid] = LedgerMoneyText(rec.TotalPaid);
    r.Columns[ColMethod] = LedgerMethodWord(rec.Method);
    r.Columns[ColReference] = PadField(rec.Reference, 16);
    r.Columns[ColMemo] = PadField(rec.Memo, 12);
    r.PrintLine = r.Columns[ColDate] + "  " + label + "-" + std::string(14, ' ') + r.Columns[ColPaid] + " " +
                  r.Columns[ColTotalPaid] + "    " + r.Columns[ColReference] + "  " + r.Columns[ColMemo];
    return r;
}

// Account 0 means no account, so two zeros must not count as a match.
bool IsPaymentOf(const TransactionRecord& rec, const PostingAccount& a) {
    return rec.Account != 0 && rec.Account == a.transAccount();
}

// Rows end up as charges in file order followed by payments in file order. A file that cannot be
// read whole marks the listing Incomplete but does not stop it. The account is held by reference
// across the questions, so it must outlive the call.
Dialogue<LedgerListing> ListLedger(RunState& s, const PostingAccount& a) {
    LedgerListing out;
    const IncomeCategories cats = IncomeCategories::read(s.LocationFolder);
    // Slot 0 is left empty, so a record with category 0 is listed without a label.
    for (int i = 1; i <= 20; ++i) out.Labels[static_cast<std::size_t>(i)] = cats.Labels[static_cast<std::size_t>(i)];
    co_await ask::ListLedgerCharges(s, a, out);

    // ListPayments.
    const bool transWhole = EachPaymentOf(s, a, [&](std::int64_t n, const TransactionRecord& rec) {
        AddAmount(s, out.TotalPayments, rec.Amount, KeptTransFilePath(s), n);
        out.Rows.push_back(PaymentRow(n, rec, Label(out.Labels, rec.Category)));
    });
    if (!transWhole) {
        out.Incomplete = true;
        co_await SayNotReadWhole(std::string(TransactionRecord::FileName));
    }
    // Charges of 120.00 and payments of 45.00 leave 75.00, and a negative balance is a credit.
    // Both totals must be complete by this point.
    out.Balance = SumOf(out.TotalCharges, -out.TotalPayments);
    // Comes after both files have been read, so damage noted in either is already recorded.
    co_await ask::SayDamagedAmounts(s);
    co_return out;
}

// The file belongs to one account, so no account check is needed here. Rows and totals are added
// to the caller's listing, and what was gathered before a stop stays in it.
Dialogue<> ask::ListLedgerCharges(RunState& s, const PostingAccount& a, LedgerListing& out) {
    LedgerFile ledger(s.LocationFolder, a.Kind, a.Number);
    std::vector<std::string> raws;
    const bool whole = ledger.readRaws(raws);
    if (!whole) {
        out.Incomplete = true;
        co_await SayNotReadWhole(ledger.path().filename().string());
    }
    int problems = 0;
    std::int64_t k = 0;
    for (const std::string& raw : raws) {
        ++k;
        int damaged = 0;
        const ChargeRecord rec = ChargeRecord::decode(raw, damaged);
        if (damaged > 0) NoteDamagedAmount(s, ledger.path(), k);
        // The sum is tried before it is kept. If it would overflow, TotalCharges stays as it was
        // and the record is treated as corrupt, like one with a category outside 0 to 20.
        std::optional<Money> sum = out.TotalCharges.checkedAdd(rec.Amount);
        if (rec.Category < 0 || rec.Category > 20 || !sum) {
            out.Incomplete = true;
            co_await Beep();
            // The question is asked for the first bad record alone; later ones just beep, so a
            // badly damaged file does not bring up a dialogue for each.
            if (problems++ == 0) {
                const std::string who = std::string(a.isFamily() ? "Fm" : "St") + std::to_string(a.Number);
                const std::string text = JoinLines({"Quillastep has detected serious corruption in the " + who +
                                                        " charges data file.  Some or all of the charges may be damaged.",
                                                    "",
                                                    "Do you want Quillastep to try to display the charges in this ledger?  Be aware that "
                                                    "because of the corruption this may not be possible."});
                const Reply reply = co_await Ask(
                    text,
                    MsgButtons::YesNo, MsgIcon::Error, "Data File Problem");
                if (reply != Reply::Yes) {
                    // Rows already listed remain, and the caller still goes on to the payments.
                    out.ChargesTotalShown = false;
                    break;
                }
                co_await Beep();
                co_await Ask(
                    "Quillastep will check each posted charge.  It will then display the portion of the charges data "
                    "file that it can.  Most probably, because of the corruption, some or all of the charges will make "
                    "no sense.  If that is the case, you should write down the charges that you can decipher, then "
                    "click the button to delete all charges.  That will clear the ledger.  You will then need to "
                    "re-enter the charges for this account.",
                    MsgButtons::OK, MsgIcon::Warning, "Data File Problem");
            } else {
                co_await Beep();
            }
            // The bad record gets no row and adds nothing to the total, but k has moved on, so
            // later rows keep their true record numbers.
            continue;
        }
        out.TotalCharges = *sum;
        out.Rows.push_back(ChargeRow(k, rec, Label(out.Labels, rec.Category)));
    }
}

std::string LedgerLabelOf(const LedgerListing& listing, int category) { return Label(listing.Labels, category); }

std::string LedgerCaption(const PostingAccount& a) { return "Account Ledger of " + a.payerName(); }

std::string CurrentTuitionText(const PostingAccount& a) {
    return "Current Tuition of " + a.payerName() + ": " + Cur(a.Tuition);
}

// Empty when the income date cannot be parsed or is today, so the label speaks up just for a
// differing date. The comparison ignores the time of day.
std::string IncomeDateLabelText(RunState& s) {
    auto d = ParseDate(Trim(s.IncomeDate));
    if (!d || d->dateOnly() == s.pf.clock.today().dateOnly()) return {};
    return "Income Date\r\n" + FormatDate(*d, s.DateFormat);
}

std::string LedgerInfoText() {
    return JoinLines({"Double-click a transaction", "to change it.", "Right-click anyplace", "to display calculator."});
}

// The category lines are rebuilt first because the loop reads them from the posting state. Each of
// the 20 lines ends in a line break, the last included.
Dialogue<std::string> BalancePanelText(RunState& s) {
    co_await ask::BuildCategoryLines(s);
    std::string text;
    for (int i = 1; i <= 20; ++i) text += Posting(s).CategoryLines[static_cast<std::size_t>(i)] + "\r\n";
    co_return text;
}

// Edits the caller's account in place, and a change there is not final until the save near the end
// succeeds. Every exit before the edit leaves the account untouched.
Dialogue<StatusChangeOutcome> ChangeCategoryStatus(RunState& s, PostingAccount& a) {
    if (s.AccessLevel != 2) {
        co_await ask::ShowLevel2Required();
        co_return StatusChangeOutcome::Stopped;
    }
    const std::string title = "Change A Category Status";
    const std::string message = JoinLines({"Enter the Category Number of the category", "whose status you wish to change."});
    const std::optional<std::string> first = co_await AskText(message, title);
    if (!first || Trim(*first).empty()) co_return StatusChangeOutcome::NoCategory;

    const IncomeCategories cats = IncomeCategories::read(s.LocationFolder);
    const std::string t = Trim(*first);
    // At most two plain digits are let through, so stoi can neither throw nor overflow. "07" gives
    // 7, while "100" and "-3" become 0 and are refused below.
    const bool digits = !t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int n = digits ? std::stoi(t) : 0;
    // Dashes in the label mark a category that is not in use, and its status cannot be changed.
    if (n < 1 || n > 20 || cats.Labels[static_cast<std::size_t>(n)].find("---") != std::string::npos) {
        co_await ask::ShowInvalidIncomeCategory(s);
        co_return StatusChangeOutcome::Stopped;
    }
    const auto k = static_cast<std::size_t>(n);
    const char letter = a.Status[k];
    // Just these two letters stand for an amount owed or in credit, so the other states need no
    // warning.
    if (letter == '+' || letter == '-') {
        const std::string text =
            a.isFamily()
                ? JoinLines({"This currently shows a balance.", "", "Changing the status will eliminate the balance!", "",
                             "Continue anyway?"})
                : JoinLines({"Category " + std::to_string(n) + " shows a balance.", "", "Changing the status",
                             "will eliminate the balance.", "", "Continue anyway?"});
        const Reply reply = co_await Ask(text, MsgButtons::YesNo, MsgIcon::None, "Change Category Status");
        if (reply != Reply::Yes) co_return StatusChangeOutcome::Stopped;
    }
    std::string word;
    switch (letter) {
    case '+': word = "Balance Due"; break;
    case '-': word = "Credit Balance"; break;
    case 'P': word = "Paid"; break;
    case 'Z': word = "Zero"; break;
    case 'V': word = "Natural State"; break;
    default: break;
    }
    const std::string text2 = JoinLines({"Current status is " + word, "", "Enter:", "        P  for Paid   (Paid)",
                                         "        Z  for Zero   ($0.00)", "        V  for Natural State   (-0-)"});
    const std::optional<std::string> second = co_await AskText(text2, title);
    if (!second || second->empty()) co_return StatusChangeOutcome::Stopped;
    const std::string answer = *second;
    static const std::string allowed[] = {"P", "p", "Z", "z", "V", "v", "*"};
    // The answer must match exactly, without trimming, so " P" is turned away.
    if (std::find(std::begin(allowed), std::end(allowed), answer) == std::end(allowed)) {
        co_await Beep();
        co_return StatusChangeOutcome::Stopped;
    }

    std::string done;
    // The star sets a balance by hand instead of clearing it.
    if (answer == "*") {
        const std::optional<std::string> typed = co_await AskText("Enter an amount, ie. 123.45, or -20.25)", "Amount of Balance");
        std::optional<Money> amount = typed ? Money::parse(Trim(*typed)) : std::nullopt;
        if (!amount || amount->isZero()) {
            co_await Beep();
            co_return StatusChangeOutcome::Stopped;
        }
        a.Balances[k] = *amount;
        // Zero was refused above, so the sign settles the letter: 45.00 gives "+" and -20.25 gives
        // "-". Balance and letter must change together.
        a.Status[k] = *amount > Money{} ? '+' : '-';
        done = JoinLines({"Quillastep has made the change.", "",
                          "Exit the ledger; then re-enter it; then click Balances.  You should see that it is now Ok."});
    } else {
        a.Balances[k] = Money{};
        // The check above leaves P, Z or V in either case, so the first character in upper case is
        // the stored letter.
        a.Status[k] = ToUpper1252(answer)[0];
        done = JoinLines({"The status has been changed.", "", "Exit the ledger; then re-enter it; then click Balances.",
                          "You should see that the status has been changed."});
    }
    if (!SaveAccountCategories(s, a, {n})) {
        const std::string text3 = JoinLines({"Quillastep could not save the account record, so the status was not changed.", "",
                                             PathText(s.LocationFolder)});
        co_await Ask(text3, MsgButtons::OK, MsgIcon::Error, "Change Not Saved");
        // The account already carries the unsaved edit, so it is replaced with the shown one.
        a = ShownAccount(s);
        co_return StatusChangeOutcome::NotSaved;
    }
    co_await Ask(done, MsgButtons::OK, MsgIcon::None, " Done ");
    co_return StatusChangeOutcome::Changed;
}

// Removes the charges in steps that can be undone: the ledger file is set aside, the new balances
// are saved, and then the old file is dropped. Payments are kept, and the balances are worked out
// again from them.
Dialogue<DeleteChargesOutcome> DeleteAllCharges(RunState& s, PostingAccount& a) {
    if (s.AccessLevel != 2) {
        co_await ask::ShowLevel2Required();
        co_return DeleteChargesOutcome::Stopped;
    }
    co_await Beep();
    const std::string text = JoinLines({"This will remove ALL of the posted charges from this ledger.",
                                        "As a result of the operation, there will be no charges listed on the ledger.",
                                        "", "Are you sure that this is what you want to do?"});
    const Reply reply = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Question, "Delete All Charges", 2);
    if (reply != Reply::Yes) co_return DeleteChargesOutcome::Stopped;
    co_await BusyOn();
    // Must come before the ledger file is moved, so that an interrupted posting is dealt with
    // while its file is still in place.
    co_await ask::FinishInterruptedPostingAndSay(s);

    // The ledger file goes aside first, so that it can come back when the account cannot be saved.
    const LedgerFile ledger(s.LocationFolder, a.Kind, a.Number);
    const bool hadFile = ledger.exists();
    if (hadFile) {
        // Nothing has been saved yet, so stopping here leaves the account record as it was.
        if (!ledger.putAside()) {
            co_await BusyOff();
            const std::string message = JoinLines({"Quillastep could not remove the charges file", PathText(ledger.path()) + ".", "",
                                                   "Nothing was changed."});
            co_await Ask(message, MsgButtons::OK, MsgIcon::Error, "Change Not Saved");
            co_return DeleteChargesOutcome::NotSaved;
        }
    }

    // The new figures are built in a copy, so the caller's account still holds the old ones if the
    // save fails.
    PostingAccount next = a;
    for (std::size_t i = 0; i <= 20; ++i) {
        next.Balances[i] = Money{};
        next.Status[i] = 'V';
    }
    EachPaymentOf(s, a, [&](std::int64_t, const TransactionRecord& rec) {
        if (rec.Category < 1 || rec.Category > 20) return;
        const auto c = static_cast<std::size_t>(rec.Category);
        // With no charges left, payments can only make credit: allocations of 30.00 and 20.00 in
        // category 4 leave it at -50.00 with the letter "-". Categories without payments keep zero
        // and "V".
        next.Balances[c] -= PaidByAllocation(rec.Amount, rec.Reserved);
        next.Status[c] = '-';
    });
    std::vector<int> all;
    for (int i = 0; i <= 20; ++i) all.push_back(i);
    // All 21 slots are passed, slot 0 included, because all of them were reset above.
    if (!SaveAccountCategories(s, next, all)) {
        // The old balances still stand on this path, so the charges they agree with are put back.
        if (hadFile) ledger.bringBack();
        co_await BusyOff();
        const std::string text2 = JoinLines({"Quillastep could not save the account record, so the charges were not deleted.", "",
                                             PathText(s.LocationFolder)});
        co_await Ask(text2, MsgButtons::OK, MsgIcon::Error, "Change Not Saved");
        co_return DeleteChargesOutcome::NotSaved;
    }
    a = next;
    // The old file may go now that the new balances are saved; dropping it sooner would leave
    // nothing to bring back.
    if (hadFile) ledger.dropAside();
    // The ledger file stands empty, as the next listing opens it.
    ledger.create();
    co_await BusyOff();
    co_return DeleteChargesOutcome::Deleted;
}

}  // namespace quill
