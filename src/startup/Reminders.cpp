/*
 * Keeps the dated reminders and the alarm clock. A reminder is known only by its 1-based place in
 * a file of fixed-length records, so removing one renumbers those after it. ReminderPager works on
 * top of the file functions: it rereads the file before it moves or adds and after it writes, and
 * holds the number shown. The alarm is one optional number in MainState: typed text is parsed into
 * it, AlarmDue compares it with the clock, and CheckAlarm clears it when it goes off.
 */
#include "startup/Reminders.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "startup/MainState.h"

namespace quill {

// One field list serves both reading and writing, so the two cannot drift apart. A change of order
// or width here would make existing reminder files read wrongly.
template <class Self, class IO>
void ReminderRecord::layout(Self& rec, IO& io) {
    io.date(rec.ReminderDate);
    io.str(rec.ReminderText, TextWidth);
}

// A short record reads as filled with blanks.
ReminderRecord ReminderRecord::decode(std::string_view raw) { return DecodeRecord<ReminderRecord>(raw, ' '); }
std::string ReminderRecord::encode() const { return EncodeRecord(*this); }

std::filesystem::path ReminderFilePath(const std::filesystem::path& dataRoot) {
    return FindNoCasePath(dataRoot, ReminderFileName);
}

std::vector<ReminderRecord> ReadReminders(const std::filesystem::path& dataRoot) {
    const auto path = ReminderFilePath(dataRoot);
    std::vector<ReminderRecord> out;
    auto raw = ReadWholeFile(path);
    if (!raw) {
        TouchFile(path);
        return out;
    }
    // A last piece shorter than a record is ignored: 150 bytes give 150 / 70 = 2 reminders, and 10
    // bytes are left undecoded.
    const std::size_t n = raw->size() / ReminderRecord::Length;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        out.push_back(ReminderRecord::decode(std::string_view(*raw).substr(k * ReminderRecord::Length,
                                                                           ReminderRecord::Length)));
    return out;
}

bool WriteReminder(const std::filesystem::path& dataRoot, std::int64_t k, const ReminderRecord& r) {
    RecordFile f(ReminderFilePath(dataRoot), ReminderRecord::Length);
    if (!f.open()) return false;
    return f.write(k, r.encode());
}

bool DeleteReminder(const std::filesystem::path& dataRoot, std::int64_t k) {
    const auto path = ReminderFilePath(dataRoot);
    auto raw = ReadWholeFile(path);
    if (!raw) return false;
    const std::size_t n = raw->size() / ReminderRecord::Length;
    // This also refuses an empty file, so n is at least 1 below and n - 1 cannot wrap round.
    if (k < 1 || static_cast<std::size_t>(k) > n) return false;
    std::string kept;
    kept.reserve((n - 1) * ReminderRecord::Length);
    // With 3 records and k = 2, bytes 0 to 69 and 140 to 209 are kept, and the third reminder
    // becomes number 2.
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<std::int64_t>(i + 1) != k)
            kept.append(*raw, i * ReminderRecord::Length, ReminderRecord::Length);
    const auto tmp = dataRoot / ReminderTempName;
    std::error_code ec;
    if (!WriteFileAtomic(tmp, kept)) return false;
    // the copy takes the old file's place in one step, so the reminders are never lost
    std::filesystem::rename(tmp, dataRoot / ReminderFileName, ec);
    if (ec) return false;
    if (path != dataRoot / ReminderFileName) std::filesystem::remove(path, ec);
    return true;
}

std::int64_t FindReminderForToday(const std::vector<ReminderRecord>& reminders, DateTime today) {
    const Ymd t = today.ymd();
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        if (reminders[i].ReminderDate.isZero()) continue;
        const Ymd d = reminders[i].ReminderDate.ymd();
        // The year is left out, so a reminder dated 5 December 2020 matches on 5 December of later
        // years too.
        if (d.month == t.month && d.day == t.day) return static_cast<std::int64_t>(i + 1);
    }
    return 0;
}

std::int64_t FindReminderForToday(const std::filesystem::path& dataRoot, DateTime today) {
    return FindReminderForToday(ReadReminders(dataRoot), today);
}

ReminderDateCheck CheckReminderDate(const std::string& typed, DateTime today, const std::string& dateFormat) {
    ReminderDateCheck c;
    // The length is taken before blanks are trimmed: "12/05/2026" has 10 characters and is parsed,
    // while "1/5/2026" has 8 and is reported as a problem.
    if (typed.size() > 9) {
        c.longEntry = true;
        auto d = ParseDate(Trim(typed));
        if (!d) {
            c.beep = true;
            d = today;
        }
        c.text = FormatDate(*d, dateFormat);
        return c;
    }
    c.problem = true;
    c.text = FormatDate(today, dateFormat);
    return c;
}

