// Times a statement run to text files (the e-mailed statements' preparation: every account
// with a ticked balance and an e-mail address gets its text statement and its ready-list line,
// and its last-statement fields) over a maximal location (32,000 students, 5,000 families,
// ledgers in TRANS.DAT for most accounts), beside a raw read of the files the run reads and one
// raw write of as many bytes as it writes. Run by hand:
//   build/bench/bench_statement_run
#include <QGuiApplication>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "books/TransactionRecord.h"
#include "platform/qt/QtPlatform.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"
#include "books/StudentRecord.h"
#include "statements/EMailAddresses.h"
#include "statements/EMailStatementRuns.h"
#include "statements/PrintedStatement.h"
#include "statements/StatementState.h"

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::bench;

namespace {

// Builds a synthetic location in a temporary folder, times the statement run over it, then times
// raw reads and writes of the same volume, so the run can be judged against what the disk alone
// costs. BuildLocation fills the files once. Before each round main puts the account files back
// from copies held in memory and makes a fresh RunState, so rounds start alike. The raw rounds
// must come second, because they take their text volume and file sizes from the last statement
// round.
class StatementDayClock : public Clock {
public:
    // Fixed so that the run's day agrees with the StatementDate text main sets, whatever day the
    // benchmark is run.
    DateTime now() const override { return DateTime::fromYmdHms(2026, 12, 1, 10, 30, 0); }
    // Returns at once, so a pause asked of this clock adds nothing to the measured time.
    void pause(double) override {}
    bool setSystemDateTime(DateTime) override { return false; }
};

constexpr int kStudents = 32000, kFamilies = 5000, kMembers = 3;   // students 1..15,000 are family members
constexpr int kLedgerLines = 12;                                     // a season of charges and payments

// Counted while the location is built and printed in the report. The two owing counts take in
// accounts in credit as well, since those also carry a balance the job ticks.
struct Shares {
    long studentsOwing = 0, familiesOwing = 0, ledgerAccounts = 0, transactions = 0, addresses = 0;
};

// Sets a category's balance and its status together so the two can't disagree: 4500 gives '+',
// -2500 gives '-' and 0 gives 'Z'.
void Owe(std::array<Money, 21>& bal, std::array<char, 21>& status, int cat, long cents) {
    bal[static_cast<std::size_t>(cat)] = Money::fromCents(cents);
    status[static_cast<std::size_t>(cat)] = cents > 0 ? '+' : cents < 0 ? '-' : 'Z';
}

// Of every account: 60 in 100 have a ledger (they were charged this season); of those, most owe
// something now (tuition, often a costume), a few are in credit; 70 in 100 accounts have an
// e-mail address.
Shares BuildLocation(const fs::path& root, const fs::path& loc) {
    // The seed is fixed, so every run builds the same location and timings can be compared.
    // Adding, dropping or reordering a draw shifts all the later ones and changes the data.
    std::mt19937 rng(11);
    Shares n;
    std::vector<std::string> students, families, stMail, fmMail;
    // One slot per account: students at 1 to 32,000, families after them at 32,001 to 37,000. Slot
    // 0 stays unused.
    std::vector<bool> ledger(static_cast<std::size_t>(kStudents + kFamilies + 1));
    // Returns true only when the account ends with a balance other than zero. An account settled
    // to zero still gets its ledger slot marked, so it has transactions but isn't counted as
    // owing.
    auto account = [&](std::array<Money, 21>& bal, std::array<char, 21>& status, std::size_t slot) {
        status.fill('V');
        if (rng() % 100 >= 60) return false;
        ledger[slot] = true;
        ++n.ledgerAccounts;
        const unsigned r = rng() % 100;
        if (r < 75) {
            // Gives 4500 to 14,000 cents in steps of 500, as the draw runs from 0 to 19.
            Owe(bal, status, 1, 4500 + 500 * static_cast<long>(rng() % 20));
            if (rng() % 3 == 0) Owe(bal, status, 2, 3500);
        } else if (r < 85) {
            Owe(bal, status, 2, -2500);
        } else {
            Owe(bal, status, 1, 0);
            return false;
        }
        return true;
    };
    auto address = [&](std::vector<std::string>& into, int number, const std::string& who) {
        // An account without an address gets no record at all, so the address files are shorter
        // than the account files.
        if (rng() % 100 >= 70) return;
        EMailAddressRecord a;
        a.AccountNumber = static_cast<std::int16_t>(number);
        a.Address1 = who + std::to_string(number) + "@example.com";
        into.push_back(a.encode());
        ++n.addresses;
    };
    for (int s = 1; s <= kStudents; ++s) {
        StudentRecord r;
        r.Number = static_cast<std::int16_t>(s);
        r.Name = "Student, Number " + std::to_string(s);
        r.StudentCodes = "%";
        r.Guardian = "Parent of " + std::to_string(s);
        r.Street = std::to_string(100 + s % 900) + " Juniper Place";
        r.City = "Maple Grove";
        r.State = "OH";
        r.PostalCode = "44101";
        r.Age = "0";
        const int classes = 1 + static_cast<int>(rng() % 4);
        // Slot 0 holds how many classes follow; the class numbers start at slot 1.
        r.ClassSlots[0] = static_cast<std::int16_t>(classes);
        for (int k = 1; k <= classes; ++k) r.ClassSlots[k] = static_cast<std::int16_t>(1 + rng() % 520);
        // A family member's own balances stay unused and it gets neither ledger nor address; the
        // family account carries them. Students 1 to 3 go to family 1 and student 4 to family 2,
        // since (4 - 1) / 3 + 1 = 2.
        if (s <= kFamilies * kMembers) {
            r.FamilyNo = static_cast<std::int16_t>((s - 1) / kMembers + 1);
            r.CategoryStatus.fill('V');
        } else {
            if (account(r.CategoryBalances, r.CategoryStatus, static_cast<std::size_t>(s))) ++n.studentsOwing;
            address(stMail, s, "student");
        }
        students.push_back(r.encode());
    }
    for (int f = 1; f <= kFamilies; ++f) {
        FamilyRecord r;
        r.Number = static_cast<std::int16_t>(f);
        r.Name = "Family, Number " + std::to_string(f);
        r.MailingName = "Mr. and Mrs. Family " + std::to_string(f);
        r.Street = std::to_string(100 + f % 900) + " Elm Street";
        r.City = "Riverton";
        r.State = "OH";
        r.PostalCode = "44150";
        r.FamilyFlags = "0000000";
        // The inverse of the students' FamilyNo formula, and the two must change together: family
        // 2 gets members 4, 5 and 6.
        for (int k = 1; k <= kMembers; ++k) r.MemberSlots[k] = static_cast<std::int16_t>((f - 1) * kMembers + k);
        if (account(r.CategoryBalances, r.CategoryStatus, static_cast<std::size_t>(kStudents + f))) ++n.familiesOwing;
        address(fmMail, f, "family");
        families.push_back(r.encode());
    }
    // The vectors were filled in number order, so a student's or family's place in its file
    // follows its number.
    RecordFile::rebuild(loc / "STUDENTS.DAT", StudentRecord::Length, students);
    RecordFile::rebuild(loc / "FAMILY.DAT", FamilyRecord::Length, families);
    // The address files lie in the data root, not in the location's folder beside the accounts.
    RecordFile::rebuild(root / StudentEMailFileName, EMailAddressRecord::Length, stMail);
    RecordFile::rebuild(root / FamilyEMailFileName, EMailAddressRecord::Length, fmMail);

    // The ledgers: each account's charges and payments of the season, in posting order.
    std::ofstream out(loc / "TRANS.DAT", std::ios::binary | std::ios::trunc);
    TransactionRecord t;
    t.Reference = std::string(16, ' ');
    t.Memo = std::string(12, ' ');
    std::string block;
    // The line is the outer loop, so the file runs by date and one account's transactions lie
    // scattered through it, a whole round of accounts apart.
    for (int line = 0; line < kLedgerLines; ++line) {
        t.PostingDate = DateTime::fromYmd(2026, 9 + line / 4, 1 + line % 4 * 7);
        for (std::size_t slot = 1; slot < ledger.size(); ++slot) {
            if (!ledger[slot]) continue;
            const long a = static_cast<long>(slot);
            // Families are stored as negative numbers: slot 32,001 becomes -1. Student 32,000
            // still fits the 16-bit field, whose limit is 32,767.
            t.Account = static_cast<std::int16_t>(a <= kStudents ? a : -(a - kStudents));
            t.Category = static_cast<std::int16_t>(line % 3 == 2 ? 2 : 1);
            // Even lines are charges and odd lines payments, six of each per account.
            t.Amount = t.TotalPaid = Money::fromCents(line % 2 ? -4500 : 4500);
            block += t.encode();
            ++n.transactions;
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));

    IncomeCategories c = IncomeCategories::NewYear();
    // Labels the same two categories that the balances and ledger lines above use.
    c.Labels[1] = CategoryLabel(1, "TUITION");
    c.Kinds[1] = "T";
    c.Labels[2] = CategoryLabel(2, "COSTUMES");
    c.write(loc);
    return n;
}

// One sequential write of `bytes` into `file` (created), flushed to disk when `flush`.
void RawWrite(const fs::path& file, const std::string& bytes, bool flush) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    // A write may take fewer bytes than asked, so the loop goes on from where the last one
    // stopped. An error ends it without a report.
    for (std::size_t at = 0; at < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    if (flush) ::fsync(fd);
    ::close(fd);
}

// The bytes of every file under the folder, and how many files; `sizes` the statement files'.
std::uintmax_t FolderBytes(const fs::path& folder, long* files, std::vector<std::size_t>* sizes) {
    std::uintmax_t total = 0;
    *files = 0;
    sizes->clear();
    // Looks only at the folder's own entries and doesn't go down into subfolders.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) {
            total += e.file_size();
            ++*files;
            if (e.path().filename().string().find("Statement.txt") != std::string::npos)
                sizes->push_back(static_cast<std::size_t>(e.file_size()));
        }
    return total;
}

