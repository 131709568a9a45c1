#include "classes/ClassStudents.h"

#include "classes/ClassState.h"
#include "core/RunState.h"

namespace quill {

namespace {

// No students at all: nothing counted, removed or rebuilt.
class NoClassStudents final : public ClassStudents {
public:
    int countInClass(int) override { return 0; }
    void removeFromClass(int) override {}
    void rebuildDerivedFigures() override {}
};

}  // namespace

ClassStudents& StudentsOfClasses(RunState& rs) {
    if (ClassStudents* connected = ClassData(rs).Students.get()) return *connected;
    static NoClassStudents none;
    return none;
}

}  // namespace quill
