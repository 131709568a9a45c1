/*
 * Gathers the students, families or registrations a list needs, turns each into one line or row of
 * text, and sends the result to a window list, the printer, the clipboard or a run of labels. The
 * show callback receives a filled ShownList, while printed lists share PrintListLines for paging.
 * Label jobs take two calls: the list command leaves its choice in ListsData (a month, or an
 * earlier student file with record numbers) and returns true, and the label function reads that
 * state back later. Record numbers in the name orders count from 1, so 1 is taken off before a
 * vector is indexed.
 */
#include "lists/OtherLists.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "books/ClassRecord.h"
#include "books/StudentFiles.h"
#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/Names.h"
#include "common/QuotedText.h"
#include "common/RecordFile.h"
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
#include "records/Registration.h"

namespace quill {

namespace {

std::string B(std::size_t n) { return std::string(n, ' '); }
// Fixed widths keep the columns after a name lined up, and they let a sort on the whole line act
// as a sort on its first field.
std::string F(std::string_view text, std::size_t width) { return PadField(text, width); }
std::string R5(long n) { return RightAlign(std::to_string(n), 5); }
// Every line gets its own line break, the last one too. An empty list gives empty text.
std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}
// The year 2000 and day 1 only complete a valid date for the formatter. The month must already be
// checked to lie in 1 to 12, as AskBirthdayMonth does.
std::string MonthName(int month) { return FormatDate(DateTime::fromYmd(2000, month, 1), "mmmm"); }

// The lines of a list printed under one title: the page header, the chosen font when asked
// for, each line at `column` (0: the left margin), a new page headed by the title when the
// room before a line was below `k` line heights, the footer.
void PrintListLines(RunState& rs, const std::string& title, int column, int k, const std::vector<std::string>& lines,
                    bool blankBeforeSecond = false, const std::string& closing = {}) {
    Printer& p = rs.pf.printer;
    // NewListPage takes no title, so the title has to be in ReportTitle before the first page
    // break.
    rs.ReportTitle = title;
    PrintPageHeader(rs, title);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The empty line goes in after the first line and before the room is measured, so it
        // counts towards the page. WhoIsNotHere uses it to set its count line apart from the
        // students.
        if (blankBeforeSecond && i == 1) p.print("");
        // The room is measured before the line is printed and tested after it. With k = 3, a line
        // that starts with 2.5 line heights left still goes on this page, and the next line starts
        // a new one.
        const double room = p.scaleHeight() - p.currentY();
        if (column > 0) p.printAtColumn(column, lines[i]);
        else p.print(lines[i]);
        if (room < k * p.textHeight("Ag")) NewListPage(rs, false);
    }
    if (!closing.empty()) {
        if (column > 0) p.printAtColumn(column, closing);
        else p.print(closing);
    }
    // An empty list still reaches this point, so it prints as a page header and a footer.
    PrintFooterAndEnd(rs);
}

// The zero test comes first, so a birth date that was never filled in is not asked for a month and
// cannot land in some month's list.
bool InMonth(const StudentRecord& st, int month) { return !st.BirthDate.isZero() && st.BirthDate.month() == month; }

}  // namespace

// ---- birthdays ---------------------------------------------------------------------------------

int AskBirthdayMonth(RunState& rs) {
    const auto answer = rs.ui().inputBox(JoinLines({"Enter the number of the month", "for which you want birthdays (1-12).",
                                                    "", "For example: Enter [ 9 ] for a list of",
                                                    "all birthdays in September."}),
                                         "Birthday List");
    // Cancel and an empty answer stop without a beep; only a number out of range beeps.
    if (!answer || answer->empty()) return 0;
    // Rounding makes 8.6 count as September (9) and 12.4 as December (12), while 12.5 becomes 13
    // and is refused below.
    const double month = std::round(Val(*answer));
    // The range is tested on the double, before the cast, so a huge entry cannot overflow the int.
    if (month < 1 || month > 12) {
        rs.ui().beep();
        return 0;
    }
    return static_cast<int>(month);
}

