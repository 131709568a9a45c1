// Times a cash payment posted through the payment controller (the window's own path: opening
// TRANS.DAT, the allocation, the record appended and the account saved) into a location whose
// TRANS.DAT is empty and into one that holds 1,000,000 transactions, beside a raw append of one
// transaction and one write of the account record. Run by hand:
//   build/bench/bench_posting_payment
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "platform/qt/QtPlatform.h"
#include "posting/IncomeCategories.h"
#include "posting/PaymentEntry.h"
#include "books/TransactionRecord.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "books/StudentRecord.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

constexpr int kPayments = 200;
constexpr long kTransactions = 1'000'000;

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BuildLocation(const fs::path& loc, long transactions) {
    fs::create_directories(loc);
    std::vector<std::string> students;
    for (int n = 1; n <= 100; ++n) {
        StudentRecord s;
        s.Number = static_cast<std::int16_t>(n);
        s.Name = "Student, No " + std::to_string(n);
        s.StudentCodes = "%";
        s.CategoryStatus.fill('V');
        s.CategoryStatus[0] = ' ';
        s.CategoryBalances[2] = Money::fromWhole(5000);
        s.CategoryStatus[2] = '+';
        students.push_back(s.encode());
    }
    RecordFile::rebuild(loc / "STUDENTS.DAT", StudentRecord::Length, students);
    IncomeCategories c = IncomeCategories::NewYear();
    c.Labels[2] = CategoryLabel(2, "Costume");
    c.write(loc);
    // The transactions, written in large blocks.
    std::ofstream out(loc / "TRANS.DAT", std::ios::binary | std::ios::trunc);
    TransactionRecord t;
    t.PostingDate = DateTime::fromYmd(2026, 9, 1);
    t.Reference = std::string(16, ' ');
    t.Memo = std::string(12, ' ');
    t.Category = 2;
    t.Amount = t.TotalPaid = Money::fromWhole(10);
    std::string block;
    for (long k = 0; k < transactions; ++k) {
        t.Account = static_cast<std::int16_t>(k % 100 + 1);
        block += t.encode();
        if (block.size() > (8u << 20)) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void ShowStudent(RunState& rs, long recNo) {
    auto rec = ReadStudent(rs, recNo).value();
    auto& r = Records(rs);
    r.CurrentStudent = rec;
    r.StudentNumber = rec.Number;
    r.StudentRecNo = recNo;
    r.StudentBalances = rec.CategoryBalances;
    r.StudentStatus = rec.CategoryStatus;
    r.StudentClasses = rec.ClassSlots;
    rs.CallerKind = "S";
}

// Milliseconds per payment: a new payment window's controller each time, a cash total of 10.00
// allocated whole to category 2 of student 2.
double TimePayments(Platform& pf, const fs::path& root, const fs::path& loc, long* transAfter) {
    RunState rs(pf);
    rs.ProgramFolder = rs.DataRoot = root;
    rs.LocationFolder = loc;
    rs.IncomeDate = "9/14/2026";
    OpenStudentFile(rs);
    ShowStudent(rs, 2);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kPayments; ++i) {
        PaymentEntry p(rs, ShownAccount(rs));
        p.chooseMethod(PayMethod::Cash);
        RunDialogue(p.changeTotal("10"), rs.ui());
        RunDialogue(p.leaveTotal(), rs.ui());
        if (RunDialogue(p.save(2, Money::fromWhole(10), ""), rs.ui()) != AllocationOutcome::Recorded)
            std::printf("payment %d not recorded\n", i);
    }
    const double ms = Ms(std::chrono::steady_clock::now() - t0) / kPayments;
    *transAfter = rs.TransCount;
    return ms;
}

// One transaction appended and one account record written, each through its own open file;
// with `note`, first the small note a posting writes (through a temporary file, synced to the
// disk) and removes after, as a posting does so that a stop cannot part record and balance.
double RawPosting(const fs::path& loc, bool note) {
    const std::string trans(TransactionRecord::Length, 'x');
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kPayments; ++i) {
        if (note) WriteFileAtomic(loc / "raw.jnl", std::string(800, 'n'));
        RecordFile t(loc / "TRANS.DAT", TransactionRecord::Length);
        t.open();
        t.append(trans);
        t.close();
        RecordFile s(loc / "STUDENTS.DAT", StudentRecord::Length);
        s.open();
        auto rec = s.read(3);
        s.write(3, *rec);
        s.close();
        if (note) fs::remove(loc / "raw.jnl");
    }
    return Ms(std::chrono::steady_clock::now() - t0) / kPayments;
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
    const fs::path empty = root / "2026-27" / "STUDIO1";
    const fs::path full = root / "2026-27" / "STUDIO2";
    BuildLocation(empty, 0);
    BuildLocation(full, kTransactions);

    std::printf("A cash payment posted through the payment window's controller, %d times (ms per payment)\n\n",
                kPayments);
    long afterEmpty = 0, afterFull = 0;
    const double e = TimePayments(pf, root, empty, &afterEmpty);
    const double f = TimePayments(pf, root, full, &afterFull);
    std::printf("  %-52s %8.3f   (TRANS.DAT ends at %ld)\n", "into an empty TRANS.DAT", e, afterEmpty);
    std::printf("  %-52s %8.3f   (TRANS.DAT ends at %ld)\n", "into a TRANS.DAT of 1,000,000 transactions", f, afterFull);
    std::printf("  %-52s %8.3f\n", "raw: one transaction appended, one account written", RawPosting(full, false));
    std::printf("  %-52s %8.3f\n", "raw: the same after a synced note", RawPosting(full, true));

    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
