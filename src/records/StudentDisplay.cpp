/*
 * Drives the student record window without touching a widget: it keeps the sorted name list,
 * copies one student's record into the view `v_`, applies the entry rules of the fields and writes
 * changes back. load() comes first and fills the list through BuildStudentNameList. DisplayStudent
 * then turns a list index into a record number, reads that record and fills both the view and the
 * shared RecordState. Edits arrive through setFieldText, which sets RecordChanged to -1, and
 * save() writes only while that mark stands. The order found while building the list is kept with
 * the records' version, so that BuildStudentsByName can reuse it instead of sorting again.
 */
#include "records/StudentDisplay.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "books/FriendRecord.h"
#include "books/TuitionScales.h"
#include "classes/ClassState.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/Names.h"
#include "common/QuotedText.h"
#include "common/Sort.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/HelpTopics.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/ClassLines.h"
#include "records/RecordState.h"

namespace quill {

namespace {

const std::string NL = "\r\n";

std::string Shown(std::string_view stored) { return ShownText(stored); }

// Pads with leading zeros: 42 becomes 00042.
std::string Digits5(int n) { return FormatNumber(n, "00000"); }

void Busy(RunState& rs, bool on) { ShowBusyWindow(rs, on); }

}  // namespace

// Works in two passes: the first refuses the entry when a character lies outside the codes 44 to
// 57, the second collects the leading number as text. The two kinds of zero differ for leaveField:
// nullopt makes it beep and stop, while a returned "0.00" is treated as an ordinary entry.
std::optional<std::string> TuitionEntry(const std::string& text) {
    if (text.empty()) return std::string("0.00");
    for (char c : text)
        if (c < 44 || c > 57) return std::nullopt;
    if (text.find('/') != std::string::npos) return std::nullopt;   // read as a date
    // The leading number of the entry, read exactly (no float on the way).
    std::string lead;
    std::size_t i = 0;
    // A minus counts only as the first character; a later one ends the number, so "12-5" is read
    // as 12 and gives "12.00".
    if (i < text.size() && text[i] == '-') lead += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Commas are skipped wherever they stand: "1,250.5" is collected as "1250.5" and comes out
        // as "1250.50".
        if (c == ',') continue;
        if (c == '.' && !point) {
            point = true;
            lead += c;
            continue;
        }
        // Given the checks above, only a second point or a later minus can end the number here.
        if (c < '0' || c > '9') break;
        lead += c;
    }
    std::string digits = lead;
    if (point) {
        // at most four decimals are kept; the display rounds to cents anyway
        const std::size_t dot = lead.find('.');
        // For "12.34567" the point is at 2 and five digits follow it, so the first seven
        // characters, "12.3456", are kept.
        if (lead.size() - dot - 1 > 4) digits = lead.substr(0, dot + 5);
    }
    std::optional<Money> m = Money::parse(digits);
    // Only when the exact reading fails is the whole text read again as a floating-point number;
    // if that does not fit Money either, the entry counts as zero.
    if (!m) m = Money::fromDoubleChecked(Val(text));
    if (!m) return std::string("0.00");
    return FormatMoney(*m, "###0.00");
}

StudentDisplay::StudentDisplay(RunState& rs) : rs_(rs) {
    // Both arrays start out all false in StudentView, so without these two fills every field and
    // button would be disabled until a student is displayed.
    v_.fieldEnabled.fill(true);
    v_.buttonEnabled.fill(true);
    v_.panels[1].tip = " ACCPL=Automatic Credit Card Payment | EFT=Electronic Funds Transfer ";
    v_.panels[2].tip = " $ = Balance Due | Click For Acct Ledger ";
    v_.panels[3].tip = " E = Has E-Mail Address | Click For Access ";
    v_.panels[5] = {"Total Cost", " Click For Help  "};
    v_.panels[6] = {"Help", "Help"};
    v_.panels[7] = {"Esc", "Close Window"};
    v_.panels[8].tip = " Today Is . . .";
    v_.panels[9].tip = " The Time Is . . .";
    v_.panels[10] = {"Phone", " Click To Place A Phone Call "};
}

// Both tests are needed: the count comes from the run state, the names from the list last built,
// and the moves between students index into that list.
bool StudentDisplay::hasStudents() const { return rs_.StudentCount > 0 && !v_.names.empty(); }
int StudentDisplay::focusedField() const { return Records(rs_).FocusedField; }

