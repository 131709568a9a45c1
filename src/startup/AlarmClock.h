#pragma once
// The main window's alarm clock: its time (MainState::AlarmTime), its label and its greeting.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/DateTime.h"

namespace quill {

struct RunState;

// A time of day typed by the user: "14:30", "2:30 PM", "2:30p", "14:30:15", or a date and time
// ("12/05/2026 14:30", whose time counts). The fraction of a day; nullopt when not a time.
std::optional<double> ParseTimeOfDay(std::string_view text);
// The alarm's answer: a time of day (as ParseTimeOfDay), or a date alone, which sets the alarm
// for that day (the date's serial number, 1 and above; it goes off at the first tick that day).
std::optional<double> ParseAlarmAnswer(std::string_view text);

// The alarm clock label and messages.
inline constexpr const char* AlarmOffCaption = "Quillastep Alarm Clock is Off";
inline constexpr const char* AlarmFiredCaption = "Quillastep Alarm Clock Off";
// An alarm below 1 is a time of day; 1 and above a date (see ParseAlarmAnswer).
std::string AlarmSetCaption(double alarm);              // " Alarm Time Set for 2:30:00 PM "
std::string AlarmTimeText(double alarm);                // "2:30:00 PM" or "12/25/2026", the default answer
std::string AlarmGreeting(DateTime now);                // "* * *  Greetings!  It is now 2:30p.  * * *"
bool AlarmDue(const std::optional<double>& alarm, DateTime now);

// Setting the alarm (GoTo "Alarm Clock" or the label): asks for the time and sets AlarmTime.
// True when an alarm is set afterwards, false when it is off.
bool AskAlarmTime(RunState& rs);
// The check at each tick of the main window's timer: when due, beeps, clears the alarm and
// shows the greeting (onCleared runs before the box, for the label). True when it fired.
bool CheckAlarm(RunState& rs, DateTime now, const std::function<void()>& onCleared = {});

}  // namespace quill
