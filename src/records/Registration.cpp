/*
 * Registers new students and families and looks up or changes their registration dates.
 * PrepareRegistration works out the number the dialog can announce but writes nothing; the Add
 * functions later read the number file again, store the new last number, append the account's
 * record and then its registration record. Both stages take the larger of the number file's value
 * and the highest number on file, so they agree as long as neither changes in between. The name
 * waits in RecordState between the dialog and the window that registers it. The helpers that fail
 * show their own message, so callers just stop.
 */
#include "records/Registration.h"

#include <algorithm>
#include <cctype>

#include "common/Files.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/FamilyDisplay.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

const std::string NL = "\r\n";

void SayNumbersUnreadable(RunState& rs) {
    rs.ui().beep();
    rs.ui().message("Quillastep cannot read the registration numbers in " + NumberFilePath(rs).filename().string() +
                        "." + NL + NL + "No number has been issued.  Run Set Registration Numbers from GoTo in the" +
                        NL + "Quillastep Main Window to set the highest student and family numbers you have used.",
                    MsgButtons::OK, MsgIcon::Error, "Registration Numbers");
}

void SayNumbersFull(RunState& rs, AccountKind kind) {
    rs.ui().beep();
    rs.ui().message(std::string("Quillastep cannot register another ") +
                        (kind == AccountKind::Student ? "student" : "family") + ": every number up to " +
                        std::to_string(HighestAccountNumber) + " has been issued.",
                    MsgButtons::OK, MsgIcon::Error, "Registration Numbers");
}

// The highest number an account of the active location's file holds (0 with none).
int HighestOnFile(RunState& rs, AccountKind kind) {
    // Numbers are in record order, which need not be ascending, so the whole table is scanned
    // instead of trusting its last entry. Positions start at 1; an empty table skips the loop and
    // gives 0.
    const NumberTable& numbers = kind == AccountKind::Student ? StudentNumbers(rs) : FamilyNumbers(rs);
    int highest = 0;
    for (long k = 1; k <= numbers.count(); ++k) highest = std::max(highest, numbers[k]);
    return highest;
}

// The last number issued as far as the next one is concerned: the number file's, or the
// highest on file when an account already holds a number above it.
int LastInUse(RunState& rs, AccountKind kind, int lastIssued) {
    // With 120 in the number file and 125 on file this gives 125; with 130 in the number file it
    // gives 130, so numbers issued to accounts no longer on file are not used again.
    return std::max(lastIssued, HighestOnFile(rs, kind));
}

// Issues the next number of one kind, above the number file's and above every number on
// file: the file rewritten with it. 0 when none was issued (said).
int IssueNumber(RunState& rs, AccountKind kind) {
    std::optional<LastNumbers> n = ReadLastNumbersOrSay(rs);
    if (!n) return 0;
    // A reference into n, not a copy: raising it changes the structure that WriteLastNumbers
    // stores, while the other kind's number goes back as it was read.
    int& last = kind == AccountKind::Student ? n->student : n->family;
    last = LastInUse(rs, kind, last);
    // Tested before the increment, so the highest number itself can still be issued, but nothing
    // above it.
    if (last >= HighestAccountNumber) {
        SayNumbersFull(rs, kind);
        return 0;
    }
    // The number is stored before the caller writes the account. If that later write fails, the
    // number stays used and the next registration gets a higher one. With 120 in the file and 125
    // on file, 126 is written and returned.
    ++last;
    if (!WriteLastNumbers(rs, *n)) {
        rs.ui().message("Quillastep could not write " + NumberFilePath(rs).filename().string() + "." + NL + NL +
                            "No number has been issued.",
                        MsgButtons::OK, MsgIcon::Error, "Registration Numbers");
        return 0;
    }
    // Still refers to n, so this is the raised number that was just written. It is at least 1,
    // which leaves 0 free to mean that none was issued.
    return last;
}

void SayNotWritten(RunState& rs, const std::string& what) {
    rs.ui().message("Quillastep could not add the new " + what + " to its file.", MsgButtons::OK, MsgIcon::Error,
                    "Registration");
}

}  // namespace

// Callers that get nullopt return without a message of their own, since the user has been told
// here.
std::optional<LastNumbers> ReadLastNumbersOrSay(RunState& rs) {
    std::optional<LastNumbers> n = ReadLastNumbers(rs);
    if (!n) SayNumbersUnreadable(rs);
    return n;
}