void StudentDisplay::showPanels() { ShowClockPanels(rs_, v_.panels); }

bool StudentDisplay::load() {
    // 1. Phone labels.
    v_.phoneLabels = PhoneCaptions(rs_);
    // 3. Caption.
    v_.caption = "SRD - Student Record Display - " + rs_.ActiveYear + rs_.LocationSuffix;
    // 4. Class lines, name list, name order and numbers.
    ReadTuitionScales(rs_);
    // Must run before the name list is built, because BuildStudentNameList already displays entry
    // 0, and DisplayStudent reads the sort lines and amounts of the classes.
    LoadClasses(rs_);
    // Also a condition for the next call: it leaves behind the order that BuildStudentsByName may
    // reuse. This is the one step whose failure makes load() return false.
    if (!BuildStudentNameList(true)) return false;
    BuildStudentsByName();
    BuildStudentNumbers();
    // 5. The first student, already displayed, written back.
    saveNow();
    // 8. A student just registered.
    RecordState& r = Records(rs_);
    (void)r;
    // 10. The list of cities.
    rebuildCities();
    showPanels();
    return true;
}

namespace {
// Whether a stored name is its trimmed text `t` (no blank or NUL before it), blanks after it
// and no character below a blank: when every name is, the trimmed names sort in capitals
// exactly as the names padded to 30 characters do.
bool StoredNamePlain(std::string_view raw, std::string_view t) {
    // `t` is a view into `raw`, so a different start address means that something was trimmed off
    // the front.
    if (!raw.empty() && t.data() != raw.data()) return false;
    // A character below a blank would break the match between the two orders. Trimmed, "ANN" sorts
    // before "ANN" followed by code 1; padded, the blank after "ANN" is the higher character and
    // the order turns round.
    for (char c : t)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    for (std::size_t k = t.size(); k < raw.size(); ++k)
        if (raw[k] != ' ') return false;
    return true;
}
}  // namespace

