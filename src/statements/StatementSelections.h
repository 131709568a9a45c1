#pragma once
// The statement runs that choose their accounts themselves: one student, one family, a range
// of students, the students of a code, You Select, and the run over the accounts of classes.
#include <optional>
#include <string>

#include "statements/StatementRuns.h"

namespace quill {

struct RunState;

// One student / one family ("OS", "OF"): asks the number, finds the account, and prints its
// statement when a ticked category holds a balance; the records written back at the end.
// `email` ("ES", "EF"): the account's main e-mail address is looked up (none: the "Problem"
// box and nothing more), MailToAddress and MailToName set, and `bill` called whatever the
// balance.
// Returns how the run ends: with the end of a statement run (also after a refusal such as a
// family student), or stopped at once, the options left as they are (an e-mailed statement
// for an account with no e-mail address on file).
enum class OneAccountEnd { EndRun, StoppedAtOnce };
Dialogue<OneAccountEnd> StatementForOneStudent(RunState& rs, StatementJob job, StatementBiller bill = {},
                                               bool email = false);
Dialogue<OneAccountEnd> StatementForOneFamily(RunState& rs, StatementJob job, StatementBiller bill = {},
                                              bool email = false);

// The From/To frame's Ok. Accepted: the range is on (from and to hold the trimmed names).
enum class RangeOutcome {
    Refused,        // said so; both boxes emptied, the focus in the From box, the range off
    FamilyStudent,  // "... is a family student."; the boxes keep their text
    Declined,       // No to the question: the range off, the frame hidden
    Accepted,       // Yes: the frame hidden, the category frame shown with boxes 1 and 2 off
};
Dialogue<RangeOutcome> AcceptStudentRange(RunState& rs, std::string fromText, std::string toText,
                                          std::string& rangeFrom, std::string& rangeTo);

// By Code: the code asked for ("" = none given: the AR window closes).
Dialogue<std::string> AskStatementCode();
// You Select: refused (with its warning) while statements skip accounts with e-mail addresses.
Dialogue<bool> YouSelectAllowed(RunState& rs);
// You Select's question for one account: Yes, No or Cancel.
Dialogue<Reply> AskYouSelect(std::string name, Money balance);

// PrintClassStatements: every account with a student in the selected classes (a family once
// in the whole run, however many of its students are met), when its ticked balance is not 0.
Dialogue<> PrintClassStatements(RunState& rs, const StatementRunSetup& setup, StatementBooks& books,
                                const StatementBiller& bill, const StatementSkipList* skip);

}  // namespace quill
