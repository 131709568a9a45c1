/*
 * Carries the net balance of student and family accounts from the old year into one income
 * category of the new year. For each kind the old folder is first read into a list of account
 * numbers and totals. That list is then matched by number against the new folder's records, and
 * each match that is free gets a ledger line and a balance. Nothing is written until the user has
 * confirmed the count and total and picked a category. Families are reached only when the
 * students' pass ran to its end. Running it again replaces an amount carried earlier.
 */
#include "newyear/BalanceTransfer.h"

#include <cmath>
#include <unordered_map>

#include "books/FolderFiles.h"
#include "books/LedgerFiles.h"
#include "books/StudentRecord.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "newyear/TransferOptions.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// Nets a record's categories into one amount: 50.00 in one and -20.00 in another are noted once as
// 30.00. An overflowing sum ends the pass with the accounts before it still in out, so the list
// counts only when nullopt comes back.
template <class Rec>
std::optional<YearFailure> NoteOf(const fs::path& source, bool creditsToo, std::vector<NotedBalance>& out) {
    out.clear();
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return PathNotFound();
    const auto records = ReadRecordsInFolder<Rec>(source);
    out.reserve(records.size());
    for (const Rec& r : records) {
        Money total;
        for (const Money& b : r.CategoryBalances) {
            auto sum = total.checkedAdd(b);
            if (!sum) return YearFailure{6, "Overflow"};
            total = *sum;
        }
        // Categories that cancel out, such as 50.00 and -50.00, leave nothing to carry. Negative
        // totals are kept for students but not for families.
        if (total.isZero() || (!creditsToo && total < Money())) continue;
        out.push_back({r.Number, total});
    }
    return std::nullopt;
}

// Whether the account may take the carried balance: nothing posted to it in the new year, or
// only an earlier carried balance (which is then taken out first).
template <class Rec>
bool FreeToCarry(Rec& r, const std::vector<ChargeRecord>& ledger) {
    // Zero can stand for "no earlier carry" because such a line is accepted only in categories 1
    // to 20.
    int earlier = 0;
    if (!ledger.empty()) {
        if (ledger.size() != 1 || RTrim(ledger[0].Description) != BalanceTransferMemo) return false;
        earlier = ledger[0].Category;
        // The category was read from the ledger and becomes an array index below, so a value out
        // of range leaves the account alone.
        if (earlier < 1 || earlier > 20) return false;
    }
    // Category 0 is checked as well, though no carry goes there: a balance in it also means the
    // account is in use.
    for (int c = 0; c <= 20; ++c) {
        const Money b = r.CategoryBalances[static_cast<std::size_t>(c)];
        if (c == earlier && earlier != 0) {
            // The earlier carried amount still stands, or was never booked to the record.
            const bool stands = b == ledger[0].Amount;
            // Matches what remains when a run wrote the ledger line but stopped before the records
            // were rebuilt, so that account can be carried again.
            const bool unbooked = b.isZero() && r.CategoryStatus[static_cast<std::size_t>(c)] == 'V';
            if (!stands && !unbooked) return false;
        } else if (!b.isZero()) {
            return false;
        }
    }
    // Done only after every category has passed, so a refused account keeps its balances. If 30.00
    // was carried to category 3 and now goes to 5, leaving 3 filled would double it.
    if (earlier != 0) {
        r.CategoryBalances[static_cast<std::size_t>(earlier)] = Money();
        r.CategoryStatus[static_cast<std::size_t>(earlier)] = 'V';
    }
    return true;
}

// Expects category to be 1 to 20, since it is used as an index unchecked. A noted account with no
// record in the target is passed over, neither counted nor listed.
template <class Rec>
std::optional<YearFailure> CarryOf(const fs::path& target, AccountKind kind, const std::vector<NotedBalance>& noted,
                                   int category, DateTime today, CarryResult& result) {
    result = {};
    std::error_code ec;
    if (!fs::is_directory(target, ec)) return PathNotFound();
    std::vector<Rec> records = ReadRecordsInFolder<Rec>(target);
    std::vector<std::string> raws;
    raws.reserve(records.size());
    bool changed = false;
    std::unordered_map<std::int16_t, const NotedBalance*> byNumber;
    // If a number occurs twice the first entry wins. The pointers stay valid because noted does
    // not change during the run.
    for (const auto& x : noted) byNumber.emplace(x.Number, &x);
    for (Rec& r : records) {
        const auto hit = byNumber.find(r.Number);
        const NotedBalance* n = hit == byNumber.end() ? nullptr : hit->second;
        if (n) {
            LedgerFile ledger(target, kind, r.Number);
            const std::vector<ChargeRecord> posted = ledger.readAll();
            if (!FreeToCarry(r, posted)) {
                result.LeftAlone.push_back("No. " + std::to_string(r.Number) + "  " + RTrim(r.Name));
            } else {
                ChargeRecord rec;
                rec.ChargeDate = today;
                rec.Category = static_cast<std::int16_t>(category);
                rec.Amount = n->Total;
                rec.Description = BalanceTransferMemo;
                // The ledger is written first: a record without its ledger line is never left.
                if (posted.empty()) {
                    if (ledger.append(rec) == 0) return FileAccessError();
                } else {
                    // FreeToCarry lets through a filled ledger only when it holds a single carried
                    // line, so record 1 is that line and is overwritten; appending would post the
                    // balance twice.
                    if (!ledger.write(1, rec)) return FileAccessError();
                }
                // Assigned, not added: FreeToCarry has shown this category to be zero or has just
                // cleared it.
                r.CategoryBalances[static_cast<std::size_t>(category)] = n->Total;
                r.CategoryStatus[static_cast<std::size_t>(category)] = n->Total > Money() ? '+' : '-';
                ++result.Carried;
                changed = true;
            }
        }
        // Untouched records are encoded too, because the rebuild is given the whole folder's list.
        raws.push_back(r.encode());
    }
    if (changed && !RebuildRecordsInFolder<Rec>(target, raws)) return FileAccessError();
    return std::nullopt;
}

