// Benchmark (not a test): the printed runs of a maximal location (32,000 students, 5,000
// families, 520 classes) through the program's own printer layer with no printer, so each run
// is one PDF: the statement run of every account owing, the tax receipts of every account,
// the monthly audit over 100,000 and 1,000,000 transactions, and the master AR list. Each is
// timed beside a raw pass measured in the same run: one sequential read of the record files the
// run reads and one sequential write of as many bytes as its PDF holds (the same pages' bytes);
// the statement run, which writes the accounts back, also a flushed write of their files' bytes.
//   bench_printed_runs [statements|receipts|ar|audit]... [--rounds=N] [--keep=DIR]   (all by
//   default; in a fresh folder under the system temp folder; each run and its raw pass N times,
//   the fastest of each kept; --keep copies each run's PDF into DIR, named by the run, to compare
//   the pages of two builds)
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "BenchKit.h"
#include "MaximalLocation.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "books/TransactionRecord.h"
#include "core/windows/SharedWindows.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtPrinter.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"
#include "reports/IncomeAudit.h"
#include "reports/IncomeLedger.h"
#include "reports/TaxReceiptRun.h"
#include "statements/ARLists.h"
#include "statements/ARWindow.h"
#include "statements/StatementRuns.h"
#include "support/FakeServices.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

// Every account owes tuition (some a costume too); a tenth is in credit.
void Owe(std::array<Money, 21>& bal, std::array<char, 21>& status, int i) {
    const auto set = [&](int cat, long cents) {
        bal[static_cast<std::size_t>(cat)] = Money::fromCents(cents);
        status[static_cast<std::size_t>(cat)] = cents > 0 ? '+' : cents < 0 ? '-' : 'Z';
    };
    set(1, i % 10 == 0 ? -2500 : 4500 + 500 * (i % 20));
    if (i % 3 == 0) set(2, 3500);
}

void GiveBalances(const fs::path& loc) {
    auto students = ReadAllRecords<StudentRecord>(loc / "STUDENTS.DAT");
    std::vector<std::string> raws;
    int i = 0;
    for (StudentRecord& s : students) {
        s.Guardian = "Parent of " + std::to_string(++i);
        s.Street = std::to_string(100 + i % 900) + " Juniper Place";
        s.City = "Maple Grove";
        s.State = "OH";
        s.PostalCode = "44101";
        s.Phone1 = "555-100-2000";
        Owe(s.CategoryBalances, s.CategoryStatus, i);
        raws.push_back(s.encode());
    }
    RecordFile::rebuild(loc / "STUDENTS.DAT", StudentRecord::Length, raws);
    raws.clear();
    auto families = ReadAllRecords<FamilyRecord>(loc / "FAMILY.DAT");
    for (FamilyRecord& f : families) {
        f.MailingName = "Mr. and Mrs. " + std::string(f.Name);
        f.Street = std::to_string(100 + ++i % 900) + " Elm Street";
        f.City = "Maple Grove";
        f.State = "OH";
        f.PostalCode = "44101";
        Owe(f.CategoryBalances, f.CategoryStatus, i);
        raws.push_back(f.encode());
    }
    RecordFile::rebuild(loc / "FAMILY.DAT", FamilyRecord::Length, raws);
    IncomeCategories cats = IncomeCategories::NewYear();
    cats.Labels[1] = CategoryLabel(1, "TUITION");
    cats.Labels[2] = CategoryLabel(2, "COSTUMES");
    cats.Labels[3] = CategoryLabel(3, "RECITAL");
    cats.write(loc);
}

// TRANS.DAT of n transactions over September 2026 to June 2027, written in slices.
void MakeTransactions(const fs::path& loc, long n) {
    const fs::path file = loc / "TRANS.DAT";
    fs::remove(file);
    std::string slice;
    for (long i = 1; i <= n; ++i) {
        TransactionRecord t;
        t.PostingDate = DateTime::fromYmd(2026, 9, 1).addDays(static_cast<int>(i % 300));
        t.Account = static_cast<std::int16_t>(i % 7 == 0 ? -(i % kFamilies + 1) : i % 11 == 0 ? 0 : i % kStudents + 1);
        t.Category = static_cast<std::int16_t>(i % 3 + 1);
        t.Amount = Money::fromCents(1000 + i % 9000);
        t.TotalPaid = t.Amount;
        t.Reference = "Check " + std::to_string(i % 9999);
        t.Memo = "Memo";
        t.Method = static_cast<std::int16_t>(i % 8);
        slice += t.encode();
        if (slice.size() >= (1u << 22) || i == n) {
            AppendToFile(file, slice);
            slice.clear();
        }
    }
}

