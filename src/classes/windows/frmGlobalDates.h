#pragma once
// "Add Class Dates Globally": the first and last class number and the first month; "O&k"
// enters two months of each class's weekday dates into the classes' attendance records.
// The attendance window opens it and stays disabled until it closes.
#include <QWidget>
#include <array>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmGlobalDates : public QWidget {
    Q_OBJECT
public:
    // `opener` is enabled again when the window closes (may be null).
    frmGlobalDates(RunState& rs, QWidget* opener = nullptr);
    // The explanation, then the window with the opener disabled; nullptr when cancelled.
    static frmGlobalDates* open(RunState& rs, QWidget* opener);

    void cmdPrint_Click();
    void cmdCancel_Click();

    std::array<QLabel*, 2> Label3{};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblMonth = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QListWidget* lstMonths = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chkClassDates = nullptr;
    QCheckBox* chkPhoneNumbers = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    RunState& rs_;
    QWidget* opener_;
    bool closed_ = false;
};

}  // namespace quill
