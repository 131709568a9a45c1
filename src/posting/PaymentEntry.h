#pragma once
// One payment of the shown student or family, as the payment window takes it: the method, the
// total and reference, then allocations to categories until the total is allocated. Each
// allocation lowers one balance and appends one TransactionRecord to TRANS.DAT, booked
// together (BookPosting). Each step that may ask is a dialogue (core/Dialogue.h): its questions
// go back to the window, which asks them and shows what comes back.
#include <cstdint>
#include <string>

#include "common/Money.h"
#include "common/RecordFile.h"
#include "core/Dialogue.h"
#include "posting/IncomeCategories.h"
#include "posting/PostingAccount.h"
#include "posting/PostingRules.h"
#include "posting/Receipt.h"

namespace quill {

struct RunState;

enum class PayMethod { None, Check, Cash, Charge };

// Method codes of TRANS.DAT.
namespace MethodCode {
inline constexpr std::int16_t Visa = 0, MasterCard = 1, Discover = 2, Check = 3, Cash = 4, AutoCard = 5,
                              AmericanExpress = 6, Eft = 7;
}

// The card list's entries and their codes: "Visa", "MasterCard", "Discover", "Amer Exp".
std::int16_t CardMethod(const std::string& card);

// The amount moved by a payment allocation is kept with its record: Reserved holds, as text,
// the ten-thousandths by which the balance moved beyond Amount (P - Amount; blank when none).
std::string PaidCorrectionText(Money paid, Money amount);
// What the allocation took off the balance: Amount plus the correction kept in Reserved.
Money PaidByAllocation(Money amount, std::string_view reserved);

enum class AllocationOutcome {
    Saved,          // written; more of the total is left to allocate
    Recorded,       // written; the whole total is allocated
    Stopped,        // a question or rule stopped it; nothing written
    CloseWindow,    // the window closes (an answer that ends the payment, or already recorded)
};

class PaymentEntry {
public:
    // Opening: the categories of MONTHS.DAT, the account, TransCount from TRANS.DAT (the
    // outcome of opening it is for the window to report).
    PaymentEntry(RunState& s, PostingAccount account);
    const FileOutcome& openOutcome() const { return openOutcome_; }

    // After the window is shown: the account's card on file (the first in 2811.dat) offers a
    // card payment ("CC Pay", card mode 1 or 2, the card kind by its first digit). True when
    // the user took it (the focus goes to the total box).
    Dialogue<bool> offerCardOnFile();

    // Option buttons: Cash (reference "Cash", method 4), Check (method 3, reference emptied),
    // Charge (method 0 until a card is picked, reference emptied).
    void chooseMethod(PayMethod m);
    void chooseCard(const std::string& card);
    // The total box changed: a value outside 0.01..8000 beeps and empties the box (false).
    Dialogue<bool> changeTotal(std::string text);
    // Leaving the total box: a total above 700 is confirmed once ("Check Amount?"); anything
    // but Yes empties the box (false).
    Dialogue<bool> leaveTotal();
    // Leaving the reference box. "EFT" in any case is taken only for an EFT account ("EFT",
    // method 7); otherwise "Sorry, this is not one of your EFT Accounts." and the reference is
    // emptied (false). Then the pay-assist step runs (when the setting is on): a total equal to
    // a category's balance offers to apply it there and, on Yes, saves at once with `memo`.
    Dialogue<AllocationOutcome> leaveReference(std::string text, std::string memo);

    // Double-click on a category line: the allocation step with its questions (a paid
    // category, no charge due and the offer to post one). Continue means ready to save.
    enum class Choice { Continue, Stopped, CloseWindow };
    Dialogue<Choice> chooseCategory(int category, Money typedAmount, std::string memo);

    // Save: the allocation step on `category` (unless pay-assist chose it), the checks and
    // questions, then the record and the account; the receipt line; the receipt question
    // when the total is allocated.
    Dialogue<AllocationOutcome> save(int category, Money typedAmount, std::string memo);

    // Why the last save stopped, for where the window puts the focus: the reference box (no
    // reference, not saved anyway), the amount box (more than the unallocated part, not
    // confirmed), or the help was shown (the entry starts again from the first line).
    enum class StopReason { None, Reference, Amount, Help };
    StopReason lastStop() const { return stop_; }

    // Esc: true when the window may close (warnings while part of the total is unallocated).
    Dialogue<bool> escape();

    // What the window shows.
    PayMethod method() const { return method_; }
    std::int16_t methodCode() const { return methodCode_; }
    const std::string& reference() const { return reference_; }
    const std::string& totalCaption() const { return totalCaption_; }   // Label6
    Money total() const { return checkAmount_; }
    Money unallocated() const { return unallocated_; }
    bool recorded() const { return recorded_; }
    bool totalLocked() const { return allocations_ > 0; }
    long nextTransNumber() const;
    std::string caption() const { return caption_; }
    const std::string& taxSplitText() const { return taxText_; }          // Label3
    std::string balanceText() const;                                      // lblBalance
    const PostingAccount& account() const { return account_; }
    const IncomeCategories& categories() const { return cats_; }
    const Receipt& receipt() const { return receipt_; }
    int eftMode() const { return eftMode_; }
    int cardMode() const { return cardMode_; }
    const std::string& cardName() const { return cardName_; }   // the card list's entry

private:
    Dialogue<Choice> allocationStep(int category, Money typedAmount, std::string memo);
    Dialogue<bool> offerCharge(int category, std::string memo);   // false: close the window
    Dialogue<bool> postOfferedCharge(int category, Money amount, std::string memo);

    RunState& s_;
    PostingAccount account_;
    IncomeCategories cats_;
    PayMethod method_ = PayMethod::None;
    std::int16_t methodCode_ = MethodCode::Check;
    std::string reference_;
    std::string totalCaption_ = "TOTAL";
    Money checkAmount_;
    Money unallocated_;
    bool largeConfirmed_ = false;
    bool payAssistAsked_ = false;
    bool payAssistChose_ = false;
    int chosen_ = 0;
    int eftMode_ = 0;              // 0 none, 1 a line per allocation, 2 one line for several
    Money eftAccumulated_;
    int cardMode_ = 0;             // as eftMode_, for the card batch line
    int cardIndex_ = -1;           // the account's card in 2811.dat (from 0)
    Money cardAccumulated_;
    std::string cardName_;
    int allocations_ = 0;
    bool recorded_ = false;
    std::string caption_;
    std::string taxText_;
    Receipt receipt_;
    FileOutcome openOutcome_;
    StopReason stop_ = StopReason::None;
};

}  // namespace quill
