/*
 * Takes one payment for a student or family account and books it in parts against income
 * categories, the category's balance moving with each record. The method, total and reference are
 * settled first; save then runs once for each part, lowering the unallocated amount until the
 * payment is recorded. A category passes through allocationStep, which may post a charge first and
 * leaves its result in chosen_, the value save works with. After a booking, save adds the receipt
 * line and the EFT or card entry, either part by part or as one sum. The card code and tax
 * correction helpers at the top also serve the non-student payments.
 */
#include "posting/PaymentEntry.h"

#include "posting/CardBatch.h"
#include "posting/CardRecords.h"

#include <cstdlib>
#include <cstring>

#include "books/TransactionRecord.h"
#include "books/TransactionFile.h"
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

// The names must match exactly, including case. Any other text, an empty one too, counts as Visa,
// the same default that chooseMethod sets for a charge.
std::int16_t CardMethod(const std::string& card) {
    if (card == "MasterCard") return MethodCode::MasterCard;
    if (card == "Discover") return MethodCode::Discover;
    if (card == "Amer Exp") return MethodCode::AmericanExpress;
    return MethodCode::Visa;
}

// Gives the difference in raw money units, or nothing when the two agree, so that the field stays
// blank in the usual case. With raw values of 10000 paid and 9999 stored the text is "1"; with
// 10001 stored it is "-1".
std::string PaidCorrectionText(Money paid, Money amount) {
    const std::int64_t d = (paid - amount).raw();
    return d == 0 ? std::string() : std::to_string(d);
}

// The reverse of PaidCorrectionText: a stored raw amount of 9999 with "1" in the field gives 10000
// again. A blank field means the amount stands as it is.
Money PaidByAllocation(Money amount, std::string_view reserved) {
    const std::string_view t = TrimmedView(reserved);
    if (t.empty()) return amount;
    // The field is a few bytes: read from a copy on the stack (a longer text from one of its own).
    char small[32];
    std::string large;
    const char* text = small;
    // strtoll needs a terminating zero, which a string_view does not promise. Up to 31 characters
    // fit in the buffer with the terminator; longer text goes to the string, which outlives the
    // pointer taken from it.
    if (t.size() < sizeof small) {
        std::memcpy(small, t.data(), t.size());
        small[t.size()] = '\0';
    } else {
        large.assign(t);
        text = large.c_str();
    }
    char* end = nullptr;
    const long long d = std::strtoll(text, &end, 10);
    // The whole field must be one number. Text such as "12x" or "abc" is not taken for a
    // correction and leaves the amount unchanged.
    if (end == text || *end != '\0') return amount;
    return amount + Money::fromRaw(d);
}

PaymentEntry::PaymentEntry(RunState& s, PostingAccount account)
    : s_(s), account_(std::move(account)), cats_(IncomeCategories::read(s.LocationFolder)) {
    openOutcome_ = OpenTransFile(s_);
}

// A forecast: the receipt uses the record number that the booking returns.
long PaymentEntry::nextTransNumber() const { return s_.TransCount + 1; }

std::string PaymentEntry::balanceText() const { return " Balance " + Cur(account_.categoryTotal()); }

// The caption is stored and not worked out on demand, because the receipt header uses it later and
// other steps may replace it. None changes nothing but method_.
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

// Call after chooseMethod(Charge), which would put the code back to Visa.
void PaymentEntry::chooseCard(const std::string& card) { methodCode_ = CardMethod(card); }

