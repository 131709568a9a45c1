/*
 * Changes which classes the shown student attends and carries each change through to the class,
 * the student and the family. add() and drop() open a mode in which a list line is picked, though
 * add() may ask for typed numbers instead; the work is then done by addOne() or dropOne(). Both
 * keep one order: the slot array, the class's enrolment, minutes and tuition, the student's save,
 * then the family. StudentClasses in RecordState holds the count at index 0 and class numbers at 1
 * to 25, with 0 for a free slot. The flags in v_ tell the window which lists and buttons are
 * active, and leaveMode() resets them.
 */
#include "records/StudentSchedule.h"

#include <algorithm>
#include <cctype>

#include "books/ClassRecord.h"
#include "classes/ClassState.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/ClassLines.h"
#include "records/RecordState.h"
#include "records/StudentDisplay.h"
#include "records/Tuition.h"

namespace quill {

namespace {

const std::string NL(NewLine);

// Holds a sum at the limits of a 16-bit field instead of letting it wrap: 40000 becomes 32767.
std::int16_t Clamp16(long v) { return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767)); }

int LeadingNumber(std::string_view text) { return static_cast<int>(WholeVal(text, -32768, 32767)); }

// Characters from..to (counted from 1) of a text, as far as it reaches.
std::string Mid(const std::string& s, std::size_t from, std::size_t to) {
    // A start beyond the end must be caught here, since substr() throws on it. An end beyond the
    // text is harmless: substr() takes what there is.
    if (from > s.size()) return {};
    return s.substr(from - 1, to - from + 1);
}

bool EndsWithStar(const std::string& s) { return !s.empty() && s.back() == '*'; }

}  // namespace

// For "16:4:26" the whole answer gives 16, the piece "4:2" after the first colon gives 4, and "26"
// gives 26. A colon at the very end still adds an entry, read from an empty piece, so the result
// has one more entry than the answer has colons.
std::vector<int> TypedClassNumbers(std::string_view answer) {
    std::vector<int> out;
    out.push_back(LeadingNumber(answer));
    for (std::size_t i = 0; i < answer.size(); ++i)
        if (answer[i] == ':') out.push_back(LeadingNumber(answer.substr(i + 1, 3)));
    return out;
}

std::string TuitionFieldText(Money amount) {
    const std::string two = FormatMoney(amount, "###0.00");
    const std::optional<Money> back = Money::parse(two);
    if (back && *back == amount) return two;
    return FormatMoney(amount, "###0.0000");
}

// Adjusts the stored totals by a difference without looking at the members, so it must run once
// for each class added or dropped. RecountFamily() is the one that rebuilds the totals.
bool FamilyScheduleUpkeep(RunState& rs, int familyNo, int classes, int minutes) {
    if (familyNo <= 0) return false;
    const long rec = FmRecordNum(rs, familyNo);
    if (rec < 1) return false;
    std::optional<FamilyRecord> f = ReadFamily(rs, rec);
    if (!f) return false;
    // The sum is held at 0 before it is clamped: a stored count of 0 with one class dropped stays
    // 0 instead of becoming -1.
    f->FamilyClassCount = Clamp16(std::max<long>(0, f->FamilyClassCount + classes));
    f->WeeklyMinutes = Clamp16(std::max<long>(0, f->WeeklyMinutes + minutes));
    // Must follow the two totals, because the rule reads them from the record. Its result is
    // ignored: the new totals have to be written even when the tuition stays the same.
    ApplyFamilyTuition(rs.TuitionScaleRates, *f);
    return WriteFamily(rs, rec, *f);
}