// The category answer: nullopt when empty (silently) or out of range (after a beep).
std::optional<int> AskCategory(RunState& rs) {
    auto typed = rs.ui().inputBox("Enter the Income Category Number (1 thru 20) to which you wish the balance applied.",
                                  "Transfer Balances to What Category?");
    if (!typed || typed->empty()) return std::nullopt;
    QuotedReader reader(*typed);
    const double v = reader.nextNumber();
    // The range is tested before rounding, so 20.4 and 0.6 are refused, not rounded into range.
    if (v < 1 || v > 20) {
        rs.ui().beep();
        return std::nullopt;
    }
    // Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

void ShowLeftAlone(RunState& rs, const std::string& accounts, const std::string& newYear,
                   const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::string text = "These " + accounts + " already have charges, payments or balances in " + newYear + ",\r\n" +
                       "so their balances were not transferred:\r\n";
    // Keeps the message to a readable length: 23 names show 20 and then "... and 3 more".
    const std::size_t shown = std::min<std::size_t>(names.size(), 20);
    for (std::size_t i = 0; i < shown; ++i) text += "\r\n" + names[i];
    if (names.size() > shown) text += "\r\n... and " + std::to_string(names.size() - shown) + " more";
    rs.ui().message(text, MsgButtons::OK, MsgIcon::Warning, "Transfer Results");
}

}  // namespace

std::optional<YearFailure> NoteBalances(const fs::path& source, AccountKind kind, std::vector<NotedBalance>& out) {
    if (kind == AccountKind::Student) return NoteOf<StudentRecord>(source, true, out);
    return NoteOf<FamilyRecord>(source, false, out);
}

// The noted list must come from the same kind, as accounts are matched by number alone.
std::optional<YearFailure> CarryBalances(const fs::path& target, AccountKind kind, const std::vector<NotedBalance>& noted,
                                         int category, DateTime today, CarryResult& result) {
    if (kind == AccountKind::Student) return CarryOf<StudentRecord>(target, kind, noted, category, today, result);
    return CarryOf<FamilyRecord>(target, kind, noted, category, today, result);
}

namespace {

// One kind's transfer: the notice of what goes where (`first` its opening word, `place` the
// word before the location number), the count and total to confirm, the category, the carry
// and what it left alone. False when the user stopped or a step failed (already said).
bool TransferKind(RunState& rs, const TransferYears& y, AccountKind kind, const std::string& first,
                  const std::string& place, DateTime today) {
    Ui& ui = rs.ui();
    const bool students = kind == AccountKind::Student;
    const std::string one = students ? "student" : "family";
    const std::string accounts = students ? "students" : "families";
    const std::string where = place + " " + std::to_string(rs.ActiveLocation);
    rs.Answer = ui.message(JoinLines({first + ", Quillastep will transfer " + one + " balances from " + where + ", " + y.OldYear,
                                      "to " + where + ", " + y.NewYear + ".", "",
                                      "Make sure that you have read the Help Window and understand how",
                                      "these balances will be transferred!"}),
                           MsgButtons::OKCancel, MsgIcon::Question, "Transfer Balances", 2);
    if (rs.Answer != AnsOK) {
        ui.beep();
        return false;
    }
    std::vector<NotedBalance> noted;
    ui.setBusy(true);
    auto f = NoteBalances(y.SourceFolder, kind, noted);
    ui.setBusy(false);
    if (f) {
        ShowYearFailure(rs, *f);
        return false;
    }
    Money grand;
    // Student credits lower this total: balances of 50.00 and -20.00 read as 2 students and 30.00.
    for (const auto& n : noted) grand += n.Total;
    rs.Answer = ui.message(JoinLines({"There are " + std::to_string(noted.size()) + " " + accounts +
                                          " with balances totaling " + FormatMoney(grand, "Currency") + ".",
                                      "", "Make the transfer?"}),
                           MsgButtons::YesNo, MsgIcon::Question, "Do You Want To Make the Transfer?");
    if (rs.Answer != AnsYes) {
        ui.beep();
        return false;
    }
    const auto category = AskCategory(rs);
    if (!category) return false;
    CarryResult result;
    ui.setBusy(true);
    f = CarryBalances(y.TargetFolder, kind, noted, *category, today, result);
    ui.setBusy(false);
    if (f) {
        ShowYearFailure(rs, *f);
        return false;
    }
    ui.message(std::to_string(result.Carried) + " " + one + " balances were transferred.", MsgButtons::OK,
               MsgIcon::Information, "Transfer Results");
    ShowLeftAlone(rs, accounts, y.NewYear, result.LeftAlone);
    return true;
}

}  // namespace

void TransferBalances(RunState& rs, const std::function<void()>& resetOptions) {
    TransferYears y;
    const YearAsk asked = AskTransferYears(rs, "balances", y);
    if (asked == YearAsk::Refused && resetOptions) resetOptions();
    if (asked != YearAsk::Accepted) return;
    // Read once, so both passes post under the same date even if midnight falls between them.
    const DateTime today = rs.pf.clock.today();
    rs.ui().beep();
    if (!TransferKind(rs, y, AccountKind::Student, "First", "Location", today)) return;
    // Stopping here does not undo the students' balances, which are already saved.
    if (!TransferKind(rs, y, AccountKind::Family, "Finally", "Studio", today)) return;
    ShowOperationCompleted(rs);
}

}  // namespace quill
