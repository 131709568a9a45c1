/*
 * Keeps the reminders in a file of fixed-length records and holds the paging and editing rules of
 * their window. The free functions read, write, delete and find records by 1-based number, going
 * to the file on each call. ReminderPager sits on top of them: it keeps a copy of the list, the
 * shown number and the button states, and reads the file again before paging and after a change.
 * Since the shown number also tells save and removeShown which record to touch, it must be set by
 * open, paging or startAdding first.
 */
#include "desk/Reminders.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"

namespace quill {

// The order of these calls is the order on disk. The text takes 62 of the 70 bytes, which leaves 8
// for the date.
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
    // A file that cannot be read is treated as missing: it is touched and the list is empty.
    if (!raw) {
        TouchFile(path);
        return out;
    }
    // Whole records count and a cut-off tail is ignored: 150 bytes give 2 reminders, and the last
    // 10 bytes are not read.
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
    // This also turns away an empty file, so n - 1 below cannot wrap round.
    if (k < 1 || static_cast<std::size_t>(k) > n) return false;
    std::string kept;
    kept.reserve((n - 1) * ReminderRecord::Length);
    // i counts from 0 and k from 1: with n = 3 and k = 2 the records at i = 0 and i = 2 are kept,
    // 140 bytes.
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<std::int64_t>(i + 1) != k)
            kept.append(*raw, i * ReminderRecord::Length, ReminderRecord::Length);
    const auto tmp = dataRoot / ReminderTempName;
    std::error_code ec;
    if (!WriteFileAtomic(tmp, kept)) return false;
    // the copy takes the old file's place in one step, so the reminders are never lost
    std::filesystem::rename(tmp, dataRoot / ReminderFileName, ec);
    if (ec) return false;
    // Where letter case matters in file names, a file found under another spelling is not replaced
    // by the rename, so it is removed here. A failure of this removal is not reported.
    if (path != dataRoot / ReminderFileName) std::filesystem::remove(path, ec);
    return true;
}

std::int64_t FindReminderForToday(const std::vector<ReminderRecord>& reminders, DateTime today) {
    const Ymd t = today.ymd();
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        // A zero date stands for no date and must not match a real day.
        if (reminders[i].ReminderDate.isZero()) continue;
        const Ymd d = reminders[i].ReminderDate.ymd();
        // The year plays no part: a reminder of 5 March 2019 is found on 5 March 2024. One dated
        // 29 February is found in leap years alone.
        if (d.month == t.month && d.day == t.day) return static_cast<std::int64_t>(i + 1);
    }
    return 0;
}

std::int64_t FindReminderForToday(const std::filesystem::path& dataRoot, DateTime today) {
    return FindReminderForToday(ReadReminders(dataRoot), today);
}

ReminderDateCheck CheckReminderDate(const std::string& typed, DateTime today, const std::string& dateFormat) {
    ReminderDateCheck c;
    // The length as typed, blanks included, decides before any parsing: "01/02/2024" has 10
    // characters and is parsed, while "1/2/2024" has 8 and is reported as a problem.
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

// A number outside the list changes nothing, so the reminder shown before stays. A valid one also
// ends adding.
void ReminderPager::show(std::int64_t k) {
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
    // With an empty file show(1) does nothing, so a new pager still has number 0 here and just
    // adding is left.
    if (shown_ == 0) buttons_.change = buttons_.remove = buttons_.next = buttons_.previous = false;
    return false;
}

std::string ReminderPager::dateText() const {
    // The number can lie past the list, for example after the last reminder was removed, and then
    // the box is blank.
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
    // Covers both stepping back from the first and a file that has shrunk: with number 5 shown and
    // 2 left, 4 is too high and becomes 2.
    if (k < 1 || k > count_) k = count_;
    show(k);
}

void ReminderPager::startAdding() {
    buttons_.remove = buttons_.previous = buttons_.next = buttons_.change = buttons_.add = false;
    buttons_.save = true;
    reread();
    // The count is read just before, so save writes behind the last record and does not overwrite
    // one.
    shown_ = count_ + 1;
    adding_ = true;
}

// The shown number stays as it is, which makes save overwrite that same record.
void ReminderPager::startChanging() {
    buttons_.save = true;
    buttons_.add = buttons_.remove = buttons_.next = buttons_.previous = false;
}

// The text is checked before the date. Each early return leaves the buttons and the adding state
// alone, so the user can correct the boxes and save again.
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

// The shown number is not moved. It now names the reminder that followed the deleted one, or lies
// past the end if the last was deleted.
bool ReminderPager::removeShown() {
    const bool ok = DeleteReminder(dataRoot_, shown_);
    reread();
    return ok;
}

}  // namespace quill
