#pragma once
// The posting data held while the program runs: the category lines of the shown account.
#include <array>
#include <string>

#include "common/Money.h"
#include "core/RunState.h"

namespace quill {

struct PostingState {
    // BuildCategoryLines: lines 1 to 20 and the total of the posted balances.
    std::array<std::string, 21> CategoryLines{};
    Money CategoryTotal;
};

// This part of the program's state.
inline PostingState& Posting(RunState& rs) { return rs.part<PostingState>(); }

}  // namespace quill
