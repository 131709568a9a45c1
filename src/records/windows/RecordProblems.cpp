#include "records/windows/RecordProblems.h"

#include "core/FileProblems.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordState.h"

namespace quill {

namespace {

void SayOpenOrWriteProblem(RunState& s, const FileOutcome& o) {
    if (o.problem == FileProblem::CannotOpen) ShowSystemError(s, 52, "Bad file name or number");
    else if (o.problem == FileProblem::WriteFailed) ShowSystemError(s, 57, "Device I/O error (" + ErrnoText(o.error) + ")");
}

}  // namespace

long FindStudentOrSay(RunState& s, int number) {
    long k = StRecordNum(s, number);
    if (k == 0 && s.HandOverCode != 64) {
        s.LookupNumber = number;
        ShowStudentNotFound(s);
        Records(s).NotFound = 1;
    }
    return k;
}

long FindFamilyOrSay(RunState& s, int number) {
    long k = FmRecordNum(s, number);
    if (k == 0 && s.HandOverCode != 64) ShowEntryProblem(s, "Function FmRecordNum in SRD error");
    return k;
}

SaveResult SaveShownStudent(RunState& s, StudentFields& f) {
    SaveResult r = SaveCurrentStudent(s, f);
    if (r.outcome.problem == FileProblem::CannotWrite) DataFileProblem(s);
    else SayOpenOrWriteProblem(s, r.outcome);
    return r;
}

SaveResult SaveShownFamily(RunState& s, FamilyFields& f) {
    SaveResult r = SaveCurrentFamily(s, f);
    if (r.outcome.problem == FileProblem::CannotWrite) ShowSystemError(s, 75, "Path/File access error");
    else SayOpenOrWriteProblem(s, r.outcome);
    return r;
}

}  // namespace quill
