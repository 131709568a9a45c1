#pragma once
// One account's statement: what a run hands it (the job's choices, the account in hand), the
// rules every statement follows on paper and in its text file (amounts, category lines, late
// fee, due text, the previous-statement line with the record's update, member lines, the
// account label), and PrintOneStatement, which prints it as a print document of its own.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;
struct IncomeCategories;

// The job's choices, as the AR window's category frame and options frame hold them.
struct StatementJob {
    std::array<bool, 21> Ticked{};              // chkCat(1..20)
    bool BalanceDue = true;                     // chkBox(3) "Accounts with a &Balance Due"
    bool CreditBalance = false;                 // chkBox(4) "Accounts with a &Credit Balance"
    Money LateFeeAmount;                        // 0 = none
    std::string MessageLine1, MessageLine2;
    std::array<std::string, 21> CategoryShortNames{};   // up to 9 characters of each label, from its 4th
    std::array<std::string, 21> CategoryKinds{};

    // The short names and kinds of the location's income categories.
    void takeCategories(const IncomeCategories& c);
    // The sum of the ticked categories' balances; `any` tells whether one of them is not 0.
    Money tickedSum(const std::array<Money, 21>& balances, bool* any = nullptr) const;
};

// The account files of a run, read once: the decoded copies shared by the program (students,
// families), the changed records marked and written back together at the end.
class StatementBooks {
public:
    explicit StatementBooks(RunState& rs);
    std::vector<StudentRecord>& students() { return *students_; }
    std::vector<FamilyRecord>& families() { return *families_; }
    // Record number (1-based) of a number; 0 when none.
    long studentIndex(int number) const;
    long familyIndex(int number) const;
    void changedStudent(long recNo);
    void changedFamily(long recNo);
    // The changed records back to their files, one pass per file.
    void writeBack();

    Money& RunTotal;            // the total billed since the Statements menu was opened
    int& StatementsPrepared;    // text statements written

private:
    RunState& rs_;
    std::vector<StudentRecord>* students_;
    std::vector<FamilyRecord>* families_;
};

// The account in hand: a student billed by itself ("S") or a family ("F").
struct StatementAccount {
    char Kind = 'S';
    long RecordIndex = 0;    // in STUDENTS.DAT or FAMILY.DAT
    Money Balance;           // AccountBalance
};

// R1: the amount in the currency form, right-aligned in 9 characters (longer is not cut).
std::string StatementAmount(Money m);
// R2: the lines of the ticked categories whose status is "+" (with balances due) or "-" (with
// credit balances): the label and the category's balance.
struct StatementCategoryLine {
    std::string Label;
    Money Amount;
};
std::vector<StatementCategoryLine> StatementCategoryLines(const StatementJob& job, const std::array<Money, 21>& balances,
                                                          const std::array<char, 21>& status);
// R3.
bool LateFeeApplies(const StatementJob& job, Money balance);
std::string BalanceMarker(const StatementJob& job, Money balance);
Money AmountDue(const StatementJob& job, Money balance);
// R4.
std::string DueText(const RunState& rs);
// R5: the previous-statement line (when one is printed) and the record's update: the statement
// date and the balance stored, RunTotal raised.
std::optional<std::string> RecordStatement(RunState& rs, DateTime& lastDate, Money& lastAmount, Money balance,
                                           Money& runTotal);
// The statement date as a date (StatementDate read; today when it does not read as one).
DateTime StatementDateValue(RunState& rs);
// R6 and R7.
std::string MemberLine(const StudentRecord& member);
std::string AccountLabel(const StudentRecord& st);
std::string AccountLabel(const FamilyRecord& fam);
// The class text of a student: "Class" and its class numbers, cut to 30, then " (codes)".
std::string StudentClassText(const StudentRecord& st, const std::string& start);

inline constexpr const char* PleaseReturnText =
    "(Please return the top part of the statement with your payment.  Thank you!)";

// Dropped: the user dropped the printout at the question that it does not fit; the run stops,
// and the account is left as it was (the statement is not recorded as sent).
enum class StatementOutcome { Printed, Stopped, Dropped };

// Prints the statement of the account (its record in `books`) and, once it has gone to the
// printer, records it in the account and the run's total.
// A family member that is not on file: "student not found" for its number, the statement
// abandoned (no page of it is printed, the record is left as it was).
Dialogue<StatementOutcome> PrintOneStatement(RunState& rs, StatementBooks& books, const StatementJob& job,
                                             StatementAccount account);

}  // namespace quill
