/*
 * Exercises a file of fixed-length records, numbered from 1 and stored back to back with no header
 * or separators. The tests write through RecordFile and then compare the raw bytes on disk, so
 * padding, cutting and refused writes are checked in the file itself and not just in return
 * values. Bytes after the last whole record form a partial tail, which is counted apart from the
 * records and blocks growth of the file.
 */
#include <gtest/gtest.h>

#include "common/Files.h"
#include "support/TempDir.h"
#include "common/RecordFile.h"

using namespace quill;
using test::TempDir;

TEST(RecordFile, OpensWritesAppendsAndReadsWholeRecords) {
    TempDir t;
    RecordFile f(t / "CLASS.DAT", 4);
    ASSERT_TRUE(f.open());
    EXPECT_TRUE(std::filesystem::exists(t / "CLASS.DAT"));   // created on open
    EXPECT_EQ(f.count(), 0);
    EXPECT_EQ(f.append("AAAA"), 1);
    EXPECT_EQ(f.append("BB"), 2);                  // padded with blanks
    EXPECT_TRUE(f.write(3, "CCCCCC"));             // count + 1 appends; cut to the length
    EXPECT_TRUE(f.write(1, "aa"));                 // in place
    EXPECT_FALSE(f.write(5, "EEEE"));              // would leave a gap
    EXPECT_FALSE(f.write(0, "EEEE"));
    EXPECT_EQ(t.read("CLASS.DAT"), "aa  BB  CCCC");
    EXPECT_EQ(f.count(), 3);
    EXPECT_EQ(f.read(2), "BB  ");
    EXPECT_FALSE(f.read(4).has_value());
    EXPECT_FALSE(f.read(0).has_value());
    EXPECT_EQ(f.readAll(), (std::vector<std::string>{"aa  ", "BB  ", "CCCC"}));

    // a second handle on the same file sees the first one's appends
    RecordFile g(t / "CLASS.DAT", 4);
    ASSERT_TRUE(g.open());
    EXPECT_EQ(g.append("DDDD"), 4);
    // f was not reopened after g appended, so its count has to follow the file and not a number
    // kept from open().
    EXPECT_EQ(f.count(), 4);
    EXPECT_EQ(f.read(4), "DDDD");
}

TEST(RecordFile, APartialTailIsNeverWrittenOver) {
    TempDir t;
    ASSERT_TRUE(WriteFileAtomic(t / "TRANS.DAT", "AAAABBBBxy"));
    RecordFile f(t / "TRANS.DAT", 4);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.count(), 2);
    // Ten bytes at length 4 make two whole records and leave 10 - 8 = 2 bytes over.
    EXPECT_EQ(f.partialBytes(), 2u);
    // Record numbers start at 1, so 0 can stand for a refused append.
    EXPECT_EQ(f.append("CCCC"), 0);
    EXPECT_FALSE(f.write(3, "CCCC"));
    EXPECT_TRUE(f.write(2, "bbbb"));   // whole records before the tail stay writable
    EXPECT_EQ(f.readAll(), (std::vector<std::string>{"AAAA", "bbbb"}));
    EXPECT_EQ(t.read("TRANS.DAT"), "AAAAbbbbxy");
}

TEST(RecordFile, RunsOfWholeRecordsAreReadAndWrittenInOneGo) {
    TempDir t;
    ASSERT_TRUE(WriteFileAtomic(t / "ATTEND.DAT", "AAAABBBBCCCCxy"));
    RecordFile f(t / "ATTEND.DAT", 4);
    ASSERT_TRUE(f.open());
    EXPECT_TRUE(f.writeRun(2, "bbbbcccc"));
    // A run from record 3 would need records 3 and 4, but only 3 is whole; the bytes compared at
    // the end show that not even record 3 was changed.
    EXPECT_FALSE(f.writeRun(3, "dddd....")); // never past the whole records
    EXPECT_FALSE(f.writeRun(1, "abc"));      // not a whole record

    std::string buf(16, '.');
    // Four records are asked for but only 2 and 3 are whole, so 8 bytes are filled and the rest of
    // the buffer keeps its dots.
    EXPECT_EQ(f.readRun(2, buf.data(), 4), 2u);   // the partial tail is not a record
    EXPECT_EQ(buf, "bbbbcccc........");
    EXPECT_EQ(f.readRun(1, buf.data(), 1), 1u);
    EXPECT_EQ(buf, "AAAAcccc........");
    EXPECT_EQ(f.readRun(4, buf.data(), 1), 0u);
    EXPECT_EQ(f.readRun(0, buf.data(), 1), 0u);
    EXPECT_EQ(t.read("ATTEND.DAT"), "AAAAbbbbccccxy");
}

TEST(RecordFile, RebuildReplacesTheFileWhole) {
    TempDir t;
    ASSERT_TRUE(WriteFileAtomic(t / "FAMILY.DAT", "AAAABBBBCCCC"));
    ASSERT_TRUE(RecordFile::rebuild(t / "FAMILY.DAT", 4, {"AAAA", "CC", "DDDDDD"}));
    EXPECT_EQ(t.read("FAMILY.DAT"), "AAAACC  DDDD");
    ASSERT_TRUE(RecordFile::rebuild(t / "FAMILY.DAT", 4, {}));
    EXPECT_TRUE(std::filesystem::exists(t / "FAMILY.DAT"));
    EXPECT_EQ(t.read("FAMILY.DAT"), "");
    EXPECT_FALSE(RecordFile::rebuild(t / "no-folder" / "FAMILY.DAT", 4, {"AAAA"}));
}

namespace {
// The least a record type needs for ReadAllRecords here: Length gives the record size and decode
// builds a value from the raw bytes.
struct TwoBytes {
    static constexpr std::size_t Length = 2;
    std::string v;
    static TwoBytes decode(std::string_view raw) { return {std::string(raw)}; }
};
}  // namespace

TEST(RecordFile, ReadAllRecordsDecodesEveryRecord) {
    TempDir t;
    EXPECT_TRUE(ReadAllRecords<TwoBytes>(t / "missing.dat").empty());
    // Unlike open(), reading all records must not create a missing file.
    EXPECT_FALSE(std::filesystem::exists(t / "missing.dat"));
    ASSERT_TRUE(WriteFileAtomic(t / "x.dat", "abcde"));
    // Five bytes at length 2 give "ab" and "cd"; the odd "e" is left out.
    auto recs = ReadAllRecords<TwoBytes>(t / "x.dat");
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1].v, "cd");
}
