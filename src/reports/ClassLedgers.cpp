/*
 * Prints the current account ledger of the students enrolled in one class, on paper or as one PDF.
 * PrintClassLedgers checks the typed class number, reads the transactions once and groups the
 * payments by account, then goes through the students in name order. For an enrolled student it
 * picks the student's or the family's account, lists the charges, adds the payments and balance,
 * and hands the listing to PrintOneLedger. Font, title and column settings pass between the steps
 * through RunState, so the font must be set before a ledger is laid out.
 */
#include "reports/ClassLedgers.h"

#include <algorithm>
#include <unordered_map>

#include "books/TransactionFile.h"
#include "books/TransactionRecord.h"
#include "common/Money.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "posting/IncomeCategories.h"
#include "posting/Ledger.h"
#include "posting/LedgerReport.h"
#include "posting/PostingAccount.h"
#include "records/AccountDisplay.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

// The number is passed in because a class is known by its place in the class list, counted from 1.
// The fixed field widths keep day and time at the same columns from class to class.
std::string LedgerClassLine(int number, const ClassRecord& c) {
    return "Class " + RightAlign(std::to_string(number), 3) + " " + PadField(c.Description, 14) + " " +
           PadField(c.ClassDay, 4) + " " + PadField(c.ClassTime, 14);
}

std::string ClassLedgersHelpText() {
    return JoinLines({" This operation prints the Account Ledger of each student in a specified class.",
                      "   If a student in the class is a Family Student, then the Family Ledger of that",
                      "  student will be printed.", "", "  Enter Class No., set font selection, then click the Print Button.",
                      "", "  (You can also print and/or E-Mail individual complete and partial Account",
                      "   Ledgers from each Student/Family Account Ledger display.)"});
}

// The size is set to 10 before the question, and a cancelled answer or a returned size of 100 puts
// it back to 10. A size of 0 or a blank font name brings the font problem message and a beep.
void ChooseClassLedgersFont(RunState& rs) {
    const PrintJobFont job{0, "Courier New", 10};
    rs.SuggestedFont = job.font;
    rs.SuggestedFontSize = job.size;
    rs.PrintFontSize = 10;
    const int a = AskFontSelection(rs, job);
    if (a == AnsCancel || rs.PrintFontSize == 100) rs.PrintFontSize = 10;
    if (rs.PrintFontSize == 0 || Trim(rs.PrintFont).empty()) {
        ShowFontProblem(rs);
        rs.ui().beep();
    }
}

namespace {

// One ledger's lines printed: the header, the column heading, the lines in text order from
// their sixth character, the totals and the class.
bool PrintOneLedger(RunState& rs, const LedgerListing& listing, const PostingAccount& account,
                    const std::string& classLine) {
    Printer& p = rs.pf.printer;
    const LedgerReport report = MakeLedgerReport(account, listing);
    rs.ReportTitle = report.AccountTitle + " - Current Account Ledger";
    PrintPageHeader(rs, rs.ReportTitle);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    // The heading is printed at column 1 with its indent as leading blanks, while the lines below
    // use a column number. A nudge of 0 gives three blanks and column 4, so both start at the same
    // place. The floor of 0 matters because a negative count turned into size_t would become
    // enormous.
    rs.ReportColumns = std::string(static_cast<std::size_t>(std::max(0, rs.HorizontalNudge + 3)), ' ') + LedgerHeading;
    rs.PrintColumn = 1;
    PrintBoldLine(rs, rs.ReportColumns);
    const int column = std::max(1, rs.HorizontalNudge + 4);
    for (const std::string& line : listing.SortedPrintLines()) {
        // The first five characters are dropped from the printout. The length test comes first
        // because substr throws when the start lies past the end of the text.
        const std::string shown = line.size() > 5 ? line.substr(5) : std::string();
        p.printAtColumn(column, shown);
        // The test comes after the line is printed: with less than three line heights left, a new
        // page starts with the title and column heading again. This can happen after the last line
        // too, and the totals then stand under the repeated heading.
        if (p.scaleHeight() - p.currentY() < 3 * p.textHeight(shown)) {
            p.newPage();
            p.setCurrentY(rs.VerticalNudge * 90 + 365);
            p.setBold(true);
            p.printAtColumn(1, rs.ReportTitle + " (cont)");
            p.print("");
            p.printAtColumn(1, rs.ReportColumns);
            p.setBold(false);
            p.print("");
        }
    }
    p.print("");
    p.printAtColumn(std::max(1, rs.HorizontalNudge + 5), LedgerTotalsLine(report));
    p.print("");
    p.printAtColumn(6, classLine);
    // The result goes back to PrintClassLedgers, which ends its loop on false.
    return PrintFooterAndEnd(rs);
}

}  // namespace

