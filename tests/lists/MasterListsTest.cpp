// The master lists: the code selection, the grid and its copies and file, the printed lists
// and the all-data export, on a small school whose file order differs from name order.
#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "lists/MasterLists.h"
#include "records/AccountNotes.h"
#include "records/RecordFiles.h"

namespace quill::test {
namespace {

// Selects students by code, fills the grid, prints the lists and exports the data, and compares
// the texts that come out. The constructor writes the students in the order Baker, Adams, Dean,
// Cole, so student(1) is Baker and student(2) Adams, while the lists run by name. A numbered
// master list is begun with BeginMasterList and then printed by PrintMasterList with the same
// number, its answers queued before the printing. selectCodes leaves the selection in
// ListsData(rs), where the calls by codes find it, and body() reads back what was printed.
struct MasterListsTest : ListsFixture {
    MasterListsTest() {
        StudentRecord adams = Student(11, "Adams, Amy", "AB  ", 0, {1, 12});
        adams.Tuition = *Money::parse("45.5");
        adams.BirthDate = DateTime::fromYmd(2015, 3, 4);
        adams.Age = "11";
        // Eight values come out in the registration line, from Bst to Sz; the ninth, "x", is in
        // none of the expected texts.
        adams.Measurements = {"24", "22", "26", "20", "30", "50", "52", "S", "x"};
        adams.Miscellaneous = "Likes tap";
        adams.YearEnrolled = "2024";
        adams.Grade = "5";
        StudentRecord baker = Student(12, "Baker, Ben", "%   ", 7, {});
        baker.Tuition = *Money::parse("1234");
        baker.Age = "9";
        StudentRecord cole = Student(13, "Cole, Cal", "tA  ", 0, {3});
        StudentRecord dean = Student(14, "Dean, Dot", "BT  ", 7, {2});
        dean.Age = "6";
        writeStudents({baker, adams, dean, cole});
        openFiles();
        // The master list jobs take their font without a question.
        readyPrinter({13, 14, 15, 47, 60, 61, 64, 69, 70});
    }
    static StudentRecord Student(int number, const char* name, const char* codes, int family, std::vector<int> classes) {
        return MakeRivertonStudent(number, name, codes, family, std::move(classes));
    }
    // Stores the And/Or choice and converts the boxes with the same flag. The two must change
    // together, because the converted texts differ between And and Or.
    void selectCodes(std::array<std::string, 4> boxes, bool useOr) {
        ListsData(rs).UseOr = useOr;
        ListsData(rs).SelectedCodes = CodesOfBoxes(boxes, useOr);
    }
    // The printed body: the page header (location, title) and the footer left out.
    std::vector<std::string> body() {
        std::vector<std::string> lines = printedBody();
        for (auto& l : lines) l = RTrim(l);
        return lines;
    }
    std::vector<std::string> names(const std::vector<GridRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.Name);
        return out;
    }
};

TEST_F(MasterListsTest, CodeSelection) {
    struct Case {
        std::array<std::string, 4> boxes;
        bool useOr;
        std::vector<std::string> chosen;
    };
    // With A and B, And needs both letters and finds Adams alone, while Or also takes Cole's "tA"
    // and Dean's "BT". Letters in one box must stand next to each other in that order: AB finds
    // Adams, BA nobody.
    const std::vector<Case> cases = {
        {{"", "", "", ""}, false, {"Adams, Amy", "Baker, Ben", "Cole, Cal", "Dean, Dot"}},   // And, empty: everybody
        {{"", "", "", ""}, true, {}},                                                          // Or, empty: nobody
        {{"t", "", "", ""}, false, {"Cole, Cal"}},                                             // the temporarily deleted
        {{"T", "", "", ""}, false, {"Dean, Dot"}},                                             // a capital T is a code
        {{"A", "B", "", ""}, false, {"Adams, Amy"}},
        {{"A", "B", "", ""}, true, {"Adams, Amy", "Cole, Cal", "Dean, Dot"}},
        {{"AB", "", "", ""}, false, {"Adams, Amy"}},                                           // side by side
        {{"BA", "", "", ""}, true, {}},
    };
    for (const Case& c : cases) {
        selectCodes(c.boxes, c.useOr);
        // FillGrid sets this back to 0, so it has to be given again for each case to keep the fill
        // without a message.
        rs.HandOverCode = 33;
        EXPECT_EQ(names(FillGrid(rs, true)), c.chosen) << c.boxes[0] << c.boxes[1] << " or=" << c.useOr;
    }
    EXPECT_EQ(CodesOfBoxes({"", "x", "", ""}, true)[1], "\xA0");
    EXPECT_EQ(CodesOfBoxes({"", "x", "", ""}, false)[1], " ");
}

TEST_F(MasterListsTest, GridOfAllStudentsWithItsCountAndClipboardCopy) {
    rs.HandOverCode = 33;   // the fill at load: no message
    std::vector<GridRow> rows = FillGrid(rs, false);
    EXPECT_TRUE(tp.ui.messages().empty());
    EXPECT_EQ(rs.HandOverCode, 0);
    // Cole, temporarily deleted, is left out of the list of all students, while a selection by
    // codes with empty And boxes takes Cole in.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Number, "00011");
    EXPECT_EQ(rows[0].Name, "Adams, Amy");
    EXPECT_EQ(rows[1].Family, "7");
    EXPECT_EQ(rows[1].Codes, "%   ");

    // The flag works for one fill: FillGrid copies the grid and clears it. HandOverCode is 0 by
    // now, so the count message comes too, after the one about the clipboard.
    ListsData(rs).AllStudentsToClipboard = true;
    tp.ui.answer(AnsOK, "ClipBoard Confirmation").answer(AnsOK, "Master Student List");
    rows = FillGrid(rs, false);
    // The copy is not the grid's own text: the number loses its leading zeros (00011 becomes 11),
    // the name is turned round and Baker's "%" becomes an empty column.
    EXPECT_EQ(tp.clipboard.text(), "Name\tNo.\tFamily\tCode\r\n"
                                   "Amy Adams\t11\t0\tAB  \r\n"
                                   "Ben Baker\t12\t7\t\r\n"
                                   "Dot Dean\t14\t7\tBT  \r\n");
    EXPECT_FALSE(ListsData(rs).AllStudentsToClipboard);
    const auto m = tp.ui.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, "There are four fields/columns.\r\nThis grid has been sent to Windows ClipBoard in a tab "
                         "delimited format, FirstName/LastName.");
    EXPECT_EQ(m[1].text, "There are 3 students on this list.");
}

