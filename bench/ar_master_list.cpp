// Benchmark (not a test): the master AR list of a maximal location (32,000 students, 5,000
// families, every account owing in a few categories) shown and written to MasterARList.txt,
// beside a raw pass over the same files: one read of each account file and one write of a
// file of the list's size.
//   bench_ar_master_list [folder]   (default: a fresh folder under the system temp folder)
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"
#include "statements/ARLists.h"
#include "statements/ARWindow.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Students = 32000;
constexpr int Families = 5000;
constexpr int Rounds = 11;   // best of

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Owe(std::array<quill::Money, 21>& b, std::array<char, 21>& s, int k, std::int64_t cents) {
    b[static_cast<std::size_t>(k)] = quill::Money::fromCents(cents);
    s[static_cast<std::size_t>(k)] = cents > 0 ? '+' : '-';
}

void MakeSchool(const fs::path& location) {
    fs::create_directories(location);
    std::vector<std::string> raws;
    raws.reserve(Students);
    for (int i = 1; i <= Students; ++i) {
        quill::StudentRecord s;
        s.Number = static_cast<std::int16_t>(Students + 1 - i);
        s.Name = "Student" + std::to_string(i) + ", Test";
        s.StudentCodes = "%";
        s.Phone1 = "555-100-2000";
        s.FamilyNo = static_cast<std::int16_t>(i <= Families * 4 ? (i - 1) / 4 + 1 : 0);
        s.CategoryStatus.fill('V');
        Owe(s.CategoryBalances, s.CategoryStatus, 1, 12500 + i);
        Owe(s.CategoryBalances, s.CategoryStatus, 3, i % 3 == 0 ? -2000 : 4000);
        s.ClassSlots[1] = static_cast<std::int16_t>(i % 520 + 1);
        raws.push_back(s.encode());
    }
    quill::RecordFile::rebuild(location / "STUDENTS.DAT", quill::StudentRecord::Length, raws);
    raws.clear();
    for (int i = 1; i <= Families; ++i) {
        quill::FamilyRecord f;
        f.Number = static_cast<std::int16_t>(i);
        f.Name = "Family" + std::to_string(i) + ", Test";
        f.CategoryStatus.fill('V');
        Owe(f.CategoryBalances, f.CategoryStatus, 1, 21000 + i);
        Owe(f.CategoryBalances, f.CategoryStatus, 2, -1500);
        raws.push_back(f.encode());
    }
    quill::RecordFile::rebuild(location / "FAMILY.DAT", quill::FamilyRecord::Length, raws);
    quill::IncomeCategories cats = quill::IncomeCategories::NewYear();
    cats.Labels[1] = quill::CategoryLabel(1, "TUITION");
    cats.Labels[2] = quill::CategoryLabel(2, "COSTUMES");
    cats.Labels[3] = quill::CategoryLabel(3, "RECITAL");
    cats.write(location);
}

std::string RawRead(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(fs::file_size(p)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("quill_bench_ar_" + std::to_string(::getpid()));
    const fs::path location = root / "2026-27" / "STUDIO1";
    MakeSchool(location);

    quill::QtPlatform real;
    quill::RunState st(real);
    st.DataRoot = root;
    st.LocationFolder = location;
    st.AccessLevel = 2;
    quill::LoadCategoryBoxes(st);
    for (int k : {1, 2, 3}) quill::ARJobs(st).Ticked[static_cast<std::size_t>(k)] = true;

    // The list's text once, for the size of the raw write.
    quill::OpenStudentFile(st);
    quill::OpenFamilyFile(st);
    const std::string listText = quill::MasterARFileText(st, quill::CollectMasterAR(st, true));

    RawRead(location / "STUDENTS.DAT");
    double raw = 1e9;
    for (int i = 0; i < Rounds; ++i) {
        auto a = Clock::now();
        std::size_t n = RawRead(location / "STUDENTS.DAT").size() + RawRead(location / "FAMILY.DAT").size();
        std::ofstream out(location / "raw.txt", std::ios::binary | std::ios::trunc);
        out.write(listText.data(), static_cast<std::streamsize>(listText.size()));
        out.close();
        raw = std::min(raw, Ms(a, Clock::now()));
        (void)n;
    }

    // The run as the window makes it: the files opened afresh (one read each, decoded once),
    // the list shown, and the list written to its file.
    double shown = 1e9, filed = 1e9;
    std::size_t lines = 0;
    for (int i = 0; i < Rounds; ++i) {
        auto a = Clock::now();
        quill::OpenStudentFile(st);
        quill::OpenFamilyFile(st);
        const quill::MasterAR m = quill::CollectMasterAR(st, false);
        const std::vector<std::string> lst1 = quill::MasterARDisplayLines(m);
        lines = lst1.size();
        shown = std::min(shown, Ms(a, Clock::now()));
        a = Clock::now();
        quill::OpenStudentFile(st);
        quill::OpenFamilyFile(st);
        const std::string text = quill::MasterARFileText(st, quill::CollectMasterAR(st, true));
        std::ofstream out(location / "MasterARList.txt", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        filed = std::min(filed, Ms(a, Clock::now()));
    }

    // Of the fresh runs: opening the two files alone (one read each, every record decoded).
    double opening = 1e9;
    for (int i = 0; i < Rounds; ++i) {
        auto a = Clock::now();
        quill::OpenStudentFile(st);
        quill::OpenFamilyFile(st);
        opening = std::min(opening, Ms(a, Clock::now()));
    }

    // What a second list of the same window costs: the decoded copies are current, nothing is read.
    double again = 1e9;
    for (int i = 0; i < Rounds; ++i) {
        auto a = Clock::now();
        const std::string text = quill::MasterARFileText(st, quill::CollectMasterAR(st, true));
        std::ofstream out(location / "MasterARList.txt", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        again = std::min(again, Ms(a, Clock::now()));
    }

    std::printf("raw pass (read both files, write %zu bytes): %8.2f ms\n", listText.size(), raw);
    std::printf("master AR list shown (%zu lines):           %8.2f ms  (%.1fx)\n", lines, shown, shown / raw);
    std::printf("master AR list written to its file:         %8.2f ms  (%.1fx)\n", filed, filed / raw);
    std::printf("the file again, the records already loaded: %8.2f ms  (%.1fx)\n", again, again / raw);
    std::printf("of the fresh runs: opening both files alone:  %8.2f ms\n", opening);
    std::error_code ec;
    if (argc <= 1) fs::remove_all(root, ec);
    return 0;
}
