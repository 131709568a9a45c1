/*
 * Posts a planned batch of charges to many accounts so that a stop partway can be finished or
 * cleared up later. start() loads the student and family records, plan() queues one entry per
 * account, and commit() writes a note of the expected ledger sizes and balances before it books
 * the entries one by one. The note is removed when commit() ends. If it is found at a later time,
 * FindCutOffGlobalRun compares it with the ledgers and balances and builds a question, and
 * AnswerCutOffGlobalRun carries out the reply. Both lean on Settle, which tells from the ledger's
 * size whether an account was reached.
 */
#include "posting/GlobalRun.h"

#include <sstream>

#include "books/LedgerFiles.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingAccount.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

// A positive balance gives '+', a negative one '-', and exactly zero 'Z', so 12.50 is '+' and
// -3.00 is '-'.
char LetterOfBalance(Money b) { return b > Money{} ? '+' : b < Money{} ? '-' : 'Z'; }

// Only a lower-case 't' in the first code position counts; a student with no codes is not
// temporarily deleted.
bool TempDeletedStudent(const StudentRecord& st) { return !st.StudentCodes.empty() && st.StudentCodes[0] == 't'; }

// Counts repeats: a student with the same class in two slots gives 2. Slots are numbered from 1 to
// 25, so index 0 is not looked at.
int ClassSlotsHolding(const StudentRecord& st, int classNumber) {
    int n = 0;
    for (std::size_t k = 1; k <= 25; ++k)
        if (st.ClassSlots[k] == classNumber) ++n;
    return n;
}

GlobalRun::GlobalRun(RunState& s, bool busy) : s_(s), busy_(busy) {}

Dialogue<> GlobalRun::start() {
    // Must come before the records are read: it can change balances on file, and the copies loaded
    // below are what commit() takes as the balances before posting.
    co_await ask::FinishInterruptedPostingAndSay(s_);   // a single posting's step and a global run's
    date_ = PostingDate(s_);
    students_ = ReadAllStudents(s_);
    families_ = ReadAllFamilies(s_);
    byNumber_.clear();
    // emplace keeps the first entry, so when two records carry the same number the earlier record
    // is the one found.
    for (std::size_t i = 0; i < students_.size(); ++i) byNumber_.emplace(students_[i].Number, i);
    if (busy_) {
        co_await BusyWindowUp();
        // Set only once the window is up, so that finish() takes down a window only if this run
        // opened one.
        shown_ = true;
    }
    co_await BusyOn();
}

Dialogue<> GlobalRun::finish() {
    co_await BusyOff();
    if (shown_) co_await BusyWindowDown();
    shown_ = false;
}

// The pointer leads into students_, so it must not be kept across another start(), which replaces
// that list. A number with no record gives null.
const StudentRecord* GlobalRun::studentNumbered(int number) const {
    auto it = byNumber_.find(number);
    return it == byNumber_.end() ? nullptr : &students_[it->second];
}

std::vector<const StudentRecord*> GlobalRun::members(const FamilyRecord& f) const {
    std::vector<const StudentRecord*> out;
    for (std::size_t k = 1; k <= 5; ++k) {
        // 0 marks an empty slot. A slot naming a student who has no record is passed over too, so
        // the result may be shorter than the number of filled slots.
        if (f.MemberSlots[k] == 0) continue;
        if (const StudentRecord* st = studentNumbered(f.MemberSlots[k])) out.push_back(st);
    }
    return out;
}

Dialogue<> GlobalRun::progress(int value) {
    // The upper bound is held at 1 or more, so a run with a total of 0 still gives the window a
    // usable range.
    if (busy_) co_await BusyWindowProgress(0, std::max(total_, 1), value);
}

// Only queues the charge; nothing is written until commit(). Several charges to one account belong
// in one entry through `times`, because commit() measures the balances and ledgers of the whole
// plan before it books the first entry, and a second entry for the same account would start from
// outdated figures.
void GlobalRun::plan(AccountKind kind, long recNo, int category, Money amount, const std::string& description,
                     int times) {
    if (times <= 0) return;
    // Record numbers count from 1 and the lists from 0: record 7 is element 6.
    const auto i = static_cast<std::size_t>(recNo - 1);
    std::string name = kind == AccountKind::Family ? families_[i].Name : students_[i].Name;
    plan_.push_back(Planned{kind, recNo, category, amount, times, PadField(description, 16), std::move(name)});
}

