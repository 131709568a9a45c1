/*
 * Writes the day's electronic transfers as text lines for one of two payment processors. An
 * account record becomes an EFTLine, the caller adds amount, direction and texts, and the line is
 * then formatted three ways: for the processor with the account number in clear, for a copy with
 * the number as stored, and for the daily report. File names are built from the date and location,
 * so appending and deleting must go through the same DayFilesOf. Single payments and adjustments
 * share WriteSingle, which looks up the account, talks to the user, appends the line and then
 * updates the upload date.
 */
#include "posting/EFTFiles.h"

#include <system_error>

#include "books/StudentRecord.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/EFTAccounts.h"
#include "posting/PostingAccount.h"
#include "posting/RestorePoint.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {

// Two decimals and no thousands separator, since a comma would split the field in the unquoted ACH
// line: 1250 is written "1250.00".
std::string Amount(Money m) { return FormatMoney(m, "###0.00"); }

// Cleaning first means no quote inside the text can end the field early; commas are dropped too,
// although the quotes would allow them.
std::string Quoted(const std::string& t) { return "\"" + CleanEFTText(t) + "\""; }

// An item of the report source: quoted, so a comma may stand in it (names are "Last, First").
std::string QuotedName(const std::string& t) {
    std::string out;
    for (char c : t)
        if (c != '"' && c != '\r' && c != '\n') out += c;
    return "\"" + out + "\"";
}

// A folder set in the run state wins; otherwise the one inside the location's folder is used.
std::filesystem::path EftFolder(const RunState& s) {
    if (!s.EFTFolder.empty()) return s.EFTFolder;
    return FindNoCasePath(s.LocationFolder, "EFT Transactions");
}

}  // namespace

// The comparison is exact, so an empty code or "ach" in small letters also selects SPS.
EFTProcessor ActiveEFTProcessor(const RunState& s) {
    return s.EFTProcessorCode == "ACH" ? EFTProcessor::ACH : EFTProcessor::SPS;
}

EFTDayFiles DayFilesOf(const RunState& s, EFTProcessor p, DateTime day) {
    return DayFilesOf(s, p, FormatDate(day, "mm-dd-yy"));
}

// For location 2 the SPS file is "PdSPSEFT" + date + "St2.txt" and the ACH file "PdEFT" + date +
// "Studio2.CSV". The report name is the same for both processors, so a day's report source gathers
// the lines of either.
EFTDayFiles DayFilesOf(const RunState& s, EFTProcessor p, const std::string& d) {
    const auto folder = EftFolder(s);
    const std::string loc = std::to_string(s.ActiveLocation);
    EFTDayFiles f;
    if (p == EFTProcessor::SPS) {
        f.Processor = FindNoCasePath(folder, "PdSPSEFT" + d + "St" + loc + ".txt");
        f.Copy = FindNoCasePath(folder, "CopyPdSPSEFT" + d + "St" + loc + ".txt");
    } else {
        f.Processor = FindNoCasePath(folder, "PdEFT" + d + "Studio" + loc + ".CSV");
        f.Copy = FindNoCasePath(folder, "CopyPdEFT" + d + "Studio" + loc + ".txt");
    }
    f.Report = FindNoCasePath(folder, "PdEFT" + d + "Studio" + loc + ".tmp");
    return f;
}

// Leaves Amount, Credit, Description, ReportName and ReportFor at their defaults. Until the caller
// sets an amount above zero, EFTLineValid refuses the line.
EFTLine EFTLineFor(const RunState& s, const EFTAccountRecord& rec) {
    EFTLine l;
    l.Holder = Trim(rec.HolderName);
    l.Routing = rec.RoutingNumber;
    l.ClearNumber = rec.clearNumber(s);
    l.StoredNumber = Trim(rec.BankAccountNumber);
    l.Savings = rec.savings();
    l.Key = rec.key();
    l.StoredKey = PadField(rec.AccountKey, 6);
    l.ReportHolder = PadField(rec.HolderName, 40);
    return l;
}

std::string EFTTypeWord(EFTProcessor p, bool savings) {
    if (!savings) return "CHK";
    return p == EFTProcessor::SPS ? "Savings" : "SAV";
}

// Ten fields, each in quotes, the empty fifth included, so the positions stay fixed. The amount
// carries no sign; the ninth field tells a credit from a debit.
std::string SPSLine(const EFTLine& l, bool clear, DateTime today) {
    return Quoted(l.Holder) + "," + Quoted(l.Routing) + "," + Quoted(clear ? l.ClearNumber : l.StoredNumber) + "," +
           Quoted(Amount(l.Amount)) + "," + Quoted("") + "," + Quoted(EFTTypeWord(EFTProcessor::SPS, l.Savings)) +
           "," + Quoted("0") + "," + Quoted(l.Key) + "," + Quoted(l.Credit ? "CREDIT" : "Debit") + "," +
           Quoted(FormatDate(today, "mm/dd/yyyy")) + "\r\n";
}

