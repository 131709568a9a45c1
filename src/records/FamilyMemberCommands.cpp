/*
 * Carries out joining, leaving and address sharing for the family on display, with the record work
 * done by the membership functions and the locks kept in the display's view. Adding takes one call
 * when the number is typed, but two with the picker: the first opens it, the second brings the
 * pick. Dropping also takes two steps, since drop() only arms a mode that memberDoubleClick() uses
 * up. The display is saved before a membership call and redrawn only if the membership changed.
 * Family number, modes and change flag live in the shared record state.
 */
#include "records/FamilyMemberCommands.h"

#include "common/Text1252.h"
#include "core/ConfigState.h"
#include "core/RunState.h"
#include "records/FamilyDisplay.h"
#include "records/FamilyMembership.h"
#include "records/RecordState.h"

namespace quill {

namespace {
int LeadingNumber(std::string_view text) { return static_cast<int>(WholeVal(text, -32768, 32767)); }
// The picker's items end with the student's number after three blanks.
int TrailingNumber(const std::string& item) {
    // The last run of three blanks counts, so blanks inside a name do no harm: "Lee, Ann   12"
    // splits at index 8 and gives 12. An item without such a run gives 0.
    const std::size_t at = item.rfind("   ");
    return at == std::string::npos ? 0 : LeadingNumber(std::string_view(item).substr(at));
}
}  // namespace

FamilyMemberCommands::FamilyMemberCommands(RunState& rs, FamilyDisplay& d) : rs_(rs), d_(d) {}

bool FamilyMemberCommands::familyShown() const { return rs_.FamilyCount != 0 && d_.view().listIndex >= 0; }

void FamilyMemberCommands::leaveMemberMode() {
    // Any value but 0 makes ToggleMemberMode() enable the controls, so this is set before quit()
    // leaves the mode.
    Records(rs_).PanelMode = 1;
    d_.quit();
}

bool FamilyMemberCommands::add(int picked) {
    FamilyView& v = d_.view();
    if (v.panels[5].text == "Temp Del") {
        rs_.ui().beep();
        return false;
    }
    const int f = Records(rs_).FamilyNumber;
    bool joined = false;
    if (v.studentPickerVisible) {
        // With no family to join, the picker's lock is lifted here; otherwise the window would
        // stay locked.
        if (!familyShown()) {
            leaveMemberMode();
            v.studentPickerVisible = false;
            v.dropEnabled = true;
            v.classesCaption = "Family Members: Classes";
            rs_.ui().beep();
            d_.mainWindowReset();
            return false;
        }
        v.label7Visible = false;
        if (picked < 0 || picked >= static_cast<int>(v.studentPicker.size())) {
            v.classesCaption = "Family Members: Classes";
            return false;
        }
        // Pending edits are saved first, because success clears RecordChanged below and save()
        // acts only on -1.
        d_.save();
        const AddMemberResult r = AddFamilyMember(rs_, f, TrailingNumber(v.studentPicker[static_cast<std::size_t>(picked)].text), v.shown);
        if (r == AddMemberResult::Refused) return false;   // the picker stays for another pick
        joined = r == AddMemberResult::Joined;
        d_.mainWindowReset();   // the picker hidden, the window unlocked
        leaveMemberMode();
    } else if (rs_.settingNumber(Setting::AddStudentToFamilyMethod) == 1) {
        d_.ListStudentsWithoutFamily();
        return false;
    } else if (familyShown()) {
        v.label7Visible = false;
        const std::optional<int> n = AskMemberNumber(rs_, f);
        if (!n) {
            leaveMemberMode();
            return false;
        }
        d_.save();
        joined = AddFamilyMember(rs_, f, *n, v.shown) == AddMemberResult::Joined;
        leaveMemberMode();
    }
    v.quitVisible = false;
    v.optionsEnabled = true;
    if (joined) {
        Records(rs_).RecordChanged = 0;
        d_.redisplay();
    }
    return joined;
}

void FamilyMemberCommands::drop() {
    FamilyView& v = d_.view();
    if (v.panels[5].text == "Temp Del") return rs_.ui().beep();
    if (!familyShown()) return;
    // From 0 the toggle disables everything and leaves PanelMode at 1. The member list is enabled
    // again afterwards, since it must take the double-click.
    Records(rs_).PanelMode = 0;
    d_.ToggleMemberMode();
    v.label7Visible = true;
    v.buttonsEnabled = false;
    v.optionsEnabled = false;
    v.quitVisible = true;
    v.membersEnabled = true;
    Records(rs_).MemberDropMode = -1;
}

bool FamilyMemberCommands::memberDoubleClick(int row) {
    RecordState& r = Records(rs_);
    if (r.MemberDropMode != -1) return false;
    const std::vector<std::string>& lines = d_.view().members;
    if (row < 0 || row >= static_cast<int>(lines.size())) return false;
    // Cleared only once the row is valid, so a double-click outside the lines keeps drop mode
    // armed. A declined drop still ends it.
    r.MemberDropMode = 0;
    d_.save();
    const bool left = DropFamilyMember(rs_, r.FamilyNumber, LeadingNumber(lines[static_cast<std::size_t>(row)]));
    leaveMemberMode();
    if (left) {
        r.RecordChanged = 0;
        d_.redisplay();
    }
    return left;
}

int FamilyMemberCommands::memberClick(int row) const {
    // In drop mode a click yields 0, so choosing a member to drop doesn't open that student.
    if (Records(rs_).MemberDropMode == -1 || rs_.StudentCount == 0) return 0;
    const std::vector<std::string>& lines = d_.view().members;
    if (row < 0 || row >= static_cast<int>(lines.size())) return 0;
    const int n = LeadingNumber(lines[static_cast<std::size_t>(row)]);
    return n > 0 ? n : 0;
}

int FamilyMemberCommands::refresh() {
    d_.save();
    return ShareFamilyAddress(rs_, Records(rs_).FamilyNumber, d_.view().shown);
}

void FamilyMemberCommands::switchMethod() { SwitchFamilyAddMethod(rs_); }

}  // namespace quill
