#pragma once
// The figures derived from the student, family and class files of the active location: every
// student's age, every class's enrolment count, and the minutes and tuition of every student
// and family. Each pass works on the shared loaded copies of the files (read once, changed in
// memory, the changed records written back in one pass per file).
#include "records/Tuition.h"

namespace quill {

struct RunState;
struct WriteFailures;

// The passes run while one of these is alive change records in memory only; finish() (or the
// end of its life) writes each changed file back once, in one pass. A stop before then loses
// only derived figures, which the next start recomputes; the files stay as they were.
class HeldWriteBacks {
public:
    explicit HeldWriteBacks(RunState& rs);
    HeldWriteBacks(const HeldWriteBacks&) = delete;
    HeldWriteBacks& operator=(const HeldWriteBacks&) = delete;
    ~HeldWriteBacks() { finish(); }
    // Writes the held records back; files that could not take them are added to `failures`.
    void finish(WriteFailures* failures = nullptr);

private:
    RunState* rs_;
};

// Every student's Age from its BirthDate (a single student on file too).
// Returns the number of records written. Needs the student file open.
// Records that could not be written name their file in `failures` (when given), here and in
// the passes below.
long UpdateStudentAges(RunState& rs, WriteFailures* failures = nullptr);

// Every class's Enrolled from one pass over the students: the students who take classes
// (class count above 0) and hold the class in one of their 25 slots, each counted once.
// Returns the number of class records written. Needs the student file open.
long RecountClassEnrolment(RunState& rs, WriteFailures* failures = nullptr);

// The File menu's "&Refresh" and the class window's rebuild: every student's age, every
// class's enrolment count, then the weekly minutes and tuition of every student and family.
// With no student on file nothing is recomputed. With `showBusy` the busy window is up while
// it works ("    Busy - Updating Your Class Database." while CallerKind is "CL"), its bar
// running from 0 to StudentCount + 100. Files that could not be written are added to
// `failures` (when given) for the caller to report.
struct RecalculationResult {
    long agesWritten = 0;
    long classesWritten = 0;
    TuitionPassResult tuition;
};
RecalculationResult RecalculateAgesAndTuition(RunState& rs, bool showBusy = true, WriteFailures* failures = nullptr);

}  // namespace quill
