/*
 * Moves a student into or out of a family by rewriting both records, the ledger files and the
 * transactions, and puts the questions that come before such a move. AddFamilyMember and
 * DropFamilyMember check and ask, then call JoinFamily and LeaveFamily, which look the records up
 * again and do the writing. Nothing is rolled back: when a write fails the function returns at
 * once and the earlier steps stay. Changed slots and balances are copied to the Family Record
 * Display through FollowShownFamily if that family is on show.
 */
#include "records/FamilyMembership.h"

#include <unistd.h>

#include <system_error>

#include "books/ChargeRecord.h"
#include "books/LedgerFiles.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "records/StudentSchedule.h"

namespace fs = std::filesystem;

namespace quill {

namespace {

const std::string NL(NewLine);

fs::path LedgerPath(RunState& rs, AccountKind kind, int number) {
    return LedgerFile(rs.LocationFolder, kind, number).path();
}

// The status letter follows the sign of the balance: 25.00 gives '+', -5.00 gives '-'. A balance
// of exactly zero has no sign to show, so the letter passed in `kept` stays.
char LetterOf(Money sum, char kept) { return sum > Money{} ? '+' : sum < Money{} ? '-' : kept; }

// The family's address and phones (the window's fields) onto the student.
void TakeFamilyAddress(StudentRecord& s, const FamilyFields& f) {
    // The order of Fields is fixed by position, so a change in the window's field order must be
    // made here too. Guardian alone is cut here: an entry of 34 characters loses its last 4.
    s.Street = f.Fields[0];
    s.City = f.Fields[1];
    s.State = f.Fields[2];
    s.PostalCode = f.Fields[3];
    s.Guardian = f.Fields[4].substr(0, 30);
    s.Phone1 = f.Fields[5];
    s.Phone2 = f.Fields[6];
    s.Phone3 = f.Fields[7];
}

// The shown family of the Family Record Display follows a change written to its record.
void FollowShownFamily(RunState& rs, const FamilyRecord& fam) {
    RecordState& r = Records(rs);
    // The display state holds a single family, so a change to another one must not overwrite it.
    // Slots are copied from 1 to 5; slot 0 is not a member slot.
    if (r.FamilyNumber != fam.Number) return;
    for (std::size_t k = 1; k <= 5; ++k) r.FamilyMembers[k] = fam.MemberSlots[k];
    r.FamilyBalances = fam.CategoryBalances;
    r.FamilyStatus = fam.CategoryStatus;
}

}  // namespace

bool FamilyShareOn(RunState& rs) {
    // The setting is read as a number and only the exact values 10 and 11 switch sharing on; 12 or
    // 10.5 leaves it off.
    const double v = rs.settingNumber(Setting::FamilyShareTuition);
    return v == 10 || v == 11;
}

JoinOutcome JoinFamily(RunState& rs, int studentNo, int familyNo, const FamilyFields* share) {
    // The lookups and refusals come before the first write, so an outcome other than Joined or
    // WriteFailed leaves the files as they were. Numbers of 0 or less are not looked up at all.
    const long sr = studentNo > 0 ? StRecordNum(rs, studentNo) : 0;
    std::optional<StudentRecord> st = sr > 0 ? ReadStudent(rs, sr) : std::nullopt;
    if (!st) return JoinOutcome::StudentNotFound;
    if (st->FamilyNo >= 1) return JoinOutcome::AlreadyMember;
    const long fr = familyNo > 0 ? FmRecordNum(rs, familyNo) : 0;
    std::optional<FamilyRecord> fam = fr > 0 ? ReadFamily(rs, fr) : std::nullopt;
    if (!fam) return JoinOutcome::FamilyNotFound;
    std::size_t slot = 0;
    // The first free slot is taken, where 0 or a negative number means free. With slots 4, 9, 0,
    // 0, 0 the student goes into slot 3; `slot` still 0 after the loop means all five are in use.
    for (std::size_t k = 1; k <= 5 && slot == 0; ++k)
        if (fam->MemberSlots[k] <= 0) slot = k;
    if (slot == 0) return JoinOutcome::FamilyFull;

    // The student belongs to the family (with its address and phones when they are shared).
    if (share) TakeFamilyAddress(*st, *share);
    st->FamilyNo = static_cast<std::int16_t>(familyNo);
    // This first write sets the family number but leaves the student's balances in place. They are
    // cleared by a second write, after the family's record has taken them in.
    if (!WriteStudent(rs, sr, *st)) return JoinOutcome::WriteFailed;
    // Its charges after the family's; its file goes only once they are there.
    if (!MoveLedgerRecords(LedgerPath(rs, AccountKind::Student, studentNo), LedgerPath(rs, AccountKind::Family, familyNo)))
        return JoinOutcome::WriteFailed;
    // Its balances to the family: written to the family before they are cleared in the student.
    for (std::size_t c = 1; c <= 20; ++c) {
        // A student's 20.00 on a family's -50.00 gives -30.00 and '-'. If the two cancel out, the
        // letter the family had before stays.
        const Money sum = fam->CategoryBalances[c] + st->CategoryBalances[c];
        fam->CategoryBalances[c] = sum;
        fam->CategoryStatus[c] = LetterOf(sum, fam->CategoryStatus[c]);
    }
    fam->MemberSlots[slot] = static_cast<std::int16_t>(studentNo);
    // Up to here the sums and the new slot exist only in memory. Once this write succeeds the
    // balances stand in both records, so a stop before the student is cleared duplicates an amount
    // but loses none.
    if (!WriteFamily(rs, fr, *fam)) return JoinOutcome::WriteFailed;
    FollowShownFamily(rs, *fam);
    for (std::size_t c = 1; c <= 20; ++c) {
        st->CategoryBalances[c] = Money{};
        st->CategoryStatus[c] = 'V';
    }
    if (!WriteStudent(rs, sr, *st)) return JoinOutcome::WriteFailed;
    // Its payments now name the family.
    if (!RepointTransactions(rs.LocationFolder, studentNo, -familyNo)) return JoinOutcome::WriteFailed;
    // The recount works from the family's stored record, so it has to come after the new slot was
    // written.
    if (!RecountFamily(rs, familyNo)) return JoinOutcome::WriteFailed;
    // `fam` was read before the recount, so the record is read again to show its present state. If
    // that read fails the display keeps the earlier values and the join still counts as done.
    if (std::optional<FamilyRecord> now = ReadFamily(rs, fr)) FollowShownFamily(rs, *now);
    return JoinOutcome::Joined;
}

LeaveOutcome LeaveFamily(RunState& rs, int studentNo, int familyNo, bool handOver) {
    const long fr = familyNo > 0 ? FmRecordNum(rs, familyNo) : 0;
    std::optional<FamilyRecord> fam = fr > 0 ? ReadFamily(rs, fr) : std::nullopt;
    if (!fam) return LeaveOutcome::FamilyNotFound;
    std::size_t slot = 0;
    for (std::size_t k = 1; k <= 5 && slot == 0; ++k)
        if (fam->MemberSlots[k] == studentNo && studentNo > 0) slot = k;
    if (slot == 0) return LeaveOutcome::NotAMember;
    const long sr = StRecordNum(rs, studentNo);
    // A member whose student record can't be found can still be taken out of the slots. The
    // hand-over is then skipped even when asked for, as there is no student to receive the ledger
    // and balances.
    std::optional<StudentRecord> st = sr > 0 ? ReadStudent(rs, sr) : std::nullopt;

    if (handOver && st) {
        // The family's ledger becomes the student's: a ledger of the student's own goes after
        // the family's records first, then the family's file takes the student's name.
        const LedgerFile mine(rs.LocationFolder, AccountKind::Student, studentNo);
        const LedgerFile theirs(rs.LocationFolder, AccountKind::Family, familyNo);
        if (theirs.exists()) {
            if (!MoveLedgerRecords(mine.path(), theirs.path())) return LeaveOutcome::WriteFailed;
            // MoveLedgerRecords removed the student's file; the family's file takes its name.
            if (!theirs.renameTo(mine)) return LeaveOutcome::WriteFailed;
        } else if (!mine.exists()) {
            // With no ledger on either side the student gets a new one, so that after a hand-over
            // the student has a ledger file in every case. If only the student's own exists, it
            // stays as it is.
            if (!mine.create()) return LeaveOutcome::WriteFailed;
        }
        // The family's balances and letters go with the ledger.
        for (std::size_t c = 0; c <= 20; ++c) {
            const Money own = st->CategoryBalances[c];
            const Money sum = own + fam->CategoryBalances[c];
            st->CategoryBalances[c] = sum;
            // A student without a balance of its own takes the family's letter unchanged.
            // Otherwise the sum decides: 20.00 on the family's -15.00 gives 5.00 and '+', while
            // 15.00 on -15.00 gives 0 and keeps the family's letter.
            st->CategoryStatus[c] = own == Money{} ? fam->CategoryStatus[c] : LetterOf(sum, fam->CategoryStatus[c]);
        }
        if (!RepointTransactions(rs.LocationFolder, -familyNo, studentNo)) return LeaveOutcome::WriteFailed;
    }
    if (st) {
        st->FamilyNo = 0;
        // The student is written with the added balances before the family's are zeroed and
        // written below. In between both records hold them, so a failure there can't lose an
        // amount.
        if (!WriteStudent(rs, sr, *st)) return LeaveOutcome::WriteFailed;
    }
    // Members behind the gap move up so that the filled slots stay together from slot 1. When 9
    // leaves 4, 9, 12, 0, 0 the result is 4, 12, 0, 0, 0. DropFamilyMember depends on this when it
    // looks for a last member in slot 1.
    for (std::size_t k = slot; k < 5; ++k) fam->MemberSlots[k] = fam->MemberSlots[k + 1];
    fam->MemberSlots[5] = 0;
    if (handOver && st) {
        for (std::size_t c = 0; c <= 20; ++c) {
            fam->CategoryBalances[c] = Money{};
            fam->CategoryStatus[c] = 'V';
        }
    }
    if (!WriteFamily(rs, fr, *fam)) return LeaveOutcome::WriteFailed;
    FollowShownFamily(rs, *fam);
    if (!RecountFamily(rs, familyNo)) return LeaveOutcome::WriteFailed;
    return LeaveOutcome::Left;
}

std::optional<int> AskMemberNumber(RunState& rs, int familyNo) {
    const std::optional<std::string> answer =
        rs.ui().inputBox("Enter the number of the student you wish to add to Family  " + std::to_string(familyNo) + "." +
                             NL + NL + "If the student has a ledger, it will be added to the family's ledger." +
                             "  All the student's charges and payments will now belong to the family.",
                         "Add A Family Member");
    // A cancelled question and an empty answer are treated alike: no number, and nothing to add.
    if (!answer || answer->empty()) return std::nullopt;
    // The limits are those of a signed 16-bit integer, the width to which JoinFamily casts the
    // number when it fills a member slot.
    return static_cast<int>(WholeVal(*answer, -32768, 32767));
}

AddMemberResult AddFamilyMember(RunState& rs, int familyNo, int studentNo, const FamilyFields& shown) {
    // The number is noted before the lookup, so that it is already in place when the not-found
    // message is shown.
    rs.LookupNumber = studentNo;
    const long sr = studentNo > 0 ? StRecordNum(rs, studentNo) : 0;
    std::optional<StudentRecord> st = sr > 0 ? ReadStudent(rs, sr) : std::nullopt;
    if (!st) {
        ShowStudentNotFound(rs);
        return AddMemberResult::Refused;
    }
    const std::string name = FirstNameFirst(Trim(st->Name));
    // JoinFamily would refuse this student too, but testing here gives a message with the
    // student's name and saves the user a pointless question.
    if (st->FamilyNo >= 1) {
        rs.ui().beep();
        rs.ui().message(std::to_string(studentNo) + " " + name + NL + "is already a family student.", MsgButtons::OK,
                        MsgIcon::Warning, "Problem");
        return AddMemberResult::Refused;
    }
    const int a = rs.ui().message("Add " + PadField(st->Name, 30) + NL + "to Family  " + std::to_string(familyNo) + "?",
                                  MsgButtons::YesNo, MsgIcon::Question, "Add this Student?", 2);
    if (a != AnsYes) return AddMemberResult::Declined;
    // The window's fields are passed only while sharing is on. A null pointer makes JoinFamily
    // leave the student's own address and phones alone.
    const JoinOutcome j = JoinFamily(rs, studentNo, familyNo, FamilyShareOn(rs) ? &shown : nullptr);
    if (j == JoinOutcome::FamilyFull || j == JoinOutcome::FamilyNotFound) {
        rs.ui().beep();
        rs.ui().message("1. The Maximum Family Size is 5." + NL + NL + "2. You must enter a valid Student Number." + NL +
                            NL + "3. The student must be a non-family student.",
                        MsgButtons::OK, MsgIcon::Warning, "Entry Problem");
        return AddMemberResult::Refused;
    }
    if (j == JoinOutcome::WriteFailed) {
        DataFileProblem(rs);
        return AddMemberResult::Refused;
    }
    // StudentNotFound and AlreadyMember were tested before the question; should JoinFamily still
    // report one of them, it counts as Refused.
    return j == JoinOutcome::Joined ? AddMemberResult::Joined : AddMemberResult::Refused;
}

bool DropFamilyMember(RunState& rs, int familyNo, int studentNo) {
    const long fr = familyNo > 0 ? FmRecordNum(rs, familyNo) : 0;
    std::optional<FamilyRecord> fam = fr > 0 ? ReadFamily(rs, fr) : std::nullopt;
    const long sr = studentNo > 0 ? StRecordNum(rs, studentNo) : 0;
    std::optional<StudentRecord> st = sr > 0 ? ReadStudent(rs, sr) : std::nullopt;
    // If the student record can't be read the number stands in for the name, so that such a member
    // can still be dropped.
    const std::string name = st ? FirstNameFirst(Trim(st->Name)) : std::to_string(studentNo);
    rs.ui().beep();
    if (rs.ui().message("Remove " + name + NL + "from Family  " + std::to_string(familyNo) + "?", MsgButtons::OKCancel,
                        MsgIcon::Question, "Drop this Student?") != AnsOK)
        return false;
    bool handOver = false;
    // The hand-over is offered only when this student is the sole member, since otherwise the
    // ledger still serves the remaining ones.
    if (fam && fam->MemberSlots[1] == studentNo && fam->MemberSlots[2] == 0 && fam->MemberSlots[3] == 0 &&
        fam->MemberSlots[4] == 0 && fam->MemberSlots[5] == 0 && fam->MemberSlots[6] == 0) {
        rs.ui().beep();
        const int a = rs.ui().message(
            "WARNING . . ." + NL + NL + "After removing the student, the family will have no members!" + NL + NL +
                "If you want, Quillastep can transfer the family's ledger to " + name +
                ".  Then, you will be able to delete the family, and, in that process, not loose any of this family's "
                "payments and charges." +
                NL + NL +
                "We strongly recommend that after removing all students from a family, you transfer the family's ledger "
                "to the last family member removed!  Then, if you want, you can delete the family!" +
                NL + NL + "Transfer the ledger?",
            MsgButtons::YesNoCancel, MsgIcon::Warning, " * * * * Transfer Ledger? * * * *");
        // Cancel gives up the whole removal with nothing written yet. No goes on with it and
        // leaves the ledger with the family.
        if (a == AnsCancel) return false;
        handOver = a == AnsYes;
    }
    const LeaveOutcome o = LeaveFamily(rs, studentNo, familyNo, handOver);
    if (o == LeaveOutcome::WriteFailed) {
        DataFileProblem(rs);
        return false;
    }
    if (o != LeaveOutcome::Left) return false;
    ShowOperationCompleted(rs);
    return true;
}

void SwitchFamilyAddMethod(RunState& rs) {
    // Any value other than 0 counts as the alternate method, but the switch itself stores only "0"
    // or "1".
    const bool alternate = rs.settingNumber(Setting::AddStudentToFamilyMethod) != 0;
    const std::string x = alternate ? "the alternate method" : "the default method";
    const std::string y = alternate ? "the default method" : "the alternate method";
    if (rs.ui().message("The current method is " + x + "." + NL + NL + "Do you wish to change to " + y + "?",
                        MsgButtons::YesNo, MsgIcon::None, "Method of Adding A Student") != AnsYes)
        return;
    rs.setting(Setting::AddStudentToFamilyMethod) = alternate ? "0" : "1";
    WriteMainConfig(rs);
}

int ShareFamilyAddress(RunState& rs, int familyNo, const FamilyFields& shown) {
    if (!FamilyShareOn(rs)) return 0;
    const long fr = familyNo > 0 ? FmRecordNum(rs, familyNo) : 0;
    std::optional<FamilyRecord> fam = fr > 0 ? ReadFamily(rs, fr) : std::nullopt;
    if (!fam) return 0;
    int written = 0;
    for (std::size_t k = 1; k <= 5; ++k) {
        const int n = fam->MemberSlots[k];
        if (n <= 0) continue;
        const long sr = StRecordNum(rs, n);
        std::optional<StudentRecord> st = sr > 0 ? ReadStudent(rs, sr) : std::nullopt;
        if (!st) continue;
        TakeFamilyAddress(*st, shown);
        // A member that can't be found, read or written is passed over and the others still get
        // the address, so the result can be lower than the number of filled slots.
        if (WriteStudent(rs, sr, *st)) ++written;
    }
    return written;
}

}  // namespace quill
