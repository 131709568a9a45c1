/*
 * Keeps a recital's performances and dances in step between the files, memory and the view the
 * window shows. The free functions work on casts, dancer lines and dance lists whose places count
 * from 1. In RecitalRun, dances_ mirrors the current performance's file, while dance_ is a working
 * copy of the dance on screen. Moving about sets toShow_ and calls showDance, which fills dance_,
 * shown_ and the boxes. Saving goes the other way: the file is written first, dances_ follows only
 * if that worked, and showDance then displays the stored result. load comes before the handlers,
 * because it reads the performance list they use.
 */
#include "recital/Recital.h"

#include <algorithm>
#include <cstdio>

#include "books/ClassRecord.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

RecitalHooks& RecitalHooksOf(RunState& rs) { return rs.part<RecitalHooks>(); }

// ---- casts ---------------------------------------------------------------------------------

CastSlots BuildCastFromClasses(const std::vector<StudentRecord>& students, const std::array<std::int16_t, 5>& classes) {
    // Slot 0 stays 0 and unused; dancers start at slot 1, which is why filled is raised before it
    // is used as an index below.
    CastSlots cast{};
    int filled = 0;
    for (int box = 1; box <= 4 && filled < MaxDancers; ++box) {
        const std::int16_t cls = classes[static_cast<std::size_t>(box)];
        // A class of 0 must be skipped, since the search below would match it against any student
        // who has a 0 among the class slots.
        if (cls <= 0) continue;
        for (const StudentRecord& s : students) {
            if (filled >= MaxDancers) break;
            const auto first = s.ClassSlots.begin() + 1;
            if (std::find(first, s.ClassSlots.end(), cls) == s.ClassSlots.end()) continue;
            const auto taken = cast.begin() + 1;
            // Only the filled part of the cast is searched. With classes 12 and 7, a student in
            // both is taken for class 12 and passed over for class 7, so keeps the earlier place.
            if (std::find(taken, taken + filled, s.Number) != taken + filled) continue;
            cast[static_cast<std::size_t>(++filled)] = s.Number;
        }
    }
    return cast;
}

int CastCount(const CastSlots& cast) {
    int n = 0;
    for (int k = 1; k <= MaxDancers; ++k)
        if (cast[static_cast<std::size_t>(k)] != 0) ++n;
    return n;
}

bool AddToCast(CastSlots& cast, std::int16_t number) {
    // Slots fill from the front, so the first 0 marks the end of the cast. A number already in the
    // cast is not looked for here.
    for (int k = 1; k <= MaxDancers; ++k) {
        auto& slot = cast[static_cast<std::size_t>(k)];
        if (slot == 0) {
            slot = number;
            return true;
        }
    }
    return false;
}

bool CutFromCast(CastSlots& cast, std::int16_t number) {
    for (int k = 1; k <= MaxDancers; ++k) {
        if (cast[static_cast<std::size_t>(k)] != number) continue;
        // Closes the gap so that the filled slots stay at the front: 5, 9, 12 with 9 cut becomes
        // 5, 12, 0.
        for (int j = k; j < MaxDancers; ++j) cast[static_cast<std::size_t>(j)] = cast[static_cast<std::size_t>(j + 1)];
        // The shift leaves the last slot as it was, so in a full cast its number would otherwise
        // stand in the last two slots.
        cast[MaxDancers] = 0;
        return true;
    }
    return false;
}

namespace {
std::string Digits5(int n) {
    char buf[16];
    // Pads with zeros to at least five digits, so 42 gives 00042. The fixed width keeps the
    // columns of DancerLine aligned.
    std::snprintf(buf, sizeof buf, "%05d", n);
    return buf;
}
}  // namespace

std::string DancerLine(const StudentRecord& s) {
    // The name is padded to a fixed 30 characters so that the numbers start at the same column in
    // each line; the label code cuts by those columns.
    std::string line = " " + PadField(std::string_view(s.Name), 30) + " " + Digits5(s.Number);
    if (s.FamilyNo > 0) line += " F-" + Digits5(s.FamilyNo);
    return line;
}

