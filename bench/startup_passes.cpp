// Times the start-up passes over a maximal location (32,000 students, 5,000 families, 520
// classes) beside a raw read and write of the same files. Run by hand:
//   build/bench/bench_startup_passes
#include <QGuiApplication>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "classes/ClassRecord.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "maintenance/TuitionScales.h"
#include "platform/qt/QtPlatform.h"
#include "records/RecordFiles.h"
#include "records/StudentRecord.h"
#include "records/Tuition.h"
#include "core/RunState.h"
#include "startup/StartupPasses.h"

namespace fs = std::filesystem;
using namespace quill;

namespace {

// Answers every box with its first button; never waits.
class SilentUi : public Ui {
public:
    int messageBox(const MessageBoxSpec& box) override {
        ++boxes;
        return box.buttons == MsgButtons::YesNo || box.buttons == MsgButtons::YesNoCancel ? AnsYes : AnsOK;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&, bool) override {
        return std::nullopt;
    }
    void beep() override {}
    void setBusy(bool) override {}
    void yield() override {}
    void runModal(ModalWindow&) override {}
    int boxes = 0;
};

class SetClock : public Clock {
public:
    DateTime now() const override { return DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0); }
    void pause(double) override {}
    bool setSystemDateTime(DateTime) override { return false; }
};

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

template <class F>
double Millis(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The honest floor of a pass: one sequential read of each file it reads and one sequential
// write of each file it writes (the whole file, in place), in this run.
std::string RawRead(const fs::path& file) { return ReadWholeFile(file).value_or(std::string()); }
void RawWrite(const fs::path& file, const std::string& bytes) {
    int fd = ::open(file.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t at = 0; at < bytes.size();) {
        ssize_t n = ::pwrite(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(fd);
}
double Raw(const std::vector<fs::path>& reads, const std::vector<fs::path>& writes) {
    return Millis([&] {
        std::vector<std::string> held;
        for (const auto& r : reads) held.push_back(RawRead(r));
        for (const auto& w : writes)
            for (std::size_t i = 0; i < reads.size(); ++i)
                if (reads[i] == w) RawWrite(w, held[i]);
    });
}

long PeakMb() {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void Row(const char* what, double ms, double raw, const std::string& note = "") {
    std::printf("  %-36s %9.1f %9.1f %6.1fx   %s\n", what, ms, raw, raw > 0 ? ms / raw : 0.0, note.c_str());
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
    WriteFileAtomic(root / "ClassComments.txt", "\" \"\r\n\"Level 1\"\r\n\"Level 2\"\r\n\"by Audition\"\r\n");

    RunState rs(pf);
    rs.ProgramFolder = rs.DataRoot = root;
    rs.ActiveYear = "2026-27";
    rs.LocationFolder = loc;

    const fs::path S = loc / "STUDENTS.DAT", F = loc / "FAMILY.DAT", C = loc / "CLASS.DAT";
    std::printf("Location of %d students, %d families, %d classes (times in ms; raw = one sequential read of\n"
                "the files a step reads and one sequential write of those it writes, timed in this run)\n\n",
                kStudents, kFamilies, kClasses);
    std::printf("  %-36s %9s %9s %7s\n", "step", "time", "raw", "ratio");
    // The raw passes first: they write the files, which a loaded copy would see as changed.
    const double rawOpen = Raw({S, F}, {}), rawAges = Raw({S}, {S}), rawEnrol = Raw({S, C}, {C}),
                 rawComments = Raw({C}, {}), rawTuition = Raw({S, F, C}, {S, F}), rawTuition0 = Raw({S, F, C}, {}),
                 rawAll = Raw({S, F, C}, {S, F, C});
    double t = Millis([&] {
        OpenStudentFile(rs);
        OpenFamilyFile(rs);
    });
    Row("open + decode students and families", t, rawOpen);
    double whole = t;
    long n = 0;
    t = Millis([&] { n = UpdateStudentAges(rs); });
    whole += t;
    Row("ages", t, rawAges, std::to_string(n) + " students written");
    t = Millis([&] { n = RecountClassEnrolment(rs); });
    whole += t;
    Row("class enrolment counts", t, rawEnrol, std::to_string(n) + " classes written");
    t = Millis([&] { n = CheckClassComments(rs); });
    whole += t;
    Row("class comment indexes", t, rawComments, std::to_string(n) + " classes repaired");
    TuitionPassResult r;
    t = Millis([&] { r = RecomputeAllTuition(rs); });
    whole += t;
    Row("tuition", t, rawTuition,
        std::to_string(r.studentsWritten) + " students, " + std::to_string(r.familiesWritten) + " families written");
    t = Millis([&] { r = RecomputeAllTuition(rs); });
    Row("tuition again (nothing to change)", t, rawTuition0, "nothing written");
    t = Millis([&] { n = ClearClassesOfTempDeleted(rs, rs.StudentCount).cleared; });
    Row("main window: temporarily deleted", t, rawAges, std::to_string(n) + " students written");
    Row("all start-up passes from opening", whole, rawAll);
    std::printf("\n  peak memory %ld MB\n", PeakMb());
    if (ui.boxes) std::printf("\n%d message boxes were answered\n", ui.boxes);

    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
