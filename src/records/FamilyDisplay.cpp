/*
 * Runs the family window: it loads the name list, shows one family at a time and stores what was
 * edited. load() builds the lists and shows the first family; after that DisplayFamily fills the
 * view and the record state from the file, and the field methods change the view's texts.
 * RecordChanged ties editing to storing: setFieldText sets it to -1, and save() writes only at
 * that value. The member and city methods switch parts of the window on and off, and
 * FamilyMembers, filled by DisplayFamily, tells them which slots are free.
 */
#include "records/FamilyDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "books/TuitionScales.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/Names.h"
#include "common/Sort.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/HelpTopics.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordState.h"

namespace quill {

namespace {

const std::string NL = "\r\n";

std::string Digits5(int n) { return FormatNumber(n, "00000"); }

// An empty name, or one starting with a blank or a zero character, counts as no name; such records
// are left out of the lists.
bool BeginsWithBlank(const std::string& name) { return name.empty() || name[0] == ' ' || name[0] == '\0'; }

}  // namespace

// Returns the amount as text with two decimals, or nothing when the entry is refused; beeps then
// tells the caller how often to beep. An empty entry is accepted as 0.00.
std::optional<std::string> FamilyTuitionEntry(const std::string& text, int& beeps) {
    beeps = 0;
    if (text.empty()) return std::string("0.00");
    // Codes 46 to 57 are the point, the slash and the digits, so signs, blanks and commas are
    // refused too. "12a$" gives two beeps.
    for (char c : text)
        if (c < 46 || c > 57) ++beeps;
    if (beeps > 0) return std::nullopt;
    // Digits, points and slashes only: a slash (a date) or a second point is no amount.
    const auto points = std::count(text.begin(), text.end(), '.');
    if (text.find('/') != std::string::npos || points > 1) {
        beeps = 1;
        return std::nullopt;
    }
    std::string digits = text;
    // At most four decimals go to the parser: "12.345678" has six after the point and is cut to
    // "12.3456".
    if (const std::size_t dot = digits.find('.'); dot != std::string::npos && digits.size() - dot - 1 > 4)
        digits = digits.substr(0, dot + 5);   // the display keeps cents anyway
    if (digits == ".") digits = "0";
    std::optional<Money> m = Money::parse(digits);
    if (!m) {
        beeps = 1;
        return std::nullopt;
    }
    return FormatMoney(*m, "###0.00");
}

// Works in hundredths of an hour: 135 minutes are 225 hundredths, shown as "2.25", and 90 minutes
// are 150, shown as "1.5".
std::string FamilyClassesCaption(int classCount, int weeklyMinutes) {
    // Hours to two decimals, then the trailing zeros (and a lone point) taken off.
    const long cents = std::lround(std::abs(weeklyMinutes) * 100.0 / 60.0);
    std::string hours = std::to_string(cents / 100);
    const long frac = cents % 100;
    if (frac != 0) {
        // The leading zero keeps the place of a small fraction: 63 minutes are 105 hundredths, so
        // 5 becomes "05" and the text "1.05", not "1.5".
        std::string f = (frac < 10 ? "0" : "") + std::to_string(frac);
        while (!f.empty() && f.back() == '0') f.pop_back();
        hours += "." + f;
    }
    // The figures above were made from the absolute value, so the sign is put back here.
    if (weeklyMinutes < 0 && cents != 0) hours = "-" + hours;
    return std::to_string(classCount) + " Classes - " + hours + " hrs";
}

FamilyDisplay::FamilyDisplay(RunState& rs) : rs_(rs) {
    v_.panels[1].tip = " ACCPL=Automatic Credit Card Payment | EFT=Electronic Funds Transfer Payment ";
    v_.panels[2].tip = " $ = Balance Due | Click For Acct Ledger ";
    v_.panels[3].tip = " E = Has E-Mail Address | Click To Access ";
    v_.panels[5].tip = " Important Information About This Family ";
    v_.panels[6] = {"Help", "Help"};
    v_.panels[7] = {"Esc", "Close Window"};
    v_.panels[10] = {"Phone", " Click To Place A Phone Call "};
}

// Both tests are needed: with records on file but none carrying a name, the list is empty and
// there is nothing to show.
bool FamilyDisplay::hasFamilies() const { return rs_.FamilyCount > 0 && !v_.names.empty(); }

// Returns false, leaving the remaining steps undone, when the family file cannot be opened. A file
// without families still loads.
bool FamilyDisplay::load() {
    // 1. Phone captions.
    v_.phoneLabels = PhoneCaptions(rs_);
    // Has to come before the name list, because building that list displays the first family, and
    // DisplayFamily reads the tuition rates.
    ReadTuitionScales(rs_);
    // 2. Name list (the first family shown), income date, name order and numbers.
    if (!BuildFamilyNameList()) return false;
    const IncomeDateLabel l = IncomeDateCaption(rs_);
    v_.incomeDate = l.text;
    BuildFamiliesByName();
    BuildFamilyNumbers();
    // 3. Caption.
    v_.caption = "FRD - Family Record Display - " + rs_.ActiveYear + rs_.LocationSuffix;
    showClock();
    return true;
}

// Collects the named families, warns about equal names, sorts the list by name in capitals and
// shows its first entry.
bool FamilyDisplay::BuildFamilyNameList() {
    rs_.ui().setBusy(true);
    if (!ReportOpenOutcome(rs_, OpenFamilyFile(rs_))) {
        rs_.ui().setBusy(false);
        return false;
    }
    v_.names.clear();
    v_.listIndex = -1;
    const std::vector<FamilyRecord>& all = LoadedFamilies(rs_);
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (BeginsWithBlank(all[k].Name)) continue;
        // The record number travels with the name, since after the sorting and the skipped blanks
        // a list position no longer tells the record.
        v_.names.push_back({TrimmedView(all[k].Name), static_cast<long>(k + 1)});
    }
    // The names' order in capitals, made once: equal names stand together in it, in file order.
    const CapitalsOrder byName(v_.names.size(), [&](std::size_t i) { return v_.names[i].text.view(); });
    const std::vector<std::uint32_t>& order = byName.order();
    // Every pair of equal names, in file order, at every build: each name warned about once
    // for every later family of the same name (the names counted, not compared in pairs).
    std::vector<std::uint32_t> later(v_.names.size(), 0);
    // Each run a to b holds equal names. An entry gets the number of entries behind it in the run:
    // three equal names get 2, 1 and 0, so three warnings in all.
    for (std::size_t a = 0; a < order.size();) {
        std::size_t b = a + 1;
        while (b < order.size() && byName.upper(order[b]) == byName.upper(order[a])) ++b;
        for (std::size_t k = a; k < b; ++k) later[order[k]] = static_cast<std::uint32_t>(b - 1 - k);
        a = b;
    }
    // Goes through the names in file order, which is why the list is put in sorted order only
    // afterwards: later and order both index the unsorted list.
    for (std::size_t j = 0; j < v_.names.size(); ++j)
        for (std::size_t k = later[j]; k > 0; --k) {
            rs_.ui().beep();
            rs_.ui().message("Quillastep believes that you have two families named " + v_.names[j].text + "." + NL + NL +
                                 "This is a SERIOUS problem.  You need to immediately change one of the names by using a "
                                 "unique middle initial or a middle name." +
                                 NL + NL + "If you do not, then disastrous data corruption will probably result!" + NL +
                                 NL + "This is a very serious warning!",
                             MsgButtons::OK, MsgIcon::Error, "WARNING!  -  WARNING!  -  WARNING!");
            rs_.ui().beep();
        }
    std::vector<NameEntry> sorted;
    sorted.reserve(v_.names.size());
    for (std::uint32_t i : order) sorted.push_back(v_.names[i]);
    v_.names = std::move(sorted);
    rs_.ui().setBusy(false);
    if (rs_.FamilyCount > 0 && !v_.names.empty()) DisplayFamily(0);
    return true;
}

