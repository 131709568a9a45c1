#pragma once
// The account a posting goes to (a student who pays for itself, or a family), its balances and
// letters, and the one step that books a posting: the new record at the end of its file and
// the account record with the category's new balance, together or not at all.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "books/ChargeRecord.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

struct PostingAccount {
    AccountKind Kind = AccountKind::Student;
    int Number = 0;                 // student or family number
    long RecNo = 0;                 // its record in STUDENTS.DAT or FAMILY.DAT
    std::string Name;               // as stored (30 characters)
    Money Tuition;                  // the student's tuition or the family tuition
    std::array<Money, 21> Balances{};   // 1..20
    std::array<char, 21> Status{};      // 1..20: V Z + - P
    std::array<std::int16_t, 51> Classes{};   // [0] the number of classes, [1..] class numbers
    bool EftAccount = false;        // the record display's status bar reads "EFT Account"

    // Account of TRANS.DAT: the student number, or the family number negated.
    std::int16_t transAccount() const {
        return static_cast<std::int16_t>(Kind == AccountKind::Family ? -Number : Number);
    }
    bool isFamily() const { return Kind == AccountKind::Family; }
    // The name first-name-first, trailing blanks removed (captions and questions).
    std::string payerName() const;
    // CategoryTotal: the balances whose letter is neither "V" nor "P".
    Money categoryTotal() const;
};

// The account shown in the Student Record Display (CallerKind "S") or the Family Record
// Display ("F"), from the shown record's arrays.
PostingAccount ShownAccount(RunState& s);

// One posting as it is booked: the record appended to its file, and the category's balance
// and letter in the account record.
struct PostingStep {
    std::filesystem::path File;      // TRANS.DAT or the account's ledger file
    std::size_t RecordLength = 0;
    std::string Bytes;               // the encoded record
    int Category = 0;
    Money Before;                    // the category's balance before the posting
    Money After;
    char Letter = 'Z';
};

enum class BookOutcome {
    Booked,           // record appended and account saved
    NothingWritten,   // the record could not be appended; nothing changed
    AccountPending,   // the record is written but the account record could not be; the posting
                      // is finished by FinishInterruptedPosting (at start-up, or the next posting)
};

struct BookResult {
    BookOutcome Outcome = BookOutcome::NothingWritten;
    std::int64_t RecordNumber = 0;   // of the appended record
};

// Books one posting. Before anything is written, a note of the whole step is made in the
// location folder ("PostPending.jnl"); then the record is appended, then the account record
// is written, then the note is removed. A stop anywhere in between leaves the note, and
// FinishInterruptedPosting completes the step from it, so a balance never moves without its
// record nor a record stands without its balance. On success the account (and the shown
// record's arrays in the run state) carry the new balance and letter; a posting to
// TRANS.DAT sets TransCount to the new record number.
BookResult BookPosting(RunState& s, PostingAccount& account, const PostingStep& step);

// Writes the account's balances and letters of the given categories (0 to 20) into its record
// on file, in one write of the record, and the shown record's arrays follow. False when the
// record could not be read as this account's or could not be written (nothing changed then).
bool SaveAccountCategories(RunState& s, const PostingAccount& account, const std::vector<int>& categories);

enum class RecoveryOutcome { NothingPending, Finished, Problem };
struct RecoveryResult {
    RecoveryOutcome Outcome = RecoveryOutcome::NothingPending;
    std::string Text;   // what was done or what is wrong, for the message
};

inline constexpr const char* PendingPostingFileName = "PostPending.jnl";

// Completes a posting that a stop interrupted (see BookPosting): appends its record unless it
// is already there, and gives the account its new balance unless it has it. An account whose
// balance is neither the one before nor the one after is left alone; the note is then kept as
// "PostPending.jnl.failed" and the text says what to check. Says nothing itself.
RecoveryResult FinishInterruptedPosting(RunState& s);
// The same, showing the result (title "Interrupted Posting") when there was something to do.
// First a cut-off automatic payment run (PaymentRun.h) is finished or taken back and said, and
// a cut-off global run (GlobalRun.h) is said with the offer to finish it.
// Start-up calls this after opening the student and family files; each posting calls it first.
// What it says (and asks) is handed to whoever runs it.
namespace ask {
Dialogue<> FinishInterruptedPostingAndSay(RunState& s);
}  // namespace ask

}  // namespace quill
