// Benchmark (not a test): the Student Record Display and the payment window on a maximal
// location (32,000 students, 5,000 families, 520 classes, a ledger file for each of 24,500
// accounts), as the program opens and works them: the display opened as the main window opens
// it (the student file read, the name list built, the first student shown, drawn), the payment
// window opened from the display's button, and a cash payment saved through the window's "Save"
// (the pending-posting note synced to the disk, the transaction appended, the account written),
// with TRANS.DAT holding 100,000 and then 1,000,000 transactions. Beside them in the same run:
// a raw read of the student file into fresh memory, and a raw posting (the synced note, one
// transaction appended, one account record written).
//   bench_record_windows
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "MaximalLocation.h"
#include "app/ProgramWindows.h"
#include "books/ChargeRecord.h"
#include "books/LedgerFiles.h"
#include "core/RunState.h"
#include "books/TransactionRecord.h"
#include "platform/qt/QtPlatform.h"
#include "posting/IncomeCategories.h"
#include "records/AccountDisplay.h"
#include "records/RecordState.h"
#include "records/StudentDisplay.h"
#include "records/windows/frmSRD.h"
#include "support/WindowDriver.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

constexpr int kLedgerStudents = 19500, kLedgerFamilies = 5000;   // 24,500 ledger files
constexpr int kPayments = 30;
constexpr int kPayer = 30000;   // record and number of the student who pays

// Answers as a user who posts and does not print: No to a receipt, Yes to other questions.
class PostingUi : public SilentUi {
public:
    int messageBox(const MessageBoxRequest& box) override {
        if (std::getenv("QUILL_BENCH_BOXES")) std::fprintf(stderr, "box: %s | %s\n", box.title.c_str(), box.text.c_str());
        if (box.title.find("Receipt") != std::string::npos) return AnsNo;
        return SilentUi::messageBox(box);
    }
};

void Settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void BuildLedgers(const fs::path& loc) {
    ChargeRecord c;
    c.ChargeDate = DateTime::fromYmd(2026, 9, 1);
    c.Category = 1;
    c.Amount = Money::fromWhole(60);
    c.Description = "September";
    const std::string bytes = c.encode();
    for (int n = 1; n <= kLedgerStudents; ++n) WriteFileAtomic(loc / LedgerFileName(AccountKind::Student, n), bytes);
    for (int n = 1; n <= kLedgerFamilies; ++n) WriteFileAtomic(loc / LedgerFileName(AccountKind::Family, n), bytes);
}

void BuildTransactions(const fs::path& loc, long n) {
    TransactionRecord t;
    t.PostingDate = DateTime::fromYmd(2026, 9, 1);
    t.Account = 5;
    t.Category = 1;
    t.Amount = t.TotalPaid = Money::fromWhole(10);
    const std::string one = t.encode();
    std::string block;
    fs::remove(loc / "TRANS.DAT");
    for (long k = 0; k < n; ++k) {
        block += one;
        if (block.size() > (8u << 20) || k + 1 == n) {
            AppendToFile(loc / "TRANS.DAT", block);
            block.clear();
        }
    }
}

