// The student finders of the query window on a small school whose file order differs from
// name order: the rows each query lists with its closing message, the headings, the clipboard
// copies, the printouts and their pages, and the runs that end without output.
#include <gtest/gtest.h>

#include <optional>

#include "ListsFixture.h"
#include "common/Text1252.h"
#include "core/ConfigState.h"
#include "core/Printing.h"
#include "lists/Query.h"
#include "books/EMailAddressRecord.h"

namespace quill::test {
namespace {

// A printed line as the recording printer reads it: texts placed at columns (from 1).
std::string At(std::initializer_list<std::pair<int, std::string>> texts) {
    // The line is brought to col - 1 characters before a text is added, so {12, ...} starts after
    // 11 blanks and a following {54, ...} after 53 characters. The columns must be given from left
    // to right.
    std::string line;
    for (const auto& [col, text] : texts) line = P(line, col - 1) + text;
    return RTrim(line);
}

// The data that the queries below share. Near-equal values are deliberate: "Likes tap" and "likes
// Tap", " K", "k" and "K", "Mary Baker" and "Ann BAKER" show where a query looks at capitals and
// where it does not, so changing one can undo the expected rows of several tests.
struct QueryTest : ListsFixture {
    QueryTest() {
        StudentRecord baker = Student(12, "Baker, Ben", "%", {1, 12});
        baker.Age = "9";
        baker.Grade = " K";
        baker.Guardian = "Mary Baker";
        baker.Street = "12 Oak Lane";
        baker.PostalCode = "44150";
        baker.Phone1 = "555-100-0012";
        baker.Phone2 = "555-200-0012";
        baker.YearEnrolled = "1999";
        baker.Miscellaneous = "Likes tap";
        StudentRecord adams = Student(11, "Adams, Amy", "AB", {3, 8, 9});
        adams.Age = "11";
        adams.Grade = "5";
        adams.Guardian = "John Adams";
        adams.Street = "7 Elm St";
        adams.PostalCode = "44151";
        adams.YearEnrolled = "2004";
        adams.Miscellaneous = "likes Tap";
        StudentRecord cole = Student(13, "Cole, Cal", "tA", {});
        cole.Age = "7";
        cole.Grade = "k";
        cole.Guardian = "Ann BAKER";
        cole.Street = "3 Oak Lane";
        cole.PostalCode = "44150";
        cole.YearEnrolled = "1999";
        cole.Miscellaneous = "Likes tap";
        // Dean has no age. "7-" takes the blank as under 7, while "2+" does not take it as 2 or
        // over, so he is in the first list and missing from the printed one.
        StudentRecord dean = Student(14, "Dean, Dot", "%", {2, 5});
        dean.Grade = "K";
        dean.Street = "99 Pine Rd";
        dean.PostalCode = "90210";
        dean.Phone3 = "555-100-0099";
        dean.YearEnrolled = "2000";
        StudentRecord fox = Student(16, "Fox, Fay", "%", {});
        fox.Age = "12";
        fox.PostalCode = "44150";
        StudentRecord evans = Student(15, "Evans, Eve", "%", {4});
        evans.Age = "10";
        evans.YearEnrolled = "1999";
        // Baker stands before Adams and Fox before Evans, so a query that kept the file order
        // would fail the expected rows. Zorn before Baker does the same for the families.
        writeStudents({baker, adams, cole, dean, fox, evans});
        FamilyRecord bakers = MakeFamily(7, {12}, "Likes tap");
        bakers.Name = "Baker Family";
        FamilyRecord zorns = MakeFamily(8, {}, "Likes tap");
        zorns.Name = "Zorn Family";
        zorns.FamilyFlags = "0100000";   // temporarily deleted
        FamilyRecord ables = MakeFamily(9, {}, "none");
        ables.Name = "Able Family";
        writeFamilies({zorns, bakers, ables});
        openFiles();
        // This file is read when an e-mail query runs, as the last test shows by deleting it after
        // this constructor. Number 99 belongs to no student and must give no row.
        writeAddresses({{11, "amy@Example.com", ""},
                        {99, "ghost@example.com", ""},
                        {13, "cal@example.com", "mom@EXAMPLE.com"},
                        {12, "ben@other.org", "dad@example.com"}});
        // A constructor cannot use the ASSERT_ macros, which return from the function, so a
        // failure here is recorded and the setup goes on. The values below are set after
        // InitPrinter and so are the ones the tests print with; 0 copies means no copies question
        // comes up.
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrinterCopies = 0;
        rs.PrintFont = "Courier New";
        rs.PrintFontSize = 10;
    }
    static StudentRecord Student(int number, const char* name, const char* codes, std::vector<int> classes) {
        StudentDetails d;
        d.name = name;
        d.codes = codes;
        d.classes = std::move(classes);
        return MakeStudent(number, d);
    }
    void writeAddresses(const std::vector<EMailAddressRecord>& list) {
        std::vector<std::string> raws;
        for (const auto& r : list) raws.push_back(r.encode());
        ASSERT_TRUE(RecordFile::rebuild(rs.DataRoot / "StRD2.dat", EMailAddressRecord::Length, raws));
    }
    // Runs a finder; the list it shows (none: empty).
    std::optional<QueryList> run(int option, std::optional<std::string> entry, bool ticked = false, bool print = false) {
        // An entry of nullopt is the cancelled box. No clipboard or closing answer is queued here,
        // so this helper suits runs that ask nothing more; the other tests queue their answers and
        // call RunStudentFinder themselves.
        tp.ui.type(std::move(entry));
        std::optional<QueryList> shown;
        QueryChoices c;
        c.print = print;
        c.skipTempDeleted = ticked;
        // Kept apart from the list because a printed run returns true and shows nothing; an empty
        // result alone could not be told from a refused entry.
        ran = RunStudentFinder(rs, option, c, [&](const QueryList& l) { shown = l; });
        return shown;
    }
    std::vector<std::string> body() { return printedBody(); }
    bool ran = false;
};

// One table: each query, what it lists after its headings, and its closing message.
TEST_F(QueryTest, EachFinderListsItsHitsInNameOrder) {
    struct Case {
        int option;
        std::string entry;
        bool ticked;
        std::vector<std::string> hits;   // the rows after the headings
        std::string message;             // the closing message ("" none); its title after "|"
    };
    // Some rows to follow: "2" hits Baker with classes 1 and 12 and Dean with 2 and 5. "10+" takes
    // 10, 11 and 12 but not Baker's 9, so ages compare as numbers; as text "9" would come after
    // "10". An age is shown two characters wide, hence "7 " and Dean's two blanks. "4415" is found
    // in 44150 and 44151 but not in 90210.
    const std::vector<Case> cases = {
        {QueryClassCount, "2", false, {P("Baker, Ben", 25) + " 1 12", P("Dean, Dot", 25) + " 2 5"},
         "There are 2 active students on this list.|Students Who Are In 2 Classes"},
        // letters read as 0 classes; the temporarily deleted student with none is never listed
        {QueryClassCount, "abc", false, {P("Fox, Fay", 25)},
         "There are 1 active students on this list.|Students Who Are In abc Classes"},
        {QueryGuardian, "baker", false,
         {"   12 " + P("Baker, Ben", 25) + P("Mary Baker", 30), "   13 " + P("Cole, Cal", 25) + P("Ann BAKER", 30)}, ""},
        {QueryGuardian, "baker", true, {"   12 " + P("Baker, Ben", 25) + P("Mary Baker", 30)}, ""},
        {QueryAges, "10+", false, {B(15) + P("Adams, Amy", 25) + "11", B(15) + P("Evans, Eve", 25) + "10", B(15) + P("Fox, Fay", 25) + "12"},
         "There are 3 students on this list.\r\n\r\nHave a Nice Day!|Age 10+"},
        // "and under" takes in the student whose age is blank
        {QueryAges, "7-", false, {B(15) + P("Cole, Cal", 25) + "7 ", B(15) + P("Dean, Dot", 25) + "  "},
         "There are 2 students on this list.\r\n\r\nHave a Nice Day!|Age 7-"},
        {QueryAges, "10", true, {B(15) + P("Evans, Eve", 25) + "10"},
         "There are 1 students on this list.\r\n\r\nHave a Nice Day!|Age 10"},
        {QueryYearEnrolled, "1999", false, {B(16) + P("Baker, Ben", 30), B(16) + P("Cole, Cal", 30), B(16) + P("Evans, Eve", 30)},
         "Finished.  There are 3 students on this list.\r\n\r\nHave a Nice Day!|Students with Year 1999"},
        {QueryYearEnrolled, "1999", true, {B(16) + P("Baker, Ben", 30), B(16) + P("Evans, Eve", 30)},
         "Finished.  There are 2 students on this list.\r\n\r\nHave a Nice Day!|Students with Year 1999"},
        // passes the rule, matches nothing
        {QueryYearEnrolled, "1999a", false, {},
         "Finished.  There are 0 students on this list.\r\n\r\nHave a Nice Day!|Students with Year 1999a"},
        {QueryMisc, "Likes tap", false,
         {B(12) + "Baker, Ben", B(12) + "Cole, Cal", "", B(12) + P("Baker Family", 30), B(12) + P("Zorn Family", 30)},
         "Finished.  \r\n\r\nHave A Nice Day|Likes tap"},
        {QueryMisc, "Likes tap", true, {B(12) + "Baker, Ben", "", B(12) + P("Baker Family", 30)},
         "Finished.  \r\n\r\nHave A Nice Day|Likes tap"},
        // the case counts
        {QueryMisc, "likes", false, {B(12) + "Adams, Amy", ""}, "Finished.  \r\n\r\nHave A Nice Day|likes"},
        {QueryPostalCode, "4415", false,
         {B(12) + P("Adams, Amy", 30), B(12) + P("Baker, Ben", 30), B(12) + P("Cole, Cal", 30), B(12) + P("Fox, Fay", 30)},
         "Finished!\r\n\r\nThere are 4 students on this list of 4415 Postal Codes.\r\n\r\nHave A Nice Day!|4415 Postal (Zip) Codes"},
        // the address finder never leaves anybody out
        {QueryAddress, "oak LANE", true,
         {"   12 " + P("Baker, Ben", 25) + P("12 Oak Lane", 30), "   13 " + P("Cole, Cal", 25) + P("3 Oak Lane", 30)}, ""},
        // each phone holding the entry is a row of its own
        {QueryPhone, "0012", false,
         {"   12 " + P("Baker, Ben", 25) + "555-100-0012", "   12 " + P("Baker, Ben", 25) + "555-200-0012"}, ""},
        // address file order; a number no student has gives no row; capitals find small letters
        {QueryEMail, "EXAMPLE.COM", false,
         {"   11  Adams, Amy amy@Example.com, ", "   13  Cole, Cal cal@example.com, mom@EXAMPLE.com",
          "   12  Baker, Ben ben@other.org, dad@example.com"}, ""},
        {QueryEMail, "example.com", true,
         {"   11  Adams, Amy amy@Example.com, ", "   12  Baker, Ben ben@other.org, dad@example.com"}, ""},
        // a stored " K" and "K"; the deleted "k" is left out and the students after it still count
        {QueryGrade, "k", true, {"   12 " + P("Baker, Ben", 25), "   14 " + P("Dean, Dot", 25)},
         "There are 2 active students in Grade k.\r\n\r\nHave a Pleasant Day!|Grade k List"},
        {QueryGrade, "12", false, {}, "There are 0 active students in Grade 12.\r\n\r\nHave a Pleasant Day!|Grade 12 List"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.entry);
        // Takes away the boxes and answers of the case before, so that a leftover answer cannot
        // meet the wrong question here.
        tp.ui.clear();
        // These five ask about the clipboard before they finish. The class count goes straight to
        // its closing box, and the other four finders show no box after the entry.
        const bool asksClipboard = c.option == QueryAges || c.option == QueryYearEnrolled || c.option == QueryMisc ||
                                   c.option == QueryPostalCode || c.option == QueryGrade;
        tp.ui.type(c.entry);
        if (asksClipboard) tp.ui.answer(AnsNo, "Clipboard?");
        // An answer is queued just when a closing box is expected, because allUsed at the end of
        // the case fails on one that is left over.
        if (!c.message.empty()) tp.ui.answer(AnsOK);
        std::optional<QueryList> shown;
        QueryChoices choices;
        choices.skipTempDeleted = c.ticked;
        EXPECT_TRUE(RunStudentFinder(rs, c.option, choices, [&](const QueryList& l) { shown = l; }));
        ASSERT_TRUE(shown);
        // The four finders whose rows begin with a student number add a line about double-clicking
        // and a blank one, which makes four heading rows instead of two.
        const std::size_t headings = c.option == QueryGuardian || c.option == QueryAddress || c.option == QueryPhone ||
                                             c.option == QueryEMail
                                         ? 4
                                         : 2;
        ASSERT_GE(shown->rows.size(), headings);
        EXPECT_EQ(std::vector<std::string>(shown->rows.begin() + static_cast<long>(headings), shown->rows.end()), c.hits);
        const auto boxes = tp.ui.messages();
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back().text + "|" + boxes.back().title, c.message);
        }
        EXPECT_TRUE(tp.ui.allUsed());
    }
}

