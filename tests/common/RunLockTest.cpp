// One running copy per folder, checked with real processes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "common/RunLock.h"

using namespace quill;
using quill::test::TempDir;
namespace fs = std::filesystem;

namespace {

// A child process that takes the lock of `folder`, says so through a pipe and then waits to be
// killed. Returns its pid (the lock is held once this returns).
pid_t ChildHolding(const fs::path& folder) {
    int p[2];
    if (::pipe(p) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(p[0]);
        RunLock lock;
        char ok = lock.acquire(folder) == RunLock::Result::Acquired ? 'y' : 'n';
        (void)!::write(p[1], &ok, 1);
        for (;;) ::pause();
    }
    ::close(p[1]);
    char ok = 0;
    (void)!::read(p[0], &ok, 1);
    ::close(p[0]);
    EXPECT_EQ(ok, 'y');
    return pid;
}

void Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

TEST(RunLock, ASecondProcessCannotTakeTheFolderUntilTheFirstDies) {
    TempDir t;
    pid_t child = ChildHolding(t.path());
    ASSERT_GT(child, 0);
    RunLock mine;
    EXPECT_EQ(mine.acquire(t.path()), RunLock::Result::HeldByAnother);
    // the same folder named another way is the same lock
    fs::create_directory(t / "sub");
    EXPECT_EQ(mine.acquire(t / "sub" / ".."), RunLock::Result::HeldByAnother);
    Kill(child);   // killed outright: the system lets the lock go
    EXPECT_EQ(mine.acquire(t.path()), RunLock::Result::Acquired);
    EXPECT_TRUE(mine.held());
    EXPECT_TRUE(fs::exists(t / RunLockFileName));
    // and now a second process can't
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    pid_t second = ::fork();
    if (second == 0) {
        RunLock other;
        char r = other.acquire(t.path()) == RunLock::Result::HeldByAnother ? 'b' : 'x';
        (void)!::write(p[1], &r, 1);
        ::_exit(0);
    }
    char r = 0;
    ASSERT_EQ(::read(p[0], &r, 1), 1);
    ::waitpid(second, nullptr, 0);
    EXPECT_EQ(r, 'b');
    mine.release();
    EXPECT_FALSE(mine.held());
}

TEST(RunLock, AFolderWithoutRoomForTheLockIsUnavailable) {
    TempDir t;
    RunLock lock;
    EXPECT_EQ(lock.acquire(t / "missing"), RunLock::Result::Unavailable);
}