std::string BirthdayTitle(int month) { return "* Birthday List for " + MonthName(month) + " *"; }

// The pointers lead into the loaded student records. Use them before anything reloads or changes
// those records.
std::vector<const StudentRecord*> BirthdayStudents(RunState& rs, int month) {
    std::vector<const StudentRecord*> out;
    for (const StudentRecord& st : LoadedStudents(rs))
        if (!IsTempDeleted(st) && InMonth(st, month)) out.push_back(&st);
    return out;
}

// The padded name comes first, so sorting these lines puts them in order of stored name. The
// two-digit day settles equal names: "04" comes before "12".
std::string BirthdayLine(const StudentRecord& st) { return F(st.Name, 30) + B(2) + FormatDate(st.BirthDate, "mmmm dd"); }

// The stored padding is trimmed before the name is turned round. Because the first name leads, the
// sorted copy follows first names, unlike the shown list.
std::string BirthdayClipboardLine(const StudentRecord& st) {
    return FirstNameFirst(RTrim(st.Name)) + B(2) + FormatDate(st.BirthDate, "mmmm dd");
}

bool BirthdayList(RunState& rs, BirthdayMode mode, const ShowList& show) {
    // Cleared before the first question, so a command stopped at the month or at the printer setup
    // leaves the clipboard empty.
    rs.pf.clipboard.clear();
    const int month = AskBirthdayMonth(rs);
    if (month == 0) return false;
    // Display needs no printer, so it skips this question. The other two modes stop here when
    // BeginReport returns false.
    if (mode != BirthdayMode::Display && !BeginReport(rs, 16, Suggestion::Other)) return false;
    // The month is stored only after both questions are answered, so a stopped command leaves the
    // previously kept month in place for PrintBirthdayLabels.
    ListsData(rs).BirthdayMonth = month;
    ListsData(rs).ListMode = mode == BirthdayMode::Display ? "DB" : mode == BirthdayMode::Print ? "PB" : "BL";
    // Labels build no list here. The window shows the label frame, and its button calls
    // PrintBirthdayLabels.
    if (mode == BirthdayMode::Labels) return true;

    const std::string title = BirthdayTitle(month);
    std::vector<std::string> lines, copy;
    for (const StudentRecord* st : BirthdayStudents(rs, month)) {
        lines.push_back(BirthdayLine(*st));
        copy.push_back(BirthdayClipboardLine(*st));
    }
    SortRows(lines);
    // The title and an empty row are added before the sort. In a text sort the empty row comes
    // first and the title's asterisk comes ahead of letters, so the copy opens with a blank line,
    // then the title, then the names.
    copy.push_back(title);
    copy.push_back("");
    SortRows(copy);
    // Counted from lines, because copy now holds two rows that are not students.
    const std::string count = std::to_string(lines.size());
    if (mode == BirthdayMode::Print) {
        PrintListLines(rs, title, 22 + rs.HorizontalNudge, 3, lines, false,
                       "Total student birthdays on this printout for " + MonthName(month) + " = " + count + " .");
        ShowOperationCompleted(rs);
    } else {
        // The four numbers are top, left, height and width, in the field order of ShownList.
        show(ShownList{"lst4", 485, 2180, 4830, 5295, lines, "** " + count + " Birthdays in " + MonthName(month) + " **"});
        rs.ui().message(JoinLines({"This list was sent to Windows ClipBoard as a Text File.  It can be pasted into WordPad,",
                                   "and most Word Processing programs."}),
                        MsgButtons::OK, MsgIcon::None, MonthName(month) + " Birthdays");
    }
    rs.pf.clipboard.setText(Crlf(copy));
    return false;
}

