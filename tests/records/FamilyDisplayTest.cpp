// The Family Record Display's logic: the name list, the shown family with its member lines,
// classes and panels, the repair of a member slot that points at no student, the field rules
// with the bytes they leave in FAMILY.DAT, Undo, next and previous, the member-edit mode and
// the window's own commands (Copy, previous statement, reinstating).
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/GoldenBytes.h"
#include "common/Money.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "records/FamilyCommands.h"
#include "records/FamilyDisplay.h"
#include "records/RecordState.h"

namespace quill {
namespace {

using test::MakeFamily;
using test::MakeStudent;

// Drives the family display without a window: a test calls the actions a user would trigger and
// reads the result from view(), from Records(rs) or from the bytes of FAMILY.DAT. Loading builds
// the name list and shows its first entry, and moving through the list displays another family and
// fills in its members and classes. Questions can already come up while loading or moving, so
// their answers are queued before those calls. Field edits go through entering, setting the text
// and leaving, and it is on leaving that a changed field is stored.
struct FamilyDisplayTest : test::ProgramFixture {
    std::string familyBytes() { return file("0000-00/STUDIO1/FAMILY.DAT"); }
    // Family 7 "Lane, Tom & Ann" of students 11 and 12, and family 3 "Brown, Bo" of student 13.
    void writeSchool() {
        StudentRecord ann = MakeStudent(11, {"Lane, Ann", "%", {4, 9}});
        ann.FamilyNo = 7;
        StudentRecord tim = MakeStudent(12, {"Lane, Tim", "%", {20}});
        tim.FamilyNo = 7;
        StudentRecord bo = MakeStudent(13, {"Brown, Bo"});
        bo.FamilyNo = 3;
        writeStudents({ann, tim, bo, MakeStudent(14, {"Free, Fay"})});
        FamilyRecord lane = MakeFamily(7, {11, 12});
        lane.Name = "Lane, Tom & Ann";
        lane.Street = "12 Oak St";
        lane.City = "Springfield";
        lane.State = "OH";
        lane.PostalCode = "44101";
        // This amount has more decimal places than the display shows, so writing the displayed
        // text back would lose some of them.
        lane.FamilyTuition = Money::fromRaw(1234567);   // 123.4567
        lane.FamilyClassCount = 3;
        lane.WeeklyMinutes = 150;
        lane.CategoryBalances[2] = Money::fromCents(4000);
        lane.CategoryStatus[2] = '+';
        FamilyRecord brown = MakeFamily(3, {13});
        brown.Name = "Brown, Bo";
        writeFamilies({lane, brown});
        openFiles();
    }
};

TEST_F(FamilyDisplayTest, AFamilyIsShownWithItsMembersClassesAndPanelsAndNothingIsWrittenBack) {
    writeSchool();
    const std::string before = familyBytes();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    // Entry 0 in name order: Brown, one member (a beep and "1 Member").
    EXPECT_EQ(d.view().shown.Name, "Brown, Bo");
    EXPECT_EQ(d.view().panels[5].text, "1 Member");
    EXPECT_EQ(tp.ui.beeps(), 1);
    // The shown family changes from Brown, record 2 and first by name, to Lane, record 1 and
    // second by name.
    d.next();
    const FamilyView& v = d.view();
    EXPECT_EQ(v.caption, "FRD - Family Record Display - 0000-00");
    EXPECT_EQ(v.familyNumberCaption, " Family No. 00007");
    EXPECT_EQ(v.panels[4].text, "Record 1/2");
    EXPECT_EQ(v.shown.Fields[FamStreet], "12 Oak St");
    EXPECT_EQ(v.shown.Fields[FamTuition], "123.46");
    // A member line gives the number in five digits, the name turned round to first name first,
    // and then the class numbers.
    EXPECT_EQ(v.members, (std::vector<std::string>{"00011 Ann Lane: 4 9 ", "00012 Tim Lane: 20 "}));
    // 150 minutes divided by 60 gives 2.5 hours.
    EXPECT_EQ(v.classesCaption, "3 Classes - 2.5 hrs");
    EXPECT_EQ(v.shown.TotalMinutesCaption, "150");
    EXPECT_EQ(v.panels[2].text, "$");
    EXPECT_EQ(v.panels[5].text, "");
    EXPECT_TRUE(v.tuitionRed);
    const RecordState& r = Records(rs);
    EXPECT_EQ(r.FamilyNumber, 7);
    EXPECT_EQ(r.FamilyRecNo, 1);
    // Entry 0 is the number of classes, and the class numbers follow from entry 1 in the order of
    // the members: 4 and 9 from Ann, 20 from Tim.
    EXPECT_EQ(r.FamilyClasses[0], 3);
    EXPECT_EQ(r.FamilyClasses[1], 4);
    EXPECT_EQ(r.FamilyClasses[2], 9);
    EXPECT_EQ(r.FamilyClasses[3], 20);
    // Entering and leaving the tuition without typing keeps its ten-thousandths.
    d.enterField(FamTuition);
    EXPECT_EQ(d.view().shown.Fields[FamTuition], "123.46");
    // The field shows 123.46 but the record holds 123.4567. Leaving must not store the rounded
    // text, and the byte comparison below checks that.
    d.leaveField(FamTuition);
    d.previous();
    EXPECT_EQ(familyBytes(), before);
}

// Five members with 25 classes each make 125 numbers. With the count in entry 0, the last index
// used is 125, so the array needs at least 126 entries.
TEST_F(FamilyDisplayTest, FamilyClassesHoldEveryClassOfFiveFullMembers) {
    std::vector<StudentRecord> students;
    std::vector<int> members;
    for (int n = 1; n <= 5; ++n) {
        std::vector<int> classes;
        // Class c of student n gets the number n * 100 + c, so a value tells whose class it is:
        // 201 is the first class of student 2.
        for (int c = 1; c <= 25; ++c) classes.push_back(n * 100 + c);
        StudentRecord s = MakeStudent(n, {"Kid, No " + std::to_string(n), "%", classes});
        s.FamilyNo = 1;
        students.push_back(s);
        members.push_back(n);
    }
    writeStudents(students);
    writeFamilies({MakeFamily(1, members)});
    openFiles();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    const RecordState& r = Records(rs);
    EXPECT_EQ(r.FamilyClasses[0], 125);
    EXPECT_EQ(r.FamilyClasses[1], 101);
    // Student 1 fills entries 1 to 25, so student 2 begins at 26, and the last class of student 5
    // is at 4 * 25 + 25 = 125.
    EXPECT_EQ(r.FamilyClasses[26], 201);
    EXPECT_EQ(r.FamilyClasses[125], 525);
    EXPECT_EQ(d.view().members.size(), 5u);
}

TEST_F(FamilyDisplayTest, ThreeFamiliesOfOneNameGiveAWarningForEachPairInFileOrder) {
    std::vector<FamilyRecord> fams;
    // Three of the names differ only in upper and lower case, which the comparison ignores. The
    // other name stands between them, so the equal ones are not neighbours in the file.
    const char* names[] = {"Lane, Tom", "Abbot, Al", "LANE, TOM", "lane, tom"};
    for (int i = 0; i < 4; ++i) {
        fams.push_back(MakeFamily(i + 1, {}));
        fams.back().Name = names[i];
    }
    writeFamilies(fams);
    openFiles();
    // The warnings appear while the list is being built in load, so their answers have to be
    // queued before that.
    for (int i = 0; i < 3; ++i) tp.ui.answer(1, "WARNING!  -  WARNING!  -  WARNING!");
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    // The pairs (1,3), (1,4) and (3,4), each named by its first family.
    ASSERT_EQ(tp.ui.messages().size(), 3u);
    const char* named[] = {"Lane, Tom.", "Lane, Tom.", "LANE, TOM."};
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(tp.ui.messages()[static_cast<std::size_t>(i)].text.find(std::string("two families named ") + named[i]),
                  std::string::npos) << i;
}

TEST_F(FamilyDisplayTest, ClassesCaptionHoursWithoutTrailingZeros) {
    struct Case { int classes, minutes; const char* text; };
    const Case cases[] = {{3, 150, "3 Classes - 2.5 hrs"}, {2, 120, "2 Classes - 2 hrs"},
                          {1, 100, "1 Classes - 1.67 hrs"}, {0, 0, "0 Classes - 0 hrs"}, {4, 255, "4 Classes - 4.25 hrs"}};
    // Hours are the minutes divided by 60, rounded to two places: 100 / 60 gives 1.67 and 255 / 60
    // gives 4.25. The word "Classes" stays plural for 1.
    for (const Case& c : cases) EXPECT_EQ(FamilyClassesCaption(c.classes, c.minutes), c.text);
}

TEST_F(FamilyDisplayTest, TheNameListLeavesOutBlankNamesWarnsOfEveryEqualPairAndBringsUpByRecord) {
    FamilyRecord blank = MakeFamily(4, {});
    // It is the blank in front that keeps this family out of the list. The record itself remains
    // in the file as record 1.
    blank.Name = " Hidden";
    FamilyRecord a = MakeFamily(5, {});
    a.Name = "lane, tom";
    FamilyRecord b = MakeFamily(6, {});
    b.Name = "LANE, TOM";
    FamilyRecord c = MakeFamily(8, {});
    c.Name = "Abbot, Al";
    writeFamilies({blank, a, b, c});
    openFiles();
    // There is one equal pair, but two warnings: the first comes from load and the second from
    // building the list again below.
    for (int i = 0; i < 2; ++i) tp.ui.answer(1, "WARNING!  -  WARNING!  -  WARNING!");
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    ASSERT_EQ(d.view().names.size(), 3u);
    EXPECT_EQ(d.view().names[0].text, "Abbot, Al");
    EXPECT_EQ(tp.ui.messages()[0].text,
              "Quillastep believes that you have two families named lane, tom.\r\n\r\nThis is a SERIOUS problem.  You need to "
              "immediately change one of the names by using a unique middle initial or a middle name.\r\n\r\nIf you do not, "
              "then disastrous data corruption will probably result!\r\n\r\nThis is a very serious warning!");
    EXPECT_EQ(tp.ui.messages()[0].icon, MsgIcon::Error);
    // At every build of the list.
    d.BuildFamilyNameList();
    // By record number: record 3 is the second "Lane, Tom".
    ASSERT_TRUE(d.showRecord(3));
    EXPECT_EQ(Records(rs).FamilyNumber, 6);
    EXPECT_FALSE(d.showRecord(1));   // left out of the list
    // A family with no members beeps and says so.
    EXPECT_EQ(d.view().panels[5].text, "0 Members");
}

TEST_F(FamilyDisplayTest, AnEmptyFamilyFileShowsNothing) {
    writeStudents({MakeStudent(1)});
    writeFamilies({});
    openFiles();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    EXPECT_TRUE(d.view().names.empty());
    // With no family shown there is no field to enter, and moving forward or back leaves the
    // record number at 0.
    EXPECT_FALSE(d.enterField(0));
    d.next();
    d.previous();
    EXPECT_EQ(Records(rs).FamilyRecNo, 0);
    // An empty name line, an empty street line and the third line, where only the blanks between
    // city, state and postal code remain: one after the city and two after the state.
    EXPECT_EQ(FamilyCopyText(d), "\r\n\r\n   \r\n");
}

TEST_F(FamilyDisplayTest, FieldRulesAndTheBytesTheyLeave) {
    writeSchool();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    d.next();   // Lane, record 1
    // Goes through one complete edit and returns the text the field shows afterwards, which may
    // differ from what was typed.
    auto typeInto = [&](int k, const std::string& text) {
        d.enterField(k);
        d.setFieldText(k, text);
        d.leaveField(k);
        return d.view().shown.Fields[static_cast<std::size_t>(k)];
    };
    // Money: the entry formatted and stored exactly; letters beep once each; a date or a second
    // point is no amount; emptied it is 0.00.
    struct Tuition { const char* typed; const char* shown; std::int64_t raw; int beeps; };
    const Tuition cases[] = {{"12.5", "12.50", 125000, 0}, {"abc", "0.00", 0, 3}, {"1/2", "0.00", 0, 1},
                             {"1.2.3", "0.00", 0, 1},    {"", "0.00", 0, 0},    {"99", "99.00", 990000, 0}};
    for (const Tuition& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = tp.ui.beeps();
        EXPECT_EQ(typeInto(FamTuition, c.typed), c.shown);
        EXPECT_EQ(tp.ui.beeps() - before, c.beeps);
        // Lane is record 1, so offsets within the record are also offsets in the file. The tuition
        // is the eight-byte number at 162, in ten-thousandths: 12.50 is 125000.
        EXPECT_EQ(test::I64At(familyBytes(), 162), c.raw);
    }
    // Text: stored blank-padded; an emptied field shows "--" (and stores it).
    EXPECT_EQ(typeInto(FamMailingName, "Mr. and Mrs. Lane"), "Mr. and Mrs. Lane");
    EXPECT_EQ(familyBytes().substr(91, 35), PadField("Mr. and Mrs. Lane", 35));
    // The placeholder is not only shown but also stored, padded to the 12 characters of the field.
    EXPECT_EQ(typeInto(FamPhone1 + 1, ""), "--");
    EXPECT_EQ(familyBytes().substr(138, 12), PadField("--", 12));
    // Entering a field that shows "--" empties it.
    d.enterField(FamPhone1 + 1);
    EXPECT_EQ(d.view().shown.Fields[6], "");
    d.leaveField(FamPhone1 + 1);
    // The postal code emptied becomes 00000; the city is stored cut to 15.
    EXPECT_EQ(typeInto(FamPostalCode, ""), "00000");
    EXPECT_EQ(familyBytes().substr(81, 10), PadField("00000", 10));
    typeInto(FamCity, "North Springfield Heights");
    // The city field is 15 characters long, so "North Springfield Heights" ends after "North
    // Springfie".
    EXPECT_EQ(familyBytes().substr(62, 15), "North Springfie");
    EXPECT_TRUE(exists("0000-00/STUDIO1/Cities.txt"));
    // The note is stored cut to 60 characters.
    typeInto(FamMisc, std::string(62, 'x'));
    EXPECT_EQ(familyBytes().substr(170, 60), std::string(60, 'x'));
    // Nothing else moved: members, balances, class count, minutes.
    const FamilyRecord f = family(1);
    EXPECT_EQ(f.MemberSlots[1], 11);
    EXPECT_EQ(f.MemberSlots[2], 12);
    EXPECT_EQ(f.CategoryBalances[2], Money::fromCents(4000));
    EXPECT_EQ(f.FamilyClassCount, 3);
    EXPECT_EQ(f.WeeklyMinutes, 150);
}

TEST_F(FamilyDisplayTest, UndoGivesBackTheTextOfTheLastDisplayNotTheLastStored) {
    writeSchool();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    d.next();
    d.enterField(FamStreet);
    d.setFieldText(FamStreet, "1 New Rd");
    d.leaveField(FamStreet);   // stored
    // Entering the field again after storing does not renew the text that Undo goes back to. That
    // text dates from when the family was displayed.
    d.enterField(FamStreet);
    d.setFieldText(FamStreet, "typo");
    d.undo();
    EXPECT_EQ(d.view().shown.Fields[FamStreet], "12 Oak St");
    // After the name list had the focus, Undo does nothing.
    d.setFieldText(FamStreet, "typo");
    // The value -1 means that no entry field has the focus, so Undo has no field to restore.
    Records(rs).FocusedField = -1;
    d.undo();
    EXPECT_EQ(d.view().shown.Fields[FamStreet], "typo");
}

TEST_F(FamilyDisplayTest, NextAndPreviousWrapAround) {
    writeSchool();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    EXPECT_EQ(d.view().shown.Name, "Brown, Bo");
    // Brown is the first of two entries, so going back from there leads to the last one, and going
    // forward from the last returns to the first.
    d.previous();
    EXPECT_EQ(d.view().shown.Name, "Lane, Tom & Ann");
    d.next();
    EXPECT_EQ(d.view().shown.Name, "Brown, Bo");
}

TEST_F(FamilyDisplayTest, ADanglingMemberIsRepairedOnYesAndSkippedOnNo) {
    writeSchool();
    FamilyRecord lane = family(1);
    // Slot 2 held Tim, student 12. The number 99 belongs to none of the students written by
    // writeSchool.
    lane.MemberSlots[2] = 99;   // no such student
    lane.FamilyFlags = "1000000";
    writeFamilies({lane, family(2)});
    openFiles();
    const std::string question =
        "Do you want Quillastep to try to fix family Lane, Tom & Ann?\r\nIf not, you will not be able to access this FRD nor the "
        "Family List.";
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());   // Brown
    // No: the family is shown with the bad slot skipped, and the question is not asked again.
    tp.ui.answer(1, "Quillastep Data Entry Problem").answer(1, "Quillastep Data Entry Problem").answer(7, "Serious Family Problem");
    const std::string before = familyBytes();
    d.next();
    // All three answers are used up and exactly three messages follow, so one display asks about
    // the bad slot once.
    ASSERT_TRUE(tp.ui.allUsed());
    auto msgs = tp.ui.messages();
    ASSERT_EQ(msgs.size(), 3u);
    EXPECT_EQ(msgs[0].text.substr(0, 37), "Quillastep can't find Student 99.\r\n\r\n");
    EXPECT_NE(msgs[1].text.find("There is a serious problem finding a non-existing\r\nstudent record for Family 7 - Student 99"),
              std::string::npos);
    EXPECT_EQ(msgs[2].text, question);
    EXPECT_EQ(msgs[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(d.view().shown.Name, "Lane, Tom & Ann");
    EXPECT_EQ(d.view().members, (std::vector<std::string>{"00011 Ann Lane: 4 9 "}));
    // Refusing skips the bad slot on the screen only. It is still in the file, which is why the
    // next display asks again.
    EXPECT_EQ(familyBytes(), before);
    // Yes: only that slot is cleared; balances, flags and the other member stay.
    tp.ui.clear();
    tp.ui.answer(1).answer(1).answer(6, "Serious Family Problem").answer(1, "Serious Family Problem");
    // Displaying the same family again finds the bad slot once more. This time there are four
    // answers, because Yes is followed by a closing message.
    d.redisplay();
    ASSERT_TRUE(tp.ui.allUsed());
    msgs = tp.ui.messages();
    ASSERT_EQ(msgs.size(), 4u);
    EXPECT_EQ(msgs[3].text,
              "The family has been fixed.\r\n\r\nHowever, we strongly recommend that you go to the Main Window,\r\nexit "
              "Quillastep, then run the program again from the start!\r\n\r\nYou should then check this family's record and "
              "make certain\r\nthat it contains the correct number of family members.");
    EXPECT_EQ(msgs[3].icon, MsgIcon::Warning);
    const FamilyRecord fixedRec = family(1);
    EXPECT_EQ(fixedRec.MemberSlots[1], 11);
    // The slot is set to 0 and the member in slot 1 stays where it was. The family then has one
    // member, as the panel shows.
    EXPECT_EQ(fixedRec.MemberSlots[2], 0);
    EXPECT_EQ(fixedRec.FamilyFlags, "1000000");
    EXPECT_EQ(fixedRec.CategoryBalances[2], Money::fromCents(4000));
    EXPECT_EQ(fixedRec.FamilyTuition, Money::fromRaw(1234567));
    EXPECT_EQ(d.view().panels[5].text, "1 Member");
    EXPECT_EQ(d.view().panels[1].text, "ACCPL");
    EXPECT_EQ(d.view().panels[1].tip, "Automatic Creit Card Payment");
}

TEST_F(FamilyDisplayTest, CopyGivesTheAddressAndTheMemberLines) {
    writeSchool();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    // Brown has one member; then Lane.
    d.next();
    CopyFamily(rs, d);
    // With members, a blank line separates the address from the member lines, and the last of them
    // has no line break after it.
    EXPECT_EQ(tp.clipboard.text(),
              "Lane, Tom & Ann\r\n12 Oak St\r\nSpringfield OH  44101\r\n\r\n00011 Ann Lane: 4 9 \r\n00012 Tim Lane: 20 ");
    // No members: the three address lines and one line break.
    FamilyRecord none = MakeFamily(9, {});
    none.Name = "Zed, Zoe";
    none.Street = "1 Way";
    writeFamilies({family(1), family(2), none});
    d.BuildFamilyNameList();
    // The list is now Brown, Lane, Zed. Rebuilding it puts the position back at the start, so one
    // step back wraps round to Zed.
    d.previous();
    EXPECT_EQ(FamilyCopyText(d), "Zed, Zoe\r\n1 Way\r\n   \r\n");
}

TEST_F(FamilyDisplayTest, PreviousStatementSaysWhenAndHowMuchOrThatThereIsNone) {
    writeSchool();
    FamilyRecord lane = family(1);
    lane.LastStatementDate = DateTime::fromYmd(2026, 8, 1);
    // 4550 cents appear in the message as $45.50. Brown has no previous statement on record and
    // gets the other text.
    lane.LastStatementAmount = Money::fromCents(4550);
    writeFamilies({lane, family(2)});
    openFiles();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    tp.ui.answer(1, "Previous Statement").answer(1, "Previous Statement");
    ShowFamilyPreviousStatement(rs, d);   // Brown
    d.next();
    ShowFamilyPreviousStatement(rs, d);
    const auto msgs = tp.ui.messages();
    EXPECT_EQ(msgs[0].text, "Quillastep can find no available record of a previous statement for this family.");
    EXPECT_EQ(msgs[1].text, "Aug 01 2026 was the last time a statement was sent to Tom & Ann Lane.\r\n$45.50 was the total "
                            "amount billed.");
}

TEST_F(FamilyDisplayTest, ATemporarilyDeletedFamilyIsReinstatedFromItsPanel) {
    writeSchool();
    FamilyRecord lane = family(1);
    lane.FamilyFlags = "1100000";
    // The members are cleared because a family that still has members cannot be temporarily
    // deleted.
    lane.MemberSlots = {};
    writeFamilies({lane, family(2)});
    openFiles();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    d.next();
    EXPECT_EQ(d.view().panels[5].text, "Temp Del");   // no "0 Members" for it
    EXPECT_TRUE(d.view().tempDeleted);
    EXPECT_TRUE(d.view().tempDeletedVisible);
    EXPECT_FALSE(d.view().renameEnabled);
    // Each place asks its own question: the panel, the label's double-click.
    using From = FamilyDisplay::ReinstateFrom;
    // This call only supplies the wording and changes nothing. The user's reply is passed to
    // reinstate separately.
    const auto panel = d.reinstateQuestion(From::Panel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->text, "This family is temporarily deleted.  Do you want to Re-instate Lane, Tom & Ann?");
    EXPECT_EQ(panel->title, "Re-instate?");
    EXPECT_EQ(panel->buttons, MsgButtons::YesNo);
    const auto label = d.reinstateQuestion(From::Label);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "Re-instate Lane, Tom & Ann?");
    EXPECT_EQ(label->title, "Re-instate?");
    EXPECT_EQ(label->buttons, MsgButtons::YesNo);
    d.reinstate(AnsNo);
    EXPECT_EQ(family(1).FamilyFlags, "1100000");
    d.reinstate(AnsYes);
    // Only the second flag is reset, so the first one survives deletion and reinstating.
    EXPECT_EQ(family(1).FamilyFlags, "1000000");
    // Once the family is reinstated, neither place has a question to offer any more.
    EXPECT_FALSE(d.reinstateQuestion(From::Panel));
    EXPECT_FALSE(d.reinstateQuestion(From::Label));
    EXPECT_EQ(d.view().panels[5].text, "0 Members");
    EXPECT_FALSE(d.view().tempDeleted);
}

TEST_F(FamilyDisplayTest, MemberModeFreeSlotAndTheStudentsWithoutFamily) {
    writeSchool();
    FamilyDisplay d(rs);
    ASSERT_TRUE(d.load());
    d.next();   // Lane: slots 1 and 2 taken
    EXPECT_EQ(d.FindFreeMemberSlot(), 3);
    // Sets the starting value so that the toggle is known to go from 0 to 1.
    Records(rs).PanelMode = 0;
    d.ToggleMemberMode();
    EXPECT_FALSE(d.view().fieldsEnabled);
    EXPECT_FALSE(d.view().nameListEnabled);
    EXPECT_FALSE(d.view().addVisible);
    EXPECT_TRUE(d.view().label7Visible);
    EXPECT_EQ(Records(rs).PanelMode, 1);
    // While members are being edited, quit ends that mode and brings back the fields and the Add
    // button.
    d.quit();
    EXPECT_TRUE(d.view().fieldsEnabled);
    EXPECT_TRUE(d.view().addVisible);
    EXPECT_FALSE(d.view().label7Visible);
    EXPECT_EQ(Records(rs).PanelMode, 0);
    // Only Fay is offered, because the other three students carry a family number. She is student
    // 14 but record 4, and the picker keeps the record number next to the text.
    d.ListStudentsWithoutFamily();
    ASSERT_EQ(d.view().studentPicker.size(), 1u);
    EXPECT_EQ(d.view().studentPicker[0].text, "Free, Fay              14");
    EXPECT_EQ(d.view().studentPicker[0].recNo, 4);
    EXPECT_FALSE(d.view().buttonsEnabled);
    // The caption that normally gives classes and hours now carries an instruction, so it holds no
    // class count at this moment.
    EXPECT_EQ(d.view().classesCaption, "Select Student, then Click &+Add");
    // Saving meanwhile keeps the class count (it is not read back from that caption).
    d.saveNow();
    EXPECT_EQ(family(1).FamilyClassCount, 3);
    // Closes the student picker, enables the buttons again and replaces the instruction in the
    // caption.
    d.mainWindowReset();
    EXPECT_TRUE(d.view().buttonsEnabled);
    EXPECT_FALSE(d.view().studentPickerVisible);
    EXPECT_EQ(d.view().classesCaption, "Family Members: Classes");
}

}  // namespace
}  // namespace quill
