/*
 * Builds the text of one account's statement row by row, writes it to a file and, once the file
 * stands, records the statement in the account. Both makers take the same path: the line builder
 * works on copies of the account's last statement date and amount, a family member who is not
 * found stops the work, and the file and then the account are changed after that. The run form
 * puts a ready-list entry between the two and counts the statement; the one-account form does
 * neither. A failed write shows a message and returns false with the account's last statement as
 * it was.
 */
#include "statements/TextStatementFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "common/Files.h"
#include "common/Names.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "statements/StatementState.h"

namespace quill {

namespace {

// Lines built item by item at text columns: an item starts at its column (1-based; below 1
// counts as 1), the line filled with blanks up to it, or on a new line when the line is past it.
class ColumnText {
public:
    // With the line empty, at(16, "Late Fee") fills 15 blanks and takes columns 16 to 23; a
    // following at(53, amount) fills up to column 52 and stays on the same row. A label reaching
    // column 53 or beyond is closed first, so the amount lands on the next row instead of
    // overwriting text.
    ColumnText& at(int col, const std::string& text) {
        const std::size_t start = static_cast<std::size_t>(std::max(1, col) - 1);
        if (line_.size() > start) end();
        line_.resize(start, ' ');
        line_ += text;
        return *this;
    }
    // Closes the row even when it holds nothing, which is how empty() makes its blank rows. Text
    // still waiting in line_ is not part of what take() hands out, so the last item of a row must
    // be followed by end().
    ColumnText& end() {
        lines_.push_back(line_);
        line_.clear();
        return *this;
    }
    ColumnText& empty(int n = 1) {
        for (int i = 0; i < n; ++i) end();
        return *this;
    }
    // Moves the rows out, so the builder is finished with after this call.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::string line_;
    std::vector<std::string> lines_;
};

// A statement file created anew, complete or not at all: a file cut short is removed.
bool WriteWholeFile(const std::filesystem::path& p, const std::string& bytes) {
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last buffered bytes, so a disk that fills up at that point shows in
        // the test below. Leaving the block also destroys the stream before the removal, since
        // some systems refuse to delete an open file.
        out.close();
        if (out) return true;
    }
    std::error_code ec;
    std::filesystem::remove(p, ec);
    return false;
}

// Locations count from 1 and entry 0 is not used: with three entries in LocationNames, 1 and 2
// give a name. Other values give an empty text, and the statement then starts with a blank heading
// row.
std::string LocationName(const RunState& rs) {
    if (rs.ActiveLocation >= 1 && rs.ActiveLocation < static_cast<int>(rs.LocationNames.size()))
        return rs.LocationNames[static_cast<std::size_t>(rs.ActiveLocation)];
    return {};
}

}  // namespace

std::string TextStatementFileName(char kind, int number) {
    return std::string(1, kind) + std::to_string(number) + "Statement.txt";
}

