/*
 * Runs the jobs on the automatic card payment list: taking accounts with expired cards off it,
 * showing or printing it, emptying it, and listing the clients with a card on file. Whether an
 * account is on the list is kept in its student or family record, while the cards sit in a
 * separate file and are tied to accounts by kind and account number. Jobs that change the flags
 * mark each changed record and write them back together after the loop. In a CardListLines result,
 * Ran stays false when the user declined or cancelled.
 */
#include "posting/CardList.h"

#include <algorithm>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "posting/CardRecords.h"
#include "posting/RestorePoint.h"
#include "posting/EFTFiles.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

const char* const kPractice = "The practice year does not have the Automatic Credit Card Payment operation.";

std::string Num5(int n) {
    std::string t = std::to_string(n);
    return std::string(t.size() < 5 ? 5 - t.size() : 0, '0') + t;
}
// Right-aligns in w columns; a text already that long or longer comes back uncut, which pushes the
// columns after it.
std::string Right(const std::string& t, std::size_t w) { return t.size() >= w ? t : std::string(w - t.size(), ' ') + t; }

// Sets the first flag and leaves the rest alone. The text is widened with blanks first, so an
// empty one of width 4 given '0' becomes "0" and three blanks, and flags[0] exists.
template <class Text>
void SetFirst(Text& flags, std::size_t width, char c) {
    if (flags.size() < width) flags.resize(width, ' ');
    flags[0] = c;
}

// Sorted as the list boxes sort their lines.
void SortLines(std::vector<std::string>& lines) { std::sort(lines.begin(), lines.end()); }

}  // namespace

// Both conditions must hold either way; practiceFirst only picks which message comes when both
// fail.
Dialogue<bool> CardMenuAllowed(RunState& s, bool practiceFirst) {
    // True for a real school year: "0000-00" is the practice year, for which the answer is false.
    const bool practice = s.ActiveYear != "0000-00";
    const bool access = s.CardAccess;
    // The first check that fails says so; the other is not made.
    if (practiceFirst && !practice) {
        co_await Ask(kPractice, MsgButtons::OK, MsgIcon::None, "Practice Year Problem");
        co_return false;
    }
    if (!access) {
        co_await ask::ShowNoCardAccess();
        co_return false;
    }
    if (!practice) {
        co_await Ask(kPractice, MsgButtons::OK, MsgIcon::None, "Practice Year Problem");
        co_return false;
    }
    co_return true;
}

// Asks first, then takes each listed account with an expired card off the list by its flag; the
// card record itself stays in the file. The result holds the names removed, below a heading.
Dialogue<CardListLines> CheckExpirationDates(RunState& s, DateTime today) {
    CardListLines out;
    co_await Beep();
    const Reply check = co_await Ask("About to check the expiration dates of everyone on your Automatic Credit Card Payment List",
                                     MsgButtons::YesNo, MsgIcon::None, "Check Expiration Dates");
    // Leaves Ran false, which tells a refusal from a run that found nothing (Ran true, heading
    // lines only).
    if (check != Reply::Yes) co_return out;
    out.Ran = true;
    out.Lines = {"       List of Expired Cards", " "};
    const auto cards = ReadCards(s);
    auto& students = LoadedStudents(s);
    auto& families = LoadedFamilies(s);
    const std::string yy = FormatDate(today, "yy");
    const int month = std::stoi(FormatDate(today, "m"));
    long count = 0;
    for (const auto& c : cards) {
        const bool fam = c.CardKind == "F";
        // Cards of another kind or without an account are passed over silently here;
        // ShowOrPrintCardList counts them as damaged.
        if (!fam && c.CardKind != "S") continue;
        const long recNo = fam ? FamilyNumbers(s).find(c.AccountNumber) : StudentNumbers(s).find(c.AccountNumber);
        if (recNo <= 0) continue;
        const std::string exp = PadField(c.ExpiryDate, 5);
        const std::string cy = exp.substr(3, 2);
        const int cm = static_cast<int>(Val(exp.substr(0, 2)));
        // The year is compared as two-digit text, the month as a number, and a card runs to the
        // end of its month. In March 2024, "12/23" and "02/24" are expired while "03/24" is not. A
        // blank year sorts below any digits and so counts as expired.
        const bool expired = cy < yy || (cy == yy && cm < month);
        if (!expired) continue;
        if (fam) {
            // Record numbers count from 1, the vector from 0; a number past the loaded records is
            // skipped before indexing.
            if (static_cast<std::size_t>(recNo) > families.size()) continue;
            auto& f = families[static_cast<std::size_t>(recNo - 1)];
            // Accounts already off the list are neither changed nor counted, so count is the
            // number taken off in this run.
            if (!f.onCardList()) continue;
            out.Lines.push_back(PadField(f.Name, 30));
            SetFirst(f.FamilyFlags, 7, '0');
            MarkFamilyChanged(s, recNo);
        } else {
            if (static_cast<std::size_t>(recNo) > students.size()) continue;
            auto& st = students[static_cast<std::size_t>(recNo - 1)];
            if (!st.onCardList()) continue;
            out.Lines.push_back(PadField(st.Name, 30));
            SetFirst(st.CardStatus, 4, '0');
            MarkStudentChanged(s, recNo);
        }
        ++count;
    }
    // Written before the question about printing, so the removals stand whatever the user answers
    // or if the report cannot start.
    WriteBackStudents(s);
    WriteBackFamilies(s);
    // The heading and the blank line are sorted too. Their leading blanks bring them above the
    // names, the one-blank line first, as it is the shorter.
    SortLines(out.Lines);
    if (count > 0) {
        const std::string text = JoinLines({"Number of expired credit cards found",
                                            "and deleted from your ACCPL = " + std::to_string(count), "",
                                            "Do you want the list printed?"});
        const Reply print = co_await Ask(text, MsgButtons::YesNo, MsgIcon::None, "Expired Cards - Report");
        bool go = false;
        if (print == Reply::Yes) go = co_await ask::BeginReport(s, 66, "Courier  or  Courier New", 8.5);
        if (go) {
            co_await ask::PrintPageHeader(s, "List of Expired Cards");
            for (const auto& l : out.Lines) s.pf.printer.printAtColumn(std::max(1, s.HorizontalNudge + 5), l);
            co_await ask::PrintFooterAndEnd(s);
        }
    } else {
        co_await Ask("Quillastep found no expired credit cards.", MsgButtons::OK, MsgIcon::None, "Expired Cards - Report");
    }
    co_return out;
}