void PrintBirthdayLabels(RunState& rs, LabelStock stock) {
    const int month = ListsData(rs).BirthdayMonth;
    // Nothing is printed unless BirthdayList has kept a month and a print font has been chosen,
    // since this runs as a separate call after that command.
    if (month < 1 || month > 12 || RTrim(rs.PrintFont).empty()) return;
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    std::vector<Label> labels;
    for (long k : StudentNameOrder(rs)) {
        const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
        // The same two tests as in BirthdayStudents, applied here in name order rather than file
        // order. Change both places together, or the labels and the list will disagree.
        if (IsTempDeleted(st) || !InMonth(st, month)) continue;
        Label l;
        l.lines = {LabelStudentName(st), F(st.Street, 30), LabelCityLine(st)};
        l.closing = 2;
        l.keepClosingAfterTenth = true;
        labels.push_back(std::move(l));
    }
    PrintLabelRun(rs, labels, stock);
}

// ---- registration dates --------------------------------------------------------------------------

std::vector<std::string> RegistrationDateLines(RunState& rs) {
    const std::vector<RegistrationRecord> regs =
        ReadRegistrations(rs, AccountKind::Student);
    // A multimap, because loaded students may share a number. Each of them gets a row, and a
    // registration whose number matches no student gets none.
    std::multimap<int, const StudentRecord*> byNumber;
    for (const StudentRecord& st : LoadedStudents(rs)) byNumber.emplace(st.Number, &st);
    std::vector<std::pair<double, std::string>> rows;
    for (const RegistrationRecord& r : regs) {
        // A serial of 10 or less is taken as no date. The negated form also drops a value that is
        // not a number.
        if (!(r.RegistrationDate.serial > 10)) continue;
        const auto [from, to] = byNumber.equal_range(r.Number);
        // Flooring the serial drops the time of day, so 38000.25 and 38000.75 both sort as 38000
        // and the tie is settled by the text.
        for (auto it = from; it != to; ++it)
            rows.emplace_back(std::floor(r.RegistrationDate.serial),
                              FormatDate(r.RegistrationDate, rs.DateFormat) + B(2) + F(it->second->Name, 25) + " " +
                                  R5(it->second->Number) + " ");
    }
    // The serial is compared rather than the printed date, because the date format may put the day
    // or month first. Rows of one day start with the same date text, so their names decide,
    // without regard to case.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return ToUpper1252(a.second) < ToUpper1252(b.second);
    });
    std::vector<std::string> lines;
    for (auto& r : rows) lines.push_back(std::move(r.second));
    return lines;
}

void RegistrationDateList(RunState& rs, const ShowList& show) {
    const std::string heading = "List of Students & Their Registration Dates";
    if (rs.ui().message(JoinLines({"This will display/print a list of all students who have a registration date as part of their data.",
                                   "The list will include the Registration Date, Student Name, and Student Number.",
                                   "It is sorted by Registration Date and will be sent to the Clipboard."}),
                        MsgButtons::OKCancel, MsgIcon::None, "List All Students & Their Registration Date") != AnsOK) {
        // Stopping here leaves the clipboard as it was, since it is cleared only after OK.
        rs.ui().beep();
        return;
    }
    rs.pf.clipboard.clear();
    const std::vector<std::string> lines = RegistrationDateLines(rs);
    show(ShownList{"lst3", 485, 1730, 4830, 6145, lines, heading});
    // The lines are already in date order, so the heading and the closing date are put around them
    // without another sort.
    std::vector<std::string> copy = {heading, " "};
    copy.insert(copy.end(), lines.begin(), lines.end());
    copy.push_back(" ");
    copy.push_back("Compiled: " + FormatDate(rs.pf.clock.today(), rs.DateFormat));
    rs.pf.clipboard.setText(Crlf(copy));
    if (rs.ui().message(JoinLines({"There are " + std::to_string(lines.size()) +
                                       " on the list.  It has been sent to Windows Clipboard.",
                                   "", "Would you like to print this list?"}),
                        MsgButtons::YesNo, MsgIcon::None, "Print the List?", 2) != AnsYes)
        return;
    // By this point the list has been shown and copied, so stopping the printer setup loses only
    // the printout.
    if (!BeginReport(rs, 77)) return;
    PrintListLines(rs, heading, 0, 3, lines);
}

// ---- hours -------------------------------------------------------------------------------------

