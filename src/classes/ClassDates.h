#pragma once
// Two months of a weekday's dates for a class, and their entry into the free date slots of
// the class's attendance record, for one class or a range of classes at once.
#include <array>
#include <string>
#include <string_view>

namespace quill {

struct RunState;

// Nine entries "MM/DD" (or empty).
using WeekdayDates = std::array<std::string, 9>;

// Every date of the weekday ("Sun", "Mon", ... "Sat", matched exactly) in `month` of `year`
// and in the month after it (January of the next year after December), in date order:
// nine dates, or eight and an empty ninth. A name that matches no weekday gives nine empty
// entries.
WeekdayDates GetWeekdayDates(int month, std::string_view weekday, int year);

// Writes the dates into the class's attendance record: each free slot (in order) takes the
// next entry until nine slots have been filled; an empty entry leaves its slot five blanks.
// The record is written whole, once. A class with no record yet gets a blank one first.
// False when the file can't be written.
bool AppendClassDates(RunState& rs, long classNo, const WeekdayDates& dates);

// "O&k" of the window that adds class dates globally: checks the range and the month (the
// entry-problem messages), then for every class from `fromText` to `toText` with enrolled
// students appends the dates of its weekday in the chosen month (0 = none chosen, else 1 to
// 12) and the next, in the current year of the clock. True when the run was made.
bool AddClassDatesGlobally(RunState& rs, const std::string& fromText, const std::string& toText, int month);

}  // namespace quill

namespace quill {
// The explanation before the window opens ("HELP!  Globally Enter Class Dates", OK and
// Cancel): true when the user goes on.
bool ConfirmGlobalClassDates(RunState& rs);
}  // namespace quill
