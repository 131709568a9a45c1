/*
 * Turns the choices of the calendar-year receipts window into receipts, listed on screen or sent
 * to the printer. load() fills the view with the categories and the return address, ok() checks
 * the boxes and then fixes the calendar year the items work with, and startRun() gathers the ticks
 * and payment sums into one ReceiptRun. The display and print items ask that run for the totals of
 * a student or family and pass them to the list or the printing functions. They take the year from
 * the last successful ok() and not from the box, so ok() has to come before them.
 */
#include "reports/TaxReceiptRun.h"

#include "common/Names.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/AccountDisplay.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "statements/StatementConfiguration.h"

namespace quill {

namespace {

// Shown on a box the user has just unticked. readCategories() puts CategoryBoxTip back on all
// twenty boxes.
constexpr const char* UntickedTip = " Click A Check Box To Select A Category ";

// Returns nothing, so a handler that returns void can show the message and leave in one statement.
void Problem(RunState& rs, const std::string& text) {
    rs.ui().message(text, MsgButtons::OK, MsgIcon::Error, "Problem");
}

// Record numbers of the current year's file in name order.
template <class Rec>
std::vector<long> NameOrder(const std::vector<Rec>& all) {
    // Each name carries its 1-based record number through the sort, so the records themselves stay
    // where they are. With "Young" in record 1 and "Adams" in record 2 the result is 2, 1; callers
    // subtract 1 to index the loaded list.
    std::vector<NameEntry> entries;
    entries.reserve(all.size());
    for (std::size_t k = 0; k < all.size(); ++k) entries.push_back({std::string(all[k].Name), static_cast<long>(k + 1)});
    SortByName(entries);
    std::vector<long> order;
    order.reserve(entries.size());
    for (const auto& e : entries) order.push_back(e.recNo);
    return order;
}

// The busy window of an all-account run, its bar counting the pages printed.
struct RunProgress {
    RunState& rs;
    int max;
    // The window is shown before the first step so that the bar has somewhere to appear. The bar
    // starts at 1, the lowest value step() passes on.
    RunProgress(RunState& r, int maximum) : rs(r), max(maximum) {
        // The window hooks are optional: each is tested before it is called, so a run also works
        // where none has been set.
        if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
        step(1);
        rs.ui().setBusy(true);
    }
    void step(int pages) {
        // The page count is held between 1 and max, so the bar's value can't leave its range
        // however many pages are reported.
        if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, 1, max, std::min(std::max(pages, 1), max));
        // Yielding after each page lets the window repaint during a long run.
        rs.ui().yield();
    }
    // Undoes the constructor on every way out of the block, including the early return taken when
    // a family's member can't be found. Without it the busy state would outlast the run.
    ~RunProgress() {
        rs.ui().setBusy(false);
        if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    }
};

}  // namespace

TaxReceiptRun::TaxReceiptRun(RunState& rs) : rs_(rs) {}

// Rebuilds captions, enabled boxes, ticks and tips from the category data of the current location,
// dropping whatever the user had ticked. Index 0 of the arrays is left alone, since categories
// count from 1.
void TaxReceiptRun::readCategories() {
    cats_ = ReceiptCategories::read(rs_.LocationFolder);
    for (int c = 1; c <= 20; ++c) {
        const auto k = static_cast<std::size_t>(c);
        view_.captions[k] = cats_.Lines[k];
        view_.boxEnabled[k] = !cats_.unused(c);
        // Tuition categories start out ticked, so with one on file the user can pass ok() without
        // touching a box.
        view_.ticked[k] = cats_.tuition(c);
        view_.tips[k] = CategoryBoxTip;
    }
}

void TaxReceiptRun::load() {
    readCategories();
    const ReturnAddressRecord address = LoadReturnAddress(rs_);
    // Both address lines are brought to a width of 34 once here; startRun() copies them into each
    // run.
    address1_ = PadField(address.Line1, 34);
    address2_ = PadField(address.Line2, 34);
    view_.year1 = rs_.ActiveYear;
    view_.optionsEnabled = false;
    // The frame stays shut until ok() opens it, and tick() ignores clicks until then.
    view_.frameEnabled = false;
}