// Unlike the window's name list, this one takes in families without a name. Entry 0 is a filler,
// so that entry 1 is the first family by name; the values are record numbers.
void FamilyDisplay::BuildFamiliesByName() {
    const std::vector<FamilyRecord>& fams = LoadedFamilies(rs_);
    const CapitalsOrder order(fams.size(), [&](std::size_t k) { return fams[k].Name.view(); });
    std::vector<int>& byName = Records(rs_).FamiliesByName;
    byName.assign(1, 0);   // entries 1..FamilyCount
    byName.reserve(fams.size() + 1);
    for (std::uint32_t k : order.order()) byName.push_back(static_cast<int>(k + 1));
}

void FamilyDisplay::BuildFamilyNumbers() {
    // OpenFamilyFile keeps FamilyNumbers with the file; read again only when it is out of step.
    if (FamilyNumbers(rs_).count() != rs_.FamilyCount) OpenFamilyFile(rs_);
}

// Finds the list entry of a record number. False means the record is not in the list, for instance
// because its name is blank, and the display stays as it was.
bool FamilyDisplay::showRecord(long recNo) {
    const int i = EntryOfRecord(v_.names, recNo);
    if (i < 0) return false;
    DisplayFamily(i);
    return true;
}

// Reads the record afresh and fills the view and the record state from it, then calls save(). An
// index outside the list is moved to the nearest entry, and with no families nothing happens. It
// calls itself once more after a member slot was repaired.
void FamilyDisplay::DisplayFamily(int index) {
    if (rs_.FamilyCount == 0 || v_.names.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(v_.names.size()) - 1);
    RecordState& r = Records(rs_);
    // While this is set, setFieldText does not mark the record as changed.
    displaying_ = true;
    // 1. The record of the entry.
    const long recNo = v_.names[static_cast<std::size_t>(index)].recNo;
    // A record that cannot be read is shown as an empty family.
    const FamilyRecord fam = ReadFamily(rs_, recNo).value_or(FamilyRecord{});
    r.CurrentFamily = fam;
    v_.members.clear();
    v_.listIndex = index;
    v_.shown.Name = v_.names[static_cast<std::size_t>(index)].text;
    r.FamilyNumber = fam.Number;
    r.FamilyRecNo = recNo;
    r.FamilyAsShown = fam;
    r.FamilyAsShownRecNo = recNo;
    // 2.
    v_.panels[4].text = "Record " + std::to_string(recNo) + "/" + std::to_string(rs_.FamilyCount);
    v_.familyNumberCaption = " Family No. " + Digits5(fam.Number);
    // 3. The ten fields.
    auto& f = v_.shown.Fields;
    f[0] = ShownText(fam.Street);
    f[1] = ShownText(fam.City);
    f[2] = ShownText(fam.State);
    f[3] = ShownText(fam.PostalCode);
    f[4] = ShownText(fam.MailingName);
    f[5] = ShownText(fam.Phone1);
    f[6] = ShownText(fam.Phone2);
    f[7] = ShownText(fam.Phone3);
    f[8] = FormatMoney(fam.FamilyTuition, "###0.00");
    f[9] = ShownText(fam.Miscellaneous);
    v_.deleteEnabled = true;
    r.ShownFamilyFlags = fam.FamilyFlags;
    r.FamilyStatementDate = fam.LastStatementDate;
    r.FamilyStatementAmount = fam.LastStatementAmount;
    // 4.
    const TuitionRates& rates = rs_.TuitionScaleRates;
    // Scale 1 is asked first, so it is the one named should both be on.
    v_.basedUpon = rates.scale1On()   ? "Tuition based on" + NL + "Tuition Scale 1"
                   : rates.scale2On() ? "Tuition based on" + NL + "Tuition Scale 2"
                                      : "";
    // 5.
    v_.panels[1] = fam.onCardList() ? StatusPanel{"ACCPL", "Automatic Creit Card Payment"} : StatusPanel{"", ""};
    v_.panels[5].text.clear();
    // 6.
    v_.tempDeleted = fam.isTempDeleted();
    if (v_.tempDeleted) {
        v_.panels[5].text = "Temp Del";
        v_.tempDeletedVisible = true;
        v_.deleteEnabled = v_.renameEnabled = v_.tempDeleteEnabled = false;
    } else {
        v_.tempDeletedVisible = false;
        v_.renameEnabled = v_.tempDeleteEnabled = true;
    }
    // 7.
    r.DisplayedFamilyTexts = f;
    // 8. and 9. Members, their lines and their classes. A slot whose student is not on file is
    // repaired on request; refused, it is skipped for this display and left as it is.
    r.FamilyClasses.fill(0);
    // Entry 0 of FamilyClasses takes the sum of the members' class counts, so the class numbers
    // start at 1.
    std::size_t p = 1;
    for (std::size_t s = 1; s <= 5; ++s) {
        const int number = fam.MemberSlots[s];
        r.FamilyMembers[s] = static_cast<std::int16_t>(number);
        if (number <= 0) continue;
        // A family with a member in a slot cannot be deleted; this overrides the true set above.
        v_.deleteEnabled = false;
        rs_.LookupNumber = number;
        const long k = StRecordNum(rs_, number);
        const std::optional<StudentRecord> st = k > 0 ? ReadStudent(rs_, k) : std::nullopt;
        if (!st) {
            // With hand-over code 64 this first notice and the NotFound mark are left out; the
            // problem message and the question below still come.
            if (rs_.HandOverCode != 64) {
                ShowStudentNotFound(rs_);
                r.NotFound = 1;
            }
            ShowEntryProblem(rs_, "There is a serious problem finding a non-existing" + NL + "student record for Family " +
                                      std::to_string(fam.Number) + " - Student " + std::to_string(number));
            rs_.Answer = rs_.ui().message("Do you want Quillastep to try to fix family " + Trim(fam.Name) + "?" + NL +
                                              "If not, you will not be able to access this FRD nor the Family List.",
                                          MsgButtons::YesNo, MsgIcon::None, "Serious Family Problem");
            if (rs_.Answer == AnsYes) {
                // Only that slot cleared; every other field as stored.
                FamilyRecord fixedRec = ReadFamily(rs_, recNo).value_or(fam);
                fixedRec.MemberSlots[s] = 0;
                WriteFamily(rs_, recNo, fixedRec);
                // The outer display is closed and its change mark cleared before the family is
                // shown again from the stored record. The return further down then ends this pass,
                // which still holds the unrepaired copy and would go on to save.
                displaying_ = false;
                r.RecordChanged = 0;
                DisplayFamily(index);
                rs_.ui().message("The family has been fixed." + NL + NL +
                                     "However, we strongly recommend that you go to the Main Window," + NL +
                                     "exit Quillastep, then run the program again from the start!" + NL + NL +
                                     "You should then check this family's record and make certain" + NL +
                                     "that it contains the correct number of family members.",
                                 MsgButtons::OK, MsgIcon::Warning, "Serious Family Problem");
                return;
            }
            continue;
        }
        std::string line = Digits5(st->Number) + " " + FirstNameFirst(Trim(st->Name)) + ": ";
        // Each class number is followed by a blank, so a student in classes 3 and 7 ends the line
        // with "3 7 ".
        for (std::size_t c = 1; c <= 25; ++c)
            if (st->ClassSlots[c] > 0) line += std::to_string(st->ClassSlots[c]) + " ";
        v_.members.push_back(line);
        r.FamilyClasses[0] = static_cast<std::int16_t>(r.FamilyClasses[0] + st->ClassSlots[0]);
        // The class numbers of all members follow each other without gaps, a class taken by two
        // members appearing twice; the test on p stops at the end of the table.
        for (std::size_t c = 1; c <= 25; ++c)
            if (st->ClassSlots[c] > 0 && p < r.FamilyClasses.size()) r.FamilyClasses[p++] = st->ClassSlots[c];
    }
    // 10.
    v_.panels[2].text.clear();
    v_.panels[3].text.clear();
    // The caption uses the count and minutes stored in the family record, not the sum just made
    // from the members.
    v_.classesCaption = FamilyClassesCaption(fam.FamilyClassCount, fam.WeeklyMinutes);
    v_.shown.ClassCountCaption = std::to_string(fam.FamilyClassCount);
    v_.shown.TotalMinutesCaption = std::to_string(fam.WeeklyMinutes);
    // 11.
    for (std::size_t c = 0; c <= 20; ++c) {
        r.FamilyBalances[c] = fam.CategoryBalances[c];
        r.FamilyStatus[c] = fam.CategoryStatus[c];
        if (fam.CategoryBalances[c] > Money{}) v_.panels[2].text = "$";
    }
    // 12.
    int memberCount = 0;
    // Counts filled slots, so a member whose student was not found and not repaired still counts.
    for (std::size_t s = 1; s <= 5; ++s)
        if (fam.MemberSlots[s] != 0) ++memberCount;
    if (memberCount == 1) {
        rs_.ui().beep();
        v_.panels[5].text = "1 Member";
    } else if (memberCount == 0 && v_.panels[5].text != "Temp Del") {
        v_.panels[5].text = "0 Members";
        rs_.ui().beep();
    }
    // 13. E-mail.
    if (Lookups(rs_).familyEMailAddress && !Lookups(rs_).familyEMailAddress(rs_, fam.Number).empty())
        v_.panels[3].text = "E";
    // 14. EFT (before the card list).
    if (Lookups(rs_).isEFTAccount && Lookups(rs_).isEFTAccount(rs_, "F" + std::to_string(fam.Number)))
        v_.panels[1] = {"EFT Account", "Electronic Funda Transfer"};
    // 15.
    ShowIncomeDate(rs_, v_);
    // 17. Colours.
    v_.tuitionRed = fam.FamilyTuition > Money{};
    v_.minutesRed = fam.WeeklyMinutes > 0;
    showClock();
    displaying_ = false;
    // 16. Written back (nothing is written when nothing differs).
    r.RecordChanged = -1;
    save();
    r.RecordChanged = 0;
}

