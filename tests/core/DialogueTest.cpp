// A rule's dialogue: questions handed back in order, answers given as data, nested rules asking
// through the same caller, and what a rule throws reaching whoever runs it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "core/RunState.h"
#include "support/Answers.h"
#include "support/ScriptedUi.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::AnswerWith;
using test::Asked;

// A small rule of the usual shape: confirm, ask an amount, then a nested rule that may ask again.
Dialogue<bool> ConfirmTwice(std::string name, int* sideEffects) {
    co_await Beep();
    const Reply sure = co_await Ask("Void the payment of " + name + "?", MsgButtons::YesNo, MsgIcon::Question, "Void");
    if (sure != Reply::Yes) co_return false;
    ++*sideEffects;
    co_return true;
}

Dialogue<std::string> PostAmount(std::string name, int* sideEffects) {
    const auto typed = co_await AskText("Amount for " + name, "Amount", "0.00");
    if (!typed) co_return std::string("cancelled");
    const bool voided = co_await ConfirmTwice(name, sideEffects);
    const auto notice = std::make_unique<std::string>(*typed + (voided ? " voided" : " kept"));
    co_await Ask(*notice, MsgButtons::OK, MsgIcon::Information, "Done");
    co_return *notice;
}

TEST(Dialogue, QuestionsComeBackInOrderAndNestedRulesAskThroughTheSameCaller) {
    struct Case {
        std::vector<test::Given> answers;
        std::string result;
        int sideEffects;
        std::string transcript;
    };
    const std::vector<Case> cases = {
        {{"12.00", Reply::Yes, Reply::OK}, "12.00 voided", 1,
         "[Amount] Amount for Ann\n[Void] Void the payment of Ann?\n[Done] 12.00 voided\n"},
        {{"7.50", Reply::No, Reply::OK}, "7.50 kept", 0,
         "[Amount] Amount for Ann\n[Void] Void the payment of Ann?\n[Done] 7.50 kept\n"},
        {{test::Given::Cancelled()}, "cancelled", 0, "[Amount] Amount for Ann\n"},
    };
    for (const auto& c : cases) {
        int effects = 0;
        Asked asked;
        EXPECT_EQ(AnswerWith(PostAmount("Ann", &effects), c.answers, &asked), c.result);
        EXPECT_EQ(effects, c.sideEffects);
        EXPECT_EQ(asked.transcript(), c.transcript);
        EXPECT_EQ(asked.beeps, c.answers.size() > 1 ? 1 : 0);
    }
}

Dialogue<> Throws() {
    co_await Ask("Going on?", MsgButtons::YesNo, MsgIcon::Question, "Q");
    throw std::runtime_error("disk full");
}
Dialogue<int> CallsAThrower() {
    co_await Throws();
    co_return 1;
}

TEST(Dialogue, WhatARuleThrowsReachesTheCallerThroughNestedRules) {
    EXPECT_THROW(AnswerWith(CallsAThrower(), {Reply::Yes}), std::runtime_error);
}

// A long run of the usual shape: the busy window up with its bar, a question part-way, a help
// topic when the user says no, the window down; or a failure with the window still up.
Dialogue<int> CountWithBusyWindow(int n, bool failing) {
    co_await BusyWindowUp();
    for (int i = 1; i <= n; ++i) co_await BusyWindowProgress(0, n, i);
    if (failing) throw std::runtime_error("disk full");
    const Reply go = co_await Ask("Count them again?", MsgButtons::YesNo, MsgIcon::Question, "Counting");
    if (go == Reply::No) co_await HelpTopic(142, 150, "Selecting Categories", 2600, -1);
    co_await BusyWindowDown();
    co_return n;
}

TEST(Dialogue, TheBusyWindowAndHelpAreHandedBackAsDataNotAsked) {
    Asked asked;
    EXPECT_EQ(AnswerWith(CountWithBusyWindow(3, false), {Reply::No}, &asked), 3);
    // Only the question is a question; the bar's steps and the help topic are kept beside it.
    EXPECT_EQ(asked.transcript(), "[Counting] Count them again?\n");
    EXPECT_EQ(asked.busyWindow.steps, (std::vector<std::string>{"up", "0..3:1", "0..3:2", "0..3:3", "down"}));
    EXPECT_FALSE(asked.busyWindow.up);
    EXPECT_EQ(asked.busyWindow.value, 3);
    ASSERT_EQ(asked.helps.size(), 1u);
    EXPECT_EQ(asked.helps[0].helpTitle, "Selecting Categories");
    EXPECT_EQ(asked.helps[0].helpFirstLine, 142);
    EXPECT_EQ(asked.helps[0].helpLastLine, 150);
    EXPECT_EQ(asked.helps[0].helpTop, 2600);
}

TEST(Dialogue, ARunThroughTheProgramShowsTheBusyWindowAndHelpInItsWindows) {
    test::TestPlatform tp;
    RunState rs(tp);
    std::vector<std::string> shown;
    rs.SharedWindows.showBusy = [&](RunState&) { shown.push_back("busy up"); };
    rs.SharedWindows.busyProgress = [&](RunState&, int lo, int hi, int v) {
        shown.push_back(std::to_string(lo) + ".." + std::to_string(hi) + ":" + std::to_string(v));
    };
    rs.SharedWindows.closeBusy = [&](RunState&) { shown.push_back("busy down"); };
    rs.SharedWindows.showHelp = [&](RunState& s, int top, int left) {
        shown.push_back("help " + s.HelpTitle + " " + std::to_string(s.HelpFirstLine) + "-" +
                        std::to_string(s.HelpLastLine) + " at " + std::to_string(top) + "," + std::to_string(left));
    };
    tp.ui.answer(AnsNo, "Counting");
    EXPECT_EQ(RunDialogue(CountWithBusyWindow(2, false), rs), 2);
    EXPECT_EQ(tp.ui.transcript(), "[Counting] Count them again?\n");
    EXPECT_EQ(shown, (std::vector<std::string>{"busy up", "0..2:1", "0..2:2", "help Selecting Categories 142-150 at 2600,-1",
                                               "busy down"}));
    // A run that fails with the busy window up does not leave it standing.
    shown.clear();
    EXPECT_THROW(RunDialogue(CountWithBusyWindow(1, true), rs), std::runtime_error);
    EXPECT_EQ(shown, (std::vector<std::string>{"busy up", "0..1:1", "busy down"}));
}

TEST(Dialogue, ARunThroughTheUiShowsEachBoxAndSoundsEachBeep) {
    test::ScriptedUi ui;
    ui.type(std::string("3.00"), "Amount").answer(AnsYes, "Void").answer(AnsOK, "Done");
    int effects = 0;
    EXPECT_EQ(RunDialogue(PostAmount("Bo", &effects), ui), "3.00 voided");
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(ui.transcript(), "[Amount] Amount for Bo\n[Void] Void the payment of Bo?\n[Done] 3.00 voided\n");
}

Dialogue<long> ManySteps(int n) {
    long sum = 0;
    for (int i = 0; i < n; ++i) {
        co_await YieldToWindows();
        sum += co_await [](int k) -> Dialogue<int> { co_return k; }(i);
    }
    co_return sum;
}

TEST(Dialogue, ALongRunOfNestedStepsEndsWithItsResult) {
    EXPECT_EQ(AnswerWith(ManySteps(100000), {}), 4999950000L);
}

}  // namespace
}  // namespace quill