// Reads each member's record through ReadStudent(), so a change to a member has to be saved before
// this is called.
bool RecountFamily(RunState& rs, int familyNo) {
    if (familyNo <= 0) return false;
    const long rec = FmRecordNum(rs, familyNo);
    if (rec < 1) return false;
    std::optional<FamilyRecord> f = ReadFamily(rs, rec);
    if (!f) return false;
    long classes = 0, minutes = 0;
    for (int k = 1; k <= 5; ++k) {
        const int member = f->MemberSlots[static_cast<std::size_t>(k)];
        // A slot of 0 or less holds no member; later slots are still looked at, so gaps are
        // allowed.
        if (member <= 0) continue;
        const long sr = StRecordNum(rs, member);
        if (sr < 1) continue;
        if (std::optional<StudentRecord> s = ReadStudent(rs, sr)) {
            classes += s->ClassSlots[0];
            minutes += s->WeeklyMinutes;
        }
    }
    f->FamilyClassCount = Clamp16(classes);
    f->WeeklyMinutes = Clamp16(minutes);
    ApplyFamilyTuition(rs.TuitionScaleRates, *f);
    return WriteFamily(rs, rec, *f);
}

StudentSchedule::StudentSchedule(RunState& rs, StudentDisplay& d) : rs_(rs), d_(d) {}

void StudentSchedule::loadClasses() { v_.classList = LoadClasses(rs_); }

// All three must hold: students exist, the record state has a selected line, and the display has
// one too. add() and drop() do nothing otherwise.
bool StudentSchedule::studentShown() const {
    return rs_.StudentCount > 0 && Records(rs_).StudentListIndex >= 0 && d_.view().listIndex >= 0;
}

// Looks at the codes field on the display, not at the record on file.
bool StudentSchedule::tempDeleted() const {
    const std::string& codes = d_.view().shown.Fields[FieldCodes];
    return !codes.empty() && codes[0] == 't';
}

std::string StudentSchedule::nameFirstFirst() const { return FirstNameFirst(Trim(d_.view().shown.Name)); }

void StudentSchedule::tooMany() {
    rs_.ui().beep();
    rs_.ui().message(nameFirstFirst() + NL + "is in the maximum 25 classes.", MsgButtons::OK, MsgIcon::Error,
                     "Adding A Class Problem");
}

// Sets what adding and dropping have in common. The caller then turns on the lists and buttons its
// own mode needs.
void StudentSchedule::enterMode() {
    Records(rs_).PanelMode = 0;
    v_.selectionMode = true;
    v_.scheduleEnabled = false;
    v_.buttonsEnabled = false;
}

// Resets the flags of both modes at once, so it can be called from either of them, or when none is
// active.
void StudentSchedule::leaveMode() {
    Records(rs_).PanelMode = 0;
    v_.selectionMode = false;
    v_.scheduleEnabled = true;
    v_.buttonsEnabled = true;
    v_.classListVisible = false;
    v_.quitVisible = false;
    v_.allVisible = false;
    v_.ClassDropMode = 0;
}

void StudentSchedule::showAgain() { d_.DisplayStudent(d_.view().listIndex); }

// Builds a throwaway record holding just the codes and the two figures that the tuition rule
// reads. When the rule gives no figure, because the tuition is kept or no scale is on, the field
// keeps its text.
void StudentSchedule::setTuitionField(int classes, int minutes) {
    // The rule on the student as it will be saved: the keep mark is in the codes field.
    StudentRecord s;
    s.StudentCodes = d_.view().shown.Fields[FieldCodes];
    s.ClassSlots[0] = Clamp16(classes);
    s.WeeklyMinutes = Clamp16(minutes);
    Money t;
    if (StudentTuitionByRule(rs_.TuitionScaleRates, s, t)) d_.view().shown.Fields[FieldTuition] = TuitionFieldText(t);
}

