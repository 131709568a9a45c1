/*
 * Takes one fixed amount off a category balance of many accounts in two steps, each a coroutine
 * that hands its questions to the caller. The first step stores the kind, amount, reason and class
 * in the object; the second reads them, so it does nothing until the first has succeeded. The
 * second step then asks for a go-ahead, walks the student or family records planning one negative
 * posting per matching account, and books the whole plan in a single commit at the end.
 */
#include "posting/GlobalAdjustments.h"

#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/GlobalRun.h"
#include "posting/IncomeCategories.h"
#include "posting/PostingRules.h"

namespace quill {

std::string GlobalAdjustmentCaption(RunState& s) { return "Global Adjustment for " + s.ActiveYear + s.LocationSuffix; }

// AdjustKind::None is what marks the object as not ready: chooseCategory returns at once while it
// is set.
void GlobalAdjustments::clear() {
    kind_ = AdjustKind::None;
    amount_ = Money{};
    reason_.clear();
    class_ = 0;
}

Dialogue<bool> GlobalAdjustments::chooseKind(AdjustKind kind) {
    // Clearing first means that a cancelled or refused answer leaves no earlier choice behind that
    // a later double-click could post.
    clear();
    if (kind == AdjustKind::NonFamilyClass || kind == AdjustKind::FamilyClass) {
        const auto a = co_await AskText("Enter the number of the class to which you want to post an adjustment.",
                                        "Adjustment for What Class?");
        if (!a || a->empty()) co_return false;
        const double v = Val(*a);
        if (v <= 0 || v > static_cast<double>(s_.ClassCount)) {
            co_await ask::ShowEntryProblem("There is no such Class Number.");
            co_return false;
        }
        // The fraction is dropped, so an answer of 3.7 selects class 3.
        class_ = static_cast<int>(v);
    }
    const auto a = co_await AskText("Enter the amount of the adjustment.", "Amount of Adjustment?");
    if (!a || a->empty()) co_return false;
    const Money m = TypedAmount(*a);
    // Both limits are accepted: 1.00 and 9000.00 pass, while 0.99 and 9000.01 end the dialogue
    // without a message.
    if (m < Money::fromWhole(1) || m > Money::fromWhole(9000)) co_return false;
    const std::string prompt =
        JoinLines({"Enter a MANDATORY description of this adjustment.", "", "This is the REASON for the adjustment!"});
    const auto r = co_await AskText(prompt, "Reason for the Adjustment?");
    if (!r || r->empty()) co_return false;
    // The kind is stored only after every answer has passed, because a kind other than None is
    // what opens chooseCategory.
    kind_ = kind;
    amount_ = m;
    reason_ = *r;
    co_return true;
}

Dialogue<GlobalAdjustmentResult> GlobalAdjustments::chooseCategory(int category) {
    GlobalAdjustmentResult res;
    if (kind_ == AdjustKind::None) co_return res;
    const IncomeCategories cats = IncomeCategories::read(s_.LocationFolder);
    if (category < 1 || category > 20 || cats.Labels[static_cast<std::size_t>(category)].find("---") != std::string::npos) {
        co_await ask::ShowInvalidIncomeCategory(s_);
        co_return res;
    }
    const std::string& label = cats.Labels[static_cast<std::size_t>(category)];
    // The category's name is taken from the last nine characters of its label; a shorter label is
    // used whole.
    const std::string name = Trim(label.size() >= 9 ? label.substr(label.size() - 9) : label);
    const std::string n = std::to_string(class_);
    const bool inClass = kind_ == AdjustKind::NonFamilyClass || kind_ == AdjustKind::FamilyClass;
    const bool students = kind_ == AdjustKind::NonFamily || kind_ == AdjustKind::NonFamilyClass;
    if (inClass) co_await Beep();
    std::string forLine = kind_ == AdjustKind::NonFamily  ? "for all non-family student accounts."
                          : kind_ == AdjustKind::Family   ? "for all family accounts."
                          : kind_ == AdjustKind::NonFamilyClass ? "for all student accounts in Class " + n + "."
                                                          : "for all family accounts with a student in Class " + n + ".";
    std::string text = "About to adjust the " + name + " Category by " + FormatMoney(amount_, "Currency") + "\r\n" +
                       forLine + "\r\n\r\n";
    if (students) text += "Temporarily deleted students will be bypassed.\r\n\r\n";
    text += JoinLines({"If there is no balance due, or if there is a credit balance,", "no adjustment will be made.", "",
                       "See Page 2-12 in your User Manual."});
    const Reply go = co_await Ask(text, MsgButtons::YesNo, MsgIcon::None, "Adjust?", 2);
    if (go != Reply::Yes) co_return res;

    res.Ran = true;
    const auto k = static_cast<std::size_t>(category);
    // Four characters of prefix and at most twelve of the reason keep the description within 16,
    // the width that global charges use too.
    const std::string description = "Adj " + reason_.substr(0, 12);
    {
        GlobalRun g(s_, true);
        co_await g.start();
        g.setWhat("the global adjustment of " + FormatMoney(-amount_, "$#,##0.00") + " to " + name + " (category " +
                  std::to_string(category) + "), dated " + FormatDate(g.date(), "mm/dd/yyyy"));
        if (students) {
            g.setTotal(static_cast<int>(g.students().size()));
            for (std::size_t i = 0; i < g.students().size(); ++i) {
                co_await g.progress(static_cast<int>(i + 1));
                const StudentRecord& st = g.students()[i];
                // A student with a family number is left out because the balance is adjusted on
                // the family's own record. A zero or credit balance is passed over.
                if (st.FamilyNo != 0 || TempDeletedStudent(st) || st.CategoryBalances[k] <= Money{}) continue;
                if (inClass && ClassSlotsHolding(st, class_) == 0) continue;
                // Record numbers start at 1, hence i + 1. The full amount is planned whatever the
                // size of the balance: with 10.00 due and an adjustment of 25.00, the plan holds
                // -25.00.
                g.plan(AccountKind::Student, static_cast<long>(i + 1), category, -amount_, description);
            }
        } else {
            g.setTotal(static_cast<int>(g.families().size()));
            for (std::size_t i = 0; i < g.families().size(); ++i) {
                co_await g.progress(static_cast<int>(i + 1));
                const FamilyRecord& f = g.families()[i];
                if (f.CategoryBalances[k] <= Money{}) continue;
                if (inClass) {
                    bool any = false;
                    // One member in the class is enough, and the family is still adjusted once
                    // when several members are in it.
                    for (const StudentRecord* m : g.members(f)) any = any || ClassSlotsHolding(*m, class_) > 0;
                    if (!any) continue;
                }
                g.plan(AccountKind::Family, static_cast<long>(i + 1), category, -amount_, description);
            }
        }
        // The progress count starts afresh here, since the commit goes through the planned
        // postings and not through all the records.
        g.setTotal(static_cast<int>(g.planned().size()));
        const std::size_t done = co_await g.commit();
        // Fewer bookings than plans means that the run stopped early. An empty plan gives 0 of 0,
        // which counts as completed.
        res.Abandoned = done < g.planned().size();
        res.Accounts = static_cast<long>(done);
        co_await g.finish();
    }
    if (!res.Abandoned) {
        const std::string said = "Quillastep has just adjusted " + std::to_string(res.Accounts) + " account ledgers.";
        co_await Ask(said, MsgButtons::OK, MsgIcon::None, "Done");
    }
    co_return res;
}

}  // namespace quill
