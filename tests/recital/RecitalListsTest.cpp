// The recital window's lists, participation reports, cast sheets and cast files: what is shown,
// printed, put on the clipboard and written to the "Recital Documents" folder.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "recital/Recital.h"
#include "records/RecordFiles.h"

namespace quill {
namespace {

using test::MakeFamily;
using test::MakeStudent;
using V = std::vector<std::string>;

// A dance as the tests write it down. They fill it by position, so the order of the members must
// stay as it is.
struct Dance {
    std::string name;
    std::vector<int> cast;
    std::string costume;
    std::string source;
    // A zero is an unused place and is left out of the printed classes: {0, 12, 14, 0, 0} shows as
    // "12  14".
    std::array<std::int16_t, 5> classes{};
};

// SetUp writes a small school of six students and three families; perform() then stores one
// performance and opens it in the run. Tests queue dialog answers before calling an operation,
// because the operation asks for them while it runs, and afterwards look at the view, the
// messages, the printer, the clipboard or the files.
class RecitalListsTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        atMainStreet("0000-00");
        std::vector<StudentRecord> st = {
            MakeStudent(101, {.name = "Avery, Jo"}),  MakeStudent(102, {.name = "baker, Sam"}),
            MakeStudent(103, {.name = "Cole, Ann"}),  MakeStudent(104, {.name = "Diaz, Rita"}),
            MakeStudent(105, {.name = "Evans, Lee"}), MakeStudent(106, {.name = "Fox, Kim"}),
        };
        // These numbers mirror the member lists written below: baker and Diaz in family 7, Fox in
        // family 8.
        st[1].FamilyNo = 7;
        st[3].FamilyNo = 7;
        st[5].FamilyNo = 8;
        // Ages are two-character text, so a single digit carries a leading blank.
        st[0].Age = " 8";
        st[0].BirthDate = DateTime::fromYmdHms(2018, 3, 2, 0, 0, 0);
        st[1].Age = "10";
        st[1].BirthDate = DateTime::fromYmdHms(2016, 1, 9, 0, 0, 0);
        // Nine values in the column order of the measurement sheets, from Bust to Misc. The other
        // students have none, which lets the tests check blank columns too.
        st[0].Measurements = {"24", "20", "25", "22", "30", "50", "48", "8", ""};
        writeStudents(st);
        // Family 9 has its second flag set and lists Evans; the family report is expected to show
        // nothing of it.
        FamilyRecord gone = MakeFamily(9, {105});
        gone.FamilyFlags = "0100000";
        writeFamilies({MakeFamily(7, {102, 104}), MakeFamily(8, {106}), gone});
        // The records must be on disk before the files are opened.
        openFiles();
        rs.setting(Setting::CopiesOrientationOff) = "1";
        EXPECT_TRUE(InitPrinter(rs));
    }

