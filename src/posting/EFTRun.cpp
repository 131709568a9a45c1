/*
 * Posts automatic payments to the accounts of the EFT list for what they owe in the chosen income
 * categories, and prepares the lines for the payment processor. start() puts the opening questions
 * and fills the category lines; confirm() then takes the selection, asks the rest and runs
 * postStudents() followed by postFamilies(). The first of these plans and books both students and
 * families, the second prints the report and rewrites the upload. Planning works on records held
 * in memory, which planAccount updates as it goes, and BookPaymentRun then books the finished plan
 * in one pass.
 */
#include "posting/EFTRun.h"

#include <algorithm>
#include <map>

#include "books/TransactionRecord.h"
#include "books/TransactionFile.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/ConfigState.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "platform/Printer.h"
#include "posting/AutomaticPayment.h"
#include "posting/EFTAccounts.h"
#include "posting/EFTFiles.h"
#include "posting/IncomeCategories.h"
#include "posting/LedgerPosting.h"
#include "posting/PaymentEntry.h"
#include "posting/PaymentRun.h"
#include "posting/PostingAccount.h"
#include "posting/PostingRules.h"
#include "posting/PostingState.h"
#include "posting/RestorePoint.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// Values of the shared HandOverCode while postStudents runs: one marks a run the operator or a
// failure stopped, the other a confirmed wish to delete today's files, acted on further down.
constexpr int GivenUpCode = 77, DeleteTodayCode = 66;

}  // namespace

// True means that the operator accepted both notices and lines_ is filled, which confirm() needs
// for the report's category text.
Dialogue<bool> GlobalEFTRun::start() {
    if (s_.ActiveYear == "0000-00") {
        co_await Ask("The practice year does not have the EFT Payment operation.", MsgButtons::OK, MsgIcon::None,
                     "Practice Year Problem");
        co_return false;
    }
    const std::string warning =
        JoinLines({"Have you checked our web site today?",
                   "It is very important that you have the latest version of Quillastep for this EFT Operation."});
    const Reply checked = co_await Ask(warning, MsgButtons::OKCancel, MsgIcon::Error, "IMPORTANT WARNING!", 2);
    if (checked != Reply::OK) co_return false;
    const std::string select =
        JoinLines({"To post a payment to all accounts (student and family) in your EFT List, you first need to "
                   "select one or more Income Categories.  Quillastep will post a payment to each category you "
                   "select that has an outstanding balance.",
                   "",
                   "When you have finished making your selection(s), click any highlighted category with the RIGHT "
                   "Mouse Button."});
    const Reply selecting = co_await Ask(select, MsgButtons::OKCancel, MsgIcon::None, "Post A Payment to EFT Accounts", 2);
    if (selecting != Reply::OK) co_return false;
    // ShowEFTCategories: the lines without an account's amounts.
    const std::string caller = s_.CallerKind;
    // The kind is changed just for the building of the lines and put back straight after, so the
    // caller finds its own value again. Kinds other than "S" and "F" are left as they are.
    if (s_.CallerKind == "S" || s_.CallerKind == "F") s_.CallerKind = "M";
    co_await ask::BuildCategoryLines(s_);
    s_.CallerKind = caller;
    lines_.clear();
    // The posting state counts categories from 1, lines_ from 0: category 5 is at lines_[4].
    // confirm() relies on this shift.
    for (int i = 1; i <= 20; ++i) lines_.push_back(Posting(s_).CategoryLines[static_cast<std::size_t>(i)]);
    co_return true;
}