namespace {

// First word of the note. ReadNote refuses a text that starts with anything else, so a change to
// the note's layout needs a new mark.
constexpr const char* NoteMark = "QuillastepGlobalRun2";

// One account's share of the run, with what is needed to judge it later without the plan: its
// balance before and after, and the size of its ledger before the records were added.
struct NoteLine {
    AccountKind Kind = AccountKind::Student;
    long RecNo = 0;
    int Number = 0;
    int Category = 0;
    Money Before, After;
    char Letter = 'Z';
    std::uintmax_t LedgerBytes = 0;   // the ledger's size before
    int Times = 0;
    Money Amount;                     // each record's amount
    std::string Description;          // each record's 16 characters
    std::string Name;                 // the account's name
};

struct Note {
    std::string What;
    DateTime Date;
    std::vector<NoteLine> Lines;
};

// Fields are parted by blanks, so free text (names, descriptions, the run's title) goes in as hex
// to keep its own blanks from splitting it. The order of the fields must match ReadNote.
std::string NoteText(const Note& n) {
    std::string t = std::string(NoteMark) + " " + HexOf(n.What) + " " + HexOf(FormatDate(n.Date, "mm/dd/yyyy")) + " " +
                    std::to_string(n.Lines.size()) + "\r\n";
    for (const NoteLine& l : n.Lines)
        t += std::string(l.Kind == AccountKind::Family ? "F" : "S") + " " + std::to_string(l.RecNo) + " " +
             std::to_string(l.Number) + " " + std::to_string(l.Category) + " " + std::to_string(l.Before.raw()) + " " +
             std::to_string(l.After.raw()) + " " + l.Letter + " " + std::to_string(l.LedgerBytes) + " " +
             std::to_string(l.Times) + " " + std::to_string(l.Amount.raw()) + " " + HexOf(l.Description) + " " +
             HexOf(l.Name) + "\r\n";
    return t;
}

// Returns false on the first field that is missing or malformed; `n` may then be partly filled and
// must not be used.
bool ReadNote(const std::string& text, Note& n) {
    std::istringstream in(text);
    std::string mark, what, dateHex, date;
    std::size_t count = 0;
    if (!(in >> mark >> what >> dateHex >> count) || mark != NoteMark) return false;
    if (!BytesOfHex(what, n.What) || !BytesOfHex(dateHex, date)) return false;
    const auto d = ParseDate(date, false);
    if (!d) return false;
    n.Date = *d;
    for (std::size_t i = 0; i < count; ++i) {
        NoteLine l;
        std::string kind, description, name;
        long long before = 0, after = 0, amount = 0;
        if (!(in >> kind >> l.RecNo >> l.Number >> l.Category >> before >> after >> l.Letter >> l.LedgerBytes >>
              l.Times >> amount >> description >> name))
            return false;
        if (!BytesOfHex(description, l.Description) || !BytesOfHex(name, l.Name)) return false;
        // The category later indexes the balance arrays, and Settle needs at least one record per
        // line to tell a full ledger from an untouched one.
        if (l.Category < 1 || l.Category > 20 || l.Times < 1) return false;
        l.Kind = kind == "F" ? AccountKind::Family : AccountKind::Student;
        l.Before = Money::fromRaw(before);
        l.After = Money::fromRaw(after);
        l.Amount = Money::fromRaw(amount);
        n.Lines.push_back(std::move(l));
    }
    return true;
}

// The shown record's arrays follow what was written.
void Shown(RunState& s, AccountKind kind, int number, std::size_t k, Money after, char letter) {
    // The account may be held in two places, the separate arrays and the current record. Each is
    // matched by account number on its own, so a different account on show is left untouched.
    RecordState& r = Records(s);
    if (kind == AccountKind::Family) {
        if (r.FamilyNumber == number) r.FamilyBalances[k] = after, r.FamilyStatus[k] = letter;
        if (r.CurrentFamily.Number == number)
            r.CurrentFamily.CategoryBalances[k] = after, r.CurrentFamily.CategoryStatus[k] = letter;
    } else {
        if (r.StudentNumber == number) r.StudentBalances[k] = after, r.StudentStatus[k] = letter;
        if (r.CurrentStudent.Number == number)
            r.CurrentStudent.CategoryBalances[k] = after, r.CurrentStudent.CategoryStatus[k] = letter;
    }
}

// The category's balance on file; nullopt when the record is not the account's.
std::optional<Money> BalanceOnFile(RunState& s, const NoteLine& n) {
    const auto k = static_cast<std::size_t>(n.Category);
    if (n.Kind == AccountKind::Family) {
        auto rec = ReadFamily(s, n.RecNo);
        if (!rec || rec->Number != n.Number) return std::nullopt;
        return rec->CategoryBalances[k];
    }
    auto rec = ReadStudent(s, n.RecNo);
    if (!rec || rec->Number != n.Number) return std::nullopt;
    return rec->CategoryBalances[k];
}

// Gives the account the balance `after` when it holds `before`; true when it holds `after` then.
bool SetBalance(RunState& s, const NoteLine& n) {
    const auto k = static_cast<std::size_t>(n.Category);
    auto apply = [&](auto rec, auto write) {
        if (!rec || rec->Number != n.Number) return false;
        // Tested first so that a repeated call is harmless: a balance already at the target counts
        // as success with no second write. A balance that is neither figure was changed by
        // something else and is not overwritten.
        if (rec->CategoryBalances[k] == n.After) return true;
        if (rec->CategoryBalances[k] != n.Before) return false;
        rec->CategoryBalances[k] = n.After;
        rec->CategoryStatus[k] = n.Letter;
        if (!write(*rec)) return false;
        Shown(s, n.Kind, n.Number, k, n.After, n.Letter);
        return true;
    };
    if (n.Kind == AccountKind::Family)
        return apply(ReadFamily(s, n.RecNo), [&](const FamilyRecord& r) { return WriteFamily(s, n.RecNo, r); });
    return apply(ReadStudent(s, n.RecNo), [&](const StudentRecord& r) { return WriteStudent(s, n.RecNo, r); });
}

LedgerFile LedgerOf(const RunState& s, const NoteLine& n) { return LedgerFile(s.LocationFolder, n.Kind, n.Number); }

std::string RecordOf(const Note& note, const NoteLine& n) {
    ChargeRecord rec;
    rec.ChargeDate = note.Date;
    rec.Category = static_cast<std::int16_t>(n.Category);
    rec.Amount = n.Amount;
    rec.Description = n.Description;
    return rec.encode();
}

// Books one account of the note: its ledger records appended, then its balance.
bool BookLine(RunState& s, const Note& note, const NoteLine& n) {
    // The ledger comes first and the balance is touched only if the append succeeded. Settle
    // relies on this order: a full ledger with the old balance means only the balance is still to
    // be written.
    const std::string bytes = RecordOf(note, n);
    return LedgerOf(s, n).appendCopies(bytes, n.Times) && SetBalance(s, n);
}

// Where an account of the note stands.
enum class LineState { NotReached, Reached, Odd };

// Makes one account agree with its ledger: whole records give it the balance after; a part of
// the records is cut back (the balance stays as before).
LineState Settle(RunState& s, const NoteLine& n, bool& ok) {
    // Example: a ledger of 1000 bytes due 3 records is full at 1000 plus 3 record lengths. At that
    // size the balance is brought to After; at a size in between, the ledger is cut back to 1000;
    // at 1000 exactly nothing was posted. `ok` turns false when a repair could not be made and is
    // otherwise left alone, so one flag can serve many calls.
    const LedgerFile ledger = LedgerOf(s, n);
    const std::uintmax_t size = ledger.bytes();
    const std::uintmax_t full = n.LedgerBytes + static_cast<std::uintmax_t>(n.Times) * ChargeRecord::Length;
    if (size == full) {
        if (SetBalance(s, n)) return LineState::Reached;
        ok = false;
        return LineState::Odd;
    }
    if (size > n.LedgerBytes && size < full) {
        if (!ledger.cutTo(n.LedgerBytes)) ok = false;   // part of the records: they go, the balance stays
    }
    // The size is read again because the cut may just have changed it. A ledger shorter than
    // before, or longer than full, was altered by something else and is not touched.
    if (ledger.bytes() != n.LedgerBytes) return LineState::Odd;
    const auto b = BalanceOnFile(s, n);
    // An untouched ledger is not enough: the balance must also still be the one noted, or posting
    // again would build on a figure the note does not know.
    return b && *b == n.Before ? LineState::NotReached : LineState::Odd;
}

std::string Accounts(std::size_t n) { return std::to_string(n) + (n == 1 ? " account" : " accounts"); }

}  // namespace

