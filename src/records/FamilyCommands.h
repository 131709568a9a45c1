#pragma once
// The Family Record Display's own commands on the shown family: the copy to the clipboard, the
// previous statement, and the guards of the commands that hand the family to other windows
// (posting, ledger, e-mail). Each works on what the display shows (FamilyDisplay) and on the
// record at FamilyRecNo.
#include <string>

namespace quill {

struct RunState;
class FamilyDisplay;

// "Copy": the family name, the street, city state and postal code, then an empty line and the
// member lines; the text ends without a line break (a family without members: the three
// address lines and one line break).
std::string FamilyCopyText(const FamilyDisplay& d);
// The clipboard cleared and given that text.
void CopyFamily(RunState& rs, const FamilyDisplay& d);

// "Pre&vious Statement": the date and amount of the family's last statement, or that there is
// none.
void ShowFamilyPreviousStatement(RunState& rs, const FamilyDisplay& d);

// "&E-Mail (Addresses / Send)": refused in the practice year with a beep and its message;
// true when the e-mail window may open (CallerKind is then "F").
bool FamilyEMailAllowed(RunState& rs);

// Posting, ledger and the other windows that act on the shown family: false while no family is
// shown; otherwise the family is stored, read into CurrentFamily and CallerKind is "F".
bool FamilyCommandAllowed(RunState& rs, FamilyDisplay& d);

}  // namespace quill
