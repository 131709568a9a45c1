#pragma once
// The posting data held while the program runs: the open transaction file and the category
// lines of the shown account.
#include <array>
#include <string>

#include "common/Money.h"
#include "common/RecordFile.h"
#include "core/RunState.h"

namespace quill {

struct PostingState {
    // TRANS.DAT of the location folder, kept open while the program runs.
    RecordFile TransFile;

    // BuildCategoryLines: lines 1 to 20 and the total of the posted balances.
    std::array<std::string, 21> CategoryLines{};
    Money CategoryTotal;
};

// This part of the program's state.
inline PostingState& Posting(RunState& rs) { return rs.part<PostingState>(); }

}  // namespace quill
