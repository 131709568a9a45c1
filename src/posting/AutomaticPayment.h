#pragma once
// The payment the automatic runs (the global EFT run and the global card run) make for one
// category of an account: the category's whole balance, paid by the processor.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Money.h"
#include "posting/PostingAccount.h"

namespace quill {

struct RunState;
class IncomeCategories;

struct AutomaticPayment {
    std::string Reference;                               // "Auto EFT", "Auto Credit Card"
    std::int16_t Method = 0;                             // MethodCode::Eft, MethodCode::AutoCard
    bool Apportion = false;                              // the apportion prompt is on
    int ClassCount = 0;                                  // the account's number of classes
    const std::vector<std::int16_t>* Classes = nullptr;  // its class slots 1 to 25
};

// The payment of `category`'s whole balance, as the run books it: one transaction with the tax
// split and, for a tuition category with the prompt on, the balance shared evenly over the
// account's classes; the category left at 0 and marked paid ("P", or "Z" for a variable
// category). Nothing is written here (posting/PaymentRun.h books it).
struct AutomaticPaymentPlan {
    int Category = 0;
    Money Before;           // the balance paid
    char Letter = 'P';      // the category's letter after
    std::string Record;     // the encoded TransactionRecord
    Money Amount;           // the amount stored in it (tax included)
};
AutomaticPaymentPlan PlanAutomaticPayment(RunState& s, const PostingAccount& a, const IncomeCategories& cats, int category,
                                          const AutomaticPayment& how);

}  // namespace quill
