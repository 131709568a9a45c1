// A class's account ledgers printed: one document per enrolled student in name order, the
// family's ledger for a family student, charges and payments in date order with their totals
// and the class under them; invalid class numbers refused.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "books/ChargeRecord.h"
#include "books/LedgerFiles.h"
#include "core/Printing.h"
#include "books/TransactionRecord.h"
#include "posting/IncomeCategories.h"
#include "reports/ClassLedgers.h"

namespace quill {
namespace {

// Prints the account ledgers of a class from small hand-made files and compares the pages line by
// line. Charges come from a ledger file per account, payments from one transaction file shared by
// all accounts, and the two builders here make those records. The fixture writes every file first,
// then opens them and prepares the printer. PrintClassLedgers takes the class number as typed and
// returns how many ledgers it printed, and its messages need scripted answers beforehand.
ChargeRecord Charge(int m, int d, int category, const char* amount, const char* description) {
    ChargeRecord c;
    c.ChargeDate = DateTime::fromYmd(2026, m, d);
    c.Category = static_cast<std::int16_t>(category);
    // The parse result is dereferenced without a check, so the amounts given in these tests must
    // be valid money text.
    c.Amount = *Money::parse(amount);
    c.Description = description;
    return c;
}

TransactionRecord Payment(int m, int d, int account, int category, const char* amount, const char* total,
                          const char* reference, const char* memo) {
    TransactionRecord r;
    r.PostingDate = DateTime::fromYmd(2026, m, d);
    // The sign tells the kind of account: 38 is student 38, -12 is family 12, and 0 belongs to
    // neither, as in the voided entry.
    r.Account = static_cast<std::int16_t>(account);
    r.Category = static_cast<std::int16_t>(category);
    r.Amount = *Money::parse(amount);
    // The total is taken as given and not worked out from the amount, so a test has to supply
    // both.
    r.TotalPaid = *Money::parse(total);
    // Reference and memo are padded to their field widths of 16 and 12, which is why the printed
    // lines carry blanks after a short reference.
    r.Reference = PadField(reference, 16);
    r.Memo = PadField(memo, 12);
    r.Method = 3;
    return r;
}

struct ClassLedgersTest : test::ProgramFixture {
    ClassLedgersTest() {
        rs.SchoolName = "Tiny Toes Dance";
        rs.LocationNames[1] = "Main Studio";
        rs.ActiveYear = "2026-27";
        IncomeCategories cats = IncomeCategories::NewYear();
        cats.Labels[1] = CategoryLabel(1, "Tuition");
        cats.Labels[2] = CategoryLabel(2, "Costumes");
        // A constructor cannot use the ASSERT macros, since they return from the function, so a
        // failed write is reported with EXPECT and the setup goes on.
        EXPECT_TRUE(cats.write(rs.LocationFolder));
        ClassRecord tap = test::MakeClass(1, 75);
        tap.ClassTime = " 9:00A-10:15";
        ClassRecord freed = test::MakeClass(2, 45);
        // Class 2 stays in the file but is marked deleted, which gives a number that is on file
        // yet has nothing to print.
        freed.markDeleted();
        writeClasses({tap, freed});
        // Hazel has class 1 in her second place, so a search that looked at the first place alone
        // would miss her.
        StudentRecord hazel = test::MakeStudent(38, {.name = "Ashdown, Hazel", .classes = {3, 1}});
        StudentRecord ivy = test::MakeStudent(40, {.name = "Baker, Ivy", .classes = {1}});
        ivy.FamilyNo = 12;
        StudentRecord jon = test::MakeStudent(41, {.name = "Baker, Jon", .classes = {1}});
        jon.FamilyNo = 12;
        // Kim takes class 3 and not class 1, so no ledger of hers may appear.
        StudentRecord kim = test::MakeStudent(39, {.name = "Cole, Kim", .classes = {3}});
        StudentRecord lee = test::MakeStudent(42, {.name = "Dunn, Lee", .classes = {1}});
        FamilyRecord baker = test::MakeFamily(12, {40, 41});
        baker.Name = "Baker, Tom";
        // The students are stored out of name order, so the order of the printed ledgers cannot
        // come from the file.
        writeStudents({lee, jon, hazel, kim, ivy});
        writeFamilies({baker});
        // The charge of 10 September is stored before that of 1 September, so the printed date
        // order has to come from sorting.
        LedgerFile(rs.LocationFolder, AccountKind::Student, 38).append(Charge(9, 10, 1, "-10", "Adj"));
        LedgerFile(rs.LocationFolder, AccountKind::Student, 38).append(Charge(9, 1, 1, "100", "Sept"));
        LedgerFile(rs.LocationFolder, AccountKind::Family, 12).append(Charge(9, 1, 1, "150", "Sept"));
        writeRecords("TRANS.DAT", std::vector<TransactionRecord>{
                                      Payment(9, 1, 38, 1, "60", "60", "1234", "Thanks"),
                                      Payment(9, 2, 0, 0, "0", "0", "Void 09/02/2026", "Void S-38"),
                                      Payment(9, 3, -12, 2, "30", "30", "Cash", ""),
                                      Payment(9, 4, 42, 1, "25", "25", "Cash", ""),
                                  });
        // The files are opened after they have all been written. A test that rewrites one, as the
        // last test does with the families, calls this again.
        openFiles();
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrintFont = "Courier New";
        rs.PrintFontSize = 10;
    }
    std::vector<std::string> doc(int d) { return tp.printer.allLines(d); }
};

// The column heading and the entry lines start with these three blanks.
const std::string B3(3, ' ');

TEST_F(ClassLedgersTest, EveryEnrolledAccountPrintedInNameOrder) {
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    // The four are Hazel, Ivy, Jon and Lee. Ivy and Jon share an account but count once each.
    EXPECT_EQ(PrintClassLedgers(rs, "1"), 4);
    ASSERT_EQ(tp.printer.documents().size(), 4u);

    const std::vector<std::string> hazel = doc(0);
    // Nine lines are three of heading, three entries, the totals, the class and the closing line.
    // An account with fewer entries has that many fewer lines.
    ASSERT_EQ(hazel.size(), 9u);
    // Trim takes off the blanks around the text, so its position on the page is not checked.
    EXPECT_EQ(Trim(hazel[0]), "Main Studio * 2026-27");
    EXPECT_EQ(Trim(hazel[1]), "* * 38 Ashdown, Hazel - Current Account Ledger * *");
    EXPECT_EQ(hazel[2], B3 + "Date    Category        Charge        Paid  TotalPd    Reference         Memo");
    // Charges and payments by date; on one date the charge comes before the payment.
    EXPECT_EQ(hazel[3], B3 + "09/01   1 Tuition       100.00" + std::string(43, ' ') + "Sept");
    EXPECT_EQ(hazel[4], B3 + "09/01   1 Tuition  -" + std::string(14, ' ') + "   60.00    60.00    1234" +
                            std::string(12, ' ') + "  Thanks");
    EXPECT_EQ(hazel[5], B3 + "09/10   1 Tuition       -10.00" + std::string(43, ' ') + "Adj");
    // Charges of 100 and -10 make 90, and less the payment of 60 the balance is 30.
    EXPECT_EQ(hazel[6], "    Total Charges = $90.00     Total Payments = $60.00     Current Balance = $30.00");
    EXPECT_EQ(hazel[7], "     Class   1 Tap            Mon   9:00A-10:15");
    EXPECT_EQ(Trim(hazel[8]).rfind("Tiny Toes Dance, ", 0), 0u);

    // Both members of the family: the family's ledger, twice; the void appears nowhere.
    for (int d : {1, 2}) {
        const std::vector<std::string> family = doc(d);
        // Two entries make eight lines. The void has account 0 and so matches neither the family
        // nor Hazel, although its memo names S-38.
        ASSERT_EQ(family.size(), 8u);
        EXPECT_EQ(Trim(family[1]), "* * 12 Baker, Tom - Current Account Ledger * *");
        EXPECT_EQ(family[3], B3 + "09/01   1 Tuition       150.00" + std::string(43, ' ') + "Sept");
        EXPECT_EQ(family[4], B3 + "09/03   2 Costumes -" + std::string(14, ' ') + "   30.00    30.00    Cash");
        EXPECT_EQ(family[5], "    Total Charges = $150.00     Total Payments = $30.00     Current Balance = $120.00");
    }

    // No ledger file: the payments alone, and the file now exists, empty.
    const std::vector<std::string> lee = doc(3);
    ASSERT_EQ(lee.size(), 7u);
    EXPECT_EQ(Trim(lee[1]), "* * 42 Dunn, Lee - Current Account Ledger * *");
    EXPECT_EQ(lee[3], B3 + "09/04   1 Tuition  -" + std::string(14, ' ') + "   25.00    25.00    Cash");
    // Nothing charged and 25 paid gives a balance below zero, which is printed in parentheses
    // without a minus sign.
    EXPECT_EQ(lee[4], "    Total Charges = $0.00     Total Payments = $25.00     Current Balance = ($25.00)");
    EXPECT_EQ(file("0000-00/STUDIO1/ST42.DAT"), "");
}

TEST_F(ClassLedgersTest, ClassNumbersThatPrintNothing) {
    struct Case {
        const char* typed;
        bool refused;
    };
    // Class 3 is refused even though Hazel and Kim list it, because the class file holds two
    // records. Class 2 is on file but deleted, so it is not refused and still prints nothing.
    for (const Case& c : {Case{"0", true}, Case{"3", true}, Case{"", true}, Case{"abc", true}, Case{"-1", true},
                          Case{"2", false}}) {
        SCOPED_TRACE(c.typed);
        // Messages of the previous case are cleared, so the first message read below belongs to
        // this one.
        tp.ui.clear();
        tp.ui.answer(AnsOK, c.refused ? "Quillastep Data Entry Problem" : "Quillastep Ok . . .");
        EXPECT_EQ(PrintClassLedgers(rs, c.typed), 0);
        if (c.refused)
            EXPECT_NE(tp.ui.messages().at(0).text.find("That does not appear to be a valid Class Number."), std::string::npos);
        EXPECT_TRUE(tp.printer.documents().empty());
    }
}

TEST_F(ClassLedgersTest, AStudentOfAFamilyNotOnFileIsPassedOver) {
    // The empty family file replaces the fixture's, while Ivy and Jon still carry family number
    // 12.
    writeFamilies({});
    openFiles();
    // Two warnings are answered because Ivy and Jon each raise one, and the third answer is for
    // the closing message.
    tp.ui.answer(AnsOK, "Print Student/Family Ledgers").answer(AnsOK, "Print Student/Family Ledgers");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    // Of the four enrolled, Hazel and Lee remain: a missing family skips that student's ledger and
    // does not stop the run.
    EXPECT_EQ(PrintClassLedgers(rs, "1"), 2);
    // Ivy's warning comes first because the students are taken in name order.
    EXPECT_EQ(tp.ui.messages()[0].text,
              "Student 40 Baker, Ivy belongs to Family 12, which is not on file.\r\n\r\nThat ledger is not printed.");
}

}  // namespace
}  // namespace quill
