/*
 * Runs the attendance grid of one class: shows the stored record as rows of students and columns
 * of dates, takes marks, and adds, removes and sorts students. Typed marks change Cells alone
 * until save copies them into Record and writes it; dates and students change Record, which is
 * written and then read back by fill. RecordChanged tells warnUnsaved to ask before another class
 * is shown. Row r is taken to be student slot r, so the filled slots have to stay together at the
 * front. AttendanceRoll supplies students by number, name and class.
 */
#include "classes/AttendanceGrid.h"

#include "classes/ClassState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Names.h"
#include "common/QuotedText.h"
#include "common/RecordFile.h"
#include "common/Sort.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

// One bound for both directions of the grid: student slots and date columns.
constexpr int N = AttendanceRecord::Slots;

// Pads on the left and never cuts: 12 in width 5 gives three blanks and "12", while a number wider
// than the field pushes the rest of the line to the right.
std::string RightAligned(long v, std::size_t width) {
    std::string s = std::to_string(v);
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Changes a to z only, whatever the locale; any other character comes back as it is.
std::string Upper(char c) { return std::string(1, (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c); }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A class date as the user types it: "MM/DD", month 1 to 12 (any day).
bool ValidClassDate(const std::string& d) {
    // Reads d[i] without a bounds check, so the test of the size has to stay first in the
    // condition below.
    auto digit = [&](std::size_t i) { return d[i] >= '0' && d[i] <= '9'; };
    if (d.size() != 5 || d[2] != '/' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    // "11/08" gives 1 * 10 + 1 = 11 and passes, "13/01" fails, and "02/99" passes because the day
    // is not checked.
    const int month = (d[0] - '0') * 10 + (d[1] - '0');
    return month >= 1 && month <= 12;
}

// A student number typed into an input box: 1 to 32000, else 0.
int TypedStudentNumber(const std::optional<std::string>& a) {
    // Cancel and a blank answer both end as 0, which the callers answer with a beep.
    if (!a || Trim(*a).empty()) return 0;
    const double v = Val(*a);
    // The range is tested on the double, before the cast, so a huge entry can't overflow the int.
    // The upper limit also lets addStudent store the number in 16 bits. A fraction is cut: 12.7
    // gives 12.
    if (v < 1 || v > 32000) return 0;
    return static_cast<int>(v);
}

}  // namespace

bool AttendanceStudent::takes(int classNo) const {
    // Slot 0 is passed over; class numbers are looked for in slots 1 to 25.
    for (int k = 1; k <= 25; ++k)
        if (ClassSlots[static_cast<std::size_t>(k)] == classNo) return true;
    return false;
}

// Builds the lookups once from the students in their given order. A student's place in that order
// is the index shared by students_, names_ and numbers_, so the three must grow together, one
// entry per student.
AttendanceRoll::AttendanceRoll(std::vector<AttendanceStudent> inNameOrder) : students_(std::move(inNameOrder)) {
    // One entry for each 16-bit number, shifted by 32768 so that negative numbers fit: number 12
    // lies at 32780. An entry holds place + 1, which leaves 0 to mean that no student has the
    // number.
    byNumber_.assign(65536, 0);
    names_.reserve(30 * students_.size());
    for (std::size_t i = 0; i < students_.size(); ++i) {
        const int number = students_[i].Number;
        if (number >= -32768 && number <= 32767) {
            auto& at = byNumber_[static_cast<std::size_t>(number + 32768)];
            // The first student with a number keeps it; a later duplicate does not replace the
            // entry.
            if (at == 0) at = static_cast<std::uint32_t>(i + 1);
        } else {
            others_.emplace(number, i);
        }
        const std::string& name = students_[i].Name;
        longNames_ = longNames_ || name.size() > 30;
        // Each name takes exactly 30 characters, cut or padded, so the name at place p starts at
        // 30 * p. longNames_ remembers that a cut happened, and trimmedName then goes back to the
        // full names.
        names_.append(name, 0, std::min<std::size_t>(name.size(), 30));
        names_.append(30 - std::min<std::size_t>(name.size(), 30), ' ');
        numbers_.push_back(number);
        const auto& slots = students_[i].ClassSlots;
        for (std::size_t k = 1; k <= 25; ++k) {
            if (slots[k] <= 0) continue;
            // A class already seen in an earlier slot is skipped, so slots 5, 3, 5 add 5 and 3.
            // initialize relies on this to enter a student once per class.
            if (std::find(slots.begin() + 1, slots.begin() + static_cast<std::ptrdiff_t>(k), slots[k]) !=
                slots.begin() + static_cast<std::ptrdiff_t>(k))
                continue;
            classes_.push_back(slots[k]);
        }
        // The end of this student's part of classes_. It is pushed for a student without classes
        // too, or the parts of all later students would shift.
        classesFrom_.push_back(static_cast<std::uint32_t>(classes_.size()));
    }
}

std::string_view AttendanceRoll::trimmedName(std::size_t place) const {
    // A name of 30 characters or fewer trims the same from its padded copy, which lies with the others.
    return TrimmedView(longNames_ ? std::string_view(students_[place].Name) : name30(place));
}

// Searches the log of deleted students item by item and returns the first one that names the
// number, without its last 12 characters. An empty result means that the log can't be read, the
// number isn't in it, or the item has nothing before those 12 characters.
std::string DeletedStudentEntry(const std::filesystem::path& locationFolder, int number) {
    const auto path = FindNoCasePath(locationFolder, DeletedStudentsLogName);
    bool ok = false;
    QuotedReader in = QuotedReader::fromFile(path, &ok);
    if (!ok) return {};
    const std::string key = "No. " + std::to_string(number);
    while (!in.atEnd()) {
        const std::string item = in.next();
        // The search starts at position 1, so a key at the very start of an item does not count.
        // After a longer number it goes on in the same item, which may name the right one further
        // along.
        for (std::size_t at = item.find(key, 1); at != std::string::npos; at = item.find(key, at + 1)) {
            const std::size_t end = at + key.size();
            // The whole number only: "No. 12" is not "No. 123".
            if (end < item.size() && item[end] >= '0' && item[end] <= '9') continue;
            return item.size() > 12 ? item.substr(0, item.size() - 12) : std::string();
        }
    }
    return {};
}

// Looks in the roll first, then in the log of deleted students, and last makes up a name after two
// messages. Only a student of the roll sets r.student; fill takes a null there as the sign to star
// the row.
RowStudent GetStudentName(RunState& rs, const AttendanceRoll& roll, int number) {
    RowStudent r;
    r.student = roll.find(number);
    if (r.student) {
        r.name = r.student->Name;
        return r;
    }
    r.name = DeletedStudentEntry(rs.LocationFolder, number);
    if (!r.name.empty()) {
        r.inLog = true;
        return r;
    }
    ShowEntryProblem(rs, "Can't find Student " + std::to_string(number));
    ShowEntryProblem(rs, JoinLines({"Sub GetStudentName in ATTEND error.", "",
                                    "Carefully check the names in this attendance file.",
                                    "Quillastep believes they are not accurate.", "", "Delete all No Such Students."}));
    r.name = "No Such Student " + std::to_string(number);
    return r;
}

namespace AttendanceTexts {
std::string UnsavedWarning() {
    return JoinLines({"YOU HAVE CHANGED THE ATTENDANCE RECORD, BUT YOU HAVE NOT SAVED THE CHANGE!", "",
                      "If you use another attendance operation, or leave the Attendance Window, or change the "
                      "displayed class you will lose the changes!",
                      "", "DO YOU WANT TO SAVE THE CHANGES NOW?"});
}
std::string AddDatePrompt(int classNo) {
    return JoinLines({"Enter the new class date for Class " + std::to_string(classNo) + ".", "",
                      "You must use the following format:", "", "02/16 = February 16", "11/08 = November 8",
                      "10/24 = October 24", "05/01 = May 1", "",
                      "(Remember, you can enter these globally instead of one at a time!)"});
}
// The answer asked for here is what changeClassDate takes apart: a leading column number and a
// date in the last five characters.
std::string ChangeDatePrompt() {
    return JoinLines({"Enter the Column number of the date you want to change, followed by a colon, followed by the "
                      "new date.",
                      "", "For example, to change the date in column 12, enter:", "", "12:09/01"});
}
}  // namespace AttendanceTexts

AttendanceGrid::AttendanceGrid(RunState& rs, const AttendanceRoll& roll) : rs_(rs), roll_(roll) {}

std::vector<ClassRecord>& AttendanceGrid::classes() { return LoadedClasses(rs_); }

// Class n lies at index n - 1. ClassNo and Class are set only after both checks, so a refused
// number leaves the class on display as it was.
bool AttendanceGrid::showClass(int classNo) {
    auto& all = classes();
    if (classNo < 1 || classNo > static_cast<int>(all.size())) {
        ShowEntryProblem(rs_, "That is not a valid class.");
        return false;
    }
    const ClassRecord& c = all[static_cast<std::size_t>(classNo - 1)];
    if (c.Enrolled <= 0) {
        ShowEntryProblem(rs_, "There are no students in the Class " + std::to_string(classNo) + std::string(NewLine) +
                                  "Attendance File.");
        return false;
    }
    ClassNo = classNo;
    Class = c;
    return fill();
}

// Rebuilds Rows and Cells from the stored record, not from the Record in memory. Callers that
// change Record must write it first or the change is lost, and marks typed into Cells but not
// saved are dropped.
bool AttendanceGrid::fill() {
    rs_.ui().setBusy(true);
    Rows.clear();
    Cells.clear();
    auto read = ReadAttendance(rs_, ClassNo);
    // A record that can't be read counts as one without students, which ends in the "not been
    // initialized" message below.
    Record = read ? *read : ZeroAttendance();
    bool anyFound = false, anyStar = false;
    for (int s = 0; s < N; ++s) {
        const int number = Record.StudentRows[static_cast<std::size_t>(s)];
        if (number <= 0) continue;
        const RowStudent who = GetStudentName(rs_, roll_, number);
        Row row;
        row.number = number;
        if (who.student) {
            // The name is padded before it is cut, so it always has 20 characters and the numbers
            // line up in the label. A row of a deleted student keeps an empty name, and sortRows
            // stops at the first of these.
            row.name = PadField(who.student->Name, 30).substr(0, 20);
            row.label = row.name + RightAligned(number, 5);
            anyFound = true;
        } else {
            row.label = "* " + who.name;
            anyStar = true;
        }
        // Two bytes for each date, side by side: the mark of date d starts at byte 2 * d, so date
        // 3 lies in bytes 6 and 7.
        for (int d = 0; d < N; ++d) std::memcpy(row.marks.data() + 2 * d, Record.mark(s, d).view().data(), 2);
        Rows.push_back(std::move(row));
    }
    // Starred rows don't count, so a class whose students have all been deleted is answered like
    // an empty one. Rows and Cells may hold those rows, but with GridShown false save does not
    // write them.
    if (!anyFound) {
        rs_.ui().setBusy(false);
        ShowEntryProblem(rs_, JoinLines({"This class has not been initialized.", "", "See the on-line Help window."}));
        GridShown = false;
        return false;
    }
    // Cells follow the student slots the rows came from (filled slots come first).
    for (const Row& r : Rows) {
        std::array<std::string, 55> cells;
        // The trailing blanks go, so an unmarked date becomes an empty cell and "A " becomes "A",
        // to which typeLetter can add a second letter.
        for (int d = 0; d < N; ++d) cells[static_cast<std::size_t>(d)] = RTrim(std::string_view(r.marks.data() + 2 * d, 2));
        Cells.push_back(cells);
    }
    GridShown = true;
    rs_.ui().setBusy(false);
    if (anyStar)
        rs_.ui().message(JoinLines({"The * means that student", "has been deleted from your school."}), MsgButtons::OK,
                         MsgIcon::None, "Class " + std::to_string(ClassNo) + " Attendance");
    BottomLabel = "Class " + std::to_string(ClassNo) + ", " + PadField(Class.ClassDay, 4) + PadField(Class.ClassTime, 14) +
                  RTrim(Class.Description);
    return true;
}

// Adds one typed letter to a cell. A key that is no letter is refused before the cell is touched;
// at() throws when the row or column lies outside the grid.
MarkOutcome AttendanceGrid::typeLetter(int row, int dateColumn, char key) {
    if (!IsLetter(key)) {
        rs_.ui().beep();
        return MarkOutcome::NotALetter;
    }
    std::string& cell = Cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(dateColumn));
    // A column without a date can't hold marks, so whatever the cell shows is cleared as well.
    if (AttendanceRecord::isFreeDate(Record.ClassDates.at(static_cast<std::size_t>(dateColumn)))) {
        rs_.ui().beep();
        cell.clear();
        return MarkOutcome::NoDate;
    }
    // The first two letters stay: "A" and then b gives "AB", and a further c leaves "AB" but still
    // sets RecordChanged.
    cell = (cell + Upper(key)).substr(0, 2);
    RecordChanged = 1;
    return MarkOutcome::Stored;
}

// Takes the whole text of a cell at once. Every character is checked before the cell changes, so
// one wrong character leaves the old mark. Blanks are skipped and two letters kept: "a bc" is
// stored as "AB".
MarkOutcome AttendanceGrid::storeText(int row, int dateColumn, const std::string& text) {
    std::string& cell = Cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(dateColumn));
    std::string mark;
    for (char c : text) {
        if (c == ' ') continue;
        if (!IsLetter(c)) {
            rs_.ui().beep();
            rs_.ui().message("Please re-enter this attendance mark.  You can only type letters (A-Z or a-z).",
                             MsgButtons::OK, MsgIcon::None, "Attendance Entry Error");
            rs_.ui().beep();
            return MarkOutcome::NotALetter;
        }
        mark += Upper(c);
    }
    mark = mark.substr(0, std::min<std::size_t>(mark.size(), 2));
    if (AttendanceRecord::isFreeDate(Record.ClassDates.at(static_cast<std::size_t>(dateColumn)))) {
        // The message comes only when a mark was typed or is being cleared; an empty cell in a
        // column without a date passes silently.
        const bool had = !mark.empty() || !cell.empty();
        cell.clear();
        if (had) {
            rs_.ui().beep();
            rs_.ui().message("You must have a Class Date in the column before marking attendance.", MsgButtons::OK,
                             MsgIcon::None, "Mark Attendance Problem");
        }
        return MarkOutcome::NoDate;
    }
    // Only a different mark counts as a change, so storing the same text again does not bring up
    // the question about unsaved changes.
    if (cell != mark) RecordChanged = 1;
    cell = mark;
    return MarkOutcome::Stored;
}

