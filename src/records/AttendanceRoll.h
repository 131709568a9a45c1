#pragma once
// The students as the attendance grid and its reports see them, read from the student file.
#include "classes/AttendanceGrid.h"

namespace quill {

struct RunState;

// Every student of the file (the shared loaded copy), in name order: the stored names compared
// in capitals, equal names in record order.
AttendanceRoll ReadAttendanceRoll(RunState& rs);

}  // namespace quill
