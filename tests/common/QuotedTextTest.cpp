/*
 * Checks that WriteQuotedLine and QuotedReader share one comma-separated format, in which text
 * goes out in quotes, numbers go out bare and a line ends in CR LF. A reader moves forward through
 * its text item by item and across line ends, so the order of the calls in a test matters.
 */
#include <gtest/gtest.h>

#include "common/Files.h"
#include "support/TempDir.h"
#include "common/QuotedText.h"

using namespace quill;
using test::TempDir;

TEST(QuotedText, WritesLinesByteForByte) {
    EXPECT_EQ(WriteQuotedLine({"Tuition", 12, 12.5, -0.25, "Lane, Ann", 0.0, -3}),
              "\"Tuition\",12,12.5,-0.25,\"Lane, Ann\",0,-3\r\n");
    // Inner double quotes go out as apostrophes, so text holding them does not come back as it was
    // given.
    EXPECT_EQ(WriteQuotedLine({"He said \"hi\""}), "\"He said 'hi'\"\r\n");
    EXPECT_EQ(WriteQuotedLine({}), "\r\n");
    // As a double, 0.1 + 0.2 is 0.30000000000000004, so 0.3 needs a writer that rounds to fewer
    // than 17 digits.
    EXPECT_EQ(WriteQuotedLine({0.1 + 0.2, 1e20, Money::parse("1234.5").value()}),
              "0.3,1E+20,1234.5\r\n");
}

TEST(QuotedText, ReadsItemsAcrossLines) {
    std::string text = WriteQuotedLine({"Lane, Ann", 42, "x\"y"}) + WriteQuotedLine({"", 7.5});
    QuotedReader r(text);
    EXPECT_EQ(r.next(), "Lane, Ann");
    EXPECT_EQ(r.nextNumber(), 42);
    EXPECT_EQ(r.next(), "x'y");
    EXPECT_EQ(r.next(), "");
    EXPECT_FALSE(r.atEnd());
    EXPECT_EQ(r.nextNumber(), 7.5);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.next(), "");
}

TEST(QuotedText, ToleratesLooseFiles) {
    // LF-only line ends, blanks around items, an unquoted text and no last line end
    QuotedReader r("\"Dance\" , 12\n  plain text , -.25\n\"last\"");
    EXPECT_EQ(r.nextLineItems(), (std::vector<std::string>{"Dance", "12"}));
    EXPECT_EQ(r.next(), "plain text");
    EXPECT_EQ(r.nextNumber(), -0.25);
    EXPECT_EQ(r.next(), "last");
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.nextLineItems().empty());

    QuotedReader unterminated("\"open, never closed\r\n");
    EXPECT_EQ(unterminated.next(), "open, never closed\r\n");
    EXPECT_TRUE(unterminated.atEnd());

    // The blank line and the DOS end-of-file byte 0x1A are not items, so the end is reached right
    // after 2.
    QuotedReader trailing("1\r\n2\r\n\r\n\x1A");
    EXPECT_EQ(trailing.next(), "1");
    EXPECT_EQ(trailing.next(), "2");
    EXPECT_TRUE(trailing.atEnd());
}

TEST(QuotedText, ReadsFromFile) {
    TempDir t;
    ASSERT_TRUE(WriteFileAtomic(t / "MONTHS.DAT", WriteQuotedLine({"Jan", "Feb"})));
    bool ok = false;
    QuotedReader r = QuotedReader::fromFile(t / "MONTHS.DAT", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.next(), "Jan");
    EXPECT_EQ(r.next(), "Feb");
    // ok is still true from the first call, so a failed read has to clear it.
    QuotedReader::fromFile(t / "missing.txt", &ok);
    EXPECT_FALSE(ok);
}
