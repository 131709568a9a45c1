/*
 * Carries one posting through a note, an appended record and a changed account record, and
 * completes it from the note when a stop came in between. BookPosting writes the note, appends,
 * updates the account and removes the note; FinishInterruptedPosting reads that note back and goes
 * through the same two writes, passing over what is already done. Both use the one note path in
 * the location folder, so a pending note has to be finished before the next booking writes its
 * own. ShownAccount fills the account from the run state, and SaveAccountCategories changes
 * balances without a note.
 */
#include "posting/PostingAccount.h"

#include <climits>
#include <type_traits>

#include "books/Books.h"
#include "books/NotedWrites.h"
#include "books/TransactionFile.h"
#include "books/TransactionRecord.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Names.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/Notices.h"
#include "core/RunState.h"
#include "posting/ChangeVoid.h"
#include "posting/EFTAccounts.h"
#include "posting/GlobalRun.h"
#include "posting/PaymentRun.h"
#include "posting/RestorePoint.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// ReadNote refuses a note whose first item differs from this, so a changed text makes notes
// already on disk unreadable.
constexpr const char* NoteMark = "Quillastep posting";

std::filesystem::path NotePath(RunState& s) { return FindNoCasePath(s.LocationFolder, PendingPostingFileName); }

// A step together with what finishing it later needs: whose account it is, where that account's
// record lies, and the number the new record was to get.
struct Note {
    PostingStep Step;
    AccountKind Kind = AccountKind::Student;
    int Number = 0;
    long RecNo = 0;
    std::int64_t RecordNumber = 0;
};

// Two quoted lines, five items on the record and seven on the account. ReadNote takes them by
// position and checks both counts, so the two functions change together. Only the file's name is
// kept, to be looked up in the location folder again; the bytes go as hex and the money as raw
// units, so both come back exactly.
std::string NoteText(const Note& n) {
    const PostingStep& st = n.Step;
    return WriteQuotedLine({QItem(NoteMark), QItem(st.File.filename().string()),
                            QItem(static_cast<long long>(st.RecordLength)), QItem(static_cast<long long>(n.RecordNumber)),
                            QItem(HexOf(st.Bytes))}) +
           WriteQuotedLine({QItem(n.Kind == AccountKind::Family ? "F" : "S"), QItem(n.Number),
                            QItem(static_cast<long long>(n.RecNo)), QItem(st.Category),
                            QItem(static_cast<long long>(st.Before.raw())), QItem(static_cast<long long>(st.After.raw())),
                            QItem(std::string(1, st.Letter))});
}

bool ReadNote(RunState& s, const std::string& text, Note& n) {
    QuotedReader r(text);
    auto a = r.nextLineItems();
    auto b = r.nextLineItems();
    if (a.size() != 5 || b.size() != 7 || a[0] != NoteMark) return false;
    auto file = NotedFilePath(s.LocationFolder, a[1]);
    if (!file) return false;
    n.Step.File = std::move(*file);
    n.Step.RecordLength = static_cast<std::size_t>(Val(a[2]));
    n.RecordNumber = static_cast<std::int64_t>(Val(a[3]));
    // A record shorter or longer than its file's record length would shift the records appended
    // after it, so the note is refused.
    if (!BytesOfHex(a[4], n.Step.Bytes) || n.Step.RecordLength == 0 || n.Step.Bytes.size() != n.Step.RecordLength)
        return false;
    n.Kind = b[0] == "F" ? AccountKind::Family : AccountKind::Student;
    n.Number = static_cast<int>(Val(b[1]));
    n.RecNo = static_cast<long>(Val(b[2]));
    n.Step.Category = static_cast<int>(Val(b[3]));
    n.Step.Before = Money::fromRaw(std::stoll(b[4]));
    n.Step.After = Money::fromRaw(std::stoll(b[5]));
    n.Step.Letter = b[6].empty() ? 'Z' : b[6][0];
    // The same range BookPosting accepts; the category indexes the balance arrays afterwards.
    return n.Step.Category >= 1 && n.Step.Category <= 20;
}

