/*
 * Finds accounts by number or name in the current location and in other years, and copies a
 * student or family from another year's location into the current files. The searches turn years
 * into a list of places, which ScanPlaces reads one by one while the user accepts or declines each
 * hit. A transfer checks that the number is free, lets AskSource settle the year and location,
 * then strips the found record of what belonged to that year and writes it after the last record.
 * The other years' files are only read.
 */
#include "records/OtherYears.h"

#include <cmath>

#include "books/FolderFiles.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// Only the name is converted here, so the part must already be in capitals. An empty part would
// match every name, which is why the callers turn away empty answers first.
bool Contains(std::string_view name, const std::string& upperPart) {
    return ToUpper1252(name).find(upperPart) != std::string::npos;
}

bool SameNoCase(const std::string& a, const std::string& b) { return ToUpper1252(a) == ToUpper1252(b); }

// The years an all-years search visits: the filled entries of the year list in order, the
// practice year left out.
std::vector<std::string> SearchedYears(const RunState& rs) {
    std::vector<std::string> out;
    // The list is read from element 1, and empty entries may stand between filled ones, so the
    // loop doesn't stop at the first gap.
    for (std::size_t i = 1; i < rs.YearList.size(); ++i) {
        const std::string& y = rs.YearList[i];
        if (y.empty() || y == "0000-00") continue;
        out.push_back(y);
    }
    return out;
}

// One year and location to be read by ScanPlaces; a search is a list of these.
struct SearchPlace {
    std::string year;
    int location = 1;
};

// Scans the places for the name part; true when the user accepted a hit. Folders that are
// missing are collected in `missing`.
template <class Rec>
bool ScanPlaces(RunState& rs, const std::vector<SearchPlace>& places, const std::string& upperPart,
                const std::string& title, std::vector<std::string>& missing) {
    for (const auto& p : places) {
        rs.ui().setBusy(true);
        const auto folder = YearLocationFolder(rs, p.year, p.location);
        auto recs = ReadRecordsOfFolder<Rec>(folder);
        // No result stands for a location that can't be read, unlike an empty list of records. The
        // search notes it for the closing message and goes on, so one missing folder doesn't end
        // it.
        if (!recs) {
            missing.push_back(p.year + ", Location " + std::to_string(p.location) + ": " + folder.string());
            continue;
        }
        for (const auto& r : *recs) {
            if (!Contains(r.Name, upperPart)) continue;
            // The busy state is lifted while the question waits for the user and set again only if
            // the scan continues. An accepted hit therefore returns with it already off.
            rs.ui().setBusy(false);
            rs.Answer = rs.ui().message(
                JoinLines({"Found: " + std::to_string(r.Number) + ", " + Trim(r.Name) + " in " + p.year + ", Location " +
                               std::to_string(p.location) + ".",
                           "", "Is this the one you were looking for?", "", "If No, Quillastep will continue the search."}),
                MsgButtons::YesNo, MsgIcon::None, title);
            if (rs.Answer == AnsYes) return true;
            rs.ui().setBusy(true);
        }
    }
    // Needed here as well, since a last place without hits or without a folder leaves the busy
    // state on.
    rs.ui().setBusy(false);
    return false;
}

// The closing message, with the locations that could not be searched named after it.
void SearchComplete(RunState& rs, const std::string& text, const std::vector<std::string>& missing) {
    std::string msg = text;
    // The list of missing places matters to the user, since without it a name that wasn't found
    // would seem to be absent everywhere.
    if (!missing.empty()) {
        msg += std::string(NewLine) + std::string(NewLine) +
               "These locations are not on your computer and were not searched:";
        for (const auto& m : missing) msg += std::string(NewLine) + m;
    }
    rs.ui().message(msg, MsgButtons::OK, MsgIcon::None, "Search Complete!");
}

std::vector<SearchPlace> PlacesOf(const RunState& rs, const std::vector<std::string>& years) {
    std::vector<SearchPlace> out;
    // All locations of one year come before the next year. The location count is that of the
    // present setup and is applied to each year, so two years and three locations give six places,
    // and a year that had fewer locations yields entries that end up among the missing.
    for (const auto& y : years)
        for (int i = 1; i <= rs.LocationCount; ++i) out.push_back({y, i});
    return out;
}

