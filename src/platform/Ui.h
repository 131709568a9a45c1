#pragma once
// The program's window-system services: message boxes, input boxes, the beep, the busy
// pointer and yielding to the message loop. Text is Windows-1252.
// No Qt here: the real implementation lives in platform/qt, tests use a scripted double.
#include <optional>
#include <string>

namespace quill {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Question, Warning, Error };

// Answers of a message box, with fixed numeric values (kept in Answer).
enum MsgAnswer : int { AnsOK = 1, AnsCancel = 2, AnsAbort = 3, AnsRetry = 4, AnsIgnore = 5, AnsYes = 6, AnsNo = 7 };

struct MessageBoxRequest {
    std::string text;          // lines joined with CR LF
    std::string title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;     // 1 = first button, 2 = second, 3 = third
};

// A window the Ui shows modally. Window classes implement it (through platform/qt's
// ModalHost); the Ui decides how it runs: a real event loop, or a test script.
class ModalWindow {
public:
    virtual ~ModalWindow() = default;
    virtual std::string modalName() const = 0;   // the window's class name, e.g. "frmHelp"
};

class Ui {
public:
    virtual ~Ui() = default;
    virtual int messageBox(const MessageBoxRequest& box) = 0;
    int message(const std::string& text, MsgButtons b, MsgIcon i, const std::string& title, int defaultButton = 1) {
        return messageBox(MessageBoxRequest{text, title, b, i, defaultButton});
    }
    // nullopt when cancelled. `masked` hides what is typed (passwords).
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText = {}, bool masked = false) = 0;
    virtual void beep() = 0;
    virtual void setBusy(bool busy) = 0;        // hourglass pointer on / off
    virtual void yield() = 0;                   // let the window system process pending events
    // Shows the window modally and returns when it has closed.
    virtual void runModal(ModalWindow& window) = 0;
};

}  // namespace quill