// Returns true when the payment is to go on the stored card. The mode and index are reset first,
// so an answer from an earlier call has no effect on this one.
Dialogue<bool> PaymentEntry::offerCardOnFile() {
    cardMode_ = 0;
    cardIndex_ = -1;
    const auto cards = ReadCards(s_);
    const int at = FindCard(cards, account_.isFamily(), account_.Number);
    if (at < 0) co_return false;
    cardIndex_ = at;
    const std::string text = JoinLines({"This Account has a Credit Card on file.", "", "Will this be a Credit Card Payment?"});
    const Reply card = co_await Ask(text, MsgButtons::YesNo, MsgIcon::None, "Credit Card Account");
    if (card != Reply::Yes) co_return false;
    chooseMethod(PayMethod::Charge);
    // Set after chooseMethod, which clears the reference for a charge.
    reference_ = "CC Pay";
    // Mode 1 saves a card payment with each part. Mode 2, set below, adds the parts up until the
    // user names the last one; 0 means no card payment.
    cardMode_ = 1;
    const Reply multiple = co_await Ask("Will there be MULTIPLE Transactions for " + account_.payerName() + "?",
                                        MsgButtons::YesNo, MsgIcon::None, "Multiple CC Transactions?");
    if (multiple == Reply::Yes) cardMode_ = 2;
    totalCaption_ = "TOTAL Charge";
    // The kind by the first digit of the trimmed number: a number stored with leading blanks
    // (fifteen-digit American Express cards) is recognised too.
    const int code = CardMethodOf(cards[static_cast<std::size_t>(at)].clearNumber(s_));
    // The index is the method code, so the blank entries hold the gap that puts "Amer Exp" at 6. A
    // negative code skips this and leaves Visa from chooseMethod.
    static const char* const kNames[] = {"Visa", "MasterCard", "Discover", "", "", "", "Amer Exp"};
    if (code >= 0) {
        methodCode_ = static_cast<std::int16_t>(code);
        cardName_ = kNames[code];
    }
    co_return true;
}

// Text that cannot be read as money counts as zero and is refused like any total outside the
// limits. An empty box is cleared without a beep. A large total is questioned in leaveTotal, not
// at each keystroke.
Dialogue<bool> PaymentEntry::changeTotal(std::string text) {
    auto m = Money::parse(text);
    Money v = m.value_or(Money{});
    if (!AmountInRange(v)) {
        if (!Trim(text).empty()) co_await Beep();
        checkAmount_ = Money{};
        unallocated_ = Money{};
        co_return false;
    }
    checkAmount_ = v;
    unallocated_ = v;
    co_return true;
}

Dialogue<bool> PaymentEntry::leaveTotal() {
    // A Yes is remembered in largeConfirmed_, so leaving the box again does not bring the question
    // back. Any other answer clears both amounts, which keeps them equal.
    if (!largeConfirmed_ && NeedsLargeTotalConfirmation(checkAmount_)) {
        const std::string text = JoinLines({"Check Amount is " + Cur(checkAmount_) + ".", "Are you sure?"});
        const Reply sure = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Question, "Check Amount?");
        if (sure != Reply::Yes) {
            checkAmount_ = Money{};
            unallocated_ = Money{};
            co_return false;
        }
        largeConfirmed_ = true;
    }
    unallocated_ = checkAmount_;
    co_return true;
}

