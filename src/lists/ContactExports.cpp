/*
 * Builds lists and export files from the students, the families and their e-mail address records,
 * and brings them to the screen, the printer, the clipboard or the location folder. One set of
 * functions turns the loaded records into lines or whole texts; another asks the questions, calls
 * those builders and shows, prints or writes the result. File texts are complete in memory before
 * WriteLocationFile is called, so a question cancelled before that leaves the old file as it was.
 * Students and families are looked up apart, each with their own address records.
 */
#include "lists/ContactExports.h"

#include <map>
#include <unordered_set>

#include "books/EMailAddressRecord.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/Names.h"
#include "common/QuotedText.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "lists/Labels.h"
#include "lists/MasterLists.h"
#include "lists/Rosters.h"
#include "platform/Ui.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {

std::string B(std::size_t n) { return std::string(n, ' '); }
std::string F(std::string_view text, std::size_t width) { return PadField(text, width); }
std::string R5(long n) { return RightAlign(std::to_string(n), 5); }
std::string Studio(const RunState& rs) { return "Studio " + std::to_string(rs.ActiveLocation); }
// An empty part still leaves its blanks: with no state, Dayton and 45401 come out with two blanks
// between them.
std::string CityLine(std::string_view city, std::string_view state, std::string_view postal, int blanks = 1) {
    return Trim(city) + " " + Trim(state) + B(static_cast<std::size_t>(blanks)) + Trim(postal);
}

// Writes a file of the location folder whole; says so when it cannot.
bool WriteLocationFile(RunState& rs, const std::string& name, const std::string& text, const std::string& title) {
    // An existing file is found whatever the case of its name, so STUDENT1.TXT replaces a
    // Student1.txt instead of standing beside it.
    const std::filesystem::path path = FindNoCasePath(rs.LocationFolder, name);
    // The file is replaced as a whole or not at all, so a failed write leaves the earlier one. The
    // user is told of a failure here, and callers need only stop on false.
    if (WriteFileAtomic(path, text)) return true;
    rs.ui().beep();
    rs.ui().message("Quillastep could not write the file " + path.string() + ".  Nothing was written.", MsgButtons::OK,
                    MsgIcon::Error, title);
    return false;
}

// The loaded records by number (a number may be held by more than one record).
template <class Rec>
std::multimap<int, const Rec*> ByNumber(const std::vector<Rec>& all) {
    // Holds pointers into the vector, which must outlive the map. Records with the same number
    // keep the order they have there.
    std::multimap<int, const Rec*> out;
    for (const Rec& r : all) out.emplace(r.Number, &r);
    return out;
}

// Each address record with a main address, with every record of its account.
template <class Rec, class Each>
void EachAddressed(const std::vector<EMailAddressRecord>& addresses, const std::vector<Rec>& all, Each each) {
    // Built once, so that addresses are looked up instead of searched for through all records. An
    // address whose account has no record gives an empty range and is left out; two records with
    // one number give two calls.
    const auto byNumber = ByNumber(all);
    for (const EMailAddressRecord& a : addresses) {
        if (!a.hasMainAddress()) continue;
        const auto [from, to] = byNumber.equal_range(a.AccountNumber);
        for (auto it = from; it != to; ++it) each(a, *it->second);
    }
}

}  // namespace

// Mode 3 gives STUDENT3.TXT. Each mode has its own file, and a new run replaces the last one of
// that mode.
std::string StudentTextFileName(int mode) { return "STUDENT" + std::to_string(mode) + ".TXT"; }

// ---- e-mail address files ----------------------------------------------------------------------

