/*
 * Keeps the state of the accounts receivable window, builds the fixed-column lines of its lists
 * and starts the job chosen from its menus. A master or class job first stores its mode in ARState
 * and raises the category frame, for class jobs after a class list; ok() then reads the mode, the
 * ticks and the selected rows and calls the matching routine. The heading and line writers share
 * column positions with AccountOfDisplayLine(), through which openLine() gets from a shown row
 * back to its account, so widths have to change together. AddChecked() queues overflows and
 * SayARDataProblems() shows them later, because a message box has to be awaited and the adding is
 * done in a plain function.
 */
#include "statements/ARWindow.h"
#include "statements/EMailStatementRuns.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "statements/ARLabels.h"
#include "statements/ARLists.h"
#include "statements/CreditBalances.h"

namespace quill {

// The ARState part of this run; the window, the list jobs and the data-problem queue all work on
// it through this reference.
ARState& ARJobs(RunState& rs) { return rs.part<ARState>(); }
ARWindowHooks& ARHooks(RunState& rs) { return rs.part<ARWindowHooks>(); }

// Puts the job state back to "no job": mode, title, class and account kind, and also the print
// column and the e-mail run, which live outside ARState. The ticked categories and any queued data
// problems are left as they are.
void ResetARWindow(RunState& rs) {
    ARState& a = ARJobs(rs);
    a.ARMode.clear();
    a.ARTitle.clear();
    a.SelectedClass = 0;
    a.AccountKind.clear();
    rs.PrintColumn = 0;
    ResetEMailStatementRun(rs);
}

// Fills slots 1 to 20 of the category arrays from the income category labels and clears the ticks;
// slot 0 is not used, so an index is the category number itself. The caption is the first 13
// characters of a label and the short name the 9 characters from position 3.
void LoadCategoryBoxes(RunState& rs) {
    ARState& a = ARJobs(rs);
    const IncomeCategories cats = IncomeCategories::read(rs.LocationFolder);
    for (int k = 1; k <= 20; ++k) {
        const std::string& line = cats.Labels[static_cast<std::size_t>(k)];
        a.CategoryCaptions[static_cast<std::size_t>(k)] = line.substr(0, std::min<std::size_t>(13, line.size()));
        // The length test is needed because substr throws when its start lies beyond the end of a
        // short label.
        const std::string shortName = line.size() > 3 ? line.substr(3, 9) : std::string();
        a.CategoryShortNames[static_cast<std::size_t>(k)] = shortName;
        // A short name beginning with "--" marks a category that tickAll() passes over. An empty
        // short name still counts as enabled.
        a.CategoryEnabled[static_cast<std::size_t>(k)] = shortName.rfind("--", 0) != 0;
        a.CategoryKinds[static_cast<std::size_t>(k)] = cats.Kinds[static_cast<std::size_t>(k)];
    }
    a.Ticked.fill(false);
}

bool AnyCategoryTicked(const ARState& a) {
    for (int k = 1; k <= 20; ++k)
        if (a.Ticked[static_cast<std::size_t>(k)]) return true;
    return false;
}

// Each number gets a blank in front, so categories 1 and 3 give " 1 3" and no ticks give an empty
// string.
std::string TickedCategoryNumbers(const ARState& a) {
    std::string s;
    for (int k = 1; k <= 20; ++k)
        if (a.Ticked[static_cast<std::size_t>(k)]) s += " " + std::to_string(k);
    return s;
}

// ---- the line formats ----------------------------------------------------------------------

namespace {
// "#,##0.00" of an amount rounded to cents (halves away from zero), as FormatMoney writes it,
// without parsing the pattern for every amount of a long list.
std::string Grouped(Money m) {
    std::int64_t raw = m.raw();
    const bool negative = raw < 0;
    // |raw| rounded to cents; the most negative amount is left to the general formatter.
    if (raw == INT64_MIN) return FormatMoney(m, "#,##0.00");
    // The sign is set aside and the rest works on the magnitude, so negative amounts round the
    // same way as positive ones.
    std::uint64_t a = static_cast<std::uint64_t>(negative ? -raw : raw);
    // Raw amounts count ten-thousandths, so adding 50 before dividing by 100 rounds to whole
    // cents: 12345650 becomes 123457 cents, written 1,234.57.
    a = (a + 50) / 100;
    // Returning before the sign is written keeps a tiny negative amount from showing as "-0.00":
    // raw -49 gives "0.00".
    if (a == 0) return "0.00";
    const std::uint64_t whole = a / 100, cents = a % 100;
    std::string digits = std::to_string(whole);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 4);
    if (negative) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: for 1234567 that
        // is before indexes 1 and 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
    return out;
}
}  // namespace

