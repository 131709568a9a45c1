// Times bulk enrolment's recomputation on leaving and a global tuition change over a maximal
// location (32,000 students, 5,000 families, 520 classes) beside a raw read and write of the
// same files. Run by hand:
//   build/bench/bench_class_batches
#include <QGuiApplication>
#include <fcntl.h>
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
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "records/ClassBatches.h"
#include "records/RecordFiles.h"
#include "books/StudentRecord.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

// The ratio is ms divided by raw, so 30 ms beside a raw 10 ms prints 3.0x. A raw time of zero
// prints 0.0x instead of dividing by it.
void Row(const char* what, double ms, double raw, const std::string& note = "") {
    std::printf("  %-40s %9.1f %9.1f %6.1fx   %s\n", what, ms, raw, raw > 0 ? ms / raw : 0.0, note.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QtPlatform real;
    SilentUi ui;
    SetClock clock;
    Platform pf{ui, real.printer, real.clipboard, clock, real.shell, real.files, real.serial, real.mail};
    std::string tmpl = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so the string must be writable and root
    // may be taken from it only afterwards.
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path root = tmpl;
    const fs::path loc = root / "2026-27" / "STUDIO1";
    fs::create_directories(loc);
    BuildMaximalLocation(loc);
    const fs::path S = loc / "STUDENTS.DAT", F = loc / "FAMILY.DAT", C = loc / "CLASS.DAT";
    // Read once, before any round changes the files, so that restore can put the same starting
    // bytes back each time.
    const std::string S0 = RawRead(S), F0 = RawRead(F), C0 = RawRead(C);
    auto restore = [&] {
        WriteFileAtomic(S, S0);
        WriteFileAtomic(F, F0);
        WriteFileAtomic(C, C0);
    };
    constexpr int kRounds = 5;
    double bestLeave = 1e300, bestChange = 1e300, rawLeave = 1e300, rawChange = 1e300;
    long changed = 0;
    for (int round = 0; round < kRounds; ++round) {
        restore();
        // The two baselines differ by CLASS.DAT: the leaving pass includes it among its first list
        // of files, the tuition pass leaves it out.
        rawLeave = std::min(rawLeave, RawPass({S, F, C}, {S, F}));
        rawChange = std::min(rawChange, RawPass({S, F}, {S, F}));
    }
    for (int round = 0; round < kRounds; ++round) {
        restore();
        // The state is new each round and opens the files after restore, so nothing held from the
        // previous round carries over.
        RunState rs(pf);
        rs.ProgramFolder = rs.DataRoot = root;
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = loc;
        OpenStudentFile(rs);
        OpenFamilyFile(rs);
        BulkEnrolment b(rs);
        b.chooseClass(7);
        const BulkStudentLists l = b.lists();
        // At most three students are added, fewer if the list is shorter. The adding stays outside
        // the timer.
        for (std::size_t i = 0; i < 3 && i < l.canAdd.size(); ++i) b.add(l.canAdd[i].recNo);
        bestLeave = std::min(bestLeave, Millis([&] { b.leave(); }));
        // This runs on the files as leave() left them, with no restore between. The count printed
        // at the end is the last round's.
        bestChange = std::min(bestChange, Millis([&] { changed = RunGlobalTuitionChange(rs, {"3", true, false, true, true}); }));
    }
    std::printf("Location of %d students, %d families, %d classes (ms, best of %d rounds)\n", kStudents, kFamilies,
                kClasses, kRounds);
    std::printf("  %-40s %9s %9s %7s\n", "step", "time", "raw", "ratio");
    Row("bulk enrolment: recomputation on leaving", bestLeave, rawLeave);
    Row("global tuition change, 3 percent, both", bestChange, rawChange, std::to_string(changed) + " records changed");
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