EMailFileTexts EMailAddressFileTexts(RunState& rs, bool both) {
    EMailFileTexts out;
    // One call adds the same person to both texts. The text file keeps the name as filed and takes
    // both addresses in any case, while the CSV has the first name first.
    auto add = [&](const EMailAddressRecord& a, const std::string& name) {
        out.text += WriteQuotedLine({Trim(name), Trim(a.Address1), Trim(a.Address2)});
        SheetRow csv(SheetComma);
        csv.text(FirstNameFirst(RTrim(name))).text(Trim(a.Address1));
        // The second address is added even when it is empty, so all rows have three fields;
        // without the option all have two.
        if (both) csv.text(Trim(a.Address2));
        out.csv += csv.str() + "\r\n";
    };
    // Students come first, then families, each in the order their address records were read;
    // nothing is sorted here.
    EachAddressed(ReadEMailAddresses(rs, false), LoadedStudents(rs),
                  [&](const EMailAddressRecord& a, const StudentRecord& st) { add(a, st.Name); });
    EachAddressed(ReadEMailAddresses(rs, true), LoadedFamilies(rs),
                  [&](const EMailAddressRecord& a, const FamilyRecord& f) { add(a, f.Name); });
    return out;
}

void EMailAddressFiles(RunState& rs) {
    if (rs.ui().message(
            JoinLines({"Quillastep is ready to make two E-Mail Address files.  The name of the first file will be:",
                       "[E-Mail Address List.txt].  It will be a text file listing the names and E-Mail Addresses of "
                       "your students and families.",
                       "",
                       "The second file will be named: [E-Mail Address List.csv]. It will be a comma delimited file of "
                       "the names and E-Mail Addresses of your students and families.",
                       "",
                       "The files will be located in the " + rs.ActiveYear + ", " + Studio(rs) +
                           " directory. You can find these files and",
                       "view their contents with the Quillastep Browse Operation (Lists, Other Lists, Browse).", "",
                       "These files can be imported into other programs and many other Address Books.  They can",
                       "also be E-Mailed as an attachment."}),
            MsgButtons::YesNo, MsgIcon::None, "Make Cast Text Files") != AnsYes)
        return;
    // Concerns the CSV alone: the text file has the second address whatever the answer.
    const bool both =
        rs.ui().message("If a student/family has two E-Mail addresses, do you want Quillastep to include both addresses "
                        "in the CSV file?  We ask this because some E-Mail programs might not be able to handle "
                        "multiple E-Mail addresses.",
                        MsgButtons::YesNo, MsgIcon::None, "Include Multiple Addresses in CSV File?") == AnsYes;
    const EMailFileTexts texts = EMailAddressFileTexts(rs, both);
    const std::string title = "Make Cast Text Files";
    // The files are written one after the other. If the first fails the second is not tried; if
    // the second fails, the new text file stays.
    if (!WriteLocationFile(rs, EMailListTextFileName, texts.text, title)) return;
    if (!WriteLocationFile(rs, EMailListCsvFileName, texts.csv, title)) return;
    ShowOperationCompleted(rs);
}

// ---- e-mail address list -----------------------------------------------------------------------

std::vector<std::string> EMailAddressLines(RunState& rs) {
    std::vector<std::string> lines;
    EachAddressed(ReadEMailAddresses(rs, false), LoadedStudents(rs),
                  [&](const EMailAddressRecord& a, const StudentRecord& st) {
                      // The address starts at the same place in both kinds of line: the name takes
                      // 25 characters here, and for a family 21 plus the four of " (F)".
                      lines.push_back(B(2) + F(st.Name, 25) + " " + Trim(a.Address1) + ", " + Trim(a.Address2));
                  });
    EachAddressed(ReadEMailAddresses(rs, true), LoadedFamilies(rs),
                  [&](const EMailAddressRecord& a, const FamilyRecord& f) {
                      lines.push_back(B(2) + F(f.Name, 21) + " (F)" + " " + Trim(a.Address1) + ", " + Trim(a.Address2));
                  });
    // Lines begin with the name after two blanks, so sorting mixes students and families instead
    // of leaving them in two blocks.
    SortRows(lines);
    return lines;
}

namespace {
// The lines printed under `title` in the run's print font, each page after the first begun when
// less than three lines' room was left.
void PrintTitledLines(RunState& rs, const std::string& title, const std::vector<std::string>& lines) {
    Printer& p = rs.pf.printer;
    rs.ReportTitle = title;
    PrintPageHeader(rs, rs.ReportTitle);
    // Set after the header, so that the lines have the run's font whatever the header used.
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    for (const std::string& line : lines) {
        const double room = p.scaleHeight() - p.currentY();
        p.print(line);
        if (room < 3 * p.textHeight("Ag")) NewListPage(rs, false);
    }
}
}  // namespace

