#pragma once
// The distribution of a transaction over classes (ApportionClasses and ApportionAmounts of
// TRANS.DAT, slots 1 to 25) as the Income Apportionment window shows and edits it: one
// transaction at a time, its header, its 25 slots, next and previous (wrapping), finding one by
// number, and the slot edit written back whole at once.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "books/TransactionRecord.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// Slots 1 to 20: the last nine characters of the labels of MONTHS.DAT; 21 to 30 the last nine
// characters of the names of NSIC.DAT. Slot 0 empty.
using CategoryNameTable = std::array<std::string, 31>;
CategoryNameTable ReadApportionCategoryNames(const std::filesystem::path& locationFolder);

// The last n characters of a text (the whole text when shorter).
std::string LastCharacters(const std::string& text, std::size_t n);

// A transaction that counts as income: a category from 1 to 30 (a voided one has 0).
bool CountsAsIncome(const TransactionRecord& rec);

// The seven header labels of transaction `number`.
std::array<std::string, 7> TransactionHeader(const TransactionRecord& rec, long number, const CategoryNameTable& names,
                                             const std::string& dateFormat);

// One row of the distribution grid: slot, class ("###" right-aligned in three, empty for an
// empty slot), amount ("###,##0.00" right-aligned in ten).
struct DistributionRow {
    int Slot = 0;
    std::string ClassText;
    std::string AmountText;
};
std::vector<DistributionRow> DistributionRows(const TransactionRecord& rec);

// The help text beside the grid, line by line.
const std::vector<std::string>& ApportionHelpLines();

enum class SlotSaveOutcome { Saved, Refused, NotSaved };

class ApportionBrowser {
public:
    // Reopens TRANS.DAT (TransCount), reads the category names and ClassCount.
    explicit ApportionBrowser(RunState& s);

    long transCount() const;
    long shown() const { return shown_; }
    const TransactionRecord& record() const { return rec_; }
    const CategoryNameTable& names() const { return names_; }
    long classCount() const { return classCount_; }

    // Reads transaction n (1..TransCount) and shows it; false when there is none.
    bool show(long n);
    void next();        // after the last: the first
    void previous();    // before the first: the last
    // "Find / Select A Transaction": asks the number and shows it (refusals said).
    Dialogue<> find();

    std::array<std::string, 7> header() const;
    std::vector<DistributionRow> rows() const { return DistributionRows(rec_); }

    // A click on grid row `slot`: a voided transaction is refused ("Sorry, you can not change a
    // transaction" / "that has been voided."); otherwise that slot is the one edited.
    Dialogue<bool> startEdit(int slot);
    int editedSlot() const { return slot_; }
    void cancelEdit() { slot_ = 0; }

    // The class box: digits and Backspace only (anything else beeps: the window empties it).
    Dialogue<bool> classKeyAllowed(char key);
    // Leaving it: 1..ClassCount, else a beep and "That is not a valid Class." (false).
    Dialogue<bool> leaveClass(std::string text);
    // The amount box on every change: 0..9000, else "That is not a valid amount." (false).
    Dialogue<bool> changeAmount(std::string text);
    // Save of the edited slot: the class and amount (an amount of 0 empties the slot), the
    // whole record written back at once; "Operation has been completed.".
    Dialogue<SlotSaveOutcome> save(std::string classText, std::string amountText);

private:
    RunState& s_;
    CategoryNameTable names_;
    long classCount_ = 0;
    long shown_ = 0;
    TransactionRecord rec_;
    int slot_ = 0;
};

}  // namespace quill
