/*
 * Runs a batch of statements from the options in StatementRunSetup. ShowReadyToPrint asks for
 * consent and shows the options; RunStatements then walks students and families in name order,
 * filters them and hands each remaining account to a biller, which prints unless the caller
 * supplies another. One StatementBooks serves the whole run, and its changes reach the files
 * through writeBack at the end. A run by class goes to PrintClassStatements instead, with the same
 * books, biller and skip list.
 */
#include "statements/StatementRuns.h"

#include <algorithm>

#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/NameOrder.h"
#include "statements/EMailAddresses.h"
#include "statements/StatementConfiguration.h"
#include "statements/StatementSelections.h"
#include "statements/StatementState.h"

namespace quill {

bool StatementsSkipEMail(const RunState& rs) {
    // Only the last digit decides: 11 and 21 both leave 1 and turn skipping on, while 10 or 20
    // leave 0.
    const long long v = WholeVal(rs.setting(Setting::SkipEMailAddresses), 0, 99);
    return v % 10 == 1;
}

// Students and families are numbered separately, so each has its own set; the flag of
// EMailAddressFile picks the file. An "@" in the first address is the whole test.
StatementSkipList BuildStatementSkipList(RunState& rs) {
    StatementSkipList list;
    for (const auto& r : ReadEMailAddresses(EMailAddressFile(rs, false)))
        if (r.Address1.find('@') != std::string::npos) list.Students.insert(r.AccountNumber);
    for (const auto& r : ReadEMailAddresses(EMailAddressFile(rs, true)))
        if (r.Address1.find('@') != std::string::npos) list.Families.insert(r.AccountNumber);
    return list;
}

Dialogue<std::optional<Money>> AskLateFee() {
    const std::string prompt =
        JoinLines({"Enter the amount of the Late Fee.", "", "For example, for a $5.00 Late Fee, enter [ 5 ].",
                   "Or, for a $7.50 Late Fee, enter [ 7.5 ]."});
    const auto answer = co_await AskText(prompt, "Amount of Late Fee?");
    if (!answer || answer->empty()) co_return std::nullopt;
    // An answer that can't be held as Money becomes a fee of zero, not nullopt, so the caller sees
    // it as a fee given. "7.5" gives 7.50.
    co_return Money::fromDoubleChecked(Val(*answer)).value_or(Money{});
}

std::string LateFeeCaption(Money fee) { return "Late Fee = " + FormatMoney(fee, "Currency"); }

std::vector<std::string> ReadyToPrintLines(RunState& rs, const StatementRunSetup& setup) {
    const StatementState& st = Statements(rs);
    std::vector<std::string> first{"Ready?"};
    // Each later test replaces the heading of an earlier one: an active range hides the code or
    // class heading, and "YS" hides them all.
    if (setup.ARMode == "BC") first = {"Code: " + setup.SelectedCode + "."};
    if (setup.ARMode == "CL") first = {"Specified Class(es)"};
    if (setup.RangeActive) first = {"From:", " " + setup.RangeFrom, "", "To:", " " + setup.RangeTo};
    if (setup.ARMode == "YS") first = {"You select . . ."};
    // Code "t" under "BC" is the run for temporarily deleted students; it changes the closing
    // lines and leaves out the e-mail line.
    const bool onlyTemp = setup.ARMode == "BC" && setup.SelectedCode == "t";

    std::vector<std::string> l = first;
    for (const char* s : {"", "QSW is ready to print", "account statements", "as selected in check",
                          "boxes to the right.", "", "Click the Print buton", "to Print, or the",
                          "Send button to E-Mail.", ""})
        l.emplace_back(s);
    l.push_back(std::string("\"Please return...\"") + (rs.PleaseReturnLine == 1 ? " is on." : " is off."));
    l.emplace_back("");
    l.emplace_back("Statement Date:");
    auto d = ParseDate(st.StatementDate);
    // A statement date that can't be parsed is shown as it is stored.
    l.push_back(d ? FormatDate(*d, rs.DateFormat) : st.StatementDate);
    l.emplace_back("");
    l.emplace_back(st.ReturnAddressOn != 0 ? "Return Address is ON." : "Return Adress is OFF.");
    l.emplace_back("");
    if (!rs.DueDate.empty()) {
        l.emplace_back("Due Date is:");
        l.push_back(rs.DueDate);
    } else {
        l.emplace_back("There is no Due Date.");
    }
    l.emplace_back("");
    if (!onlyTemp) {
        l.push_back(StatementsSkipEMail(rs) ? "(Quillastep will skip accounts with an E-Mail Address.)" : "");
        l.emplace_back("");
    }
    for (const char* s : {"If all this is not Ok,", "press Esc after you ", "leave this dialog box!", ""})
        l.emplace_back(s);
    l.emplace_back(onlyTemp ? "[Print Only Temp" : "[Will Bypass Temp");
    l.emplace_back("Deleted Students]");
    return l;
}

Dialogue<bool> ShowReadyToPrint(RunState& rs, const StatementRunSetup& setup) {
    const std::string question = StatementsSkipEMail(rs)
                                     ? "Quillastep is configured to skip accounts that have an E-Mail address.  Ok?"
                                     : "Quillastep is configured to include accounts that have an E-Mail address.  Ok?";
    const Reply ok = co_await Ask(question, MsgButtons::OKCancel, MsgIcon::Question, "Print Statements");
    if (ok == Reply::Cancel) {
        co_await Ask("Then press Esc after you leave this dialog box!", MsgButtons::OK, MsgIcon::None,
                     "Print Statements");
        // False is the caller's sign not to start the run; nothing has been changed by then.
        co_return false;
    }
    const auto lines = ReadyToPrintLines(rs, setup);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? std::string(NewLine) : std::string()) + lines[i];
    co_await Beep();
    co_await Ask(text, MsgButtons::OK, MsgIcon::None, "Ok to Print?");
    co_return true;
}