void EMailAddressList(RunState& rs, const ShowList& show) {
    // Made once, so the window, the count in the question and the printout all come from the same
    // lines.
    const std::vector<std::string> lines = EMailAddressLines(rs);
    ShownList shown{"lst2", 485, 5, 4830, 9480, lines, ""};
    shown.fontSize = 8;
    show(shown);
    rs.ui().beep();
    if (rs.ui().message("Send this list of " + std::to_string(lines.size()) + " E-Mail addresses to your printer?",
                        MsgButtons::YesNo, MsgIcon::Question, "Student and Family E-Mail Addresses.", 2) != AnsYes)
        return;
    // A refused start prints nothing. The closing message depends on PrintFooterAndEnd returning
    // true.
    if (!BeginReport(rs, 62)) return;
    PrintTitledLines(rs, "E-Mail Address List", lines);
    if (PrintFooterAndEnd(rs)) ShowOperationCompleted(rs);
}

// ---- no address --------------------------------------------------------------------------------

std::vector<std::string> NoEMailAddressLines(RunState& rs) {
    // Two sets, because a student and a family may have the same number. An address record without
    // a main address does not put its account in the set, so that account is still listed.
    std::unordered_set<int> students, families;
    for (const EMailAddressRecord& a : ReadEMailAddresses(rs, false))
        if (a.hasMainAddress()) students.insert(a.AccountNumber);
    for (const EMailAddressRecord& a : ReadEMailAddresses(rs, true))
        if (a.hasMainAddress()) families.insert(a.AccountNumber);
    std::vector<std::string> lines;
    // A record is listed whenever its number is missing from the set. Temporary deletion is not
    // tested, and two records with the same number give two lines.
    for (const StudentRecord& st : LoadedStudents(rs))
        if (!students.count(st.Number)) lines.push_back(Trim(st.Name));
    for (const FamilyRecord& f : LoadedFamilies(rs))
        if (!families.count(f.Number)) lines.push_back(Trim(f.Name) + " (F)");
    SortRows(lines);
    return lines;
}

void NoEMailAddressList(RunState& rs, const ShowList& show) {
    if (rs.ui().message("This operation will display/print a list of all students and families who do NOT have an "
                        "E-Mail Address on file.",
                        MsgButtons::OKCancel, MsgIcon::None, "No E-Mail Address") != AnsOK)
        return;
    rs.ui().setBusy(true);
    const std::vector<std::string> lines = NoEMailAddressLines(rs);
    rs.ui().setBusy(false);
    show(ShownList{"lst2", 485, 2200, 5000, 5080, lines,
                   "List of " + std::to_string(lines.size()) + " Students and Families with NO E-Mail Address"});
    if (rs.ui().message("Would you like this list printed?", MsgButtons::YesNo, MsgIcon::None, "Print the List?") != AnsYes)
        return;
    if (!BeginReport(rs, 78)) return;
    PrintTitledLines(rs, "List of Students/Families with No E-Mail Addresses", lines);
    PrintFooterAndEnd(rs);
}

// ---- family list -------------------------------------------------------------------------------