void SortDancerLines(std::vector<std::string>& lines) {
    // Each line starts with a blank and the name, so this orders by name. Equal names fall back on
    // the student number that follows, and its leading zeros make text order agree with number
    // order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return ToUpper1252(a) < ToUpper1252(b); });
}

// ---- the dance file's order ----------------------------------------------------------------

namespace {
void Renumber(std::vector<DanceRecord>& dances) {
    // DanceNumber always follows from the place in the list, so any insert or erase must be
    // followed by this.
    for (std::size_t i = 0; i < dances.size(); ++i) dances[i].DanceNumber = static_cast<std::int16_t>(i + 1);
}
}  // namespace

void RemoveDance(std::vector<DanceRecord>& dances, int k) {
    // A number outside the list removes nothing, but the dances are still renumbered.
    if (k >= 1 && k <= static_cast<int>(dances.size())) dances.erase(dances.begin() + (k - 1));
    Renumber(dances);
}

void MoveDance(std::vector<DanceRecord>& dances, int from, int to) {
    const int n = static_cast<int>(dances.size());
    if (from >= 1 && from <= n && to >= 1 && to <= n && from != to) {
        // The record is copied out first because erase destroys its place in the vector.
        DanceRecord moved = dances[static_cast<std::size_t>(from - 1)];
        dances.erase(dances.begin() + (from - 1));
        // The target counts places after the erase, so the dance ends up at exactly `to` in either
        // direction. For A B C D, moving 1 to 3 gives B C A D, and moving 4 to 2 gives A D B C.
        dances.insert(dances.begin() + (to - 1), moved);
    }
    Renumber(dances);
}

// ---- the window ----------------------------------------------------------------------------

namespace {

constexpr const char* kAbortLine = "Click to select, or click HERE to abort.";

std::int16_t ClassValue(const std::string& text) {
    // The bounds given are the range of std::int16_t, the type the class fields are stored in.
    return static_cast<std::int16_t>(WholeVal(text, -32768, 32767));
}

// No class shows as an empty box rather than as 0.
std::string ClassBox(std::int16_t c) { return c < 1 ? std::string() : std::to_string(c); }

}  // namespace

RecitalRun::RecitalRun(RunState& rs) : rs_(rs) {}

std::vector<StudentRecord>& RecitalRun::students() { return LoadedStudents(rs_); }

// Turns a student number into a record number counted from 1, or 0 when there is none. Callers
// subtract 1 to index students(). Numbers outside 1 to 32767 are refused before the lookup, and a
// result past the end of the loaded list counts as not found.
long RecitalRun::recordOf(int number) {
    if (number < 1 || number > 32767) return 0;
    const long k = StRecordNum(rs_, number);
    return k >= 1 && k <= static_cast<long>(students().size()) ? k : 0;
}

// Passes the result of a file write through and reports a failure on the way, so callers can leave
// their memory copies unchanged with a single test.
bool RecitalRun::written(bool ok) {
    if (!ok) ShowSystemError(rs_, 75, "Path/File access error");
    return ok;
}

void RecitalRun::load() {
    ReportOpenOutcome(rs_, OpenStudentFile(rs_));
    reset();
    performances_ = ReadPerformances(rs_.LocationFolder);
    // reset set this from the performances held before the read, so it has to be set again from
    // the new list.
    v_.selectPerformance = !performances_.empty();
    CountClasses(rs_);
    v_.caption = "Recital for " + rs_.ActiveYear + rs_.LocationSuffix;
}

// Returns the view and the dance state to their starting values but keeps the caption and
// performances_, so a performance can still be chosen afterwards.
void RecitalRun::reset() {
    const std::string caption = v_.caption;
    v_ = RecitalView{};
    v_.caption = caption;
    v_.selectPerformance = !performances_.empty();
    dances_.clear();
    dance_ = DanceRecord{};
    current_ = shown_ = toShow_ = editMode_ = orderMode_ = 0;
    otherList_ = false;
    gapLimit_ = 3;
}

// ---- performances ----

