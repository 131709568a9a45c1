#pragma once
// Global adjustments: one fixed amount taken off the balance due in one category of many
// accounts at once (non-family students, families, either of them limited to one class). Each
// adjustment is a negative ledger record booked with the account's new balance. The questions
// and notices are handed to the caller (core/Dialogue.h).
#include <string>

#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

enum class AdjustKind { None = 0, NonFamily = 1, Family = 2, NonFamilyClass = 3, FamilyClass = 4 };

struct GlobalAdjustmentResult {
    bool Ran = false;
    bool Abandoned = false;
    long Accounts = 0;
};

class GlobalAdjustments {
public:
    explicit GlobalAdjustments(RunState& s) : s_(s) {}

    // A menu choice: the class (kinds 3 and 4), the amount and the reason are asked. True when
    // the category list is to be shown.
    Dialogue<bool> chooseKind(AdjustKind kind);
    // The double-click on category (1 to 20): the question and the run.
    Dialogue<GlobalAdjustmentResult> chooseCategory(int category);
    void clear();

    AdjustKind kind() const { return kind_; }
    Money amount() const { return amount_; }
    const std::string& reason() const { return reason_; }
    int classNumber() const { return class_; }

private:
    RunState& s_;
    AdjustKind kind_ = AdjustKind::None;
    Money amount_;
    std::string reason_;
    int class_ = 0;
};

// "Global Adjustment for " + ActiveYear + LocationSuffix.
std::string GlobalAdjustmentCaption(RunState& s);

}  // namespace quill