// Exactly one of sr and fr is set: 'S' picks the student, and every other kind is read as a
// family. RecordIndex counts from 1, hence the subtraction before each lookup.
std::vector<std::string> TextStatementLines(RunState& rs, StatementBooks& books, const StatementJob& jobIn,
                                            const StatementAccount& account, const std::string& address,
                                            const std::string& message, bool* memberMissing, bool oneAccount) {
    StatementState& st = Statements(rs);
    // Text statements carry the lines of balances due and of credit balances alike.
    StatementJob job = jobIn;
    job.BalanceDue = job.CreditBalance = true;
    // The nudge moves just the items whose column is written with h: with a nudge of 2 the name
    // starts at column 8 and the account label at 48, while the city row and the category rows
    // keep their columns.
    const int h = rs.HorizontalNudge;
    const bool student = account.Kind == 'S';
    const StudentRecord* sr = student ? &books.students().at(static_cast<std::size_t>(account.RecordIndex - 1)) : nullptr;
    const FamilyRecord* fr = student ? nullptr : &books.families().at(static_cast<std::size_t>(account.RecordIndex - 1));
    if (memberMissing) *memberMissing = false;

    ColumnText t;
    t.at(4, LocationName(rs)).end();
    if (st.ReturnAddressOn != 0) {
        t.at(4, PadField(st.ReturnAddress.Line1, 34)).end();
        t.at(4, PadField(st.ReturnAddress.Line2, 34)).end();
        t.at(4, PadField(st.ReturnAddress.Telephone, 34)).end();
    }
    t.at(23, "S T A T E M E N T - " + st.StatementDate).end();
    t.empty();
    if (student) {
        t.at(1, StudentClassText(*sr, " Class")).end();
        t.empty();
    }
    t.at(h + 6, student ? PadField(sr->Guardian, 30) : PadField(fr->MailingName, 35));
    t.at(h + 46, student ? AccountLabel(*sr) : AccountLabel(*fr)).end();
    t.at(h + 6, PadField(student ? sr->Street : fr->Street, 30)).end();
    t.at(6, RTrim(student ? sr->City : fr->City) + "  " + RTrim(student ? sr->State : fr->State) + "  " +
                PadField(student ? sr->PostalCode : fr->PostalCode, 10))
        .end();
    t.at(6, address).end();
    t.at(oneAccount ? 48 : 43, "Balance" + StatementAmount(account.Balance) + BalanceMarker(job, account.Balance)).end();
    t.empty(6);

    DateTime lastDate = student ? sr->LastStatementDate : fr->LastStatementDate;
    Money lastAmount = student ? sr->LastStatementAmount : fr->LastStatementAmount;
    if (student) {
        t.at(h + 2, FormatDate(StatementDateValue(rs), "mm-dd"));
        t.at(h + 14, PadField(sr->Name, 30)).end();
    } else {
        // Members stand in slots 1 to 6, and a number below 1 marks a slot with nobody in it.
        // studentIndex answers with a position counted from 1, 0 meaning not on file, so 1 is
        // taken off before indexing.
        for (std::size_t slot = 1; slot <= 6; ++slot) {
            const int number = fr->MemberSlots[slot];
            if (number < 1) continue;
            const long k = books.studentIndex(number);
            if (k == 0) {
                // The caller says "student not found" for rs.LookupNumber.
                if (memberMissing) *memberMissing = true;
                rs.LookupNumber = number;
                // These rows stop in the middle of the statement, so a caller must look at
                // memberMissing before using them.
                return t.take();
            }
            const StudentRecord& m = books.students()[static_cast<std::size_t>(k - 1)];
            if (oneAccount) {
                std::string classes;
                // Slot 0 holds the count of classes and the class numbers follow from slot 1. The
                // clamp keeps a damaged count from running the loop past slot 25; a negative count
                // lists nothing.
                for (int c = 1; c <= std::clamp<int>(m.ClassSlots[0], 0, 25); ++c)
                    classes += std::to_string(m.ClassSlots[static_cast<std::size_t>(c)]) + " ";
                t.at(h + 23, FormatNumber(m.Number, "00000") + " " + Trim(m.Name) + " Class(es) " + classes).end();
            } else {
                t.at(h + 23, FormatNumber(m.Number, "00000") + " " + Trim(m.Name) + " " +
                                 std::to_string(std::max<int>(0, m.ClassSlots[0])) + " Class(es)")
                    .end();
            }
        }
    }
    // lastDate, lastAmount and this total are throwaway copies: the call is made here for the
    // previous-statement row it may return, and the account and the run total must not change
    // before the file is written.
    Money scratchTotal;
    if (auto previous = RecordStatement(rs, lastDate, lastAmount, account.Balance, scratchTotal))
        t.at(h + 16, *previous).end();
    t.empty();

    const auto& balances = student ? sr->CategoryBalances : fr->CategoryBalances;
    const auto& status = student ? sr->CategoryStatus : fr->CategoryStatus;
    for (const auto& line : StatementCategoryLines(job, balances, status))
        t.at(16, line.Label).at(53, StatementAmount(line.Amount)).end();
    if (LateFeeApplies(job, account.Balance))
        t.at(h + 16, "Late Fee").at(h + 53, StatementAmount(job.LateFeeAmount)).end();
    t.at(16, DueText(rs)).at(53, StatementAmount(AmountDue(job, account.Balance))).end();
    t.empty();
    t.at(1, message).end();
    t.empty();
    return t.take();
}

