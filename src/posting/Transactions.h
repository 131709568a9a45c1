#pragma once
// The transaction file of the active location and the income category lines of an account.
namespace quill {

struct RunState;

// Reopens TRANS.DAT of the location folder and sets TransCount.
bool OpenTransFile(RunState& s);

// CategoryLines 1 to 20 ("label  amount") and CategoryTotal for the shown student (CallerKind
// "S") or family ("F"); labels from MONTHS.DAT.
void BuildCategoryLines(RunState& s);

}  // namespace quill
