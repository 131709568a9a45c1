#pragma once
// "Enter Memo/Message:": the memo and message editor. Its mode comes from CallerKind at load:
// "S"/"F" account memo (298 characters), "C" record-card message (140, starts empty),
// "E" e-mail message (no limit; offers the last saved message), else free text.
// The result goes back in MemoText ("." = not saved).
#include <string>

#include "platform/qt/QuillDialog.h"

class QPlainTextEdit;
class QPushButton;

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

    std::string mode() const { return mode_; }
    int maxLength() const { return maxLength_; }   // 0 = none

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
    std::string mode_;
    int maxLength_ = 0;
    bool limiting_ = false;
};

}  // namespace quill
