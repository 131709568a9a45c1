// Benchmark (not a test): the income ledger window of a large year over 32,000 students and
// 5,000 families, opened as the program opens it (the window built and shown, TRANS.DAT read
// once, the master ledger's first sixth put in its grid and drawn) at 100,000 and at 1,000,000
// transactions, beside one raw read of TRANS.DAT into fresh memory; the memory the open window
// holds beyond the file's own bytes, and the time the window takes to close. Then, on the ledger
// held, a heading click over the whole file, the clipboard text, the text export, a monthly
// audit with its sums and slip, and the income analysis.
//   bench_income_ledger   (in a fresh folder under the system temp folder)
#include <QApplication>
#include <QWidget>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <unistd.h>

#include "BenchKit.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "records/RecordFiles.h"
#include "reports/IncomeAnalysis.h"
#include "reports/IncomeAudit.h"
#include "reports/IncomeLedger.h"
#include "reports/windows/frmAuditLedgers.h"

namespace fs = std::filesystem;

namespace {

constexpr int Students = 32000;
constexpr int Families = 5000;

void MakeAccounts(const fs::path& location) {
    fs::create_directories(location);
    std::vector<std::string> raws;
    for (int i = 1; i <= Students; ++i) {
        quill::StudentRecord s;
        s.Number = static_cast<std::int16_t>(i);
        s.Name = "Student" + std::to_string(i) + ", Test";
        s.StudentCodes = "%";
        s.CategoryStatus.fill('V');
        raws.push_back(s.encode());
    }
    quill::RecordFile::rebuild(location / "STUDENTS.DAT", quill::StudentRecord::Length, raws);
    raws.clear();
    for (int i = 1; i <= Families; ++i) {
        quill::FamilyRecord f;
        f.Number = static_cast<std::int16_t>(i);
        f.Name = "Family" + std::to_string(i);
        f.CategoryStatus.fill('V');
        f.FamilyFlags = "0000000";
        raws.push_back(f.encode());
    }
    quill::RecordFile::rebuild(location / "FAMILY.DAT", quill::FamilyRecord::Length, raws);
}

// TRANS.DAT of n transactions, written in slices.
void MakeTransactions(const fs::path& location, long n) {
    const fs::path file = location / "TRANS.DAT";
    fs::remove(file);
    std::string slice;
    for (long i = 1; i <= n; ++i) {
        quill::TransactionRecord t;
        t.PostingDate = quill::DateTime::fromYmd(2026, 9, 1).addDays(static_cast<int>(i % 300));
        t.Account = static_cast<std::int16_t>(i % 7 == 0 ? -(i % Families + 1) : i % 11 == 0 ? 0 : i % Students + 1);
        t.Category = static_cast<std::int16_t>(i % 20 + 1);
        t.Amount = quill::Money::fromCents(1000 + i % 9000);
        t.TotalPaid = t.Amount;
        t.Reference = "Check " + std::to_string(i % 9999);
        t.Memo = "Memo";
        t.Method = static_cast<std::int16_t>(i % 8);
        slice += t.encode();
        if (slice.size() >= (1u << 22) || i == n) {
            quill::AppendToFile(file, slice);
            slice.clear();
        }
    }
}

void Settle() {
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
}

struct Opened {
    double open = 0, close = 0;
    long beyondKb = 0, peakBeyondKb = 0;
    long shown = 0;
};

// The window opened as the program opens it, drawn, then closed.
Opened OpenWindow(quill::RunState& st, std::uintmax_t fileBytes) {
    Opened o;
    Settle();
    ::malloc_trim(0);   // memory freed before is given back, so that what the window takes shows
    const long before = quill::bench::ResidentKb();
    quill::bench::ResetPeakMemory();
    const long peakBase = quill::bench::PeakKb();
    QWidget* w = nullptr;
    o.open = quill::bench::Millis([&] {
        quill::OpenAuditLedgers(st);
        Settle();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmAuditLedgers") w = t;
    });
    const long fileKb = static_cast<long>(fileBytes / 1024);
    o.beyondKb = quill::bench::ResidentKb() - before - fileKb;
    o.peakBeyondKb = quill::bench::PeakKb() - std::max(peakBase, before) - fileKb;
    o.shown = st.TransCount;
    o.close = quill::bench::Millis([&] {
        if (w) {
            w->close();
            delete w;
        }
        Settle();
    });
    return o;
}

// One size in a process of its own, so that its memory figures start clean.
int RunSize(quill::RunState& st, const fs::path& location, long n) {
    using namespace quill::bench;
    MakeTransactions(location, n);
    const fs::path trans = location / "TRANS.DAT";
    const std::uintmax_t bytes = fs::file_size(trans);
    const double raw = BestOf(5, [&] { RawReadFresh(trans); });
    const Opened first = OpenWindow(st, bytes);
    Opened best = first;
    for (int i = 0; i < 5; ++i) {
        Opened o = OpenWindow(st, bytes);
        if (o.open < best.open) best = o;
    }
    MakeTransactions(location, 2);
    double empty = 1e300;
    for (int i = 0; i < 5; ++i) empty = std::min(empty, OpenWindow(st, 2 * quill::TransactionRecord::Length).open);
    std::printf("%12ld %9.1f %9.1f %7.1fx %11.1f %8.1fx %10.1f %10.1f %9.1f\n", n, best.open, raw, best.open / raw,
                best.open - empty, (best.open - empty) / raw, first.beyondKb / 1024.0, first.peakBeyondKb / 1024.0,
                best.close);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quill::bench;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 1 && std::string(argv[1]) != "--size") {
        std::fprintf(stderr, "usage: bench_income_ledger\n");
        return 2;
    }
    if (argc == 1) {
        // Each size in a process of its own, then the menus over the large file in this one.
        std::printf("income ledger window opened as the program opens it (built, TRANS.DAT read, first sixth in the\n"
                    "grid, drawn), best of 5, beside one raw read of TRANS.DAT into fresh memory; 'size part' is the\n"
                    "open less the same window's open over a file of 2 transactions; memory is the first open's:\n");
        std::printf("%12s %9s %9s %8s %11s %9s %10s %10s %9s\n", "transactions", "open ms", "raw ms", "ratio",
                    "size part", "ratio", "held MB", "peak MB", "close ms");
        std::fflush(stdout);
        for (const char* n : {"100000", "1000000"}) {
            const std::string cmd = std::string("\"") + argv[0] + "\" --size " + n + " 2>/dev/null";
            if (std::system(cmd.c_str()) != 0) return 1;
        }
        std::printf("(held/peak MB: memory the open window holds, and its peak while opening, beyond the file's bytes)\n");
    }
    QApplication app(argc, argv);
    fs::path root = fs::temp_directory_path() / ("quill_bench_inc_" + std::to_string(::getpid()));
    const fs::path location = root / "2026-27" / "STUDIO1";
    MakeAccounts(location);

