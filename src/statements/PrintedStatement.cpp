/*
 * Works out what an account's statement says, prints it as one document and records it in the
 * account once the printout has gone through. PrintOneStatement takes the record from
 * StatementBooks, builds the page from the small rule functions below and ends it with the foot.
 * RecordStatement works on local copies of the last date, last amount and run total, which are
 * stored only on success. The record is then just marked as changed; writeBack has to follow to
 * bring it into its file.
 */
#include "statements/PrintedStatement.h"

#include <algorithm>
#include <charconv>

#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "statements/StatementState.h"

namespace quill {

// ---- the job -------------------------------------------------------------------------------

void StatementJob::takeCategories(const IncomeCategories& c) {
    // Categories are numbered from 1 to 20 and slot 0 stays unused, in these arrays as in the
    // balances and status arrays.
    for (int k = 1; k <= 20; ++k) {
        const std::string& label = c.Labels[static_cast<std::size_t>(k)];
        // The first three characters are dropped and up to nine kept, so "01 Ballet Shoes" becomes
        // "Ballet Sh". The size test also keeps substr from starting past the end of a very short
        // label, which would throw.
        CategoryShortNames[static_cast<std::size_t>(k)] = label.size() > 3 ? label.substr(3, 9) : std::string();
        CategoryKinds[static_cast<std::size_t>(k)] = c.Kinds[static_cast<std::size_t>(k)];
    }
}

// The flag and the sum answer different questions: ticked balances of 50 and -50 give a sum of 0,
// yet any is set to true. A caller that wants to know whether there is something to bill can't
// rely on the sum alone.
Money StatementJob::tickedSum(const std::array<Money, 21>& balances, bool* any) const {
    Money sum;
    bool found = false;
    for (std::size_t k = 1; k <= 20; ++k) {
        if (!Ticked[k] || balances[k].isZero()) continue;
        found = true;
        // An amount beyond what a total can hold is left out rather than wrapping round.
        if (auto s = sum.checkedAdd(balances[k])) sum = *s;
    }
    if (any) *any = found;
    return sum;
}

// ---- the books -----------------------------------------------------------------------------

StatementBooks::StatementBooks(RunState& rs)
    : RunTotal(Statements(rs).RunTotal),
      StatementsPrepared(Statements(rs).StatementsPrepared),
      rs_(rs),
      students_(&LoadedStudents(rs)),
      families_(&LoadedFamilies(rs)) {}

// StRecordNum gives a quick guess, which counts only if the record at that place really carries
// the number. Otherwise the whole list is searched and the first match wins. The result is
// 1-based, so callers subtract 1 before they index students().
long StatementBooks::studentIndex(int number) const {
    long k = StRecordNum(rs_, number);
    if (k > 0 && k <= static_cast<long>(students_->size()) && (*students_)[static_cast<std::size_t>(k - 1)].Number == number)
        return k;
    for (std::size_t i = 0; i < students_->size(); ++i)
        if ((*students_)[i].Number == number) return static_cast<long>(i + 1);
    return 0;
}

// Takes the same two steps as studentIndex, with the family list.
long StatementBooks::familyIndex(int number) const {
    long k = FmRecordNum(rs_, number);
    if (k > 0 && k <= static_cast<long>(families_->size()) && (*families_)[static_cast<std::size_t>(k - 1)].Number == number)
        return k;
    for (std::size_t i = 0; i < families_->size(); ++i)
        if ((*families_)[i].Number == number) return static_cast<long>(i + 1);
    return 0;
}

void StatementBooks::changedStudent(long recNo) { MarkStudentChanged(rs_, recNo); }
void StatementBooks::changedFamily(long recNo) { MarkFamilyChanged(rs_, recNo); }

void StatementBooks::writeBack() {
    WriteBackStudents(rs_);
    WriteBackFamilies(rs_);
}

// ---- the rules -----------------------------------------------------------------------------

std::string StatementAmount(Money m) { return RightAlign(FormatMoney(m, "Currency"), 9); }

// The status character chooses the lines, not the sign of the balance. A category with any status
// other than '+' or '-' is left out even when it is ticked and has an amount.
std::vector<StatementCategoryLine> StatementCategoryLines(const StatementJob& job, const std::array<Money, 21>& balances,
                                                          const std::array<char, 21>& status) {
    std::vector<StatementCategoryLine> lines;
    for (std::size_t k = 1; k <= 20; ++k) {
        if (!job.Ticked[k]) continue;
        const bool due = status[k] == '+' && job.BalanceDue;
        const bool credit = status[k] == '-' && job.CreditBalance;
        if (!due && !credit) continue;
        std::string label = Trim(job.CategoryShortNames[k]);
        // Kind "T" lengthens the label, so "Ballet" is printed as "Ballet Tuition".
        if (job.CategoryKinds[k] == "T") label += " Tuition";
        lines.push_back({label, balances[k]});
    }
    return lines;
}

// Both amounts must be above zero, so an account that is settled or in credit is not charged a
// fee.
bool LateFeeApplies(const StatementJob& job, Money balance) {
    return job.LateFeeAmount > Money{} && balance > Money{};
}

// The marker stands beside the balance without the fee: a balance of 40 with a fee of 5 shows 40
// and " + Late Fee", and only AmountDue gives 45. A balance of -10 is marked " (Credit)", and a
// zero balance gets no marker.
std::string BalanceMarker(const StatementJob& job, Money balance) {
    if (LateFeeApplies(job, balance)) return " + Late Fee";
    return balance < Money{} ? " (Credit)" : "";
}

Money AmountDue(const StatementJob& job, Money balance) {
    return LateFeeApplies(job, balance) ? balance + job.LateFeeAmount : balance;
}

// A due date that can't be read as a date is printed as it was entered.
std::string DueText(const RunState& rs) {
    if (rs.DueDate.empty()) return "Current Amount Due ";
    auto d = ParseDate(rs.DueDate);
    return "Current Amount Due by " + (d ? FormatDate(*d, rs.DateFormat) : rs.DueDate);
}

// The heading prints the StatementDate text itself, so when that text is no date, the heading and
// the date stored in the account differ. The time of day is dropped from today's date.
DateTime StatementDateValue(RunState& rs) {
    if (auto d = ParseDate(Trim(Statements(rs).StatementDate))) return *d;
    return rs.pf.clock.now().dateOnly();
}

// The line about the previous statement has to be built before lastDate and lastAmount are
// overwritten, since it quotes their old values. The caller passes in copies when the outcome of
// the printout is still open.
std::optional<std::string> RecordStatement(RunState& rs, DateTime& lastDate, Money& lastAmount, Money balance,
                                           Money& runTotal) {
    const DateTime date = StatementDateValue(rs);
    // An account without an earlier statement takes the current date here, so the day comparison
    // below finds no difference and no line is made.
    if (lastDate.isZero()) lastDate = date;
    std::optional<std::string> line;
    // A statement repeated on the same day gives no previous-statement line either, as only the
    // day numbers are compared.
    if (Statements(rs).PreviousStatementLine != 0 && lastDate.dayNumber() != date.dayNumber())
        line = "(Previous Statement " + FormatDate(lastDate, rs.DateFormat) + ", " + "Balance " +
               FormatMoney(lastAmount, "Currency") + ")";
    lastDate = date;
    lastAmount = balance;
    // If the total would overflow it stays as it was, while the date and balance above are still
    // updated.
    if (auto t = runTotal.checkedAdd(balance)) runTotal = *t;
    return line;
}

namespace {
// Appends the digits without a temporary string. A 32-bit int needs at most 11 characters, so the
// buffer can't run out and the error code of to_chars is not looked at.
void AppendNumber(std::string& s, int n) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    s.append(digits, static_cast<std::size_t>(end - digits));
}
}  // namespace

