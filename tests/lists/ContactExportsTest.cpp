// The contact exports of the lists window: the e-mail address files and list, the accounts
// without an address, the family list and its file, and the name and address text files, on a
// school with a temporarily deleted student and family and address records in no order.
#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "lists/ContactExports.h"
#include "books/EMailAddressRecord.h"
#include "records/RecordFiles.h"

namespace quill::test {
namespace {

// Builds a small school on disk, runs the exports on it and compares the texts that reach files,
// clipboard, printer and list window. The constructor writes students, families and address
// records before a test body starts, so a test that needs other data writes it again and reopens
// the files. Answers are queued on tp.ui before the call that asks for them, in the order of the
// questions. Lists meant for a window arrive through the show callback, which leaves them in
// shown.
struct ContactExportsTest : ListsFixture {
    ContactExportsTest() {
        rs.ActiveLocation = 1;
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 10, 15, 0));
        rs.DateFormat = "mmm dd yyyy";
        // A lower-case t at the front of the codes marks Cole as temporarily deleted.
        writeStudents({Student(12, "Baker, Ben", "%   "), Student(11, "Adams, Amy", "AB  "), Student(13, "Cole, Cal", "tA  "),
                       Student(14, "Dean, Dot", "%   ")});
        FamilyRecord smith = Family(7, "Smith, John & Mary", {12, 14});
        // Gone has no members, and its flags make it temporarily deleted: the family list leaves
        // it out, while the family text file and the accounts without an address still name it.
        FamilyRecord gone = Family(8, "Gone, Gus", {});
        gone.FamilyFlags = "01     ";
        FamilyRecord jones = Family(9, "Jones, Jo", {11});
        writeFamilies({smith, gone, jones});
        openFiles();
        // Account 12 has only a second address and 99 belongs to no student, so neither may show
        // up in the address files. Cole's addresses are used although Cole is temporarily deleted.
        address(false, {{11, "amy@x.org", ""}, {12, "", "ben@x.org"}, {13, "cal@x.org", "cc@x.org"},
                        {99, "nobody@x.org", ""}});
        address(true, {{9, "jones@x.org", "jo@x.org"}, {8, "   ", ""}});
        readyPrinter({17, 62, 78});
    }
    // The family number in the student record is 0 even for 12 and 14; only the member list of
    // family 7 ties them to it.
    static StudentRecord Student(int number, const char* name, const char* codes) {
        return MakeRivertonStudent(number, name, codes, 0, {});
    }
    static FamilyRecord Family(int number, const char* name, const std::vector<int>& members) {
        FamilyRecord f = MakeFamily(number, members);
        f.Name = name;
        f.MailingName = std::string("The ") + name;
        f.Street = std::to_string(number) + " Elm St";
        f.City = "Riverton";
        f.State = "OH";
        f.PostalCode = "44150";
        f.Phone1 = "555-200-000" + std::to_string(number);
        return f;
    }
    struct Addr {
        int number;
        const char* a1;
        const char* a2;
    };
    // Writes one encoded record per entry in the given order. It has to return void, because
    // ASSERT_TRUE leaves its function with a plain return.
    void address(bool families, std::vector<Addr> list) {
        std::vector<std::string> raws;
        for (const Addr& a : list) {
            EMailAddressRecord r;
            r.AccountNumber = static_cast<std::int16_t>(a.number);
            r.Address1 = a.a1;
            r.Address2 = a.a2;
            raws.push_back(r.encode());
        }
        ASSERT_TRUE(RecordFile::rebuild(EMailAddressFile(rs, families), EMailAddressRecord::Length, raws));
    }
    std::string location(const std::string& name) { return file("0000-00/STUDIO1/" + name); }
    ShownList shown;
    // Copies the list out, so shown holds the result of the latest call and can be read after the
    // export has returned.
    ShowList show = [this](const ShownList& l) { shown = l; };
};

TEST_F(ContactExportsTest, EMailFilesWithOneOrBothAddresses) {
    tp.ui.answer(AnsYes, "Make Cast Text Files").answer(AnsYes, "Include Multiple Addresses in CSV File?")
        .answer(AnsOK, "Quillastep Ok . . .");
    EMailAddressFiles(rs);
    EXPECT_EQ(location("E-Mail Address List.TXT"),
              "\"Adams, Amy\",\"amy@x.org\",\"\"\r\n\"Cole, Cal\",\"cal@x.org\",\"cc@x.org\"\r\n"
              "\"Jones, Jo\",\"jones@x.org\",\"jo@x.org\"\r\n");
    // With both addresses asked for, Adams keeps a trailing comma for the empty second column; the
    // one-address form below drops that column altogether.
    EXPECT_EQ(location("E-Mail Address List.CSV"), "Amy Adams,amy@x.org,\r\nCal Cole,cal@x.org,cc@x.org\r\nJo Jones,jones@x.org,jo@x.org\r\n");
    EXPECT_EQ(EMailAddressFileTexts(rs, false).csv, "Amy Adams,amy@x.org\r\nCal Cole,cal@x.org\r\nJo Jones,jones@x.org\r\n");
}

