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
#include "classes/ClassRecord.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "records/ClassBatches.h"
#include "records/RecordFiles.h"
#include "records/StudentRecord.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

constexpr int kStudents = 32000, kFamilies = 5000, kClasses = 520;

void BuildLocation(const fs::path& loc) {
    std::mt19937 rng(7);
    std::vector<std::string> classes, students, families;
    for (int c = 1; c <= kClasses; ++c) {
        ClassRecord r;
        r.ClassNumber = ClassNumberText(c);
        r.ClassDay = "Mon ";
        r.Description = "Ballet";
        r.setLength(30 + 15 * static_cast<int>(rng() % 5));
        r.setCommentIndex(static_cast<int>(rng() % 4));
        classes.push_back(r.encode());
    }
    for (int s = 1; s <= kStudents; ++s) {
        StudentRecord r;
        r.Number = static_cast<std::int16_t>(s);
        r.Name = "Student, Number " + std::to_string(s);
        r.StudentCodes = s % 50 == 0 ? "Z" : (s % 101 == 0 ? "t" : "%");
        r.BirthDate = DateTime::fromYmd(2005 + static_cast<int>(rng() % 15), 1 + static_cast<int>(rng() % 12), 1);
        r.Age = "0";
        r.CategoryStatus.fill('V');
        const int n = 1 + static_cast<int>(rng() % 4);
        r.ClassSlots[0] = static_cast<std::int16_t>(n);
        for (int k = 1; k <= n; ++k) r.ClassSlots[k] = static_cast<std::int16_t>(1 + rng() % kClasses);
        students.push_back(r.encode());
    }
    for (int f = 1; f <= kFamilies; ++f) {
        FamilyRecord r;
        r.Number = static_cast<std::int16_t>(f);
        r.Name = "Family " + std::to_string(f);
        r.FamilyFlags = "0000000";
        r.CategoryStatus.fill('V');
        for (int k = 1; k <= 5; ++k) r.MemberSlots[k] = static_cast<std::int16_t>((f - 1) * 5 + k);
        families.push_back(r.encode());
    }
    RecordFile::rebuild(loc / "CLASS.DAT", ClassRecord::Length, classes);
    RecordFile::rebuild(loc / "STUDENTS.DAT", StudentRecord::Length, students);
    RecordFile::rebuild(loc / "FAMILY.DAT", FamilyRecord::Length, families);
    WriteFileAtomic(loc / "TuitionScale.dat", "50\r\n45\r\n40\r\n35\r\n30\r\n25\r\n20\r\n90\r\n85\r\n80\r\n75\r\n70\r\n65\r\n60\r\n");
}

// The honest floor of a pass: one sequential read of each file it reads and one sequential
// write of each file it writes (the whole file, in place), in this run. The passes make what
// they write durable before they are done (a file rewritten through a temporary file is flushed
// to disk before it replaces the old one), so the raw write is flushed to disk as well.
double Raw(const std::vector<fs::path>& reads, const std::vector<fs::path>& writes) {
    return Millis([&] {
        std::vector<std::string> held;
        for (const auto& r : reads) held.push_back(RawRead(r));
        for (const auto& w : writes)
            for (std::size_t i = 0; i < reads.size(); ++i)
                if (reads[i] == w) RawWriteInPlace(w, held[i], true);
    });
}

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
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path root = tmpl;
    const fs::path loc = root / "2026-27" / "STUDIO1";
    fs::create_directories(loc);
    BuildLocation(loc);
    const fs::path S = loc / "STUDENTS.DAT", F = loc / "FAMILY.DAT", C = loc / "CLASS.DAT";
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
        rawLeave = std::min(rawLeave, Raw({S, F, C}, {S, F}));
        rawChange = std::min(rawChange, Raw({S, F}, {S, F}));
    }
    for (int round = 0; round < kRounds; ++round) {
        restore();
        RunState rs(pf);
        rs.ProgramFolder = rs.DataRoot = root;
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = loc;
        OpenStudentFile(rs);
        OpenFamilyFile(rs);
        BulkEnrolment b(rs);
        b.chooseClass(7);
        const BulkStudentLists l = b.lists();
        for (std::size_t i = 0; i < 3 && i < l.canAdd.size(); ++i) b.add(l.canAdd[i].recNo);
        bestLeave = std::min(bestLeave, Millis([&] { b.leave(); }));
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
