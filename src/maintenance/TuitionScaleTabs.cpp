/*
 * Checks, saves, deletes and prints two tables of tuition rates, of which a school is meant to use
 * only one. Texts pass through the Leave functions as boxes are left, then through the Save
 * functions, which write 14 amounts to a file, read them back into rs.TuitionScaleRates, refresh
 * the boxes and end the program. Saving and reading share the order of those 14 amounts, so it
 * must change in both or not at all. The printouts differ in their source: scale 1 uses the rates
 * in memory, scale 2 the texts handed in.
 */
#include "maintenance/TuitionScaleTabs.h"

#include "books/TuitionScales.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

std::filesystem::path Scale1File(const RunState& rs) { return TuitionScaleFile(rs.LocationFolder, 1); }
std::filesystem::path Scale2File(const RunState& rs) { return TuitionScaleFile(rs.LocationFolder, 2); }

std::string N(int n) { return std::to_string(n); }

// A box's value as a number: what the amount reads as, 0 for an empty or unreadable box.
Money BoxValue(const std::string& text) { return Money::parse(text).value_or(Money{}); }

void Warn(RunState& rs, const std::string& text) {
    rs.Answer = rs.ui().message(text, MsgButtons::OK, MsgIcon::Warning, "Tuition Scale Problem");
}

// Here "other" is the scale that already holds rates, not the one being typed into.
void RefuseBothScales(RunState& rs, int other) {
    rs.ui().beep();
    const std::string o = N(other);
    rs.Answer = rs.ui().message(
        JoinLines({"You already have entries in the Tuition Scale " + o +
                       " Configuration.  You can NOT configure Quillastep for both scales - only one.",
                   "", "Before making any entries in this scale, you must delete all entries in Tuition Scale " + o + "."}),
        MsgButtons::OK, MsgIcon::Error, "Tuition Scale problem");
}

void ShowSaved(RunState& rs) {
    rs.Answer = rs.ui().message(JoinLines({"The displayed values have been saved.", "",
                                           "Quillastep will now shut down so that it can configure tuition values.",
                                           "Please run Quillastep again and make certain that the new tuition values are displayed."}),
                                MsgButtons::OK, MsgIcon::None, "Done");
}

// Stops at the first box that fails, so the user sees one message however many are wrong. Empty
// and unreadable boxes count as 0 through BoxValue and are refused like negative amounts.
bool AllAboveZero(RunState& rs, const std::vector<const std::string*>& boxes) {
    for (const std::string* b : boxes) {
        if (BoxValue(*b) > Money{}) continue;
        rs.ui().beep();
        rs.Answer = rs.ui().message("You must enter a value greater than 0 in each of the text boxes", MsgButtons::OK,
                                    MsgIcon::Error, "Tuition Configuration Entry Problem");
        return false;
    }
    return true;
}

bool WriteFailed(RunState& rs, const std::filesystem::path& file) {
    (void)file;
    ShowSystemError(rs, 75, "Path/File access error");
    return false;
}

bool PrinterReady(RunState& rs, int scale) {
    rs.Answer = rs.ui().message("Make certain that your printer is ON and ready.", MsgButtons::OKCancel, MsgIcon::None,
                                "Print Tuition Scale " + N(scale));
    return rs.Answer != AnsCancel;
}

// Sets the font again after the page header so the rows start in Courier New whatever the header
// left behind; the columns are made of spaces and line up only in a fixed-width font.
void StartScalePrint(RunState& rs, int scale) {
    Printer& p = rs.pf.printer;
    p.setFontName("Courier New");
    p.setFontSize(rs.DefaultFontSize);
    rs.ReportTitle = "Tuition Scale " + N(scale);
    PrintPageHeader(rs, rs.ReportTitle);
    p.setFontName("Courier New");
    p.setFontSize(rs.DefaultFontSize);
    rs.PrintColumn = 1;
}

std::string Currency(Money m) { return FormatMoney(m, "Currency"); }

