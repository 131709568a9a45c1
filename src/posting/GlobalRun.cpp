#include "posting/GlobalRun.h"

#include <sstream>

#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingAccount.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

char LetterOfBalance(Money b) { return b > Money{} ? '+' : b < Money{} ? '-' : 'Z'; }

bool TempDeletedStudent(const StudentRecord& st) { return !st.StudentCodes.empty() && st.StudentCodes[0] == 't'; }

int ClassSlotsHolding(const StudentRecord& st, int classNumber) {
    int n = 0;
    for (std::size_t k = 1; k <= 25; ++k)
        if (st.ClassSlots[k] == classNumber) ++n;
    return n;
}

GlobalRun::GlobalRun(RunState& s, bool busy) : s_(s), busy_(busy && s.SharedWindows.showBusy) {
    FinishInterruptedPostingAndSay(s_);   // a single posting's step and a global run's
    date_ = PostingDate(s_);
    students_ = ReadAllStudents(s_);
    families_ = ReadAllFamilies(s_);
    for (std::size_t i = 0; i < students_.size(); ++i) byNumber_.emplace(students_[i].Number, i);
    if (busy_) s_.SharedWindows.showBusy(s_);
    s_.ui().setBusy(true);
}

GlobalRun::~GlobalRun() {
    s_.ui().setBusy(false);
    if (busy_ && s_.SharedWindows.closeBusy) s_.SharedWindows.closeBusy(s_);
}

const StudentRecord* GlobalRun::studentNumbered(int number) const {
    auto it = byNumber_.find(number);
    return it == byNumber_.end() ? nullptr : &students_[it->second];
}

std::vector<const StudentRecord*> GlobalRun::members(const FamilyRecord& f) const {
    std::vector<const StudentRecord*> out;
    for (std::size_t k = 1; k <= 5; ++k) {
        if (f.MemberSlots[k] == 0) continue;
        if (const StudentRecord* st = studentNumbered(f.MemberSlots[k])) out.push_back(st);
    }
    return out;
}

void GlobalRun::progress(int value) {
    if (busy_ && s_.SharedWindows.busyProgress) s_.SharedWindows.busyProgress(s_, 0, std::max(total_, 1), value);
}

void GlobalRun::plan(AccountKind kind, long recNo, int category, Money amount, const std::string& description,
                     int times) {
    if (times <= 0) return;
    const auto i = static_cast<std::size_t>(recNo - 1);
    std::string name = kind == AccountKind::Family ? families_[i].Name : students_[i].Name;
    plan_.push_back(Planned{kind, recNo, category, amount, times, PadField(description, 16), std::move(name)});
}

namespace {

struct NoteLine {
    AccountKind Kind = AccountKind::Student;
    long RecNo = 0;
    int Number = 0;
    int Category = 0;
    Money Before, After;
    char Letter = 'Z';
    std::uintmax_t LedgerBytes = 0;   // the ledger's size before
    int Times = 0;
};

std::string NoteLineText(const NoteLine& n) {
    return std::string(n.Kind == AccountKind::Family ? "F" : "S") + " " + std::to_string(n.RecNo) + " " +
           std::to_string(n.Number) + " " + std::to_string(n.Category) + " " + std::to_string(n.Before.raw()) + " " +
           std::to_string(n.After.raw()) + " " + n.Letter + " " + std::to_string(n.LedgerBytes) + " " +
           std::to_string(n.Times) + "\r\n";
}

std::uintmax_t SizeOf(const std::filesystem::path& p) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(p, ec);
    return ec ? 0 : n;
}

