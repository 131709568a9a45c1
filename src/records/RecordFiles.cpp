/*
 * Saves the shown student or family by weighing three versions of its values: what the file holds
 * now, what the display read earlier (the AsShown copy in RecordState) and what it shows now. Only
 * a value the user changed replaces the stored one, and the display takes over stored values that
 * changed underneath it. The saves act only while RecordChanged is -1 and set it to 0 on success,
 * which also makes the saved record the next baseline. The tidy of deleted students and the list
 * of cities work on the shared copy from LoadedStudents instead, and the age and code helpers only
 * turn values into text.
 */
#include "records/RecordFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// "Bad file attributes": the file is marked read-only (or may not be written at all).
bool CannotWrite(RunState& s, const std::filesystem::path& p) {
    if (s.pf.files.isReadOnly(p)) return true;
    // A file that does not exist is not counted as unwritable here; the write itself then reports
    // what went wrong.
    return ::access(p.c_str(), F_OK) == 0 && ::access(p.c_str(), W_OK) != 0;
}

// Rounds halves away from zero (2.5 gives 3) and clamps to the 16-bit range, so a huge typed
// number cannot wrap round.
std::int16_t ToInt16(double v) {
    // Written as a negated comparison so that NaN also ends here. The limit is -32768.5 because
    // that value would round to -32769, while -32768.4 still rounds into range.
    if (!(v > -32768.5)) return -32768;
    if (v > 32767) return 32767;
    return static_cast<std::int16_t>(std::lround(v));
}

// The fallback for amounts that Money::parse turns down: whatever number Val reads from the text.
Money MoneyOf(std::string_view text) { return Money::fromDouble(Val(text)); }

}  // namespace

// Strips blanks and zero bytes in any mix from the end only; leading blanks stay. A field of
// nothing but padding becomes empty. The saves compare through this function, so padding alone
// never counts as a change.
std::string ShownText(std::string_view stored) {
    std::string t(stored);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
    return t;
}

namespace {

// Name, address and phones from a record display: cboName, fields 0..3 and 5..7 (field 4 is
// the guardian of a student, the mailing name of a family).
template <class Rec, class Shown>
void TakeShownAddress(Rec& rec, const Shown& f) {
    rec.Name = f.Name;
    rec.Street = f.Fields[0];
    rec.City = f.Fields[1];
    rec.State = f.Fields[2];
    rec.PostalCode = f.Fields[3];
    rec.Phone1 = f.Fields[5];
    rec.Phone2 = f.Fields[6];
    rec.Phone3 = f.Fields[7];
}

}  // namespace

// Works on the shared vector itself, so the cleared slots show at once to everyone using that
// copy. Without a student file both counts stay 0.
StudentTidyCounts ClearClassesOfTempDeleted(RunState& s, long upTo) {
    StudentTidyCounts res;
    if (!StudentFileExists(s)) return res;
    std::vector<StudentRecord>& all = LoadedStudents(s);
    // A limit beyond the end is cut to the number of records, and a negative one means all, as 0
    // does. The active count covers just these records too.
    const std::size_t n = std::min<std::size_t>(all.size(), upTo > 0 ? static_cast<std::size_t>(upTo) : all.size());
    for (std::size_t i = 0; i < n; ++i) {
        StudentRecord& st = all[i];
        // Only a lower-case 't' in first place marks the student; a 't' further on in the codes
        // does not count.
        if (!st.StudentCodes.empty() && st.StudentCodes[0] == 't') {
            bool any = false;
            for (auto slot : st.ClassSlots) any = any || slot != 0;
            // A student whose slots are all 0 already is not marked, so repeating the tidy does
            // not rewrite that record.
            if (any) {
                st.ClassSlots.fill(0);
                // Record numbers start at 1 while the vector starts at 0.
                MarkStudentChanged(s, static_cast<long>(i + 1));
            }
        } else {
            ++res.active;
        }
    }
    res.cleared = WriteBackStudents(s);
    return res;
}