void StudentSchedule::add() {
    // refresh() reloads the class list before it is offered for picking; clearing the flag spares
    // the next add this long pass.
    if (rs_.ClassListOrderChanged) {
        refresh();
        rs_.ClassListOrderChanged = false;
    }
    RecordState& r = Records(rs_);
    if (r.StudentClasses[0] >= 25) return tooMany();
    if (!studentShown() || tempDeleted()) return;
    // A setting of 1 asks for typed numbers. With any other value the class list is opened and
    // nothing is added until pickClass() runs.
    if (rs_.settingNumber(Setting::AddStudentToClassMethod) != 1) {
        enterMode();
        v_.quitVisible = true;
        v_.classListVisible = true;
        return;
    }
    // The alternate method: class numbers typed.
    const std::optional<std::string> answer = rs_.ui().inputBox(
        "Enter the number of the class in which you want to put" + NL + nameFirstFirst() + "." + NL + NL +
            "To add the student to more than one class, separate each class with a colon like this: [16:4:26]" + NL +
            NL + "In the above example, Quillastep will add a student to Class 16, Class 4, and Class 26.",
        "Add What Class(es)?");
    if (!answer || answer->empty()) return;
    const std::vector<int> entries = TypedClassNumbers(*answer);
    // Tested before the first class is added, so an answer that is too long changes nothing: 23
    // classes held and 3 typed make 26 and are refused.
    if (r.StudentClasses[0] + static_cast<long>(entries.size()) > 25)
        return ShowEntryProblem(rs_, "You are adding this student to too many classes.");
    // Each number is checked and added before the next one is looked at. With "16:4:999" and no
    // Class 999, Classes 16 and 4 are already saved when the message appears.
    for (int c : entries) {
        if (c < 1 || c > rs_.ClassCount) return ShowEntryProblem(rs_, "You entered a class that does not exist.");
        const std::vector<ClassRecord>& classes = LoadedClasses(rs_);
        // The count passed above does not bound the loaded vector, so its own size is tested
        // before it is indexed with c - 1.
        if (c > static_cast<int>(classes.size())) return ShowEntryProblem(rs_, "You entered a class that does not exist.");
        const ClassRecord& k = classes[static_cast<std::size_t>(c - 1)];
        if (k.isDeleted() || k.isClosed()) {
            rs_.ui().beep();
            rs_.ui().message("Sorry, Class  " + std::to_string(c) + (k.isDeleted() ? " has been deleted." : " is CLOSED."),
                             MsgButtons::OK, MsgIcon::Warning, "Class Selection Problem");
            return;
        }
        // The search skips index 0, which is the count: a student with three classes would
        // otherwise seem to be in Class 3. It also catches a number typed twice, since addOne()
        // has filled the slot by then.
        if (std::find(r.StudentClasses.begin() + 1, r.StudentClasses.end(), c) != r.StudentClasses.end()) {
            rs_.ui().beep();
            rs_.ui().message(nameFirstFirst() + NL + "is already in Class " + std::to_string(c) + ".", MsgButtons::OK,
                             MsgIcon::Warning, "Class Selection Problem");
            return;
        }
        addOne(c, nullptr);
        loadClasses();
        leaveMode();
        showAgain();
    }
}

// Expects the caller to have checked that a slot is free and that the student is not yet in the
// class. A null `comment` means the caller does not want the class's comment.
void StudentSchedule::addOne(int c, std::string* comment) {
    RecordState& r = Records(rs_);
    // 3. The first empty slot.
    for (std::size_t k = 1; k <= 25; ++k)
        if (r.StudentClasses[k] == 0) {
            r.StudentClasses[k] = static_cast<std::int16_t>(c);
            break;
        }
    ++r.StudentClasses[0];
    // 4. The class's enrolment count.
    std::vector<ClassRecord>& classes = LoadedClasses(rs_);
    // Stays 0 when the class is not in the loaded list; the student and family then gain a class
    // but no minutes.
    int minutes = 0;
    if (c >= 1 && c <= static_cast<int>(classes.size())) {
        ClassRecord& k = classes[static_cast<std::size_t>(c - 1)];
        k.Enrolled = Clamp16(k.Enrolled + 1);
        minutes = k.length();
        const int ci = k.commentIndex();
        // The index is tested before use, as a class may have none in the range 1 to 250;
        // `comment` then stays as the caller passed it.
        if (comment && ci >= 1 && ci <= 250) {
            *comment = ClassData(rs_).ClassComments[static_cast<std::size_t>(ci)];
            if (comment->rfind("Scro", 0) == 0) comment->clear();
        }
        // The class is marked first, then written back, so the new enrolment is on file before the
        // student is saved.
        MarkClassChanged(rs_, c);
        WriteBackClasses(rs_);
    }
    // 5. to 7. Minutes, tuition, the student saved.
    rs_.ui().setBusy(true);
    r.RecordChanged = -1;
    const int m = r.StudentMinutes + minutes;
    // The tuition is worked out from the new totals, and both it and the minutes are set before
    // save(). For 90 minutes held and a class of 45, the rule sees 135.
    setTuitionField(r.StudentClasses[0], m);
    r.StudentMinutes = m;
    d_.save();
    // 8. The family.
    FamilyScheduleUpkeep(rs_, static_cast<int>(Val(d_.view().shown.FamilyNumberCaption)), 1, minutes);
    rs_.ui().setBusy(false);
    // 9.
    showAgain();
}