TEST_F(ContactExportsTest, NoAtTheFirstQuestionWritesNothing) {
    tp.ui.answer(AnsNo, "Make Cast Text Files");
    EMailAddressFiles(rs);
    EXPECT_FALSE(exists("0000-00/STUDIO1/E-Mail Address List.TXT"));
}

// The four without an address get there in different ways: Baker has only a second one, Dean and
// Smith have no record, and Gone's holds blanks.
TEST_F(ContactExportsTest, AddressListAndTheAccountsWithoutOne) {
    tp.ui.answer(AnsNo, "Student and Family E-Mail Addresses.");
    EMailAddressList(rs, show);
    // A student name takes 25 columns and a family name 21 plus the four of " (F)", so the
    // addresses line up.
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"  " + P("Adams, Amy", 25) + " amy@x.org, ",
                                                     "  " + P("Cole, Cal", 25) + " cal@x.org, cc@x.org",
                                                     "  " + P("Jones, Jo", 21) + " (F) jones@x.org, jo@x.org"}));
    EXPECT_NE(tp.ui.transcript().find("Send this list of 3 E-Mail addresses to your printer?"), std::string::npos);
    // An account whose record holds no first address has none.
    EXPECT_EQ(NoEMailAddressLines(rs),
              (std::vector<std::string>{"Baker, Ben", "Dean, Dot", "Gone, Gus (F)", "Smith, John & Mary (F)"}));
}

TEST_F(ContactExportsTest, FamilyListShownPrintedAndWritten) {
    // Families come by name, each followed by its members and a line of one blank. Numbers are
    // right-aligned in five columns, and members stand five columns further in.
    const std::vector<std::string> lines = {
        "    9 " + P("Jones, Jo", 30) + " " + P("555-200-0009", 12) + " " + B(12) + " " + B(12),
        B(5) + "   11 " + P("Adams, Amy", 30),
        " ",
        "    7 " + P("Smith, John & Mary", 30) + " " + P("555-200-0007", 12) + " " + B(12) + " " + B(12),
        B(5) + "   12 " + P("Baker, Ben", 30),
        B(5) + "   14 " + P("Dean, Dot", 30),
        " "};
    // The second pass must give the same lines, so nothing of the first list may be left over.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_TRUE(ShowFamilyList(rs, show));
        EXPECT_EQ(shown.lines, lines);
        EXPECT_EQ(shown.label, "List of 2 Active Families    (Double-click a family to go to that FRD.)");
    }
    tp.ui.answer(AnsOK, "Family List File Creation").answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_TRUE(FamilyListFile(rs));
    std::string expected = B(10) + "Active Family List - Sep 14 2026\r\n\r\n";
    for (const auto& l : lines) expected += B(4) + l + "\r\n";
    EXPECT_EQ(location("Family List.txt"), expected);

    tp.ui.answer(AnsOK, "Family List File Creation").answer(AnsOK, "Quillastep Ok . . .");
    // Printing asks the file question too and writes the file anew, this time with a heading that
    // has no date.
    EXPECT_TRUE(PrintFamilyList(rs));
    std::vector<std::string> printed;
    for (const auto& l : tp.printer.allLines()) printed.push_back(RTrim(l));
    EXPECT_EQ(Trim(printed.at(1)), "* * Active Family List * *");
    EXPECT_EQ(printed.at(2), B(4 + rs.HorizontalNudge) + RTrim(lines[0]));
    EXPECT_EQ(printed.at(3), B(4 + rs.HorizontalNudge) + RTrim(lines[1]));
    // 10 blanks, 18 characters of title and two line ends make 32, so the comparison would catch a
    // date after the title.
    EXPECT_EQ(location("Family List.txt").substr(0, 32), B(10) + "Active Family List\r\n\r\n");
}

TEST_F(ContactExportsTest, FamilyWithAMissingMemberStopsTheList) {
    writeFamilies({Family(7, "Smith, John & Mary", {12, 40})});
    openFiles();
    // Student 12 exists and 40 does not, so the list fails at the second member: the messages name
    // the family and the missing student, and ShowFamilyList returns false.
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem").answer(AnsOK, "Family Problem");
    EXPECT_FALSE(ShowFamilyList(rs, show));
    EXPECT_NE(tp.ui.transcript().find("There is an error in family 7\r\n\r\nTrying to find a non-existing student 40"),
              std::string::npos);
}

