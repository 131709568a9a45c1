/*
 * Carries out the changes that touch many students at once: enrolment in a class, a class's
 * measurements, a tuition change and a grade adjustment. All of them work on the shared loaded
 * lists, where a record number is the index plus one; a changed record is marked by that number
 * and the list is written back afterwards. Enrolment needs its calls in order: chooseClass, then
 * add for each student, then leave, which recomputes tuition once for the whole batch. The long
 * runs show the busy window only when its hooks are set.
 */
#include "records/ClassBatches.h"

#include <algorithm>
#include <cmath>

#include "books/ClassRecord.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/ClassLines.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "records/Tuition.h"

namespace quill {

namespace {

const std::string NL(NewLine);

std::string Left(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

// Slot 0 holds the number of classes, not a class, so the search starts at 1. Free slots hold 0,
// which means a classNo of 0 would match a student with room left.
bool HoldsClass(const StudentRecord& s, int classNo) {
    for (std::size_t k = 1; k <= 25; ++k)
        if (s.ClassSlots[k] == classNo) return true;
    return false;
}

// Rules out students whose codes begin with "t" (temporarily deleted), records with an empty or
// blank-led name, and students whose 25 slots are all taken.
bool Listable(const StudentRecord& s) {
    return !(s.StudentCodes.rfind('t', 0) == 0) && !s.Name.empty() && s.Name[0] != ' ' && s.ClassSlots[0] < 25;
}

// Stable, so items with equal text stay in the order they were added, which is record order for
// the student lists.
template <class Item>
void SortByText(std::vector<Item>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.text < b.text; });
}

// The busy window's bar, when the program has one.
void Progress(RunState& rs, int value) {
    if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, 0, 100, value);
}

}  // namespace

// ---- Adding many students to a class ----

std::vector<ClassListItem> BulkClassList(RunState& rs) {
    std::vector<ClassListItem> out;
    for (const std::string& line : LoadClasses(rs)) {
        // The class number is read from the front of the display line. A line that yields less
        // than 1 is skipped, and so is one with "deleted" anywhere in it, in capitals or not.
        const int c = static_cast<int>(WholeVal(line, 0, 32767));
        if (c < 1 || ToLower1252(line).find("deleted") != std::string::npos) continue;
        out.push_back({c, line});
    }
    return out;
}

BulkStudentLists BulkStudentListsFor(RunState& rs, int classNo) {
    BulkStudentLists l;
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    for (std::size_t i = 0; i < students.size(); ++i) {
        const StudentRecord& s = students[i];
        if (!Listable(s)) continue;
        // The record number travels with the text because sorting breaks the link between list
        // position and record; add takes this number back.
        const long rec = static_cast<long>(i + 1);
        const std::string name = PadField(s.Name, 30);
        if (HoldsClass(s, classNo))
            l.inClass.push_back({rec, " " + Trim(Left(name, 22))});
        else
            l.canAdd.push_back({rec, Left(name, 20) + "   " + std::to_string(s.Number)});
    }
    SortByText(l.canAdd);
    SortByText(l.inClass);
    return l;
}

// Validates the class before anything is stored, so after a refusal the earlier class number and
// caption still stand. Class numbers are positions in the class list: class 1 is at index 0.
bool BulkEnrolment::chooseClass(int classNo) {
    const std::vector<ClassRecord>& classes = LoadedClasses(rs_);
    auto refuse = [this](const std::string& text, const char* title) {
        rs_.ui().beep();
        rs_.ui().message(text, MsgButtons::OK, MsgIcon::Warning, title);
        return false;
    };
    if (classNo < 1 || classNo > static_cast<int>(classes.size()))
        return refuse("Sorry, this class has been deleted.", "Class Selection Error");
    const ClassRecord& k = classes[static_cast<std::size_t>(classNo - 1)];
    if (k.isDeleted()) return refuse("Sorry, this class has been deleted.", "Class Selection Error");
    // A closed class takes no new students, as in the student's schedule.
    if (k.isClosed()) return refuse("Sorry, this Class is CLOSED.", "Class Selection Problem");
    classNo_ = classNo;
    // Day, time and the first 13 characters of the description are joined at fixed widths, then
    // trimmed at the ends and given one leading space.
    caption_ = Trim(PadField(k.ClassDay, 4) + PadField(k.ClassTime, 14) + Left(PadField(k.Description, 14), 13));
    caption_ = " " + caption_;
    return true;
}