void AttendanceGrid::clearCell(int row, int dateColumn) {
    Cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(dateColumn)).clear();
    RecordChanged = 1;
}

// Writes Record and not Cells; save has to copy the marks over first. A failure is shown to the
// user but not returned to the caller.
void AttendanceGrid::write() {
    if (!WriteAttendance(rs_, ClassNo, Record))
        ShowEntryProblem(rs_, "The attendance of Class " + std::to_string(ClassNo) + " could not be written to " +
                                  std::string(AttendanceRecord::FileName) + ".");
}

// Copies every cell into the slot with the same index as its row and writes the record. Without a
// shown grid it does nothing, because Cells may then not belong to ClassNo.
void AttendanceGrid::save() {
    if (ClassNo < 1 || !GridShown) return;
    rs_.ui().setBusy(true);
    for (std::size_t r = 0; r < Cells.size(); ++r)
        for (int d = 0; d < N; ++d) Record.mark(static_cast<int>(r), d) = Cells[r][static_cast<std::size_t>(d)];
    write();
    RecordChanged = 0;
    rs_.ui().setBusy(false);
}

// Has to run before ClassNo changes, since save writes to the class in ClassNo. The flag is
// cleared before the question, so after a "No" the same changes are not asked about again.
void AttendanceGrid::warnUnsaved() {
    if (RecordChanged != 1) return;
    rs_.ui().beep();
    RecordChanged = 0;
    rs_.ui().beep();
    if (rs_.ui().message(AttendanceTexts::UnsavedWarning(), MsgButtons::YesNo, MsgIcon::Warning,
                         "Attendance WARNING!") == AnsYes)
        save();
}

