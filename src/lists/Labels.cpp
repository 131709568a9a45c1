/*
 * Turns student and family records into four-line mailing labels and sends them to the printer.
 * RunLabelJob reads the options chosen, asks its questions, has one of the builder functions make
 * a vector of labels and hands it to PrintLabelRun, where the printing paths here meet. Builders
 * walk record numbers counted from 1, in file, name or postal code order, and subtract 1 to index
 * the loaded vectors. LabelsState carries what outlives one call: the class range, the label stock
 * and the memorized students. The two range choices take a second step: RunLabelJob returns a
 * prompt, and PrintRange then checks the two numbers and prints.
 */
#include "lists/Labels.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "books/ClassRecord.h"
#include "books/EMailAddressRecord.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "lists/MasterLists.h"
#include "lists/Rosters.h"
#include "platform/Ui.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

// State kept with the run, not in this module, so students memorized in one call are still there
// when a later call prints them.
LabelsState& LabelsData(RunState& rs) { return rs.part<LabelsState>(); }

namespace {

std::string B(std::size_t n) { return std::string(n, ' '); }

// Slots are counted from 1 to 25; index 0 is not looked at.
bool HoldsClass(const StudentRecord& st, int c) {
    for (std::size_t k = 1; k <= 25; ++k)
        if (st.ClassSlots[k] == c) return true;
    return false;
}

// Record numbers (from 1) ordered by postal code (case ignored; file order among equals).
template <class Rec>
std::vector<long> PostalCodeOrder(const std::vector<Rec>& all) {
    // Holds positions plus one, so the result can be used like the name orders. With codes "B2",
    // "a1", "b2" the order is 2, 1, 3: "a1" comes first, and the two equal codes stay in file
    // order.
    std::vector<long> order(all.size());
    std::iota(order.begin(), order.end(), 1L);
    // The sort must be stable to keep file order among equal codes. Codes compare as text, not as
    // numbers, so "10000" comes before "9000".
    std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
        return ToUpper1252(all[static_cast<std::size_t>(a - 1)].PostalCode) <
               ToUpper1252(all[static_cast<std::size_t>(b - 1)].PostalCode);
    });
    return order;
}

// The two orders have slightly different layouts: by postal code the first line is one blank and
// three blanks stand before the code; by name the first line is empty and there are two. The
// addressee is on the second line in both.
Label MailingLabel(const StudentRecord& st, bool toGuardian, bool byPostalCode) {
    Label l;
    l.lines = {byPostalCode ? " " : "", toGuardian ? PadField(st.Guardian, 30) : LabelStudentName(st),
               PadField(st.Street, 30), LabelCityLine(st, byPostalCode ? 3 : 2)};
    return l;
}

// A student with a family number is left out here; families get their labels from their own
// records in FamilyLabels.
bool NonFamilyAndActive(const StudentRecord& st) { return st.FamilyNo == 0 && !IsTempDeleted(st); }

// Only the wording depends on these flags; the skipping itself is done when the labels are built.
std::string StudentNote(bool skipping, bool byPostalCode) {
    if (!skipping) return "Quillastep will include students with E-Mail Addresses.";
    return byPostalCode ? "Quillastep will skip any student with an E-Mail Address."
                        : "Quillastep will skip students with E-Mail Addresses.";
}

}  // namespace

// City and state lose their trailing blanks so that the gaps stay fixed whatever their length:
// "Troy", "NY" and 2 give "Troy NY", two blanks, then the code in a field of ten. An empty city
// still leaves the single blank in front of the state.
std::string LabelCityLine(const StudentRecord& st, int blanks) {
    return RTrim(st.City) + " " + RTrim(st.State) + B(static_cast<std::size_t>(blanks)) + PadField(st.PostalCode, 10);
}
std::string LabelCityLine(const FamilyRecord& f) {
    return RTrim(f.City) + " " + RTrim(f.State) + B(2) + PadField(f.PostalCode, 10);
}
std::string LabelStudentName(const StudentRecord& st) { return FirstNameFirst(RTrim(st.Name)); }

