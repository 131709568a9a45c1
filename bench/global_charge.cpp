// Times a global charge (a fixed category to every non-family student and family) over a
// location of many accounts, beside a raw pass over the same bytes: both files read once, one
// ledger record appended per account and its account record written, with and without the
// synced note each posting makes so that a stop cannot part a ledger from its balance.
// Run by hand:
//   build/bench/bench_global_charge [students] [families]
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "books/ChargeRecord.h"
#include "posting/GlobalCharges.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"
#include "books/StudentRecord.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Empties the folder before filling it, so a call discards whatever an earlier pass appended or
// wrote there. main relies on this to give each timed pass the same starting files.
void BuildLocation(const fs::path& loc, int students, int families) {
    fs::remove_all(loc);
    fs::create_directories(loc);
    std::vector<std::string> s, f;
    for (int n = 1; n <= students; ++n) {
        StudentRecord r;
        // Number is 16 bits wide, so it matches the record's place in the file only for counts up
        // to 32,767. The same limit holds for families.
        r.Number = static_cast<std::int16_t>(n);
        r.Name = "Student, No " + std::to_string(n);
        r.StudentCodes = "%";
        r.CategoryStatus.fill('V');
        s.push_back(r.encode());
    }
    for (int n = 1; n <= families; ++n) {
        FamilyRecord r;
        r.Number = static_cast<std::int16_t>(n);
        r.Name = "Family, No " + std::to_string(n);
        r.FamilyFlags = "0000000";
        r.CategoryStatus.fill('V');
        f.push_back(r.encode());
    }
    // Every account has its ledger already (one earlier charge), as in a location in use.
    const std::string one(ChargeRecord::Length, 'x');
    // Ledger names count from 1, as record numbers do, and Raw rebuilds the same names from a
    // record's position. Each stream is a temporary, closed before the next file is made.
    for (int n = 1; n <= students; ++n) std::ofstream(loc / ("ST" + std::to_string(n) + ".DAT"), std::ios::binary) << one;
    for (int n = 1; n <= families; ++n) std::ofstream(loc / ("FM" + std::to_string(n) + ".DAT"), std::ios::binary) << one;
    RecordFile::rebuild(loc / "STUDENTS.DAT", StudentRecord::Length, s);
    RecordFile::rebuild(loc / "FAMILY.DAT", FamilyRecord::Length, f);
    IncomeCategories c = IncomeCategories::NewYear();
    // Category 3 is given a label and a kind because main chooses it for the charge, and Raw's
    // record carries the same category.
    c.Labels[3] = CategoryLabel(3, "Recital");
    c.Kinds[3] = "45";
    c.write(loc);
}

// Returns the milliseconds for one full pass over both account files. It leaves every ledger one
// record longer, so the location has to be rebuilt before the next timing.
double Raw(const fs::path& loc, bool note) {
    const auto t0 = std::chrono::steady_clock::now();
    ChargeRecord rec;
    rec.ChargeDate = DateTime::fromYmd(2026, 9, 14);
    rec.Category = 3;
    rec.Amount = Money::fromWhole(45);
    rec.Description = std::string(16, ' ');
    const std::string bytes = rec.encode();
    for (auto [name, len, prefix] : {std::tuple{"STUDENTS.DAT", StudentRecord::Length, "ST"},
                                     std::tuple{"FAMILY.DAT", FamilyRecord::Length, "FM"}}) {
        RecordFile file(loc / name, len);
        file.open();
        // The whole file is held in memory, and each account is later written back from this copy
        // with its bytes unchanged.
        const std::string all = file.readAllBytes();
        // Steps one record at a time and stops before a partial record at the end. The record
        // number is i / len + 1: at i = 2 * len it is 3, so the ledger is ST3.DAT or FM3.DAT.
        for (std::size_t i = 0; i + len <= all.size(); i += len) {
            // The note is on disk before the ledger grows and goes only after the account is
            // written, so it spans both writes of a posting.
            if (note) WriteFileAtomic(loc / "raw.jnl", std::string(300, 'n'));
            RecordFile l(loc / (std::string(prefix) + std::to_string(i / len + 1) + ".DAT"), ChargeRecord::Length);
            l.open();
            l.append(bytes);
            l.close();
            file.write(static_cast<std::int64_t>(i / len + 1), all.substr(i, len));
            if (note) fs::remove(loc / "raw.jnl");
        }
    }
    return Ms(std::chrono::steady_clock::now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A maximal location's billed accounts by default: 19,500 students and 5,000 families.
    const int students = argc > 1 ? std::atoi(argv[1]) : 19500;
    // atoi gives 0 for text that is not a number, which builds a location without families.
    const int families = argc > 2 ? std::atoi(argv[2]) : 5000;
    QtPlatform real;
    SilentUi ui;
    SetClock clock;
    Platform pf{ui, real.printer, real.clipboard, clock, real.shell, real.files, real.serial, real.mail};
    std::string tmpl = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path root = tmpl;
    const fs::path loc = root / "2026-27" / "STUDIO1";

    BuildLocation(loc, students, families);
    const double rawFirst = Raw(loc, false);
    // The raw pass has just added a second record to each ledger, so the charge needs a fresh
    // location. The files are opened below only after this, since the rebuild deletes the folder.
    BuildLocation(loc, students, families);
    RunState rs(pf);
    rs.ProgramFolder = rs.DataRoot = root;
    rs.LocationFolder = loc;
    rs.IncomeDate = "9/14/2026";
    OpenStudentFile(rs);
    OpenFamilyFile(rs);
    GlobalCharges g(rs);
    g.setMode(GlobalMode::All);
    RunDialogue(g.chooseCategory(3), ui);
    GlobalBoxes b{};
    b[BoxStudents] = b[BoxFamilies] = b[BoxNeverPosted] = true;
    // The clock starts after the files are open and the category is chosen, so only ok() and its
    // dialogue are timed.
    auto t0 = std::chrono::steady_clock::now();
    GlobalChargeResult r = RunDialogue(g.ok(b), ui);
    const double run = Ms(std::chrono::steady_clock::now() - t0);

    BuildLocation(loc, students, families);
    const double raw = Raw(loc, false);
    BuildLocation(loc, students, families);
    const double rawNote = Raw(loc, true);
    std::printf("A global charge to %d students and %d families (%ld postings), ms\n\n", students, families, r.Postings);
    std::printf("  %-52s %10.1f\n", "the global charge", run);
    std::printf("  %-52s %10.1f\n", "raw: one pass, one append and one write each", std::min(raw, rawFirst));
    std::printf("  %-52s %10.1f\n", "raw: the same with a synced note each", rawNote);
    // The baseline is the faster of the two passes without notes, one run before the charge and
    // one after. With 3,000 ms against 1,500 and 1,000 the ratio is 3.0x.
    std::printf("  %-52s %9.1fx\n", "ratio to the raw pass without notes", run / std::min(raw, rawFirst));
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
