#pragma once
// The one restore point of a year and location ("BackUpStudio<n>" beside its location folders),
// taken by the global EFT run and the global card run before they change anything, and the way
// back to it.
//
// Beside the copies of the student, family and transaction files and the run's "When" file, a
// restore point keeps "RestorePoint.dat", written last (a point cut off while it was taken has
// none and is no point): which run took it and when, the size of every processor file of the
// location then (the "EFT Transactions" and "CC Transactions" folders), and the size and a
// fingerprint of every account's ledger file. Going back brings all of them to that moment:
// the three files copied back, every processor file cut back to its size then (one made since is
// deleted; the lines of the payments the copies keep stay), and every ledger file cut back to its
// size then (one made since is deleted). A ledger changed in another way since (a charge
// changed, voided or moved) can't be brought back: the way back is then refused, naming those
// accounts, before anything is changed. Either kind's way back goes to the latest point, which
// must be its own kind's: otherwise it says which run took the latest point and through which
// menu to go back. A way back cut off is finished at the next start ("GoBack.jnl").
#include <filesystem>
#include <optional>
#include <string>

#include "common/DateTime.h"
#include "core/Dialogue.h"
#include "core/Notices.h"

namespace quill {

struct RunState;

inline constexpr const char* RestorePointMarkName = "RestorePoint.dat";
inline constexpr const char* GoBackJournalName = "GoBack.jnl";

// The folder: DataRoot / ActiveYear / "BackUpStudio<n>".
std::filesystem::path RestorePointFolder(const RunState& s);

enum class RestoreKind { EFT, Card };

// Takes the restore point of a run of this kind at `now`: the copies, "When.dat" (EFT) or
// "WhenCC.dat" (card), and the mark. The student, family and transaction files are reopened
// after. False when something could not be written (the point is then no point).
bool MakeRestorePoint(RunState& s, RestoreKind kind, DateTime now);

// The way back of a kind, from its menu, with its questions and messages (handed to the caller,
// core/Dialogue.h). True when the files were restored.
Dialogue<bool> GoBackToLatestRestorePoint(RunState& s, RestoreKind kind);

// A way back cut off (the program stopped): finished now from the restore point, and said.
// nullopt when none was cut off.
std::optional<Notice> FinishCutOffGoBack(RunState& s);

}  // namespace quill