// Repairs missing names first, then builds the entries, sorts them, displays the first and last
// looks for duplicates. The busy state is switched off on both ways out. A failed open returns
// before the list is cleared, so the former list stays.
bool StudentDisplay::BuildStudentNameList(bool checkDuplicates) {
    RecordState& r = Records(rs_);
    rs_.ui().setBusy(true);
    const FileOutcome opened = OpenStudentFile(rs_);
    if (!ReportOpenOutcome(rs_, opened)) {
        rs_.ui().setBusy(false);
        return false;
    }
    v_.names.clear();
    v_.listIndex = -1;
    std::vector<StudentRecord>& all = LoadedStudents(rs_);
    for (std::size_t i = 0; i < all.size(); ++i) {
        StudentRecord& st = all[i];
        // A name that begins with a blank counts as missing even when letters follow it, and is
        // replaced as a whole. Two records repaired this way carry the same name and so also meet
        // the duplicate check below.
        if (st.Name.empty() || st.Name[0] == ' ') {
            const std::string n = std::to_string(st.Number);
            rs_.ui().message("There is a serious problem with the name of Student No. " + n + "." + NL + NL +
                                 "Quillastep will change the name to STUDENT, SOMEONE." + NL +
                                 "You should go immediately to that student's record and fix the name." + NL + NL +
                                 "This is an important warning!",
                             MsgButtons::OK, MsgIcon::Error, "Student " + n + " Name Problem");
            st.Name = "STUDENT, SOMEONE";
            // Record numbers count from 1, the vector from 0.
            MarkStudentChanged(rs_, static_cast<long>(i + 1));
        }
    }
    // The repairs are written before the entries are made, so the list, its order and the version
    // noted below all belong to the repaired records.
    WriteBackStudents(rs_);
    const std::vector<StudentRecord>& now = LoadedStudents(rs_);
    // The list in name order (the trimmed names in capitals; equal names in file order). The
    // entries are made in file order in one walk over the records, each name trimmed once,
    // then ordered and put in that order from there (not from the records, in no order).
    std::vector<StudentNameEntry> inFileOrder(now.size());
    // One name that is not plain is enough to turn this off for the whole list, since it could
    // change places with any neighbour.
    bool plain = true;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const std::string_view raw = now[i].Name.view();
        const std::string_view trimmed = TrimmedView(raw);
        inFileOrder[i] = {trimmed, static_cast<long>(i + 1)};
        plain = plain && StoredNamePlain(raw, trimmed);
    }
    const CapitalsOrder byName(now.size(), [&](std::size_t i) { return inFileOrder[i].text.view(); });
    v_.names.resize(now.size());
    // order()[k] is the file position of the name in place k. With "ZED" and "Abel" on file the
    // order is 1, 0, so the first entry shown is "Abel" with record number 2.
    for (std::size_t k = 0; k < now.size(); ++k) v_.names[k] = inFileOrder[byName.order()[k]];
    listOrder_ = byName.order();
    listOrderIsStoredOrder_ = plain;
    // Taken before DisplayStudent(0), which ends with a save: should that change the records'
    // version, the kept order no longer counts as current.
    listVersion_ = LoadedStudentsVersion(rs_);
    if (!v_.names.empty()) DisplayStudent(0);
    // The flag limits the warnings to one pass a run. ShowRegisteredStudent clears it to get a
    // fresh check after a registration.
    if (checkDuplicates && !r.DuplicateNamesChecked) {
        r.DuplicateNamesChecked = true;
        // Every equal pair: in name order, equal names stand together.
        const std::vector<std::uint32_t>& order = byName.order();
        for (std::size_t a = 0; a < order.size();) {
            std::size_t b = a + 1;
            while (b < order.size() && byName.upper(order[b]) == byName.upper(order[a])) ++b;
            // A run of equal names gives one warning for each pair: a single name gives none, two
            // give one, three give three.
            const std::size_t same = b - a;
            for (std::size_t pair = 0; pair < same * (same - 1) / 2; ++pair) {
                rs_.ui().beep();
                rs_.ui().message(std::string("Quillastep believes that you have more than one student named") + NL +
                                     std::string(byName.upper(order[a])) + " in this studio." + NL + NL +
                                     "This is a SERIOUS problem.  You need to immediately change one of" + NL +
                                     "the names by using a unique middle initial or a middle name." + NL + NL +
                                     "Or, possibly you have accidently registered the same student twice." + NL +
                                     "If so, you need to delete one instance of that student." + NL + NL +
                                     "If you do not, then serious data corruption could result!" + NL + NL +
                                     "This is a very serious warning!  Please, do not ignore.",
                                 MsgButtons::OK, MsgIcon::Error, "WARNING!  -  WARNING!  -  WARNING!");
                rs_.ui().beep();
            }
            a = b;
        }
    }
    rs_.ui().setBusy(false);
    return true;
}

// Fills StudentsByName with record numbers in name order. Place 0 holds a 0 as filler, so the
// first student stands at index 1.
void StudentDisplay::BuildStudentsByName() {
    RecordState& r = Records(rs_);
    const std::vector<StudentRecord>& all = LoadedStudents(rs_);
    // The names as stored (padded to the field's 30 characters), in capitals.
    r.StudentsByName.assign(1, 0);
    r.StudentsByName.reserve(all.size() + 1);
    // The order of the list is reused only if the names were all plain, the sizes agree and the
    // records are still the version it was made from. Otherwise the stored names are sorted anew,
    // padded to 30.
    if (listOrderIsStoredOrder_ && listOrder_.size() == all.size() && LoadedStudentsVersion(rs_) == listVersion_) {
        for (std::uint32_t i : listOrder_) r.StudentsByName.push_back(static_cast<int>(i + 1));
        return;
    }
    const CapitalsOrder byName(all.size(), [&](std::size_t i) { return all[i].Name.view(); }, 30);
    for (std::uint32_t i : byName.order()) r.StudentsByName.push_back(static_cast<int>(i + 1));
}

void StudentDisplay::BuildStudentNumbers() {
    // The number table is loaded with the file (OpenStudentFile) and kept in step by every
    // write; rebuilt here from the decoded copy so that it matches the file as it is now.
    const std::vector<StudentRecord>& all = LoadedStudents(rs_);
    std::vector<int> numbers;
    numbers.reserve(all.size());
    for (const auto& st : all) numbers.push_back(st.Number);
    StudentNumbers(rs_).assign(std::move(numbers));
}

