#include "reports/IncomeQueries.h"

#include <algorithm>
#include <numeric>

#include <cmath>

#include "books/ChargeRecord.h"
#include "books/ClassRecord.h"
#include "books/LedgerFiles.h"
#include "books/TransactionFile.h"
#include "books/TransactionRecord.h"
#include "common/DateTime.h"
#include "common/RecordFile.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/IncomeCategories.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

std::string Currency(Money m) { return FormatMoney(m, "Currency"); }
std::string Number5(int n) { return FormatNumber(n, "00000"); }
std::string Cut(std::string_view text, std::size_t n) { return PadField(text, n); }
bool Contains(std::string_view hay, std::string_view needle) { return hay.find(needle) != std::string_view::npos; }

std::vector<TransactionRecord> ReadTransactions(RunState& rs) {
    auto all = ReadTransactions(rs, rs.LocationFolder);
    rs.TransCount = static_cast<long>(all.size());
    SayDamagedAmounts(rs);
    return all;
}

// The students billed on their own in name order, then the families in name order.
template <class F, class G>
void ForAccountsInNameOrder(RunState& rs, F&& student, G&& family) {
    const auto& students = LoadedStudents(rs);
    const auto& families = LoadedFamilies(rs);
    for (long k : StudentNameOrder(rs))
        if (students[static_cast<std::size_t>(k - 1)].FamilyNo == 0) student(students[static_cast<std::size_t>(k - 1)]);
    for (long k : FamilyNameOrder(rs)) family(families[static_cast<std::size_t>(k - 1)]);
}

// The name on file of an account number (negated for a family); nullopt when none.
std::optional<std::string> AccountName(RunState& rs, int account) {
    if (account > 0) {
        for (const StudentRecord& s : LoadedStudents(rs))
            if (s.Number == account) return std::string(s.Name);
    } else if (account < 0) {
        for (const FamilyRecord& f : LoadedFamilies(rs))
            if (f.Number == -account) return std::string(f.Name);
    }
    return std::nullopt;
}

bool AskClipboard(RunState& rs) {
    rs.Answer = rs.ui().message("Would you like Quillastep to send the list to Windows Clipboard?", MsgButtons::YesNo,
                                MsgIcon::Question, "Clipboard?");
    return rs.Answer == AnsYes;
}

// A continuation page: the title, " - Page " and the page number, bold and centred; the bold
// state before it kept.
void NewQueryPage(RunState& rs) {
    Printer& p = rs.pf.printer;
    const bool bold = p.bold();
    p.newPage();
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    p.setBold(true);
    const std::string title = rs.ReportTitle + " - Page " + std::to_string(p.page());
    p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(title)) / 2));
    p.print(title);
    p.print("");
    p.setBold(bold);
}

// Room check after a printed line: a new page when the room before it was below `lines` heights.
void PageCheck(RunState& rs, double roomBefore, int lines) {
    if (roomBefore < lines * rs.pf.printer.textHeight()) NewQueryPage(rs);
}
double Room(RunState& rs) { return rs.pf.printer.scaleHeight() - rs.pf.printer.currentY(); }

void SetQueryFont(RunState& rs) {
    rs.pf.printer.setFontName(rs.PrintFont);
    rs.pf.printer.setFontSize(rs.PrintFontSize);
}

// A clipboard copy as a spreadsheet reads it back: each line one text field (a line that
// begins like a formula gets its apostrophe), or a row of tab-separated fields.
struct Copy {
    std::string text;
    void add(const std::string& line) { text += SheetText(line, SheetTab) + "\r\n"; }
    void add(const SheetRow& row) { text += row.str() + "\r\n"; }
};

}  // namespace

