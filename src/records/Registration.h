#pragma once
// New students and families: the number file that issues their program-wide numbers
// ("LastNums.DAT", or "0000-00.DAT" while the practice year is active), the registration
// records ("StRD.dat", "FmRD.dat"), the records a registration appends with their defaults,
// the check of the dialog's names and the registration date of a shown account.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "books/ChargeRecord.h"
#include "books/StudentRecord.h"
#include "common/DateTime.h"

namespace quill {

struct RunState;
class FamilyDisplay;

// The highest numbers issued so far.
struct LastNumbers {
    int student = 0;   // line 1
    int family = 0;    // line 2
};

// No number above this is ever issued (the record files hold numbers 1 to 32,000).
inline constexpr int HighestAccountNumber = 32000;

// The number file of the active year: "0000-00.DAT" in the practice year, else "LastNums.DAT";
// both in the data root.
std::filesystem::path NumberFilePath(const RunState& rs);
// Reads the number file. A missing or empty file means nothing was issued yet (the main window
// creates it empty); a file that cannot be read, or a line that is not a whole number from 0
// to 32000, gives nullopt. No message.
std::optional<LastNumbers> ReadLastNumbers(const RunState& rs);
// Rewrites the number file (two lines of digits, CR LF) through a temporary file.
bool WriteLastNumbers(const RunState& rs, const LastNumbers& n);
// The same for a number file named by its path.
std::optional<LastNumbers> ReadLastNumbersFile(const std::filesystem::path& p);
bool WriteLastNumbersFile(const std::filesystem::path& p, const LastNumbers& n);
// Reads the file, saying what is wrong when it cannot be used ("Registration Numbers").
std::optional<LastNumbers> ReadLastNumbersOrSay(RunState& rs);

// One account's registration record (60 bytes).
struct RegistrationRecord {
    static constexpr std::size_t Length = 60;
    std::int16_t Number = 0;
    DateTime RegistrationDate;          // below 10: no date
    std::string OldEMailAddress;        // 40, written blank
    std::string Reserved = std::string(10, '\0');

    static RegistrationRecord decode(std::string_view raw);
    std::string encode() const;
    bool hasDate() const { return RegistrationDate.serial >= 10; }
};
// "StRD.dat" / "FmRD.dat" in the data root.
std::filesystem::path RegistrationFilePath(const RunState& rs, AccountKind kind);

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