// Adds the record, rebuilds the list, shows the new student and then warns of a second student or
// a friend of the same name. The list is built twice: first without the general duplicate check,
// since this method gives its own message, and at the end with it.
void StudentDisplay::ShowRegisteredStudent(const std::function<long()>& addStudentRecord) {
    RecordState& r = Records(rs_);
    // Copied before it is cleared, because the messages and comparisons below still need the name.
    const std::string name = r.PendingStudentName;
    r.PendingStudentName.clear();
    rs_.ui().setBusy(true);
    const long before = addStudentRecord ? addStudentRecord() : static_cast<long>(v_.names.size());
    (void)before;
    // Brings the added record into the list; showNew can find it only after this. The rebuild
    // itself displays entry 0, not the new student.
    BuildStudentNameList(false);
    auto showNew = [&] {
        // The entry of the record added last.
        for (std::size_t i = 0; i < v_.names.size(); ++i)
            if (v_.names[i].recNo == rs_.StudentCount) {
                DisplayStudent(static_cast<int>(i));
                break;
            }
    };
    showNew();
    const std::string shownName = FirstNameFirst(Trim(name));
    long same = 0;
    for (const auto& e : v_.names)
        if (EqualsNoCase(Trim(e.text), Trim(name))) ++same;
    // The new student is in the list too and counts as one, so a namesake shows only from two up.
    if (same > 1) {
        rs_.ui().beep();
        rs_.ui().setBusy(false);
        rs_.ui().message("Quillastep believes that the student you just registered, " + shownName + "," + NL +
                             " was already a registered student.  Now you have two." + NL + NL +
                             "This is a SERIOUS problem.  You need to immediately check and make certain" + NL +
                             "that you have only ONE student named " + shownName + "!" + NL + NL +
                             "If you do not fix this, then data corruption may eventually result!" + NL + NL +
                             "This is a very serious warning!",
                         MsgButtons::OK, MsgIcon::Error, "WARNING!  -  WARNING!  -  WARNING!");
        rs_.ui().beep();
    }
    rs_.ui().setBusy(true);
    // Without this the rebuild at the end would skip its duplicate check if one had already been
    // made in this run.
    r.DuplicateNamesChecked = false;
    const std::string wanted = ToUpper1252(Trim(name));
    for (const FriendRecord& f : ReadFriends(rs_)) {
        // Looks for the name anywhere within the friend's name, so "LEE, ANN" also matches "Lee,
        // Ann Marie". An empty name would be found in every friend, hence the test before it. The
        // loop stops at the first match, so at most one message appears.
        if (!wanted.empty() && ToUpper1252(Trim(f.Name)).find(wanted) != std::string::npos) {
            rs_.ui().setBusy(false);
            rs_.ui().message("Did you know that the student you have just registered," + NL + NL + shownName +
                                 ", is also in A File of Some Friends?",
                             MsgButtons::OK, MsgIcon::Information, "Some Information About " + shownName);
            break;
        }
    }
    BuildStudentNameList(true);
    // The rebuild has gone back to entry 0, so the new student is shown once more.
    showNew();
    rs_.ui().setBusy(false);
}

void StudentDisplay::CheckNextStudentNumber(int lastIssued) {
    // Cleared first, so that an answer left from an earlier message is not taken for a cancel when
    // no warning is needed.
    rs_.Answer = 0;
    const NumberTable& numbers = StudentNumbers(rs_);
    bool higher = false;
    // The table is read from index 1 to count(). With `lastIssued` 120 the number to be assigned
    // is 121, and a number on file of 121 or more brings the warning.
    for (long k = 1; k <= numbers.count() && !higher; ++k) higher = numbers[k] > lastIssued;
    if (!higher) return;
    const std::string n = std::to_string(lastIssued + 1);
    rs_.ui().beep();
    rs_.Answer = rs_.ui().message(
        "Quillastep has detected that the student number that it is about to assign to this student (" + n +
            ") is probably not correct.  There is at least one current student number greater than " + n + "." + NL +
            NL +
            "Unless you are ABSOLUTELY CERTAIN that you will not be potentially duplicating student numbers by "
            "having Quillastep assign " +
            n +
            " to this new student, you should Cancel this New Student Resistration process NOW by clicking the "
            "Cancel Button!" +
            NL + NL +
            "You should then determine the highest student and family numbers that you have used, then run Set "
            "Registration Numbers from GoTo in the Main Window." +
            NL + NL + "This is a very serious warning!!  Do NOT ignore it!!",
        MsgButtons::OKCancel, MsgIcon::Error, "  IMPORTANT WARNING!", 2);
    rs_.ui().beep();
}

