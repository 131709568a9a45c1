/*
 * Picks the accounts for the statement choices that need more than a plain walk: one student, one
 * family, a range of names, a code, You Select and the classes. The single-account dialogues open
 * their own StatementBooks, bill and write back themselves. The range and code dialogues only
 * return values for the run setup, and AskYouSelect and PrintClassStatements are called from
 * inside RunStatements with its data. For e-mail, the recipient is put in the shared mail state
 * before the biller is called.
 */
#include "statements/StatementSelections.h"

#include <set>

#include "common/Names.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/NameOrder.h"
#include "statements/EMailAddresses.h"
#include "statements/MailState.h"
#include "statements/StatementState.h"

namespace quill {

namespace {

// The biller keeps references to rs and job, so both must outlive it. The callers below pass their
// own by-value job, which lives until their dialogue ends.
StatementBiller Printing(RunState& rs, const StatementJob& job) {
    return [&rs, &job](StatementBooks& b, const StatementAccount& a) { return PrintOneStatement(rs, b, job, a); };
}

// The recipient of an e-mailed statement: the account's first address 1 holding "@".
Dialogue<bool> MailRecipient(RunState& rs, bool family, int number, std::string storedName, std::string missing) {
    const std::string name = FirstNameFirst(Trim(storedName));
    const std::string address = MainEMailAddress(ReadEMailAddresses(EMailAddressFile(rs, family)), number);
    if (address.empty()) {
        co_await Ask("Sorry, " + name + missing, MsgButtons::OK, MsgIcon::Error, "Problem");
        co_return false;
    }
    Mailing(rs).MailToAddress = address;
    Mailing(rs).MailToName = name;
    co_return true;
}

}  // namespace

// Checks run from the cheapest on: an answer, a known number, a non-family student. Only then is
// the balance taken. StoppedAtOnce is returned solely when an e-mail has no address; the other
// ends, refusals included, give EndRun.
Dialogue<OneAccountEnd> StatementForOneStudent(RunState& rs, StatementJob job, StatementBiller bill, bool email) {
    const std::string prompt =
        JoinLines({"Enter the Number of the Student for whom you wish to Print/E-Mail a statement.", "",
                   "The statement will be Printed/E-Mailed as soon as you click Ok."});
    const auto answer = co_await AskText(prompt, "Statement for One Student");
    if (!answer || answer->empty()) co_return OneAccountEnd::EndRun;
    const int number = static_cast<int>(WholeVal(*answer, -2147483647LL, 2147483647LL));
    StatementBooks books(rs);
    // Indexes count from 1, which leaves 0 free to mean not found.
    const long k = books.studentIndex(number);
    if (k == 0) {
        // ShowStudentNotFound is given only rs, so the number has to be stored there first.
        rs.LookupNumber = number;
        co_await ask::ShowStudentNotFound(rs);
        co_return OneAccountEnd::EndRun;
    }
    const StudentRecord& st = books.students()[static_cast<std::size_t>(k - 1)];
    if (st.FamilyNo > 0) {
        co_await ask::ShowEntryProblem("This is a Family Student.");
        co_return OneAccountEnd::EndRun;
    }
    bool selected = false;
    StatementAccount a{'S', k, job.tickedSum(st.CategoryBalances, &selected)};
    if (email) {
        const bool addressed =
            co_await MailRecipient(rs, false, st.Number, st.Name, " doesn't seem to have an E-Mail address on file.");
        if (!addressed) co_return OneAccountEnd::StoppedAtOnce;
        // The e-mail way doesn't test selected, and it has no default biller: without one, only
        // the recipient is set and no statement is made.
        if (bill) co_await bill(books, a);
        books.writeBack();
        co_return OneAccountEnd::EndRun;
    }
    if (!selected) co_return OneAccountEnd::EndRun;
    if (!bill) bill = Printing(rs, job);
    co_await bill(books, a);
    // The books belong to this call, so what the biller changed in them must be written before
    // they go out of scope.
    books.writeBack();
    co_return OneAccountEnd::EndRun;
}

// Follows the same steps as the student version, on the family records and the family address
// file.
Dialogue<OneAccountEnd> StatementForOneFamily(RunState& rs, StatementJob job, StatementBiller bill, bool email) {
    const std::string prompt =
        JoinLines({"Enter the Number of the Family for whom you wish to Print/E-Mail a statement.", "",
                   "If you are Printing, the statement will print as soon as you click Ok."});
    const auto answer = co_await AskText(prompt, "Statement for One Family");
    if (!answer || answer->empty()) co_return OneAccountEnd::EndRun;
    const int number = static_cast<int>(WholeVal(*answer, -2147483647LL, 2147483647LL));
    StatementBooks books(rs);
    const long k = books.familyIndex(number);
    if (k == 0) {
        const std::string problem =
            JoinLines({"Quillastep can't find that family.", "", "Be sure to enter a valid Number or Name."});
        co_await ask::ShowEntryProblem(problem);
        co_return OneAccountEnd::EndRun;
    }
    const FamilyRecord& fam = books.families()[static_cast<std::size_t>(k - 1)];
    bool selected = false;
    StatementAccount a{'F', k, job.tickedSum(fam.CategoryBalances, &selected)};
    if (email) {
        const bool addressed = co_await MailRecipient(rs, true, fam.Number, fam.Name,
                                                      " does not appear to have an E-Mail address on file.");
        if (!addressed) co_return OneAccountEnd::StoppedAtOnce;
        // A copy address left from an earlier mail must not go along with this one; it is cleared
        // once the recipient is known and before billing.
        Mailing(rs).MailCcAddress.clear();
        if (bill) co_await bill(books, a);
        books.writeBack();
        co_return OneAccountEnd::EndRun;
    }
    if (!selected) co_return OneAccountEnd::EndRun;
    if (!bill) bill = Printing(rs, job);
    co_await bill(books, a);
    books.writeBack();
    co_return OneAccountEnd::EndRun;
}

// Turns two student numbers into two names, since RunStatements compares names. The outputs are
// filled only on Accepted and are empty after every other outcome, so a caller can't pick up half
// a range.
Dialogue<RangeOutcome> AcceptStudentRange(RunState& rs, std::string fromText, std::string toText,
                                          std::string& rangeFrom, std::string& rangeTo) {
    rangeFrom.clear();
    rangeTo.clear();
    const long long from = WholeVal(fromText, -1, 99999);
    const long long to = WholeVal(toText, -1, 99999);
    // Both numbers must lie in 1 to 32000; zero and negative entries are refused before the
    // student records are loaded.
    if (from < 1 || from > 32000 || to < 1 || to > 32000) {
        co_await ask::ShowEntryProblem("You have not entered a valid student number.");
        co_return RangeOutcome::Refused;
    }
    StatementBooks books(rs);
    // A refusal: its outcome and the problem to report.
    struct Refusal {
        RangeOutcome outcome;
        std::string problem;
    };
    // Returns nothing on success, with the trimmed name in into; otherwise the refusal to report.
    // The first record with the number decides. It shows no message itself, so the caller can
    // clear the outputs as needed.
    auto find = [&](long long number, std::string& into, const char* notFound) -> std::optional<Refusal> {
        for (const auto& st : books.students()) {
            if (st.Number != number) continue;
            if (st.FamilyNo > 0)
                return Refusal{RangeOutcome::FamilyStudent, JoinLines({Trim(st.Name) + " is a family student.",
                                                                       "You must select a non-family student."})};
            into = Trim(st.Name);
            return std::nullopt;
        }
        return Refusal{RangeOutcome::Refused, std::string(notFound) + std::to_string(number) + "."};
    };
    if (const auto r = find(from, rangeFrom, "Can't find Student Number ")) {
        co_await ask::ShowEntryProblem(r->problem);
        rangeFrom.clear();
        co_return r->outcome;
    }
    if (const auto r = find(to, rangeTo, "Can't find a Student Number ")) {
        co_await ask::ShowEntryProblem(r->problem);
        rangeFrom.clear();
        rangeTo.clear();
        co_return r->outcome;
    }
    // The order is that of the names, not the numbers: number 412 "Adams" to number 7 "Baker" is
    // accepted. Equal names are refused, so one student can't be both ends.
    if (rangeFrom < rangeTo) {
        const Reply answer = co_await Ask(
            "Print statements for all students between" + std::string(NewLine) + rangeFrom + " and " + rangeTo + "?",
            MsgButtons::YesNo, MsgIcon::None, "From ...(SN) to ... (SN)");
        if (answer == Reply::Yes) co_return RangeOutcome::Accepted;
        rangeFrom.clear();
        rangeTo.clear();
        co_return RangeOutcome::Declined;
    }
    const std::string problem = JoinLines({"The FROM student must alphabetically", "preceed the TO student."});
    co_await ask::ShowEntryProblem(problem);
    rangeFrom.clear();
    rangeTo.clear();
    co_return RangeOutcome::Refused;
}

// Cancel and an empty answer look the same to the caller, and a "BC" run with an empty code bills
// nobody.
Dialogue<std::string> AskStatementCode() {
    const auto answer = co_await AskText(
        "Quillastep will print statements for each non-family student with a balance due and with the following code:",
        "Print Statments for What Code?");
    co_return answer ? *answer : std::string();
}

Dialogue<bool> YouSelectAllowed(RunState& rs) {
    // The setting is only read here: the user has to change it before a later try is allowed.
    if (!StatementsSkipEMail(rs)) co_return true;
    co_await Beep();
    const std::string text =
        JoinLines({"You need to turn off (uncheck) the Skip E-Mail Addresses configuration setting",
                   "before proceeding with this \"You Select\" operation.", "",
                   "From the Quillastep Main Window click Configuration, then select the Skip E-Mail Addresses tab.  "
                   "Remove the check mark from the Statements Setting.",
                   "", "Be sure to remember to check it again when you have finished this operation."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "You Select Warning!");
    co_return false;
}

// RunStatements bills on Yes, goes to the next account on No and ends the current loop on Cancel.
Dialogue<Reply> AskYouSelect(std::string name, Money balance) {
    const Reply r = co_await Ask(name + " - Balance Due: " + FormatMoney(balance, "#,##0.00"), MsgButtons::YesNoCancel,
                                 MsgIcon::None, "Print A Statement for . . .", 2);
    co_return r;
}

// Goes class by class and, within each, through the students in name order. A family is billed at
// its first member met, from the family's own record. Starting the books and writing them back are
// the caller's part.
Dialogue<> PrintClassStatements(RunState& rs, const StatementRunSetup& setup, StatementBooks& books,
                                const StatementBiller& bill, const StatementSkipList* skip) {
    // Every family met in the run, however many: a family is billed once.
    std::set<int> familiesSeen;
    co_await BusyWindowUp();
    co_await BusyOn();
    auto& students = books.students();
    const auto order = StudentNameOrder(students);
    // Progress counts classes from 0, so three classes run 0, 1, 2 with a maximum of 2. With no
    // class selected the maximum stays 0 and the loop does nothing.
    const int max = std::max<int>(0, static_cast<int>(setup.SelectedClasses.size()) - 1);
    for (std::size_t c = 0; c < setup.SelectedClasses.size(); ++c) {
        co_await BusyWindowProgress(0, max, static_cast<int>(c));
        const int klass = setup.SelectedClasses[c];
        for (long k : order) {
            const StudentRecord& st = students[static_cast<std::size_t>(k - 1)];
            bool inClass = false;
            // Class slots are used from 1 to 25; slot 0 is not looked at.
            for (std::size_t s = 1; s <= 25; ++s) inClass = inClass || st.ClassSlots[s] == klass;
            if (!inClass) continue;
            // The entry starts as the student's own; kind, record, balances and number must change
            // together when the family is billed instead, as the sum and the skip test below use
            // them.
            StatementAccount a{'S', k, Money{}};
            const std::array<Money, 21>* balances = &st.CategoryBalances;
            int number = st.Number;
            if (st.FamilyNo > 0) {
                const long f = books.familyIndex(st.FamilyNo);
                if (f == 0) continue;   // a family that is not on file: the student is passed over
                if (!familiesSeen.count(st.FamilyNo)) {
                    a.Kind = 'F';
                    a.RecordIndex = f;
                    balances = &books.families()[static_cast<std::size_t>(f - 1)].CategoryBalances;
                    number = st.FamilyNo;
                }
                // Marked before the balance and skip tests, so a family passed over by them is not
                // tried again through another member.
                familiesSeen.insert(st.FamilyNo);
            }
            // Unlike the walk in RunStatements, which tests selected, this one passes over an
            // account when its ticked sum is zero.
            a.Balance = setup.Job.tickedSum(*balances);
            if (a.Balance.isZero()) continue;
            // Student and family numbers can coincide, so the kind chooses which set is searched.
            if (skip && (a.Kind == 'S' ? skip->Students.count(number) : skip->Families.count(number))) continue;
            const StatementOutcome outcome = co_await bill(books, a);
            if (outcome == StatementOutcome::Dropped) {
                // break leaves only the student loop; with c on the last class, the outer loop's
                // increment ends that one too. The busy window is still taken down below.
                c = setup.SelectedClasses.size() - 1;
                break;
            }
        }
    }
    co_await BusyOff();
    co_await BusyWindowDown();
}

}  // namespace quill
