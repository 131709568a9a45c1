/*
 * Runs the class entry window: shows one class at a time, checks and saves what was typed, and
 * handles new, closed, emptied and deleted classes and the comment picker. display() fills `entry`
 * from the file and keeps the stored record in record_ and its number in shown_; save() builds a
 * fresh record from `entry`, writes it at shown_ and displays it again. RecordChanged is 0 for no
 * change, 2 for a changed comment and -1 for other class data, and askUnsaved() must be passed
 * before moving to another class. ChangesMarker notes that derived figures need rebuilding, which
 * happens on the way out.
 */
#include "classes/ClassEditing.h"

#include <algorithm>
#include <cctype>

#include "books/AttendanceRecord.h"
#include "classes/ClassComments.h"
#include "classes/ClassState.h"
#include "common/Money.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace ClassTexts {
std::string TimeFormText() {
    return JoinLines({"The CORRECT FORM for entering class times is:  9:00A-10:15   or   11:30A-1:00   or   "
                      "2:00P-3:00  or    6:15P-7:45.",
                      "", "See Page 4-2."});
}
std::string DayKeysText() {
    return JoinLines({"Press:  1 for Mon   2 for Tue   3 for Wed   4 for Thu",
                      "              5 for Fri     6 for Sat    7 for Sun"});
}
std::string CommentsFullText() {
    return JoinLines({"The list of class comments is full: it holds 251 comments.",
                      "", "Pick one of the comments on the list, or remove the comments you no longer need",
                      "with a right click on \"Comments\"."});
}
}  // namespace ClassTexts

bool ClassTimeIsValid(std::string_view time) {
    // Ten characters is the shortest form accepted, as in "2:00P-3:00".
    if (time.size() <= 9) return false;
    if (time.find("A-") == std::string_view::npos && time.find("P-") == std::string_view::npos) return false;
    const double hour = Val(time);
    if (hour < 1 || hour > 12) return false;
    // Letters and the digits 6 to 9 sort above '5', so "2:00P-3:00P" is refused for its last
    // letter. Compared as unsigned so that characters from 128 up also count as above '5' where
    // char is signed.
    return static_cast<unsigned char>(time.back()) <= static_cast<unsigned char>('5');
}

std::string DayForKey(char key) {
    static const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Monday is 1 here and Sunday 7, unlike the date code, where Sunday is 1. Another key gives an
    // empty string, which dayKey() takes as a refusal.
    if (key >= '1' && key <= '7') return names[key - '1'];
    return {};
}

