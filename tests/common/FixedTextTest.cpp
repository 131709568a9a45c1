/*
 * Checks FixedText, a string that holds at most its template width, first when set and extended,
 * then when used like an ordinary string, and last when filled from stored bytes by FieldReader.
 * Text that is too long is cut without an error.
 */
#include <gtest/gtest.h>

#include "common/Bytes.h"
#include "common/FixedText.h"

using namespace quill;

TEST(FixedText, KeepsAtMostItsWidth) {
    struct Case {
        std::string_view set, add;
        std::string kept;
    };
    // "Lane, Ann Marie" is cut after ten characters, so the blank after "Ann" stays. Shorter text
    // isn't padded: the size is that of the text kept.
    const Case cases[] = {
        {"Lane, Ann", "", "Lane, Ann"},
        {"Featherstonehaugh", "", "Feathersto"},
        {"Lane", ", Ann Marie", "Lane, Ann "},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        FixedText<10> t = c.set;
        t += c.add;
        EXPECT_EQ(t.str(), c.kept) << c.set;
        EXPECT_EQ(t.size(), c.kept.size()) << c.set;
    }
}

TEST(FixedText, ReadsLikeTheStringItHolds) {
    FixedText<30> name = std::string("Lane, Ann");
    EXPECT_TRUE(name == "Lane, Ann");
    EXPECT_TRUE(std::string("Lane, Ann") == name);
    EXPECT_TRUE(name < std::string_view("Lane, Bob"));
    EXPECT_EQ("S-" + name + "!", "S-Lane, Ann!");
    EXPECT_EQ(name.substr(6), "Ann");
    EXPECT_EQ(name.find(','), 4u);
    std::string s = "Name: ";
    s += name;
    EXPECT_EQ(s, "Name: Lane, Ann");
    FixedText<4> code = name;   // a wider field into a narrower one is cut
    EXPECT_EQ(code.str(), "Lane");
}

TEST(FixedText, DecodesTheStoredBytesBlankFilledPastTheEnd) {
    // A 6-byte record holding a 4-byte field and a 3-byte field of which only 2 bytes are there.
    const std::string raw("Ann\0Bo", 6);
    FieldReader r(raw, 6, '\0');
    FixedText<4> a;
    FixedText<3> b;
    // The zero byte inside the field counts as text and is kept; only bytes past the end become
    // blanks.
    r.str(a, 4);
    r.str(b, 3);
    EXPECT_EQ(a.str(), std::string("Ann\0", 4));
    EXPECT_EQ(b.str(), "Bo ");
}
