/*
 * Keeps one optional alarm in MainData(rs).AlarmTime, a single number with two meanings: below 1 a
 * time of day as a fraction of the day, from 1 up the serial number of a date. AskAlarmTime fills
 * it from the user's answer through ParseAlarmAnswer, and CheckAlarm tests it against the clock
 * through AlarmDue. Firing clears it, so an alarm goes off once.
 */
#include "startup/AlarmClock.h"

#include <cctype>
#include <cstdio>

#include "common/Text1252.h"
#include "core/RunState.h"
#include "startup/MainState.h"

namespace quill {

// Takes off a leading date, then an am/pm marker, and reads what is left as one to three number
// groups. "2:30p" leaves 2 and 30, the hour becomes 14, and the result is 52200 / 86400, about
// 0.604.
std::optional<double> ParseTimeOfDay(std::string_view text) {
    std::string s = Trim(text);
    // a date in front: its time counts
    auto sp = s.find(' ');
    // Text before the first blank is a date only if it holds a slash or dash, so "2:30 PM" is left
    // whole. The date must be valid but is then dropped.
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
            // Trimming again makes "2:30 pm" and "2:30p" both leave "2:30".
            low = Trim(low.substr(0, low.size() - suf.size()));
            break;
        }
    }
    int parts[3] = {0, 0, 0};
    int nparts = 0;
    std::size_t i = 0;
    // The loop also runs with i at the end of the text, so that "14:" or a lone "pm" meets an
    // empty group and is refused.
    while (i <= low.size()) {
        if (nparts == 3) return std::nullopt;
        std::size_t j = i;
        while (j < low.size() && std::isdigit(static_cast<unsigned char>(low[j]))) ++j;
        // At most two digits a group, which also keeps stoi in range.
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
        // With a marker the hour must be 1..12: 12 am becomes 0, 12 pm stays 12, and "14:30 PM" is
        // refused.
        if (h < 1 || h > 12) return std::nullopt;
        if (half == 1 && h == 12) h = 0;
        if (half == 2 && h != 12) h += 12;
    } else if (h > 23) {
        return std::nullopt;
    }
    // The largest result is 86399 / 86400, so a time of day never reaches 1 and can't be taken for
    // a date.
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
    // Hours 0 and 12 both show as 12: 0:05 gives "12:05a", 14:05 gives "2:05p".
    if (h == 0) h = 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d%c", h, now.minute(), ap);
    return std::string("* * *  Greetings!  It is now ") + buf + ".  * * *";
}

bool AlarmDue(const std::optional<double>& alarm, DateTime now) {
    if (!alarm) return false;
    if (*alarm >= 1) return now.serial + 0.5 / 86400.0 >= *alarm;   // a date: from that day on
    const double t = now.hour() * 3600 + now.minute() * 60 + now.second();
    // Half a second of slack absorbs rounding in the stored fraction. A time already past today is
    // due at the next check.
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
    // Cancel, a blank answer and an invalid one all end here, so an alarm set earlier is dropped
    // too.
    MainData(rs).AlarmTime.reset();
    return false;
}

bool CheckAlarm(RunState& rs, DateTime now, const std::function<void()>& onCleared) {
    if (!AlarmDue(MainData(rs).AlarmTime, now)) return false;
    rs.ui().beep();
    // Cleared before the box opens, so a timer tick while it is showing finds no alarm and brings
    // no second greeting.
    MainData(rs).AlarmTime.reset();
    if (onCleared) onCleared();
    rs.ui().message(AlarmGreeting(now), MsgButtons::OK, MsgIcon::Error, "Quillastep Alarm Time");
    return true;
}

}  // namespace quill