// Puts the date into the first free column. Cancel gives an empty text, which fails the check and
// gets the same message as a badly typed date.
void AttendanceGrid::addClassDate() {
    const auto a = rs_.ui().inputBox(AttendanceTexts::AddDatePrompt(ClassNo), "Add A Class Date");
    const std::string date = a.value_or("");
    if (!ValidClassDate(date)) return ShowEntryProblem(rs_, "Incorrect Attendance Date Format.");
    for (std::size_t k = 0; k < Record.ClassDates.size(); ++k) {
        if (!AttendanceRecord::isFreeDate(Record.ClassDates[k])) continue;
        Record.ClassDates[k] = date;
        // Written before fill, which reads the record back from the file.
        write();
        fill();
        RecordChanged = 1;
        return;
    }
    ShowEntryProblem(rs_, "The 55 maximum has been reached.");
}

void AttendanceGrid::changeClassDate() {
    const auto a = rs_.ui().inputBox(AttendanceTexts::ChangeDatePrompt(), "Change A Class Date");
    if (!a || Trim(*a).empty()) return;
    // For "12:09/01" Val reads 12, the last five characters give "09/01", and the date goes to
    // index 11.
    const double column = Val(*a);
    if (column < 1 || column > 55) return;
    const std::string date = a->size() >= 5 ? a->substr(a->size() - 5) : *a;
    // Checked as a date typed for "Add Class Date".
    if (!ValidClassDate(date)) return ShowEntryProblem(rs_, "Incorrect Attendance Date Format");
    Record.ClassDates[static_cast<std::size_t>(static_cast<int>(column) - 1)] = date;
    write();
    fill();
    RecordChanged = 1;
}