// Enrols one student in the chosen class and writes both files at once, so each addition is stored
// before the next. Only the tuition waits for leave. Returns false with nothing changed when no
// class is chosen or the student can't be added.
bool BulkEnrolment::add(long recNo) {
    if (classNo_ < 1) return false;
    std::vector<StudentRecord>& students = LoadedStudents(rs_);
    // The tests made for the list are repeated against the current record. The range check must
    // come first, since the later tests index the list with recNo.
    if (recNo < 1 || recNo > static_cast<long>(students.size()) || !Listable(students[static_cast<std::size_t>(recNo - 1)]) ||
        HoldsClass(students[static_cast<std::size_t>(recNo - 1)], classNo_)) {
        // Set before the message is shown; 0 stands for a record number outside the list.
        rs_.LookupNumber = recNo >= 1 && recNo <= static_cast<long>(students.size())
                               ? students[static_cast<std::size_t>(recNo - 1)].Number
                               : 0;
        ShowStudentNotFound(rs_);
        rs_.ui().beep();
        return false;
    }
    StudentRecord& s = students[static_cast<std::size_t>(recNo - 1)];
    rs_.LookupNumber = s.Number;
    // Takes the first free slot. Listable has already required a count below 25, and the count in
    // slot 0 is raised to match.
    for (std::size_t k = 1; k <= 25; ++k)
        if (s.ClassSlots[k] == 0) {
            s.ClassSlots[k] = static_cast<std::int16_t>(classNo_);
            break;
        }
    ++s.ClassSlots[0];
    std::vector<ClassRecord>& classes = LoadedClasses(rs_);
    if (classNo_ <= static_cast<int>(classes.size())) {
        ClassRecord& k = classes[static_cast<std::size_t>(classNo_ - 1)];
        // The sum is made as an int and capped at 32767, so the 16-bit count can't wrap to a
        // negative number.
        k.Enrolled = static_cast<std::int16_t>(std::min(32767, k.Enrolled + 1));
        MarkClassChanged(rs_, classNo_);
        WriteBackClasses(rs_);
    }
    MarkStudentChanged(rs_, recNo);
    WriteBackStudents(rs_);
    added_ = true;
    return true;
}

// Does nothing unless a student was added. The flag is cleared at the end, so a second call
// doesn't recompute again.
void BulkEnrolment::leave() {
    if (!added_) return;
    const SharedWindowHooks& w = rs_.SharedWindows;
    if (w.showBusy) w.showBusy(rs_);
    rs_.ui().setBusy(true);
    Progress(rs_, 20);
    // The tuition rule keeps every tuition marked as typed by hand, as everywhere else.
    RecomputeAllTuition(rs_, [this] { Progress(rs_, 50); });
    Progress(rs_, 90);
    rs_.ui().setBusy(false);
    if (w.closeBusy) w.closeBusy(rs_);
    added_ = false;
}

// ---- Class measurements ----

std::vector<MeasurementRow> ClassMeasurementRows(RunState& rs, int classNo) {
    std::vector<MeasurementRow> rows;
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    for (std::size_t i = 0; i < students.size(); ++i) {
        const StudentRecord& s = students[i];
        // The test for classNo below 1 keeps 0 from matching the free slots of every student with
        // room left.
        if (classNo < 1 || !HoldsClass(s, classNo)) continue;
        MeasurementRow r;
        r.recNo = static_cast<long>(i + 1);
        r.number = s.Number;
        r.student = Left(PadField(s.Name, 30), 22) + "  " + FitRight(std::to_string(s.Number), 5);
        for (std::size_t k = 0; k < 9; ++k) r.values[k] = PadField(s.Measurements[k], 4);
        rows.push_back(r);
    }
    // The text holds the name cut to 22 characters and then the number, so students with the same
    // name are ordered by the number's text.
    std::stable_sort(rows.begin(), rows.end(), [](const MeasurementRow& a, const MeasurementRow& b) {
        return a.student < b.student;
    });
    return rows;
}

