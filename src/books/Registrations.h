#pragma once
// The files of the data root that registering an account reads and writes: the number file
// that issues the program-wide numbers ("LastNums.DAT", or "0000-00.DAT" while the practice
// year is active) and the registration records ("StRD.dat", "FmRD.dat").
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/ChargeRecord.h"
#include "common/DateTime.h"

namespace quill {

struct RunState;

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
// "LastNums.DAT" of the data root, whatever year is active.
std::filesystem::path LastNumsFilePath(const std::filesystem::path& dataRoot);
// Reads the number file. A missing or empty file means nothing was issued yet (the main window
// creates it empty); a file that cannot be read, or a line that is not a whole number from 0
// to 32000, gives nullopt. No message.
std::optional<LastNumbers> ReadLastNumbers(const RunState& rs);
// Rewrites the number file (two lines of digits, CR LF) through a temporary file.
bool WriteLastNumbers(const RunState& rs, const LastNumbers& n);
// The same for a number file named by its path.
std::optional<LastNumbers> ReadLastNumbersFile(const std::filesystem::path& p);
bool WriteLastNumbersFile(const std::filesystem::path& p, const LastNumbers& n);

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
inline constexpr const char* StudentRegistrationFileName = "StRD.dat";
inline constexpr const char* FamilyRegistrationFileName = "FmRD.dat";
// "StRD.dat" / "FmRD.dat" in the data root.
std::filesystem::path RegistrationFilePath(const RunState& rs, AccountKind kind);
// Every registration record of the file in one read (none when it is missing; the file is not
// made).
std::vector<RegistrationRecord> ReadRegistrations(const RunState& rs, AccountKind kind);
// Appends the account's registration record of that date (the file made when missing).
bool AppendRegistration(const RunState& rs, AccountKind kind, int number, DateTime date);
// Writes record `recNo` whole (1-based; 0 appends); the file is made when missing.
bool WriteRegistration(const RunState& rs, AccountKind kind, long recNo, const RegistrationRecord& rec);

}  // namespace quill
