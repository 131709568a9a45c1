/*
 * Changes or voids one posted charge or payment and moves the account's category balances along
 * with it. The constructors load the record and keep the account as it was handed in; save() then
 * checks the input, asks its questions and works out the balances after the step in a copy.
 * BookChange writes both through a note, in a fixed order: note, record, account, note removed.
 * FinishInterruptedChange reads a note left behind and carries the same step to its end. The
 * members holding record and account move on only after both are written.
 */
#include "posting/ChangeVoid.h"

#include <sstream>
#include <vector>

#include "books/LedgerFiles.h"
#include "books/NotedWrites.h"
#include "books/TransactionFile.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "posting/Ledger.h"
#include "posting/LedgerPosting.h"
#include "posting/PaymentEntry.h"
#include "posting/PostingRules.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {

// Guards the direct use of a category as an index into the balance and status arrays. Category 0,
// which a voided payment carries, is out of range, so such a record has no balance to take back.
bool InRange(int category) { return category >= 1 && category <= 20; }

Dialogue<> HelpChangingCharge() { co_await HelpTopic(304, 317, "Changing A Charge"); }
Dialogue<> HelpChangingPayment() { co_await HelpTopic(341, 367, "Changing A Payment"); }

// The result is dereferenced untested, so StatusLetterFor has to give a letter for whatever
// balance a change or void can leave.
char Letter(Money b) { return *StatusLetterFor(PostingKind::ChangeOrVoid, b); }

std::string DateText(RunState& s, DateTime d) { return FormatDate(d, s.DateFormat); }

std::string IncomeDateText(RunState& s) { return FormatDate(PostingDate(s), s.DateFormat); }