// Account numbers to leave out because they have a main e-mail address, from the family or the
// student address records. The list is empty when the setting is off, and also when no record has
// a main address; RunNonFamily and RunFamilies take an empty list to mean that nobody is skipped.
std::vector<int> SkippedForEMail(RunState& rs, bool families) {
    std::vector<int> out;
    const double setting = rs.settingNumber(Setting::SkipEMailAddresses);
    // Only the settings 10 and 11 turn skipping on; with another value the address records are not
    // even read.
    if (setting != 10 && setting != 11) return out;
    for (const EMailAddressRecord& r : ReadEMailAddresses(rs, families))
        if (r.hasMainAddress()) out.push_back(r.AccountNumber);
    return out;
}

// ---- the jobs' labels -------------------------------------------------------------------------

std::vector<Label> NonFamilyStudentLabels(RunState& rs, bool toGuardian, bool byPostalCode) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    const std::vector<int> skip = SkippedForEMail(rs, false);
    // A set, since it is searched once for each active non-family student.
    const std::set<int> skipped(skip.begin(), skip.end());
    std::vector<Label> out;
    for (long k : byPostalCode ? PostalCodeOrder(all) : StudentNameOrder(rs)) {
        const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
        // The skip list holds student numbers, so it is compared with st.Number and not with k,
        // which is a record number.
        if (!NonFamilyAndActive(st) || skipped.count(st.Number)) continue;
        out.push_back(MailingLabel(st, toGuardian, byPostalCode));
    }
    return out;
}

// Temporarily deleted families are left out in both orders, and those with an e-mail address when
// the setting asks for it.
std::vector<Label> FamilyLabels(RunState& rs, bool byPostalCode) {
    const std::vector<FamilyRecord>& all = LoadedFamilies(rs);
    const std::vector<int> skip = SkippedForEMail(rs, true);
    const std::set<int> skipped(skip.begin(), skip.end());
    std::vector<Label> out;
    for (long k : byPostalCode ? PostalCodeOrder(all) : FamilyNameOrder(rs)) {
        const FamilyRecord& f = all[static_cast<std::size_t>(k - 1)];
        if (f.isTempDeleted() || skipped.count(f.Number)) continue;
        Label l;
        // Family labels start on the first line and leave the fourth blank, whereas MailingLabel
        // leaves the first blank and starts on the second.
        l.lines = {RTrim(f.MailingName), RTrim(f.Street), LabelCityLine(f), " "};
        l.closingText = " ";
        out.push_back(l);
    }
    return out;
}

// Labels come out class by class, by name within a class. A student gets one for each class held
// in the range: someone in 12 and 13 gets two for the range 12 to 13. Family, temporary deletion
// and e-mail address play no part here.
std::vector<Label> ClassLabels(RunState& rs, int classOption, int firstClass, int lastClass) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    const std::vector<long> order = StudentNameOrder(rs);
    std::vector<Label> out;
    for (int c = firstClass; c <= lastClass; ++c) {
        for (long k : order) {
            const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
            if (!HoldsClass(st, c)) continue;
            const std::string name = FirstNameFirst(Trim(st.Name));
            const std::string number = "No. " + std::to_string(st.Number);
            const std::string klass = "Class " + std::to_string(c);
            Label l;
            l.closingText = " ";
            // Only two of the layouts show the class number; the default one serves for options
            // not named above it. Each fills all four lines, with a blank where there is nothing
            // to print.
            switch (classOption) {
            case NameAndNumber: l.lines = {name, number, " ", " "}; break;
            case NameAndAddress: l.lines = {name, PadField(st.Street, 30), LabelCityLine(st), " "}; break;
            case NameNumberClassPhone: l.lines = {name, number, klass, PadField(st.Phone1, 12)}; break;
            default: l.lines = {name, number, klass, " "}; break;
            }
            out.push_back(l);
        }
    }
    return out;
}