// An operator who declines one of the questions here gets the result back with nothing posted.
// GivenUp is set on one path, when postStudents returns false, so a caller can tell a run that was
// broken off from one that was not begun.
Dialogue<EFTRunResult> GlobalEFTRun::confirm(std::vector<int> selected) {
    EFTRunResult r;
    // std::unique drops neighbours only, so the sort must come first: 5, 2, 5 becomes 2, 5. A
    // repeated category would be planned twice for the same account, because planAccount lists
    // what is due before it clears any balance. The order matters too: the lowest number gives the
    // run its description.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    selected_.clear();
    selectionText_.clear();
    for (int c : selected) {
        // Numbers outside 1 to 20 are dropped without a message. If none remain the run still goes
        // on, finds nothing due and posts nothing.
        if (c < 1 || c > 20) continue;
        selected_.push_back(c);
        // An empty text is used if start() has not filled the lines, instead of reading past their
        // end.
        const std::string line = c <= static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(c - 1)] : "";
        selectionText_ += "; #" + Trim(line);
    }
    // Used for the wording of the question alone; postStudents reads the setting again for the
    // posting itself.
    const bool apportion = s_.settingNumber(Setting::ApportionPrompt) == 1;
    const std::string note1 = apportion ? "Because the Apportion Prompt is ON, Quillastep will apportion Tuition Payments"
                                        : "Because the Apportion Prompt is OFF, Quillastep will not apportion Tuition Payments";
    const std::string note2 = apportion ? "to the appropriate classes." : "the payments to any classes.";
    const std::string charges =
        JoinLines({"There must be a charge posted to a category in order for Quillastep to post an EFT Payment.", "",
                   "Are you certain that you posted charges to the categories you selected?"});
    const Reply posted =
        co_await Ask(charges, MsgButtons::YesNo, MsgIcon::Question, "Electronic Funds Transfer - Posting Operation", 2);
    if (posted != Reply::Yes) {
        co_await Ask("Sorry, can't continue.  You must first post charges.", MsgButtons::OK, MsgIcon::None,
                     "EFT Payment Posting Problem");
        co_await Beep();
        co_return r;
    }
    const bool go = co_await ask::BeginReport(s_, 75, "Courier New  or  Condensed", 8);
    if (!go) co_return r;
    const bool sps = ActiveEFTProcessor(s_) == EFTProcessor::SPS;
    const DateTime now = s_.pf.clock.now();
    const std::string processor =
        sps ? "Quillastep will create a file that you can upload to your processor, Smart Payment Solutions."
            : "Quillastep will create a file that you can upload to your processor, AllianceACH.";
    const std::string ready =
            JoinLines({"Quillastep is ready to post EFT payments to all active accounts in Studio " +
                           std::to_string(s_.ActiveLocation) + " of " + s_.ActiveYear,
                       "with a balance due in the selected categories.  It will post a payment equal to the amount that "
                       "is currently due in each of the selected categories.  If there is no amount due in a selected "
                       "category, then Quillastep will not post a payment.",
                       "", note1, note2, "", "Make sure that your printer is On.", "",
                       processor, "", "The date of the EFT Transactions will be today, " + FormatDate(now, "Long Date") + ".",
                       "", "DO YOU WANT TO POST THE EFT PAYMENTS NOW?"});
    const Reply confirmed = co_await Ask(ready, MsgButtons::YesNo, MsgIcon::None,
                                         "Important - Quillastep Is Ready To Post - Please Read and Confirm!", 2);
    if (confirmed != Reply::Yes) {
        co_await Beep();
        co_return r;
    }
    // Every false return of postStudents comes before the booking, so no payment has been posted
    // then. Today's files may already have been deleted by that point, if the operator confirmed
    // it.
    const bool ran = co_await postStudents(r);
    if (!ran) {
        co_await Beep();
        co_await Ask("You have just aborted this EFT Global Payment process.", MsgButtons::OK, MsgIcon::None,
                     "EFT Operation Aborted");
        co_await BusyOff();
        // Cleared so that the code for a stopped run does not stay behind in the shared state.
        s_.HandOverCode = 0;
        r.GivenUp = true;
        co_return r;
    }
    co_await postFamilies(r);
    co_await BusyOff();
    // Counts accounts, not payments: one account paid in three categories is one here and three in
    // r.Transactions.
    const std::string done = "Quillastep has just posted " + SignedNumber(static_cast<int>(r.Accounts)) + " EFT Transactions.";
    co_await Ask(done, MsgButtons::OK, MsgIcon::None, "Done");
    if (!r.NotPosted.empty()) {
        std::string text = "These EFT Accounts were not posted, because their Bank Routing Number or Bank Account "
                           "Number is not valid:\r\n";
        for (const auto& n : r.NotPosted) text += "\r\n" + n;
        text += "\r\n\r\nPlease correct them in the EFT List.";
        co_await Ask(text, MsgButtons::OK, MsgIcon::Warning, "EFT Accounts Not Posted");
    }
    const std::string security =
        JoinLines({"We strongly recommend that once you have successfully uploaded the Transaction File to "
                   "SPS, you delete that file from your computer!  The Bank Account Number of each of your "
                   "clients in that file is not encrypted.",
                   "",
                   "Quillastep creates a Copy of that file in case you need to view it later.  In the copy, "
                   "all account numbers are encrypted."});
    co_await Ask(security, MsgButtons::OK, MsgIcon::Error, "SECURITY NOTICE");
    co_return r;
}

