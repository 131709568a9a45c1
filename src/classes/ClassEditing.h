#pragma once
// The class window's work without its widgets: showing a class, New, Save with the time,
// length, amount and comment rules, Close / reopen, Delete, Empty, Refresh, GoTo, Next and
// Previous, the comment picker and the comment list, the changes marker and the rebuild at
// Esc. The window copies its boxes into `entry` (and the picker's text and selection) before
// an action and shows what the editor holds afterwards. Questions go to the Ui.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/ClassRecord.h"
#include "classes/ClassStudents.h"

namespace quill {

struct RunState;

// The window's entry boxes, as typed (Windows-1252).
struct ClassEntry {
    std::string Day, Time, Description, Teacher, Studio, Length, Amount, Comments;
};

// Which buttons (and the Options menu) are enabled.
struct ClassButtons {
    bool New = true, Save = true, Delete = true, Empty = false, Close = true, GoTo = true, Previous = true,
         Next = true, Lists = true, Options = true;
};

// The messages of the class window.
namespace ClassTexts {
inline constexpr const char* EntryTitle = "When Entering Classes . . .";
inline constexpr const char* ChangedTitle = "Class Data Has Changed";
inline constexpr const char* TimeTitle = "Entering Class Time . . .";
inline constexpr const char* DayTitle = "Class Day . . .";
inline constexpr const char* RefreshTitle = "Important: REFRESH!";
inline constexpr const char* CommentsFullTitle = "Comments List";
std::string TimeFormText();
std::string DayKeysText();
std::string CommentsFullText();
}  // namespace ClassTexts

// The time field's rule: longer than 9 characters, holding "A-" or "P-", a leading hour from
// 1 to 12 and a last character not after "5".
bool ClassTimeIsValid(std::string_view time);
// "1" to "7" give "Mon" to "Sun"; anything else gives "".
std::string DayForKey(char key);

class ClassEditor {
public:
    ClassEditor(RunState& rs, ClassStudents& students);

    // What the window shows.
    ClassEntry entry;
    std::string ClassNumberCaption;   // lblClassNum
    std::string CountCaption;         // lblNumInClass
    std::string ClassesCaption;       // Label2
    ClassButtons buttons;
    bool ChangesMarker = false;       // lblHelp(6) visible: Esc rebuilds the derived figures
    bool NewEntry = false;            // from New until the new class is saved (or Esc)
    int RecordChanged = 0;            // -1 a field changed, 2 the comment picker, 0 none
    bool CloseRequested = false;      // the window closes now (and the main window is back)

    // The comment picker (Combo1): its entries, text, selected position and visibility.
    std::vector<std::string> Picker;
    std::string PickerText;
    int PickerIndex = -1;
    bool PickerVisible = false;

    long shownNumber() const { return shown_; }

    // Window load: the picker filled, the class file counted, class 1 shown when there is one.
    void load();
    void display(long classNo);
    // The shown class's Enrolled read again from the file (another window enrolled students);
    // the fields being edited stay as they are.
    void reloadCount();
    // A field's Change event.
    void fieldChanged() { RecordChanged = -1; }

    void newClass();
    // True when the class was written.
    bool save();
    void closeOrReopen();
    void deleteClass();
    void empty();
    void refresh();
    void goTo();
    void next();
    void previous();
    // Esc (button, key, close box). True when the window closes.
    bool escape();

    // Leaving the time box: false (after the message, the box emptied) when refused.
    bool leaveTime();
    // A key typed in the day box: "1" to "7" fill it (true: move on); else the message (false).
    bool dayKey(char key);

    // The comment picker.
    void openPicker();                 // double-click on the comment box
    void pickerEnter();                // Enter in the picker (the window then moves on)
    void leavePicker();                // the picker loses the focus
    void deleteAllComments();          // Options: remove every class's comment
    void resetCommentList();           // right click on "Comments"

private:
    enum class Unsaved { GoOn, Stay, Closed };
    Unsaved askUnsaved();
    void rebuildIfMarked();
    void finishClose();
    void fillPicker();
    void step(int delta);
    bool flagsDamaged(const ClassRecord& c) const;
    void repair(long classNo, ClassRecord c);

    RunState& rs_;
    ClassStudents& students_;
    long shown_ = 0;                  // the shown class number (or the new class's number)
    long beforeNew_ = 0;              // the class shown when New was pressed
    ClassRecord record_;              // the shown class as read
    int count_ = 0;                   // the shown Enrolled count
    int displayedComment_ = 0;        // the class's comment index as displayed
    bool pickerOpened_ = false;
    std::optional<int> addedComment_;
    std::string pickerAtDisplay_;
};

}  // namespace quill
