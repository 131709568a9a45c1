// The labels window's jobs: who gets a label and what it says, the e-mail skip, the class
// range and student range checks, and the one-student memory.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Text1252.h"
#include "lists/Labels.h"
#include "records/RecordFiles.h"

namespace quill::test {
namespace {

struct LabelsTest : ProgramFixture {
    LabelsTest() {
        // Five classes exist, so a range such as 2-9 is out of bounds. The students below get
        // record numbers in file order: Baker 1, Adams 2, Cole 3, Dean 4, Evans 5; the record
        // ranges and the label memory count by these.
        writeClasses({MakeClass(1, 45), MakeClass(2, 45), MakeClass(3, 45), MakeClass(4, 45), MakeClass(5, 45)});
        // File order differs from name order; Baker is in a family, Cole temporarily deleted.
        writeStudents({Student(12, "Baker, Ben", "%   ", 7, {3}, "44020"), Student(11, "Adams, Amy", "AB  ", 0, {5, 3}, "44150"),
                       Student(13, "Cole, Cal", "tA  ", 0, {5}, "44010"), Student(14, "Dean, Dot", "B   ", 0, {}, "44001"),
                       Student(15, "Evans, Eve", "%   ", 0, {4}, "44150")});
        FamilyRecord seven = MakeFamily(7, {12});
        seven.MailingName = "Mr. and Mrs. Baker";
        seven.Street = "7 Elm St";
        seven.City = "Riverton";
        seven.State = "OH";
        seven.PostalCode = "44020";
        FamilyRecord eight = MakeFamily(8, {});
        // These flags make family 8 temporarily deleted, which is why one family label comes out
        // and not two.
        eight.FamilyFlags = "01     ";
        writeFamilies({seven, eight});
        openFiles();
        tp.printer.fonts.push_back("Courier New");
    }
    static StudentRecord Student(int number, const char* name, const char* codes, int family, std::vector<int> classes,
                                 const char* zip) {
        return MakeRivertonStudent(number, name, codes, family, std::move(classes), zip);
    }
    // Appends an 82-byte record and rewrites the file from the whole of eMails, so accounts
    // written earlier stay. The number takes two bytes, low byte first: 14 becomes 14, 0. A number
    // over 255 would not fit, because the high byte is set to 0.
    void eMail(int number, const std::string& first, const std::string& second = "") {
        std::string rec(82, ' ');
        rec[0] = static_cast<char>(number);
        rec[1] = 0;
        // The first address has bytes 2 to 41 and the second 42 to 81; a text over 40 characters
        // would run beyond its field.
        rec.replace(2, first.size(), first);
        rec.replace(42, second.size(), second);
        eMails += rec;
        dir.write("StRD2.dat", eMails);
    }
    static std::vector<std::string> Second(const std::vector<Label>& labels) {
        std::vector<std::string> out;
        for (const Label& l : labels) out.push_back(RTrim(l.lines.at(1)));
        return out;
    }
    std::string eMails;
};

TEST_F(LabelsTest, NonFamilyLabelsSkipFamiliesTheDeletedAndWhenAskedEMailAccounts) {
    const auto labels = NonFamilyStudentLabels(rs, false, false);
    EXPECT_EQ(Second(labels), (std::vector<std::string>{"Amy Adams", "Dot Dean", "Eve Evans"}));
    EXPECT_EQ(labels[0].lines, (std::vector<std::string>{"", "Amy Adams", PadField("11 Main St", 30),
                                                         "Riverton OH  44150     "}));
    // By postal code: first line a blank, three blanks before the code.
    const auto byZip = NonFamilyStudentLabels(rs, true, true);
    // By postal code Dean's 44001 comes before the 44150 that Adams and Evans share. Baker (44020)
    // and Cole (44010) would fall between but are left out, one for the family and one as
    // temporarily deleted.
    EXPECT_EQ(Second(byZip), (std::vector<std::string>{"Guardian of Dean, Dot", "Guardian of Adams, Amy",
                                                       "Guardian of Evans, Eve"}));
    EXPECT_EQ(byZip[0].lines[0], " ");
    EXPECT_EQ(byZip[0].lines[3], "Riverton OH   44001     ");

    // Dean's first address holds "@", Evans's only the second one.
    eMail(14, "dot@x.org");
    eMail(15, "", "eve@x.org");
    struct Case { const char* setting; std::vector<std::string> names; };
    for (const Case& c : std::vector<Case>{{"10", {"Amy Adams", "Eve Evans"}},
                                           {"11", {"Amy Adams", "Eve Evans"}},
                                           {"20", {"Amy Adams", "Dot Dean", "Eve Evans"}}}) {
        // With 10 and 11 the skip drops Dean and keeps Evans, since a second address alone does
        // not count; with 20 nobody is dropped.
        rs.setting(Setting::SkipEMailAddresses) = c.setting;
        EXPECT_EQ(Second(NonFamilyStudentLabels(rs, false, false)), c.names) << c.setting;
    }
}

TEST_F(LabelsTest, FamilyLabelsLeaveOutTemporarilyDeletedFamilies) {
    for (bool byZip : {false, true}) {
        const auto labels = FamilyLabels(rs, byZip);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].lines, (std::vector<std::string>{"Mr. and Mrs. Baker", "7 Elm St", "Riverton OH  44020     ", " "}));
    }
}

