#pragma once
// A Ui that answers from a script and records everything it is asked, for tests.
// An interaction the script did not expect fails the test (and is answered with OK / cancel).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ui.h"

namespace quill::test {

struct Interaction {
    enum Kind { Message, Input, Beep, Modal } kind = Message;
    std::string title;
    std::string text;            // message text, or input prompt
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;
    std::string defaultText;     // input boxes
    bool masked = false;
    std::string window;          // modal window name
    int answer = 0;              // message answer given
    std::optional<std::string> input;   // input answer given
};

class ScriptedUi : public Ui {
public:
    ~ScriptedUi() override;

    // Script the next interactions, in order. titleMustBe, when given, is checked.
    ScriptedUi& answer(int button, std::string titleMustBe = {});
    ScriptedUi& type(std::optional<std::string> text, std::string titleMustBe = {});  // nullopt = Cancel
    // The next modal window named `window` is handed to `act`, which works its controls
    // (see WindowDriver.h) and must close it.
    ScriptedUi& onModal(std::string window, std::function<void(ModalWindow&)> act);

    // What happened, in order (beeps included).
    const std::vector<Interaction>& log() const { return log_; }
    std::vector<Interaction> messages() const;    // message boxes only
    int beeps() const;
    // Every message and input as readable text ("[title] text"), for a quick assert.
    std::string transcript() const;
    // True when every scripted step was used; otherwise adds a test failure.
    bool allUsed() const;
    void clear();

    int messageBox(const MessageBoxRequest& box) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText, bool masked) override;
    void beep() override;
    void setBusy(bool busy) override { busy_ = busy; }
    void yield() override;
    void runModal(ModalWindow& window) override;
    bool busy() const { return busy_; }
    bool failOnLeftover = true;   // ~ScriptedUi checks allUsed() when set

private:
    struct Step {
        Interaction::Kind kind;
        int button = 0;
        std::optional<std::string> text;
        std::string title;
        std::string window;
        std::function<void(ModalWindow&)> act;
    };
    std::deque<Step> script_;
    std::vector<Interaction> log_;
    bool busy_ = false;
};

}  // namespace quill::test
