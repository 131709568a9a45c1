#pragma once
// Runs a rule's dialogue with the user's answers given as data, in order, and keeps every
// question it handed back, so a test can assert the texts the user would read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Dialogue.h"

namespace quill::test {

// One answer: a button, or a typed text (Cancel when nothing).
struct Given {
    Given(Reply r) : answer{r, std::nullopt} {}                                   // NOLINT
    Given(const char* text) : answer{Reply::OK, std::string(text)} {}             // NOLINT
    Given(std::string text) : answer{Reply::OK, std::move(text)} {}               // NOLINT
    static Given Cancelled() { return Given(PromptAnswer{Reply::Cancel, std::nullopt}); }
    PromptAnswer answer;

private:
    explicit Given(PromptAnswer a) : answer(std::move(a)) {}
};

struct Asked {
    std::vector<Prompt> prompts;     // boxes and input boxes, in order
    int beeps = 0;
    bool busy = false;               // the busy pointer as the last busy prompt left it
    // The busy window as the last busy-window prompt left it: up or not, its bar's range and
    // value; and every step it went through, in order ("up", "min..max:value", "down").
    struct BusyWindow {
        bool up = false;
        int min = 0, max = 0, value = 0;
        std::vector<std::string> steps;
    } busyWindow;
    std::vector<Prompt> helps;       // the help topics shown, in order (not questions)
    // The boxes' and input boxes' texts as "[title] text", one per line, for a quick assert.
    std::string transcript() const {
        std::string out;
        for (const auto& p : prompts) {
            if (p.isBox()) out += "[" + p.box.title + "] " + p.box.text + "\n";
            else out += "[" + p.inputTitle + "] " + p.inputPrompt + "\n";
        }
        return out;
    }
};

// Runs `d` to its end. Each box or input box takes the next answer; a question beyond the
// answers given fails the test (and is answered Cancel), and so does an answer left unused.
template <class T>
T AnswerWith(Dialogue<T> d, std::vector<Given> answers, Asked* asked = nullptr) {
    Asked local;
    Asked& log = asked ? *asked : local;
    size_t next = 0;
    for (const Prompt* p = d.start(); p;) {
        if (p->kind == Prompt::Kind::Beep) ++log.beeps;
        if (p->kind == Prompt::Kind::BusyOn) log.busy = true;
        if (p->kind == Prompt::Kind::BusyOff) log.busy = false;
        if (p->kind == Prompt::Kind::BusyWindowUp) {
            log.busyWindow.up = true;
            log.busyWindow.steps.push_back("up");
        }
        if (p->kind == Prompt::Kind::BusyWindowDown) {
            log.busyWindow.up = false;
            log.busyWindow.steps.push_back("down");
        }
        if (p->kind == Prompt::Kind::BusyWindowProgress) {
            log.busyWindow.min = p->progressMin;
            log.busyWindow.max = p->progressMax;
            log.busyWindow.value = p->progressValue;
            log.busyWindow.steps.push_back(std::to_string(p->progressMin) + ".." + std::to_string(p->progressMax) +
                                           ":" + std::to_string(p->progressValue));
        }
        if (p->kind == Prompt::Kind::Help) log.helps.push_back(*p);
        if (!p->isBox() && !p->isInput()) {
            p = d.answer({});
            continue;
        }
        log.prompts.push_back(*p);
        PromptAnswer a{Reply::Cancel, std::nullopt};
        if (next < answers.size()) a = answers[next++].answer;
        else ADD_FAILURE() << "a question no answer was given for: ["
                           << (p->isBox() ? p->box.title : p->inputTitle) << "] "
                           << (p->isBox() ? p->box.text : p->inputPrompt);
        p = d.answer(std::move(a));
    }
    EXPECT_EQ(next, answers.size()) << "answers left unused";
    return d.result();
}

}  // namespace quill::test
