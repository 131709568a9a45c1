#pragma once
// Renaming, temporary deletion and reinstating, and permanent deletion of the shown student or
// family. Each asks its questions through the Ui and works on what the display shows.
#include <string>

namespace quill {

struct RunState;
class StudentDisplay;
class FamilyDisplay;

// "&Change This Student's Name" / "&Change This Family's Name".
void RenameStudent(RunState& rs, StudentDisplay& d);
void RenameFamily(RunState& rs, FamilyDisplay& d);

// "Temporarily &Delete This Student": the code becomes "t" after the refusals and the question.
void TempDeleteStudent(RunState& rs, StudentDisplay& d);
// "&UnTemporarily Delete All Students": every student whose code holds "t" gets "%".
void ReinstateAllStudents(RunState& rs);
// "Temporarily Delete This Family": character 2 of the flags becomes "1".
void TempDeleteFamily(RunState& rs, FamilyDisplay& d);

// Permanent deletion needs the level-2 password: at level 1 it is refused with this message.
inline constexpr const char* Level2Needed =
    "Only a user signed in with the Level 2 password can permanently delete an account.";

// "&Permanently Delete This Student": the refusals, the questions, the move to the file of
// friends when asked, the log line, the student file rebuilt without the record (the old file
// kept as "CopyOfSTUDENTS.DAT"), the ledger removed, the e-mail addresses removed when asked.
void PermanentlyDeleteStudent(RunState& rs, StudentDisplay& d);
// "Permamently &Delete This Family": the same for a family (never sent to the file of friends).
void PermanentlyDeleteFamily(RunState& rs, FamilyDisplay& d);

// The key of the EFT file naming the account ("S26", "F108") is on file.
bool HasEFTData(RunState& rs, char kind, int number);

}  // namespace quill