// Where a transfer takes its account from.
struct TransferSource {
    std::string year;
    int location = 0;
    std::filesystem::path folder;
};

}  // namespace

std::filesystem::path YearLocationFolder(const RunState& rs, const std::string& year, int location) {
    // Year "2001-02" and location 2 give "2001-02/STUDIO2" under the data root, looked up through
    // FindNoCasePath.
    return FindNoCasePath(rs.DataRoot, year + "/STUDIO" + std::to_string(location));
}

// The optional keeps two cases apart: nullopt means that the folder is missing, an empty vector
// that it was read but holds no students. TransferStudent gives a different message for each.
std::optional<std::vector<StudentRecord>> ReadStudentsAt(const std::filesystem::path& folder) {
    return ReadRecordsOfFolder<StudentRecord>(folder);
}
std::optional<std::vector<FamilyRecord>> ReadFamiliesAt(const std::filesystem::path& folder) {
    return ReadRecordsOfFolder<FamilyRecord>(folder);
}

std::optional<std::string> FindAccount(RunState& rs, FindKind kind, const std::vector<NameEntry>& names, const std::function<void(int)>& show,
                 const std::function<long(int)>& recordOfNumber) {
    // The answer is tried as a number first, then as the start of a name if it has one or two
    // characters, then as a part of a name. The text comes back only when a name search ended
    // without an accepted match. nullopt covers everything else: a cancelled question, a number
    // out of range, a number found or not found, and a match.
    const bool student = kind == FindKind::Student;
    if (names.empty()) return std::nullopt;
    const std::string prompt = JoinLines(
        {student ? "This operation will look for a student in the current year/studio.  Enter the Student Number or any "
                   "part of the Name of the Student whose record you wish to find.  The search is NOT case sensitive."
                 : "This operation will look for a family in the current Year/Location.  Enter the Family Number or any "
                   "part of the Name of the Family whose record you wish to find.  The search is NOT case sensitive.",
         "", "Enter one or two letters to jump to that section of the list.", "",
         "(To search other years and other studios, use the Search function in the GoTo Menu option above.)"});
    auto answer = rs.ui().inputBox(prompt, student ? "Find/Display Another Student - Current Year/Location"
                                                   : "Find/Display Another Family - Current Year/Location");
    if (!answer || answer->empty()) return std::nullopt;
    if (student) Records(rs).DuplicateNamesChecked = false;
    const double v = Val(*answer);
    // Negative numbers and those above 32000 end the command without a message.
    if (v > 32000 || v < 0) return std::nullopt;
    // The value is rounded to the nearest whole number, so 12.4 looks for 12. One that rounds to
    // 0, as for an answer without a number, falls through to the name search.
    const int n = static_cast<int>(std::nearbyint(v));
    if (n > 0) {
        rs.LookupNumber = n;
        // The account holding the number is brought up by its record: a name that merely
        // contains its name ("DELANE, ANN" for "LANE, ANN") is another account.
        const int entry = EntryOfRecord(names, recordOfNumber(n));
        if (entry >= 0) {
            show(entry);
            return std::nullopt;
        }
        if (student)
            ShowStudentNotFound(rs);
        else
            ShowEntryProblem(rs, "Can't find that Family Number.");
        return std::nullopt;
    }
    const std::string upper = ToUpper1252(*answer);
    if (upper.size() <= 2) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (ToUpper1252(names[i].text).rfind(upper, 0) == 0) {
                show(static_cast<int>(i));
                return std::nullopt;
            }
    } else {
        const std::string upperWhat = student ? "STUDENT" : "FAMILY";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!Contains(names[i].text, upper)) continue;
            // The account is shown before the question so that the user can judge it by its
            // record. After a No the display stays on it until the next match replaces it.
            show(static_cast<int>(i));
            rs.Answer = rs.ui().message(JoinLines({"IS THIS THE CORRECT " + upperWhat + "?", "",
                                                   "(If No, Quillastep will continue the search for " + upper + ")."}),
                                        MsgButtons::YesNo, MsgIcon::None,
                                        student ? "Found this Student - Ok?" : "Found this Family - Ok?");
            if (rs.Answer == AnsYes) return std::nullopt;
        }
    }
    // Reached when no name matched or each match was declined. The caller gets the text as it was
    // typed, not in capitals.
    return *answer;
}