// Copies the record into the view and RecordState in one pass, then saves. Later steps overwrite
// earlier ones: the delete buttons are first enabled and then switched off for students with
// classes, family members and temporarily deleted students.
void StudentDisplay::DisplayStudent(int index) {
    if (rs_.StudentCount == 0 || v_.names.empty()) return;
    // An index past the end shows the last student.
    index = std::clamp(index, 0, static_cast<int>(v_.names.size()) - 1);
    RecordState& r = Records(rs_);
    // While this is set, markChanged does nothing, so filling the fields cannot mark the record as
    // edited by the user.
    displaying_ = true;
    // Zeroed here because the schedule loop below adds the amount of each class to it.
    r.StudentClassTotal = Money{};
    // 1. The record of the entry.
    const long recNo = v_.names[static_cast<std::size_t>(index)].recNo;
    const StudentRecord st = ReadStudent(rs_, recNo).value_or(StudentRecord{});
    // 2.
    v_.renameEnabled = v_.permanentDeleteEnabled = v_.tempDeleteEnabled = true;
    // A small 't' in first place of the codes marks a temporarily deleted student; a capital 'T'
    // does not.
    r.StudentTempDeleted = !st.StudentCodes.empty() && st.StudentCodes[0] == 't';
    // 3.
    r.StudentListIndex = index;
    v_.listIndex = index;
    v_.shown.Name = v_.names[static_cast<std::size_t>(index)].text;
    r.StudentNumber = st.Number;
    r.StudentRecNo = recNo;
    r.StudentAsShown = st;
    r.StudentAsShownRecNo = recNo;
    // 4.
    v_.panels[4].text = "Record " + std::to_string(recNo) + "/" + std::to_string(rs_.StudentCount);
    v_.studentNumberCaption = " Student No. " + Digits5(st.Number);
    // 5.
    auto& f = v_.shown.Fields;
    f[0] = Shown(st.Street);
    f[1] = Shown(st.City);
    f[2] = Shown(st.State);
    f[3] = Shown(st.PostalCode);
    f[4] = Shown(st.Guardian);
    f[5] = Shown(st.Phone1);
    f[6] = Shown(st.Phone2);
    f[7] = Shown(st.Phone3);
    // The same pattern as in TuitionEntry, so a zero tuition reads exactly "0.00", the text
    // enterField looks for.
    f[8] = FormatMoney(st.Tuition, "###0.00");
    f[10] = FormatDate(st.BirthDate, rs_.DateFormat);
    v_.shown.AgeCaption = Trim(st.Age);
    f[11] = Shown(st.Grade);
    // 6.
    r.StudentClasses = st.ClassSlots;
    v_.shown.FamilyNumberCaption = std::to_string(st.FamilyNo);
    // 7. and 8.
    const bool member = st.FamilyNo >= 1;
    v_.tuitionSilver = member;
    // Family members lose these four buttons; the others keep their state.
    for (int b : {0, 14, 15, 16}) v_.buttonEnabled[static_cast<std::size_t>(b)] = !member;
    v_.creditCardEnabled = !member;
    v_.clickForFRD = member;
    // 9.
    const TuitionRates& rates = rs_.TuitionScaleRates;
    // Scale 1 wins if both scales are on, here and in the text of panel 5.
    if (rates.scale1On()) {
        v_.tuitionLabel = "Tuition Scale 1";
        v_.tuitionLabelBold = false;
    } else if (rates.scale2On()) {
        v_.tuitionLabel = "Tuition Scale 2";
        v_.tuitionLabelBold = false;
    } else {
        v_.tuitionLabel = "Tuition";
        v_.tuitionLabelBold = true;
    }
    // 10.
    if (st.ClassSlots[0] > 0 || member) v_.permanentDeleteEnabled = v_.tempDeleteEnabled = false;
    // 11.
    f[12] = Shown(st.StudentCodes);
    f[9] = Shown(st.YearEnrolled);
    f[13] = Shown(st.Miscellaneous.substr(0, 64));
    // The nine measurements fill fields 14 to 22, the last of the 23.
    for (int i = 0; i < 9; ++i) f[static_cast<std::size_t>(14 + i)] = Shown(st.Measurements[static_cast<std::size_t>(i)]);
    // 12.
    r.StudentFlags = st.CardStatus;
    r.StudentStatementDate = st.LastStatementDate;
    r.StudentStatementAmount = st.LastStatementAmount;
    // 13.
    if (!r.StudentFlags.empty() && r.StudentFlags[0] == '1')
        v_.panels[1] = {"ACCPL", "Automatic Credit Card Payment"};
    else
        v_.panels[1] = {"", ""};
    // 14.
    r.DisplayedFieldTexts = f;
    // 15.
    v_.panels[2].text.clear();
    v_.panels[3].text.clear();
    for (std::size_t c = 0; c <= 20; ++c) {
        r.StudentBalances[c] = st.CategoryBalances[c];
        r.StudentStatus[c] = st.CategoryStatus[c];
        // Categories are not netted against each other: a credit of 20 in one and 5 owed in
        // another still shows the "$".
        if (st.CategoryStatus[c] == '+' || st.CategoryBalances[c] > Money{}) v_.panels[2].text = "$";
    }
    // 16. Schedule, in the order of the classes' sort keys.
    const ClassState& cs = ClassData(rs_);
    std::vector<std::string> lines;
    // Slot 0 holds the number of classes, so the class numbers begin at slot 1.
    for (std::size_t slot = 1; slot <= 25; ++slot) {
        const int k = st.ClassSlots[slot];
        // Skips empty slots and numbers too high to index the class tables.
        if (k <= 0 || k > ClassState::MaxClassNumber) continue;
        lines.push_back(cs.ClassSortLines[static_cast<std::size_t>(k)]);
        r.StudentClassTotal += cs.ClassAmounts[static_cast<std::size_t>(k)];
    }
    std::stable_sort(lines.begin(), lines.end(), NameBefore);
    v_.schedule.clear();
    // The first six characters serve the sort and are cut off only now. A line of six or fewer
    // becomes an empty row, so the schedule keeps one row for each class.
    for (const auto& l : lines) v_.schedule.push_back(l.size() > 6 ? l.substr(6, 81) : std::string());
    // 17.
    v_.panels[5].text = rates.scale1On() ? "Scale 1" : rates.scale2On() ? "Scale 2" : "Total Cost";
    // 18.
    if (Lookups(rs_).studentEMailAddress && !Lookups(rs_).studentEMailAddress(rs_, st.Number).empty())
        v_.panels[3].text = "E";
    // 19.
    if (r.StudentTempDeleted) {
        v_.whatClasses = "Temporarily Deleted";
        v_.fieldEnabled.fill(false);
        // The codes field stays open because the mark of the temporary deletion stands there;
        // changing it and leaving the field displays the student again.
        v_.fieldEnabled[FieldCodes] = true;
        v_.renameEnabled = v_.permanentDeleteEnabled = v_.tempDeleteEnabled = false;
    } else {
        const int count = st.ClassSlots[0];
        if (count < 1) {
            v_.whatClasses = "Schedule: " + std::to_string(count) + " Classes";
            r.StudentMinutes = 0;
        } else {
            r.StudentMinutes = st.WeeklyMinutes;
            // For 90 minutes the hours are 90 / 60.0 = 1.5, shown as "01.50".
            v_.whatClasses = "Schedule: " + std::to_string(count) + " Classes (" + std::to_string(st.WeeklyMinutes) +
                             " minutes - " + FormatNumber(st.WeeklyMinutes / 60.0, "00.00") + " hours)";
        }
        v_.fieldEnabled.fill(true);
    }
    // 20.
    if (Lookups(rs_).isEFTAccount && Lookups(rs_).isEFTAccount(rs_, "S" + std::to_string(st.Number)))
        v_.panels[1] = {"EFT Account", "Electronic Funds Transfer"};
    // 21.
    ShowIncomeDate(rs_, v_);
    showPanels();
    postalChanged_ = false;
    displaying_ = false;
    // 22. Written back (nothing is written when nothing differs).
    r.RecordChanged = -1;
    // save() acts only on the mark -1, so it is forced just before and set to 0 after, leaving the
    // student just shown as unchanged.
    save();
    r.RecordChanged = 0;
}