std::optional<std::vector<std::string>> BuildFamilyList(RunState& rs, long* count) {
    const std::vector<FamilyRecord>& families = LoadedFamilies(rs);
    // No families means no list, not an empty one. Callers return false for it, as they do when a
    // member cannot be found.
    if (families.empty()) {
        rs.ui().beep();
        return std::nullopt;
    }
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    std::map<int, const StudentRecord*> byNumber;
    for (const StudentRecord& st : students) byNumber.emplace(st.Number, &st);   // the first record of a number
    std::vector<std::string> lines;
    long listed = 0;
    for (long k : FamilyNameOrder(rs)) {
        // The name order holds record numbers counting from 1, hence the - 1.
        const FamilyRecord& f = families[static_cast<std::size_t>(k - 1)];
        if (f.isTempDeleted()) continue;
        // Fixed widths keep the columns in line: 5 + 30 + 12 + 12 + 12 and four blanks make 75
        // characters, provided the font is a fixed-width one.
        lines.push_back(R5(f.Number) + " " + F(f.Name, 30) + " " + F(f.Phone1, 12) + " " + F(f.Phone2, 12) + " " +
                        F(f.Phone3, 12));
        // Slot 0 is not read. A slot of 0 or less has no member, but a filled one may follow it,
        // so the loop goes on.
        for (std::size_t m = 1; m <= 5; ++m) {
            const int number = f.MemberSlots[m];
            if (number <= 0) continue;
            const auto it = byNumber.find(number);
            if (it == byNumber.end()) {
                // One missing member gives up the whole list, including the families already
                // built. The second message names both family and student number, so that the
                // record can be found.
                rs.LookupNumber = number;
                ShowStudentNotFound(rs);
                rs.ui().message(JoinLines({"There is an error in family " + std::to_string(f.Number), "",
                                           "Trying to find a non-existing student " + std::to_string(number)}),
                                MsgButtons::OK, MsgIcon::None, "Family Problem");
                return std::nullopt;
            }
            // Set in so that a member's name begins five characters further right than the
            // family's name.
            lines.push_back(B(5) + R5(number) + " " + F(it->second->Name, 30));
        }
        // Separates the families, so a family with two members takes four lines.
        lines.push_back(" ");
        ++listed;
    }
    // Counts families, not lines, and is written just when the list is complete; on failure the
    // caller's variable keeps its value.
    if (count) *count = listed;
    return lines;
}

// Adds the file's own margins to the lines of BuildFamilyList: 10 blanks before the title and 4
// before each line. The separator after a family thus becomes five blanks.
std::string FamilyListText(const std::string& title, const std::vector<std::string>& lines) {
    std::string out = B(10) + title + "\r\n\r\n";
    for (const std::string& l : lines) out += B(4) + l + "\r\n";
    return out;
}

bool ShowFamilyList(RunState& rs, const ShowList& show) {
    long count = 0;
    const auto lines = BuildFamilyList(rs, &count);
    // BuildFamilyList has already beeped or shown its messages, so nothing more is said here.
    if (!lines) return false;
    show(ShownList{"lst3", 485, 5, 4830, 9480, *lines,
                   "List of " + std::to_string(count) + " Active Families    (Double-click a family to go to that FRD.)"});
    return true;
}

namespace {
std::vector<std::string> FileMessageTail(const RunState& rs) {
    return {"The file will be located in the " + rs.ActiveYear + ", " + Studio(rs) +
                " directory. You can find it and view its",
            "contents with the Quillastep Browse Operation (Lists, Other Lists, Browse)."};
}
// The line break goes before each line but the first, so the text does not end with one and an
// empty list gives an empty text.
std::string Lines(std::vector<std::string> lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? std::string(NewLine) : std::string()) + lines[i];
    return out;
}
}  // namespace

bool PrintFamilyList(RunState& rs) {
    const auto lines = BuildFamilyList(rs);
    if (!lines) return false;
    Printer& p = rs.pf.printer;
    // From here on a refusal returns true, because false is kept for a list that could not be
    // built. Neither printout nor file is made then.
    if (!ConfirmCopiesSetup(rs)) return true;
    std::vector<std::string> text = {"In addition to printing this list, Quillastep will also create a text",
                                     "file of the printout.  The Filename will be [Family List.txt].", ""};
    for (const std::string& l : FileMessageTail(rs)) text.push_back(l);
    rs.ui().message(Lines(text), MsgButtons::OK, MsgIcon::None, "Family List File Creation");
    if (!BeginReportWithoutCopies(rs, 17)) return true;
    const std::string title = "Active Family List";
    rs.ReportTitle = title;
    PrintPageHeader(rs, title);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    for (const std::string& line : *lines) {
        // Works as in PrintTitledLines, but with room for five lines. It does not look at where a
        // family ends, so the members may go over to the next page.
        const double room = p.scaleHeight() - p.currentY();
        p.printAtColumn(5 + rs.HorizontalNudge, line);
        if (room < 5 * p.textHeight("Ag")) NewListPage(rs, false);
    }
    PrintFooterAndEnd(rs);
    // The file is written whatever PrintFooterAndEnd returned, from the same lines as the
    // printout.
    if (WriteLocationFile(rs, FamilyListFileName, FamilyListText(title, *lines), "Family List File Creation"))
        ShowOperationCompleted(rs);
    return true;
}