bool SearchStudentsInOneYear(RunState& rs) {
    auto part = rs.ui().inputBox(
        "This operation will look for a student in all locations in one of your past years.  You enter any part of the "
        "Name of the Student you wish to find.  The search is NOT case sensitive.",
        "Find A Student in Another Year/Location");
    // True is returned only by a search that went through all its places without an accepted hit.
    // A cancelled question, a refused year and an accepted hit all give false, so false doesn't
    // mean that the name wasn't found.
    if (!part || part->empty() || rs.StudentCount == 0) return false;
    auto year = rs.ui().inputBox("In what year do you want Quillastep to look for " + *part + "?", "Look in What What Year");
    if (!year || year->empty()) return false;
    // A year is written in seven characters, as in "2001-02". The length is tested first so that a
    // mistyped year gets a different message from one that is well formed but not in the list.
    if (year->size() != 7) {
        ShowEntryProblem(rs, "THAT IS NOT A VALID YEAR.");
        return false;
    }
    bool known = false;
    for (std::size_t i = 1; i < rs.YearList.size(); ++i)
        if (!rs.YearList[i].empty() && rs.YearList[i] == *year) known = true;
    if (!known) {
        ShowEntryProblem(rs, "THAT IS NOT ON YOUR COMPUTER.");
        return false;
    }
    const std::string upper = ToUpper1252(*part);
    std::vector<std::string> missing;
    // The single year is passed as a list of one, so that this search and the all-years search
    // share the same scan.
    if (ScanPlaces<StudentRecord>(rs, PlacesOf(rs, {*year}), upper, "Found This Student - Ok?", missing)) return false;
    SearchComplete(rs,
                   JoinLines({"All Version 8 compatible locations in " + *year + " were searched", "for the name " + upper + "."}),
                   missing);
    return true;
}

bool SearchStudentsInAllYears(RunState& rs) {
    auto part = rs.ui().inputBox(
        "This operation will look for a student in all of the years and locations which you have on your computer.  You "
        "enter any part of the Name of the Student you wish to find.  The search is NOT case sensitive.",
        "Find A Student in Another Year/Location");
    if (!part || part->empty() || rs.StudentCount == 0) return false;
    // Collected over all years, so the closing message can name several locations of the same
    // year.
    std::vector<std::string> missing;
    if (ScanPlaces<StudentRecord>(rs, PlacesOf(rs, SearchedYears(rs)), ToUpper1252(*part), "Found This Student - Ok?",
                                  missing))
        return false;
    SearchComplete(rs, "All Version 8 compatible years and locations were searched.", missing);
    return true;
}

bool SearchFamiliesInAllYears(RunState& rs) {
    // Without families in the current location the command ends before it asks anything.
    if (rs.FamilyCount == 0) return false;
    auto part = rs.ui().inputBox(
        "This operation will look for a family in all of the years and locations you have on your computer.  You enter "
        "any part of the Family Name you wish to find.  The search is NOT case sensitive.",
        "Find Another Family in Another Year/Location");
    if (!part || part->empty()) return false;
    std::vector<std::string> missing;
    if (ScanPlaces<FamilyRecord>(rs, PlacesOf(rs, SearchedYears(rs)), ToUpper1252(*part), "Found This Family - Ok?",
                                 missing))
        return false;
    SearchComplete(rs, "All your years and locations were searched.", missing);
    return true;
}

