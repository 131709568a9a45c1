// Times a backup of a maximal location (32,000 students, 5,000 families, 520 classes, a ledger
// file for every billed account, TRANS.DAT of many transactions) and the data root, through the
// backup window's own run, beside a plain copy of the same files measured in the same run: each
// file read once and written once to another folder, nothing compared, nothing synced.
// Run by hand:
//   build/bench/bench_backup [transactions]
#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "MaximalLocation.h"
#include "backup/BackupFiles.h"
#include "backup/BackupRestore.h"
#include "books/ChargeRecord.h"
#include "core/RunState.h"
#include "books/TransactionRecord.h"
#include "platform/qt/QtPlatform.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

// Types the drive and the special folder, says Yes to the drive question, No to music and
// friends, OK to the rest.
class BackupUi : public SilentUi {
public:
    std::deque<std::string> typed;
    int messageBox(const MessageBoxRequest& box) override {
        ++boxes;
        if (box.title == "Quillastep BackUp" && box.buttons == MsgButtons::YesNo) return AnsNo;
        return box.buttons == MsgButtons::YesNo || box.buttons == MsgButtons::YesNoCancel ? AnsYes : AnsOK;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&, bool) override {
        if (typed.empty()) return std::nullopt;
        std::string t = typed.front();
        typed.pop_front();
        return t;
    }
};

void Put(const fs::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::write(fd, bytes.data(), bytes.size()) < 0) std::perror("write");
    ::close(fd);
}

void Build(const fs::path& root, long transactions) {
    const fs::path loc = root / "2026-27" / "STUDIO1";
    fs::create_directories(loc / "EFT Transactions");
    BuildMaximalLocation(loc);
    // A ledger of four charges for every billed account: 19,500 students and 5,000 families.
    const std::string ledger(4 * ChargeRecord::Length, 'c');
    for (int n = 1; n <= 19500; ++n) Put(loc / ("ST" + std::to_string(n) + ".DAT"), ledger);
    for (int n = 1; n <= 5000; ++n) Put(loc / ("FM" + std::to_string(n) + ".DAT"), ledger);
    Put(loc / "TRANS.DAT", std::string(static_cast<std::size_t>(transactions) * TransactionRecord::Length, 't'));
    Put(loc / "EFT Transactions" / "PdEFT09-14-26Studio1.txt", std::string(4000, 'e'));
    Put(root / "LastNums.DAT", "32000\r\n5000\r\n");
    Put(root / "QS81Help.txt", std::string(38522, 'h'));
}

// The plain copy: every file the backup wrote, as its log names them, read once from its place
// and written once into another folder.
double PlainCopy(const fs::path& root, const fs::path& drive, const std::vector<BackupFileEntry>& files, bool sync) {
    const fs::path loc = root / "2026-27" / "STUDIO1";
    const fs::path to = drive / "plain";
    fs::remove_all(to);
    return Millis([&] {
        std::vector<char> buf(1 << 20);
        for (const BackupFileEntry& e : files) {
            const fs::path rel(e.Path);
            const std::string top = rel.begin()->string();
            fs::path from = top.rfind("BackUpQSW-", 0) == 0 ? root : loc;
            auto it = rel.begin();
            for (++it; it != rel.end(); ++it) from /= *it;
            const fs::path out = to / rel;
            fs::create_directories(out.parent_path());
            const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
            const int w = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            for (ssize_t n; (n = ::read(in, buf.data(), buf.size())) > 0;)
                if (::write(w, buf.data(), static_cast<std::size_t>(n)) != n) break;
            ::close(in);
            ::close(w);
        }
        if (sync) ::sync();
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const long transactions = argc > 1 ? std::atol(argv[1]) : 100000;
    QtPlatform real;
    BackupUi ui;
    SetClock clock;
    Platform pf{ui, real.printer, real.clipboard, clock, real.shell, real.files, real.serial, real.mail};
    std::string tmpl = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path base = tmpl, root = base / "data", drive = base / "drive";
    fs::create_directories(drive);
    Build(root, transactions);

    double best = 1e300, bestPlain = 1e300, bestSynced = 1e300;
    std::size_t count = 0;
    for (int round = 0; round < 3; ++round) {
        fs::remove_all(drive / "Night");
        RunState rs(pf);
        rs.ProgramFolder = rs.DataRoot = root;
        rs.ActiveYear = "2026-27";
        rs.ActiveLocation = 1;
        rs.LocationFolder = root / "2026-27" / "STUDIO1";
        ui.typed = {drive.string(), "Night"};
        BackupSession b(rs);
        const double run = Millis([&] { b.backUp(); });
        const auto files = ReadBackupFileList(drive / "Night" / "Backup 09-14-26.log");
        count = files.size();
        if (count == 0) {
            std::fprintf(stderr, "the backup wrote no log\n");
            return 1;
        }
        best = std::min(best, run);
        bestPlain = std::min(bestPlain, PlainCopy(root, drive, files, false));
        bestSynced = std::min(bestSynced, PlainCopy(root, drive, files, true));
    }
    std::printf("A backup of a maximal location with %ld transactions (%zu files), best of 3, ms\n\n", transactions,
                count);
    std::printf("  %-52s %10.1f\n", "the backup (copied, read back, synced, log last)", best);
    std::printf("  %-52s %10.1f\n", "raw: a plain copy of the same files", bestPlain);
    std::printf("  %-52s %10.1f\n", "raw: the same copy, then synced once", bestSynced);
    std::printf("  %-52s %9.1fx\n", "ratio (backup / plain copy)", best / bestPlain);
    std::error_code ec;
    fs::remove_all(base, ec);
    return 0;
}
