/*
 * Keeps the list of bank accounts that electronic transfers draw on: it lists, prints and copies
 * them, and checks, saves and deletes single records. The listing reads the whole file, looks up
 * each key in the active location's student or family numbers and builds the screen rows,
 * clipboard text and print lines in one pass; RunEFTListing then sends them where the mode says. A
 * record is known by its place in the file, counted from 1, so the listing, saving and deleting
 * must agree on that count. Questions and messages are awaited dialogues, so a function can pause
 * in the middle while the user answers.
 */
#include "posting/EFTAccounts.h"

#include <algorithm>
#include <system_error>

#include "common/Files.h"
#include "common/Money.h"
#include "common/QuotedText.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/NumberScramble.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// A message box of these windows: no icon and OK unless said otherwise.
dialogue_detail::ReplyAwaiter Say(std::string text, std::string title, MsgButtons b = MsgButtons::OK,
                                  MsgIcon i = MsgIcon::None, int def = 1) {
    // Ask takes the title after the buttons and icon; this wrapper puts it second so that the
    // plain OK boxes need two arguments.
    return Ask(std::move(text), b, i, std::move(title), def);
}

}  // namespace

// Splits a key into its letter and number and looks the number up in the index that fits the
// letter: "F108" gives Kind 'F', Number 108 and the family's record. An early return leaves RecNo
// 0, which callers read as not on file. A first letter other than S or F still comes back in Kind
// and Number, but without a lookup.
EFTKeyTarget LocateEFTKey(RunState& s, std::string_view key) {
    EFTKeyTarget t;
    const std::string k = Trim(key);
    if (k.empty()) return t;
    t.Kind = k[0];
    t.Number = static_cast<int>(Val(k.substr(1)));
    if (t.Number <= 0) return t;
    if (t.Kind == 'S') t.RecNo = StudentNumbers(s).find(t.Number);
    else if (t.Kind == 'F') t.RecNo = FamilyNumbers(s).find(t.Number);
    // The lookup can answer below zero for a number it doesn't find; that is folded into 0 so that
    // callers have one value to test.
    if (t.RecNo < 0) t.RecNo = 0;
    return t;
}

std::string EFTWindowCaption(long count) {
    return "Electronic Funds Transfer (EFT) Operations - " + std::to_string(count) + " Records";
}

// Drops the characters instead of replacing them, so "Smith, Ann" becomes "Smith Ann". The
// processor lines in EFTFiles.cpp count on this: a comma left in an unquoted field would shift the
// fields after it.
std::string CleanEFTText(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ',' && c != '"' && c != '\r' && c != '\n') out += c;
    return out;
}