void RecitalRun::newPerformance() {
    // The next free number is also the record written, as performance k is held at index k - 1.
    const int number = performanceCount() + 1;
    const auto typed = rs_.ui().inputBox(JoinLines({"Enter a description of Performance Number " + std::to_string(number) +
                                                        " which you wish to create.",
                                                    "", "See the Manual for suggestions."}),
                                         "Create A Performance");
    if (!typed || typed->empty()) return;
    PerformanceRecord p;
    p.PerformanceLabel = typed->substr(0, PerformanceRecord::Length);
    // Nothing in memory has changed yet, so a failed write leaves the performance on screen as it
    // was.
    if (!written(WritePerformance(rs_.LocationFolder, number, p))) return;
    performances_.push_back(p);
    current_ = number;
    dances_.clear();
    clearDance();
    v_.performanceCaption = p.PerformanceLabel;
    v_.selectPerformance = true;
    v_.options = true;
    v_.toolbar = true;
    v_.relabel = true;
    toShow_ = 1;
}

void RecitalRun::selectPerformance() {
    v_.change[0] = false;
    v_.performanceList.clear();
    // Rows must stay in performance order with the abort line last, because performanceClicked
    // works out the performance from the row alone: row 0 is performance 1.
    for (int k = 1; k <= performanceCount(); ++k)
        v_.performanceList.push_back(" " + std::to_string(k) + " " +
                                     Trim(performances_[static_cast<std::size_t>(k - 1)].PerformanceLabel));
    v_.performanceList.push_back(kAbortLine);
    v_.performanceListVisible = true;
    v_.toolbar = false;
}

void RecitalRun::performanceClicked(int row) {
    if (row < 0 || row >= static_cast<int>(v_.performanceList.size())) return;
    // The last line gives up the choice (known by its place, so a label may hold any words).
    if (row == static_cast<int>(v_.performanceList.size()) - 1) {
        v_.performanceListVisible = false;
        // The toolbar returns only if the Options menu is on. After reset that menu is off, so
        // giving up the first choice leaves the toolbar disabled.
        if (v_.options) v_.toolbar = true;
        v_.change[0] = true;
        return;
    }
    const std::string line = v_.performanceList[static_cast<std::size_t>(row)];
    bool ok = true;
    // Reads into a local list first. If the read fails, the current performance and its dances are
    // still in place and the list stays open for another choice.
    auto dances = ReadDances(rs_.LocationFolder, row + 1, &ok);
    if (!ok) {
        ShowSystemError(rs_, 75, "Path/File access error");
        return;
    }
    current_ = row + 1;
    dances_ = std::move(dances);
    v_.performanceListVisible = false;
    v_.performanceCaption = "Performance-" + Trim(line);
    enableAll();
    v_.relabel = true;
    v_.nextPrevious = true;
    v_.lists = true;
    v_.change = {true, false, false, false};
    // Sets shown_ to 0, so that nextDance below goes to dance 1. A performance without dances
    // simply keeps the cleared boxes.
    clearDance();
    v_.boxesEnabled = true;
    if (!dances_.empty()) nextDance();
    v_.focus = "cmdMenu(0)";
    v_.label7Visible = false;
}

void RecitalRun::relabelPerformance() {
    if (current_ < 1) return;
    const auto typed =
        rs_.ui().inputBox("Enter the NEW label you wish to use for this performance.", "New Performance Label");
    if (!typed || typed->empty()) return;
    PerformanceRecord p;
    p.PerformanceLabel = typed->substr(0, PerformanceRecord::Length);
    if (!written(WritePerformance(rs_.LocationFolder, current_, p))) return;
    performances_[static_cast<std::size_t>(current_ - 1)] = p;
    v_.performanceCaption = "Performance-" + std::to_string(current_) + " - " + Trim(p.PerformanceLabel);
}

// ---- showing a dance ----

void RecitalRun::clearDance() {
    shown_ = 0;
    dance_ = DanceRecord{};
    v_.dancers.clear();
    v_.boxes = {};
    v_.boxes[1] = "0";
}

void RecitalRun::fillDancers() {
    v_.dancers.clear();
    auto& all = students();
    for (int k = 1; k <= MaxDancers; ++k) {
        const int number = dance_.CastSlots[static_cast<std::size_t>(k)];
        // Empty slots and numbers without a student record are left out, so the list may be
        // shorter than the cast.
        if (number < 1) continue;
        const long rec = recordOf(number);
        if (rec > 0) v_.dancers.push_back(DancerLine(all[static_cast<std::size_t>(rec - 1)]));
    }
    SortDancerLines(v_.dancers);
}