std::vector<std::string> StudentsAndHoursLines(RunState& rs, bool byName) {
    std::vector<std::string> lines;
    for (const StudentRecord& st : LoadedStudents(rs)) {
        // The lowercase code "t" is what leaves a student out; the question in
        // StudentsAndHoursList calls these students temporarily deleted.
        if (st.StudentCodes.find('t') != std::string::npos) continue;
        // Right-aligned so that a text sort follows the numbers: "   45" comes before "  120",
        // whereas "120" would come before "45" without the blanks.
        const std::string minutes = RightAlign(std::to_string(st.WeeklyMinutes), 5);
        // Dividing by 60.0 keeps the fraction: 90 minutes gives 01.50, where whole-number division
        // would give 1.
        const std::string hours = FormatNumber(st.WeeklyMinutes / 60.0, "00.00");
        // Whichever field leads the line decides the order after SortRows: the name for byName,
        // otherwise the minutes and then the name.
        lines.push_back(byName ? F(st.Name, 22) + " " + minutes + " Minutes (" + hours + " hr.) "
                               : minutes + " Minutes (" + hours + " hr.) " + F(st.Name, 25) + " " + R5(st.Number));
    }
    SortRows(lines);
    return lines;
}

void StudentsAndHoursList(RunState& rs, const ShowList& show) {
    rs.pf.clipboard.clear();
    // There is no way to cancel here. Yes sorts by name, and any other answer sorts by minutes.
    const bool byName =
        rs.ui().message(JoinLines({"This will display and send to Windows Clipboard a list of all students and the Number "
                                   "of Minutes (Hours) for which they are enrolled per week.",
                                   "", "It will skip Temporarily Deleted Students.", "",
                                   "The list is sorted by Number of Minutes.  Would you rather it be sorted by Student Name?"}),
                        MsgButtons::YesNo, MsgIcon::None, "List All Students & Minutes (Hours) Enrolled") == AnsYes;
    const std::vector<std::string> lines = StudentsAndHoursLines(rs, byName);
    show(ShownList{"lst4", 485, 1600, 4830, 6405, lines, "List of Active Students & Minutes (Hours)"});
    rs.pf.clipboard.setText(Crlf(lines));
}

// ---- day and time ------------------------------------------------------------------------------

std::vector<std::array<std::string, 3>> DayAndTimeRows(RunState& rs) {
    const std::vector<ClassRecord>& classes = LoadedClasses(rs);
    std::vector<std::array<std::string, 3>> rows;
    for (const StudentRecord& st : LoadedStudents(rs)) {
        // The classes sit in slots 1 to 25. Slot 0 is passed over; the class-count finder in the
        // query code compares it with a number of classes.
        for (std::size_t k = 1; k <= 25; ++k) {
            const int n = st.ClassSlots[k];
            // An empty slot is skipped rather than ending the loop, so classes after a gap are
            // still listed.
            if (n <= 0) continue;
            std::string when;
            // A slot number beyond the last class still gives a row, with the day and time left
            // blank.
            if (n <= static_cast<int>(classes.size())) {
                const ClassRecord& c = classes[static_cast<std::size_t>(n - 1)];
                // Padding to 14 characters makes the cuts below valid for a short or empty time. A
                // day "Mon" with time "04:30P" becomes "Mon PM 04:30"; with AM or PM ahead of the
                // hour, mornings sort before afternoons within a day.
                const std::string time = F(c.ClassTime, 14);
                when = Trim(c.ClassDay) + " " + time.substr(5, 1) + "M " + Trim(time.substr(0, 5));
            }
            // One row for each class, so a student with three classes appears three times and one
            // with none not at all. Leading zeros make a text sort follow the numbers: 7 becomes
            // 00007.
            rows.push_back({FormatNumber(st.Number, "00000"), Trim(st.Name), when});
        }
    }
    return rows;
}

