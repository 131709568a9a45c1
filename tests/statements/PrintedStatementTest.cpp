// The printed statement: its lines through the recording printer, the record's update and the
// rules it shares with the text statement.
#include <gtest/gtest.h>

#include "StatementFixture.h"
#include "common/Text1252.h"
#include "core/StockMessages.h"

namespace quill::test {
namespace {

class PrintedStatement : public StatementFixture {};

TEST_F(PrintedStatement, AFamilyWithMembersALateFeeAndACreditPrintsLineByLine) {
    writeSchool();
    auto& st = Statements(rs);
    st.ReturnAddressOn = -1;
    st.ReturnAddress.Line1 = PadField("Main Street Dance", 34);
    st.ReturnAddress.Line2 = PadField("  100 Main Street, Riverton ", 34);
    st.ReturnAddress.Telephone = PadField(" 555-0100 ", 34);
    rs.DueDate = "Oct 15 2026";
    rs.PleaseReturnLine = 1;
    job.CreditBalance = true;
    job.LateFeeAmount = Dollars(5);
    job.MessageLine1 = "Thank you for your prompt payment.";
    StatementBooks books(rs);
    const StatementAccount a{'F', 1, job.tickedSum(books.families()[0].CategoryBalances)};
    EXPECT_EQ(a.Balance, Dollars(67));   // 80.00 - 20.00 + 7.00 (paid, still counted)

    ASSERT_EQ(AnswerWith(PrintOneStatement(rs, books, job, a), {}), StatementOutcome::Printed);
    books.writeBack();

    ASSERT_EQ(tp.printer.documents().size(), 1u);
    // Column 4 (three blanks), the heading at 5800 twips (column 41 of 12-point Courier New),
    // the addressee at column 6, the account label at 46, "Balance" at 48, the category lines
    // at 16 with their amounts at 53, the message centred.
    const std::vector<std::string> expected = {
        "   Main Street Studio                   S T A T E M E N T - Oct 01 2026",
        "   Main Street Dance",
        "   100 Main Street, Riverton             Phone: 555-0100",
        "     Mr. and Mrs. Tom Baker                            Family 00001",
        "     9 Elm Street",
        "     Riverton  OH  44150                       Balance   $67.00 + Late Fee",
        "         00002 Baker, Ben Class(es) 4",
        "         00003 Baker, Bea Class(es) 5 6",
        "               TUITION Tuition                         $80.00",
        "               COSTUMES                              ($20.00)",
        "               Late Fee                                 $5.00",
        "               Current Amount Due by Oct 15 2026       $72.00",
        "                       Thank you for your prompt payment.",
        "  (Please return the top part of the statement with your payment.  Thank you!)",
    };
    EXPECT_EQ(tp.printer.pageLines(1), expected);
    // The first statement of the account: its date and balance (without the fee) are kept.
    EXPECT_EQ(family(1).LastStatementDate, DateTime::fromYmd(2026, 10, 1));
    EXPECT_EQ(family(1).LastStatementAmount, Dollars(67));
    EXPECT_EQ(st.RunTotal, Dollars(67));
}

TEST_F(PrintedStatement, AStudentStatementAndItsPreviousStatementLine) {
    writeSchool();
    Statements(rs).PreviousStatementLine = -1;
    StatementBooks books(rs);
    const StatementAccount a{'S', 1, Dollars(45)};
    // The first statement carries no previous-statement line.
    AnswerWith(PrintOneStatement(rs, books, job, a), {});
    // The return address off: blank location and address lines; no message; the please-return
    // line off prints one blank.
    const std::vector<std::string> first = {
        "                                        S T A T E M E N T - Oct 01 2026",
        "",
        "",
        "                                       Class 3 12 (A)",
        "     Mary Adams                              00001 Adams, Amy",
        "     12 Oak Lane",
        "     Maple Grove  OH  44101                    Balance   $45.00",
        " 10-01       Adams, Amy",
        "               TUITION Tuition                         $45.00",
        "               Current Amount Due                      $45.00",
        "",
    };
    EXPECT_EQ(tp.printer.pageLines(1), first);
    // A statement on another day carries the first one's date and balance.
    Statements(rs).StatementDate = "Nov 02 2026";
    AnswerWith(PrintOneStatement(rs, books, job, {'S', 1, Dollars(45)}), {});
    const auto second = tp.printer.pageLines(1);
    ASSERT_GE(second.size(), 9u);
    EXPECT_EQ(second[7], " 11-02       Adams, Amy");
    EXPECT_EQ(second[8], "               (Previous Statement Oct 01 2026, Balance $45.00)");
    // A second statement on the same date carries none.
    AnswerWith(PrintOneStatement(rs, books, job, {'S', 1, Dollars(45)}), {});
    EXPECT_EQ(tp.printer.pageLines(1)[8], "               TUITION Tuition                         $45.00");
    books.writeBack();
    EXPECT_EQ(student(1).LastStatementDate, DateTime::fromYmd(2026, 11, 2));
    EXPECT_EQ(Statements(rs).RunTotal, Dollars(135));
    EXPECT_EQ(tp.printer.documents().size(), 3u);   // one document per statement
}

TEST_F(PrintedStatement, AMemberNotOnFileStopsTheStatementWithNothingPrintedOrRecorded) {
    writeSchool();
    StatementBooks books(rs);
    books.families()[0].MemberSlots[2] = 99;
    Asked asked;
    EXPECT_EQ(AnswerWith(PrintOneStatement(rs, books, job, {'F', 1, Dollars(60)}), {Reply::OK}, &asked),
              StatementOutcome::Stopped);
    EXPECT_TRUE(tp.printer.documents().empty());
    EXPECT_EQ(tp.printer.killedDocs(), 1);
    EXPECT_EQ("Quillastep Data Entry Problem", asked.prompts.at(0).box.title);
    EXPECT_NE(asked.transcript().find("Quillastep can't find Student 99."), std::string::npos);
    // The next statement starts on a page of its own.
    AnswerWith(PrintOneStatement(rs, books, job, {'S', 1, Dollars(45)}), {});
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    EXPECT_EQ(tp.printer.pageLines(1)[4], "     Mary Adams                              00001 Adams, Amy");
    books.writeBack();
    EXPECT_TRUE(family(1).LastStatementDate.isZero());
}

struct RuleCase {
    double balance, fee;
    const char* marker;
    double due;
    bool feeLine;
};

TEST(StatementRules, BalanceMarkerLateFeeAndAmountDue) {
    const RuleCase cases[] = {
        {45, 5, " + Late Fee", 50, true},
        {45, 0, "", 45, false},
        {-20, 5, " (Credit)", -20, false},
        {0, 5, "", 0, false},
    };
    for (const auto& c : cases) {
        StatementJob job;
        job.LateFeeAmount = Money::fromDouble(c.fee);
        const Money bal = Money::fromDouble(c.balance);
        EXPECT_EQ(BalanceMarker(job, bal), c.marker) << c.balance;
        EXPECT_EQ(AmountDue(job, bal), Money::fromDouble(c.due)) << c.balance;
        EXPECT_EQ(LateFeeApplies(job, bal), c.feeLine) << c.balance;
    }
    EXPECT_EQ(StatementAmount(Money::fromDouble(-20)), " ($20.00)");
    EXPECT_EQ(StatementAmount(Money::fromDouble(12345.5)), "$12,345.50");
}

TEST_F(PrintedStatement, WithTheReturnAddressOffTheHeadingStillPrintsAndANudgeBelowMinusFourIsMinusFour) {
    writeSchool();
    rs.HorizontalNudge = -8;
    StatementBooks books(rs);
    AnswerWith(PrintOneStatement(rs, books, job, {'S', 8, Dollars(12.5)}), {});
    EXPECT_EQ(rs.HorizontalNudge, -4);
    const auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 9u);
    // -4 moves the addressee and the amounts four columns left.
    EXPECT_EQ(lines[4], "                                         00008 Gray, Gus");
    EXPECT_EQ(lines[8], "           RECITAL                                 $12.50");
}

}  // namespace
}  // namespace quill::test
