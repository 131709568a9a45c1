#pragma once
// What the record windows say when a lookup or a save of the record files reports a problem.
#include "records/RecordFiles.h"

namespace quill {

struct RunState;

// StRecordNum, and when the number is not on file (HandOverCode not 64): ShowStudentNotFound
// naming it, NotFound = 1.
long FindStudentOrSay(RunState& s, int number);
// FmRecordNum, and when not on file (HandOverCode not 64): ShowEntryProblem
// "Function FmRecordNum in SRD error".
long FindFamilyOrSay(RunState& s, int number);

// SaveCurrentStudent, then the rule for what it reports: a file that may not be written is
// logged for the next start, said and the program ends (DataFileProblem); an open failure is
// error 52, a failed write error 57.
SaveResult SaveShownStudent(RunState& s, StudentFields& f);
// SaveCurrentFamily: a file that may not be written is error 75; open failure 52; write 57.
SaveResult SaveShownFamily(RunState& s, FamilyFields& f);

}  // namespace quill
