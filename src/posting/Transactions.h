#pragma once
// The transaction file of the active location and the income category lines of an account.
#include "common/RecordFile.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// Reopens the transaction file of the location folder and sets TransCount. The outcome (a
// missing folder, a file that cannot be opened, a partial record) is for the caller to report.
FileOutcome OpenTransFile(RunState& s);

// CategoryLines 1 to 20 ("label  amount") and CategoryTotal for the shown student (CallerKind
// "S") or family ("F"); labels from MONTHS.DAT.
void BuildCategoryLines(RunState& s);
namespace ask {
// The same for rules: its messages handed to whoever runs the rule.
Dialogue<> BuildCategoryLines(RunState& s);
}  // namespace ask

}  // namespace quill