// The balance of one category in the account record on file; false when the record is not
// the account's (gone, or another account's).
template <class Rec>
bool WriteCategory(RunState& s, long recNo, int number, int category, const Money* expectedBefore, Money after,
                   char letter, Money* found = nullptr) {
    // The record is read afresh, so the other categories and fields go back as they are on file.
    std::optional<Rec> rec;
    if constexpr (std::is_same_v<Rec, StudentRecord>) rec = ReadStudent(s, recNo);
    else rec = ReadFamily(s, recNo);
    if (!rec || rec->Number != number) return false;
    const auto k = static_cast<std::size_t>(category);
    // Handed out before the comparison, so that after a false the caller can see which balance
    // stood there. It stays untouched when the record is not this account's.
    if (found) *found = rec->CategoryBalances[k];
    // A null expectedBefore skips the check and the new balance replaces whatever is there.
    if (expectedBefore && rec->CategoryBalances[k] != *expectedBefore) return false;
    rec->CategoryBalances[k] = after;
    rec->CategoryStatus[k] = letter;
    if constexpr (std::is_same_v<Rec, StudentRecord>) return WriteStudent(s, recNo, *rec);
    else return WriteFamily(s, recNo, *rec);
}

bool WriteAccountCategory(RunState& s, AccountKind kind, long recNo, int number, int category,
                          const Money* expectedBefore, Money after, char letter, Money* found = nullptr) {
    return kind == AccountKind::Family
               ? WriteCategory<FamilyRecord>(s, recNo, number, category, expectedBefore, after, letter, found)
               : WriteCategory<StudentRecord>(s, recNo, number, category, expectedBefore, after, letter, found);
}

// The write told: the windows showing the account follow it.
void Announce(RunState& s, AccountKind kind, int number, std::vector<CategoryChange> categories) {
    BooksOf(s).announce(AccountChange{kind, number, std::move(categories)});
}

}  // namespace

std::string PostingAccount::payerName() const { return FirstNameFirst(RTrim(Name)); }

// Credits count and lower the total: 100.00 with "+", -20.00 with "-" and 50.00 with "P" give
// 80.00. Slot 0 is left out.
Money PostingAccount::categoryTotal() const {
    Money total;
    for (int i = 1; i <= 20; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (Status[k] != 'V' && Status[k] != 'P') total += Balances[k];
    }
    return total;
}

// Any CallerKind other than "F" is taken as a student. The result is a copy, so changing it does
// not change the shown record's arrays.
PostingAccount ShownAccount(RunState& s) {
    RecordState& r = Records(s);
    PostingAccount a;
    if (s.CallerKind == "F") {
        a.Kind = AccountKind::Family;
        a.Number = r.FamilyNumber;
        a.RecNo = r.FamilyRecNo;
        a.Name = r.CurrentFamily.Name;
        a.Tuition = r.CurrentFamily.FamilyTuition;
        a.Balances = r.FamilyBalances;
        a.Status = r.FamilyStatus;
        for (std::size_t k = 0; k < a.Classes.size(); ++k) a.Classes[k] = r.FamilyClasses[k];
    } else {
        a.Kind = AccountKind::Student;
        a.Number = r.StudentNumber;
        a.RecNo = r.StudentRecNo;
        a.Name = r.CurrentStudent.Name;
        a.Tuition = r.CurrentStudent.Tuition;
        a.Balances = r.StudentBalances;
        a.Status = r.StudentStatus;
        for (std::size_t k = 0; k < r.StudentClasses.size(); ++k) a.Classes[k] = r.StudentClasses[k];
    }
    // The lookup key is the kind's letter and the number, such as "F12"; without a positive number
    // nothing is looked up.
    a.EftAccount = a.Number > 0 && IsEFTAccount(s, (a.isFamily() ? "F" : "S") + std::to_string(a.Number));
    return a;
}