// Builds the record in memory only; the caller writes it. The time is passed in so that birth
// date, enrolment year and registration date come from one reading of the clock.
StudentRecord NewStudentRecord(const RunState& rs, int number, const std::string& name, DateTime now) {
    StudentRecord s;
    // The record holds the number in 16 bits, so the caller must pass one that fits. IssueNumber
    // keeps its numbers within HighestAccountNumber.
    s.Number = static_cast<std::int16_t>(number);
    s.Name = name.substr(0, 30);
    // Text the dialog does not ask for is stored as two hyphens rather than left empty.
    s.Street = s.Guardian = s.Phone1 = s.Phone2 = s.Phone3 = s.Grade = s.Miscellaneous = "--";
    s.City = rs.DefaultCity;
    s.State = rs.DefaultState.substr(0, 4);
    s.PostalCode = rs.setting(Setting::DefaultZipCode);
    // Today stands in as the birth date until the real one is entered, which agrees with the age
    // of 0 set next.
    s.BirthDate = now;
    s.Age = "0";
    s.FamilyNo = 0;
    s.StudentCodes = "%";
    s.YearEnrolled = FormatDate(now, "yyyy");
    s.Measurements.fill("--");
    s.CardStatus = "    ";
    // Entry 0 keeps the zero character; the loop then gives categories 1 to 20 the letter V.
    s.CategoryStatus.fill('\0');
    for (int k = 1; k <= 20; ++k) s.CategoryStatus[static_cast<std::size_t>(k)] = 'V';
    return s;
}

// Follows the student defaults where the two records share fields: the same location settings, the
// same hyphens and the same letters for categories 1 to 20. Keep the two in step when a shared
// default changes.
FamilyRecord NewFamilyRecord(const RunState& rs, int number, const std::string& name) {
    FamilyRecord f;
    f.Number = static_cast<std::int16_t>(number);
    f.Name = name.substr(0, 30);
    f.Street = f.MailingName = f.Phone1 = f.Phone2 = f.Phone3 = f.Miscellaneous = "--";
    f.City = rs.DefaultCity;
    f.State = rs.DefaultState.substr(0, 4);
    f.PostalCode = rs.setting(Setting::DefaultZipCode);
    f.FamilyFlags = std::string(7, ' ');
    f.CategoryStatus.fill('\0');
    for (int k = 1; k <= 20; ++k) f.CategoryStatus[static_cast<std::size_t>(k)] = 'V';
    return f;
}

// Emptying the pending name first means that a refusal here cannot leave an earlier name behind
// for the family window to register.
std::optional<int> PrepareRegistration(RunState& rs, AccountKind kind, const std::function<void(int)>& check) {
    RecordState& r = Records(rs);
    (kind == AccountKind::Student ? r.PendingStudentName : r.PendingFamilyName).clear();
    std::optional<LastNumbers> n = ReadLastNumbersOrSay(rs);
    if (!n) return std::nullopt;
    const int last = kind == AccountKind::Student ? n->student : n->family;
    if (last >= HighestAccountNumber) {
        SayNumbersFull(rs, kind);
        return std::nullopt;
    }
    // The check must set Answer itself on each call, as CheckNextFamilyNumber does, because a
    // Cancel left from an earlier question would end the registration here. It is given the number
    // file's value, not the higher number that may be on file.
    if (rs.ActiveYear != "0000-00" && check) {
        check(last);
        if (rs.Answer == AnsCancel) {
            rs.ui().beep();
            return std::nullopt;
        }
    }
    // A number already held on file is never given again: the new account gets the next
    // number above the highest on file, and the user is told.
    const int inUse = LastInUse(rs, kind, last);
    // The usual case: no account is above the number file, so the next number needs no
    // explanation.
    if (inUse == last) return last + 1;
    // The first limit test saw the number file alone. An account on file can hold the highest
    // number while the number file is still lower, so the limit is tested again.
    if (inUse >= HighestAccountNumber) {
        SayNumbersFull(rs, kind);
        return std::nullopt;
    }
    const bool student = kind == AccountKind::Student;
    const std::string next = std::to_string(inUse + 1);
    rs.ui().message(std::string(student ? "A student" : "A family") + " of this location already has number " +
                        std::to_string(inUse) + ", above the last number issued (" + std::to_string(last) + ")." +
                        NL + NL + "So that no two " + (student ? "students" : "families") +
                        " share a number, Quillastep will give the new " + (student ? "student" : "family") +
                        " number " + next + " and keep it in " + NumberFilePath(rs).filename().string() +
                        " as the last number issued.",
                    MsgButtons::OK, MsgIcon::Information, "Registration Numbers");
    // With 120 issued and 125 on file the user is told about both and 126 is returned. The number
    // file is not touched yet; IssueNumber writes 126 when the account is created.
    return inUse + 1;
}