// Stopped here means that nothing was booked and the user goes on by hand; it does not have to be
// an error. Another outcome can come only from the save that pay-assist starts.
Dialogue<AllocationOutcome> PaymentEntry::leaveReference(std::string text, std::string memo) {
    payAssistAsked_ = false;
    eftMode_ = 0;
    reference_ = text.substr(0, Limits::ReferenceLength);
    // Found anywhere in the text and in any case, so "eft 12" counts too. The reference is then
    // replaced by plain "EFT", because save compares the whole trimmed text with it.
    if (FindNoCase(reference_, "EFT") != std::string::npos) {
        // For an account without EFT the reference is emptied and eftMode_ stays 0, so no EFT line
        // is written for it.
        if (!account_.EftAccount) {
            co_await Ask("Sorry, this is not one of your EFT Accounts.", MsgButtons::OK, MsgIcon::None, "Entry Problem");
            reference_.clear();
            co_return AllocationOutcome::Stopped;
        }
        reference_ = "EFT";
        methodCode_ = MethodCode::Eft;
        // Works like cardMode_: 1 writes an EFT line with each part, 2 gathers the parts into one
        // sum.
        eftMode_ = 1;
        const Reply multiple = co_await Ask("Will there be MULTIPLE Transactions for " + account_.payerName() + "?",
                                            MsgButtons::YesNo, MsgIcon::None, "Multiple EFT Transactions?");
        if (multiple == Reply::Yes) {
            eftMode_ = 2;
            totalCaption_ = "TOTAL Charge";
        }
        co_return AllocationOutcome::Stopped;   // pay-assist stays off for EFT payments
    }

    // Pay-assist: a total equal to a balance may go straight to that category.
    if (s_.settingNumber(Setting::PayAssist) != 1 || cardMode_ != 0 || payAssistAsked_ || !(checkAmount_ > Money{}))
        co_return AllocationOutcome::Stopped;
    payAssistChose_ = false;
    int chosen = 0;
    // Stops at the first category in use whose balance equals the total, whatever the answer. If
    // categories 3 and 7 both owe 50 and the total is 50, the question is about 3 alone.
    for (int i = 1; i <= 20; ++i) {
        if (account_.Balances[static_cast<std::size_t>(i)] != checkAmount_ || cats_.notInUse(i)) continue;
        co_await Beep();
        const std::string message = JoinLines({"There is an amount due in Category " + Trim(cats_.Labels[static_cast<std::size_t>(i)]) + " of " +
                                                   Cur(checkAmount_) + ".",
                                               "", "Would you like Quillastep to apply this payment of " + Cur(checkAmount_),
                                               "to that balance for you?"});
        const Reply apply = co_await Ask(
            message, MsgButtons::YesNo, MsgIcon::Question, "Apply Payment?");
        payAssistAsked_ = true;
        if (apply == Reply::Yes) chosen = i;
        break;
    }
    if (chosen == 0) co_return AllocationOutcome::Stopped;
    // Tells save to skip allocationStep and take chosen_ as it is, so both must be set before the
    // call. The flag is cleared afterwards, so that the next part goes through the usual checks.
    payAssistChose_ = true;
    chosen_ = chosen;
    const AllocationOutcome r = co_await save(chosen, checkAmount_, memo);
    payAssistChose_ = false;
    co_return r;
}

// The double-click entry to allocationStep. It books no payment, and save goes through the same
// step again.
Dialogue<PaymentEntry::Choice> PaymentEntry::chooseCategory(int category, Money typedAmount, std::string memo) {
    if (recorded_) co_return Choice::CloseWindow;
    const Choice c = co_await allocationStep(category, typedAmount, memo);
    co_return c;
}

// Decides whether a payment may go to this category. Each Stopped return sets chosen_ to 0, which
// save tests as well; Continue leaves the category there for it.
Dialogue<PaymentEntry::Choice> PaymentEntry::allocationStep(int category, Money typedAmount, std::string memo) {
    chosen_ = category;
    if (category < 1 || category > 20) {
        chosen_ = 0;
        co_return Choice::Stopped;
    }
    if (cats_.notInUse(category)) {
        co_await Beep();
        co_await EnteringPaymentHelp();
        chosen_ = 0;
        co_return Choice::Stopped;
    }
    const char letter = account_.Status[static_cast<std::size_t>(category)];
    // The letter 'P' brings a reminder and nothing more: on OK the payment goes on without the
    // offer to post a charge.
    if (letter == 'P') {
        co_await Beep();
        const std::string text = JoinLines({"This category has been paid.", "", "Continue anyway?"});
        const Reply anyway = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Question, "A Reminder");
        if (anyway != Reply::OK) {
            chosen_ = 0;
            co_return Choice::Stopped;
        }
        co_return Choice::Continue;
    }
    // Three ways on: Cancel drops the category, No goes on with the payment alone, and Yes posts a
    // charge first. If that charge is not posted, CloseWindow ends the payment.
    if (letter == 'V' || letter == 'Z') {
        const Reply post = co_await ask::AskPostChargeFirst();
        if (post == Reply::Cancel) {
            chosen_ = 0;
            co_return Choice::Stopped;
        }
        if (post == Reply::Yes) {
            const bool goOn = co_await offerCharge(category, memo);
            if (!goOn) co_return Choice::CloseWindow;
        }
    }
    (void)typedAmount;
    co_return Choice::Continue;
}