namespace {

// Str() of a whole number: a leading blank for a value from 0 up.
std::string StrNum(long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

std::string ChangedText(bool comments) {
    return JoinLines({comments ? "The Class Comments have changed since you originally displayed that data."
                               : "Some of this class data has changed since you displayed it.",
                      "", "Do you want to Save the new data?  If so, click Yes, then click Save on the Menu Bar."});
}

}  // namespace

ClassEditor::ClassEditor(RunState& rs, ClassStudents& students) : rs_(rs), students_(students) {}

void ClassEditor::fillPicker() {
    Picker.clear();
    // Unused positions of the fixed array are empty and are left out. The default comment of one
    // blank is not empty, so it stays as the first entry.
    for (const auto& c : ClassData(rs_).ClassComments)
        if (!c.empty()) Picker.push_back(c);
}

void ClassEditor::load() {
    // The order matters: the picker is filled from the state that LoadClassComments() has just
    // renewed, and the count decides whether there is a class 1 to show.
    LoadClassComments(rs_);
    fillPicker();
    CountClasses(rs_);
    buttons = ClassButtons{};
    buttons.Empty = false;
    if (rs_.ClassCount > 0) {
        buttons.Delete = true;
        display(1);
    } else {
        buttons.Save = false;
        buttons.Delete = false;
        PickerText = Picker.empty() ? std::string() : Picker[0];
        PickerIndex = Picker.empty() ? -1 : 0;
        pickerAtDisplay_ = PickerText;
    }
    RecordChanged = 0;
}

bool ClassEditor::flagsDamaged(const ClassRecord& c) const {
    // Padded to ten so that the fixed positions can be read even from a short field. Characters 1
    // to 3 hold the length and 4 to 8 the amount: in "006045.00" these are "060" and "45.00".
    const std::string f = PadField(c.ClassFlags, 10);
    for (int i = 1; i <= 3; ++i)
        if (!std::isdigit(static_cast<unsigned char>(f[static_cast<std::size_t>(i)]))) return true;
    // Leading blanks are allowed, so " 5.00" passes. Only the first character after them is
    // tested.
    const std::string amount = LTrim(f.substr(4, 5));
    return amount.empty() || !(std::isdigit(static_cast<unsigned char>(amount[0])) || amount[0] == '.');
}

void ClassEditor::reloadCount() {
    // A new entry has no stored record yet, and shown_ is 0 when the window is empty.
    if (NewEntry || shown_ < 1) return;
    const std::optional<ClassRecord> c = ReadClass(rs_, shown_);
    if (!c) return;
    // Both copies are set, because save() writes count_ while deleteClass() writes record_. What
    // the user has typed stays as it is.
    record_.Enrolled = c->Enrolled;
    count_ = c->Enrolled;
    CountCaption = StrNum(count_) + (c->isClosed() ? "*" : "");
    buttons.Empty = count_ > 0;
}

void ClassEditor::display(long classNo) {
    // 1. The picker closed, the comment box empty, the picker back at its first entry.
    PickerVisible = false;
    entry.Comments.clear();
    PickerText = Picker.empty() ? std::string() : Picker[0];
    PickerIndex = Picker.empty() ? -1 : 0;
    // The text the picker starts with is kept, so that pickerEnter() and leavePicker() can tell
    // whether it was changed.
    pickerAtDisplay_ = PickerText;
    pickerOpened_ = false;
    addedComment_.reset();

    // 2. The record.
    const std::vector<ClassRecord> all = ReadAllClasses(rs_);
    // A number outside the file leaves the class shown before in place, though the comment box and
    // picker have been reset by now.
    if (classNo < 1 || classNo > static_cast<long>(all.size())) return;
    shown_ = classNo;
    record_ = all[static_cast<std::size_t>(classNo - 1)];
    // Tested before the length and amount are taken from the flags. repair() ends by leaving the
    // window, so nothing more is filled in here.
    if (flagsDamaged(record_)) {
        repair(classNo, record_);
        return;
    }
    const ClassRecord& c = record_;
    ClassNumberCaption = c.ClassNumber;
    entry.Day = c.ClassDay;
    entry.Time = Trim(c.ClassTime);
    entry.Description = RTrim(c.Description);
    entry.Teacher = RTrim(c.Teacher);
    entry.Studio = c.roomCode();
    entry.Length = PadField(c.ClassFlags, 10).substr(1, 3);
    entry.Amount = FormatMoney(c.amount(), "#0.00");
    count_ = c.Enrolled;
    CountCaption = StrNum(count_) + (c.isClosed() ? "*" : "");

    // 3.
    buttons.New = buttons.Delete = buttons.Save = true;
    buttons.Empty = count_ > 0;
    RecordChanged = 0;

    // 4. The comment.
    const int idx = c.commentIndex();
    if (idx == 0) {
        entry.Comments = Picker.empty() ? std::string() : Picker[0];
        displayedComment_ = 0;
    } else {
        // An index past the end of the picker shows no comment, but displayedComment_ still keeps
        // it, so a save without opening the picker starts from the stored index and not from the
        // text shown.
        entry.Comments = idx < static_cast<int>(Picker.size()) ? Picker[static_cast<std::size_t>(idx)] : std::string();
        displayedComment_ = idx;
    }

    // 5. The number of classes in use.
    const auto used = std::count_if(all.begin(), all.end(), [](const ClassRecord& r) { return !r.isDeleted(); });
    // Deleted classes keep their place in the file but are not counted: ten records with two
    // deleted give "8 Classes".
    ClassesCaption = std::to_string(used) + " Classes";
}

// A record whose flags can't be read: say so, then repair it whatever the answer (the question
// only warns), say it was fixed, and leave as Esc does.
void ClassEditor::repair(long classNo, ClassRecord c) {
    Ui& ui = rs_.ui();
    const std::string n = std::to_string(classNo);
    ui.beep();
    ui.message("The system has detected Error 13 Type mismatch.", MsgButtons::OK, MsgIcon::Error, "Class Data Error");
    rs_.Answer = ui.message(JoinLines({"There appears to be a serious problem with some data in Class " + n + ".", "",
                                       "Quillastep will attempt to fix the problem"}),
                            MsgButtons::YesNo, MsgIcon::Question, "Class Data Problem");
    // The length 10 is given because the text ends in a zero character, which a plain C string
    // would lose. The digits pass flagsDamaged() at the next display, with length 000 and amount
    // 0; the old length, amount and comment are gone.
    c.ClassFlags = std::string("000000000\0", 10);
    if (!WriteClass(rs_, classNo, c)) {
        ShowSystemError(rs_, 75, "Path/File access error");
    } else {
        ui.beep();
        ui.message("Quillastep has fixed the problem, but you should look closely at the data for Class " + n +
                       " and make any necessary changes at once.",
                   MsgButtons::OK, MsgIcon::Warning, "Class Data Problem");
    }
    buttons = ClassButtons{};
    buttons.Empty = true;
    // Cleared before escape(), which would otherwise ask about unsaved data.
    RecordChanged = 0;
    ui.beep();
    escape();
}

void ClassEditor::newClass() {
    entry.Day.clear();
    entry.Time.clear();
    entry.Teacher.clear();
    entry.Description.clear();
    entry.Studio.clear();
    count_ = 0;
    // escape() goes back to this class when the new entry is given up.
    beforeNew_ = shown_;
    const std::vector<ClassRecord> all = ReadAllClasses(rs_);
    // The first record with number 0 is used again; without one the class goes after the last. Of
    // five records with the third at 0 the new class becomes 3, and with none at 0 it becomes 6.
    // Nothing is written until save().
    long k = static_cast<long>(all.size()) + 1;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].number() == 0) {
            k = static_cast<long>(i + 1);
            break;
        }
    shown_ = k;
    // A blank record, so that nothing of the class shown before gets into the new one.
    record_ = ClassRecord{};
    displayedComment_ = 0;
    ClassNumberCaption = std::to_string(k);
    CountCaption = " 0";
    buttons.Empty = buttons.Close = buttons.GoTo = buttons.New = buttons.Previous = buttons.Delete = buttons.Next =
        buttons.Lists = buttons.Options = false;
    buttons.Save = true;
    entry.Length = "000";
    entry.Amount.clear();
    NewEntry = true;
}