void RecitalRun::showDance() {
    // toShow_ is the request and shown_ the result; a request outside the list leaves the screen
    // as it is.
    if (dances_.empty() || toShow_ < 1 || toShow_ > danceCount()) return;
    // A copy, so edits and cast changes don't reach dances_ until a save has been written.
    dance_ = dances_[static_cast<std::size_t>(toShow_ - 1)];
    shown_ = toShow_;
    v_.boxes[0] = RTrim(dance_.DanceName);
    v_.boxes[1] = std::to_string(dance_.DanceNumber);
    for (int b = 2; b <= 5; ++b)
        v_.boxes[static_cast<std::size_t>(b)] = ClassBox(dance_.DanceClasses[static_cast<std::size_t>(b - 1)]);
    v_.boxes[6] = RTrim(dance_.Costume);
    v_.boxes[7] = RTrim(dance_.CostumeSource);
    v_.boxes[8] = RTrim(dance_.DanceMusic);
    v_.boxes[9] = RTrim(dance_.DanceComments);

    int unknown = 0;
    // Stops at the first number not on file. One is enough, since the whole cast is then built
    // anew.
    for (int k = 1; k <= MaxDancers && unknown == 0; ++k) {
        const int number = dance_.CastSlots[static_cast<std::size_t>(k)];
        if (number >= 1 && recordOf(number) == 0) unknown = number;
    }
    if (unknown == 0) {
        fillDancers();
        return;
    }
    // A student who is no longer on file: the cast is built again from the dance's classes.
    rs_.LookupNumber = unknown;
    ShowStudentNotFound(rs_);
    rs_.ui().beep();
    rs_.Answer = rs_.ui().message(
        JoinLines({"There is an unknown student " + std::to_string(unknown) + " in this dance.", "",
                   "Quillastep will remove that Student Number and display the cast.  To correctly update the display, "
                   "use Refresh in the Options Menu."}),
        MsgButtons::OK, MsgIcon::None, "Dance Cast Problem");
    // Uses the class boxes filled above. Dancers who were added by hand and are in none of these
    // classes drop out, and those cut by hand come back if they still attend one.
    buildCast();
    v_.change = {false, false, false, true};
    // Writes the rebuilt cast and, if that works, calls showDance again. The second pass works
    // with numbers taken from the loaded students.
    saveChanges();
}

// Takes the classes from the boxes, not from dance_, so that classes typed but not yet saved
// count. The result goes into dance_.CastSlots, from where the callers copy it into the record
// they write.
void RecitalRun::buildCast() {
    std::array<std::int16_t, 5> classes{};
    for (int b = 2; b <= 5; ++b) classes[static_cast<std::size_t>(b - 1)] = ClassValue(v_.boxes[static_cast<std::size_t>(b)]);
    dance_.CastSlots = BuildCastFromClasses(students(), classes);
}

void RecitalRun::enableAll() {
    v_.options = v_.performances = v_.goTo = v_.lists = true;
    v_.toolbar = true;
}

void RecitalRun::disableForEdit() {
    v_.options = v_.performances = v_.goTo = v_.lists = false;
    v_.toolbar = false;
}

// ---- the dance buttons ----

void RecitalRun::change() {
    if (v_.miscVisible) return;
    if (dance_.DanceNumber < 1) {
        ShowEntryProblem(rs_, "Can't Change Dance No. 0");
        v_.focus = "txtRecital(0)";
        return;
    }
    // -1 marks an edit in progress, and boxEdited then accepts text in the name, costume, music
    // and comment boxes.
    editMode_ = -1;
    disableForEdit();
    v_.focus = "txtRecital(0)";
    v_.change = {false, false, true, true};
}