// One pass over the cards serves both the screen list and the printout. It also gathers the cards
// whose account exists, which become the new card file when the user accepts the repair at the
// end.
Dialogue<CardListLines> ShowOrPrintCardList(RunState& s, bool display) {
    CardListLines out;
    bool disguise = false;   // shown masked; printed as zeros when disguised, else masked
    if (!display) {
        const std::string text = JoinLines(
            {"IMPORTANT NOTE:  For security purposes, Quillastep can disguise the Credit Card Numbers in the printout.", "",
             "Do you want Quillastep to disguise the actual Credit Card Number for the clients on the printed list?"});
        const Reply a = co_await Ask(text, MsgButtons::YesNoCancel, MsgIcon::Error, "Important Security Question");
        if (a == Reply::Cancel) {
            co_await Beep();
            co_return out;
        }
        // Card numbers are never printed in full: "No" prints them masked too.
        disguise = a == Reply::Yes;
        // As with Cancel, a report that does not start ends the job before any card is read, with
        // Ran still false.
        const bool go = co_await ask::BeginReport(s, 66, "Courier  or  Courier New", 8.5);
        if (!go) co_return out;
    }
    out.Ran = true;
    const auto cards = ReadCards(s);
    const auto& students = LoadedStudents(s);
    const auto& families = LoadedFamilies(s);
    std::vector<CreditCardRecord> kept;
    bool told = false;
    for (const auto& c : cards) {
        const bool fam = c.CardKind == "F";
        // Stays 0 for a card of an unknown kind, which the test below then counts as damaged.
        long recNo = 0;
        if (fam || c.CardKind == "S")
            recNo = fam ? FamilyNumbers(s).find(c.AccountNumber) : StudentNumbers(s).find(c.AccountNumber);
        const bool found = recNo > 0 && static_cast<std::size_t>(recNo) <= (fam ? families.size() : students.size());
        if (!found) {
            ++out.Damaged;
            if (!told) {
                told = true;
                const std::string text = JoinLines(
                    {"Your ACCPL data file appears damaged.  There are a number of damaged records in the file.", "",
                     "Quillastep will attempt to display the list, however it will probably not be complete.  "
                     "Click Ok to have Quillastep attempt to display the list."});
                co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "ACCPL Problem");
            }
            continue;
        }
        // Must stay above the on-list test: the repair writes kept as the whole card file, and
        // cards of accounts off the list would be lost otherwise.
        kept.push_back(c);
        const std::string name = fam ? families[static_cast<std::size_t>(recNo - 1)].Name
                                     : students[static_cast<std::size_t>(recNo - 1)].Name;
        const bool on = fam ? families[static_cast<std::size_t>(recNo - 1)].onCardList()
                            : students[static_cast<std::size_t>(recNo - 1)].onCardList();
        if (!on) continue;
        const Money tuition = fam ? families[static_cast<std::size_t>(recNo - 1)].FamilyTuition
                                  : students[static_cast<std::size_t>(recNo - 1)].Tuition;
        const std::string number = disguise ? std::string("0000000000000000") : c.maskedNumber(s);
        // The columns line up in a fixed-width font: name 26, kind 3, account 5, number 16, expiry
        // 5, holder 30, tuition 8, in all 99 characters with the gaps. Tuition of 10,000.00 is one
        // character wider and is not cut.
        out.Lines.push_back(PadField(std::string_view(PadField(name, 30)).substr(0, 26), 26) + (fam ? " F-" : " S-") +
                            Num5(c.AccountNumber) + "  " + Right(number, 16) + " " + PadField(c.ExpiryDate, 5) + " " +
                            PadField(c.CardHolder, 30) + "  " + Right(FormatMoney(tuition, "#,##0.00"), 8));
        out.Total += tuition;
    }
    // Counted before the title line joins the list below, so the title is not taken for an
    // account.
    const long accounts = static_cast<long>(out.Lines.size());
    if (display) {
        out.Lines.push_back("                 ACCPL (Automatic Credit Card Payment List)");
        SortLines(out.Lines);
        const std::string text = JoinLines({"The Total Credit Card Tuition Payment Potential",
                                            "for these " + std::to_string(accounts) + " accounts is " +
                                                FormatMoney(out.Total, "Currency") + ".",
                                            "", "This is based upon the amount in the Tuition Field", "in the SRD's and FRDs."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::None, "Credit Card Tuition Potential");
    } else {
        SortLines(out.Lines);
        Printer& p = s.pf.printer;
        const std::string title = "Automatic Credit Card Payment List";
        co_await ask::PrintPageHeader(s, title);
        p.setFontName(s.PrintFont);
        p.setFontSize(s.PrintFontSize);
        for (const auto& l : out.Lines) {
            // Measured before the line is printed, so the break comes after it. With a line height
            // of 200, 500 units left print this line and then turn the page, with room kept at the
            // foot.
            const double left = p.scaleHeight() - p.currentY();
            p.printAtColumn(std::max(1, s.HorizontalNudge + 5), l);
            if (left < 3 * p.textHeight(l)) {
                p.newPage();
                p.setBold(true);
                p.setCurrentY(s.VerticalNudge * 90 + 365);
                p.printAtColumn(1, title + " - Page " + std::to_string(p.page()));
                p.print("");
                p.setBold(false);
            }
        }
        p.print("");
        p.printAtColumn(std::max(1, s.HorizontalNudge + 5), "Total Accounts Printed = " + std::to_string(accounts) +
                                                               "     Total Tuition Amount = " +
                                                               FormatMoney(out.Total, "Currency"));
        p.print("");
        p.setFontName("Arial");
        p.setFontSize(12);
        p.setBold(true);
        // Two lines: as one, the warning runs past the right edge of the page.
        p.print("       This document contains sensitive Credit Card data.");
        p.print("       You are required to safeguard this information!");
        p.setBold(false);
        const bool printed = co_await ask::PrintFooterAndEnd(s);
        if (printed) co_await ask::ShowOperationCompleted(s);
    }
    if (out.Damaged > 0) {
        const std::string n = std::to_string(out.Damaged);
        const std::string text =
            JoinLines({"Quillastep found " + n + " damaged records in your ACCPL file.  Those records are not listed here.", "",
                       "Quillastep can attempt to fix the file for you.  Be aware, however, that it will most probably not be "
                       "able to salvage the " + n + " records.  Click Yes if you want to attempt the repair now.  If you click "
                       "No, you can always return to this operation at a later time after you have checked your SRD files "
                       "which have the ACCPL in the first panel of the status bar.  Just click Yes the next time.  We "
                       "recommend that you attempt the repair at a later time."});
        const Reply a = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Error, "ACCPL Problem");
        if (a == Reply::Yes) {
            // Every readable card of an existing account stays (on the list or not); the old
            // file is kept beside it as "2811.BAK".
            const auto bak = CardFileBackupPath(s);
            // The old file is copied first; if that fails, && keeps WriteCards from running and
            // the card file stays as it was.
            const bool ok = CopyFileAtomic(CardFilePath(s), bak) && WriteCards(s, kept);
            co_await Beep();
            if (ok)
                co_await Ask("Quillastep has re-built the data file.  You need to check the contents very carefully.  "
                             "The damaged records were eliminated when the file was re-built.",
                             MsgButtons::OK, MsgIcon::None, "ACCPL Problem");
            else
                co_await ask::ShowSystemError(75, "The ACCPL file could not be re-built.");
        }
    }
    co_return out;
}