std::optional<std::vector<std::string>> FindTransactionsByReference(RunState& rs) {
    const auto entry = rs.ui().inputBox(
        "Quillastep will search all of your Income Transactions and DISPLAY ONLY the transactions which have your entry in the Reference field.",
        "? Find Transaction ?");
    if (!entry || entry->empty()) return std::nullopt;
    rs.ReportTitle = "Transactions with " + *entry + " in Reference Field";
    std::vector<std::string> rows = {" " + rs.ReportTitle, "", "  (Double click an item to go to that SRD or FRD.)", ""};
    const auto all = ReadTransactions(rs);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TransactionRecord& r = all[i];
        const std::string reference = Cut(r.Reference, 16);
        if (!Contains(reference, *entry)) continue;
        const std::string account = r.Account > 0   ? "S-" + Number5(r.Account)
                                    : r.Account < 0 ? "F-" + Number5(-r.Account)
                                                    : "NonStud";
        rows.push_back(account + ", Tr " + std::to_string(i + 1) + " - " + reference);
    }
    return rows;
}

std::optional<std::vector<std::string>> FindTransactionsByMemo(RunState& rs, bool print) {
    rs.pf.clipboard.clear();
    const auto entry = rs.ui().inputBox(
        JoinLines({"Quillastep will search all of your Income Transactions and DISPLAY ONLY the transactions which have your entry in the Memo field.",
                   "", "(The search IS case sensitive.)"}),
        "? Find Transaction ?");
    if (!entry || entry->empty()) return std::nullopt;
    rs.ReportTitle = "Transactions with \"" + *entry + "\" in the Memo Field";
    const bool clip = AskClipboard(rs);
    const int lead = (66 - static_cast<int>(rs.ReportTitle.size())) / 2;
    std::vector<std::string> rows = {std::string(static_cast<std::size_t>(std::max(lead, 0)), ' ') + rs.ReportTitle,
                                     " " + std::string(66, '_')};
    Copy copy;
    copy.add(rs.ReportTitle);
    long count = 0;
    Money total;
    const auto all = ReadTransactions(rs);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TransactionRecord& r = all[i];
        const std::string memo = Cut(r.Memo, 12);
        if (!Contains(memo, *entry)) continue;
        ++count;
        total.addChecked(r.Amount);
        std::string part;
        if (r.Account == 0) {
            part = " A Non-Student Transaction        ";
        } else {
            // An account no longer on file is named so.
            const std::string name = AccountName(rs, r.Account).value_or("UnKnown...");
            part = " " + Cut(name, 25) + " " + (r.Account > 0 ? "S-" : "F-") + Number5(r.Account > 0 ? r.Account : -r.Account);
        }
        const std::string row = part + ", Tr " + Number5(static_cast<int>(i + 1)) + " - " + memo + RightAlign(Currency(r.Amount), 8);
        rows.push_back(row);
        copy.add(row);
    }
    const std::string closing = "     There are " + std::to_string(count) + " transactions, for a total of " + Currency(total) + ".";
    if (print) {
        if (!ConfirmCopiesSetup(rs)) return rows;
        PrintPageHeader(rs, rs.ReportTitle);
        SetQueryFont(rs);
        for (std::size_t i = 2; i < rows.size(); ++i) {
            const double room = Room(rs);
            rs.pf.printer.print("     " + rows[i]);
            PageCheck(rs, room, 3);
        }
        rs.pf.printer.print("");
        rs.pf.printer.print(closing);
        PrintFooterAndEnd(rs);
    }
    if (clip) {
        copy.add(" ");
        copy.add(closing);
        rs.pf.clipboard.setText(copy.text);
    }
    rs.ui().message(JoinLines({"There are " + std::to_string(count) + " income transactions, for a total of " + Currency(total) + ".",
                               clip ? "This report has been sent to Windows Clipboard." : "Have A Nice Day."}),
                    MsgButtons::OK, MsgIcon::Information, "Summary");
    if (!clip) ShowOperationCompleted(rs);
    return rows;
}

