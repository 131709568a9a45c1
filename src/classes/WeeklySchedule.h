#pragma once
// The weekly schedule of one room: seven day columns and 96 ten-minute rows from 8:00 in the
// morning to midnight, printed on two pages. The rows' keys and labels come from
// "CALENDAR.DAT" in the data root, which ships with the program and is never written by it.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "books/ClassRecord.h"

namespace quill {

struct RunState;

inline constexpr const char* CalendarFileName = "CALENDAR.DAT";
inline constexpr int ScheduleRows = 96;

// The row keys ("080" .. "235": hour and tens of minutes) and the row labels.
struct CalendarSlots {
    std::vector<std::string> keys;
    std::vector<std::string> labels;
};

enum class CalendarOutcome { Read, Missing, Short };

// Reads the 96 keys and then the 96 labels. Missing: no file; Short: fewer than 192 items
// (`itemsFound` tells how many).
CalendarOutcome ReadCalendarSlots(const std::filesystem::path& dataRoot, CalendarSlots& slots,
                                  int* itemsFound = nullptr);
// The message for a file that can't be used (titled "Weekly Schedule").
std::string CalendarProblemText(CalendarOutcome outcome, const std::filesystem::path& dataRoot, int itemsFound);

// The end key of a class time: "9:00A-10:15" gives "101", "6:15P-7:45" "194", "11:00A-1:00"
// "130", "11:00P-12:00" "120". "" when the text holds no end time.
std::string TimeToSlotKey(std::string_view classTime);

// The filler of a class's rows after its teacher: three blanks, code 168, four blanks, code
// 168, three blanks.
const std::string& ScheduleFiller();

// Seven day columns (index 0 Monday .. 6 Sunday) of 96 cells of 12 characters.
using ScheduleGrid = std::array<std::vector<std::string>, 7>;
// The grid of the room whose code is given (one or two characters), classes in number order,
// a later class over an earlier one.
ScheduleGrid BuildWeeklySchedule(const std::vector<ClassRecord>& classes, const CalendarSlots& slots,
                                 std::string roomCode);

// Prints the schedule of the room (print job 6). False when the user cancelled at a printer
// question (Answer is then 2).
bool PrintWeeklySchedule(RunState& rs, const CalendarSlots& slots, const std::string& roomCode);

}  // namespace quill