TEST_F(LabelsTest, ClassLabelsOnePerClassAndOneClassPerStudent) {
    // Adams is in classes 3 and 5 and gets a label in each, so 3 to 5 give 2 + 1 + 2 = 5. Cole
    // gets one although temporarily deleted, and Dean, in no class, gets none.
    const auto labels = ClassLabels(rs, NameNumberClassPhone, 3, 5);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0].lines, (std::vector<std::string>{"Amy Adams", "No. 11", "Class 3", "555-100-0011"}));
    EXPECT_EQ(labels[1].lines[0], "Ben Baker");
    EXPECT_EQ(labels[2].lines, (std::vector<std::string>{"Eve Evans", "No. 15", "Class 4", "555-100-0015"}));
    EXPECT_EQ(labels[3].lines[2], "Class 5");
    EXPECT_EQ(labels[4].lines[0], "Cal Cole");
    // Now a student counts once, in the lowest class: those of Adams are stored as 5, 3 and the
    // label says 3.
    const auto each = OneClassPerStudentLabels(rs);
    ASSERT_EQ(each.size(), 4u);
    EXPECT_EQ(each[0].lines, (std::vector<std::string>{"", "Amy Adams", "No. 11", "Class 3"}));
    EXPECT_EQ(each[1].lines[1], "Ben Baker");
    EXPECT_EQ(each[2].lines[3], "Class 4");
    EXPECT_EQ(each[3].lines[1], "Cal Cole");
}

TEST_F(LabelsTest, CodeLabelsIncludeFamilyMembersAndTheDeleted) {
    // The blank after A does not count in the match, otherwise "AB  " would not be found.
    const auto labels = CodeLabels(rs, "A ", true, true);
    EXPECT_EQ(Second(labels), (std::vector<std::string>{"Guardian of Adams, Amy (AB)", "Guardian of Cole, Cal (tA)"}));
    EXPECT_EQ(Second(CodeLabels(rs, "%", false, false)), (std::vector<std::string>{"Ben Baker", "Eve Evans"}));
}

TEST_F(LabelsTest, ClassAnswersAndCodesChecked) {
    struct Case { std::string answer; std::string problem; int first, last; };
    const std::vector<Case> cases = {{"2-4", "", 2, 4},
                                     {"3", "", 3, 3},
                                     {"4-2", "The second class number is not valid.", 0, 0},
                                     {"0", "Invalid Class Number(s).", 0, 0},
                                     {"2-9", "Invalid Class Number(s).", 0, 0}};
    for (const Case& c : cases) {
        tp.ui.clear();
        tp.ui.type(c.answer, "Labels for What Class?");
        if (c.problem.empty()) tp.ui.answer(AnsCancel, "Ready to Print Labels");
        else tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        LabelChoice choice;
        choice.classOption = NameAndNumber;
        EXPECT_EQ(RunLabelJob(rs, choice), "");
        if (!c.problem.empty())
            EXPECT_NE(tp.ui.messages().back().text.find(c.problem), std::string::npos) << c.answer;
        // A refused answer sets the range back to 0, 0: the case before "4-2" left 3, 3.
        EXPECT_EQ(LabelsData(rs).FirstClass, c.first) << c.answer;
        EXPECT_EQ(LabelsData(rs).LastClass, c.last) << c.answer;
    }
    EXPECT_TRUE(tp.printer.documents().empty());
    tp.ui.answer(AnsOK, "Selection Problem");
    LabelChoice codes;
    codes.mailing = NonFamilyStudents;
    codes.codes = true;
    RunLabelJob(rs, codes);
    EXPECT_EQ(tp.ui.messages().back().text, "When you select the Codes Check Box,\r\nyou must enter at least one code.");
}