std::vector<std::array<std::string, 3>> StudentsByDayAndTime(RunState& rs, bool* asked) {
    const int answer = rs.ui().message(
        JoinLines({"This report lists all active students and the Day and the Time each student has class.  The list "
                   "can be sorted by Student Name or by Day.",
                   "", "This list answers the question, \"What students are supposed to be here on what day and at what time?\""}),
        MsgButtons::OKCancel, MsgIcon::Information, "Students-Day/Time");
    // The flag lets the caller tell Cancel from a run that found no classes, as both return no
    // rows.
    if (asked) *asked = answer == AnsOK;
    if (answer != AnsOK) return {};
    rs.ui().setBusy(true);
    std::vector<std::array<std::string, 3>> rows = DayAndTimeRows(rs);
    rs.ui().setBusy(false);
    return rows;
}

// ---- deleted records -----------------------------------------------------------------------------

std::vector<std::string> DeletedRecordItems(RunState& rs, bool families) {
    const std::filesystem::path log = FindNoCasePath(rs.LocationFolder, families ? "XFAMILY.DAT" : "XSTUDENT.DAT");
    // Creating the log first gives the reader a file to open, and the result is then simply an
    // empty list.
    if (!std::filesystem::exists(log)) TouchFile(log);
    // The reader sets this flag. If the log cannot be read, the loop does not run and the caller
    // gets the same empty list as for an empty log.
    bool ok = true;
    QuotedReader r = QuotedReader::fromFile(log, &ok);
    std::vector<std::string> items;
    while (ok && !r.atEnd()) items.push_back(r.next());
    return items;
}

void ShowDeletedRecords(RunState& rs, bool families, const ShowList& show) {
    const std::string mode = families ? "DeletedFamilies" : "DeletedStudents";
    const std::vector<std::string> items = DeletedRecordItems(rs, families);
    // The list is handed over even when it is empty, and the message follows it.
    show(ShownList{"lst5", 485, 1550, 4830, 6350, items, mode});
    if (items.empty())
        rs.ui().message("There are no deleted records to display.", MsgButtons::OK, MsgIcon::None, "Display " + mode);
}

void PrintDeletedRecords(RunState& rs, bool families) {
    // The log is read afresh for the printout, so it does not depend on a list having been shown.
    const std::vector<std::string> items = DeletedRecordItems(rs, families);
    if (!BeginReportWithoutCopies(rs, 18)) return;
    PrintListLines(rs, families ? "List of Deleted Families" : "List of Deleted Students", 30 + rs.HorizontalNudge, 3,
                   items);
}

// ---- who is not here -------------------------------------------------------------------------------

