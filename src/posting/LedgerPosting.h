#pragma once
// Charges and adjustments: each moves one category balance of the account and appends one
// ChargeRecord to the account's ledger file, booked together (BookPosting).
#include <cstdint>
#include <string>

#include "books/ChargeRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;
struct PostingAccount;
struct IncomeCategories;

// The date every new record carries: the date part of IncomeDate, today when it is empty or
// not a date.
DateTime PostingDate(RunState& s);

// The amount a category puts into an empty amount box when it is chosen: the account's
// tuition for a tuition category, then the fixed amount of a fixed category. A typed amount
// other than 0 stays.
Money ChosenCategoryAmount(const IncomeCategories& c, const PostingAccount& a, int category, Money typed);

enum class PostOutcome {
    Posted,     // record and account written
    Refused,    // a limit or rule refused it: the help window was shown, nothing written
    NotSaved,   // a file could not be written: said so (see BookPosting for what is kept)
};

struct PostResult {
    PostOutcome Outcome = PostOutcome::Refused;
    std::int64_t RecordNumber = 0;   // in the ledger file
    ChargeRecord Record;
    bool EftCredit = false;          // the credit was also sent to the account's bank
};

struct ChargeEntry {
    int Category = 0;     // 1 to 20, 0 none chosen
    Money Amount;         // ChargeAmount
    std::string Memo;     // up to 16 characters
};

// Save of the charge window. Refused (help "Posting An Individual Charge") when the amount is
// below 0.01 or above 8000, no category is chosen, the category is not in use, or the balance
// would rise above 8900. Otherwise the balance rises by the amount, the letter follows the
// charge rule, and the ChargeRecord (date, category, amount, memo) is appended. A dialogue:
// ask::PostCharge below.

// A charge posted from inside the payment window (its offer to post a missing charge): the
// amount is already checked to 0.01..8000; the letter becomes "+" (or "-"/"Z" by the charge
// rule where the balance was a credit); the memo is the payment's memo box. A dialogue:
// ask::PostChargeFromPayment below.

struct AdjustmentEntry {
    int Category = 0;
    Money Typed;          // as typed: the sign rule decides which way it moves the balance
    std::string Memo;     // the mandatory explanation, up to 12 characters
};

// Save of the adjustment window. Refused (help "Posting An Adjustment") when the memo is
// empty, the amount is 0 or more than 8000 either way, no category is chosen or the category
// is not in use. The sign rule gives the signed amount; a balance that reaches 0 asks whether
// to record the category as paid. A credit to an account on the EFT list offers to send it to
// the account's bank too: the ChargeRecord then carries "AdjEFT" + memo (else "Adj" + memo)
// and, once booked, the credit line goes into today's EFT files (DoTheEft). A dialogue:
// ask::PostAdjustment below.

// The same for rules (core/Dialogue.h): questions and messages handed to whoever runs the rule.
namespace ask {
Dialogue<PostResult> PostCharge(RunState& s, PostingAccount& a, const IncomeCategories& c, ChargeEntry e, DateTime date);
Dialogue<PostResult> PostChargeFromPayment(RunState& s, PostingAccount& a, ChargeEntry e, DateTime date);
Dialogue<PostResult> PostAdjustment(RunState& s, PostingAccount& a, const IncomeCategories& c, AdjustmentEntry e,
                                    DateTime date);
// Says that a posting could not be saved.
Dialogue<> ShowPostingNotSaved(RunState& s, std::string what, bool recordWritten);
}  // namespace ask

}  // namespace quill