void TaxReceiptRun::setHowManyYears(const std::string& text) {
    // The same text handed over again is no change, so it leaves the Options as they are.
    if (text == view_.howManyYears) return;
    view_.howManyYears = text;
    view_.optionsEnabled = false;
}

void TaxReceiptRun::setYear(int box, const std::string& text) {
    if (box == 2 && text != view_.year2) {
        view_.year2 = text;
        view_.optionsEnabled = false;
    }
    // Runs for either box: whatever was typed into box 1 is replaced by the active year.
    view_.year1 = rs_.ActiveYear;
}

void TaxReceiptRun::setWhatYear(const std::string& text) {
    if (text == view_.whatYear) return;
    view_.whatYear = text;
    view_.optionsEnabled = false;
}

void TaxReceiptRun::tick(int c, bool on) {
    // Guards the array index: only 1 to 20 are categories.
    if (c < 1 || c > 20) return;
    const auto k = static_cast<std::size_t>(c);
    // A click on a shut frame or on an unused category changes nothing, so the window has to
    // redraw from the view instead of trusting its own check box.
    if (!view_.frameEnabled || !view_.boxEnabled[k]) return;
    view_.ticked[k] = on;
    view_.tips[k] = on ? std::string() : std::string(UntickedTip);
}

// Compares the text exactly: anything but "1" counts as two years, even an empty box. ok() checks
// the number's range before it relies on this.
bool TaxReceiptRun::twoYearsChosen() const { return view_.howManyYears != "1"; }

// The checks run in a fixed order and the first failure ends the call with its message, so the
// user sees one problem at a time. Several of them also empty the offending box to force a new
// entry.
void TaxReceiptRun::ok() {
    if (view_.year1 != rs_.ActiveYear)
        return Problem(rs_, "The First Year must equal your current year (" + rs_.ActiveYear + ".  Please change it.");
    const double years = Val(view_.howManyYears);
    if (years < 1 || years > 2) {
        view_.howManyYears.clear();
        view_.optionsEnabled = false;
        return Problem(rs_, "You have entered an incorrect number of years.  Please enter 1 or 2.");
    }
    const bool two = twoYearsChosen();
    // Tested before the list of years is searched, so an empty box gets its own message and not
    // the one for an unknown year.
    if (two && view_.year2.empty())
        return Problem(rs_,
                       "You must make an entry in the Year 2 Text Box if you want Quillastep to compile data from more "
                       "than one year.  Otherwise, change the How Many Years Text Box to read one (1).");
    // The length is tested before the value: "98" fails here, while "1989" has four characters and
    // fails the range test below.
    if (view_.whatYear.size() != 4) {
        view_.whatYear.clear();
        view_.optionsEnabled = false;
        return Problem(rs_, "The Calendar Year that you entered is not a valid year.  Please enter again.");
    }
    const double calendar = Val(view_.whatYear);
    if (calendar < 1990 || calendar > 2099) {
        view_.whatYear.clear();
        view_.optionsEnabled = false;
        return Problem(rs_, "Please enter a Calendar Year between 1990 and 2099.");
    }
    bool any = false;
    for (int c = 1; c <= 20; ++c) any = any || view_.ticked[static_cast<std::size_t>(c)];
    if (!any) {
        // The boxes are opened for ticking, so that a school without a tuition category can go on.
        view_.frameEnabled = true;
        return Problem(rs_, "You must check at least one Income Category.");
    }
    if (!two) {
        view_.year2Visible = false;
    } else {
        bool known = false;
        // Year 2 has to match one of the entries 1 to 20 of YearList character for character.
        for (int i = 1; i <= 20; ++i) known = known || (!view_.year2.empty() && rs_.YearList[static_cast<std::size_t>(i)] == view_.year2);
        if (!known) {
            view_.year2.clear();
        view_.optionsEnabled = false;
            return Problem(rs_, "You have entered an invalid year for Year 2.  Please enter one of the data years that "
                                "you have on your computer.");
        }
        // Year 1 was found equal to the active year at the top, so this refuses the current year
        // as its own second year.
        if (view_.year2 == view_.year1) {
            view_.year2.clear();
        view_.optionsEnabled = false;
            return Problem(rs_, "You can not have both years the same.  Please change Year 2, or enter [1] in the "
                                "Number of Years Text Box.");
        }
    }
    view_.frameEnabled = true;
    rs_.ui().message("Please make certain that you have placed a check mark in the appropriate Income Category Check "
                     "Boxes, then click Options in the Menu Bar to select the type of receipt you would like to display "
                     "or print.",
                     MsgButtons::OK, MsgIcon::None, "Ok");
    // Reached only when every check has passed and the user has closed the reminder.
    view_.optionsEnabled = true;
    // A copy of the accepted year. Later typing in the box doesn't alter it; the items use the new
    // year only after another successful ok().
    receiptYear_ = view_.whatYear;
}