fs::path keepFolder;   // --keep: where the runs' PDFs are copied to

// The PDFs a run wrote into the printouts folder (then removed, or kept as `name`), and their bytes.
std::uintmax_t TakePdfs(const fs::path& folder, int* count = nullptr, const std::string& name = {}) {
    std::uintmax_t bytes = 0;
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        bytes += fs::file_size(e.path());
        ++n;
        if (!keepFolder.empty() && !name.empty())
            fs::copy_file(e.path(), keepFolder / (name + (n > 1 ? "-" + std::to_string(n) : "") + ".pdf"),
                          fs::copy_options::overwrite_existing, ec);
    }
    fs::remove_all(folder, ec);
    if (count) *count = n;
    return bytes;
}

// The raw pass: a read of each file, then one sequential write of `bytes` to a new file; and
// for a run that writes records back, a write of as many bytes as those files hold, flushed to
// disk as the program's write-back is.
double RawPass(const std::vector<fs::path>& reads, std::uintmax_t bytes, const fs::path& scratch,
               const std::vector<fs::path>& writtenBack = {}) {
    const std::string page(1 << 20, 'x');
    const auto write = [&](const fs::path& file, std::uintmax_t size, bool flush) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        for (std::uintmax_t left = size; left > 0;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, page.size()));
            if (::write(fd, page.data(), n) != static_cast<ssize_t>(n)) break;
            left -= n;
        }
        if (flush) ::fsync(fd);
        ::close(fd);
    };
    std::uintmax_t back = 0;
    for (const auto& f : writtenBack) back += fs::file_size(f);
    const double ms = Millis([&] {
        for (const auto& r : reads) RawRead(r);
        write(scratch, bytes, false);
        if (back > 0) write(fs::path(scratch).replace_extension(".dat"), back, true);
    });
    std::error_code ec;
    fs::remove(fs::path(scratch).replace_extension(".dat"), ec);
    return ms;
}

// The process's processor time (every thread's), ms: beside the wall time, what a run costs when
// the machine is busy and it waits for a core.
double CpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A run timed: wall and processor time, ms.
struct Timed {
    double wall = 0, cpu = 0;
};
template <class F>
Timed Time(F&& f) {
    const double c0 = CpuMillis();
    Timed t;
    t.wall = Millis(f);
    t.cpu = CpuMillis() - c0;
    return t;
}

int rounds = 1;   // --rounds

// A run timed `rounds` times (its PDFs taken after each) and its raw pass as often: the fastest
// of each, the PDF's bytes and files.
struct Measured {
    Timed run{1e300, 0};
    double raw = 1e300;
    std::uintmax_t bytes = 0;
    int files = 0;
};
template <class Run, class Raw>
Measured Measure(const fs::path& pdfs, const std::string& name, Run&& run, Raw&& raw) {
    Measured m;
    for (int r = 0; r < rounds; ++r) {
        const Timed t = Time(run);
        m.bytes = TakePdfs(pdfs, &m.files, name);
        if (t.wall < m.run.wall) m.run = t;
        m.raw = std::min(m.raw, raw(m.bytes));
    }
    return m;
}

struct Row {
    const char* what;
    Timed run;
    double raw;
    std::uintmax_t bytes;
    int files;
    std::string note;
};

