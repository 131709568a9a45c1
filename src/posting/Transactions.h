#pragma once
// The income category lines of an account.
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// CategoryLines 1 to 20 ("label  amount") and CategoryTotal for the shown student (CallerKind
// "S") or family ("F"); labels from MONTHS.DAT.
void BuildCategoryLines(RunState& s);
namespace ask {
// The same for rules: its messages handed to whoever runs the rule.
Dialogue<> BuildCategoryLines(RunState& s);
}  // namespace ask

}  // namespace quill
