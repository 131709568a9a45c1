/*
 * Tallies the loaded student and family records into one RecordCounts and presents it twice, as
 * the text of a Yes/No box and as a printed page. RecordAnalysis counts once and passes the same
 * struct to both, so box and paper agree, and both take their percentage, hours and average from
 * Divide. CountActiveStudents and the list by month stand apart: the first only repeats the test
 * for deleted students, the second lays out monthly counts read from the location's folder.
 */
#include "years/RecordAnalysis.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/Money.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "startup/MainMenu.h"

namespace quill {

namespace {

// The case matters: "t5" counts as deleted, while "T5" and an empty code count as active.
bool BeginsWithSmallT(const std::string& codes) { return !codes.empty() && codes[0] == 't'; }

// The parts of the figures that divide: 0 where there is nothing to divide by.
struct Quotients {
    std::string percent;   // T / N as "12.50%"
    std::string hours;     // MIN / 60, unrounded (15 significant digits)
    long average = 0;      // whole minutes per active student
};

Quotients Divide(const RecordCounts& c) {
    Quotients q;
    // The plain fraction is passed and the "Percent" format scales it: 5 deleted of 40 is 0.125,
    // shown as "12.50%".
    q.percent = FormatNumber(c.students > 0 ? static_cast<double>(c.studentsTempDeleted) / static_cast<double>(c.students) : 0.0,
                             "Percent");
    char buf[40];
    // The g format drops trailing zeros: 90 minutes give "1.5", 120 give "2" and 100 give
    // "1.66666666666667".
    std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(c.weeklyMinutes) / 60.0);
    q.hours = buf;
    const long active = c.activeStudents();
    // Rounded down, so 500 minutes over 7 active students give 71. The minutes are those of all
    // student records, while the divisor leaves out the deleted ones.
    q.average = active > 0 ? static_cast<long>(std::floor(static_cast<double>(c.weeklyMinutes) / static_cast<double>(active))) : 0;
    return q;
}

std::string N(long v) { return std::to_string(v); }

// A number printed as an item of its own: a blank (or the minus sign) before it, a blank after.
std::string P(const std::string& number) { return (number.starts_with('-') ? number : " " + number) + " "; }
// P(12) gives " 12 " and P(-3) gives "-3 ".
std::string P(long v) { return P(std::to_string(v)); }

}  // namespace

RecordCounts CountRecords(RunState& rs) {
    RecordCounts c;
    for (const StudentRecord& s : LoadedStudents(rs)) {
        ++c.students;
        const bool temp = BeginsWithSmallT(s.StudentCodes);
        if (temp) ++c.studentsTempDeleted;
        if (s.FamilyNo > 0) ++c.inFamilies;
        // Slot 0 holds the number of classes the student takes, not a class.
        c.studentClasses += s.ClassSlots[0];
        if (s.ClassSlots[0] == 0) {
            ++c.withoutClasses;
            // Counted inside the test for no classes, so this figure can't exceed withoutClasses
            // and the difference shown as active students without classes never falls below 0.
            if (temp) ++c.withoutClassesTempDeleted;
        }
        c.weeklyMinutes += s.WeeklyMinutes;
    }
    for (const FamilyRecord& f : LoadedFamilies(rs)) {
        ++c.families;
        if (f.isTempDeleted()) ++c.familiesTempDeleted;
        bool member = false;
        // Members are looked for in slots 1 to 5 only; slot 0 is left out. One number above 0 in
        // any of the five is enough.
        for (int k = 1; k <= 5; ++k) member = member || f.MemberSlots[static_cast<std::size_t>(k)] > 0;
        if (!member) ++c.familiesWithoutMembers;
    }
    return c;
}

// Uses the same test as CountRecords, so for the same records the result equals activeStudents(),
// without a pass over the families.
long CountActiveStudents(RunState& rs) {
    long active = 0;
    for (const StudentRecord& s : LoadedStudents(rs))
        if (!BeginsWithSmallT(s.StudentCodes)) ++active;
    return active;
}

std::string RecordAnalysisTitle(const RunState& rs) { return "Record Analysis - " + rs.ActiveYear + rs.LocationSuffix; }

