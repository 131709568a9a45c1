#pragma once
// New students and families: the numbers they are issued (the number file and the
// registration records are the books': books/Registrations.h), the records a registration
// appends with their defaults, the check of the dialog's names and the registration date of a
// shown account.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "books/ChargeRecord.h"
#include "books/Registrations.h"
#include "books/StudentRecord.h"
#include "common/DateTime.h"

namespace quill {

struct RunState;
class FamilyDisplay;

// Reads the file, saying what is wrong when it cannot be used ("Registration Numbers").
std::optional<LastNumbers> ReadLastNumbersOrSay(RunState& rs);

// The record of a newly registered account with its defaults (number and name as given; the
// name cut to 30 characters when stored).
StudentRecord NewStudentRecord(const RunState& rs, int number, const std::string& name, DateTime now);
FamilyRecord NewFamilyRecord(const RunState& rs, int number, const std::string& name);

// The steps before a registration dialog opens: the pending name emptied, the number file
// read (an error when it cannot be), a full number range refused, and outside the practice
// year the number check (`check`, which sets Answer to 2 on Cancel: a beep, nothing more).
// Returns the number the new account will get: the next above the number file's and above
// every number of the active location's file (when that is higher, the user is told so);
// nullopt when the dialog is not to open.
std::optional<int> PrepareRegistration(RunState& rs, AccountKind kind, const std::function<void(int)>& check);

// The dialog's "O&k": "" when the names may be registered, else the entry problem's text.
std::string NewNameProblem(const std::string& lastName, const std::string& firstName);
// Keys the dialog's boxes accept (besides Backspace and Enter).
bool LastNameKeyAllowed(char c);
bool FirstNameKeyAllowed(char c, AccountKind kind);

// Creates the account: the number issued from the number file (rewritten; never a number an
// account of the file already holds), the record
// appended, its registration record appended. Returns the student (family) count before the
// addition; -1 when nothing was created (the reason was said).
long AddStudentRecord(RunState& rs, const std::string& name);
long AddFamilyRecord(RunState& rs, const std::string& name);

// Warns when a family of the file has a number above `lastIssued`; Answer = 2 on Cancel.
void CheckNextFamilyNumber(RunState& rs, int lastIssued);

// The family window's load with a pending name: registers the family and shows it, warning
// when its name was already on file.
void ShowRegisteredFamily(RunState& rs, FamilyDisplay& d);

// "Re&gistration Date": shows the account's registration date, or offers to enter one.
void ShowRegistrationDate(RunState& rs, AccountKind kind, int number, const std::string& storedName);

}  // namespace quill