// The length is tested before the first character, so an empty entry is refused without being
// indexed. A single letter or a leading blank is refused, while two letters pass. The last name is
// tested first, so one problem is reported at a time.
std::string NewNameProblem(const std::string& lastName, const std::string& firstName) {
    if (lastName.size() < 2 || lastName[0] == ' ') return "The Last Name entry is not correct.";
    if (firstName.size() < 2 || firstName[0] == ' ') return "The First Name entry is not correct.";
    return "";
}

namespace {
// Plain ranges keep the result independent of the locale and accept negative char values, which
// isalpha does not.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

// The character F1 is the small n with tilde in Windows-1252. It is written as a char literal so
// that the comparison holds whether char is signed or not.
bool LastNameKeyAllowed(char c) {
    return IsLetter(c) || c == '-' || c == '\xF1' || c == '\'' || c == ' ';
}

// The ampersand is for families, where one entry can name two parents, as in Tom & Ann.
bool FirstNameKeyAllowed(char c, AccountKind kind) {
    if (IsLetter(c) || c == ' ' || c == '\'' || c == '.') return true;
    return kind == AccountKind::Family && c == '&';
}

long AddStudentRecord(RunState& rs, const std::string& name) {
    // Taken before the write, so the first student ever added returns 0. Success must therefore be
    // tested as 0 or more, not as nonzero.
    const long before = rs.StudentCount;
    const DateTime now = rs.pf.clock.now();
    const int number = IssueNumber(rs, AccountKind::Student);
    if (number == 0) return -1;
    StudentRecord rec = NewStudentRecord(rs, number, name, now);
    // One past the current count is the position that appends to the file.
    if (!WriteStudent(rs, rs.StudentCount + 1, rec)) {
        SayNotWritten(rs, "student");
        return -1;
    }
    RecordState& r = Records(rs);
    r.StudentNumber = number;
    r.RecordChanged = 0;
    // Comes last, so that an account whose record could not be written gets no registration
    // record.
    AppendRegistration(rs, AccountKind::Student, number, now.dateOnly());
    return before;
}

long AddFamilyRecord(RunState& rs, const std::string& name) {
    const long before = rs.FamilyCount;
    const int number = IssueNumber(rs, AccountKind::Family);
    if (number == 0) return -1;
    FamilyRecord rec = NewFamilyRecord(rs, number, name);
    if (!WriteFamily(rs, rs.FamilyCount + 1, rec)) {
        SayNotWritten(rs, "family");
        return -1;
    }
    RecordState& r = Records(rs);
    r.FamilyNumber = number;
    r.RecordChanged = 0;
    // These still describe the family shown before. The new family has no members or flags yet, so
    // they are emptied before anything draws or saves them.
    r.ShownFamilyFlags.clear();
    r.FamilyMembers.fill(0);
    AppendRegistration(rs, AccountKind::Family, number, rs.pf.clock.today());
    return before;
}

// Answer is reset first, so when no family number is higher the caller finds 0 and not the result
// of an earlier question. The scan stops at the first higher number, because one is enough for the
// warning.
void CheckNextFamilyNumber(RunState& rs, int lastIssued) {
    rs.Answer = 0;
    const NumberTable& numbers = FamilyNumbers(rs);
    bool higher = false;
    for (long k = 1; k <= numbers.count() && !higher; ++k) higher = numbers[k] > lastIssued;
    if (!higher) return;
    const std::string next = std::to_string(lastIssued + 1);
    rs.ui().beep();
    rs.Answer = rs.ui().message(
        "Quillastep has detected that the family number that it is about to assign to this new family (" + next +
            ") may not be correct.  There is at least one current family number greater than " +
            std::to_string(lastIssued) + "." + NL + NL +
            "Unless you are ABSOLUTELY CERTAIN that you will not be potentially duplicating family numbers by having "
            "Quillastep assign " +
            next +
            " to this new family, you should Cancel this New Family Resistration process NOW by clicking the Cancel "
            "Button!" +
            NL + NL +
            "You should then determine the highest student and family numbers that you have used, then run Set "
            "Registration Numbers from GoTo in the Quillastep Main Window." +
            NL + NL + "This is a very serious warning!!",
        MsgButtons::OKCancel, MsgIcon::Error, "  IMPORTANT WARNING!", 2);
    rs.ui().beep();
}

void ShowRegisteredFamily(RunState& rs, FamilyDisplay& d) {
    RecordState& r = Records(rs);
    const std::string name = r.PendingFamilyName;
    // The name is copied and then emptied before the work starts, so that loading the window again
    // does not register the family a second time.
    r.PendingFamilyName.clear();
    rs.ui().setBusy(true);
    const long before = AddFamilyRecord(rs, name);
    r.DuplicateNamesChecked = true;
    d.BuildFamilyNameList();
    // The appended family is the last record, so the count is its record number. After a failed
    // registration the list is still rebuilt, but no record is selected here.
    if (before >= 0) d.showRecord(rs.FamilyCount);
    // The list was rebuilt after the addition and includes the new family, so one match is normal
    // and two or more mean the name was already there. Case and outer blanks are ignored.
    long same = 0;
    for (const auto& e : d.view().names)
        if (ToUpper1252(Trim(e.text)) == ToUpper1252(Trim(name))) ++same;
    if (before >= 0 && same > 1) {
        const std::string shown = FirstNameFirst(Trim(name));
        rs.ui().beep();
        // The busy state ends before the message, which waits for the user.
        rs.ui().setBusy(false);
        rs.ui().message("Quillastep believes that the family you just registered, " + shown + "," + NL +
                            " was already a registered family.  Now you have two." + NL + NL +
                            "This is a SERIOUS problem.  You need to immediately check and make certain" + NL +
                            "that you have only ONE family named " + shown + "!" + NL + NL +
                            "If you do not fix this, then disastrous data corruption will probably result!" + NL + NL +
                            "This is a very serious warning!",
                        MsgButtons::OK, MsgIcon::Error, "WARNING!  -  WARNING!  -  WARNING!");
        rs.ui().beep();
    }
    rs.ui().setBusy(false);
    r.DuplicateNamesChecked = false;
}

void ShowRegistrationDate(RunState& rs, AccountKind kind, int number, const std::string& storedName) {
    const bool student = kind == AccountKind::Student;
    const std::string title = student ? "Student Registration Date" : "Family Registration Date";
    const std::string who = FirstNameFirst(Trim(storedName));
    // The record's position counted from 1, with 0 for none. It decides at the end whether a
    // record is replaced or a new one written.
    long found = 0;
    RegistrationRecord rec;
    const std::vector<RegistrationRecord> all = ReadRegistrations(rs, kind);
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k].Number == number) {
            found = static_cast<long>(k + 1);
            rec = all[k];
            break;
        }
    }
    // A record without a date is treated like a missing one in the question, but found stays set,
    // so the date entered goes into that same record.
    if (found && rec.hasDate()) {
        const std::string date = FormatDate(rec.RegistrationDate, rs.DateFormat);
        // A family's existing date is shown and the command ends; a student's can be changed after
        // a Yes.
        if (!student) {
            rs.ui().message("When you register a family, Quillastep records the Registration Date." + NL + NL +
                                "The Registration Date for " + who + " is " + date + ".",
                            MsgButtons::OK, MsgIcon::None, title);
            return;
        }
        if (rs.ui().message("When you register a student, Quillastep automatically records the" + NL +
                                "Registration Date." + NL + NL + "The Registration Date for " + who + " is " + date +
                                "." + NL + NL + "Do you need to change that?",
                            MsgButtons::YesNo, MsgIcon::Question, title) != AnsYes)
            return;
    } else {
        if (!student) rs.ui().beep();
        const std::string sorry = student ? "There is now no Registration Date available"
                                          : "Sorry, there is no Registration Date available";
        if (rs.ui().message("When you register a " + std::string(student ? "student" : "family") + ", Quillastep" +
                                NL + "automatically records the Registration Date." + NL + NL + sorry + NL + "for " +
                                who + "." + NL + NL + "Would you like to enter one?",
                            MsgButtons::YesNo, MsgIcon::None, title) != AnsYes)
            return;
    }
    std::optional<std::string> answer = rs.ui().inputBox(
        "Enter a Registration Date (or [Help])." + NL + NL + "Or, use Cancel to select no date.", "Enter Registration Date");
    std::string text = answer.value_or("");
    if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
        ShowHelpTopic(rs, 1013, 1040, "Income Posting Date");
        return;
    }
    if (text.empty()) text = "abcdefghij";
    // The length is tested before the parsing, so a date typed without leading zeros, eight
    // characters long, is refused with the first message even if it could be read.
    if (text.size() != 10) {
        rs.ui().beep();
        ShowEntryProblem(rs, "You entered an incorrect date.");
        return;
    }
    std::optional<DateTime> date = ParseDate(text);
    if (!date) {
        rs.ui().beep();
        ShowEntryProblem(rs, "You entered an incorrect date format.");
        return;
    }
    // Only the date is replaced in the copy that was read; the rest of the record goes back
    // unchanged.
    rec.RegistrationDate = date->dateOnly();
    if (found) {
        WriteRegistration(rs, kind, found, rec);
    } else {
        RegistrationRecord fresh;
        fresh.Number = static_cast<std::int16_t>(number);
        fresh.RegistrationDate = date->dateOnly();
        WriteRegistration(rs, kind, 0, fresh);
    }
}

}  // namespace quill
