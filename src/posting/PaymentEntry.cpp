#include "posting/PaymentEntry.h"

#include "posting/CardBatch.h"
#include "posting/CardRecords.h"

#include "posting/EFTFiles.h"

#include <cstdlib>

#include "books/TransactionRecord.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/EFTFiles.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"

namespace quill {

namespace {

std::string Cur(Money m) { return FormatMoney(m, "Currency"); }

}  // namespace

std::int16_t CardMethod(const std::string& card) {
    if (card == "MasterCard") return MethodCode::MasterCard;
    if (card == "Discover") return MethodCode::Discover;
    if (card == "Amer Exp") return MethodCode::AmericanExpress;
    return MethodCode::Visa;
}

std::string PaidCorrectionText(Money paid, Money amount) {
    const std::int64_t d = (paid - amount).raw();
    return d == 0 ? std::string() : std::to_string(d);
}

Money PaidByAllocation(Money amount, std::string_view reserved) {
    const std::string t = Trim(reserved);
    if (t.empty()) return amount;
    char* end = nullptr;
    const long long d = std::strtoll(t.c_str(), &end, 10);
    if (end == t.c_str() || *end != '\0') return amount;
    return amount + Money::fromRaw(d);
}

PaymentEntry::PaymentEntry(RunState& s, PostingAccount account)
    : s_(s), account_(std::move(account)), cats_(IncomeCategories::read(s.LocationFolder)) {
    openOutcome_ = OpenTransFile(s_);
}

long PaymentEntry::nextTransNumber() const { return s_.TransCount + 1; }

std::string PaymentEntry::balanceText() const { return " Balance " + Cur(account_.categoryTotal()); }

void PaymentEntry::chooseMethod(PayMethod m) {
    method_ = m;
    switch (m) {
    case PayMethod::Cash:
        reference_ = "Cash";
        methodCode_ = MethodCode::Cash;
        totalCaption_ = "TOTAL Cash";
        break;
    case PayMethod::Check:
        reference_.clear();
        methodCode_ = MethodCode::Check;
        totalCaption_ = "TOTAL Check";
        break;
    case PayMethod::Charge:
        reference_.clear();
        methodCode_ = MethodCode::Visa;
        totalCaption_ = "TOTAL Charge";
        break;
    case PayMethod::None:
        break;
    }
}

void PaymentEntry::chooseCard(const std::string& card) { methodCode_ = CardMethod(card); }

bool PaymentEntry::offerCardOnFile() {
    cardMode_ = 0;
    cardIndex_ = -1;
    const auto cards = ReadCards(s_);
    const int at = FindCard(cards, account_.isFamily(), account_.Number);
    if (at < 0) return false;
    cardIndex_ = at;
    s_.Answer = s_.ui().message(JoinLines({"This Account has a Credit Card on file.", "", "Will this be a Credit Card Payment?"}),
                                MsgButtons::YesNo, MsgIcon::None, "Credit Card Account");
    if (s_.Answer != AnsYes) return false;
    chooseMethod(PayMethod::Charge);
    reference_ = "CC Pay";
    cardMode_ = 1;
    s_.Answer = s_.ui().message("Will there be MULTIPLE Transactions for " + account_.payerName() + "?",
                                MsgButtons::YesNo, MsgIcon::None, "Multiple CC Transactions?");
    if (s_.Answer == AnsYes) cardMode_ = 2;
    totalCaption_ = "TOTAL Charge";
    // The kind by the first digit of the trimmed number: a number stored with leading blanks
    // (fifteen-digit American Express cards) is recognised too.
    const int code = CardMethodOf(cards[static_cast<std::size_t>(at)].clearNumber(s_));
    static const char* const kNames[] = {"Visa", "MasterCard", "Discover", "", "", "", "Amer Exp"};
    if (code >= 0) {
        methodCode_ = static_cast<std::int16_t>(code);
        cardName_ = kNames[code];
    }
    return true;
}

bool PaymentEntry::changeTotal(const std::string& text) {
    auto m = Money::parse(text);
    Money v = m.value_or(Money{});
    if (!AmountInRange(v)) {
        if (!Trim(text).empty()) s_.ui().beep();
        checkAmount_ = Money{};
        unallocated_ = Money{};
        return false;
    }
    checkAmount_ = v;
    unallocated_ = v;
    return true;
}

bool PaymentEntry::leaveTotal() {
    if (!largeConfirmed_ && NeedsLargeTotalConfirmation(checkAmount_)) {
        s_.Answer = s_.ui().message(JoinLines({"Check Amount is " + Cur(checkAmount_) + ".", "Are you sure?"}),
                                    MsgButtons::YesNo, MsgIcon::Question, "Check Amount?");
        if (s_.Answer != AnsYes) {
            checkAmount_ = Money{};
            unallocated_ = Money{};
            return false;
        }
        largeConfirmed_ = true;
    }
    unallocated_ = checkAmount_;
    return true;
}

AllocationOutcome PaymentEntry::leaveReference(const std::string& text, const std::string& memo) {
    payAssistAsked_ = false;
    eftMode_ = 0;
    reference_ = text.substr(0, Limits::ReferenceLength);
    if (FindNoCase(reference_, "EFT") != std::string::npos) {
        if (!account_.EftAccount) {
            s_.ui().message("Sorry, this is not one of your EFT Accounts.", MsgButtons::OK, MsgIcon::None,
                            "Entry Problem");
            reference_.clear();
            return AllocationOutcome::Stopped;
        }
        reference_ = "EFT";
        methodCode_ = MethodCode::Eft;
        eftMode_ = 1;
        s_.Answer = s_.ui().message("Will there be MULTIPLE Transactions for " + account_.payerName() + "?",
                                    MsgButtons::YesNo, MsgIcon::None, "Multiple EFT Transactions?");
        if (s_.Answer == AnsYes) {
            eftMode_ = 2;
            totalCaption_ = "TOTAL Charge";
        }
        return AllocationOutcome::Stopped;   // pay-assist stays off for EFT payments
    }

    // Pay-assist: a total equal to a balance may go straight to that category.
    if (s_.settingNumber(Setting::PayAssist) != 1 || cardMode_ != 0 || payAssistAsked_ || !(checkAmount_ > Money{}))
        return AllocationOutcome::Stopped;
    payAssistChose_ = false;
    int chosen = 0;
    for (int i = 1; i <= 20; ++i) {
        if (account_.Balances[static_cast<std::size_t>(i)] != checkAmount_ || cats_.notInUse(i)) continue;
        s_.ui().beep();
        s_.Answer = s_.ui().message(
            JoinLines({"There is an amount due in Category " + Trim(cats_.Labels[static_cast<std::size_t>(i)]) + " of " +
                           Cur(checkAmount_) + ".",
                       "", "Would you like Quillastep to apply this payment of " + Cur(checkAmount_),
                       "to that balance for you?"}),
            MsgButtons::YesNo, MsgIcon::Question, "Apply Payment?");
        payAssistAsked_ = true;
        if (s_.Answer == AnsYes) chosen = i;
        break;
    }
    if (chosen == 0) return AllocationOutcome::Stopped;
    payAssistChose_ = true;
    chosen_ = chosen;
    AllocationOutcome r = save(chosen, checkAmount_, memo);
    payAssistChose_ = false;
    return r;
}

PaymentEntry::Choice PaymentEntry::chooseCategory(int category, Money typedAmount, const std::string& memo) {
    if (recorded_) return Choice::CloseWindow;
    return allocationStep(category, typedAmount, memo);
}

PaymentEntry::Choice PaymentEntry::allocationStep(int category, Money typedAmount, const std::string& memo) {
    chosen_ = category;
    if (category < 1 || category > 20) {
        chosen_ = 0;
        return Choice::Stopped;
    }
    if (cats_.notInUse(category)) {
        s_.ui().beep();
        HelpEnteringPayment(s_);
        chosen_ = 0;
        return Choice::Stopped;
    }
    const char letter = account_.Status[static_cast<std::size_t>(category)];
    if (letter == 'P') {
        s_.ui().beep();
        s_.Answer = s_.ui().message(JoinLines({"This category has been paid.", "", "Continue anyway?"}),
                                    MsgButtons::OKCancel, MsgIcon::Question, "A Reminder");
        if (s_.Answer != AnsOK) {
            chosen_ = 0;
            return Choice::Stopped;
        }
        return Choice::Continue;
    }
    if (letter == 'V' || letter == 'Z') {
        AskPostChargeFirst(s_);
        if (s_.Answer == AnsCancel) {
            chosen_ = 0;
            return Choice::Stopped;
        }
        if (s_.Answer == AnsYes && !offerCharge(category, memo)) return Choice::CloseWindow;
    }
    (void)typedAmount;
    return Choice::Continue;
}

bool PaymentEntry::offerCharge(int category, const std::string& memo) {
    const std::string name = cats_.name(category);
    auto ask = [&](const std::string& first, const std::string& second) {
        return s_.ui().message(JoinLines({first, second, "Post that amount?"}), MsgButtons::YesNoCancel,
                               MsgIcon::Question, "Post A Charge?");
    };
    if (cats_.isTuition(category)) {
        s_.Answer = ask("This is a Tuition Category.",
                        account_.payerName() + "'s tuition is " + Cur(account_.Tuition) + ".");
        if (s_.Answer == AnsYes) return postOfferedCharge(category, account_.Tuition, memo);
        if (s_.Answer == AnsCancel) return false;
    } else if (Money fixed = cats_.fixedAmount(category); fixed > Money{}) {
        s_.Answer = ask("This is a Fixed Category.  The fixed amount is", Cur(fixed) + ".");
        if (s_.Answer == AnsYes) return postOfferedCharge(category, fixed, memo);
        if (s_.Answer == AnsCancel) return false;
    }
    auto typed = s_.ui().inputBox(JoinLines({"Carefully, enter a valid charge for " + name, "",
                                             "Entering an invalid amount or pressing <Esc> will terminate the Payment Window."}),
                                  "Enter A Charge");
    Money amount = typed ? Money::parse(*typed).value_or(Money{}) : Money{};
    if (!AmountInRange(amount)) {
        s_.ui().beep();
        return false;
    }
    return postOfferedCharge(category, amount, memo);
}

bool PaymentEntry::postOfferedCharge(int category, Money amount, const std::string& memo) {
    if (!AmountInRange(amount)) {
        s_.ui().beep();
        return false;
    }
    PostResult r = PostChargeFromPayment(s_, account_, ChargeEntry{category, amount, memo}, PostingDate(s_));
    return r.Outcome == PostOutcome::Posted;
}

AllocationOutcome PaymentEntry::save(int category, Money typedAmount, const std::string& memo) {
    stop_ = StopReason::None;
    if (recorded_) return AllocationOutcome::CloseWindow;
    Money paid = typedAmount;
    if (!payAssistChose_) {
        Choice c = allocationStep(category, typedAmount, memo);
        if (c == Choice::CloseWindow) return AllocationOutcome::CloseWindow;
        if (c == Choice::Stopped || chosen_ == 0) {
            s_.ui().beep();
            return AllocationOutcome::Stopped;
        }
    }
    const int cat = chosen_;
    const auto k = static_cast<std::size_t>(cat);

    if (methodCode_ != MethodCode::Cash && Trim(reference_).empty()) {
        s_.ui().beep();
        s_.Answer = s_.ui().message("You have not entered a Check/Charge Reference.  Save anyway?", MsgButtons::YesNo,
                                    MsgIcon::Question, "Have You Forgotten Something?");
        if (s_.Answer != AnsYes) {
            stop_ = StopReason::Reference;
            return AllocationOutcome::Stopped;
        }
    }
    if (paid > unallocated_) {
        s_.ui().beep();
        s_.Answer = s_.ui().message(JoinLines({"You are attempting to record a payment amount", "greater than the TOTAL PAID!",
                                               "", "How can that be?  Are you sure?"}),
                                    MsgButtons::YesNo, MsgIcon::Question, "Amount Exceeds TOTAL PAID - You sure?", 2);
        if (s_.Answer != AnsYes) {
            stop_ = StopReason::Amount;
            return AllocationOutcome::Stopped;
        }
    }
    if (!(paid > Money{}) || !(checkAmount_ > Money{})) {
        s_.ui().beep();
        HelpEnteringPayment(s_);
        stop_ = StopReason::Help;
        return AllocationOutcome::Stopped;
    }

    const int lateFee = cats_.lateFeeCategory();
    const Money after = account_.Balances[k] - paid;
    const char letter = StatusAfterPosting(s_, PostingKind::Payment, after, cat == lateFee);

    TransactionRecord rec;
    rec.PostingDate = PostingDate(s_);
    rec.Account = account_.transAccount();
    rec.Reference = PadField(reference_, 16);
    rec.TotalPaid = checkAmount_;
    rec.Category = static_cast<std::int16_t>(cat);
    const TaxSplit split = SplitTax(paid, cats_.rate(cat));
    rec.Amount = split.Amount;
    rec.Tax = split.Tax;
    rec.Memo = PadField(memo, 12);
    rec.Method = Trim(reference_) == "EFT" ? MethodCode::Eft : methodCode_;
    rec.Reserved = PadField(PaidCorrectionText(paid, split.Amount), 4);

    // Apportioning tuition over the account's classes.
    const int classCount = account_.Classes[0];
    if (cat != lateFee && s_.settingNumber(Setting::ApportionPrompt) == 1 && cats_.isTuition(cat) && classCount > 0) {
        s_.Answer = s_.ui().message("Allocate this payment equally among the " +
                                        std::string(account_.isFamily() ? "family's " : "student's ") +
                                        std::to_string(classCount) + " classes?",
                                    MsgButtons::YesNo, MsgIcon::Question, "Apportion?");
        if (s_.Answer == AnsYes) {
            const Money share = ApportionShare(paid, classCount);
            for (std::size_t j = 1; j <= 25; ++j) {
                const std::int16_t cls = account_.Classes[j];
                if (account_.isFamily() && cls <= 0) continue;
                rec.ApportionClasses[j] = cls;
                rec.ApportionAmounts[j] = cls > 0 ? share : Money{};
            }
        }
    }

    PostingStep step;
    step.File = FindNoCasePath(s_.LocationFolder, TransactionRecord::FileName);
    step.RecordLength = TransactionRecord::Length;
    step.Bytes = rec.encode();
    step.Category = cat;
    step.Before = account_.Balances[k];
    step.After = after;
    step.Letter = letter;
    FinishInterruptedPostingAndSay(s_);
    BookResult b = BookPosting(s_, account_, step);
    if (b.Outcome != BookOutcome::Booked) {
        ShowPostingNotSaved(s_, "payment", b.Outcome == BookOutcome::AccountPending);
        if (b.Outcome == BookOutcome::NothingWritten) return AllocationOutcome::Stopped;
    }
    taxText_ = TaxSplitText(split, cats_.rate(cat));

    // The receipt.
    const bool receipts = s_.settingNumber(Setting::ReceiptPrompt) == 1;
    if (receipt_.Lines.empty() && receipt_.Header.empty()) {
        std::string dateText = FormatDate(rec.PostingDate, s_.DateFormat);
        receipt_.Header = ReceiptHeader(dateText, s_.MemoText, totalCaption_, method_ == PayMethod::Check, reference_);
        if (receipts) receipt_.Header += Cur(checkAmount_);
    }
    if (receipts) receipt_.Lines.push_back(ReceiptLine(b.RecordNumber, cats_.name(cat), rec.Amount));

    // The EFT debit line: one per allocation, or one for the sum once the last is saved.
    Money lastAllocation = paid;
    if (eftMode_ == 2) {
        eftAccumulated_ += paid;
        s_.Answer = s_.ui().message("Is this the FINAL Transaction for " + account_.payerName() + "?",
                                    MsgButtons::YesNo, MsgIcon::None, "Last EFT Payment Transaction?");
        if (s_.Answer == AnsYes) {
            eftMode_ = 1;
            lastAllocation = eftAccumulated_;
        }
    }
    if (eftMode_ == 1) SaveTheEFT(s_, account_, lastAllocation, cats_.name(cat));
    Money cardAmount = paid;
    if (cardMode_ == 2) {
        cardAccumulated_ += paid;
        s_.Answer = s_.ui().message("Is this the FINAL Transaction for " + account_.payerName() + "?",
                                    MsgButtons::YesNo, MsgIcon::None, "Last CC Payment Transaction?");
        if (s_.Answer == AnsYes) {
            cardMode_ = 1;
            cardAmount = cardAccumulated_;
        }
    }
    if (cardMode_ == 1) SaveTheCardPayment(s_, account_, cardIndex_, cardAmount);

    ++allocations_;
    unallocated_ -= paid;
    if (unallocated_ > Money{}) {
        caption_ = Cur(unallocated_) + " Unallocated Balance - Enter an Additional Payment";
        return AllocationOutcome::Saved;
    }
    recorded_ = true;
    caption_ = "This Payment Has Been Recorded";
    if (receipts) {
        s_.ui().beep();
        s_.Answer = s_.ui().message("Do you want to Print A Receipt?", MsgButtons::YesNo, MsgIcon::Question, "Receipt");
        if (s_.Answer == AnsYes) PrintReceipt(s_, receipt_);
    }
    return AllocationOutcome::Recorded;
}

bool PaymentEntry::escape() {
    if (!unallocated_.isZero()) {
        s_.ui().beep();
        const std::string amount = Cur(unallocated_);
        s_.Answer = s_.ui().message(
            JoinLines({"You are trying to exit this transaction", "without allocating all of this person's payment!", "",
                       "You must allocate the " + amount + " or else", "your Daily Audit will not balance!", "",
                       "This is a serious accounting error!", "", "Click Cancel to allocate the remaining " + amount + "."}),
            MsgButtons::OKCancel, MsgIcon::Warning, "WARNING - Important Message - WARNING", 2);
        if (s_.Answer != AnsOK) return false;
        s_.Answer = s_.ui().message("You sure you want to exit?", MsgButtons::YesNo, MsgIcon::Question,
                                    "Unallocated Balance", 2);
        if (s_.Answer != AnsYes) {
            s_.ui().beep();
            return false;
        }
    }
    receipt_.clear();
    return true;
}

}  // namespace quill