// Adds a student to the first free slot and then sorts the rows by name. The checks run from cheap
// to final: room in the record, a usable number, not yet in the class, known to the roll, and last
// the user's consent.
void AttendanceGrid::addStudent() {
    int free = -1, filled = 0;
    for (int s = 0; s < N; ++s) {
        // One pass finds both the first free slot and the count shown in the prompt; a slot is
        // filled when its number is above 0.
        if (Record.StudentRows[static_cast<std::size_t>(s)] > 0) ++filled;
        else if (free < 0) free = s;
    }
    if (free < 0) return ShowEntryProblem(rs_, "The 55 maximum has been reached.");
    const auto a = rs_.ui().inputBox(
        JoinLines({"Enter the number of the student you wish to add to this Class Attendance Report.", "",
                   "(There are " + std::to_string(filled) + " students in this file.  The max is 55.)"}),
        "Add What Student?");
    const int number = TypedStudentNumber(a);
    if (number == 0) return rs_.ui().beep();
    for (std::size_t s = 0; s < Record.StudentRows.size(); ++s)
        if (Record.StudentRows[s] == number) return ShowEntryProblem(rs_, "The student is already in the file.");
    const AttendanceStudent* st = roll_.find(number);
    if (!st) {
        rs_.LookupNumber = number;
        return ShowStudentNotFound(rs_);
    }
    if (rs_.ui().message("Add " + FirstNameFirst(Trim(st->Name)) + " to this file?", MsgButtons::YesNo,
                         MsgIcon::Question, "Add A Student") != AnsYes)
        return;
    rs_.ui().setBusy(true);
    Record.StudentRows[static_cast<std::size_t>(free)] = static_cast<std::int16_t>(number);
    write();
    // sortRows works on Rows, so fill must bring the new student into them first. sortRows itself
    // writes and fills again, unless fewer than two rows can be sorted.
    fill();
    RecordChanged = 1;
    sortRows();
    rs_.ui().setBusy(false);
}