ReminderPager::ReminderPager(std::filesystem::path dataRoot, std::string dateFormat)
    : dataRoot_(std::move(dataRoot)), dateFormat_(std::move(dateFormat)) {}

void ReminderPager::reread() {
    all_ = ReadReminders(dataRoot_);
    count_ = static_cast<std::int64_t>(all_.size());
}

void ReminderPager::show(std::int64_t k) {
    // A number outside the file changes nothing and shown_ keeps its value; open relies on this to
    // notice an empty file.
    if (k < 1 || k > count_) return;
    shown_ = k;
    adding_ = false;
}

bool ReminderPager::open(DateTime today) {
    reread();
    buttons_ = Buttons{};
    const std::int64_t forToday = FindReminderForToday(all_, today);
    if (forToday > 0) {
        show(forToday);
        return true;
    }
    show(1);
    if (shown_ == 0) buttons_.change = buttons_.remove = buttons_.next = buttons_.previous = false;
    return false;
}

std::string ReminderPager::dateText() const {
    if (adding_ || shown_ < 1 || shown_ > count_) return "";
    return FormatDate(all_[static_cast<std::size_t>(shown_ - 1)].ReminderDate, dateFormat_);
}

std::string ReminderPager::text() const {
    if (adding_ || shown_ < 1 || shown_ > count_) return "";
    return RTrim(all_[static_cast<std::size_t>(shown_ - 1)].ReminderText);
}

void ReminderPager::next() {
    reread();
    if (count_ == 0) return;
    std::int64_t k = shown_ + 1;
    if (k > count_ || k < 1) k = 1;
    show(k);
}

void ReminderPager::previous() {
    reread();
    if (count_ == 0) return;
    std::int64_t k = shown_ - 1;
    // Below the first reminder this wraps to the last: with 3 reminders, 1 - 1 = 0 becomes 3.
    if (k < 1 || k > count_) k = count_;
    show(k);
}

void ReminderPager::startAdding() {
    buttons_.remove = buttons_.previous = buttons_.next = buttons_.change = buttons_.add = false;
    buttons_.save = true;
    // The file is read again first, so that count_ + 1 is the place just after its last record,
    // where save then writes.
    reread();
    shown_ = count_ + 1;
    adding_ = true;
}

void ReminderPager::startChanging() {
    buttons_.save = true;
    buttons_.add = buttons_.remove = buttons_.next = buttons_.previous = false;
}

// Serves both adding and changing, which differ only in the number held in shown_. Each early
// return leaves the buttons, shown_ and adding_ alone, so the user can correct the entry and save
// again.
ReminderPager::SaveOutcome ReminderPager::save(const std::string& dateText, const std::string& text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return SaveOutcome::NoText;
    const auto date = ParseDate(Trim(dateText));
    if (!date) return SaveOutcome::BadDate;
    if (!WriteReminder(dataRoot_, shown_, ReminderRecord{*date, trimmed})) return SaveOutcome::WriteFailed;
    reread();
    adding_ = false;
    // the change button keeps the state it had
    buttons_.add = buttons_.remove = buttons_.previous = buttons_.next = true;
    buttons_.save = false;
    return SaveOutcome::Saved;
}

// shown_ keeps its number, which now belongs to the reminder that followed; once the last one is
// removed, the texts are empty until the pager moves.
bool ReminderPager::removeShown() {
    const bool ok = DeleteReminder(dataRoot_, shown_);
    reread();
    return ok;
}

