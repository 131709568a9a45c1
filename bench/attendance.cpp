// Times the attendance of a maximal location (32,000 students, 520 classes, each class's 55
// rows filled): every class initialized from the students' schedules, and the perfect
// attendance reports over all classes built and printed (to the recording printer of the
// tests), beside a raw read and write of ATTEND.DAT. Run by hand:
//   build/bench/bench_attendance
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
#include "classes/AttendanceGrid.h"
#include "books/AttendanceRecord.h"
#include "classes/AttendanceReports.h"
#include "books/ClassRecord.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "records/AttendanceRoll.h"
#include "records/RecordFiles.h"
#include "books/StudentRecord.h"
#include "support/RecordingPrinter.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

// Builds a throwaway location on disk, times four attendance steps over it, prints each beside a
// raw floor, and removes the folder. The floors come first, in rounds of their own. Each later
// round puts back the blank ATTEND.DAT, reads the roll, initializes the grid from it, writes a
// marked file over the result and runs both reports on that. The order matters: the grid and the
// reports use the roll, and the marks go only into rows that initializing filled. The smallest
// time over the rounds is kept for each figure.
constexpr int kStudents = 32000, kClasses = 520, kDates = 30;

// The fixed seed gives the same location in each run. Students are built before classes because
// their schedules supply the enrolment counts the class records store.
void BuildLocation(const fs::path& loc) {
    std::mt19937 rng(7);
    std::vector<int> enrolled(kClasses + 1, 0);
    std::vector<std::string> students, classes;
    for (int s = 1; s <= kStudents; ++s) {
        StudentRecord r;
        r.Number = static_cast<std::int16_t>(s);
        r.Name = "Student, Number " + std::to_string(s);
        r.StudentCodes = "%";
        r.BirthDate = DateTime::fromYmd(2005 + static_cast<int>(rng() % 15), 1 + static_cast<int>(rng() % 12), 1);
        r.Age = "0";
        r.CategoryStatus.fill('V');
        const int n = 1 + static_cast<int>(rng() % 4);
        // Slot 0 holds the number of classes and slots 1 to n their numbers, so a student of three
        // classes has 3 in slot 0 and uses slots 1 to 3.
        r.ClassSlots[0] = static_cast<std::int16_t>(n);
        for (int k = 1; k <= n; ++k) {
            const int c = 1 + static_cast<int>(rng() % kClasses);
            r.ClassSlots[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(c);
            // A class drawn twice for one student counts twice. With 2.5 classes a student on
            // average, 32,000 students make about 80,000 enrolments, some 154 a class, so there
            // are far more students than the 55 rows hold.
            ++enrolled[static_cast<std::size_t>(c)];
        }
        students.push_back(r.encode());
    }
    for (int c = 1; c <= kClasses; ++c) {
        ClassRecord r;
        r.ClassNumber = ClassNumberText(c);
        r.ClassDay = "Mon ";
        r.ClassTime = " 4:00P- 5:00";
        r.Description = "Ballet";
        r.Enrolled = static_cast<std::int16_t>(enrolled[static_cast<std::size_t>(c)]);
        r.setLength(60);
        classes.push_back(r.encode());
    }
    RecordFile::rebuild(loc / "CLASS.DAT", ClassRecord::Length, classes);
    RecordFile::rebuild(loc / "STUDENTS.DAT", StudentRecord::Length, students);
    // Every class with its blank record, as new classes get.
    RecordFile::rebuild(loc / "ATTEND.DAT", AttendanceRecord::Length,
                        std::vector<std::string>(kClasses, AttendanceRecord().encode()));
}

// The initialized file with a term of dates marked: nearly all present, one absence in 400.
std::string MarkedAttendance(const fs::path& attend) {
    std::mt19937 rng(11);
    RecordFile f(attend, AttendanceRecord::Length);
    std::vector<std::string> raws;
    // A file that does not open leaves no records and gives an empty string, which main takes as
    // not built yet and tries again in the next round.
    if (f.open()) raws = f.readAll();
    std::string out;
    for (const auto& raw : raws) {
        AttendanceRecord a = AttendanceRecord::decode(raw);
        for (int d = 0; d < kDates; ++d) {
            char date[8];
            // Days run to 28 and then the month steps on: d = 0 gives 09/01, d = 27 gives 09/28, d
            // = 28 gives 10/01 and the last, d = 29, gives 10/02.
            std::snprintf(date, sizeof date, "%02d/%02d", 9 + d / 28, 1 + d % 28);
            a.ClassDates[static_cast<std::size_t>(d)] = date;
            // A row without a student number gets no mark and draws no random number. At one
            // absence in 400, a student keeps all 30 dates with a chance of about 93%, so the
            // perfect attendance lists come out long.
            for (int s = 0; s < AttendanceRecord::Slots; ++s)
                if (a.StudentRows[static_cast<std::size_t>(s)] > 0) a.mark(s, d) = rng() % 400 == 0 ? "A " : "P ";
        }
        out += a.encode();
    }
    return out;
}

// A raw time of 0 means the step has no floor; its raw and ratio columns stay blank and nothing is
// divided by zero.
void Row(const char* what, double ms, double raw, const std::string& note = "") {
    if (raw > 0) std::printf("  %-44s %9.1f %9.1f %6.1fx   %s\n", what, ms, raw, ms / raw, note.c_str());
    else std::printf("  %-44s %9.1f %9s %7s   %s\n", what, ms, "", "", note.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so this has to be
    // set before the next line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QtPlatform real;
    SilentUi ui;
    SetClock clock;
    test::RecordingPrinter printer;
    Platform pf{ui, printer, real.clipboard, clock, real.shell, real.files, real.serial, real.mail};
    std::string tmpl = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so the root path can be taken from it
    // only afterwards.
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path root = tmpl;
    const fs::path loc = root / "2026-27" / "STUDIO1";
    fs::create_directories(loc);
    BuildLocation(loc);
    const fs::path A = loc / "ATTEND.DAT", S = loc / "STUDENTS.DAT";
    const std::string A0 = RawRead(A);

    // The machine may be busy with other work: each figure is the best of several rounds.
    constexpr int kRounds = 7;
    // These index best, raw, notes, t and the printed names alike, so a new step goes before Steps
    // and in the same position in names.
    enum { Roll, Init, ByClass, AllClasses, Steps };
    std::vector<double> best(Steps, 1e300), raw(Steps, 0);
    double rawRead = 1e300, rawWrite = 1e300, rawStudents = 1e300;
    std::vector<std::string> notes(Steps);
    auto keep = [](double& b, double t) { b = std::min(b, t); };
    for (int round = 0; round < kRounds; ++round) {
        WriteFileAtomic(A, A0);
        keep(rawStudents, Millis([&] { RawRead(S); }));
        std::string held;
        keep(rawRead, Millis([&] { held = RawRead(A); }));
        // The attendance writes its records in place without flushing them, so neither does the floor.
        keep(rawWrite, Millis([&] { RawWriteInPlace(A, held, false); }));
    }
    // Initializing is measured against the write and the reports against the read. Roll keeps its
    // 0, as it has no floor of its own.
    raw[Init] = rawWrite;
    raw[ByClass] = raw[AllClasses] = rawRead;

    // Kept across rounds, so that the reports of each round read the same marks.
    std::string marked;
    double readDecode = 1e300, buildAll = 1e300, printAll = 1e300, buildBy = 1e300, printBy = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        WriteFileAtomic(A, A0);   // every class's blank record, put back untimed
        // A new state each round, so nothing loaded into the last one shortens this one.
        RunState rs(pf);
        rs.ProgramFolder = rs.DataRoot = root;
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = loc;
        rs.PrintFont = "Courier New";
        rs.PrintFontSize = 10;
        // Students and classes are asked for here, ahead of the first timed step, to keep their
        // loading out of the figures.
        OpenStudentFile(rs);
        LoadedClasses(rs);
        std::vector<double> t(Steps, 0);
        AttendanceRoll roll;
        t[Roll] = Millis([&] { roll = ReadAttendanceRoll(rs); });
        AttendanceGrid grid(rs, roll);
        bool ok = false;
        t[Init] = Millis([&] { ok = grid.initialize(0); });
        notes[Init] = ok ? std::to_string(kClasses) + " classes written" : "FAILED";
        // Must follow initialize: in the blank records there are no students to mark.
        if (marked.empty()) marked = MarkedAttendance(A);
        WriteFileAtomic(A, marked);   // a term of marks, untimed

        const long count = static_cast<long>(LoadedClasses(rs).size());
        std::size_t lines = 0, names = 0;
        // The whole report is timed as one: file read and decoded, list built, pages printed.
        t[ByClass] = Millis([&] {
            const auto l = PerfectAttendanceByClass(rs, LoadedClasses(rs), ReadAllAttendance(rs, count), roll);
            PrintPerfectByClass(rs, l);
            lines = l.size();
        });
        // One printer serves all the rounds, so the last document is the one just printed; with
        // none recorded the count is 0.
        const std::size_t pagesByClass = printer.documents().empty() ? 0 : printer.documents().back().pages.size();
        t[AllClasses] = Millis([&] {
            const auto n = PerfectAttendanceAllClasses(ReadAllAttendance(rs, count), roll);
            PrintPerfectAllClasses(rs, n);
            names = n.size();
        });
        const std::size_t pagesAll = printer.documents().empty() ? 0 : printer.documents().back().pages.size();
        // Where a report's time goes: the file read and decoded, the list built, the list printed.
        std::vector<AttendanceRecord> att;
        // The parts are run again by themselves, both lists sharing this one read. Their best
        // times may come from different rounds, so they need not add up to the whole report's
        // time.
        keep(readDecode, Millis([&] { att = ReadAllAttendance(rs, count); }));
        ReportLines l, n;
        keep(buildBy, Millis([&] { l = PerfectAttendanceByClass(rs, LoadedClasses(rs), att, roll); }));
        keep(printBy, Millis([&] { PrintPerfectByClass(rs, l); }));
        keep(buildAll, Millis([&] { n = PerfectAttendanceAllClasses(att, roll); }));
        keep(printAll, Millis([&] { PrintPerfectAllClasses(rs, n); }));
        notes[ByClass] = std::to_string(lines) + " lines, " + std::to_string(pagesByClass) + " pages";
        notes[AllClasses] = std::to_string(names) + " students, " + std::to_string(pagesAll) + " pages";
        for (int k = 0; k < Steps; ++k) keep(best[k], t[k]);
    }

    std::printf("Location of %d students, %d classes of 55 rows, %d dates marked (times in ms, best of %d\n"
                "rounds; raw = one sequential read of ATTEND.DAT (%zu bytes) for a report, one sequential\n"
                "write of it in place, not flushed, for initializing, timed in this run)\n\n",
                kStudents, kClasses, kDates, kRounds, A0.size());
    std::printf("  %-44s %9s %9s %7s\n", "step", "time", "raw", "ratio");
    const char* names[Steps] = {"attendance roll (students loaded, sorted)", "initialize all classes",
                                "perfect attendance by class, printed", "perfect attendance all classes, printed"};
    for (int k = 0; k < Steps; ++k) Row(names[k], best[k], raw[k], notes[k]);
    std::printf("\n  where a report's time goes\n");
    std::printf("  %-44s %9.1f\n", "ATTEND.DAT read into the records", readDecode);
    std::printf("  %-44s %9.1f\n", "perfect attendance by class: list built", buildBy);
    std::printf("  %-44s %9.1f\n", "perfect attendance by class: printed", printBy);
    std::printf("  %-44s %9.1f\n", "perfect attendance all classes: list built", buildAll);
    std::printf("  %-44s %9.1f\n", "perfect attendance all classes: printed", printAll);
    std::printf("\n  raw read of STUDENTS.DAT (read at start-up) %9.1f\n", rawStudents);
    std::printf("  raw read + write of ATTEND.DAT               %9.1f\n", rawRead + rawWrite);

    std::error_code ec;
    // With an error code passed in, a folder that cannot be removed does not throw after the
    // results are printed.
    fs::remove_all(root, ec);
    return 0;
}