std::optional<std::vector<std::string>> LedgerPostingAnalysis(RunState& rs, bool print) {
    rs.pf.clipboard.clear();
    const int go = rs.ui().message(
        JoinLines({"This operation will display or print a list of ledger", "entries which have a common word or phrase in the",
                   "Charge Memo field.", "", "                The search is Case Sensitive.", "",
                   "For example, assume that you enter \"Shoes\" in the", "charge memo field every time a student buys shoes.",
                   "This operation will find and list all student and family", "ledgers with that word in any of their charge memos,",
                   "plus total charges.  If you would like a list of all", "Adjustments, just enter [ Adj ].", "",
                   "      You can elect to display/print ALL charges,", "      or only charges made in a specific month."}),
        MsgButtons::OKCancel, MsgIcon::Information, "Ledger Posting Analysis");
    if (go == AnsCancel) return std::nullopt;
    const auto word = rs.ui().inputBox("Enter the word or phrase.", "Ledger Posting Analysis");
    if (!word || word->empty()) return std::nullopt;
    const auto month = rs.ui().inputBox(
        JoinLines({"If you want a list of All " + *word + " items, enter [All] below.",
                   "If you want items from only a specific Month, enter the month below (ie, 09 = September)."}),
        "Query - Have Memo, Find Charges");
    if (!month || month->empty()) {
        rs.ui().beep();
        return std::nullopt;
    }
    const bool clip = AskClipboard(rs);
    rs.ReportTitle = "Accounts with " + *word + " Charges";
    Copy copy;
    copy.add(rs.ReportTitle);
    std::vector<std::string> rows;
    Printer& p = rs.pf.printer;
    if (print) {
        if (!ConfirmCopiesSetup(rs)) return std::nullopt;
        PrintPageHeader(rs, rs.ReportTitle);
        p.setFontName("Courier New");
        p.setFontSize(10);
    } else {
        rows = {std::string(16, ' ') + rs.ReportTitle, ""};
        copy.add(" ");
    }
    rs.ui().setBusy(true);
    Money total;
    auto scan = [&](AccountKind kind, int number, const std::string& name) {
        for (const ChargeRecord& c : LedgerFile(rs.LocationFolder, kind, number).readAll()) {
            const std::string description = Cut(c.Description, 16);
            if (!Contains(description, *word)) continue;
            const std::string date = FormatDate(c.ChargeDate, "yyyy-mm/dd");
            if (*month != "All" && date.substr(5, 2) != *month) continue;
            total.addChecked(c.Amount);
            const std::string amount = RightAlign(Currency(c.Amount), 11);
            if (print) {
                const double room = Room(rs);
                p.printAtColumn(17, Cut(name, 20) + "  " + description + "  " + amount + "  " + date);
                PageCheck(rs, room, 3);
            } else {
                const std::string row = "  " + date + "   " + Cut(name, 20) + "  " + description + "  " + amount;
                rows.push_back(row);
                copy.add(row);
            }
        }
    };
    ForAccountsInNameOrder(
        rs, [&](const StudentRecord& s) { scan(AccountKind::Student, s.Number, s.Name); },
        [&](const FamilyRecord& f) { scan(AccountKind::Family, f.Number, f.Name); });
    rs.ui().setBusy(false);
    const std::string totalText = RightAlign(Currency(total), 12);
    if (print) {
        p.print("");
        p.printAtColumn(17, "T O T A L =" + totalText);
        PrintFooterAndEnd(rs);
    }
    if (clip) {
        copy.add(" ");
        copy.add("T O T A L = " + totalText);
        rs.pf.clipboard.setText(copy.text);
    }
    rs.ui().message(JoinLines({"Finished!  T O T A L = " + totalText,
                               clip ? "The list has been sent to Windows Clipboard." : "Have a Nice Day!"}),
                    MsgButtons::OK, MsgIcon::Information, "Total " + *word + " Charges");
    return rows;
}

std::optional<ChosenCategory> ChooseIncomeCategory(RunState& rs) {
    const auto entry = rs.ui().inputBox("Enter the number of the income category for which you want an analysis.",
                                        "? ? Analize What Category ? ?");
    if (!entry || entry->empty()) return std::nullopt;
    const double v = Val(*entry);
    if (v < 1 || v > 20) return std::nullopt;
    const int n = static_cast<int>(v);
    const IncomeCategories cats = IncomeCategories::read(rs.LocationFolder);
    const std::string label = cats.Labels[static_cast<std::size_t>(n)];
    if (Contains(label, "-----")) {
        ShowInvalidIncomeCategory(rs);
        return std::nullopt;
    }
    return ChosenCategory{n, label};
}