namespace {

// One read and one write cover all the categories given, so they reach the file in a single
// record. The balances on file are not compared first: those of the account passed in replace
// them.
template <class Rec>
bool WriteCategories(RunState& s, const PostingAccount& a, const std::vector<int>& categories) {
    std::optional<Rec> rec;
    if constexpr (std::is_same_v<Rec, StudentRecord>) rec = ReadStudent(s, a.RecNo);
    else rec = ReadFamily(s, a.RecNo);
    if (!rec || rec->Number != a.Number) return false;
    for (int c : categories) {
        // The arrays have slots 0 to 20; other numbers are passed over, here and in the list
        // SaveAccountCategories announces.
        if (c < 0 || c > 20) continue;
        const auto k = static_cast<std::size_t>(c);
        rec->CategoryBalances[k] = a.Balances[k];
        rec->CategoryStatus[k] = a.Status[k];
    }
    if constexpr (std::is_same_v<Rec, StudentRecord>) return WriteStudent(s, a.RecNo, *rec);
    else return WriteFamily(s, a.RecNo, *rec);
}

}  // namespace

bool SaveAccountCategories(RunState& s, const PostingAccount& a, const std::vector<int>& categories) {
    const bool ok = a.Kind == AccountKind::Family ? WriteCategories<FamilyRecord>(s, a, categories)
                                                  : WriteCategories<StudentRecord>(s, a, categories);
    // Nothing is announced unless the record was written, so the windows do not show balances the
    // file lacks.
    if (!ok) return false;
    std::vector<CategoryChange> written;
    for (int c : categories) {
        if (c < 0 || c > 20) continue;
        const auto k = static_cast<std::size_t>(c);
        written.push_back({c, a.Balances[k], a.Status[k]});
    }
    Announce(s, a.Kind, a.Number, std::move(written));
    return true;
}

BookResult BookPosting(RunState& s, PostingAccount& account, const PostingStep& step) {
    BookResult result;
    // Refused before any file is touched. ReadNote would reject a note with such a category or
    // length, so the step could not be finished after a stop.
    if (step.Category < 1 || step.Category > 20 || step.Bytes.size() != step.RecordLength) return result;

    NotedAppend file(step.File, step.RecordLength);
    if (!file.ready()) return result;

    // The record number is taken before the append, so the note already says where the record
    // belongs and recovery can pass that number to FinishNotedAppend.
    Note note{step, account.Kind, account.Number, account.RecNo, file.nextRecord()};
    const auto notePath = NotePath(s);
    // Without the note nothing is appended, since a stop after the append could then not be made
    // good.
    if (!WriteFileAtomic(notePath, NoteText(note))) return result;

    const std::int64_t k = file.append(step.Bytes);
    // Record number 0 means the append failed. The note has to go too, or the next recovery would
    // book a posting the caller was told is not written.
    if (k == 0) {
        RemoveFile(notePath);
        return result;
    }
    result.RecordNumber = k;
    // Set before the account is written, because the record counts even if that write fails.
    if (IsTransactionFile(step.File)) s.TransCount = static_cast<long>(k);

    if (!WriteAccountCategory(s, account.Kind, account.RecNo, account.Number, step.Category, nullptr, step.After,
                              step.Letter)) {
        // The note stays on disk for FinishInterruptedPosting, and the caller's account keeps its
        // old balance and letter.
        result.Outcome = BookOutcome::AccountPending;
        return result;
    }
    RemoveFile(notePath);

    const auto c = static_cast<std::size_t>(step.Category);
    // The caller's copy follows only once both files hold the posting.
    account.Balances[c] = step.After;
    account.Status[c] = step.Letter;
    Announce(s, account.Kind, account.Number, {{step.Category, step.After, step.Letter}});
    result.Outcome = BookOutcome::Booked;
    return result;
}