// The text names the run in the note, and from there in the messages shown if the run is cut off.
void GlobalRun::setWhat(std::string what) { what_ = std::move(what); }

// Returns how many planned accounts were booked, which is less than the plan's size when a write
// failed.
Dialogue<std::size_t> GlobalRun::commit() {
    Note note;
    note.What = what_;
    note.Date = date_;
    note.Lines.reserve(plan_.size());
    for (const Planned& p : plan_) {
        const auto i = static_cast<std::size_t>(p.RecNo - 1);
        const auto k = static_cast<std::size_t>(p.Category);
        NoteLine n;
        n.Kind = p.Kind;
        n.RecNo = p.RecNo;
        n.Category = p.Category;
        n.Times = p.Times;
        n.Amount = p.Amount;
        n.Description = p.Description;
        n.Name = p.Name;
        if (p.Kind == AccountKind::Family) n.Number = families_[i].Number, n.Before = families_[i].CategoryBalances[k];
        else n.Number = students_[i].Number, n.Before = students_[i].CategoryBalances[k];
        n.After = n.Before;
        // Adds the amount once per record, so the balance moves by what the ledger gains: 10.00
        // with 3 charges of 2.50 ends at 17.50.
        for (int t = 0; t < p.Times; ++t) n.After.addChecked(p.Amount);
        n.Letter = LetterOfBalance(n.After);
        n.LedgerBytes = LedgerFile(s_.LocationFolder, p.Kind, n.Number).bytes();
        note.Lines.push_back(std::move(n));
    }
    if (note.Lines.empty()) co_return std::size_t{0};
    const auto notePath = s_.LocationFolder / GlobalRunNoteName;
    // The note must be on disk before the first booking, since it is the only record of the sizes
    // and balances to compare with. If it cannot be written, nothing is posted.
    if (!WriteFileAtomic(notePath, NoteText(note))) {
        co_await BusyOff();
        co_await ask::ShowPostingNotSaved(s_, "charges", false);
        co_return std::size_t{0};
    }
    std::size_t done = 0;
    for (; done < plan_.size(); ++done) {
        co_await progress(static_cast<int>(done + 1));
        const Planned& p = plan_[done];
        const NoteLine& n = note.Lines[done];
        if (!BookLine(s_, note, n)) {
            co_await BusyOff();
            // What this account got is undone or finished; the rest is not posted.
            bool ok = true;
            // `done` is the index of the failed entry and so also the count of those before it. A
            // failure at index 4 returns 4, or 5 if settling completed that account after all.
            if (Settle(s_, n, ok) == LineState::Reached) ++done;
            RemoveFile(notePath);
            const std::string what = "charge to " + Trim(p.Name);
            co_await ask::ShowPostingNotSaved(s_, what, false);
            co_return done;
        }
        // Keeps the loaded copies in step with the files, since the balance before a posting is
        // taken from them and not read again.
        const auto i = static_cast<std::size_t>(p.RecNo - 1);
        const auto k = static_cast<std::size_t>(p.Category);
        if (p.Kind == AccountKind::Family) families_[i].CategoryBalances[k] = n.After, families_[i].CategoryStatus[k] = n.Letter;
        else students_[i].CategoryBalances[k] = n.After, students_[i].CategoryStatus[k] = n.Letter;
    }
    RemoveFile(notePath);
    co_return done;
}