bool StudentDisplay::save() {
    // Having nothing to save counts as success. The mark is only tested here; this method does not
    // clear it.
    if (rs_.StudentCount == 0 || Records(rs_).RecordChanged != -1) return true;
    const SaveResult res = SaveCurrentStudent(rs_, v_.shown);
    return res || SayFailedSave(rs_, res.outcome, SavedAccount::Student);
}

bool StudentDisplay::saveNow() {
    Records(rs_).RecordChanged = -1;
    return save();
}

void StudentDisplay::markChanged() {
    if (!displaying_) Records(rs_).RecordChanged = -1;
}

void StudentDisplay::setFieldText(int i, const std::string& text) {
    if (i < 0 || i >= FieldCount) return;
    // Setting the text a field already holds does not mark the record, so pushing unchanged text
    // back causes no save.
    if (v_.shown.Fields[static_cast<std::size_t>(i)] == text) return;
    v_.shown.Fields[static_cast<std::size_t>(i)] = text;
    markChanged();
    if (i == FieldPostalCode) postalChanged_ = true;
}

// Takes placeholders out of the way before typing: today's date as birth date, a zero tuition, a
// postal code of "0" and a text that begins with "--". `i` must be a field index from 0 to 22, as
// it is used directly on the array.
bool StudentDisplay::enterField(int i) {
    auto& f = v_.shown.Fields;
    auto set = [&](int k, const std::string& t) { setFieldText(k, t); };
    // 1.
    if (i != FieldCity) v_.hideCityChooser();
    // 2.
    if (i == FieldTuition) TuitionFieldReminder(rs_, 1679, 1707, "The Student Tuition Field", "Student Tuition Help Reminder");
    // 3.
    if (!hasStudents()) {
        ShowNoStudents(rs_);
        return false;
    }
    // 4.
    if (i == FieldBirthDate && f[FieldBirthDate] == FormatDate(rs_.pf.clock.today(), rs_.DateFormat)) set(i, "");
    if (i == FieldTuition && f[FieldTuition] == "0.00") set(i, "");
    if (i == FieldPostalCode) {
        postalChanged_ = false;
        if (f[FieldPostalCode] == "0") {
            set(i, "");
            // Removing the placeholder went through setFieldText, which counts it as a postal
            // change; only typing by the user is to count.
            postalChanged_ = false;
        }
    }
    // 5.
    if (f[static_cast<std::size_t>(i)].rfind("--", 0) == 0) {
        set(i, "");
        if (i == FieldPostalCode) postalChanged_ = false;
    }
    // 6.
    Records(rs_).FocusedField = i;
    return true;
}

