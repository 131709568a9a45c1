// Benchmark (not a test): the Student Record Display's data on a maximal location (32,000
// students): its load (the file read once, blank names checked, the name list built and
// sorted, the name order and numbers, the first student shown and written back, the list of
// cities) and a move to the next student, beside a raw read of the student file.
//   bench_student_display [folder]   (default: a fresh folder under the system temp folder)
#include <QApplication>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "records/RecordState.h"
#include "records/StudentDisplay.h"
#include "books/StudentRecord.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Students = 32000;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void MakeSchool(const fs::path& location) {
    fs::create_directories(location);
    std::vector<std::string> raws;
    raws.reserve(Students);
    for (int i = 1; i <= Students; ++i) {
        quill::StudentRecord s;
        s.Number = static_cast<std::int16_t>(i);
        // names in no particular order, all different
        s.Name = "Student" + std::to_string((i * 7919) % 100003) + ", Test";
        s.City = "Maple Grove";
        s.PostalCode = std::to_string(44100 + i % 50);
        s.StudentCodes = "%";
        s.CategoryStatus.fill('V');
        raws.push_back(s.encode());
    }
    quill::RecordFile::rebuild(location / "STUDENTS.DAT", quill::StudentRecord::Length, raws);
}

std::size_t RawRead(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(fs::file_size(p)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<std::size_t>(in.gcount());
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("quill_bench_srd_" + std::to_string(::getpid()));
    const fs::path location = root / "2026-27" / "STUDIO1";
    MakeSchool(location);

    RawRead(location / "STUDENTS.DAT");
    double raw = 1e9;
    for (int i = 0; i < 3; ++i) {
        auto a = Clock::now();
        RawRead(location / "STUDENTS.DAT");
        raw = std::min(raw, Ms(a, Clock::now()));
    }

    quill::QtPlatform real;
    quill::RunState st(real);
    st.DataRoot = root;
    st.ActiveYear = "2026-27";
    st.LocationFolder = location;
    quill::Records(st).DuplicateNamesChecked = false;

    quill::StudentDisplay d(st);
    auto a = Clock::now();
    const bool loaded = d.load();
    const double load = Ms(a, Clock::now());

    constexpr int Moves = 1000;
    a = Clock::now();
    for (int i = 0; i < Moves; ++i) d.next();
    const double move = Ms(a, Clock::now()) / Moves;

    std::printf("raw read of STUDENTS.DAT (%d records):           %8.2f ms\n", Students, raw);
    std::printf("window load (name list built and sorted, ...):     %8.2f ms  (%zu names)\n", load, d.view().names.size());
    std::printf("next student (average of %d moves):              %8.3f ms\n", Moves, move);

    std::error_code ec;
    if (argc <= 1) fs::remove_all(root, ec);
    return loaded && d.view().names.size() == static_cast<std::size_t>(Students) ? 0 : 1;
}
