// The class window's work: New, Save and its rules, Close / reopen, Delete, Empty, Refresh,
// walking the classes, the unsaved-changes question, the comments and the display repair.
#include <gtest/gtest.h>

#include "books/AttendanceRecord.h"
#include "classes/ClassComments.h"
#include "classes/ClassEditing.h"
#include "classes/ClassState.h"
#include "records/ClassEnrolment.h"
#include "startup/StartupFixture.h"
#include "support/GoldenBytes.h"

namespace quill::test {
namespace {

// The students as the editor sees them: counts and calls recorded; the rebuild only counted.
struct FakeStudents : ClassStudents {
    // Returned for whatever class number is asked. At the default 0 the editor takes each class
    // for empty, so students do not hold back a delete.
    int count = 0;
    std::vector<int> emptied;
    int rebuilds = 0;
    std::string callerKindSeen;
    // May stay null, and the rebuild is then only counted. The fixture sets it so that the caller
    // kind can be read during the call.
    RunState* rs = nullptr;
    int countInClass(int) override { return count; }
    void removeFromClass(int c) override { emptied.push_back(c); }
    void rebuildDerivedFigures() override {
        ++rebuilds;
        // Copied while the rebuild runs, because the value does not outlast it: the Esc test finds
        // "CL" here but an empty CallerKind once escape() has returned.
        if (rs) callerKindSeen = rs->CallerKind;
    }
};

// The program's students: the real student file.
struct RealStudents : ClassStudents {
    // Held by reference, so the run state must outlive this object. The editor under test is built
    // on the same one, so both work on the same files.
    RunState& rs;
    int rebuilds = 0;
    explicit RealStudents(RunState& r) : rs(r) {}
    int countInClass(int c) override { return CountStudentsInClass(rs, c); }
    void removeFromClass(int c) override { RemoveClassFromStudents(rs, c); }
    void rebuildDerivedFigures() override { ++rebuilds; }
};

class ClassEditing : public StartupFixture {
protected:
    // The comment list is put in place before an editor loads, since load() fills the picker from
    // it. The main menu is registered with a callback that only counts: when the class window
    // closes, mainEnabled_ must read 1.
    ClassEditing() {
        EnsureClassComments(rs.DataRoot);
        fake.rs = &rs;
        rs.Windows.add("frmMainMenu", {[this] { ++mainEnabled_; }, {}});
    }
    // Each call builds a new editor over the shared run state and fake. The test must still call
    // load() before it walks or edits classes.
    ClassEditor editor() { return ClassEditor(rs, fake); }
    // Types a whole class into the editor.
    static void fill(ClassEditor& e, const std::string& day, const std::string& time, const std::string& desc,
                     const std::string& teacher, const std::string& studio, const std::string& length,
                     const std::string& amount) {
        e.entry.Day = day;
        e.entry.Time = time;
        e.entry.Description = desc;
        e.entry.Teacher = teacher;
        e.entry.Studio = studio;
        e.entry.Length = length;
        e.entry.Amount = amount;
        // One call stands for all seven entries. save() refuses when nothing is marked as changed,
        // so values set without this call would not count as an edit.
        e.fieldChanged();
    }
    // Queues the answer to the closing message of an action. Queue it before the action runs, and
    // after the answers to questions the action asks earlier.
    void okCompleted() { tp.ui.answer(AnsOK, "Quillastep Ok . . ."); }
    // Records are 80 bytes and k counts from 1, so class 2 starts at offset 80. A start beyond the
    // end of the file makes substr throw, which fails the test.
    std::string classBytes(long k) { return file("0000-00/Studio1/CLASS.DAT").substr((k - 1) * 80, 80); }