std::string ARAmount(Money m) { return Grouped(m); }
std::string ARAmount8(Money m) { return RightAlign(ARAmount(m), 8); }
// A negative amount loses its minus and is put in parentheses, so -125.00 becomes ($125.00).
std::string ARCurrency(Money m) {
    std::string g = Grouped(m);
    if (g[0] == '-') return "($" + g.substr(1) + ")";
    return "$" + g;
}
std::string ARCurrency9(Money m) { return RightAlign(ARCurrency(m), 9); }

// Writes the same text as Grouped() straight into the caller's buffer, right-aligned in `width`,
// and returns the position after the last character. No terminating zero is written. An amount
// longer than `width` is written in full, so the buffer must have room for the longest amount, not
// just for the column.
char* PutARAmount(char* at, Money m, std::size_t width) {
    std::int64_t raw = m.raw();
    char buf[40];
    char* end = buf + sizeof buf;
    char* p = end;
    // Negating INT64_MIN would overflow, so this one value is formatted as a string by Grouped()
    // and copied to the end of the buffer.
    if (raw == INT64_MIN) {
        const std::string g = Grouped(m);
        p = end - g.size();
        std::memcpy(p, g.data(), g.size());
    } else {
        const bool negative = raw < 0;
        std::uint64_t a = static_cast<std::uint64_t>(negative ? -raw : raw);
        a = (a + 50) / 100;
        // Written from the right: cents, the point, the whole part in groups of three, the sign.
        std::uint64_t whole = a / 100;
        const unsigned cents = static_cast<unsigned>(a % 100);
        *--p = static_cast<char>('0' + cents % 10);
        *--p = static_cast<char>('0' + cents / 10);
        *--p = '.';
        // Counts the whole-part digits written so far, so a comma is put down just before the
        // fourth, seventh and so on from the right. The loop runs at least once, which gives five
        // cents its leading zero: 0.05.
        int digits = 0;
        do {
            if (digits > 0 && digits % 3 == 0) *--p = ',';
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
            ++digits;
        } while (whole != 0);
        // `a` is the rounded amount, so a negative one that rounds to zero gets no minus, as in
        // Grouped().
        if (negative && a != 0) *--p = '-';
    }
    const std::size_t len = static_cast<std::size_t>(end - p);
    if (len < width) {
        std::memset(at, ' ', width - len);
        at += width - len;
    }
    std::memcpy(at, p, len);
    return at + len;
}

// The local buffer has space for 64 columns, so a larger width is split: for 100, 36 blanks go
// straight to `out` and PutARAmount() aligns the amount in the other 64.
void AppendARAmount(std::string& out, Money m, std::size_t width) {
    char buf[ARAmountRoom + 64];
    const std::size_t w = std::min<std::size_t>(width, 64);
    out.append(width - w, ' ');
    out.append(buf, static_cast<std::size_t>(PutARAmount(buf, m, w) - buf));
}

std::string CategoryTextEntry(int category, Money m) { return std::to_string(category) + " " + ARAmount(m) + "; "; }

