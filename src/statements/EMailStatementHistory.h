#pragma once
// The history of e-mailed statement runs ("EMailStatementHistory.txt" in the location folder,
// one run folder name a line) and its maintenance from the AR window's GoTo menu: the list of
// run folders, and deleting a chosen folder with its history line.
#include <string>
#include <vector>

#include "core/Dialogue.h"

namespace quill {

struct RunState;

// The maintenance list: "E-Mail Statement Dates", " ", then the history's names in file order
// (a name equal to the one before it left out), at most 300 names. The file is created when
// missing.
std::vector<std::string> EMailHistoryList(RunState& rs);

// "12/16" for "Statements1216" and "Class 12 Statements-1216".
std::string RunFolderDateText(const std::string& name);

// Whether a name is a run folder of the history: "Statements" + MMDD, or "Class <n>
// Statements-" + MMDD. Nothing else is ever deleted.
bool IsRunFolderName(const std::string& name);

// A click on an entry of the list: the questions, then the history line and the folder go.
// True when the folder was deleted (the list is then hidden).
Dialogue<bool> DeleteHistoryEntry(RunState& rs, std::string entry);

}  // namespace quill
