#pragma once
// "Post an Adjustment for <name>": the adjustment kind of the posting entry window.
#include "posting/windows/PostingEntryWindow.h"

namespace quill {

class frmAdjust : public PostingEntryWindow {
public:
    explicit frmAdjust(RunState& rs, QWidget* parent = nullptr) : PostingEntryWindow(rs, EntryKind::Adjustment, parent) {}
};

// Opens the adjustment window for the account the record display shows (CallerKind "S" or "F";
// OpenedFrom "" or "Ledger"). The opener has disabled itself.
void OpenAdjust(RunState& rs);

}  // namespace quill
