#pragma once
// "Global Tuition Change": the change, by amount or percent, plus or minus, for the students
// billed alone and / or the families; O&k applies it to every record (the window stays).
// The main window opens it and is enabled again when it closes.
#include <QWidget>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmTuitionChange : public QWidget {
    Q_OBJECT
public:
    explicit frmTuitionChange(RunState& rs);
    static frmTuitionChange* open(RunState& rs);

    void cmdOk_Click();
    void cmdEsc_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtChange = nullptr;
    QRadioButton* optAmount = nullptr;
    QRadioButton* optPercent = nullptr;
    QRadioButton* optPlus = nullptr;
    QRadioButton* optMinus = nullptr;
    QCheckBox* chkAllStudents = nullptr;
    QCheckBox* chkAllFamilies = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdEsc = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void finish();
    RunState& rs_;
    bool closed_ = false;
};

}  // namespace quill
