#pragma once
// "Quillastep PassWord": asks for a level password at every start (and for the configuration
// window's password change), grants level 1 or 2, or ends the program.
#include <memory>

#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"
#include "core/Passwords.h"

namespace quill {

struct RunState;

class frmPassWord : public QuillDialog {
    Q_OBJECT
public:
    explicit frmPassWord(RunState& rs, QWidget* parent = nullptr);
    ~frmPassWord() override;

    // Runs the password step: the first start's setup of both passwords, or the window shown
    // modally through the Ui. Afterwards AccessLevel and CardAccess hold the result; returns
    // false when the program is to end (EndProgram has been called).
    static bool run(RunState& rs, QWidget* owner = nullptr);

    // The check when the entry is left (Enter, Tab or a click elsewhere).
    void checkEntry();
    // Esc: ends the program.
    void reject() override;

    QLineEdit* txtEntry = nullptr;
    QPushButton* Command1 = nullptr;   // "Esc"
    QLabel* Label1 = nullptr;
    QLabel* lblWhatLevel = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLineEdit* Text1 = nullptr;

    bool granted() const { return granted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void apply(const PasswordResult& r);
    void grantSteps(const PasswordResult& r);
    void endProgram();

    RunState& rs_;
    std::unique_ptr<PasswordGate> gate_;
    bool checking_ = false;
    bool granted_ = false;
    bool done_ = false;
};

}  // namespace quill