// One row of a scale 1 printout: the count, its word, the rate and the total.
std::string Scale1Row(int n, const char* word, Money rate) {
    // The words passed in are each 10 characters wide, which keeps the rates in one column. A rate
    // of 40.00 at 3 classes gives a total of 120.00; when checkedTimes gives no result the total
    // prints as 0.
    return std::string(16, ' ') + RightAlign(N(n), 2) + word + std::string(14, ' ') + RightAlign(Currency(rate), 7) +
           std::string(14, ' ') + RightAlign(Currency(rate.checkedTimes(n).value_or(Money{})), 9);
}

}  // namespace

std::string ScaleBoxText(Money m) { return FormatMoney(m, "###0.00"); }

// The index is the number of classes, so the family rates start at 2. Entries below the first rate
// are left as the caller had them.
void Scale1Boxes(const TuitionRates& rates, StudentBoxes& students, FamilyBoxes& families) {
    for (std::size_t i = 1; i <= 7; ++i) students[i] = ScaleBoxText(rates.StudentClassRates[i]);
    for (std::size_t k = 2; k <= 8; ++k) families[k] = ScaleBoxText(rates.FamilyClassRates[k]);
}

HalfHourBoxes Scale2Boxes(const TuitionRates& rates) {
    HalfHourBoxes out{};
    for (std::size_t j = 1; j <= 14; ++j) out[j] = ScaleBoxText(rates.HalfHourRates[j]);
    return out;
}

void ReadScale1(RunState& rs) {
    const auto v = ReadScaleFile(Scale1File(rs));
    for (std::size_t i = 1; i <= 7; ++i) rs.TuitionScaleRates.StudentClassRates[i] = v[i - 1];
    // The file holds students 1..7 at places 0..6, then families 2..8 at 7..13: k = 2 takes v[7]
    // and k = 8 takes v[13].
    for (std::size_t k = 2; k <= 8; ++k) rs.TuitionScaleRates.FamilyClassRates[k] = v[k + 5];
}

void ReadScale2(RunState& rs) {
    const auto v = ReadScaleFile(Scale2File(rs));
    for (std::size_t j = 1; j <= 14; ++j) rs.TuitionScaleRates.HalfHourRates[j] = v[j - 1];
}

std::string CheckedScaleText(RunState& rs, const std::string& text) {
    if (text.empty()) return text;
    auto bad = [&] {
        rs.ui().beep();
        return std::string("0.00");
    };
    // Codes 44 to 57 are the comma, minus, point, slash and digits, so a space or "$" is refused
    // here.
    for (unsigned char c : text)
        if (c < 44 || c > 57) return bad();
    // A date-like text ("1/2") is not an amount.
    if (text.find('/') != std::string::npos) return bad();
    const auto m = Money::parse(text);
    if (!m) return bad();
    // A negative amount that parses is kept at this point; AllAboveZero turns it down at Save.
    return ScaleBoxText(*m);
}

BoxLeft LeaveStudentBox(RunState& rs, int i, const StudentBoxes& boxes) {
    const std::string& text = boxes[static_cast<std::size_t>(i)];
    // Only a value above 0 is refused, so the user can pass through zero boxes of this scale while
    // the other is in use. The test runs on the text as typed, before any formatting.
    if (rs.TuitionScaleRates.scale2On() && Val(text) > 0) {
        RefuseBothScales(rs, 2);
        return {"", true};
    }
    // Box 1 has nothing before it to compare with. With 45.00 in box 1, typing 80 in box 2 brings
    // the question, while an equal or lower rate doesn't. This only warns: the amount stays in the
    // box.
    if (i >= 2 && Val(boxes[static_cast<std::size_t>(i - 1)]) < Val(text)) {
        const std::string n = N(i), p = N(i - 1);
        Warn(rs, JoinLines({"Are you certain that the value you entered in Student Text Box " + n + " is correct?", "",
                            "It is greater than the value in the previous Text Box.  That means that when a student takes " +
                                n + " classes, the cost per class is greater than if the student were taking only " + p +
                                " Classes.  That doesn't seem right.",
                            "", "It appears that maybe you have entered the total tuition for taking " + n + " classes.", "",
                            "You are supposed to enter the COST PER CLASS when taking " + n +
                                " classes, not the total tuition for the student's " + n + " classes."}));
    }
    return {CheckedScaleText(rs, text), false};
}