// Ten fields without quotes, in an order of their own. Nothing but the commas marks where a field
// ends, so the free texts (holder, description, key) are cleaned, while the routing and clear
// account numbers rely on EFTLineValid having found digits only.
std::string ACHLine(const EFTLine& l, bool clear, DateTime today) {
    return FormatDate(today, "mm/dd/yyyy") + "," + Amount(l.Amount) + "," + CleanEFTText(l.Holder) + "," +
           (l.Credit ? "CREDIT" : "DEBIT") + ",PPD," + l.Routing + "," + (clear ? l.ClearNumber : l.StoredNumber) +
           "," + EFTTypeWord(EFTProcessor::ACH, l.Savings) + "," + CleanEFTText(l.Description) + "," +
           CleanEFTText(l.Key) + "\r\n";
}

std::string ReportSourceLine(const EFTLine& l) {
    // The report has no column for the direction, so a credit is shown as a negative amount: 25.00
    // credited goes in as -25.00. The line itself keeps its positive amount.
    const Money shown = l.Credit ? -l.Amount : l.Amount;
    return QuotedName(PadField(l.ReportName, 30)) + "," + QuotedName(PadField(l.ReportHolder, 30)) + "," +
           QuotedName(PadField(l.StoredKey, 6)) + "," + QuotedName(RightAlign(Amount(shown), 8)) + "," +
           QuotedName(l.ReportFor) + "\r\n";
}

// Besides the two bank numbers, a key and an amount above zero are required. A negative amount is
// not the way to write a credit; that is what the Credit flag is for.
bool EFTLineValid(const EFTLine& l) {
    return l.Routing.size() == 9 && AllDigits(l.Routing) && AllDigits(l.ClearNumber) && !l.Key.empty() &&
           l.Amount > Money{};
}

// All lines are checked and formatted in memory before any file is opened, so one invalid line
// among many means that none is appended. The processor is chosen once, for the file names and the
// line format alike.
bool AppendEFTLines(RunState& s, const std::vector<EFTLine>& lines, DateTime today) {
    std::error_code ec;
    // The error code form doesn't throw. If the folder can't be made, the appends below fail and
    // the result says so.
    std::filesystem::create_directories(EftFolder(s), ec);
    const EFTProcessor p = ActiveEFTProcessor(s);
    const EFTDayFiles f = DayFilesOf(s, p, today);
    std::string proc, copy, report;
    for (const auto& l : lines) {
        if (!EFTLineValid(l)) return false;
        proc += p == EFTProcessor::SPS ? SPSLine(l, true, today) : ACHLine(l, true, today);
        copy += p == EFTProcessor::SPS ? SPSLine(l, false, today) : ACHLine(l, false, today);
        report += ReportSourceLine(l);
    }
    // Each append stands before "&& ok" so that it runs even after an earlier one failed; the
    // other way round, the short circuit would skip it. True means that all three files were
    // written.
    bool ok = true;
    // Opening for appending creates each file, whatever is written to it.
    ok = AppendToFile(f.Processor, proc) && ok;
    ok = AppendToFile(f.Copy, copy) && ok;
    ok = AppendToFile(f.Report, report) && ok;
    return ok;
}

bool AppendEFTLine(RunState& s, const EFTLine& l, DateTime today) {
    // Tested here as well as in AppendEFTLines, so an invalid line returns before the folder is
    // created.
    if (!EFTLineValid(l)) return false;
    return AppendEFTLines(s, {l}, today);
}

bool RewriteToUpload(RunState& s, DateTime today) {
    // The year has four digits here, unlike the two-digit year in the day file names; the two date
    // texts can't be exchanged.
    const std::string d = FormatDate(today, "mm-dd-yyyy");
    const auto p = FindNoCasePath(s.DataRoot, "ToUpload.txt");
    TouchFile(p);
    const bool ok = WriteFileAtomic(p, WriteQuotedLine({QItem(d)}));
    s.UploadDate = d;
    return ok;
}

// Tests the shape only, two digits between hyphens, not the calendar: "13-45-99" passes. The
// length is tested first, which makes the fixed positions below valid to read.
bool IsDayText(const std::string& d) {
    if (d.size() != 8 || d[2] != '-' || d[5] != '-') return false;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

std::vector<std::string> DeleteEFTDayFiles(RunState& s, DateTime day) {
    return DeleteEFTDayFiles(s, FormatDate(day, "mm-dd-yy"));
}

// Goes through both processors' names, because the active one may have changed since the files
// were written. The report source has the same name in both rounds; the second round no longer
// finds it, so it is returned once. A file that is missing or can't be removed is left out of the
// result without an error.
std::vector<std::string> DeleteEFTDayFiles(RunState& s, const std::string& day) {
    std::vector<std::string> gone;
    for (EFTProcessor p : {EFTProcessor::SPS, EFTProcessor::ACH}) {
        const EFTDayFiles f = DayFilesOf(s, p, day);
        for (const auto& path : {f.Processor, f.Copy, f.Report}) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec) && std::filesystem::remove(path, ec))
                gone.push_back(path.filename().string());
        }
    }
    return gone;
}