// The row is only a position in the list; the class number comes from the line's text. A student
// who already has 25 classes leaves selection mode, while the refusals further down keep it open.
void StudentSchedule::pickClass(int row) {
    if (row < 0 || row >= static_cast<int>(v_.classList.size())) return;
    RecordState& r = Records(rs_);
    // 1.
    if (r.StudentClasses[0] >= 25) {
        tooMany();
        loadClasses();
        leaveMode();
        showAgain();
        return;
    }
    // 2.
    const std::string line = v_.classList[static_cast<std::size_t>(row)];
    const int c = LeadingNumber(line);
    // Tells why a line can't be taken and leaves the mode on, so that another line can be picked.
    auto refuse = [this](const std::string& text) {
        rs_.ui().beep();
        rs_.ui().message(text, MsgButtons::OK, MsgIcon::Warning, "Class Selection Problem");
    };
    // The state of a class is read from its line: the word "Deleted" anywhere, or a star as the
    // very last character for a closed class.
    if (line.find("Deleted") != std::string::npos) return refuse("Sorry, this class has been deleted.");
    if (EndsWithStar(line)) return refuse("Sorry, this Class is CLOSED.");
    if (std::find(r.StudentClasses.begin() + 1, r.StudentClasses.end(), c) != r.StudentClasses.end())
        return refuse(nameFirstFirst() + NL + "is already in Class " + std::to_string(c) + ".");
    // 3. to 9.
    std::string comment;
    addOne(c, &comment);
    // 10.
    const std::string text = c >= 1 && c <= ClassState::MaxClassNumber
                                 ? Trim(Mid(ClassData(rs_).ClassListText[static_cast<std::size_t>(c)], 4, 34))
                                 : std::string();
    const int more = rs_.ui().message(text + NL + "has been added to " + nameFirstFirst() + "'s schedule." + NL + NL +
                                          "(" + Trim(comment) + ")" + NL + NL + "Do you want to add another class?",
                                      MsgButtons::YesNo, MsgIcon::None, "Add Another Class?");
    // Yes keeps the mode and the list open for the next pick. Any other answer reloads the list
    // and ends the mode.
    if (more == AnsYes) return;
    loadClasses();
    leaveMode();
    showAgain();
}

void StudentSchedule::enterOnClass(int row) {
    if (row < 0 || row >= static_cast<int>(v_.classList.size())) return;
    const std::string& line = v_.classList[static_cast<std::size_t>(row)];
    // Shows columns 23 to 35 ahead of columns 5 to 22, each trimmed of its padding.
    const int a = rs_.ui().message("Add " + Trim(Mid(line, 23, 35)) + ", " + Trim(Mid(line, 5, 22)) + ", to " +
                                       nameFirstFirst() + "'s schedule?",
                                   MsgButtons::YesNo, MsgIcon::None, "Add A Class", 2);
    if (a != AnsYes) {
        leaveMode();
        showAgain();
        return;
    }
    // The full and duplicate checks are left to pickClass(), so they come after the question has
    // been answered with Yes.
    pickClass(row);
}

// Drops nothing itself: it sets ClassDropMode to 1, without which the schedule picks and dropAll()
// return at once.
void StudentSchedule::drop() {
    if (!studentShown() || tempDeleted()) return;
    if (Records(rs_).StudentClasses[0] <= 0) return rs_.ui().beep();
    enterMode();
    v_.allVisible = true;
    v_.quitVisible = true;
    // enterMode() has just disabled the schedule, but here it is the list to pick from.
    v_.scheduleEnabled = true;
    v_.ClassDropMode = 1;
}