BoxLeft LeaveFamilyBox(RunState& rs, int k, const FamilyBoxes& boxes) {
    // Formatted before the comparison, so a refused entry is compared as "0.00" and not as typed.
    BoxLeft out{CheckedScaleText(rs, boxes[static_cast<std::size_t>(k)]), false};
    if (k >= 3 && Val(boxes[static_cast<std::size_t>(k - 1)]) < Val(out.text)) {
        // The first family box is for 2 classes, so the box for k classes is number k - 1 on the
        // screen: 3 classes are Family Text Box 2.
        const std::string m = N(k - 1), n = N(k), p = N(k - 1);
        Warn(rs, JoinLines({"Are you certain that the value you entered in Family Text Box " + m + " is correct?", "",
                            "It is greater than the value in the previous Text Box.  That means that when a family registers for " +
                                n + " classes, the cost per class is greater than if the family were taking only " + p +
                                " Classes.  That doesn't seem right.",
                            "", "It appears that maybe you have entered the total tuition for taking " + n + " classes.", "",
                            "You are supposed to enter the COST PER CLASS when taking " + n +
                                " classes, not the total tuition for the family's " + n + " classes."}));
    }
    return out;
}

BoxLeft LeaveHalfHourBox(RunState& rs, int, const std::string& text) {
    if (rs.TuitionScaleRates.scale1On() && Val(text) > 0) {
        RefuseBothScales(rs, 1);
        return {"", true};
    }
    return {CheckedScaleText(rs, text), false};
}

bool SaveScale1(RunState& rs, StudentBoxes& students, FamilyBoxes& families) {
    // These pointers lead into the caller's arrays and are last used before Scale1Boxes overwrites
    // the texts. Their order, students 1..7 and then families 2..8, is the order ReadScale1
    // expects in the file.
    std::vector<const std::string*> all;
    for (std::size_t i = 1; i <= 7; ++i) all.push_back(&students[i]);
    for (std::size_t k = 2; k <= 8; ++k) all.push_back(&families[k]);
    if (!AllAboveZero(rs, all)) return false;
    std::array<Money, 14> values{};
    for (std::size_t i = 0; i < 14; ++i) values[i] = BoxValue(*all[i]);
    const auto file = Scale1File(rs);
    // A failed write leaves here with the boxes and the rates in memory unchanged, and the program
    // goes on.
    if (!WriteScaleFile(file, values)) return WriteFailed(rs, file);
    ReadScale1(rs);
    Scale1Boxes(rs.TuitionScaleRates, students, families);
    ShowSaved(rs);
    EndProgram(rs);
    return true;
}

bool SaveScale2(RunState& rs, HalfHourBoxes& boxes) {
    std::vector<const std::string*> all;
    for (std::size_t j = 1; j <= 14; ++j) all.push_back(&boxes[j]);
    if (!AllAboveZero(rs, all)) return false;
    std::array<Money, 14> values{};
    // Box 1 goes to place 0 and box 14 to place 13, as ReadScale2 takes them back.
    for (std::size_t j = 0; j < 14; ++j) values[j] = BoxValue(*all[j]);
    const auto file = Scale2File(rs);
    if (!WriteScaleFile(file, values)) return WriteFailed(rs, file);
    ReadScale2(rs);
    boxes = Scale2Boxes(rs.TuitionScaleRates);
    ShowSaved(rs);
    EndProgram(rs);
    return true;
}

bool DeleteScale1(RunState& rs) {
    rs.ui().beep();
    rs.Answer = rs.ui().message("About to delete all values in your Tuition Scale 1 data file.", MsgButtons::YesNo,
                                MsgIcon::Warning, "Delete Tuition Scale 1 Data");
    if (rs.Answer != AnsYes) return false;
    const auto file = Scale1File(rs);
    // The empty braces stand for 14 zero amounts. The rates in memory are cleared only once this
    // write has worked, so a failure doesn't empty them while the file may still hold values.
    if (!WriteScaleFile(file, {})) return WriteFailed(rs, file);
    rs.TuitionScaleRates.StudentClassRates = {};
    rs.TuitionScaleRates.FamilyClassRates = {};
    return true;
}

