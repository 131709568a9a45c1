#pragma once
// "Select Font & Font Size (Points)": the font and size of a print job (PrintFont,
// PrintFontSize). Esc takes the default font and size and leaves Answer 2.
#include <string>

#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"

namespace quill {

struct RunState;

class frmFonts : public QuillDialog {
    Q_OBJECT
public:
    explicit frmFonts(RunState& st, QWidget* parent = nullptr);
    static void run(RunState& st);

    QComboBox* cboFonts = nullptr;
    QComboBox* cboFontSize = nullptr;
    QLabel* lblRecommended = nullptr;
    QPushButton* lblAdjust = nullptr;   // a label that answers a click
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdEsc = nullptr;
    QPushButton* cmdHelp = nullptr;

public slots:
    void reject() override;

private:
    void ok();
    RunState& st_;
};

}  // namespace quill
