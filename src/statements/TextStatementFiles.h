#pragma once
// The text statement of one account, the attachment of an e-mailed statement: the file
// "S<number>Statement.txt" or "F<number>Statement.txt" in the run's folder, its line in the
// folder's ready list "AFileOfStatementsReady.txt", and the statement recorded in the account.
#include <filesystem>
#include <string>
#include <vector>

#include "statements/PrintedStatement.h"

namespace quill {

struct RunState;

inline constexpr const char* ReadyListFileName = "AFileOfStatementsReady.txt";

// "S12Statement.txt" / "F3Statement.txt".
std::string TextStatementFileName(char kind, int number);

// The lines of the statement (without line ends), as the file holds them. `previous` is the
// previous-statement line when one is written.
std::vector<std::string> TextStatementLines(RunState& rs, StatementBooks& books, const StatementJob& job,
                                            const StatementAccount& account, const std::string& address,
                                            const std::string& message, bool* memberMissing = nullptr,
                                            bool oneAccount = false);

// MakeTheEmailStatementFile (and its class form, which differs only in the folder): writes
// the file whole, then adds its ready-list line, records the statement in the account (date,
// amount, RunTotal) and counts it. A family member not on file: "student not found" for its
// number, and neither file nor ready-list line nor record change. False when nothing was made.
Dialogue<bool> MakeTextStatementFile(RunState& rs, StatementBooks& books, const StatementJob& job,
                                     StatementAccount account, std::filesystem::path runFolder, std::string address,
                                     std::string message);

// The statement of a one-account e-mail: the same layout with "Balance" at column 48 and the
// member lines naming each member's classes; no ready-list line, not counted as prepared. The
// statement is recorded in the account (date, amount, RunTotal). False when nothing was made.
Dialogue<bool> MakeOneAccountStatementFile(RunState& rs, StatementBooks& books, const StatementJob& job,
                                           StatementAccount account, std::filesystem::path folder, std::string address,
                                           std::string message);

}  // namespace quill