bool WhoIsNotHere(RunState& rs, const ShowList& show) {
    const std::string title = "Who's Not Here?";
    const std::string studio = "Studio " + std::to_string(rs.ActiveLocation);
    if (rs.ui().message(JoinLines({"This operation will list all active students from " + studio + " in a",
                                   "previous year who are not currently registered in " + rs.ActiveYear + ",",
                                   studio + ".  The search is by Student Number.", "",
                                   "      It is designed to answer the question:",
                                   "      \"I wonder who hasn't returned from last year?\"", "",
                                   "After displaying the list, you will have the option of printing",
                                   "the list, or printing mailing labels for all students on the list",
                                   "in case you wish to contact them.", "", "Is this what you want to do?"}),
                        MsgButtons::YesNo, MsgIcon::None, title) != AnsYes)
        return false;
    const auto answer = rs.ui().inputBox(
        "If you want Quillastep to check a previous year to find out what active students were here then, but are not "
        "here now, then enter the previous year below.",
        "Who's Not Here? from What Year?");
    if (!answer || answer->empty()) return false;
    const std::string year = *answer;
    // Entry 0 of the year list is passed over and blank entries never match. The check comes
    // before the path is built, so only a listed year becomes a folder name.
    const bool known = std::any_of(rs.YearList.begin() + 1, rs.YearList.end(),
                                   [&](const std::string& y) { return !y.empty() && EqualsNoCase(y, year); });
    if (!known) {
        ShowEntryProblem(rs, "Quillastep can not find the year you entered.");
        return false;
    }
    const std::filesystem::path folder =
        FindNoCasePath(FindNoCasePath(rs.DataRoot, year), "STUDIO" + std::to_string(rs.ActiveLocation));
    const std::filesystem::path file = StudentFileIn(folder);
    // A listed year may still have no student file for this studio, so the file needs its own
    // test.
    if (!std::filesystem::exists(file)) {
        rs.ui().beep();
        rs.ui().message("Quillastep can not find the student file of " + year + ", " + studio + ".", MsgButtons::OK,
                        MsgIcon::Error, title);
        return false;
    }
    const std::vector<StudentRecord> earlier = ReadStudentFileAt(file);
    std::unordered_set<int> here;
    // Temporarily deleted students go in too, so someone who still has a record this year does not
    // count as gone.
    for (const StudentRecord& st : LoadedStudents(rs)) here.insert(st.Number);

    rs.ui().setBusy(true);
    std::vector<std::string> lines;
    // Pairs an upper-case name with the record's place in the earlier file. The text lines are
    // sorted on their own, so this index is what carries the records over to the labels.
    std::vector<std::pair<std::string, long>> index;
    for (std::size_t k = 0; k < earlier.size(); ++k) {
        const StudentRecord& st = earlier[k];
        if (here.count(st.Number)) continue;
        lines.push_back(F(st.Name, 25) + B(2) + R5(st.Number) + B(2) + F(st.Phone1, 12) + B(3) + F(st.Phone2, 12) + B(3) +
                        F(st.Phone3, 12));
        // The place is stored counting from 1: the first record of the file is kept as 1.
        index.emplace_back(ToUpper1252(F(st.Name, 25)), static_cast<long>(k + 1));
    }
    rs.ui().setBusy(false);
    SortRows(lines);
    std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ListsState& l = ListsData(rs);
    // Saved before the list is shown and before the early return below, so a list of one or two
    // students also replaces the one kept from an earlier run.
    l.NotHereFile = file;
    l.NotHereRecords.clear();
    for (const auto& e : index) l.NotHereRecords.push_back(e.second);
    // Counted before the heading row goes in. The heading is inserted after the sort, which would
    // otherwise move it in among the names.
    const std::size_t count = lines.size();
    lines.insert(lines.begin(), "      Here are " + std::to_string(count) + " students from " + year +
                                    " who are not here in " + rs.ActiveYear + ".");
    show(ShownList{"lst2", 485, 5, 4830, 9480, lines, ""});
    // With fewer than three students, neither the printout nor the labels are offered.
    if (count < 3) return false;
    if (rs.ui().message("Would you like this list sent to your printer?", MsgButtons::YesNo, MsgIcon::Question, title) ==
        AnsYes) {
        // Labels are offered only to someone who declines the printout; after Yes the command
        // ends, even if the printer setup is stopped.
        if (BeginReport(rs, 68)) PrintListLines(rs, title, 0, 3, lines, true);
        return false;
    }
    return rs.ui().message("Would you like to print mailing labels for these students?", MsgButtons::YesNo,
                           MsgIcon::None, "Mailing Labels for Who's Not Here??") == AnsYes;
}

void PrintWhoIsNotHereLabels(RunState& rs, LabelStock stock) {
    const ListsState& l = ListsData(rs);
    if (!BeginReportWithoutCopies(rs, 20)) return;
    const int answer = AskAddressee(rs, "");
    // Yes addresses the labels to the guardian and No to the student. Any other answer prints
    // nothing.
    if (answer != AnsYes && answer != AnsNo) return;
    // The earlier file is read again, because only its path and the record places were kept.
    const std::vector<StudentRecord> earlier = ReadStudentFileAt(l.NotHereFile);
    std::vector<Label> labels;
    for (long k : l.NotHereRecords) {
        // The file may have become shorter since the list was made, so a place outside it is
        // skipped before it is used as an index.
        if (k < 1 || k > static_cast<long>(earlier.size())) continue;
        const StudentRecord& st = earlier[static_cast<std::size_t>(k - 1)];
        Label lab;
        lab.lines = {"", answer == AnsYes ? F(st.Guardian, 30) : LabelStudentName(st), F(st.Street, 30), LabelCityLine(st)};
        labels.push_back(std::move(lab));
    }
    PrintLabelRun(rs, labels, stock);
}

}  // namespace quill
