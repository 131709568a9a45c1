#pragma once
// Reminders ("Reminder.DAT" in the data root) and the alarm clock.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"

namespace quill {

struct RunState;

// One reminder: 70 bytes, the date (only its month and day find a reminder for today) and
// the text padded with blanks.
struct ReminderRecord {
    static constexpr std::size_t Length = 70;
    static constexpr std::size_t TextWidth = 62;
    DateTime ReminderDate;
    std::string ReminderText;   // as stored, padding kept

    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static ReminderRecord decode(std::string_view raw);
    std::string encode() const;
};

inline constexpr const char* ReminderFileName = "Reminder.DAT";
inline constexpr const char* ReminderTempName = "Reminder.Tmp";

std::filesystem::path ReminderFilePath(const std::filesystem::path& dataRoot);
// Every reminder in file order; the file is created empty when missing.
std::vector<ReminderRecord> ReadReminders(const std::filesystem::path& dataRoot);
// Writes reminder k (1-based; k may be the count + 1 to add one). False on failure.
bool WriteReminder(const std::filesystem::path& dataRoot, std::int64_t k, const ReminderRecord& r);
// Removes reminder k: the others are copied in order to "Reminder.Tmp", which then takes the
// place of "Reminder.DAT"; the reminders after k move up by one number.
bool DeleteReminder(const std::filesystem::path& dataRoot, std::int64_t k);
// The number of the first reminder whose month and day are today's (any year); 0 when none.
std::int64_t FindReminderForToday(const std::vector<ReminderRecord>& reminders, DateTime today);
std::int64_t FindReminderForToday(const std::filesystem::path& dataRoot, DateTime today);

// The reminder window's date box when it is left (the text already typed):
struct ReminderDateCheck {
    std::string text;      // what the box shows afterwards
    bool longEntry = false;// more than 9 characters: white on dark green
    bool beep = false;     // a long text that is not a date was replaced by today
    bool problem = false;  // a short text: the "not correct" message, focus back to the box
};
ReminderDateCheck CheckReminderDate(const std::string& typed, DateTime today, const std::string& dateFormat);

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