namespace {
// `text` cut or padded with blanks to `width`, added to `out`.
void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
    // Taking the smaller length also keeps `width - n` from wrapping round to a huge unsigned
    // count when the text is longer than the column.
    const std::size_t n = std::min(text.size(), width);
    out.append(text.data(), n);
    out.append(width - n, ' ');
}
// The decimal digits of n written ending at `end`; where they begin.
char* DigitsBefore(char* end, unsigned n) {
    do {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return end;
}
}  // namespace

// For a number from 0 to 99999 the head is exactly 29 characters: the name in 0 to 19, the kind at
// 21, the dash at 22, the digits at 23 to 27 and a closing blank. Student 42 reads "S-00042" after
// the name. AccountOfDisplayLine() relies on these positions.
void AppendARDisplayLineHead(std::string& out, std::string_view name, char kind, int number) {
    AppendPadded(out, name, 20);
    out += ' ';
    out += kind;
    out += '-';
    // The number in 5 digits with leading zeros, a minus before a negative one.
    char buf[16];
    char* end = buf + sizeof buf;
    const char* p = DigitsBefore(end, number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number));
    const std::size_t len = static_cast<std::size_t>(end - p);
    if (number < 0) out += '-';
    if (len < 5) out.append(5 - len, '0');
    out.append(p, len);
    out += ' ';
}

std::string ARDisplayLine(std::string_view name, char kind, int number, std::string_view text) {
    std::string out;
    out.reserve(29 + text.size());
    AppendARDisplayLineHead(out, name, kind, number);
    out.append(text.data(), text.size());
    return out;
}

namespace {
// Writes exactly `width` characters, cut or padded, and no terminating zero, so the result can be
// used only with the returned end position.
char* PutPadded(char* at, std::string_view text, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    std::memcpy(at, text.data(), n);
    std::memset(at + n, ' ', width - n);
    return at + width;
}
// The number right-aligned in `width` (a longer one takes more room).
char* PutRightNumber(char* at, int n, std::size_t width) {
    char buf[16];
    char* end = buf + sizeof buf;
    char* p = DigitsBefore(end, n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n));
    // Here the minus stands directly before the digits and counts towards the width: -12 in 5
    // columns gives two blanks and "-12". The display line uses leading zeros instead.
    if (n < 0) *--p = '-';
    const std::size_t len = static_cast<std::size_t>(end - p);
    if (len < width) {
        std::memset(at, ' ', width - len);
        at += width - len;
    }
    std::memcpy(at, p, len);
    return at + len;
}
}  // namespace

// The columns of 5, 22, 4, 12 and 12 with four blanks between them make 59 characters. A number
// longer than 5 characters pushes the rest to the right, by up to 6 for a full-length negative
// int, and the caller's buffer must allow for that.
char* PutStudentHeading(char* at, const StudentRecord& st) {
    at = PutRightNumber(at, st.Number, 5);
    *at++ = ' ';
    at = PutPadded(at, st.Name, 22);
    *at++ = ' ';
    at = PutPadded(at, st.StudentCodes, 4);
    *at++ = ' ';
    at = PutPadded(at, st.Phone1, 12);
    *at++ = ' ';
    return PutPadded(at, st.Phone2, 12);
}

// Also 59 characters: a family has no codes column, and its name takes 27, the same as a student's
// name, blank and codes together. The phones therefore line up in a mixed list.
char* PutFamilyHeading(char* at, const FamilyRecord& f) {
    at = PutRightNumber(at, f.Number, 5);
    *at++ = ' ';
    at = PutPadded(at, f.Name, 27);
    *at++ = ' ';
    at = PutPadded(at, f.Phone1, 12);
    *at++ = ' ';
    return PutPadded(at, f.Phone2, 12);
}

void AppendStudentHeading(std::string& out, const StudentRecord& st) {
    char buf[HeadingRoom];
    out.append(buf, static_cast<std::size_t>(PutStudentHeading(buf, st) - buf));
}

