#pragma once
// A new school year: its folders with the default category files of every location, and the
// year put on the list of years.
#include <filesystem>
#include <optional>
#include <string>

#include "books/IncomeCategories.h"
#include "books/NonStudentCategories.h"

namespace quill {

struct RunState;

// A failure inside a year's operation, as the system error message reports it.
struct YearFailure {
    int number = 0;
    std::string description;
};
inline YearFailure FileNotFound() { return {53, "File not found"}; }
inline YearFailure PathNotFound() { return {76, "Path not found"}; }
inline YearFailure FileAccessError() { return {75, "Path/File access error"}; }

// The default files of a new location folder: the books' IncomeCategories::NewYear() (MONTHS.DAT:
// 20 labels, 20 rates 0, 20 kinds "V") and NonStudentCategories::NewYear() (NSIC.DAT: 10 labels,
// 10 rates 0), and EXPCAT.DAT:
inline constexpr const char* ExpcatFileName = "EXPCAT.DAT";
std::string DefaultExpcatText();   // 50 names of 17 characters, 50 lines "0,0": 100 lines

// True when the year (in capitals) is on the list of years.
bool YearIsListed(const RunState& rs, const std::string& year);
// The first empty slot of the list (1..20), 0 when the list is full.
int FreeYearSlot(const RunState& rs);

// Makes the folder of `year` in the data root with its five location folders "STUDIO1" to
// "STUDIO5", each holding the default files. Everything is laid out in a hidden folder of the
// data root first and renamed into place at the end, so a failure leaves no part of a year.
std::optional<YearFailure> MakeYearFolders(const std::filesystem::path& dataRoot, const std::string& year);

enum class MakeYearOutcome {
    Cancelled,   // nothing typed
    Refused,     // a message said why; nothing made
    Declined,    // a No; nothing made
    Listed,      // the year's existing folder was put on the list
    Made,        // the year was made and put on the list
    Failed,      // a failure was reported (the window closes)
};

// "&Make the New Year": asks for the year, checks it and makes it. The active year and
// location stay as they are.
MakeYearOutcome MakeNewYear(RunState& rs);

// The system error message of a failure.
void ShowYearFailure(RunState& rs, const YearFailure& f);

}  // namespace quill