void TaxReceiptRun::clear() {
    view_.whatYear.clear();
    view_.howManyYears.clear();
    view_.year2.clear();
    view_.year2Visible = true;
    view_.optionsEnabled = false;
    view_.frameEnabled = false;
    view_.list.clear();
    view_.listVisible = false;
    // Puts the ticks back to the tuition categories and rereads the category data, so changes made
    // to it meanwhile show up.
    readCategories();
    // Frees the second year's data. A ReceiptRun points into it, so this must not happen while a
    // run is in use; the runs here are local to the handlers.
    second_.reset();
}

void TaxReceiptRun::optionsMenu() {
    view_.list.clear();
    view_.listVisible = false;
}

// Needs the year stored by ok(). The ticks and categories are copied, so the run keeps its own set
// whatever happens to the view afterwards.
std::optional<ReceiptRun> TaxReceiptRun::startRun(bool twoYears) {
    ReceiptRun run;
    run.CalendarYear = receiptYear_;
    run.Categories = cats_;
    run.Ticked = view_.ticked;
    run.AddressLine1 = address1_;
    run.AddressLine2 = address2_;
    if (twoYears) {
        // Read afresh for every two-year run, replacing the data of the run before.
        second_ = SecondYear::read(rs_, view_.year2, receiptYear_);
        if (!second_) {
            Problem(rs_, "Quillastep can't find the " + view_.year2 + " files of this location.  Please change Year 2, "
                         "then click Ok.");
            return std::nullopt;
        }
        // The run only borrows the second year; second_ owns it. It is a member and not a local so
        // that the pointer still holds after this function returns, until the next two-year run or
        // clear().
        run.Second = &*second_;
    }
    // Read last, so a refusal over the second year comes before the current year's payments are
    // gathered.
    run.Current = CalendarYearSums::read(rs_, rs_.LocationFolder, receiptYear_);
    return run;
}

// The result is the student's record number, counted from 1, and not the number typed. If student
// 250 is in record 12, the result is 12 and the caller reads element 11.
std::optional<long> TaxReceiptRun::askStudent(const std::string& prompt, const std::string& title, bool beepWhenEmpty) {
    const std::optional<std::string> typed = rs_.ui().inputBox(prompt, title);
    if (!typed || Trim(*typed).empty()) {
        if (beepWhenEmpty) rs_.ui().beep();
        return std::nullopt;
    }
    const int number = static_cast<int>(WholeVal(*typed, 1, 32000));
    // A number of 0 or less skips the search and ends in the same "not found" branch as an unknown
    // one.
    const long recNo = number > 0 ? StudentNumbers(rs_).find(number) : 0;
    const auto& all = LoadedStudents(rs_);
    // The upper bound matters as much as the lower: a record number beyond the loaded list would
    // make the caller read past its end.
    if (recNo <= 0 || recNo > static_cast<long>(all.size())) {
        // The number is put into the shared state before the message function is called, which
        // receives nothing but that state.
        rs_.LookupNumber = number;
        ShowStudentNotFound(rs_);
        return std::nullopt;
    }
    return recNo;
}