// True means stored or nothing to store. When the write fails, the user is told and the result is
// what SayFailedSave returns.
bool FamilyDisplay::save() {
    if (rs_.FamilyCount == 0 || Records(rs_).RecordChanged != -1) return true;
    const SaveResult res = SaveCurrentFamily(rs_, v_.shown);
    return res || SayFailedSave(rs_, res.outcome, SavedAccount::Family);
}

// Sets the mark itself, so that save() goes ahead even when no field was edited.
bool FamilyDisplay::saveNow() {
    Records(rs_).RecordChanged = -1;
    return save();
}

// The way the field methods change a text: an equal text leaves the change mark alone, so a field
// merely visited does not cause a write.
void FamilyDisplay::setFieldText(int k, const std::string& text) {
    if (k < 0 || k >= FamFieldCount) return;
    auto& field = v_.shown.Fields[static_cast<std::size_t>(k)];
    if (field == text) return;
    field = text;
    if (!displaying_) Records(rs_).RecordChanged = -1;
}

// Clears the filler of an empty field so that typing starts on a blank one; leaveField puts the
// filler back if nothing is typed. False means an unknown field or no family shown.
bool FamilyDisplay::enterField(int k) {
    if (k < 0 || k >= FamFieldCount) return false;
    if (k != FamCity) v_.hideCityChooser();
    Records(rs_).FocusedField = k;
    if (k == FamTuition) TuitionFieldReminder(rs_, 1677, 1704, "Family Tuition Field Reminder", "Family Tuition Help Reminder");
    if (!hasFamilies()) return false;
    const std::string& t = v_.shown.Fields[static_cast<std::size_t>(k)];
    // rfind from position 0 tests whether the text begins with "--". t refers to the field itself,
    // so the tests after this one see the cleared text.
    if (k != FamTuition && t.rfind("--", 0) == 0) setFieldText(k, "");
    if (k == FamTuition && t == "0.00") setFieldText(k, "");
    if (k == FamPostalCode && t == "0") setFieldText(k, "");
    return true;
}

