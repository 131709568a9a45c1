// Times the start-up passes over a maximal location (32,000 students, 5,000 families, 520
// classes) beside a raw read and write of the same files. Run by hand:
//   build/bench/bench_startup_passes
#include <QGuiApplication>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "MaximalLocation.h"
#include "books/ClassRecord.h"
#include "books/Books.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "books/TuitionScales.h"
#include "platform/qt/QtPlatform.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "books/StudentRecord.h"
#include "records/Tuition.h"
#include "records/DerivedFigures.h"
#include "core/RunState.h"
#include "startup/StartupPasses.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

// Only the flushed writes, of files read beforehand (untimed).
double RawWriteOnly(const std::vector<fs::path>& writes) {
    std::vector<std::string> held;
    for (const auto& w : writes) held.push_back(RawRead(w));
    return Millis([&] {
        for (std::size_t i = 0; i < writes.size(); ++i) RawWriteInPlace(writes[i], held[i], true);
    });
}

long PeakMb() {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void Row(const char* what, double ms, double raw, const std::string& note = "") {
    if (raw > 0) std::printf("  %-36s %9.1f %9.1f %6.1fx   %s\n", what, ms, raw, ms / raw, note.c_str());
    else std::printf("  %-36s %9.1f %9s %7s   %s\n", what, ms, "-", "-", note.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QtPlatform real;
    SilentUi ui;
    SetClock clock;
    Platform pf{ui, real.printer, real.clipboard, clock, real.shell, real.files, real.serial, real.mail};

    // --write-location <folder>: only writes the maximal location's record files there.
    if (argc == 3 && std::string(argv[1]) == "--write-location") {
        BuildMaximalLocation(argv[2]);
        return 0;
    }
    // --raw-read <folder>: the best of 11 raw reads of the three record files there, each into
    // fresh memory of its size, in microseconds.
    if (argc == 3 && std::string(argv[1]) == "--raw-read") {
        const fs::path at = argv[2];
        const double ms = BestOf(11, [&] {
            for (const char* f : {"STUDENTS.DAT", "FAMILY.DAT", "CLASS.DAT"}) RawReadFresh(at / f);
        });
        std::printf("%.0f\n", ms * 1000);
        return 0;
    }
    std::string tmpl = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path root = tmpl;
    const fs::path loc = root / "2026-27" / "STUDIO1";
    fs::create_directories(loc);
    BuildMaximalLocation(loc);
    WriteFileAtomic(root / "ClassComments.txt", "\" \"\r\n\"Level 1\"\r\n\"Level 2\"\r\n\"by Audition\"\r\n");

    const fs::path S = loc / "STUDENTS.DAT", F = loc / "FAMILY.DAT", C = loc / "CLASS.DAT";
    const std::string S0 = RawRead(S), F0 = RawRead(F), C0 = RawRead(C);
    // Every round starts from the same files (put back untimed) and a fresh run.
    auto restore = [&] {
        WriteFileAtomic(S, S0);
        WriteFileAtomic(F, F0);
        WriteFileAtomic(C, C0);
    };
    // The machine may be busy with other work: each figure is the best of several rounds.
    constexpr int kRounds = 11;
    enum { Open, Ages, Enrol, Comments, Tuition, WriteBack, Tuition0, Tidy, Whole, Steps };
    std::vector<double> best(Steps, 1e300), raw(Steps, 1e300);
    std::vector<std::string> notes(Steps);
    auto keep = [](double& b, double t) { b = std::min(b, t); };
    for (int round = 0; round < kRounds; ++round) {
        restore();
        keep(raw[Open], RawPass({S, F}, {}));
        // The passes work in memory (the files were read by the opening, the class file is read
        // by the enrolment pass) and write at the end.
        raw[Ages] = raw[Enrol] = raw[Comments] = raw[Tuition] = raw[Tuition0] = 0;
        keep(raw[WriteBack], RawWriteOnly({S, F, C}));
        keep(raw[Whole], RawPass({S, F, C}, {S, F, C}));
        keep(raw[Tidy], RawPass({S}, {S}));
    }
    for (int round = 0; round < kRounds; ++round) {
        restore();
        RunState rs(pf);
        rs.ProgramFolder = rs.DataRoot = root;
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = loc;
        std::vector<double> t(Steps, 0);
        t[Open] = Millis([&] {
            OpenStudentFile(rs);
            OpenFamilyFile(rs);
        });
        long n = 0;
        // As the start-up runs them: changes in memory, each file written back once at the end.
        HeldWriteBacks held(rs);
        t[Ages] = Millis([&] { n = UpdateStudentAges(rs); });
        notes[Ages] = std::to_string(n) + " students changed";
        t[Enrol] = Millis([&] { n = RecountClassEnrolment(rs); });
        notes[Enrol] = std::to_string(n) + " classes changed (the class file read here)";
        t[Comments] = Millis([&] { n = CheckClassComments(rs); });
        notes[Comments] = std::to_string(n) + " classes repaired";
        TuitionPassResult r;
        t[Tuition] = Millis([&] { r = RecomputeAllTuition(rs); });
        notes[Tuition] = std::to_string(r.studentsWritten) + " students, " + std::to_string(r.familiesWritten) +
                         " families changed";
        const long heldS = BooksOf(rs).Accounts.LoadedStudents.pending(), heldF = BooksOf(rs).Accounts.LoadedFamilies.pending();
        t[WriteBack] = Millis([&] { held.finish(); });
        notes[WriteBack] = std::to_string(heldS) + " students, " + std::to_string(heldF) + " families, classes";
        t[Tuition0] = Millis([&] { r = RecomputeAllTuition(rs); });
        notes[Tuition0] = r.studentsWritten + r.familiesWritten == 0 ? "nothing written" : "written!";
        t[Tidy] = Millis([&] { n = ClearClassesOfTempDeleted(rs, rs.StudentCount).cleared; });
        notes[Tidy] = std::to_string(n) + " students written";
        t[Whole] = t[Open] + t[Ages] + t[Enrol] + t[Comments] + t[Tuition] + t[WriteBack];
        for (int k = 0; k < Steps; ++k) keep(best[k], t[k]);
    }

    std::printf("Location of %d students, %d families, %d classes (times in ms, best of %d rounds; raw = one\n"
                "sequential read of the files a step reads and one sequential write, flushed to disk, of those\n"
                "it writes, timed in this run; the passes read no file and write none: the opening read\n"
                "them, the write-back writes them)\n\n",
                kStudents, kFamilies, kClasses, kRounds);
    std::printf("  %-36s %9s %9s %7s\n", "step", "time", "raw", "ratio");
    const char* names[Steps] = {"open + decode students and families", "ages", "class enrolment counts",
                                "class comment indexes", "tuition", "write back, once per file",
                                "tuition again (nothing to change)",
                                "main window: temporarily deleted", "all start-up passes from opening"};
    for (int k = 0; k < Steps; ++k) Row(names[k], best[k], raw[k], notes[k]);

    // Where the time of the decoded copy goes: the same bytes decoded and encoded in memory.
    double decodeS = 1e300, decodeF = 1e300, encodeS = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<StudentRecord> st(S0.size() / StudentRecord::Length);
        std::vector<FamilyRecord> fa(F0.size() / FamilyRecord::Length);
        keep(decodeS, Millis([&] {
                 for (std::size_t i = 0; i < st.size(); ++i)
                     DecodeInto(std::string_view(S0).substr(i * StudentRecord::Length, StudentRecord::Length), st[i]);
             }));
        keep(decodeF, Millis([&] {
                 for (std::size_t i = 0; i < fa.size(); ++i)
                     DecodeInto(std::string_view(F0).substr(i * FamilyRecord::Length, FamilyRecord::Length), fa[i]);
             }));
        std::string out = S0;
        keep(encodeS, Millis([&] {
                 for (std::size_t i = 0; i < st.size(); ++i) EncodeTo(st[i], out.data() + i * StudentRecord::Length);
             }));
    }
    std::printf("\n  where the decoded copy's time goes (in memory, no file)\n");
    std::printf("  %-36s %9.1f\n", "decode every student", decodeS);
    std::printf("  %-36s %9.1f\n", "decode every family", decodeF);
    std::printf("  %-36s %9.1f\n", "encode every student", encodeS);
    std::printf("\n  peak memory %ld MB\n", PeakMb());
    if (ui.boxes) std::printf("\n%d message boxes were answered\n", ui.boxes);

    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
