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

StatementBiller Printing(RunState& rs, const StatementJob& job) {
    return [&rs, &job](StatementBooks& b, const StatementAccount& a) { return PrintOneStatement(rs, b, job, a); };
}

// The recipient of an e-mailed statement: the account's first address 1 holding "@".
bool MailRecipient(RunState& rs, bool family, int number, const std::string& storedName, const std::string& missing) {
    const std::string name = FirstNameFirst(Trim(storedName));
    const std::string address = MainEMailAddress(ReadEMailAddresses(EMailAddressFile(rs, family)), number);
    if (address.empty()) {
        rs.Answer = rs.ui().message("Sorry, " + name + missing, MsgButtons::OK, MsgIcon::Error, "Problem");
        return false;
    }
    Mailing(rs).MailToAddress = address;
    Mailing(rs).MailToName = name;
    return true;
}

}  // namespace

OneAccountEnd StatementForOneStudent(RunState& rs, const StatementJob& job, StatementBiller bill, bool email) {
    auto answer = rs.ui().inputBox(JoinLines({"Enter the Number of the Student for whom you wish to Print/E-Mail a statement.",
                                              "", "The statement will be Printed/E-Mailed as soon as you click Ok."}),
                                   "Statement for One Student");
    if (!answer || answer->empty()) return OneAccountEnd::EndRun;
    const int number = static_cast<int>(WholeVal(*answer, -2147483647LL, 2147483647LL));
    StatementBooks books(rs);
    const long k = books.studentIndex(number);
    if (k == 0) {
        rs.LookupNumber = number;
        ShowStudentNotFound(rs);
        return OneAccountEnd::EndRun;
    }
    const StudentRecord& st = books.students()[static_cast<std::size_t>(k - 1)];
    if (st.FamilyNo > 0) {
        ShowEntryProblem(rs, "This is a Family Student.");
        return OneAccountEnd::EndRun;
    }
    bool selected = false;
    StatementAccount a{'S', k, job.tickedSum(st.CategoryBalances, &selected)};
    if (email) {
        if (!MailRecipient(rs, false, st.Number, st.Name, " doesn't seem to have an E-Mail address on file."))
            return OneAccountEnd::StoppedAtOnce;
        if (bill) bill(books, a);
        books.writeBack();
        return OneAccountEnd::EndRun;
    }
    if (!selected) return OneAccountEnd::EndRun;
    if (!bill) bill = Printing(rs, job);
    bill(books, a);
    books.writeBack();
    return OneAccountEnd::EndRun;
}

OneAccountEnd StatementForOneFamily(RunState& rs, const StatementJob& job, StatementBiller bill, bool email) {
    auto answer = rs.ui().inputBox(JoinLines({"Enter the Number of the Family for whom you wish to Print/E-Mail a statement.",
                                              "", "If you are Printing, the statement will print as soon as you click Ok."}),
                                   "Statement for One Family");
    if (!answer || answer->empty()) return OneAccountEnd::EndRun;
    const int number = static_cast<int>(WholeVal(*answer, -2147483647LL, 2147483647LL));
    StatementBooks books(rs);
    const long k = books.familyIndex(number);
    if (k == 0) {
        ShowEntryProblem(rs, JoinLines({"Quillastep can't find that family.", "", "Be sure to enter a valid Number or Name."}));
        return OneAccountEnd::EndRun;
    }
    const FamilyRecord& fam = books.families()[static_cast<std::size_t>(k - 1)];
    bool selected = false;
    StatementAccount a{'F', k, job.tickedSum(fam.CategoryBalances, &selected)};
    if (email) {
        if (!MailRecipient(rs, true, fam.Number, fam.Name, " does not appear to have an E-Mail address on file."))
            return OneAccountEnd::StoppedAtOnce;
        Mailing(rs).MailCcAddress.clear();
        if (bill) bill(books, a);
        books.writeBack();
        return OneAccountEnd::EndRun;
    }
    if (!selected) return OneAccountEnd::EndRun;
    if (!bill) bill = Printing(rs, job);
    bill(books, a);
    books.writeBack();
    return OneAccountEnd::EndRun;
}

