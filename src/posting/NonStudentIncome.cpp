/*
 * Books income that belongs to no account as records at the end of the transaction file, and
 * rewrites or voids one such record in place. An entry object holds a total; a successful save
 * splits the tax off one part, appends a record and lowers the unallocated rest, and once nothing
 * is left it takes no more parts. A change object loads one record when built and writes its new
 * form back under the same number. The dialogs use category numbers 1 to 10, which are shifted up
 * when stored and down when read. Both kinds of save finish an interrupted posting before they
 * write.
 */
#include "posting/NonStudentIncome.h"

#include <cmath>
#include <vector>

#include "books/TransactionFile.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingAccount.h"
#include "posting/PostingRules.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"

namespace quill {

namespace {

// A category of 0 stands for no selection and fails here too.
bool InRange(int category) { return category >= 1 && category <= 10; }
// Names and Rates are indexed by the category number itself, without taking off one, so the number
// must have passed InRange first.
std::size_t Slot(int category) { return static_cast<std::size_t>(category); }
std::string Cur(Money m) { return FormatMoney(m, "Currency"); }

constexpr Money LargeNonStudentTotal = Money::fromWhole(500);

// An amount box: the leading number of its text.
Money BoxAmount(const std::string& text) { return TypedAmount(text); }

// The text says that nothing was changed, so this belongs before any update of the caller's totals
// or counters. The parameters are taken by value because a coroutine may be suspended while the
// message is up, and its own copies last that long.
Dialogue<> SayNotWritten(std::string what, std::filesystem::path file) {
    const std::string text = JoinLines({"Quillastep could not save the " + what + ".", "", "The file that could not be written:",
                                        PathText(file), "", "Nothing was changed."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Non-Student Income Not Saved");
}

}  // namespace

// ---- the categories ---------------------------------------------------------------------------

Dialogue<NonStudentCategorySave> SaveNonStudentCategory(RunState& s, int category, std::string name,
                                                        std::string rateText) {
    const double rate = Val(rateText);
    // Both ends of the rate range are accepted: 0 and 99 pass, 99.5 does not.
    if (name.empty() || rate > 99 || rate < 0 || !InRange(category)) {
        co_await ask::ShowEntryProblem("Those are not valid numbers.");
        co_return NonStudentCategorySave::Refused;
    }
    // The write below puts back all categories at once, so a copy read when the window opened
    // could undo changes saved to the others since then.
    NonStudentCategories c = NonStudentCategories::read(s.LocationFolder);
    c.Names[Slot(category)] = PadField(name, 9);
    c.Rates[Slot(category)] = rate;
    if (!c.write(s.LocationFolder)) {
        co_await SayNotWritten("non-student income categories", NonStudentCategories::path(s.LocationFolder));
        co_return NonStudentCategorySave::WriteFailed;
    }
    co_return NonStudentCategorySave::Saved;
}

// ---- finding a transaction --------------------------------------------------------------------

Dialogue<long> AskNonStudentTransaction(RunState& s) {
    // With the count at 0 after a failed open, the range test below turns down whatever number is
    // typed.
    const FileOutcome opened = OpenTransFile(s);
    if (!opened) s.TransCount = 0;
    const std::optional<std::string> typed = co_await AskText(
        "Enter the Number of the Non-Student income transaction which you want to change or void.",
        "Change / Void What Transaction");
    if (!typed || typed->empty()) co_return 0;
    const double v = Val(*typed);
    // The limits are tested on the double because converting one that does not fit into a long is
    // undefined. A typed 12.7 becomes 12, while 0.5 and -3 become 0 and end in the message below.
    const long n = v >= 1 && v <= 2147483647.0 ? static_cast<long>(std::floor(v)) : 0;
    if (n < 1 || n > s.TransCount) {
        co_await ask::ShowEntryProblem("Can not find that income transaction.");
        co_return 0;
    }
    std::optional<std::string> raw = ReadKeptTransaction(s, n);
    // A record that cannot be read counts as category 0, the value a voided record has, so both
    // get the same message.
    const int category = raw ? TransactionRecord::decode(*raw).Category : 0;
    // Category 1 is stored as 21 and category 10 as 30; a category outside that span belongs to
    // another kind of transaction.
    if (category < NonStudentCategories::FirstTransCategory || category > NonStudentCategories::FirstTransCategory + 9) {
        co_await ask::ShowEntryProblem("That is not a non-student income transaction.");
        co_return 0;
    }
    co_return n;
}

Dialogue<> HelpChangingNonStudentPayment() { co_await HelpTopic(318, 340, "Changing A Non-Student Payment"); }

// ---- entering a payment -----------------------------------------------------------------------

NonStudentPayment::NonStudentPayment(RunState& s) : s_(s), cats_(NonStudentCategories::read(s.LocationFolder)) {
    // The outcome is kept for openOutcome() and not acted on here. The categories were read just
    // before, and this object goes on using that copy even if the file is edited meanwhile.
    openOutcome_ = OpenTransFile(s_);
}

// A forecast for display: the number a record really gets is the one AppendTransaction returns in
// save.
long NonStudentPayment::nextTransNumber() const { return s_.TransCount + 1; }

std::string NonStudentPayment::totalCaption() const {
    switch (method_) {
    case PayMethod::Cash: return "TOTAL Cash";
    case PayMethod::Check: return "TOTAL Check";
    case PayMethod::Charge: return "TOTAL Charge";
    case PayMethod::None: break;
    }
    return "TOTAL";
}

// Check and Charge clear the reference, so that a "Cash" left from an earlier choice cannot pass
// for a check number. None leaves the reference and the code as they were.
void NonStudentPayment::chooseMethod(PayMethod m) {
    method_ = m;
    switch (m) {
    case PayMethod::Cash:
        reference_ = "Cash";
        methodCode_ = MethodCode::Cash;
        break;
    case PayMethod::Check:
        reference_.clear();
        methodCode_ = MethodCode::Check;
        break;
    case PayMethod::Charge:
        reference_.clear();
        methodCode_ = MethodCode::Visa;
        break;
    case PayMethod::None:
        break;
    }
}

// Has to follow chooseMethod(Charge), which sets the code back to Visa.
void NonStudentPayment::chooseCard(const std::string& card) { methodCode_ = CardMethod(card); }

Dialogue<bool> NonStudentPayment::changeTotal(std::string text) {
    const Money before = checkAmount_;
    const Money v = BoxAmount(text);
    if (!AmountInRange(v)) {
        // An emptied box is a normal step while retyping, so it clears the total without a beep.
        if (!Trim(text).empty()) co_await Beep();
        checkAmount_ = Money{};
        unallocated_ = Money{};
        co_return false;
    }
    checkAmount_ = v;
    // Shown once, at the keystroke that takes the total past 500.
    if (v > LargeNonStudentTotal && !(before > LargeNonStudentTotal)) {
        const std::string message = JoinLines({"Check Amount is " + Cur(v) + ".", "Are you sure?"});
        co_await Ask(message, MsgButtons::OK, MsgIcon::None,
                        "Check Amount?");
    }
    unallocated_ = checkAmount_;
    co_return true;
}

// Once a part is saved the total is locked. Without this test, leaving the box after saving 60 of
// 100 would put the unallocated amount back from 40 to 100.
void NonStudentPayment::leaveTotal(const std::string& text) {
    if (totalLocked()) return;
    const Money v = BoxAmount(text);
    checkAmount_ = AmountInRange(v) ? v : Money{};
    unallocated_ = checkAmount_;
}

// Also a step of save, so a category turned down on double-click is turned down on saving too. The
// choice is not remembered; save is given the category again.
Dialogue<NonStudentPayment::Choice> NonStudentPayment::chooseCategory(int category) {
    if (recorded_) co_return Choice::CloseWindow;
    if (cats_.notInUse(category)) {
        co_await EnteringPaymentHelp();
        co_return Choice::NotInUse;
    }
    co_return Choice::Continue;
}

Dialogue<NonStudentPayment::Outcome> NonStudentPayment::save(int category, std::string amountText, std::string reference,
                                                             std::string memo) {
    // Reset first, so that lastStop() speaks of this attempt and not of an earlier one.
    stop_ = StopReason::None;
    if (recorded_) co_return Outcome::CloseWindow;
    if (category < 1 || category > 10) {
        co_await Beep();
        stop_ = StopReason::NoCategory;
        co_return Outcome::Stopped;
    }
    const Choice chosen = co_await chooseCategory(category);
    // CloseWindow cannot come back here, as recorded_ was tested above.
    if (chosen == Choice::NotInUse) {
        stop_ = StopReason::Help;
        co_return Outcome::Stopped;
    }
    const Money paid = BoxAmount(amountText);
    // The first saved part fixes the reference: later parts of the same total do not take the
    // box's text again.
    if (!totalLocked()) reference_ = method_ == PayMethod::Cash ? "Cash" : reference.substr(0, Limits::ReferenceLength);

    if (method_ != PayMethod::Cash && Trim(reference_).empty()) {
        co_await Beep();
        const Reply reply = co_await Ask("You have not entered a Check/Charge Reference.  Save anyway?", MsgButtons::YesNo,
                                    MsgIcon::Question, "Have You Forgotten Something?");
        if (reply != Reply::Yes) {
            stop_ = StopReason::Reference;
            co_return Outcome::Stopped;
        }
    }
    // An exact match passes: 40 left and 40 paid gives 0. With 50 paid the difference is -10 and
    // the user is asked; after a Yes the payment ends with -10 unallocated and counts as recorded.
    if (unallocated_ - paid < Money{}) {
        co_await Beep();
        const std::string text = JoinLines({"You entered an amount greater than the TOTAL PAID!", "",
                                            "How can that be?  Are you sure?"});
        const Reply reply2 = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Warning, "Amount Exceeds TOTAL PAID!");
        if (reply2 != Reply::Yes) {
            stop_ = StopReason::Amount;
            co_return Outcome::Stopped;
        }
    }
    // Stands after the questions and before the record is built, so that no part with a zero or
    // negative amount, or without a total, reaches the file.
    if (!(paid > Money{}) || !(checkAmount_ > Money{})) {
        co_await EnteringPaymentHelp();
        stop_ = StopReason::Help;
        co_return Outcome::Stopped;
    }

    TransactionRecord rec;
    rec.PostingDate = PostingDate(s_);
    rec.Account = 0;
    rec.Reference = PadField(reference_, static_cast<std::size_t>(Limits::ReferenceLength));
    rec.TotalPaid = checkAmount_;
    // Category 3 is stored as 23. The cast cannot lose anything, since the category was checked to
    // be 1 to 10.
    rec.Category = static_cast<std::int16_t>(NonStudentCategories::FirstTransCategory - 1 + category);
    const TaxSplit split = SplitTax(paid, cats_.rate(category));
    rec.Amount = split.Amount;
    rec.Tax = split.Tax;
    rec.Memo = PadField(memo, static_cast<std::size_t>(Limits::PaymentMemoLength));
    rec.Method = methodCode_;
    // What was allocated, when the tax split stored a hair more or less.
    rec.Reserved = PadField(PaidCorrectionText(paid, split.Amount), 4);

    // A posting cut off earlier is finished first, so that its record keeps its number.
    co_await ask::FinishInterruptedPostingAndSay(s_);
    const auto path = TransactionFilePath(s_.LocationFolder);
    const std::int64_t number = AppendTransaction(s_.LocationFolder, rec.encode());
    if (number <= 0) {
        co_await SayNotWritten("non-student payment", path);
        // Stopped with reason None marks a failed write; the earlier stops each set a reason of
        // their own.
        stop_ = StopReason::None;
        co_return Outcome::Stopped;
    }
    // Taken from the append and not counted up by one, so it fits the file even if finishing an
    // earlier posting added a record.
    s_.TransCount = static_cast<long>(number);
    taxText_ = TaxSplitText(split, cats_.rate(category));

    // From here on totalLocked() is true, which holds the total and the reference for the
    // remaining parts.
    ++allocations_;
    unallocated_ -= paid;
    // With a total of 100, a part of 60 leaves 40 and returns Saved; a second part of 40 leaves 0
    // and returns Recorded. A rest below zero also ends the payment.
    if (unallocated_ > Money{}) {
        caption_ = Cur(unallocated_) + " Unallocated Balance - Enter an Additional Payment";
        co_return Outcome::Saved;
    }
    recorded_ = true;
    caption_ = "This Payment Has Been Recorded";
    co_await ask::ShowOperationCompleted(s_);
    co_return Outcome::Recorded;
}

// Leaving drops only the unallocated rest: parts already saved stay in the file.
Dialogue<bool> NonStudentPayment::escape() {
    if (recorded_ || unallocated_.isZero()) co_return true;
    co_await Beep();
    const std::string text = JoinLines({"You have an", "Unallocated Balance!!"});
    const Reply reply = co_await Ask(text, MsgButtons::OKCancel,
                                MsgIcon::Error, "Warning!", 2);
    co_return reply == Reply::OK;
}

// ---- changing or voiding ----------------------------------------------------------------------

NonStudentPaymentChange::NonStudentPaymentChange(RunState& s, long transNumber)
    : s_(s), cats_(NonStudentCategories::read(s.LocationFolder)), transNumber_(transNumber) {
    // If the number is below 1, the record cannot be read or its category is not a non-student
    // one, loaded_ stays false and save refuses.
    if (transNumber >= 1) {
        if (auto raw = ReadTransactionAt(s_.LocationFolder, transNumber)) {
            rec_ = TransactionRecord::decode(*raw);
            loaded_ = rec_.Category >= NonStudentCategories::FirstTransCategory &&
                      rec_.Category <= NonStudentCategories::FirstTransCategory + 9;
        }
    }
    // Starts from the stored total, so that saving without touching the total box keeps it.
    checkAmount_ = rec_.TotalPaid;
}

// Undoes the shift made on storing: 23 gives 3. A voided record has 0, which gives -20 and so
// comes back as 0.
int NonStudentPaymentChange::category() const {
    const int k = rec_.Category - (NonStudentCategories::FirstTransCategory - 1);
    return InRange(k) ? k : 0;
}

std::string NonStudentPaymentChange::transLabel() const { return "Trans No \r\n" + std::to_string(transNumber_); }

// Uses the same PostingDate call as save, as a change takes the current posting date and gives up
// the date of the first entry.
std::string NonStudentPaymentChange::dateLabel() const {
    return "This changed payment will be dated " + FormatDate(PostingDate(s_), s_.DateFormat) + ".";
}

std::string NonStudentPaymentChange::memoText() const { return rec_.Memo; }
std::string NonStudentPaymentChange::referenceText() const { return rec_.Reference; }
std::string NonStudentPaymentChange::totalText() const { return FormatMoney(rec_.TotalPaid, "General Number"); }
// Adds the stored correction back, so the box shows the amount as it was entered. The stored
// Amount alone could differ slightly, and saving again unchanged would then alter the record.
std::string NonStudentPaymentChange::amountText() const {
    return FormatMoney(PaidByAllocation(rec_.Amount, rec_.Reserved), "General Number");
}

Dialogue<bool> NonStudentPaymentChange::changeTotal(std::string text) {
    const Money v = BoxAmount(text);
    if (!AmountInRange(v)) {
        co_await Beep();
        // A zero total is outside the limits, so save refuses a change until a valid one is typed.
        // A void does not look at the total.
        checkAmount_ = Money{};
        co_return false;
    }
    checkAmount_ = v;
    co_return true;
}

// Reads the box again and does not rely on the last changeTotal, so the total matches the text the
// user leaves behind.
Dialogue<bool> NonStudentPaymentChange::leaveTotal(std::string text) {
    const Money v = BoxAmount(text);
    if (AmountInRange(v)) {
        checkAmount_ = v;
        co_return true;
    }
    co_await Beep();
    checkAmount_ = Money{};
    co_await showHelp();
    co_return false;
}

Dialogue<> NonStudentPaymentChange::showHelp() { co_await HelpChangingNonStudentPayment(); }

Dialogue<bool> NonStudentPaymentChange::chooseCategory(int category) {
    if (cats_.notInUse(category)) {
        co_await Beep();
        co_await showHelp();
        co_return false;
    }
    co_return true;
}

Dialogue<NonStudentChangeOutcome> NonStudentPaymentChange::save(int category, std::string amountText,
                                                                std::string reference, std::string memo) {
    // Guards the write below, which would otherwise put an empty or foreign record under this
    // number.
    if (!loaded_) co_return NonStudentChangeOutcome::Refused;
    const Money amount = BoxAmount(amountText);
    if (amount < Money{} || !InRange(category)) {
        co_await Beep();
        co_await showHelp();
        co_return NonStudentChangeOutcome::Refused;
    }
    // Exactly zero means void. The tests for a category in use and for the total are left to the
    // change branch, because a void clears both fields.
    const bool voiding = amount.isZero();
    TransactionRecord rec;
    if (voiding) {
        co_await Beep();
        const Reply reply = co_await Ask("About to Void this Payment Transaction!", MsgButtons::OKCancel, MsgIcon::Question,
                                    "Void A Payment", 2);
        if (reply != Reply::OK) co_return NonStudentChangeOutcome::Stopped;
        // The void is stamped with the clock's date, not with the posting date that a change uses.
        rec = VoidedNonStudentPayment(rec_, s_.pf.clock.today());
    } else {
        // As at entry: no income goes to a category not in use, and the total stays in its limits.
        if (cats_.notInUse(category) || !AmountInRange(checkAmount_)) {
            co_await Beep();
            co_await showHelp();
            co_return NonStudentChangeOutcome::Refused;
        }
        // Starting from the stored record keeps the fields not set below, among them the payment
        // method.
        rec = rec_;
        rec.PostingDate = PostingDate(s_);
        rec.Account = 0;
        rec.Reference = PadField(reference, static_cast<std::size_t>(Limits::ReferenceLength));
        rec.TotalPaid = checkAmount_;
        rec.Category = static_cast<std::int16_t>(NonStudentCategories::FirstTransCategory - 1 + category);
        const TaxSplit split = SplitTax(amount, cats_.rate(category));
        rec.Amount = split.Amount;
        rec.Tax = split.Tax;
        rec.Memo = PadField(memo, static_cast<std::size_t>(Limits::PaymentMemoLength));
        rec.Reserved = PadField(PaidCorrectionText(amount, split.Amount), 4);
    }
    // Comes after the checks and the question, so a refused or cancelled save touches no file.
    co_await ask::FinishInterruptedPostingAndSay(s_);
    const auto path = TransactionFilePath(s_.LocationFolder);
    // Overwrites the record at its own number, so the transaction count stays as it is.
    if (!WriteTransactionAt(s_.LocationFolder, transNumber_, rec.encode())) {
        co_await SayNotWritten(voiding ? "void of this payment" : "change of this payment", path);
        co_return NonStudentChangeOutcome::NotSaved;
    }
    // Updated after the write has succeeded. On a failure the object still holds the stored
    // record, and the save can be tried again.
    rec_ = rec;
    co_await ask::ShowOperationCompleted(s_);
    co_return voiding ? NonStudentChangeOutcome::Voided : NonStudentChangeOutcome::Changed;
}

// Builds the void form without writing it. Category 0 lies outside the stored span of 21 to 30, so
// AskNonStudentTransaction and the constructor of NonStudentPaymentChange no longer accept the
// record.
TransactionRecord VoidedNonStudentPayment(const TransactionRecord& rec, DateTime today) {
    TransactionRecord v = rec;
    v.Account = 0;
    v.Reference = PadField("Void " + FormatDate(today, "mm/dd/yyyy"), 16);
    v.TotalPaid = Money{};
    v.Category = 0;
    v.Amount = Money{};
    v.Tax = Money{};
    v.Memo = PadField("Void", 12);
    // The correction has to go as well: PaidByAllocation would add it to the zero Amount and show
    // a payment that is no longer there.
    v.Reserved = std::string(4, ' ');
    return v;
}

}  // namespace quill