// Returns the number of rows accepted, including those whose values were unchanged. The first row
// that no longer fits its record ends the run.
long SaveClassMeasurements(RunState& rs, const std::vector<MeasurementRow>& rows) {
    std::vector<StudentRecord>& students = LoadedStudents(rs);
    long saved = 0;
    bool stopped = false;
    for (const MeasurementRow& r : rows) {
        // The row's student number must still match the record at that position; otherwise the
        // measurements would land on another student.
        if (r.recNo < 1 || r.recNo > static_cast<long>(students.size()) ||
            students[static_cast<std::size_t>(r.recNo - 1)].Number != r.number) {
            rs.LookupNumber = r.number;
            // Rows accepted before the mismatch are kept: they are written back here, and the
            // completion message is left out.
            WriteBackStudents(rs);
            ShowStudentNotFound(rs);
            rs.ui().beep();
            stopped = true;
            break;
        }
        StudentRecord& s = students[static_cast<std::size_t>(r.recNo - 1)];
        bool changed = false;
        for (std::size_t k = 0; k < 9; ++k) {
            const std::string v = PadField(r.values[k], 4);
            // Both sides are compared at width 4, so a difference in padding alone doesn't mark
            // the record as changed.
            if (PadField(s.Measurements[k], 4) != v) s.Measurements[k] = v, changed = true;
        }
        if (changed) MarkStudentChanged(rs, r.recNo);
        ++saved;
    }
    if (stopped) return saved;
    WriteBackStudents(rs);
    ShowOperationCompleted(rs);
    return saved;
}

// ---- Global tuition change ----

Money ChangedTuition(Money t, double change, bool percent, bool minus) {
    // A percentage is taken on the raw units and rounded to the nearest one, halves away from
    // zero: 10 percent of raw 12345 is 1234.5, so the change is 1235.
    std::int64_t delta = percent ? std::llround(static_cast<double>(t.raw()) * change / 100.0)
                                 : Money::fromDouble(change).raw();
    if (minus) delta = -delta;
    const Money n = Money::fromRaw(t.raw() + delta);
    // A result of zero or less, or above 9999, leaves the tuition as it was instead of clamping
    // it: 50 less 60 stays 50.
    if (n.raw() <= 0 || n > Money::fromWhole(9999)) return t;
    return n;
}

// Returns -1 when the order is refused or the question isn't answered with Yes, otherwise the
// number of records changed, which may be 0.
long RunGlobalTuitionChange(RunState& rs, const TuitionChangeOrder& o) {
    const double change = Val(o.change);
    rs.ui().beep();
    // Written as a negation so that a value that is not a number would be refused too. Amounts
    // below 1, such as 0.5, are refused as well.
    if (!(change >= 1)) {
        ShowEntryProblem(rs, "You must enter a number" + NL + "in the Change Text Box.");
        return -1;
    }
    if (!o.students && !o.families) {
        ShowEntryProblem(rs, "You must select a population.");
        return -1;
    }
    const std::string shown = o.percent ? Trim(o.change) + "%" : FormatMoney(Money::fromDouble(change), "Currency");
    const std::string population = o.students && o.families ? "student and family tuition amounts"
                                   : o.students              ? "student tuition amounts"
                                                             : "family tuition amounts";
    rs.ui().beep();
    rs.Answer = rs.ui().message(std::string("About to") + (o.minus ? " decrease" : " increase") + " by " + shown +
                                    " all" + NL + population + NL + "currently in their registration records." + NL +
                                    NL + "Are you sure this is what you want done?",
                                MsgButtons::YesNo, MsgIcon::Question, "Global Tuition Change", 2);
    if (rs.Answer != AnsYes) return -1;
    const SharedWindowHooks& w = rs.SharedWindows;
    if (w.showBusy) w.showBusy(rs);
    rs.ui().setBusy(true);
    long changed = 0;
    if (o.students) {
        std::vector<StudentRecord>& students = LoadedStudents(rs);
        for (std::size_t i = 0; i < students.size(); ++i) {
            StudentRecord& s = students[i];
            // Students with a family number are passed over, as are those with no tuition to
            // change.
            if (s.FamilyNo != 0 || s.Tuition.raw() <= 0) continue;
            const Money n = ChangedTuition(s.Tuition, change, o.percent, o.minus);
            // ChangedTuition hands back the same amount when the result is out of range, so such
            // records are neither marked nor counted.
            if (n == s.Tuition) continue;
            s.Tuition = n;
            MarkStudentChanged(rs, static_cast<long>(i + 1));
            ++changed;
        }
        WriteBackStudents(rs);
    }
    if (o.families) {
        std::vector<FamilyRecord>& families = LoadedFamilies(rs);
        for (std::size_t i = 0; i < families.size(); ++i) {
            FamilyRecord& f = families[i];
            if (f.FamilyTuition.raw() <= 0) continue;
            const Money n = ChangedTuition(f.FamilyTuition, change, o.percent, o.minus);
            if (n == f.FamilyTuition) continue;
            f.FamilyTuition = n;
            MarkFamilyChanged(rs, static_cast<long>(i + 1));
            ++changed;
        }
        WriteBackFamilies(rs);
    }
    rs.ui().setBusy(false);
    if (w.closeBusy) w.closeBusy(rs);
    ShowOperationCompleted(rs);
    return changed;
}

