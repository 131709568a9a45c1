#pragma once
// "Post A Charge for <name>": the charge kind of the posting entry window.
#include "posting/windows/PostingEntryWindow.h"

namespace quill {

class frmCharge : public PostingEntryWindow {
public:
    explicit frmCharge(RunState& rs, QWidget* parent = nullptr) : PostingEntryWindow(rs, EntryKind::Charge, parent) {}
};

// Opens the charge window for the account the record display shows (CallerKind "S" or "F";
// OpenedFrom "" or "Ledger"). The opener has disabled itself.
void OpenCharge(RunState& rs);

}  // namespace quill
