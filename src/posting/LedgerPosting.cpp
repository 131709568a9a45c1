/*
 * Turns a charge or an adjustment into a ledger record, a new category balance and a status
 * letter, and books the three as one posting. The posting methods share one path: test the entry,
 * finish any interrupted posting, work out the new balance and its letter, then hand all of it to
 * BookLedger. An adjustment also settles the bank credit question before booking and sends the
 * credit only after it.
 */
#include "posting/LedgerPosting.h"

#include "books/LedgerFiles.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/EFTFiles.h"
#include "posting/IncomeCategories.h"
#include "posting/PostingAccount.h"
#include "posting/PostingRules.h"

namespace quill {

namespace {

// Category 0 means none chosen. This test has to come before any use of the category as an index
// into Balances.
bool ValidCategory(int category) { return category >= 1 && category <= 20; }

// The record and the text come by value, so they live in the coroutine through its waits. Before
// is read from the account here while After comes from the caller, so the balance must not be
// changed between working out After and this call.
Dialogue<PostResult> BookLedger(RunState& s, PostingAccount& a, ChargeRecord rec, Money after, char letter,
                                std::string what) {
    PostResult r;
    r.Record = rec;
    LedgerFile ledger(s.LocationFolder, a.Kind, a.Number);
    PostingStep step;
    step.File = ledger.path();
    step.RecordLength = ChargeRecord::Length;
    step.Bytes = rec.encode();
    step.Category = rec.Category;
    step.Before = a.Balances[static_cast<std::size_t>(rec.Category)];
    step.After = after;
    step.Letter = letter;
    BookResult b = BookPosting(s, a, step);
    r.RecordNumber = b.RecordNumber;
    if (b.Outcome == BookOutcome::Booked) {
        r.Outcome = PostOutcome::Posted;
    } else {
        r.Outcome = PostOutcome::NotSaved;
        // AccountPending means the record reached the ledger file but the account did not, which
        // needs a different message from a posting where nothing was written.
        co_await ask::ShowPostingNotSaved(s, what, b.Outcome == BookOutcome::AccountPending);
    }
    co_return r;
}

// Callers have already checked the category as 1 to 20, so the narrowing to 16 bits loses nothing.
ChargeRecord LedgerRecord(DateTime date, int category, Money amount, std::string_view description) {
    ChargeRecord rec;
    rec.ChargeDate = date.dateOnly();
    rec.Category = static_cast<std::int16_t>(category);
    rec.Amount = amount;
    rec.Description = PadField(description, 16);
    return rec;
}

}  // namespace

DateTime PostingDate(RunState& s) {
    if (auto d = ParseDate(Trim(s.IncomeDate))) return d->dateOnly();
    return s.pf.clock.today().dateOnly();
}

// With 0 typed, a tuition category gives the account's tuition, say 85.00, and another one its
// fixed amount; with 20.00 typed the result stays 20.00. Category 0 also returns what was typed,
// before any lookup by category.
Money ChosenCategoryAmount(const IncomeCategories& c, const PostingAccount& a, int category, Money typed) {
    if (!typed.isZero() || !ValidCategory(category)) return typed;
    if (c.isTuition(category)) return a.Tuition;
    return c.fixedAmount(category);
}

Dialogue<> ask::ShowPostingNotSaved(RunState& s, std::string what, bool recordWritten) {
    std::string text;
    if (recordWritten) {
        text = JoinLines({"The " + what + " was written, but the account record could not be saved.", "",
                          "Quillastep will finish this posting the next time it starts or posts to this location."});
    } else {
        text = JoinLines({"Quillastep could not write the " + what + " to the files of", PathText(s.LocationFolder) + ".",
                          "", "Nothing was posted."});
    }
    co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Posting Not Saved");
}

Dialogue<PostResult> ask::PostCharge(RunState& s, PostingAccount& a, const IncomeCategories& c, ChargeEntry e,
                                     DateTime date) {
    // The order matters: the category is proved valid before notInUse and Balances are asked about
    // it.
    const bool ok = ValidCategory(e.Category) && !c.notInUse(e.Category) &&
                    ChargeAllowed(e.Amount, a.Balances[static_cast<std::size_t>(e.Category)]);
    if (!ok) {
        co_await HelpTopic(368, 384, "Posting An Individual Charge", 2600);
        co_return PostResult{};
    }
    // A posting left half done is completed first, so that this one does not start on top of it.
    co_await ask::FinishInterruptedPostingAndSay(s);
    const Money after = a.Balances[static_cast<std::size_t>(e.Category)] + e.Amount;
    // The result is dereferenced untested, so StatusLetterFor must give a letter for every charge.
    const char letter = *StatusLetterFor(PostingKind::Charge, after);
    const PostResult r = co_await BookLedger(s, a, LedgerRecord(date, e.Category, e.Amount, e.Memo), after, letter, "charge");
    co_return r;
}

// Tests just the category and the amount's range, not the balance limit or whether the category is
// in use. A refusal comes back without a help window.
Dialogue<PostResult> ask::PostChargeFromPayment(RunState& s, PostingAccount& a, ChargeEntry e, DateTime date) {
    if (!ValidCategory(e.Category) || !AmountInRange(e.Amount)) co_return PostResult{};
    co_await ask::FinishInterruptedPostingAndSay(s);
    const Money after = a.Balances[static_cast<std::size_t>(e.Category)] + e.Amount;
    const char letter = *StatusLetterFor(PostingKind::Charge, after);
    const PostResult r = co_await BookLedger(s, a, LedgerRecord(date, e.Category, e.Amount, e.Memo), after, letter, "charge");
    co_return r;
}

Dialogue<PostResult> ask::PostAdjustment(RunState& s, PostingAccount& a, const IncomeCategories& c, AdjustmentEntry e,
                                         DateTime date) {
    const bool ok = !Trim(e.Memo).empty() && AdjustmentAllowed(e.Typed) && ValidCategory(e.Category) &&
                    !c.notInUse(e.Category);
    if (!ok) {
        co_await Beep();
        co_await HelpTopic(251, 268, "Posting An Adjustment");
        co_return PostResult{};
    }
    co_await ask::FinishInterruptedPostingAndSay(s);
    const Money before = a.Balances[static_cast<std::size_t>(e.Category)];
    // The sign depends on the balance before the posting, so the typed amount must not be used
    // directly from here on.
    const Money amount = SignedAdjustment(e.Typed, before);
    const Money after = before + amount;
    const char letter = co_await ask::StatusAfterPosting(PostingKind::Adjustment, after);
    bool eft = false;
    // Only a credit, a negative amount, can go to the bank. With a balance of 50.00 and an amount
    // of -20.00, the new balance is 30.00 and both the question and DoTheEft get 20.00, the sign
    // turned.
    if (amount < Money{} && a.EftAccount) {
        const std::string who = a.isFamily() ? "family" : "student";
        const std::string text = JoinLines({"This " + who + " is an EFT Account.  Quillastep can make an EFT Transaction",
                                            "to credit this " + who + "'s bank account with the " + FormatMoney(-amount, "Currency") + "?", "",
                                            "Would you like Quillastep to do that in addition to crediting the Account Ledger?"});
        const Reply send = co_await Ask(
            text, MsgButtons::YesNo, MsgIcon::None, "EFT Account");
        eft = send == Reply::Yes;
    }
    // The bank question has to be answered before this, because the answer picks the prefix stored
    // in the record.
    PostResult r = co_await BookLedger(s, a, LedgerRecord(date, e.Category, amount, (eft ? "AdjEFT" : "Adj") + e.Memo),
                                       after, letter, "adjustment");
    // The bank credit waits for a booked posting, so none goes out for an adjustment the ledger
    // does not hold. If it is not sent, the outcome stays Posted and EftCredit false.
    if (eft && r.Outcome == PostOutcome::Posted) {
        const bool sent = co_await ask::DoTheEft(s, a, -amount, e.Memo, c.name(e.Category));
        r.EftCredit = sent;
    }
    co_return r;
}

}  // namespace quill
