#pragma once
// The record analysis of the active year and location: students, families, the temporarily
// deleted ones, family membership, account ledgers, class places and weekly hours, shown in one
// box and printed on request.
#include <string>
#include <vector>

namespace quill {

struct RunState;

// The counts, from one pass over the student file and one over the family file.
struct RecordCounts {
    long students = 0;               // N: student records
    long studentsTempDeleted = 0;    // T: codes beginning with a small "t"
    long inFamilies = 0;             // F: family number above 0
    long studentClasses = 0;         // SC: the classes of every student, added up
    long withoutClasses = 0;         // Z0: no classes
    long withoutClassesTempDeleted = 0;   // ZT: no classes, codes beginning with "t"
    long weeklyMinutes = 0;          // MIN: every student's weekly minutes, added up
    long families = 0;               // FC: family records
    long familiesTempDeleted = 0;    // TF: second flag character "1"
    long familiesWithoutMembers = 0; // NM: no member slot above 0

    long activeStudents() const { return students - studentsTempDeleted; }
};

RecordCounts CountRecords(RunState& rs);

// The analysis box's text, its lines joined by CR LF (last line "(Print this Analysis?)").
std::string RecordAnalysisText(const RecordCounts& c);
// "Record Analysis - <year><location suffix>".
std::string RecordAnalysisTitle(const RunState& rs);

// Prints the analysis (after "Ready to Print"), then "Operation has been completed.".
void PrintRecordAnalysis(RunState& rs, const RecordCounts& c);

// The whole command: the counts, the box, and the printout on Yes. Returns the box's answer
// (also left in Answer).
int RecordAnalysis(RunState& rs);

// "by &Month": the lines of the shown list, the active students counted at the end of each
// month (from "MonthlyRecord.dat"; a month not yet counted shows 0).
std::vector<std::string> RecordAnalysisByMonthLines(const RunState& rs);

// The count mode of the main window's load: the number of active students (records less the
// temporarily deleted ones); nothing is shown.
long CountActiveStudents(RunState& rs);

}  // namespace quill
