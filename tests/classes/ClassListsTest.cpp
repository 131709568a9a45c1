// The lists of classes: the five selections, sorting, the grid to the printer, a file and the
// clipboard, the master list on the clipboard, and the chronological and numerical printouts.
#include <gtest/gtest.h>

#include "classes/ClassComments.h"
#include "classes/ClassLists.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "support/Fixtures.h"

namespace quill::test {
namespace {

// Builds a class as the program would store it. The time goes in twice: padded as the stored text
// and, from the typed form, as part of the sort key, so the two must come from the same arguments.
// For example, "Mon" and "9:00A-10:15" give the key "1*090". The length is 60 minutes throughout,
// and an enrolment must fit in 16 bits.
ClassRecord Class(int n, const char* day, const char* time, const char* desc, const char* teacher, const char* room,
                  int enrolled, int comment, bool closed = false) {
    ClassRecord c = MakeClass(n, 60, comment);
    c.ClassDay = day;
    c.ClassTime = StoredClassTime(time);
    c.SortKey = MakeSortKey(day, time);
    c.Description = desc;
    c.Teacher = teacher;
    c.Room = std::string("Studio ") + room;
    c.Enrolled = static_cast<std::int16_t>(enrolled);
    c.setClosed(closed);
    return c;
}

struct ClassListFixture : ProgramFixture {
    // Class 3 is deleted but stays in the file between the others, so each list has to leave it
    // out. Classes 1 and 4 share day, teacher and studio, which gives the selections and sorts
    // something to group. The fifth comment begins with "Scro", the case that the rows show as
    // blank.
    ClassListFixture() {
        atMainStreet("2026-27");
        WriteClassCommentsFile(rs.DataRoot, {" ", "Level 1", "Level 2", "by Audition", "Scroll to pick"});
        ClassRecord deleted = Class(3, "Fri", "4:00P-5:00", "x", "x", "A", 0, 0);
        deleted.markDeleted();
        writeClasses({Class(1, "Mon", "9:00A-10:15", "Tap I", "Ann Lee", "1", 3, 1),
                      Class(2, "Wed", "4:00P-5:00", "TAP II", "Bo Park", "12", 0, 2, true), deleted,
                      Class(4, "Mon", "6:15P-7:45", "Intro to Tap", "Ann Lee", "1", 12, 3),
                      Class(5, "Tue", "5:00P-6:00", "Jazz", "Cy Ray", "B", 5, 4)});
        rs.setting(Setting::CopiesOrientationOff) = "1";
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrintFont = "Courier New";
        rs.PrintFontSize = 10;
        // The run is a member and so is constructed before this body. It can load only now that
        // the class and comment files are written.
        run.load();
    }
    // Gives the class numbers in the present row order, so one comparison checks both the
    // selection and the sorting.
    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        for (const auto& r : run.Rows) out.push_back(Trim(r.No));
        return out;
    }
    ClassListRun run{rs};
};

using V = std::vector<std::string>;

TEST_F(ClassListFixture, EachSelectionListsItsClassesWithItsTitle) {
    struct Case {
        const char* what;
        // Holds the whole way to a list, with the scripted answers queued inside it, so the
        // answers of one case cannot be used up by another.
        std::function<void()> build;
        const char* title;
        V classes;
    };
    const Case cases[] = {
        {"all", [&] { run.listAll(ClipboardMode::None); }, "Master List of Classes", {"1", "2", "4", "5"}},
        {"description tap", [&] { tp.ui.type("tap", "What Type of Classes?"); run.askDescription(); },
         "List of TAP Classes", {"1", "2", "4"}},
        {"studio 1 (not 12)", [&] { run.showStudioPicks(); run.pick(0); }, "List of Classes in Studio 1", {"1", "4"}},
        {"studio 12", [&] { run.showStudioPicks(); run.pick(1); }, "List of Classes in Studio 12", {"2"}},
        {"teacher", [&] {
             run.showTeacherPicks();
             tp.ui.answer(AnsOK, "Ann Lee");
             run.pick(0);
         }, "Ann Lee - List of Classes", {"1", "4"}},
        {"comment Level 2", [&] { run.showCommentPicks(); run.pick(1); }, "List of LEVEL 2 Classes", {"2"}},
    };
    for (const Case& c : cases) {
        // Puts the previous list away first. A selection that built nothing would then fail on the
        // flags below instead of passing with the old grid.
        run.openingOptions();
        c.build();
        EXPECT_EQ(c.title, run.ReportTitle) << c.what;
        EXPECT_EQ(c.classes, numbers()) << c.what;
        EXPECT_TRUE(run.GridShown && run.ExportEnabled) << c.what;
    }
    // Choosing a teacher is the one selection here that shows a message, so it is still the last
    // one after the comment case. Classes 1 and 4 have 3 + 12 = 15 students, and 15 / 2 = 7.50.
    EXPECT_EQ(V({"Number of Classes = 2", "", "Total Students = 15", "", "Average Class Size = 7.50 students"}),
              SplitLines(tp.ui.messages().back().text));
    // Prompts for typed text are found in the log, where this one came first.
    EXPECT_EQ(std::string("Enter any part of the class description for which you want a list.\r\n\r\n"
                          "For example, enter [Tap] to display a list of all classes which have Tap in the "
                          "description.\r\n\r\n(The search is NOT case sensitive.  So, you can enter [TAP] or [tap] "
                          "or [Tap].)"),
              tp.ui.log().front().text);
}

TEST_F(ClassListFixture, PickListsHoldTheDistinctStudiosTeachersAndComments) {
    run.showStudioPicks();
    EXPECT_EQ("DS", run.PickMode);
    // A studio is listed once however many classes use it. Studio A is absent, because only the
    // deleted class was there.
    EXPECT_EQ(V({"Studio 1", "Studio 12", "Studio B"}), run.Picks);
    run.showTeacherPicks();
    EXPECT_EQ(V({"Ann Lee", "Bo Park", "Cy Ray"}), run.Picks);
    run.showCommentPicks();
    // The blank entry at position 0 is left out, so a pick is one less than the stored position:
    // pick(1) is Level 2, stored as 2. The list comes from the comment file, not from the classes.
    EXPECT_EQ(V({"Level 1", "Level 2", "by Audition", "Scroll to pick"}), run.Picks);
}

TEST_F(ClassListFixture, RowsShowTheStoredFieldsAndTheSizeAndCommentRules) {
    run.listAll(ClipboardMode::None);
    const ClassListRow& one = run.Rows[0];
    // Fields keep their stored widths, trailing blanks included. The studio is the room without
    // the word Studio, which leaves the blank in front: " 1 ".
    EXPECT_EQ(V({"1*090", "  1", "Mon ", " 9:00A-10:15  ", "Tap I         ", "Ann Lee           ", " 1 ", " 3",
                 "Level 1"}),
              V({one.Code, one.No, one.Day, one.Time, one.Description, one.Teacher, one.Studio, one.Size,
                 one.Comments}));
    EXPECT_EQ("00", run.Rows[1].Size);             // no students, list of all classes
    EXPECT_EQ(" 12", run.Rows[1].Studio);
    EXPECT_EQ("12", run.Rows[2].Size);
    EXPECT_EQ("", run.Rows[3].Comments);           // a comment beginning "Scro"
    // Class 2, which has no students, is in this list too, again as the second row, so the same
    // row shows the other rule for its size.
    tp.ui.type("TAP");
    run.askDescription();
    EXPECT_EQ("  ", run.Rows[1].Size);             // other lists: two blanks
    // A cancelled or empty answer builds nothing.
    run.openingOptions();
    // One answer for each of the two calls below: the first is a cancelled prompt, the second an
    // empty text.
    tp.ui.type(std::nullopt).type("");
    run.askDescription();
    run.askDescription();
    EXPECT_FALSE(run.GridShown);
}

TEST_F(ClassListFixture, ColumnHeadingsSortByTheirTextAndTheRightClickByCode) {
    run.listAll(ClipboardMode::None);
    run.sortByColumn(5);   // teacher; equal teachers keep their order
    // Ann Lee has classes 1 and 4, and they stay in that order, so the sort must be stable.
    EXPECT_EQ(V({"1", "4", "2", "5"}), numbers());
    run.sortByColumn(4);   // description, letter case ignored
    // With letter case ignored, "Tap I" comes before "TAP II". Compared by character code, the
    // capital A would put class 2 ahead of class 1.
    EXPECT_EQ(V({"4", "5", "1", "2"}), numbers());
    run.sortByCode();      // weekday, hour, minute digit
    // The keys are 1*090, 1*181, 2*170 and 3*160 for classes 1, 4, 5 and 2, so plain text order is
    // also the order in time.
    EXPECT_EQ(V({"1", "4", "5", "2"}), numbers());
}

TEST_F(ClassListFixture, MasterListGoesToTheClipboardForWordProcessingOrSpreadsheets) {
    tp.clipboard.setText("old");
    // One confirmation for each of the two lists sent below; the last call, which only displays,
    // shows none.
    tp.ui.answer(AnsOK, "ClipBoard Request Confirmation").answer(AnsOK, "ClipBoard Request Confirmation");
    run.listAll(ClipboardMode::WordProcessing);
    // Lines end in line feed and carriage return, in that order. Class 2 is closed and gets a star
    // after its comment, which the tab-delimited form below leaves out.
    EXPECT_EQ(std::string("  1 Mon   9:00A-10:15   Tap I          Ann Lee            Studio 1   3 Level 1\n\r"
                          "  2 Wed   4:00P-5:00    TAP II         Bo Park            Studio 12 00 Level 2*\n\r"
                          "  4 Mon   6:15P-7:45    Intro to Tap   Ann Lee            Studio 1  12 by Audition\n\r"
                          "  5 Tue   5:00P-6:00    Jazz           Cy Ray             Studio B   5 \n\r"),
              tp.clipboard.text());
    EXPECT_EQ("This grid has been sent to Windows ClipBoard formatted for word processing.",
              tp.ui.messages().back().text);
    EXPECT_EQ("ClipBoard Request Confirmation", tp.ui.messages().back().title);

    run.listAll(ClipboardMode::Spreadsheet);
    // Tabs stand between the eight cells and the stored padding stays inside them. Class 5 still
    // has its last tab, so an empty comment does not change the number of cells.
    EXPECT_EQ(std::string("  1\tMon \t 9:00A-10:15  \tTap I         \tAnn Lee           \tStudio 1 \t 3\tLevel 1\n\r"
                          "  2\tWed \t 4:00P-5:00   \tTAP II        \tBo Park           \tStudio 12\t00\tLevel 2\n\r"
                          "  4\tMon \t 6:15P-7:45   \tIntro to Tap  \tAnn Lee           \tStudio 1 \t12\tby Audition\n\r"
                          "  5\tTue \t 5:00P-6:00   \tJazz          \tCy Ray            \tStudio B \t 5\t\n\r"),
              tp.clipboard.text());
    EXPECT_EQ(V({"This grid has been sent to Windows ClipBoard as a tab delimited file formatted for",
                 "a spreadsheet or a database application.", "",
                 "There are 8 cells (fields) corresponding to: 1) Class Number, 2) Day, 3) Time,",
                 "4) Description, 5) Teacher, 6) Studio, 7) Number of Students, and 8) Comments."}),
              SplitLines(tp.ui.messages().back().text));

    // Display only empties the clipboard.
    run.listAll(ClipboardMode::None);
    EXPECT_EQ("", tp.clipboard.text());
}

TEST_F(ClassListFixture, GridToAFileInTheLocationFolderInTheGridsOrder) {
    run.showTeacherPicks();
    tp.ui.answer(AnsOK, "Ann Lee");
    run.pick(0);
    // Puts Intro to Tap before Tap I, so class 4 leads. The file must follow the grid and not the
    // order of the class file.
    run.sortByColumn(4);
    tp.ui.answer(AnsOK, "Print Class List to ASCII File").answer(AnsOK, "Quillastep Ok . . .");
    run.exportToFile();
    EXPECT_EQ(std::string("Ann Lee - List of Classes - 9/14/2026\r\n\r\n"
                          "    4   Mon    6:15P-7:45     Intro to Tap    Ann Lee              1   12  by Audition\r\n"
                          "    1   Mon    9:00A-10:15    Tap I           Ann Lee              1    3  Level 1\r\n"),
              file("0000-00/STUDIO1/Ann Lee - List of Classes.txt"));
    // Message 0 is the teacher's class statistics and message 1 the notice about the file. It
    // names the file before it is written.
    EXPECT_EQ(std::string("This grid will be sent to a file exactly as it is now displayed.  The file will be in the "
                          "2026-27,\r\nStudio 1 folder.  The Filename will be: [Ann Lee - List of Classes.txt].\r\n\r\n"
                          "You can easily find it and display it's contents through the Quillastep Browse "
                          "Operation.\r\nGo to Lists, Other Lists, then Browse.\r\n\r\nYou can import this file into "
                          "most word processing programs.  You can also E-Mail it as an attachment."),
              tp.ui.messages().at(1).text);
    EXPECT_FALSE(run.ExportEnabled);
}

TEST_F(ClassListFixture, AnExportNameFromTypedTextStaysInTheLocationFolder) {
    // Slashes and the other characters that file names cannot hold are dropped while dots stay, so
    // "../.." is left with dots alone and gets the stand-by name "Class List".
    const std::pair<const char*, const char*> cases[] = {
        {"List of ../../ETC/PASSWD Classes", "List of ....ETCPASSWD Classes"},
        {"List of A:B*C?\"<>| Classes", "List of ABC Classes"},
        {"../..", "Class List"},
        {"Master List of Classes", "Master List of Classes"},
    };
    // The title is printed on a failure, since the loop goes on to the other cases.
    for (auto [title, name] : cases) EXPECT_EQ(name, SafeFileName(title)) << title;

    // No class description contains this text, so the list has no rows; the export still writes a
    // file with its heading.
    tp.ui.type("../../x/tap");
    run.askDescription();
    tp.ui.answer(AnsOK, "Print Class List to ASCII File").answer(AnsOK, "Quillastep Ok . . .");
    run.exportToFile();
    EXPECT_TRUE(exists("0000-00/STUDIO1/List of ....XTAP Classes.txt"));
    // Only the file name is cut down. The heading inside the file keeps the title as typed, in
    // capitals.
    EXPECT_EQ("List of ../../X/TAP Classes - 9/14/2026", SplitLines(file("0000-00/STUDIO1/List of ....XTAP Classes.txt"))[0]);
}

TEST_F(ClassListFixture, GridToTheClipboardHasAHeaderABlankLineAndTheRows) {
    tp.ui.type("tap");
    run.askDescription();
    tp.ui.answer(AnsOK, "Send Displayed List to Clipboard").answer(AnsOK, "Quillastep Ok . . .");
    run.exportToClipboard();
    // Unlike the master list, this form has a heading line, a line of single blanks, and a tab
    // after the last cell of each row. Class 2 shows two blanks for its size, as this is not the
    // list of all classes.
    EXPECT_EQ(std::string("No\tDay\t Time\tDescription\tTeacher\tStudio\tSize\tComments\n\r"
                          " \t \t \t \t \t \t \t \n\r"
                          "  1\tMon \t 9:00A-10:15  \tTap I         \tAnn Lee           \t 1 \t 3\tLevel 1\t\n\r"
                          "  2\tWed \t 4:00P-5:00   \tTAP II        \tBo Park           \t 12\t  \tLevel 2\t\n\r"
                          "  4\tMon \t 6:15P-7:45   \tIntro to Tap  \tAnn Lee           \t 1 \t12\tby Audition\t\n\r"),
              tp.clipboard.text());
    // The notice comes before the copy is made, so it is the first message and the closing one
    // follows it.
    EXPECT_EQ(V({"This grid will be sent to Windows' Clipboard sorted exactly as it is now displayed.",
                 "It will be in tab-delimited format; eight fields.", "",
                 "You can import this file into most Word Processing, Database, and Spreadsheet programs."}),
              SplitLines(tp.ui.messages().front().text));
}

TEST_F(ClassListFixture, GridToThePrinterUnderTheListsTitle) {
    run.showStudioPicks();
    run.pick(0);
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.exportToPrinter();
    const auto lines = tp.printer.pageLines(1);
    // Two heading lines, the two classes of Studio 1, and the dated line at the foot.
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("* * List of Classes in Studio 1 * *", Trim(lines[1]));
    EXPECT_EQ("    1       Mon    9:00A-10:15    Tap I           Ann Lee              1    3  Level 1", lines[2]);
    EXPECT_EQ("    4       Mon    6:15P-7:45     Intro to Tap    Ann Lee              1   12  by Audition", lines[3]);
    EXPECT_EQ("Tiny Toes Dance - Main Street, Monday, September 14, 2026, 10:15:00 AM", Trim(lines[4]));
    EXPECT_FALSE(run.ExportEnabled);
}

// A deleted class prints no line, but its weekday (kept in its sort key) still gets a heading:
// Friday's only class was deleted. A freed record without a sort key changes no heading.
TEST_F(ClassListFixture, ChronologicalListHeadsEachWeekdayUnderMondayFirstWithoutDeletedClasses) {
    std::vector<ClassRecord> classes = ReadAllClasses(rs);
    ClassRecord freed;
    freed.markDeleted();
    // Cleared explicitly so that there is no weekday to read. Class 3, by contrast, is deleted but
    // still has its Friday key.
    freed.SortKey.clear();
    classes.push_back(freed);
    writeClasses(classes);
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.printChronological();
    const auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("* * List of Classes - Chronological Order * *", Trim(lines[1]));
    // The two heading lines and the foot line are cut off before comparing. Class 2 has no
    // students and is closed, hence the blank brackets and the star. Friday stands last with
    // nothing under it.
    EXPECT_EQ(V({"         Monday",
                 "              1    9:00A-10:15   Tap I          Ann Lee           Studio 1   ( 3)",
                 "              4    6:15P-7:45    Intro to Tap   Ann Lee           Studio 1   (12)",
                 "         Tuesday",
                 "              5    5:00P-6:00    Jazz           Cy Ray            Studio B   ( 5)",
                 "         Wednesday",
                 "              2    4:00P-5:00    TAP II         Bo Park           Studio 12  (  )*",
                 "         Friday"}),
              V(lines.begin() + 2, lines.end() - 1));
    // Texts 0 and 1 are the page headings, so text 2 is the first weekday, Monday, which is
    // underlined.
    EXPECT_TRUE(tp.printer.document().pages[0].texts[2].underline);
    EXPECT_EQ("List of Classes - Chronological Order", run.ReportTitle);
}

TEST_F(ClassListFixture, NumericalListInClassOrderWithoutDeletedClasses) {
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.printNumerical();
    const auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("Main Street * 2026-27", Trim(lines[0]));
    // Here the number decides the order, so Wednesday's class 2 comes before Monday's class 4. The
    // weekday stands on each line, as there are no headings to give it.
    EXPECT_EQ(V({"           1  Mon   9:00A-10:15  Tap I          Ann Lee           Studio 1   ( 3)",
                 "           2  Wed   4:00P-5:00   TAP II         Bo Park           Studio 12  (  )*",
                 "           4  Mon   6:15P-7:45   Intro to Tap   Ann Lee           Studio 1   (12)",
                 "           5  Tue   5:00P-6:00   Jazz           Cy Ray            Studio B   ( 5)"}),
              V(lines.begin() + 2, lines.end() - 1));
}

TEST_F(ClassListFixture, LongListsGoOnToNumberedPages) {
    std::vector<ClassRecord> many;
    for (int n = 1; n <= 80; ++n) many.push_back(Class(n, "Mon", "4:00P-5:00", "Tap", "Ann", "1", 1, 0));
    // Replaces the fixture's classes. No second load() is needed, because the printout reads the
    // class file when it runs.
    writeClasses(many);
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.printNumerical();
    ASSERT_EQ(2, tp.printer.pageCount());
    const auto page2 = tp.printer.pageLines(2);
    EXPECT_EQ("List of Classes - Numerical Order - Page 2", Trim(page2[0]));
    // Counted over both pages, so a class lost or printed twice at the page break would show. The
    // headings do not contain "Studio 1" and add nothing.
    int printed = 0;
    for (int p = 1; p <= 2; ++p)
        for (const auto& l : tp.printer.pageLines(p))
            if (l.find("Studio 1") != std::string::npos) ++printed;
    EXPECT_EQ(80, printed);
    // No line runs below the page.
    for (const auto& t : tp.printer.document().pages[0].texts) EXPECT_LE(t.y, tp.printer.scaleHeight());
}

// One Esc undoes one step. It returns false while there was a pick list or a grid to put away, and
// true only when nothing is left and the window may close.
TEST_F(ClassListFixture, EscapeHidesAPickListOrTheGridBeforeClosing) {
    run.showStudioPicks();
    EXPECT_FALSE(run.escape());
    EXPECT_TRUE(run.PickMode.empty());
    run.listAll(ClipboardMode::None);
    EXPECT_FALSE(run.escape());
    EXPECT_FALSE(run.GridShown);
    EXPECT_TRUE(run.escape());
}

TEST_F(ClassListFixture, NoClassesGiveEmptyListsAndTheTeacherListCompletes) {
    // Leaves the file without any record. The lists below read it again, so what the fixture
    // loaded must not show through.
    writeClasses({});
    run.listAll(ClipboardMode::None);
    EXPECT_TRUE(run.Rows.empty());
    run.showTeacherPicks();
    EXPECT_TRUE(run.Picks.empty());
}

TEST_F(ClassListFixture, ExportHelpReadsLineByLine) {
    tp.ui.answer(AnsOK, "Print this Grid");
    run.exportHelp();
    const auto lines = SplitLines(tp.ui.messages().back().text);
    ASSERT_EQ(17u, lines.size());
    EXPECT_EQ("When you see the Export this Grid menu option enabled, you will be able to:", lines[0]);
    EXPECT_EQ("       to an E-Mail).", lines[10]);
    EXPECT_EQ("       and Spreadsheet Programs.", lines[16]);
    EXPECT_EQ("Print this Grid", tp.ui.messages().back().title);
}

}  // namespace
}  // namespace quill::test
