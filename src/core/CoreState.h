#pragma once
// Paths, the active year and location, and the values windows hand to each other.
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "common/Money.h"

namespace quill {

struct CoreState {
    // Folders. ProgramFolder is the current folder at start; DataRoot comes from
    // "UserPath.ini"; LocationFolder = DataRoot / ActiveYear / "STUDIO<n>".
    std::filesystem::path ProgramFolder;
    std::filesystem::path DataRoot;
    std::filesystem::path LocationFolder;
    std::filesystem::path EFTFolder;
    std::filesystem::path CCFolder;
    std::string ActiveYear = "0000-00";
    int ActiveLocation = 1;

    // The last message box's answer: 1 OK, 2 Cancel, 6 Yes, 7 No.
    int Answer = 0;
    std::string EntryProblemText;
    int LookupNumber = 0;

    // Help topic handed to frmHelp.
    int HelpFirstLine = 0;
    int HelpLastLine = 0;
    std::string HelpTitle;

    // Values handed between windows.
    std::string MemoText;
    int HandOverNumber = 0;
    int HandOverCode = 0;
    std::string CallerKind;      // "M", "S", "F", ... (also "EM", "CL" for frmBusy)
    std::string DateCaller;      // "M", "S", "F", "L", "I"
    std::string OpenedFrom;      // window to re-enable after frmNudge

    // The date charges, payments and adjustments carry: today's short date unless changed.
    std::string IncomeDate;

    // Set by the main window: makes its background picture Image1 visible again (windows
    // that show lists over it hide it). ShowOperationCompleted calls it.
    std::function<void()> ShowMainBackground;
    // Set by the main window: hides Image1 (the password window does while it is up).
    std::function<void()> HideMainBackground;
    // Set by the main window: its labels of the access level and card access shown afresh.
    std::function<void()> ShowAccessLabels;

    int AccessLevel = 0;         // 1 or 2 once signed in
    bool CardAccess = false;

    // Ends the program (the real program quits its event loop; tests record the call).
    // Empty means nothing more than setting ProgramEnded.
    std::function<void()> EndProgramHook;
    bool ProgramEnded = false;

    // Record counts of the active location.
    long StudentCount = 0;
    long FamilyCount = 0;
    long ClassCount = 0;
    long TransCount = 0;
};

// Ends the program: every file is already saved when it changes, so nothing waits to be written.
inline void EndProgram(CoreState& cs) {
    cs.ProgramEnded = true;
    if (cs.EndProgramHook) cs.EndProgramHook();
}

}  // namespace quill