bool ClassEditor::save() {
    Ui& ui = rs_.ui();
    const char* title = ClassTexts::EntryTitle;
    // 1.
    if (RecordChanged == 0) {
        ui.beep();
        ui.message("Quillastep detected no class database changes to Save.", MsgButtons::OK, MsgIcon::Information,
                   "Classes");
        return false;
    }
    // 2.
    if (PickerText != entry.Comments) RecordChanged = 2;
    // With the picker never opened the comment was not touched, so the change counts as class
    // data. If a check below stops the save, this value picks the wording of the question in
    // askUnsaved().
    if (!pickerOpened_) RecordChanged = -1;
    // 3. The amount.
    double amount = Val(entry.Amount);
    if (amount > 200) {
        rs_.Answer = ui.message(JoinLines({"The amount seems too high.  Are you certain that the tuition",
                                           "for the class is " + FormatNumber(amount, "General Number") + "?"}),
                                MsgButtons::YesNo, MsgIcon::Question, "Class Tuition Amount");
        // No empties the amount and the save goes on with 0; it does not stop here.
        if (rs_.Answer == AnsNo) {
            entry.Amount.clear();
            amount = 0;
        }
    }
    // 4. - 6. The required fields and the length.
    if (entry.Day.empty() || entry.Time.empty() || entry.Description.empty() || entry.Teacher.empty() ||
        entry.Studio.empty()) {
        ui.beep();
        ui.message(JoinLines({"You must make an entry in EACH of the first five fields",
                              "(Day, Time, Description, Teacher and Room)."}),
                   MsgButtons::OK, MsgIcon::Warning, title);
        return false;
    }
    const double length = Val(entry.Length);
    if (length < 1) {
        ui.beep();
        ui.message("You have no entry in the Length field.  Enter the number of minutes this class meets.",
                   MsgButtons::OK, MsgIcon::Warning, title);
        return false;
    }
    // Lengths from 15 to 180 pass without a question. For 12 or 200 the user may insist with Yes,
    // while a length below 1 has already been refused above.
    if (length < 15 || length > 180) {
        ui.beep();
        rs_.Answer =
            ui.message("Are you certain that the Class length is correct?", MsgButtons::YesNo, MsgIcon::Question, title);
        if (rs_.Answer == AnsNo) {
            ui.beep();
            ui.message("Please enter the correct length of time this class meets.", MsgButtons::OK, MsgIcon::None,
                       "Entering Classes");
            return false;
        }
    }
    // 7.
    ChangesMarker = true;
    ui.beep();
    ui.beep();

    // 8. The record.
    ClassRecord c;
    // The record starts blank and is filled from the entry. Only the first character of the sort
    // key, the closed mark, the number of students and an untouched comment index carry over from
    // the class as displayed.
    c.ClassNumber = ClassNumberText(static_cast<int>(shown_));
    const char keep = NewEntry || record_.SortKey.empty() ? '0' : record_.SortKey[0];
    c.SortKey = MakeSortKey(entry.Day, Trim(entry.Time), keep);
    c.ClassTime = StoredClassTime(entry.Time);
    c.ClassDay = entry.Day;
    c.Description = entry.Description;
    c.Teacher = entry.Teacher;
    c.Room = "Studio " + entry.Studio;
    c.Enrolled = static_cast<std::int16_t>(NewEntry ? 0 : count_);
    // Taken from record_, not from the window, which is why closeOrReopen() turns it over there
    // before it calls save().
    c.setClosed(!NewEntry && record_.isClosed());
    c.setLength(static_cast<int>(length));
    c.setAmount(Money::fromDouble(amount).roundToCents());

    // 9. The comment index.
    int idx = displayedComment_;
    if (pickerOpened_) {
        if (addedComment_) idx = *addedComment_;
        else if (entry.Comments.empty()) idx = 0;
        else if (std::find(Picker.begin(), Picker.end(), entry.Comments) != Picker.end()) idx = std::max(PickerIndex, 0);
        else idx = 0;
    }
    // The list is read again so that the index is tested against what the file holds now. With
    // four comments the last valid index is 3, and 4 falls back to 0.
    LoadClassComments(rs_);
    if (idx > ClassData(rs_).ClassCommentCount - 1) idx = 0;
    c.setCommentIndex(idx);

    // 10. Written at the class number.
    if (!WriteClass(rs_, shown_, c)) {
        ShowSystemError(rs_, 75, "Path/File access error");
        return false;
    }
    // Cleared only after the write has worked, so a failure leaves the typed data in the window.
    entry = ClassEntry{};
    RecordChanged = 0;
    ShowOperationCompleted(rs_);
    buttons = ClassButtons{};
    // 11. A new class gets its blank attendance record.
    if (NewEntry) {
        // The number may have belonged to a deleted class, so a blank record is written over
        // whatever attendance stood there. If that fails the error is shown, but the class itself
        // stays saved.
        if (!WriteBlankAttendance(rs_, shown_)) ShowSystemError(rs_, 75, "Path/File access error");
        NewEntry = false;
    }
    CountClasses(rs_);
    // Reading the class back brings record_, count_ and the buttons in line with the file.
    if (rs_.ClassCount > 0) display(shown_);
    return true;
}

