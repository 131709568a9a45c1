#pragma once
// What the global runs (charges, late fees, deleting a charge, adjustments) share: the student
// and family files read once, the busy window with its bar, and one posting booked to a ledger
// with the account's new balance (BookPosting), the loaded copy kept in step.
#include <string>
#include <unordered_map>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "posting/ChargeRecord.h"
#include "records/StudentRecord.h"

namespace quill {

struct RunState;

class GlobalRun {
public:
    // Reads both files; `busy` shows the busy window (closed again by the destructor).
    GlobalRun(RunState& s, bool busy);
    ~GlobalRun();
    GlobalRun(const GlobalRun&) = delete;
    GlobalRun& operator=(const GlobalRun&) = delete;

    std::vector<StudentRecord>& students() { return students_; }
    std::vector<FamilyRecord>& families() { return families_; }
    // The member's record, nullptr when the number is not on file.
    const StudentRecord* studentNumbered(int number) const;
    // The students of a family's member slots that are on file.
    std::vector<const StudentRecord*> members(const FamilyRecord& f) const;

    void setTotal(int total) { total_ = total; }
    void progress(int value);

    // Appends one ledger record (date, category, amount, description) to the account of record
    // recNo (1-based) and gives the category its new balance and the letter of that balance.
    // False when it could not be written: said so, and the run is to stop.
    bool post(AccountKind kind, long recNo, int category, Money amount, const std::string& description);

    DateTime date() const { return date_; }

private:
    RunState& s_;
    bool busy_;
    int total_ = 0;
    DateTime date_;
    std::vector<StudentRecord> students_;
    std::vector<FamilyRecord> families_;
    std::unordered_map<int, std::size_t> byNumber_;
};

// The letter a category gets from its balance: "+" above 0, "Z" at 0, "-" below 0.
char LetterOfBalance(Money b);
// True when the student's codes begin with "t".
bool TempDeletedStudent(const StudentRecord& st);
// Class slots 1 to 25 of the student holding the class.
int ClassSlotsHolding(const StudentRecord& st, int classNumber);

}  // namespace quill