// ---- Grade adjustment ----

std::string AdjustedGrade(const StudentRecord& s, GradeRule rule) {
    const std::string stored = PadField(s.Grade, 2);
    const long g = static_cast<long>(WholeVal(stored, -99, 99));
    auto digits = [](long v) { return PadField(std::to_string(v), 2); };
    switch (rule) {
    case GradeRule::Up:
        // Grade 11 becomes 12 and 12 stays, so nobody passes the top grade.
        if (g >= 1 && g <= 11) return digits(g + 1);
        if (Trim(stored).rfind('K', 0) == 0) return digits(1);
        return stored;
    case GradeRule::Down:
        // Grade 2 becomes 1, and 1 stays where it is.
        if (g >= 2 && g <= 12) return digits(g - 1);
        return stored;
    case GradeRule::Estimate: {
        const long a = static_cast<long>(WholeVal(PadField(s.Age, 2), -99, 99));
        // The grade is the age less 5: age 6 gives 1 and age 17 gives 12. Age 18 also gives 12,
        // and other ages keep the stored grade.
        if (a >= 6 && a <= 17) return digits(a - 5);
        if (a == 18) return digits(12);
        return stored;
    }
    }
    return stored;
}

// To be called before AdjustGrades, which starts at once without asking. False means no students,
// an access level below 2, or an answer other than OK.
bool AskToAdjustGrades(RunState& rs) {
    if (rs.StudentCount <= 0) {
        rs.ui().beep();
        return false;
    }
    if (rs.AccessLevel < 2) {
        ShowLevel2Required(rs);
        return false;
    }
    const int a = rs.ui().message(
        "Quillastep will display three buttons." + NL + NL +
            "[+] raises every student's grade by one level.  A grade of [K] becomes [1].  A grade of [0] or no "
            "entry is left as it is." +
            NL + NL + "[-] lowers every student's grade by one level.  Grades [K] and [0] are left as they are." + NL +
            NL +
            "[Estimate] estimates every student's grade from the student's age.  It will quit at Age 17.  A student "
            "age 17 will be in Grade 12.  The estimates assume that a student age 6 is in Grade 1.",
        MsgButtons::OKCancel, MsgIcon::Information, "Adjust Grade");
    return a == AnsOK;
}

long AdjustGrades(RunState& rs, GradeRule rule) {
    const SharedWindowHooks& w = rs.SharedWindows;
    if (w.showBusy) w.showBusy(rs);
    rs.ui().setBusy(true);
    std::vector<StudentRecord>& students = LoadedStudents(rs);
    long changed = 0;
    for (std::size_t i = 0; i < students.size(); ++i) {
        StudentRecord& s = students[i];
        const std::string g = AdjustedGrade(s, rule);
        // AdjustedGrade returns text of width 2, so the stored grade is padded the same way;
        // otherwise an unchanged grade could count as changed.
        if (g == PadField(s.Grade, 2)) continue;
        s.Grade = g;
        MarkStudentChanged(rs, static_cast<long>(i + 1));
        ++changed;
    }
    WriteBackStudents(rs);
    rs.ui().setBusy(false);
    if (w.closeBusy) w.closeBusy(rs);
    ShowOperationCompleted(rs);
    return changed;
}

}  // namespace quill