// The synced note, one transaction appended, one account record written in place.
double RawPosting(const fs::path& loc) {
    const std::string trans(TransactionRecord::Length, 'x');
    return BestOf(kPayments, [&] {
        WriteFileAtomic(loc / "raw.jnl", std::string(800, 'n'));
        RecordFile t(loc / "TRANS.DAT", TransactionRecord::Length);
        t.open();
        t.append(trans);
        t.close();
        RecordFile s(loc / "STUDENTS.DAT", StudentRecord::Length);
        s.open();
        auto rec = s.read(3);
        s.write(3, *rec);
        s.close();
        ::unlink((loc / "raw.jnl").c_str());
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QtPlatform real;
    PostingUi ui;
    SetClock clock;
    Platform pf{ui, real.printer, real.clipboard, clock, real.shell, real.files, real.serial, real.mail};

    const fs::path root = fs::temp_directory_path() / ("quill_bench_rw_" + std::to_string(::getpid()));
    const fs::path loc = root / "2026-27" / "STUDIO1";
    fs::create_directories(loc);
    BuildMaximalLocation(loc);
    IncomeCategories cats = IncomeCategories::NewYear();
    cats.Labels[1] = CategoryLabel(1, "Tuition");
    cats.write(loc);
    BuildLedgers(loc);
    {
        // The student paying: no family, a tuition balance owed.
        RecordFile f(loc / "STUDENTS.DAT", StudentRecord::Length);
        f.open();
        StudentRecord r = StudentRecord::decode(*f.read(kPayer));
        r.CategoryBalances[1] = Money::fromWhole(100000);
        r.CategoryStatus[1] = '+';
        f.write(kPayer, r.encode());
    }
    BuildTransactions(loc, 100000);

    RunState rs(pf);
    rs.ProgramFolder = rs.DataRoot = root;
    rs.ActiveYear = "2026-27";
    rs.ActiveLocation = 1;
    rs.LocationFolder = loc;
    rs.IncomeDate = "9/14/2026";
    rs.AccessLevel = 2;
    QuillastepWindows().connectSharedWindows(rs);

    // The display, opened as the main window opens it.
    const double rawStudents = BestOf(5, [&] { RawReadFresh(loc / "STUDENTS.DAT"); });
    const double display = Millis([&] {
        OpenStudentWindow(rs);
        Settle();
    });
    frmSRD* srd = StudentWindow();
    if (!srd || !srd->isVisible()) {
        std::fprintf(stderr, "the student display did not open\n");
        return 1;
    }
    srd->DisplayStudent(EntryOfRecord(srd->display().view().names, kPayer));
    Settle();
    test::WindowDriver d(*srd);

    std::printf("On a maximal location (32,000 students, 5,000 families, %d ledger files), ms:\n\n",
                kLedgerStudents + kLedgerFamilies);
    std::printf("  %-58s %8.1f\n", "Student Record Display opened (first time), drawn", display);
    std::printf("  %-58s %8.1f   (%.1fx)\n", "raw read of STUDENTS.DAT into fresh memory", rawStudents, display / rawStudents);

    for (long n : {100000L, 1000000L}) {
        if (n != 100000) BuildTransactions(loc, n);
        double open = 1e300, save = 1e300;
        std::vector<double> saves;
        for (int i = 0; i < kPayments; ++i) {
            QWidget* pay = nullptr;
            open = std::min(open, Millis([&] {
                d.click("cmdMenu(15)");
                Settle();
                pay = TopLevel("frmPayment");
            }));
            if (!pay) {
                std::fprintf(stderr, "the payment window did not open\n");
                return 1;
            }
            test::WindowDriver p(*pay);
            p.check("optCash");
            p.setText("txtCheckAmnt", "10");
            p.setText("txtPayment", "10");
            p.pick("lstBalWindow", 0);
            const double t = Millis([&] {
                p.click("cmdSave");
                Settle();
            });
            save = std::min(save, t);
            saves.push_back(t);
            if (QWidget* still = TopLevel("frmPayment")) still->close();
            Settle();
        }
        std::printf("\n  TRANS.DAT of %ld transactions (TransCount after: %ld)\n", n, rs.TransCount);
        std::printf("  %-58s %8.1f\n", "payment window opened from the display, drawn (best)", open);
        std::sort(saves.begin(), saves.end());
        std::printf("  %-58s %8.1f   (median %.1f, slowest %.1f)\n", "a cash payment saved through the window's Save (best)",
                    save, saves[saves.size() / 2], saves.back());
        const double raw = RawPosting(loc);
        std::printf("  %-58s %8.1f   (%.1fx)\n", "raw: synced note, transaction appended, account written", raw, save / raw);
    }
    std::printf("\n  boxes answered: %d\n", ui.boxes);
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
