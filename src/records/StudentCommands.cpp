/*
 * Carries out the commands of the student display: copying, printing, showing totals, finding the
 * picture and moving to the family. Values come from three places: the view holds what is on
 * screen, RecordState holds the shown student's numbers and totals, and the file holds the saved
 * record. Copying uses the view, while printing and the account commands read the file again.
 * Results pass to the rest of the program through RunState, as Answer, CallerKind and
 * LookupNumber.
 */
#include "records/StudentCommands.h"

#include "records/AccountNotes.h"

#include <system_error>

#include "books/ClassRecord.h"
#include "common/Money.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordState.h"
#include "records/StudentDisplay.h"

namespace quill {

namespace {

const std::string NL = "\r\n";

std::string ShownName(const StudentDisplay& d) { return FirstNameFirst(Trim(d.view().shown.Name)); }

// The shown student's record as it is on file.
StudentRecord ShownRecord(RunState& rs) {
    // If the record cannot be read, the buffer in memory is used instead, so callers always get a
    // record, though it may be older than the file.
    return ReadStudent(rs, Records(rs).StudentRecNo).value_or(Records(rs).CurrentStudent);
}

}  // namespace

void ShowPreviousStatement(RunState& rs, const StudentDisplay& d) {
    const RecordState& r = Records(rs);
    ShowPreviousStatementOf(rs, r.StudentStatementDate, r.StudentStatementAmount, ShownName(d), "student");
}

// Built from the view, so edits not yet saved are included. A tuition entry that gives no amount
// becomes 0.00, and each schedule line is cut to 49 characters.
std::string StudentCopyText(const StudentDisplay& d) {
    const StudentView& v = d.view();
    const auto& f = v.shown.Fields;
    std::string text;
    auto line = [&](const std::string& l) { text += l + NL; };
    text += AddressCopyLines(v.shown.Name, f[FieldStreet], f[FieldCity], f[FieldState], f[FieldPostalCode]);
    line(TuitionEntry(f[FieldTuition]).value_or("0.00"));
    line("");
    for (const auto& s : v.schedule) line(s.substr(0, 49));
    return text;
}

void CopyStudent(RunState& rs, const StudentDisplay& d) {
    // The clipboard is filled before the question, so the text is there whichever answer is given.
    rs.pf.clipboard.clear();
    rs.pf.clipboard.setText(StudentCopyText(d));
    const int answer = rs.ui().message("Done - sent to Clipboard." + NL + NL +
                                           "Would you like to send this SRD to your printer?  If YES, make certain that it is on.",
                                       MsgButtons::YesNo, MsgIcon::Question, "Print the SRD?");
    rs.Answer = answer;
    if (answer == AnsYes) PrintStudentRecord(rs, d);
}

void PrintClassScheduleHeading(Printer& p) {
    p.print("");
    p.setFontName("Arial");
    p.setUnderline(true);
    p.printAtColumn(13, "Class Schedule");
    // Underlining ends before the blank line, and the heading leaves a fixed-width font set so
    // that the class columns printed next line up. Callers needing another font must set it
    // themselves.
    p.setUnderline(false);
    p.print("");
    p.setFontName("Courier New");
}

void PrintStudentRecord(RunState& rs, const StudentDisplay& d) {
    (void)d;
    // Read from the file, not the view: an edit that has not been saved does not appear on paper.
    const StudentRecord st = ShownRecord(rs);
    // The hook is optional and runs before any position or font is set here, so these settings
    // have the last word.
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    Printer& p = rs.pf.printer;
    // 1. Name, codes and number, underlined, and today's date.
    p.setCurrentY(2040);
    p.setFontName("Arial");
    p.setFontSize(10);
    p.setBold(false);
    p.setUnderline(true);
    // The final false leaves the line open, so the date printed next follows on the same line,
    // after underlining is switched off. Number 42 prints as 00042.
    p.printAtColumn(13, RTrim(st.Name) + " (" + Trim(st.StudentCodes) + ") No. " + FormatNumber(st.Number, "00000"), false);
    p.setUnderline(false);
    p.print("  -  " + FormatDate(rs.pf.clock.today(), rs.DateFormat));
    // 2.
    p.print("");
    p.setFontName("Courier New");
    p.setFontSize(10);
    const CodeTable table = ReadCodeTable(rs);
    const std::string codesText = GetCodeDefinitions(st.StudentCodes, table);
    // 3. The record, one line each.
    auto at12 = [&](const std::string& l) { p.printAtColumn(12, l); };
    at12(RTrim(st.Street) + "   " + RTrim(st.City) + " " + RTrim(st.State) + "  " + RTrim(st.PostalCode));
    at12(RTrim(st.Phone1) + " or " + RTrim(st.Phone2) + " or " + RTrim(st.Phone3) + "    Year: " + RTrim(st.YearEnrolled));
    at12("Guardian: " + RTrim(st.Guardian) + " Tuition: " + FormatMoney(st.Tuition, "Currency"));
    at12("Family: " + FormatNumber(st.FamilyNo, "00000"));
    at12("Birthday - Age: " + FormatDate(st.BirthDate, rs.DateFormat) + " - " + Trim(st.Age) + "    Grade: " + RTrim(st.Grade));
    at12(RTrim(st.Miscellaneous));
    // Each measurement is brought to a width of four characters, so the values keep their places
    // on the line.
    const auto m = [&](int i) { return PadField(st.Measurements[static_cast<std::size_t>(i)], 4); };
    at12("B: " + m(0) + " W: " + m(1) + " H: " + m(2) + " I: " + m(3) + " O: " + m(4) + "G: " + m(5) + " H: " + m(6) +
         " S: " + m(7) + " M: " + m(8));
    at12("Code(s): " + codesText);
    // 4.
    PrintClassScheduleHeading(p);
    // 5. Two classes a line.
    const std::vector<ClassRecord>& classes = LoadedClasses(rs);
    // Slots 1 to 25 are printed. A slot holds a class position counted from 1, so 3 means
    // classes[2]. Zero, or a position beyond the loaded classes, prints ten blanks instead, which
    // keeps the following slots in their columns.
    for (std::size_t slot = 1; slot <= 25; ++slot) {
        const int k = st.ClassSlots[slot];
        std::string text(10, ' ');
        if (k > 0 && static_cast<std::size_t>(k) <= classes.size()) {
            const ClassRecord& c = classes[static_cast<std::size_t>(k - 1)];
            text = Trim(c.ClassNumber) + " " + Trim(c.ClassDay) + " " + Trim(c.ClassTime) + " " + Trim(c.Description);
        }
        // Odd slots start a line at column 12 and leave it open; even slots complete it at column
        // 52. Slots 1 and 2 share the first line, 3 and 4 the second.
        if (slot % 2 == 1) p.printAtColumn(12, text, false);
        else p.printAtColumn(52, text);
    }
    // 6.
    p.print(std::string(10, ' '));
    EndPrintout(rs, LayoutFont::Fixed);
}

void ShowTotalCost(RunState& rs) {
    // The total is the one already held for the shown student; nothing is added up here, so it is
    // as current as the display that set it.
    rs.ui().message("The total cost of this student's classes is " + FormatMoney(Records(rs).StudentClassTotal, "Currency") +
                        "." + NL + NL +
                        "This is the total of the price for all of the classes the student is taking based upon the "
                        "Class Prices that you entered when creating classes.  (If you did not enter a price for each "
                        "class, then this figure is meaningless.)" +
                        NL + NL +
                        "This figure may not match the amount in the student's Tuition Text Box.  This could be "
                        "because the student has a unique multiple-class discount, or a family rate discount, or "
                        "because Quillastep has calculated the tuition in the Tuition Text Box based upon one of the "
                        "scales you created in one of the Tuition Scale tabs in Configuration, etc., etc." +
                        NL + NL + "This is for your information, only.",
                    MsgButtons::OK, MsgIcon::None, "Total Cost of Classes - FYI");
}

// The family number is taken from the caption on screen. A caption without a positive number ends
// the command quietly, with LookupNumber untouched.
FamilyJump JumpToFamily(RunState& rs, StudentDisplay& d) {
    if (!d.hasStudents()) return FamilyJump::Nothing;
    const int number = static_cast<int>(Val(d.view().shown.FamilyNumberCaption));
    if (number <= 0) return FamilyJump::Nothing;
    rs.LookupNumber = number;
    RecordState& r = Records(rs);
    // The family file is opened here only when both the count and the number table are empty, so a
    // file already in use is not opened again.
    if (rs.FamilyCount == 0 && FamilyNumbers(rs).empty()) OpenFamilyFile(rs);
    if (const long k = FmRecordNum(rs, number); k > 0) {
        if (auto fam = ReadFamily(rs, k)) {
            // Buffer, record number and family number are set together. ShownAccountFollower
            // matches changes by number, so a mix of two families would put balances into the
            // wrong one.
            r.CurrentFamily = *fam;
            r.FamilyRecNo = k;
            r.FamilyNumber = fam->Number;
            return FamilyJump::FamilyFound;
        }
    }
    const std::string n = std::to_string(number);
    // Taken before the repair, so that the question and the closing message use the same name.
    const std::string name = ShownName(d);
    const int answer = rs.ui().message("Sorry, there does not appear to be a Family #" + n + " in this Studio (Location)." +
                                           NL + NL + "Would you like Quillastep to fix " + name + "'s SRD" + NL +
                                           "by removing the reference to Family " + n + "?",
                                       MsgButtons::YesNo, MsgIcon::Error, "Serious Problem Encountered");
    rs.Answer = answer;
    if (answer != AnsYes) return FamilyJump::LeftAsIs;
    // The order matters: the save takes its values from the view, so the caption must be 0 before
    // saveNow, and redisplay then shows the student after the save.
    d.view().shown.FamilyNumberCaption = "0";
    d.saveNow();
    d.redisplay();
    rs.ui().message("Quillastep has corrected " + name + "'s SRD." + NL + NL +
                        "There is no longer a reference to her being in Family " + n + ".",
                    MsgButtons::OK, MsgIcon::Information, "Quillastep Ok . . .");
    return FamilyJump::Repaired;
}

std::filesystem::path StudentPictureFile(RunState& rs) {
    std::string folder = Trim(rs.setting(Setting::StudentPicturePath));
    // Forward slashes are accepted as separators on Windows and elsewhere. A folder of D:\Pics and
    // student 42 give D:/Pics/Pic42.bmp, with no leading zeros in the number.
    for (char& c : folder)
        if (c == '\\') c = '/';
    return std::filesystem::path(folder) / ("Pic" + std::to_string(Records(rs).StudentNumber) + ".bmp");
}

bool CheckStudentPicture(RunState& rs, const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    // The folder is tested first so that a missing drive is not reported as a missing picture. An
    // empty path setting leaves the file without a parent folder and is caught here too. The error
    // code argument makes a failed lookup return false instead of throwing.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        ShowEntryProblem(rs, "Quillastep can't access your pictures." + NL + "Check the picture drive and the path.");
        return false;
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        ShowEntryProblem(rs, "Quillastep can not find a picture for this student.");
        return false;
    }
    return true;
}

bool EMailAllowed(RunState& rs) {
    if (!EMailAllowedOutsidePracticeYear(rs, "Practice Year students have no E-Mail adresses.")) return false;
    // Set after the refusal test, so a refused command leaves the previous CallerKind in place.
    rs.CallerKind = "S";
    return true;
}

bool AccountCommandAllowed(RunState& rs, const StudentDisplay& d) {
    // A family number of 1 or more means the student belongs to a family, and the command is
    // refused with a beep. Having no students on display is refused silently.
    if (Val(d.view().shown.FamilyNumberCaption) >= 1) {
        rs.ui().beep();
        return false;
    }
    if (!d.hasStudents()) return false;
    // The buffer is refreshed from the file just before the command uses it, so that it starts
    // from the balances last written and not from those read when the student was first shown.
    Records(rs).CurrentStudent = ShownRecord(rs);
    rs.CallerKind = "S";
    return true;
}

}  // namespace quill
