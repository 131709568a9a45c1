#pragma once
// Income from outside the student and family accounts: the ten non-student categories of
// "NSIC.DAT" (a name of nine characters and a tax rate each), and the payments booked to them
// in TRANS.DAT with Account 0 and Category 20 + the category's number. No account balance
// moves. Entry, change and void talk to the Ui; the windows show what comes back.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "books/NonStudentCategories.h"
#include "books/TransactionRecord.h"
#include "common/Money.h"
#include "core/Dialogue.h"
#include "common/RecordFile.h"
#include "posting/PaymentEntry.h"

namespace quill {

struct RunState;

// Save of the non-student income window's edit panel: the typed name (blank-padded or cut to
// nine characters) and rate (a fraction, 0 to 99 as typed) of the chosen category. Refused
// with "Those are not valid numbers." (nothing written) for an empty name, a rate outside
// 0..99 or no category; otherwise the file is read afresh and rewritten with only that
// category changed.
enum class NonStudentCategorySave { Saved, Refused, WriteFailed };
Dialogue<NonStudentCategorySave> SaveNonStudentCategory(RunState& s, int category, std::string name, std::string rateText);

// Change / Void A Payment of the window: asks for the transaction number and returns it when it
// names a non-student income transaction; 0 otherwise (an empty answer ends quietly; a number
// outside 1..TransCount gives "Can not find that income transaction."; any other transaction,
// a voided one too, "That is not a non-student income transaction."). Reopens TRANS.DAT.
Dialogue<long> AskNonStudentTransaction(RunState& s);

// The help window "Changing A Non-Student Payment".
Dialogue<> HelpChangingNonStudentPayment();

// Entering one non-student payment: a total that the user allocates in one or more parts to
// the categories; each part becomes one record at the end of TRANS.DAT.
class NonStudentPayment {
public:
    NonStudentPayment(RunState& s);
    const FileOutcome& openOutcome() const { return openOutcome_; }
    const NonStudentCategories& categories() const { return cats_; }

    // Payment options: Cash (reference "Cash", method 4), Check (3), Charge (0 until a card
    // is picked: "Visa" 0, "MasterCard" 1, "Discover" 2, "Amer Exp" 6).
    void chooseMethod(PayMethod m);
    void chooseCard(const std::string& card);
    // The total box changed: a total outside 0.01..8000 beeps (false: the box is emptied); a
    // total that passes 500 is shown once for a check ("Check Amount?").
    Dialogue<bool> changeTotal(std::string text);
    // Leaving the total box: the total and the unallocated amount are what it holds.
    void leaveTotal(const std::string& text);

    enum class Choice { Continue, NotInUse, CloseWindow };
    // Double-click on category line `category` (1..10): a category not in use shows the help.
    Dialogue<Choice> chooseCategory(int category);

    enum class Outcome { Saved, Recorded, Stopped, CloseWindow };
    enum class StopReason { None, NoCategory, Reference, Amount, Help };
    // Save: the checks and questions, then one record at TransCount + 1.
    Dialogue<Outcome> save(int category, std::string amountText, std::string reference, std::string memo);
    StopReason lastStop() const { return stop_; }

    // Esc: true when the window may close ("Warning!" while part of the total is unallocated).
    Dialogue<bool> escape();

    PayMethod method() const { return method_; }
    std::int16_t methodCode() const { return methodCode_; }
    const std::string& reference() const { return reference_; }
    std::string totalCaption() const;     // Label4
    Money total() const { return checkAmount_; }
    Money unallocated() const { return unallocated_; }
    bool recorded() const { return recorded_; }
    bool totalLocked() const { return allocations_ > 0; }
    long nextTransNumber() const;
    const std::string& caption() const { return caption_; }
    const std::string& taxSplitText() const { return taxText_; }   // Label3

private:
    RunState& s_;
    NonStudentCategories cats_;
    FileOutcome openOutcome_;
    PayMethod method_ = PayMethod::None;
    std::int16_t methodCode_ = MethodCode::Visa;
    std::string reference_;
    Money checkAmount_;
    Money unallocated_;
    int allocations_ = 0;
    bool recorded_ = false;
    std::string caption_;
    std::string taxText_;
    StopReason stop_ = StopReason::None;
};

enum class NonStudentChangeOutcome { Changed, Voided, Refused, Stopped, NotSaved };

// Changing or voiding one non-student income record.
class NonStudentPaymentChange {
public:
    NonStudentPaymentChange(RunState& s, long transNumber);
    bool loaded() const { return loaded_; }
    const NonStudentCategories& categories() const { return cats_; }
    const TransactionRecord& record() const { return rec_; }
    long transNumber() const { return transNumber_; }
    // The stored category as a line of the list (1..10), 0 when none.
    int category() const;

    // "Trans No " + line break + the number.
    std::string transLabel() const;
    // "This changed payment will be dated <IncomeDate>."
    std::string dateLabel() const;
    // What the boxes start with: the memo and reference as stored, the total and the amount
    // paid as plain numbers.
    std::string memoText() const;
    std::string referenceText() const;
    std::string totalText() const;
    std::string amountText() const;

    // The total box changed: outside 0.01..8000 beeps (false: the window empties the box).
    Dialogue<bool> changeTotal(std::string text);
    // Leaving it: outside the limits beeps and shows the help (false: emptied, focus back).
    Dialogue<bool> leaveTotal(std::string text);
    Money total() const { return checkAmount_; }
    // Double-click on a category line: one not in use beeps and shows the help (false).
    Dialogue<bool> chooseCategory(int category);
    // The help window "Changing A Non-Student Payment".
    Dialogue<> showHelp();

    // Save with the selected line's category (0 none): an amount above 0 changes the record,
    // 0 voids it after "About to Void this Payment Transaction!". On Changed and Voided the
    // record is written and "Operation has been completed." shown.
    Dialogue<NonStudentChangeOutcome> save(int category, std::string amountText, std::string reference, std::string memo);

private:
    RunState& s_;
    NonStudentCategories cats_;
    long transNumber_ = 0;
    TransactionRecord rec_;
    bool loaded_ = false;
    Money checkAmount_;
};

// The void form of a non-student record: Account 0, Reference "Void mm/dd/yyyy", TotalPaid,
// Category, Amount and Tax 0, Memo "Void"; the date, method and apportion slots kept.
TransactionRecord VoidedNonStudentPayment(const TransactionRecord& rec, DateTime today);

}  // namespace quill
