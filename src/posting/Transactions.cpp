/*
 * Fills the category lines and their total for the account being shown. Labels come from the
 * location's income category file, statuses and balances from the record state, and CallerKind
 * chooses between student and family. The result is left in PostingState, and the function is a
 * dialogue because it may have to show messages on the way.
 */
#include "posting/Transactions.h"

#include <algorithm>

#include "books/IncomeCategories.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "posting/PostingState.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

Dialogue<> ask::BuildCategoryLines(RunState& s) {
    // Clearing first keeps the previous account's lines and total from showing through. Element 0
    // is cleared as well and stays empty, as the lines are numbered from 1.
    Posting(s).CategoryTotal = Money{};
    for (auto& l : Posting(s).CategoryLines) l.clear();

    int items = 0;
    const IncomeCategories cats = IncomeCategories::read(s.LocationFolder, &items);
    // A file with more than 20 items counts as 20, which keeps the label index within range.
    const int labelsRead = std::min(items, 20);
    if (labelsRead < 20) {
        const std::string message = JoinLines({"Quillastep could not read all 20 income category labels from",
                                               PathText(IncomeCategories::path(s.LocationFolder)) + " (" +
                                                   std::to_string(labelsRead) + " found).",
                                               "", "The missing labels are shown empty."});
        co_await Ask(message, MsgButtons::OK, MsgIcon::Warning, "Income Category File Problem");
    }

    // For any other CallerKind both are false: the lines then carry nine blanks for the amount and
    // the total stays zero.
    const bool student = s.CallerKind == "S";
    const bool family = s.CallerKind == "F";
    for (int i = 1; i <= 20; ++i) {
        const auto idx = static_cast<std::size_t>(i);
        std::string amount(9, ' ');
        if (student || family) {
            char status = student ? Records(s).StudentStatus[idx] : Records(s).FamilyStatus[idx];
            Money balance = student ? Records(s).StudentBalances[idx] : Records(s).FamilyBalances[idx];
            // Both status texts are nine characters wide, like the amounts, so the column stays
            // straight. A balance under status 'V' or 'P' is not added to the total, whatever its
            // value.
            if (status == 'V') {
                amount = "    - 0 -";
            } else if (status == 'P') {
                amount = "     Paid";
            } else {
                amount = RightAlign(FormatMoney(balance, "Currency"), 9);
                // checkedAdd gives no value when the sum doesn't fit. The total then stays without
                // this balance, though the line still shows it, and the loop goes on after either
                // answer; Yes brings up advice and changes no data.
                if (auto sum = Posting(s).CategoryTotal.checkedAdd(balance)) {
                    Posting(s).CategoryTotal = *sum;
                } else {
                    const std::string text2 = JoinLines({"Quillastep has detected what appears to be a serious data corruption problem with this account.",
                                                         "",
                                                         "Here's what you should do.  Try to display the ledger.  Take a look at it and see if you can "
                                                         "detect a problem with one or more of the entries.  Also carefully examine the account balances "
                                                         "in each category by clicking the Balance button in the Ledger.  If that is the problem, simply "
                                                         "Change the Status of the problem category.",
                                                         "",
                                                         "If you can find no obvious anomoly, co_return here and ask Quillastep to try to fix the problem.",
                                                         "", "Do you want Quillastep to try now to fix the problem?"});
                    const Reply reply = co_await Ask(
                        text2,
                        MsgButtons::YesNo, MsgIcon::Error, "Serious Data Problem Detected", 2);
                    if (reply == Reply::Yes) {
                        co_await Ask(
                            "Quillastep can not fix this problem.  You should write down all of the charges and payments, "
                            "delete all charges, void all payments, then delete the account and send it to A File of Some "
                            "Friends.  Then, transfer the account back from A File of Some Friends and re-enter the charges "
                            "and payments.",
                            MsgButtons::OK, MsgIcon::None, "Quillastep Response");
                    }
                }
            }
        }
        Posting(s).CategoryLines[idx] = (i <= labelsRead ? cats.Labels[idx] : std::string()) + "  " + amount;
    }
}

}  // namespace quill