std::string CalculateAge(DateTime birthDate, DateTime today) {
    // A zero date must be caught first, or it would be counted as a real day and give a false age.
    if (birthDate.isZero()) return "";
    return std::to_string(WholeYearsBetween(birthDate.ymd(), today.ymd()));
}


// The first character of a table line is its code, matched with regard to case. A code repeated in
// the student's codes still gives its definition once, since the loop runs over the table.
std::string GetCodeDefinitions(std::string_view studentCodes, const std::array<std::string, 55>& table) {
    std::string out;
    // Entry 0 is not looked at; the table is used from 1 to 54.
    for (std::size_t i = 1; i <= 54; ++i) {
        const std::string& line = table[i];
        if (line.empty()) continue;
        if (studentCodes.find(line[0]) == std::string_view::npos) continue;
        std::string_view last = line;
        // The definition is the last 20 characters: a line of 25 loses its first 5. A line of 20
        // or fewer is taken whole, its code included.
        if (last.size() > 20) last = last.substr(last.size() - 20);
        out += Trim(last);
        out += ' ';
    }
    return out;
}


// True means the list is right on disk, whether or not it had to be written; false means no
// location folder or a failed write.
bool RebuildCitiesList(RunState& s) {
    if (s.LocationFolder.empty()) return false;
    const auto path = FindNoCasePath(s.LocationFolder, "Cities.txt");
    const std::string text = CitiesListText(LoadedStudents(s));
    // A list that holds these lines already is left as it is.
    if (const auto now = ReadWholeFile(path); now && *now == text) return true;
    return WriteFileAtomic(path, text);
}

// Duplicates are dropped in two stages: a cheap check on the exact spelling, then one on the
// capitals. The first spelling met is the one listed, so "Reno" followed by "RENO" with the same
// code leaves only "Reno".
std::string CitiesListText(const std::vector<StudentRecord>& students) {
    std::unordered_set<std::string> seen;
    std::string text, key;
    const auto& upper = Upper1252Table();
    auto appendUpper = [&key, &upper](std::string_view t) {
        for (char c : t) key += static_cast<char>(upper[static_cast<unsigned char>(c)]);
    };
    // The pairs met so far as they are stored (views into the records): a pair met again
    // exactly as before is already in the list, without putting it in capitals again.
    struct PairHash {
        // The factor 31 makes the order of the two parts count, so a swapped pair does not hash
        // alike.
        std::size_t operator()(const std::pair<std::string_view, std::string_view>& p) const {
            const std::hash<std::string_view> h;
            return h(p.first) * 31 + h(p.second);
        }
    };
    // The views stay valid because `students` is neither changed nor released while the set lives.
    std::unordered_set<std::pair<std::string_view, std::string_view>, PairHash> met;
    for (const auto& st : students) {
        const std::string_view city = TrimmedView(st.City.view());
        const std::string_view code = TrimmedView(st.PostalCode.view());
        if (city.empty() && code.empty()) continue;
        if (!met.insert({city, code}).second) continue;
        key.clear();
        appendUpper(city);
        // The separator keeps pairs apart that would run together: "AB" with "C" and "A" with "BC"
        // would both give "ABC".
        key += '\x01';
        appendUpper(code);
        if (seen.contains(key)) continue;
        seen.insert(key);
        text += WriteQuotedLine({QItem(city), QItem(code)});
    }
    return text;
}

