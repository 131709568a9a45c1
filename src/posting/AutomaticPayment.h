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

struct AutomaticPaymentResult {
    BookResult Booked;
    Money Amount;   // the amount stored in the transaction (tax included)
};

// Books the payment of `category`'s whole balance: one transaction with the tax split and, for
// a tuition category with the prompt on, the balance shared evenly over the account's classes;
// the category left at 0 and marked paid ("P", or "Z" for a variable category).
AutomaticPaymentResult BookAutomaticPayment(RunState& s, PostingAccount& a, const IncomeCategories& cats, int category,
                                            const AutomaticPayment& how);

}  // namespace quill