bool AllDigits(std::string_view text) {
    // Without this test all_of would say true for an empty text, and a blank account number would
    // pass the checks in SaveEFTEntry and EFTLineValid.
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- the list ----

EFTListing ListEFTAccounts(RunState& s, bool eliminate) {
    EFTListing l;
    const auto records = ReadEFTAccounts(s);
    long recNo = 0;
    for (const auto& r : records) {
        // Counted from 1 in file order. This is the number SaveEFTEntry and DeleteEFTAccount take,
        // so no record may be skipped in this loop.
        ++recNo;
        const std::string account = eliminate ? "xxxxx" : r.maskedNumber(s);
        std::string keyText = r.AccountKey;
        const EFTKeyTarget t = LocateEFTKey(s, r.AccountKey);
        // A key counts as known when its letter is S or F and its number is on file in the active
        // location. Any other key is kept in the list and marked, "S26" becoming "S26*", and
        // Unknown later decides whether ShowUnknownEFTKeys speaks.
        if (!((t.Kind == 'S' || t.Kind == 'F') && t.RecNo > 0)) {
            keyText = Trim(keyText) + "*";
            ++l.Unknown;
        }
        EFTListRow row{recNo, Trim(r.AccountName), Trim(r.HolderName), Trim(keyText), Trim(account), r.AccountType,
                       Trim(r.RoutingNumber)};
        // Each field as a spreadsheet reads it back (common/SheetText.h), joined by ", ".
        for (const std::string& field : {row.AccountName, row.HolderName, row.KeyText, row.AccountText,
                                         Trim(row.AccountType), row.RoutingNumber})
            l.ClipboardText += SheetText(field, SheetComma) + ", ";
        // Takes off the ", " that the loop left after the sixth field. The text can't be too short
        // for this, as each field adds at least those two characters.
        l.ClipboardText.resize(l.ClipboardText.size() - 2);
        l.ClipboardText += "\n\r";
        // Fixed widths that must match the column heading in PrintEFTList. The key gets 8 places
        // although it is stored in 6, which leaves room for the asterisk.
        std::string line = PadField(r.AccountName, 20) + " " + PadField(r.HolderName, 20) + " " +
                           LeftAlign(Trim(keyText), 8) + "  " + PadField(r.RoutingNumber, 9) + "    " +
                           PadField(r.AccountType, 1) + "     " + PadField(account, 20);
        l.PrintLines.push_back(line);
        l.Rows.push_back(std::move(row));
    }
    // Only the print lines are sorted. Each begins with the account name, so they come out by
    // name, then by holder, compared byte by byte. Rows and the clipboard text stay in file order,
    // so a print line's place says nothing about its record number.
    std::sort(l.PrintLines.begin(), l.PrintLines.end());
    return l;
}

Dialogue<> ShowUnknownEFTKeys(RunState& s, long unknown) {
    if (unknown <= 0) co_return;
    const std::string text =
        JoinLines({"There appear to be " + std::to_string(unknown) +
                       " Accounts on this list that can't be found in your Studio " + std::to_string(s.ActiveLocation) +
                       ", ",
                   s.ActiveYear + " database.", "",
                   "Quillastep has identified those for you by placing an asterisk (*) to the right",
                   "of the unknown Student/Family Number.", "",
                   "They may be students from a previous year who have not returned, or they may",
                   "be in the current year but in a different studio.  Quillastep uses Student/Family",
                   "Numbers (not names) to identify these accounts.", "",
                   "Quillastep just points this out to you in case you need to edit your EFT List."});
    co_await Say(text, "Important Information About Your EFT List", MsgButtons::OK, MsgIcon::Information);
}

// False comes only from a cancelled start of the report; once that is passed the result is true,
// even when PrintFooterAndEnd reports that nothing was printed, which merely leaves out the
// completion message. The listing is taken by value, so it stays alive in the coroutine while a
// question is open.
Dialogue<bool> PrintEFTList(RunState& s, EFTListing l) {
    const std::string title = "Electronic Fund Transfer List";
    const bool go = co_await ask::BeginReport(s, 74, "Courier New", 10);
    if (!go) co_return false;
    Printer& p = s.pf.printer;
    s.ReportTitle = title;
    co_await ask::PrintPageHeader(s, title);
    p.setFontName(s.PrintFont);
    p.setFontSize(s.PrintFontSize);
    p.setBold(false);
    // The heading is shifted with blanks and the lines with a column number, and the two must
    // agree. With HorizontalNudge 0 there are 3 blanks before the heading and the lines start at
    // column 4; with -5 both stop at the left edge, 0 blanks and column 1.
    const int nudge = std::max(0, s.HorizontalNudge + 3);
    const std::string columns = std::string(static_cast<std::size_t>(nudge), ' ') +
                                "Stud/Fam Name        Account Holder       No.       Routing No. Type   Account No.";
    s.PrintColumn = 1;
    PrintBoldLine(s, columns);
    for (const auto& line : l.PrintLines) {
        p.printAtColumn(std::max(1, s.HorizontalNudge + 4), line);
        // Tested after the line is printed: when fewer than three line heights remain, a new page
        // is begun with the title and column heading repeated. This keeps room for the blank line
        // and the total that follow the loop. Bold must be switched off again before the next
        // account line.
        if (p.scaleHeight() - p.currentY() < 3 * p.textHeight(line)) {
            p.newPage();
            p.setCurrentY(s.VerticalNudge * 90 + 365);
            p.setBold(true);
            p.print(title + " (cont)");
            p.print("");
            p.print(columns);
            p.setBold(false);
            p.print("");
        }
    }
    p.print("");
    p.printAtColumn(4, "There are " + std::to_string(l.Rows.size()) + " EFT Accounts on this list.");
    const bool printed = co_await ask::PrintFooterAndEnd(s);
    if (printed) co_await ask::ShowOperationCompleted(s);
    co_return true;
}

// The order matters to the user: the elimination question comes before the file is read, because
// its answer shapes the account column, and the unknown-keys message comes last, after the copy or
// printout it refers to. In the other modes nothing is asked and the numbers are masked by the
// record itself.
Dialogue<EFTListing> RunEFTListing(RunState& s, EFTListMode mode) {
    bool eliminate = false;
    if (mode == EFTListMode::Print) {
        const Reply a = co_await Say("Do you want Quillastep to eliminate Client Account Numbers for greater security?",
                                     "Eliminate Account Numbers", MsgButtons::YesNo, MsgIcon::Question);
        eliminate = a == Reply::Yes;
    }
    if (mode == EFTListMode::Clipboard) s.pf.clipboard.clear();
    co_await BusyOn();
    EFTListing l = ListEFTAccounts(s, eliminate);
    co_await BusyOff();
    if (mode == EFTListMode::Clipboard) {
        s.pf.clipboard.setText(l.ClipboardText);
        co_await Say("This grid has been sent to Windows ClipBoard.", "ClipBoard Confirmation");
    }
    // PrintEFTList gets its own copy, because the listing is still needed for the message below
    // and for the result.
    if (mode == EFTListMode::Print) co_await PrintEFTList(s, l);
    co_await ShowUnknownEFTKeys(s, l.Unknown);
    co_return l;
}

// ---- the New and Edit windows ----

bool RoutingKeyAllowed(char c) { return c >= '0' && c <= '9'; }

// The two kinds of empty answer differ: an empty string accepts the box, while nullopt means the
// entry was refused and the user has been told or beeped at. A number that is on file but whose
// record can't be read gives an empty name, not a refusal.
Dialogue<std::optional<std::string>> CheckEFTKeyBox(RunState& s, std::string text) {
    const std::string t = Trim(text);
    if (t.empty()) co_return std::string();
    if (t[0] != 'S' && t[0] != 'F') {
        co_await Say("You must enter an S or an F + a number", "EFT Entry Problem");
        co_return std::nullopt;
    }
    // At most five characters after the letter are read, enough for the upper limit of 32000.
    // Together with the letter that fills the 6 characters in which SaveEFTEntry stores the key.
    const std::string digits = t.substr(1, 5);
    const double n = Val(digits);
    if (n < 1 || n > 32000) {
        co_await Beep();
        co_return std::nullopt;
    }
    const int number = static_cast<int>(n);
    if (t[0] == 'S') {
        const long recNo = StudentNumbers(s).find(number);
        if (recNo <= 0) {
            // Set before the call because ShowStudentNotFound is handed nothing but the run state.
            // The family branch builds its own text and needs no such step.
            s.LookupNumber = number;
            co_await ask::ShowStudentNotFound(s);
            co_await Beep();
            co_return std::nullopt;
        }
        auto st = ReadStudent(s, recNo);
        std::string name = st ? Trim(st->Name) : std::string();
        co_return name;
    }
    const long recNo = FamilyNumbers(s).find(number);
    if (recNo <= 0) {
        const std::string problem =
            JoinLines({"Be sure to enter a valid Number or Name.", "Quillastep can't find that family."});
        co_await ask::ShowEntryProblem(problem);
        co_await Beep();
        co_return std::nullopt;
    }
    auto fm = ReadFamily(s, recNo);
    std::string name = fm ? Trim(fm->Name) : std::string();
    co_return name;
}

// Works in three stages: checks, two questions, then the write. The checks form one chain, so the
// first that fails picks both the message and the box to empty. Answering anything but Yes to the
// save question returns with Saved false and Empty None, which tells the window to leave the entry
// as it is. The entry is taken by value so that it outlives the questions.
Dialogue<EFTSaveResult> SaveEFTEntry(RunState& s, EFTEntry e, long recNo, long countAtOpening) {
    EFTSaveResult out;
    std::string refusal;
    const std::string holder = Trim(e.Holder);
    const std::string key = Trim(e.Key);
    if (holder.size() <= 1) {
        refusal = "Please check the Account Holder Name entry.  It does not appear to be correct.";
        out.Empty = EFTEntryBox::Holder;
    } else if (holder.find(',') != std::string::npos) {
        refusal = "Please check the Account Holder Name entry.  You cannot use commas.";
        out.Empty = EFTEntryBox::Holder;
    } else if (holder.find('"') != std::string::npos || holder.find('\r') != std::string::npos ||
               holder.find('\n') != std::string::npos) {
        refusal = "Please check the Account Holder Name entry.  You cannot use quotation marks.";
        out.Empty = EFTEntryBox::Holder;
    } else if (e.Routing.size() != 9 || !AllDigits(e.Routing)) {
        // The routing number is tested as typed, without trimming, since it is also stored that
        // way; nine digits and a trailing blank are refused. The account number is trimmed both
        // here and when stored.
        refusal = "Please check the Bank Routing Number entry.  It does not appear to be correct.";
        out.Empty = EFTEntryBox::Routing;
    } else if (!AllDigits(Trim(e.Account))) {
        refusal = "Please check the Bank Account Number entry.  It must hold digits only.";
        out.Empty = EFTEntryBox::Account;
    } else if (key.empty() || (key[0] != 'S' && key[0] != 'F')) {
        refusal = "Please check the Student/Family Number entry.  It does not appear to be correct.";
        out.Empty = EFTEntryBox::Key;
    }
    if (!refusal.empty()) {
        co_await Beep();
        co_await Say(refusal, "EFT Entry Problem");
        co_return out;
    }
    const bool isNew = recNo <= 0;
    // A new record goes one past the count the window had when it opened: with 12 records the
    // question names #13 and the write goes to 13.
    const long target = isNew ? countAtOpening + 1 : recNo;
    const std::string question =
        isNew ? "Carefully check all of your entries.  Should Quillastep save this new EFT Account #" + std::to_string(target) + "."
              : "Carefully check all of your entries.  Should Quillastep save EFT Account Record #" + std::to_string(target) + ".";
    const std::string questionTitle = isNew ? "New EFT Account" : "Save EFT Account";
    const Reply save = co_await Say(question, questionTitle, MsgButtons::YesNo);
    if (save != Reply::Yes) co_return out;
    const std::string checkingText = JoinLines({"Quillastep assumes that this is a Checking Account.  If so, click YES.", "",
                                                "If it is a Savings Account, click NO."});
    const Reply checking = co_await Say(checkingText, "Assume Checking Account?", MsgButtons::YesNo);
    EFTAccountRecord rec;
    if (!isNew) {
        // An edit starts from the stored record, so that anything in it that the window doesn't
        // show is carried over. The assignments below then replace what the window does hold.
        const auto all = ReadEFTAccounts(s);
        if (target >= 1 && static_cast<std::size_t>(target) <= all.size()) rec = all[static_cast<std::size_t>(target - 1)];
    }
    rec.HolderName = PadField(holder, 40);
    rec.RoutingNumber = e.Routing;
    // Goes through the record's own setter because the account number is not kept in clear;
    // clearNumber is the way back when a processor line is made.
    rec.setClearNumber(s, Trim(e.Account));
    rec.AccountType = checking == Reply::Yes ? "C" : "S";
    rec.AccountName = PadField(Trim(e.Name), 30);
    rec.AccountKey = PadField(key, 6);
    if (!WriteEFTAccount(s, target, rec)) {
        const std::string text = JoinLines({"Quillastep could not write the EFT Account to",
                                            PathText(EFTAccountFilePath(s)) + ".", "", "Nothing was saved."});
        co_await Say(text, "EFT Entry Problem", MsgButtons::OK, MsgIcon::Error);
        co_return out;
    }
    co_await ask::ShowOperationCompleted(s);
    out.Saved = true;
    co_return out;
}

Dialogue<bool> DeleteEFTAccount(RunState& s, long n) {
    auto all = ReadEFTAccounts(s);
    // The number must name a record in the file as it is now, freshly read, so a stale or zero
    // number ends here without a question.
    if (n < 1 || static_cast<std::size_t>(n) > all.size()) co_return false;
    const EFTAccountRecord rec = all[static_cast<std::size_t>(n - 1)];
    const std::string question = "You want to remove " + Trim(rec.AccountName) + " from the EFT List?";
    const std::string questionTitle = "Delete ETF Record No. " + std::to_string(n) + "?";
    // The second button, No, is the default, so a stray Enter keeps the account.
    const Reply remove = co_await Say(question, questionTitle, MsgButtons::YesNo, MsgIcon::None, 2);
    if (remove != Reply::Yes) co_return false;
    co_await BusyOn();
    const std::string date = FormatDate(s.pf.clock.today(), "mm-dd-yyyy");
    NoteRemovedEFTAccount(s, rec, date);
    // Record n sits at index n - 1. The records after it move up by one: when 3 of 5 is removed, 4
    // becomes 3. Record numbers from an earlier listing must not be used after this.
    all.erase(all.begin() + (n - 1));
    const bool ok = RewriteEFTAccounts(s, all);
    co_await BusyOff();
    if (!ok) {
        const std::string text = JoinLines(
            {"Quillastep could not rewrite", PathText(EFTAccountFilePath(s)) + ".", "", "The EFT Account was not removed."});
        co_await Say(text, "EFT Entry Problem", MsgButtons::OK, MsgIcon::Error);
        co_return false;
    }
    co_await ask::ShowOperationCompleted(s);
    co_return true;
}

}  // namespace quill