// True means that a charge was posted. Tuition and fixed categories first propose their own
// amount; No leads on to the typed charge, while Cancel gives up. A category with neither goes
// straight to the typed charge.
Dialogue<bool> PaymentEntry::offerCharge(int category, std::string memo) {
    const std::string name = cats_.name(category);
    auto question = [](const std::string& first, const std::string& second) {
        return MessageBoxRequest{JoinLines({first, second, "Post that amount?"}), "Post A Charge?",
                                 MsgButtons::YesNoCancel, MsgIcon::Question, 1};
    };
    if (cats_.isTuition(category)) {
        const Reply r = co_await Ask(question("This is a Tuition Category.",
                                              account_.payerName() + "'s tuition is " + Cur(account_.Tuition) + "."));
        if (r == Reply::Yes) {
            const bool posted = co_await postOfferedCharge(category, account_.Tuition, memo);
            co_return posted;
        }
        if (r == Reply::Cancel) co_return false;
    } else if (Money fixed = cats_.fixedAmount(category); fixed > Money{}) {
        const Reply r = co_await Ask(question("This is a Fixed Category.  The fixed amount is", Cur(fixed) + "."));
        if (r == Reply::Yes) {
            const bool posted = co_await postOfferedCharge(category, fixed, memo);
            co_return posted;
        }
        if (r == Reply::Cancel) co_return false;
    }
    const std::string text = JoinLines({"Carefully, enter a valid charge for " + name, "",
                                        "Entering an invalid amount or pressing <Esc> will terminate the Payment Window."});
    const std::optional<std::string> typed = co_await AskText(
        text, "Enter A Charge");
    // Cancel and unreadable text both become zero. That is outside the limits, so the result is
    // false and allocationStep closes the window, as the prompt says it will.
    Money amount = typed ? Money::parse(*typed).value_or(Money{}) : Money{};
    if (!AmountInRange(amount)) {
        co_await Beep();
        co_return false;
    }
    const bool posted = co_await postOfferedCharge(category, amount, memo);
    co_return posted;
}

// The tuition and fixed amounts reach this point without a range check, so it is made here. An
// account with a tuition of 0 therefore gets a beep and no charge.
Dialogue<bool> PaymentEntry::postOfferedCharge(int category, Money amount, std::string memo) {
    if (!AmountInRange(amount)) {
        co_await Beep();
        co_return false;
    }
    const ChargeEntry charge{category, amount, memo};
    const PostResult r = co_await ask::PostChargeFromPayment(s_, account_, charge, PostingDate(s_));
    // Any outcome but Posted counts as a failure, so the payment does not go on without the charge
    // that was asked for.
    co_return r.Outcome == PostOutcome::Posted;
}

