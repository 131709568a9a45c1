#pragma once
// The students of one class, as the class window counts and empties it: a student takes the
// class when its class count (slot 0) is above 0 and one of its slots 1 to 25 holds the class.
// Needs the student file open (OpenStudentFile).
namespace quill {

struct RunState;

// The students who take the class, each counted once.
int CountStudentsInClass(RunState& rs, int classNo);
// In every student who takes the class, the first slot holding it becomes 0 and the class
// count goes down by one; the other slots keep their places. Reads the student file once and
// writes back only the students changed; returns how many were written.
long RemoveClassFromStudents(RunState& rs, int classNo);

}  // namespace quill