std::string MemberLine(const StudentRecord& member) {
    std::string line = FormatNumber(member.Number, "00000");
    line += ' ';
    line += TrimmedView(member.Name);
    line += " Class(es) ";
    // Slot 0 holds the count of the class numbers that follow. The clamp keeps a damaged count
    // from leading the loop past slot 25.
    const int count = std::clamp<int>(member.ClassSlots[0], 0, 25);
    for (int i = 1; i <= count; ++i) {
        AppendNumber(line, member.ClassSlots[static_cast<std::size_t>(i)]);
        line += ' ';
    }
    return line;
}

std::string AccountLabel(const StudentRecord& st) {
    std::string label = FormatNumber(st.Number, "00000");
    label += ' ';
    label += RTrim(st.Name);
    return label;
}

std::string AccountLabel(const FamilyRecord& fam) {
    return std::string(10, ' ') + "Family " + FormatNumber(fam.Number, "00000");
}

// Unlike MemberLine, this ignores the count in slot 0 and looks at slots 1 to 25, passing over
// those below 1.
std::string StudentClassText(const StudentRecord& st, const std::string& start) {
    std::string text = start;
    for (std::size_t i = 1; i <= 25 && text.size() < 30; ++i) {
        if (st.ClassSlots[i] < 1) continue;
        text += ' ';
        AppendNumber(text, st.ClassSlots[i]);
    }
    // The last number added may overshoot and is then cut. "Class" with six three-digit numbers
    // has 29 characters; a seventh makes 33, and only its leading blank survives. The codes are
    // added after the cut, so they are kept whole.
    if (text.size() > 30) text.resize(30);
    text += " (";
    text += RTrim(st.StudentCodes);
    text += ')';
    return text;
}

