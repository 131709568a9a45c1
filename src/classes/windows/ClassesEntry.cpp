#include "classes/windows/ClassesEntry.h"

#include <memory>

#include "books/ClassRecord.h"
#include "classes/ClassStudents.h"
#include "classes/windows/frmClasses.h"
#include "core/RunState.h"
#include "platform/qt/WindowGeometry.h"
#include "records/ClassEnrolment.h"
#include "records/DerivedFigures.h"

namespace quill {

namespace {

class StudentsOfClasses : public ClassStudents {
public:
    explicit StudentsOfClasses(RunState& rs) : rs_(rs) {}
    int countInClass(int classNo) override { return CountStudentsInClass(rs_, classNo); }
    void removeFromClass(int classNo) override { RemoveClassFromStudents(rs_, classNo); }
    void rebuildDerivedFigures() override { RecalculateAgesAndTuition(rs_); }

private:
    RunState& rs_;
};

// The class window with the students it works on, which live as long as it does.
class ClassesWindow : public frmClasses {
public:
    explicit ClassesWindow(RunState& rs) : ClassesWindow(rs, std::make_unique<StudentsOfClasses>(rs)) {}

private:
    ClassesWindow(RunState& rs, std::unique_ptr<StudentsOfClasses> s) : frmClasses(rs, *s), students_(std::move(s)) {}
    std::unique_ptr<StudentsOfClasses> students_;
};

}  // namespace

void OpenClassesWindow(RunState& rs) {
    auto* w = new ClassesWindow(rs);
    ShowModeless(w, 170);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
