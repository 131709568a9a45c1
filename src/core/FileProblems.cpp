/*
 * Turns what a record file's opening or writing ran into into messages and their consequences.
 * Each coroutine in ask holds the wording and the steps, and the plain function of the same name
 * runs it through RunDialogue, so a rule can await the one and ordinary code can call the other.
 * ReportOpenOutcome branches on the problem and passes a partial record or a missing folder on to
 * the other dialogues. The dialogues that give up the session write to disk first and call
 * EndProgram last.
 */
#include "core/FileProblems.h"

#include <cstring>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

std::string ErrnoText(int e) { return e ? std::string(std::strerror(e)) : std::string("File access error"); }

// The outcome is taken by value, so the coroutine keeps its own copy while it waits for the
// answer.
Dialogue<> ask::ReportPartialRecord(FileOutcome o) {
    if (o.partialBytes == 0) co_return;
    const std::string text =
        JoinLines({"The file " + PathText(o.path) + " ends with " + std::to_string(o.partialBytes) +
                       " bytes that do not make a whole record.",
                   "",
                   "Quillastep uses the " + std::to_string(o.count) +
                       " whole records and will not add records to this file until it is repaired."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Warning, "Record File Problem");
}

void ReportPartialRecord(RunState& s, const FileOutcome& o) { RunDialogue(ask::ReportPartialRecord(o), s); }

Dialogue<bool> ask::ReportOpenOutcome(RunState& s, FileOutcome o) {
    switch (o.problem) {
    case FileProblem::None:
        // A partial record does not stop the file from being used, so the answer is true with or
        // without the message.
        co_await ask::ReportPartialRecord(o);
        co_return true;
    case FileProblem::FolderMissing:
        co_await ask::LocationFolderMissing(s);
        co_return false;
    case FileProblem::TooManyRecords: {
        const std::string text = JoinLines({"The file " + PathText(o.path) + " holds " + std::to_string(o.count) +
                                                " records, more than the 32,000 that Quillastep can number.",
                                            "",
                                            "Quillastep will not open it.  Copy the file from your backup into its "
                                            "folder, then run Quillastep again."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Record File Problem");
        co_return false;
    }
    // Any other problem lands here; an errno of 0 gives the text "File access error" in the
    // brackets.
    default:
        co_await ask::ShowSystemError(75, "Path/File access error: " + PathText(o.path) + " (" + ErrnoText(o.error) + ")");
        co_return false;
    }
}

bool ReportOpenOutcome(RunState& s, const FileOutcome& o) { return RunDialogue(ask::ReportOpenOutcome(s, o), s); }

Dialogue<> ask::LocationFolderMissing(RunState& s) {
    // The text names the current year and studio, so it must be built before the next two lines
    // replace them.
    co_await Ask(PathAccessErrorText(s), MsgButtons::OK, MsgIcon::Error, "Path/File Access Error - Help");
    s.ActiveYear = "0000-00";
    s.ActiveLocation = 1;
    // WriteMainConfig also rebuilds LocationFolder from the new year and studio.
    WriteMainConfig(s);
    EndProgram(s);
}

void LocationFolderMissing(RunState& s) { RunDialogue(ask::LocationFolderMissing(s), s); }

Dialogue<> ask::DataFileProblem(RunState& s) {
    // The note is written before the message waits for an answer. At the next start
    // NoteUnfinishedSave finds the file longer than 0 bytes and sets FileAttributeError.
    AppendToFile(FindNoCasePath(s.LocationFolder, "Err75.tmp"), "1\r\n");
    co_await Ask(DataFileProblemText, MsgButtons::OK, MsgIcon::Error, "Data File Problem");
    EndProgram(s);
}

void DataFileProblem(RunState& s) { RunDialogue(ask::DataFileProblem(s), s); }

std::string PathAccessErrorText(RunState& s) {
    const std::string loc = std::to_string(s.ActiveLocation);
    return JoinLines(
        {"Quillastep can not find the following path to your data files:", "", PathText(s.LocationFolder), "",
         "This means that Quillastep is trying to get into Studio " + loc + " of " + s.ActiveYear +
             ".  Someone may have deleted that year and/or studio from your computer, moved it to another location, "
             "or renamed the year.",
         "",
         "Quillastep will set a new path to the Practice Year (0000-00), then terminate the program.  You should "
         "then run Quillastep again.  You will be in the Practice Year.",
         "",
         "If this continues to occur, you should look on your computer for the year/studio listed in the above "
         "path.  Use My Computer to search for that year/studio.  Go to your hard drive, then Program Files, then "
         "QSW, then look for Studio " + loc + " in the " + s.ActiveYear + " folder."});
}

}  // namespace quill