// Fields in `f` and values in RecordState may be altered even when the write fails, because the
// display takes newer stored values during the merge. RecordChanged stays -1 on failure, so the
// save can be repeated.
SaveResult SaveCurrentStudent(RunState& s, StudentFields& f) {
    SaveResult result;
    if (s.StudentCount == 0 || Records(s).RecordChanged != -1) return result;
    // A record number outside 1 to StudentCount ends like "nothing to save", with no problem
    // reported.
    if (Records(s).StudentRecNo < 1 || Records(s).StudentRecNo > s.StudentCount) return result;
    const std::optional<std::filesystem::path> file = ReadyStudentFilePath(s);
    if (!file) {
        result.outcome.problem = FileProblem::CannotOpen;
        return result;
    }
    // Start from the record on file so the bytes no field covers stay as they are; a field
    // that still shows what the record holds keeps the stored value (a tuition of
    // ten-thousandths, a birth date with a time, padding other than blanks). A value the display
    // has not changed since it read the record keeps the stored value too (another run may have
    // rewritten it meanwhile), and the display takes that value.
    RecordState& r = Records(s);
    const std::optional<StudentRecord> stored = ReadStudent(s, r.StudentRecNo);
    // When the record cannot be read, the save goes on from an empty record and the display's
    // values fill it.
    StudentRecord rec = stored.value_or(StudentRecord{});
    const StudentRecord old = rec;
    // The baseline counts only if it was taken from this same record and all three versions carry
    // the same student number. Otherwise every value that differs from the file is treated as
    // typed.
    const bool haveBase = stored && r.StudentAsShownRecNo == r.StudentRecNo &&
                          r.StudentAsShown.Number == r.StudentNumber && old.Number == r.StudentNumber;
    const StudentRecord& base = r.StudentAsShown;
    // true when the display's value is to give way to the stored one
    auto unchanged = [&](bool sameAsBase) { return haveBase && sameAsBase; };
    // With "Reno" as baseline and "Elko" now on file: a display still showing "Reno" changes to
    // "Elko" and the file keeps it, while a display showing "Ely" overwrites it. `field` belongs
    // to `rec` and the stored text to `old`, so assigning from the view is sound.
    auto keep = [&](auto& field, const auto& storedText, const auto& baseText, std::string& shown) {
        const std::string_view storedView(storedText);
        if (ShownText(storedView) == shown) {
            field = storedView;
        } else if (unchanged(ShownText(std::string_view(baseText)) == shown)) {
            field = storedView;
            shown = ShownText(storedView);
        } else {
            field = shown;
        }
    };
    rec.Number = static_cast<std::int16_t>(r.StudentNumber);
    keep(rec.Name, old.Name, base.Name, f.Name);
    keep(rec.Street, old.Street, base.Street, f.Fields[0]);
    keep(rec.City, old.City, base.City, f.Fields[1]);
    keep(rec.State, old.State, base.State, f.Fields[2]);
    keep(rec.PostalCode, old.PostalCode, base.PostalCode, f.Fields[3]);
    keep(rec.Guardian, old.Guardian, base.Guardian, f.Fields[4]);
    keep(rec.Phone1, old.Phone1, base.Phone1, f.Fields[5]);
    keep(rec.Phone2, old.Phone2, base.Phone2, f.Fields[6]);
    keep(rec.Phone3, old.Phone3, base.Phone3, f.Fields[7]);
    // The empty branch is enough because `rec` began as a copy of the stored record and already
    // has the exact amount.
    if (stored && FormatMoney(old.Tuition, "###0.00") == f.Fields[8]) {
        // as stored
    } else if (unchanged(FormatMoney(base.Tuition, "###0.00") == f.Fields[8])) {
        f.Fields[8] = FormatMoney(old.Tuition, "###0.00");
    } else {
        std::optional<Money> typed = Money::parse(Trim(f.Fields[8]));
        rec.Tuition = typed ? *typed : MoneyOf(f.Fields[8]);
    }
    if (stored && FormatDate(old.BirthDate, s.DateFormat) == f.Fields[10]) {
        // as stored
    } else if (unchanged(FormatDate(base.BirthDate, s.DateFormat) == f.Fields[10])) {
        f.Fields[10] = FormatDate(old.BirthDate, s.DateFormat);
    } else {
        auto birth = ParseDate(Trim(f.Fields[10]), true);
        // Text that ParseDate cannot read is stored as today's date.
        rec.BirthDate = birth ? *birth : s.pf.clock.today();
    }
    if (unchanged(Trim(base.Age) == f.AgeCaption)) f.AgeCaption = Trim(old.Age);
    keep(rec.Age, old.Age, base.Age, f.AgeCaption);
    // Needed for ages stored with leading blanks, which `keep` does not strip. With " 9" on file
    // and "9" in the caption, `keep` puts "9" in the record and this line puts " 9" back.
    if (Trim(old.Age) == f.AgeCaption) rec.Age = old.Age;
    keep(rec.Grade, old.Grade, base.Grade, f.Fields[11]);
    // Compared as numbers, so the caption's spelling does not matter.
    if (unchanged(Val(f.FamilyNumberCaption) == base.FamilyNo)) f.FamilyNumberCaption = std::to_string(old.FamilyNo);
    rec.FamilyNo = ToInt16(Val(f.FamilyNumberCaption));
    // An empty codes field is stored as "%", even if the record on file held blanks, so such a
    // record is rewritten once. The field on the display stays empty.
    if (Trim(f.Fields[12]).empty()) rec.StudentCodes = "%";
    else keep(rec.StudentCodes, old.StudentCodes, base.StudentCodes, f.Fields[12]);
    keep(rec.YearEnrolled, old.YearEnrolled, base.YearEnrolled, f.Fields[9]);
    // The field covers only the first 64 characters. While they are unchanged the stored value is
    // left whole; a typed text replaces all of it.
    if (ShownText(old.Miscellaneous.substr(0, 64)) == f.Fields[13]) {
        // as stored
    } else if (unchanged(ShownText(base.Miscellaneous.substr(0, 64)) == f.Fields[13])) {
        f.Fields[13] = ShownText(old.Miscellaneous.substr(0, 64));
    } else {
        rec.Miscellaneous = f.Fields[13].substr(0, 64);
    }
    for (int i = 0; i < 9; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::string& m = f.Fields[14 + k];
        // Must come before `keep`, or the dashes would be taken as a typed measurement and stored.
        // The nine measurements sit in fields 14 to 22.
        if (m.rfind("--", 0) == 0) m.clear();
        keep(rec.Measurements[k], old.Measurements[k], base.Measurements[k], m);
    }
    // The values the display holds outside its fields.
    auto follow = [&](auto& shownValue, const auto& baseValue, const auto& storedValue, auto& field) {
        if (unchanged(shownValue == baseValue)) shownValue = storedValue;
        field = shownValue;
    };
    // Not done through `follow` because the minutes must be clamped to 16 bits on their way into
    // the record.
    if (unchanged(r.StudentMinutes == base.WeeklyMinutes)) r.StudentMinutes = old.WeeklyMinutes;
    rec.WeeklyMinutes = ToInt16(r.StudentMinutes);
    follow(r.StudentFlags, std::string(base.CardStatus), std::string(old.CardStatus), rec.CardStatus);
    follow(r.StudentStatementDate, base.LastStatementDate, old.LastStatementDate, rec.LastStatementDate);
    follow(r.StudentStatementAmount, base.LastStatementAmount, old.LastStatementAmount, rec.LastStatementAmount);
    follow(r.StudentClasses, base.ClassSlots, old.ClassSlots, rec.ClassSlots);
    for (std::size_t k = 0; k < r.StudentBalances.size(); ++k) {
        // A balance and its status move as a pair: if the display changed either one, both of its
        // values are written, so a balance is never joined to a status from another save.
        if (unchanged(r.StudentBalances[k] == base.CategoryBalances[k] && r.StudentStatus[k] == base.CategoryStatus[k])) {
            r.StudentBalances[k] = old.CategoryBalances[k];
            r.StudentStatus[k] = old.CategoryStatus[k];
        }
    }
    rec.CategoryBalances = r.StudentBalances;
    rec.CategoryStatus = r.StudentStatus;

    // Nothing differs from the file: nothing is written.
    if (stored && rec.encode() == old.encode()) {
        Records(s).CurrentStudent = old;
        r.StudentAsShown = old;
        r.StudentAsShownRecNo = r.StudentRecNo;
        Records(s).RecordChanged = 0;
        result.saved = true;
        return result;
    }
    std::string bytes = rec.encode();
    const bool badAttributes = CannotWrite(s, *file);
    // The attribute check comes first, so a file that may not be written is never tried and gets
    // its own problem code.
    if (badAttributes || !WriteStudent(s, Records(s).StudentRecNo, rec)) {
        result.outcome.problem = badAttributes ? FileProblem::CannotWrite : FileProblem::WriteFailed;
        // Taken before the path is copied, since that copy may allocate memory and disturb errno.
        result.outcome.error = errno;
        result.outcome.path = *file;
        return result;
    }
    // Decoded from the encoded bytes, so the copy in memory holds what encoding made of the
    // values, not the text as typed.
    Records(s).CurrentStudent = StudentRecord::decode(bytes);
    r.StudentAsShown = Records(s).CurrentStudent;
    r.StudentAsShownRecNo = r.StudentRecNo;
    Records(s).RecordChanged = 0;
    result.saved = true;
    return result;
}