// Classes are tried in ascending order and a student is taken at the first match, so someone in
// classes 7 and 3 gets one label, reading "Class 3". The result is sorted by class, then by name.
std::vector<Label> OneClassPerStudentLabels(RunState& rs) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    const std::vector<long> order = StudentNameOrder(rs);
    const long classCount = static_cast<long>(LoadedClasses(rs).size());
    std::set<long> done;
    std::vector<Label> out;
    for (int c = 1; c <= classCount; ++c) {
        for (long k : order) {
            const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
            // Marking by record number is what keeps a student from appearing again under a higher
            // class.
            if (done.count(k) || !HoldsClass(st, c)) continue;
            done.insert(k);
            Label l;
            l.lines = {"", LabelStudentName(st), "No. " + std::to_string(st.Number), "Class " + std::to_string(c)};
            out.push_back(l);
        }
    }
    return out;
}

// One shared code is enough: asking for "AC" takes a student whose codes are "XC". Case matters,
// and blank codes give no labels.
std::vector<Label> CodeLabels(RunState& rs, const std::string& codes, bool showCodes, bool toGuardian) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    // Trailing blanks must go, because the student's codes are padded to four and a blank asked
    // for would match that padding.
    const std::string wanted = RTrim(codes);
    std::vector<Label> out;
    for (long k : StudentNameOrder(rs)) {
        const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
        const std::string four = PadField(st.StudentCodes, 4);
        if (wanted.empty() || four.find_first_of(wanted) == std::string::npos) continue;
        Label l;
        const std::string who = toGuardian ? Trim(st.Guardian) : LabelStudentName(st);
        // With codes shown, a student coded "XC" has " (XC)" after the addressee; otherwise a
        // single blank follows the name.
        l.lines = {"", who + (showCodes ? " (" + RTrim(four) + ")" : std::string(" ")), PadField(st.Street, 30),
                   LabelCityLine(st)};
        out.push_back(l);
    }
    return out;
}

// Both ends are included, but the positions differ in kind: by record they are record numbers from
// 1, otherwise places from 0 in the name order. So 3 to 5 means records 3, 4 and 5, or the fourth
// to sixth names. By record, fromPos must be at least 1, which PrintRange has checked.
std::vector<Label> RangeLabels(RunState& rs, std::size_t fromPos, std::size_t toPos, bool byRecord, bool toGuardian) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    std::vector<long> order;
    if (byRecord) {
        // Stopping at the size as well cuts off a range that runs past the end instead of reading
        // beyond it.
        for (std::size_t k = fromPos; k <= toPos && k <= all.size(); ++k) order.push_back(static_cast<long>(k));
    } else {
        const std::vector<long> names = StudentNameOrder(rs);
        for (std::size_t i = fromPos; i <= toPos && i < names.size(); ++i) order.push_back(names[i]);
    }
    std::vector<Label> out;
    for (long k : order) {
        const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
        // PrintRange looks only at the family numbers of the two end students; family and
        // temporarily deleted students between them, or a deleted one at an end, are dropped here.
        if (NonFamilyAndActive(st)) out.push_back(MailingLabel(st, toGuardian, false));
    }
    return out;
}

// Keeps the order in which the students were memorized; one memorized twice gets two labels.
std::vector<Label> MemorizedLabels(RunState& rs) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    std::vector<Label> out;
    for (long k : LabelsData(rs).Memory) {
        // The numbers were stored by an earlier call, so each is checked against the records
        // loaded now before it is used as an index.
        if (k < 1 || k > static_cast<long>(all.size())) continue;
        const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
        Label l;
        l.lines = {"", LabelStudentName(st), PadField(st.Street, 30), LabelCityLine(st)};
        out.push_back(l);
    }
    return out;
}