TEST_F(QueryTest, HeadingRowsAndPrompts) {
    auto list = run(QueryGuardian, "Baker");
    ASSERT_TRUE(list);
    EXPECT_EQ(std::vector<std::string>(list->rows.begin(), list->rows.begin() + 4),
              (std::vector<std::string>{B(12) + "Students with Guardian Baker", "",
                                        "  (Double-click a student to go to that SRD.)", ""}));
    EXPECT_FALSE(list->wide);
    // front() works because this is the first run of the test. The log goes on through the later
    // runs, so the prompts further down are counted from the back: the last entry for the phone
    // query, which shows no box afterwards, and the third from the end for the ages, which go on
    // to a clipboard question and a closing box.
    EXPECT_EQ(tp.ui.log().front().title, "? Have Guardian; Find Student ?");

    list = run(QueryEMail, "amy");
    ASSERT_TRUE(list);
    // The e-mail rows can hold two addresses after the name, and their list comes with wide set;
    // the guardian list does not.
    EXPECT_TRUE(list->wide);
    EXPECT_EQ(std::vector<std::string>(list->rows.begin(), list->rows.begin() + 4),
              (std::vector<std::string>{" Students with \"amy\" in an E-Mail Address", "",
                                        B(16) + "(Double-click a student to go to that SRD.)", ""}));

    // Centred: Int((58 - 36) / 2) = 11 blanks before "Students with 0012 in a Phone Number".
    list = run(QueryPhone, "0012");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rows[0], B(11) + "Students with 0012 in a Phone Number");
    EXPECT_EQ(list->rows[2], B(8) + "(Double-click a student to go to that SRD.)");
    EXPECT_EQ(tp.ui.log().back().title, "? Have Phone Number; Find Student ?");

    // A title of 59 characters or more stands without blanks.
    const std::string longAddress(32, 'x');
    list = run(QueryAddress, longAddress);
    ASSERT_TRUE(list);
    // 14 characters before the address, 32 in it and 17 after it make 63. The sum (58 - 63) / 2
    // would be below zero, so no blanks are put in front.
    EXPECT_EQ(list->rows[0], "Students with " + longAddress + " in their Address");

    tp.ui.type("7-").answer(AnsNo).answer(AnsOK);
    RunStudentFinder(rs, QueryAges, {});
    EXPECT_EQ(tp.ui.log()[tp.ui.log().size() - 3].text,
              "If you enter a number (between 2 and 95), Quillastep will find each student who is that age.\r\n\r\n"
              "SOME EXAMPLES:\r\n10 = Students Age 10\r\n7- = students 7 and under\r\n9+ = students 9 and older");
    EXPECT_EQ(tp.ui.log()[tp.ui.log().size() - 3].title, "? ? Who is this Age ? ?");
}