RangeOutcome AcceptStudentRange(RunState& rs, const std::string& fromText, const std::string& toText,
                                std::string& rangeFrom, std::string& rangeTo) {
    rangeFrom.clear();
    rangeTo.clear();
    const long long from = WholeVal(fromText, -1, 99999);
    const long long to = WholeVal(toText, -1, 99999);
    if (from < 1 || from > 32000 || to < 1 || to > 32000) {
        ShowEntryProblem(rs, "You have not entered a valid student number.");
        return RangeOutcome::Refused;
    }
    StatementBooks books(rs);
    auto find = [&](long long number, std::string& into, const char* notFound) -> std::optional<RangeOutcome> {
        for (const auto& st : books.students()) {
            if (st.Number != number) continue;
            if (st.FamilyNo > 0) {
                ShowEntryProblem(rs, JoinLines({Trim(st.Name) + " is a family student.",
                                                "You must select a non-family student."}));
                return RangeOutcome::FamilyStudent;
            }
            into = Trim(st.Name);
            return std::nullopt;
        }
        ShowEntryProblem(rs, std::string(notFound) + std::to_string(number) + ".");
        return RangeOutcome::Refused;
    };
    if (auto r = find(from, rangeFrom, "Can't find Student Number ")) {
        rangeFrom.clear();
        return *r;
    }
    if (auto r = find(to, rangeTo, "Can't find a Student Number ")) {
        rangeFrom.clear();
        rangeTo.clear();
        return *r;
    }
    if (rangeFrom < rangeTo) {
        const int answer = rs.ui().message("Print statements for all students between" + std::string(NewLine) +
                                               rangeFrom + " and " + rangeTo + "?",
                                           MsgButtons::YesNo, MsgIcon::None, "From ...(SN) to ... (SN)");
        if (answer == AnsYes) return RangeOutcome::Accepted;
        rangeFrom.clear();
        rangeTo.clear();
        return RangeOutcome::Declined;
    }
    ShowEntryProblem(rs, JoinLines({"The FROM student must alphabetically", "preceed the TO student."}));
    rangeFrom.clear();
    rangeTo.clear();
    return RangeOutcome::Refused;
}

std::string AskStatementCode(RunState& rs) {
    auto answer = rs.ui().inputBox("Quillastep will print statements for each non-family student with a balance due "
                                   "and with the following code:",
                                   "Print Statments for What Code?");
    return answer ? *answer : std::string();
}

bool YouSelectAllowed(RunState& rs) {
    if (!StatementsSkipEMail(rs)) return true;
    rs.ui().beep();
    rs.ui().message(
        JoinLines({"You need to turn off (uncheck) the Skip E-Mail Addresses configuration setting",
                   "before proceeding with this \"You Select\" operation.", "",
                   "From the Quillastep Main Window click Configuration, then select the Skip E-Mail Addresses tab.  "
                   "Remove the check mark from the Statements Setting.",
                   "", "Be sure to remember to check it again when you have finished this operation."}),
        MsgButtons::OK, MsgIcon::Error, "You Select Warning!");
    return false;
}

int AskYouSelect(RunState& rs, const std::string& name, Money balance) {
    return rs.ui().message(name + " - Balance Due: " + FormatMoney(balance, "#,##0.00"), MsgButtons::YesNoCancel,
                           MsgIcon::None, "Print A Statement for . . .", 2);
}

void PrintClassStatements(RunState& rs, const StatementRunSetup& setup, StatementBooks& books,
                          const StatementBiller& bill, const StatementSkipList* skip) {
    // Every family met in the run, however many: a family is billed once.
    std::set<int> familiesSeen;
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    rs.ui().setBusy(true);
    auto& students = books.students();
    const auto order = StudentNameOrder(students);
    const int max = std::max<int>(0, static_cast<int>(setup.SelectedClasses.size()) - 1);
    for (std::size_t c = 0; c < setup.SelectedClasses.size(); ++c) {
        if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, 0, max, static_cast<int>(c));
        const int klass = setup.SelectedClasses[c];
        for (long k : order) {
            const StudentRecord& st = students[static_cast<std::size_t>(k - 1)];
            bool inClass = false;
            for (std::size_t s = 1; s <= 25; ++s) inClass = inClass || st.ClassSlots[s] == klass;
            if (!inClass) continue;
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
                familiesSeen.insert(st.FamilyNo);
            }
            a.Balance = setup.Job.tickedSum(*balances);
            if (a.Balance.isZero()) continue;
            if (skip && (a.Kind == 'S' ? skip->Students.count(number) : skip->Families.count(number))) continue;
            if (bill(books, a) == StatementOutcome::Dropped) {
                c = setup.SelectedClasses.size() - 1;
                break;
            }
        }
    }
    rs.ui().setBusy(false);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
}

}  // namespace quill
