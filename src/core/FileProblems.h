#pragma once
// What the program says and does when a record routine reports a problem with a record file:
// the record routines only report (common/RecordFile.h: FileOutcome); start-up, the windows
// and the flows that called them apply these rules.
#include <string>

#include "common/RecordFile.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// After opening a record file: a partial record at its end is reported (the file is used);
// a missing location folder takes the error-76 path (message, practice year, settings saved,
// program ends); a file that cannot be opened is reported as error 75. True when the file is
// open and usable.
bool ReportOpenOutcome(RunState& s, const FileOutcome& outcome);

// "Record File Problem": the file ends with a partial record. Nothing when it does not.
void ReportPartialRecord(RunState& s, const FileOutcome& outcome);

// Error 76: the location folder is gone. Says so, switches to the practice year, saves the
// settings and ends the program.
void LocationFolderMissing(RunState& s);
std::string PathAccessErrorText(RunState& s);

// "Data File Problem": a record file may not be written. Logs "1" to Err75.tmp in the location
// folder for the next start, says so and ends the program.
void DataFileProblem(RunState& s);
inline constexpr const char* DataFileProblemText =
    "Quillastep has discovered and logged a data file problem.  The program will now shut down.  "
    "You should immediately run it again so that Quillastep can fix the problem.";

// The same for rules (core/Dialogue.h): the messages handed to whoever runs the rule.
namespace ask {
Dialogue<bool> ReportOpenOutcome(RunState& s, FileOutcome outcome);
Dialogue<> ReportPartialRecord(FileOutcome outcome);
Dialogue<> LocationFolderMissing(RunState& s);
Dialogue<> DataFileProblem(RunState& s);
}  // namespace ask

// The text of errno for a system error report ("File access error" when there is none).
std::string ErrnoText(int error);

}  // namespace quill