// ---- the printed statement ------------------------------------------------------------------

namespace {

// Slot 0 is not a location; an ActiveLocation outside the list gives an empty name instead of a
// bad index.
std::string LocationName(const RunState& rs) {
    if (rs.ActiveLocation >= 1 && rs.ActiveLocation < static_cast<int>(rs.LocationNames.size()))
        return rs.LocationNames[static_cast<std::size_t>(rs.ActiveLocation)];
    return {};
}

// The blanks and the line every statement prints, made once.
const std::string& Blanks(std::size_t n) {
    // Only two widths exist here: any n other than 32 gives 34 blanks.
    static const std::string blanks32(32, ' '), blanks34(34, ' ');
    return n == 32 ? blanks32 : blanks34;
}
const std::string& PleaseReturn() {
    static const std::string text(PleaseReturnText);
    return text;
}

// The foot: the message lines and the please-return line, then the document ends.
Dialogue<bool> PrintStatementFoot(RunState& rs, const StatementJob& job) {
    Printer& p = rs.pf.printer;
    for (int i = 0; i < 8; ++i) p.print("");
    p.setItalic(false);
    // The position that centres the first message line is used for the second too, so both begin
    // at the same left edge.
    const double x = (p.scaleWidth() - p.textWidth(job.MessageLine1)) / 2;
    p.setCurrentX(x);
    p.print(job.MessageLine1);
    p.setCurrentX(x);
    p.print(job.MessageLine2);
    for (int i = 0; i < 3; ++i) p.print("");
    p.setCurrentX((p.scaleWidth() - p.textWidth(PleaseReturn())) / 2);
    // When the line is switched off, a blank is printed in its place, so the foot keeps the same
    // number of lines.
    p.print(rs.PleaseReturnLine == 1 ? PleaseReturn() : std::string(" "));
    // A false answer makes PrintOneStatement return Dropped and skip the recording.
    const bool printed = co_await ask::EndPrintout(rs);
    co_return printed;
}

}  // namespace

