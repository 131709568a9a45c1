#pragma once
// The statement options of the Statement Configuration window: the due date, the please-return
// line, the previous-statement line, the return address and the statement date. The window
// holds the controls; the rules and the files are here.
#include <filesystem>
#include <string>

#include "core/Dialogue.h"

#include "statements/StatementState.h"

namespace quill {

struct RunState;

std::filesystem::path ReturnAddressFile(const RunState& rs);

// Record 1 of "Address7.dat" as the Statements menu reads it: a missing file, or one too short
// to hold record 1, gives blank lines. Sets ReturnAddress and ReturnAddressOn.
ReturnAddressRecord ReadReturnAddress(RunState& rs);
// The window's load: the file is created when missing and remade empty when shorter than 100
// bytes; record 1 is read (blank when the file is empty) and ReturnAddressOn set from it.
ReturnAddressRecord LoadReturnAddress(RunState& rs);
// The return-address tab's Ok: the first 34 characters of each box into record 1, then
// "Operation has been completed.". ReturnAddressOn is left as it is. False when not written
// (said so).
Dialogue<bool> SaveReturnAddress(RunState& rs, std::string line1, std::string line2, std::string telephone);

// Due date, Ok: the box's new text (DueDate in DateFormat, or empty after "Incorrect Date Format").
Dialogue<std::string> AcceptDueDate(RunState& rs, std::string typed);
// Due date, Cancel: no due date; "Operation has been completed.".
Dialogue<> CancelDueDate(RunState& rs);
// Statement date, Ok: the box's new text (StatementDate in DateFormat; today after a refusal).
Dialogue<std::string> AcceptStatementDate(RunState& rs, std::string typed);

// Please-return line, Yes / No: the setting written to the main configuration at once; the
// label's new text.
Dialogue<std::string> SetPleaseReturnLine(RunState& rs, bool on);
// Previous date/balance, Yes / No: the label's new text (nothing saved, no message).
std::string SetPreviousStatementLine(RunState& rs, bool on);

// The labels as the window's load shows them.
std::string PleaseReturnQuestion();
std::string PleaseReturnState(const RunState& rs);
std::string PreviousDateExplanation();
std::string PreviousDateState(RunState& rs);
// lblStayInEffect for tab 1..5.
std::string StayInEffectText(int tab);
// The AR window's lblStatementDate after the window closes.
std::string StatementDateCaption(RunState& rs);

}  // namespace quill
