#pragma once
// What the class operations and the class windows need of the students. The student file
// belongs to the student records, which sit above the classes; the records room implements
// this (records/ClassStudentsOfRecords.h) and the program hands it to the classes' part of the
// run-time state where it is put together, so no class window reaches above its room.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "classes/AttendanceGrid.h"
#include "classes/ClassNotes.h"

namespace quill {

struct RunState;

// A line of the class list: the class's number travels with it.
struct ClassListItem {
    int classNo = 0;
    std::string text;
};

// A line of a student list: the record number travels with it.
struct StudentListItem {
    long recNo = 0;
    std::string text;
};
struct BulkStudentLists {
    std::vector<StudentListItem> canAdd;    // lstStudents: name (20), three blanks, number; sorted
    std::vector<StudentListItem> inClass;   // lstInTheClass: a blank, name (22); sorted
};

// Enrolling many students in one class ("Add Students To A Class").
class ClassEnroller {
public:
    virtual ~ClassEnroller() = default;
    // A class chosen; a deleted or closed class (or one not on file) is refused with the
    // schedule's messages and false.
    virtual bool chooseClass(int classNo) = 0;
    // The label over the lists: day, time and description of the chosen class.
    virtual std::string classCaption() const = 0;
    virtual BulkStudentLists lists() = 0;
    // The student of record `recNo` added to the chosen class, written at once; false (after
    // its message) when the record is gone or can no longer be added.
    virtual bool add(long recNo) = 0;
    // Leaving: when a student was added, everybody's minutes, class counts and tuition are
    // recomputed.
    virtual void leave() = 0;
};

inline constexpr std::array<const char*, 9> MeasurementNames = {"Bust",   "Waist",  "Hips", "Inseam", "Outseam",
                                                                "Girth",  "Height", "Size", "Misc"};
struct MeasurementRow {
    long recNo = 0;
    int number = 0;                       // the student number the record must still carry
    std::string student;                  // name (22), two blanks, number right-aligned in 5
    std::array<std::string, 9> values{};  // 4 characters each
};

class ClassStudents {
public:
    virtual ~ClassStudents() = default;
    // The students who take classes (class count above 0) and hold this class in one of
    // their slots 1 to 25, each counted once.
    virtual int countInClass(int classNo) = 0;
    // In every such student, the first slot holding the class becomes 0 and the class count
    // goes down by one; the other slots keep their places.
    virtual void removeFromClass(int classNo) = 0;
    // Ages, enrolment counts, weekly minutes and tuition brought up to date after the class
    // file changed (the program's RecalculateAgesAndTuition).
    virtual void rebuildDerivedFigures() = 0;

    // Every student, as the attendance grid and its reports see them, in name order.
    virtual AttendanceRoll roll() { return {}; }
    // The addressees of a class note: the class's students (or their guardians), only those
    // owing nothing when `noBalanceOnly`.
    virtual std::vector<NoteAddress> noteAddresses(int classNo, bool toStudent, bool noBalanceOnly) { return {}; }
    // The classes that are not deleted, as the schedule's class list shows them.
    virtual std::vector<ClassListItem> classList() { return {}; }
    // A fresh enrolment of many students in one class; none when there are no students.
    virtual std::unique_ptr<ClassEnroller> enroller() { return nullptr; }
    // The students whose slots hold the class, with their measurements, sorted by name; and
    // the rows' values stored back (the number of rows saved).
    virtual std::vector<MeasurementRow> measurementRows(int classNo) { return {}; }
    virtual long saveMeasurements(const std::vector<MeasurementRow>& rows) { return 0; }
};

// The program's students as the class windows reach them: the ones connected to the classes'
// part of the state (ConnectClassStudents of the records room), or none at all.
ClassStudents& StudentsOfClasses(RunState& rs);

}  // namespace quill
