#pragma once
// Message boxes, input boxes and modal windows shown with Qt widgets.
#include "platform/Ui.h"

class QWidget;

namespace quill {

class QtUi : public Ui {
public:
    // The input box's width in pixels, about (its prompt wraps within it).
    static constexpr int InputBoxWidth = 420;
    // Boxes are centred over `parent` when given, else over the active window.
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    int messageBox(const MessageBoxRequest& box) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText, bool masked) override;
    void beep() override;
    void setBusy(bool busy) override;
    void yield() override;
    // A QDialog runs exec(); any other QWidget is shown application-modal and waited for
    // until it hides or closes.
    void runModal(ModalWindow& window) override;

private:
    QWidget* dialogParent() const;
    QWidget* parent_ = nullptr;
    int busyDepth_ = 0;
};

}  // namespace quill