void ClassEditor::closeOrReopen() {
    if (rs_.ClassCount <= 0) {
        rs_.ui().beep();
        return;
    }
    rs_.ui().message(JoinLines({"If this class is currently Open, it will now be CLOSED.", "",
                                "If this class is currently Closed, it will now be OPEN.", "",
                                "A class which is closed has an asterisk (*) after the number of students currently "
                                "registered."}),
                     MsgButtons::OK, MsgIcon::Information, "Closing & ReOpening A Class . . .");
    // save() turns away a RecordChanged of 0, so the change is marked here. The whole entry is
    // saved along with the mark, and its checks apply.
    RecordChanged = -1;
    ChangesMarker = true;
    // The asterisk in the caption tells the present state: " 12" has none, so the class gets
    // closed, and " 12*" gets opened.
    record_.setClosed(CountCaption.find('*') == std::string::npos);
    save();
}

void ClassEditor::deleteClass() {
    Ui& ui = rs_.ui();
    // A class with students is refused, so that no student is left registered in a deleted class.
    if (count_ > 0) {
        ui.beep();
        ui.message("There are " + StrNum(count_) +
                       " Students in this class.  You must first empty this class of students before Quillastep can "
                       "delete the class!",
                   MsgButtons::OK, MsgIcon::Warning, "Class Deletion Error");
    } else {
        const int number = static_cast<int>(Val(ClassNumberCaption));
        // An empty number caption means that no class is shown, and then no question is asked.
        if (number > 0) {
            ui.beep();
            rs_.Answer = ui.message("Ok to Delete Class " + StrNum(number) + "?", MsgButtons::YesNo,
                                    MsgIcon::Question, "Delete A Class");
            if (rs_.Answer == AnsYes) {
                ClassRecord c = record_;
                c.markDeleted();
                // The record is rewritten in its own place, so the other classes keep their
                // numbers.
                if (!WriteClass(rs_, shown_, c)) ShowSystemError(rs_, 75, "Path/File access error");
            }
        }
        ChangesMarker = true;
    }
    display(shown_);
}

