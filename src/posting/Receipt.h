#pragma once
// The payment receipt: its header and one line per allocation, built while a payment is
// allocated, and its printing.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

struct Receipt {
    std::string Header;               // line 0
    std::vector<std::string> Lines;   // one per allocation (LabelCount = Lines.size())

    bool empty() const { return Header.empty() && Lines.empty(); }
    void clear() { Header.clear(); Lines.clear(); }
};

// The header: the income date in DateFormat, "  From: ", the first 27 characters of the payer's
// name as stored, "   ", the text over the total box ("TOTAL Check", "TOTAL Cash", ...), for a
// check " #" and the reference, then "  ".
std::string ReceiptHeader(const std::string& incomeDateText, const std::string& payerAsStored,
                          const std::string& totalCaption, bool check, const std::string& reference);
// An allocation line: "Tr" + the number with its leading blank + " " + the category name +
// "  " + the amount in the currency format right-aligned in 9 characters.
std::string ReceiptLine(std::int64_t transNumber, const std::string& categoryName, Money amount);

// Prints the receipt (busy window, the location and year and "* * Receipt for Payment * *" in
// the default print font, then the receipt font: the header, the allocation lines three to a
// printed line, the signature line and "Thank You!"), then asks "Form Feed the Receipt?": Yes
// ends the document; No draws a dashed line under it and leaves the page open for the next.
// Every allocation line is printed, however many there are. Empties the receipt and MemoText.
// A dialogue (core/Dialogue.h): the busy pointer and the question go to whoever runs it.
namespace ask {
Dialogue<> PrintReceipt(RunState& s, Receipt& receipt);
}  // namespace ask

}  // namespace quill