TEST_F(ContactExportsTest, NoFamiliesOnlyBeeps) {
    writeFamilies({});
    openFiles();
    EXPECT_FALSE(FamilyListFile(rs));
    EXPECT_EQ(tp.ui.beeps(), 1);
    EXPECT_FALSE(exists("0000-00/STUDIO1/Family List.txt"));
}

TEST_F(ContactExportsTest, StudentTextFiles) {
    // In the file a blank line parts the entries and one more ends the text; on the clipboard an
    // entry is one row with tabs between its fields.
    struct Case {
        int mode;
        bool firstNameFirst, includeTemp;
        const char* file;
        const char* clipboard;
    } cases[] = {
        {1, false, false, "Adams, Amy\r\n\r\nBaker, Ben\r\n\r\nDean, Dot\r\n\r\n\r\n", "Adams, Amy\r\nBaker, Ben\r\nDean, Dot\r\n"},
        {1, true, true, "Amy Adams\r\n\r\nBen Baker\r\n\r\nCal Cole\r\n\r\nDot Dean\r\n\r\n\r\n",
         "Amy Adams\r\nBen Baker\r\nCal Cole\r\nDot Dean\r\n"},
        {3, false, false,
         "Guardian of Adams, Amy\r\n11 Main St\r\nRiverton OH 44150\r\n\r\nGuardian of Baker, Ben\r\n12 Main St\r\n"
         "Riverton OH 44150\r\n\r\nGuardian of Dean, Dot\r\n14 Main St\r\nRiverton OH 44150\r\n\r\n\r\n",
         "Guardian of Adams, Amy\t11 Main St\tRiverton OH 44150\r\nGuardian of Baker, Ben\t12 Main St\tRiverton OH 44150\r\n"
         "Guardian of Dean, Dot\t14 Main St\tRiverton OH 44150\r\n"},
        {5, false, false, "Cal Cole\r\n13 Main St\r\nRiverton OH 44150\r\n\r\n\r\n", "Cal Cole\t13 Main St\tRiverton OH 44150\r\n"},
    };
    // Mode 5 gives Cole alone, first name first, although both its flags are false. Mode 1 takes
    // Cole in only with includeTemp.
    for (const Case& c : cases) {
        const TextFileOutput out = StudentTextOutput(rs, c.mode, c.firstNameFirst, c.includeTemp);
        EXPECT_EQ(out.file, c.file) << c.mode;
        EXPECT_EQ(out.clipboard, c.clipboard) << c.mode;
    }
}

TEST_F(ContactExportsTest, StudentTextFileThroughItsQuestions) {
    tp.ui.answer(AnsNo, "Select Name Format").answer(AnsOK, "Confirmation").answer(AnsNo, "Make ASCII Text File")
        .answer(AnsOK, "Create ASCII Text File - STUDENT1.TXT").answer(AnsOK, "Quillastep Ok . . .");
    StudentTextFile(rs, 1);
    EXPECT_EQ(location("STUDENT1.TXT"), "Amy Adams\r\n\r\nBen Baker\r\n\r\nDot Dean\r\n\r\n\r\n");
    EXPECT_EQ(tp.clipboard.text(), "Amy Adams\r\nBen Baker\r\nDot Dean\r\n");
    // Mode 5 asks nothing about the temporarily deleted; Cancel writes nothing.
    tp.ui.answer(AnsCancel, "Create ASCII Text File - STUDENT5.TXT");
    StudentTextFile(rs, 5);
    EXPECT_FALSE(exists("0000-00/STUDIO1/STUDENT5.TXT"));
    EXPECT_NE(tp.ui.transcript().find("Ready to make an ASCII Text File of temporarily deleted studentnames and addresses."),
              std::string::npos);
}

TEST_F(ContactExportsTest, FamilyTextFileIncludesTheTemporarilyDeleted) {
    tp.ui.answer(AnsOK, "Create ASCII Text File - Family1.txt").answer(AnsOK, "Quillastep Ok . . .");
    FamilyTextFile(rs);
    // Ordered by name, not by number, and without the extra blank line that ends the student
    // files.
    EXPECT_EQ(location("Family1.txt"),
              "The Gone, Gus\r\n8 Elm St\r\nRiverton OH 44150\r\n\r\nThe Jones, Jo\r\n9 Elm St\r\nRiverton OH 44150\r\n\r\n"
              "The Smith, John & Mary\r\n7 Elm St\r\nRiverton OH 44150\r\n\r\n");
    // The clipboard puts two blanks before the postal code where the file has one.
    EXPECT_EQ(tp.clipboard.text(), "The Gone, Gus\t8 Elm St\tRiverton OH  44150\r\nThe Jones, Jo\t9 Elm St\tRiverton OH  44150\r\n"
                                   "The Smith, John & Mary\t7 Elm St\tRiverton OH  44150\r\n");
}

}  // namespace
}  // namespace quill::test
