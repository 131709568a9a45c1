#pragma once
// An unexpected error during start-up: the stock error report ("The system has detected Error "
// with the number and its text, "Can't continue.") and the end of the program.
#include <exception>

#include "startup/Startup.h"

namespace quill {

struct RunState;

// The start-up sequence (Main) with its unexpected errors reported: an error none of its steps
// handles shows the stock error report and ends the program.
StartOutcome MainReportingErrors(RunState& rs, StartupHooks& hooks);

// The stock error report for a caught error: file-system errors by their classic numbers
// (53 File not found, 61 Disk full, 70 Permission denied, 75 Path/File access error, 76 Path not
// found), 7 Out of memory, and 51 Internal error with the error's own text for anything else.
void ReportUnexpectedError(RunState& rs, std::exception_ptr error);

}  // namespace quill
