/*
 * Takes one file and its backup through copying, locking, listing, renaming and deleting in a real
 * temporary folder. Each step starts from what the one before left, so the order matters. Refused
 * copies are checked by the file's content as well as by the returned false.
 */
#include <gtest/gtest.h>

#include "platform/qt/QtFileSystem.h"
#include "support/TestPlatform.h"

using namespace quill;
using namespace quill::test;

TEST(QtFileSystem, ReadOnlyFilesAreKeptAndNothingIsReplacedUnasked) {
    TempDir dir;
    QtFileSystem fs;
    auto a = dir.write("STUDENTS.DAT", "old");
    auto b = dir.write("Backup/STUDENTS.DAT", "backup");

    EXPECT_FALSE(fs.copyFile(b, a, false));
    EXPECT_EQ("old", dir.read("STUDENTS.DAT"));
    EXPECT_TRUE(fs.setReadOnly(a, true));
    EXPECT_TRUE(fs.isReadOnly(a));
    // The read-only mark wins even though the last argument allows replacing.
    EXPECT_FALSE(fs.copyFile(b, a, true));
    EXPECT_FALSE(fs.deleteFile(a));
    EXPECT_EQ("old", dir.read("STUDENTS.DAT"));
    auto listed = fs.list(dir.path());
    // Only the folder's own entries count; the file inside Backup is not listed.
    ASSERT_EQ(2u, listed.size());
    EXPECT_EQ("Backup", listed[0].name);
    EXPECT_TRUE(listed[0].isDir);
    EXPECT_EQ("STUDENTS.DAT", listed[1].name);
    EXPECT_TRUE(listed[1].readOnly);
    EXPECT_EQ(3u, listed[1].size);

    EXPECT_TRUE(fs.setReadOnly(a, false));
    EXPECT_TRUE(fs.copyFile(b, a, true));
    EXPECT_EQ("backup", dir.read("STUDENTS.DAT"));
    EXPECT_FALSE(fs.rename(a, b));   // the target exists
    EXPECT_TRUE(fs.rename(a, dir / "STUDENTS.OLD"));
    EXPECT_TRUE(fs.deleteFile(dir / "STUDENTS.OLD"));
    EXPECT_TRUE(fs.copyFolder(dir / "Backup", dir / "Copy", false));
    EXPECT_EQ("backup", dir.read("Copy/STUDENTS.DAT"));
    EXPECT_TRUE(fs.deleteFolder(dir / "Backup"));
    EXPECT_FALSE(fs.exists(b));
}