// Sorts the leading rows that have a name and puts numbers and marks back into the record in the
// new order. Rows from the first deleted student onward keep their places.
void AttendanceGrid::sortRows() {
    std::size_t n = 0;
    while (n < Rows.size() && !Rows[n].name.empty()) ++n;
    if (n < 2) return;
    // Each pass carries the smallest remaining name forward by swapping neighbours: C, A, B
    // becomes A, C, B and then A, B, C. Equal names are not swapped and keep their order. Whole
    // rows are swapped, so the marks move with their student.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = n - 1; j > i; --j)
            if (Rows[j].name < Rows[j - 1].name) std::swap(Rows[j], Rows[j - 1]);
    for (std::size_t s = 0; s < n; ++s) {
        Record.StudentRows[s] = static_cast<std::int16_t>(Rows[s].number);
        for (int d = 0; d < N; ++d) Record.mark(static_cast<int>(s), d) = std::string_view(Rows[s].marks.data() + 2 * d, 2);
    }
    write();
    fill();
}

// Removes a student from the record and closes the gap. A number that is in the record but no
// longer in the roll is removed without a question, as there is no name to ask about.
void AttendanceGrid::deleteStudent() {
    const auto a = rs_.ui().inputBox("Enter the number of the student you wish to delete from this Class Attendance Report.",
                                     "Delete What Student?");
    const int number = TypedStudentNumber(a);
    if (number == 0) return rs_.ui().beep();
    int slot = -1;
    for (int s = 0; s < N && slot < 0; ++s)
        if (Record.StudentRows[static_cast<std::size_t>(s)] == number) slot = s;
    if (slot < 0) return ShowEntryProblem(rs_, "Can't find that student in this file.");
    if (const AttendanceStudent* st = roll_.find(number)) {
        if (rs_.ui().message("Remove " + Trim(st->Name) + " from this file?", MsgButtons::YesNo, MsgIcon::Question,
                             "Delete A Student") != AnsYes)
            return;
    }
    // The slots behind move up by one, lowest first so that none is overwritten before it is
    // copied. For slot 3, slots 4 to N - 1 go to 3 to N - 2; the last slot would then be there
    // twice, so it is cleared.
    for (int s = slot; s < N - 1; ++s) Record.copySlot(s + 1, s);
    Record.clearSlot(N - 1);
    write();
    fill();
    RecordChanged = 1;
}

