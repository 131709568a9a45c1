#pragma once
// "Print Labels for <year><location>": the mailing, class and code label options, the sort,
// the label stock, the student range frame, the font and adjustment buttons. Widgets and
// wiring; the labels are made in lists/Labels. Opened from the main window, which it enables
// again when it is left.
#include <QWidget>
#include <array>

#include "core/windows/Widgets.h"
#include "lists/Labels.h"

namespace quill {

struct RunState;

class frmLabels : public QWidget {
    Q_OBJECT
public:
    explicit frmLabels(RunState& rs);
    ~frmLabels() override;

    void load();
    void cmdOk_Click();
    void cmdOkWhatStudents_Click();
    void btnEsc_Click();
    // The options as the window holds them.
    LabelChoice choice() const;

    std::array<QRadioButton*, 6> optMailing{};
    std::array<QRadioButton*, 4> optClass{};
    std::array<QRadioButton*, 2> optSort{};
    std::array<QRadioButton*, 3> optType{};
    QCheckBox* chkCodes = nullptr;
    QLineEdit* txtCodes = nullptr;
    QGroupBox* frameWhatStudents = nullptr;
    QLineEdit* txtFromStudent = nullptr;
    QLineEdit* txtToStudent = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdOkWhatStudents = nullptr;
    QPushButton* cmdCancelWhatStudents = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdFonts = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdNudge = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* btnEsc = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void mailingChosen(int k);
    void classChosen(int k);
    void fonts();
    void leave();

    RunState& rs_;
    bool closing_ = false;
};

// Opens the labels window (the main window has disabled itself).
void OpenLabelsWindow(RunState& rs);

}  // namespace quill