// Linux gives ru_maxrss in kilobytes. It is the peak of the whole process so far, so building the
// location and the raw passes count too.
long PeakMb() {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is made, since Qt picks its platform plugin there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QtPlatform real;
    SilentUi ui;
    StatementDayClock clock;
    // The window side is silent and the clock fixed; the remaining services are the real Qt ones.
    Platform pf{ui, real.printer, real.clipboard, clock, real.shell, real.files, real.serial, real.mail};

    std::string tmpl = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl holds the real folder name only after this call.
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path root = tmpl;
    const fs::path loc = root / "2026-27" / "STUDIO1";
    fs::create_directories(loc);
    const Shares shares = BuildLocation(root, loc);

    const fs::path S = loc / "STUDENTS.DAT", F = loc / "FAMILY.DAT", T = loc / "TRANS.DAT";
    const fs::path SM = root / StudentEMailFileName, FM = root / FamilyEMailFileName;
    const std::string S0 = RawRead(S), F0 = RawRead(F);
    // Undoes a round: account files back to their first contents, the location's subfolders and
    // the e-mail history gone. It's called outside the timed parts.
    auto restore = [&] {
        WriteFileAtomic(S, S0);
        WriteFileAtomic(F, F0);
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(loc))
            if (e.is_directory()) fs::remove_all(e.path(), ec);
        fs::remove(loc / EMailHistoryFileName, ec);
    };

    constexpr int kRounds = 7;
    // Starting values larger than any real time, so the first round always replaces them.
    double bestOpen = 1e300, bestRun = 1e300, bestRaw = 1e300, bestRawLedger = 1e300, bestRawFiles = 1e300;
    std::vector<std::size_t> sizes;
    long files = 0, prepared = 0;
    std::uintmax_t textBytes = 0;
    std::size_t writtenBack = 0;
    for (int round = 0; round < kRounds; ++round) {
        restore();
        RunState rs(pf);
        rs.ProgramFolder = rs.DataRoot = root;
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = loc;
        rs.LocationNames[1] = "Main Street Studio";
        rs.ActiveLocation = 1;
        Statements(rs).StatementDate = "Dec 01 2026";
        Statements(rs).PreviousStatementLine = -1;
        StatementJob job;
        job.takeCategories(IncomeCategories::read(loc));
        // Ticks the two categories BuildLocation gives balances to.
        job.Ticked[1] = job.Ticked[2] = true;
        job.CreditBalance = true;
        job.LateFeeAmount = Money::fromCents(500);
        EMailStatementRun(rs).StatementEMailMessage = "Thank you for dancing with us this season.";
        const double open = Millis([&] {
            OpenStudentFile(rs);
            OpenFamilyFile(rs);
        });
        const double run = Millis([&] { prepared = RunDialogue(EMailPreparationRoutine(rs, job), rs.ui()); });
        bestOpen = std::min(bestOpen, open);
        // The best sum of one round's opening and run, which needn't be the round that gave
        // bestOpen.
        bestRun = std::min(bestRun, open + run);
        textBytes = FolderBytes(EMailStatementRun(rs).StatementRunFolder, &files, &sizes);
        // Taken from the sizes of the saved copies, not measured from what the run wrote.
        writtenBack = S0.size() + F0.size();
    }
    // The raw floor: the files the run reads, read once; as many bytes as the run's folder holds
    // written once as one file; the account files written once and flushed, as the run writes
    // back what it changed (whole, flushed, through a temporary file).
    const fs::path rawOut = root / "raw.out";
    for (int round = 0; round < kRounds; ++round) {
        restore();
        const std::string text(textBytes, 'x');
        auto pass = [&](bool withLedger) {
            // The order matters: the writes below put held[0] and held[1] back as the student and
            // family files.
            std::vector<std::string> held{RawRead(S), RawRead(F), RawRead(SM), RawRead(FM)};
            if (withLedger) held.push_back(RawRead(T));
            RawWrite(rawOut, text, false);
            RawWrite(S, held[0], true);
            RawWrite(F, held[1], true);
        };
        bestRaw = std::min(bestRaw, Millis([&] { pass(false); }));
        bestRawLedger = std::min(bestRawLedger, Millis([&] { pass(true); }));
        // The floor of one file per statement: each statement's bytes as a file of its own,
        // created and written once, and a line appended to one list for each.
        const fs::path folder = root / "rawfiles";
        std::error_code ec;
        // Cleared before timing starts, so every round creates its files anew instead of
        // overwriting old ones.
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
        bestRawFiles = std::min(bestRawFiles, Millis([&] {
                                    for (std::size_t i = 0; i < sizes.size(); ++i) {
                                        RawWrite(folder / ("S" + std::to_string(i) + "Statement.txt"),
                                                 text.substr(0, sizes[i]), false);
                                        AppendToFile(folder / "list.txt", std::string(60, 'x'));
                                    }
                                }));
    }

    std::printf("Location of %d students (%d in %d families), %ld students and %ld families with a ticked balance,\n"
                "%ld accounts with a ledger (%ld transactions, %.1f MB TRANS.DAT), %ld e-mail addresses\n"
                "(times in ms, best of %d rounds)\n\n",
                kStudents, kFamilies * kMembers, kFamilies, shares.studentsOwing, shares.familiesOwing,
                shares.ledgerAccounts, shares.transactions, static_cast<double>(fs::file_size(T)) / 1e6,
                shares.addresses, kRounds);
    std::printf("  %-52s %9.1f\n", "open + decode students and families", bestOpen);
    std::printf("  %-52s %9.1f   %ld statements, %ld files, %.1f MB\n", "statement run to text files, from opening",
                bestRun, prepared, files, static_cast<double>(textBytes) / 1e6);
    std::printf("  %-52s %9.1f\n", "raw: read accounts + addresses, write text + accounts", bestRaw);
    std::printf("  %-52s %9.1f\n", "raw, with one read of TRANS.DAT as well", bestRawLedger);
    // Divides by the raw pass that leaves TRANS.DAT out.
    std::printf("  %-52s %8.1fx\n", "ratio (run / raw)", bestRun / bestRaw);
    std::printf("  %-52s %9.1f   %zu files\n", "raw: only the statement files, one file each", bestRawFiles,
                sizes.size());
    std::printf("  (account files written back: %.1f MB)\n", static_cast<double>(writtenBack) / 1e6);
    std::printf("\n  peak memory %ld MB\n", PeakMb());
    std::error_code ec;
    // Comes last because the report still reads the size of TRANS.DAT from this folder.
    fs::remove_all(root, ec);
    return 0;
}
