#pragma once
// Reminders ("Reminder.DAT" in the data root).
#include <cstdint>
#include <filesystem>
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

// The reminder window's rules without the window: which reminder is shown (paging round the
// file, which is read afresh at every step), adding and changing one, saving it, deleting the
// shown one, and which of the window's buttons may be used at each step.
class ReminderPager {
public:
    struct Buttons {
        bool add = true, change = true, remove = true, previous = true, next = true, save = false;
    };
    enum class SaveOutcome {
        Saved,
        NoText,       // the reminder text is empty: nothing saved
        BadDate,      // the date box holds no date: nothing saved
        WriteFailed,  // the file could not be written
    };

    ReminderPager(std::filesystem::path dataRoot, std::string dateFormat);

    // Opens on the first reminder that falls on today's month and day (true), otherwise on the
    // first reminder; with none on file nothing is shown and only adding is possible.
    bool open(DateTime today);

    std::int64_t shown() const { return shown_; }   // the reminder's number; 0 = none
    std::int64_t count() const { return count_; }
    // The shown reminder's date in the date format and its text without the padding; empty
    // while a new one is being added.
    std::string dateText() const;
    std::string text() const;
    const Buttons& buttons() const { return buttons_; }

    void next();       // after the last comes the first
    void previous();   // before the first comes the last
    void startAdding();     // the number after the last, both boxes empty
    void startChanging();
    // Saves the boxes as the shown reminder (the text trimmed).
    SaveOutcome save(const std::string& dateText, const std::string& text);
    // Deletes the shown reminder; the later ones move up. False when the file could not be written.
    bool removeShown();

private:
    void reread();
    void show(std::int64_t k);

    std::filesystem::path dataRoot_;
    std::string dateFormat_;
    std::vector<ReminderRecord> all_;
    std::int64_t count_ = 0;
    std::int64_t shown_ = 0;
    bool adding_ = false;
    Buttons buttons_;
};

}  // namespace quill
