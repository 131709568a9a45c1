#pragma once
// The printed statement runs of the AR window: the options the run was set up with, the
// late-fee question, the ready message, the run over the students and families, and the end
// of a run with its total.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Money.h"
#include "core/Dialogue.h"
#include "statements/PrintedStatement.h"

namespace quill {

struct RunState;

// A run as the AR window has set it up.
struct StatementRunSetup {
    std::string ARMode;            // "AS", "YS", "BC", "CL", "OS", "OF"
    StatementJob Job;
    bool Students = false;         // chkBox(0) "NonFamily &Student Accounts"
    bool Families = false;         // chkBox(1) "&Family Accounts"
    bool ByClass = false;          // chkBox(2) "All Accounts in A Specific Class"
    bool RangeActive = false;      // the From/To range
    std::string RangeFrom, RangeTo;
    std::string SelectedCode;      // "BC"
    std::vector<int> SelectedClasses;   // "CL": the selected classes in list order
};

// What a run does with each account it bills; PrintOneStatement by default. Its questions go to
// whoever runs the run.
using StatementBiller = std::function<Dialogue<StatementOutcome>(StatementBooks&, const StatementAccount&)>;

// The setting SkipEMailAddresses: statements skip accounts with an e-mail address (11, 21).
bool StatementsSkipEMail(const RunState& rs);
// StatementSkipList: the student and family numbers whose first e-mail address holds "@".
struct StatementSkipList {
    std::set<int> Students, Families;
};
StatementSkipList BuildStatementSkipList(RunState& rs);

// The options Ok's late-fee question: the fee, or nullopt for an empty answer or Cancel.
Dialogue<std::optional<Money>> AskLateFee();
// "Late Fee = $5.00".
std::string LateFeeCaption(Money fee);

// ShowReadyToPrint: the skip question, then "Ok to Print?". False when the user cancelled at
// the question (after "Then press Esc after you leave this dialog box!").
Dialogue<bool> ShowReadyToPrint(RunState& rs, const StatementRunSetup& setup);
// The lines of "Ok to Print?".
std::vector<std::string> ReadyToPrintLines(RunState& rs, const StatementRunSetup& setup);

// The Click of Print: the run over the chosen accounts (the class run for box 2), each file
// read once and the changed records written back together; returns what was billed.
// `bill` defaults to printing each statement.
Dialogue<Money> RunStatements(RunState& rs, const StatementRunSetup& setup, StatementBiller bill = {});

// EndStatementRun's box: "Total amount billed in this operation is $x.xx".
Dialogue<> ShowRunTotal(RunState& rs);

// The Statements menu's opening: the return address read, the run total and range cleared.
void OpenStatementsMenu(RunState& rs);

}  // namespace quill