void RecitalRun::saveNewDance() {
    if (v_.boxes[0].empty()) {
        ShowEntryProblem(rs_, "Can't save - the dance has no name.");
        v_.change[1] = false;
        v_.change[0] = true;
        v_.options = v_.performances = v_.goTo = true;
        v_.toolbar = true;
        return;
    }
    DanceRecord d;
    // Text is cut to the length allowed for each field, here and in saveChanges; keep the two sets
    // of lengths alike.
    d.DanceName = v_.boxes[0].substr(0, 25);
    // newDance set shown_ to one past the last dance, which makes it the number of the new record.
    d.DanceNumber = static_cast<std::int16_t>(shown_);
    for (int b = 2; b <= 5; ++b) d.DanceClasses[static_cast<std::size_t>(b - 1)] = ClassValue(v_.boxes[static_cast<std::size_t>(b)]);
    d.Costume = v_.boxes[6].substr(0, 30);
    d.CostumeSource = v_.boxes[7].substr(0, 20);
    d.DanceMusic = v_.boxes[8].substr(0, 25);
    d.DanceComments = v_.boxes[9].substr(0, 70);
    buildCast();
    d.CastSlots = dance_.CastSlots;
    if (!written(WriteDance(rs_.LocationFolder, current_, shown_, d))) return;
    // A number one past the end is a new dance and is appended. Any other number replaces the
    // dance in its place.
    if (shown_ == danceCount() + 1) dances_.push_back(d);
    else dances_[static_cast<std::size_t>(shown_ - 1)] = d;
    v_.change = {true, false, false, v_.change[3]};
    enableAll();
    editMode_ = 0;
    toShow_ = shown_;
    showDance();
}

void RecitalRun::cancel() {
    enableAll();
    v_.change = {true, false, false, false};
    shown_ = 0;
    dance_ = DanceRecord{};
    v_.boxes = {};
    v_.dancers.clear();
    editMode_ = 0;
    // toShow_ still holds the last dance asked for, because neither change nor newDance touches
    // it. If a new dance 8 was begun from dance 3, cancelling brings back dance 3.
    showDance();
}

void RecitalRun::saveChanges() {
    if (shown_ < 1 || shown_ > danceCount() + 1) return;
    rs_.ui().setBusy(true);
    toShow_ = shown_;
    // Starts from dance_ so that cast changes made by addDancer, cutDancer or buildCast are
    // carried into the saved record.
    DanceRecord d = dance_;
    d.DanceName = v_.boxes[0].substr(0, 25);
    d.DanceNumber = static_cast<std::int16_t>(shown_);
    d.Costume = v_.boxes[6].substr(0, 30);
    d.CostumeSource = v_.boxes[7].substr(0, 20);
    d.DanceMusic = v_.boxes[8].substr(0, 25);
    d.DanceComments = v_.boxes[9].substr(0, 70);
    bool classChanged = false;
    for (int b = 2; b <= 5; ++b)
        if (ClassValue(v_.boxes[static_cast<std::size_t>(b)]) != dance_.DanceClasses[static_cast<std::size_t>(b - 1)])
            classChanged = true;
    // Only a changed class rebuilds the cast, and that replaces additions and cuts made by hand.
    // With the classes unchanged, the slots in dance_ are saved as they stand.
    if (classChanged) {
        buildCast();
        d.CastSlots = dance_.CastSlots;
    }
    for (int b = 2; b <= 5; ++b) d.DanceClasses[static_cast<std::size_t>(b - 1)] = ClassValue(v_.boxes[static_cast<std::size_t>(b)]);
    const bool ok = written(WriteDance(rs_.LocationFolder, current_, shown_, d));
    if (ok) {
        if (shown_ == danceCount() + 1) dances_.push_back(d);
        else dances_[static_cast<std::size_t>(shown_ - 1)] = d;
    }
    v_.change = {true, false, false, false};
    enableAll();
    editMode_ = 0;
    // A dance that could not be written stays on the screen as it is, unsaved.
    if (ok) showDance();
    else fillDancers();
    rs_.ui().setBusy(false);
}

