#pragma once
// Looking for accounts: Find / Select in the shown year and location, the searches of the
// student and family files of other years, and the transfer of a student or family from
// another year or location into the active one.
//
// The searches and transfers only read the other year's files: nothing there is created,
// changed or removed, the active year and location stay as they were, and a missing location
// folder of a searched year is skipped and named in the closing message.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "records/AccountDisplay.h"

namespace quill {

struct RunState;

// The location folder of a year: DataRoot \ year \ STUDIO<n>.
std::filesystem::path YearLocationFolder(const RunState& rs, const std::string& year, int location);

// Records of another folder's file, read without creating or changing anything; nullopt when
// the folder is missing.
std::optional<std::vector<StudentRecord>> ReadStudentsAt(const std::filesystem::path& folder);
std::optional<std::vector<FamilyRecord>> ReadFamiliesAt(const std::filesystem::path& folder);

// Find / Select in the shown year and location. `names` is the display's name list; `show`
// displays an entry (with whatever focus and refresh the window does); `recordOfNumber` gives the
// record number of the account holding a number, 0 when none. Student finds end a
// number not on file in the not-found message; family finds in an entry problem. A name part
// found nowhere (or turned down at every hit) is returned for the look in the file of friends.
enum class FindKind { Student, Family };
std::optional<std::string> FindAccount(RunState& rs, FindKind kind, const std::vector<NameEntry>& names,
                 const std::function<void(int)>& show,
                 const std::function<long(int)>& recordOfNumber);

// The searches. Each returns true when it ran to its closing message (the window then reloads).
bool SearchStudentsInOneYear(RunState& rs);
bool SearchStudentsInAllYears(RunState& rs);
bool SearchFamiliesInAllYears(RunState& rs);

// The transfers: true when a record was written to the active file (the window then runs its
// load again; a transferred student's number is in `transferred`).
bool TransferStudent(RunState& rs, int& transferred);
bool TransferFamily(RunState& rs);

}  // namespace quill
