/*
 * Converts classes between their 80 stored bytes and memory, and reads and writes the class file
 * by two routes. The direct route opens the file for one operation and works on a single record or
 * the whole list. The shared route keeps the file open together with a decoded copy: load it,
 * change records in place, mark each changed one, then write back. Write-backs can be held and
 * later released in one pass. Calls taking the run state refresh its ClassCount when they read,
 * count or write directly, or load the copy, while the folder-based readers leave it alone.
 */
#include "books/ClassRecord.h"

#include <cmath>
#include <cstdio>

#include "books/Books.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

// The widths 4+4+14+14+18+9+5, two bytes for the count and 10 for the flags add up to Length, 80;
// a changed width must keep that sum.
template <class Self, class IO>
void ClassRecord::layout(Self& c, IO& io) {
    io.str(c.ClassNumber, 4);
    io.str(c.ClassDay, 4);
    io.str(c.ClassTime, 14);
    io.str(c.Description, 14);
    io.str(c.Teacher, 18);
    io.str(c.Room, 9);
    io.str(c.SortKey, 5);
    io.i16(c.Enrolled);
    io.str(c.ClassFlags, 10);
}

ClassRecord ClassRecord::decode(std::string_view raw) { return DecodeRecord<ClassRecord>(raw); }
std::string ClassRecord::encode() const { return EncodeRecord(*this); }
void DecodeInto(std::string_view raw, ClassRecord& out) { DecodeRecordInto(raw, out); }
bool EncodeTo(const ClassRecord& rec, char* out) { return EncodeRecordTo(rec, out); }

namespace {
// Grows a short flag string to ten characters so that the setters can index and replace at fixed
// positions.
std::string& flags10(std::string& f) {
    if (f.size() < 10) f.resize(10, ' ');
    return f;
}
// The check matters because substr throws when the start lies past the end; a short flag string
// gives an empty part instead.
std::string flagPart(const std::string& f, std::size_t pos, std::size_t n) {
    return pos < f.size() ? f.substr(pos, n) : std::string();
}
}  // namespace

int ClassRecord::number() const { return static_cast<int>(Val(ClassNumber)); }

bool ClassRecord::isDeleted() const { return Description.find("Deleted") != std::string::npos; }

bool ClassRecord::isClosed() const { return !ClassFlags.empty() && ClassFlags[0] == 'X'; }

void ClassRecord::setClosed(bool closed) { flags10(ClassFlags)[0] = closed ? 'X' : '\0'; }

int ClassRecord::length() const { return static_cast<int>(Val(flagPart(ClassFlags, 1, 3))); }

void ClassRecord::setLength(int minutes) {
    // Clamped so that the text is exactly three digits and the amount behind it does not move: 5
    // becomes "005", 1200 becomes "999".
    if (minutes < 0) minutes = 0;
    if (minutes > 999) minutes = 999;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", minutes);
    flags10(ClassFlags).replace(1, 3, buf);
}

Money ClassRecord::amount() const { return Money::fromDouble(Val(flagPart(ClassFlags, 4, 5))); }

void ClassRecord::setAmount(Money amount) {
    std::string text = FormatMoney(amount, "0.00");
    // Exactly five characters replace five, so the comment index at position 9 stays in place: 7
    // is stored as "7.00 ".
    text = PadField(text, 5);
    flags10(ClassFlags).replace(4, 5, text);
}

int ClassRecord::commentIndex() const {
    // Read as unsigned, or a code from 128 on would come back negative where char is signed.
    return ClassFlags.size() >= 10 ? static_cast<unsigned char>(ClassFlags[9]) : 0;
}

void ClassRecord::setCommentIndex(int index) {
    if (index < 0 || index > 255) index = 0;
    flags10(ClassFlags)[9] = static_cast<char>(static_cast<unsigned char>(index));
}

std::string ClassRecord::roomCode() const {
    // Padding to nine first makes the substr valid for an empty or short room; "Studio 3" gives "3
    // ", with its blank.
    std::string room = PadField(Room, 9);
    return room.substr(7, 2);
}

void ClassRecord::markDeleted() {
    ClassNumber = "0";
    ClassDay.clear();
    ClassTime.clear();
    Teacher.clear();
    Room.clear();
    Description = "Deleted";
    // The explicit length keeps the final zero character, which a plain C string would drop,
    // leaving nine flags.
    ClassFlags = std::string("000000000\0", 10);
}

std::string ClassNumberText(int number) {
    std::string digits = std::to_string(number);
    std::string text;
    if (number < 10) text = "  " + digits + " ";
    else if (number < 100) text = " " + digits + " ";
    else text = digits + " ";
    return text.substr(0, 4);
}

int WeekdayDigit(std::string_view day) {
    static const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::string_view d = day.substr(0, 3);
    for (int i = 0; i < 7; ++i)
        if (d == names[i]) return i + 1;
    return 0;
}

// Builds five characters that sort as text by day, then hour, then tens of minutes. "Mon " with "
// 4:30P-5:15" gives 1, "*", 4 + 12 = 16 and "3": "1*163".
std::string MakeSortKey(std::string_view day, std::string_view time, char keepDigit) {
    std::string key;
    int digit = WeekdayDigit(day);
    key += digit ? static_cast<char>('0' + digit) : keepDigit;
    key += '*';
    int hour = static_cast<int>(Val(time));
    std::size_t colon = time.find(':');
    // The letter is looked for three places after the first colon, so only the start time decides;
    // 12 P stays 12.
    if (colon != std::string_view::npos && colon + 3 < time.size() && time[colon + 3] == 'P' && hour != 12)
        hour += 12;
    char buf[8];
    // The remainder holds the hour to two digits, so an odd typed time cannot lengthen the key.
    std::snprintf(buf, sizeof buf, "%02d", hour % 100);
    key += buf;
    key += (colon != std::string_view::npos && colon + 1 < time.size()) ? time[colon + 1] : '0';
    return key;
}

