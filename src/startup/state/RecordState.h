#pragma once
// The student, family, class and attendance data held while the program runs: the shown
// account, name orders, number indexes and per-class tables. Owned by the record files code.
#include <array>
#include <string>
#include <vector>

#include "common/Money.h"

namespace quill {

struct RecordState {
    // Filled in by the record files code.
};

}  // namespace quill
