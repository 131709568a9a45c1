/*
 * Posts a payment in one income category for the listed accounts that owe something there, writes
 * the day's card batch files and prints the result twice, by card and by name. run() leads the
 * way: confirmation, the day's file, the restore point, booking, then the reports. The time is
 * taken once and shared, so file names, restore point, plan and titles agree. post() loads the
 * students and families that planKind() reads, and planKind() builds entries and report lines in
 * the same order, which lets post() report exactly the entries that were booked.
 */
#include "posting/CardRun.h"

#include <algorithm>

#include "books/TransactionRecord.h"
#include "books/TransactionFile.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "posting/AutomaticPayment.h"
#include "posting/CardBatch.h"
#include "posting/CardRecords.h"
#include "posting/EFTFiles.h"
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

const char* const kPractice = "The practice year does not have the Automatic Credit Card Payment operation.";

// Fills up with zeros to five places, so 42 becomes "00042"; a longer number stays whole.
std::string Num5(int n) {
    std::string t = std::to_string(n);
    return std::string(t.size() < 5 ? 5 - t.size() : 0, '0') + t;
}
// Right-aligns text in a column. Text wider than the column is not cut, so a large amount pushes
// the line out rather than losing digits.
std::string Right(const std::string& t, std::size_t w) { return t.size() >= w ? t : std::string(w - t.size(), ' ') + t; }
std::string Cur(Money m) { return FormatMoney(m, "Currency"); }

void ReopenData(RunState& s) {
    OpenStudentFile(s);
    OpenFamilyFile(s);
    OpenTransFile(s);
}

}  // namespace

// Sorts by longer prefixes than CardMethodOf, which looks at the first digit alone. "37" is AmEx
// here while "34" is Other, and a 6 counts as Discover only when the number starts with "6011".
CardBrand CardBrandOf(const std::string& d) {
    if (d.starts_with("4")) return CardBrand::Visa;
    if (d.starts_with("5")) return CardBrand::MasterCard;
    if (d.starts_with("37")) return CardBrand::AmEx;
    if (d.starts_with("6011")) return CardBrand::Discover;
    return CardBrand::Other;
}

bool MakeCardRestorePoint(RunState& s, DateTime now) { return MakeRestorePoint(s, RestoreKind::Card, now); }

GlobalCardRun::GlobalCardRun(RunState& s) : s_(s), cats_(IncomeCategories::read(s.LocationFolder)) {}

Dialogue<> GlobalCardRun::open() {
    co_await ask::BuildCategoryLines(s_);
    lines_.clear();
    // Slot 0 of CategoryLines is left out, so category n stands at lines_[n - 1].
    for (int i = 1; i <= 20; ++i) lines_.push_back(Posting(s_).CategoryLines[static_cast<std::size_t>(i)]);
}