void RecitalRun::boxEdited(int index, const std::string& text) {
    if (index < 0 || index > 9) return;
    const auto i = static_cast<std::size_t>(index);
    // The dance number can't be typed over, as it follows from the dance's place; the box is set
    // back to it.
    if (index == 1) {
        v_.boxes[1] = std::to_string(dance_.DanceNumber);
        return;
    }
    if (index >= 2 && index <= 5) {
        v_.boxes[i] = text;
        // Checks all four class boxes after a change to one. A number below 0 or above ClassCount
        // brings up the message, but the text is kept.
        for (int b = 2; b <= 5; ++b) {
            const double value = Val(v_.boxes[static_cast<std::size_t>(b)]);
            if (value < 0 || value > rs_.ClassCount) ShowEntryProblem(rs_, "No Such Class");
        }
        return;
    }
    if (editMode_ == -1) {
        v_.boxes[i] = text;
        return;
    }
    // Outside a change the box takes back what the shown dance holds.
    switch (index) {
    case 0: v_.boxes[0] = RTrim(dance_.DanceName); break;
    case 6: v_.boxes[6] = RTrim(dance_.Costume); break;
    case 7: v_.boxes[7] = RTrim(dance_.CostumeSource); break;
    case 8: v_.boxes[8] = RTrim(dance_.DanceMusic); break;
    case 9: v_.boxes[9] = RTrim(dance_.DanceComments); break;
    default: break;
    }
}

// ---- the Options menu ----

void RecitalRun::newDance() {
    if (current_ < 1) return;
    if (danceCount() >= MaxDances) {
        ShowEntryProblem(rs_, "150 = Maximum Dances/Performance");
        return;
    }
    dance_ = DanceRecord{};
    // The dance exists only in dance_ and the boxes until saveNewDance writes it; danceCount()
    // doesn't include it yet.
    dance_.DanceNumber = static_cast<std::int16_t>(danceCount() + 1);
    v_.dancers.clear();
    v_.boxesEnabled = true;
    v_.boxes = {};
    v_.boxes[1] = std::to_string(danceCount() + 1);
    v_.change = {false, true, true, v_.change[3]};
    shown_ = danceCount() + 1;
    disableForEdit();
    editMode_ = -1;
    v_.focus = "txtRecital(0)";
}

void RecitalRun::deleteDance() {
    rs_.ui().beep();
    // A new dance not yet saved has a number above danceCount(), so it can't be deleted here.
    if (shown_ < 1 || shown_ > danceCount()) return;
    const int gone = shown_;
    const int answer = rs_.ui().message(JoinLines({"Remove Dance No. " + std::to_string(gone) + "?", "You sure?"}),
                                        MsgButtons::YesNo, MsgIcon::Question, "Remove A Dance", 2);
    rs_.Answer = answer;
    if (answer != AnsYes) return;
    rs_.ui().setBusy(true);
    // The removal is done on a copy, and dances_ takes it over only after the file has been
    // replaced. A failed write therefore leaves the old list and numbers in memory.
    std::vector<DanceRecord> after = dances_;
    RemoveDance(after, gone);
    if (!written(ReplaceDances(rs_.LocationFolder, current_, after))) {
        rs_.ui().setBusy(false);
        return;
    }
    dances_ = std::move(after);
    if (dances_.empty()) {
        // Nothing is left to show.
        clearDance();
    } else {
        shown_ = gone;
        nextDance();
    }
    rs_.ui().setBusy(false);
    ShowOperationCompleted(rs_);
}

void RecitalRun::showOrderList() {
    otherList_ = false;
    v_.miscLeft = 360;
    v_.miscWidth = 6735;
    v_.misc.clear();
    // Two lines come before the dances, so dance n stands at row n + 1. orderDoubleClick depends
    // on this offset.
    v_.misc.push_back(" " + v_.performanceCaption);
    v_.misc.push_back(" ");
    for (const DanceRecord& d : dances_)
        v_.misc.push_back("     " + std::to_string(d.DanceNumber) + " " + PadField(d.DanceName, 25));
    v_.miscVisible = true;
    v_.changeVisible = false;
    v_.options = v_.performances = v_.goTo = v_.lists = false;
    v_.toolbar = false;
    v_.label7Visible = true;
}

void RecitalRun::orderDances() {
    if (current_ < 1) return;
    orderMode_ = 1;
    showOrderList();
}

void RecitalRun::stopOrder() {
    orderMode_ = 0;
    v_.miscVisible = false;
    v_.changeVisible = true;
    v_.label7Visible = false;
    enableAll();
    v_.nextPrevious = true;
}

