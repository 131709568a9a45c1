#pragma once
// Renaming, temporary deletion and reinstating, and permanent deletion of the shown student or
// family. Each asks its questions through the Ui and works on what the display shows.
#include <optional>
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

// Both permanent deletions are refused at access level 1 (ShowLevel2Required).
// "&Permanently Delete This Student": the refusals, the questions, the move to the file of
// friends when asked, the log line, the student file rebuilt without the record (the old file
// kept as "CopyOfSTUDENTS.DAT"), the ledger removed, the e-mail addresses removed when asked.
void PermanentlyDeleteStudent(RunState& rs, StudentDisplay& d);
// "Permamently &Delete This Family": the same for a family (never sent to the file of friends).
void PermanentlyDeleteFamily(RunState& rs, FamilyDisplay& d);

// A record of the location's card file ("2811.DAT") of that kind ('S', 'F') and number.
bool HasCardData(RunState& rs, char kind, int number);
// The key of the EFT file naming the account ("S26", "F108") is on file.
bool HasEFTData(RunState& rs, char kind, int number);

}  // namespace quill

namespace quill {

// The hidden command of the record displays' date panel. Its codes come from the setting
// HiddenCommandCodes, "m k1 k2 k3": for an account number n the codes are n * m + k1 (delete
// the student), n * m + k2 (clear the student's family number) and n * m + k3 (delete the
// family). A setting without a rule (m of 0) leaves the command off. The codes are never shown.
struct HiddenCodes {
    long deleteStudent = 0;
    long clearFamily = 0;
    long deleteFamily = 0;
};
std::optional<HiddenCodes> HiddenCommandCodes(const RunState& rs, int number);

// Student window: nothing but a beep below level 2, without a rule or for a student in classes;
// otherwise an input box whose answer may be one of the codes.
void HiddenStudentCommand(RunState& rs, StudentDisplay& d);
// Family window: the same; a family with members is refused as the menu refuses it (a beep).
void HiddenFamilyCommand(RunState& rs, FamilyDisplay& d);

}  // namespace quill
