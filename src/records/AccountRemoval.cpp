/*
 * Renames accounts, deletes them temporarily or for good, and brings temporarily deleted students
 * back. The commands first run through their refusals, then ask the user, and only then change
 * data. Renaming and temporary deletion alter the shown account, set RecordChanged and call
 * save(), in that order. Permanent deletion works from a copy read out of the record file, removes
 * the record, and follows with the log line, the ledger and the rebuilt lists. The account meant
 * is the one whose number and record number stand in RecordState, so these must match the display
 * passed in.
 */
#include "records/AccountRemoval.h"

#include <sstream>

#include "books/CardRecord.h"
#include "books/LedgerFiles.h"
#include "books/EFTAccountRecord.h"
#include "books/EMailAddressRecord.h"
#include "books/FriendRecord.h"
#include "common/Files.h"
#include "common/Names.h"
#include "common/QuotedText.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/FamilyDisplay.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "records/StudentDisplay.h"

namespace quill {

namespace {

const std::string NL = "\r\n";

// The two e-mail addresses of the student's first record in "StRD2.dat", trimmed.
std::pair<std::string, std::string> StudentEMails(RunState& rs, int number) {
    const std::vector<EMailAddressRecord> records = ReadEMailAddresses(rs, false);
    // The result is a record number counted from 1, with 0 for no match, hence the k - 1 below.
    const long k = FindEMailAddress(records, number);
    if (k == 0) return {};
    const EMailAddressRecord& r = records[static_cast<std::size_t>(k - 1)];
    return {Trim(r.Address1), Trim(r.Address2)};
}

// The log line of a deleted account: "NAME, No. 12, 03-14-2009" quoted.
bool LogDeletion(RunState& rs, const char* file, const std::string& storedName, int number) {
    // RTrim takes off the padding of the stored name but leaves it last name first. The whole text
    // is written as one quoted item, so its commas do not split it.
    const std::string item = RTrim(storedName) + ", No. " + std::to_string(number) + ", " +
                             FormatDate(rs.pf.clock.today(), "mm-dd-yyyy");
    return AppendToFile(FindNoCasePath(rs.LocationFolder, file), WriteQuotedLine({item}));
}

// Said when the copy to the friends file or the removal of the record fails, which is before the
// log, the ledger and the lists are touched.
void SayNotDeleted(RunState& rs) {
    rs.ui().message("Quillastep could not rewrite the file.  Nothing has been deleted.", MsgButtons::OK,
                    MsgIcon::Error, "Delete - Problem");
}

// A permanent deletion needs level 2; at level 1 it is refused with the stock message.
bool Level2(RunState& rs) {
    if (rs.AccessLevel >= 2) return true;
    ShowLevel2Required(rs);
    return false;
}

// Both student deletions use this text; `start` carries the opening sentence with the student's
// name.
std::string AccpplMessage(const std::string& start) {
    return start + NL + NL + "You must remove the student from that list, and then" + NL +
           "remove all credit card information before deleting." + NL + NL +
           "To accomplish that quickly, simply click the ACCPL Panel" + NL + "in the Status Bar." + NL + NL +
           "This is an important security operation.";
}

// The line breaks are written out here because a std::string such as NL cannot be joined to a
// character literal at compile time.
const char* kExamplesStudent = "    MARSH, ELLIE ROSE" "\r\n" "    O'BRIEN, KATE" "\r\n" "    DEL RIO, ANA M.";
const char* kExamplesFamily = "    MARSH, TOM & ELLEN" "\r\n" "    O'BRIEN, PAT" "\r\n" "    DEL RIO, LUIS & ANA";

}  // namespace

// Only 'F' selects the family side; another kind is looked up as a student.
bool HasCardData(RunState& rs, char kind, int number) { return HasCardOnFile(rs, kind == 'F', number); }

bool HasEFTData(RunState& rs, char kind, int number) {
    // The key is the kind letter directly followed by the number, so student 12 is looked up as
    // "S12".
    return IsEFTAccount(rs, std::string(1, kind) + std::to_string(number));
}

void RenameStudent(RunState& rs, StudentDisplay& d) {
    if (!d.hasStudents()) {
        rs.ui().beep();
        return;
    }
    std::optional<std::string> answer = rs.ui().inputBox(
        "Enter the NEW name for this student:" + NL + NL + "LAST NAME - COMMA - FIRST NAME (MIDDLE NAME)" + NL + NL +
            "EXAMPLES:" + NL + kExamplesStudent,
        "Change A Student Name");
    // Cancel and an empty answer are treated alike: the name stays and nothing is said. The return
    // also makes the look at the first character below valid.
    if (!answer || answer->empty()) return;
    // The comma must be followed by a blank: "MARSH, ELLIE" passes and "MARSH,ELLIE" is refused.
    // The stored form is last name first, and the messages here turn it round with FirstNameFirst.
    if (answer->find(", ") == std::string::npos) {
        ShowEntryProblem(rs, "You must have a comma and space" + NL + "after the last name.");
        return;
    }
    // A blank ranks below the letters, so such a name would land ahead of the others in the sorted
    // list.
    if ((*answer)[0] == ' ') {
        ShowEntryProblem(rs, "You can't have a space before the last name." + NL + "See the examples in the Input Box.");
        return;
    }
    rs.ui().message("Done." + NL + NL + "Quillastep will now re-order your students.", MsgButtons::OK, MsgIcon::None,
                    "Quillastep Ok . . .");
    // The new name goes into the shown account and RecordChanged marks it before save() is called;
    // a name set after save() would miss that write.
    d.view().shown.Name = *answer;
    Records(rs).RecordChanged = -1;
    d.save();
    // Rebuilt after the save, because the name has a new place in the order.
    d.BuildStudentNameList(false);
    d.BuildStudentsByName();
}

void RenameFamily(RunState& rs, FamilyDisplay& d) {
    // A temporarily deleted family is refused with a beep, while having no families at all ends
    // the command silently below.
    if (d.view().tempDeletedVisible) {
        rs.ui().beep();
        return;
    }
    if (!d.hasFamilies()) return;
    std::optional<std::string> answer = rs.ui().inputBox(
        "Enter the NEW name of this family:" + NL + NL + "LAST NAME - COMMA - FIRST NAME (MIDDLE NAME)" + NL + NL +
            "EXAMPLES:" + NL + kExamplesFamily,
        "Change A Family Name");
    if (!answer || answer->empty()) return;
    if (answer->find(", ") == std::string::npos) {
        ShowEntryProblem(rs, "You must have a comma and space" + NL + "after the last name.");
        return;
    }
    rs.ui().message("Done." + NL + NL + "Quillastep will now re-order your families.", MsgButtons::OK, MsgIcon::None,
                    "Quillastep Ok . . .");
    // The same sequence as for a student: name, change mark, save, and then the two family lists.
    d.view().shown.Name = *answer;
    Records(rs).RecordChanged = -1;
    d.save();
    d.BuildFamilyNameList();
    d.BuildFamiliesByName();
}

void TempDeleteStudent(RunState& rs, StudentDisplay& d) {
    RecordState& r = Records(rs);
    if (!d.hasStudents()) {
        rs.ui().beep();
        return;
    }
    // A class registration blocks the deletion before the messages about cards and EFT data come
    // up, so the user first has to take the student out of the classes.
    if (r.StudentClasses[0] > 0) {
        ShowEntryProblem(rs, "You can't delete a student who is" + NL + "registered in a class.");
        return;
    }
    // The stored form is kept for the final question, and the turned-round form in `who` serves
    // the refusals.
    const std::string storedName = d.view().shown.Name;
    const std::string who = FirstNameFirst(Trim(storedName));
    // The emptiness test protects the access to the first character, where "1" means the student
    // is on the ACCPL.
    if (!r.StudentFlags.empty() && r.StudentFlags[0] == '1') {
        rs.ui().beep();
        rs.ui().message(AccpplMessage("Sorry, " + who + " is on the ACCPL."), MsgButtons::OK, MsgIcon::Error,
                        "Delete Student - Problem");
        return;
    }
    // The refusals run in the order the user has to work: off the ACCPL, then the card data, then
    // the EFT data. Each returns with nothing changed, so after one is cleared the command must be
    // started again.
    if (HasCardData(rs, 'S', r.StudentNumber)) {
        rs.ui().beep();
        rs.ui().message("There is Credit Card data associated with this student's record." + NL + NL +
                            "You must remove the credit card data before temporarily deleting this student.  This is "
                            "an important security operation!",
                        MsgButtons::OK, MsgIcon::Error, "Temporarily Delete A Student - Problem");
        return;
    }
    if (HasEFTData(rs, 'S', r.StudentNumber)) {
        rs.ui().message("Quillastep finds " + who + " on your EFT List." + NL + NL +
                            "You must remove all of this student's EFT Data before temporarily deteting.  It is not an "
                            "appropriate policy to have this data on your computer for students who are temporarily "
                            "deleted." +
                            NL + NL +
                            "If this student should return some day, you can always re-enter the appropriate EFT Data "
                            "as needed.",
                        MsgButtons::OK, MsgIcon::Error, "IMPORTANT SECURITY WARNING  -  EFT Student");
        return;
    }
    rs.ui().beep();
    const int answer = rs.ui().message(
        "About to temporarily delete " + RTrim(storedName) + "." + NL + NL +
            "The student will no longer appear on any lists," + NL +
            "and will be by-passed in global posting and mailing labels." + NL + NL +
            "To reinstate after temporarily deleting, erase the \" t \" from the Code Text Box.",
        MsgButtons::OKCancel, MsgIcon::None, "Temporarily Delete");
    rs.ui().beep();
    if (answer != AnsOK) return;
    // The "t" replaces the whole code text, so the student's former codes are lost. Reinstating
    // does not bring them back; ReinstateAllStudents puts "%" there, meaning no codes.
    d.view().shown.Fields[FieldCodes] = "t";
    r.RecordChanged = -1;
    d.save();
    // Comes after the save so that the window shows the account in its deleted state.
    d.redisplay();
}

void ReinstateAllStudents(RunState& rs) {
    // A reference to the loaded records, so the changes below are made in place and not on a copy.
    std::vector<StudentRecord>& all = LoadedStudents(rs);
    // Counted beforehand because the question names the number; with no deleted students it is
    // still asked, with 0.
    long count = 0;
    for (const StudentRecord& s : all) count += s.isTempDeleted() ? 1 : 0;
    if (rs.ui().message("You have " + std::to_string(count) + " temporarily deleted students." + NL + NL +
                            "Do you want Quillastep to Un-temporarily delete them?",
                        MsgButtons::YesNo, MsgIcon::Question, "ReInstate Temp Deleted Students?") != AnsYes)
        return;
    for (std::size_t k = 0; k < all.size(); ++k)
        if (all[k].isTempDeleted()) {
            all[k].StudentCodes = "%";
            // The vector counts from 0 and the records from 1, so the entry at k = 0 is marked as
            // record 1. Records that were not deleted stay unmarked.
            MarkStudentChanged(rs, static_cast<long>(k + 1));
        }
    // One write after the loop covers all the changed records; answering No has returned before a
    // record was touched.
    WriteBackStudents(rs);
    ShowOperationCompleted(rs);
}

void TempDeleteFamily(RunState& rs, FamilyDisplay& d) {
    RecordState& r = Records(rs);
    if (!d.hasFamilies()) {
        rs.ui().beep();
        return;
    }
    // Membership is read from the status panel's text, so the panel must already be filled for the
    // family being shown. An empty panel means several members and has to refuse too.
    const std::string panel = d.view().panels[5].text;
    // The panel reads "1 Member" for one member, nothing for more, "0 Members" for none.
    if (panel.empty() || panel == "1 Member") {
        ShowEntryProblem(rs, "You can't delete a family that has" + NL + "family members.");
        return;
    }
    const std::string name = Trim(d.view().shown.Name);
    // Unlike the student's case this is a warning and not a refusal: OK carries on with the EFT
    // data still in place.
    if (HasEFTData(rs, 'F', r.FamilyNumber)) {
        if (rs.ui().message("Quillastep finds " + FirstNameFirst(name) + " on your EFT List." + NL + NL +
                                "We strongly recommend that you remove all of this family's EFT Data before" + NL +
                                "temporarily deleting!!  It is not a good policy to have this data on your computer" +
                                NL + "for families who are temporarily deleted." + NL + NL +
                                "If this family should return some day, you can always re-enter the appropriate" + NL +
                                "EFT Data as needed." + NL + NL +
                                "Click Cancel to abort this request, or Ok to bypass our recommendation",
                            MsgButtons::OKCancel, MsgIcon::Error, "IMPORTANT WARNING  -  EFT Family", 2) != AnsOK)
            return;
    }
    rs.ui().beep();
    if (rs.ui().message("About to temporarily delete " + name + "." + NL + NL +
                            "The family will no longer appear on any lists," + NL +
                            "and will be by-passed in global posting and mailing labels." + NL + NL +
                            "To reinstate after temporarily deleting, click the" + NL +
                            "Temp Deleted panel in the Status Bar.",
                        MsgButtons::OKCancel, MsgIcon::Warning, "Temporarily Delete") != AnsOK)
        return;
    // A family carries its deletion mark in the flags, where a student has it in the code text, so
    // nothing else about the family is overwritten.
    SetFlagChar(r.ShownFamilyFlags, 2, '1');
    r.RecordChanged = -1;
    d.save();
    d.redisplay();
}

void PermanentlyDeleteStudent(RunState& rs, StudentDisplay& d) {
    if (!Level2(rs)) return;
    RecordState& r = Records(rs);
    if (!d.hasStudents()) {
        rs.ui().beep();
        return;
    }
    // Read from the file and not taken from the display. The copy also supplies the name and
    // number for the steps after the record is gone. A record that cannot be read ends the command
    // without a message.
    const std::optional<StudentRecord> shown = ReadStudent(rs, r.StudentRecNo);
    if (!shown) return;
    const int number = shown->Number;
    const std::string who = FirstNameFirst(Trim(shown->Name));
    if (shown->onCardList()) {
        rs.ui().beep();
        rs.ui().message(AccpplMessage("Sorry, " + who + " is on the ACCPL."), MsgButtons::OK, MsgIcon::Error,
                        "Delete Student - Problem");
        return;
    }
    // As with temporary deletion, card data and EFT data must be gone first. Deleting the student
    // does not remove them here, and without the account they would be left behind.
    if (HasCardData(rs, 'S', number)) {
        rs.ui().beep();
        rs.ui().message("There is Credit Card data associated with this student's record." + NL + NL +
                            "You must remove the credit card data before deleting.  This is an important security "
                            "operation!",
                        MsgButtons::OK, MsgIcon::Error, "Delete Student - Problem");
        return;
    }
    if (HasEFTData(rs, 'S', number)) {
        rs.ui().message("Quillastep finds " + who + " on your EFT List." + NL + NL +
                            "You must remove all of this student's EFT Data before deteting.  It is not an appropriate "
                            "policy to have this data on your computer for anyone who is no longer one of your "
                            "clients." +
                            NL + NL +
                            "If this student should return some day, you can always re-enter the appropriate EFT Data "
                            "as needed.",
                        MsgButtons::OK, MsgIcon::Error, "IMPORTANT SECURITY WARNING  -  EFT Student");
        return;
    }
    const int toFriends = rs.ui().message(
        "If you delete this student, Quillastep will erase all of the student's information from the SRD.  It will "
        "keep a record of the student's Name, Number, and Deletion Date in a deleted student file.  (See Lists, Other "
        "Lists, Deleted Students.)" +
            NL + NL +
            "However, you can elect to send this student's record to A File of Some Friends.  That way, even though "
            "the information is gone from the SRD, you will still be able to view it in A File of Some Friends.  The "
            "student's code there will be ZZZZ." +
            NL + NL + "Do you want to send this deleted record to A File of Some Friends?",
        MsgButtons::YesNoCancel, MsgIcon::Information, "Delete A Student - Options");
    // Yes and No both go on and differ only in the copy to the friends file; Cancel or a closed
    // box stops here. A second question follows before anything is written.
    if (toFriends != AnsYes && toFriends != AnsNo) return;
    rs.ui().beep();
    if (rs.ui().message("About to remove " + who + NL + "from your database!", MsgButtons::OKCancel, MsgIcon::Warning,
                        "*   *   *   Warning!   *   *   *", 2) != AnsOK)
        return;
    if (toFriends == AnsYes) {
        // The addresses are fetched now because the user may have them erased further down. The
        // copy is written before the removal, so if it fails the student is still on file.
        const auto [mail1, mail2] = StudentEMails(rs, number);
        const FriendRecord f = FriendFromStudent(*shown, rs.pf.clock.today(), rs.DateFormat, mail1, mail2);
        if (!AppendFriend(rs, f)) {
            SayNotDeleted(rs);
            return;
        }
    }
    rs.ui().setBusy(true);
    // On failure the busy state ends before the message waits for the user, and the student file
    // is opened again so that the display has a file to work with.
    if (!RemoveStudentRecord(rs, r.StudentRecNo)) {
        rs.ui().setBusy(false);
        OpenStudentFile(rs);
        SayNotDeleted(rs);
        return;
    }
    // Logged once the file holds the deletion, so a failed rebuild leaves no line behind.
    LogDeletion(rs, "XSTUDENT.DAT", shown->Name, number);
    // The ledger is found by account number and goes only after the record itself, so a failed
    // removal leaves the student with the ledger intact.
    LedgerFile(rs.LocationFolder, AccountKind::Student, number).remove();
    rs.ui().setBusy(false);
    // Asked separately because, as the message says, other locations or earlier years may still
    // use this data. Answering No leaves the addresses and does not undo the deletion.
    if (rs.ui().message("Do you want to remove any Registration Data and E-Mail Address information that" + NL +
                            "might be on this computer associated with " + who + "?" + NL + NL +
                            "NOTE:  If this student is in another Studio (Location), or if this student is in one or" +
                            NL + "            more previous years, you should NOT remove this information.",
                        MsgButtons::YesNo, MsgIcon::Question, "Remove ALL Student Data?") == AnsYes)
        RemoveEMailAddressesOf(rs, false, number);
    // Reset because the set of names has changed, so an earlier check for duplicates no longer
    // describes it.
    r.DuplicateNamesChecked = false;
    rs.ui().message("The student has been deleted as per your instructions.", MsgButtons::OK, MsgIcon::None, "Done");
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    rs.ui().setBusy(true);
    // The name list, the order by name and the numbers still include the removed student, so all
    // three are built anew while the busy window is up.
    d.BuildStudentNameList(false);
    d.BuildStudentsByName();
    d.BuildStudentNumbers();
    r.RecordChanged = -1;
    d.save();
    RebuildCitiesList(rs);
    rs.ui().setBusy(false);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
}

void PermanentlyDeleteFamily(RunState& rs, FamilyDisplay& d) {
    if (!Level2(rs)) return;
    RecordState& r = Records(rs);
    if (!d.hasFamilies()) return;
    // As for students, the record is read from the file, and its name and number are used after
    // the removal.
    const std::optional<FamilyRecord> shown = ReadFamily(rs, r.FamilyRecNo);
    if (!shown) return;
    const int number = shown->Number;
    const std::string who = FirstNameFirst(Trim(shown->Name));
    // The flags come from RecordState while the rest comes from the record just read, so both must
    // belong to the same family.
    if (!r.ShownFamilyFlags.empty() && r.ShownFamilyFlags[0] == '1') {
        rs.ui().beep();
        rs.ui().message("Sorry, the ACCPL contains the name " + who + "." + NL + NL +
                            "You must remove the family from that list, and then" + NL +
                            "remove all credit card information before deleting." + NL + NL +
                            "To accomplish that quickly, simply click the ACCPL Panel" + NL + "in the Status Bar." +
                            NL + NL + "This is an important security operation.",
                        MsgButtons::OK, MsgIcon::Error, "Delete Family - Problem");
        return;
    }
    if (HasCardData(rs, 'F', number)) {
        rs.ui().beep();
        rs.ui().message("There is Credit Card data associated with this family's record." + NL + NL +
                            "You must remove the credit card data before deleting.  This is an important security "
                            "operation!",
                        MsgButtons::OK, MsgIcon::None, "Delete A Family - Problem");
        return;
    }
    // Here EFT data stops the deletion, whereas TempDeleteFamily lets the user go on with OK.
    if (HasEFTData(rs, 'F', number)) {
        rs.ui().message("Quillastep finds " + who + " on your EFT List." + NL + NL +
                            "You must remove this data from your computer before deleting this family!",
                        MsgButtons::OK, MsgIcon::Error, "IMPORTANT WARNING  -  EFT Family Account");
        return;
    }
    rs.ui().beep();
    rs.ui().beep();
    rs.ui().beep();
    // The name is brought to exactly 30 characters for the question; `shown` itself is not
    // altered.
    std::string stored = shown->Name;
    stored.resize(30, ' ');
    if (rs.ui().message("About to remove " + stored + NL + "from your database!", MsgButtons::OKCancel,
                        MsgIcon::Warning, "*   *   *   Warning!   *   *   *", 2) != AnsOK)
        return;
    rs.ui().setBusy(true);
    // The order is the same as for a student: remove the record, log it, then drop the ledger. A
    // failure ends the command before the log, with the family file opened again. Families have no
    // copy to the friends file.
    if (!RemoveFamilyRecord(rs, r.FamilyRecNo)) {
        rs.ui().setBusy(false);
        OpenFamilyFile(rs);
        SayNotDeleted(rs);
        return;
    }
    // Logged once the file holds the deletion, so a failed rebuild leaves no line behind.
    LogDeletion(rs, "XFAMILY.DAT", shown->Name, number);
    LedgerFile(rs.LocationFolder, AccountKind::Family, number).remove();
    rs.ui().setBusy(false);
    // The deletion is complete at this point; the answer decides only whether the e-mail and
    // registration data go as well.
    if (rs.ui().message("Do you want to remove any Registration Date and E-Mail Address information that" + NL +
                            "might be on this computer associated with " + RTrim(shown->Name) + "?" + NL + NL +
                            "NOTE:  If this family is in another Location (Studio), or if this family is in one or" +
                            NL + "            more previous years, you should NOT remove this information.",
                        MsgButtons::YesNo, MsgIcon::Question, "Remove ALL Family Data?") == AnsYes)
        RemoveEMailAddressesOf(rs, true, number);
    // The three lists are rebuilt before the closing message, so the removed family is gone from
    // them when the user carries on.
    d.BuildFamilyNameList();
    d.BuildFamiliesByName();
    d.BuildFamilyNumbers();
    r.RecordChanged = -1;
    d.save();
    ShowOperationCompleted(rs);
}

}  // namespace quill