namespace {

// The year and location of a transfer and the question whether to look there; nullopt when
// it ends (entry problems shown).
std::optional<TransferSource> AskSource(RunState& rs, bool student, int n) {
    const std::string who = (student ? "Student " : "Family ") + std::to_string(n);
    auto year = rs.ui().inputBox(
        JoinLines({"Enter the YEAR from which you wish to transfer " + who + ".", "", "(The year is NOT case sensitive.)"}),
        "Transfer From What Year?");
    if (!year || year->empty()) return std::nullopt;
    // The practice year is refused as a source even when it stands in the year list.
    if (year->size() != 7 || *year == "0000-00") {
        ShowEntryProblem(rs, student ? std::string("That is not a valid year for a transfer.")
                                     : JoinLines({"That is not a valid year.", "", "0000-00 cant't be used; the year must",
                                                  "be seven characters."}));
        return std::nullopt;
    }
    std::string listed;
    for (std::size_t i = 1; i < rs.YearList.size(); ++i)
        if (!rs.YearList[i].empty() && SameNoCase(rs.YearList[i], *year)) {
            // The list's own spelling is kept because the folder is looked up with it, while the
            // user may have typed the year in another case.
            listed = rs.YearList[i];
            break;
        }
    if (listed.empty()) {
        ShowEntryProblem(rs, student ? "Can't find such a year." : "Can't find such a year in your database.");
        return std::nullopt;
    }
    auto loc = rs.ui().inputBox(
        student ? JoinLines({"Please enter the Location (Studio) from which you wish to transfer " + who + ".", "",
                             "Use the NUMBER of the Location, ie. 1, or 2, etc."})
                : "Enter the Location (Studio) from which you wish to transfer " + who + ".",
        student ? "Transfer From What Location (Studio)?" : "Transfer From What Location?");
    if (!loc || loc->empty()) return std::nullopt;
    // Rounding comes before the range test: 2.4 is taken as location 2, and 0.4 becomes 0 and is
    // refused.
    const double lv = std::nearbyint(Val(*loc));
    if (lv <= 0 || lv > rs.LocationCount) {
        ShowEntryProblem(rs, student ? "That is not a valid Studio Location Number."
                                     : "That is not a valid Studio (Location) Number.");
        return std::nullopt;
    }
    // The year is held as typed, for the messages, while the folder is built from the listed
    // spelling. Nothing has been checked on disk yet; the caller finds out whether the folder
    // exists when it reads the records.
    TransferSource src{*year, static_cast<int>(lv), {}};
    src.folder = YearLocationFolder(rs, listed, src.location);
    const std::string title = student ? "Transfer A Student" : "Transfer A Family";
    rs.Answer = rs.ui().message(
        JoinLines({"About to look for " + who,
                   "in " + src.year + (student ? ", Location " : ", Location (Studio)") + std::to_string(src.location) + "."}),
        MsgButtons::YesNo, MsgIcon::Question, title);
    if (rs.Answer != AnsYes) return std::nullopt;
    return src;
}

// The other year's location folder is missing: said plainly, nothing written.
void ShowMissingSource(RunState& rs, const TransferSource& src, const std::string& title) {
    rs.ui().message(JoinLines({"Location " + std::to_string(src.location) + " of " + src.year +
                                   " is not on your computer:",
                               "", src.folder.string(), "", "Nothing has been transferred."}),
                    MsgButtons::OK, MsgIcon::Error, title);
}

}  // namespace

bool TransferStudent(RunState& rs, int& transferred) {
    auto who = rs.ui().inputBox("Enter the STUDENT NUMBER of the student you wish to transfer.", "Transfer Who?");
    if (!who || who->empty()) return false;
    const double v = Val(*who);
    // The limits are tested before rounding, and since both are whole numbers the rounded value
    // can't leave the range: 31999.6 becomes 32000.
    if (v < 1 || v > 32000) {
        ShowEntryProblem(rs, "No such student number.");
        return false;
    }
    const int n = static_cast<int>(std::nearbyint(v));
    // Set as soon as the number is in range, so the caller finds it filled in even when the
    // transfer is refused or fails later. Only the return value tells whether a student was
    // written.
    transferred = n;
    // A number already in use is refused before the other questions, as a second record with the
    // same number would make lookups by number ambiguous.
    if (StudentNumbers(rs).find(n) > 0) {
        ShowEntryProblem(rs, JoinLines({"Student " + std::to_string(n) + " is already registered.",
                                        "Please check your data file."}));
        return false;
    }
    auto src = AskSource(rs, true, n);
    if (!src) return false;
    auto recs = ReadStudentsAt(src->folder);
    if (!recs) {
        ShowMissingSource(rs, *src, "Transfer A Student");
        return false;
    }
    // A folder that was read but holds no students gets its own explanation instead of the message
    // that the number wasn't found.
    if (recs->empty()) {
        rs.ui().message("Sorry, there do not seem to be any students in the year/location you selected.  This may be "
                        "because that year/studio was created with a version prior to Version 8 and the data files have "
                        "not yet been converted.  If so, please run Quillastep in that year/location and do the Version "
                        "8 Conversion.",
                        MsgButtons::OK, MsgIcon::Error, "Problem");
        return false;
    }
    for (const auto& r : *recs) {
        // The first record with the number decides: a No to its question ends the transfer, and
        // later records aren't looked at.
        if (r.Number != n) continue;
        rs.Answer = rs.ui().message(JoinLines({"Transfer " + r.Name, "from " + src->year + ", Location " +
                                                                          std::to_string(src->location) + "?"}),
                                    MsgButtons::YesNo, MsgIcon::Question, "Transfer A Student", 2);
        if (rs.Answer != AnsYes) return false;
        StudentRecord copy = r;
        // Tuition, minutes, classes and balances rest on the other year's schedule and ledger,
        // which are not copied, so they start empty. Name, address and the remaining fields come
        // over as they are.
        copy.Tuition = Money();
        copy.WeeklyMinutes = 0;
        copy.ClassSlots.fill(0);
        copy.CategoryBalances.fill(Money());
        copy.CategoryStatus.fill('V');
        // The old family number could belong to a different family in this year. Left in place it
        // would also make JoinFamily refuse the student as already a member.
        copy.FamilyNo = 0;
        // Record numbers count from 1, so the count plus one is the place directly after the last
        // student.
        if (!WriteStudent(rs, rs.StudentCount + 1, copy)) {
            rs.ui().message("Student " + std::to_string(n) + " could not be written to the student file.", MsgButtons::OK,
                            MsgIcon::Error, "Transfer A Student");
            return false;
        }
        rs.ui().message(JoinLines({Trim(r.Name) + " has", "been transferred as a non-family student,",
                                   "in no classes, with a blank ledger."}),
                        MsgButtons::OK, MsgIcon::None, "Transfer A Student");
        return true;
    }
    rs.LookupNumber = n;
    ShowStudentNotFound(rs);
    return false;
}

