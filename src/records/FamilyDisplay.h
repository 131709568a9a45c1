#pragma once
// The Family Record Display without its widgets: the name list, the shown family with its
// member lines and classes, the status panels, the repair of a member slot that points at no
// student, the rules of the ten fields, Undo, the moves between families, the member-edit
// mode and the list of students without a family. The window pushes what `view()` holds onto
// its controls after each call and hands typed text back through setFieldText().
//
//   FamilyDisplay d(rs);
//   if (!d.load()) return;           // false: the family file could not be opened (said)
//   d.enterField(8); d.setFieldText(8, "12.5"); d.leaveField(8);   // "12.50", saved
//   d.next();
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ui.h"
#include "records/AccountDisplay.h"
#include "records/RecordFiles.h"

namespace quill {

struct RunState;

// The ten fields by index.
enum FamilyField {
    FamStreet = 0, FamCity = 1, FamState = 2, FamPostalCode = 3, FamMailingName = 4, FamPhone1 = 5,
    FamTuition = 8, FamMisc = 9, FamFieldCount = 10,
};

// The longest entry each field takes (the city is stored cut to 15, the note to 60).
inline constexpr std::array<int, 10> FamilyFieldLengths = {30, 30, 4, 10, 30, 12, 12, 12, 9, 62};

// What the window shows.
struct FamilyView : AccountView {
    FamilyFields shown;                               // cboName's text, txtFRD(0..9), class count, minutes
    std::string familyNumberCaption;                  // lblFamNum
    std::string basedUpon;                            // lblBasedUpon
    std::string classesCaption = "Family Members: Classes";   // Label4
    std::vector<std::string> members;                 // lstMembers
    bool tempDeletedVisible = false;                  // lblTempDeleted
    bool tuitionRed = false;                          // tuition text light red (above 0), else grey
    bool minutesRed = false;                          // lblTotalFamilyMinutes likewise
    // What the member-edit mode, the student picker and Main Window enable and show.
    bool fieldsEnabled = true;                        // txtFRD(0..9)
    bool tempDeleted = false;                         // the fields stay disabled while it lasts
    bool nameListEnabled = true;                      // cboName
    bool membersEnabled = true;                       // lstMembers
    bool buttonsEnabled = true;                       // cmdMenu(0..15)
    bool goToEnabled = true;
    bool optionsEnabled = true;
    bool showMoreInfoEnabled = true;
    bool addVisible = true;                           // cmdAdd
    bool dropVisible = true;                          // cmdDrop
    bool dropEnabled = true;
    bool quitVisible = false;                         // cmdCancel
    bool label7Visible = false;
    bool studentPickerVisible = false;                // cboStudNames
    std::vector<NameEntry> studentPicker;             // its items (text, record number)
    bool deleteEnabled = true;                        // mnuDelete
    bool renameEnabled = true;                        // mnuChangeName
    bool tempDeleteEnabled = true;                    // mnuTempDelete
};

inline constexpr const char* GoToStudentText = "To go to the SRD of a student in this family,\r\nclick the student.";

// The family tuition field's rule on leaving it: the entry formatted "###0.00", or nullopt for
// an entry that must become "0.00"; `beeps` counts the beeps the entry earns (one for each
// character other than a digit, "." or "/", one for a "/" or a text that is no number).
std::optional<std::string> FamilyTuitionEntry(const std::string& text, int& beeps);

// "3 Classes - 2.5 hrs": the class count and the weekly hours to two decimals, without
// trailing zeros.
std::string FamilyClassesCaption(int classCount, int weeklyMinutes);

class FamilyDisplay : public RecordDisplayOf<FamilyView> {
public:
    explicit FamilyDisplay(RunState& rs);

    bool hasAccounts() const override { return hasFamilies(); }

    // The window's load: phone captions, caption, name list (the first family shown), income
    // date, name order and numbers. False when the family file could not be opened.
    bool load();

    // The name list from the file (names that begin with a blank left out; every pair of equal
    // names warned of); the first entry displayed. False when the file could not be opened.
    bool BuildFamilyNameList();
    void BuildFamiliesByName();
    void BuildFamilyNumbers();

    // Shows the family of entry `index` and writes it back.
    void DisplayFamily(int index);
    // Shows the family at record `recNo` (a family is brought up by its record, never by its
    // name); false when no entry holds it.
    bool showRecord(long recNo);
    void redisplay() override { DisplayFamily(v_.listIndex); }

    // Saves the shown family when the window holds changes (RecordChanged -1).
    bool save();
    bool saveNow();

    // Field rules; enterField is false when there is no family to edit.
    bool enterField(int k);
    void setFieldText(int k, const std::string& text) override;
    void leaveField(int k) override;
    void undo();
    void next();
    void previous();

    void openCityChooser() override;
    void chooseCity(const std::string& choice);

    void nameTextChanged() override;

    // Member-edit mode: everything enabled when PanelMode is not 0, disabled when it is 0; then
    // PanelMode turns 1 -> 0 and anything else -> 1.
    void ToggleMemberMode();
    // The first member slot 1..5 that is free, 0 when all five are taken (also kept as
    // FreeMemberSlot).
    int FindFreeMemberSlot();
    // The student picker: every student of no family whose name does not begin with a blank;
    // the window locked until Main Window.
    void ListStudentsWithoutFamily();
    // "&Quit": member mode left, buttons enabled, Quit hidden, Options enabled.
    void quit();
    // What Main Window sets back (the family file reopened, everything enabled).
    void mainWindowReset();

    // Re-instating a temporarily deleted family, from the status panel reading "Temp Del" or by
    // a double-click on the label lblTempDeleted. Each place asks its own question (nullopt:
    // nothing to re-instate there); the window asks it and hands the answer to reinstate(),
    // which makes the family active again on Yes.
    enum class ReinstateFrom { Panel, Label };
    std::optional<MessageBoxRequest> reinstateQuestion(ReinstateFrom from) const;
    void reinstate(int answer);

    bool hasFamilies() const;
    int freeMemberSlot() const { return freeSlot_; }

private:
    void showClock() { ShowClockPanels(rs_, v_.panels); }
    void rebuildCities(bool createFirst);

    RunState& rs_;
    bool displaying_ = false;
    int freeSlot_ = 0;
};

}  // namespace quill
