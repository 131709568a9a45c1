#include "posting/GlobalRun.h"

#include "common/Text1252.h"
#include "core/RunState.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingAccount.h"
#include "records/RecordFiles.h"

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
    FinishInterruptedPostingAndSay(s_);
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

bool GlobalRun::post(AccountKind kind, long recNo, int category, Money amount, const std::string& description) {
    const auto k = static_cast<std::size_t>(category);
    const auto i = static_cast<std::size_t>(recNo - 1);
    PostingAccount a;
    a.Kind = kind;
    a.RecNo = recNo;
    if (kind == AccountKind::Family) {
        const FamilyRecord& f = families_[i];
        a.Number = f.Number;
        a.Name = f.Name;
        a.Balances = f.CategoryBalances;
        a.Status = f.CategoryStatus;
    } else {
        const StudentRecord& st = students_[i];
        a.Number = st.Number;
        a.Name = st.Name;
        a.Balances = st.CategoryBalances;
        a.Status = st.CategoryStatus;
    }
    ChargeRecord rec;
    rec.ChargeDate = date_;
    rec.Category = static_cast<std::int16_t>(category);
    rec.Amount = amount;
    rec.Description = PadField(description, 16);
    PostingStep step;
    step.File = LedgerFile(s_.LocationFolder, kind, a.Number).path();
    step.RecordLength = ChargeRecord::Length;
    step.Bytes = rec.encode();
    step.Category = category;
    step.Before = a.Balances[k];
    step.After = a.Balances[k] + amount;
    step.Letter = LetterOfBalance(step.After);
    const BookResult b = BookPosting(s_, a, step);
    if (b.Outcome != BookOutcome::Booked) {
        s_.ui().setBusy(false);
        ShowPostingNotSaved(s_, "charge to " + Trim(a.Name), b.Outcome == BookOutcome::AccountPending);
        return false;
    }
    if (kind == AccountKind::Family) {
        families_[i].CategoryBalances[k] = step.After;
        families_[i].CategoryStatus[k] = step.Letter;
    } else {
        students_[i].CategoryBalances[k] = step.After;
        students_[i].CategoryStatus[k] = step.Letter;
    }
    return true;
}

}  // namespace quill