TEST_F(MasterListsTest, EmptyStudentFileGivesAnEmptyGrid) {
    writeStudents({});
    openFiles();
    tp.ui.answer(AnsOK, "Master Student List");
    EXPECT_TRUE(FillGrid(rs, false).empty());
    EXPECT_EQ(tp.ui.messages().at(0).text, "There are 0 students on this list.");
}

TEST_F(MasterListsTest, GridFileIsWrittenWholeOrNotAtAll) {
    const std::vector<GridRow> rows = {{"00014", "Dean, Dot", "7", "BT  "}, {"00011", "Adams, Amy", "0", "AB  "}};
    const std::string expected = "00014\r\n     Name    Dean, Dot\r\n     Family    7\r\n     Code    BT  \r\n"
                                 "00011\r\n     Name    Adams, Amy\r\n     Family    0\r\n     Code    AB  \r\n";
    EXPECT_EQ(GridFileText(rows), expected);
    // No: nothing written, the item is to be disabled; Cancel: nothing written.
    tp.ui.answer(AnsNo, "Create An ASCII File");
    EXPECT_FALSE(SaveGridFile(rs, rows));
    // Cancel at the second question returns true, the same as a written file, so the return value
    // does not tell whether there is a file.
    tp.ui.answer(AnsYes, "Create An ASCII File").answer(AnsCancel, "Create An ASCII File");
    EXPECT_TRUE(SaveGridFile(rs, rows));
    EXPECT_FALSE(exists("0000-00/STUDIO1/AllStuds.TXT"));
    // Messages are counted over the whole test: one from the first call and two from the second
    // are 0 to 2, so the third call's are 3 to 5 and its second is 4.
    tp.ui.answer(AnsYes).answer(AnsOK).answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_TRUE(SaveGridFile(rs, rows));
    EXPECT_EQ(file("0000-00/STUDIO1/AllStuds.TXT"), expected);
    EXPECT_FALSE(exists("0000-00/STUDIO1/AllStuds.TXT.tmp~"));
    // The second message names the file.
    EXPECT_NE(tp.ui.messages().at(4).text.find("AllStuds.TXT\r\n\r\nPlease write down"), std::string::npos);
}