bool TransferFamily(RunState& rs) {
    auto who = rs.ui().inputBox("Enter the FAMILY NUMBER of the family you wish to transfer.", "Transfer Who?");
    if (!who || who->empty()) return false;
    const double v = Val(*who);
    if (v < 1 || v > 32000) {
        ShowEntryProblem(rs, "That's not a valid Family Number.");
        return false;
    }
    const int n = static_cast<int>(std::nearbyint(v));
    // As with students, the number must be free in the current location before the source is asked
    // for.
    if (FamilyNumbers(rs).find(n) > 0) {
        ShowEntryProblem(rs, "Family " + std::to_string(n) + " is already registered.");
        return false;
    }
    auto src = AskSource(rs, false, n);
    if (!src) return false;
    auto recs = ReadFamiliesAt(src->folder);
    if (!recs) {
        ShowMissingSource(rs, *src, "Transfer A Family");
        return false;
    }
    // An empty family file has no message of its own: the loop finds nothing and the not-found
    // message below follows.
    for (const auto& r : *recs) {
        if (r.Number != n) continue;
        rs.Answer = rs.ui().message(JoinLines({"Transfer " + r.Name, "from " + src->year + ", Location " +
                                                                          std::to_string(src->location) + "?"}),
                                    MsgButtons::YesNo, MsgIcon::Question, "Transfer A Family", 2);
        if (rs.Answer != AnsYes) return false;
        FamilyRecord copy = r;
        copy.FamilyTuition = Money();
        copy.FamilyClassCount = 0;
        copy.WeeklyMinutes = 0;
        // The members are students of the other year and aren't copied with the family. With the
        // slots at 0, JoinFamily sees all five places as free.
        for (int i = 0; i <= 5; ++i) copy.MemberSlots[static_cast<std::size_t>(i)] = 0;
        copy.CategoryBalances.fill(Money());
        // 'V' with a zero balance is the same state in which LeaveFamily leaves a family whose
        // ledger was handed over.
        copy.CategoryStatus.fill('V');
        // A failed write is reported here and returns false, so the success message appears only
        // once the record was written.
        if (!WriteFamily(rs, rs.FamilyCount + 1, copy)) {
            rs.ui().message("Family " + std::to_string(n) + " could not be written to the family file.", MsgButtons::OK,
                            MsgIcon::Error, "Transfer A Family");
            return false;
        }
        rs.ui().message(JoinLines({Trim(r.Name) + " has", "been transferred with no members,", "and with a blank ledger."}),
                        MsgButtons::OK, MsgIcon::None, "Transfer A Family");
        return true;
    }
    ShowEntryProblem(rs, "Couldn't find Family " + std::to_string(n));
    return false;
}

}  // namespace quill
