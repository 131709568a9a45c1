#pragma once
// The class lines the student window shows: the per-class tables ClassSortLines,
// ClassListText, ClassMinutes and ClassAmounts, rebuilt from CLASS.DAT.
#include <string>
#include <vector>

namespace quill {

struct RunState;
struct ClassRecord;

// The line of class k: sort key, a blank, then the number right-aligned in three, a blank,
// day, time, description, a blank, the teacher's first 15 characters, the enrolment count in
// at least two digits and the room code with its blank.
std::string ClassSortLine(int k, const ClassRecord& c);

// Rebuilds ClassCount and the per-class tables; returns the lines of the class list (without
// sort keys, "*" after a closed class), in class-number order or, with the class-list order
// setting 1, by sort key.
std::vector<std::string> LoadClasses(RunState& rs);

}  // namespace quill