// Works like askStudent() on the family list and likewise returns a record number counted from 1.
// An empty entry ends quietly unless the caller asked for a beep.
std::optional<long> TaxReceiptRun::askFamily(const std::string& prompt, const std::string& title, bool beepWhenEmpty) {
    const std::optional<std::string> typed = rs_.ui().inputBox(prompt, title);
    if (!typed || Trim(*typed).empty()) {
        if (beepWhenEmpty) rs_.ui().beep();
        return std::nullopt;
    }
    const int number = static_cast<int>(WholeVal(*typed, 1, 32000));
    const long recNo = number > 0 ? FamilyNumbers(rs_).find(number) : 0;
    const auto& all = LoadedFamilies(rs_);
    if (recNo <= 0 || recNo > static_cast<long>(all.size())) {
        ShowEntryProblem(rs_, "Quillastep can't find that family." + std::string(NewLine) + std::string(NewLine) +
                                  "Be sure to enter a valid Number or Name.");
        return std::nullopt;
    }
    return recNo;
}

// A student of a family has no receipt of his own for the current year: the family's receipt
// holds what was paid for him. Said so, instead of an empty receipt.
bool TaxReceiptRun::familyStudentRefused(const StudentRecord& s) {
    // A FamilyNo of 0 or less means the student belongs to no family. The one-student items ask
    // this only for a current-year receipt; their two-year forms go on with a family's student
    // too.
    if (s.FamilyNo <= 0) return false;
    rs_.ui().message(JoinLines({FirstNameFirst(Trim(s.Name)) + " belongs to Family " + std::to_string(s.FamilyNo) + ".",
                                "", "The payments for a family's students are on the family's receipt."}),
                     MsgButtons::OK, MsgIcon::Information, "Family Student");
    return true;
}

// Collects the members in slot order, passing over empty slots. The pointers lead into the loaded
// student list, so they hold only as long as that list is neither reloaded nor resized.
std::optional<std::vector<const StudentRecord*>> TaxReceiptRun::membersOf(const FamilyRecord& f) {
    std::vector<const StudentRecord*> members;
    const auto& all = LoadedStudents(rs_);
    for (std::size_t slot = 1; slot <= 6; ++slot) {
        const int number = f.MemberSlots[slot];
        if (number <= 0) continue;
        const long recNo = StudentNumbers(rs_).find(number);
        if (recNo <= 0 || recNo > static_cast<long>(all.size())) {
            rs_.LookupNumber = number;
            ShowStudentNotFound(rs_);
            rs_.ui().message("Student not found in your database.", MsgButtons::OK, MsgIcon::Error, "Serious Problem");
            // One missing member rejects the whole family, so no receipt is printed with an
            // incomplete list of students.
            return std::nullopt;
        }
        members.push_back(&all[static_cast<std::size_t>(recNo - 1)]);
    }
    return members;
}

void TaxReceiptRun::showList(const std::vector<std::string>& lines) {
    view_.list = lines;
    view_.listVisible = true;
}

// ---- the display items -----------------------------------------------------------------------

void TaxReceiptRun::displayOneStudent(bool twoYears) {
    if (twoYears && !twoYearsChosen())
        return Problem(rs_, "Two school years were not chosen.  Enter 2 in the How Many Years box and a Year 2, then "
                            "click Ok.");
    const auto recNo = askStudent("Please enter the number of the student whose Payments you wish to display for " +
                                      receiptYear_ + " .",
                                  "Display Receipt for One Student", true);
    if (!recNo) return;
    // The student is looked up before startRun(), so a wrong number costs no reading of payments.
    const StudentRecord s = LoadedStudents(rs_)[static_cast<std::size_t>(*recNo - 1)];
    if (!twoYears && familyStudentRefused(s)) return;
    view_.list.clear();
    rs_.ui().setBusy(true);
    const auto run = startRun(twoYears);
    // Switched off before the run is tested, so a refusal doesn't leave the window busy.
    rs_.ui().setBusy(false);
    if (!run) return;
    const ReceiptTotals t = run->student(s);
    // The two-year form adds both school years to the heading, for example " (From years A and
    // B)", so that the list shows where its sums come from.
    showList(ReceiptScreenLines(receiptYear_, FirstNameFirst(Trim(s.Name)), t, cats_,
                                twoYears ? " (From years " + rs_.ActiveYear + " and " + view_.year2 + ")" : ""));
    SayDamagedAmounts(rs_);
    ShowOperationCompleted(rs_);
    // The receipt stays listed, but ok() must succeed again before the next item.
    view_.optionsEnabled = false;
}

