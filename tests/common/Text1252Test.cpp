/*
 * Checks the conversions between Windows-1252 bytes and UTF-8, and the text helpers that work on
 * the single-byte form: padding, trimming, case changes, searching and reading a leading number.
 * Expected texts spell accented letters as byte escapes, since one character is one byte there.
 */
#include <gtest/gtest.h>

#include "common/Text1252.h"

using namespace quill;

TEST(Text1252, ConvertsTheWholeTable) {
    // the 0x80-0x9F block and a few Latin-1 letters
    struct Case { unsigned char byte; const char* utf8; } cases[] = {
        {0x80, "\u20AC"}, {0x82, "\u201A"}, {0x85, "\u2026"}, {0x8A, "\u0160"}, {0x91, "\u2018"},
        {0x92, "\u2019"}, {0x93, "\u201C"}, {0x94, "\u201D"}, {0x96, "\u2013"}, {0x97, "\u2014"},
        {0x99, "\u2122"}, {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xE9, "\u00E9"}, {0xFF, "\u00FF"},
        {'A', "A"},
    };
    for (const auto& c : cases) {
        std::string b(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1252ToUtf8(b), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), b) << int(c.byte);
    }
    // Includes the five bytes Windows-1252 leaves unassigned, such as 0x81, which must also
    // survive the trip there and back.
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Text1252, UnknownCharactersBecomeQuestionMarks) {
    // One mark per character, not per byte: the second character takes three UTF-8 bytes and the
    // third takes four.
    EXPECT_EQ(Utf8ToCp1252("Zo\u00EB \u4E2D \U0001F600!"), "Zo\xEB ? ?!");
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");          // cut short
    EXPECT_EQ(Utf8ToCp1252("a\x80z"), "a?z");         // stray continuation byte
}

TEST(Text1252, FieldsAndTrims) {
    EXPECT_EQ(PadField("Lane", 6), "Lane  ");
    EXPECT_EQ(PadField("Lane, Ann", 4), "Lane");
    // The explicit length 7 keeps the two NULs in the string, so RTrim has to remove NULs as well
    // as blanks.
    EXPECT_EQ(RTrim(std::string("Ann  \0\0", 7)), "Ann");
    EXPECT_EQ(LTrim("  Ann "), "Ann ");
    EXPECT_EQ(Trim("  Ann  "), "Ann");
}

TEST(Text1252, CaseInsensitiveHelpers) {
    // Case pairs are not all 0x20 apart: 0xE9 goes to 0xC9, but 0x9A goes to 0x8A.
    EXPECT_EQ(ToUpper1252("lane, \xE9lise \x9A"), "LANE, \xC9LISE \x8A");
    EXPECT_EQ(ToLower1252("LANE \xC9"), "lane \xE9");
    EXPECT_EQ(FindNoCase("Delane, Tim", "LANE"), 2u);
    EXPECT_EQ(FindNoCase("Delane, Tim", "ann"), std::string_view::npos);
    EXPECT_TRUE(EqualsNoCase("Class.dat", "CLASS.DAT"));
    EXPECT_FALSE(EqualsNoCase("Class.dat", "CLASS.DA"));
}

TEST(Text1252, ValReadsTheLeadingNumber) {
    // Blanks are skipped even between digits, so "1 2 3" reads as 123, and a second point ends the
    // number.
    struct Case { const char* text; double value; } cases[] = {
        {"42", 42},     {"42abc", 42},  {"abc", 0},     {" -3.5x", -3.5}, {"", 0},
        {".5", 0.5},    {"1 2 3", 123}, {"-", 0},       {"+7", 7},        {"1e3", 1000},
        {"2e", 2},      {"32001", 32001}, {"12.34.56", 12.34}, {"$5", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}