// Follows the same course as SaveCurrentStudent, with the same effects on `f`, RecordState and
// RecordChanged.
SaveResult SaveCurrentFamily(RunState& s, FamilyFields& f) {
    SaveResult result;
    if (s.FamilyCount == 0 || Records(s).RecordChanged != -1) return result;
    if (Records(s).FamilyRecNo < 1 || Records(s).FamilyRecNo > s.FamilyCount) return result;
    const std::optional<std::filesystem::path> file = ReadyFamilyFilePath(s);
    if (!file) {
        result.outcome.problem = FileProblem::CannotOpen;
        return result;
    }
    // As for a student: a field that still shows what the record holds keeps the stored bytes
    // (a tuition of ten-thousandths, padding other than blanks), a value the display has not
    // changed since it read the record keeps the stored value (and the display takes it), and
    // a record that comes out the same is not written at all.
    RecordState& r = Records(s);
    const std::optional<FamilyRecord> stored = ReadFamily(s, r.FamilyRecNo);
    const FamilyRecord old = stored.value_or(FamilyRecord{});
    const bool haveBase = stored && r.FamilyAsShownRecNo == r.FamilyRecNo &&
                          r.FamilyAsShown.Number == r.FamilyNumber && old.Number == r.FamilyNumber;
    const FamilyRecord& base = r.FamilyAsShown;
    auto unchanged = [&](bool sameAsBase) { return haveBase && sameAsBase; };
    // Returns the text to store instead of assigning it, but still updates `shown` when the stored
    // value wins.
    auto keep = [&](const std::string& storedText, const std::string& baseText, std::string& shown) {
        if (ShownText(storedText) == shown) return storedText;
        if (unchanged(ShownText(baseText) == shown)) {
            shown = ShownText(storedText);
            return storedText;
        }
        return shown;
    };
    // Starts empty, not from the stored record, so a field added to FamilyRecord must also be set
    // below or each save would reset it.
    FamilyRecord rec;
    rec.Number = static_cast<std::int16_t>(r.FamilyNumber);
    rec.Name = keep(old.Name, base.Name, f.Name);
    rec.Street = keep(old.Street, base.Street, f.Fields[0]);
    rec.City = keep(old.City, base.City, f.Fields[1]);
    rec.State = keep(old.State, base.State, f.Fields[2]);
    rec.PostalCode = keep(old.PostalCode, base.PostalCode, f.Fields[3]);
    rec.MailingName = keep(old.MailingName, base.MailingName, f.Fields[4]);
    rec.Phone1 = keep(old.Phone1, base.Phone1, f.Fields[5]);
    rec.Phone2 = keep(old.Phone2, base.Phone2, f.Fields[6]);
    rec.Phone3 = keep(old.Phone3, base.Phone3, f.Fields[7]);
    // Must run before the next comparison: once the display has taken the stored text, that
    // comparison matches and the exact stored amount is kept, not one read back from two decimals.
    if (unchanged(FormatMoney(base.FamilyTuition, "###0.00") == f.Fields[8]))
        f.Fields[8] = FormatMoney(old.FamilyTuition, "###0.00");
    if (stored && FormatMoney(old.FamilyTuition, "###0.00") == f.Fields[8]) rec.FamilyTuition = old.FamilyTuition;
    else rec.FamilyTuition = Money::parse(Trim(f.Fields[8])).value_or(MoneyOf(f.Fields[8]));
    {
        // The merge works on a copy cut to 60 characters. The field is rewritten only if the merge
        // changed that copy, so a longer typed text stays on the display although 60 characters
        // are stored.
        std::string misc = f.Fields[9].substr(0, 60);
        rec.Miscellaneous = keep(old.Miscellaneous, base.Miscellaneous, misc);
        if (misc != f.Fields[9].substr(0, 60)) f.Fields[9] = misc;
    }
    // The captions are compared as text, so they count as unchanged only in the plain form
    // std::to_string gives.
    if (unchanged(f.ClassCountCaption == std::to_string(base.FamilyClassCount)))
        f.ClassCountCaption = std::to_string(old.FamilyClassCount);
    rec.FamilyClassCount = ToInt16(Val(f.ClassCountCaption));
    if (unchanged(f.TotalMinutesCaption == std::to_string(base.WeeklyMinutes)))
        f.TotalMinutesCaption = std::to_string(old.WeeklyMinutes);
    rec.WeeklyMinutes = ToInt16(Val(f.TotalMinutesCaption));
    // The values the display holds outside its fields.
    rec.MemberSlots = {};
    // Slots 1 to 5 are merged one by one, so a member changed here and another changed on file
    // both survive. Slot 0 keeps its empty value.
    for (std::size_t i = 1; i <= 5; ++i) {
        if (unchanged(r.FamilyMembers[i] == base.MemberSlots[i])) r.FamilyMembers[i] = old.MemberSlots[i];
        rec.MemberSlots[i] = r.FamilyMembers[i];
    }
    for (std::size_t k = 0; k < r.FamilyBalances.size(); ++k) {
        // Paired as for a student: changing the balance or the status alone keeps both from the
        // display.
        if (unchanged(r.FamilyBalances[k] == base.CategoryBalances[k] && r.FamilyStatus[k] == base.CategoryStatus[k])) {
            r.FamilyBalances[k] = old.CategoryBalances[k];
            r.FamilyStatus[k] = old.CategoryStatus[k];
        }
    }
    rec.CategoryBalances = r.FamilyBalances;
    rec.CategoryStatus = r.FamilyStatus;
    if (unchanged(r.ShownFamilyFlags == base.FamilyFlags)) r.ShownFamilyFlags = old.FamilyFlags;
    rec.FamilyFlags = r.ShownFamilyFlags;
    if (unchanged(r.FamilyStatementDate == base.LastStatementDate)) r.FamilyStatementDate = old.LastStatementDate;
    rec.LastStatementDate = r.FamilyStatementDate;
    if (unchanged(r.FamilyStatementAmount == base.LastStatementAmount)) r.FamilyStatementAmount = old.LastStatementAmount;
    rec.LastStatementAmount = r.FamilyStatementAmount;

    // By now the display values already follow the file, so a record that comes out the same needs
    // only the new baseline.
    if (stored && rec.encode() == old.encode()) {
        Records(s).CurrentFamily = old;
        r.FamilyAsShown = old;
        r.FamilyAsShownRecNo = r.FamilyRecNo;
        Records(s).RecordChanged = 0;
        result.saved = true;
        return result;
    }
    std::string bytes = rec.encode();
    const bool badAttributes = CannotWrite(s, *file);
    if (badAttributes || !WriteFamily(s, Records(s).FamilyRecNo, rec)) {
        result.outcome.problem = badAttributes ? FileProblem::CannotWrite : FileProblem::WriteFailed;
        result.outcome.error = errno;
        result.outcome.path = *file;
        return result;
    }
    Records(s).CurrentFamily = FamilyRecord::decode(bytes);
    // Without this new baseline the next save would compare with values from before this write and
    // could mistake an unchanged value for a typed one.
    r.FamilyAsShown = Records(s).CurrentFamily;
    r.FamilyAsShownRecNo = r.FamilyRecNo;
    Records(s).RecordChanged = 0;
    result.saved = true;
    return result;
}

}  // namespace quill
