// Benchmark (not a test): the new year's balance transfer of a maximal school, through the
// program's own passes (the old year's balances noted, then carried into the new year: each
// account's new-year ledger file looked up and written, the account file rewritten once), for
// students and then families, beside a raw pass over the same bytes: both old files read, both
// new files read and written back flushed, and one ledger file created and written per carried
// account. Run at a quarter of the school and at the whole, to show it grows linearly.
//   bench_balance_transfer
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "MaximalLocation.h"
#include "books/ChargeRecord.h"
#include "newyear/BalanceTransfer.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

// The old year: every student of no family and every family owes; the new year: the same
// accounts with nothing posted.
void BuildYears(const fs::path& oldLoc, const fs::path& newLoc, int students, int families) {
    fs::create_directories(oldLoc);
    fs::create_directories(newLoc);
    std::vector<std::string> st, fm, stNew, fmNew;
    for (int s = 1; s <= students; ++s) {
        StudentRecord r;
        r.Number = static_cast<std::int16_t>(s);
        r.Name = "Student, Number " + std::to_string(s);
        r.CategoryStatus.fill('V');
        r.FamilyNo = static_cast<std::int16_t>(s <= families * 5 ? (s - 1) / 5 + 1 : 0);
        stNew.push_back(r.encode());
        if (r.FamilyNo == 0) {
            r.CategoryBalances[1] = Money::fromWhole(40 + s % 50);
            r.CategoryStatus[1] = '+';
        }
        st.push_back(r.encode());
    }
    for (int f = 1; f <= families; ++f) {
        FamilyRecord r;
        r.Number = static_cast<std::int16_t>(f);
        r.Name = "Family " + std::to_string(f);
        r.FamilyFlags = "0000000";
        r.CategoryStatus.fill('V');
        fmNew.push_back(r.encode());
        r.CategoryBalances[1] = Money::fromWhole(90 + f % 50);
        r.CategoryStatus[1] = '+';
        fm.push_back(r.encode());
    }
    RecordFile::rebuild(oldLoc / "STUDENTS.DAT", StudentRecord::Length, st);
    RecordFile::rebuild(oldLoc / "FAMILY.DAT", FamilyRecord::Length, fm);
    RecordFile::rebuild(newLoc / "STUDENTS.DAT", StudentRecord::Length, stNew);
    RecordFile::rebuild(newLoc / "FAMILY.DAT", FamilyRecord::Length, fmNew);
}

struct Result {
    double run = 0, raw = 0;
    long carried = 0;
};

Result Once(const fs::path& root, int students, int families) {
    const fs::path oldLoc = root / "2025-26" / "STUDIO1", newLoc = root / "2026-27" / "STUDIO1";
    fs::remove_all(root);
    BuildYears(oldLoc, newLoc, students, families);
    ::sync();
    Result r;
    r.run = Millis([&] {
        for (AccountKind kind : {AccountKind::Student, AccountKind::Family}) {
            std::vector<NotedBalance> noted;
            NoteBalances(oldLoc, kind, noted);
            CarryResult result;
            CarryBalances(newLoc, kind, noted, 3, DateTime::fromYmd(2026, 9, 1), result);
            r.carried += result.Carried;
        }
    });
    // The raw pass over a fresh new year: the same reads, writes and ledger files.
    fs::remove_all(root);
    BuildYears(oldLoc, newLoc, students, families);
    ::sync();
    const std::string ledger(ChargeRecord::Length, 'x');
    r.raw = Millis([&] {
        RawRead(oldLoc / "STUDENTS.DAT");
        RawRead(oldLoc / "FAMILY.DAT");
        for (const char* f : {"STUDENTS.DAT", "FAMILY.DAT"}) {
            const std::string bytes = RawRead(newLoc / f);
            RawWriteInPlace(newLoc / f, bytes, true);
        }
        for (long k = 1; k <= r.carried; ++k)
            AppendToFile(newLoc / ("L" + std::to_string(k) + ".DAT"), ledger);
    });
    return r;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("quill_bench_bt_" + std::to_string(::getpid()));
    std::printf("new-year balance transfer, students then families (best of 3), ms:\n\n");
    std::printf("  %-28s %9s %9s %9s %8s %14s\n", "school", "accounts", "transfer", "raw", "ratio", "ms per 1,000");
    double perAccount[2] = {0, 0};
    int at = 0;
    for (int quarter : {1, 4}) {
        const int students = kStudents * quarter / 4, families = kFamilies * quarter / 4;
        Result best;
        best.run = 1e300;
        for (int i = 0; i < 3; ++i) {
            Result r = Once(root, students, families);
            if (r.run < best.run) best = r;
        }
        std::printf("  %-28s %9ld %9.1f %9.1f %7.1fx %14.2f\n", quarter == 4 ? "maximal (32,000 / 5,000)" : "a quarter",
                    best.carried, best.run, best.raw, best.run / best.raw, best.run * 1000 / best.carried);
        perAccount[at++] = best.run / best.carried;
    }
    std::printf("\n  growth from a quarter to the whole: %.2fx per account (1.00 = linear)\n", perAccount[1] / perAccount[0]);
    fs::remove_all(root);
    return 0;
}
