#pragma once
// The passes start-up runs over the active year and location to bring the derived figures up
// to date. Each reads its record files once and writes back only what changed.
#include <functional>

#include "records/DerivedFigures.h"
#include "records/Tuition.h"

namespace quill {

struct RunState;
struct WriteFailures;

// UpdateStudentAges and RecountClassEnrolment: records/DerivedFigures.h. Records that could not
// be written name their file in `failures` (when given).

// Every student's and family's minutes, class count and tuition (RecomputeAllTuition); each
// member number not on file is then reported (HandOverCode not 64) as a student not found.
TuitionPassResult UpdateTuition(RunState& rs, const std::function<void()>& studentsDone = {},
                                WriteFailures* failures = nullptr);

// A reminder whose month and day are today's: beeps and sets ReminderDueToday.
bool CheckReminderDueToday(RunState& rs);

// "ClassComments.txt" with its four defaults when shorter than 2 bytes; the comments loaded;
// every class's comment index tested, with the repair question for each class in fault (No
// stops the check for this run). Returns the number of classes repaired. `place` names the
// data in the "Problem Ignored" box: "Year/Studio" at start, "year/studio" after a switch.
long CheckClassComments(RunState& rs, WriteFailures* failures = nullptr, const char* place = "Year/Studio");

}  // namespace quill