std::string RecordAnalysisText(const RecordCounts& c) {
    const Quotients q = Divide(c);
    // A student outside any family has an account of their own, and a family shares one. With 100
    // students, 30 of them in families, and 12 families, that is 70 + 12 = 82 ledgers.
    const long nonFamily = c.students - c.inFamilies;
    const std::vector<std::string> lines = {
        "STUDENTS",
        "   You have a total of " + N(c.students) + " Student Records.     ",
        "   " + q.percent + " (" + N(c.studentsTempDeleted) + ") are Temporarily Deleted.",
        "   Therefore, you have " + N(c.activeStudents()) + " Active Students.",
        "",
        "   " + N(c.inFamilies) + " of your students are in families.",
        "   " + N(nonFamily) + " are non-family students.",
        "",
        "FAMILIES",
        "   You have a total of " + N(c.families) + " Family Records.",
        "   Of those, " + N(c.familiesTempDeleted) + " are Temporarily Deleted.",
        "   Therefore, you have " + N(c.families - c.familiesTempDeleted) + " Active Families.",
        "",
        "   " + N(c.familiesWithoutMembers) + " families have no family members.",
        "",
        "ACCOUNT LEDGERS",
        "   There are " + N(nonFamily + c.families) + " account ledgers --",
        "   " + N(nonFamily) + " are non-family accounts, and ",
        "   " + N(c.families) + " are family accounts.",
        "",
        "STUDENTS/CLASSES/HOURS",
        "   There are " + N(c.studentClasses) + " student/classes",
        "   (students x number of classes taken).",
        "",
        "   Students are in " + q.hours + " hours of classes;",
        "   an average of " + N(q.average) + " minutes/active student.",
        "",
        "    " + N(c.withoutClasses) + " of your students are in no classes.",
        "    " + N(c.withoutClassesTempDeleted) + " of those " + N(c.withoutClasses) + " are temporarily deleted.",
        "    So, " + N(c.withoutClasses - c.withoutClassesTempDeleted) + " active students are in no classes.",
        "",
        std::string(20, ' ') + "(Print this Analysis?)",
    };
    std::string text;
    // The break goes before every line but the first, so the text does not end in one.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

void PrintRecordAnalysis(RunState& rs, const RecordCounts& c) {
    // The box has only an OK button and its answer is not used, so printing follows however it is
    // closed.
    rs.ui().message("Make sure your printer is ON and ready.", MsgButtons::OK, MsgIcon::None, "Ready to Print");
    rs.ui().setBusy(true);
    const Quotients q = Divide(c);
    const long nonFamily = c.students - c.inFamilies;
    Printer& p = rs.pf.printer;
    p.setFontName("Arial");
    p.setBold(false);
    p.setFontSize(12);
    for (int i = 0; i < 5; ++i) p.print("");
    p.setUnderline(true);
    p.printAtColumn(40, "RECORD ANALYSIS " + rs.ActiveYear + rs.LocationSuffix);
    p.setUnderline(false);
    p.print("");
    // Prints a heading at its own column and the lines below it at column 35, an empty string
    // becoming a blank line. Longer headings start further left (22 characters at 40, 8 at 48 or
    // 49), which keeps their middles roughly under each other.
    auto block = [&p](int headingColumn, const char* heading, const std::vector<std::string>& lines) {
        p.printAtColumn(headingColumn, heading);
        for (const auto& l : lines) {
            if (l.empty()) p.print("");
            else p.printAtColumn(35, l);
        }
    };
    block(48, "STUDENTS",
          {"You have a total of " + P(c.students) + "Student Records.",
           q.percent + " (" + P(c.studentsTempDeleted) + ") are Temporarily Deleted.",
           "Therefore, you have " + P(c.activeStudents()) + "Active Students.", "",
           P(c.inFamilies) + "of your students are in families.", P(nonFamily) + "are non-family students.", "", ""});
    block(49, "FAMILIES",
          {"You have a total of " + P(c.families) + "Family Records.",
           "Of those, " + P(c.familiesTempDeleted) + "are Temporarily Deleted.",
           "Therefore, you have " + P(c.families - c.familiesTempDeleted) + "Active Families.", "",
           P(c.familiesWithoutMembers) + "families have no family members.", "", ""});
    block(44, "ACCOUNT LEDGERS",
          {"There are " + P(nonFamily + c.families) + "account ledgers, of which",
           P(nonFamily) + "are non-family accounts, and ", P(c.families) + "are family accounts.", "", ""});
    block(40, "STUDENTS/CLASSES/HOURS",
          {"There are" + P(c.studentClasses) + "\"student/classes\"", "(students x the number of classes taken).", "",
           "Students are in " + P(q.hours) + "hours of classes;",
           "an average of " + P(q.average) + "minutes/active student.", "",
           P(c.withoutClasses) + "of your students are in no classes.",
           P(c.withoutClassesTempDeleted) + "of those " + P(c.withoutClasses) + "are temporarily deleted.",
           "So, " + P(c.withoutClasses - c.withoutClassesTempDeleted) + "active students are in no classes."});
    p.setFontName("Courier New");
    PrintFooterAndEnd(rs);
    // Cleared before the closing message, so the program no longer shows as busy while that waits
    // for the user.
    rs.ui().setBusy(false);
    ShowOperationCompleted(rs);
}

int RecordAnalysis(RunState& rs) {
    const RecordCounts c = CountRecords(rs);
    const int answer = rs.ui().message(RecordAnalysisText(c), MsgButtons::YesNo, MsgIcon::None, RecordAnalysisTitle(rs));
    rs.Answer = answer;
    if (answer == AnsYes) PrintRecordAnalysis(rs, c);
    // Set a second time because printing shows messages of its own; whatever those leave in
    // Answer, it ends as the reply to the analysis box.
    rs.Answer = answer;
    return answer;
}

}  // namespace quill

namespace quill {

std::vector<std::string> RecordAnalysisByMonthLines(const RunState& rs) {
    // Entry 0 is a filler so that the month number is the index. The names are padded to ten
    // characters to keep the counts in one column.
    static const char* const months[13] = {"",           "January   ", "February  ", "March     ", "April     ",
                                           "May       ", "June      ", "July      ", "August    ", "September ",
                                           "October   ", "November  ", "December  "};
    const std::array<std::int16_t, 13> counts = ReadMonthlyCounts(rs.LocationFolder);
    std::vector<std::string> lines = {"       NUMBER OF ACTIVE STUDENTS AS OF",
                                      "   LAST DAY OF THE MONTH " + rs.ActiveYear + rs.LocationSuffix, " "};
    // A count of 123 for March gives 15 blanks, "March     " and "  123". The final 0 in the
    // format makes an empty month print "0" instead of nothing.
    for (std::size_t m = 1; m <= 12; ++m)
        lines.push_back(std::string(15, ' ') + months[m] + RightAlign(FormatNumber(counts[m], "####0"), 5));
    return lines;
}

}  // namespace quill
