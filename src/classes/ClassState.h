#pragma once
// The class data held while the program runs: the class comments and the per-class tables.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "books/ClassRecord.h"
#include "common/Money.h"
#include "core/RunState.h"

namespace quill {

class ClassStudents;

struct ClassState {
    // Class comments (positions 0 to 250; empty beyond the file's last line).
    std::array<std::string, 251> ClassComments{};
    int ClassCommentCount = 0;

    // Per-class tables by class number (0 to 520).
    static constexpr int MaxClassNumber = 520;
    std::vector<std::string> ClassListText = std::vector<std::string>(MaxClassNumber + 1);
    std::vector<std::string> ClassSortLines = std::vector<std::string>(MaxClassNumber + 1);
    std::vector<int> ClassMinutes = std::vector<int>(MaxClassNumber + 1);
    std::vector<Money> ClassAmounts = std::vector<Money>(MaxClassNumber + 1);

    // The students the class windows work on, connected where the program is put together
    // (StudentsOfClasses).
    std::shared_ptr<ClassStudents> Students;
};

// This part of the program's state.
inline ClassState& ClassData(RunState& rs) { return rs.part<ClassState>(); }

}  // namespace quill
