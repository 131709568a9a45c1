#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "common/Files.h"

using namespace quill;
using test::TempDir;
namespace fs = std::filesystem;

TEST(Files, FindsNamesWithoutRegardToCase) {
    TempDir t;
    fs::create_directories(t / "STUDIO1" / "E-Mails Sent");
    ASSERT_TRUE(WriteFileAtomic(t / "STUDIO1" / "CLASS.DAT", "x"));
    ASSERT_TRUE(WriteFileAtomic(t / "Theme.ini", "y"));

    EXPECT_EQ(FindNoCasePath(t.path(), "Class.dat"), t / "Class.dat");   // not at the top level
    EXPECT_EQ(FindNoCasePath(t.path(), "theme.INI"), t / "Theme.ini");
    EXPECT_EQ(FindNoCasePath(t.path(), "studio1\\class.dat"), t / "STUDIO1" / "CLASS.DAT");
    EXPECT_EQ(FindNoCasePath(t.path(), "Studio1/e-mails sent"), t / "STUDIO1" / "E-Mails Sent");
    // the first component that doesn't exist and all after it keep the spelling given
    EXPECT_EQ(FindNoCasePath(t.path(), "studio1\\New Folder\\Notes.txt"),
              t / "STUDIO1" / "New Folder" / "Notes.txt");
    EXPECT_TRUE(ExistsNoCase(t.path(), "STUDIO1/class.DAT"));
    EXPECT_FALSE(ExistsNoCase(t.path(), "STUDIO1/family.dat"));
}

TEST(Files, WholeFileWritesGoThroughATemporaryFile) {
    TempDir t;
    fs::path p = t / "QSWSTUD.INI";
    ASSERT_TRUE(WriteFileAtomic(p, "old\r\n"));
    ASSERT_TRUE(WriteFileAtomic(p, "new\r\n"));
    EXPECT_EQ(t.read("QSWSTUD.INI"), "new\r\n");
    EXPECT_FALSE(fs::exists(t / "QSWSTUD.INI.tmp~"));

    // a failing write leaves the file as it was
    fs::create_directory(t / "QSWSTUD.INI.tmp~");   // the temporary name is taken
    fs::create_directory(t / "QSWSTUD.INI.tmp~" / "x");
    EXPECT_FALSE(WriteFileAtomic(p, "lost"));
    EXPECT_EQ(t.read("QSWSTUD.INI"), "new\r\n");
    EXPECT_FALSE(WriteFileAtomic(t / "missing-folder" / "a.txt", "x"));
}

TEST(Files, AppendTouchAndRead) {
    TempDir t;
    fs::path p = t / "Memo2.txt";
    EXPECT_FALSE(ReadWholeFile(p).has_value());
    ASSERT_TRUE(TouchFile(p));
    EXPECT_EQ(ReadWholeFile(p), std::string());
    ASSERT_TRUE(AppendToFile(p, "a\r\n"));
    ASSERT_TRUE(AppendToFile(p, "b\r\n"));
    ASSERT_TRUE(TouchFile(p));
    EXPECT_EQ(t.read("Memo2.txt"), "a\r\nb\r\n");
    EXPECT_FALSE(ReadWholeFile(t.path()).has_value());   // a folder is not a file
}

TEST(Files, SplitsAndJoinsLines) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), V{});
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}
