/*
 * Steps through the transactions of a location and rewrites one distribution slot of the one
 * displayed. ApportionBrowser keeps a decoded copy (rec_), its number (shown_) and the slot under
 * edit (slot_, 0 for none). A successful show() and then startEdit() must come before save(),
 * which otherwise refuses. The free functions build the header and grid texts from a record alone,
 * and CountsAsIncome is also the test the reports apply.
 */
#include "posting/Apportion.h"

#include <cmath>

#include "books/ClassRecord.h"
#include "books/TransactionFile.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/IncomeCategories.h"
#include "posting/NonStudentIncome.h"
#include "posting/PostingRules.h"
#include "posting/Transactions.h"

namespace quill {

namespace {

constexpr Money MaximumApportioned = Money::fromWhole(9000);

std::string Cur(Money m) { return FormatMoney(m, "Currency"); }

// The whole number a box or an input box holds (its leading number).
long long WholeNumber(const std::string& text) {
    const double v = Val(text);
    // Written as a negated range so that NaN fails too, and so that the cast below stays defined.
    // The -1 is below every lower limit the callers test, so it is refused as any bad number is;
    // "2.7" gives 2.
    if (!(v > -9.0e15 && v < 9.0e15)) return -1;
    return static_cast<long long>(std::trunc(v));
}

}  // namespace

std::string LastCharacters(const std::string& text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

CategoryNameTable ReadApportionCategoryNames(const std::filesystem::path& locationFolder) {
    CategoryNameTable names{};
    const IncomeCategories cats = IncomeCategories::read(locationFolder);
    for (std::size_t k = 1; k <= 20; ++k) names[k] = LastCharacters(cats.Labels[k], 9);
    const NonStudentCategories ns = NonStudentCategories::read(locationFolder);
    // The second list follows the first, 1 landing at 21 and 10 at 30, so a record's Category
    // indexes the table directly.
    for (std::size_t k = 1; k <= 10; ++k) names[20 + k] = LastCharacters(ns.Names[k], 9);
    return names;
}

bool CountsAsIncome(const TransactionRecord& rec) { return rec.Category >= 1 && rec.Category <= 30; }

std::array<std::string, 7> TransactionHeader(const TransactionRecord& rec, long number, const CategoryNameTable& names,
                                             const std::string& dateFormat) {
    std::array<std::string, 7> h;
    h[0] = "Transaction No. " + std::to_string(number);
    // The sign tells the two kinds apart: 152 shows as "S-152", -152 as "F-152".
    if (rec.Account > 0) h[1] = "Student/Family S-" + std::to_string(rec.Account);
    else if (rec.Account < 0) h[1] = "Student/Family F-" + std::to_string(-static_cast<int>(rec.Account));
    else h[1] = "Student/Family  0";
    h[2] = " Date: " + FormatDate(rec.PostingDate, dateFormat);
    h[3] = "Memo: " + rec.Memo;
    h[4] = " Total Paid: " + Cur(rec.TotalPaid);
    // The income test also guards the index: a category of 0 or 31 leaves the name blank instead
    // of reading outside the table.
    h[5] = "Paid for: " + (CountsAsIncome(rec) ? LastCharacters(names[static_cast<std::size_t>(rec.Category)], 9) : "");
    h[6] = " Amount: " + RightAlign(Cur(rec.Amount), 9);
    return h;
}

std::vector<DistributionRow> DistributionRows(const TransactionRecord& rec) {
    std::vector<DistributionRow> rows;
    // Empty slots get a row too, so grid row and slot number stay the same.
    for (int k = 1; k <= 25; ++k) {
        const auto i = static_cast<std::size_t>(k);
        DistributionRow r;
        r.Slot = k;
        const int cls = rec.ApportionClasses[i];
        // Class 0 marks an empty slot and shows blank, while its amount is still written out.
        r.ClassText = cls == 0 ? std::string() : RightAlign(FormatNumber(cls, "###"), 3);
        r.AmountText = RightAlign(FormatMoney(rec.ApportionAmounts[i], "###,##0.00"), 10);
        rows.push_back(r);
    }
    return rows;
}

const std::vector<std::string>& ApportionHelpLines() {
    static const std::vector<std::string> lines = {
        "",
        "",
        "      TO CHANGE A DISTRIBUTION",
        "",
        "    1. On the Distribution Grid, click",
        "        anywhere on the row you wish",
        "        to change.",
        "",
        "    2. Type your changes in the",
        "        appropriate text boxes.  Enter 0 in",
        "        Amount to void the apportion.",
        "",
        "    3. Click Save and your changes will",
        "        be saved and re-displayed.",
        "",
        "            See pages 5-17 and 5-18 of the Manual.",
    };
    return lines;
}

// ---- the browser ------------------------------------------------------------------------------

ApportionBrowser::ApportionBrowser(RunState& s) : s_(s), names_(ReadApportionCategoryNames(s.LocationFolder)) {
    // With a count of 0, show() refuses every number and next() and previous() return at once.
    if (!OpenTransFile(s_)) s_.TransCount = 0;
    classCount_ = CountClasses(s_);
}

long ApportionBrowser::transCount() const { return s_.TransCount; }

bool ApportionBrowser::show(long n) {
    if (n < 1 || n > s_.TransCount) return false;
    auto raw = ReadTransactionAt(s_.LocationFolder, n);
    // A failed read leaves the earlier transaction, its number and any edit as they were.
    if (!raw) return false;
    rec_ = TransactionRecord::decode(*raw);
    shown_ = n;
    // Moving to another transaction ends the edit, so save() can't write to a slot picked on the
    // previous one.
    slot_ = 0;
    return true;
}

void ApportionBrowser::next() {
    if (s_.TransCount < 1) return;
    // shown_ starts at 0, so the first next() opens transaction 1 and the first previous() opens
    // the last.
    show(shown_ >= s_.TransCount ? 1 : shown_ + 1);
}

void ApportionBrowser::previous() {
    if (s_.TransCount < 1) return;
    show(shown_ <= 1 ? s_.TransCount : shown_ - 1);
}

Dialogue<> ApportionBrowser::find() {
    const std::optional<std::string> typed =
        co_await AskText("Enter the Transaction Number (1 - " + std::to_string(s_.TransCount) + ") which you wish to display.",
                         "Find / Select A Transaction");
    if (!typed || typed->empty()) co_return;
    const long long n = WholeNumber(*typed);
    // Transaction numbers run past 32000 in a large school: any number on file can be found.
    if (n < 1 || (n > 32000 && n > s_.TransCount)) {
        co_await ask::ShowEntryProblem("That is not a valid transaction number.");
        co_return;
    }
    if (n > s_.TransCount || !show(static_cast<long>(n))) co_await ask::ShowEntryProblem("That is not a valid transaction.");
}

std::array<std::string, 7> ApportionBrowser::header() const {
    return TransactionHeader(rec_, shown_, names_, s_.DateFormat);
}

Dialogue<bool> ApportionBrowser::startEdit(int slot) {
    // The memo carries the void mark, looked for in exactly this case and anywhere in the text.
    if (rec_.Memo.find("Void") != std::string::npos) {
        const std::string text = JoinLines({"Sorry, you can not change a transaction", "that has been voided."});
        co_await ask::ShowEntryProblem(text);
        slot_ = 0;
        co_return false;
    }
    // A click outside rows 1 to 25 selects nothing and ends an edit in progress.
    slot_ = slot >= 1 && slot <= 25 ? slot : 0;
    co_return slot_ != 0;
}

Dialogue<bool> ApportionBrowser::classKeyAllowed(char key) {
    if ((key >= '0' && key <= '9') || key == '\b') co_return true;
    co_await Beep();
    co_return false;
}

Dialogue<bool> ApportionBrowser::leaveClass(std::string text) {
    const long long c = WholeNumber(text);
    if (c >= 1 && c <= classCount_) co_return true;
    co_await Beep();
    co_await ask::ShowEntryProblem("That is not a valid Class.");
    co_return false;
}

Dialogue<bool> ApportionBrowser::changeAmount(std::string text) {
    const Money a = TypedAmount(text);
    if (a >= Money{} && a <= MaximumApportioned) co_return true;
    const std::string message = JoinLines({"That is not a valid amount.", "Must be between 0 and 9000."});
    co_await ask::ShowEntryProblem(message);
    co_return false;
}

Dialogue<SlotSaveOutcome> ApportionBrowser::save(std::string classText, std::string amountText) {
    // Refuses without a beep or message when no slot is being edited or no transaction is shown.
    if (slot_ < 1 || shown_ < 1) co_return SlotSaveOutcome::Refused;
    // Both texts are checked again here, so saving doesn't depend on leaveClass() or
    // changeAmount() having run.
    const Money amount = TypedAmount(amountText);
    if (amount < Money{} || amount > MaximumApportioned) {
        co_await Beep();
        co_return SlotSaveOutcome::Refused;
    }
    long long cls = WholeNumber(classText);
    // Tested before the class, so an amount of 0 empties the slot whatever the class box holds,
    // even nothing.
    if (amount.isZero()) {
        cls = 0;
    } else if (cls < 1 || cls > classCount_) {
        // An amount needs a class to go to.
        co_await Beep();
        co_await ask::ShowEntryProblem("That is not a valid Class.");
        co_return SlotSaveOutcome::Refused;
    }
    // The change is made to a copy. If the write fails, rec_ still matches what was last read or
    // saved, and slot_ stays set so that the user can try again.
    TransactionRecord rec = rec_;
    const auto i = static_cast<std::size_t>(slot_);
    rec.ApportionClasses[i] = static_cast<std::int16_t>(cls);
    rec.ApportionAmounts[i] = amount;
    if (!WriteTransactionAt(s_.LocationFolder, shown_, rec.encode())) {
        const auto path = TransactionFilePath(s_.LocationFolder);
        const std::string text = JoinLines({"Quillastep could not save the apportionment.", "",
                                            "The file that could not be written:", PathText(path), "", "Nothing was changed."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Apportionment Not Saved");
        co_return SlotSaveOutcome::NotSaved;
    }
    rec_ = rec;
    slot_ = 0;
    co_await ask::ShowOperationCompleted(s_);
    co_return SlotSaveOutcome::Saved;
}

}  // namespace quill
