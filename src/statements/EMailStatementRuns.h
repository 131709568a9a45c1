#pragma once
// E-mailed statement runs of the AR window: the general run in four steps (subject, message and
// late fee; preparing the statement files; viewing and editing the ready list; sending) and the
// class run, which asks the same questions, prepares and sends at once. Each statement is a
// text file of the run folder (see TextStatementFiles.h); the send goes one message per line
// of the ready list, each with its own statement attached, reconnecting after
// MaxContinuousEMails messages.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Money.h"
#include "core/Dialogue.h"
#include "core/RunState.h"
#include "statements/PrintedStatement.h"

namespace quill {

inline constexpr const char* EMailSubjectFileName = "EmailStatementSubject.txt";
inline constexpr const char* EMailMessageFileName = "EmailStatementMessage.txt";
inline constexpr const char* EMailHistoryFileName = "EMailStatementHistory.txt";
inline constexpr const char* RunStudentAddressFileName = "EMailAddressStudent.txt";
inline constexpr const char* RunFamilyAddressFileName = "EMailAddressFamily.txt";
inline constexpr const char* DefaultStatementSubject = "Your Statement";

// What the AR window keeps of a run while it is open (cleared by ResetEMailStatementRun).
struct EMailStatementState {
    std::string StatementEMailSubject;
    std::string StatementEMailMessage;
    std::filesystem::path StatementRunFolder;   // general run, "" = none prepared in this opening
    std::filesystem::path ClassRunFolder;
    int StudentEntries = 0;
    int FamilyEntries = 0;
    int SelectedClass = 0;
    bool PrintEMailedList = false;

    // The message editor frmInput; its result in MemoText ("." = not saved). Installed by the
    // windows; left empty, the editor counts as not saved.
    std::function<void(RunState&)> ShowMessageInput;
};

inline EMailStatementState& EMailStatementRun(RunState& rs) { return rs.part<EMailStatementState>(); }

// The window closed: the run's state goes (the hooks stay).
void ResetEMailStatementRun(RunState& rs);

// "Statements1216" and "Class 12 Statements-1216" for today.
std::string GeneralRunFolderName(RunState& rs);
std::string ClassRunFolderName(RunState& rs, int classNumber);

// Opening "&8 by E-Mail": the warning when no SMTP server is set.
Dialogue<> WarnWhenMailNotConfigured(RunState& rs);

// Step 1. `lateFee` and `lateFeeOn` are the window's late fee and its box "Include A &Late Fee".
// False when the step ended early.
Dialogue<bool> CreateEMailSubjectAndMessage(RunState& rs, Money& lateFee, bool& lateFeeOn);

// Step 2: the explanation (false on Cancel) and the counts reset; then, after the category
// frame's Ok, the run itself. Returns the number of statements written.
Dialogue<bool> BeginEMailPreparation(RunState& rs);
Dialogue<int> EMailPreparationRoutine(RunState& rs, StatementJob job);

// The run folder's address lists, built from the data root's address files and the location's
// accounts (stored name holds a comma): the lines written, in file order.
struct RunAddressEntry {
    int number = 0;
    std::string address;   // trimmed address 1
    std::string name;      // first name first
};
std::vector<RunAddressEntry> BuildRunAddressList(RunState& rs, bool family);

// Step 3: the names of the ready list; nothing when refused (nothing prepared in this opening:
// the entry problem shown) or when the explanation was cancelled.
Dialogue<std::optional<std::vector<std::string>>> ReadyListNames(RunState& rs);
// "    <Edit This List>    ": keep or drop each line.
Dialogue<> EditReadyList(RunState& rs);

// The class run after the category frame's Ok: `classNumber` 0 = none selected (ends at once).
// Sends at once when statements were written.
Dialogue<> EMailAClass(RunState& rs, StatementJob job, int classNumber, bool& lateFeeOn);

// Step 4 (classRun false) and the class run's send.
Dialogue<> SendEMailStatements(RunState& rs, bool classRun);

}  // namespace quill