    // Performance 1 "Spring Show" with these dances, chosen in the window (dance 1 shown).
    void perform(const std::vector<Dance>& list) {
        PerformanceRecord p;
        p.PerformanceLabel = "Spring Show";
        ASSERT_TRUE(WritePerformance(rs.LocationFolder, 1, p));
        std::vector<DanceRecord> dances;
        for (const Dance& d : list) {
            DanceRecord r;
            r.DanceName = d.name;
            // Taken before the dance is added, so numbering runs 1, 2, 3 in list order.
            r.DanceNumber = static_cast<std::int16_t>(dances.size() + 1);
            r.Costume = d.costume;
            r.CostumeSource = d.source;
            r.DanceClasses = d.classes;
            r.DanceMusic = "Swing";
            r.DanceComments = "Bows at end";
            // The first dancer goes to slot 1; slot 0 is not filled.
            for (std::size_t k = 0; k < d.cast.size(); ++k) r.CastSlots[k + 1] = static_cast<std::int16_t>(d.cast[k]);
            dances.push_back(r);
        }
        ASSERT_TRUE(ReplaceDances(rs.LocationFolder, 1, dances));
        // The run is loaded again because it would otherwise keep showing the dances of an earlier
        // call.
        run.load();
        run.selectPerformance();
        run.performanceClicked(0);
    }
    // The usual two dances.
    void performTwo() {
        // The first cast is deliberately out of order, so the outputs show that dancers are sorted
        // and not listed by slot. The two sources differ in letter case for the vendor search, and
        // Avery dances in both.
        perform({{"Tea for Two", {103, 101, 102}, "Blue tutu $35.50 satin", "Acme Costumes", {0, 12, 14, 0, 0}},
                 {"Swan", {104, 101}, "White", "acme", {}}});
    }
    std::string doc(const std::string& name) { return file("0000-00/STUDIO1/Recital Documents/" + name); }
    bool hasDoc(const std::string& name) { return exists("0000-00/STUDIO1/Recital Documents/" + name); }
    std::string lastText() { return tp.ui.messages().back().text; }
    std::string lastTitle() { return tp.ui.messages().back().title; }
    // Index 0 is the first document printed; the default reads the latest one, which the tests
    // that print several times depend on.
    V printed(int doc = -1) { return tp.printer.allLines(doc); }
    // The whole line must match, leading blanks included, so this also checks the columns.
    static bool holds(const V& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // A centred line, whatever blanks it starts with.
    static bool centred(const V& lines, const std::string& line) {
        // Centring depends on the line width, so both ends are trimmed before comparing.
        for (const auto& l : lines)
            if (Trim(l) == line) return true;
        return false;
    }

    RecitalRun run{rs};
};

TEST_F(RecitalListsTest, DanceListAndVendorListShowInTheWindow) {
    performTwo();
    // Showing a list hides the options, the toolbar and the change controls until Esc closes it.
    run.allDancesDisplay();
    EXPECT_EQ(run.view().misc, (V{" Performance-1 Spring Show", " ", "     1 Tea for Two              ",
                                  "     2 Swan                     "}));
    EXPECT_TRUE(run.view().miscVisible);
    EXPECT_FALSE(run.view().options);
    EXPECT_FALSE(run.view().toolbar);
    EXPECT_FALSE(run.view().changeVisible);

    // Letter case counts in the vendor search.
    tp.ui.type("Acme", "Costume Vendor Dance List");
    // Dance 2 has the source "acme" in small letters and is therefore missing from the result,
    // while "Acme" is found as a part of "Acme Costumes".
    run.vendorDisplay();
    EXPECT_EQ(run.view().misc, (V{" Performance-1 Spring Show", "", "Costume Vendor: Acme", "",
                                  "     1 Tea for Two                     Blue tutu $35.50 satin        ", ""}));
    tp.ui.type("", "Costume Vendor Dance List");
    run.vendorDisplay();
    // Six lines is the size of the Acme result, blank lines included; an empty entry leaves that
    // many.
    EXPECT_EQ(run.view().misc.size(), 6u);

    // The first Esc closes the list and reports false, meaning the window stays; with nothing left
    // to close, the second reports true.
    EXPECT_FALSE(run.escape());
    EXPECT_FALSE(run.view().miscVisible);
    EXPECT_TRUE(run.view().options);
    EXPECT_TRUE(run.escape());
}

TEST_F(RecitalListsTest, PrintedDanceListShowsEachDanceWithItsDetails) {
    performTwo();
    // Answers are queued in the order the job asks: first the font, then the closing message.
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.allDancesPrint();
    const V lines = printed();
    EXPECT_TRUE(centred(lines, "* * Performance-1 Spring Show * *")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(holds(lines, "           Tea for Two (1)                                   Class(es): 12  14"));
    EXPECT_TRUE(holds(lines, "              Costume: Blue tutu $35.50 satin                Acme Costumes"));
    EXPECT_TRUE(holds(lines, "              Music:   Swing"));
    EXPECT_TRUE(holds(lines, "              Misc: Bows at end"));
    // With all five class places zero the label is still printed, with nothing after it.
    EXPECT_TRUE(holds(lines, "           Swan (2)                                          Class(es):"));
}

TEST_F(RecitalListsTest, ParticipationFlagsDancesTooCloseByTheGap) {
    // Nine dances: Avery in 5 and 8, baker in 5 and 9, Cole in 5 and 6, Diaz twice in dance 2.
    std::vector<Dance> list(9);
    // Index k holds dance k + 1, so list[4] is dance 5. Dances without a cast still count in the
    // distance between two others.
    for (int k = 0; k < 9; ++k) list[static_cast<std::size_t>(k)].name = "D" + std::to_string(k + 1);
    list[4].cast = {101, 102, 103};
    list[7].cast = {101};
    list[8].cast = {102};
    list[5].cast = {103};
    // The same dancer twice in one dance is a distance of 0, which is a problem at each gap tried.
    list[1].cast = {104, 104};
    perform(list);
    // A dancer is a problem when fewer dances than the gap lie between two of theirs. With gap 3,
    // Avery in 5 and 8 has two between and is listed, while baker in 5 and 9 has three and is not.
    // With gap 1 Avery drops out, but Cole in 5 and 6 has none between and stays.
    struct Case {
        std::optional<std::string> gap;
        bool invalid;
        V problems;
    };
    // Both 11 and a cancelled entry bring the "Invalid Entry" message and then give the same list
    // as gap 3: Avery is in it and baker is not.
    const Case cases[] = {
        {"3", false, {"        PROBLEMS", "Avery, Jo           ", "Cole, Ann           ", "Diaz, Rita          "}},
        {"1", false, {"        PROBLEMS", "Cole, Ann           ", "Diaz, Rita          "}},
        {"11", true, {"        PROBLEMS", "Avery, Jo           ", "Cole, Ann           ", "Diaz, Rita          "}},
        {std::nullopt, true, {"        PROBLEMS", "Avery, Jo           ", "Cole, Ann           ", "Diaz, Rita          "}},
    };
    for (const Case& c : cases) {
        tp.ui.answer(AnsYes, "Participation Problem List?").type(c.gap, "Number Between Dances");
        if (c.invalid) tp.ui.answer(AnsOK, "Invalid Entry");
        tp.ui.answer(AnsOK, "Problems");
        run.participationDisplay();
        EXPECT_EQ(run.view().problems, c.problems) << c.gap.value_or("cancel");
        // The heading is the first row of the list, so it is taken off the count.
        EXPECT_EQ(lastText(), "Quillastep found " + std::to_string(c.problems.size() - 1) + " problems.");
        EXPECT_TRUE(run.view().problemsVisible);
        EXPECT_FALSE(run.escape());   // the problem list goes first
        EXPECT_FALSE(run.view().problemsVisible);
        EXPECT_TRUE(run.view().participationVisible);
        EXPECT_FALSE(run.escape());
    }
    // Closing the display hides it but leaves its rows, so they can still be read here. Each dance
    // number takes four columns, and Diaz's repeated dance appears twice.
    EXPECT_EQ(run.view().participation,
              (std::vector<std::array<std::string, 2>>{{"Avery, Jo           ", "   5   8"},
                                                       {"baker, Sam          ", "   5   9"},
                                                       {"Cole, Ann           ", "   5   6"},
                                                       {"Diaz, Rita          ", "   2   2"}}));
    // Esc: the problem list, then the display, then the window.
    tp.ui.answer(AnsNo, "Participation Problem List?").answer(AnsOK, "Problems");
    // Answering No skips the gap question, so no typed entry is queued and the problem list stays
    // hidden.
    run.participationDisplay();
    EXPECT_FALSE(run.view().problemsVisible);
    // The dance boxes give way to the participation display and come back once Esc closes it.
    EXPECT_FALSE(run.view().boxesVisible);
    EXPECT_FALSE(run.escape());
    EXPECT_FALSE(run.view().participationVisible);
    EXPECT_TRUE(run.view().boxesVisible);
    EXPECT_TRUE(run.escape());
}

TEST_F(RecitalListsTest, ProblemStudentsPrintTwoALine) {
    std::vector<Dance> list(2);
    list[0].name = "One";
    list[1].name = "Two";
    // Dances 1 and 2 have no dance between them, so all five dancers are problems; the odd number
    // also leaves one name alone on the last line.
    list[0].cast = {101, 102, 103, 104, 105};
    list[1].cast = {101, 102, 103, 104, 105};
    perform(list);
    tp.ui.answer(AnsYes).type("3").answer(AnsOK, "Problems");
    // The display has to run first, since the printout uses the problem list and the gap it leaves
    // behind.
    run.participationDisplay();
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.problemsPrint();
    const V lines = tp.printer.pageLines(1);
    EXPECT_TRUE(centred(lines, "* * Problem Students - Performance-1 Spring Show * *"));
    // Names turn from "Avery, Jo" to "Jo Avery", and the second name starts 42 columns after the
    // first.
    EXPECT_TRUE(holds(lines, "    Jo Avery                                  Sam baker"));
    EXPECT_TRUE(holds(lines, "    Ann Cole                                  Rita Diaz"));
    EXPECT_TRUE(holds(lines, "    Lee Evans"));
    // The typed gap of 3 is written out as a word.
    EXPECT_TRUE(holds(lines, "    These students have less than three numbers between their dances."));
}

TEST_F(RecitalListsTest, ParticipationGoesToTheClipboardAndThePrinter) {
    performTwo();
    // Moves away from dance 1 so that the check on the shown dance below means something: the
    // report ends with dance 1 shown again.
    run.nextDance();   // dance 2 shown
    tp.ui.answer(AnsOK, "Done");
    run.participationClipboard();
    // Rows end with a carriage return alone, and an empty row is a single blank. The tab parts the
    // two fields: the name padded to 30, and the dance numbers.
    EXPECT_EQ(tp.clipboard.text(), "Performance-1 Spring Show\r \rStudent\tDances  .  .  .  .\r \r"
                                   "Avery, Jo                     \t  # 1  # 2\r"
                                   "baker, Sam                    \t  # 1\r"
                                   "Cole, Ann                     \t  # 1\r"
                                   "Diaz, Rita                    \t  # 2\r");
    EXPECT_EQ(lastText(), "The Participation Report has been sent to Windows Clipboard.  There are two fields.");
    EXPECT_EQ(run.shownDance(), 1);

    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.participationPrint();
    const V lines = printed();
    EXPECT_TRUE(holds(lines, "                   Student              Dances . . ."));
    EXPECT_TRUE(holds(lines, "      Avery, Jo                   1   2"));
    EXPECT_TRUE(holds(lines, "      Diaz, Rita                  2"));
    EXPECT_FALSE(holds(lines, "      Evans, Lee"));
}

TEST_F(RecitalListsTest, FamilyReportStarsMembersInThisPerformance) {
    performTwo();
    tp.ui.answer(AnsYes, "Family Participation Report").answer(AnsOK, "Quillastep Ok . . .");
    run.familiesReport();
    // Star or not, each member of a listed family appears: baker and Diaz dance here, while Fox
    // does not but still brings family 8 into the report.
    EXPECT_EQ(run.view().misc, (V{"    7 Family 7                      ", "    *  102 Sam baker", "    *  104 Rita Diaz", " ",
                                  "    8 Family 8                      ", "       106 Kim Fox", " "}));
    EXPECT_EQ(run.view().miscLeft, 1060);
    // The report's working file must be gone when it ends.
    EXPECT_FALSE(exists("0000-00/STUDIO1/FamMemInPerf.tmp"));
}

TEST_F(RecitalListsTest, CostListReadsThePriceAfterTheDollarSign) {
    // Three kinds of costume text: a price followed by words, no dollar sign at all, and a price
    // with a comma in it.
    perform({{"Tea for Two", {101, 102}, "Blue tutu $35.50 satin", "", {}},
             {"Swan Lake Finale Big Show", {101}, "White", "", {}},
             {"Hats", {101}, "Hat $1,200", "", {}}});
    // The second question decides whether the list is also printed; No keeps it in the window.
    tp.ui.answer(AnsYes, "Student/Costume/Cost List").answer(AnsNo, "Recital");
    run.costList();
    // Reading starts after the dollar sign and ends at the first character that does not belong to
    // the number, so "$1,200" gives 1.00; a text without the sign gives 0.00. Dance names are cut
    // to 18 characters and the prices line up on the right.
    EXPECT_EQ(run.view().misc, (V{" STUDENT/DANCE/COSTUME COST", "", "   ", "Avery, Jo           ",
                                  "  Dance 1 Tea for Two         $35.50", "  Dance 2 Swan Lake Finale B   $0.00",
                                  "  Dance 3 Hats                 $1.00", "   ", "baker, Sam          ",
                                  "  Dance 1 Tea for Two         $35.50"}));
    // Has to be checked before the second run, which does print.
    EXPECT_TRUE(tp.printer.documents().empty());

    tp.ui.answer(AnsYes, "Student/Costume/Cost List").answer(AnsYes, "Recital");
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.costList();
    const V lines = printed();
    EXPECT_TRUE(centred(lines, "Student / Dances / Costume Cost")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(centred(lines, "Tiny Toes Dance"));
    EXPECT_TRUE(centred(lines, "9/14/2026, Studio 1"));
}

TEST_F(RecitalListsTest, ItemsOfTheShownDanceNeedOne) {
    // A performance with no dances, so the operations below have nothing to work on.
    perform({});
    // Each operation must refuse by itself before it asks anything else; a further question would
    // find no answer queued.
    const std::function<void()> items[] = {[&] { run.castPrint(); },     [&] { run.castClipboard(); },
                                           [&] { run.castAllPrint(); },  [&] { run.allDataOneFile(); },
                                           [&] { run.measurementsFile(); }, [&] { run.ageList(); },
                                           [&] { run.castTextFiles(); }};
    for (const auto& item : items) {
        tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        item();
        EXPECT_NE(lastText().find("\r\nThere is NO DANCE DISPLAYED.\r\n"), std::string::npos);
    }
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(RecitalListsTest, CastPrintsTwoDancersALineWithTheCountUnderTheLast) {
    struct Case {
        std::vector<int> cast;
        V rows;
        std::string count;
    };
    // The count goes directly below the last dancer. Five dancers end in the left column, so it
    // starts after 4 blanks; four end in the right column, so it starts after 46, which is 4 plus
    // the column width of 42.
    const Case cases[] = {
        {{101, 102, 103, 104, 105},
         {"    Jo Avery 00101                            Sam baker 00102 F-00007",
          "    Ann Cole 00103                            Rita Diaz 00104 F-00007", "    Lee Evans 00105"},
         "    5 dancers are on this list."},
        {{101, 102, 103, 104},
         {"    Jo Avery 00101                            Sam baker 00102 F-00007",
          "    Ann Cole 00103                            Rita Diaz 00104 F-00007"},
         "                                              4 dancers are on this list."},
    };
    bool first = true;
    for (const Case& c : cases) {
        perform({{"Tea for Two", c.cast, "Blue tutu", "Acme", {0, 12, 0, 0, 0}}});
        tp.ui.answer(AnsOK, "Print Dance Cast List");
        // The first print asks for a font and saves it; the later ones offer the saved font, which
        // takes one more answer.
        if (first) tp.ui.answer(AnsYes, "Font Selection");
        else tp.ui.answer(AnsYes, "Confirm Previous Font/Font Size").answer(AnsYes);
        tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        run.castPrint();
        first = false;
        // The opening message is found by counting back from the end: the first case, with five
        // dancers, shows three messages, and the second shows four because of the extra font
        // question.
        EXPECT_EQ(tp.ui.messages()[tp.ui.messages().size() - (c.cast.size() == 5 ? 3 : 4)].text,
                  "This operation will print a list of all dancers in Dance 1, Tea for Two.");
        const V lines = printed();
        EXPECT_TRUE(centred(lines, "Dance 1 Tea for Two")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(holds(lines, "    Class(es): 12 " + std::string(31, ' ') + "Music:   Swing")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(holds(lines, "    Costume: Blue tutu" + std::string(27, ' ') + "Acme"));
        auto at = std::find(lines.begin(), lines.end(), c.rows[0]);
        // The lines after this one are read through the iterator, so a missing first row must end
        // the test.
        ASSERT_NE(at, lines.end()) << ::testing::PrintToString(lines);
        EXPECT_EQ(V(at, at + static_cast<long>(c.rows.size())), c.rows);
        EXPECT_EQ(*(at + static_cast<long>(c.rows.size())), c.count);
    }
    // Cancelling the opening message must add no document to those already printed.
    tp.ui.answer(AnsCancel, "Print Dance Cast List");
    const auto before = tp.printer.documents().size();
    run.castPrint();
    EXPECT_EQ(tp.printer.documents().size(), before);
}

TEST_F(RecitalListsTest, ShownDanceGoesToTheClipboardWithCarriageReturns) {
    performTwo();
    tp.ui.answer(AnsOK, "Send to Clipboard").answer(AnsOK, "Tea for Two data to Clipboard");
    run.castClipboard();
    // Unlike the printed list, classes are parted by " : ", and each line ends with a carriage
    // return alone. Costume, source, music and comments keep their padding. The cast comes out as
    // Avery, baker, Cole, although it was stored with Cole first.
    EXPECT_EQ(tp.clipboard.text(), "Performance-1 Spring Show\rDance 1 Tea for Two\r \rClass(es): 12 : 14 \r"
                                   "Costume: Blue tutu $35.50 satin        Costume Source: Acme Costumes       \r"
                                   "Music: Swing                    \r"
                                   "Comments: Bows at end" + std::string(59, ' ') + "\r \rJo Avery\rSam baker\rAnn Cole\r");
}

TEST_F(RecitalListsTest, CastTextFilesHoldTheNamesOneALineAndOnOneLine) {
    performTwo();
    tp.ui.answer(AnsYes, "Make Cast Text Files").answer(AnsOK, "Quillastep Ok . . .");
    run.castTextFiles();
    // File names are built from the performance number, "Cast" and the dance number, so dance 2
    // would give 1Cast2.
    EXPECT_EQ(tp.ui.messages()[0].text,
              "Quillastep is ready to make two files of Cast 1, Performance 1.\r\n\r\n"
              "The name of the first file will be: [1Cast1.txt]\r\n"
              "It will be a one-column text file listing the names of each dancer in Dance No. 1.\r\n\r\n"
              "The second file will be named: [1Cast1.csv]\r\n"
              "This is a comma delimited file - the names are separated by a space and comma.\r\n"
              "For example:  Mary Hill, Tom Reed, Ann Lowe, Joe Park, etc.\r\n\r\n"
              "The files will be located in the 0000-00, Studio 1, Recital Documents directory.\r\n"
              "You can find these files and view their contents with the Quillastep Browse Operation (Lists, Other Lists, "
              "Browse).");
    EXPECT_EQ(doc("1Cast1.txt"), "1 Tea for Two - 9/14/2026\r\n\r\nJo Avery\r\nSam baker\r\nAnn Cole\r\n");
    // Both files begin with the same heading and a blank line. In this one a comma and a blank
    // follow each name, the last included, and there is no line end.
    EXPECT_EQ(doc("1Cast1.csv"), "1 Tea for Two - 9/14/2026\r\n\r\nJo Avery, Sam baker, Ann Cole, ");

    // Refusing the question for dance 2 must leave no file behind.
    tp.ui.answer(AnsNo, "Make Cast Text Files");
    run.nextDance();
    run.castTextFiles();
    EXPECT_FALSE(hasDoc("1Cast2.txt"));
}

TEST_F(RecitalListsTest, AllDataFilesHoldEveryDance) {
    performTwo();
    tp.ui.answer(AnsOK, "Create ASCII Text File - All Dances").answer(AnsOK, "Quillastep Ok . . .");
    run.allDataOneFile();
    // The detail lines are the same in the combined file and in the file for one dance, so both
    // checks below share these blocks. Values are padded to fixed widths, even when the line ends
    // there.
    const std::string block1 = "    Class(es): 12  14                         Music: Swing                    \r\n"
                               "    Costume: Blue tutu $35.50 satin           Costume Source: Acme Costumes       \r\n"
                               "    Comments: Bows at end" + std::string(59, ' ') + "\r\n";
    const std::string block2 = "    Class(es):                                Music: Swing                    \r\n"
                               "    Costume: White                            Costume Source: acme                \r\n"
                               "    Comments: Bows at end" + std::string(59, ' ') + "\r\n";
    // Names stand two to a line. The odd cast of dance 1 is followed by three line ends, the even
    // cast of dance 2 by four, because a full row has already closed its own line.
    EXPECT_EQ(doc("Performance 1 All Dances.txt"),
              "    Performance-1 Spring Show\r\n    File Created 9/14/2026\r\n\r\n"
              "    Dance 1 Tea for Two\r\n\r\n" + block1 + "\r\n"
              "    Jo Avery                                  Sam baker\r\n    Ann Cole\r\n\r\n\r\n"
              "    Dance 2 Swan\r\n\r\n" + block2 + "\r\n"
              "    Jo Avery                                  Rita Diaz\r\n\r\n\r\n\r\n");
    EXPECT_EQ(run.shownDance(), 1);

    tp.ui.answer(AnsOK, "Create ASCII Text Files for Each Dance").answer(AnsOK, "Quillastep Ok . . .");
    run.allDataMultipleFiles();
    // A single dance's file has the same heading and block but stops right after the last name,
    // with no line end.
    EXPECT_EQ(doc("Performance 1 Dance 2 Swan.txt"),
              "    Performance-1 Spring Show\r\n    File Created 9/14/2026\r\n\r\n    Dance 2 Swan\r\n\r\n" + block2 +
                  "\r\n    Jo Avery                                  Rita Diaz");
    EXPECT_TRUE(hasDoc("Performance 1 Dance 1 Tea for Two.txt"));
}

TEST_F(RecitalListsTest, UnknownDancerStopsTheFileRunAndLeavesTheWindow) {
    // Dance 1 is sound and number 999 belongs to no student, so the run fails only after it has
    // dealt with a good dance.
    perform({{"Swan", {101}, "", "", {}}, {"Bad", {101, 999}, "", "", {}}});
    tp.ui.answer(AnsOK, "Create ASCII Text File - All Dances").answer(AnsOK, "Dance Cast Problem");
    run.allDataOneFile();
    EXPECT_EQ(lastText(), "There is an unknown student 999 in Dance 2.\r\n\r\nQuillastep will abort this cast file.  Check "
                          "that dance and make certain that all students are currently registered students.  Then, try "
                          "printing again.");
    // One bad dance cancels the whole file: not even the part for dance 1 is left.
    EXPECT_FALSE(hasDoc("Performance 1 All Dances.txt"));
    // The failure also tells the window to close, unlike a refused question.
    EXPECT_TRUE(run.view().leave);
}

TEST_F(RecitalListsTest, MeasurementFileOfTheShownDanceMatchesTheAllDancesRun) {
    performTwo();
    tp.ui.answer(AnsOK, "Performance 1 Dance 1 Measurements.txt");
    run.measurementsFile();
    const std::string one = doc("Performance 1 Dance 1 Measurements.txt");
    // The first 87 characters reach exactly to the first class number: 40 for the title line, 28
    // for the file line, 2 for the blank line and 17 for "Class(es): 12" with its indent.
    EXPECT_EQ(one.substr(0, 87), "    Dance 1 Measurements - Tea for Two\r\n    File Created 9/14/2026\r\n\r\n    Class(es): 12");
    // A dancer without measurements still gets a row, filled with blanks to the full width. Family
    // members carry their F- number here too.
    EXPECT_NE(one.find("\r\n          Dancer                      Bust  Wast  Hips  Insm  Otsm  Grth  Hght  Size  Misc\r\n"
                       "    Jo Avery 00101                    24    20    25    22    30    50    48    8         \r\n"
                       "    Sam baker 00102 F-00007                                                               \r\n"),
              std::string::npos)
        << one;
    EXPECT_EQ(lastText(), "Done!  The file \"Performance 1 Dance 1 Measurements.txt\" has been created.\r\n"
                          "It is located in the 0000-00, Studio 1, Recital Documents directory.\r\n\r\n"
                          "You can find it and view its contents with the Quillastep Browse Operation.\r\n"
                          "Go to Lists, Other Lists, then Browse.");

    tp.ui.answer(AnsOK, "Create Measurements.txt Files").answer(AnsOK, "Create Measurements.txt Files - DONE!");
    run.measurementsAllFiles();
    // The run over all dances writes this file again, and the text must equal what the single run
    // produced.
    EXPECT_EQ(doc("Performance 1 Dance 1 Measurements.txt"), one);
    EXPECT_TRUE(hasDoc("Performance 1 Dance 2 Measurements.txt"));
}

TEST_F(RecitalListsTest, AgeListPrintsTheAverageWithOneDecimal) {
    struct Case {
        std::vector<int> cast;
        std::string average;
    };
    // The ages are 8 and 10. Two dancers average 9, printed as "9." because the decimal point
    // stays when no decimal follows. With 102 in the cast twice the sum is 28 over 3 entries, so
    // 9.33 is cut to "9.3"; a repeated dancer counts each time.
    const Case cases[] = {{{101, 102}, "                There are 2 dancers; the Average Age is 9. years."},
                          {{101}, "                There are 1 dancers; the Average Age is 8. years."},
                          {{101, 102, 102}, "                There are 3 dancers; the Average Age is 9.3 years."}};
    bool first = true;
    for (const Case& c : cases) {
        perform({{"Tea for Two", c.cast, "", "", {}}});
        // As with the cast list, the first run asks for a font and later runs confirm the saved
        // one.
        if (first) tp.ui.answer(AnsYes, "Font Selection");
        else tp.ui.answer(AnsYes, "Confirm Previous Font/Font Size").answer(AnsYes);
        tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        run.ageList();
        first = false;
        const V lines = printed();
        EXPECT_TRUE(centred(lines, "* * Dance 1 Tea for Two * *"));
        // The stored age " 8" is printed with a leading zero.
        EXPECT_TRUE(holds(lines, "                Avery, Jo                        101     Mar 02 2018   08"))
            << ::testing::PrintToString(lines);
        EXPECT_TRUE(holds(lines, c.average)) << ::testing::PrintToString(lines);
    }
}

TEST_F(RecitalListsTest, AllCastsPrintOneDocumentPerDanceAndShowDanceOne) {
    performTwo();
    // Starts from dance 2, so that the return to dance 1 after the run can be seen.
    run.nextDance();
    tp.ui.answer(AnsOK, "Print Dance Lists").answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.castAllPrint();
    EXPECT_EQ(tp.ui.messages()[0].text,
              "This operation will print a list of all dancers in each dance (one dance per page)\r\nin Performance 1.");
    // Each dance becomes its own document, and the index used below depends on there being two.
    ASSERT_EQ(tp.printer.documents().size(), 2u);
    EXPECT_TRUE(holds(printed(0), "    3 dancers are on this list."));
    EXPECT_TRUE(centred(printed(1), "Dance 2 Swan"));
    EXPECT_EQ(run.shownDance(), 1);

    // The measurement sheet asks for a font although the cast lists have just saved one, so it
    // keeps a choice of its own.
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    run.measurementsPrint();
    const V lines = printed();
    EXPECT_TRUE(holds(lines, "          Dancer                      Bust  Wast  Hips  Insm  Otsm  Grth  Hght  Size  Misc"));
    // The same columns as in the measurement file, but the blanks after the last value do not
    // appear in the printed line.
    EXPECT_TRUE(holds(lines, "    Jo Avery 00101                    24    20    25    22    30    50    48    8"))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(holds(lines, "    There are 3 students in this dance."));
}

}  // namespace
}  // namespace quill