void AppendFamilyHeading(std::string& out, const FamilyRecord& f) {
    char buf[HeadingRoom];
    out.append(buf, static_cast<std::size_t>(PutFamilyHeading(buf, f) - buf));
}

std::string StudentHeading(const StudentRecord& st) {
    std::string out;
    out.reserve(64);
    AppendStudentHeading(out, st);
    return out;
}

std::string FamilyHeading(const FamilyRecord& f) {
    std::string out;
    out.reserve(64);
    AppendFamilyHeading(out, f);
    return out;
}

// The 59-character heading and one blank put the category name at column 60, where
// NextCategoryLine() and AccountTotalLine() start theirs after 60 blanks. Changing a heading width
// means changing those two as well.
std::string FirstCategoryLine(const std::string& heading, const std::string& shortName, Money m) {
    return heading + " " + PadField(shortName, 9) + " " + ARAmount8(m);
}

std::string NextCategoryLine(const std::string& shortName, Money m) {
    return std::string(60, ' ') + PadField(shortName, 9) + " " + ARAmount8(m);
}

// The word is padded to the 9 columns of a category name, so the sum falls under the amounts.
std::string AccountTotalLine(Money sum) { return std::string(60, ' ') + "    Total" + " " + ARAmount8(sum); }

// Finds the account of a shown line from its fixed positions alone; a line that is too short or
// has another letter at the kind position gives a default ARLineAccount.
ARLineAccount AccountOfDisplayLine(std::string_view line) {
    ARLineAccount a;
    // 28 characters reach through the last number digit at position 27, so both the index and the
    // substring below stay inside the line.
    if (line.size() < 28) return a;
    const char kind = line[21];
    if (kind != 'S' && kind != 'F') return a;
    a.kind = kind;
    a.number = static_cast<int>(Val(line.substr(23, 5)));
    return a;
}

// ---- shared steps --------------------------------------------------------------------------

void NoteARDataProblem(RunState& rs, std::string_view accountName, bool beepFirst) {
    ARJobs(rs).DataProblems.emplace_back(std::string(accountName), beepFirst);
}

// The strings are taken by value because this is a coroutine: `title` is still needed after the
// wait for the beep, when a caller's temporary could be gone.
Dialogue<> SayListFileNotWritten(RunState& rs, std::string fileName, std::string after, std::string title) {
    const std::string text = "Quillastep could not write the file " + fileName + " in the " + rs.ActiveYear +
                             ", Studio " + std::to_string(rs.ActiveLocation) + " folder." + after;
    co_await Beep();
    co_await Ask(text, MsgButtons::OK, MsgIcon::Error, title);
}

