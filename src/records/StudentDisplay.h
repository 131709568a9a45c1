#pragma once
// The Student Record Display without its widgets: the name list, the shown student, the rules
// of every field, Undo and the moves between students. The window pushes what `view()` holds
// onto its controls after each call and hands typed text back through setFieldText().
//
//   StudentDisplay d(rs);
//   if (!d.load()) return;           // false: the program is to end (a message was shown)
//   d.enterField(8); d.setFieldText(8, "12.5"); d.leaveField(8);   // "12.50", saved
//   d.next();
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/AccountDisplay.h"
#include "records/RecordFiles.h"

namespace quill {

struct RunState;

// One entry of the name list cboName: the trimmed name and its record number (item data).
using StudentNameEntry = NameEntry;

// What the window shows.
struct StudentView : AccountView {
    StudentFields shown;                               // cboName's text, txtSRD(0..22), lblAge, lblFamilyNumber
    std::array<bool, 23> fieldEnabled{};
    std::string studentNumberCaption;                  // lblStudNum
    std::string whatClasses;                           // lblWhatClasses
    bool clickForFRD = false;                          // lblClickForFRD visible
    bool tuitionSilver = false;                        // tuition text silver (family member), else dark green
    std::string tuitionLabel = "Tuition";              // Label3(0)
    bool tuitionLabelBold = true;                      // bold dark blue; else light red
    std::vector<std::string> schedule;                 // lstSchedule
    std::array<bool, 17> buttonEnabled{};              // cmdMenu(0..16)
    bool renameEnabled = true;
    bool permanentDeleteEnabled = true;
    bool tempDeleteEnabled = true;
    bool creditCardEnabled = true;
    bool pictureVisible = false;
};

// The fields by index.
enum StudentField {
    FieldStreet = 0, FieldCity = 1, FieldState = 2, FieldPostalCode = 3, FieldGuardian = 4,
    FieldPhone1 = 5, FieldTuition = 8, FieldYear = 9, FieldBirthDate = 10, FieldGrade = 11,
    FieldCodes = 12, FieldMisc = 13, FieldFirstMeasurement = 14, FieldCount = 23,
};

// The longest entry of each field (the city is saved as 15).
inline constexpr std::array<int, 23> StudentFieldLengths = {30, 30, 4, 10, 30, 12, 12, 12, 9, 4, 18, 2,
                                                            4,  64, 4, 4,  4,  4,  4,  4,  4, 4, 4};

inline constexpr const char* BirthDateMessage =
    "You must enter a birthdate.  If you do not, it will default to today's date.  When entering a "
    "birthdate, use the format for your country setting defined in the International Section of the "
    "Control Panel.  You must enter two digits for both the Month and Day; and four digits for any "
    "year through 2099.";

// The tuition field's rule on leaving it: the entry formatted "###0.00", or nullopt for an
// entry that must become "0.00" with a beep (a character other than digits , - . /, or a
// date).
std::optional<std::string> TuitionEntry(const std::string& text);

class StudentDisplay : public RecordDisplayOf<StudentView> {
public:
    explicit StudentDisplay(RunState& rs);

    bool hasAccounts() const override { return hasStudents(); }

    // The window's load: phone labels, caption, class lines, name list, income date, the name
    // order and numbers, the first student written back, the pending registration, the list of
    // cities. False when the student file could not be opened (the program is to end).
    bool load();

    // The name list from the file (blank names repaired with a warning; duplicate names warned
    // of once a run when `checkDuplicates`); entry 0 displayed.
    bool BuildStudentNameList(bool checkDuplicates = true);
    void BuildStudentsByName();
    void BuildStudentNumbers();
    // Shows the student just registered: `addStudentRecord` creates the record and returns the
    // entry count of the name list before it (AddStudentRecord of the registration).
    void ShowRegisteredStudent(const std::function<long()>& addStudentRecord);
    // Warns when a number above `lastIssued` is on file; Answer = 2 when the user cancelled.
    void CheckNextStudentNumber(int lastIssued);

    // Shows the student of entry `index` (negative counts as 0) and writes it back.
    void DisplayStudent(int index);
    // Shows the shown student again (after another window changed it).
    void redisplay() override { DisplayStudent(v_.listIndex); }
    // Saves the shown student when a field changed (RecordChanged -1); false when a save failed.
    bool save();
    // Marks the shown record changed and saves it.
    bool saveNow();

    // Field rules. enterField and leaveField return false when nothing more is to happen
    // (no students: entering said so).
    bool enterField(int i);
    void setFieldText(int i, const std::string& text) override;   // the user changed the text
    void leaveField(int i) override;
    // A key typed into the codes field: true when it is taken; otherwise the field now holds
    // "%" (a beep was given).
    bool codesKey(char c);
    // Esc-free undo of the field that has the focus.
    void undo();
    void next();
    void previous();

    // The city chooser: shown on a double click of the city field, and a choice taken.
    void openCityChooser() override;
    void chooseCity(const std::string& choice);

    // The name list's text was changed: refused (the shown name put back) unless a rename sets it.
    void nameTextChanged() override;

    bool hasStudents() const;
    int focusedField() const;

private:
    void afterFieldChange(int i);
    void markChanged();
    void rebuildCities();
    void showPanels();

    RunState& rs_;
    bool postalChanged_ = false;
    bool displaying_ = false;
    // The name list's order and the version of the shared student records it was made from
    // (LoadedRecords::version): while the records are those, the name order of the stored
    // names is the same when `listOrderIsStoredOrder_` (no name holds characters that sort
    // below a blank).
    std::vector<std::uint32_t> listOrder_;
    std::uint64_t listVersion_ = 0;
    bool listOrderIsStoredOrder_ = false;
};

}  // namespace quill