namespace {

// Columns of 30, 30, 6 and 8 characters with two spaces between them, 80 in all when nothing
// overflows. The name comes first because endReport sorts the finished text.
std::string ReportLine(const std::string& name, const EFTAccountRecord& e, Money total) {
    return PadField(name, 30) + "  " + PadField(e.HolderName, 30) + "  " + PadField(e.AccountKey, 6) + "  " +
           RightAlign(FormatMoney(total, "##,##0.00"), 8);
}

}  // namespace

// Runs in an order that must be kept: the decision on today's file, the restore point, the reading
// of the records, the plan for all accounts, then the booking. Up to the font question the run can
// still be stopped by returning false; after that it returns true, even when the booking ended
// early.
Dialogue<bool> GlobalEFTRun::postStudents(EFTRunResult& r) {
    s_.HandOverCode = 0;
    today_ = s_.pf.clock.today();
    const std::string slash = FormatDate(today_, "mm/dd/yyyy");
    const EFTDayFiles day = DayFilesOf(s_, ActiveEFTProcessor(s_), today_);
    {
        std::error_code ec;
        std::filesystem::create_directories(day.Processor.parent_path(), ec);
    }
    // Done before the size is taken, so that a day without a file has one to measure.
    TouchFile(day.Processor);
    std::error_code ec;
    // On failure file_size returns the largest possible value, which would pass the first test, so
    // ec has to be checked as well; a file that cannot be measured is treated as empty.
    if (std::filesystem::file_size(day.Processor, ec) > 0 && !ec) {
        const std::string decision =
                          JoinLines({"IMPORTANT DECISION . . . . ", "",
                                     "There is already a file containing EFT Transactions for today, " + slash + ".", "",
                                     "DO YOU WANT TO DELETE THAT FILE CONTAINING TODAY'S EFT Transactions?", "",
                                     "If you do, click YES.  You will lose your record of those transactions!",
                                     "   Most probably you do NOT want to delete the file.", "",
                                     "If you click NO, you will NOT delete the file.",
                                     "   You will be able to add these transactions to the ones currently in the file.",
                                     "   This is probably what you want to do.", "",
                                     "If you are not 100% certain what to do, Cancel this opertion."});
        const Reply a = co_await Ask(decision, MsgButtons::YesNoCancel, MsgIcon::Error, "EFT Serious Decision", 2);
        if (a == Reply::Yes) {
            const std::string sure = JoinLines({"Quillastep is about to delete an EFT File containing EFT Transactions",
                                                "dated " + slash + ".", "", "Are you certain that this is Ok?"});
            const Reply ok = co_await Ask(sure, MsgButtons::OKCancel, MsgIcon::Error, "EFT Operation", 2);
            if (ok != Reply::OK) {
                s_.HandOverCode = GivenUpCode;
                co_return false;
            }
            // Just a mark; the files are deleted after the questions are over.
            s_.HandOverCode = DeleteTodayCode;
        } else if (a == Reply::No) {
            const std::string add = JoinLines({"Quillastep will add the new EFT Transactions to the ones already in the ",
                                               slash + " EFT Transaction File."});
            const Reply ok = co_await Ask(add, MsgButtons::OKCancel, MsgIcon::Error, "EFT Operation", 2);
            if (ok != Reply::OK) {
                s_.HandOverCode = GivenUpCode;
                co_return false;
            }
        } else {
            s_.HandOverCode = GivenUpCode;
            co_return false;
        }
    }
    if (s_.HandOverCode == DeleteTodayCode) {
        DeleteEFTDayFiles(s_, today_);
        const std::string deleted = "EFT Transaction File dated " + slash + " deleted.";
        co_await Ask(deleted, MsgButtons::OK, MsgIcon::None, "Done!");
    }
    // Taken once and used for the message, the restore point and the plan's description, so all
    // three show the same moment.
    const DateTime now = s_.pf.clock.now();
    const std::string making =
        JoinLines({"Quillastep is making a \"restore point\" for your Student, Family, and Income Transaction files.",
                   "See Appendix N.", "",
                   "The date and time of the Restore Point is " + FormatDate(now, "Long Date") + ", " +
                       FormatDate(now, "Short Time") + "."});
    const Reply make = co_await Ask(making, MsgButtons::OKCancel, MsgIcon::None, "Restore Point");
    if (make != Reply::OK) {
        co_await Beep();
        s_.HandOverCode = GivenUpCode;
        co_return false;
    }
    // No payment is posted without a restore point: if it cannot be made the run stops here, with
    // balances and transactions as they were.
    if (!MakeEFTRestorePoint(s_, now)) {
        const std::string text = JoinLines({"Quillastep could not make the Restore Point in",
                                            PathText(RestorePointFolder(s_)) + ".", "",
                                            "Nothing was posted.  Make sure the folder can be written to."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Restore Point Problem");
        s_.HandOverCode = GivenUpCode;
        co_return false;
    }
    // Set before the font question, so a run cancelled there comes back with both Ran and GivenUp
    // set.
    r.Ran = true;
    co_await BusyOn();

    // The report starts.
    cats_ = IncomeCategories::read(s_.LocationFolder);
    apportion_ = s_.settingNumber(Setting::ApportionPrompt) == 1;
    // With several categories the lowest number gives the name, as selected_ is sorted. An empty
    // selection or an unnamed category gives "EFT". The same text goes into the processor lines
    // and the report source.
    std::string description = selected_.empty() ? "EFT" : cats_.name(selected_.front());
    if (description.empty()) description = "EFT";
    r.Description = description;
    title_ = description + " Global EFT Posting " + FormatDate(today_, "Long Date");
    const PrintJobFont font{75, "Courier New", 8};
    const int fontAnswer = co_await ask::ConfirmPrintFont(s_, font);
    if (fontAnswer == AnsCancel) {
        s_.HandOverCode = GivenUpCode;
        co_return false;
    }
    s_.ReportTitle = title_;
    co_await ask::PrintPageHeader(s_, title_);
    Printer& p = s_.pf.printer;
    p.setFontName(s_.PrintFont);
    p.setFontSize(s_.PrintFontSize);
    p.setBold(false);
    // The indent and the six spaces that begin the text make 20 characters at a nudge of 0, and
    // endReport starts its lines at column 21. The two must be changed together.
    columns_ = std::string(static_cast<std::size_t>(std::max(0, s_.HorizontalNudge + 14)), ' ') +
               "      Stud/Fam Name                   Account Holder                  No.         Amnt";
    s_.PrintColumn = 1;
    PrintBoldLine(s_, columns_);
    reportList_.clear();

    // Comes before the records are read, so that the balances loaded below already include
    // whatever this call completes.
    co_await ask::FinishInterruptedPostingAndSay(s_);
    // Every file is read once: the EFT list, the students, the families.
    accounts_ = ReadEFTAccounts(s_);
    students_ = ReadAllStudents(s_);
    families_ = ReadAllFamilies(s_);
    PaymentRunPlan plan;
    plan.Kind = "EFT";
    plan.What = "the EFT run of " + FormatDate(now, "mm/dd/yyyy") + " at " + FormatDate(now, "Short Time") + " (" +
                description + ")";
    plan.Day = today_;
    const EFTDayFiles files = DayFilesOf(s_, ActiveEFTProcessor(s_), today_);
    // The order processor, copy, report is the order in which planAccount fills each entry's
    // Lines; a change in one needs the same change in the other.
    plan.Files = {files.Processor, files.Copy, files.Report};
    // Students are planned in a first pass and families in a second, each in the order of the EFT
    // list, and that is the order of booking.
    for (const auto& e : accounts_) {
        const EFTKeyTarget t = LocateEFTKey(s_, e.AccountKey);
        // Record numbers count from 1 and the vector from 0, so the range is tested before
        // indexing. A key that leads to no record is passed over without a message; it does not go
        // into NotPosted.
        if (t.Kind != 'S' || t.RecNo <= 0 || static_cast<std::size_t>(t.RecNo) > students_.size()) continue;
        if (students_[static_cast<std::size_t>(t.RecNo - 1)].isTempDeleted()) continue;
        planAccount(r, plan, e, false, t.RecNo);
    }
    for (const auto& e : accounts_) {
        const EFTKeyTarget t = LocateEFTKey(s_, e.AccountKey);
        // Any kind other than 'S' is taken as a family here, so the two passes do not both plan
        // the same list entry.
        if (t.Kind == 'S' || t.RecNo <= 0 || static_cast<std::size_t>(t.RecNo) > families_.size()) continue;
        // Temporarily deleted families are left out like students.
        if (families_[static_cast<std::size_t>(t.RecNo - 1)].isTempDeleted()) continue;
        planAccount(r, plan, e, true, t.RecNo);
    }
    std::string problem;
    // The answer is how many entries, from the front of the plan, were booked. Fewer than planned
    // means that the run stopped there, with problem naming what could not be written.
    const std::size_t done = BookPaymentRun(s_, plan, {}, problem);
    // Totals and report lines come from booked entries alone, so a run that stopped early reports
    // what was posted and not what was planned.
    for (std::size_t i = 0; i < done; ++i) {
        const PaymentRunEntry& e = plan.Entries[i];
        // planAccount adds the report line and the plan entry together, so one index serves both
        // lists.
        reportList_.push_back(planned_[i]);
        r.Transactions += static_cast<long>(e.Payments.size());
        r.Total += e.Amount;
        ++r.Accounts;
    }
    // A run that stopped partway still ends with true: confirm() goes on, and the report lists the
    // accounts that were paid.
    if (done < plan.Entries.size()) {
        const std::string text = JoinLines({"Quillastep could not write " + problem + ".", "",
                                            "The run stopped after " + std::to_string(done) + " of its " +
                                                std::to_string(plan.Entries.size()) +
                                                " accounts; each account paid is in TRANS.DAT, in its balances and in the "
                                                "EFT Transaction Files.  The Restore Point is the way back."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "EFT File Problem");
    }
    co_return true;
}

// Posts nothing itself, as the families were booked along with the students. It finishes the
// printed report first and then has the upload rewritten for the day of the run, today_, even if
// midnight has passed since.
Dialogue<> GlobalEFTRun::postFamilies(EFTRunResult& r) {
    OpenTransFile(s_);
    co_await endReport(r);
    RewriteToUpload(s_, today_);
}

// Adds one entry to the plan for an account, or leaves it out: silently when nothing is due, by
// name in NotPosted when the bank data is not valid. It changes the records in memory, so the
// order in which accounts are planned counts.
void GlobalEFTRun::planAccount(EFTRunResult& r, PaymentRunPlan& plan, const EFTAccountRecord& e, bool family,
                               long recNo) {
    PostingAccount a;
    std::vector<std::int16_t> classes;
    int classCount = 0;
    if (family) {
        FamilyRecord& f = families_[static_cast<std::size_t>(recNo - 1)];
        a.Kind = AccountKind::Family;
        a.Number = f.Number;
        a.Name = f.Name;
        a.Balances = f.CategoryBalances;
        a.Status = f.CategoryStatus;
        // The family's classes: every member's, in member and slot order, up to 50.
        for (int m = 1; m <= 5; ++m) {
            const int number = f.MemberSlots[static_cast<std::size_t>(m)];
            if (number <= 0) continue;
            const long sr = StudentNumbers(s_).find(number);
            // A member slot whose student number is not found, or lies beyond the loaded records,
            // adds no classes and does not stop the family's payment.
            if (sr <= 0 || static_cast<std::size_t>(sr) > students_.size()) continue;
            const StudentRecord& st = students_[static_cast<std::size_t>(sr - 1)];
            // Slot 0 holds the number of classes and slots 1 to 25 the classes. The count is
            // summed in full while the list stops at 50, so three members with 20 classes each
            // give a count of 60 and a list of 50.
            classCount += st.ClassSlots[0];
            for (std::size_t j = 1; j <= 25; ++j)
                if (st.ClassSlots[j] != 0 && classes.size() < 50) classes.push_back(st.ClassSlots[j]);
        }
    } else {
        StudentRecord& st = students_[static_cast<std::size_t>(recNo - 1)];
        a.Kind = AccountKind::Student;
        a.Number = st.Number;
        a.Name = st.Name;
        a.Balances = st.CategoryBalances;
        a.Status = st.CategoryStatus;
        classCount = st.ClassSlots[0];
        // Unlike the family's list, this one keeps empty slots as zeros, so it has 25 entries
        // whatever the student's count.
        for (std::size_t j = 1; j <= 25; ++j) classes.push_back(st.ClassSlots[j]);
    }
    a.RecNo = recNo;

    std::vector<int> due;
    for (int c : selected_) {
        const auto k = static_cast<std::size_t>(c);
        // Zero and credit balances are passed over, so the run does not post a payment where
        // nothing is owed.
        if (!(a.Balances[k] > Money{})) continue;
        // A family category must also carry the status '+'; for a student the balance alone
        // decides.
        if (family && a.Status[k] != '+') continue;
        due.push_back(c);
    }
    if (due.empty()) return;

    // The bank data must make a valid processor line before anything is posted.
    EFTLine line = EFTLineFor(s_, e);
    // A one-cent amount lets the test judge the bank data before the total is known; the real
    // total replaces it below.
    line.Amount = Money::fromCents(1);
    if (!EFTLineValid(line)) {
        // Returns before any balance in memory is touched, so the account remains as it was read.
        r.NotPosted.push_back(Trim(e.AccountName) + " (" + e.key() + ")");
        return;
    }

    PaymentRunEntry entry;
    entry.Kind = a.Kind;
    entry.Number = a.Number;
    entry.RecNo = a.RecNo;
    entry.Name = PadField(a.Name, 30);
    Money total;
    // One payment is planned per category, but they share one processor line. If 40.00 is due in
    // category 2 and 25.00 in category 5, the entry holds two payments and a line of 65.00.
    for (int c : due) {
        const AutomaticPaymentPlan paid =
            PlanAutomaticPayment(s_, a, cats_, c, {"Auto EFT", MethodCode::Eft, apportion_, classCount, &classes});
        // Holds the category, the balance before and after, the new status letter and the
        // transaction record. The balance after is zero because the whole amount due is paid.
        entry.Payments.push_back({c, paid.Before, Money{}, paid.Letter, paid.Record});
        total += paid.Amount;
        // Cleared inside the loop, so the plan for the next category sees the account with the
        // earlier ones already paid.
        a.Balances[static_cast<std::size_t>(c)] = Money{};
        a.Status[static_cast<std::size_t>(c)] = paid.Letter;
    }
    // The run's copies follow what is booked.
    if (family) {
        // This also guards against double payment: if the EFT list names the same account twice,
        // the second entry finds these balances at zero, has nothing due and is left out.
        families_[static_cast<std::size_t>(recNo - 1)].CategoryBalances = a.Balances;
        families_[static_cast<std::size_t>(recNo - 1)].CategoryStatus = a.Status;
    } else {
        students_[static_cast<std::size_t>(recNo - 1)].CategoryBalances = a.Balances;
        students_[static_cast<std::size_t>(recNo - 1)].CategoryStatus = a.Status;
    }
    if (!(total > Money{})) return;

    line.Amount = total;
    line.Description = r.Description;
    line.ReportName = PadField(a.Name, 30);
    line.ReportFor = r.Description;
    // The processor file's line keeps the place of the number; the journal keeps it as stored.
    EFTLine marked = line;
    marked.ClearNumber = std::string(1, ClearNumberMark);
    const bool sps = ActiveEFTProcessor(s_) == EFTProcessor::SPS;
    // Same order as plan.Files: the processor's line with the mark in it, the copy's line, the
    // report source line. The first two use the format of the processor active now.
    entry.Lines = {sps ? SPSLine(marked, true, today_) : ACHLine(marked, true, today_),
                   sps ? SPSLine(line, false, today_) : ACHLine(line, false, today_), ReportSourceLine(line)};
    entry.NumberKind = StoredNumberKind::Bank;
    entry.StoredNumber = e.BankAccountNumber;
    entry.Amount = total;
    // The entry and its report line are added side by side and must stay so, since postStudents
    // matches them by position. The entry is moved from, so nothing below may use it.
    plan.Entries.push_back(std::move(entry));
    planned_.push_back(ReportLine(a.Name, e, total));
}

// Sorting waits until here because the lines were collected in booking order, students before
// families; in print the two are mixed by name.
Dialogue<> GlobalEFTRun::endReport(EFTRunResult& r) {
    std::sort(reportList_.begin(), reportList_.end());
    Printer& p = s_.pf.printer;
    for (const auto& line : reportList_) {
        p.printAtColumn(std::max(1, s_.HorizontalNudge + 21), line);
        // Looks ahead three line heights after each line, so the total does not run off the foot
        // of the page. The repeated heading uses title_ and columns_, which postStudents must have
        // set.
        if (p.scaleHeight() - p.currentY() < 3 * p.textHeight(line)) {
            p.newPage();
            p.setCurrentY(s_.VerticalNudge * 90 + 365);
            p.setBold(true);
            p.print(title_ + " (cont)");
            p.print("");
            p.print(columns_);
            p.setBold(false);
            p.print("");
        }
    }
    p.setBold(true);
    p.print("");
    // selectionText_ begins with its own semicolon, so it joins straight on to the amount and is
    // simply absent when no category was chosen.
    p.printAtColumn(9, "Total = " + FormatMoney(r.Total, "Currency") + selectionText_ + "; to " +
                           std::to_string(r.Accounts) + " Accounts");
    p.setBold(false);
    co_await ask::PrintFooterAndEnd(s_);
    co_await Beep();
    // The caller gets the lines in printed order, without the headings and the total.
    r.ReportLines = reportList_;
}

}  // namespace quill