Dialogue<> SayARDataProblems(RunState& rs) {
    // The queue is taken over and emptied before the first wait, so a problem noted while a box is
    // open goes into the fresh queue for the next call instead of changing the list being walked.
    auto problems = std::move(ARJobs(rs).DataProblems);
    ARJobs(rs).DataProblems.clear();
    for (const auto& [accountName, beepFirst] : problems) {
        const std::string name = Trim(accountName);
        if (beepFirst) co_await Beep();
        const std::string text =
            JoinLines({"Quillastep has detected what appears to be a serious data corruption problem.",
                       "It appears to be in the " + name + " account.", "",
                       "You should try to examine this account ledger to determine where the problem is.",
                       "It is probably a corrupt charge or payment amount.", "",
                       "If you can not fix it, you may have to delete the account."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Serious Data Problem Detected");
    }
}

// On overflow `sum` keeps its old value, the problem is queued under the account's name and the
// result is false; the amount is then missing from the sum, and the caller decides whether to go
// on.
bool AddChecked(RunState& rs, Money& sum, Money m, std::string_view accountName, bool beepFirst) {
    const auto r = sum.checkedAdd(m);
    if (!r) {
        NoteARDataProblem(rs, accountName, beepFirst);
        return false;
    }
    sum = *r;
    return true;
}

// The bold setting is restored at the end, so a break in the middle of an account does not change
// how its remaining lines print.
void ARListNewPage(RunState& rs) {
    Printer& p = rs.pf.printer;
    const bool wasBold = p.bold();
    p.newPage();
    // Bold has to be on before the heading is measured, otherwise the centring would use the width
    // of the normal face.
    p.setBold(true);
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    // The page number is read after newPage(), so it is the number of the page now starting.
    const std::string head = rs.ReportTitle + " - Page " + std::to_string(p.page());
    p.setCurrentX((p.scaleWidth() - p.textWidth(head)) / 2);
    p.print(head);
    p.print("");
    p.setBold(wasBold);
}

double RoomLeft(RunState& rs) { return rs.pf.printer.scaleHeight() - rs.pf.printer.currentY(); }

// Starts a new page when fewer than `lineHeights` lines fit into `roomBefore`, as measured by the
// caller. Room for exactly that many is enough: with a text height of 200 and 3 lines, 600 stays
// and 599 breaks.
void ARPageBreakTest(RunState& rs, double roomBefore, int lineHeights) {
    if (roomBefore < lineHeights * rs.pf.printer.textHeight()) ARListNewPage(rs);
}

// ---- texts ---------------------------------------------------------------------------------

namespace ARTexts {

std::string NoCategoryTicked() {
    return JoinLines({"When printing/E-Mailing statements or printing", "an AR list, you must select at least one",
                      "category for QSW to check balances.", "Otherwise, it will not know what balance",
                      "or balances it should look for."});
}

// The file name is written out in this text, so changing MasterARFileName means changing it here
// too.
std::string MasterFileQuestion(const std::string& year, int location) {
    return JoinLines({"This operation will create a Master AR Text File similar to a Master AR Printout.", "",
                      "It will be placed in the " + year + ", Studio " + std::to_string(location) +
                          " folder.  The Filename will be [MasterARList.txt].",
                      "", "You can find and view it with the Quillastep Browse Operation.",
                      "Go to Lists, Other Lists, then Browse.", "",
                      "You can import the file into a word processing program - Notepad, for example.",
                      "If you use Courier New as the font in your word processing program, the format",
                      "will be exactly like the printout of that list.", "",
                      "Or, you could E-Mail the file as an attachment.", "", "Is this what you want to do?"});
}

std::string ClassFileQuestion(const std::string& year, int location) {
    return JoinLines({"This operation will create an AR Text File for any class or classes you select.",
                      "The list(s) will be similar to a Class AR printout.", "",
                      "The file(s) will be placed in the " + year + ", Studio " + std::to_string(location) + " folder.",
                      "", "You can find and view them with the Quillastep Browse Operation.",
                      "Go to Lists, Other Lists, then Browse.", "",
                      "You can import the file into a word processing program - Notepad, for example.",
                      "If you use Courier New as the font in your word processing program, the format",
                      "will be exactly like the printout of that list.", "",
                      "Or, you could E-Mail the file as an attachment.", "", "Is this what you want to do?"});
}

}  // namespace ARTexts

// ---- the window's work ---------------------------------------------------------------------

ARWindowRun::ARWindowRun(RunState& rs) : rs_(rs) {}

ARState& ARWindowRun::state() { return ARJobs(rs_); }

void ARWindowRun::load() {
    LoadCategoryBoxes(rs_);
    v_.frameVisible = false;
    v_.frameEnabled = false;
}

// Shows the frame as PanelMode says: 0 hides it, 1 shows it enabled, other values show it
// disabled. Callers therefore set PanelMode first, and change `frameEnabled` only afterwards,
// since this call overwrites it. It also empties the shown list.
void ARWindowRun::showCategoryFrame() {
    const int mode = Records(rs_).PanelMode;
    v_.frameVisible = mode != 0;
    v_.frameEnabled = mode == 1;
    v_.arTitleVisible = false;
    v_.lst1.clear();
    v_.captionColour = 0x4000;
}

// Hides what the previous job left on the window and drops its mode. The ticked categories are not
// touched.
void ARWindowRun::clearForNewJob() {
    state().ARMode.clear();
    v_.lst1.clear();
    v_.lst1Visible = false;
    v_.arTitleVisible = false;
    v_.totalVisible = false;
    v_.clickHereVisible = false;
    v_.classesVisible = false;
}

void ARWindowRun::openMasterMenu() { clearForNewJob(); }

void ARWindowRun::openClassMenu() {
    clearForNewJob();
    v_.frameEnabled = false;
}

void ARWindowRun::openGoToMenu() { v_.lst1Visible = false; }

namespace {
// Must run before showCategoryFrame(), which reads the PanelMode set here; ok() later picks the
// job by the mode.
void FrameFor(RunState& rs, const std::string& mode) {
    Records(rs).PanelMode = 1;
    ARJobs(rs).ARMode = mode;
}
}  // namespace

void ARWindowRun::masterDisplay() {
    FrameFor(rs_, "DM");
    showCategoryFrame();
    v_.frameEnabled = true;
    v_.captionColour = 0x22607;
}

void ARWindowRun::masterPrint() {
    FrameFor(rs_, "PM");
    showCategoryFrame();
    v_.frameEnabled = true;
}

// Only prepares the job: after a Yes it raises the category frame in mode "MF", and the file is
// written when ok() runs. Any other answer beeps and leaves the mode and the frame as they were.
Dialogue<> ARWindowRun::masterToFile() {
    const Reply make = co_await Ask(ARTexts::MasterFileQuestion(rs_.ActiveYear, rs_.ActiveLocation), MsgButtons::YesNo,
                                    MsgIcon::Question, "Make Master AR File");
    if (make != Reply::Yes) {
        co_await Beep();
        co_return;
    }
    co_await Ask("Select the Income Category or Categories to include in the file, then click Ok.", MsgButtons::OK,
                 MsgIcon::Information, "Make Category Selection");
    FrameFor(rs_, "MF");
    state().SelectedClass = 0;
    showCategoryFrame();
    v_.frameEnabled = true;
}

Dialogue<> ARWindowRun::creditAllCategories() { co_await CreditBalancesAllCategories(rs_, v_); }
Dialogue<> ARWindowRun::creditToFile() { co_await CreditBalanceListToFile(rs_); }
Dialogue<> ARWindowRun::creditOneCategory() { co_await CreditBalancesOneCategory(rs_, v_); }

// Sets the mode and its prompt, then fills the class list and shows it with the "click HERE"
// prompt. `classes` and `classNumbers` are filled in step, so a row index fits both.
void ARWindowRun::loadClassList(const std::string& mode) {
    Records(rs_).PanelMode = 1;
    state().ARMode = mode;
    state().SelectedClass = 0;
    if (mode == "DC") {
        v_.clickHere = "Select the Class AR List to display,\nthen click HERE.";
        v_.clickHereTip = " You Can Only Select ONE Class To Display ";
    } else if (mode == "PC") {
        v_.clickHere = "Select the Class or Classes to Print AR List(s),\nthen click HERE.";
        v_.clickHereTip = " To Select More Than One Class Press Ctrl While Clicking ";
    } else if (mode == "CL") {
        v_.clickHere = "Select the class (or classes) to print,\nthen click HERE.";
    } else if (mode == "EM") {
        v_.clickHere = "Select a class to E-Mail statements,\nthen click HERE.";
        v_.clickHereTip.clear();
    } else {
        v_.clickHere = "Select the Class or Classes for AR File(s),\nthen click HERE.";
        v_.clickHereTip = " To Select More Than One Class Press Ctrl While Clicking ";
    }
    v_.classes.clear();
    v_.classNumbers.clear();
    // The selection holds row indexes, which would point to other classes once the list is
    // rebuilt.
    selected_.clear();
    const std::vector<ClassRecord> classes = ReadAllClasses(rs_);
    rs_.ClassCount = static_cast<long>(classes.size());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        // A class's number is its position in the record file counted from 1, so it is taken
        // before any class is skipped.
        std::string line = ClassListItem(classes[i], static_cast<int>(i + 1));
        if (line.find("Deleted") != std::string::npos) continue;
        lines.push_back(std::move(line));
    }
    // Sorting compares whole lines, including the first 6 characters that are cut off below, so it
    // has to come before the cut. With other settings the file order stays.
    if (rs_.settingNumber(Setting::ClassListOrder) == 1) std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) {
        std::string item = line.size() > 6 ? line.substr(6) : std::string();
        if (item.size() > 54) item.resize(54);
        // The number is read back from the start of the item because skipped classes and sorting
        // separate row from number: with class 2 deleted and no sorting, row 1 holds class 3.
        v_.classNumbers.push_back(static_cast<int>(Val(item)));
        v_.classes.push_back(std::move(item));
    }
    v_.classesVisible = true;
    v_.clickHereVisible = true;
}