// Fills in or checks the text first and stores it afterwards, so that "--" or a valid amount is
// what reaches the record.
void FamilyDisplay::leaveField(int k) {
    if (k < 0 || k >= FamFieldCount || !hasFamilies()) return;
    auto& f = v_.shown.Fields;
    if (k != FamTuition && f[static_cast<std::size_t>(k)].empty()) setFieldText(k, "--");
    if (k == FamTuition) {
        int beeps = 0;
        const std::optional<std::string> entry = FamilyTuitionEntry(f[FamTuition], beeps);
        for (int b = 0; b < beeps; ++b) rs_.ui().beep();
        // A refused amount is replaced by "0.00", not by the amount shown before.
        setFieldText(k, entry.value_or("0.00"));
        Money m = Money::parse(f[FamTuition]).value_or(Money{});
        v_.tuitionRed = m > Money{};
    }
    // With the chooser open the rebuild is left to chooseCity, which does its own.
    if (k == FamCity && !v_.cityChooserVisible) {
        save();
        rebuildCities(true);
    }
    if (k == FamPostalCode) {
        ShowBusyWindow(rs_, true);
        rs_.ui().setBusy(true);
        save();
        // An emptied postal code has already become "--" above, so it ends as "00000"; the save at
        // the end of the method stores that later value.
        if (f[FamPostalCode].empty() || f[FamPostalCode] == "--") setFieldText(k, "00000");
        rebuildCities(false);
        rs_.ui().setBusy(false);
        ShowBusyWindow(rs_, false);
    }
    save();
}

