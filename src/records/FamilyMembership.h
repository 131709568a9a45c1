#pragma once
// Family membership: a student joining a family and a member leaving it, with everything that
// moves: the member slots and FamilyNo, the ledger files ("ST"/"FM" + number + ".DAT"), the
// category balances and status letters, the Account of the transactions in TRANS.DAT, and the
// family's class count, minutes and tuition.
//
// No ledger record is ever lost: a file is deleted only after its records were appended in
// full elsewhere, and each step is ordered so that a stop half-way leaves every charge in some
// ledger (at worst in two).
#include <filesystem>
#include <optional>
#include <string>

#include "books/LedgerFiles.h"
#include "books/TransactionFile.h"

namespace quill {

struct RunState;
struct FamilyFields;

// The Family Share Option: setting 5 is 10 or 11.
bool FamilyShareOn(RunState& rs);

enum class JoinOutcome {
    Joined,
    StudentNotFound,     // no record holds the number
    AlreadyMember,       // the student's FamilyNo is 1 or more
    FamilyFull,          // five members already
    FamilyNotFound,
    WriteFailed,         // a file could not be written (what was done before stays)
};

// Student `studentNo` joins family `familyNo`. With `share` (the Family Share Option on) the
// student takes the family's address and phones from the window's fields. In this order: the
// student (FamilyNo, shared fields), its ledger appended to the family's, the balances moved
// (the family's letter "+" / "-" by the sum, kept when it is 0; the student's 0 and "V"), the
// family (member slots, balances), TRANS.DAT, then the family recounted from its members and
// its tuition by the rule (unless it keeps it). When the family is the one shown in the Family
// Record Display, its member slots, balances and letters there follow.
JoinOutcome JoinFamily(RunState& rs, int studentNo, int familyNo, const FamilyFields* share = nullptr);

enum class LeaveOutcome { Left, NotAMember, FamilyNotFound, WriteFailed };

// Member `studentNo` leaves family `familyNo` (the members after it move up a slot). With
// `handOver` the student takes the family's ledger, balances and letters and its transactions
// (a ledger of its own is appended after the family's, never lost); the family is left with
// zero balances, letters "V" and no ledger file. Without it the student leaves with nothing.
// Then the family is recounted and its tuition set by the rule (unless it keeps it).
LeaveOutcome LeaveFamily(RunState& rs, int studentNo, int familyNo, bool handOver);

// The commands of the Family Record Display's member list, with their questions and refusals.
//
// "&+ Add" with the student's number (typed, or taken from the picker's item): Joined, Declined
// (No to the question) or Refused (a message said why).
enum class AddMemberResult { Joined, Declined, Refused };
AddMemberResult AddFamilyMember(RunState& rs, int familyNo, int studentNo, const FamilyFields& shown);
// A double-click on member `studentNo` in drop mode: asks, offers the hand-over when it is the
// last member, and says when it is done. True when the member left.
bool DropFamilyMember(RunState& rs, int familyNo, int studentNo);
// The typed number of "&+ Add" (default method): nullopt when the answer was empty.
std::optional<int> AskMemberNumber(RunState& rs, int familyNo);
// Options "Adding A Student (&Method of)".
void SwitchFamilyAddMethod(RunState& rs);
// The family "&Refresh": with the Family Share Option on, every member takes the family's
// address and phones from the window's fields. The number of members written.
int ShareFamilyAddress(RunState& rs, int familyNo, const FamilyFields& shown);

}  // namespace quill