// Returns the button itself: Yes for the guardian, No for the student, Cancel to stop. The beep
// for Cancel is given here, so callers just return. A note, if there is one, follows after an
// empty line.
int AskAddressee(RunState& rs, const std::string& note) {
    std::string text = JoinLines({"Quillastep will print these labels addressed to the Guardian.  If this is Ok, click YES.",
                                  "",
                                  "If this is not Ok; you would rather have the labels addressed with the Student Name "
                                  "instead of the Guardian Name, click NO."});
    if (!note.empty()) text += std::string(NewLine) + std::string(NewLine) + note;
    const int answer = rs.ui().message(text, MsgButtons::YesNoCancel, MsgIcon::Question, "Label Addressed To Guardian . . . ?");
    if (answer == AnsCancel) rs.ui().beep();
    return answer;
}

// Uses the stock chosen in the labels state; the other overload lets a caller name its own.
void PrintLabelRun(RunState& rs, const std::vector<Label>& labels) { PrintLabelRun(rs, labels, LabelsData(rs).Stock); }

// The window hooks are optional and are tested before each call. The busy state is set before the
// first label and taken down again before the completion message, which appears only if
// EndPrintout reports success.
void PrintLabelRun(RunState& rs, const std::vector<Label>& labels, LabelStock stock) {
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    rs.ui().setBusy(true);
    Printer& p = rs.pf.printer;
    // With a blank font name both name and size are left as the printer has them.
    if (!RTrim(rs.PrintFont).empty()) {
        p.setFontName(rs.PrintFont);
        p.setFontSize(rs.PrintFontSize);
    }
    p.setBold(false);
    LabelRun run(p, stock, rs.VerticalNudge, rs.HorizontalNudge);
    for (const Label& l : labels) {
        run.start();
        for (const std::string& line : l.lines) run.line(line);
        run.close(l.closing, l.closingText, l.keepClosingAfterTenth);
    }
    // Must follow the last label and come before the busy window closes, since its result decides
    // on the completion message.
    const bool printed = EndPrintout(rs);
    rs.ui().setBusy(false);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    if (printed) ShowOperationCompleted(rs);
}

// ---- Ok -------------------------------------------------------------------------------------

