#pragma once
// The class schedule of the Student Record Display: adding classes (picked in the class list,
// or typed as "16:4:26"), dropping one or all, the class-selection and drop modes, Refresh and
// the adding method. Every edit is written at once: the class's Enrolled in CLASS.DAT, the
// student (SaveCurrentStudent) with its minutes and tuition, and its family's class count,
// minutes and tuition. The tuition rule honours the keep marks in every edit: a tuition typed
// by hand is never overwritten.
//
//   StudentSchedule s(rs, display);
//   s.add();            // default method: class-selection mode, the class list shown
//   s.pickClass(row);   // a double-click in the class list
#include <string>
#include <string_view>
#include <vector>

#include "common/Money.h"

namespace quill {

struct RunState;
class StudentDisplay;

// The class numbers of a typed answer: the leading number of the answer, then for every ":"
// the leading number of the three characters after it ("16:4:26" gives 16, 4, 26).
std::vector<int> TypedClassNumbers(std::string_view answer);

// The tuition field's text for an amount: "###0.00", or with four decimals when the amount
// has ten-thousandths (so that the saved value is the computed one).
std::string TuitionFieldText(Money amount);

// A family member's schedule changed by `classes` classes and `minutes` minutes: the family's
// FamilyClassCount and WeeklyMinutes follow (never below 0) and, unless the family keeps its
// tuition, its FamilyTuition by the rule; written at once. False when the family is not on
// file (nothing is done) or could not be written.
bool FamilyScheduleUpkeep(RunState& rs, int familyNo, int classes, int minutes);
// The family's FamilyClassCount and WeeklyMinutes recounted from its members' saved records
// (a member not on file adds nothing), then its tuition by the rule unless it keeps it;
// written. False when the family is not on file or could not be written.
bool RecountFamily(RunState& rs, int familyNo);

// What the window shows of the schedule commands.
struct ScheduleView {
    bool selectionMode = false;        // name list, fields, menus disabled; Add and Drop hidden; Label7 shown
    bool classListVisible = false;     // lstClasses
    bool quitVisible = false;          // "&Quit"
    bool allVisible = false;           // "&All"
    bool scheduleEnabled = true;       // lstSchedule
    bool buttonsEnabled = true;        // the button bar cmdMenu
    int ClassDropMode = 0;             // 1 while a class to drop is awaited
    std::vector<std::string> classList;   // lstClasses
};

class StudentSchedule {
public:
    StudentSchedule(RunState& rs, StudentDisplay& d);

    ScheduleView& view() { return v_; }
    const ScheduleView& view() const { return v_; }

    // LoadClasses: the per-class tables and the class list rebuilt.
    void loadClasses();

    // "&+ Add": the default method enters class-selection mode, the alternate one asks for
    // class numbers.
    void add();
    // A double-click on line `row` of the class list (class-selection mode).
    void pickClass(int row);
    // Enter on line `row` of the class list: asks first.
    void enterOnClass(int row);
    // "&- Drop": drop mode.
    void drop();
    // A double-click on line `row` of the schedule (drop mode).
    void pickScheduleLine(int row);
    // Enter on line `row` of the schedule (drop mode): asks first.
    void enterOnScheduleLine(int row);
    // "&All" (drop mode).
    void dropAll();
    // "&Quit".
    void quit();
    // Esc: true when it only left class selection (the window stays); otherwise Quit has run
    // when it was showing and the window is to go to the main window.
    bool escape();
    // "&Refresh": every student's and family's minutes and tuition recomputed, the student
    // shown again.
    void refresh();
    // Options "Adding A Student to A Class (&Method of)".
    void switchMethod();

private:
    bool studentShown() const;
    bool tempDeleted() const;
    std::string nameFirstFirst() const;
    void tooMany();
    void enterMode();
    void leaveMode();
    void showAgain();
    // The class added to / dropped from the shown student with everything that follows it;
    // the minutes of the class returned through `minutes`, its comment through `comment`.
    void addOne(int c, std::string* comment);
    bool dropOne(int c);
    void setTuitionField(int classes, int minutes);

    RunState& rs_;
    StudentDisplay& d_;
    ScheduleView v_;
};

}  // namespace quill