// setup is held by reference through every question, also inside the default biller, so the
// caller's object must live until the run has ended.
Dialogue<Money> RunStatements(RunState& rs, const StatementRunSetup& setup, StatementBiller bill) {
    PrintRun run(rs);
    StatementBooks books(rs);
    if (!bill) bill = [&rs, &setup](StatementBooks& b, const StatementAccount& a) {
        return PrintOneStatement(rs, b, setup.Job, a);
    };
    // The books' total need not start at zero, so the result is a difference: 120.00 before and
    // 200.00 after returns 80.00.
    const Money before = books.RunTotal;
    // The address files are read only when skipping is on, and once for the run; without a list no
    // account is passed over for its address.
    std::optional<StatementSkipList> skip;
    if (StatementsSkipEMail(rs)) skip = BuildStatementSkipList(rs);

    if (setup.ByClass) {
        co_await PrintClassStatements(rs, setup, books, bill, skip ? &*skip : nullptr);
        // PrintClassStatements leaves the writing to its caller, so its changes would be lost
        // without this call.
        books.writeBack();
        co_return books.RunTotal - before;
    }
    // A "YS" run asks about the accounts one by one, so the busy window stays down for it.
    const bool youSelect = setup.ARMode == "YS";
    const bool busy = !youSelect;
    if (busy) co_await BusyWindowUp();
    if (busy) co_await BusyOn();

    auto& students = books.students();
    auto& families = books.families();
    const int max = static_cast<int>(students.size() + families.size());
    bool dropped = false;
    if (setup.Students) {
        const auto order = StudentNameOrder(students);
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (busy) co_await BusyWindowProgress(0, max, static_cast<int>(i + 1));
            // The order holds record numbers counted from 1, hence k - 1 for the vector.
            const long k = order[i];
            const StudentRecord& st = students[static_cast<std::size_t>(k - 1)];
            if (setup.RangeActive) {
                const std::string name = Trim(st.Name);
                // Both ends belong to the range and the comparison is by character code, so case
                // counts. With an end of "Baker", "Baker" is in and "Bakers" is out.
                if (name < setup.RangeFrom || name > setup.RangeTo) continue;
            }
            // Members of a family are billed through the family's record in the second loop.
            if (st.FamilyNo != 0) continue;
            bool selected = false;
            // tickedSum gives the balance over the ticked categories and sets selected; an account
            // left unselected is not billed, whatever its balance.
            StatementAccount a{'S', k, setup.Job.tickedSum(st.CategoryBalances, &selected)};
            if (!selected) continue;
            // Temporarily deleted students get no statement, but for the code that asks for them.
            if ((setup.ARMode == "AS" || youSelect) && st.isTempDeleted()) continue;
            if (youSelect) {
                const Reply answer = co_await AskYouSelect(RTrim(st.Name), a.Balance);
                if (answer == Reply::Cancel) {
                    co_await Beep();
                    // Cancel ends the student loop only: dropped stays false, so the families are
                    // still offered when they are chosen.
                    break;
                }
                if (answer != Reply::Yes) continue;
            }
            if (setup.ARMode == "BC" && st.StudentCodes.find(setup.SelectedCode) == std::string::npos) continue;
            // An empty code is found in any string, so the test above would let everyone through;
            // here it selects nobody.
            if (setup.SelectedCode.empty() && setup.ARMode == "BC") continue;
            if (a.Balance < Money{} && !setup.Job.CreditBalance) continue;
            if (skip && skip->Students.count(st.Number)) continue;
            const StatementOutcome outcome = co_await bill(books, a);
            if (outcome == StatementOutcome::Dropped) {
                // Remembered so that the family loop is left out too; break alone would end only
                // the students.
                dropped = true;
                break;
            }
        }
    }
    if (setup.Families && !dropped) {
        const auto order = FamilyNameOrder(families);
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Families count on from the students: with 200 students the first family shows as
            // 201.
            if (busy) co_await BusyWindowProgress(0, max, static_cast<int>(students.size() + i + 1));
            const long k = order[i];
            const FamilyRecord& fam = families[static_cast<std::size_t>(k - 1)];
            bool selected = false;
            StatementAccount a{'F', k, setup.Job.tickedSum(fam.CategoryBalances, &selected)};
            if (!selected) continue;
            if (youSelect) {
                const Reply answer = co_await AskYouSelect(RTrim(fam.Name), a.Balance);
                if (answer == Reply::Cancel) {
                    co_await Beep();
                    break;
                }
                if (answer != Reply::Yes) continue;
            }
            if (a.Balance < Money{} && !setup.Job.CreditBalance) continue;
            if (skip && skip->Families.count(fam.Number)) continue;
            const StatementOutcome outcome = co_await bill(books, a);
            if (outcome == StatementOutcome::Dropped) break;
        }
    }
    // Reached after a cancel or a dropped statement as well, so accounts billed before the stop
    // are still stored.
    books.writeBack();
    if (busy) {
        co_await BusyOff();
        co_await BusyWindowDown();
    }
    co_await ask::EndRun(run);
    co_return books.RunTotal - before;
}

Dialogue<> ShowRunTotal(RunState& rs) {
    // Shows the total kept in the shared statement state, not the amount RunStatements returned.
    co_await Ask("Total amount billed in this operation is " + FormatMoney(Statements(rs).RunTotal, "Currency"),
                 MsgButtons::OK, MsgIcon::None, "Total Billed");
}

void OpenStatementsMenu(RunState& rs) {
    // Called for its effect on ReturnAddressOn, which the ready message shows; the record itself
    // is not needed here.
    ReadReturnAddress(rs);
    Statements(rs).RunTotal = Money{};
}

}  // namespace quill
