#pragma once
// The Student Record Display's own commands on the shown student: the previous statement,
// the copy to the clipboard and the printed record, the total cost of the classes, the jump
// to the student's family with its repair, the picture and the guards of the e-mail and
// phone commands. Each works on what the display shows (StudentDisplay) and on the record at
// StudentRecNo.
#include <filesystem>
#include <string>

#include "records/AccountDisplay.h"

namespace quill {

class Printer;
struct RunState;
class StudentDisplay;

// "Previo&us Statement": the date and amount of the last statement, or that there is none.
void ShowPreviousStatement(RunState& rs, const StudentDisplay& d);

// "Cop&y": the text the clipboard receives (lines ended by CR LF).
std::string StudentCopyText(const StudentDisplay& d);
// Copies it, asks whether to print, and prints on Yes.
void CopyStudent(RunState& rs, const StudentDisplay& d);
// The printed record of the shown student, straight to the printer (no font questions).
void PrintStudentRecord(RunState& rs, const StudentDisplay& d);
// The "Class Schedule" heading of a printed student record or record card: underlined in Arial
// at column 13 between blank lines, the classes after it in Courier New.
void PrintClassScheduleHeading(Printer& p);

// Status panel "Total Cost": the total of the class prices, for information.
void ShowTotalCost(RunState& rs);

// The family-number jump. Found: the family read into CurrentFamily (FamilyRecNo set) and
// FamilyFound returned, so that the caller shows it in the family window. Missing: the
// repair question; Yes removes the reference, saves, shows the student again and says so.
enum class FamilyJump { Nothing, FamilyFound, Repaired, LeftAsIs };
FamilyJump JumpToFamily(RunState& rs, StudentDisplay& d);

// The picture of the shown student: StudentPicturePath \ "Pic" number ".bmp".
std::filesystem::path StudentPictureFile(RunState& rs);
// Says what is wrong with the picture file (the two entry problems); true when it can be shown.
bool CheckStudentPicture(RunState& rs, const std::filesystem::path& file);

// "&E-Mail (Addresses / Send)": refused in the practice year with a beep and its message;
// true when the e-mail window may open (CallerKind is then "S").
bool EMailAllowed(RunState& rs);
// Posting and ledger commands: a family member gets a beep (false); otherwise the shown
// record is read into CurrentStudent and CallerKind is "S".
bool AccountCommandAllowed(RunState& rs, const StudentDisplay& d);

}  // namespace quill
