#pragma once
// The students of the student file as the classes reach them (classes/ClassStudents.h):
// counting and emptying a class, the derived figures, the attendance roll, the addressees of a
// class note, enrolling many students, the class measurements.
namespace quill {

struct RunState;

// Hands the program's students to the classes' part of the state (StudentsOfClasses).
void ConnectClassStudents(RunState& rs);

}  // namespace quill