namespace {
struct StatusOption {
    char letter;
    const char* prefix;
};
const StatusOption StatusOptions[4] = {{'P', "ACCOUNTS PAID FOR "},
                                       {'V', "ACCOUNTS NEVER POSTED FOR "},
                                       {'Z', "ACCOUNTS WITH A ZERO ($0.00) BALANCE FOR "},
                                       {'-', "ACCOUNTS WITH A CREDIT BALANCE FOR "}};
}  // namespace

std::vector<std::string> ListAccountsByCategoryStatus(RunState& rs, const ChosenCategory& c, int option, bool print) {
    if (option < 0 || option > 3 || c.number < 1 || c.number > 20) return {};
    const StatusOption& o = StatusOptions[option];
    const auto n = static_cast<std::size_t>(c.number);
    rs.ReportTitle = o.prefix + c.label;
    rs.ui().setBusy(true);
    Printer& p = rs.pf.printer;
    std::vector<std::string> rows, copyRows;
    if (print) {
        if (!ConfirmCopiesSetup(rs)) {
            rs.ui().setBusy(false);
            return {};
        }
        PrintPageHeader(rs, rs.ReportTitle);
        SetQueryFont(rs);
    } else {
        rows = {rs.ReportTitle, ""};
    }
    long listed = 0;
    bool left = true;
    auto printEntry = [&](const std::string& text) {
        const double room = Room(rs);
        p.printAtColumn(left ? 15 : 54, text, !left);
        left = !left;
        PageCheck(rs, room, 3);
    };
    auto endBlock = [&] {
        if (print) {
            if (!left) p.print("");
            p.print("");
            left = true;
        } else {
            rows.push_back("");
        }
    };
    bool studentsDone = false;
    ForAccountsInNameOrder(
        rs,
        [&](const StudentRecord& s) {
            if (s.CategoryStatus[n] != o.letter) return;
            const std::string codes(s.StudentCodes);
            const std::string marker = !codes.empty() && codes[0] == 't' ? "t" : " ";
            const std::string row = marker + " " + Cut(s.Name, 25);
            ++listed;
            copyRows.push_back(row);
            if (print) printEntry(marker + " " + Cut(s.Name, 30));
            else rows.push_back(row);
        },
        [&](const FamilyRecord& f) {
            if (!studentsDone) {
                endBlock();
                studentsDone = true;
            }
            if (f.CategoryStatus[n] != o.letter) return;
            const std::string row = Cut(f.Name, 25);
            ++listed;
            copyRows.push_back(row);
            if (print) printEntry("  " + Cut(f.Name, 30));
            else rows.push_back(row);
        });
    if (!studentsDone) endBlock();
    const std::string totalLine = "TOTAL = " + std::to_string(listed);
    if (print) {
        if (!left) p.print("");
        p.print("");
        PrintFooterAndEnd(rs);
    } else {
        rows.push_back("");
        rows.push_back(totalLine);
    }
    rs.ui().setBusy(false);
    Copy copy;
    copy.add(rs.ReportTitle);
    for (const auto& r : copyRows) copy.add(r);
    copy.add(totalLine);
    rs.pf.clipboard.clear();
    rs.pf.clipboard.setText(copy.text);
    rs.ui().message("Finished!  This Report has been sent to Windows Clipboard.", MsgButtons::OK, MsgIcon::Information,
                    "? QUERY ?");
    return rows;
}

