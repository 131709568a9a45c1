/*
 * Joins the ClassStudents interface to the functions that work on the student records. The adapter
 * holds no data of its own: each call is passed on with the run state it was made with.
 */
#include "records/ClassStudentsOfRecords.h"

#include <memory>

#include "classes/ClassState.h"
#include "classes/ClassStudents.h"
#include "core/RunState.h"
#include "records/AttendanceRoll.h"
#include "records/ClassBatches.h"
#include "records/ClassEnrolment.h"
#include "records/ClassNoteAddresses.h"
#include "records/DerivedFigures.h"

namespace quill {

namespace {

// Keeps a reference to the run state, which therefore has to outlive every holder of this object.
class StudentsOfRecords final : public ClassStudents {
public:
    explicit StudentsOfRecords(RunState& rs) : rs_(rs) {}
    int countInClass(int classNo) override { return CountStudentsInClass(rs_, classNo); }
    void removeFromClass(int classNo) override { RemoveClassFromStudents(rs_, classNo); }
    void rebuildDerivedFigures() override { RecalculateAgesAndTuition(rs_); }
    AttendanceRoll roll() override { return ReadAttendanceRoll(rs_); }
    std::vector<NoteAddress> noteAddresses(int classNo, bool toStudent, bool noBalanceOnly) override {
        return ClassNoteAddresses(rs_, classNo, toStudent, noBalanceOnly);
    }
    std::vector<ClassListItem> classList() override { return BulkClassList(rs_); }
    // Each call makes a fresh enroller, with no class chosen and nothing added yet; the caller
    // owns it.
    std::unique_ptr<ClassEnroller> enroller() override { return std::make_unique<BulkEnrolment>(rs_); }
    std::vector<MeasurementRow> measurementRows(int classNo) override { return ClassMeasurementRows(rs_, classNo); }
    long saveMeasurements(const std::vector<MeasurementRow>& rows) override { return SaveClassMeasurements(rs_, rows); }

private:
    RunState& rs_;
};

}  // namespace

// Puts the adapter into the class state, replacing the one held there before.
void ConnectClassStudents(RunState& rs) { ClassData(rs).Students = std::make_shared<StudentsOfRecords>(rs); }

}  // namespace quill