namespace {

// The class range asked for; false when stopped.
bool AskClassRange(RunState& rs) {
    // Stores the range in the labels state only after both numbers have passed; on Cancel, an
    // empty answer or a bad entry the state is untouched.
    LabelsState& l = LabelsData(rs);
    const long count = CountClasses(rs);
    const auto answer = rs.ui().inputBox(
        JoinLines({"Enter the Number of the Class or Classes.", "Maximum is " + std::to_string(count) + ".", "",
                   "This will print Class 34:", "    [34]", "", "This will print Class 12 through Class 28:",
                   "    [12-28]"}),
        "Labels for What Class?");
    if (!answer || answer->empty()) return false;
    const double first = Val(*answer);
    const auto dash = answer->find('-');
    // For "12-28" the first number is 12 and the text after the dash gives 28; "34" has no dash,
    // so both ends are 34. At most four characters after the dash are read. "12-" gives 0 for the
    // second number and is refused by the next test.
    const double last = dash == std::string::npos ? first : Val(answer->substr(dash + 1, 4));
    if (last < first) {
        ShowEntryProblem(rs, "The second class number is not valid.");
        return false;
    }
    const long classCount = CountClasses(rs);
    // Tested while still doubles, so a huge entry is refused before it could overflow the
    // conversion to int. Passing also means FirstClass is at least 1, which RunLabelJob relies on.
    if (first < 1 || last < 1 || first > classCount || last > classCount) {
        ShowEntryProblem(rs, "Invalid Class Number(s).");
        return false;
    }
    l.FirstClass = static_cast<int>(first);
    l.LastClass = static_cast<int>(last);
    return true;
}

// The last chance to stop a job started from RunLabelJob, showing the font and adjustments that
// PrintLabelRun will use. PrintRange and the memorized labels do not pass through here.
bool ReadyToPrint(RunState& rs) {
    rs.ui().beep();
    const int answer = rs.ui().message(
        JoinLines({"Quillastep is about to print labels based upon the selections you made using", "the Option Buttons.",
                   "", "   Font: " + rs.PrintFont + "    Font Size: " + PrintNumber(rs.PrintFontSize),
                   "   Vertical Adjustment: " + SignedNumber(rs.VerticalNudge),
                   "   Horizontal Adjustment: " + SignedNumber(rs.HorizontalNudge), "",
                   "Make sure that your printer is ON and that the labels are positioned correctly."}),
        MsgButtons::OKCancel, MsgIcon::None, "Ready to Print Labels", 2);
    if (answer != AnsOK) {
        rs.ui().beep();
        return false;
    }
    return true;
}

void RunNonFamily(RunState& rs, bool byPostalCode) {
    // Looked up here only to word the note; NonFamilyStudentLabels makes its own list when it
    // builds the labels.
    const bool skipping = !SkippedForEMail(rs, false).empty();
    const int answer = AskAddressee(rs, StudentNote(skipping, byPostalCode));
    if (answer == AnsCancel) return;
    PrintLabelRun(rs, NonFamilyStudentLabels(rs, answer == AnsYes, byPostalCode));
}

void RunFamilies(RunState& rs, bool byPostalCode) {
    const bool skipping = !SkippedForEMail(rs, true).empty();
    if (rs.ui().message(JoinLines({"Quillastep will skip Temporarily Deleted Families.", "",
                                   skipping ? "Quillastep will skip families with E-Mail Addresses."
                                            : "Quillastep will include families with E-Mail Addresses."}),
                        MsgButtons::OKCancel, MsgIcon::None, "Family Labels") != AnsOK)
        return;
    PrintLabelRun(rs, FamilyLabels(rs, byPostalCode));
}

// Neither question has a Cancel: an answer other than Yes counts as No, and printing goes ahead.
void RunCodes(RunState& rs, const std::string& codes) {
    const bool showCodes =
        rs.ui().message(JoinLines({"Quillastep can print the Code to the right of the Adressee on the label for easy "
                                   "identification.",
                                   "", "Do you want Quillastep to do that for you?"}),
                        MsgButtons::YesNo, MsgIcon::Question, "Include Code on Label?") == AnsYes;
    const bool toGuardian = rs.ui().message("Do you want the addressee to be the Guardian Name instead of the Student Name?",
                                            MsgButtons::YesNo, MsgIcon::Question, "Labels by Codes") == AnsYes;
    PrintLabelRun(rs, CodeLabels(rs, codes, showCodes, toGuardian));
}

}  // namespace

// Returns an empty string when the job is finished or was stopped, and a prompt when two range
// numbers are still needed; nothing has been printed in that case.
std::string RunLabelJob(RunState& rs, const LabelChoice& c) {
    LabelsState& l = LabelsData(rs);
    // Leaves before the checks and before the class range is reset, because this choice only adds
    // to the memory, or prints it when full.
    if (c.mailing == OneStudent) {
        MemorizeOneStudentLabel(rs);
        return {};
    }
    // A range left from an earlier job would otherwise pass the FirstClass test below and print
    // class labels again.
    l.FirstClass = l.LastClass = 0;
    if (c.codes && c.codeText.empty()) {
        rs.ui().beep();
        rs.ui().message(JoinLines({"When you select the Codes Check Box,", "you must enter at least one code."}),
                        MsgButtons::OK, MsgIcon::None, "Selection Problem");
        return {};
    }
    // A negative class option means that none is chosen. From here on, a chosen option has a valid
    // range in the state.
    if (c.classOption >= 0 && !AskClassRange(rs)) return {};
    if (c.mailing == OneClassEach &&
        rs.ui().message("This will print one label for each student who is in at least one class.  The label will "
                        "contain the Student Name, Student Number, and One Class Number in which the student is "
                        "registered.  The labels will be sorted by class.",
                        MsgButtons::OKCancel, MsgIcon::None, "Labels") != AnsOK)
        return {};
    rs.ui().beep();
    // The range choices end here, ahead of the ready message, and only if no class option is set,
    // as class labels take precedence.
    if (c.classOption < 0 && c.mailing == NumberRange)
        return "Enter above two non-family student numbers in an alphabetical sequence.";
    if (c.classOption < 0 && c.mailing == RecordRange)
        return "Enter above two non-family student Record Numbers in chronological order.";
    if (!ReadyToPrint(rs)) return {};
    // The order of these tests settles which selection wins: a class range first, then codes, and
    // only then the mailing choice. A class option together with Families therefore prints class
    // labels.
    if (l.FirstClass > 0) {
        PrintLabelRun(rs, ClassLabels(rs, c.classOption, l.FirstClass, l.LastClass));
    } else if (c.codes) {
        RunCodes(rs, c.codeText);
    } else if (c.mailing == Families) {
        RunFamilies(rs, c.byPostalCode);
    } else if (c.mailing == NonFamilyStudents) {
        RunNonFamily(rs, c.byPostalCode);
    } else if (c.mailing == OneClassEach) {
        PrintLabelRun(rs, OneClassPerStudentLabels(rs));
    }
    return {};
}

