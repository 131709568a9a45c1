// Benchmark (not a test): the income ledger of a large year (150,000 transactions over 32,000
// students and 5,000 families) read and decoded once with every payer's columns, a heading
// click over the whole file, the clipboard text and the text export, a monthly audit with its
// summary sums, year-to-date figures and deposit slip, and the income analysis, beside one raw
// read of TRANS.DAT.
//   bench_income_ledger [folder]   (default: a fresh folder under the system temp folder)
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <unistd.h>

#include "BenchKit.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "records/RecordFiles.h"
#include "reports/IncomeAnalysis.h"
#include "reports/IncomeAudit.h"
#include "reports/IncomeLedger.h"

namespace fs = std::filesystem;

namespace {

constexpr int Students = 32000;
constexpr int Families = 5000;
constexpr int Transactions = 150000;

void MakeYear(const fs::path& location) {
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
    raws.clear();
    for (int i = 1; i <= Transactions; ++i) {
        quill::TransactionRecord t;
        t.PostingDate = quill::DateTime::fromYmd(2026, 9, 1).addDays(i % 300);
        t.Account = static_cast<std::int16_t>(i % 7 == 0 ? -(i % Families + 1) : i % 11 == 0 ? 0 : i % Students + 1);
        t.Category = static_cast<std::int16_t>(i % 20 + 1);
        t.Amount = quill::Money::fromCents(1000 + i % 9000);
        t.TotalPaid = t.Amount;
        t.Reference = "Check " + std::to_string(i % 9999);
        t.Memo = "Memo";
        t.Method = static_cast<std::int16_t>(i % 8);
        raws.push_back(t.encode());
    }
    quill::RecordFile::rebuild(location / "TRANS.DAT", quill::TransactionRecord::Length, raws);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quill::bench;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("quill_bench_inc_" + std::to_string(::getpid()));
    const fs::path location = root / "2026-27" / "STUDIO1";
    MakeYear(location);

    quill::QtPlatform real;
    quill::RunState st(real);
    st.DataRoot = root;
    st.LocationFolder = location;
    st.AccessLevel = 2;
    quill::OpenStudentFile(st);
    quill::OpenFamilyFile(st);

    const double raw = Millis([&] { RawRead(location / "TRANS.DAT"); });
    quill::IncomeLedger ledger;
    const double load = Millis([&] { ledger = quill::IncomeLedger::load(st); });
    std::vector<long> rows(static_cast<std::size_t>(ledger.count()));
    std::iota(rows.begin(), rows.end(), 1L);
    const double sort = Millis([&] { quill::SortRowsByColumn(ledger, rows, quill::ColName); });
    std::size_t bytes = 0;
    const double clip = Millis([&] { bytes = ledger.masterClipboardText().size(); });
    const double file = Millis([&] { quill::WriteIncomeTextFile(ledger, location, 1); });
    std::printf("income ledger, %ld transactions: raw read %.1f ms; read+decode+payers %.1f ms; sort by name %.1f ms; "
                "clipboard text %.1f ms (%zu bytes); text file %.1f ms\n",
                ledger.count(), raw, load, sort, clip, bytes, file);
    std::size_t taken = 0;
    const double audit = Millis([&] {
        const quill::AuditRequest month{quill::AuditKind::Monthly, "10", 0, 0};
        taken = quill::MakeAuditPrintout(st, ledger, month, true, true).lines.size();
    });
    std::size_t days = 0;
    const double daily = Millis([&] {
        days = quill::AuditRows(ledger, {quill::AuditKind::Daily, "10/15/2026", 0, 0}).size();
    });
    quill::Money grand;
    const double analysis = Millis([&] { grand = quill::AnalyseIncome(ledger).grandNet(); });
    std::printf("monthly audit with year-to-date and slip %.1f ms (%zu lines); daily audit rows %.1f ms (%zu); "
                "income analysis %.1f ms (net %s)\n",
                audit, taken, daily, days, analysis, quill::FormatMoney(grand, "#,##0.00").c_str());
    if (argc <= 1) fs::remove_all(root);
    return 0;
}