// Returns true only when the class was removed and the later steps were run; a failed save or
// family write does not change that result.
bool StudentSchedule::dropOne(int c) {
    RecordState& r = Records(rs_);
    // 2.
    std::size_t slot = 0;
    // A free slot holds 0, so the test for c != 0 keeps a line without a class number from
    // matching one.
    for (std::size_t k = 1; k <= 25; ++k)
        if (r.StudentClasses[k] == c && c != 0) {
            slot = k;
            break;
        }
    if (slot == 0) {
        rs_.ui().message("Quillastep has detected a problem with the array containing this student's classes.  You will "
                         "not be able to delete the selected class from the schedule." +
                             NL + NL +
                             "To correct the problem, you will need to use the Delete ALL Classes operation to clear the "
                             "array.  Then, add the student to any classes that were deleted through this error." +
                             NL + NL + "We apologize for this inconvenience.",
                         MsgButtons::OK, MsgIcon::Error, "Data File Problem");
        leaveMode();
        rs_.ui().beep();
        showAgain();
        return false;
    }
    if (r.StudentClasses[0] <= 0) {
        rs_.ui().beep();
        return false;
    }
    // 3.
    for (std::size_t k = slot; k < 25; ++k) r.StudentClasses[k] = r.StudentClasses[k + 1];
    // The classes behind the dropped one have moved up a place, which leaves the last slot doubled
    // when all 25 were in use. Dropping 4 from 16, 4, 26 gives 16, 26, 0.
    r.StudentClasses[25] = 0;
    --r.StudentClasses[0];
    // 4.
    std::vector<ClassRecord>& classes = LoadedClasses(rs_);
    int minutes = 0;
    if (c >= 1 && c <= static_cast<int>(classes.size())) {
        ClassRecord& k = classes[static_cast<std::size_t>(c - 1)];
        // Enrolment stops at 0 even when the stored count was already too low.
        k.Enrolled = Clamp16(std::max(0, k.Enrolled - 1));
        minutes = k.length();
        MarkClassChanged(rs_, c);
        WriteBackClasses(rs_);
    }
    loadClasses();
    r.RecordChanged = -1;
    leaveMode();
    // 5. and 6.
    const int m = std::max(0, r.StudentMinutes - minutes);
    // The minutes are held at 0 or more, since the class's present length may exceed the total
    // stored for the student. With 30 stored and a class of 45 the rule sees 0, not -15.
    setTuitionField(r.StudentClasses[0], m);
    r.StudentMinutes = m;
    d_.save();
    // 7.
    FamilyScheduleUpkeep(rs_, static_cast<int>(Val(d_.view().shown.FamilyNumberCaption)), -1, -minutes);
    // 8.
    showAgain();
    return true;
}

void StudentSchedule::pickScheduleLine(int row) {
    if (v_.ClassDropMode != 1) return;
    const std::vector<std::string>& lines = d_.view().schedule;
    if (row < 0 || row >= static_cast<int>(lines.size())) return;
    // Cleared before the drop, so a second double-click does not drop another class.
    v_.ClassDropMode = 0;
    dropOne(LeadingNumber(lines[static_cast<std::size_t>(row)]));
}

void StudentSchedule::enterOnScheduleLine(int row) {
    if (v_.ClassDropMode != 1) return;
    const std::vector<std::string>& lines = d_.view().schedule;
    if (row < 0 || row >= static_cast<int>(lines.size())) return;
    v_.ClassDropMode = 0;
    if (Records(rs_).StudentClasses[0] <= 0) return rs_.ui().beep();
    const std::string line = lines[static_cast<std::size_t>(row)];
    const int a = rs_.ui().message("Drop " + Trim(Mid(line, 23, 35)) + ", " + Trim(Mid(line, 5, 22)) + ", from " +
                                       nameFirstFirst() + "'s schedule?",
                                   MsgButtons::YesNo, MsgIcon::None, "Drop A Class", 2);
    // Declining ends drop mode altogether; a new drop has to start from drop().
    if (a != AnsYes) {
        leaveMode();
        showAgain();
        return;
    }
    dropOne(LeadingNumber(line));
}