void MemorizeOneStudentLabel(RunState& rs) {
    LabelsState& l = LabelsData(rs);
    // The limit follows the stock chosen now, not the one in use when the students were memorized:
    // 25 labels fit on the 30-label stock, but count as full once two-across is chosen.
    const std::size_t count = l.Memory.size();
    // The memory holds one sheet: 20 labels on the two-across stock, 30 otherwise.
    if ((count >= 20 && l.Stock == LabelStock::TwoAcross) || count >= 30) {
        rs.ui().beep();
        const bool twenty = l.Stock == LabelStock::TwoAcross;
        const std::string full =
            twenty ? "The maximum of 20 individual student labels has been reached for 1 x 4 labels.  You need to "
                     "print labels for those twenty before selecting any more."
                   : "The maximum of 30 individual student labels has been reached for 1 x 2 5/8 labels.  You need to "
                     "print labels for those thirty before selecting any more.";
        // OK prints the sheet and empties the memory; Cancel keeps it. Either way no new student
        // is asked for in this call.
        if (rs.ui().message(JoinLines({full, "", "Make sure your printer is ON and the labels are ready."}),
                            MsgButtons::OKCancel, MsgIcon::None, "Labels for One Student") == AnsOK)
            PrintMemorizedLabels(rs);
        return;
    }
    const auto answer = rs.ui().inputBox("Enter the Number of the Student for whom you wish to print a label.",
                                         "Label for What Student?");
    if (!answer || answer->empty()) return;
    const int number = static_cast<int>(Val(*answer));
    rs.LookupNumber = number;
    const long recNo = StRecordNum(rs, number);
    // Zero or less means that the number is not on file; the test also protects the index made
    // from recNo below.
    if (recNo <= 0) {
        ShowStudentNotFound(rs);
        return;
    }
    // Stores the record number, not the student number typed, because MemorizedLabels indexes the
    // records with it.
    l.Memory.push_back(recNo);
    const StudentRecord& st = LoadedStudents(rs)[static_cast<std::size_t>(recNo - 1)];
    rs.ui().message("Print information for " + PadField(st.Name, 30) + std::string(NewLine) + "has been memorized.",
                    MsgButtons::OK, MsgIcon::None, "Print One Student");
}

// The labels are built from the memory before it is cleared; the order of these two lines matters.
// Clearing makes room for the next sheet.
void PrintMemorizedLabels(RunState& rs) {
    PrintLabelRun(rs, MemorizedLabels(rs));
    LabelsData(rs).Memory.clear();
}