TEST_F(QueryTest, EntriesOutsideTheRulesEndSilently) {
    struct Case {
        int option;
        std::optional<std::string> entry;
    };
    // An age must lie between 2 and 95, so 100 and 1 fail, as do a second plus and letters. 1959
    // fails the year rule, though "1999a" passes it in the table above. An empty entry and a
    // cancelled box end the same way.
    const std::vector<Case> cases = {
        {QueryAges, "100"}, {QueryAges, "1"}, {QueryAges, "10++"}, {QueryAges, "abc"},
        {QueryYearEnrolled, "1959"}, {QueryGuardian, ""}, {QueryMisc, std::nullopt}, {QueryGrade, ""},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        EXPECT_FALSE(run(c.option, c.entry)) << c.option << " " << c.entry.value_or("(cancel)");
        EXPECT_FALSE(ran);
        EXPECT_TRUE(tp.ui.messages().empty());
    }
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(QueryTest, ClipboardCopiesOfTheListedRows) {
    tp.ui.type("11+").answer(AnsYes, "Clipboard?").answer(AnsOK, "Age 11+");
    RunStudentFinder(rs, QueryAges, {});
    // Adams at 11 and Fox at 12 are taken, Evans at 10 is not. The copy drops the 15 blanks that
    // the shown rows start with.
    EXPECT_EQ(tp.clipboard.text(), "Students Who Are Age 11+\r\n \r\n" + P("Adams, Amy", 25) + "11\r\n" +
                                       P("Fox, Fay", 25) + "12\r\n \r\nThere are 2 students on this list\r\n");
    EXPECT_EQ(tp.ui.messages().back().text,
              "There are 2 students on this list.\r\n\r\nThe list has been sent to Windows Clipboard.");

    tp.ui.type("Likes tap").answer(AnsYes).answer(AnsOK);
    RunStudentFinder(rs, QueryMisc, {});
    // Students and families are two blocks, each in name order, with a line of one blank between
    // them; the shown list has an empty row there. Cole and Zorn are in because skipping the
    // temporarily deleted was not chosen.
    EXPECT_EQ(tp.clipboard.text(),
              "Students and Families with Likes tap in the Misc field\r\n \r\nBaker, Ben\r\nCole, Cal\r\n \r\n"
              "Baker Family\r\nZorn Family\r\n");
    EXPECT_EQ(tp.ui.messages().back().text, "Finished.  \r\n\r\nThis Report has been sent to Windows Clipboard.");

    tp.ui.type("k").answer(AnsYes).answer(AnsOK);
    RunStudentFinder(rs, QueryGrade, {});
    EXPECT_EQ(tp.clipboard.text(), "Students Who Are In Grade k\r\n \r\nBaker, Ben\r\nCole, Cal\r\nDean, Dot\r\n");

    // No: the clipboard was emptied before the entry was asked for, and stays empty.
    tp.ui.type("1999").answer(AnsNo).answer(AnsOK);
    RunStudentFinder(rs, QueryYearEnrolled, {});
    // The grade list was still on the clipboard before this run, so the empty text shows that the
    // run itself cleared it.
    EXPECT_EQ(tp.clipboard.text(), "");
}

TEST_F(QueryTest, PrintedAgesInTwoColumnsWithTheCount) {
    // Text put there first shows whether a printed run touches the clipboard. It must not, unlike
    // the runs above, which empty it at the start.
    tp.clipboard.setText("kept");
    EXPECT_FALSE(run(QueryAges, "2+", false, true));   // nothing listed
    EXPECT_TRUE(ran);
    EXPECT_TRUE(tp.ui.messages().empty());   // no clipboard question, no closing box
    EXPECT_EQ(tp.clipboard.text(), "kept");
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    EXPECT_EQ(Trim(tp.printer.allLines()[1]), "* * Students Who Are Age 2+ * *");
    // Two students go to a line, at columns 12 and 54, with the age in brackets. Five students
    // leave the last one alone, and the count then takes a line of its own at column 6.
    EXPECT_EQ(body(), (std::vector<std::string>{
                          At({{12, "Adams, Amy (11)"}, {54, "Baker, Ben (9)"}}),
                          At({{12, "Cole, Cal (7)"}, {54, "Evans, Eve (10)"}}),
                          At({{12, "Fox, Fay (12)"}}),
                          At({{6, "There are 5 students on this list."}}),
                      }));
}

TEST_F(QueryTest, PrintedClassCountYearAndMisc) {
    run(QueryClassCount, "3", true, true);
    EXPECT_EQ(body(), (std::vector<std::string>{At({{25, P("Adams, Amy", 30) + " 3 8 9"}}),
                                                At({{6, "There are 1 active students on this list."}})}));
    // With Cole skipped, Evans moves up into the second column: the columns are filled by the
    // students listed, not by those looked at. body() gives this printout alone, without the class
    // count before it.
    run(QueryYearEnrolled, "1999", true, true);
    EXPECT_EQ(body(), (std::vector<std::string>{At({{17, "Baker, Ben"}, {52, "Evans, Eve"}}),
                                                At({{6, "There are 2 students on this list."}})}));
    // The families run on in the columns after the students; the closing box still comes.
    tp.ui.type("Likes tap").answer(AnsOK, "Likes tap");
    RunStudentFinder(rs, QueryMisc, QueryChoices{true, false});
    EXPECT_EQ(body(), (std::vector<std::string>{At({{15, "Baker, Ben"}, {54, "Cole, Cal"}}),
                                                At({{15, "Baker Family"}, {54, "Zorn Family"}})}));
    // A finder without a printout lists its hits whatever output is chosen.
    const std::size_t docs = tp.printer.documents().size();
    // The clipboard question, which the printed runs above leave out, is asked here: the grade
    // query behaves as a shown list although print is set.
    tp.ui.type("k").answer(AnsNo, "Clipboard?").answer(AnsOK);
    std::optional<QueryList> shown;
    RunStudentFinder(rs, QueryGrade, QueryChoices{true, false}, [&](const QueryList& l) { shown = l; });
    EXPECT_TRUE(shown);
    EXPECT_EQ(tp.printer.documents().size(), docs);
}

TEST_F(QueryTest, PrintedPostalCodesRunOntoNewPagesAndAreCounted) {
    std::vector<StudentRecord> many;
    for (int k = 1; k <= 160; ++k) {
        StudentDetails d;
        // Zeros bring the number to three digits, 7 as "007" and 12 as "012", so that name order
        // is number order; without them "10" would sort before "2".
        d.name = "Pupil, No " + std::string(k < 10 ? "00" : k < 100 ? "0" : "") + std::to_string(k);
        d.postalCode = "44150";
        many.push_back(MakeStudent(k, d));
    }
    writeStudents(many);
    // The files opened in the constructor held the six students; opening them again makes the
    // finder work on the new 160.
    openFiles();
    tp.ui.type("4415").answer(AnsOK, "4415 Postal (Zip) Codes");
    RunStudentFinder(rs, QueryPostalCode, QueryChoices{true, false});
    EXPECT_EQ(tp.ui.messages().back().text,
              "Finished!\r\n\r\nThere are 160 students on this list of 4415 Postal Codes.\r\n\r\nHave A Nice Day!");
    const int pages = tp.printer.pageCount();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(Trim(tp.printer.pageLines(2).front()), "Students with Postal Code 4415 - Page 2");
    // Every student printed once, two to a line.
    int printed = 0;
    // The inner search goes on from one past each hit, so the second name on a line is counted
    // too. A name lost or printed twice where a page ends would change the total.
    for (const std::string& line : tp.printer.allLines())
        for (std::size_t at = line.find("Pupil, No "); at != std::string::npos; at = line.find("Pupil, No ", at + 1))
            ++printed;
    EXPECT_EQ(printed, 160);
    EXPECT_EQ(tp.printer.pageLines(1)[2], At({{15, "Pupil, No 001"}, {54, "Pupil, No 002"}}));
}

TEST_F(QueryTest, CancelAtTheCopiesQuestionPrintsAndListsNothing) {
    rs.PrinterCopies = 2;
    tp.ui.type("2+").answer(AnsCancel, "Printer Configuration Validation");
    std::optional<QueryList> shown;
    // The copies question comes after the entry. Cancelling it returns false, unlike a finished
    // printout, and the callback is passed to show that the cancelled run does not turn into a
    // shown list.
    EXPECT_FALSE(RunStudentFinder(rs, QueryAges, QueryChoices{true, false}, [&](const QueryList& l) { shown = l; }));
    EXPECT_FALSE(shown);
    EXPECT_EQ(tp.ui.beeps(), 1);
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(QueryTest, RowsThatLeadToAStudent) {
    // The number must open the row, after blanks at most: "   12 Baker, Ben" gives 12. Where a
    // name or other text comes first, a later number such as the age 11 or the classes 1 and 12
    // does not count, and the 0 says that the row leads to no student.
    const std::vector<std::pair<std::string, int>> rows = {
        {"   12 Baker, Ben", 12},
        {"   11  Adams, Amy amy@Example.com, ", 11},
        {B(15) + P("Adams, Amy", 25) + "11", 0},            // ages: blanks and a name
        {P("Baker, Ben", 25) + " 1 12", 0},                 // number of classes: a name first
        {B(12) + "Students with Guardian 12", 0},
        {"  (Double-click a student to go to that SRD.)", 0},
        {"", 0},
    };
    for (const auto& [row, number] : rows) EXPECT_EQ(RowStudentNumber(row), number) << row;
}

TEST_F(QueryTest, OptionRules) {
    std::string temp, print, finder;
    // Each string gets one digit per option, so the digit at position k, counted from 0, belongs
    // to option k, and a failure shows the whole row at once. In the finder string options 3, 5, 8
    // and 9 are 0. Adding or moving an option changes all three strings.
    for (int k = 0; k < QueryOptionCount; ++k) {
        temp += TempDeletedChoiceOffered(k) ? '1' : '0';
        print += PrintOffered(k) ? '1' : '0';
        finder += IsStudentFinder(k) ? '1' : '0';
    }
    EXPECT_EQ(temp, "01101011000011");
    EXPECT_EQ(print, "10101000110000");
    EXPECT_EQ(finder, "11101011001111");
    // In a Windows caption && shows as one ampersand, while a single & marks the shortcut letter,
    // here M.
    EXPECT_STREQ(QueryOptionCaption(6), "Have &Misc, Find Students && Families");
}

TEST_F(QueryTest, MissingAddressFileListsNothing) {
    std::filesystem::remove(rs.DataRoot / "StRD2.dat");
    auto list = run(QueryEMail, "example");
    ASSERT_TRUE(list);
    // Title, blank, double-click line, blank. A missing file counts as one without addresses, so
    // the run still shows its list instead of ending like a refused entry.
    EXPECT_EQ(list->rows.size(), 4u);   // the headings only
}

}  // namespace
}  // namespace quill::test