std::optional<CutOffGlobalRun> FindCutOffGlobalRun(RunState& s) {
    if (s.LocationFolder.empty()) return std::nullopt;
    const auto notePath = s.LocationFolder / GlobalRunNoteName;
    RemoveFile(std::filesystem::path(notePath) += TempFileSuffix);   // a note never written: nothing was posted
    auto text = ReadWholeFile(notePath);
    if (!text) return std::nullopt;
    CutOffGlobalRun out;
    // Sets the note aside under another name, so it is not found again at the next look, and
    // returns a message with no question.
    auto keep = [&](const std::string& why) {
        std::filesystem::path kept = notePath;
        kept += ".failed";
        RenameFile(notePath, kept);
        out.Told = {"Interrupted Posting",
                    why + "  The details are kept in " + PathText(kept) + ".  Please check the accounts of that run.",
                    MsgIcon::Warning};
        return out;
    };
    Note note;
    if (!ReadNote(*text, note))
        return keep("Quillastep found an interrupted global run that it could not read.");
    bool ok = true;
    std::size_t reached = 0, left = 0, odd = 0;
    // Settling also repairs: balances are completed and partial records cut back here, before the
    // user is asked anything. With 10 accounts, 6 reached and 1 odd, the question is about the
    // other 3.
    for (const NoteLine& n : note.Lines) {
        switch (Settle(s, n, ok)) {
        case LineState::Reached: ++reached; break;
        case LineState::NotReached: ++left; break;
        case LineState::Odd: ++odd; break;
        }
    }
    if (!ok) return keep("Quillastep found that " + note.What + " was cut off, but could not make every account of "
                         "it agree with its ledger.");
    std::string t = "Quillastep found that " + note.What + " was cut off when the program stopped.\r\n\r\n";
    if (reached == 0)
        t += "It had not reached any of its " + Accounts(note.Lines.size()) + " yet.";
    else
        t += "It reached " + std::to_string(reached) + " of its " + Accounts(note.Lines.size()) +
             ": each of those has the posting in its ledger and in its balance.";
    if (odd > 0)
        t += "  " + Accounts(odd) + (odd == 1 ? " has" : " have") +
             " changed since in a way Quillastep can't follow; it leaves " + (odd == 1 ? "it" : "them") + " alone.";
    if (left == 0) {
        RemoveFile(notePath);
        out.Told = {"Interrupted Global Run", t + "\r\n\r\nNothing is left to post.", MsgIcon::Information};
        return out;
    }
    t += "\r\n\r\nThe other " + Accounts(left) + (left == 1 ? " was" : " were") + " not posted to.";
    out.Told = {"Interrupted Global Run", t, MsgIcon::Warning};
    // The note stays in place while the question is open; AnswerCutOffGlobalRun reads it again
    // from the file and removes it.
    out.Asked = Question{"Interrupted Global Run",
                         "Do you want Quillastep to finish " + note.What + " for the other " + Accounts(left) +
                             ", with the same category, amount and date?  (The accounts it reached are not charged "
                             "again.)\r\n\r\nIf you click NO, the run is left as it is.",
                         MsgButtons::YesNo, MsgIcon::Question, AnsYes};
    return out;
}

