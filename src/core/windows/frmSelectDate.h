#pragma once
// "Select Income Date": a month view that sets IncomeDate, and the income-date labels of the
// window DateCaller names ("M" main window, "S" frmSRD, "F" frmFRD, "L" frmAcctLedger,
// "I" frmIncomeCat). Non-modal: its caller disables itself first; the picker re-enables it.
#include <string>

#include <QDate>
#include <QDialog>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmSelectDate : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDate(RunState& st, QWidget* parent = nullptr);

    // Creates the window, centres it and shows it (deleted when it closes).
    static frmSelectDate* open(RunState& st);

    // The window name DateCaller stands for ("" when none).
    static std::string CallerWindow(const std::string& dateCaller);

    // A click on a date of the month view.
    void dateClicked(const QDate& d);
    void save();     // "&Save"
    void cancel();   // "Esc"

    QCalendarWidget* MonthView1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool incomeDateIsToday() const;
    std::string chosenText() const;   // IncomeDate written with DateFormat
    void setRecordDisplayLabels();
    void reEnableCaller();

    RunState& st_;
    bool closing_ = false;
};

}  // namespace quill
