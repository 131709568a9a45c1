// The payment receipt's lines and its printed page.
#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "common/Text1252.h"
#include "posting/Receipt.h"

namespace quill {
namespace {

// Pins the wording and spacing of the receipt's text builders as plain strings, then runs the
// printing routine on a filled Receipt and reads the page back from the test printer. The fixture
// gives the state its heading, font and width values, and sample builds its Receipt with the same
// builders, so the page tests lean on the formats checked first. One form feed question ends each
// print: Yes completes the document, while No keeps its page open for the next receipt.
TEST(ReceiptLines, HeaderAndAllocationLines) {
    EXPECT_EQ(ReceiptHeader("Sep 14 2026", "Lane, Ann                     ", "TOTAL Check", true, "1234"),
              "Sep 14 2026  From: Lane, Ann                     TOTAL Check #1234  ");
    // The name is cut at 27 characters and three blanks follow. A shorter name is not padded, as
    // the printed "Lane, Ann   TOTAL" further down shows. With the flag false, the reference
    // "Cash" is left out.
    EXPECT_EQ(ReceiptHeader("Sep 14 2026", "A very long family name, with more", "TOTAL Cash", false, "Cash"),
              "Sep 14 2026  From: A very long family name, wi   TOTAL Cash  ");
    // The amount is right-aligned in the 11 columns after the name: five blanks before $60.00,
    // four before $100.00.
    EXPECT_EQ(ReceiptLine(17, "Tuition", Money::fromWhole(60)), "Tr 17 Tuition     $60.00");
    EXPECT_EQ(ReceiptLine(5, "Books", *Money::parse("100.0001")), "Tr 5 Books    $100.00");
}

struct ReceiptPrintTest : test::PostingFixture {
    ReceiptPrintTest() {
        st.LocationNames[1] = "Main Studio";
        st.ActiveYear = "2026-27";
        st.DefaultPrintFont = "Courier New";
        st.DefaultFontSize = 11;
        st.ReceiptIndent = 0;
        st.PrintLineWidth = 80;
    }
    Receipt sample(int lines) {
        Receipt r;
        r.Header = ReceiptHeader("Sep 14 2026", "Lane, Ann", "TOTAL Check", true, "1234") + "$100.00";
        for (int i = 1; i <= lines; ++i) r.Lines.push_back(ReceiptLine(i, "Cat" + std::to_string(i), Money::fromWhole(i)));
        return r;
    }
};

TEST_F(ReceiptPrintTest, PrintedLinesAndFormFeed) {
    Receipt r = sample(2);
    st.MemoText = "Lane, Ann";
    answer(ask::PrintReceipt(st, r), {Reply::Yes});
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(Trim(lines[0]), "Main Studio * 2026-27");
    EXPECT_EQ(Trim(lines[1]), "* * Receipt for Payment * *");
    EXPECT_EQ(Trim(lines[2]), "Sep 14 2026  From: Lane, Ann   TOTAL Check #1234  $100.00");
    // The last allocation on the row keeps its comma too.
    EXPECT_EQ(Trim(lines[3]), "Tr 1 Cat1      $1.00, Tr 2 Cat2      $2.00,");
    EXPECT_EQ(lines.back(), "  By _________________________________________                    Thank You!");
    // Printing empties both the receipt and the memo text, so neither can be printed a second time
    // from the same state.
    EXPECT_TRUE(r.empty());
    EXPECT_TRUE(st.MemoText.empty());
    EXPECT_EQ(asked.prompts.at(0).box.text, "Form Feed the Receipt?");
    EXPECT_EQ(titles(), Titles{"Receipt"});
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST_F(ReceiptPrintTest, ThreeToALineAndEveryLinePrinted) {
    Receipt r = sample(23);
    answer(ask::PrintReceipt(st, r), {Reply::Yes});
    auto lines = tp.printer.pageLines(1);
    int allocationLines = 0, allocations = 0;
    for (const auto& l : lines) {
        if (Trim(l).rfind("Tr ", 0) != 0) continue;
        ++allocationLines;
        for (std::size_t p = l.find("Tr "); p != std::string::npos; p = l.find("Tr ", p + 1)) ++allocations;
    }
    EXPECT_EQ(allocations, 23);
    EXPECT_EQ(allocationLines, 8);   // 7 groups of three, then two
}

TEST_F(ReceiptPrintTest, NoFormFeedLeavesThePageOpenUnderADashedLine) {
    Receipt r = sample(1);
    answer(ask::PrintReceipt(st, r), {Reply::No});
    EXPECT_TRUE(tp.printer.documents().empty());
    ASSERT_EQ(tp.printer.current().pages.size(), 1u);
    const auto& strokes = tp.printer.current().pages[0].strokes;
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].x2, 10900);

    Receipt next = sample(1);
    answer(ask::PrintReceipt(st, next), {Reply::Yes});
    EXPECT_EQ(titles(), (Titles{"Receipt", "Receipt"}));
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    // This local count hides the fixture's titles(), so the check that calls it has to stand above
    // this line.
    int titles = 0;
    for (const auto& l : tp.printer.pageLines(1)) titles += Trim(l) == "* * Receipt for Payment * *";
    EXPECT_EQ(titles, 2);
}

}  // namespace
}  // namespace quill