// Goes round at the end: after the last class comes class 1. With no class chosen yet, class 1
// counts as the current one, so the first call shows class 2 if there is one.
void AttendanceGrid::nextClass() {
    warnUnsaved();
    const int count = static_cast<int>(classes().size());
    if (count == 0) return;
    const int cur = ClassNo > 0 ? ClassNo : 1;
    showClass(cur >= count ? 1 : cur + 1);
}

void AttendanceGrid::previousClass() {
    warnUnsaved();
    const int count = static_cast<int>(classes().size());
    if (count == 0) return;
    const int cur = ClassNo > 0 ? ClassNo : 1;
    // From class 1, or with no class chosen yet, this goes to the last class.
    showClass(cur <= 1 ? count : cur - 1);
}

// Unsaved marks are settled before the number is asked for, so they are dealt with even when the
// user then cancels. A fraction is cut: 3.7 shows class 3.
void AttendanceGrid::selectAnotherClass() {
    const int count = static_cast<int>(classes().size());
    if (count == 0) return;
    warnUnsaved();
    const auto a = rs_.ui().inputBox("Enter the number of the class which you wish to display.", "Display Another Class");
    if (!a || a->empty()) return;
    const double v = Val(*a);
    if (v < 1 || v > count) return ShowEntryProblem(rs_, "That is not a valid Class Number.");
    showClass(static_cast<int>(v));
}

// Builds the list of classes to choose from, each line paired with its class number, because
// sorting and left-out classes make the position in the list useless as a number. On the way it
// also refreshes the class texts, minutes and amounts in ClassData.
std::vector<std::pair<int, std::string>> AttendanceGrid::classChooserLines() {
    auto& all = classes();
    std::vector<std::pair<std::string, int>> lines;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ClassRecord& c = all[i];
        const int number = static_cast<int>(i + 1);
        char count[16];
        std::snprintf(count, sizeof count, "%02d", static_cast<int>(c.Enrolled));
        const std::string room = PadField(c.Room, 9).substr(6, 3);
        // The sort key and a blank take the first six characters, so that sorting whole lines goes
        // by the key first. substr(6) later removes them from what is stored and shown.
        std::string line = PadField(c.SortKey, 5) + " " + RightAligned(number, 5) + " " + PadField(c.ClassDay, 4) +
                           PadField(c.ClassTime, 14) + PadField(c.Description, 14) + PadField(c.Teacher, 18).substr(0, 15) +
                           count + room;
        // The word is looked for in the whole line, whichever field it stands in. Such a class is
        // left out of the list, and its entries in ClassData are not refreshed.
        if (line.find("Deleted") != std::string::npos) continue;
        auto& cd = ClassData(rs_);
        if (number <= ClassState::MaxClassNumber) {
            cd.ClassListText[static_cast<std::size_t>(number)] = line.substr(6);
            cd.ClassMinutes[static_cast<std::size_t>(number)] = c.length();
            cd.ClassAmounts[static_cast<std::size_t>(number)] = c.amount();
        }
        // Added after the text was stored, so the star of a closed class shows in the list but not
        // in ClassListText.
        if (c.isClosed()) line += "*";
        lines.emplace_back(line, number);
    }
    if (rs_.settingNumber(Setting::ClassListOrder) == 1) SortArray(lines);
    std::vector<std::pair<int, std::string>> out;
    for (auto& [line, number] : lines) out.emplace_back(number, line.substr(6, 72));
    return out;
}

