#pragma once
// The passes start-up runs over the active year and location to bring the derived figures up
// to date. Each reads its record files once and writes back only what changed.
#include <functional>

#include "records/Tuition.h"

namespace quill {

struct RunState;
struct WriteFailures;

// Every student's Age from its BirthDate (only when more than one student is on file).
// Returns the number of records written. Needs the student file open.
// Records that could not be written name their file in `failures` (when given), here and in
// the passes below.
long UpdateStudentAges(RunState& rs, WriteFailures* failures = nullptr);

// Every class's Enrolled from one pass over the students: the students who take classes
// (class count above 0) and hold the class in one of their 25 slots, each counted once.
// Returns the number of class records written. Needs the student file open.
long RecountClassEnrolment(RunState& rs, WriteFailures* failures = nullptr);

// Every student's and family's minutes, class count and tuition (RecomputeAllTuition); each
// member number not on file is then reported (HandOverCode not 64) as a student not found.
TuitionPassResult UpdateTuition(RunState& rs, const std::function<void()>& studentsDone = {},
                                WriteFailures* failures = nullptr);

// A reminder whose month and day are today's: beeps and sets ReminderDueToday.
bool CheckReminderDueToday(RunState& rs);

// "ClassComments.txt" with its four defaults when shorter than 2 bytes; the comments loaded;
// every class's comment index tested, with the repair question for each class in fault (No
// stops the check for this run). Returns the number of classes repaired.
long CheckClassComments(RunState& rs, WriteFailures* failures = nullptr);

}  // namespace quill
