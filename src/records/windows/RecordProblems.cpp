/*
 * Wraps the record lookups and saves so that a caller gets the result back unchanged, with any
 * problem already told to the user. A zero from either lookup means "not on file"; it is returned
 * even when HandOverCode 64 keeps the message back, so callers must still test for it.
 */
#include "records/windows/RecordProblems.h"

#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/AccountDisplay.h"
#include "records/RecordState.h"

namespace quill {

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
    SayFailedSave(s, r.outcome, SavedAccount::Student);
    return r;
}

SaveResult SaveShownFamily(RunState& s, FamilyFields& f) {
    SaveResult r = SaveCurrentFamily(s, f);
    SayFailedSave(s, r.outcome, SavedAccount::Family);
    return r;
}

}  // namespace quill
