// A note to a class: its title and file, the addresses of its copies and the printed copies.
#include <gtest/gtest.h>

#include "classes/ClassNotes.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "records/ClassNoteAddresses.h"
#include "support/Fixtures.h"

namespace quill::test {
namespace {

using V = std::vector<std::string>;

TEST(ClassNotes, TitleAndFileNameHoldTheWholeClassNumber) {
    const DateTime day = DateTime::fromYmd(2026, 9, 14);
    // The description comes in padded to 14 characters, and the title cuts the padding off before
    // the date is added.
    EXPECT_EQ("Note to Class 5 - Tap I - Sep 14 2026", ClassNoteTitle(5, "Tap I         ", day));
    const std::pair<int, const char*> cases[] = {
        {5, "Note to Class 5-Sep 14 2026.txt"},
        {12, "Note to Class 12-Sep 14 2026.txt"},
        {123, "Note to Class 123-Sep 14 2026.txt"},   // never the file of class 12
    };
    for (auto [n, name] : cases) EXPECT_EQ(name, ClassNoteFileName(n, day)) << n;
}

struct NoteFixture : ProgramFixture {
    NoteFixture() {
        atMainStreet("2026-27");
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrintFont = "Courier New";
        rs.PrintFontSize = 12;

        // Two students on their own, two in family 1 (which owes); one not in the class.
        StudentRecord ann = MakeStudent(1, {.name = "Smith, Ann", .classes = {7}, .city = "Springfield", .postalCode = "12345"});
        ann.Street = "1 Elm St";
        ann.State = "IL";
        ann.Guardian = "Mary Smith";
        StudentRecord bo = MakeStudent(2, {.name = "Lane, Bo", .classes = {3, 7}, .city = "Dover", .postalCode = "9"});
        // A '+' in CategoryStatus marks Bo as owing. The family below has its mark at index 2
        // instead of 4, so the balance check cannot rest on one fixed category.
        bo.CategoryStatus[4] = '+';
        StudentRecord cy = MakeStudent(3, {.name = "Ray, Cy", .classes = {7}});
        // Cy has no '+' of his own; his copy is held back through the record of family 1.
        cy.FamilyNo = 1;
        StudentRecord di = MakeStudent(4, {.name = "Ng, Di", .classes = {3}});
        StudentRecord ed = MakeStudent(5, {.name = "Fox, Ed", .classes = {7}});
        // Cy is written first although the address list must put him last, so file order alone
        // would not give the expected result.
        writeStudents({cy, ann, di, bo, ed});
        FamilyRecord fam = MakeFamily(1, {3});
        fam.CategoryStatus[2] = '+';
        writeFamilies({fam});
        // Classes are stored by number without gaps, so class 7 needs classes 1 to 6 before it.
        writeClasses({MakeClass(1, 45), MakeClass(2, 45), MakeClass(3, 45), MakeClass(4, 45), MakeClass(5, 45),
                      MakeClass(6, 45), MakeClass(7, 45)});
        openFiles();
    }
    V addressees(const std::vector<NoteAddress>& list) const {
        V out;
        for (const auto& a : list) out.push_back(a.addressee + (a.noCopy ? " (none)" : ""));
        return out;
    }
    // This initializer runs before the constructor body above, so run is built while the location,
    // printer and files are not yet set up. Its constructor must not depend on them.
    ClassNoteRun run{rs, 7, "Note to Class 7 - Tap - Sep 14 2026"};
};

TEST_F(NoteFixture, SavingWritesTheNoteToItsFileInTheLocationFolder) {
    tp.ui.answer(AnsOK, "Save Note").answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_TRUE(run.save("Dear dancers,\nNo class on Monday."));
    // Line feeds become CR LF, and the last line gets an ending too. The folder on disk is
    // 0000-00, while the message names the year 2026-27.
    EXPECT_EQ("Dear dancers,\r\nNo class on Monday.\r\n", file("0000-00/STUDIO1/Note to Class 7-Sep 14 2026.txt"));
    EXPECT_EQ(V({"This message will be saved as a text file in the Studio 1 folder of the 2026-27 folder.", "",
                 "You can use the Browse Operation to find, display, and copy this note.", "",
                 "The name of the file is: Note to Class 7-Sep 14 2026.txt"}),
              SplitLines(tp.ui.messages().front().text));
    // The second note of the day replaces the first; Cancel writes nothing.
    tp.ui.answer(AnsOK, "Save Note").answer(AnsOK, "Quillastep Ok . . .").answer(AnsCancel, "Save Note");
    EXPECT_TRUE(run.save("Second."));
    EXPECT_FALSE(run.save("Third."));
    EXPECT_EQ("Second.\r\n", file("0000-00/STUDIO1/Note to Class 7-Sep 14 2026.txt"));
}

TEST_F(NoteFixture, AddressesListStudentsWithoutAFamilyFirstAndBalancesDecideWithNoBalance) {
    EXPECT_EQ(V({"Ann Smith", "Bo Lane", "Ed Fox", "Cy Ray"}), addressees(ClassNoteAddresses(rs, 7, true, false)));
    // Owing people stay in the list at their places and just get noCopy set; print passes over
    // them later.
    EXPECT_EQ(V({"Ann Smith", "Bo Lane (none)", "Ed Fox", "Cy Ray (none)"}),
              addressees(ClassNoteAddresses(rs, 7, true, true)));
    const auto byGuardian = ClassNoteAddresses(rs, 7, false, false);
    // The guardian name keeps its fill to 30 characters, here 10 plus 20 spaces, whereas "Smith,
    // Ann" is turned into "Ann Smith" without padding.
    EXPECT_EQ("Mary Smith" + std::string(20, ' '), byGuardian[0].addressee);
    EXPECT_EQ(std::string(30, ' '), byGuardian[1].addressee);   // no guardian: a blank addressee line
    EXPECT_EQ("1 Elm St", byGuardian[0].street);
    EXPECT_EQ("Springfield IL   12345     ", byGuardian[0].cityLine);
}

TEST_F(NoteFixture, EachCopyIsAddressedAndPrintedAsADocumentOfItsOwn) {
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    const auto printed = run.print("Dear dancers,\nNo class on Monday.", true, false, ClassNoteAddresses(rs, 7, true, true));
    // print returns no value when it refuses to run, so -1 would mean a refusal and not a count.
    // Four addresses less Bo and Cy leave 2.
    EXPECT_EQ(2, printed.value_or(-1));
    ASSERT_EQ(2u, tp.printer.documents().size());
    const auto lines = tp.printer.pageLines(1, 0);
    EXPECT_EQ("* * Note to Class 7 - Tap - Sep 14 2026 * *", Trim(lines[1]));
    // Four blank lines, the address from column 11, four blank lines, the note from column 4.
    EXPECT_EQ(V({"", "", "", "", "          Ann Smith", "          1 Elm St", "          Springfield IL   12345", "",
                 "", "", "", "   Dear dancers,", "   No class on Monday."}),
              V(lines.begin() + 2, lines.end()));
    // Index 6 is the addressee line, after the title at 1 and blank lines at 2 to 5. Ed follows
    // Ann directly, as Bo's skipped copy leaves no empty document behind.
    EXPECT_EQ("          Ed Fox", tp.printer.pageLines(1, 1).at(6));
    EXPECT_EQ("Finished printing 2 notes.", tp.ui.messages().back().text);
    EXPECT_EQ("Quillastep Ok . . .", tp.ui.messages().back().title);
    EXPECT_EQ("Dear dancers,\r\nNo class on Monday.\r\n", file("0000-00/STUDIO1/Note.tmp"));
    // The offset used for the copies is back at 0 after the run, so it does not shift what is
    // printed next.
    EXPECT_EQ(0, rs.VerticalNudge);
    // The copies are printed 5 steps lower.
    EXPECT_EQ(5 * 90 + 365, tp.printer.document(0).pages[0].texts[0].y);
}

TEST_F(NoteFixture, BothOrNeitherAddressBoxIsAProblemAndEveryoneOwingPrintsNothing) {
    for (bool both : {true, false}) {
        // No font answer is queued, since the two boxes are checked before the font question.
        tp.ui.answer(AnsOK, "Problem . . . .");
        EXPECT_FALSE(run.print("x", both, both, ClassNoteAddresses(rs, 7, true, false)).has_value());
        EXPECT_EQ(V({"You must check EITHER the Student Address Check Box", "OR the Guardian Address Check Box."}),
                  SplitLines(tp.ui.messages().back().text));
    }
    std::vector<NoteAddress> owing = ClassNoteAddresses(rs, 7, true, true);
    // With all copies held back the run still counts as done: the font is asked for and the result
    // is 0, not an absent value, but no document is opened.
    for (auto& a : owing) a.noCopy = true;
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_EQ(0, run.print("x", true, false, owing).value_or(-1));
    EXPECT_EQ("Finished printing 0 notes.", tp.ui.messages().back().text);
    EXPECT_TRUE(tp.printer.documents().empty());
}

}  // namespace
}  // namespace quill::test
