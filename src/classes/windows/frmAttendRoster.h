#pragma once
// "Class Attendance Roster": the classes to print a ruled roster for, with the student codes,
// phone numbers and the class dates of a chosen month as options. The opener stays disabled
// until it closes.
#include <QWidget>
#include <QPointer>

#include "classes/AttendanceGrid.h"
#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmAttendRoster : public QWidget {
    Q_OBJECT
public:
    frmAttendRoster(RunState& rs, QWidget* opener, const AttendanceRoll& roll);
    ~frmAttendRoster() override;
    // The opener disabled, this window shown (deleted when it closes).
    static frmAttendRoster* open(RunState& rs, QWidget* opener, const AttendanceRoll& roll);

    void Label5_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

    QLabel* Label5 = nullptr;
    QListWidget* lst1 = nullptr;
    QCheckBox* chkPhoneNumbers = nullptr;
    QCheckBox* chkStudentCodes = nullptr;
    QCheckBox* chkClassDates = nullptr;
    QLabel* lblMonth = nullptr;
    QListWidget* lstMonths = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    RunState& rs_;
    QPointer<QWidget> opener_;
    const AttendanceRoll& roll_;
    std::vector<int> classes_;
    bool closed_ = false;
};

// The roster sheet over the whole student file, the classes read first; `opener` stays disabled
// until it closes.
void OpenAttendanceRosterSheet(RunState& rs, QWidget* opener);

}  // namespace quill