void ARWindowRun::classDisplay() { loadClassList("DC"); }
void ARWindowRun::classPrint() { loadClassList("PC"); }

Dialogue<> ARWindowRun::classToFile() {
    const Reply make = co_await Ask(ARTexts::ClassFileQuestion(rs_.ActiveYear, rs_.ActiveLocation), MsgButtons::YesNo,
                                    MsgIcon::Question, "Make Class AR File");
    if (make != Reply::Yes) {
        co_await Beep();
        co_return;
    }
    loadClassList("FL");
}

// The second step of a class job: the class choice ends and the category frame takes over. It is
// enabled again at the end because showCategoryFrame() sets it from PanelMode.
void ARWindowRun::clickHereClicked() {
    v_.classesVisible = false;
    v_.clickHereVisible = false;
    v_.frameVisible = true;
    v_.frameEnabled = true;
    showCategoryFrame();
    v_.frameEnabled = true;
}

void ARWindowRun::tick(int category, bool on) {
    // Categories index the array directly, so anything outside 1 to 20 is ignored before the cast
    // to an unsigned index.
    if (category < 1 || category > 20) return;
    state().Ticked[static_cast<std::size_t>(category)] = on;
}

// Categories that are not enabled keep their tick as it is, both when setting and when clearing.
void ARWindowRun::tickAll(bool on) {
    for (int k = 1; k <= 20; ++k)
        if (state().CategoryEnabled[static_cast<std::size_t>(k)]) state().Ticked[static_cast<std::size_t>(k)] = on;
}

