// The recital window's work: performances, dances, casts, their files and the messages.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/GoldenBytes.h"
#include "common/Text1252.h"
#include "recital/Recital.h"
#include "records/RecordFiles.h"

namespace quill {
namespace {

using test::I16At;
using test::MakeClass;
using test::MakeStudent;

// Drives a RecitalRun the way the window would, with typed text and button answers queued before
// the call that asks for them. Results are checked in three places: the view, the message log and
// the files. performanceWith takes a test from loading to a selected performance with saved
// dances, while dances and cast reread 1PERFORM.DAT, so they show what was saved and not what the
// run holds in memory. Tests that change files behind the run select the performance again to make
// it read them.
class RecitalRunTest : public test::ProgramFixture {
protected:
    // The expected casts follow from these classes: 12 has 101, 102, 104 and 105; 14 has 102, 103,
    // 104 and 105; 3 has 104 alone. Student 106 is in no class, so 106 can enter a cast only by
    // hand. Classes run from 1 to 14, which makes 15 an unknown class.
    void SetUp() override {
        std::vector<StudentRecord> st = {
            MakeStudent(101, {.name = "Avery, Jo", .classes = {12}}),
            MakeStudent(102, {.name = "baker, Sam", .classes = {12, 14}}),
            MakeStudent(103, {.name = "Cole, Ann", .classes = {14}}),
            MakeStudent(104, {.name = "Diaz, Rita", .classes = {3, 12, 14}}),
            MakeStudent(105, {.name = "Evans, Lee", .classes = {14, 12}}),
            MakeStudent(106, {.name = "Fox, Kim"}),
        };
        st[5].FamilyNo = 7;
        writeStudents(st);
        std::vector<ClassRecord> classes;
        for (int k = 1; k <= 14; ++k) classes.push_back(MakeClass(k, 45));
        writeClasses(classes);
        openFiles();
    }

    // A performance made and selected, with the dances given (classes of each).
    void performanceWith(const std::vector<std::array<int, 2>>& dances) {
        // The label must be queued before newPerformance asks for it. The row clicked below comes
        // from the list that selectPerformance fills, so those two calls keep this order.
        tp.ui.type("Spring Show", "Create A Performance");
        run.load();
        run.newPerformance();
        run.selectPerformance();
        run.performanceClicked(0);
        int n = 0;
        for (const auto& c : dances) {
            run.newDance();
            run.boxEdited(0, "Dance " + std::to_string(++n));
            // A 0 leaves the class box untouched. Box 1 holds the dance number, so the two classes
            // go into boxes 2 and 3.
            if (c[0]) run.boxEdited(2, std::to_string(c[0]));
            if (c[1]) run.boxEdited(3, std::to_string(c[1]));
            run.saveNewDance();
        }
    }
    std::vector<DanceRecord> dances() { return ReadAllRecords<DanceRecord>(rs.LocationFolder / "1PERFORM.DAT"); }
    // Takes the dance number counted from 1 and returns its dancers in slot order. Slot 0 is
    // skipped as unused and zero slots are dropped, so a gap between dancers would not show in the
    // result.
    std::vector<int> cast(int k) {
        std::vector<int> out;
        for (int s = 1; s <= MaxDancers; ++s)
            if (int n = dances().at(static_cast<std::size_t>(k - 1)).CastSlots[static_cast<std::size_t>(s)]) out.push_back(n);
        return out;
    }
    // Searches from the newest entry back, so message boxes that came after the prompt don't hide
    // it.
    std::string lastPrompt() {
        for (auto it = tp.ui.log().rbegin(); it != tp.ui.log().rend(); ++it)
            if (it->kind == test::Interaction::Input) return it->text;
        return "";
    }
    std::string lastText() { return tp.ui.log().empty() ? "" : tp.ui.messages().back().text; }
    std::string lastTitle() { return tp.ui.messages().empty() ? "" : tp.ui.messages().back().title; }
    // The line must have a line break on both sides, so a match means a whole line inside the
    // message, not part of one and not its first or last line.
    bool lastHasLine(const std::string& line) { return lastText().find("\r\n" + line + "\r\n") != std::string::npos; }