TEST_F(MasterListsTest, RowsOfTheMasterLists) {
    const StudentRecord adams = student(2);
    // byCodes changes the layout and not only the choice of students: in list 1 the classes move
    // one column left, and in list 2 the name takes 25 columns in place of 24 and the codes
    // replace the family.
    struct Case {
        int list;
        bool byCodes;
        std::string row;
    };
    const std::string name30 = PadField("Adams, Amy", 30);
    const std::vector<Case> cases = {
        {1, false, name30 + "     11        0    AB    1 12"},
        {1, true, name30 + "     11        0    AB   1 12"},
        {2, false, PadField("Adams, Amy", 24) + "    11      0  " + PadField("Guardian of Adams, Amy", 30) + " " +
                       PadField("11 Main St", 30) + " Riverton        OH   44150     "},
        {2, true, PadField("Adams, Amy", 25) + "    11  AB    " + PadField("Guardian of Adams, Amy", 30) + " " +
                      PadField("11 Main St", 30) + " Riverton        OH   44150     "},
        {3, true, PadField("Adams, Amy", 27) + "    11  AB    " + PadField("Guardian of Adams, Amy", 30) +
                      " 555-100-0011 " + B(12) + " " + B(12)},
        {5, false, name30 + "     11        0      $45.50"},
        {8, false, name30 + "     11   AB      04-Mar-2015      11"},
    };
    for (const Case& c : cases) EXPECT_EQ(MasterListRow(c.list, adams, c.byCodes), c.row) << c.list << c.byCodes;
    // A longer amount is not cut.
    EXPECT_EQ(MasterListRow(5, student(1), false), PadField("Baker, Ben", 30) + "     12        7    $1,234.00");
    // No birth date: blanks in its place; the age as two digits.
    EXPECT_EQ(MasterListRow(8, student(1), false).substr(40), "%   " + B(4) + B(11) + B(6) + "09");
    EXPECT_EQ(MasterListColumns(1, false), "Name" + B(24) + "No.   Family    Code  Classes");
    EXPECT_EQ(MasterListColumns(2, true), "Name" + B(17) + " No. Code   Guardian" + B(23) + "Address");
}

TEST_F(MasterListsTest, ListOneOfAllStudentsAndByCodes) {
    rs.ReportTitle = "Master Student List";
    ASSERT_TRUE(BeginMasterList(rs, 1));
    rs.HorizontalNudge = -9;   // raised to the list's floor, and stays so
    tp.ui.answer(AnsNo, "Print Blank Line?").answer(AnsOK, "Quillastep Ok . . .");
    PrintMasterList(rs, 1, false);
    EXPECT_EQ(rs.HorizontalNudge, -5);
    EXPECT_EQ(Trim(tp.printer.allLines().at(1)), "* * Master Student List * *");
    // The heading is printed six columns in, which puts the end of "No." at 6 + 4 + 24 + 3 = 37,
    // where the number ends in a row: 30 columns for the name and 7 for the number.
    EXPECT_EQ(body(), (std::vector<std::string>{
                          "      Name" + B(24) + "No.   Family    Code  Classes",
                          "Adams, Amy" + B(20) + "     11        0    AB    1 12",
                          "Baker, Ben" + B(20) + "     12        7    %",
                          "Dean, Dot" + B(21) + "     14        7    BT    2",
                      }));

    selectCodes({"t", "", "", ""}, false);
    ASSERT_TRUE(BeginMasterList(rs, 1));
    rs.HorizontalNudge = -9;
    tp.ui.answer(AnsNo, "Print Blank Line?").answer(AnsOK, "Quillastep Ok . . .");
    PrintMasterList(rs, 1, true);
    // Empty boxes appear as blanks in the line that names the selection, hence the gaps between
    // the "and"s. This line and the count at the end belong to the list by codes; the list of all
    // students above has neither.
    EXPECT_EQ(body(), (std::vector<std::string>{
                          "      Name" + B(24) + "No.   Family    Code  Classes",
                          "(Selected List by Code: t and   and   and  .)",
                          "Cole, Cal" + B(21) + "     13        0    tA   3",
                          "There are 1 students on this list.",
                      }));
}

TEST_F(MasterListsTest, TuitionAndAgeListsEndWithTheirTotals) {
    rs.ReportTitle = "Master Student List";
    ASSERT_TRUE(BeginMasterList(rs, 5));
    tp.ui.answer(AnsNo).answer(AnsOK);
    PrintMasterList(rs, 5, false);
    // 45.50 + 1,234.00 = 1,279.50: Dean adds no tuition and counts as a student all the same.
    EXPECT_EQ(Trim(body().back()), "3 students; $1,279.50 total tuition.");
    ASSERT_TRUE(BeginMasterList(rs, 8));
    tp.ui.answer(AnsNo).answer(AnsOK);
    PrintMasterList(rs, 8, false);
    // List 8 prints a title of its own in place of ReportTitle.
    EXPECT_EQ(Trim(tp.printer.allLines().at(1)), "* * Student/Birthday/Age List * *");
    EXPECT_EQ(Trim(body().back()), "Average Age = 08.7");   // (11 + 9 + 6) / 3
    // Nobody chosen: an average of 0.
    selectCodes({"", "", "", ""}, true);
    ASSERT_TRUE(BeginMasterList(rs, 8));
    tp.ui.answer(AnsNo).answer(AnsOK);
    PrintMasterList(rs, 8, true);
    // With nobody chosen there is no count to divide by, and the line must still read 00.0.
    EXPECT_EQ(Trim(body().back()), "Average Age = 00.0");
}