// PanelMode 0 makes showCategoryFrame() hide the frame; the mode in ARState stays until another
// job or a reset changes it.
void ARWindowRun::cancelFrame() {
    Records(rs_).PanelMode = 0;
    showCategoryFrame();
}


// Runs the job named by ARMode. With nothing ticked it shows a message and leaves the frame up, so
// the user can tick a category and try again.
Dialogue<> ARWindowRun::ok() {
    ARState& a = state();
    if (!AnyCategoryTicked(a)) {
        co_await ask::ShowEntryProblem(ARTexts::NoCategoryTicked());
        co_return;
    }
    // The statement jobs ("EM", "eM", "AS", ...) belong to the statement runs.
    v_.frameVisible = false;
    a.ARTitle = "Accounts Receivable";
    const std::string mode = a.ARMode;
    std::vector<int> classes;
    std::string firstItem;
    // Turns selected rows into class numbers, in selection order, and skips rows that are not in
    // the list. The first text is kept for the class display, which shows a single class.
    for (int item : selected_) {
        if (item < 0 || item >= static_cast<int>(v_.classNumbers.size())) continue;
        if (firstItem.empty()) firstItem = v_.classes[static_cast<std::size_t>(item)];
        classes.push_back(v_.classNumbers[static_cast<std::size_t>(item)]);
    }
    if (mode == "FL") {
        co_await ClassARtoFile(rs_, classes);
    } else if (mode == "MF") {
        co_await MasterARListToFile(rs_);
        v_.frameVisible = false;
    } else if (mode == "DM" || mode == "PM") {
        co_await MasterARList(rs_, v_, mode == "PM");
    } else if (mode == "DC") {
        co_await ClassARDisplay(rs_, v_, classes, firstItem);
    } else if (mode == "PC") {
        co_await ClassARPrint(rs_, classes);
    } else if ((mode == "AS" || mode == "OS" || mode == "OF" || mode == "BC" || mode == "YS" || mode == "CL" ||
                mode == "ES" || mode == "EF" || mode == "eM" || mode == "EM") &&
               statementJob) {
        // The statement runs are reached through this callback, which is not awaited; when it is
        // not set, these modes end here with nothing started.
        statementJob(mode, classes);
    }
}