// busy is false when the caller already has the busy window up, as the postal code branch of
// leaveField does; otherwise the window would be closed too early. Without a location folder
// nothing is done.
void FamilyDisplay::rebuildCities(bool busy) {
    if (rs_.LocationFolder.empty() || !std::filesystem::exists(rs_.LocationFolder)) return;
    const std::filesystem::path file = FindNoCasePath(rs_.LocationFolder, "Cities.txt");
    // A missing city file is created empty before the list is rebuilt.
    if (!std::filesystem::exists(file)) WriteFileAtomic(file, "");
    if (busy) {
        ShowBusyWindow(rs_, true);
        rs_.ui().setBusy(true);
    }
    RebuildCitiesList(rs_);
    if (busy) {
        rs_.ui().setBusy(false);
        ShowBusyWindow(rs_, false);
    }
}

// Puts back the text the field had when the family was displayed. It goes through setFieldText, so
// a restored text is marked for storing like a typed one.
void FamilyDisplay::undo() {
    const int k = Records(rs_).FocusedField;
    if (k < 0 || k >= FamFieldCount || !hasFamilies()) return;
    setFieldText(k, Records(rs_).DisplayedFamilyTexts[static_cast<std::size_t>(k)]);
}

void FamilyDisplay::next() {
    if (hasFamilies()) DisplayFamily(v_.nextIndex());
}