void RecitalRun::orderDoubleClick(int row) {
    // The list's visibility is tested besides orderMode_, because the menus and Esc hide the list
    // without resetting that mode. Rows 0 and 1 are the heading lines.
    if (orderMode_ != 1 || !v_.miscVisible || otherList_ || row < 2 || row >= static_cast<int>(v_.misc.size())) return;
    v_.label7Visible = false;
    // Row 4 is dance 3, after the two heading lines.
    const int old = row - 1;
    const auto typed = rs_.ui().inputBox(JoinLines({"This Dance is No. " + std::to_string(old), "",
                                                    "Enter the new number below.", "",
                                                    "(When done, use Options then Refresh to update the screen.)"}),
                                         "Change Dance Number");
    const std::string answer = typed.value_or("");
    const long long to = WholeVal(answer, -2147483647LL, 2147483647LL);
    if (to <= 0 || to == old || to > danceCount()) {
        // The message appears only when something was typed, so cancelling the box doesn't bring
        // it up.
        if (!answer.empty()) ShowEntryProblem(rs_, "You didn't enter a valid Dance Number.");
        stopOrder();
        return;
    }
    std::vector<DanceRecord> after = dances_;
    MoveDance(after, old, static_cast<int>(to));
    if (!written(ReplaceDances(rs_.LocationFolder, current_, after))) {
        stopOrder();
        return;
    }
    dances_ = std::move(after);
    // Lists the dances under their new numbers and stays in order mode, so several can be moved in
    // a row. The dance boxes aren't updated until a refresh.
    showOrderList();
}

void RecitalRun::endOrder() {
    // label7Visible is set while the order list is up, so a click at another time does nothing.
    if (!v_.label7Visible) return;
    v_.misc.clear();
    stopOrder();
    v_.change[0] = true;
    v_.performanceListVisible = false;
    refresh();
}

void RecitalRun::addDancer() {
    if (shown_ < 1) return rs_.ui().beep();
    // The cast has no gaps, so a number in the last slot means it is full.
    if (dance_.CastSlots[MaxDancers] != 0) return ShowEntryProblem(rs_, "Max of 80 dancers in this dance");
    const auto typed =
        rs_.ui().inputBox("Enter the Student Number of the dancer you want to ADD to this dance.", "Add A Dancer");
    if (!typed || typed->empty() || Val(*typed) < 1) return;
    const long long number = WholeVal(*typed, 1, 2147483647LL);
    rs_.LookupNumber = static_cast<int>(std::min<long long>(number, 2147483647LL));
    // LookupNumber keeps the number as typed, while the lookup is given at most 32768. That is
    // just above what recordOf accepts, so a larger number ends as not found.
    const long rec = recordOf(static_cast<int>(std::min<long long>(number, 32768)));
    if (rec == 0) {
        ShowStudentNotFound(rs_);
        Records(rs_).NotFound = 0;
        return;
    }
    const StudentRecord& s = students()[static_cast<std::size_t>(rec - 1)];
    const std::int16_t studentNumber = s.Number;
    const int answer = rs_.ui().message("Add " + FirstNameFirst(RTrim(std::string_view(s.Name))) + "?", MsgButtons::YesNo,
                                        MsgIcon::Question, "Add A Dancer", 2);
    rs_.Answer = answer;
    if (answer != AnsYes) return;
    AddToCast(dance_.CastSlots, studentNumber);
    v_.change = {false, false, false, true};
    saveChanges();
}

void RecitalRun::cutDancer() {
    if (shown_ < 1) return rs_.ui().beep();
    const auto typed = rs_.ui().inputBox("Enter the Student Number of the dancer whom you wish to remove from this dance.",
                                         "Cut A Dancer");
    if (!typed || typed->empty() || Val(*typed) < 1) return;
    const long long number = WholeVal(*typed, 1, 32767);
    // Cuts from a copy, so answering No leaves the shown dance's cast untouched.
    CastSlots cast = dance_.CastSlots;
    // Testing for a number below 1 keeps a 0 from matching an empty slot. A dancer no longer on
    // file can still be cut, as only the cast is searched.
    if (number < 1 || !CutFromCast(cast, static_cast<std::int16_t>(number)))
        return ShowEntryProblem(rs_, "Student is NOT in this Dance.");
    const long rec = recordOf(static_cast<int>(number));
    const std::string name = rec > 0 ? FirstNameFirst(RTrim(std::string_view(students()[static_cast<std::size_t>(rec - 1)].Name)))
                                     : std::to_string(number);
    const int answer = rs_.ui().message(JoinLines({"Cut " + name + "?", "You sure?"}), MsgButtons::YesNo, MsgIcon::Question,
                                        "Cut A Dancer", 2);
    rs_.Answer = answer;
    if (answer != AnsYes) return;
    dance_.CastSlots = cast;
    v_.change = {false, false, false, true};
    saveChanges();
}

