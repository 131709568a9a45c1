#pragma once
// AR mailing labels: after a master AR list, one label for each account whose status letter
// is "+" (balance due) in any ticked category, on sheets of 1 by 2 5/8 inch labels, three
// across and ten down. Students billed on their own (not temporarily deleted) in name order,
// addressed to the guardian; then every family in name order, addressed to its mailing name.
#include <string>
#include <vector>

#include "core/LabelSheet.h"
#include "statements/ARWindow.h"

namespace quill {

struct RunState;

struct ARLabel {
    bool student = true;            // a student's text starts one line lower on its label
    std::vector<std::string> lines; // addressee, street, city / state / postal code
};
// The labels of the ticked categories, in printing order.
std::vector<ARLabel> CollectARLabels(RunState& rs);

// Where label `n` of a sheet (1..30) goes: its left edge (PrintColumn) and its top, in twips.
inline LabelPlace ARLabelPlace(int n, int horizontalNudge, int verticalNudge) {
    return PlaceOfLabel(LabelStock::ThreeAcross, n, horizontalNudge, verticalNudge);
}

// The click of chkMailingLabels: the question, then the labels printed. False when cancelled.
Dialogue<bool> ARMailingLabels(RunState& rs, ARView& v);

}  // namespace quill