// The totals come from the family record alone, so the members aren't looked up as they are for
// printing.
void TaxReceiptRun::displayOneFamily(bool twoYears) {
    if (twoYears && !twoYearsChosen())
        return Problem(rs_, "Two school years were not chosen.  Enter 2 in the How Many Years box and a Year 2, then "
                            "click Ok.");
    const std::string prompt =
        twoYears ? "Enter the Number of the Family for whom you wish to display a receipt for " + receiptYear_ + "."
                 : std::string("Enter the Number of the Family for whom you wish to display a receipt for the current year.");
    const auto recNo = askFamily(prompt, "Receipt for One Family", false);
    if (!recNo) return;
    const FamilyRecord f = LoadedFamilies(rs_)[static_cast<std::size_t>(*recNo - 1)];
    view_.list.clear();
    const auto run = startRun(twoYears);
    if (!run) return;
    const ReceiptTotals t = run->family(f);
    showList(ReceiptScreenLines(receiptYear_, FirstNameFirst(Trim(f.Name)), t, cats_,
                                twoYears ? " (From years " + rs_.ActiveYear + " and " + view_.year2 + ")" : ""));
    SayDamagedAmounts(rs_);
    if (twoYears) ShowOperationCompleted(rs_);
}

// ---- the one-account printouts ---------------------------------------------------------------

void TaxReceiptRun::printOneStudent(bool twoYears) {
    if (twoYears && !twoYearsChosen())
        return Problem(rs_, "Two school years were not chosen.  Enter 2 in the How Many Years box and a Year 2, then "
                            "click Ok.");
    const auto recNo = askStudent("Please enter the number of the student whose Payments you wish to print for " +
                                      receiptYear_ + " .",
                                  "Print Receipt for One Student - Current Year", true);
    if (!recNo) return;
    const StudentRecord s = LoadedStudents(rs_)[static_cast<std::size_t>(*recNo - 1)];
    if (!twoYears && familyStudentRefused(s)) return;
    rs_.ui().setBusy(true);
    const auto run = startRun(twoYears);
    // Printing happens only with a complete run; after a refusal the lines below still end the
    // busy state before the function leaves.
    if (run) PrintStudentReceipt(rs_, *run, s, run->student(s), {twoYears, false});
    rs_.ui().setBusy(false);
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    if (!run) return;
    SayDamagedAmounts(rs_);
    ShowOperationCompleted(rs_);
    view_.optionsEnabled = false;
}

void TaxReceiptRun::printOneFamily(bool twoYears) {
    if (twoYears && !twoYearsChosen())
        return Problem(rs_, "Two school years were not chosen.  Enter 2 in the How Many Years box and a Year 2, then "
                            "click Ok.");
    const auto recNo = askFamily("Please enter the number of the Family whose Payments you wish to print for " +
                                     receiptYear_ + " .",
                                 "Print Receipt for One Family - Current Year", true);
    if (!recNo) return;
    const FamilyRecord f = LoadedFamilies(rs_)[static_cast<std::size_t>(*recNo - 1)];
    // The members are resolved before any payments are read or anything is printed, so a family
    // with a missing student stops here.
    const auto members = membersOf(f);
    if (!members) return;
    rs_.ui().setBusy(true);
    const auto run = startRun(twoYears);
    if (run) PrintFamilyReceipt(rs_, *run, f, *members, run->family(f), {twoYears, twoYears});
    rs_.ui().setBusy(false);
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    if (!run) return;
    SayDamagedAmounts(rs_);
    ShowOperationCompleted(rs_);
}

// ---- the all-account runs --------------------------------------------------------------------