std::optional<double> ParseTimeOfDay(std::string_view text) {
    std::string s = Trim(text);
    // a date in front: its time counts
    auto sp = s.find(' ');
    // In "12/05/2026 14:30" the slash at 2 comes before the blank at 10, so the front must be a
    // date and only "14:30" goes on. "2:30 PM" has no slash or hyphen and stays whole.
    if (sp != std::string::npos && s.find_first_of("/-") != std::string::npos && s.find_first_of("/-") < sp) {
        if (!ParseDate(s.substr(0, sp))) return std::nullopt;
        s = Trim(s.substr(sp + 1));
    }
    if (s.empty()) return std::nullopt;
    // am / pm marker
    int half = 0;   // 0 none, 1 am, 2 pm
    std::string low = ToLower1252(s);
    auto endsWith = [&](std::string_view suf) {
        return low.size() >= suf.size() && low.compare(low.size() - suf.size(), suf.size(), suf) == 0;
    };
    for (auto [suf, h] : {std::pair<std::string_view, int>{"am", 1}, {"pm", 2}, {"a", 1}, {"p", 2}}) {
        if (endsWith(suf)) {
            half = h;
            low = Trim(low.substr(0, low.size() - suf.size()));
            break;
        }
    }
    int parts[3] = {0, 0, 0};
    int nparts = 0;
    std::size_t i = 0;
    // The test is <= so that an empty last field is still looked at: "14:" finds no digit after
    // the colon and is refused.
    while (i <= low.size()) {
        if (nparts == 3) return std::nullopt;
        std::size_t j = i;
        while (j < low.size() && std::isdigit(static_cast<unsigned char>(low[j]))) ++j;
        if (j == i || j - i > 2) return std::nullopt;
        parts[nparts++] = std::stoi(low.substr(i, j - i));
        if (j == low.size()) break;
        if (low[j] != ':' && low[j] != '.') return std::nullopt;
        i = j + 1;
    }
    if (nparts == 1 && half == 0) return std::nullopt;   // a bare number is not a time
    int h = parts[0], m = parts[1], sec = parts[2];
    if (m > 59 || sec > 59) return std::nullopt;
    if (half) {
        if (h < 1 || h > 12) return std::nullopt;
        // 12 am is hour 0 and 12 pm stays 12; 2:30 pm becomes 14:30, which gives 52200 / 86400,
        // about 0.6042 of a day.
        if (half == 1 && h == 12) h = 0;
        if (half == 2 && h != 12) h += 12;
    } else if (h > 23) {
        return std::nullopt;
    }
    return (h * 3600 + m * 60 + sec) / 86400.0;
}

std::string AlarmTimeText(double alarm) {
    if (alarm < 1) return FormatDate(DateTime{alarm}, "Long Time");
    const DateTime at{alarm};
    // a date (with its time when it has one)
    return at.serial == at.dateOnly().serial ? FormatDate(at, "Short Date") : FormatDate(at, "General Date");
}

std::optional<double> ParseAlarmAnswer(std::string_view text) {
    if (auto t = ParseTimeOfDay(text)) return t;
    if (auto d = ParseDate(Trim(std::string(text)))) return d->dateOnly().serial;   // a date alone: that day
    return std::nullopt;
}

std::string AlarmSetCaption(double timeOfDay) { return " Alarm Time Set for " + AlarmTimeText(timeOfDay) + " "; }

std::string AlarmGreeting(DateTime now) {
    int h = now.hour();
    const char ap = h < 12 ? 'a' : 'p';
    h %= 12;
    if (h == 0) h = 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d%c", h, now.minute(), ap);
    return std::string("* * *  Greetings!  It is now ") + buf + ".  * * *";
}

bool AlarmDue(const std::optional<double>& alarm, DateTime now) {
    if (!alarm) return false;
    if (*alarm >= 1) return now.serial + 0.5 / 86400.0 >= *alarm;   // a date: from that day on
    const double t = now.hour() * 3600 + now.minute() * 60 + now.second();
    // Half a second of slack keeps rounding in the day fraction from delaying the alarm by a tick.
    // A time already past today is due at the next check.
    return t + 0.5 >= *alarm * 86400.0;
}

bool AskAlarmTime(RunState& rs) {
    auto answer = rs.ui().inputBox(JoinLines({"Enter the time you want the Alarm Clock to go off.", "",
                                              "Use the 24 hour clock!", "", "Click Cancel for no alarm time."}),
                                   "Quillastep Alarm Clock", MainData(rs).AlarmTime ? AlarmTimeText(*MainData(rs).AlarmTime) : "");
    if (answer && !Trim(*answer).empty()) {
        if (auto t = ParseAlarmAnswer(*answer)) {
            MainData(rs).AlarmTime = *t;
            return true;
        }
        rs.ui().message("The time you entered was not valid.", MsgButtons::OK, MsgIcon::None,
                        "Quillastep Alarm Time Problem");
    }
    // Reached on Cancel, on a blank answer and after an invalid one: each turns off an alarm set
    // before.
    MainData(rs).AlarmTime.reset();
    return false;
}

bool CheckAlarm(RunState& rs, DateTime now, const std::function<void()>& onCleared) {
    if (!AlarmDue(MainData(rs).AlarmTime, now)) return false;
    rs.ui().beep();
    // Cleared before the box opens, so a timer tick that arrives while it is up finds no alarm and
    // cannot open a second box.
    MainData(rs).AlarmTime.reset();
    if (onCleared) onCleared();
    rs.ui().message(AlarmGreeting(now), MsgButtons::OK, MsgIcon::Error, "Quillastep Alarm Time");
    return true;
}

}  // namespace quill
