#pragma once
// "Enter Memo/Message:": the memo and message editor. Its mode comes from CallerKind at load
// (the rules: core/MemoInput.h). The result goes back in MemoText ("." = not saved).
#include <string>

#include "core/MemoInput.h"

#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"

namespace quill {

struct RunState;

class frmInput : public QuillDialog {
    Q_OBJECT
public:
    explicit frmInput(RunState& st, QWidget* parent = nullptr);

    // Loads the mode and text (in mode "E" asks about the last saved message).
    void load();
    // Loads and shows the window modally through the Ui.
    static void run(RunState& st);

    std::string mode() const { return rules_.mode(); }
    int maxLength() const { return rules_.maxLength(); }   // 0 = none

    QPlainTextEdit* txt1 = nullptr;
    QPushButton* cmdSave = nullptr;      // "cmdCommand(0)"
    QPushButton* cmdNoSave = nullptr;    // "cmdCommand(1)"
    QPushButton* cmdMessageLength = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void save();
    void enforceLimit();
    std::string text1252() const;   // txt1's text with CR LF line ends

    RunState& st_;
    MemoInput rules_{""};
    bool limiting_ = false;
};

}  // namespace quill
