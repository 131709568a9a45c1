#pragma once
// The kill tests' school: a program folder that is its own data root, with the practice year and
// the year "2026-27" active at location 1, whose files each test fills. A run is started in a
// child process over it (after the child's own start of the program) and killed at a change
// point; the next start is the program's start-up in this process.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>

#include "KillPoints.h"
#include "common/Files.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "records/RecordFiles.h"
#include "startup/Startup.h"
#include "support/Fixtures.h"

namespace quill::test {

class RunsFixture : public ProgramFixture {
protected:
    RunsFixture() : ProgramFixture({.dataRoot = "", .location = "2026-27/STUDIO1"}) {
        std::filesystem::create_directories(dir.path() / "0000-00" / "STUDIO1");
        WriteUserPath(dir.path(), dir.path().string());
        std::string config = ConfigWith("Year2=NA", "Year2=2026-27");
        config.replace(config.find("FY=0000-00"), 10, "FY=2026-27");
        writeConfig(config);
    }

    std::string loc(const std::string& name) const { return ReadWholeFile(FindNoCasePath(rs.LocationFolder, name)).value_or(""); }
    bool locExists(const std::string& name) const { return std::filesystem::exists(FindNoCasePath(rs.LocationFolder, name)); }

    // The program's start over the folder, in a fresh state on this process's machine: the
    // boxes it shows are answered from tp.ui's script. True when it came to the main window.
    bool nextStart(RunState& next) {
        next.ProgramFolder = dir.path();
        StartupHooks hooks;
        return Main(next, hooks) == StartOutcome::ShowMainWindow;
    }

    // Runs `run` in a child process: once to its end counting its change points below the data
    // root (or `watched`), then killed (SIGKILL) before each of them in turn, a seeded half of the kills tearing
    // the write they fall on. `prepare` lays the files out before each child; `check` looks at
    // what each left (the point it was killed at, 0 for the run to its end). The child starts the
    // program first (Main), as the user would before the run, and counts from there.
    long killAtEveryPoint(unsigned seed, const std::function<void()>& prepare, const std::function<void(RunState&)>& run,
                          const std::function<void(long)>& check, const std::filesystem::path& watched = {}) {
        auto child = [&](long point, bool tear, int out) {
            RunState kid(tp.platform());
            kid.ProgramFolder = dir.path();
            StartupHooks hooks;
            if (Main(kid, hooks) != StartOutcome::ShowMainWindow) ::_exit(3);
            kill_points::Watch(watched.empty() ? dir.path() : watched);
            if (point > 0) kill_points::KillAt(point, tear);
            run(kid);
            const long n = kill_points::Changes();
            kill_points::Stop();
            if (out >= 0) (void)!::write(out, &n, sizeof n);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        };
        auto fork = [&](long point, bool tear, int out) {
            prepare();
            const pid_t pid = ::fork();
            if (pid == 0) child(point, tear, out);
            int status = 0;
            ::waitpid(pid, &status, 0);
            return status;
        };
        int p[2];
        if (::pipe(p) != 0) return 0;
        const int whole = fork(0, false, p[1]);
        ::close(p[1]);
        long points = 0;
        if (::read(p[0], &points, sizeof points) != sizeof points) points = 0;
        ::close(p[0]);
        EXPECT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0) << "the run to its end failed";
        EXPECT_GT(points, 0);
        tp.ui.clear();
        check(0);
        std::mt19937 rng(seed);
        for (long point = 1; point <= points; ++point) {
            const bool tear = rng() % 2 == 0;
            SCOPED_TRACE("killed at change point " + std::to_string(point) + " of " + std::to_string(points) +
                         (tear ? ", its write torn" : ""));
            const int status = fork(point, tear, -1);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
            tp.ui.clear();
            check(point);
            if (::testing::Test::HasFatalFailure()) break;
        }
        return points;
    }
};

}  // namespace quill::test