// No class is left out and nothing is sorted here: with "All Classes" at position 0, the position
// of a line is its class number, which is how initialize reads its item.
std::vector<std::string> AttendanceGrid::initializeChooserLines() {
    std::vector<std::string> out{" All Classes"};
    auto& all = classes();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ClassRecord& c = all[i];
        out.push_back(RightAligned(static_cast<long>(i + 1), 5) + " " + PadField(c.ClassDay, 4) + PadField(c.ClassTime, 14) +
                      PadField(c.Description, 14) + PadField(c.Teacher, 18) + PadField(c.Room, 9));
    }
    return out;
}

// Replaces the attendance of one class, or of all when item is 0, with the students now enrolled
// according to the roll. Returns false when the item is out of range, the user declines or the
// write fails.
bool AttendanceGrid::initialize(int item) {
    const int count = static_cast<int>(classes().size());
    if (item < 0 || item > count) return false;
    // Set before the question, so save does nothing from here on until fill has shown a class
    // again, even if the answer is "No".
    GridShown = false;
    rs_.ui().beep();
    if (rs_.ui().message(JoinLines({"Initializing classes destroys all current attendance data in the class(es) "
                                    "initialized.",
                                    "", "Continue?"}),
                         MsgButtons::YesNo, MsgIcon::Warning, "Attendance WARNING!", 2) != AnsYes)
        return false;
    rs_.ui().setBusy(true);
    const int first = item == 0 ? 1 : item, last = item == 0 ? count : item;
    // The students of each chosen class first (one pass over the students in name order; a
    // student is entered once per class), then every chosen record written in one pass.
    std::vector<std::array<std::int16_t, N>> rows(static_cast<std::size_t>(last - first + 1));
    // How many slots of each chosen class are taken, which is also the next free slot. Both tables
    // are indexed from the first chosen class: with item 4, class 4 is index 0.
    std::vector<int> filled(rows.size(), 0);
    for (std::size_t place = 0; place < roll_.size(); ++place) {
        for (const int c : roll_.classesAt(place)) {
            if (c < first || c > last) continue;
            const std::size_t i = static_cast<std::size_t>(c - first);
            // A full class takes no more students; as the roll is in name order, those left out
            // are the last by name.
            if (filled[i] >= N) continue;
            rows[i][static_cast<std::size_t>(filled[i]++)] = static_cast<std::int16_t>(roll_.numberAt(place));
        }
    }
    // The callback gets the class number, not an index, so first is taken off again to find the
    // row.
    const bool ok = WriteAttendanceRecords(rs_, first, last - first + 1, [&](long classNo, AttendanceRecord& rec) {
        const std::size_t i = static_cast<std::size_t>(classNo - first);
        for (int s = 0; s < filled[i]; ++s) rec.StudentRows[static_cast<std::size_t>(s)] = rows[i][static_cast<std::size_t>(s)];
    });
    rs_.ui().setBusy(false);
    if (!ok) {
        ShowEntryProblem(rs_, "The attendance records could not be written to " + std::string(AttendanceRecord::FileName) + ".");
        return false;
    }
    rs_.ui().message(item == 0 ? "All classes have been initialized." : " initialized.", MsgButtons::OK, MsgIcon::None,
                     "Done . . .");
    // After all classes were initialized this is the last one, so nextClass goes on with class 1.
    ClassNo = last;
    return true;
}

}  // namespace quill