// The references, and the record pointers taken below, are used across several waits. The caller
// must therefore keep rs, books and the job alive, and the record lists must not be resized, until
// the result is there.
Dialogue<StatementOutcome> PrintOneStatement(RunState& rs, StatementBooks& books, const StatementJob& jobIn,
                                             StatementAccount account) {
    Printer& p = rs.pf.printer;
    StatementState& st = Statements(rs);
    const StatementJob& job = jobIn;

    // With any other value the printer keeps its own copies, orientation and paper bin.
    if (rs.settingNumber(Setting::CopiesOrientationOff) == 0) {
        if (rs.PrinterCopies > 0) p.setCopies(rs.PrinterCopies);
        p.setOrientation(rs.PrinterOrientation);
        p.setPaperBin(rs.PrinterPaperBin);
    }
    co_await BusyOn();
    // The limit is written back to rs, so it holds for later statements as well.
    if (rs.HorizontalNudge < -4) rs.HorizontalNudge = -4;
    const int h = rs.HorizontalNudge;
    const int v = rs.VerticalNudge;
    const bool student = account.Kind == 'S';
    // Exactly one of the two pointers is set, and a Kind other than 'S' counts as a family.
    // RecordIndex is 1-based; at() throws for 0 or an index past the end.
    StudentRecord* sr = student ? &books.students().at(static_cast<std::size_t>(account.RecordIndex - 1)) : nullptr;
    FamilyRecord* fr = student ? nullptr : &books.families().at(static_cast<std::size_t>(account.RecordIndex - 1));

    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    p.setBold(true);
    p.setItalic(false);

    // Heading.
    const bool returnOn = st.ReturnAddressOn != 0;
    // One step of the vertical nudge is 90 units: a nudge of 2 moves the top from 680 to 860.
    const double top = 680 + 90.0 * v;
    p.setCurrentY(top);
    p.printAtColumn(4, returnOn ? LocationName(rs).substr(0, 32) : Blanks(32));
    p.setCurrentX(5800 + 20.0 * h);
    // The height is set again so that the title stands level with the location name just printed.
    p.setCurrentY(top);
    p.print("S T A T E M E N T - " + st.StatementDate);
    if (returnOn) {
        p.printAtColumn(4, PadField(st.ReturnAddress.Line1, 34));
        p.printAtColumn(4, Trim(st.ReturnAddress.Line2), false);
        p.printAtColumn(42, "Phone: " + Trim(st.ReturnAddress.Telephone));
    } else {
        p.printAtColumn(4, Blanks(34));
        p.printAtColumn(h + 4, Blanks(34));
    }
    p.setBold(false);

    // Account block.
    if (student) {
        p.setCurrentX(5600 + 20.0 * h);
        p.setCurrentY(2100 + 90.0 * v);
        p.print(StudentClassText(*sr, "Class"));
    }
    // The height is absolute, so the address starts at the same place whatever the heading printed
    // above it.
    p.setCurrentY(3300 + 90.0 * v);
    const std::string addressee = student ? PadField(sr->Guardian, 30) : PadField(fr->MailingName, 35);
    p.printAtColumn(h + 6, addressee, false);
    p.printAtColumn(h + 46, student ? AccountLabel(*sr) : AccountLabel(*fr));
    p.printAtColumn(h + 6, PadField(student ? sr->Street : fr->Street, 30));
    const std::string city = RTrim(student ? sr->City : fr->City) + "  " + RTrim(student ? sr->State : fr->State) +
                             "  " + PadField(student ? sr->PostalCode : fr->PostalCode, 10);
    p.printAtColumn(h + 6, city, false);
    p.printAtColumn(h + 48, "Balance" + StatementAmount(account.Balance) + BalanceMarker(job, account.Balance));
    for (int i = 0; i < 6; ++i) p.print("");

    // The statement is recorded in the account (and the run's total) only once it has gone to
    // the printer: a printout the user drops leaves the account as it was.
    DateTime lastDate = student ? sr->LastStatementDate : fr->LastStatementDate;
    Money lastAmount = student ? sr->LastStatementAmount : fr->LastStatementAmount;
    Money runTotal = books.RunTotal;
    std::optional<std::string> previous;
    if (student) {
        const DateTime date = StatementDateValue(rs);
        p.printAtColumn(h + 2, FormatDate(date, "mm-dd"), false);
        p.printAtColumn(h + 14, PadField(sr->Name, 30));
        previous = RecordStatement(rs, lastDate, lastAmount, account.Balance, runTotal);
    } else {
        for (std::size_t slot = 1; slot <= 6; ++slot) {
            const int number = fr->MemberSlots[slot];
            // Empty member slots are skipped, not taken as the end, so a gap between members does
            // no harm.
            if (number < 1) continue;
            const long k = books.studentIndex(number);
            if (k == 0) {
                // The statement stops: nothing of it goes to the printer, the record stays.
                p.killDoc();
                // This early way out needs its own BusyOff to match the BusyOn above, and it comes
                // before the message is shown.
                co_await BusyOff();
                // ShowStudentNotFound is given no number, so the missing one has to be placed here
                // first.
                rs.LookupNumber = number;
                co_await ask::ShowStudentNotFound(rs);
                co_return StatementOutcome::Stopped;
            }
            p.printAtColumn(h + 10, MemberLine(books.students()[static_cast<std::size_t>(k - 1)]));
        }
        previous = RecordStatement(rs, lastDate, lastAmount, account.Balance, runTotal);
    }
    if (previous) p.printAtColumn(h + 16, *previous);
    p.print("");

    // Category lines, late fee, amount due.
    const auto& balances = student ? sr->CategoryBalances : fr->CategoryBalances;
    const auto& status = student ? sr->CategoryStatus : fr->CategoryStatus;
    for (const auto& line : StatementCategoryLines(job, balances, status)) {
        p.printAtColumn(h + 16, line.Label, false);
        p.printAtColumn(h + 53, StatementAmount(line.Amount));
    }
    if (LateFeeApplies(job, account.Balance)) {
        p.printAtColumn(h + 16, "Late Fee", false);
        p.printAtColumn(h + 53, StatementAmount(job.LateFeeAmount));
    }
    p.setBold(true);
    p.printAtColumn(h + 16, DueText(rs), false);
    // The figure rests on the balance the caller passed in; the category lines above are not added
    // up here.
    p.printAtColumn(h + 53, StatementAmount(AmountDue(job, account.Balance)));
    p.setBold(false);

    const bool printed = co_await PrintStatementFoot(rs, job);
    co_await BusyOff();
    if (!printed) co_return StatementOutcome::Dropped;
    // RunTotal refers to the total in StatementState, so this raises it for the whole program. The
    // record is marked after its fields are set, and a Dropped statement never gets this far.
    books.RunTotal = runTotal;
    if (student) {
        sr->LastStatementDate = lastDate;
        sr->LastStatementAmount = lastAmount;
        books.changedStudent(account.RecordIndex);
    } else {
        fr->LastStatementDate = lastDate;
        fr->LastStatementAmount = lastAmount;
        books.changedFamily(account.RecordIndex);
    }
    co_return StatementOutcome::Printed;
}

}  // namespace quill
