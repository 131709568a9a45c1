#pragma once
// Changing or voiding one posted charge (a record of the account's ledger file) or one
// payment allocation (a record of TRANS.DAT), as the change windows opened from the account
// ledger do it. The old posting is taken back out of its category, the new one applied to
// the chosen category; every category touched gets "+", "-" or "Z" by its balance. A voided
// charge leaves its ledger file (rewritten through "ST"/"FM" + number + ".TMP"); a voided
// payment keeps its record in the void form.
#include <cstdint>
#include <optional>
#include <string>

#include "books/ChargeRecord.h"
#include "books/TransactionRecord.h"
#include "common/Money.h"
#include "core/Dialogue.h"
#include "posting/IncomeCategories.h"
#include "posting/PostingAccount.h"

namespace quill {

struct RunState;

// The note of a change or void under way (see ChangeVoid.cpp), in the location folder.
inline constexpr const char* ChangePendingFileName = "ChangePending.jnl";
// Finishes a change or void that a stop interrupted: the record's new bytes (or its removal)
// and the account's new balances, each unless it is there already. Says nothing itself; a note
// that can't be applied is kept as "ChangePending.jnl.failed".
RecoveryResult FinishInterruptedChange(RunState& s);

enum class ChangeOutcome {
    Changed,    // the record and the account were written
    Voided,
    Refused,    // a rule refused it (its help or message shown); nothing written
    Stopped,    // a question was answered so that nothing is written
    NotSaved,   // a file could not be written (said so); what was written is put back
};

// "Change A Posted Charge".
class ChargeChange {
public:
    // Reads record `recordNumber` of the account's ledger file; loaded() is false when there
    // is no such record.
    ChargeChange(RunState& s, PostingAccount account, std::int64_t recordNumber);
    bool loaded() const { return loaded_; }

    const ChargeRecord& record() const { return rec_; }
    std::int64_t recordNumber() const { return recordNumber_; }
    std::int64_t ledgerCount() const { return count_; }
    int oldCategory() const { return rec_.Category; }
    const PostingAccount& account() const { return account_; }
    const IncomeCategories& categories() const { return cats_; }

    // lblTodayDate: "The charge will be dated <date> unless you click here.", or after a
    // click "This changed Charge Date will be <IncomeDate>." (the saved record then takes it).
    const std::string& dateLabel() const { return dateLabel_; }
    void clickDate();
    // After the income date was asked for again (right button): the label as at opening.
    void resetDate();

    // Save. `category` 0 when none was double-clicked. Refusals show "Changing A Charge".
    Dialogue<ChangeOutcome> save(int category, Money amount, std::string memo);

private:
    RunState& s_;
    PostingAccount account_;
    IncomeCategories cats_;
    std::int64_t recordNumber_ = 0;
    std::int64_t count_ = 0;
    ChargeRecord rec_;
    bool loaded_ = false;
    bool useIncomeDate_ = false;
    std::string dateLabel_;
};

// "Change A Payment".
class PaymentChange {
public:
    // Reads transaction `transNumber`; loaded() is false when there is none or it is not a
    // payment of the account.
    PaymentChange(RunState& s, PostingAccount account, std::int64_t transNumber);
    bool loaded() const { return loaded_; }

    const TransactionRecord& record() const { return rec_; }
    std::int64_t transNumber() const { return transNumber_; }
    int oldCategory() const { return rec_.Category; }
    // What the allocation took off its category when it was posted.
    Money paid() const;
    const PostingAccount& account() const { return account_; }
    const IncomeCategories& categories() const { return cats_; }

    // lblTrans: "Trans No", a line break and the number with its leading blank.
    std::string transLabel() const;
    const std::string& dateLabel() const { return dateLabel_; }
    void clickDate();
    void resetDate();

    // Any edit of the memo, amount, reference or total box.
    void edited() { changed_ = true; }
    bool changed() const { return changed_; }

    // The total box changed: 0.01 to 8000 is taken; anything else beeps (false: the window
    // empties the box).
    Dialogue<bool> changeTotal(std::string text);
    // Leaving the total box: outside the limits beeps and shows the help (false).
    Dialogue<bool> leaveTotal(std::string text);
    Money total() const { return checkAmount_; }
    // The help window "Changing A Payment".
    Dialogue<> showHelp();

    // Double-click on a category line: a category not in use beeps and shows the help
    // (false); one with nothing due says so (still chosen).
    Dialogue<bool> chooseCategory(int category);

    // Save. `category` the selected line's category (0 none).
    Dialogue<ChangeOutcome> save(int category, std::string amountText, std::string reference, std::string memo);

private:
    RunState& s_;
    PostingAccount account_;
    IncomeCategories cats_;
    std::int64_t transNumber_ = 0;
    TransactionRecord rec_;
    std::string oldBytes_;
    bool loaded_ = false;
    bool useIncomeDate_ = false;
    bool changed_ = false;
    Money checkAmount_;
    std::string dateLabel_;
};

// The void form of a payment record: Account 0, Reference "Void mm/dd/yyyy", TotalPaid,
// Category, Amount and Tax 0, Memo "Void S-26" / "Void F-108"; the date, method and apportion
// slots kept; nothing left in Reserved.
TransactionRecord VoidedPayment(const TransactionRecord& rec, DateTime today, const PostingAccount& a);

}  // namespace quill
