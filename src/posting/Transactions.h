#pragma once
// The income category lines of an account.
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// CategoryLines 1 to 20 ("label  amount") and CategoryTotal for the shown student (CallerKind
// "S") or family ("F"); labels from MONTHS.DAT. Its messages are handed to whoever runs it.
namespace ask {
Dialogue<> BuildCategoryLines(RunState& s);
}  // namespace ask

}  // namespace quill