void FamilyDisplay::previous() {
    if (hasFamilies()) DisplayFamily(v_.previousIndex());
}

void FamilyDisplay::openCityChooser() {
    if (!hasFamilies()) return;
    if (!rs_.LocationFolder.empty()) {
        const std::filesystem::path file = FindNoCasePath(rs_.LocationFolder, "Cities.txt");
        if (!std::filesystem::exists(file)) WriteFileAtomic(file, "");
    }
    OpenCityChooser(rs_, v_);
}

// Splits the chosen line into city and postal code and sets both through setFieldText, so that the
// save below finds the record marked if either differs.
void FamilyDisplay::chooseCity(const std::string& choice) {
    ShowBusyWindow(rs_, true);
    rs_.ui().beep();
    const auto [city, postalCode] = SplitCityChoice(choice);
    setFieldText(FamCity, city);
    setFieldText(FamPostalCode, postalCode);
    v_.hideCityChooser();
    rs_.ui().setBusy(true);
    RebuildCitiesList(rs_);
    rs_.ui().setBusy(false);
    save();
    ShowBusyWindow(rs_, false);
}

// The name cannot be edited in place: typed text is answered with a beep and replaced by the name
// shown.
void FamilyDisplay::nameTextChanged() {
    rs_.ui().beep();
    v_.restoreName(v_.shown.Name);
}

void FamilyDisplay::ToggleMemberMode() {
    RecordState& r = Records(rs_);
    // Read before PanelMode is flipped: coming from a mode other than 0 the controls are enabled,
    // coming from 0 they are disabled.
    const bool on = r.PanelMode != 0;
    v_.nameListEnabled = on;
    v_.fieldsEnabled = on;
    v_.membersEnabled = on;
    v_.goToEnabled = on;
    v_.showMoreInfoEnabled = on;
    v_.addVisible = on;
    v_.dropVisible = on;
    r.PanelMode = r.PanelMode == 1 ? 0 : 1;
    v_.label7Visible = r.PanelMode != 0;
}