void CategoryStatistics(RunState& rs, const ChosenCategory& c) {
    if (c.number < 1 || c.number > 20) return;
    const auto n = static_cast<std::size_t>(c.number);
    rs.pf.clipboard.clear();
    Copy copy;
    copy.add("List of Accounts Charged for " + c.label);
    rs.ui().setBusy(true);
    long paid = 0, never = 0, zero = 0, credit = 0, due = 0;
    auto count = [&](char letter) {
        paid += letter == 'P';
        never += letter == 'V';
        zero += letter == 'Z';
        credit += letter == '-';
        due += letter == '+';
    };
    long studentCharges = 0, familyCharges = 0;
    Money studentAmount, familyAmount;
    bool studentsDone = false;
    ForAccountsInNameOrder(
        rs,
        [&](const StudentRecord& s) {
            count(s.CategoryStatus[n]);
            for (const ChargeRecord& ch : LedgerFile(rs.LocationFolder, AccountKind::Student, s.Number).readAll()) {
                if (ch.Category != c.number) continue;
                copy.add(SheetRow(SheetTab).text("   " + Cut(s.Name, 30)).number(RightAlign(Currency(ch.Amount), 11)));
                ++studentCharges;
                studentAmount.addChecked(ch.Amount);
            }
        },
        [&](const FamilyRecord& f) {
            if (!studentsDone) {
                copy.add("  ");
                studentsDone = true;
            }
            count(f.CategoryStatus[n]);
            for (const ChargeRecord& ch : LedgerFile(rs.LocationFolder, AccountKind::Family, f.Number).readAll()) {
                if (ch.Category != c.number) continue;
                copy.add(SheetRow(SheetTab).text("   " + Cut(f.Name, 30)).number(RightAlign(Currency(ch.Amount), 11)));
                ++familyCharges;
                familyAmount.addChecked(ch.Amount);
            }
        });
    if (!studentsDone) copy.add("  ");
    copy.add("   ");
    const Money all = SumOf(studentAmount, familyAmount);
    copy.add("Total Charged: " + RightAlign(Currency(all), 11));
    copy.add("Compiled: " + FormatDate(rs.pf.clock.now(), "General Date"));
    rs.pf.clipboard.setText(copy.text);
    rs.ui().setBusy(false);
    rs.ui().message(
        JoinLines({"Accounts Paid = " + std::to_string(paid), "", "Accounts Never Posted = " + std::to_string(never), "",
                   "Accounts with A Zero Balance = " + std::to_string(zero), "",
                   "Accounts with A Credit Balance = " + std::to_string(credit), "",
                   "Accounts with A Balance Due = " + std::to_string(due), "",
                   "Student Accounts Charged = " + std::to_string(studentCharges),
                   "Student Amount Charged = " + RightAlign(Currency(studentAmount), 11), "",
                   "Family Accounts Charged = " + std::to_string(familyCharges),
                   "Family Amount Charged = " + RightAlign(Currency(familyAmount), 11), "",
                   "Total Amount Charged = " + RightAlign(Currency(all), 11), "",
                   "(A list of the " + std::to_string(studentCharges + familyCharges) + " Accounts Charged",
                   "has been sent to Windows ClipBoard.)"}),
        MsgButtons::OK, MsgIcon::Information, "Analysis of Category " + c.label);
}

