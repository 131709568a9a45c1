/*
 * Checks the printer double that keeps pages, texts and strokes in memory so that tests can read
 * them back. Print calls add to the current page, newPage or a full page starts the next one, and
 * endDoc turns the pages into a finished document. Before endDoc the pages can already be read by
 * number, and killDoc throws them away.
 */
#include <gtest/gtest.h>

#include "support/RecordingPrinter.h"

using namespace quill::test;

TEST(RecordingPrinter, PagesReadAsLinesWithColumnsAndFonts) {
    RecordingPrinter p;
    p.setFontName("Courier New");
    p.setFontSize(10);
    p.setBold(true);
    p.print("HEADER");
    p.setBold(false);
    p.print("Name", false);
    // Columns count from 1: the 4 letters of Name and 15 blanks put Balance at column 20. The
    // false keeps the line open for the next print.
    p.printAtColumn(20, "Balance", false);
    p.printAtColumn(10, "wraps");          // column already passed: next line
    p.print("a\r\nb");
    p.newPage();
    p.print("second page", false);
    p.print(" continued");
    p.endDoc();

    ASSERT_EQ(1u, p.documents().size());
    EXPECT_EQ(2, p.pageCount());
    EXPECT_EQ((std::vector<std::string>{"HEADER", "Name               Balance", "         wraps", "a", "b"}),
              p.pageLines(1));
    EXPECT_EQ((std::vector<std::string>{"second page continued"}), p.pageLines(2));
    const PlacedText& head = p.documents()[0].pages[0].texts[0];
    EXPECT_TRUE(head.bold);
    EXPECT_EQ("Courier New", head.font);
    EXPECT_EQ(10, head.size);
    EXPECT_FALSE(p.documents()[0].pages[0].texts[1].bold);
}

TEST(RecordingPrinter, RunningOffThePageEjectsAndKillDocDiscards) {
    RecordingPrinter p;
    p.setFontName("Courier New");
    p.setFontSize(12);
    // Three lines more than fit by height, so exactly one page break has to happen without a
    // newPage call.
    int lines = static_cast<int>(p.scaleHeight() / p.textHeight()) + 3;
    for (int i = 0; i < lines; ++i) p.print("line " + std::to_string(i));
    EXPECT_EQ(2, p.page());
    EXPECT_EQ("line " + std::to_string(lines - 1), p.pageLines(2).back());
    p.killDoc();
    EXPECT_EQ(1, p.killedDocs());
    EXPECT_TRUE(p.documents().empty());
    p.endDoc();   // nothing printed: no document
    EXPECT_TRUE(p.documents().empty());

    p.setOrientation(2);
    p.setCopies(3);
    p.print("landscape");
    p.endDoc();
    ASSERT_EQ(1u, p.documents().size());
    EXPECT_EQ(2, p.documents()[0].orientation);
    EXPECT_EQ(3, p.documents()[0].copies);
    // The orientation outlasts endDoc, so the page is still wider than high here.
    EXPECT_GT(p.scaleWidth(), p.scaleHeight());
}

TEST(RecordingPrinter, LinesAndBoxesAreKeptAndMoveThePosition) {
    RecordingPrinter p;
    p.line(100, 200, 5000, 200);
    p.box(100, 300, 2000, 900);
    // The position ends at the second corner of the last box, (2000, 900).
    EXPECT_EQ(2000, p.currentX());
    EXPECT_EQ(900, p.currentY());
    p.newPage();
    p.newPage();
    p.box(0, 0, 500, 500, true);
    p.endDoc();

    ASSERT_EQ(1u, p.documents().size());
    const auto& pages = p.documents()[0].pages;
    ASSERT_EQ(3u, pages.size());   // the blank middle page is kept
    ASSERT_EQ(2u, pages[0].strokes.size());
    const Stroke& l = pages[0].strokes[0];
    EXPECT_EQ((std::vector<double>{100, 200, 5000, 200}), (std::vector<double>{l.x1, l.y1, l.x2, l.y2}));
    EXPECT_FALSE(l.box);
    EXPECT_TRUE(pages[0].strokes[1].box);
    EXPECT_FALSE(pages[0].strokes[1].filled);
    EXPECT_TRUE(pages[1].strokes.empty());
    ASSERT_EQ(1u, pages[2].strokes.size());
    EXPECT_TRUE(pages[2].strokes[0].filled);
}