// Takes everyone off the list by setting the first flag to '0' in each student and family record;
// the card file is not touched.
Dialogue<bool> EmptyCardList(RunState& s) {
    const std::string text = JoinLines({"This operation will remove all of your students and families from the ACCPL.",
                                        "In other words, the ACCPL will be empty for " + s.ActiveYear +
                                            ", Studio (Location) " + std::to_string(s.ActiveLocation) + ".",
                                        "", "It will not touch the ACCPL for any other year or studio.", "",
                                        "It will NOT remove student/family credit card data from SRDs or FRDs.", "",
                                        "Is this what you want to do?"});
    const Reply empty = co_await Ask(text, MsgButtons::YesNo, MsgIcon::None, "Empty Automatic Credit Card Payment List", 2);
    if (empty != Reply::Yes) co_return false;
    co_await BusyOn();
    auto& students = LoadedStudents(s);
    for (std::size_t k = 0; k < students.size(); ++k) {
        // Records already at '0' are skipped, so only real changes are marked for writing. An
        // empty status does not match and gets a full-width text.
        if (!students[k].CardStatus.empty() && students[k].CardStatus[0] == '0') continue;
        SetFirst(students[k].CardStatus, 4, '0');
        MarkStudentChanged(s, static_cast<long>(k + 1));
    }
    auto& families = LoadedFamilies(s);
    for (std::size_t k = 0; k < families.size(); ++k) {
        if (!families[k].FamilyFlags.empty() && families[k].FamilyFlags[0] == '0') continue;
        SetFirst(families[k].FamilyFlags, 7, '0');
        MarkFamilyChanged(s, static_cast<long>(k + 1));
    }
    WriteBackStudents(s);
    WriteBackFamilies(s);
    // The record state holds flags of its own besides the loaded records; left alone, their first
    // character could still hold the old value.
    auto& r = Records(s);
    if (!r.StudentFlags.empty()) r.StudentFlags[0] = '0';
    if (!r.ShownFamilyFlags.empty()) r.ShownFamilyFlags[0] = '0';
    co_await BusyOff();
    co_await ask::ShowOperationCompleted(s);
    co_return true;
}