std::string StoredClassTime(std::string_view typed) {
    std::string t = Trim(typed);
    // A blank sorts before a digit, so " 9:00A" comes ahead of "10:00A" when the times are
    // compared as text.
    if (Val(t) < 10) return " " + t;
    return t;
}

namespace {
fs::path classPath(RunState& s) { return ClassFileIn(s.LocationFolder); }
}  // namespace

long CountClasses(RunState& s) {
    RecordFile f(classPath(s), ClassRecord::Length);
    s.ClassCount = f.open() ? static_cast<long>(f.count()) : 0;
    return s.ClassCount;
}

std::vector<ClassRecord> ReadAllClasses(RunState& s) {
    std::vector<ClassRecord> out;
    RecordFile f(classPath(s), ClassRecord::Length);
    if (!f.open()) {
        s.ClassCount = 0;
        return out;
    }
    auto raws = f.readAll();
    out.reserve(raws.size());
    for (const auto& raw : raws) out.push_back(ClassRecord::decode(raw));
    s.ClassCount = static_cast<long>(out.size());
    return out;
}

fs::path ClassFileIn(const fs::path& locationFolder) { return RecordFilePath<ClassRecord>(locationFolder); }

long ClassesOnFileIn(const fs::path& locationFolder) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(ClassFileIn(locationFolder), ec);
    // Integer division leaves out a partial record at the end: 170 bytes count as 2 classes.
    return ec ? 0 : static_cast<long>(size / ClassRecord::Length);
}

std::vector<ClassRecord> ReadClassesIn(const fs::path& locationFolder) {
    return ReadAllRecords<ClassRecord>(ClassFileIn(locationFolder));
}

std::optional<ClassRecord> ReadClass(RunState& s, long classNo) {
    if (classNo < 1) return std::nullopt;
    RecordFile f(classPath(s), ClassRecord::Length);
    if (!f.open()) return std::nullopt;
    // Refreshed before the read, so the count is current even when the class turns out not to
    // exist.
    s.ClassCount = static_cast<long>(f.count());
    auto raw = f.read(classNo);
    if (!raw) return std::nullopt;
    return ClassRecord::decode(*raw);
}

bool WriteClass(RunState& s, long classNo, const ClassRecord& rec) {
    if (classNo < 1) return false;
    RecordFile f(classPath(s), ClassRecord::Length);
    if (!f.open()) return false;
    bool ok = f.write(classNo, rec.encode());
    // Counted after the write, since writing one past the last class makes the file longer.
    s.ClassCount = static_cast<long>(f.count());
    return ok;
}

namespace {
// The kept CLASS.DAT of the location folder, opened again when the folder changed.
RecordFile* KeptClassFile(RunState& s) {
    RecordFile& f = BooksOf(s).ClassFile;
    const fs::path p = classPath(s);
    if (f.isOpen() && f.path() == p) return &f;
    // Records decoded from the former file must go before another is opened, or a later write-back
    // could put them into the wrong folder's file.
    BooksOf(s).LoadedClasses.clear();
    f = RecordFile(p, ClassRecord::Length);
    return f.open() ? &f : nullptr;
}
}  // namespace

// Returns the shared vector itself, not a copy, so edits are seen by every user of it. A file that
// cannot be opened gives an empty list and a ClassCount of 0.
std::vector<ClassRecord>& LoadedClasses(RunState& s) {
    auto& loaded = BooksOf(s).LoadedClasses;
    RecordFile* f = KeptClassFile(s);
    if (!f) {
        loaded.clear();
        s.ClassCount = 0;
        return loaded.records();
    }
    auto& recs = loaded.load(*f);
    s.ClassCount = static_cast<long>(recs.size());
    return recs;
}

void MarkClassChanged(RunState& s, long classNo) {
    // Class numbers start at 1 and the list at 0, so class 1 marks index 0; classNo must be at
    // least 1, as 0 would wrap to a huge index.
    BooksOf(s).LoadedClasses.markChanged(static_cast<std::size_t>(classNo - 1));
}

long WriteBackClasses(RunState& s) {
    RecordFile* f = KeptClassFile(s);
    return f ? BooksOf(s).LoadedClasses.writeBack(*f) : 0;
}

void HoldClassWriteBacks(RunState& s) { BooksOf(s).LoadedClasses.hold(); }

void ReleaseClassWriteBacks(RunState& s, WriteFailures* failures) {
    auto& loaded = BooksOf(s).LoadedClasses;
    // A release without a hold does nothing, and so reports no failure.
    if (!loaded.held()) return;
    RecordFile* f = KeptClassFile(s);
    if (!f) {
        // The pending count is taken before the clear. The hold is then released here as well, so
        // that a file that will not open does not leave the copy held.
        if (loaded.pending() > 0 && failures) failures->add(classPath(s));
        loaded.clear();
        loaded.release(BooksOf(s).ClassFile);
        return;
    }
    const auto [pending, written] = loaded.release(*f);
    if (written < pending && failures) failures->add(f->path());
}

}  // namespace quill
