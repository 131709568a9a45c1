/*
 * Carries out the commands on the family that FamilyDisplay shows, taking names and member lines
 * from its view and the record number and statement figures from the record state. DisplayFamily
 * fills both, so a family must have been displayed first.
 */
#include "records/FamilyCommands.h"

#include "common/Names.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "records/AccountDisplay.h"
#include "records/FamilyDisplay.h"
#include "records/RecordState.h"

namespace quill {

namespace {
const std::string NL = "\r\n";
}

std::string FamilyCopyText(const FamilyDisplay& d) {
    const FamilyView& v = d.view();
    const auto& f = v.shown.Fields;
    std::string text = AddressCopyLines(v.shown.Name, f[FamStreet], f[FamCity], f[FamState], f[FamPostalCode]);
    // The break goes before each member line, so the text never ends with one after the last
    // member.
    for (const auto& line : v.members) text += NL + line;
    return text;
}

void CopyFamily(RunState& rs, const FamilyDisplay& d) {
    rs.pf.clipboard.clear();
    rs.pf.clipboard.setText(FamilyCopyText(d));
}

void ShowFamilyPreviousStatement(RunState& rs, const FamilyDisplay& d) {
    const RecordState& r = Records(rs);
    ShowPreviousStatementOf(rs, r.FamilyStatementDate, r.FamilyStatementAmount, FirstNameFirst(Trim(d.view().shown.Name)),
                            "family");
}

bool FamilyEMailAllowed(RunState& rs) {
    if (!EMailAllowedOutsidePracticeYear(rs, "Practice Year families have no e-mail adresses.")) return false;
    rs.CallerKind = "F";
    return true;
}

bool FamilyCommandAllowed(RunState& rs, FamilyDisplay& d) {
    RecordState& r = Records(rs);
    if (!d.hasFamilies() || r.FamilyRecNo <= 0) return false;
    // Stored before it is read again, so that CurrentFamily takes in what was typed in the fields.
    d.save();
    if (auto fam = ReadFamily(rs, r.FamilyRecNo)) r.CurrentFamily = *fam;
    rs.CallerKind = "F";
    return true;
}

}  // namespace quill
