// Fields written for a spreadsheet and files read from one.
#include <gtest/gtest.h>

#include "common/QuotedText.h"
#include "common/SheetText.h"

namespace quill {
namespace {

TEST(SheetText, FieldsForCommaAndTabSeparatedTexts) {
    struct Case {
        const char* field;
        bool number;
        const char* comma;   // as written in a comma-separated file
        const char* tab;     // as written in a tab-separated clipboard text
    } cases[] = {
        // kept byte for byte
        {"LANE, ANN                     ", false, "\"LANE, ANN                     \"", "LANE, ANN                     "},
        {"Ann Lane", false, "Ann Lane", "Ann Lane"},
        {"  Age 7", false, "  Age 7", "  Age 7"},
        {"", false, "", ""},
        {"O'Neil", false, "O'Neil", "O'Neil"},
        // formula-like texts shown as text
        {"=2+3", false, "'=2+3", "'=2+3"},
        {"+1 555 0100", false, "'+1 555 0100", "'+1 555 0100"},
        {"-Jo", false, "'-Jo", "'-Jo"},
        {"@SUM(1+1)*cmd|x", false, "'@SUM(1+1)*cmd|x", "'@SUM(1+1)*cmd|x"},
        {"=HYPERLINK(\"http://x\",\"y\")", false, "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
         "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"\tx", false, "'\tx", "\"'\tx\""},
        {"\rx", false, "\"'\rx\"", "\"'\rx\""},
        // separators, quotes and line breaks
        {"Jo, Jr Hart", false, "\"Jo, Jr Hart\"", "Jo, Jr Hart"},
        {"Robert \"Bob\" Lane", false, "\"Robert \"\"Bob\"\" Lane\"", "\"Robert \"\"Bob\"\" Lane\""},
        {"1 Elm\r\nSt", false, "\"1 Elm\r\nSt\"", "\"1 Elm\r\nSt\""},
        {"a\tb", false, "a\tb", "\"a\tb\""},
        // numbers and amounts stay numbers
        {"-12.00", true, "-12.00", "-12.00"},
        {"   12", true, "   12", "   12"},
        {"-$1,234.50", true, "\"-$1,234.50\"", "-$1,234.50"},
    };
    for (const Case& c : cases) {
        const auto write = [&](char sep) { return c.number ? SheetNumber(c.field, sep) : SheetText(c.field, sep); };
        EXPECT_EQ(write(SheetComma), c.comma) << c.field;
        EXPECT_EQ(write(SheetTab), c.tab) << c.field;
    }
    EXPECT_EQ(SheetRow(SheetComma).text("Jo, Jr Hart").text("jo@x.org").text("").str(), "\"Jo, Jr Hart\",jo@x.org,");
    EXPECT_EQ(SheetRow(SheetTab).text("=2+3").number("-12").text("Lane, Ann").str(), "'=2+3\t-12\tLane, Ann");
}

TEST(SheetText, FilesASpreadsheetSaved) {
    struct Case {
        std::string bytes;
        const char* text;   // nullptr: refused
        long line;
        long codePoint;
    } cases[] = {
        {"\xEF\xBB\xBFGarc\xC3\xAD" "a,Jos\xC3\xA9\r\n", "Garc\xED" "a,Jos\xE9\r\n", 0, -1},
        {"Garc\xC3\xAD" "a,Jos\xC3\xA9\n", "Garc\xED" "a,Jos\xE9\n", 0, -1},
        {"Garc\xED" "a,Jos\xE9", "Garc\xED" "a,Jos\xE9", 0, -1},           // Windows-1252 as it is
        {"\xEF\xBB\xBF", "", 0, -1},
        {"plain,ascii\r\n", "plain,ascii\r\n", 0, -1},
        {"\xE2\x82\xAC 5,\xE2\x80\x99", "\x80 5,\x92", 0, -1},               // euro sign, right quote
        {"a\r\nb\nc\rd,\xC5\x81", nullptr, 4, 0x141},                        // CR LF, LF and CR each end a line
        {"\xEF\xBB\xBF\"x\ny\",\xF0\x9F\x98\x80", nullptr, 2, 0x1F600},
        {"\xEF\xBB\xBF" "ok\r\n\xE9t\xE9", nullptr, 2, -1},                 // marked UTF-8 that is not
    };
    for (const Case& c : cases) {
        const SheetFileText got = SheetFileToText(c.bytes);
        if (c.text) {
            ASSERT_TRUE(got.text.has_value()) << c.bytes;
            EXPECT_EQ(*got.text, c.text);
        } else {
            EXPECT_FALSE(got.text.has_value()) << c.bytes;
            EXPECT_EQ(got.badLine, c.line) << c.bytes;
            EXPECT_EQ(got.badCodePoint, c.codePoint) << c.bytes;
        }
    }
}

TEST(SheetText, QuotedItemsAsSpreadsheetsWriteThem) {
    QuotedReader r("\"Robert \"\"Bob\"\" Lane\",\"\",\"\"\"\",x\r\nlast,");
    EXPECT_EQ(r.next(), "Robert \"Bob\" Lane");
    EXPECT_EQ(r.next(), "");
    EXPECT_EQ(r.next(), "\"");
    EXPECT_EQ(r.next(), "x");
    EXPECT_EQ(r.next(), "last");
    EXPECT_FALSE(r.atEnd());   // an empty item after the last comma
    EXPECT_EQ(r.next(), "");
    EXPECT_TRUE(r.atEnd());
}

}  // namespace
}  // namespace quill