// Each write is repeated only where needed, so a stop during recovery itself leaves the note and
// the next call can go on from there.
RecoveryResult FinishInterruptedPosting(RunState& s) {
    RecoveryResult out;
    if (s.LocationFolder.empty()) return out;
    const auto notePath = NotePath(s);
    auto text = ReadWholeFile(notePath);
    if (!text) return out;

    // Renaming the note takes it out of the way: the next call finds nothing pending, while the
    // details stay on disk.
    auto giveUp = [&](const std::string& why) {
        std::filesystem::path kept = notePath;
        kept += ".failed";
        RenameFile(notePath, kept);
        out.Outcome = RecoveryOutcome::Problem;
        out.Text = why + "  The details are kept in " + PathText(kept) + ".";
        return out;
    };

    Note n;
    if (!ReadNote(s, *text, n)) return giveUp("Quillastep found the note of an interrupted posting but could not read it.");

    const std::string who = (n.Kind == AccountKind::Family ? "family " : "student ") + std::to_string(n.Number);
    const std::string fileName = n.Step.File.filename().string();

    // The record: there already, or appended now.
    const FinishedAppend record = FinishNotedAppend(n.Step.File, n.Step.RecordLength, n.RecordNumber, n.Step.Bytes);
    switch (record.Outcome) {
    case NotedAppendOutcome::Written: break;
    case NotedAppendOutcome::CannotOpen:
        return giveUp("Quillastep could not open " + fileName + " to finish a posting to " + who + ".");
    case NotedAppendOutcome::CannotRepair: return giveUp("Quillastep could not repair " + fileName + ".");
    case NotedAppendOutcome::CannotWrite:
        return giveUp("Quillastep could not write the interrupted posting to " + fileName + " of " + who + ".");
    }
    if (IsTransactionFile(n.Step.File)) s.TransCount = static_cast<long>(record.Count);

    // The account: the balance before becomes the balance after; one that has it already stays.
    Money found = Money::fromRaw(INT64_MIN);
    if (!WriteAccountCategory(s, n.Kind, n.RecNo, n.Number, n.Step.Category, &n.Step.Before, n.Step.After,
                              n.Step.Letter, &found)) {
        // A false is no failure if the account already holds the new balance. With 100.00 before
        // and 60.00 after, a found 60.00 counts as finished, while 75.00 gives up. So does a found
        // 100.00, where the write itself failed, and the INT64_MIN left when the record was not
        // this account's.
        if (found != n.Step.After) {
            return giveUp("Quillastep finished writing a posting to " + fileName + " of " + who +
                          ", but category " + std::to_string(n.Step.Category) + " of that account holds " +
                          FormatMoney(found, "Currency") + " where " + FormatMoney(n.Step.Before, "Currency") +
                          " was expected.  Please check that account's ledger.");
        }
    }
    Announce(s, n.Kind, n.Number, {{n.Step.Category, n.Step.After, n.Step.Letter}});
    // Removed last, after record and account are both in place.
    RemoveFile(notePath);
    out.Outcome = RecoveryOutcome::Finished;
    out.Text = "Quillastep finished a posting to " + who + " (" + fileName + ", category " +
               std::to_string(n.Step.Category) + ") that was interrupted when the program last stopped.";
    return out;
}

// The cut-off go-back and runs are dealt with before single postings. Both single recoveries, the
// posting and then the change, have run before the first of their messages is shown. Any answer
// but Yes to the global run's question is passed on as a no.
Dialogue<> ask::FinishInterruptedPostingAndSay(RunState& s) {
    if (auto back = FinishCutOffGoBack(s)) co_await ask::ShowNotice(*back);
    if (auto run = FinishCutOffPaymentRun(s)) co_await ask::ShowNotice(*run);
    if (auto global = FindCutOffGlobalRun(s)) {
        co_await ask::ShowNotice(global->Told);
        if (global->Asked) {
            const Reply again = co_await ask::AskQuestion(*global->Asked);
            co_await ask::ShowNotice(AnswerCutOffGlobalRun(s, again == Reply::Yes));
        }
    }
    const RecoveryResult found[] = {FinishInterruptedPosting(s), FinishInterruptedChange(s)};
    for (const RecoveryResult& r : found) {
        if (r.Outcome == RecoveryOutcome::NothingPending) continue;
        co_await Ask(r.Text, MsgButtons::OK, r.Outcome == RecoveryOutcome::Finished ? MsgIcon::Information : MsgIcon::Warning,
                     "Interrupted Posting");
    }
}

}  // namespace quill
