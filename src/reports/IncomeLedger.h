#pragma once
// The income ledger of the active year and location: TRANS.DAT read once and held as its
// bytes, and everything made from it: the grid's cells and sort keys, the lines of the text export and of the clipboard,
// and the printed master and category ledgers. Nothing here writes TRANS.DAT.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "books/TransactionRecord.h"
#include "common/Money.h"
#include "common/SheetText.h"

namespace quill {

struct RunState;

// The 7-character label of a pay method ("Visa   " .. "EFT Pay"); nullptr for any other value.
const char* MethodLabelOf(int method);

// The payer columns of a transaction.
struct PayerColumns {
    std::string Number;     // "NonStud", "S-00038", "F-00012"
    std::string Name;       // 15 characters
    std::string LongName;   // 23 characters
};

// Grid columns: 0 is the hidden payer column the row click reads; 1 to 11 are shown.
enum LedgerColumn {
    ColPayer = 0, ColNo, ColDate, ColStudFam, ColName, ColCategory, ColAmount, ColTax, ColMethod,
    ColTotalPaid, ColReference, ColMemo, LedgerColumnCount
};
// The headings of columns 1 to 11 ("No." .. "Memo"); column 0 has none.
const std::array<const char*, LedgerColumnCount>& LedgerHeadings();

// The transactions are held as the file's bytes, one read of the whole file, and each field is
// read from them when a column, a line or a sum asks for it; a payer's columns are worked out
// once per account, when first asked for. Memory beyond the file's bytes: a byte per
// transaction (its method) and the payers asked for.
class IncomeLedger {
public:
    IncomeLedger();
    IncomeLedger(IncomeLedger&&) noexcept;
    IncomeLedger& operator=(IncomeLedger&&) noexcept;
    ~IncomeLedger();

    // Reads the category names (MONTHS.DAT, NSIC.DAT) and every transaction of TRANS.DAT of
    // the location folder; payers are looked up in the student and family files held open.
    static IncomeLedger load(RunState& rs);
    // The same from records at hand (tests, benchmarks).
    static IncomeLedger fromRecords(RunState& rs, const std::vector<TransactionRecord>& records);

    long count() const { return count_; }
    // The bytes of transaction k, 1..count().
    std::string_view raw(long k) const {
        return {bytes_.get() + static_cast<std::size_t>(k - 1) * TransactionRecord::Length, TransactionRecord::Length};
    }
    // Transaction k, 1..count(): its fields, read from its bytes (valid while the ledger is).
    TransactionFields record(long k) const { return TransactionFields::of(raw(k)); }
    // Its posting date alone, read as record() reads it.
    DateTime postingDate(long k) const;
    const PayerColumns& payer(long k) const;
    // Works out the payers of the transactions `rows` not known yet with one look at the
    // student and family files (payer() looks at them for each payer it works out).
    void learnPayers(const std::vector<long>& rows) const;
    // The method label of transaction k: a method outside the table keeps the label of the
    // transaction before it (empty before the first labelled one).
    const std::string& methodLabel(long k) const;

    // 0 empty; 1..20 the labels of MONTHS.DAT; 21..30 "21 " + the label of NSIC.DAT.
    const std::array<std::string, 31>& categoryNames() const { return names_; }
    // The name of a category, empty outside 0..30.
    const std::string& categoryName(int category) const;

    // The text of a grid cell of transaction k.
    std::string cell(long k, int column) const;
    // The ten tab-separated fields of the text export, the master clipboard and the grid
    // clipboard, in order, each written as a spreadsheet reads it back (common/SheetText.h): the
    // date and the three amounts as numbers, the other fields as text.
    SheetRow exportRow(long k) const;
    // A line of the text export (no line end).
    std::string exportLine(long k) const;

    // The text export: one line per transaction 1..count(), CR LF after each.
    std::string exportText() const;
    // The master clipboard text: the heading line, then every transaction, a tab after every
    // field, CR LF after every line.
    std::string masterClipboardText() const;

    // Transactions printed in the master printout (category 0) or one category's.
    bool printedIn(long k, int category) const { return category == 0 || record(k).Category == category; }
    // A line of the printed master ledger (category 0) or category ledger, `runningTotal`
    // already holding this transaction's amount.
    std::string printedLine(long k, int category, Money runningTotal) const;

private:
    void readNames(RunState& rs);
    // The method labels of transactions first..last (methods_ holds room for them), the
    // damaged amounts among them noted.
    void noteMethods(long first, long last);

    RunState* rs_ = nullptr;
    std::unique_ptr<char[]> bytes_;
    long count_ = 0;
    std::vector<std::int8_t> methods_;   // the label's method 0..7, -1 none yet
    mutable std::unordered_map<int, PayerColumns> payers_;
    std::array<std::string, 31> names_{};
};

// The payer columns of an account number, from the student and family files held open.
PayerColumns GetPayerColumns(RunState& rs, int account);

// The six display ranges of a file of more than 300 transactions: option k (0..4) covers
// k*s+1 .. (k+1)*s, option 5 runs to the end; s = count / 6 rounded to the even neighbour.
struct LedgerRange {
    long from = 0, to = 0;
    std::string caption() const { return std::to_string(from) + " to " + std::to_string(to); }
};
std::array<LedgerRange, 6> DisplayRanges(long count);

// A stable ascending order of the rows by the text of one column (case ignored).
void SortRowsByColumn(const IncomeLedger& ledger, std::vector<long>& rows, int column);

// The text export's file name: "Inc" + n + ".txt", n drawn from 1 to 9000 by a generator
// seeded with `seed`.
int DrawIncomeFileNumber(std::uint64_t seed);
std::string IncomeFileName(int n);
// Writes the export of the whole ledger to the location folder as "Inc<n>.txt" through a
// temporary file: the file is there whole or not at all. False when it could not be written.
bool WriteIncomeTextFile(const IncomeLedger& ledger, const std::filesystem::path& locationFolder, int n);

// "The current font configuration is not valid." (title "Print Problem").
void ShowFontConfigurationProblem(RunState& rs);
// A new page of a printed ledger or audit: the title (made once the page has begun, so that it
// can carry the page number) bold and centred at the top, an empty line, then ReportColumns
// through PrintBoldLine.
void StartLedgerPage(RunState& rs, const std::function<std::string()>& title);

// The printed ledgers. `category` 0 prints the master ledger, 1..30 that category's. Asks the
// copies and font questions (job 32); false when the user stopped it before anything printed.
// Ends with the footer and "Operation has been completed.".
bool PrintIncomeLedger(RunState& rs, const IncomeLedger& ledger, long from, long to, int category);

// The grid as shown: `rows` in their order, each line five blanks and columns 1..11, each
// followed by two blanks. `title` is the report title.
void PrintLedgerAsDisplayed(RunState& rs, const IncomeLedger& ledger, const std::vector<long>& rows,
                            const std::string& title);

}  // namespace quill