    // Built together with the fixture, before SetUp has written the students and classes.
    RecitalRun run{rs};
};

TEST_F(RecitalRunTest, PerformanceIsMadeRelabelledAndSelected) {
    run.load();
    EXPECT_EQ(run.view().caption, "Recital for 0000-00");
    EXPECT_FALSE(run.view().selectPerformance);
    EXPECT_FALSE(run.view().options);

    // An empty description creates nothing: the file exists but stays empty, and the prompt still
    // offers number 1.
    tp.ui.type("", "Create A Performance");
    run.newPerformance();
    EXPECT_EQ(file("0000-00/STUDIO1/PERFORMS.DAT"), "");
    EXPECT_EQ(lastPrompt(),
              "Enter a description of Performance Number 1 which you wish to create.\r\n\r\nSee the Manual for suggestions.");

    tp.ui.type("Spring Show - Saturday", "Create A Performance");
    run.newPerformance();
    EXPECT_EQ(file("0000-00/STUDIO1/PERFORMS.DAT"), PadField("Spring Show - Saturday", 60));
    EXPECT_EQ(run.view().performanceCaption, "Spring Show - Saturday");
    EXPECT_TRUE(run.view().options);
    // Creating a performance writes its label alone. The file for its dances appears when the
    // performance is selected further down.
    EXPECT_FALSE(exists("0000-00/STUDIO1/1PERFORM.DAT"));

    // The 70 characters are cut to the 60 of the field, so the second record brings the file to
    // 120 bytes and the list shows 60.
    tp.ui.type(std::string(70, 'x'), "Create A Performance");
    run.newPerformance();
    EXPECT_EQ(file("0000-00/STUDIO1/PERFORMS.DAT").size(), 120u);

    run.selectPerformance();
    EXPECT_EQ(run.view().performanceList,
              (std::vector<std::string>{" 1 Spring Show - Saturday", " 2 " + std::string(60, 'x'),
                                        "Click to select, or click HERE to abort."}));
    run.performanceClicked(0);
    EXPECT_EQ(run.view().performanceCaption, "Performance-1 Spring Show - Saturday");
    EXPECT_TRUE(exists("0000-00/STUDIO1/1PERFORM.DAT"));

    tp.ui.type("Winter Gala", "New Performance Label");
    run.relabelPerformance();
    EXPECT_EQ(lastPrompt(), "Enter the NEW label you wish to use for this performance.");
    // Relabelling puts a dash after the number, while selecting the performance again gives the
    // caption without it.
    EXPECT_EQ(run.view().performanceCaption, "Performance-1 - Winter Gala");
    EXPECT_EQ(file("0000-00/STUDIO1/PERFORMS.DAT").substr(0, 60), PadField("Winter Gala", 60));
    run.selectPerformance();
    run.performanceClicked(0);
    EXPECT_EQ(run.view().performanceCaption, "Performance-1 Winter Gala");
}

TEST_F(RecitalRunTest, NewDanceCastHoldsEachStudentOfItsClassesOnce) {
    performanceWith({{12, 14}});
    ASSERT_EQ(file("0000-00/STUDIO1/1PERFORM.DAT").size(), 344u);
    const std::string b = file("0000-00/STUDIO1/1PERFORM.DAT");
    EXPECT_EQ(b.substr(0, 25), PadField("Dance 1", 25));
    EXPECT_EQ(I16At(b, 25), 1);
    EXPECT_EQ(I16At(b, 79), 12);
    EXPECT_EQ(I16At(b, 81), 14);
    // The cast goes class by class: 101, 102, 104 and 105 from class 12, then 103, since the other
    // students of class 14 are already in. The order on file therefore differs from the name order
    // of the dancer list.
    EXPECT_EQ(cast(1), (std::vector<int>{101, 102, 104, 105, 103}));
    EXPECT_EQ(run.shownDance(), 1);
    EXPECT_EQ(run.view().boxes[1], "1");
    EXPECT_EQ(run.view().boxes[2], "12");
    EXPECT_EQ(run.view().boxes[4], "");
    // The dancer list in name order, case ignored.
    ASSERT_EQ(run.view().dancers.size(), 5u);
    // A blank, the name padded to 30, another blank and the number padded with zeros to five
    // digits.
    EXPECT_EQ(run.view().dancers[0], " " + PadField("Avery, Jo", 30) + " 00101");
    EXPECT_EQ(run.view().dancers[1], " " + PadField("baker, Sam", 30) + " 00102");
    EXPECT_EQ(run.view().dancers[4], " " + PadField("Evans, Lee", 30) + " 00105");
}

TEST_F(RecitalRunTest, DancerLineCarriesTheFamily) {
    StudentRecord s = MakeStudent(42, {.name = "Fox, Kim"});
    s.FamilyNo = 7;
    EXPECT_EQ(DancerLine(s), " " + PadField("Fox, Kim", 30) + " 00042 F-00007");
}

// Student 106 has no class, so 106 can remain in the final cast only if the saved cast was kept
// and not built again from the classes.
TEST_F(RecitalRunTest, ChangingAClassReplacesTheCastAndOtherChangesKeepIt) {
    struct Case {
        const char* classBox;   // what box 2 holds at Save Changes
        std::vector<int> cast;
    };
    const Case cases[] = {
        {"12", {101, 102, 104, 105, 106}},   // classes alone: the hand-added dancer stays
        {"3", {104}},                        // another class: the cast of the classes alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classBox);
        // Both files go and the run is reset, so the next case's performance is number 1 again and
        // cast(1) reads that case's own file.
        std::filesystem::remove_all(rs.LocationFolder / "PERFORMS.DAT");
        std::filesystem::remove_all(rs.LocationFolder / "1PERFORM.DAT");
        run.reset();
        performanceWith({{12, 0}});
        tp.ui.type("106", "Add A Dancer").answer(AnsYes, "Add A Dancer");
        run.addDancer();
        EXPECT_EQ(tp.ui.messages().back().text, "Add Kim Fox?");
        EXPECT_EQ(tp.ui.messages().back().defaultButton, 2);
        ASSERT_EQ(cast(1), (std::vector<int>{101, 102, 104, 105, 106}));
        run.change();
        // While a change is open the mode is -1 and the options are hidden. Saving brings the mode
        // back to 0.
        EXPECT_EQ(run.editMode(), -1);
        EXPECT_FALSE(run.view().options);
        run.boxEdited(9, "Bows at the end");
        // Typing 12 over 12 edits the box without changing the class, so the cast with 106 stays.
        // Typing 3 replaces it with 104 alone.
        run.boxEdited(2, c.classBox);
        run.saveChanges();
        EXPECT_EQ(cast(1), c.cast);
        EXPECT_EQ(RTrim(dances()[0].DanceComments), "Bows at the end");
        EXPECT_EQ(run.editMode(), 0);
    }
}

TEST_F(RecitalRunTest, AddingAndCuttingDancers) {
    performanceWith({{14, 0}});
    ASSERT_EQ(cast(1), (std::vector<int>{102, 103, 104, 105}));

    tp.ui.type("999", "Add A Dancer").answer(AnsOK);
    run.addDancer();
    EXPECT_EQ(lastTitle(), "Quillastep Data Entry Problem");
    EXPECT_EQ(lastText().substr(0, 35), "Quillastep can't find Student 999.\r");

    // 101 exists but is not in class 14, so the question comes up, and answering No leaves the
    // four dancers as they were.
    tp.ui.type("101", "Add A Dancer").answer(AnsNo, "Add A Dancer");
    run.addDancer();
    EXPECT_EQ(cast(1).size(), 4u);

    // 101 was not added above, so this ends in the refusal and no confirmation is answered.
    tp.ui.type("101", "Cut A Dancer").answer(AnsOK);
    run.cutDancer();
    EXPECT_EQ(lastPrompt(), "Enter the Student Number of the dancer whom you wish to remove from this dance.");
    EXPECT_TRUE(lastHasLine("Student is NOT in this Dance."));

    tp.ui.type("103", "Cut A Dancer").answer(AnsYes, "Cut A Dancer");
    run.cutDancer();
    EXPECT_EQ(tp.ui.messages().back().text, "Cut Ann Cole?\r\nYou sure?");
    EXPECT_EQ(cast(1), (std::vector<int>{102, 104, 105}));
    EXPECT_EQ(run.view().dancers.size(), 3u);
}

TEST_F(RecitalRunTest, EightyDancersAtMost) {
    // These 81 students of one class replace those from SetUp, and the files are opened again so
    // that the run works with the new set. One student more than the cast can hold is left out.
    std::vector<StudentRecord> st;
    for (int n = 1; n <= 81; ++n) st.push_back(MakeStudent(n, {.classes = {5}}));
    writeStudents(st);
    openFiles();
    performanceWith({{5, 0}});
    ASSERT_EQ(cast(1).size(), 80u);
    // Nothing is queued as typed text: a full cast is refused before a student number is asked
    // for.
    tp.ui.answer(AnsOK);
    run.addDancer();
    EXPECT_TRUE(lastHasLine("Max of 80 dancers in this dance"));
    tp.ui.type("7", "Cut A Dancer").answer(AnsYes, "Cut A Dancer");
    run.cutDancer();
    EXPECT_EQ(cast(1).size(), 79u);
    // Cutting 7 moves the later dancers down one slot, so index 6 now holds 8 and the last slot is
    // cleared to 0.
    EXPECT_EQ(cast(1)[6], 8);
    EXPECT_EQ(dances()[0].CastSlots[80], 0);
}

TEST_F(RecitalRunTest, OneHundredFiftyDancesAtMost) {
    performanceWith({});
    // Writing 149 dances straight to the file leaves room for one more. The performance is
    // selected again below so that the run sees them before Finale becomes number 150.
    std::vector<DanceRecord> many(149);
    for (int k = 1; k <= 149; ++k) many[static_cast<std::size_t>(k - 1)].DanceNumber = static_cast<std::int16_t>(k);
    ASSERT_TRUE(ReplaceDances(rs.LocationFolder, 1, many));
    run.selectPerformance();
    run.performanceClicked(0);
    run.newDance();
    run.boxEdited(0, "Finale");
    run.saveNewDance();
    EXPECT_EQ(dances().size(), 150u);
    EXPECT_EQ(dances()[149].DanceNumber, 150);
    tp.ui.answer(AnsOK);
    run.newDance();
    EXPECT_TRUE(lastHasLine("150 = Maximum Dances/Performance"));
    // The refusal comes when the new dance is started, so no edit is left open.
    EXPECT_EQ(run.editMode(), 0);
}

TEST_F(RecitalRunTest, RefusalsLeaveTheFilesAlone) {
    performanceWith({});
    run.newDance();
    tp.ui.answer(AnsOK);
    run.saveNewDance();
    EXPECT_TRUE(lastHasLine("Can't save - the dance has no name."));
    EXPECT_EQ(file("0000-00/STUDIO1/1PERFORM.DAT"), "");
    // Leaves the unsaved new dance. The performance has no dances, which is why the next refusal
    // names Dance No. 0.
    run.cancel();
    tp.ui.answer(AnsOK);
    run.change();
    EXPECT_TRUE(lastHasLine("Can't Change Dance No. 0"));
    tp.ui.answer(AnsOK);
    // 15 is one past the last class. The message comes at the edit itself, without a save, and the
    // box keeps what was typed.
    run.boxEdited(3, "15");
    EXPECT_TRUE(lastHasLine("No Such Class"));
    EXPECT_EQ(run.view().boxes[3], "15");
}

TEST_F(RecitalRunTest, TypingOutsideAChangeIsTakenBack) {
    performanceWith({{12, 0}});
    // With no change open, the box returns to the saved value. The same holds for the dance number
    // in box 1.
    run.boxEdited(0, "Dance 1x");
    EXPECT_EQ(run.view().boxes[0], "Dance 1");
    run.boxEdited(1, "9");
    EXPECT_EQ(run.view().boxes[1], "1");
    run.change();
    run.boxEdited(0, "Dance One");
    EXPECT_EQ(run.view().boxes[0], "Dance One");
    // Cancel undoes the edits in the boxes; the file was not written, so its name is still Dance
    // 1.
    run.cancel();
    EXPECT_EQ(run.view().boxes[0], "Dance 1");
    EXPECT_EQ(RTrim(dances()[0].DanceName), "Dance 1");
}

TEST_F(RecitalRunTest, DeletingADanceRenumbersTheRest) {
    performanceWith({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    // The dance saved last, number 5, is on show, so two steps back reach number 3.
    run.previousDance();
    run.previousDance();
    ASSERT_EQ(run.shownDance(), 3);
    tp.ui.answer(AnsYes, "Remove A Dance").answer(AnsOK, "Quillastep Ok . . .");
    run.deleteDance();
    // The completion box is the newest message, so the confirmation is the one before it.
    EXPECT_EQ(tp.ui.messages()[tp.ui.messages().size() - 2].text, "Remove Dance No. 3?\r\nYou sure?");
    EXPECT_EQ(lastText(), "Operation has been completed.");
    ASSERT_EQ(dances().size(), 4u);
    const char* names[] = {"Dance 1", "Dance 2", "Dance 4", "Dance 5"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(RTrim(dances()[static_cast<std::size_t>(k)].DanceName), names[k]);
        EXPECT_EQ(dances()[static_cast<std::size_t>(k)].DanceNumber, k + 1);
    }
    // The display goes to number 4, now the last dance and formerly number 5, and not to the dance
    // that moved up into place 3.
    EXPECT_EQ(run.shownDance(), 4);
    EXPECT_EQ(run.view().boxes[0], "Dance 5");
}

TEST_F(RecitalRunTest, MovingADanceReordersAndRenumbers) {
    struct Case {
        // The list starts with two heading lines, so row r stands for dance r - 1: row 6 is Dance
        // 5 and row 3 is Dance 2.
        int row;               // the order list's line of the dance
        const char* to;
        std::vector<std::string> order;
    };
    // Moving 5 to 2 pushes Dances 2 to 4 down one place; moving 2 to 5 pulls Dances 3 to 5 up one.
    // In both cases the moved dance ends at the number typed.
    const Case cases[] = {
        {6, "2", {"Dance 1", "Dance 5", "Dance 2", "Dance 3", "Dance 4", "Dance 6"}},
        {3, "5", {"Dance 1", "Dance 3", "Dance 4", "Dance 5", "Dance 2", "Dance 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::filesystem::remove_all(rs.LocationFolder / "PERFORMS.DAT");
        std::filesystem::remove_all(rs.LocationFolder / "1PERFORM.DAT");
        run.reset();
        performanceWith({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        run.orderDances();
        ASSERT_EQ(run.view().misc.size(), 8u);
        EXPECT_EQ(run.view().misc[2], "     1 " + PadField("Dance 1", 25));
        run.orderDoubleClick(1);   // a heading line: nothing
        tp.ui.type(c.to, "Change Dance Number");
        run.orderDoubleClick(c.row);
        std::vector<std::string> got;
        for (const auto& d : dances()) got.push_back(RTrim(d.DanceName));
        EXPECT_EQ(got, c.order);
        for (std::size_t k = 0; k < dances().size(); ++k) EXPECT_EQ(dances()[k].DanceNumber, static_cast<int>(k + 1));
        // A successful move leaves order mode on, so more dances can be moved until endOrder is
        // called.
        EXPECT_EQ(run.orderMode(), 1);
        EXPECT_TRUE(run.view().label7Visible);
        run.endOrder();
        EXPECT_EQ(run.orderMode(), 0);
        EXPECT_TRUE(run.view().options);
    }
    run.orderDances();
    // There are six dances, so 9 is out of range. Unlike a good move, a bad number also ends order
    // mode and hides the list.
    tp.ui.type("9", "Change Dance Number").answer(AnsOK);
    run.orderDoubleClick(2);
    EXPECT_TRUE(lastHasLine("You didn't enter a valid Dance Number."));
    EXPECT_EQ(run.orderMode(), 0);
    EXPECT_FALSE(run.view().miscVisible);
}

TEST_F(RecitalRunTest, AnUnknownDancerIsRepairedFromTheClasses) {
    performanceWith({{12, 0}});
    std::vector<DanceRecord> d = dances();
    // 106 is a known student outside class 12 and 999 is unknown. Showing the dance rebuilds the
    // whole cast from class 12 and saves it, so 106 disappears along with 999.
    d[0].CastSlots = {};
    d[0].CastSlots[1] = 106;
    d[0].CastSlots[2] = 999;
    ASSERT_TRUE(ReplaceDances(rs.LocationFolder, 1, d));
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem").answer(AnsOK, "Dance Cast Problem");
    run.selectPerformance();
    run.performanceClicked(0);
    EXPECT_EQ(lastText(),
              "There is an unknown student 999 in this dance.\r\n\r\nQuillastep will remove that Student Number and display "
              "the cast.  To correctly update the display, use Refresh in the Options Menu.");
    EXPECT_EQ(cast(1), (std::vector<int>{101, 102, 104, 105}));
    EXPECT_EQ(run.view().dancers.size(), 4u);
}

}  // namespace
}  // namespace quill