    FakeStudents fake;
    int mainEnabled_ = 0;
};

TEST_F(ClassEditing, NewClassIsWrittenByteForByteWithItsBlankAttendance) {
    ClassEditor e = editor();
    e.load();
    EXPECT_FALSE(e.buttons.Save);
    EXPECT_FALSE(e.buttons.Delete);
    e.newClass();
    // Still the bare number. The stored form, four characters wide, appears only after the save,
    // when the record is shown again.
    EXPECT_EQ(e.ClassNumberCaption, "1");
    EXPECT_EQ(e.CountCaption, " 0");
    EXPECT_EQ(e.entry.Length, "000");
    EXPECT_TRUE(e.NewEntry);
    EXPECT_FALSE(e.buttons.Options);
    EXPECT_FALSE(e.buttons.Next);
    fill(e, "Wed", "5:30P-6:15", "Ballet I", "Dana Whitfield", "A", "45", "75.50");
    okCompleted();
    EXPECT_TRUE(e.save());

    // The text fields lie end to end: number 4 bytes, day 4, time 14, description 14, teacher 18,
    // room 9, sort key 5. The key "3*173" is Wednesday as day 3, 5:30P as hour 17, and 3 as the
    // first digit of the minutes. The last literal is split after \0 because the digits 04 would
    // otherwise be read into the octal escape, and lengths are given because a zero byte would end
    // the string.
    const std::string want = std::string("  1 Wed  5:30P-6:15   Ballet I      Dana Whitfield    Studio A 3*173") +
                             std::string("\0\0", 2) + std::string("\0" "04575.50\0", 10);
    // After the 68 bytes of text come two of enrolment and ten of flags: zero for an open class,
    // 045 minutes, 75.50, and a last zero byte. That makes 68 + 2 + 10 = 80.
    EXPECT_EQ(file("0000-00/Studio1/CLASS.DAT"), want);
    EXPECT_EQ(file("0000-00/Studio1/ATTEND.DAT"), AttendanceRecord().encode());
    EXPECT_FALSE(e.NewEntry);
    EXPECT_TRUE(e.ChangesMarker);
    EXPECT_EQ(tp.ui.beeps(), 2);
    // shown again as stored
    EXPECT_EQ(e.ClassNumberCaption, "  1 ");
    EXPECT_EQ(e.entry.Time, "5:30P-6:15");
    EXPECT_EQ(e.entry.Amount, "75.50");
    // The room is stored nine wide as "Studio A ", so taking the word off the front leaves a
    // trailing blank in the entry field.
    EXPECT_EQ(e.entry.Studio, "A ");
    EXPECT_EQ(e.ClassesCaption, "1 Classes");
    EXPECT_EQ(e.RecordChanged, 0);
}

// Follows class 2 through its whole life. The steps depend on their order: the time changed first
// shows up in the sort key of the freed record, and only the deletion leaves a number for New to
// take again.
TEST_F(ClassEditing, ChangingClosingReopeningDeletingAndReusing) {
    writeClasses({MakeClass(1, 45), MakeClass(2, 30), MakeClass(3, 60)});
    ClassEditor e = editor();
    e.load();
    e.next();
    EXPECT_EQ(e.shownNumber(), 2);
    // a change of teacher
    e.entry.Time = "10:30A-11:15";
    e.entry.Teacher = "Lee";
    e.entry.Studio = "B";
    e.fieldChanged();
    okCompleted();
    ASSERT_TRUE(e.save());
    EXPECT_EQ(test::TextAt(classBytes(2), 36, 18), "Lee" + std::string(15, ' '));
    // The day is still Monday, so the new time alone changes the key: day 1, hour 10, first minute
    // digit 3.
    EXPECT_EQ(test::TextAt(classBytes(2), 63, 5), "1*103");

    // close: "X"; reopen: the character of code 0
    tp.ui.answer(AnsOK, "Closing & ReOpening A Class . . .");
    okCompleted();
    e.closeOrReopen();
    EXPECT_EQ(classBytes(2)[70], 'X');
    // The star after the count marks a closed class; the stored flag is byte 70 of the record.
    EXPECT_EQ(e.CountCaption, " 0*");
    tp.ui.answer(AnsOK, "Closing & ReOpening A Class . . .");
    okCompleted();
    e.closeOrReopen();
    EXPECT_EQ(classBytes(2)[70], '\0');

    // delete: answered No still sets the marker; Yes writes the free record
    e.ChangesMarker = false;
    tp.ui.answer(AnsNo, "Delete A Class");
    e.deleteClass();
    EXPECT_TRUE(e.ChangesMarker);
    EXPECT_EQ(tp.ui.messages().back().text, "Ok to Delete Class  2?");
    tp.ui.answer(AnsYes, "Delete A Class");
    e.deleteClass();
    ClassRecord freed = MakeClass(2, 30);
    // Deleting keeps the sort key, here the one made from 10:30A, so the expected record is given
    // that key by hand.
    freed.SortKey = "1*103";
    freed.markDeleted();
    EXPECT_EQ(classBytes(2), freed.encode());
    EXPECT_EQ(e.ClassNumberCaption, "0   ");
    // The freed record stays in the file but is not counted: three records, two classes.
    EXPECT_EQ(e.ClassesCaption, "2 Classes");

    // New takes the first free number
    e.newClass();
    EXPECT_EQ(e.shownNumber(), 2);
    fill(e, "Fri", "4:00P-5:00", "Jazz", "Kim", "C", "60", "");
    okCompleted();
    ASSERT_TRUE(e.save());
    EXPECT_EQ(test::TextAt(classBytes(2), 0, 4), "  2 ");
    // Saving class 2 as a new class writes its attendance in second place, so the file reaches 2 *
    // 6435 = 12870 bytes. Class 3 adds nothing, as the test put it straight into the class file.
    EXPECT_EQ(file("0000-00/Studio1/ATTEND.DAT").size(), 2u * 6435u);
    e.newClass();
    // No freed number is left, so New goes one past the highest: 3 + 1.
    EXPECT_EQ(e.shownNumber(), 4);
}

TEST_F(ClassEditing, ClassesWithStudentsAreEmptiedBeforeTheyAreDeleted) {
    ClassRecord c1 = MakeClass(1, 45);
    c1.Enrolled = 2;
    ClassRecord c2 = MakeClass(2, 30);
    c2.Teacher = "Lee";
    writeClasses({c1, c2});
    // The first student holds class 1 twice, which tells clearing one slot from clearing them all.
    // The numbers 11 to 13 are not positions: student(1) below is the first record in the file.
    writeStudents({MakeStudent(11, {.classes = {2, 1, 1}}), MakeStudent(12, {.classes = {1}}), MakeStudent(13, {.classes = {2}})});
    openFiles();
    RealStudents real(rs);
    // Uses the real students instead of the fixture's fake, because the checks below read the
    // student records after the editor has changed them.
    ClassEditor e(rs, real);
    e.load();
    EXPECT_TRUE(e.buttons.Empty);
    tp.ui.answer(AnsOK, "Class Deletion Error");
    e.deleteClass();
    EXPECT_EQ(tp.ui.messages().back().text,
              "There are  2 Students in this class.  You must first empty this class of students before Quillastep "
              "can delete the class!");
    // A refused delete leaves the marker alone, unlike one that is answered No.
    EXPECT_FALSE(e.ChangesMarker);

    tp.ui.answer(AnsOK, "Permission to Empty A Class");
    e.empty();
    // The second button is the default, so a bare Enter does not take the first. This question is
    // also the last message: emptying reports nothing afterwards.
    EXPECT_EQ(tp.ui.messages().back().defaultButton, 2);
    // only the first slot holding the class is cleared; no compaction
    EXPECT_EQ(student(1).ClassSlots[0], 2);
    // Slot 0 holds the number of classes, and the class numbers start at slot 1. Here 2, 1, 1
    // becomes 2, 0, 1 while the count goes from 3 to 2.
    EXPECT_EQ(student(1).ClassSlots[1], 2);
    EXPECT_EQ(student(1).ClassSlots[2], 0);
    EXPECT_EQ(student(1).ClassSlots[3], 1);
    EXPECT_EQ(student(2).ClassSlots[0], 0);
    EXPECT_EQ(student(3).ClassSlots[1], 2);
    EXPECT_EQ(klass(1).Enrolled, 0);
    EXPECT_TRUE(e.ChangesMarker);
    EXPECT_EQ(e.CountCaption, " 0");

    tp.ui.answer(AnsYes, "Delete A Class");
    e.deleteClass();
    EXPECT_TRUE(klass(1).isDeleted());

    // Refresh recounts class 2 from the students (each once)
    e.next();
    tp.ui.answer(AnsOK, "Refresh Class Registration Statistics - DONE");
    e.refresh();
    // The first and third students hold class 2. Their number replaces the one stored in the class
    // record, whatever that was.
    EXPECT_EQ(klass(2).Enrolled, 2);
    EXPECT_EQ(e.CountCaption, " 2");
    EXPECT_EQ(tp.ui.messages().back().text,
              "Finished checking Class 2 population for accurate number of students currently registered.");
}

TEST_F(ClassEditing, TheTimeRule) {
    struct Case { const char* time; bool ok; };
    // The accepted forms carry A or P after the start time only. The refused ones each break one
    // thing: no letter, minutes of 48, an hour of 13, and minutes with a single digit.
    const Case cases[] = {{"9:00A-10:15", true}, {"9:00A-9:45", true}, {"6:15P-7:45", true}, {"12:00P-1:00", true},
                          {"9:00-10:00", false}, {"9:00A-9:48", false}, {"13:00P-2:00", false}, {"9:00A-9:4", false}};
    // EXPECT lets the loop go on after a failure, so the time is printed to tell which case it
    // was.
    for (const auto& c : cases) EXPECT_EQ(ClassTimeIsValid(c.time), c.ok) << c.time;

    ClassEditor e = editor();
    e.load();
    e.entry.Time = "9:00-10:00";
    tp.ui.answer(AnsOK, "Entering Class Time . . .");
    // A bad time makes leaving the field return false and empties it, so it has to be typed again
    // from the start.
    EXPECT_FALSE(e.leaveTime());
    EXPECT_EQ(e.entry.Time, "");
    EXPECT_EQ(tp.ui.messages().back().text,
              "The CORRECT FORM for entering class times is:  9:00A-10:15   or   11:30A-1:00   or   2:00P-3:00  or    "
              "6:15P-7:45.\r\n\r\nSee Page 4-2.");
    // The key 3 gives Wednesday, the same day number as in the sort key. A key that stands for no
    // day brings a message and false.
    EXPECT_TRUE(e.dayKey('3'));
    EXPECT_EQ(e.entry.Day, "Wed");
    tp.ui.answer(AnsOK, "Class Day . . .");
    EXPECT_FALSE(e.dayKey('x'));
}

TEST_F(ClassEditing, TheAmountAndLengthRules) {
    ClassEditor e = editor();
    e.load();
    e.newClass();
    // an empty field refuses
    fill(e, "Mon", "9:00A-9:45", "Tap", "", "1", "45", "");
    tp.ui.answer(AnsOK, "When Entering Classes . . .");
    EXPECT_FALSE(e.save());
    EXPECT_EQ(tp.ui.messages().back().text,
              "You must make an entry in EACH of the first five fields\r\n(Day, Time, Description, Teacher and Room).");
    // Length "000" after New refuses
    fill(e, "Mon", "9:00A-9:45", "Tap", "Ann", "1", "000", "");
    tp.ui.answer(AnsOK, "When Entering Classes . . .");
    EXPECT_FALSE(e.save());
    // 14 minutes asks; No refuses
    fill(e, "Mon", "9:00A-9:45", "Tap", "Ann", "1", "14", "250.50");
    // Answers are queued in the order the questions come: amount, length, closing notice. Yes
    // accepts 250.50, so it is the No to 14 minutes that stops the save.
    tp.ui.answer(AnsYes, "Class Tuition Amount").answer(AnsNo, "When Entering Classes . . .").answer(AnsOK, "Entering Classes");
    EXPECT_FALSE(e.save());
    // This save showed three messages, which puts the amount question third from the end. The
    // amount is printed as a number, so 250.50 loses its last zero.
    EXPECT_EQ(tp.ui.messages().at(tp.ui.messages().size() - 3).text,
              "The amount seems too high.  Are you certain that the tuition\r\nfor the class is 250.5?");
    // The refused saves must leave the file untouched; not even a blank record may be there.
    EXPECT_EQ(file("0000-00/Studio1/CLASS.DAT"), "");
    // 181 minutes confirmed; the high amount refused: saved with 0.00
    fill(e, "Mon", "9:00A-9:45", "Tap", "Ann", "1", "181", "250.50");
    // No has two meanings: for the amount it puts 0.00 in its place and the save goes on, while
    // for the length it stops the save.
    tp.ui.answer(AnsNo, "Class Tuition Amount").answer(AnsYes, "When Entering Classes . . .");
    okCompleted();
    ASSERT_TRUE(e.save());
    // The amount takes five bytes, so 0.00 gets a trailing blank. Without the split after \0 the
    // first digit of 181 would be read into the octal escape.
    EXPECT_EQ(test::TextAt(classBytes(1), 70, 10), std::string("\0" "1810.00 \0", 10));
    EXPECT_EQ(test::TextAt(classBytes(1), 8, 14), " 9:00A-9:45   ");
    // 150.25 keeps five characters
    e.entry.Amount = "150.25";
    e.fieldChanged();
    // Only the length question is expected again, for the 181 minutes still entered; 150.25 is not
    // high enough to be questioned.
    tp.ui.answer(AnsYes, "When Entering Classes . . .");
    okCompleted();
    ASSERT_TRUE(e.save());
    EXPECT_EQ(test::TextAt(classBytes(1), 74, 5), "150.2");
    // The display is read back from the record, so the cut shows: 150.25 is stored as 150.2 and
    // comes back as 150.20.
    EXPECT_EQ(e.entry.Amount, "150.20");
    // nothing changed: nothing saved
    tp.ui.answer(AnsOK, "Classes");
    EXPECT_FALSE(e.save());
}

TEST_F(ClassEditing, WalkingTheClassesAsksAboutUnsavedChanges) {
    writeClasses({MakeClass(1, 45), MakeClass(2, 30), MakeClass(3, 60)});
    ClassEditor e = editor();
    e.load();
    e.previous();
    // The classes form a ring: previous() from class 1 goes to the last one, and next() from there
    // returns to class 1.
    EXPECT_EQ(e.shownNumber(), 3);
    e.next();
    EXPECT_EQ(e.shownNumber(), 1);

    // GoTo asks as Next does: Yes stays
    e.fieldChanged();
    // Yes saves nothing by itself. It keeps the class on the screen so the user can click Save,
    // and no class number is asked for.
    tp.ui.answer(AnsYes, "Class Data Has Changed");
    e.goTo();
    EXPECT_EQ(e.shownNumber(), 1);
    EXPECT_EQ(tp.ui.messages().back().text,
              "Some of this class data has changed since you displayed it.\r\n\r\nDo you want to Save the new data?  "
              "If so, click Yes, then click Save on the Menu Bar.");
    // No goes on; a number outside the classes beeps
    tp.ui.answer(AnsNo, "Class Data Has Changed").type("3", "What Class?");
    e.goTo();
    EXPECT_EQ(e.shownNumber(), 3);
    // Earlier steps may have beeped too, so only the difference is checked. The number 4 is just
    // past the last of the three classes.
    const int beeps = tp.ui.beeps();
    tp.ui.type("4", "What Class?");
    e.goTo();
    EXPECT_EQ(tp.ui.beeps(), beeps + 1);

    // Cancel closes the window, and the rebuild still runs when the marker shows
    e.ChangesMarker = true;
    // Opening the picker already counts as a change, and as one of its own kind, so the question
    // speaks of the comments and not of the class data.
    e.openPicker();
    tp.ui.answer(AnsCancel, "Class Data Has Changed").answer(AnsOK, "Important: REFRESH!");
    e.next();
    // The reminder to refresh is the last message, so the question is the one before it.
    EXPECT_EQ(tp.ui.messages().at(tp.ui.messages().size() - 2).text.substr(0, 56),
              "The Class Comments have changed since you originally dis");
    EXPECT_TRUE(e.CloseRequested);
    EXPECT_EQ(fake.rebuilds, 1);
    EXPECT_EQ(mainEnabled_, 1);
}

TEST_F(ClassEditing, EscRebuildsAfterAChangeAndEndsNewEntryWithoutClosing) {
    writeClasses({MakeClass(1, 45), MakeClass(2, 30)});
    ClassEditor e = editor();
    e.load();
    e.next();
    e.newClass();
    e.fieldChanged();
    tp.ui.answer(AnsNo, "Class Data Has Changed");
    EXPECT_FALSE(e.escape());   // new-entry mode: back to the class shown before
    EXPECT_FALSE(e.NewEntry);
    EXPECT_EQ(e.shownNumber(), 2);
    EXPECT_TRUE(e.buttons.Next);
    // Nothing was written to the class file, so the marker is off and leaving the new entry starts
    // no rebuild.
    EXPECT_EQ(fake.rebuilds, 0);

    // Answering No deletes nothing but still sets the marker, and that is enough to make the next
    // Esc rebuild.
    tp.ui.answer(AnsNo, "Delete A Class");
    e.deleteClass();
    tp.ui.answer(AnsOK, "Important: REFRESH!");
    EXPECT_TRUE(e.escape());
    EXPECT_EQ(fake.rebuilds, 1);
    EXPECT_EQ(fake.callerKindSeen, "CL");
    EXPECT_EQ(rs.CallerKind, "");
    EXPECT_EQ(tp.ui.messages().back().text,
              "Please don't forget to press <Shift>/<F5> in the SRD to Syncronize the SRD module with the changes you "
              "have made in the Class Module.");
    EXPECT_EQ(mainEnabled_, 1);
}

TEST_F(ClassEditing, AnEmptyClassFileBeepsAtEveryStep) {
    ClassEditor e = editor();
    e.load();
    // Member pointers let one check run over the three steps. The count is taken anew in each
    // pass, because a step must add exactly one beep.
    for (auto step : {&ClassEditor::next, &ClassEditor::previous, &ClassEditor::closeOrReopen}) {
        const int beeps = tp.ui.beeps();
        (e.*step)();
        EXPECT_EQ(tp.ui.beeps(), beeps + 1);
    }
    tp.ui.type("1", "What Class?");
    e.goTo();
    // The prompt for a class number is not kept among the messages, so an empty list means that
    // none of these steps showed a message box.
    EXPECT_TRUE(tp.ui.messages().empty());
}

TEST_F(ClassEditing, ANewCommentIsAddedAtOnceAndSavedWithTheClass) {
    // The third argument is a position in the comment list, where 0 is the blank entry; 2
    // therefore shows Level 2.
    ClassRecord c = MakeClass(1, 45, 2);
    // save() checks the entry fields, so time, teacher and room are given values that pass.
    c.ClassTime = " 9:00A-9:45";
    c.Teacher = "Ann";
    c.Room = "Studio 1";
    writeClasses({c});
    ClassEditor e = editor();
    e.load();
    EXPECT_EQ(e.entry.Comments, "Level 2");
    EXPECT_EQ(e.Picker.size(), 4u);
    e.openPicker();
    // The picker opens at Level 1 although the class has Level 2, and the record counts as changed
    // before anything is picked.
    EXPECT_EQ(e.PickerText, "Level 1");
    EXPECT_EQ(e.RecordChanged, 2);
    e.PickerText = "Ages 3-5, with parent";
    e.pickerEnter();
    e.leavePicker();
    EXPECT_FALSE(e.PickerVisible);
    EXPECT_EQ(e.entry.Comments, "Ages 3-5, with parent");
    // The list file is written when the picker is left, before the class is saved. The class
    // stores only a position, so the entry must be in the list first. The quotes keep the comma
    // inside one entry.
    EXPECT_EQ(file("ClassComments.txt"),
              "\" \"\r\n\"Level 1\"\r\n\"Level 2\"\r\n\"by Audition\"\r\n\"Ages 3-5, with parent\"\r\n");
    EXPECT_EQ(e.Picker.size(), 5u);
    okCompleted();
    ASSERT_TRUE(e.save());
    // Positions count from 0 with the blank entry first, so the fifth entry is 4.
    EXPECT_EQ(klass(1).commentIndex(), 4);
    EXPECT_EQ(e.entry.Comments, "Ages 3-5, with parent");

    // " " adds nothing; picking an entry saves its position
    e.openPicker();
    e.PickerText = "by Audition";
    e.PickerIndex = 3;
    e.leavePicker();
    okCompleted();
    ASSERT_TRUE(e.save());
    EXPECT_EQ(klass(1).commentIndex(), 3);

    // Removing every class's comment, then resetting the list
    tp.ui.answer(AnsOK, "Remove Comments?");
    okCompleted();
    // Clearing comes before the reset because a class holds only a position: one left at 4 would
    // point past the end of the four-entry list.
    e.deleteAllComments();
    EXPECT_EQ(klass(1).commentIndex(), 0);
    tp.ui.answer(AnsYes, "Comments List");
    okCompleted();
    e.resetCommentList();
    EXPECT_EQ(file("ClassComments.txt"), "\" \"\r\n\"Level 1\"\r\n\"Level 2\"\r\n\"by Audition\"\r\n");
    EXPECT_EQ(e.Picker.size(), 4u);
    EXPECT_EQ(tp.ui.messages().at(tp.ui.messages().size() - 2).defaultButton, 2);
}

TEST_F(ClassEditing, TheTwoHundredFiftySecondCommentIsRefused) {
    std::vector<std::string> many{" "};
    // The blank entry counts towards the limit. With it and MaxClassComments - 1 others the list
    // holds 251, so the one typed below would be the 252nd.
    for (int i = 1; i < MaxClassComments; ++i) many.push_back("Comment " + std::to_string(i));
    ASSERT_TRUE(WriteClassCommentsFile(rs.DataRoot, many));
    writeClasses({MakeClass(1, 45)});
    ClassEditor e = editor();
    e.load();
    EXPECT_EQ(e.Picker.size(), 251u);   // the picker holds the whole list
    e.openPicker();
    e.PickerText = "One too many";
    tp.ui.answer(AnsOK, "Comments List");
    e.leavePicker();
    EXPECT_EQ(tp.ui.messages().back().text, ClassTexts::CommentsFullText());
    // The refused text reaches neither the file nor the class, whose comment stays blank.
    EXPECT_EQ(ReadClassCommentsFile(rs.DataRoot).size(), 251u);
    EXPECT_EQ(e.entry.Comments, "");
}

TEST_F(ClassEditing, TheDisplayRepairsADamagedRecordWhateverTheAnswer) {
    ClassRecord bad = MakeClass(1, 45);
    // Laid over the flag fields this gives "4xa" as the length and "bcde" with a zero byte as the
    // amount, neither of them a number. The split after \0 keeps the 4 out of the octal escape.
    bad.ClassFlags = std::string("\0" "4x" "abcde" "\0\0", 10);
    for (int answer : {AnsNo, AnsYes}) {
        // Written again for each answer, since the first pass has already repaired the record in
        // the file.
        writeClasses({bad, MakeClass(2, 30)});
        const std::string before = file("0000-00/Studio1/CLASS.DAT");
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Class Data Error").answer(answer, "Class Data Problem").answer(AnsOK, "Class Data Problem");
        ClassEditor e = editor();
        e.load();
        EXPECT_TRUE(e.CloseRequested) << answer;
        // All ten flag bytes are replaced, by nine characters 0 and a zero byte, even though only
        // some were bad. The text fields before them and the whole next record must keep their
        // bytes.
        EXPECT_EQ(test::TextAt(classBytes(1), 70, 10), std::string("000000000\0", 10)) << answer;
        EXPECT_EQ(classBytes(1).substr(0, 70), before.substr(0, 70)) << answer;
        EXPECT_EQ(classBytes(2), before.substr(80)) << answer;
        EXPECT_EQ(tp.ui.messages().back().text,
                  "Quillastep has fixed the problem, but you should look closely at the data for Class 1 and make any "
                  "necessary changes at once.")
            << answer;
    }
}

}  // namespace
}  // namespace quill::test