// Puts defaults into empty fields, checks the tuition and birth date, and saves. City and postal
// code also renew the list of cities, and the codes field shows the whole student again.
void StudentDisplay::leaveField(int i) {
    auto& f = v_.shown.Fields;
    auto set = [&](int k, const std::string& t) { setFieldText(k, t); };
    RecordState& r = Records(rs_);
    // 1.
    if (i == FieldPostalCode && !postalChanged_) {
        // An untouched postal code needs neither a save nor a new list of cities.
        r.FocusedField = -1;
        return;
    }
    // 2.
    r.FocusedField = -1;
    // 3.
    if (i != FieldTuition && i != FieldCodes && i != FieldBirthDate && i != FieldCity && i != FieldPostalCode &&
        f[static_cast<std::size_t>(i)].empty())
        set(i, "--");
    // Checked on leaving whichever field, not just this one, so an empty postal code is filled
    // before the save.
    if (f[FieldPostalCode].empty() || f[FieldPostalCode] == "--") {
        const bool changed = postalChanged_;
        set(FieldPostalCode, "00000");
        // The filled-in zeros are not the user's change, so the flag goes back to what it was.
        postalChanged_ = changed;
    }
    // 4.
    if (i == FieldTuition) {
        std::optional<std::string> entry = TuitionEntry(f[FieldTuition]);
        if (!entry) {
            rs_.ui().beep();
            set(i, "0.00");
            r.CurrentStudent.Tuition = Money{};
            return;
        }
        set(i, *entry);
    }
    // 5.
    if (i == FieldBirthDate) {
        const DateTime today = rs_.pf.clock.today();
        const std::string todayText = FormatDate(today, rs_.DateFormat);
        if (f[FieldBirthDate].empty()) set(i, todayText);
        auto refuse = [&] {
            rs_.ui().beep();
            set(i, todayText);
            v_.shown.AgeCaption = "0";
            rs_.ui().message(BirthDateMessage, MsgButtons::OK, MsgIcon::None, "Entering A Birth Date");
        };
        // Two digits each for month and day, four for the year and two separators make ten
        // characters: "1/5/2010" has eight and is refused before it is parsed.
        if (f[FieldBirthDate].size() < 10) {
            refuse();
            return;
        }
        if (auto d = ParseDate(Trim(f[FieldBirthDate]))) {
            set(i, FormatDate(*d, rs_.DateFormat));
            const std::string age = CalculateAge(*d, today);
            // The age is not a field, so setFieldText does not notice it; a new age has to mark
            // the record itself.
            if (age != v_.shown.AgeCaption) {
                v_.shown.AgeCaption = age;
                markChanged();
                save();
            }
        } else {
            // Unlike the length check above, this refusal goes on to the save at the end, which
            // stores today's date.
            refuse();
        }
    }
    // 6.
    if (i == FieldCodes) {
        if (f[FieldCodes].empty()) set(i, "%");
        markChanged();
        save();
        // The codes decide whether the student counts as temporarily deleted, and with it which
        // fields are enabled, so everything is displayed anew. DisplayStudent saves as well, so
        // nothing is left to do.
        DisplayStudent(v_.listIndex);
        return;
    }
    // 7.
    if (i == FieldCity && !v_.cityChooserVisible) {
        Busy(rs_, true);
        // RebuildCitiesList receives only the run state, not the view, so the typed city must be
        // saved before it can reach the list.
        save();
        rebuildCities();
        Busy(rs_, false);
    }
    // 8.
    if (i == FieldPostalCode && postalChanged_) {
        rs_.ui().setBusy(true);
        save();
        if (f[FieldPostalCode].empty() || f[FieldPostalCode] == "--") set(FieldPostalCode, "00000");
        Busy(rs_, true);
        rebuildCities();
        Busy(rs_, false);
        rs_.ui().setBusy(false);
        postalChanged_ = false;
    }
    // 9.
    save();
}