TEST_F(MasterListsTest, LongListsRepeatTitleAndHeadingsOnEveryPage) {
    std::vector<StudentRecord> many;
    // Adding 1000 gives the numbers in the names the same length, so that name order is number
    // order; without it "No 10" would sort before "No 2".
    for (int n = 1; n <= 120; ++n) many.push_back(Student(n, ("Pupil, No " + std::to_string(1000 + n)).c_str(), "%", 0, {}));
    writeStudents(many);
    openFiles();
    rs.ReportTitle = "Master Student List";
    ASSERT_TRUE(BeginMasterList(rs, 5));
    tp.ui.answer(AnsNo).answer(AnsOK);
    PrintMasterList(rs, 5, false);
    ASSERT_GE(tp.printer.pageCount(), 2);
    const auto page2 = tp.printer.pageLines(2);
    EXPECT_EQ(Trim(page2.at(0)), "Master Student List - Page 2");
    EXPECT_EQ(Trim(page2.at(1)), "Name" + B(24) + "No.   Family     Tuition");
}

TEST_F(MasterListsTest, RegistrationListBreaksItsPageBeforeABlockThatDoesNotFit) {
    std::vector<StudentRecord> many;
    for (int n = 1; n <= 80; ++n) many.push_back(Student(n, ("Pupil, No " + std::to_string(1000 + n)).c_str(), "%", 0, {}));
    writeStudents(many);
    openFiles();
    rs.ReportTitle = "Master Student List 4";
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 8;   // the job's font: a block runs past no page (the printer would fail it)
    rs.SuggestedFont = "Courier New";
    rs.SuggestedFontSize = 8;
    tp.ui.type("ALL", "Master List 4 - All Info");
    ASSERT_TRUE(PrintAllRegistrationInfo(rs));
    // 7 lines of 184 twips a student: 10 on the first page below its heading, 11 on the others.
    ASSERT_EQ(8, tp.printer.pageCount());
    EXPECT_TRUE(tp.printer.document().overruns.empty());
    int students = 0;
    for (int page = 1; page <= 8; ++page) {
        const auto lines = tp.printer.pageLines(page);
        if (page > 1) EXPECT_EQ(Trim(lines.at(0)), "Master Student List 4 - Page " + std::to_string(page));
        int here = 0;
        for (const auto& l : lines) here += Trim(l).rfind("Pupil, No ", 0) == 0;
        for (const auto& l : lines) EXPECT_EQ(Trim(l).rfind("Family:", 0), std::string::npos);   // no block begins mid-way
        // 10 + 6 x 11 + 4 = 80: a block that does not fit moves whole to the next page, so the
        // counts show that no student is lost or printed twice.
        EXPECT_EQ(here, page == 1 ? 10 : page < 8 ? 11 : 4) << page;
        students += here;
    }
    EXPECT_EQ(students, 80);
}

TEST_F(MasterListsTest, RegistrationListStartsAtTheStudentAskedFor) {
    rs.ReportTitle = "Master Student List";
    struct Case {
        std::string answer;
        std::string first;
    };
    // The answer is a student number to start from or the word all, in small letters or capitals.
    // 99 belongs to nobody, and the list then starts at the top.
    for (const Case& c : std::vector<Case>{{"14", "Dean, Dot"}, {"99", "Adams, Amy"}, {"all", "Adams, Amy"}}) {
        tp.ui.type(c.answer, "Master List 4 - All Info");
        ASSERT_TRUE(PrintAllRegistrationInfo(rs));
        EXPECT_EQ(Trim(body().at(0)).substr(0, c.first.size()), c.first) << c.answer;
    }
    EXPECT_EQ(ListsData(rs).ListMode, "PB");
    // Checks the lines of one block without the printer. The birth date follows the format passed
    // in, unlike the 04-Mar-2015 of list 8.
    const auto lines = RegistrationLines(student(2), "mmm dd yyyy");
    EXPECT_EQ(lines[0], PadField("Adams, Amy", 30) + "     11  Family:     0  Class:  1 12");
    EXPECT_EQ(lines[1], PadField("11 Main St", 30) + "  Riverton         OH    44150       Year: 2024");
    EXPECT_EQ(lines[3], "BirthDate: Mar 04 2015  Age: 11  Grade: 5   Tuition: $45.50  Code: AB  ");
    EXPECT_EQ(lines[4], "Bst: 24   Wst: 22   Hps: 26   Insm: 20   Outsm: 30   Grth: 50   Hght: 52    Sz: S   ");
    EXPECT_EQ(lines[5], "Msc: " + PadField("Likes tap", 64));
    // An empty answer prints nothing.
    const auto docs = tp.printer.documents().size();
    tp.ui.type(std::string());
    EXPECT_FALSE(PrintAllRegistrationInfo(rs));
    EXPECT_EQ(tp.printer.documents().size(), docs);
}

