#pragma once
// The attendance grid of one class: its students and marks as the attendance window shows
// them, the class dates and students added, changed, sorted and removed, marks typed and
// saved, classes initialized from the students' schedules. Questions go through the Ui.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "books/AttendanceRecord.h"
#include "books/ClassRecord.h"

namespace quill {

struct RunState;

// What the attendance needs of a student (read from the student file by the records).
struct AttendanceStudent {
    int Number = 0;
    std::string Name;                     // 30, as stored: last name, comma, blank, first name
    std::string Codes;                    // 4
    std::string Phone1, Phone2;           // 12 each
    std::array<std::int16_t, 26> ClassSlots{};   // [1..25] class numbers
    bool takes(int classNo) const;
};

// The students in name order, found by number (the first student carrying it).
class AttendanceRoll {
public:
    AttendanceRoll() = default;
    explicit AttendanceRoll(std::vector<AttendanceStudent> inNameOrder);
    const std::vector<AttendanceStudent>& byName() const { return students_; }
    const AttendanceStudent* find(int number) const {
        const long at = placeOf(number);
        return at < 0 ? nullptr : &students_[static_cast<std::size_t>(at)];
    }
    // The place in name order of the student carrying the number; -1 when none does.
    long placeOf(int number) const {
        if (number >= -32768 && number <= 32767) {
            if (byNumber_.empty()) return -1;
            return static_cast<long>(byNumber_[static_cast<std::size_t>(number + 32768)]) - 1;
        }
        auto it = others_.find(number);
        return it == others_.end() ? -1 : static_cast<long>(it->second);
    }
    // The stored name of the student at a place, padded with blanks or cut to 30 characters;
    // the names lie together, so a report naming many students reads them from one block.
    std::string_view name30(std::size_t place) const { return std::string_view(names_).substr(30 * place, 30); }
    // The stored name at a place without blanks (or NULs) at either end, as Trim leaves it.
    std::string_view trimmedName(std::size_t place) const;
    // The student number at a place, and the classes (numbers above 0) that its slots 1 to 25
    // hold, each once, in slot order: kept together for the passes over every student.
    int numberAt(std::size_t place) const { return numbers_[place]; }
    std::span<const std::int16_t> classesAt(std::size_t place) const {
        return std::span<const std::int16_t>(classes_).subspan(classesFrom_[place], classesFrom_[place + 1] - classesFrom_[place]);
    }
    std::size_t size() const { return students_.size(); }
    bool empty() const { return students_.empty(); }

private:
    std::vector<AttendanceStudent> students_;
    std::vector<std::uint32_t> byNumber_;          // place + 1 of each 16-bit number (0 = none)
    std::unordered_map<int, std::size_t> others_;  // numbers beyond 16 bits
    std::string names_;
    bool longNames_ = false;   // a stored name longer than 30 characters (not in names_ whole)
    std::vector<int> numbers_;
    std::vector<std::int16_t> classes_;
    std::vector<std::uint32_t> classesFrom_{0};
};

inline constexpr const char* DeletedStudentsLogName = "XSTUDENT.DAT";

// The deleted-students log entry of a number: the first item in which "No. " and the number
// (as a whole number: 12 never takes "No. 123") follow its first character, without its last
// 12 characters. Empty when the log is missing or holds no such entry.
std::string DeletedStudentEntry(const std::filesystem::path& locationFolder, int number);

// The student of a row: found in the roll, else named from the log, else "No Such Student "
// and the number after the two problem messages.
struct RowStudent {
    const AttendanceStudent* student = nullptr;
    std::string name;     // the log's text or "No Such Student <n>" when not in the roll
    bool inLog = false;
};
RowStudent GetStudentName(RunState& rs, const AttendanceRoll& roll, int number);

// What the window does after a mark is typed.
enum class MarkOutcome { Stored, NoDate, NotALetter };

class AttendanceGrid {
public:
    AttendanceGrid(RunState& rs, const AttendanceRoll& roll);

    struct Row {
        std::string name;       // first 20 of the stored name; empty when not in the student file
        int number = 0;
        std::string label;      // the name column
        std::array<char, 110> marks{};       // as read when the grid was filled: 2 bytes a date slot
    };

    // What the window shows.
    int ClassNo = 0;
    ClassRecord Class;
    AttendanceRecord Record;
    std::vector<Row> Rows;
    std::vector<std::array<std::string, 55>> Cells;   // the grid's texts, by row and date column 0..54
    bool GridShown = false;
    std::string BottomLabel;
    int RecordChanged = 0;

    // Shows a class (a double-click in the chooser, Next, Previous, Select Another): false with
    // the message when the number is not valid or the class has no students.
    bool showClass(int classNo);
    // Fills the grid from the written record (BuildAttendanceGrid).
    bool fill();

    // Typing into a cell: letters (either case) kept as capitals, two at most.
    MarkOutcome typeLetter(int row, int dateColumn, char key);      // the grid itself: appended
    MarkOutcome storeText(int row, int dateColumn, const std::string& text);   // the editor's text
    void clearCell(int row, int dateColumn);                          // Backspace

    void save();
    // The unsaved-change warning; Yes saves.
    void warnUnsaved();

    void addClassDate();
    void changeClassDate();
    void addStudent();
    void deleteStudent();
    void sortRows();
    void nextClass();
    void previousClass();
    void selectAnotherClass();

    // The chooser lines: (class number, line) of the classes that are not deleted.
    std::vector<std::pair<int, std::string>> classChooserLines();
    // " All Classes" then one line per class number.
    std::vector<std::string> initializeChooserLines();
    // Item 0 = all classes; true when the classes were initialized.
    bool initialize(int item);

private:
    void write();
    std::vector<ClassRecord>& classes();
    RunState& rs_;
    const AttendanceRoll& roll_;
};


namespace AttendanceTexts {
std::string UnsavedWarning();
std::string AddDatePrompt(int classNo);
std::string ChangeDatePrompt();
}  // namespace AttendanceTexts

}  // namespace quill