    quill::QtPlatform real;
    quill::RunState st(real);
    st.DataRoot = root;
    st.LocationFolder = location;
    st.ActiveYear = "2026-27";
    st.AccessLevel = 2;
    st.CallerKind = "M";
    quill::OpenStudentFile(st);
    quill::OpenFamilyFile(st);
    if (argc > 2) {
        const int rc = RunSize(st, location, std::atol(argv[2]));
        fs::remove_all(root);
        return rc;
    }

    // The ledger held (1,000,000 transactions): what the menus do with it.
    MakeTransactions(location, 1000000);
    const double raw = BestOf(3, [&] { RawReadFresh(location / "TRANS.DAT"); });
    quill::IncomeLedger ledger;
    const double load = Millis([&] { ledger = quill::IncomeLedger::load(st); });
    std::vector<long> rows(static_cast<std::size_t>(ledger.count()));
    std::iota(rows.begin(), rows.end(), 1L);
    const double sort = Millis([&] { quill::SortRowsByColumn(ledger, rows, quill::ColName); });
    std::size_t clipBytes = 0;
    const double clip = Millis([&] { clipBytes = ledger.masterClipboardText().size(); });
    const double file = Millis([&] { quill::WriteIncomeTextFile(ledger, location, 1); });
    std::printf("ledger of %ld: raw read %.1f ms; read %.1f ms; sort by name %.1f ms; clipboard text %.1f ms (%zu bytes); "
                "text file %.1f ms\n",
                ledger.count(), raw, load, sort, clip, clipBytes, file);
    std::size_t taken = 0;
    const double audit = Millis([&] {
        const quill::AuditRequest month{quill::AuditKind::Monthly, "10", 0, 0};
        taken = quill::MakeAuditPrintout(st, ledger, month, true, true).lines.size();
    });
    quill::Money grand;
    const double analysis = Millis([&] { grand = quill::AnalyseIncome(ledger).grandNet(); });
    std::printf("monthly audit lines with year-to-date and slip %.1f ms (%zu lines); income analysis %.1f ms "
                "(%.1fx raw; net %s)\n",
                audit, taken, analysis, analysis / raw, quill::FormatMoney(grand, "#,##0.00").c_str());
    fs::remove_all(root);
    return 0;
}