// The result tells how far the run came. Without Confirmed, nothing was started; Confirmed with
// Aborted means the user turned back at the day's file. A restore point that fails leaves
// Confirmed set, Aborted clear and no payments counted.
Dialogue<CardRunResult> GlobalCardRun::run(int category) {
    CardRunResult r;
    keepWindow_ = false;
    category_ = category;
    name_ = cats_.name(category);
    apportion_ = s_.settingNumber(Setting::ApportionPrompt) == 1;
    const bool tuition = cats_.kind(category) == "T";
    std::vector<std::string> note;
    if (!tuition) note = {std::string(105, '-')};
    else if (apportion_)
        note = {"Because the Apportion Prompt is ON, Quillastep will apportion the payments", "to the appropriate classes."};
    else
        note = {"Because the Apportion Prompt is OFF, Quillastep will not apportion the payments", "to any classes."};
    if (s_.ActiveYear == "0000-00") {
        co_await Ask(kPractice, MsgButtons::OK, MsgIcon::None, "Practice Year Problem");
        co_return r;
    }
    const bool go = co_await ask::BeginReport(s_, 67, "Courier New  or  Condensed", 8);
    if (!go) {
        // Set only when the report setup is turned down; the other ways out leave it false, as
        // reset at the start of the run.
        keepWindow_ = true;
        co_return r;
    }
    // Taken once for the whole run, so a run that passes midnight keeps to one day's files and one
    // date.
    now_ = s_.pf.clock.now();
    const CardDayFiles day = CardDayFilesOf(s_, now_);
    const std::string loc = std::to_string(s_.ActiveLocation);
    std::string text = JoinLines(
        {"Quillastep is ready to post credit card payments to all ACCPL Accounts with a balance due",
         "in the " + name_ + " Category who are active in Studio " + loc + " of " + s_.ActiveYear + ".  It will post a payment",
         "equal to the amount that is currently due for " + name_ + ".  If there is no amount due, then",
         "Quillastep will not post a payment.  So you must have posted charges to " + name_ + "!", "",
         "It will also create the CC Transaction File that you can upload to Smart Payment Solutions.",
         "Filename: " + PathText(day.Batch), "",
         "Make sure that you checked expiration dates and eliminated those that are outdated!", ""});
    for (const auto& l : note) text += "\r\n" + l;
    text += "\r\n" + JoinLines({"", "Make sure that your printer is On.", "",
                                "The date of the CC Transactions will be today, " + FormatDate(now_, "Long Date") + ".", "",
                                "DO YOU WANT TO POST THE Credit Card PAYMENTS NOW?"});
    co_await Beep();
    const Reply confirmed = co_await Ask(text, MsgButtons::YesNo, MsgIcon::None,
                                    "Important - Quillastep Is Ready To Post - Please Read and Confirm!", 2);
    if (confirmed != Reply::Yes) {
        co_await Beep();
        // The report was already begun before this question, so the ways out from here on that
        // print nothing must drop the print document with killDoc.
        s_.pf.printer.killDoc();
        co_return r;
    }
    r.Confirmed = true;
    ReopenData(s_);
    const bool goOn = co_await todaysFile();
    if (!goOn) {
        r.Aborted = true;
        s_.pf.printer.killDoc();
        co_await Beep();
        co_await Ask("You have just aborted this CC Global Payment process.", MsgButtons::OK, MsgIcon::None,
                     "CC Operation Aborted");
        co_return r;
    }
    // Must come before the first posting. If it fails the run stops, so no payment is booked
    // without a point to go back to.
    const bool made = co_await restorePoint();
    if (!made) {
        s_.pf.printer.killDoc();
        co_await ask::ShowSystemError(75, "The restore point could not be made.");
        co_return r;
    }
    RewriteToUpload(s_, now_);
    co_await post(r);
    // Plain text order is enough because the lines start with their key: the masked card number in
    // ByCard, the name in ByName.
    std::sort(r.ByCard.begin(), r.ByCard.end());
    std::sort(r.ByName.begin(), r.ByName.end());
    // Both reports are printed even when booking stopped early; they then hold the payments that
    // were made.
    co_await report(r, false);
    co_await report(r, true);
    const std::string done = "Quillastep has just posted " + std::to_string(r.Payments) + " Credit Card Payemnts.";
    co_await Ask(done, MsgButtons::OK, MsgIcon::None, "Done");
    co_await ask::ShowOperationCompleted(s_);
    co_return r;
}