void RecitalRun::refresh() {
    // Goes by number, not by dance. If dance 2 was shown and dance 5 has been moved to 1, this
    // shows the former dance 1, which is now 2.
    toShow_ = shown_;
    showDance();
}

void RecitalRun::nextDance() {
    if (dances_.empty()) return;
    int next = shown_ + 1;
    // Wraps round after the last dance. With nothing shown, shown_ is 0 and the first dance comes
    // up.
    if (next > danceCount()) next = 1;
    toShow_ = next;
    v_.change[0] = true;
    v_.lists = true;
    showDance();
}

void RecitalRun::previousDance() {
    if (dances_.empty()) return;
    int previous = shown_ - 1;
    // Wraps from the first dance to the last, and also goes to the last when none is shown.
    if (previous < 1) previous = danceCount();
    toShow_ = previous;
    v_.change[0] = true;
    v_.lists = true;
    showDance();
}

// ---- menus opened and Esc ----

void RecitalRun::optionsMenuOpened() {
    v_.miscVisible = false;
    v_.problemsVisible = false;
    v_.performanceListVisible = false;
    v_.label7Visible = false;
    v_.changeVisible = true;
    v_.toolbar = true;
}

void RecitalRun::performancesMenuOpened() {
    v_.performanceListVisible = false;
    v_.problemsVisible = false;
    v_.miscVisible = false;
}

void RecitalRun::goToMenuOpened() {
    v_.changeVisible = true;
    v_.problemsVisible = false;
    v_.performanceListVisible = false;
    v_.miscVisible = false;
    if (v_.options) v_.toolbar = true;
}

void RecitalRun::listsMenuOpened() {
    v_.miscVisible = false;
    v_.problemsVisible = false;
    rs_.ReportColumns.clear();
    // The participation list takes the place of the dance boxes, so hiding it must bring them
    // back.
    if (v_.participationVisible) {
        v_.participationVisible = false;
        v_.boxesVisible = true;
    }
    v_.performanceListVisible = false;
    v_.changeVisible = true;
    v_.options = v_.performances = v_.goTo = true;
    v_.toolbar = true;
}

// Puts away one layer for each press: the problem list first, then participation, then the
// performance and dance lists. Returning false keeps the window open.
bool RecitalRun::escape() {
    if (v_.problemsVisible) {
        v_.problemsVisible = false;
        return false;
    }
    if (v_.participationVisible) {
        v_.participationVisible = false;
        v_.boxesVisible = true;
        v_.options = v_.performances = v_.goTo = true;
        v_.changeVisible = true;
        v_.toolbar = true;
        return false;
    }
    if (v_.performanceListVisible || v_.miscVisible) {
        v_.performanceListVisible = false;
        // Only the misc list turns the menus off while it is up, so they are restored only when it
        // was showing.
        if (v_.miscVisible) {
            v_.misc.clear();
            v_.problems.clear();
            rs_.ReportColumns.clear();
            v_.miscVisible = false;
            v_.changeVisible = true;
            v_.options = v_.performances = v_.goTo = v_.lists = true;
            v_.toolbar = true;
        }
        return false;
    }
    return true;
}

// Hides the lists without turning menus or buttons on again, unlike escape, since the window is
// being left.
void RecitalRun::closeLists() {
    v_.performanceListVisible = false;
    v_.problemsVisible = false;
    v_.participationVisible = false;
    v_.miscVisible = false;
    v_.misc.clear();
    v_.label7Visible = false;
}

}  // namespace quill
