/*
 * Pins the byte layout that ByteWriter produces and ByteReader takes apart, field by field, with
 * no gaps between fields. The same expected bytes are compared with the writer's output and then
 * fed to the reader, so an error made alike in both can't cancel out. The other tests cover short
 * input and date values out of range.
 */
#include <gtest/gtest.h>

#include "common/Bytes.h"

using namespace quill;

TEST(Bytes, WritesEachFieldLittleEndianAtItsOffset) {
    ByteWriter w;
    w.i16(-2);                                         // 0
    w.i32(0x01020304);                                 // 2
    w.i64(-1);                                         // 6
    w.f32(1.5f);                                       // 14
    w.f64(46372.5);                                    // 18
    w.money(Money::fromRaw(123450000));                // 26: 12,345.00
    w.date(DateTime::fromYmd(2026, 12, 16));           // 34
    w.str("Lane", 6);                                  // 42
    w.str("Overlong", 3);                              // 48
    w.bytes(std::string("\0Z", 2));                    // 51
    // The length 53 is given because the text holds zero bytes, at which a plain literal would
    // end.
    const std::string expected = std::string(
        "\xFE\xFF"
        "\x04\x03\x02\x01"
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
        "\x00\x00\xC0\x3F"
        "\x00\x00\x00\x00\x90\xA4\xE6\x40"
        "\x90\xB2\x5B\x07\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x80\xA4\xE6\x40"
        "Lane  "
        "Ove"
        "\x00Z", 53);
    EXPECT_EQ(w.data(), expected);

    ByteReader r(expected);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), 0x01020304);
    EXPECT_EQ(r.i64(), -1);
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_EQ(r.f64(), 46372.5);
    EXPECT_EQ(r.money(), Money::fromWhole(12345));
    EXPECT_EQ(r.date(), DateTime::fromYmd(2026, 12, 16));
    EXPECT_EQ(r.str(6), "Lane  ");
    // Steps over "Ove", bytes 48 to 50.
    r.skip(3);
    EXPECT_EQ(r.pos(), 51u);
    EXPECT_TRUE(r.ok());
}

// After the number one byte is left for a four-byte text: it comes back blank-filled and the
// reader is no longer ok. Later reads give zero.
TEST(Bytes, ReadingPastTheEndIsFlagged) {
    const std::string data("\x01\x00\x41", 3);
    ByteReader r(data);
    EXPECT_EQ(r.i16(), 1);
    EXPECT_EQ(r.str(4), "A   ");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.i32(), 0);
}

// The refused date still uses up its eight bytes, so the next one is read from the right place.
TEST(Bytes, StoredDatesBeyondTheCalendarReadAsZero) {
    ByteWriter w;
    w.f64(1e14);
    w.f64(46000.25);
    ByteReader r(w.data());
    EXPECT_TRUE(r.date().isZero());
    EXPECT_DOUBLE_EQ(r.date().serial, 46000.25);
}