Notice AnswerCutOffGlobalRun(RunState& s, bool finish) {
    const auto notePath = s.LocationFolder / GlobalRunNoteName;
    auto text = ReadWholeFile(notePath);
    Note note;
    if (!text || !ReadNote(*text, note)) return {"Interrupted Global Run", "Nothing was changed.", MsgIcon::Information};
    if (!finish) {
        RemoveFile(notePath);
        return {"Interrupted Global Run", "Quillastep left " + note.What + " as it is.", MsgIcon::Information};
    }
    std::size_t posted = 0, failed = 0;
    for (const NoteLine& n : note.Lines) {
        bool ok = true;
        // Each account is settled afresh, because it may have changed since the question was put.
        // Only one with its old ledger size and old balance is booked.
        if (Settle(s, n, ok) != LineState::NotReached) continue;   // never twice for one account
        if (BookLine(s, note, n)) ++posted;
        else {
            bool again = true;
            // Called for its effect on the files: part of the records is cut off again, or a full
            // ledger gets its balance.
            Settle(s, n, again);
            ++failed;
        }
    }
    RemoveFile(notePath);
    if (failed > 0)
        return {"Interrupted Global Run",
                "Quillastep finished " + note.What + " for " + Accounts(posted) + ", but could not write " +
                    Accounts(failed) + ".  Make sure the location folder can be written to.",
                MsgIcon::Warning};
    return {"Interrupted Global Run", "Quillastep finished " + note.What + " for the other " + Accounts(posted) + ".",
            MsgIcon::Information};
}

}  // namespace quill
