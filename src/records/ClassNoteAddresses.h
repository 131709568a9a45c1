#pragma once
// The addresses of a class note's copies, read from the student file (and the family file for
// the balances of family students).
#include <vector>

#include "classes/ClassNotes.h"

namespace quill {

struct RunState;

// One entry per student holding the class in one of slots 1 to 25, in record order: first the
// students not billed through a family, then those who are. The addressee is the student's
// name first name first, or the 30-character guardian field. With `noBalanceOnly`, an entry is
// marked for no copy when any of the 20 category letters of the student's own record (or, for
// a family student, of the family's record) is "+".
std::vector<NoteAddress> ClassNoteAddresses(RunState& rs, int classNo, bool toStudent, bool noBalanceOnly);

}  // namespace quill