// The result tells the caller what to do with the two entry boxes: ClearBoxes after numbers that
// cannot be used, KeepBoxes when an end student belongs to a family, Stopped on Cancel and Printed
// after the run.
RangeOutcome PrintRange(RunState& rs, bool byRecord, const std::string& fromText, const std::string& toText) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    const double from = Val(fromText), to = Val(toText);
    std::size_t fromPos = 0, toPos = 0;
    // Shows the message and returns the outcome in one step, so both branches can refuse a family
    // student with a single return.
    auto familyStudent = [&](const StudentRecord& st) {
        ShowEntryProblem(rs, Trim(st.Name) + " is a family student." + std::string(NewLine) +
                                 "You must select a non-family student.");
        return RangeOutcome::KeepBoxes;
    };
    if (byRecord) {
        const double count = static_cast<double>(all.size());
        // Checked as doubles before the conversion to an unsigned position, where a negative value
        // would not survive, and before the records are indexed. Equal numbers are allowed: 5 to 5
        // covers one record.
        if (from < 1 || to < 1 || from > count || to > count || from > to) {
            ShowEntryProblem(rs, "You have not entered valid Record Numbers" + std::string(NewLine) +
                                     "in chronological sequence.");
            return RangeOutcome::ClearBoxes;
        }
        fromPos = static_cast<std::size_t>(from);
        toPos = static_cast<std::size_t>(to);
        for (std::size_t k : {fromPos, toPos})
            if (all[k - 1].FamilyNo > 0) return familyStudent(all[k - 1]);
    } else {
        if (from < 1 || from > 32000 || to < 1 || to > 32000) {
            ShowEntryProblem(rs, "You have not entered a valid student number.");
            return RangeOutcome::ClearBoxes;
        }
        const std::vector<long> order = StudentNameOrder(rs);
        // Finds the place from 0 in the name order, or -1 if there is none; hence the signed
        // result. The typed number is compared unrounded, so 12.5 matches no student.
        auto position = [&](double number) -> long {
            for (std::size_t i = 0; i < order.size(); ++i)
                if (all[static_cast<std::size_t>(order[i] - 1)].Number == number) return static_cast<long>(i);
            return -1;
        };
        const long f = position(from), t = position(to);
        if (f < 0) {
            ShowEntryProblem(rs, "Can't find Student Number " + std::to_string(static_cast<long>(from)) + ".");
            return RangeOutcome::ClearBoxes;
        }
        if (t < 0) {
            ShowEntryProblem(rs, "Can't find a Student Number " + std::to_string(static_cast<long>(to)) + ".");
            return RangeOutcome::ClearBoxes;
        }
        const StudentRecord& a = all[static_cast<std::size_t>(order[static_cast<std::size_t>(f)] - 1)];
        const StudentRecord& b = all[static_cast<std::size_t>(order[static_cast<std::size_t>(t)] - 1)];
        if (a.FamilyNo > 0) return familyStudent(a);
        if (b.FamilyNo > 0) return familyStudent(b);
        // The comparison is strict, so unlike record numbers the same student cannot be both ends,
        // nor can two students with the same name.
        if (!(Trim(a.Name) < Trim(b.Name))) {
            ShowEntryProblem(rs, "The FROM student must alphabetically" + std::string(NewLine) + "preceed the TO student.");
            return RangeOutcome::ClearBoxes;
        }
        fromPos = static_cast<std::size_t>(f);
        toPos = static_cast<std::size_t>(t);
    }
    // No e-mail note is passed, since RangeLabels does not look at e-mail addresses.
    const int answer = AskAddressee(rs, "");
    if (answer == AnsCancel) return RangeOutcome::Stopped;
    PrintLabelRun(rs, RangeLabels(rs, fromPos, toPos, byRecord, answer == AnsYes));
    return RangeOutcome::Printed;
}

// True only when the user chose to print the pending labels, which also empties the memory. With
// nothing memorized it returns false without a beep or a question.
bool PrintPendingOnLeaving(RunState& rs) {
    LabelsState& l = LabelsData(rs);
    if (l.Memory.empty()) return false;
    rs.ui().beep();
    const int answer = rs.ui().message(
        JoinLines({"You have " + SignedNumber(static_cast<int>(l.Memory.size())) +
                       " label(s) in memory not yet printed.  If you exit the Printing Labels Window, that print job "
                       "will be lost.",
                   "", "Do you want to print that job?"}),
        MsgButtons::YesNo, MsgIcon::Error, "Label Print Job Pending");
    if (answer == AnsYes) {
        PrintMemorizedLabels(rs);
        return true;
    }
    return false;
}

}  // namespace quill