void Print(const Row& r) {
    std::printf("%-44s %9.0f %8.0f %8.1f %8.1fx %9.1f %5d  %s\n", r.what, r.run.wall, r.run.cpu, r.raw, r.run.wall / r.raw,
                static_cast<double>(r.bytes) / (1 << 20), r.files, r.note.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::vector<std::string> runs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--rounds=", 0) == 0) {
            rounds = std::max(1, std::atoi(a.c_str() + 9));
        } else if (a.rfind("--keep=", 0) == 0) {
            keepFolder = a.substr(7);
            fs::create_directories(keepFolder);
        } else {
            runs.push_back(a);
        }
    }
    const auto want = [&](const char* run) {
        return runs.empty() || std::find(runs.begin(), runs.end(), run) != runs.end();
    };
    const fs::path root = fs::temp_directory_path() / ("quill_bench_print_" + std::to_string(::getpid()));
    const fs::path loc = root / "2026-27" / "STUDIO1";
    fs::create_directories(loc);
    BuildMaximalLocation(loc);
    GiveBalances(loc);
    MakeTransactions(loc, 100000);

    SilentUi ui;   // Yes to every question, OK to every box
    QtPrinter printer;
    printer.setPdfOnly(true);
    test::MemoryClipboard clipboard;
    SetClock clock;
    test::RecordingShell shell;
    QtFileSystem files;
    test::FakeSerialPort serial;
    test::FakeMail mail;
    Platform pf{ui, printer, clipboard, clock, shell, files, serial, mail};
    RunState st(pf);
    st.DataRoot = root;
    st.LocationFolder = loc;
    st.ActiveYear = "2026-27";
    st.ActiveLocation = 1;
    st.LocationNames[1] = "Main Studio";
    st.SchoolName = "Maximal Dance";
    st.AccessLevel = 2;
    InstallSharedWindows(st);   // PDFs to the location's "Printouts"
    st.setting(Setting::CopiesOrientationOff) = "1";
    InitPrinter(st);
    const fs::path pdfs = loc / "Printouts";
    const fs::path scratch = root / "raw.pdf";
    const std::vector<fs::path> accounts = {loc / "STUDENTS.DAT", loc / "FAMILY.DAT"};
    OpenStudentFile(st);
    OpenFamilyFile(st);

    std::printf("printed runs with no printer (one PDF a run), beside a raw pass in the same run: a read of the\n"
                "record files the run reads and one write of the PDF's bytes:\n");
    std::printf("%-44s %9s %8s %8s %9s %9s %5s\n", "run", "ms", "cpu ms", "raw ms", "ratio", "PDF MB", "files");

    if (want("statements")) {   // The statement run: every account with a balance due in the ticked categories.
        StatementRunSetup setup;
        setup.ARMode = "AS";
        setup.Students = setup.Families = true;
        for (int c : {1, 2, 3}) setup.Job.Ticked[static_cast<std::size_t>(c)] = true;
        setup.Job.takeCategories(IncomeCategories::read(loc));
        setup.Job.MessageLine1 = "Thank you!";
        st.PrintFont = "Courier New";
        st.PrintFontSize = 12;
        // The run writes the accounts back (their statement dates and amounts).
        const Measured m = Measure(
            pdfs, "statements", [&] { RunDialogue(RunStatements(st, setup), st.ui()); },
            [&](std::uintmax_t bytes) { return RawPass(accounts, bytes, scratch, accounts); });
        Print({"statement run, every account owing", m.run, m.raw, m.bytes, m.files, std::to_string(ui.boxes) + " boxes"});
    }
    if (want("receipts")) {   // Tax receipts: a page for each account paying for itself, calendar year 2026.
        TaxReceiptRun run(st);
        run.load();
        run.setHowManyYears("1");
        run.setWhatYear("2026");
        run.tick(1, true);
        run.ok();
        std::vector<fs::path> reads = accounts;
        reads.push_back(loc / "TRANS.DAT");
        const Measured m = Measure(
            pdfs, "receipts", [&] { run.printAllCurrentYear(); },
            [&](std::uintmax_t bytes) { return RawPass(reads, bytes, scratch); });
        Print({"tax receipts, every account (100,000 trans.)", m.run, m.raw, m.bytes, m.files, ""});
    }
    if (want("ar")) {   // The master AR list printed.
        LoadCategoryBoxes(st);
        for (int k : {1, 2, 3}) ARJobs(st).Ticked[static_cast<std::size_t>(k)] = true;
        ARView v;
        st.PrintFont = "Courier New";
        st.PrintFontSize = 10;
        const Measured m = Measure(
            pdfs, "ar",
            [&] {
                OpenStudentFile(st);
                OpenFamilyFile(st);
                RunDialogue(MasterARList(st, v, true), st.ui());
            },
            [&](std::uintmax_t bytes) { return RawPass(accounts, bytes, scratch); });
        Print({"master AR list", m.run, m.raw, m.bytes, m.files, ""});
    }
    for (long size : {100000L, 1000000L}) {   // The monthly audit of October, with its summary page.
        if (!want("audit")) break;
        if (size != 100000L) MakeTransactions(loc, size);
        st.PrintFont = "Courier New";
        st.PrintFontSize = 8;
        const AuditRequest october{AuditKind::Monthly, "10", 0, 0};
        const Measured m = Measure(
            pdfs, "audit" + std::to_string(size),
            [&] {
                const IncomeLedger ledger = IncomeLedger::load(st);
                PrintAudit(st, ledger, october);
            },
            [&](std::uintmax_t bytes) { return RawPass({loc / "TRANS.DAT"}, bytes, scratch); });
        const std::string what = "monthly audit, " + std::to_string(size) + " transactions";
        Print({what.c_str(), m.run, m.raw, m.bytes, m.files, ""});
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