TEST_F(LabelsTest, StudentRanges) {
    struct Case { bool byRecord; std::string from, to; RangeOutcome outcome; std::string problem; };
    // FROM must come before TO by name, so the same student twice is refused as well. ClearBoxes
    // goes with numbers that are unknown, unreadable or out of order, KeepBoxes with a family
    // student at the start of the range: Baker is student 12 and record 1.
    const std::vector<Case> cases = {
        {false, "11", "11", RangeOutcome::ClearBoxes, "The FROM student must alphabetically\r\npreceed the TO student."},
        {false, "15", "11", RangeOutcome::ClearBoxes, "The FROM student must alphabetically"},
        {false, "99", "11", RangeOutcome::ClearBoxes, "Can't find Student Number 99."},
        {false, "11", "99", RangeOutcome::ClearBoxes, "Can't find a Student Number 99."},
        {false, "x", "11", RangeOutcome::ClearBoxes, "You have not entered a valid student number."},
        {false, "12", "15", RangeOutcome::KeepBoxes, "Baker, Ben is a family student.\r\nYou must select a non-family student."},
        {true, "4", "2", RangeOutcome::ClearBoxes, "You have not entered valid Record Numbers\r\nin chronological sequence."},
        {true, "1", "5", RangeOutcome::KeepBoxes, "Baker, Ben is a family student."},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        EXPECT_EQ(PrintRange(rs, c.byRecord, c.from, c.to), c.outcome) << c.from << "-" << c.to;
        EXPECT_NE(tp.ui.messages().back().text.find(c.problem), std::string::npos) << c.from << "-" << c.to;
    }
    // Adams to Evans by number: only the non-family students not deleted between them.
    EXPECT_EQ(Second(RangeLabels(rs, 0, 4, false, false)), (std::vector<std::string>{"Amy Adams", "Dot Dean", "Eve Evans"}));
    tp.ui.clear();
    tp.ui.answer(AnsNo, "Label Addressed To Guardian . . . ?").answer(AnsOK, "Quillastep Ok . . .");
    // Records 2 to 5 are Adams, Cole, Dean and Evans. Cole drops out, which leaves three labels.
    EXPECT_EQ(PrintRange(rs, true, "2", "5"), RangeOutcome::Printed);
    const auto lines = tp.printer.allLines();
    EXPECT_EQ(lines.size(), 9u);   // three labels of three lines
}

TEST_F(LabelsTest, ALabelRunTheUserDropsIsNotReportedAsCompleted) {
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 10;
    Label wide;
    // At 10 points Courier New sets 12 characters to the inch, so 120 of them take 10 inches.
    wide.lines = {"", std::string(120, 'x')};   // past the right edge of the sheet
    struct Case { int answer; bool printed; };
    for (const Case& c : {Case{AnsCancel, false}, Case{AnsNo, false}, Case{AnsYes, true}}) {
        tp.ui.clear();
        tp.ui.answer(c.answer, "Printout Does Not Fit");
        if (c.printed) tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        const std::size_t before = tp.printer.documents().size();
        PrintLabelRun(rs, {wide}, LabelStock::TwoAcross);
        EXPECT_TRUE(tp.ui.allUsed()) << c.answer;   // no "Operation has been completed." unless it printed
        EXPECT_EQ(tp.printer.documents().size(), before + (c.printed ? 1 : 0)) << c.answer;
    }
}

TEST_F(LabelsTest, MemoryHoldsOneSheetThenOffersToPrintIt) {
    LabelsState& l = LabelsData(rs);
    // Memory keeps the record number, not the student number: Evans is student 15 and the fifth
    // record.
    tp.ui.type("15", "Label for What Student?").answer(AnsOK, "Print One Student");
    MemorizeOneStudentLabel(rs);
    EXPECT_EQ(l.Memory, (std::vector<long>{5}));
    EXPECT_EQ(tp.ui.messages().back().text, "Print information for " + PadField("Evans, Eve", 30) + "\r\nhas been memorized.");
    tp.ui.type("77", "Label for What Student?").answer(AnsOK);
    MemorizeOneStudentLabel(rs);
    EXPECT_EQ(l.Memory.size(), 1u);
    // Twenty labels fill the sheet. From then on the call offers to print instead of asking for a
    // student; Cancel keeps the memory, and OK prints and empties it.
    l.Memory.assign(20, 2);
    tp.ui.answer(AnsCancel, "Labels for One Student");
    MemorizeOneStudentLabel(rs);
    EXPECT_EQ(l.Memory.size(), 20u);
    EXPECT_TRUE(tp.printer.documents().empty());
    tp.ui.answer(AnsOK, "Labels for One Student").answer(AnsOK, "Quillastep Ok . . .");
    MemorizeOneStudentLabel(rs);
    EXPECT_TRUE(l.Memory.empty());
    ASSERT_EQ(tp.printer.pageCount(), 1);
    const auto& texts = tp.printer.document().pages[0].texts;
    // A family member's label too: name, street and city line, the 11th at the second column.
    EXPECT_EQ(texts.size(), 60u);
    // Text 30 is the first of the 11th label, as ten labels of three texts come before it; 20 x 3
    // gives the 60 in all.
    EXPECT_EQ(texts[30].text, "Amy Adams");
    EXPECT_DOUBLE_EQ(texts[30].x, 6380);
}

}  // namespace
}  // namespace quill::test
