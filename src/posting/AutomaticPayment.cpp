/*
 * Turns a category's whole balance into one encoded payment transaction and returns it with the
 * figures and the letter the caller books, leaving the account itself as it was.
 */
#include "posting/AutomaticPayment.h"

#include "books/TransactionRecord.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "posting/IncomeCategories.h"
#include "posting/LedgerPosting.h"
#include "posting/PaymentEntry.h"
#include "posting/PostingRules.h"
#include "posting/Transactions.h"

namespace quill {

AutomaticPaymentPlan PlanAutomaticPayment(RunState& s, const PostingAccount& a, const IncomeCategories& cats, int category,
                                          const AutomaticPayment& how) {
    const Money payment = a.Balances[static_cast<std::size_t>(category)];
    const std::string& kind = cats.kind(category);
    TransactionRecord rec;
    rec.PostingDate = PostingDate(s);
    rec.Account = a.transAccount();
    rec.Reference = PadField(how.Reference, 16);
    rec.TotalPaid = payment;
    rec.Category = static_cast<std::int16_t>(category);
    const TaxSplit split = SplitTax(payment, cats.rate(category));
    rec.Amount = split.Amount;
    rec.Tax = split.Tax;
    rec.Memo = std::string(12, ' ');
    rec.Method = how.Method;
    rec.Reserved = PadField(PaidCorrectionText(payment, split.Amount), 4);
    if (kind == "T" && how.Apportion && how.ClassCount > 0 && how.Classes) {
        const std::vector<std::int16_t>& classes = *how.Classes;
        const Money share = ApportionShare(payment, how.ClassCount);
        // Record slots count from 1 and the vector from 0, so slot 1 takes classes[0]; a list
        // shorter than 25 leaves the remaining slots as they were.
        for (std::size_t j = 1; j <= 25 && j - 1 < classes.size(); ++j) {
            rec.ApportionClasses[j] = classes[j - 1];
            // The share is worked out from ClassCount, not from the filled slots, so an empty slot
            // (class 0) must get no money.
            rec.ApportionAmounts[j] = classes[j - 1] != 0 ? share : Money{};
        }
    }
    return {category, payment, kind == "V" ? 'Z' : 'P', rec.encode(), split.Amount};
}

}  // namespace quill