bool ClassPaymentAnalysis(RunState& rs, const ChosenCategory& c, bool queryFontChosen) {
    if (c.number < 1 || c.number > 20) return false;
    if (!queryFontChosen) {
        ShowEntryProblem(rs, "Font/Font Size not selected.");
        return false;
    }
    const std::vector<ClassRecord> classes = ReadAllClasses(rs);
    const long classCount = static_cast<long>(classes.size());
    const auto entry = rs.ui().inputBox(JoinLines({"Enter the Number of the class for which you want this income analysis.", "",
                                                   "(1 thru Max " + std::to_string(classCount) + ")"}),
                                        "Class Analysis");
    if (!entry || entry->empty()) return false;
    const double v = Val(*entry);
    // A fraction names no class.
    if (v < 1 || v > static_cast<double>(classCount) || v != std::floor(v) ||
        classes[static_cast<std::size_t>(v) - 1].number() == 0) {
        ShowEntryProblem(rs, "No Such Class Number");
        return false;
    }
    const int k = static_cast<int>(v);
    const ClassRecord& cls = classes[static_cast<std::size_t>(k - 1)];
    if (rs.ui().message("This report is a printout only (and sent to the Clipboard).  Make sure that your printer is on.",
                        MsgButtons::OKCancel, MsgIcon::Information, "Class Analysis") == AnsCancel)
        return false;
    if (!ConfirmCopiesSetup(rs)) return false;

    const auto& students = LoadedStudents(rs);
    const int total = static_cast<int>(students.size());
    auto progress = [&](int value) {
        if (rs.SharedWindows.busyProgress) rs.SharedWindows.busyProgress(rs, 0, total + 2, value);
    };
    progress(0);
    rs.ui().setBusy(true);
    rs.pf.clipboard.clear();
    const std::string label = Trim(c.label);
    rs.ReportTitle = *entry + " " + Trim(cls.Description) + " - Payments Received for " + label;
    Copy copy;
    copy.add(rs.ReportTitle);
    PrintPageHeader(rs, rs.ReportTitle);
    SetQueryFont(rs);
    // The payments to the category, in file order, read once for the whole class.
    std::vector<std::pair<int, const TransactionRecord*>> payments;
    const auto all = ReadTransactions(rs);
    for (const TransactionRecord& t : all)
        if (t.Category == c.number) payments.emplace_back(t.Account, &t);

    Printer& p = rs.pf.printer;
    auto line = [&](int column, const std::string& text) {
        const double room = Room(rs);
        p.printAtColumn(column, text);
        PageCheck(rs, room, 6);
    };
    int position = 0;
    for (long recNo : StudentNameOrder(rs)) {
        progress(++position);
        const StudentRecord& s = students[static_cast<std::size_t>(recNo - 1)];
        const int slots = std::clamp<int>(s.ClassSlots[0], 0, 25);
        if (slots == 0) continue;
        bool inClass = false;
        for (int i = 1; i <= 25 && !inClass; ++i) inClass = s.ClassSlots[static_cast<std::size_t>(i)] == k;
        if (!inClass) continue;
        // A family's payments carry its negated number; they show under each member.
        const int account = s.FamilyNo > 0 ? -s.FamilyNo : s.Number;
        const std::string name = Cut(s.Name, 30);
        bool any = false;
        for (const auto& [acct, t] : payments) {
            if (acct != account) continue;
            any = true;
            const std::string text = name + "  " + RightAlign(FormatMoney(t->Amount, "#,##0.00"), 8) + "  " +
                                     FormatDate(t->PostingDate, "mmm-dd");
            line(28, text);
            copy.add(text);
        }
        if (!any) {
            const std::string none = name + "  " + RightAlign(FormatMoney(Money{}, "#,##0.00"), 8);
            line(27, "*" + none);
            copy.add(" *" + none);
        }
    }
    progress(total + 2);
    p.print("");
    p.printAtColumn(3, "These students, registered in Class " + *entry + ", have had these payments credited to " + label + ".");
    PrintFooterAndEnd(rs);   // the busy window closes with the job
    rs.ui().setBusy(false);
    rs.pf.clipboard.setText(copy.text);
    rs.ui().message("Finished.  A list of students registered in Class " + *entry + " with payments credited to " + label +
                        " has been printed and sent to the Clipboard.",
                    MsgButtons::OK, MsgIcon::Information, "? QUERY ?");
    return true;
}

RowAccount AccountOfRow(const std::string& row, bool memoList) {
    const std::size_t at = memoList ? 27 : 0;      // the account letter
    const std::size_t from = memoList ? 29 : 2;    // its number, 5 digits
    if (row.size() <= at) return {};
    const char kind = row[at];
    if (kind != 'S' && kind != 'F') return {};
    if (row.size() <= at + 1 || row[at + 1] != '-') return {};
    const int number = static_cast<int>(Val(row.substr(from, 5)));
    if (kind == 'S' ? number <= 0 : number == 0) return {};
    return {kind, number};
}

}  // namespace quill
