#pragma once
// The member commands of the Family Record Display over its display: "&+ Add" (typed number
// or the picker of students without a family), "&- Drop" and the double-click that drops, the
// click that opens a member, the family "&Refresh" and the adding method. The window pushes
// the display's view after each call.
#include <string>

namespace quill {

struct RunState;
class FamilyDisplay;

class FamilyMemberCommands {
public:
    FamilyMemberCommands(RunState& rs, FamilyDisplay& d);

    // "&+ Add". `picked` is the picker's chosen item (-1 for none) while the picker shows.
    // True when a student joined.
    bool add(int picked = -1);
    // "&- Drop": drop mode.
    void drop();
    // A double-click on line `row` of the member list: in drop mode the member is dropped
    // (after the questions). True when a member left.
    bool memberDoubleClick(int row);
    // A click on line `row` outside drop mode: the number of the member to open in the
    // student window, 0 for none.
    int memberClick(int row) const;
    // The family "&Refresh": the members take the family's address and phones when the Family
    // Share Option is on; the number of members written.
    int refresh();
    // Options "Adding A Student (&Method of)".
    void switchMethod();

private:
    void leaveMemberMode();
    bool familyShown() const;

    RunState& rs_;
    FamilyDisplay& d_;
};

}  // namespace quill