void ClassEditor::empty() {
    Ui& ui = rs_.ui();
    const std::string n = std::to_string(shown_);
    ui.beep();
    rs_.Answer = ui.message("Remove all students from Class " + n + "?", MsgButtons::OKCancel, MsgIcon::Question,
                            "Permission to Empty A Class", 2);
    if (rs_.Answer == AnsCancel) return;
    if (rs_.SharedWindows.showBusy) rs_.SharedWindows.showBusy(rs_);
    ui.setBusy(true);
    // The students are taken out of the class first, then the class gets its count of 0.
    students_.removeFromClass(static_cast<int>(shown_));
    // A copy of the stored record, so typed changes not yet saved are not written. The display
    // that follows drops them.
    ClassRecord c = record_;
    c.Enrolled = 0;
    if (!WriteClass(rs_, shown_, c)) ShowSystemError(rs_, 75, "Path/File access error");
    ChangesMarker = true;
    display(shown_);
    ui.setBusy(false);
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
}

void ClassEditor::refresh() {
    // save() insists on a teacher, so an empty field is taken to mean that there is no class to
    // check.
    if (entry.Teacher.empty()) {
        rs_.ui().beep();
        return;
    }
    ClassRecord c = record_;
    // Counted afresh from the students' side, which replaces whatever number the class record
    // held.
    c.Enrolled = static_cast<std::int16_t>(students_.countInClass(static_cast<int>(shown_)));
    if (!WriteClass(rs_, shown_, c)) {
        ShowSystemError(rs_, 75, "Path/File access error");
        return;
    }
    display(shown_);
    rs_.ui().message("Finished checking Class " + std::to_string(shown_) +
                         " population for accurate number of students currently registered.",
                     MsgButtons::OK, MsgIcon::Information, "Refresh Class Registration Statistics - DONE");
}

void ClassEditor::goTo() {
    // Asked before anything else: the answer may keep the user here or close the window, and in
    // both cases no other class may be shown.
    if (askUnsaved() != Unsaved::GoOn) return;
    auto typed = rs_.ui().inputBox(JoinLines({"Enter the Number of the Class you want to go to.", "",
                                              "(You can also scroll by using Ctrl+X and Ctrl+Z.)"}),
                                   "What Class?");
    CountClasses(rs_);
    const double k = typed ? Val(*typed) : 0;
    // The range is tested before the conversion to long, and the comparison refuses fractions such
    // as 3.5. A cancelled box counts as 0 and ends in the beep.
    if (k >= 1 && k <= rs_.ClassCount && k == static_cast<long>(k)) display(static_cast<long>(k));
    else rs_.ui().beep();
}

void ClassEditor::step(int delta) {
    if (askUnsaved() != Unsaved::GoOn) return;
    CountClasses(rs_);
    if (rs_.ClassCount <= 0) {
        rs_.ui().beep();
        return;
    }
    long k = shown_ + delta;
    // Goes round at both ends: with 12 classes, next from 12 gives 13 and so 1, and previous from
    // 1 gives 0 and so 12.
    if (k > rs_.ClassCount) k = 1;
    if (k < 1) k = rs_.ClassCount;
    display(k);
}

void ClassEditor::next() { step(1); }
void ClassEditor::previous() { step(-1); }