// Both parameters are taken by value because the coroutine may be suspended at its question;
// references to a caller's temporaries might not last. The text of what completes the sentence
// "could not save the ...".
Dialogue<> SayNotSaved(std::string what, std::filesystem::path file) {
    const std::string text = JoinLines({"Quillastep could not save the " + what + ".", "",
                                        "The file that could not be written:", PathText(file), "", "Nothing was changed."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Change Not Saved");
}

// The categories a change or void touched, once each.
std::vector<int> Touched(int oldCategory, int newCategory) {
    // The old category comes first. Moving from 3 to 5 gives {3, 5}, staying in 3 gives {3}, and a
    // void, passed as new category 0, gives {3}. Without the duplicate test one category would get
    // two lines in the note.
    std::vector<int> out;
    if (InRange(oldCategory)) out.push_back(oldCategory);
    if (InRange(newCategory) && newCategory != oldCategory) out.push_back(newCategory);
    return out;
}

// ---- the note of a change ---------------------------------------------------------------------
//
// Before a change or void writes anything, a note of the whole step goes into the location
// folder ("ChangePending.jnl"): the record's file, number, old and new bytes (no new bytes: the
// record leaves its ledger file), and the account's touched categories before and after. Then
// the file is written, then the account, then the note goes. A stop anywhere between leaves the
// note, and the next start (or the next posting) finishes the step from it.

constexpr const char* ChangeMark = "QuillastepChange1";

// The record's part (books/NotedWrites.h): its file, number, the file's records before, the
// old and the new bytes (New empty: the record is removed).
struct ChangeNote : NotedChange {
    // RecNo is where the account's record is read; Account is compared with the number found there
    // before anything is written.
    AccountKind Kind = AccountKind::Student;
    int Account = 0;
    long RecNo = 0;
    struct Cat {
        int Category = 0;
        // These two balances decide whether the account still waits for the step or already has
        // it; the letters are not compared.
        Money Before, After;
        char LetterBefore = 'V', LetterAfter = 'Z';
    };
    std::vector<Cat> Cats;
};

// Writes blank-separated fields, since ReadNote splits at white space. The file name and record
// bytes go as hex, so blanks inside them can't break a field, and a removed record is "-" because
// an empty field would vanish. A second line such as "S 123 45 2" means student 123, record 45,
// two category lines to follow.
std::string NoteText(const ChangeNote& n) {
    std::string t = std::string(ChangeMark) + " " + HexOf(n.File.filename().string()) + " " + std::to_string(n.Length) +
                    " " + std::to_string(n.Number) + " " + std::to_string(n.Count) + " " + HexOf(n.Old) + " " +
                    (n.New.empty() ? std::string("-") : HexOf(n.New)) + "\r\n" +
                    (n.Kind == AccountKind::Family ? "F " : "S ") + std::to_string(n.Account) + " " +
                    std::to_string(n.RecNo) + " " + std::to_string(n.Cats.size()) + "\r\n";
    // Balances are written as raw whole numbers, so they come back exactly and can be compared for
    // equality.
    for (const auto& c : n.Cats)
        t += std::to_string(c.Category) + " " + std::to_string(c.Before.raw()) + " " + std::to_string(c.After.raw()) +
             " " + c.LetterBefore + " " + c.LetterAfter + "\r\n";
    return t;
}

// Reads the fields in the order NoteText writes them; the two must be changed together. False
// means the note can't be used, and n may then be partly filled.
bool ReadNote(RunState& s, const std::string& text, ChangeNote& n) {
    std::istringstream in(text);
    std::string mark, file, old, neu, kind;
    std::size_t cats = 0;
    if (!(in >> mark >> file >> n.Length >> n.Number >> n.Count >> old >> neu) || mark != ChangeMark) return false;
    std::string name;
    if (!BytesOfHex(file, name) || !BytesOfHex(old, n.Old)) return false;
    if (neu != "-" && !BytesOfHex(neu, n.New)) return false;
    // Only the bare file name is in the note. The path is built again under the present location
    // folder, and a name that NotedFilePath turns down makes the whole note unreadable.
    auto noted = NotedFilePath(s.LocationFolder, name);
    if (!noted) return false;
    n.File = std::move(*noted);
    // The old bytes must be exactly one record long, as they are what the file's record is
    // recognised by.
    if (!(in >> kind >> n.Account >> n.RecNo >> cats) || n.Length == 0 || n.Old.size() != n.Length) return false;
    n.Kind = kind == "F" ? AccountKind::Family : AccountKind::Student;
    for (std::size_t i = 0; i < cats; ++i) {
        ChangeNote::Cat c;
        long long before = 0, after = 0;
        // The category is checked here because ApplyAccount uses it as an array index without a
        // further test.
        if (!(in >> c.Category >> before >> after >> c.LetterBefore >> c.LetterAfter) || !InRange(c.Category)) return false;
        c.Before = Money::fromRaw(before);
        c.After = Money::fromRaw(after);
        n.Cats.push_back(c);
    }
    return true;
}

std::filesystem::path ChangeNotePath(const RunState& s) { return s.LocationFolder / ChangePendingFileName; }

// The account's part: every category at its balance after, or all set now. False when a
// category holds neither balance.
bool ApplyAccount(RunState& s, const ChangeNote& n) {
    // Only the noted categories are filled in; the list in cats tells SaveAccountCategories which
    // of them to write.
    PostingAccount a;
    a.Kind = n.Kind;
    a.Number = n.Account;
    a.RecNo = n.RecNo;
    std::vector<int> cats;
    bool all = true;
    for (const auto& c : n.Cats) {
        const auto k = static_cast<std::size_t>(c.Category);
        Money now;
        if (n.Kind == AccountKind::Family) {
            auto rec = ReadFamily(s, n.RecNo);
            // A different number at this place means the record is no longer this account's, so
            // its balances must not be overwritten.
            if (!rec || rec->Number != n.Account) return false;
            now = rec->CategoryBalances[k];
        } else {
            auto rec = ReadStudent(s, n.RecNo);
            if (!rec || rec->Number != n.Account) return false;
            now = rec->CategoryBalances[k];
        }
        // With 50 before and 80 after, a balance of 50 is still to be written and 80 is already
        // done. A balance of 65 means something else was booked since, and writing 80 over it
        // would lose that.
        if (now != c.After && now != c.Before) return false;
        all = all && now == c.After;
        a.Balances[k] = c.After;
        a.Status[k] = c.LetterAfter;
        cats.push_back(c.Category);
    }
    // Nothing is written when the balances already stand at their after values, so finishing the
    // same note twice does no harm. A change of memo or date alone, where before and after are
    // equal, also ends here.
    return all || SaveAccountCategories(s, a, cats);
}

// The step booked through its note; false when the file could not be written (nothing changed).
// `accountSaved` is false when the record is written but the account could not be: the step is
// then put back, or, when that fails too, left to its note.
bool BookChange(RunState& s, const ChangeNote& n, const PostingAccount& next, const std::vector<int>& touched,
                bool& accountSaved) {
    accountSaved = false;
    // The note must be on disk before the record is touched; otherwise a stop after the record's
    // write would leave no trace of the account's unfinished part. If the note can't be written,
    // nothing else is tried.
    if (!WriteFileAtomic(ChangeNotePath(s), NoteText(n))) return false;
    if (!ApplyNotedChange(n)) {
        RemoveFile(ChangeNotePath(s));
        return false;
    }
    // The record goes before the account, the order in which FinishInterruptedChange takes the
    // steps up again.
    accountSaved = SaveAccountCategories(s, next, touched);
    if (!accountSaved) {
        // Put the record back as it was; the note stays when even that can't be written.
        if (UndoNotedChange(n)) RemoveFile(ChangeNotePath(s));
        // True here speaks only of the record's write. A caller has to test accountSaved as well
        // before it takes the step as booked.
        return true;
    }
    RemoveFile(ChangeNotePath(s));
    return true;
}

// Pairs the balances and letters of the two account copies for each touched category. A change
// within one category is noted as its net result, not as a removal and a new entry.
ChangeNote NoteOf(const std::filesystem::path& file, std::size_t length, std::int64_t number, std::int64_t count,
                  std::string old, std::string neu, const PostingAccount& before, const PostingAccount& after,
                  const std::vector<int>& touched) {
    ChangeNote n;
    n.File = file;
    n.Length = length;
    n.Number = number;
    n.Count = count;
    n.Old = std::move(old);
    n.New = std::move(neu);
    n.Kind = before.Kind;
    n.Account = before.Number;
    n.RecNo = before.RecNo;
    for (int c : touched) {
        const auto k = static_cast<std::size_t>(c);
        n.Cats.push_back({c, before.Balances[k], after.Balances[k], before.Status[k], after.Status[k]});
    }
    return n;
}

}  // namespace

// Gives back the default result when there is no location folder or no note. Otherwise it ends as
// Finished, or as Problem with a text for the user.
RecoveryResult FinishInterruptedChange(RunState& s) {
    RecoveryResult out;
    if (s.LocationFolder.empty()) return out;
    const auto path = ChangeNotePath(s);
    RemoveFile(std::filesystem::path(path) += TempFileSuffix);   // a note never written: nothing was changed
    const auto text = ReadWholeFile(path);
    if (!text) return out;
    ChangeNote n;
    // The note is renamed, not deleted: the next start no longer finds it under its usual name and
    // doesn't try again, while its details stay for whoever checks the ledger.
    auto giveUp = [&](const std::string& why) {
        std::filesystem::path kept = path;
        kept += ".failed";
        RenameFile(path, kept);
        out.Outcome = RecoveryOutcome::Problem;
        out.Text = why + "  The details are kept in " + PathText(kept) + ".";
        return out;
    };
    if (!ReadNote(s, *text, n)) return giveUp("Quillastep found the note of an interrupted change but could not read it.");
    const std::string who = (n.Kind == AccountKind::Family ? "family " : "student ") + std::to_string(n.Account);
    const std::string fileName = n.File.filename().string();
    // This also has to succeed when the record was already written before the stop; only bytes
    // that match neither side of the change are a failure.
    if (!ApplyNotedChange(n))
        return giveUp("Quillastep could not finish an interrupted change of " + fileName + " of " + who +
                      ": the record holds neither what it held nor what the change gave it.  Please check that "
                      "account's ledger.");
    if (!ApplyAccount(s, n))
        return giveUp("Quillastep finished writing an interrupted change to " + fileName + " of " + who +
                      ", but that account's balances hold neither what they held nor what the change gave them.  "
                      "Please check that account's ledger.");
    // The note goes only after both parts are done. A stop just before this line means the next
    // start finds both already in place and simply removes the note.
    RemoveFile(path);
    if (IsTransactionFile(n.File)) OpenTransFile(s);
    out.Outcome = RecoveryOutcome::Finished;
    out.Text = "Quillastep finished " + std::string(n.New.empty() ? "a void" : "a change") + " of " + who + " (" +
               fileName + ", record " + std::to_string(n.Number) + ") that was interrupted when the program last stopped.";
    return out;
}

// ---- a charge ---------------------------------------------------------------------------------

ChargeChange::ChargeChange(RunState& s, PostingAccount account, std::int64_t recordNumber)
    : s_(s), account_(std::move(account)), cats_(IncomeCategories::read(s.LocationFolder)), recordNumber_(recordNumber) {
    // When the ledger file or the record can't be read, loaded_ is not set and save() refuses. The
    // record count is taken here and goes into the note later.
    LedgerFile ledger(s_.LocationFolder, account_.Kind, account_.Number);
    if (ledger.exists()) {
        count_ = ledger.count();
        if (auto raw = ledger.readRaw(recordNumber)) {
            rec_ = ChargeRecord::decode(*raw);
            loaded_ = true;
        }
    }
    // Comes after the record is decoded, because the label shows the charge's own date.
    resetDate();
}

void ChargeChange::clickDate() {
    // The label's wording is the state: "unless" appears only while the income date is still on
    // offer, so a second click does nothing. Rewording the label without this test would break the
    // click.
    if (dateLabel_.find("unless") == std::string::npos) return;
    useIncomeDate_ = true;
    dateLabel_ = "This changed Charge Date will be " + IncomeDateText(s_) + ".";
}

void ChargeChange::resetDate() {
    useIncomeDate_ = false;
    dateLabel_ = "The charge will be dated " + DateText(s_, rec_.ChargeDate) + " unless you click here.";
}

Dialogue<ChangeOutcome> ChargeChange::save(int category, Money amount, std::string memo) {
    if (!loaded_) co_return ChangeOutcome::Refused;
    const int old = rec_.Category;
    // The order matters: InRange comes before the balance is looked up, and || stops at the first
    // true test, so a bad category never reaches the array. An amount of 0 passes, but even a void
    // needs a category that is in range and in use.
    const bool refused = amount < Money{} || !InRange(category) || cats_.notInUse(category) ||
                         amount + account_.Balances[static_cast<std::size_t>(category)] > Limits::MaximumChargedBalance ||
                         amount > Limits::MaximumAmount;
    if (refused) {
        co_await Beep();
        co_await HelpChangingCharge();
        co_return ChangeOutcome::Refused;
    }
    const bool voiding = amount.isZero();
    if (voiding) {
        const Reply remove = co_await Ask("Remove (delete) posted charge No. " + std::to_string(recordNumber_) + "?",
                                          MsgButtons::YesNo, MsgIcon::None, "Void A Charge", 2);
        if (remove != Reply::Yes) co_return ChangeOutcome::Stopped;
    }
    // An older note has to be dealt with first, because BookChange writes its own under the same
    // name and would replace it.
    co_await ask::FinishInterruptedPostingAndSay(s_);

    // The new balances are built in a copy, so account_ still matches the files if the booking
    // fails.
    PostingAccount next = account_;
    if (InRange(old)) {
        const auto o = static_cast<std::size_t>(old);
        // Takes the old charge off first. With 200 in category 3, changing a charge of 50 to 80
        // gives 150 here and 230 below. Moving it to category 5, which holds 20, leaves 150 in 3
        // and 100 in 5.
        next.Balances[o] = account_.Balances[o] - rec_.Amount;
        next.Status[o] = Letter(next.Balances[o]);
    }
    if (!voiding) {
        const auto c = static_cast<std::size_t>(category);
        // Adds to next, not to account_, so that the old charge stays taken off when the category
        // is unchanged.
        next.Balances[c] += amount;
        next.Status[c] = Letter(next.Balances[c]);
    }

    const LedgerFile ledger(s_.LocationFolder, account_.Kind, account_.Number);
    // Stays empty for a void, which is how the note says that the record leaves the ledger.
    std::string newRecord;
    // Starts from the loaded record, so fields the window doesn't change are written back as they
    // were.
    ChargeRecord rec = rec_;
    if (!voiding) {
        if (useIncomeDate_) rec.ChargeDate = PostingDate(s_);
        rec.Category = static_cast<std::int16_t>(category);
        rec.Amount = amount;
        rec.Description = PadField(memo, static_cast<std::size_t>(Limits::ChargeMemoLength));
        newRecord = rec.encode();
    }
    std::string oldRecord;
    oldRecord = ledger.readRaw(recordNumber_).value_or(std::string());
    const std::vector<int> touched = Touched(old, voiding ? 0 : category);
    const char* what = voiding ? "void of this charge" : "change of this charge";
    // An unreadable or short record ends the step before anything is written. Its bytes could not
    // identify the record later, and ReadNote would turn down such a note.
    if (oldRecord.size() != ChargeRecord::Length) {
        co_await SayNotSaved(what, ledger.path());
        co_return ChangeOutcome::NotSaved;
    }
    bool accountSaved = false;
    if (!BookChange(s_, NoteOf(ledger.path(), ChargeRecord::Length, recordNumber_, count_, oldRecord, newRecord, account_,
                               next, touched),
                    next, touched, accountSaved)) {
        co_await SayNotSaved(what, ledger.path());
        co_return ChangeOutcome::NotSaved;
    }
    if (!accountSaved) {
        co_await SayNotSaved(what, s_.LocationFolder);
        co_return ChangeOutcome::NotSaved;
    }
    if (!voiding) rec_ = rec;
    account_ = next;
    co_return voiding ? ChangeOutcome::Voided : ChangeOutcome::Changed;
}

// ---- a payment --------------------------------------------------------------------------------

PaymentChange::PaymentChange(RunState& s, PostingAccount account, std::int64_t transNumber)
    : s_(s), account_(std::move(account)), cats_(IncomeCategories::read(s.LocationFolder)), transNumber_(transNumber) {
    // The transaction file is opened before the record is looked up in it.
    OpenTransFile(s_);
    if (auto raw = ReadKeptTransaction(s_, transNumber)) {
        rec_ = TransactionRecord::decode(*raw);
        // Keeps the bytes as they were read instead of encoding rec_ again, because the note's old
        // bytes are compared with what the file really holds.
        oldBytes_ = *raw;
        // A transaction that isn't a payment of this account counts as not loaded, so save()
        // refuses it.
        loaded_ = IsPaymentOf(rec_, account_);
    }
    checkAmount_ = rec_.TotalPaid;
    resetDate();
}

// The sum paid isn't stored as such: it is worked out from the amount after the tax split and the
// four correction characters that save() puts in Reserved.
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

// Follows the total as it is edited. Empty text counts as zero without a beep, since the user may
// be about to type; unreadable or out-of-range text also sets zero, but beeps and returns false.
Dialogue<bool> PaymentChange::changeTotal(std::string text) {
    changed_ = true;
    if (Trim(text).empty()) {
        checkAmount_ = Money{};
        co_return true;
    }
    auto m = Money::parse(Trim(text));
    if (!m || !AmountInRange(*m)) {
        co_await Beep();
        checkAmount_ = Money{};
        co_return false;
    }
    checkAmount_ = *m;
    co_return true;
}

// The stricter check when the field is left: empty text gets no exemption here, and a failure
// opens the help as well.
Dialogue<bool> PaymentChange::leaveTotal(std::string text) {
    auto m = Money::parse(Trim(text));
    if (m && AmountInRange(*m)) {
        checkAmount_ = *m;
        co_return true;
    }
    co_await Beep();
    checkAmount_ = Money{};
    co_await showHelp();
    co_return false;
}

Dialogue<> PaymentChange::showHelp() { co_await HelpChangingPayment(); }

Dialogue<bool> PaymentChange::chooseCategory(int category) {
    changed_ = true;
    if (!InRange(category) || cats_.notInUse(category)) {
        co_await Beep();
        co_await showHelp();
        co_return false;
    }
    const char letter = account_.Status[static_cast<std::size_t>(category)];
    // These letters stand for a category with no balance due. The message only informs, and the
    // choice is still accepted.
    if (letter == 'V' || letter == 'Z' || letter == 'P') {
        co_await Beep();
        const std::string text = JoinLines({"You are changing this payment to a category which has no balance due,",
                                            "so you might want to post a charge after making this change."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::None, "Changing A Payment Category . . .");
    }
    co_return true;
}

Dialogue<ChangeOutcome> PaymentChange::save(int category, std::string amountText, std::string reference,
                                            std::string memo) {
    if (!loaded_) co_return ChangeOutcome::Refused;
    // Set by changeTotal and chooseCategory; without a change there is nothing to book.
    if (!changed_) {
        co_await Beep();
        co_return ChangeOutcome::Refused;
    }
    // An empty or unreadable amount is no amount: a void is asked for with 0.
    const std::optional<Money> typed = Money::parse(Trim(amountText));
    // The -1 stands for "no amount": it fails the amount < 0 test below, so unreadable text is
    // refused and can't pass for the 0 that asks for a void.
    const Money amount = typed.value_or(Money::fromWhole(-1));
    const bool voiding = typed && amount.isZero();
    if (typed && amount != paid()) {
        // A void is cancelled at its own question, which comes next; a change has no further
        // box, so the warning carries the Cancel itself. Its last line says which.
        co_await Beep();
        const std::string text =
            JoinLines({"Remember, if this transaction has been apportioned, and you change the amount of the payment, "
                       "you may also need to change the apportionment.",
                       "",
                       "If you Void this transaction, you will not be able to change the apportionment because you "
                       "cannot change the apportionment of voided transactions!",
                       "",
                       voiding ? "If you wish to cancel this change, click the Cancel button in the next Dialog Box."
                               : "If you wish to cancel this change, click the Cancel button below."});
        const Reply warned = co_await Ask(text, voiding ? MsgButtons::OK : MsgButtons::OKCancel, MsgIcon::Warning,
                                          "WARNING! - Apportionment Warning!");
        if (!voiding && warned != Reply::OK) co_return ChangeOutcome::Stopped;
    }
    // A void skips the in-use and total checks, so a payment in a category no longer used can
    // still be voided. The category must be in range all the same.
    const bool refused = amount < Money{} || !InRange(category) ||
                         (!voiding && (cats_.notInUse(category) || !AmountInRange(checkAmount_)));
    if (refused) {
        co_await Beep();
        co_await showHelp();
        co_return ChangeOutcome::Refused;
    }
    if (voiding) {
        co_await Beep();
        const Reply sure =
            co_await Ask("About to Void this Payment Transaction!", MsgButtons::OKCancel, MsgIcon::None, "Void A Payment", 2);
        if (sure != Reply::OK) co_return ChangeOutcome::Stopped;
    }
    co_await ask::FinishInterruptedPostingAndSay(s_);

    const int old = rec_.Category;
    PostingAccount next = account_;
    if (InRange(old)) {
        const auto o = static_cast<std::size_t>(old);
        // A payment lowered the balance, so taking it back adds it. With 100 due and a payment of
        // 40 changed to 60, the balance goes to 140 here and to 80 below; a void stops at 140.
        next.Balances[o] = account_.Balances[o] + paid();
        next.Status[o] = Letter(next.Balances[o]);
    }
    TransactionRecord rec;
    if (voiding) {
        // A voided payment keeps its place in the file as a rewritten record, whereas a voided
        // charge is removed.
        rec = VoidedPayment(rec_, s_.pf.clock.today(), account_);
    } else {
        const auto c = static_cast<std::size_t>(category);
        next.Balances[c] -= amount;
        next.Status[c] = Letter(next.Balances[c]);
        rec = rec_;
        const TaxSplit split = SplitTax(amount, cats_.rate(category));
        rec.Amount = split.Amount;
        rec.Tax = split.Tax;
        // Has to be made from the same amount and split as rec.Amount, or paid() would not give
        // back the sum typed and the next change would take the wrong amount off the balance.
        rec.Reserved = PadField(PaidCorrectionText(amount, split.Amount), 4);
        if (useIncomeDate_) rec.PostingDate = PostingDate(s_);
        rec.Account = account_.transAccount();
        rec.Reference = PadField(reference, static_cast<std::size_t>(Limits::ReferenceLength));
        rec.Memo = PadField(memo, static_cast<std::size_t>(Limits::PaymentMemoLength));
        rec.TotalPaid = checkAmount_;
        rec.Category = static_cast<std::int16_t>(category);
    }

    const auto path = TransactionFilePath(s_.LocationFolder);
    const char* what = voiding ? "void of this payment" : "change of this payment";
    const std::vector<int> touched = Touched(old, voiding ? 0 : category);
    const std::int64_t count = OpenedTransactionCount(s_.LocationFolder).value_or(0);
    bool accountSaved = false;
    if (!BookChange(s_, NoteOf(path, TransactionRecord::Length, transNumber_, count, oldBytes_, rec.encode(), account_,
                               next, touched),
                    next, touched, accountSaved)) {
        co_await SayNotSaved(what, path);
        co_return ChangeOutcome::NotSaved;
    }
    if (!accountSaved) {
        co_await SayNotSaved(what, s_.LocationFolder);
        co_return ChangeOutcome::NotSaved;
    }
    rec_ = rec;
    // Must follow the file. With the former bytes kept, a second change from the same window would
    // note an old record that the file no longer holds.
    oldBytes_ = rec.encode();
    account_ = next;
    co_return voiding ? ChangeOutcome::Voided : ChangeOutcome::Changed;
}

// Works on a copy, so fields not set here, such as the posting date, keep their values. Account
// and category become 0, which detaches the record from the account; the memo still tells whose
// payment it was.
TransactionRecord VoidedPayment(const TransactionRecord& rec, DateTime today, const PostingAccount& a) {
    TransactionRecord v = rec;
    v.Account = 0;
    // "Void " and a ten-character date make 15 characters, which fit the 16 of the field.
    v.Reference = PadField("Void " + FormatDate(today, "mm/dd/yyyy"), 16);
    v.TotalPaid = Money{};
    v.Category = 0;
    v.Amount = Money{};
    v.Tax = Money{};
    // "Void S-" takes 7 of the 12 characters, leaving room for an account number of five digits.
    v.Memo = PadField("Void " + std::string(a.isFamily() ? "F-" : "S-") + std::to_string(a.Number), 12);
    // Four blanks keep the field's width and clear the correction that belonged to the old amount.
    v.Reserved = std::string(4, ' ');
    return v;
}

}  // namespace quill
