#include "posting/ChangeVoid.h"

#include <system_error>
#include <vector>

#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "posting/Ledger.h"
#include "posting/LedgerPosting.h"
#include "posting/PaymentEntry.h"
#include "posting/PostingRules.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"

namespace quill {

namespace {

bool InRange(int category) { return category >= 1 && category <= 20; }

void HelpChangingCharge(RunState& s) { ShowHelpTopic(s, 304, 317, "Changing A Charge"); }
void HelpChangingPayment(RunState& s) { ShowHelpTopic(s, 341, 367, "Changing A Payment"); }

char Letter(Money b) { return *StatusLetterFor(PostingKind::ChangeOrVoid, b); }

std::string DateText(RunState& s, DateTime d) { return FormatDate(d, s.DateFormat); }

std::string IncomeDateText(RunState& s) { return FormatDate(PostingDate(s), s.DateFormat); }

void SayNotSaved(RunState& s, const std::string& what, const std::filesystem::path& file) {
    s.ui().message(JoinLines({"Quillastep could not save the " + what + ".", "", "The file that could not be written:",
                              PathText(file), "", "Nothing was changed."}),
                   MsgButtons::OK, MsgIcon::Error, "Change Not Saved");
}

// The categories a change or void touched, once each.
std::vector<int> Touched(int oldCategory, int newCategory) {
    std::vector<int> out;
    if (InRange(oldCategory)) out.push_back(oldCategory);
    if (InRange(newCategory) && newCategory != oldCategory) out.push_back(newCategory);
    return out;
}

}  // namespace

// ---- a charge ---------------------------------------------------------------------------------

ChargeChange::ChargeChange(RunState& s, PostingAccount account, std::int64_t recordNumber)
    : s_(s), account_(std::move(account)), cats_(IncomeCategories::read(s.LocationFolder)), recordNumber_(recordNumber) {
    LedgerFile ledger(s_.LocationFolder, account_.Kind, account_.Number);
    RecordFile f(ledger.path(), ChargeRecord::Length);
    if (std::filesystem::exists(ledger.path()) && f.open()) {
        count_ = f.count();
        if (auto raw = f.read(recordNumber)) {
            rec_ = ChargeRecord::decode(*raw);
            loaded_ = true;
        }
    }
    resetDate();
}

void ChargeChange::clickDate() {
    if (dateLabel_.find("unless") == std::string::npos) return;
    useIncomeDate_ = true;
    dateLabel_ = "This changed Charge Date will be " + IncomeDateText(s_) + ".";
}

void ChargeChange::resetDate() {
    useIncomeDate_ = false;
    dateLabel_ = "The charge will be dated " + DateText(s_, rec_.ChargeDate) + " unless you click here.";
}

ChangeOutcome ChargeChange::save(int category, Money amount, const std::string& memo) {
    if (!loaded_) return ChangeOutcome::Refused;
    const int old = rec_.Category;
    const bool refused = amount < Money{} || !InRange(category) || cats_.notInUse(category) ||
                         amount + account_.Balances[static_cast<std::size_t>(category)] > Limits::MaximumChargedBalance ||
                         amount > Limits::MaximumAmount;
    if (refused) {
        s_.ui().beep();
        HelpChangingCharge(s_);
        return ChangeOutcome::Refused;
    }
    const bool voiding = amount.isZero();
    if (voiding) {
        s_.Answer = s_.ui().message("Remove (delete) posted charge No. " + std::to_string(recordNumber_) + "?",
                                    MsgButtons::YesNo, MsgIcon::None, "Void A Charge", 2);
        if (s_.Answer != AnsYes) return ChangeOutcome::Stopped;
    }
    FinishInterruptedPostingAndSay(s_);

    PostingAccount next = account_;
    if (InRange(old)) {
        const auto o = static_cast<std::size_t>(old);
        next.Balances[o] = account_.Balances[o] - rec_.Amount;
        next.Status[o] = Letter(next.Balances[o]);
    }
    if (!voiding) {
        const auto c = static_cast<std::size_t>(category);
        next.Balances[c] += amount;
        next.Status[c] = Letter(next.Balances[c]);
    }

    const LedgerFile ledger(s_.LocationFolder, account_.Kind, account_.Number);
    const std::string before = ReadWholeFile(ledger.path()).value_or(std::string());
    auto putBack = [&] { WriteFileAtomic(ledger.path(), before); };

    if (voiding) {
        // Every other record, in order, to the ".TMP" copy; the copy then takes the file's place.
        std::string copy;
        const std::size_t len = ChargeRecord::Length;
        for (std::int64_t k = 1; k <= count_; ++k) {
            if (k == recordNumber_) continue;
            copy.append(before, static_cast<std::size_t>(k - 1) * len, len);
        }
        std::string name = ledger.path().filename().string();
        name = name.substr(0, name.size() - 4) + ".TMP";
        const auto tmp = ledger.path().parent_path() / name;
        std::error_code ec;
        if (!WriteFileAtomic(tmp, copy)) {
            SayNotSaved(s_, "void of this charge", tmp);
            return ChangeOutcome::NotSaved;
        }
        std::filesystem::rename(tmp, ledger.path(), ec);
        if (ec) {
            std::filesystem::remove(tmp, ec);
            SayNotSaved(s_, "void of this charge", ledger.path());
            return ChangeOutcome::NotSaved;
        }
    } else {
        ChargeRecord rec = rec_;
        if (useIncomeDate_) rec.ChargeDate = PostingDate(s_);
        rec.Category = static_cast<std::int16_t>(category);
        rec.Amount = amount;
        rec.Description = PadField(memo, static_cast<std::size_t>(Limits::ChargeMemoLength));
        RecordFile f(ledger.path(), ChargeRecord::Length);
        if (!f.open() || !f.write(recordNumber_, rec.encode())) {
            SayNotSaved(s_, "change of this charge", ledger.path());
            return ChangeOutcome::NotSaved;
        }
        rec_ = rec;
    }

    if (!SaveAccountCategories(s_, next, Touched(old, voiding ? 0 : category))) {
        putBack();
        SayNotSaved(s_, voiding ? "void of this charge" : "change of this charge", s_.LocationFolder);
        return ChangeOutcome::NotSaved;
    }
    account_ = next;
    return voiding ? ChangeOutcome::Voided : ChangeOutcome::Changed;
}

// ---- a payment --------------------------------------------------------------------------------

PaymentChange::PaymentChange(RunState& s, PostingAccount account, std::int64_t transNumber)
    : s_(s), account_(std::move(account)), cats_(IncomeCategories::read(s.LocationFolder)), transNumber_(transNumber) {
    OpenTransFile(s_);
    RecordFile& f = Posting(s_).TransFile;
    if (f.isOpen()) {
        if (auto raw = f.read(transNumber)) {
            rec_ = TransactionRecord::decode(*raw);
            oldBytes_ = *raw;
            loaded_ = IsPaymentOf(rec_, account_);
        }
    }
    checkAmount_ = rec_.TotalPaid;
    resetDate();
}

Money PaymentChange::paid() const { return PaidByAllocation(rec_.Amount, rec_.Reserved); }

std::string PaymentChange::transLabel() const { return "Trans No \r\n " + std::to_string(transNumber_); }

void PaymentChange::clickDate() {
    if (dateLabel_.find("unless") == std::string::npos) return;
    useIncomeDate_ = true;
    dateLabel_ = "This changed Payment Date\r\nwill be " + IncomeDateText(s_) + ".";
}

void PaymentChange::resetDate() {
    useIncomeDate_ = false;
    dateLabel_ = "The payment date will be " + DateText(s_, rec_.PostingDate) + " unless you click here.";
}

bool PaymentChange::changeTotal(const std::string& text) {
    changed_ = true;
    if (Trim(text).empty()) {
        checkAmount_ = Money{};
        return true;
    }
    auto m = Money::parse(Trim(text));
    if (!m || !AmountInRange(*m)) {
        s_.ui().beep();
        checkAmount_ = Money{};
        return false;
    }
    checkAmount_ = *m;
    return true;
}

bool PaymentChange::leaveTotal(const std::string& text) {
    auto m = Money::parse(Trim(text));
    if (m && AmountInRange(*m)) {
        checkAmount_ = *m;
        return true;
    }
    s_.ui().beep();
    checkAmount_ = Money{};
    showHelp();
    return false;
}

void PaymentChange::showHelp() { HelpChangingPayment(s_); }

bool PaymentChange::chooseCategory(int category) {
    changed_ = true;
    if (!InRange(category) || cats_.notInUse(category)) {
        s_.ui().beep();
        showHelp();
        return false;
    }
    const char letter = account_.Status[static_cast<std::size_t>(category)];
    if (letter == 'V' || letter == 'Z' || letter == 'P') {
        s_.ui().beep();
        s_.ui().message(JoinLines({"You are changing this payment to a category which has no balance due,",
                                   "so you might want to post a charge after making this change."}),
                        MsgButtons::OK, MsgIcon::None, "Changing A Payment Category . . .");
    }
    return true;
}

ChangeOutcome PaymentChange::save(int category, const std::string& amountText, const std::string& reference,
                                  const std::string& memo) {
    if (!loaded_) return ChangeOutcome::Refused;
    if (!changed_) {
        s_.ui().beep();
        return ChangeOutcome::Refused;
    }
    // An empty or unreadable amount is no amount: a void is asked for with 0.
    const std::optional<Money> typed = Money::parse(Trim(amountText));
    const Money amount = typed.value_or(Money::fromWhole(-1));
    const bool voiding = typed && amount.isZero();
    if (typed && amount != paid()) {
        // A void is cancelled at its own question, which comes next; a change has no further
        // box, so the warning carries the Cancel itself. Its last line says which.
        s_.ui().beep();
        s_.Answer = s_.ui().message(
            JoinLines({"Remember, if this transaction has been apportioned, and you change the amount of the payment, "
                       "you may also need to change the apportionment.",
                       "",
                       "If you Void this transaction, you will not be able to change the apportionment because you "
                       "cannot change the apportionment of voided transactions!",
                       "",
                       voiding ? "If you wish to cancel this change, click the Cancel button in the next Dialog Box."
                               : "If you wish to cancel this change, click the Cancel button below."}),
            voiding ? MsgButtons::OK : MsgButtons::OKCancel, MsgIcon::Warning, "WARNING! - Apportionment Warning!");
        if (!voiding && s_.Answer != AnsOK) return ChangeOutcome::Stopped;
    }
    const bool refused = amount < Money{} || !InRange(category) ||
                         (!voiding && (cats_.notInUse(category) || !AmountInRange(checkAmount_)));
    if (refused) {
        s_.ui().beep();
        showHelp();
        return ChangeOutcome::Refused;
    }
    if (voiding) {
        s_.ui().beep();
        s_.Answer = s_.ui().message("About to Void this Payment Transaction!", MsgButtons::OKCancel, MsgIcon::None,
                                    "Void A Payment", 2);
        if (s_.Answer != AnsOK) return ChangeOutcome::Stopped;
    }
    FinishInterruptedPostingAndSay(s_);

    const int old = rec_.Category;
    PostingAccount next = account_;
    if (InRange(old)) {
        const auto o = static_cast<std::size_t>(old);
        next.Balances[o] = account_.Balances[o] + paid();
        next.Status[o] = Letter(next.Balances[o]);
    }
    TransactionRecord rec;
    if (voiding) {
        rec = VoidedPayment(rec_, s_.pf.clock.today(), account_);
    } else {
        const auto c = static_cast<std::size_t>(category);
        next.Balances[c] -= amount;
        next.Status[c] = Letter(next.Balances[c]);
        rec = rec_;
        const TaxSplit split = SplitTax(amount, cats_.rate(category));
        rec.Amount = split.Amount;
        rec.Tax = split.Tax;
        rec.Reserved = PadField(PaidCorrectionText(amount, split.Amount), 4);
        if (useIncomeDate_) rec.PostingDate = PostingDate(s_);
        rec.Account = account_.transAccount();
        rec.Reference = PadField(reference, static_cast<std::size_t>(Limits::ReferenceLength));
        rec.Memo = PadField(memo, static_cast<std::size_t>(Limits::PaymentMemoLength));
        rec.TotalPaid = checkAmount_;
        rec.Category = static_cast<std::int16_t>(category);
    }

    const auto path = FindNoCasePath(s_.LocationFolder, TransactionRecord::FileName);
    const char* what = voiding ? "void of this payment" : "change of this payment";
    {
        RecordFile f(path, TransactionRecord::Length);
        if (!f.open() || !f.write(transNumber_, rec.encode())) {
            SayNotSaved(s_, what, path);
            return ChangeOutcome::NotSaved;
        }
    }
    if (!SaveAccountCategories(s_, next, Touched(old, voiding ? 0 : category))) {
        RecordFile f(path, TransactionRecord::Length);
        if (f.open()) f.write(transNumber_, oldBytes_);
        SayNotSaved(s_, what, s_.LocationFolder);
        return ChangeOutcome::NotSaved;
    }
    rec_ = rec;
    oldBytes_ = rec.encode();
    account_ = next;
    return voiding ? ChangeOutcome::Voided : ChangeOutcome::Changed;
}

TransactionRecord VoidedPayment(const TransactionRecord& rec, DateTime today, const PostingAccount& a) {
    TransactionRecord v = rec;
    v.Account = 0;
    v.Reference = PadField("Void " + FormatDate(today, "mm/dd/yyyy"), 16);
    v.TotalPaid = Money{};
    v.Category = 0;
    v.Amount = Money{};
    v.Tax = Money{};
    v.Memo = PadField("Void " + std::string(a.isFamily() ? "F-" : "S-") + std::to_string(a.Number), 12);
    v.Reserved = std::string(4, ' ');
    return v;
}

}  // namespace quill