TEST_F(MasterListsTest, AllDataExportToTheClipboard) {
    tp.ui.answer(AnsYes, "Export Data").type(std::string("all"), "Master List 4 - All Info")
        .answer(AnsOK, "Clipboard Copy Process Finished");
    ASSERT_TRUE(ExportAllStudentData(rs));
    const std::string text = tp.clipboard.text();
    // The header's own text is not compared; its length says where the first student's row begins.
    const std::string header = ExportHeader();
    EXPECT_EQ(text.substr(0, header.size()), header);
    // Tabs part the fields, and names and numbers keep their padding all the same, 30 columns and
    // 5. Adams comes first although Baker's record is first in the file.
    const std::string adams = "Adams, Amy" + B(20) + "\t   11\t    0\t11 Main St" + B(20) + "\tRiverton       \tOH  \t44150     \t2024\t" +
                              PadField("Guardian of Adams, Amy", 30) + "\t555-100-0011\t" + B(12) + "\t" + B(12) +
                              "\tMar 04 2015\t11\t5 \t$45.50\tAB  \tBst: 24   Wst: 22   Hps: 26   Insm: 20   Outsm: 30   "
                              "Grth: 50   Hght: 52    Sz: S   \tMsc: " + PadField("Likes tap", 64) + "\t  1 12\t1\r\n";
    EXPECT_EQ(text.substr(header.size(), adams.size()), adams);
    // Baker's "%" codes give an empty code column; the temporarily deleted Cole is left out.
    EXPECT_NE(text.find("$1,234.00\t\t"), std::string::npos);
    EXPECT_EQ(text.find("Cole, Cal"), std::string::npos);
    // No stops with a beep and leaves the clipboard alone.
    tp.clipboard.setText("kept");
    tp.ui.answer(AnsNo, "Export Data");
    EXPECT_FALSE(ExportAllStudentData(rs));
    EXPECT_EQ(tp.clipboard.text(), "kept");
}

TEST_F(MasterListsTest, CodeDefinitionListsAndGridPrintout) {
    CodeTable table = ReadCodeTable(rs);
    // Index 0 is the character "%", code 37, so "A" (65) is entry 28 and "B" (66) entry 29. An
    // entry holds the code, a blank and its meaning, padded to 22 columns.
    table['A' - 37] = PadField("A Tap", 22);
    table['B' - 37] = PadField("B Ballet", 22);
    ASSERT_TRUE(WriteCodeTable(rs, table));
    tp.ui.answer(AnsOK);
    ASSERT_TRUE(BeginMasterList(rs, 6));
    rs.HorizontalNudge = -7;
    PrintCodeDefinitionList(rs, 6);
    // The student's codes are looked up in the table, and the meanings follow in the order of the
    // codes: AB gives Tap, then Ballet.
    EXPECT_EQ(body(), (std::vector<std::string>{
                          "      Name" + B(18) + "No.   Code",
                          "Adams, Amy" + B(14) + "     11    AB   Tap Ballet",
                          "Total Students this Printout = 1",
                      }));
    tp.ui.answer(AnsYes, "Print the Grid").answer(AnsOK);
    ASSERT_TRUE(PrintGrid(rs, {{"00014", "Dean, Dot", "7", "BT  "}, {"00011", "Adams, Amy Abigail Annabelle", "0", "AB  "}}));
    // A name is cut to 22 characters and followed by a blank, so the family number starts in the
    // same column for long and short names: 9 characters and 14 blanks for Dean make 23, like 22 +
    // 1 for Adams.
    EXPECT_EQ(body(), (std::vector<std::string>{
                          B(10) + "No.   Name" + B(19) + "Fam    Code",
                          B(9) + "00014  Dean, Dot" + B(14) + "7      BT",
                          B(9) + "00011  Adams, Amy Abigail Ann 0      AB",
                      }));
}

}  // namespace
}  // namespace quill::test