ClassEditor::Unsaved ClassEditor::askUnsaved() {
    // Callers go on only with GoOn. Yes does not save by itself: it returns Stay so the user can
    // click Save. No drops the changes, and Cancel drops them and closes the window.
    if (RecordChanged != -1 && RecordChanged != 2) return Unsaved::GoOn;
    rs_.Answer = rs_.ui().message(ChangedText(RecordChanged == 2), MsgButtons::YesNoCancel, MsgIcon::Question,
                                  ClassTexts::ChangedTitle);
    if (rs_.Answer == AnsYes) return Unsaved::Stay;
    if (rs_.Answer == AnsNo) {
        RecordChanged = 0;
        return Unsaved::GoOn;
    }
    RecordChanged = 0;
    finishClose();
    return Unsaved::Closed;
}

void ClassEditor::rebuildIfMarked() {
    if (!ChangesMarker) return;
    rs_.CallerKind = "CL";
    // Cleared before the rebuild, so a second call on the same way out, from escape() and then
    // finishClose(), does nothing and the reminder appears once.
    ChangesMarker = false;
    students_.rebuildDerivedFigures();
    rs_.CallerKind.clear();
    rs_.ui().message("Please don't forget to press <Shift>/<F5> in the SRD to Syncronize the SRD module with the "
                     "changes you have made in the Class Module.",
                     MsgButtons::OK, MsgIcon::Warning, ClassTexts::RefreshTitle);
}

void ClassEditor::finishClose() {
    // Leaving by any road rebuilds what the changes need.
    rebuildIfMarked();
    NewEntry = false;
    RecordChanged = 0;
    rs_.OpenedFrom.clear();
    CloseRequested = true;
    rs_.Windows.reEnable("frmMainMenu");
}

bool ClassEditor::escape() {
    // Closing may have been requested already through askUnsaved() or repair(); a further call
    // must not run the closing steps again.
    if (CloseRequested) return true;
    buttons.Options = true;
    // Comes before the question about unsaved data, so changes already written are rebuilt even if
    // the user then stays.
    rebuildIfMarked();
    switch (askUnsaved()) {
    case Unsaved::Closed:
        return true;
    case Unsaved::Stay:
        return false;
    case Unsaved::GoOn:
        break;
    }
    // The first Esc only ends the new entry and returns false; the window closes with the next.
    // NewEntry is cleared before display(), because a damaged record there leads through repair()
    // back into this method.
    if (NewEntry) {
        // New-entry mode ends: back to the class shown before New (none: an empty window).
        NewEntry = false;
        buttons = ClassButtons{};
        CountClasses(rs_);
        if (beforeNew_ >= 1 && beforeNew_ <= rs_.ClassCount) {
            display(beforeNew_);
        } else {
            entry = ClassEntry{};
            shown_ = 0;
            ClassNumberCaption.clear();
            CountCaption.clear();
            buttons.Save = buttons.Delete = false;
        }
        RecordChanged = 0;
        return false;
    }
    finishClose();
    return true;
}

bool ClassEditor::leaveTime() {
    // An empty time may be left here; save() is where it is refused.
    if (entry.Time.empty() || ClassTimeIsValid(entry.Time)) return true;
    rs_.ui().beep();
    rs_.ui().message(ClassTexts::TimeFormText(), MsgButtons::OK, MsgIcon::Warning, ClassTexts::TimeTitle);
    entry.Time.clear();
    return false;
}

bool ClassEditor::dayKey(char key) {
    const std::string day = DayForKey(key);
    if (!day.empty()) {
        entry.Day = day;
        return true;
    }
    rs_.ui().beep();
    rs_.ui().message(ClassTexts::DayKeysText(), MsgButtons::OK, MsgIcon::Information, ClassTexts::DayTitle);
    return false;
}

void ClassEditor::openPicker() {
    PickerVisible = true;
    // Starts at the second entry when there is one, since the first is the blank comment in the
    // default list. An empty picker gives -1.
    PickerIndex = Picker.size() > 1 ? 1 : (Picker.empty() ? -1 : 0);
    PickerText = PickerIndex >= 0 ? Picker[static_cast<std::size_t>(PickerIndex)] : std::string();
    // From here on save() takes the comment from the picker and no longer from displayedComment_.
    pickerOpened_ = true;
    RecordChanged = 2;
}

void ClassEditor::pickerEnter() {
    if (PickerText != pickerAtDisplay_) RecordChanged = 2;
}

