#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "common/Files.h"
#include "common/RecordFile.h"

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

namespace {
// The folder's modification time set to a moment long past (as a quiet folder's is).
void SetFolderTime(const fs::path& dir, long seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}
// A file made or removed from outside the program (another program, a restore).
void MakeOutside(const fs::path& p) { ::close(::open(p.c_str(), O_WRONLY | O_CREAT, 0644)); }
}  // namespace

// A folder is listed once: after that a name not spelled as on disk is looked up in the kept
// listing until the folder's modification time says it changed from outside.
TEST(Files, AFolderIsListedAgainOnlyWhenItsTimeChanges) {
    TempDir t;
    const fs::path dir = t / "STUDIO1";
    fs::create_directories(dir);
    MakeOutside(dir / "ST1.DAT");
    SetFolderTime(dir, 1600000000);
    EXPECT_EQ(FindNoCasePath(dir, "st1.dat"), dir / "ST1.DAT");

    // Made from outside with the folder's time put back: the kept listing does not know it.
    MakeOutside(dir / "ST2.DAT");
    SetFolderTime(dir, 1600000000);
    EXPECT_EQ(FindNoCasePath(dir, "st2.dat"), dir / "st2.dat");
    // The time moved on: the folder is listed again.
    SetFolderTime(dir, 1600000100);
    EXPECT_EQ(FindNoCasePath(dir, "st2.dat"), dir / "ST2.DAT");
    // Removed from outside: not found any more.
    ASSERT_EQ(::unlink((dir / "ST1.DAT").c_str()), 0);
    EXPECT_EQ(FindNoCasePath(dir, "st1.dat"), dir / "st1.dat");
    EXPECT_FALSE(ExistsNoCase(dir, "St1.Dat"));
}

// What the program itself creates, renames and removes is in the kept listing at once.
TEST(Files, TheProgramsOwnChangesKeepTheListingCurrent) {
    TempDir t;
    const fs::path dir = t / "STUDIO1";
    fs::create_directories(dir);
    MakeOutside(dir / "TRANS.DAT");
    SetFolderTime(dir, 1600000000);
    EXPECT_EQ(FindNoCasePath(dir, "trans.dat"), dir / "TRANS.DAT");

    struct Case {
        const char* what;
        std::function<bool()> change;
        const char* asked;
        fs::path found;
    };
    const Case cases[] = {
        {"whole-file write", [&] { return WriteFileAtomic(dir / "Pending.txt", "note"); }, "PENDING.TXT", dir / "Pending.txt"},
        {"append", [&] { return AppendToFile(dir / "Err75.tmp", "1\r\n"); }, "err75.TMP", dir / "Err75.tmp"},
        {"record file opened", [&] { RecordFile f(dir / "ST38.DAT", 34); return f.open(); }, "st38.dat", dir / "ST38.DAT"},
        {"removed", [&] { return RemoveFile(dir / "Pending.txt"); }, "PENDING.TXT", dir / "PENDING.TXT"},
        {"renamed", [&] { return RenameFile(dir / "Err75.tmp", dir / "Err75.tmp.failed"); }, "ERR75.TMP.FAILED",
         dir / "Err75.tmp.failed"},
        {"renamed away", [] { return true; }, "err75.tmp", dir / "err75.tmp"},
        {"copied", [&] { return CopyFileAtomic(dir / "TRANS.DAT", dir / "TransOld.dat"); }, "TRANSOLD.DAT", dir / "TransOld.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.change());
        EXPECT_EQ(FindNoCasePath(dir, c.asked), c.found);
    }
    // None of it needed the folder listed again: a file made from outside meanwhile, the
    // folder's time put back as it was after the last change, is still unknown.
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    MakeOutside(dir / "FAMILY.DAT");
    const struct timespec times[2] = {st.st_mtim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
    EXPECT_EQ(FindNoCasePath(dir, "family.dat"), dir / "family.dat");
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