// Books one part. The checks and questions come first, so a stop there leaves the amounts and the
// parts already booked as they were, though a charge posted by allocationStep stays.
Dialogue<AllocationOutcome> PaymentEntry::save(int category, Money typedAmount, std::string memo) {
    stop_ = StopReason::None;
    if (recorded_) co_return AllocationOutcome::CloseWindow;
    Money paid = typedAmount;
    // Pay-assist has already picked a category in use and set chosen_, so the reminders are left
    // out for it.
    if (!payAssistChose_) {
        const Choice c = co_await allocationStep(category, typedAmount, memo);
        if (c == Choice::CloseWindow) co_return AllocationOutcome::CloseWindow;
        if (c == Choice::Stopped || chosen_ == 0) {
            co_await Beep();
            co_return AllocationOutcome::Stopped;
        }
    }
    // Read from chosen_ and not from the parameter, so both ways in use the same value. It is 1 to
    // 20 here, which fits the index below.
    const int cat = chosen_;
    const auto k = static_cast<std::size_t>(cat);

    if (methodCode_ != MethodCode::Cash && Trim(reference_).empty()) {
        co_await Beep();
        const Reply anyway = co_await Ask("You have not entered a Check/Charge Reference.  Save anyway?",
                                          MsgButtons::YesNo, MsgIcon::Question, "Have You Forgotten Something?");
        if (anyway != Reply::Yes) {
            stop_ = StopReason::Reference;
            co_return AllocationOutcome::Stopped;
        }
    }
    // A part equal to the rest passes without a question. After a Yes to a larger one the
    // unallocated amount drops below zero, and the payment counts as complete.
    if (paid > unallocated_) {
        co_await Beep();
        const std::string text = JoinLines({"You are attempting to record a payment amount", "greater than the TOTAL PAID!",
                                            "", "How can that be?  Are you sure?"});
        const Reply sure = co_await Ask(text,
                                        MsgButtons::YesNo, MsgIcon::Question, "Amount Exceeds TOTAL PAID - You sure?", 2);
        if (sure != Reply::Yes) {
            stop_ = StopReason::Amount;
            co_return AllocationOutcome::Stopped;
        }
    }
    // A Yes above does not get round this test: the part and the total must both be above zero
    // before anything is booked.
    if (!(paid > Money{}) || !(checkAmount_ > Money{})) {
        co_await Beep();
        co_await EnteringPaymentHelp();
        stop_ = StopReason::Help;
        co_return AllocationOutcome::Stopped;
    }

    const int lateFee = cats_.lateFeeCategory();
    // The balance is read after allocationStep has returned, since that step may have posted a
    // charge. A balance of 100 with 60 paid gives 40; paying more than is owed gives a negative
    // balance.
    const Money after = account_.Balances[k] - paid;
    // Settled before the booking, because the letter is written in the same step as the new
    // balance.
    const char letter = co_await ask::StatusAfterPosting(PostingKind::Payment, after, cat == lateFee);

    TransactionRecord rec;
    rec.PostingDate = PostingDate(s_);
    rec.Account = account_.transAccount();
    rec.Reference = PadField(reference_, 16);
    rec.TotalPaid = checkAmount_;
    // Account payments store 1 to 20 unshifted; the span above is used for non-student income.
    rec.Category = static_cast<std::int16_t>(cat);
    const TaxSplit split = SplitTax(paid, cats_.rate(cat));
    rec.Amount = split.Amount;
    rec.Tax = split.Tax;
    rec.Memo = PadField(memo, 12);
    // A reference of "EFT" takes precedence over the method code chosen before.
    rec.Method = Trim(reference_) == "EFT" ? MethodCode::Eft : methodCode_;
    rec.Reserved = PadField(PaidCorrectionText(paid, split.Amount), 4);

    // Apportioning tuition over the account's classes.
    const int classCount = account_.Classes[0];
    if (cat != lateFee && s_.settingNumber(Setting::ApportionPrompt) == 1 && cats_.isTuition(cat) && classCount > 0) {
        const Reply apportion = co_await Ask("Allocate this payment equally among the " +
                                                 std::string(account_.isFamily() ? "family's " : "student's ") +
                                                 std::to_string(classCount) + " classes?",
                                             MsgButtons::YesNo, MsgIcon::Question, "Apportion?");
        if (apportion == Reply::Yes) {
            // One share, worked out from the count in slot 0, goes to each class.
            const Money share = ApportionShare(paid, classCount);
            for (std::size_t j = 1; j <= 25; ++j) {
                const std::int16_t cls = account_.Classes[j];
                // For a family, an empty slot leaves the record's slot untouched. For a student
                // the slot is copied even when empty, with an amount of zero.
                if (account_.isFamily() && cls <= 0) continue;
                rec.ApportionClasses[j] = cls;
                rec.ApportionAmounts[j] = cls > 0 ? share : Money{};
            }
        }
    }

    PostingStep step;
    step.File = TransactionFilePath(s_.LocationFolder);
    step.RecordLength = TransactionRecord::Length;
    // The bytes are a snapshot of the record, so the record must be complete by now, with the
    // apportioned classes in it. The step carries them together with the balance before and after,
    // so one call books both.
    step.Bytes = rec.encode();
    step.Category = cat;
    step.Before = account_.Balances[k];
    step.After = after;
    step.Letter = letter;
    co_await ask::FinishInterruptedPostingAndSay(s_);
    BookResult b = BookPosting(s_, account_, step);
    if (b.Outcome != BookOutcome::Booked) {
        co_await ask::ShowPostingNotSaved(s_, "payment", b.Outcome == BookOutcome::AccountPending);
        // Only NothingWritten ends the save here. After the other outcomes the part counts as
        // made, and the amounts, receipt and EFT or card entries below follow it.
        if (b.Outcome == BookOutcome::NothingWritten) co_return AllocationOutcome::Stopped;
    }
    taxText_ = TaxSplitText(split, cats_.rate(cat));

    // The receipt.
    const bool receipts = s_.settingNumber(Setting::ReceiptPrompt) == 1;
    // Built with the first part and kept for the rest, so the header shows the whole total once
    // while the lines list the parts.
    if (receipt_.Lines.empty() && receipt_.Header.empty()) {
        std::string dateText = FormatDate(rec.PostingDate, s_.DateFormat);
        receipt_.Header = ReceiptHeader(dateText, s_.MemoText, totalCaption_, method_ == PayMethod::Check, reference_);
        if (receipts) receipt_.Header += Cur(checkAmount_);
    }
    if (receipts) receipt_.Lines.push_back(ReceiptLine(b.RecordNumber, cats_.name(cat), rec.Amount));

    // The EFT debit line: one per allocation, or one for the sum once the last is saved.
    Money lastAllocation = paid;
    // Parts of 60 and 40 answered No and then Yes write one line of 100. After a No the mode stays
    // 2 and nothing is written yet.
    if (eftMode_ == 2) {
        eftAccumulated_ += paid;
        const Reply last = co_await Ask("Is this the FINAL Transaction for " + account_.payerName() + "?",
                                         MsgButtons::YesNo, MsgIcon::None, "Last EFT Payment Transaction?");
        if (last == Reply::Yes) {
            // Going back to mode 1 lets the test below write the sum in this same call.
            eftMode_ = 1;
            lastAllocation = eftAccumulated_;
        }
    }
    if (eftMode_ == 1) co_await ask::SaveTheEFT(s_, account_, lastAllocation, cats_.name(cat));
    Money cardAmount = paid;
    // The same gathering for the card on file, with its own sum and question.
    if (cardMode_ == 2) {
        cardAccumulated_ += paid;
        const Reply last = co_await Ask("Is this the FINAL Transaction for " + account_.payerName() + "?",
                                         MsgButtons::YesNo, MsgIcon::None, "Last CC Payment Transaction?");
        if (last == Reply::Yes) {
            cardMode_ = 1;
            cardAmount = cardAccumulated_;
        }
    }
    if (cardMode_ == 1) co_await ask::SaveTheCardPayment(s_, account_, cardIndex_, cardAmount);

    // Counted after the booking, so a stopped attempt does not add to the parts.
    ++allocations_;
    unallocated_ -= paid;
    // A rest above zero keeps the payment open for another part. With exactly zero or less it is
    // recorded, and further saves return CloseWindow.
    if (unallocated_ > Money{}) {
        caption_ = Cur(unallocated_) + " Unallocated Balance - Enter an Additional Payment";
        co_return AllocationOutcome::Saved;
    }
    recorded_ = true;
    caption_ = "This Payment Has Been Recorded";
    // Offered after the last part, when the receipt holds a line for each part booked.
    if (receipts) {
        co_await Beep();
        const Reply print = co_await Ask("Do you want to Print A Receipt?", MsgButtons::YesNo, MsgIcon::Question, "Receipt");
        if (print == Reply::Yes) co_await ask::PrintReceipt(s_, receipt_);
    }
    co_return AllocationOutcome::Recorded;
}

// True lets the window close. With an amount left over it takes both an OK and a Yes; parts
// already booked are not taken back.
Dialogue<bool> PaymentEntry::escape() {
    if (!unallocated_.isZero()) {
        co_await Beep();
        const std::string amount = Cur(unallocated_);
        const std::string text = JoinLines({"You are trying to exit this transaction", "without allocating all of this person's payment!", "",
                                            "You must allocate the " + amount + " or else", "your Daily Audit will not balance!", "",
                                            "This is a serious accounting error!", "", "Click Cancel to allocate the remaining " + amount + "."});
        const Reply warned = co_await Ask(
            text,
            MsgButtons::OKCancel, MsgIcon::Warning, "WARNING - Important Message - WARNING", 2);
        if (warned != Reply::OK) co_return false;
        const Reply sure = co_await Ask("You sure you want to exit?", MsgButtons::YesNo, MsgIcon::Question,
                                        "Unallocated Balance", 2);
        if (sure != Reply::Yes) {
            co_await Beep();
            co_return false;
        }
    }
    // Cleared when the user really leaves, so the lines do not run on into another receipt; a
    // cancelled exit keeps them for the next part.
    receipt_.clear();
    co_return true;
}

}  // namespace quill