void ClassEditor::leavePicker() {
    if (!PickerVisible) return;
    // An index from an earlier addition must not win in save() over the text chosen now.
    addedComment_.reset();
    if (PickerText != pickerAtDisplay_) RecordChanged = 2;
    // With nothing chosen the picker stays open and the comment box is left alone.
    if (PickerText.empty()) return;
    if (RecordChanged != 2) {
        PickerText = pickerAtDisplay_;
        PickerVisible = false;
        return;
    }
    PickerVisible = false;
    entry.Comments = PickerText;
    // A blank or a comment already on the list needs no new line in the file.
    if (PickerText == " " || std::find(Picker.begin(), Picker.end(), PickerText) != Picker.end()) return;
    auto idx = AppendClassComment(rs_, PickerText);
    if (!idx) {
        // A full list and a failed write both come back as nullopt. Reloading the count tells them
        // apart: 251 means full, fewer means the file could not be written.
        LoadClassComments(rs_);
        if (ClassData(rs_).ClassCommentCount >= MaxClassComments) {
            rs_.ui().beep();
            rs_.ui().message(ClassTexts::CommentsFullText(), MsgButtons::OK, MsgIcon::Warning,
                             ClassTexts::CommentsFullTitle);
        } else {
            ShowSystemError(rs_, 75, "Path/File access error");
        }
        // An empty comment makes save() store index 0.
        entry.Comments.clear();
        return;
    }
    addedComment_ = *idx;
    const std::string text = PickerText;
    // AppendClassComment() has already reloaded the state, so the refilled picker contains the new
    // comment and its position can be looked up.
    fillPicker();
    PickerText = text;
    PickerIndex = static_cast<int>(std::find(Picker.begin(), Picker.end(), text) - Picker.begin());
}

void ClassEditor::deleteAllComments() {
    rs_.ui().beep();
    rs_.Answer = rs_.ui().message(JoinLines({"About to remove comments from all of your ",
                                             rs_.ActiveYear + ", Studio " + std::to_string(rs_.ActiveLocation) +
                                                 " classes."}),
                                  MsgButtons::OKCancel, MsgIcon::Question, "Remove Comments?", 2);
    if (rs_.Answer == AnsCancel) return;
    // Only the index in each class is cleared; the list of comments itself stays. Classes already
    // at 0 are not written. A failed write stops the run, and the classes before it stay changed.
    std::vector<ClassRecord> all = ReadAllClasses(rs_);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].commentIndex() <= 0) continue;
        all[i].setCommentIndex(0);
        if (!WriteClass(rs_, static_cast<long>(i + 1), all[i])) {
            ShowSystemError(rs_, 75, "Path/File access error");
            return;
        }
    }
    ShowOperationCompleted(rs_);
    // A new entry is not displayed again, since that would wipe what has been typed.
    if (!NewEntry && shown_ >= 1 && shown_ <= rs_.ClassCount) display(shown_);
}

void ClassEditor::resetCommentList() {
    rs_.Answer = rs_.ui().message(JoinLines({"Do you want to remove all comments from your list",
                                             "except for the three default comments?"}),
                                  MsgButtons::YesNo, MsgIcon::Question, "Comments List", 2);
    if (rs_.Answer != AnsYes) return;
    // The list is replaced before the classes are touched, so if this fails their indexes still
    // fit the old list.
    if (!ResetClassComments(rs_.DataRoot)) {
        ShowSystemError(rs_, 75, "Path/File access error");
        return;
    }
    std::vector<ClassRecord> all = ReadAllClasses(rs_);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Indexes into the old list would point at other comments or past the end of the new one,
        // so each class in use goes back to 0. Deleted classes are passed over.
        if (all[i].isDeleted() || all[i].commentIndex() == 0) continue;
        all[i].setCommentIndex(0);
        if (!WriteClass(rs_, static_cast<long>(i + 1), all[i])) {
            ShowSystemError(rs_, 75, "Path/File access error");
            return;
        }
    }
    ShowOperationCompleted(rs_);
    LoadClassComments(rs_);
    fillPicker();
    // The shown class stays, now without its comment.
    displayedComment_ = 0;
    // The copy in memory must follow the file, because empty() and refresh() write record_ back
    // and would restore the old index.
    record_.setCommentIndex(0);
    addedComment_.reset();
    entry.Comments = Picker.empty() ? std::string() : Picker[0];
    PickerText = entry.Comments;
    PickerIndex = Picker.empty() ? -1 : 0;
    pickerAtDisplay_ = PickerText;
}

}  // namespace quill
