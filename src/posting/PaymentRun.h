#pragma once
// The bookings of the automatic payment runs (the global card run and the global EFT run), with
// their journal. A run is planned whole first: for each account its transactions (one per
// category paid), its balances before and after, and the line each processor file gets. The
// plan is written to "PayRun.jnl" in the location folder before anything else; then each
// account in turn gets its transactions at the end of TRANS.DAT, its balances in its record and
// its lines in the processor files (the card batch file and its copy; the EFT processor file, its
// copy and the report source); the journal goes when the last account is done.
//
// A run cut off (the program stopped) leaves the journal. The next start reads it
// (FinishCutOffPaymentRun): every account the run reached is made whole in all three places
// (the one under way is finished when its transactions are all in TRANS.DAT, and taken back
// from all three otherwise), and the user is told what was found and done. The journal never
// holds a card or bank account number in clear: a processor line keeps the number as it is
// stored (scrambled) and is put together again when it is written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/ChargeRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Notices.h"

namespace quill {

struct RunState;

inline constexpr const char* PaymentRunJournalName = "PayRun.jnl";

// Where a processor line carries an account number in clear, the plan holds this character
// and the number as stored.
inline constexpr char ClearNumberMark = '\x01';
enum class StoredNumberKind { None, Card, Bank };

struct PaymentRunEntry {
    AccountKind Kind = AccountKind::Student;
    int Number = 0;
    long RecNo = 0;
    std::string Name;                 // the account's 30-character name
    struct Paid {
        int Category = 0;
        Money Before, After;
        char Letter = 'P';
        std::string Record;           // the encoded TransactionRecord
    };
    std::vector<Paid> Payments;
    std::vector<std::string> Lines;   // one per file of the run ("" = none for that file)
    StoredNumberKind NumberKind = StoredNumberKind::None;
    std::string StoredNumber;         // the number as stored, for the mark in Lines
    Money Amount;                     // what the account was charged (the report's amount)
};

struct PaymentRunPlan {
    std::string Kind;                 // "CC" or "EFT"
    std::string What;                 // "the Credit Card run of 09/14/2026 at 11:00 AM (Tuition)"
    DateTime Day;                     // the system date of the run (processor files, ToUpload.txt)
    std::vector<std::filesystem::path> Files;   // the processor files the lines go to
    std::vector<std::string> Heads;             // per file, "" or the header line it gets before the first line
    std::vector<PaymentRunEntry> Entries;
};

// The outcome of one account's booking.
enum class PaymentBooked { Done, NotWritten };

// Books the plan: the journal, then each account (after `each`, called with its index before
// it is booked: the busy bar). Returns how many accounts were booked; fewer when a file could
// not be written (the account under way is then taken back or finished, and the rest is not
// booked; `problem` says what could not be written).
std::size_t BookPaymentRun(RunState& s, const PaymentRunPlan& plan, const std::function<void(std::size_t)>& each,
                           std::string& problem);

// Finishes or takes back what a cut-off automatic payment run left (see above) and says what
// was found and done (a warning when the journal could not be applied: it is then kept as
// "PayRun.jnl.failed"); nullopt when no run was cut off.
std::optional<Notice> FinishCutOffPaymentRun(RunState& s);

}  // namespace quill