bool StudentDisplay::codesKey(char c) {
    // Accepts backspace (8), Enter (13) and the characters from '&' to 'Z', which include digits
    // and capitals. Small letters, the blank and '%' itself are refused; a refused key replaces
    // the whole field, not just the character.
    if (c == 8 || c == 13 || (c >= 38 && c <= 90)) return true;
    rs_.ui().beep();
    setFieldText(FieldCodes, "%");
    return false;
}

void StudentDisplay::undo() {
    const int i = Records(rs_).FocusedField;
    if (i < 0 || i >= FieldCount) return;
    // Goes back to the text at the last DisplayStudent, not to the text when the field was
    // entered. It passes through setFieldText, so a real difference marks the record as changed.
    setFieldText(i, Records(rs_).DisplayedFieldTexts[static_cast<std::size_t>(i)]);
}

void StudentDisplay::next() {
    if (!hasStudents()) return;
    v_.pictureVisible = false;
    DisplayStudent(v_.nextIndex());
}

void StudentDisplay::previous() {
    if (!hasStudents()) return;
    v_.pictureVisible = false;
    DisplayStudent(v_.previousIndex());
}

void StudentDisplay::openCityChooser() { OpenCityChooser(rs_, v_); }

void StudentDisplay::chooseCity(const std::string& choice) {
    Busy(rs_, true);
    rs_.ui().beep();
    const auto [city, postalCode] = SplitCityChoice(choice);
    setFieldText(FieldCity, city);
    setFieldText(FieldPostalCode, postalCode);
    v_.hideCityChooser();
    // The fields are stored first for the same reason as in leaveField: the rebuild does not see
    // the view.
    save();
    rebuildCities();
    Busy(rs_, false);
    // The chosen postal code is already saved and the cities renewed, so leaving that field later
    // need not repeat both.
    postalChanged_ = false;
}

void StudentDisplay::nameTextChanged() {
    rs_.ui().beep();
    v_.restoreName(v_.shown.Name);
}

void StudentDisplay::rebuildCities() {
    // Does nothing when no location folder is set or it does not exist.
    if (!rs_.LocationFolder.empty() && std::filesystem::exists(rs_.LocationFolder)) RebuildCitiesList(rs_);
}

}  // namespace quill
