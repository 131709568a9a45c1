#pragma once
// The e-mailed statement of one student or family ("ES", "EF"): the subject and message of
// one-account statements (kept in the data root from one use to the next), the statement file
// in the day's one-account folder "Statements12-16", and the send in one connection.
#include <filesystem>
#include <string>

#include "core/RunState.h"
#include "statements/PrintedStatement.h"

namespace quill {


inline constexpr const char* OneStatementSubjectFileName = "OneStatementSubject.txt";
inline constexpr const char* OneStatementMessageFileName = "OneStatementMessage.txt";

struct OneStatementState {
    std::string OneStatementSubject;
    std::string OneStatementMessage;
};
inline OneStatementState& OneStatement(RunState& rs) { return rs.part<OneStatementState>(); }

// "Statements12-16" for today.
std::string OneAccountFolderName(RunState& rs);

// SendTheOneStudentFamilyEMail for the account the one-account selection found (MailToAddress
// and MailToName set). The statement file carries the one-account message, the words the
// e-mail itself carries. Returns Stopped when nothing was sent.
Dialogue<StatementOutcome> SendTheOneStudentFamilyEMail(RunState& rs, StatementBooks& books, StatementJob job,
                                                        StatementAccount account);

}  // namespace quill