bool DeleteScale2(RunState& rs) {
    rs.ui().beep();
    rs.Answer = rs.ui().message("About to delete all values in your Tuition Scale 2 data file.", MsgButtons::YesNo,
                                MsgIcon::None, "Delete Tuition Scale 2 Data");
    if (rs.Answer != AnsYes) return false;
    const auto file = Scale2File(rs);
    if (!WriteScaleFile(file, {})) return WriteFailed(rs, file);
    // Deleting doesn't end the program as saving does, so the rates in memory are cleared here to
    // match the file.
    rs.TuitionScaleRates.HalfHourRates = {};
    return true;
}

bool PrintScale1(RunState& rs) {
    if (!PrinterReady(rs, 1)) return false;
    StartScalePrint(rs, 1);
    Printer& p = rs.pf.printer;
    // Rates typed but not saved don't appear, since the boxes aren't consulted.
    const TuitionRates& r = rs.TuitionScaleRates;
    PrintBoldLine(rs, std::string(15, ' ') + "Student Is In" + std::string(10, ' ') + "Cost per Class" +
                          std::string(10, ' ') + "Total Tuition");
    for (int n = 1; n <= 7; ++n)
        p.print(Scale1Row(n, n == 1 ? " Class    " : n < 7 ? " Classes  " : "+Classes  ",
                          r.StudentClassRates[static_cast<std::size_t>(n)]));
    p.print("");
    PrintBoldLine(rs, std::string(15, ' ') + "Family Takes " + std::string(10, ' ') + "Cost per Class" +
                          std::string(10, ' ') + "Total Tuition");
    for (int k = 2; k <= 8; ++k)
        p.print(Scale1Row(k, k < 8 ? " Classes  " : "+Classes  ", r.FamilyClassRates[static_cast<std::size_t>(k)]));
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
    return true;
}

bool PrintScale2(RunState& rs, const HalfHourBoxes& boxes) {
    // The index is the number of half hours: 5 is 2.5 hours or 150 minutes. \xBD is the one-half
    // sign in Windows-1252.
    static const char* const labels[25] = {
        "",
        " \xBD    (30 min)", " 1    (60 min)", "1.5   (90 min)", " 2   (120 min)", "2.5  (150 min)", " 3   (180 min)",
        "3.5  (210 min)",   " 4   (240 min)", "4.5  (270 min)", " 5   (300 min)", "5.5  (330 min)", " 6   (360 min)",
        "6.5  (390 min)",   "7+   (420 min)", "7.5  (450 min)", " 8   (480 min)", "8.5  (510 min)", " 9   (540 min)",
        "9.5  (570 min)",   "10   (600 min)", "10.5 (630 min)", "11   (660 min)", "11.5 (690 min)", "12   (720 min)",
    };
    if (!PrinterReady(rs, 2)) return false;
    Printer& p = rs.pf.printer;
    p.setFontName("Courier New");
    p.setFontSize(11);
    rs.ReportTitle = "Tuition Scale 2";
    PrintPageHeader(rs, rs.ReportTitle);
    p.setFontName("Courier New");
    p.setFontSize(rs.DefaultFontSize);
    rs.PrintColumn = 1;
    PrintBoldLine(rs, std::string(14, ' ') + "Number of Hours" + std::string(10, ' ') + "Cost per \xBD Hour" +
                          std::string(10, ' ') + "Total Tuition");
    p.setFontSize(11);
    for (int h = 1; h <= 24; ++h) {
        // Half hours above 14 share the last box, the rate for 7 hours and more. With 12.00 in box
        // 14, the 10 hour row (h = 20) prints a total of 240.00.
        const std::string& text = boxes[static_cast<std::size_t>(std::min(h, 14))];
        // The box as it stands: an empty box prints an empty rate and a total of 0.
        const auto rate = Money::parse(text);
        // Text that can't be read as an amount is printed as typed, with a total of 0.
        const std::string shown = rate ? Currency(*rate) : text;
        const Money total = rate ? rate->checkedTimes(h).value_or(Money{}) : Money{};
        p.print(std::string(15, ' ') + labels[h] + std::string(13, ' ') + RightAlign(shown, 7) + std::string(16, ' ') +
                RightAlign(Currency(total), 9));
    }
    p.print("");
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
    return true;
}

TuitionScaleHooks& ScaleHooks(RunState& rs) { return rs.part<TuitionScaleHooks>(); }

}  // namespace quill