// "CL" and "EM" need a class first, so they go through the class list and clickHereClicked()
// before ok(). The other modes go straight to the category frame.
void ARWindowRun::startStatementJob(const std::string& mode) {
    if (mode == "CL" || mode == "EM") {
        loadClassList(mode);
        if (mode == "EM") {
            // The category frame stands beside the class list, disabled until the choice ends.
            showCategoryFrame();
            v_.frameEnabled = false;
        }
        return;
    }
    Records(rs_).PanelMode = 1;
    state().ARMode = mode;
    showCategoryFrame();
}

Dialogue<> ARWindowRun::mailingLabels() { co_await ARMailingLabels(rs_, v_); }

// Opens the account behind a shown row: the number comes from the line text, and the records are
// then searched for it, since the row index says nothing about the record's position.
Dialogue<> ARWindowRun::openLine(int row) {
    if (row < 0 || row >= static_cast<int>(v_.lst1.size())) co_return;
    const ARLineAccount acc = AccountOfDisplayLine(v_.lst1[static_cast<std::size_t>(row)]);
    const ARWindowHooks& hooks = ARHooks(rs_);
    if (acc.kind == 'S' && acc.number > 0) {
        rs_.LookupNumber = acc.number;
        const auto& students = LoadedStudents(rs_);
        for (std::size_t k = 0; k < students.size(); ++k) {
            if (students[k].Number != acc.number) continue;
            // The hook gets the record position counted from 1. With no hook set the job counts as
            // done; a hook that returns false leads to the same "not found" message as a missing
            // student.
            if (!hooks.ShowStudent || hooks.ShowStudent(rs_, static_cast<long>(k + 1))) co_return;
            break;
        }
        co_await ask::ShowStudentNotFound(rs_);
    } else if (acc.kind == 'F' && acc.number != 0) {
        const auto& families = LoadedFamilies(rs_);
        for (std::size_t k = 0; k < families.size(); ++k) {
            if (families[k].Number != acc.number) continue;
            if (!hooks.ShowFamily || hooks.ShowFamily(rs_, static_cast<long>(k + 1))) co_return;
            break;
        }
        const std::string problem =
            JoinLines({"There is no Family " + std::to_string(acc.number) + ".", "Maybe they have been deleted?"});
        co_await ask::ShowEntryProblem(problem);
    }
}

// Works in two steps: with a list open it closes the list, clears the mode and returns false; with
// none open it resets the job state and returns true.
bool ARWindowRun::escape() {
    if (v_.lst1Visible) {
        state().ARMode.clear();
        v_.lst1.clear();
        v_.lst1Visible = false;
        v_.arTitleVisible = false;
        v_.totalVisible = false;
        return false;
    }
    ResetARWindow(rs_);
    return true;
}

}  // namespace quill
