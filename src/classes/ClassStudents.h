#pragma once
// What the class operations need of the students. The student file belongs to the student
// records, which sit above the classes; the class window hands in an implementation that
// reaches them (classes/windows/ClassesEntry.cpp).
namespace quill {

class ClassStudents {
public:
    virtual ~ClassStudents() = default;
    // The students who take classes (class count above 0) and hold this class in one of
    // their slots 1 to 25, each counted once.
    virtual int countInClass(int classNo) = 0;
    // In every such student, the first slot holding the class becomes 0 and the class count
    // goes down by one; the other slots keep their places.
    virtual void removeFromClass(int classNo) = 0;
    // Ages, enrolment counts, weekly minutes and tuition brought up to date after the class
    // file changed (the program's RecalculateAgesAndTuition).
    virtual void rebuildDerivedFigures() = 0;
};

}  // namespace quill