namespace quill {

std::optional<HiddenCodes> HiddenCommandCodes(const RunState& rs, int number) {
    // The setting holds four numbers parted by blanks: a factor and three offsets. With "3 5 7 11"
    // and account 12 the codes are 41, 43 and 47.
    std::istringstream in(rs.setting(Setting::HiddenCommandCodes));
    long m = 0, k1 = 0, k2 = 0, k3 = 0;
    // Fewer than four readable numbers means there are no codes. A factor of 0 is refused too,
    // since it would give every account the same codes.
    if (!(in >> m >> k1 >> k2 >> k3) || m == 0) return std::nullopt;
    // The factor makes the codes change with the account number. Only the two student codes are
    // compared below, because HiddenStudentCommand accepts either of them in one box, while the
    // family command knows a single code.
    HiddenCodes c{number * m + k1, number * m + k2, number * m + k3};
    // Two equal student codes would make one answer mean two things: no rule.
    if (c.deleteStudent == c.clearFamily) return std::nullopt;
    return c;
}

namespace {
// The input box of the hidden command: its answer's numeric value, or nullopt.
std::optional<long> HiddenAnswer(RunState& rs) {
    // The box has an empty prompt. Cancel and a blank answer both come back as nullopt, since a
    // blank would otherwise count as the number 0; a fraction is dropped, so "41.7" is taken as
    // 41.
    std::optional<std::string> a = rs.ui().inputBox("", "Quillastep");
    if (!a || Trim(*a).empty()) return std::nullopt;
    return static_cast<long>(Val(*a));
}
}  // namespace

void HiddenStudentCommand(RunState& rs, StudentDisplay& d) {
    RecordState& r = Records(rs);
    const std::optional<HiddenCodes> codes = HiddenCommandCodes(rs, r.StudentNumber);
    // Whatever the reason, the refusal is the same beep and comes before the box opens. A student
    // registered in a class is stopped here as well, so that also holds for clearing the family
    // number.
    if (rs.AccessLevel < 2 || !codes || !d.hasStudents() || r.StudentClasses[0] > 0) {
        rs.ui().beep();
        return;
    }
    const std::optional<long> answer = HiddenAnswer(rs);
    if (!answer) return;
    // The code only opens the way: PermanentlyDeleteStudent still makes its own checks and asks
    // its own questions. An answer that fits neither code ends without a sound or a message.
    if (*answer == codes->deleteStudent) {
        rs.ui().beep();
        PermanentlyDeleteStudent(rs, d);
    } else if (*answer == codes->clearFamily) {
        rs.ui().beep();
        // The family number is kept in the display as text, so it is set to "0", marked as changed
        // and saved like the other edits. The student stays on file.
        d.view().shown.FamilyNumberCaption = "0";
        r.RecordChanged = -1;
        d.save();
    }
}

void HiddenFamilyCommand(RunState& rs, FamilyDisplay& d) {
    RecordState& r = Records(rs);
    const std::optional<HiddenCodes> codes = HiddenCommandCodes(rs, r.FamilyNumber);
    // The family command follows the window's own delete permission in deleteEnabled, where the
    // student command looks at class registration.
    if (rs.AccessLevel < 2 || !codes || !d.hasFamilies() || !d.view().deleteEnabled) {
        rs.ui().beep();
        return;
    }
    const std::optional<long> answer = HiddenAnswer(rs);
    // A cancelled box and a wrong number end alike, with nothing done. A match leads to
    // PermanentlyDeleteFamily with all its refusals and its final question.
    if (answer && *answer == codes->deleteFamily) {
        rs.ui().beep();
        PermanentlyDeleteFamily(rs, d);
    }
}

}  // namespace quill
