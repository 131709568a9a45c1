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

namespace {
unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}
}  // namespace

TEST(Files, RewriteKeepsTheOldFilesPermissions) {
    TempDir t;
    const mode_t old = ::umask(022);
    struct Case { const char* name; unsigned before; unsigned after; };
    // An ordinary file keeps its mode; a secret one keeps it but never readable by others.
    for (const Case& c : {Case{"QSWSTUD.INI", 0640, 0640}, Case{"Notes.txt", 0604, 0604},
                          Case{"RTV.DAT", 0600, 0600}, Case{"QSWMail.INI", 0644, 0600}}) {
        fs::path p = t / c.name;
        ASSERT_TRUE(WriteFileAtomic(p, "old"));
        ASSERT_EQ(::chmod(p.c_str(), c.before), 0);
        ASSERT_TRUE(WriteFileAtomic(p, "new"));
        EXPECT_EQ(t.read(c.name), "new");
        EXPECT_EQ(ModeOf(p), c.after) << c.name;
    }
    ::umask(old);
}

TEST(Files, FilesHoldingSecretsAreMadeForTheirOwnerOnly) {
    TempDir t;
    const mode_t old = ::umask(022);
    fs::create_directories(t / "STUDIO1" / "EFT Transactions");
    for (const char* name : {"RTV.DAT", "rtv.dat", "QSWMail.INI", "QSWMaster.ini", "EFTRec.dat", "2811.DAT",
                             "STUDIO1/EFT Transactions/SPS-12-16-2026.txt"}) {
        fs::remove(t / name);
        ASSERT_TRUE(WriteFileAtomic(t / name, "secret")) << name;
        EXPECT_EQ(ModeOf(t / name), 0600u) << name;
    }
    for (const char* name : {"EFTNames.dat", "2811.TMP"}) {
        ASSERT_TRUE(TouchFile(t / name));
        EXPECT_EQ(ModeOf(t / name), 0600u) << name;
    }
    ASSERT_TRUE(AppendToFile(t / "EFTRec.dat", "x"));
    EXPECT_EQ(ModeOf(t / "EFTRec.dat"), 0600u);
    // other files keep the usual permissions
    ASSERT_TRUE(WriteFileAtomic(t / "CLASS.DAT", "x"));
    EXPECT_EQ(ModeOf(t / "CLASS.DAT"), 0644u);
    ::umask(old);
}

TEST(Files, StaleTemporaryFilesGoWhenTheRealFileIsThere) {
    TempDir t;
    ASSERT_TRUE(WriteFileAtomic(t / "QSWSTUD.INI", "whole"));
    ASSERT_TRUE(WriteFileAtomic(t / "QSWSTUD.INI.tmp~", "half"));   // an interrupted rewrite
    ASSERT_TRUE(WriteFileAtomic(t / "Orphan.dat.tmp~", "only copy"));   // no real file: kept
    fs::create_directory(t / "Sub");
    ASSERT_TRUE(WriteFileAtomic(t / "Sub" / "A.txt", "a"));
    ASSERT_TRUE(WriteFileAtomic(t / "Sub" / "A.txt.tmp~", "a2"));   // not looked at: another folder
    EXPECT_EQ(RemoveStaleTempFiles(t.path()), (std::vector<std::string>{"QSWSTUD.INI.tmp~"}));
    EXPECT_FALSE(fs::exists(t / "QSWSTUD.INI.tmp~"));
    EXPECT_EQ(t.read("QSWSTUD.INI"), "whole");
    EXPECT_EQ(t.read("Orphan.dat.tmp~"), "only copy");
    EXPECT_TRUE(fs::exists(t / "Sub" / "A.txt.tmp~"));
    // a leftover temporary file doesn't stop the next rewrite
    ASSERT_TRUE(WriteFileAtomic(t / "Sub" / "A.txt", "b"));
    EXPECT_EQ(t.read("Sub/A.txt"), "b");
}

TEST(Files, CopiesGoThroughATemporaryName) {
    TempDir t;
    ASSERT_TRUE(WriteFileAtomic(t / "from.dat", "fresh"));
    ASSERT_EQ(::chmod((t / "from.dat").c_str(), 0640), 0);
    ASSERT_TRUE(CopyFileAtomic(t / "from.dat", t / "to.dat"));
    EXPECT_EQ(t.read("to.dat"), "fresh");
    EXPECT_EQ(ModeOf(t / "to.dat"), 0640u);
    EXPECT_FALSE(fs::exists(t / "to.dat.tmp~"));
    // a copy that can't be finished leaves the target as it was
    ASSERT_TRUE(WriteFileAtomic(t / "kept.dat", "old"));
    fs::create_directories(t / "kept.dat.tmp~" / "x");
    EXPECT_FALSE(CopyFileAtomic(t / "from.dat", t / "kept.dat"));
    EXPECT_EQ(t.read("kept.dat"), "old");
}
