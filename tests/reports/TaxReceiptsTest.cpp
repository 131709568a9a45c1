// Calendar-year receipts: the receipt on screen for one or two school years, the checks of Ok,
// the printed receipt pages line for line, and the runs over every account.
#include <gtest/gtest.h>

#include "TaxReceiptsFixture.h"
#include "reports/TaxReceiptRun.h"
#include "reports/TaxReceipts.h"

namespace quill {
namespace {

// The base fixture writes both years before the member below is built, so each test starts with a
// run that finds its files in place.
struct TaxReceiptsTest : test::TaxReceiptsFixture {
    // Held in an optional so that a test can replace it with emplace and start again from a fresh
    // window over the same files.
    std::optional<TaxReceiptRun> run{std::in_place, rs};

    // The window loaded and Ok accepted for the calendar year and the years given.
    void accept(const std::string& howMany, const std::string& year2, const std::vector<int>& ticks = {}) {
        // Loading comes first, as it sets the ticks that Ok then checks. The two years and the
        // calendar year follow, and Ok last, because a setting changed after Ok takes the options
        // away again.
        run->load();
        run->setHowManyYears(howMany);
        run->setYear(2, year2);
        run->setWhatYear("2026");
        tp.ui.answer(AnsOK, "Ok");
        run->ok();
        // Ticked after Ok, which has opened the frame of boxes. Unlike the other settings, a tick
        // leaves the options enabled, as the next line requires.
        for (int c : ticks) run->tick(c, true);
        ASSERT_TRUE(run->view().optionsEnabled);
    }
    // Takes the document before the page, the reverse of pageLines. Documents count from 0, with
    // -1 for the last one, and pages count from 1.
    std::vector<std::string> page(int doc, int n = 1) {
        std::vector<std::string> out;
        for (const auto& l : tp.printer.pageLines(n, doc)) out.push_back(l);
        return out;
    }
};

struct ScreenCase {
    const char* what;
    bool family;
    bool twoYears;
    std::vector<int> extraTicks;
    const char* entry;
    std::vector<std::string> lines;
};

// Hazel's TUITION line joins categories 1 and 3: 100 + 20 = 120. Costumes stand at 40 - 55 = -15
// this year and get no line, so the total is 120 + 12.50. Over two years they are added up first,
// -15 + 25 = 10, and do appear; dropping the negative year before adding would give 25. Ivy gets
// only last year's 45, without the 9 paid under her number this year, because she now belongs to a
// family. The family has 150 + 60 = 210. A TUITION line is shown even at zero.
TEST_F(TaxReceiptsTest, ReceiptOnScreen) {
    const std::vector<ScreenCase> cases = {
        {"tuition categories only; 31 December counts, 1 January and no account do not", false, false, {}, "38",
         {" ", "  Payments for Calendar Year 2026", " ", "Hazel Ashdown", " TUITION        $120.00",
          " Total Amount Paid =    $120.00", " "}},
        {"a category refunded below 0 shows no line and lowers nothing", false, false, {2, 5}, "38",
         {" ", "  Payments for Calendar Year 2026", " ", "Hazel Ashdown", " TUITION        $120.00",
          " Books           $12.50", " Total Amount Paid =    $132.50", " "}},
        {"two school years add up", false, true, {2}, "38",
         {" ", "  Payments for Calendar Year 2026", " ", "Hazel Ashdown", " TUITION        $200.00",
          " Costumes        $10.00", " Total Amount Paid =    $210.00", " ", " (From years 2026-27 and 2025-26)"}},
        {"an account with nothing", false, false, {}, "39",
         {" ", "  Payments for Calendar Year 2026", " ", "Kim Cole", " TUITION          $0.00",
          " Total Amount Paid =      $0.00", " "}},
        {"a family student over two years: the year before alone", false, true, {}, "40",
         {" ", "  Payments for Calendar Year 2026", " ", "Ivy Baker", " TUITION         $45.00",
          " Total Amount Paid =     $45.00", " ", " (From years 2026-27 and 2025-26)"}},
        {"a family over two years", true, true, {}, "12",
         {" ", "  Payments for Calendar Year 2026", " ", "Tom Baker", " TUITION        $210.00",
          " Total Amount Paid =    $210.00", " ", " (From years 2026-27 and 2025-26)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the messages and answers of the case before, which would otherwise be mixed up
        // with this one's.
        tp.ui.clear();
        run.emplace(rs);
        accept(c.twoYears ? "2" : "1", c.twoYears ? "2025-26" : "", c.extraTicks);
        tp.ui.type(c.entry);
        if (!c.family || c.twoYears) tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        if (c.family) run->displayOneFamily(c.twoYears);
        else run->displayOneStudent(c.twoYears);
        EXPECT_TRUE(run->view().listVisible);
        EXPECT_EQ(run->view().list, c.lines);
        // Fails when a prepared answer was never asked for, so a box that no longer appears is
        // noticed too.
        EXPECT_TRUE(tp.ui.allUsed());
    }
}

// Ivy is in family 12 this year, so both the list and the printed receipt are refused with a
// pointer to the family. The 9 paid under her own number does not change that.
TEST_F(TaxReceiptsTest, FamilyStudentHasNoReceiptOfHisOwnForTheCurrentYear) {
    accept("1", "");
    tp.ui.type("40").answer(AnsOK, "Family Student");
    run->displayOneStudent(false);
    EXPECT_FALSE(run->view().listVisible);
    EXPECT_EQ(tp.ui.messages().back().text, "Ivy Baker belongs to Family 12.\r\n\r\n"
                                            "The payments for a family's students are on the family's receipt.");
    // Nor a printed one.
    tp.ui.type("40").answer(AnsOK, "Family Student");
    run->printOneStudent(false);
    EXPECT_TRUE(tp.printer.documents().empty());
}

// 77 is neither a student nor a family, and each search has its own message. Only part of the text
// is compared. An empty entry counts as giving up: a beep, no message, no list and no page.
TEST_F(TaxReceiptsTest, UnknownAccountsAndEmptyEntries) {
    accept("1", "");
    tp.ui.type("77").answer(AnsOK, "Quillastep Data Entry Problem");
    run->displayOneStudent(false);
    EXPECT_NE(tp.ui.messages().back().text.find("Quillastep can't find Student 77."), std::string::npos);
    tp.ui.type("77").answer(AnsOK, "Quillastep Data Entry Problem");
    run->displayOneFamily(false);
    EXPECT_NE(tp.ui.messages().back().text.find("Quillastep can't find that family.\r\n\r\nBe sure to enter a valid Number or Name."),
              std::string::npos);
    const int beeps = tp.ui.beeps();
    tp.ui.type("");
    run->printOneStudent(false);
    EXPECT_EQ(tp.ui.beeps(), beeps + 1);
    EXPECT_FALSE(run->view().listVisible);
    EXPECT_TRUE(tp.printer.documents().empty());
}

// One set of entries and the message Ok must answer with. The flag asks for a window in which
// every category has been unticked beforehand.
struct OkCase {
    const char* howMany;
    const char* year2;
    const char* whatYear;
    bool untickAll;
    const char* message;   // nullptr: accepted
};

// A calendar year needs exactly four digits, so "26" and "20266" fail before the range is looked
// at; 1990 and 2099 themselves are accepted. Year 2 must be one of the years in rs.YearList and
// differ from the active one, but it is checked only when two years are wanted: with 1 entered,
// "whatever" passes.
TEST_F(TaxReceiptsTest, OkChecksItsSettingsInOrder) {
    const std::vector<OkCase> cases = {
        {"3", "", "2026", false, "You have entered an incorrect number of years.  Please enter 1 or 2."},
        {"2", "", "2026", false,
         "You must make an entry in the Year 2 Text Box if you want Quillastep to compile data from more than one year.  "
         "Otherwise, change the How Many Years Text Box to read one (1)."},
        {"1", "", "26", false, "The Calendar Year that you entered is not a valid year.  Please enter again."},
        {"1", "", "20266", false, "The Calendar Year that you entered is not a valid year.  Please enter again."},
        {"1", "", "1989", false, "Please enter a Calendar Year between 1990 and 2099."},
        {"1", "", "2100", false, "Please enter a Calendar Year between 1990 and 2099."},
        {"1", "", "1990", false, nullptr},
        {"1", "", "2099", false, nullptr},
        {"1", "", "2026", true, "You must check at least one Income Category."},
        {"2", "2019-20", "2026", false,
         "You have entered an invalid year for Year 2.  Please enter one of the data years that you have on your "
         "computer."},
        {"2", "2026-27", "2026", false,
         "You can not have both years the same.  Please change Year 2, or enter [1] in the Number of Years Text Box."},
        {"1", "whatever", "2026", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.howMany) + " / " + c.year2 + " / " + c.whatYear);
        tp.ui.clear();
        run.emplace(rs);
        run->load();
        // A loaded window has its category boxes closed, so a first accepted Ok opens them. Then 1
        // and 3 are unticked, the two tuition categories that loading ticked. The final clear
        // removes that first Ok's message, or the count of one message below would fail.
        if (c.untickAll) {
            run->setHowManyYears("1");
            run->setWhatYear("2026");
            tp.ui.answer(AnsOK, "Ok");
            run->ok();
            run->tick(1, false);
            run->tick(3, false);
            tp.ui.clear();
        }
        run->setHowManyYears(c.howMany);
        run->setYear(2, c.year2);
        run->setWhatYear(c.whatYear);
        // The title of the expected box depends on the outcome. An Ok that is accepted shows a
        // message as well, so there is one message either way.
        tp.ui.answer(AnsOK, c.message ? "Problem" : "Ok");
        run->ok();
        ASSERT_EQ(tp.ui.messages().size(), 1u);
        if (c.message) {
            EXPECT_EQ(tp.ui.messages()[0].text, c.message);
            EXPECT_EQ(tp.ui.messages()[0].icon, MsgIcon::Error);
            // Left out for the unticked case, whose first Ok had already enabled the options.
            if (!c.untickAll) EXPECT_FALSE(run->view().optionsEnabled);
        } else {
            EXPECT_TRUE(run->view().optionsEnabled);
            EXPECT_TRUE(run->view().frameEnabled);
        }
    }
}

// The ticks come from the kinds in the category file. Category 4 has no label, so its caption
// shows dashes and its box cannot be used.
TEST_F(TaxReceiptsTest, WindowStartsWithTuitionTickedAndUnusedCategoriesLocked) {
    run->load();
    const TaxReceiptView& v = run->view();
    EXPECT_EQ(v.year1, "2026-27");
    EXPECT_EQ(v.captions[1], " 1 Tuition  ");
    EXPECT_EQ(v.captions[4], " 4 ---------");
    EXPECT_TRUE(v.ticked[1] && v.ticked[3]);
    EXPECT_FALSE(v.ticked[2] || v.ticked[5]);
    EXPECT_FALSE(v.boxEnabled[4]);
    EXPECT_FALSE(v.frameEnabled);
    EXPECT_FALSE(v.optionsEnabled);
    // Year 1 always shows the current year; a changed setting after Ok wants Ok again.
    run->setYear(1, "2019-20");
    EXPECT_EQ(run->view().year1, "2026-27");
    accept("1", "");
    run->setWhatYear("2025");
    EXPECT_FALSE(run->view().optionsEnabled);
    // A return-address file too short to hold a record is made anew, empty.
    EXPECT_EQ(file("Address7.dat"), "");
}

// With no category of kind "T" nothing is ticked at the start, and the boxes are closed until an
// Ok. The refusal itself must therefore open them, or the user could never tick one and get past
// it.
TEST_F(TaxReceiptsTest, WithoutATuitionCategoryTheBoxesOpenAtTheFirstRefusal) {
    IncomeCategories cats = IncomeCategories::read(rs.LocationFolder);
    // Has to be on disk before load, which takes the ticks from the file.
    cats.Kinds[1] = cats.Kinds[3] = "V";
    ASSERT_TRUE(cats.write(rs.LocationFolder));
    run->load();
    run->setHowManyYears("1");
    run->setWhatYear("2026");
    tp.ui.answer(AnsOK, "Problem");
    run->ok();
    EXPECT_EQ(tp.ui.messages().back().text, "You must check at least one Income Category.");
    EXPECT_TRUE(run->view().frameEnabled);
    run->tick(2, true);
    tp.ui.answer(AnsOK, "Ok");
    run->ok();
    EXPECT_TRUE(run->view().optionsEnabled);
}

// Both refusals come when an item is chosen, before any account is asked for: no entry is prepared
// here, and none is needed.
TEST_F(TaxReceiptsTest, TwoYearItemsNeedTwoYearsChosen) {
    accept("1", "");
    tp.ui.answer(AnsOK, "Problem");
    run->displayOneStudent(true);
    EXPECT_EQ(tp.ui.messages().back().text,
              "Two school years were not chosen.  Enter 2 in the How Many Years box and a Year 2, then click Ok.");
    // A known year without a folder for this location is said so.
    rs.YearList[3] = "2024-25";
    run.emplace(rs);
    accept("2", "2024-25");
    tp.ui.answer(AnsOK, "Problem");
    run->printAllFamiliesTwoYears();
    EXPECT_EQ(tp.ui.messages().back().text,
              "Quillastep can't find the 2024-25 files of this location.  Please change Year 2, then click Ok.");
    EXPECT_TRUE(tp.printer.documents().empty());
}

// The whole page, line for line. Category 5 is ticked as well, so Books has its own line and the
// total is 120 + 12.50 = 132.50.
TEST_F(TaxReceiptsTest, OneStudentPrintedForTheCurrentYear) {
    // The record is three fields of 34 characters. The first two become the lines under the
    // school's name; the telephone number is not printed.
    dir.write("Address7.dat", PadField("12 Main Street", 34) + PadField("Springfield", 34) + PadField("555-0100", 34));
    accept("1", "", {5});
    tp.ui.type("38").answer(AnsOK, "Quillastep Ok . . .");
    run->printOneStudent(false);
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    const auto lines = page(-1);
    const std::vector<std::string> expected = {
        "Main Studio * 2026-27",
        "* * Official Tax Receipt for Dance Class Payments - Tax Year 2026 * *",
        "                        Student No. 38  -  Hazel Ashdown",
        "            Paid to: Tiny Toes Dance",
        "                     12 Main Street",
        "                     Springfield",
        "            For: Supervised Children's Dance/Gymnastics/Movement Physical Activities",
        "            Student's Name: Hazel Ashdown   Birthday:  Apr 09 2015",
        "            Name of Payer: Ruth Ashdown",
        "                             Category            Amount",
        "                             TUITION            $120.00",
        "                             Books               $12.50",
        "                 Total Amount Paid in 2026 =    $132.50",
    };
    // One line more than expected is the footer, checked by its beginning only. The first two
    // lines are centred and so compared trimmed, while the others must match with their blanks.
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(i < 2 ? Trim(lines[i]) : lines[i], expected[i]) << i;

    EXPECT_EQ(Trim(lines.back()).rfind("Printed for Tiny Toes Dance, ", 0), 0u);
    // After this receipt the options are off and Ok is wanted again, whereas the two-year family
    // receipt in the next test leaves them on.
    EXPECT_FALSE(run->view().optionsEnabled);
}

// Without an address on file its two lines stay on the page as empty lines, so what follows keeps
// its place. The children come from this year's records: Jon is listed although the earlier year
// has no record of him. The amount is 150 + 60 = 210.
TEST_F(TaxReceiptsTest, OneFamilyPrintedOverTwoYears) {
    accept("2", "2025-26");
    tp.ui.type("12").answer(AnsOK, "Quillastep Ok . . .");
    run->printOneFamily(true);
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    const auto lines = page(-1);
    const std::vector<std::string> expected = {
        "Main Studio * 2026-27",
        "* * Official Tax Receipt for Dance Class Payments - Tax Year 2026 * *",
        "                     Family No. 12  -  Mr. & Mrs. Tom Baker",
        "            Paid to: Tiny Toes Dance",
        "",
        "",
        "            For: Supervised Children's Dance/Gymnastics/Movement Physical Activities",
        "            Name of Family Payer: Mr. & Mrs. Tom Baker",
        "            Names of Children:",
        "                         Ivy Baker                      Birthday:  Jan 02 2016",
        "                         Jon Baker                      Birthday:  Nov 30 2018",
        "                             Category            Amount",
        "                             TUITION            $210.00",
        "                 Total Amount Paid in 2026 =    $210.00",
        "                     (Compiled from Academic Years 2026-27 and 2025-26)",
    };
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(i < 2 ? Trim(lines[i]) : lines[i], expected[i]) << i;

    EXPECT_TRUE(run->view().optionsEnabled);
}

// Each receipt is a document of its own. Kim gets one although she paid nothing; Ivy and Jon
// appear only within their family's.
TEST_F(TaxReceiptsTest, EveryAccountOfTheYearGetsAPageInNameOrder) {
    accept("1", "");
    tp.ui.answer(AnsOK, "Confirm Print Operation").answer(AnsOK, "Quillastep Ok . . .");
    run->printAllCurrentYear();
    // Message 0 is the Ok from accept, so the question about printing is number 1.
    EXPECT_EQ(tp.ui.messages()[1].text,
              "About to print a one-page receipt for each non-family student and for each family for the Fiscal Year "
              "2026.  The data will be taken from the Year 2026-27.");
    // Students who pay for themselves, then the families; family students have no page.
    ASSERT_EQ(tp.printer.documents().size(), 3u);
    EXPECT_EQ(Trim(page(0)[2]), "Student No. 38  -  Hazel Ashdown");
    EXPECT_EQ(Trim(page(1)[2]), "Student No. 39  -  Kim Cole");
    EXPECT_EQ(Trim(page(2)[2]), "Family No. 12  -  Mr. & Mrs. Tom Baker");
    // A one-year family page: its total one column further left.
    EXPECT_EQ(page(2)[13], "                Total Amount Paid in 2026 =     $150.00");
}

// Baker comes before Zane, so one receipt is finished when the run meets student 99, who has no
// record. That document is kept and not killed, the rest is given up, and the busy sign must be
// taken down on this way out too.
TEST_F(TaxReceiptsTest, AFamilyMemberNotOnFileStopsTheRunWithThePagesDone) {
    FamilyRecord lost = test::MakeFamily(13, {41, 99});
    lost.Name = "Zane, Al";
    // Reads the stored Baker record back, because writeFamilies replaces the file and both
    // families must be in the new one. The files are opened again afterwards so that the run sees
    // it.
    FamilyRecord baker = family(1);
    writeFamilies({baker, lost});
    openFiles();
    accept("2", "2025-26");
    // This run asks for no confirmation, so the first box after Ok is already the one about the
    // missing student.
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem").answer(AnsOK, "Serious Problem");
    run->printAllFamiliesTwoYears();
    EXPECT_NE(tp.ui.messages()[1].text.find("Quillastep can't find Student 99."), std::string::npos);
    EXPECT_EQ(tp.ui.messages()[2].text, "Student not found in your database.");
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    EXPECT_EQ(tp.printer.killedDocs(), 0);
    EXPECT_FALSE(tp.ui.busy());
}

}  // namespace
}  // namespace quill