// The account, folder, address and message are taken by value so that they live in the coroutine
// across its waits. rs, books and job are references, and the caller must keep them alive until
// the dialogue has ended.
Dialogue<bool> MakeTextStatementFile(RunState& rs, StatementBooks& books, const StatementJob& job,
                                     StatementAccount account, std::filesystem::path runFolder, std::string address,
                                     std::string message) {
    bool missing = false;
    const auto lines = TextStatementLines(rs, books, job, account, address, message, &missing);
    if (missing) {
        co_await ask::ShowStudentNotFound(rs);
        co_return false;
    }

    const bool student = account.Kind == 'S';
    StudentRecord* sr = student ? &books.students().at(static_cast<std::size_t>(account.RecordIndex - 1)) : nullptr;
    FamilyRecord* fr = student ? nullptr : &books.families().at(static_cast<std::size_t>(account.RecordIndex - 1));
    const int number = student ? sr->Number : fr->Number;
    const std::string name = TextStatementFileName(account.Kind, number);

    // The file is complete before the ready list names it.
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    if (!WriteWholeFile(runFolder / name, text)) {
        co_await ask::ShowSystemError(75, "Path/File access error: " + name, OperatingSystemErrorLeadIn);
        co_return false;
    }
    const std::string who = FirstNameFirst(Trim(student ? sr->Name : fr->Name));
    // The entry holds the address, the file name and the name with the first name in front, in
    // that order. When it can't be added the new file is removed again, so that no statement lies
    // in the folder without an entry.
    if (!AppendToFile(FindNoCasePath(runFolder, ReadyListFileName), WriteQuotedLine({address, name, who}))) {
        std::error_code ec;
        std::filesystem::remove(runFolder / name, ec);
        co_await ask::ShowSystemError(75, std::string("Path/File access error: ") + ReadyListFileName,
                                      OperatingSystemErrorLeadIn);
        co_return false;
    }
    if (student) {
        // This time the record's own fields and the run total are passed. The returned row is
        // ignored because the text already carries it, and changedStudent or changedFamily then
        // reports the altered record to the books.
        RecordStatement(rs, sr->LastStatementDate, sr->LastStatementAmount, account.Balance, books.RunTotal);
        books.changedStudent(account.RecordIndex);
    } else {
        RecordStatement(rs, fr->LastStatementDate, fr->LastStatementAmount, account.Balance, books.RunTotal);
        books.changedFamily(account.RecordIndex);
    }
    ++books.StatementsPrepared;
    co_return true;
}

// Differs from the run form in passing oneAccount as true and in going straight from the written
// file to the record. The lifetimes of the arguments follow the same rule.
Dialogue<bool> MakeOneAccountStatementFile(RunState& rs, StatementBooks& books, const StatementJob& job,
                                           StatementAccount account, std::filesystem::path folder, std::string address,
                                           std::string message) {
    bool missing = false;
    const auto lines = TextStatementLines(rs, books, job, account, address, message, &missing, true);
    if (missing) {
        co_await ask::ShowStudentNotFound(rs);
        co_return false;
    }
    const bool student = account.Kind == 'S';
    StudentRecord* sr = student ? &books.students().at(static_cast<std::size_t>(account.RecordIndex - 1)) : nullptr;
    FamilyRecord* fr = student ? nullptr : &books.families().at(static_cast<std::size_t>(account.RecordIndex - 1));
    const std::string name = TextStatementFileName(account.Kind, student ? sr->Number : fr->Number);
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    if (!WriteWholeFile(folder / name, text)) {
        co_await ask::ShowSystemError(75, "Path/File access error: " + name, OperatingSystemErrorLeadIn);
        co_return false;
    }
    if (student) {
        RecordStatement(rs, sr->LastStatementDate, sr->LastStatementAmount, account.Balance, books.RunTotal);
        books.changedStudent(account.RecordIndex);
    } else {
        RecordStatement(rs, fr->LastStatementDate, fr->LastStatementAmount, account.Balance, books.RunTotal);
        books.changedFamily(account.RecordIndex);
    }
    co_return true;
}

}  // namespace quill