// Looks for the first 0 among the five member numbers DisplayFamily put in the record state. The
// slot is kept in freeSlot_ as well; 0 means all five are taken.
int FamilyDisplay::FindFreeMemberSlot() {
    freeSlot_ = 0;
    const RecordState& r = Records(rs_);
    for (std::size_t s = 1; s <= 5; ++s)
        if (r.FamilyMembers[s] == 0) {
            freeSlot_ = static_cast<int>(s);
            break;
        }
    return freeSlot_;
}

// Locks the rest of the window and fills the picker with the named students who have no family.
// mainWindowReset undoes the lock.
void FamilyDisplay::ListStudentsWithoutFamily() {
    rs_.ui().setBusy(true);
    v_.fieldsEnabled = false;
    v_.nameListEnabled = false;
    v_.membersEnabled = false;
    v_.buttonsEnabled = false;
    v_.goToEnabled = v_.optionsEnabled = v_.showMoreInfoEnabled = false;
    v_.dropEnabled = false;
    v_.classesCaption = "Select Student, then Click &+Add";
    OpenStudentFile(rs_);
    v_.studentPicker.clear();
    const std::vector<StudentRecord>& all = LoadedStudents(rs_);
    for (std::size_t k = 0; k < all.size(); ++k) {
        const StudentRecord& st = all[k];
        if (BeginsWithBlank(st.Name) || st.FamilyNo != 0) continue;
        // The padding makes the name exactly 20 wide, so the student numbers line up; the record
        // number is carried beside the text.
        v_.studentPicker.push_back({PadField(st.Name, 30).substr(0, 20) + "   " + std::to_string(st.Number),
                                    static_cast<long>(k + 1)});
    }
    v_.studentPickerVisible = true;
    rs_.ui().setBusy(false);
}

// Leaves the member mode. The change mark is cleared, so edits not yet stored are not written by a
// later save unless a field changes again.
void FamilyDisplay::quit() {
    RecordState& r = Records(rs_);
    r.RecordChanged = 0;
    r.MemberDropMode = 0;
    // Set to 1 so that the toggle takes its enabling side and ends at 0, whatever the mode was.
    r.PanelMode = 1;
    ToggleMemberMode();
    v_.buttonsEnabled = true;
    v_.quitVisible = false;
    v_.optionsEnabled = true;
}

void FamilyDisplay::mainWindowReset() {
    OpenFamilyFile(rs_);
    v_.fieldsEnabled = v_.nameListEnabled = v_.membersEnabled = v_.buttonsEnabled = true;
    v_.goToEnabled = v_.optionsEnabled = v_.showMoreInfoEnabled = true;
    v_.dropEnabled = true;
    v_.studentPickerVisible = false;
    v_.studentPicker.clear();
    v_.classesCaption = "Family Members: Classes";
}

// Builds the question only; the caller shows it and hands the answer to reinstate(). Nothing is
// returned when no family is shown or the shown one does not appear as temporarily deleted.
std::optional<MessageBoxRequest> FamilyDisplay::reinstateQuestion(ReinstateFrom from) const {
    if (!hasFamilies()) return std::nullopt;
    const std::string name = Trim(v_.shown.Name);
    if (from == ReinstateFrom::Panel) {
        if (v_.panels[5].text != "Temp Del") return std::nullopt;
        return MessageBoxRequest{"This family is temporarily deleted.  Do you want to Re-instate " + name + "?",
                                 "Re-instate?", MsgButtons::YesNo, MsgIcon::None};
    }
    if (!v_.tempDeletedVisible) return std::nullopt;
    return MessageBoxRequest{"Re-instate " + name + "?", "Re-instate?", MsgButtons::YesNo, MsgIcon::None};
}

void FamilyDisplay::reinstate(int answer) {
    rs_.Answer = answer;
    if (answer != AnsYes) return;
    RecordState& r = Records(rs_);
    SetFlagChar(r.ShownFamilyFlags, 2, '0');
    r.RecordChanged = -1;
    // Must come before the display, which reads the record again and takes ShownFamilyFlags from
    // it, dropping a flag not yet stored.
    save();
    DisplayFamily(v_.listIndex);
}

}  // namespace quill
