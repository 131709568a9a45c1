// Benchmark (not a test): opening and indexing a maximal school's student and family files
// beside a raw read of the same bytes, and looking every number up.
//   bench_records_load [folder]   (default: a fresh folder under the system temp folder)
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "common/RecordFile.h"
#include "platform/qt/QtPlatform.h"
#include "records/RecordFiles.h"
#include "books/StudentRecord.h"
#include "core/RunState.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Student numbers are stored as std::int16_t, whose largest value is 32767, so raising this count
// past that would make the casts in MakeSchool wrap.
constexpr int Students = 32000;
constexpr int Families = 5000;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Encodes each record in memory first and hands the whole list to RecordFile::rebuild, once per
// file. The two loops must agree on who belongs to which family, since each side stores the link
// separately.
void MakeSchool(const fs::path& location) {
    fs::create_directories(location);
    std::vector<std::string> raws;
    raws.reserve(Students);
    for (int i = 1; i <= Students; ++i) {
        quill::StudentRecord s;
        // Record 1 gets number 32000 and record 32000 gets number 1, so a number can't stand in
        // for its record position.
        s.Number = static_cast<std::int16_t>(Students + 1 - i);   // numbers in reverse record order
        s.Name = "Student" + std::to_string(i) + ", Test";
        s.City = "Maple Grove";
        s.PostalCode = std::to_string(44100 + i % 50);
        s.StudentCodes = "%";
        // Four students in a row share a family: i = 1 to 4 give 1, i = 5 gives 2, i = 20000 gives
        // 5000. The remaining 12,000 get 0.
        s.FamilyNo = static_cast<std::int16_t>(i <= Families * 4 ? (i - 1) / 4 + 1 : 0);
        s.CategoryStatus.fill('V');
        raws.push_back(s.encode());
    }
    quill::RecordFile::rebuild(location / "STUDENTS.DAT", quill::StudentRecord::Length, raws);
    raws.clear();
    for (int i = 1; i <= Families; ++i) {
        quill::FamilyRecord f;
        f.Number = static_cast<std::int16_t>(i);
        f.Name = "Family" + std::to_string(i) + ", Test";
        // Mirrors the student loop by number, not by record: family 1 lists 32000 down to 31997,
        // family 5000 ends with 12001. Slots are filled from index 1.
        for (int m = 1; m <= 4; ++m) f.MemberSlots[static_cast<std::size_t>(m)] = static_cast<std::int16_t>(Students + 1 - ((i - 1) * 4 + m));
        f.CategoryStatus.fill('V');
        raws.push_back(f.encode());
    }
    quill::RecordFile::rebuild(location / "FAMILY.DAT", quill::FamilyRecord::Length, raws);
}

// Returns the count actually read, so a short read shows in the printed total. The buffer's
// allocation and zero fill are part of the timed cost.
std::size_t RawRead(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(fs::file_size(p)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<std::size_t>(in.gcount());
}

}  // namespace

int main(int argc, char** argv) {
    // Must run before QApplication is constructed, which picks its platform then; a value already
    // set by the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("quill_bench_records_" + std::to_string(::getpid()));
    const fs::path location = root / "2026-27" / "STUDIO1";

    auto t0 = Clock::now();
    MakeSchool(location);
    auto t1 = Clock::now();
    std::printf("made %d students and %d families in %.1f ms\n", Students, Families, Ms(t0, t1));

    // Raw read of the same bytes (best of three, after a first read warms the cache).
    RawRead(location / "STUDENTS.DAT");
    double raw = 1e9;
    std::size_t bytes = 0;
    for (int i = 0; i < 3; ++i) {
        auto a = Clock::now();
        bytes = RawRead(location / "STUDENTS.DAT") + RawRead(location / "FAMILY.DAT");
        raw = std::min(raw, Ms(a, Clock::now()));
    }

    quill::QtPlatform real;
    quill::RunState st(real);
    st.DataRoot = root;
    st.LocationFolder = location;
    st.HandOverCode = 64;

    double open = 1e9;
    // The same state is reopened each round, and the lookups below use what the last round left in
    // it.
    for (int i = 0; i < 3; ++i) {
        auto a = Clock::now();
        quill::OpenStudentFile(st);
        quill::OpenFamilyFile(st);
        open = std::min(open, Ms(a, Clock::now()));
    }

    auto a = Clock::now();
    long found = 0;
    // Each comparison adds 0 or 1, so found counts numbers that gave a positive record, not
    // whether it was the right one.
    for (int n = 1; n <= Students; ++n) found += quill::StRecordNum(st, n) > 0;
    for (int n = 1; n <= Families; ++n) found += quill::FmRecordNum(st, n) > 0;
    double lookups = Ms(a, Clock::now());

    a = Clock::now();
    auto all = quill::ReadAllStudents(st);
    auto fams = quill::ReadAllFamilies(st);
    double decode = Ms(a, Clock::now());

    std::printf("raw read of %zu bytes:                     %8.2f ms\n", bytes, raw);
    std::printf("open + count + index numbers (both files): %8.2f ms  (%ld students, %ld families)\n", open,
                st.StudentCount, st.FamilyCount);
    std::printf("%d number lookups:                      %8.2f ms  (%ld found)\n", Students + Families, lookups, found);
    std::printf("read and decode every record:              %8.2f ms  (%zu + %zu records)\n", decode, all.size(),
                fams.size());

    std::error_code ec;
    // Only the default folder is deleted; one named on the command line stays, files included.
    if (argc <= 1) fs::remove_all(root, ec);
    // Succeeds only if all 37,000 lookups hit; timings never affect the exit status.
    return found == Students + Families ? 0 : 1;
}
