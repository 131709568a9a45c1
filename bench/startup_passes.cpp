// Times the start-up passes over a maximal location (32,000 students, 5,000 families, 520
// classes) beside a raw read and write of the same files. Run by hand:
//   build/bench/bench_startup_passes
#include <QGuiApplication>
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
        r.StudentCodes = s % 50 == 0 ? "Z" : "%";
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

// Reads a file whole and writes every record back in place, as a pass at its cheapest would.
double RawReadWrite(const fs::path& file, std::size_t len) {
    return Millis([&] {
        RecordFile f(file, len);
        f.open();
        auto all = f.readAll();
        for (std::size_t i = 0; i < all.size(); ++i) f.write(static_cast<std::int64_t>(i + 1), all[i]);
        f.close();
    });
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

    std::printf("Location of %d students, %d families, %d classes (times in ms)\n\n", kStudents, kFamilies, kClasses);
    std::printf("Raw read of each file whole, then every record written back in place\n");
    std::printf("  %-42s %10.1f\n", "STUDENTS.DAT (600-byte records)", RawReadWrite(loc / "STUDENTS.DAT", 600));
    std::printf("  %-42s %10.1f\n", "FAMILY.DAT (460-byte records)", RawReadWrite(loc / "FAMILY.DAT", 460));
    std::printf("  %-42s %10.1f\n", "CLASS.DAT (80-byte records)", RawReadWrite(loc / "CLASS.DAT", 80));

    std::printf("\nStart-up passes\n");
    std::printf("  %-42s %10.1f\n", "open student and family files", Millis([&] {
                    OpenStudentFile(rs);
                    OpenFamilyFile(rs);
                }));
    long n = 0;
    double t = Millis([&] { n = UpdateStudentAges(rs); });
    std::printf("  %-42s %10.1f   (%ld records written)\n", "ages", t, n);
    t = Millis([&] { n = RecountClassEnrolment(rs); });
    std::printf("  %-42s %10.1f   (%ld classes written)\n", "class enrolment counts", t, n);
    t = Millis([&] { n = CheckClassComments(rs); });
    std::printf("  %-42s %10.1f   (%ld classes repaired)\n", "class comment indexes", t, n);
    TuitionPassResult r;
    t = Millis([&] { r = RecomputeAllTuition(rs); });
    std::printf("  %-42s %10.1f   (%ld students, %ld families written)\n", "tuition", t, r.studentsWritten,
                r.familiesWritten);
    t = Millis([&] { r = RecomputeAllTuition(rs); });
    std::printf("  %-42s %10.1f   (%ld students, %ld families written)\n", "tuition again (nothing to change)", t,
                r.studentsWritten, r.familiesWritten);
    if (ui.boxes) std::printf("\n%d message boxes were answered\n", ui.boxes);

    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