// True means the run may go on, with the day's file empty, deleted or to be added to. Cancel at
// any of the questions gives false, and the caller then ends the run before the restore point.
Dialogue<bool> GlobalCardRun::todaysFile() {
    std::error_code ec;
    std::filesystem::create_directories(s_.CCFolder, ec);
    const CardDayFiles day = CardDayFilesOf(s_, now_);
    // Makes sure the file exists; an empty one counts as no transactions yet and needs no
    // question.
    TouchFile(day.Batch);
    if (ReadWholeFile(day.Batch).value_or("").empty()) co_return true;
    const std::string d = FormatDate(now_, "mm-dd-yy");
    const std::string decision =
        JoinLines({"IMPORTANT DECISION . . . . ", "", "There is already a file containing CC Transactions for today, " + d + ".",
                   "", "Do you want Quillastep to delete that file containing today's CC Transactions?", "",
                   "If you do, click YES.  You will lose your record of those transactions!",
                   "   Most probably you do NOT want to delete the file.", "",
                   "If you click NO, you will NOT delete the file.",
                   "   You will be able to add these transactions to the ones currently in the file.", "",
                   "If you are not 100% certain what to do, Cancel this opertion."});
    const Reply a = co_await Ask(decision, MsgButtons::YesNoCancel, MsgIcon::Error, "Credit Card Serious Warning", 2);
    if (a == Reply::Cancel) co_return false;
    if (a == Reply::Yes) {
        const std::string sure = JoinLines({"Quillastep is about to delete a CC File containing CC Transactions",
                                            "dated " + d + ".", "", "Are you certain that this is Ok?"});
        const Reply ok = co_await Ask(sure, MsgButtons::OKCancel, MsgIcon::Error, "Credit Card Operation", 2);
        if (ok != Reply::OK) co_return false;
        // The error code overload keeps a missing copy from throwing. With both files gone, post()
        // finds them empty and plans their header lines anew.
        std::filesystem::remove(day.Batch, ec);
        std::filesystem::remove(day.Copy, ec);
        const std::string deleted = "CC Transaction Files dated " + d + " have been deleted.";
        co_await Ask(deleted, MsgButtons::OK, MsgIcon::None, "Done!");
        co_return true;
    }
    const std::string add = JoinLines({"Quillastep will add the new CC Transactions to the ones already in the ",
                                       d + " CC Transaction File."});
    const Reply ok = co_await Ask(add, MsgButtons::OKCancel, MsgIcon::Error, "Credit Card Operation", 2);
    co_return ok == Reply::OK;
}

