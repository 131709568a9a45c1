// A start-up killed at any moment leaves every record of the record files whole: a child
// process runs the start-up passes over a generated location and is killed (SIGKILL) after a
// random delay; each record of each file must then hold the bytes it had before, or the bytes
// one of the passes gave it, and each file a whole number of records.
#include "StartupFixture.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "books/ClassRecord.h"
#include "records/Tuition.h"
#include "startup/StartupPasses.h"

namespace quill::test {
namespace {

// The passes of a start-up, in its order, each one step; as in the start-up, they change the
// records in memory and each file is written back once, after the last pass.
void RunPasses(RunState& rs, const std::function<void()>& afterStep = {}) {
    auto step = [&] {
        if (afterStep) afterStep();
    };
    OpenStudentFile(rs);
    OpenFamilyFile(rs);
    HeldWriteBacks held(rs);
    UpdateStudentAges(rs);
    step();
    RecountClassEnrolment(rs);
    step();
    CheckClassComments(rs);
    step();
    RecomputeAllTuition(rs);
    step();
    held.finish();
    step();
}

class StartupPassesKillTest : public StartupFixture {
protected:
    const char* const names[3] = {"STUDENTS.DAT", "FAMILY.DAT", "CLASS.DAT"};
    const std::size_t lengths[3] = {StudentRecord::Length, FamilyRecord::Length, ClassRecord::Length};

    // A location where every pass changes many records: ages, enrolment counts, minutes and
    // tuition all out of date.
    void buildLocation() {
        std::mt19937 rng(5);
        const int classes = 520, students = 8000, families = 1500;
        std::vector<ClassRecord> cl;
        for (int c = 1; c <= classes; ++c) {
            ClassRecord r;
            r.ClassNumber = ClassNumberText(c);
            r.ClassDay = "Tue ";
            r.Description = "Jazz";
            r.setLength(30 + 15 * static_cast<int>(rng() % 5));
            r.setCommentIndex(static_cast<int>(rng() % 4));
            cl.push_back(r);
        }
        std::vector<StudentRecord> st;
        for (int s = 1; s <= students; ++s) {
            StudentRecord r;
            r.Number = static_cast<std::int16_t>(s);
            r.Name = "Pupil, Number " + std::to_string(s);
            r.StudentCodes = "%";
            r.BirthDate = DateTime::fromYmd(2006 + static_cast<int>(rng() % 14), 1 + static_cast<int>(rng() % 12), 3);
            r.Age = "0";
            const int n = 1 + static_cast<int>(rng() % 4);
            r.ClassSlots[0] = static_cast<std::int16_t>(n);
            for (int k = 1; k <= n; ++k) r.ClassSlots[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(1 + rng() % classes);
            st.push_back(r);
        }
        std::vector<FamilyRecord> fa;
        for (int f = 1; f <= families; ++f) {
            FamilyRecord r;
            r.Number = static_cast<std::int16_t>(f);
            r.Name = "Family " + std::to_string(f);
            r.FamilyFlags = "0000000";
            for (int k = 1; k <= 5; ++k) r.MemberSlots[static_cast<std::size_t>(k)] = static_cast<std::int16_t>((f - 1) * 5 + k);
            fa.push_back(r);
        }
        writeClasses(cl);
        writeStudents(st);
        writeFamilies(fa);
        dir.write("0000-00/Studio1/TuitionScale.dat",
                  "50\r\n45\r\n40\r\n35\r\n30\r\n25\r\n20\r\n90\r\n85\r\n80\r\n75\r\n70\r\n65\r\n60\r\n");
        for (int k = 0; k < 3; ++k) before[k] = bytesOf(k);
    }

    std::string bytesOf(int k) const { return ReadWholeFile(rs.LocationFolder / names[k]).value_or(""); }
    void restore() {
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / names[k], before[k]));
    }

    // Waits until one of the record files or their temporary files changes, or the child ends.
    void writeStarts(pid_t child) {
        auto look = [&] {
            std::string seen;
            for (int k = 0; k < 3; ++k)
                for (const fs::path p : {rs.LocationFolder / names[k], fs::path(rs.LocationFolder / names[k]) += TempFileSuffix}) {
                    struct stat st {};
                    if (::stat(p.c_str(), &st) == 0)
                        seen += std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
                                std::to_string(st.st_mtim.tv_nsec) + ";";
                    else
                        seen += "-;";
                }
            return seen;
        };
        const std::string first = look();
        for (int i = 0; i < 200000 && look() == first; ++i) {
            siginfo_t info {};
            if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child)
                return;   // it ended: reaped below
        }
    }

    std::string before[3];
    std::vector<std::string> states[3];   // each file after each pass
};

TEST_F(StartupPassesKillTest, EveryRecordIsWholeAfterAKillAtAnyMoment) {
    buildLocation();
    // The states each file passes through, from passes run to the end here.
    for (int k = 0; k < 3; ++k) states[k].push_back(before[k]);
    double fullRun = 0;
    {
        RunState run{tp.platform()};
        run.ProgramFolder = run.DataRoot = rs.DataRoot;
        run.LocationFolder = rs.LocationFolder;
        run.ActiveYear = rs.ActiveYear;
        const auto t0 = std::chrono::steady_clock::now();
        RunPasses(run, [&] {
            for (int k = 0; k < 3; ++k)
                if (bytesOf(k) != states[k].back()) states[k].push_back(bytesOf(k));
        });
        fullRun = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    // Each file: before, and after the passes (written once, at the end).
    ASSERT_EQ(states[0].size(), 2u);
    ASSERT_EQ(states[1].size(), 2u);
    ASSERT_EQ(states[2].size(), 2u);

    std::mt19937 rng(17);
    int unfinished = 0, changed = 0;
    for (int run = 0; run < 40; ++run) {
        restore();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunState kid{tp.platform()};
            kid.ProgramFolder = kid.DataRoot = rs.DataRoot;
            kid.LocationFolder = rs.LocationFolder;
            kid.ActiveYear = rs.ActiveYear;
            RunPasses(kid);
            ::_exit(0);
        }
        if (run % 4 == 0) {
            // Anywhere from the start to well past the time a whole run took here.
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<long>(rng() % static_cast<unsigned>(fullRun * 1.5 + 1))));
        } else {
            // Soon after the child starts writing a record file (or its temporary file), at
            // a random point of the writes.
            writeStarts(child);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 700));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status);
        bool anyChange = false;
        for (int k = 0; k < 3; ++k) {
            const std::string now = bytesOf(k);
            const std::size_t len = lengths[k];
            ASSERT_EQ(now.size() % len, 0u) << names[k] << " after run " << run;
            ASSERT_EQ(now.size(), before[k].size()) << names[k] << " after run " << run;
            for (std::size_t at = 0; at < now.size(); at += len) {
                const std::string_view rec = std::string_view(now).substr(at, len);
                bool known = false;
                for (const auto& state : states[k]) known = known || rec == std::string_view(state).substr(at, len);
                ASSERT_TRUE(known) << names[k] << " record " << at / len + 1 << " is cut after run " << run;
            }
            anyChange = anyChange || now != before[k];
        }
        if (killed && bytesOf(0) != states[0].back()) ++unfinished;
        if (anyChange) ++changed;
    }
    // The kills fell both before the passes were done and after some of them had written.
    EXPECT_GT(unfinished, 0);
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace quill::test