// Class numbers count from 1, so number 7 takes classes[6]. Zero, a negative number or one past
// the last class is refused before the transactions are read or a print run is begun.
int PrintClassLedgers(RunState& rs, const std::string& classText) {
    const long number = static_cast<long>(Val(classText));
    const std::vector<ClassRecord> classes = ReadAllClasses(rs);
    if (number <= 0 || number > static_cast<long>(classes.size())) {
        ShowEntryProblem(rs, "That does not appear to be a valid Class Number.");
        return 0;
    }
    const std::string classLine = LedgerClassLine(static_cast<int>(number), classes[static_cast<std::size_t>(number - 1)]);

    // The category labels and the payments of every account, read once for the run.
    const IncomeCategories cats = IncomeCategories::read(rs.LocationFolder);
    // Payments are keyed by account number and keep their record's position in the file, which
    // AddAmount and PaymentRow are given later.
    std::unordered_map<int, std::vector<std::pair<std::int64_t, TransactionRecord>>> payments;
    const auto transFile = TransactionFilePath(rs.LocationFolder);
    {
        std::int64_t k = 0;
        for (TransactionRecord& r : ReadTransactions(rs, rs.LocationFolder)) {
            // Counted before the account test, so skipped records still take a position: accounts
            // 12, 0, 12 leave payments at positions 1 and 3.
            ++k;
            if (r.Account != 0) payments[r.Account].emplace_back(k, std::move(r));
        }
    }

    const auto& students = LoadedStudents(rs);
    const auto& families = LoadedFamilies(rs);
    // Names are sorted apart from the records, with the 1-based record number beside them, so the
    // loaded student list keeps its file order.
    std::vector<NameEntry> order;
    order.reserve(students.size());
    for (std::size_t k = 0; k < students.size(); ++k) order.push_back({std::string(students[k].Name), static_cast<long>(k + 1)});
    SortByName(order);

    // The run's ledgers: one PDF with no printer; their layout is made for Courier New 10.
    PrintRun run(rs);
    rs.SuggestedFont = "Courier New";
    rs.SuggestedFontSize = 10;
    int printed = 0;
    for (const NameEntry& e : order) {
        const StudentRecord& s = students[static_cast<std::size_t>(e.recNo - 1)];
        bool enrolled = false;
        // Slots are numbered from 1 to 25. The matches are joined with "or", so a student holding
        // the class in two slots still gets one ledger.
        for (std::size_t slot = 1; slot <= 25; ++slot) enrolled = enrolled || s.ClassSlots[slot] == number;
        if (!enrolled) continue;

        PostingAccount account;
        // A family number above 0 switches to the family's account. Two enrolled students of one
        // family therefore bring out that family's ledger twice, and both count in the result.
        if (s.FamilyNo > 0) {
            const long f = FamilyNumbers(rs).find(s.FamilyNo);
            if (f <= 0 || f > static_cast<long>(families.size())) {
                // Never another family's ledger: the student is passed over, and the user told why.
                rs.ui().message(JoinLines({"Student " + std::to_string(s.Number) + " " + RTrim(s.Name) +
                                               " belongs to Family " + std::to_string(s.FamilyNo) +
                                               ", which is not on file.",
                                           "", "That ledger is not printed."}),
                                MsgButtons::OK, MsgIcon::Warning, "Print Student/Family Ledgers");
                continue;
            }
            const FamilyRecord& fam = families[static_cast<std::size_t>(f - 1)];
            account.Kind = AccountKind::Family;
            account.Number = fam.Number;
            account.RecNo = f;
            account.Name = std::string(fam.Name);
        } else {
            account.Kind = AccountKind::Student;
            account.Number = s.Number;
            account.RecNo = e.recNo;
            account.Name = std::string(s.Name);
        }

        LedgerListing listing;
        // The labels must be in the listing before the payments are added, since LedgerLabelOf
        // takes a payment's label from there.
        for (std::size_t c = 1; c <= 20; ++c) listing.Labels[c] = cats.Labels[c];
        RunDialogue(ask::ListLedgerCharges(rs, account, listing), rs);
        // The window leaves its charges total empty when the listing of a damaged file was
        // stopped; this printout states the total of the charges it lists, as its balance does.
        listing.ChargesTotalShown = true;
        // An account without payments is simply not found, and its listing goes on with the
        // charges alone.
        auto it = payments.find(account.transAccount());
        if (it != payments.end()) {
            for (const auto& [k, rec] : it->second) {
                AddAmount(rs, listing.TotalPayments, rec.Amount, transFile, k);
                listing.Rows.push_back(PaymentRow(k, rec, LedgerLabelOf(listing, rec.Category)));
            }
        }
        // Charges less payments: 150.00 charged and 100.00 paid leaves 50.00, and an overpaid
        // account comes out negative.
        listing.Balance = SumOf(listing.TotalCharges, -listing.TotalPayments);
        if (!PrintOneLedger(rs, listing, account, classLine)) break;   // dropped: the run stops
        ++printed;
    }
    // Reached after a stopped run as well, so the run is closed and the messages are shown either
    // way; the count then leaves out the ledger that was dropped.
    run.end();
    SayDamagedAmounts(rs);
    ShowOperationCompleted(rs);
    return printed;
}

}  // namespace quill
