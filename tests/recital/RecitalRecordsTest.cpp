// Golden bytes of the performance and dance records; the recital files read and written.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/GoldenBytes.h"
#include "common/Text1252.h"
#include "recital/RecitalRecords.h"

namespace quill {
namespace {

using test::I16At;
using test::TextAt;

// Checks the byte layout of the two recital records by encoding known values, reading single
// offsets and decoding the bytes again. The later test does the same work on disk, where reading
// creates a missing file and replacing dances rewrites it with records laid end to end.
TEST(PerformanceRecordCodec, LabelFillsSixtyBytes) {
    PerformanceRecord p;
    p.PerformanceLabel = "Spring Show - Saturday 2 PM";
    const std::string b = p.encode();
    ASSERT_EQ(b.size(), 60u);
    EXPECT_EQ(b, PadField("Spring Show - Saturday 2 PM", 60));
    EXPECT_EQ(RTrim(PerformanceRecord::decode(b).PerformanceLabel), "Spring Show - Saturday 2 PM");
    EXPECT_EQ(PerformanceRecord::FileName, "PERFORMS.DAT");
}

TEST(DanceRecordCodec, FieldsSitAtTheirOffsets) {
    DanceRecord d;
    d.DanceName = "Tea for Two";
    d.DanceNumber = 7;
    d.Costume = "Blue tutu $35.50";
    d.CostumeSource = "Stage Stitch";
    d.DanceClasses = {9, 12, 14, 0, 3};
    d.DanceMusic = "Tea for Two (1925)";
    d.DanceComments = "Opens the second half";
    d.CastSlots[0] = 5;
    d.CastSlots[1] = 101;
    d.CastSlots[2] = -2;
    // Slot s sits at 182 + 2 * s, so slot 80, the last, is at 342 and ends the record at 344.
    d.CastSlots[80] = 32000;
    const std::string b = d.encode();
    ASSERT_EQ(b.size(), 344u);
    EXPECT_EQ(TextAt(b, 0, 25), PadField("Tea for Two", 25));
    EXPECT_EQ(I16At(b, 25), 7);
    EXPECT_EQ(TextAt(b, 27, 30), PadField("Blue tutu $35.50", 30));
    EXPECT_EQ(TextAt(b, 57, 20), PadField("Stage Stitch", 20));
    EXPECT_EQ(I16At(b, 77), 0);   // the unused first class entry is written as 0
    EXPECT_EQ(I16At(b, 79), 12);
    EXPECT_EQ(I16At(b, 81), 14);
    EXPECT_EQ(I16At(b, 83), 0);
    EXPECT_EQ(I16At(b, 85), 3);
    EXPECT_EQ(TextAt(b, 87, 25), PadField("Tea for Two (1925)", 25));
    EXPECT_EQ(TextAt(b, 112, 70), PadField("Opens the second half", 70));
    EXPECT_EQ(I16At(b, 182), 0);  // the unused first cast slot too
    EXPECT_EQ(I16At(b, 184), 101);
    EXPECT_EQ(I16At(b, 186), -2);
    EXPECT_EQ(I16At(b, 342), 32000);

    const DanceRecord back = DanceRecord::decode(b);
    EXPECT_EQ(back.DanceNumber, 7);
    EXPECT_EQ(back.DanceClasses[1], 12);
    EXPECT_EQ(back.CastSlots[80], 32000);
    // Entry 0 of the classes and of the cast was already written as 0, so the second encoding can
    // match even though d held 9 and 5 there.
    EXPECT_EQ(back.encode(), b);
    EXPECT_EQ(DanceRecord::FileNameOf(12), "12PERFORM.DAT");
}

class RecitalFilesTest : public test::ProgramFixture {};

TEST_F(RecitalFilesTest, MissingFilesAreMadeEmptyAndReplacedWhole) {
    bool ok = false;
    // Reading has a side effect: the file is absent before this call and present after it, yet ok
    // stays true.
    EXPECT_TRUE(ReadPerformances(rs.LocationFolder, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(exists("0000-00/STUDIO1/PERFORMS.DAT"));
    EXPECT_TRUE(ReadDances(rs.LocationFolder, 3, &ok).empty());
    EXPECT_TRUE(exists("0000-00/STUDIO1/3PERFORM.DAT"));

    std::vector<DanceRecord> dances(2);
    dances[0].DanceName = "One";
    dances[0].DanceNumber = 1;
    dances[1].DanceName = "Two";
    dances[1].DanceNumber = 2;
    ASSERT_TRUE(ReplaceDances(rs.LocationFolder, 3, dances));
    const std::string bytes = file("0000-00/STUDIO1/3PERFORM.DAT");
    // Two records of 344 bytes give 688, and the second dance's name starts at byte 344.
    ASSERT_EQ(bytes.size(), 688u);
    EXPECT_EQ(bytes.substr(344, 25), PadField("Two", 25));
    // The file holds two dances, so number 4 is refused, and the unchanged size shows that no gap
    // was filled in.
    EXPECT_FALSE(WriteDance(rs.LocationFolder, 3, 4, dances[0]));   // never past the end
    EXPECT_EQ(file("0000-00/STUDIO1/3PERFORM.DAT").size(), 688u);
}

}  // namespace
}  // namespace quill