// Reads the card file without regard to the list and changes nothing. It gives one line per card
// record, so an account with two records comes twice.
Dialogue<CardListLines> ListCardClients(RunState& s) {
    CardListLines out;
    co_await Beep();
    const std::string text = JoinLines({"About to display a list of all of your clients, both student and family, who have "
                                        "Credit Card information on file.",
                                        "", "These are not necessarily on your ACCPL.", "",
                                        "The list will be automatically sent to Windows Clipboard."});
    const Reply list = co_await Ask(text, MsgButtons::YesNo, MsgIcon::None, "List of Credit Card Accounts");
    if (list != Reply::Yes) co_return out;
    out.Ran = true;
    out.Lines = {"     List of Credit Card Clients", " "};
    const auto& students = LoadedStudents(s);
    const auto& families = LoadedFamilies(s);
    for (const auto& c : ReadCards(s)) {
        const bool fam = c.CardKind == "F";
        if (!fam && c.CardKind != "S") continue;
        const long recNo = fam ? FamilyNumbers(s).find(c.AccountNumber) : StudentNumbers(s).find(c.AccountNumber);
        if (recNo <= 0 || static_cast<std::size_t>(recNo) > (fam ? families.size() : students.size())) continue;
        const std::string name = fam ? families[static_cast<std::size_t>(recNo - 1)].Name
                                     : students[static_cast<std::size_t>(recNo - 1)].Name;
        out.Lines.push_back(PadField(name, 30) + (fam ? "F-" : "S-") + std::to_string(c.AccountNumber));
    }
    SortLines(out.Lines);
    // Each line is led by CR LF, so the text opens with an empty line, and is cut to 49
    // characters. This only fills the field; putting it on the clipboard is not done here.
    for (const auto& l : out.Lines) out.Clipboard += "\r\n" + l.substr(0, std::min<std::size_t>(l.size(), 49));
    co_return out;
}

Dialogue<bool> GoBackToCardRestorePoint(RunState& s) {
    // With false the access check speaks first, so a user without card access in the practice year
    // is told about the access.
    const bool allowed = co_await CardMenuAllowed(s, false);
    if (!allowed) co_return false;
    const bool back = co_await GoBackToLatestRestorePoint(s, RestoreKind::Card);
    co_return back;
}

}  // namespace quill
