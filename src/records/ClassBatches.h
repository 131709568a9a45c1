#pragma once
// Batch edits of the student file driven from the class window and the main window:
// enrolling many students in one class, the measurements of a class's students, the global
// tuition change and the school-grade adjustment. Students are always identified by their
// record number (and checked against their student number), never by a list's text. Each
// pass works on the shared loaded copies (read once, changed records written back in one pass).
//
//   BulkEnrolment b(rs);
//   b.chooseClass(7);  b.add(lists.canAdd[0].recNo);  b.leave();   // leave() recomputes tuition
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "classes/ClassStudents.h"
#include "common/Money.h"

namespace quill {

struct RunState;

// ---- Adding many students to a class ----

// The classes that are not deleted, as the schedule's class list shows them (closed ones end
// with "*"), in class-number or chronological order by the class-list order setting.
std::vector<ClassListItem> BulkClassList(RunState& rs);

// Every student that is not temporarily deleted, has a name and takes fewer than 25 classes.
BulkStudentLists BulkStudentListsFor(RunState& rs, int classNo);

class BulkEnrolment : public ClassEnroller {
public:
    explicit BulkEnrolment(RunState& rs) : rs_(rs) {}

    // A class chosen; a deleted or closed class (or one not on file) is refused with the
    // schedule's messages and false.
    bool chooseClass(int classNo) override;
    int classNo() const { return classNo_; }
    // The label over the lists: day, time and description of the chosen class.
    std::string classCaption() const override { return caption_; }
    BulkStudentLists lists() override { return BulkStudentListsFor(rs_, classNo_); }

    // The student of record `recNo` added to the chosen class: the first free slot, the class
    // count, and the class's Enrolled, written at once. A record that is gone (or no longer a
    // student that can be added) shows ShowStudentNotFound and writes nothing.
    bool add(long recNo) override;
    bool anyAdded() const { return added_; }

    // Leaving: when a student was added, every student's and family's minutes, class counts
    // and tuition are recomputed by the tuition rule, which honours the keep marks (the busy
    // window shown while it runs).
    void leave() override;

private:
    RunState& rs_;
    int classNo_ = 0;
    std::string caption_;
    bool added_ = false;
};

// ---- Class measurements ----

// (MeasurementNames and MeasurementRow: classes/ClassStudents.h.)
// The students whose slots hold the class, sorted by their line (so by name).
std::vector<MeasurementRow> ClassMeasurementRows(RunState& rs, int classNo);
// Stores each row's nine values (padded or cut to 4) into its student and writes the changed
// records in one pass. A row whose record no longer carries its student: ShowStudentNotFound,
// and the rows before it are saved. "Operation has been completed." at the end. The number
// of rows saved is returned.
long SaveClassMeasurements(RunState& rs, const std::vector<MeasurementRow>& rows);

// ---- Global tuition change ----

struct TuitionChangeOrder {
    std::string change;          // txtChange as typed
    bool percent = false;        // By Percent (else Amount)
    bool minus = false;          // Minus (else Plus)
    bool students = true;        // All Students
    bool families = false;       // All Families
};
// The new tuition for T, or T itself when the result would be 0 or less or above 9999.
Money ChangedTuition(Money t, double change, bool percent, bool minus);
// O&k: the checks, the question, the change of every student billed alone and / or every
// family with a tuition above 0, and the completion message. Returns the records changed
// (-1 when refused or answered No).
long RunGlobalTuitionChange(RunState& rs, const TuitionChangeOrder& order);

// ---- Grade adjustment ----

enum class GradeRule { Up, Down, Estimate };
// The grade the rule gives this student (the stored grade when it leaves it), as stored:
// digits left-aligned in 2 characters.
std::string AdjustedGrade(const StudentRecord& s, GradeRule rule);
// The question before the grade window opens: false (nothing to do) with no students (a
// beep), at access level 1 (ShowLevel2Required) or when answered Cancel.
bool AskToAdjustGrades(RunState& rs);
// The rule over every student; only changed records written; the completion message shown.
// Returns the records changed.
long AdjustGrades(RunState& rs, GradeRule rule);

}  // namespace quill