void StudentSchedule::dropAll() {
    if (v_.ClassDropMode != 1) return;
    // 1.
    const int a = rs_.ui().message("Drop " + nameFirstFirst() + " from ALL classes?", MsgButtons::YesNo,
                                   MsgIcon::Question, "Drop All Classes?");
    // Declining goes through quit(), which also saves and redisplays the student.
    if (a != AnsYes) return quit();
    // 2.
    v_.ClassDropMode = 0;
    RecordState& r = Records(rs_);
    if (r.StudentClasses[0] <= 0) return rs_.ui().beep();
    // 3.
    std::vector<ClassRecord>& classes = LoadedClasses(rs_);
    // Walks all 25 slots whatever the count says, so a number standing behind a gap is taken off
    // its class too. Numbers outside the loaded classes are passed over.
    for (std::size_t k = 1; k <= 25; ++k) {
        const int c = r.StudentClasses[k];
        if (c >= 1 && c <= static_cast<int>(classes.size())) {
            ClassRecord& rec = classes[static_cast<std::size_t>(c - 1)];
            rec.Enrolled = Clamp16(std::max(0, rec.Enrolled - 1));
            MarkClassChanged(rs_, c);
        }
    }
    WriteBackClasses(rs_);
    // Clears the count at index 0 together with the slots.
    r.StudentClasses.fill(0);
    // 4. and 5. The tuition follows the rule (0 classes, 0 minutes) unless it is kept.
    r.RecordChanged = -1;
    leaveMode();
    setTuitionField(0, 0);
    r.StudentMinutes = 0;
    // Has to come before the family's recount, which reads the members' saved records and would
    // otherwise count the dropped classes again.
    d_.save();
    // 6.
    RecountFamily(rs_, static_cast<int>(Val(d_.view().shown.FamilyNumberCaption)));
    // 7.
    loadClasses();
    showAgain();
}

void StudentSchedule::quit() {
    // The changed mark is down while the mode is left and the list reloaded, then raised for the
    // save that follows.
    Records(rs_).RecordChanged = 0;
    leaveMode();
    loadClasses();
    Records(rs_).RecordChanged = -1;
    d_.save();
    showAgain();
}

bool StudentSchedule::escape() {
    // Tested before the Quit button, because both are visible while a class is being added. Drop
    // mode shows Quit without the class list and so reaches the second test.
    if (v_.classListVisible) {
        Records(rs_).RecordChanged = -1;
        leaveMode();
        d_.save();
        showAgain();
        return true;
    }
    if (v_.quitVisible) quit();
    return false;
}

void StudentSchedule::refresh() {
    if (rs_.StudentCount == 0) return ShowNoStudents(rs_);
    loadClasses();
    rs_.ui().setBusy(true);
    // Saves once with the changed mark as it stands and once with it raised, both before the
    // recomputation, so that the pass works from the student's latest figures.
    d_.save();
    Records(rs_).RecordChanged = -1;
    d_.save();
    RecomputeAllTuition(rs_);
    rs_.ui().beep();
    rs_.ui().setBusy(false);
    // The shown student with the figures just recomputed.
    showAgain();
    d_.view().panels[1].text = rs_.ActiveYear + "  |  Location " + std::to_string(rs_.ActiveLocation);
    rs_.ui().beep();
}

void StudentSchedule::switchMethod() {
    const bool alternate = rs_.settingNumber(Setting::AddStudentToClassMethod) != 0;
    const std::string x = alternate ? "the alternate method" : "the default method";
    const std::string y = alternate ? "the default method" : "the alternate method";
    const int a = rs_.ui().message("The current method is " + x + "." + NL + NL + "Do you wish to change to " + y + "?",
                                   MsgButtons::YesNo, MsgIcon::None, "Add A Class Method");
    if (a != AnsYes) return;
    // Flips between "0", the class list, and "1", typed numbers. The setting is written out at
    // once, and add() reads it afresh on its next call.
    rs_.setting(Setting::AddStudentToClassMethod) = rs_.settingNumber(Setting::AddStudentToClassMethod) == 0 ? "1" : "0";
    WriteMainConfig(rs_);
}

}  // namespace quill
