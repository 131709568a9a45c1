#pragma once
#include "platform/Ui.h"

class QWidget;

namespace quill {

// Message boxes, input boxes and modal windows shown with Qt widgets.
class QtUi : public Ui {
public:
    int messageBox(const MessageBoxSpec& box) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText, bool masked) override;
    void beep() override;
    void setBusy(bool busy) override;
    void yield() override;
    void runModal(ModalWindow& window) override;
};

}  // namespace quill