Dialogue<bool> GlobalCardRun::restorePoint() {
    const std::string text = JoinLines(
        {"Quillastep is making a \"restore point\" for your Student, Family, and Income Transaction files.", "See Appendix N."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::None, "Restore Point");
    co_return MakeCardRestorePoint(s_, now_);
}

// Adds the payments of one kind of account to the plan. An account needs a card, a record that can
// be found, the list flag and a balance above zero in the category. An entry and its report line
// are added in the same pass, so the two lists share their index; a skip placed between the two
// additions would break that.
void GlobalCardRun::planKind(PaymentRunPlan& plan, std::vector<CardRunLine>& lines, bool family) {
    const auto cards = ReadCards(s_);
    const auto& students = students_;
    const auto& families = families_;
    for (const auto& c : cards) {
        if (c.CardKind != (family ? "F" : "S")) continue;
        const long recNo = family ? FamilyNumbers(s_).find(c.AccountNumber)
                                  : StudentNumbers(s_).find(c.AccountNumber);
        // Record numbers count from 1, so zero or less means the account was not found, and the
        // vectors below are read at recNo - 1. The size tests there guard against a number beyond
        // the records loaded.
        if (recNo <= 0) continue;
        PostingAccount a;
        std::vector<std::int16_t> classes;
        int classCount = 0;
        std::string street, city, state, zip;
        if (family) {
            if (static_cast<std::size_t>(recNo) > families.size()) continue;
            const FamilyRecord& f = families[static_cast<std::size_t>(recNo - 1)];
            // A card on file is not enough; the account must also carry the list flag.
            if (!f.onCardList()) continue;
            a.Kind = AccountKind::Family;
            a.Number = f.Number;
            a.Name = f.Name;
            a.Balances = f.CategoryBalances;
            a.Status = f.CategoryStatus;
            street = f.Street, city = f.City, state = f.State, zip = f.PostalCode;
            for (int m = 1; m <= 5; ++m) {
                const int n = f.MemberSlots[static_cast<std::size_t>(m)];
                if (n <= 0) continue;
                const long sr = StudentNumbers(s_).find(n);
                if (sr <= 0 || static_cast<std::size_t>(sr) > students.size()) continue;
                const StudentRecord& st = students[static_cast<std::size_t>(sr - 1)];
                // Slot 0 holds a student's number of classes and slots 1 to 25 the classes. A
                // family adds up its members: two students with 2 and 3 classes give a count of 5
                // and one joint list without empty slots.
                classCount += st.ClassSlots[0];
                for (std::size_t j = 1; j <= 25; ++j)
                    if (st.ClassSlots[j] != 0) classes.push_back(st.ClassSlots[j]);
            }
        } else {
            if (static_cast<std::size_t>(recNo) > students.size()) continue;
            const StudentRecord& st = students[static_cast<std::size_t>(recNo - 1)];
            // A student marked as temporarily deleted is passed over even while on the list.
            if (!st.onCardList() || st.isTempDeleted()) continue;
            a.Kind = AccountKind::Student;
            a.Number = st.Number;
            a.Name = st.Name;
            a.Balances = st.CategoryBalances;
            a.Status = st.CategoryStatus;
            street = st.Street, city = st.City, state = st.State, zip = st.PostalCode;
            classCount = st.ClassSlots[0];
            // Copies all 25 slots, empty ones included, so for a student a class's place in the
            // list follows its slot.
            for (std::size_t j = 1; j <= 25; ++j) classes.push_back(st.ClassSlots[j]);
        }
        a.RecNo = recNo;
        const auto k = static_cast<std::size_t>(category_);
        const Money payment = a.Balances[k];
        // Zero balances and credits get no payment, so an account that owes nothing appears
        // neither in the batch nor in the reports.
        if (!(payment > Money{})) continue;

        const AutomaticPaymentPlan paid = PlanAutomaticPayment(
            s_, a, cats_, category_, {"Auto Credit Card", MethodCode::AutoCard, apportion_, classCount, &classes});
        const Money stored = paid.Amount;
        const std::string clear = c.clearDigits(s_);
        // The batch line keeps the place of the number; the journal keeps the number as stored.
        CardBatchLine l{family ? stored : payment, Trim(c.CardHolder), Trim(street), Trim(city), Trim(state),
                        Trim(zip), std::string(1, ClearNumberMark), PadField(c.ExpiryDate, 5)};
        PaymentRunEntry e;
        e.Kind = a.Kind;
        e.Number = a.Number;
        e.RecNo = a.RecNo;
        e.Name = PadField(a.Name, 30);
        e.Payments.push_back({category_, payment, Money{}, paid.Letter, paid.Record});
        // Batch text first, copy second, the same order as plan.Files and plan.Heads in post().
        e.Lines = {CardBatchText(l, false), CardBatchText(l, true)};
        e.NumberKind = StoredNumberKind::Card;
        e.StoredNumber = c.CardNumber;
        e.Amount = stored;
        plan.Entries.push_back(std::move(e));

        // Shows the first four digits and always twelve x's, whatever the real length, so the
        // columns after it line up.
        const std::string masked = clear.substr(0, 4) + "xxxxxxxxxxxx";
        // Cutting to 27 and then padding to 27 gives a fixed width, which the column headings in
        // report() rely on.
        const std::string holder = PadField(std::string_view(c.CardHolder).substr(0, 27), 27);
        const std::string name = PadField(std::string_view(PadField(a.Name, 30)).substr(0, 27), 27);
        const std::string amount = Right(Cur(stored), 8);
        const std::string acct = (family ? "F-" : "S-") + Num5(a.Number);
        lines.push_back({masked + " " + c.ExpiryDate + "  " + holder + acct + "  " + name + " " + amount,
                         name + " " + acct + "  " + masked + " " + c.ExpiryDate + " " + holder + " " + amount,
                         CardBrandOf(clear), stored});
    }
}

Dialogue<> GlobalCardRun::post(CardRunResult& r) {
    // Loaded before planKind() runs, since it reads both lists; families also need the students
    // for their members' classes.
    students_ = ReadAllStudents(s_);
    families_ = ReadAllFamilies(s_);
    const CardDayFiles day = CardDayFilesOf(s_, now_);
    PaymentRunPlan plan;
    plan.Kind = "CC";
    plan.What = "the Credit Card run of " + FormatDate(now_, "mm/dd/yyyy") + " at " + FormatDate(now_, "Short Time") +
                " (" + name_ + ")";
    plan.Day = now_;
    plan.Files = {day.Batch, day.Copy};
    // The header line goes only into an empty file, as part of the run (an empty batch still
    // gets its header, so the day's file is ready for upload).
    std::error_code ec;
    std::filesystem::create_directories(s_.CCFolder, ec);
    // A file that already has text gets an empty head, so adding to the day's transactions does
    // not put a second header in the middle.
    for (bool copy : {false, true})
        plan.Heads.push_back(ReadWholeFile(copy ? day.Copy : day.Batch).value_or("").empty() ? CardBatchHeader(copy) : "");
    std::vector<CardRunLine> lines;
    // Students are planned before families, and the entries are booked against the same sequence
    // as the lines.
    planKind(plan, lines, false);
    planKind(plan, lines, true);
    std::string problem;
    const std::size_t done = BookPaymentRun(s_, plan, {}, problem);
    for (std::size_t i = 0; i < done; ++i) {
        const CardRunLine& l = lines[i];
        r.ByCard.push_back(l.ByCard);
        r.ByName.push_back(l.ByName);
        ++r.Payments;
        switch (l.Brand) {
        case CardBrand::Visa: r.Visa += l.Amount; break;
        case CardBrand::MasterCard: r.MasterCard += l.Amount; break;
        case CardBrand::AmEx: r.AmEx += l.Amount; break;
        case CardBrand::Discover: r.Discover += l.Amount; break;
        // Cards of other brands are left out of the four brand totals but still count in All and
        // in Payments.
        case CardBrand::Other: break;
        }
        r.All += l.Amount;
    }
    // Reached when booking stopped early; problem then names what could not be written. On a
    // repeated run, planKind() passes over accounts whose balance has come down to zero.
    if (done < plan.Entries.size()) {
        const std::string text = JoinLines({"Quillastep could not write " + problem + ".", "",
                                            "The run stopped after " + std::to_string(done) + " of its " +
                                                std::to_string(plan.Entries.size()) +
                                                " payments; each payment made is in TRANS.DAT, in its account's balance and "
                                                "in the CC Transaction File.  Make sure the folder can be written to, then "
                                                "run the payments again for the others."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Global Credit Card Payments");
    }
}

Dialogue<> GlobalCardRun::report(const CardRunResult& r, bool byName) {
    Printer& p = s_.pf.printer;
    const std::string title = "Automatic Credit Card Payments Posted " + FormatDate(now_, "dd-mmm-yyyy");
    co_await ask::PrintPageHeader(s_, title);
    p.setFontName(s_.PrintFont);
    p.setFontSize(s_.PrintFontSize);
    p.setBold(true);
    p.printAtColumn(5, byName ? "Student/Family Name         Act Num  Credit Card Num   Exp  Name of Holder                Amount"
                              : "Credit Card Num   Exp   Name of Holder             Act Num  Student/Family                Amount");
    p.setBold(false);
    p.print("");
    // Later pages repeat the title with a page number but not the column headings. The vertical
    // nudge moves the start in steps of 90: a nudge of 2 gives 2 * 90 + 365 = 545.
    auto nextPage = [&] {
        p.newPage();
        p.setBold(true);
        p.setCurrentY(s_.VerticalNudge * 90 + 365);
        const std::string head = title + " - Page " + std::to_string(p.page());
        p.printAtColumn(1, head);
        p.setBold(false);
    };
    for (const auto& line : byName ? r.ByName : r.ByCard) {
        // The room is measured before the line is printed but tested after it. With a line height
        // of 200, a line that started with less than 600 left is the last on its page.
        const double left = p.scaleHeight() - p.currentY();
        // Keeps the column at 1 or more when the nudge is strongly negative: -7 + 5 would be -2.
        p.printAtColumn(std::max(1, s_.HorizontalNudge + 5), line);
        if (left < 3 * p.textHeight(line)) nextPage();
    }
    // Keeps the totals together: two blank lines and two lines of totals follow, and six line
    // heights leave some room below them.
    if (p.scaleHeight() - p.currentY() < 6 * p.textHeight()) nextPage();
    p.print("");
    p.printAtColumn(5, " Visa Total = " + Right(Cur(r.Visa), 9) + " MCrd Total = " + Right(Cur(r.MasterCard), 9) +
                           " AmEx Total = " + Right(Cur(r.AmEx), 9) + " Disc Total = " + Right(Cur(r.Discover), 9));
    p.print("");
    p.printAtColumn(std::max(1, s_.HorizontalNudge + 5), " Total " + name_ + " Amounts Posted = " + Cur(r.All) + " - " +
                                                          std::to_string(r.Payments) + " Transactions");
    co_await ask::PrintFooterAndEnd(s_);
}

}  // namespace quill