// The shown record's arrays follow what was written.
void Shown(RunState& s, AccountKind kind, int number, std::size_t k, Money after, char letter) {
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

// Gives the account the balance `after` when it holds `before`; true when it holds `after` then.
bool SetBalance(RunState& s, const NoteLine& n) {
    const auto k = static_cast<std::size_t>(n.Category);
    auto apply = [&](auto rec, auto write) {
        if (!rec || rec->Number != n.Number) return false;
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

}  // namespace

std::size_t GlobalRun::commit() {
    std::vector<NoteLine> lines;
    lines.reserve(plan_.size());
    std::string note;
    for (const Planned& p : plan_) {
        const auto i = static_cast<std::size_t>(p.RecNo - 1);
        const auto k = static_cast<std::size_t>(p.Category);
        NoteLine n;
        n.Kind = p.Kind;
        n.RecNo = p.RecNo;
        n.Category = p.Category;
        n.Times = p.Times;
        if (p.Kind == AccountKind::Family) n.Number = families_[i].Number, n.Before = families_[i].CategoryBalances[k];
        else n.Number = students_[i].Number, n.Before = students_[i].CategoryBalances[k];
        n.After = n.Before;
        for (int t = 0; t < p.Times; ++t) n.After += p.Amount;
        n.Letter = LetterOfBalance(n.After);
        n.LedgerBytes = SizeOf(LedgerFile(s_.LocationFolder, p.Kind, n.Number).path());
        note += NoteLineText(n);
        lines.push_back(n);
    }
    if (lines.empty()) return 0;
    const auto notePath = s_.LocationFolder / GlobalRunNoteName;
    if (!WriteFileAtomic(notePath, note)) {
        s_.ui().setBusy(false);
        ShowPostingNotSaved(s_, "charges", false);
        return 0;
    }
    std::size_t done = 0;
    for (; done < plan_.size(); ++done) {
        progress(static_cast<int>(done + 1));
        const Planned& p = plan_[done];
        const NoteLine& n = lines[done];
        ChargeRecord rec;
        rec.ChargeDate = date_;
        rec.Category = static_cast<std::int16_t>(p.Category);
        rec.Amount = p.Amount;
        rec.Description = p.Description;
        const std::string bytes = rec.encode();
        RecordFile ledger(LedgerFile(s_.LocationFolder, p.Kind, n.Number).path(), ChargeRecord::Length);
        bool ok = ledger.open() && ledger.partialBytes() == 0;
        for (int t = 0; ok && t < p.Times; ++t) ok = ledger.append(bytes) != 0;
        ledger.close();
        if (ok) {
            // The record as loaded at the start of the run, with the category's new balance.
            const auto i = static_cast<std::size_t>(p.RecNo - 1);
            const auto k = static_cast<std::size_t>(p.Category);
            if (p.Kind == AccountKind::Family) {
                FamilyRecord f = families_[i];
                f.CategoryBalances[k] = n.After;
                f.CategoryStatus[k] = n.Letter;
                ok = WriteFamily(s_, p.RecNo, f);
            } else {
                StudentRecord st = students_[i];
                st.CategoryBalances[k] = n.After;
                st.CategoryStatus[k] = n.Letter;
                ok = WriteStudent(s_, p.RecNo, st);
            }
            if (ok) Shown(s_, p.Kind, n.Number, k, n.After, n.Letter);
        }
        if (!ok) {
            s_.ui().setBusy(false);
            // What this account got is undone or finished from the note; the rest is not posted.
            FinishInterruptedGlobalRun(s_);
            ShowPostingNotSaved(s_, "charge to " + Trim(p.Name), false);
            return done;
        }
        const auto i = static_cast<std::size_t>(p.RecNo - 1);
        const auto k = static_cast<std::size_t>(p.Category);
        if (p.Kind == AccountKind::Family) families_[i].CategoryBalances[k] = n.After, families_[i].CategoryStatus[k] = n.Letter;
        else students_[i].CategoryBalances[k] = n.After, students_[i].CategoryStatus[k] = n.Letter;
    }
    RemoveFile(notePath);
    return done;
}

bool FinishInterruptedGlobalRun(RunState& s) {
    if (s.LocationFolder.empty()) return true;
    const auto notePath = s.LocationFolder / GlobalRunNoteName;
    auto text = ReadWholeFile(notePath);
    if (!text) return true;
    std::istringstream in(*text);
    bool ok = true;
    std::string kind;
    NoteLine n;
    long long before = 0, after = 0;
    while (in >> kind >> n.RecNo >> n.Number >> n.Category >> before >> after >> n.Letter >> n.LedgerBytes >> n.Times) {
        n.Kind = kind == "F" ? AccountKind::Family : AccountKind::Student;
        n.Before = Money::fromRaw(before);
        n.After = Money::fromRaw(after);
        if (n.Category < 1 || n.Category > 20) {
            ok = false;
            continue;
        }
        const auto path = LedgerFile(s.LocationFolder, n.Kind, n.Number).path();
        const std::uintmax_t size = SizeOf(path);
        const std::uintmax_t full = n.LedgerBytes + static_cast<std::uintmax_t>(n.Times) * ChargeRecord::Length;
        if (size == full) {
            ok = SetBalance(s, n) && ok;   // the records are there: the balance follows
        } else if (size > n.LedgerBytes && size < full) {
            std::error_code ec;   // part of the records: they go, the balance stays
            std::filesystem::resize_file(path, n.LedgerBytes, ec);
            ok = !ec && ok;
        }
    }
    if (!ok) {
        std::filesystem::path kept = notePath;
        kept += ".failed";
        RenameFile(notePath, kept);
        return false;
    }
    RemoveFile(notePath);
    return true;
}

}  // namespace quill