namespace {

// Builds the key the way the EFT list holds it, without blank or hyphen: family 108 gives "F108",
// student 26 gives "S26".
std::string AccountKeyOf(const PostingAccount& a) { return (a.isFamily() ? "F" : "S") + std::to_string(a.Number); }

// The common path of a payment's debit and an adjustment's credit; the caller supplies the
// direction and wording. Each failure shows its own message and returns false before the upload
// date is touched. The account is held by reference across the messages, so it must stay alive
// until the dialogue has finished.
Dialogue<bool> WriteSingle(RunState& s, const PostingAccount& a, Money amount, bool credit, std::string description,
                           std::string reportFor, std::string before) {
    // Read once, so the messages, the line's date and the file names agree even if midnight passes
    // while a message is open.
    const DateTime today = s.pf.clock.today();
    const std::string slash = FormatDate(today, "mm/dd/yyyy");
    const auto rec = FindEFTAccount(s, AccountKeyOf(a));
    if (!rec) {
        const std::string text = JoinLines({"Quillastep can find no EFT Account for " + a.payerName() + " in the EFT List.", "",
                                            "No EFT Transaction was written."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Warning, "EFT Operation");
        co_return false;
    }
    const std::string message = JoinLines({before, slash + " EFT Transaction File."});
    co_await Ask(message, MsgButtons::OK, MsgIcon::None, "EFT Operation");
    EFTLine l = EFTLineFor(s, *rec);
    l.Amount = amount;
    l.Credit = credit;
    l.Description = description;
    l.ReportName = PadField(a.Name, 30);
    l.ReportFor = reportFor;
    // Tested before the append to tell the causes apart: AppendEFTLine answers false both for an
    // invalid line and for a failed write. Past this point a false means the write.
    if (!EFTLineValid(l)) {
        const std::string text2 = JoinLines({"The EFT Account of " + a.payerName() +
                                                 " has a Bank Routing Number or Bank Account Number that is not valid.",
                                             "", "No EFT Transaction was written.  Please correct the account in the EFT List."});
        co_await Ask(text2, MsgButtons::OK, MsgIcon::Warning, "EFT Operation");
        co_return false;
    }
    if (!AppendEFTLine(s, l, today)) {
        const std::string text3 = JoinLines({"Quillastep could not write the EFT Transaction to",
                                             PathText(DayFilesOf(s, ActiveEFTProcessor(s), today).Processor) + "."});
        co_await Ask(text3, MsgButtons::OK, MsgIcon::Error, "EFT File Problem");
        co_return false;
    }
    const std::string text4 = JoinLines({"This EFT Payment has been appended to the appropriate ", slash + " EFT Transaction File."});
    co_await Ask(text4, MsgButtons::OK, MsgIcon::None, "EFT Operation Done");
    RewriteToUpload(s, today);
    co_return true;
}

}  // namespace

// A debit, with the category name serving as both the ACH description and the report text.
Dialogue<bool> ask::SaveTheEFT(RunState& s, const PostingAccount& a, Money amount, std::string categoryName) {
    return WriteSingle(s, a, amount, false, categoryName, categoryName,
                       "Quillastep will append this new EFT Transaction to the appropriate ");
}

// A credit. With memo "Refund" and category "Tuition" the ACH description is "Adj Refund" and the
// report text "Adj Refund Tuition".
Dialogue<bool> ask::DoTheEft(RunState& s, const PostingAccount& a, Money amount, std::string memo,
                             std::string categoryName) {
    return WriteSingle(s, a, amount, true, "Adj " + memo, "Adj " + memo + " " + categoryName,
                       "Quillastep will append this new EFT Transaction to the ");
}

bool MakeEFTRestorePoint(RunState& s, DateTime now) { return MakeRestorePoint(s, RestoreKind::EFT, now); }

Dialogue<bool> GoBackToRestorePoint(RunState& s) {
    // Without card access the restore is turned down here, before any question about it is asked
    // or any file is touched.
    if (!s.CardAccess) {
        co_await ask::ShowNoCardAccess();
        co_return false;
    }
    const bool back = co_await GoBackToLatestRestorePoint(s, RestoreKind::EFT);
    co_return back;
}

}  // namespace quill