// Item b) prints the current school year whatever the number of years chosen: the item says so.
void TaxReceiptRun::printAllCurrentYear() {
    rs_.Answer = rs_.ui().message(
        "About to print a one-page receipt for each non-family student and for each family for the Fiscal Year " +
            receiptYear_ + ".  The data will be taken from the Year " + rs_.ActiveYear + ".",
        MsgButtons::OKCancel, MsgIcon::None, "Confirm Print Operation");
    if (rs_.Answer == AnsCancel) return;
    // Read once for the whole run; every receipt below takes its totals from this one set of sums.
    const auto run = startRun(false);
    if (!run) return;
    const auto& students = LoadedStudents(rs_);
    const auto& families = LoadedFamilies(rs_);
    int pages = 0;
    // Carries a failed print out of the student loop, so that the family loop stops as well. The
    // closing steps after the loops still run.
    bool dropped = false;
    PrintRun printRun(rs_);   // with no printer, the run's receipts are one PDF
    {
        // The maximum counts every account, though family students get no page. With 30 students,
        // 10 of them in families, and 5 families, the maximum is 30 + 5 + 4 = 39 and the bar ends
        // at 25.
        RunProgress progress(rs_, static_cast<int>(students.size() + families.size()) + 4);
        for (long k : NameOrder(students)) {
            const StudentRecord& s = students[static_cast<std::size_t>(k - 1)];
            // Their payments belong on the family receipts printed in the second loop; a page here
            // would show them twice.
            if (s.FamilyNo > 0) continue;
            if (!PrintStudentReceipt(rs_, *run, s, run->student(s), {false, false})) {
                dropped = true;
                break;
            }
            progress.step(++pages);
        }
        for (long k : NameOrder(families)) {
            if (dropped) break;
            const FamilyRecord& f = families[static_cast<std::size_t>(k - 1)];
            const auto members = membersOf(f);
            if (!members) return;
            if (!PrintFamilyReceipt(rs_, *run, f, *members, run->family(f), {false, false})) break;
            progress.step(++pages);
        }
    }
    // The block above has ended, so the busy window is already closed when the print run finishes
    // and the messages appear.
    printRun.end();
    SayDamagedAmounts(rs_);
    ShowOperationCompleted(rs_);
}

void TaxReceiptRun::printAllStudentsTwoYears() {
    if (!twoYearsChosen())
        return Problem(rs_, "Two school years were not chosen.  Enter 2 in the How Many Years box and a Year 2, then "
                            "click Ok.");
    rs_.Answer = rs_.ui().message("This operation will print a one page receipt for each non-family student.  The data "
                                  "will be taken from the years " +
                                      rs_.ActiveYear + " and " + view_.year2 + ".",
                                  MsgButtons::OKCancel, MsgIcon::None, "Receipts");
    if (rs_.Answer == AnsCancel) {
        rs_.ui().beep();
        return;
    }
    // Started only after the user has confirmed, as the second year's files are read here.
    const auto run = startRun(true);
    if (!run) return;
    const auto& students = LoadedStudents(rs_);
    int pages = 0;
    PrintRun printRun(rs_);   // with no printer, the run's receipts are one PDF
    {
        RunProgress progress(rs_, static_cast<int>(students.size()) + 5);
        for (long k : NameOrder(students)) {
            const StudentRecord& s = students[static_cast<std::size_t>(k - 1)];
            if (s.FamilyNo > 0) continue;
            // With a single loop a failed print needs no flag: the break leads straight to the
            // closing steps.
            if (!PrintStudentReceipt(rs_, *run, s, run->student(s), {true, true})) break;
            progress.step(++pages);
        }
    }
    printRun.end();
    SayDamagedAmounts(rs_);
    ShowOperationCompleted(rs_);
}

// Starts without a confirming question, unlike the other two runs over all accounts; the two-year
// check is the only gate before the files are read.
void TaxReceiptRun::printAllFamiliesTwoYears() {
    if (!twoYearsChosen())
        return Problem(rs_, "Two school years were not chosen.  Enter 2 in the How Many Years box and a Year 2, then "
                            "click Ok.");
    const auto run = startRun(true);
    if (!run) return;
    const auto& families = LoadedFamilies(rs_);
    int pages = 0;
    PrintRun printRun(rs_);   // with no printer, the run's receipts are one PDF
    {
        RunProgress progress(rs_, static_cast<int>(families.size()) + 4);
        for (long k : NameOrder(families)) {
            const FamilyRecord& f = families[static_cast<std::size_t>(k - 1)];
            const auto members = membersOf(f);
            // Leaves the whole run, not just this family. The progress object's destructor closes
            // the busy window on the way out.
            if (!members) return;
            if (!PrintFamilyReceipt(rs_, *run, f, *members, run->family(f), {true, true})) break;
            progress.step(++pages);
        }
    }
    printRun.end();
    SayDamagedAmounts(rs_);
    ShowOperationCompleted(rs_);
}

}  // namespace quill