bool FamilyListFile(RunState& rs) {
    const auto lines = BuildFamilyList(rs);
    if (!lines) return false;
    std::vector<std::string> text = {"This operation will create an ASCII Text File of your List of Families.",
                                     "The Filename will be [Family List.txt].", ""};
    for (const std::string& l : FileMessageTail(rs)) text.push_back(l);
    text.push_back("");
    text.push_back("You can import the file into almost any of your word processing programs,");
    text.push_back("or you can E-Mail it as an attachment.");
    rs.ui().message(Lines(text), MsgButtons::OK, MsgIcon::None, "Family List File Creation");
    // The title has today's date, which PrintFamilyList leaves out. Both functions write to
    // FamilyListFileName, so the later run replaces the file of the earlier one.
    const std::string title = "Active Family List - " + FormatDate(rs.pf.clock.today(), rs.DateFormat);
    if (WriteLocationFile(rs, FamilyListFileName, FamilyListText(title, *lines), "Family List File Creation"))
        ShowOperationCompleted(rs);
    return true;
}

// ---- student and family text files -------------------------------------------------------------

TextFileOutput StudentTextOutput(RunState& rs, int mode, bool firstNameFirst, bool includeTempDeleted) {
    // File and clipboard text are built side by side in name order. Mode 1 gives names alone and
    // is the one mode that uses firstNameFirst. The others give addresses, headed by the guardian
    // in mode 3 and otherwise by the student, first name first.
    TextFileOutput out;
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    for (long k : StudentNameOrder(rs)) {
        const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
        const bool temp = IsTempDeleted(st);
        // Mode 5 takes the temporarily deleted students alone and ignores includeTempDeleted; the
        // other modes drop them unless it is set.
        if (mode == 5 ? !temp : temp && !includeTempDeleted) continue;
        const std::string fnf = Trim(FirstNameFirst(Trim(st.Name)));
        if (mode == 1) {
            const std::string name = firstNameFirst ? fnf : Trim(st.Name);
            // In the file an empty line follows each name, while on the clipboard a name is one
            // row.
            out.file += name + "\r\n\r\n";
            out.clipboard += SheetText(name, SheetTab) + "\r\n";
            continue;
        }
        const std::string who = mode == 3 ? Trim(st.Guardian) : fnf;
        const std::string street = Trim(st.Street);
        const std::string city = CityLine(st.City, st.State, st.PostalCode);
        // In the file an address is three lines and an empty one; on the clipboard it is one row
        // of three tab-separated fields.
        out.file += who + "\r\n" + street + "\r\n" + city + "\r\n\r\n";
        out.clipboard += SheetRow(SheetTab).text(who).text(street).text(city).str() + "\r\n";
    }
    // Added even when no student was taken, so the file then holds one empty line.
    out.file += "\r\n";
    return out;
}

void StudentTextFile(RunState& rs, int mode) {
    // Emptied before the questions, so a cancelled or failed run leaves no older text that could
    // be taken for its result.
    rs.pf.clipboard.clear();
    bool firstNameFirst = false;
    if (mode == 1) {
        const int answer = rs.ui().message(
            JoinLines({"The file will be created with LastNameFirst (Smith, Mary).", "If that's Ok, then click the Yes Button.",
                       "", "If you'd rather have LastNameLast (Mary Smith), then click No."}),
            MsgButtons::YesNoCancel, MsgIcon::Question, "Select Name Format");
        if (answer == AnsCancel) return;
        if (answer == AnsNo) {
            firstNameFirst = true;
            rs.ui().message("The format will be LastNameLast (Jane Doe).", MsgButtons::OKCancel, MsgIcon::None,
                            "Confirmation");
        }
    }
    bool includeTemp = false;
    // Mode 5 consists of those very students, so there is nothing to ask, and StudentTextOutput
    // does not use includeTemp there.
    if (mode != 5) {
        const int answer = rs.ui().message("Do you want to include Temporarily Deleted students in your ASCII text file?",
                                           MsgButtons::YesNoCancel, MsgIcon::None, "Make ASCII Text File");
        if (answer == AnsCancel) return;
        includeTemp = answer == AnsYes;
    }
    const std::string what = mode == 1 ? "names only." : "names and addresses.";
    const std::string title = "Create ASCII Text File - " + StudentTextFileName(mode);
    if (rs.ui().message(
            JoinLines({"Ready to make an ASCII Text File of " + std::string(mode == 5 ? "temporarily deleted student" : "") +
                           what,
                       "",
                       "The name of the file will be: [Student" + std::to_string(mode) + ".txt].  You can find it in " +
                           rs.ActiveYear + ", " + Studio(rs) + " folder.",
                       "You can use the QSW Browse opration to find, display, and copy the contents of this file.",
                       "For the Browse Operation click Other Lists, and then Browse.", "",
                       "Quillastep will also send this file to Windows ClipBoard as a Tab Delimited File",
                       "that can then be pasted into most Database/Spreadsheet programs."}),
            MsgButtons::OKCancel, MsgIcon::None, title) != AnsOK)
        return;
    rs.ui().setBusy(true);
    const TextFileOutput out = StudentTextOutput(rs, mode, firstNameFirst, includeTemp);
    rs.ui().setBusy(false);
    // The clipboard is filled after the file is written, so it does not offer data that the file
    // lacks: on failure it stays empty.
    if (!WriteLocationFile(rs, StudentTextFileName(mode), out.file, title)) return;
    rs.pf.clipboard.setText(out.clipboard);
    ShowOperationCompleted(rs);
}

// Takes the families in name order without the isTempDeleted test of BuildFamilyList. The
// addressee is MailingName, while the family lists show Name.
TextFileOutput FamilyTextOutput(RunState& rs) {
    TextFileOutput out;
    const std::vector<FamilyRecord>& all = LoadedFamilies(rs);
    for (long k : FamilyNameOrder(rs)) {
        const FamilyRecord& f = all[static_cast<std::size_t>(k - 1)];
        out.file += Trim(f.MailingName) + "\r\n" + Trim(f.Street) + "\r\n" + CityLine(f.City, f.State, f.PostalCode) +
                    "\r\n\r\n";
        // City, state and postal code share the third field, with two blanks before the postal
        // code where the file has one.
        out.clipboard += SheetRow(SheetTab)
                             .text(Trim(f.MailingName))
                             .text(Trim(f.Street))
                             .text(CityLine(f.City, f.State, f.PostalCode, 2))
                             .str() +
                         "\r\n";
    }
    return out;
}

// Goes through the steps of StudentTextFile without its choices: clear the clipboard, ask, build,
// write, then fill the clipboard. That order keeps a cancelled or failed run from leaving text on
// the clipboard.
void FamilyTextFile(RunState& rs) {
    rs.pf.clipboard.clear();
    const std::string title = std::string("Create ASCII Text File - ") + FamilyTextFileName;
    if (rs.ui().message(
            JoinLines({"Ready to make an ASCII Text File of family names and addresses.", "",
                       "The name of the file will be: [Family1.txt].  You can find it in " + rs.ActiveYear + ", " +
                           Studio(rs) + " folder.",
                       "You can use the QSW Browse opration to find, display, and copy the contents of this file.",
                       "For the Browse Operation click Other Lists, and then Browse.", "",
                       "Quillastep will also send this file to Windows ClipBoard as a Tab Delimited File.",
                       "There are three fields (name, address, city/state/zip).  It can be pasted into most",
                       "Database/Spreadsheet programs."}),
            MsgButtons::OKCancel, MsgIcon::None, title) != AnsOK)
        return;
    rs.ui().setBusy(true);
    const TextFileOutput out = FamilyTextOutput(rs);
    rs.ui().setBusy(false);
    if (!WriteLocationFile(rs, FamilyTextFileName, out.file, title)) return;
    rs.pf.clipboard.setText(out.clipboard);
    ShowOperationCompleted(rs);
}

}  // namespace quill
