#pragma once
// "Income Report-Combined Years" and "Calendar (Tax Year) Income Report": the two small request
// windows of the income reports over several school years, opened from the income ledger
// window's Options menu, which stays disabled while one is open. Widgets and wiring only; the
// entries and the report are YearsReportForm's.
#include <QDialog>
#include <array>

#include "core/windows/Widgets.h"
#include "reports/CombinedYears.h"

namespace quill {

struct RunState;

class frmCombineYears : public QDialog {
    Q_OBJECT
public:
    // `taxYear` makes it the calendar (tax) year window, "frmIncTaxYear".
    frmCombineYears(RunState& rs, bool taxYear, QWidget* parent = nullptr);
    ~frmCombineYears() override;

    YearsReportForm& form() { return form_; }
    void cmdOk_Click();
    void cmdCancel_Click();

    QLabel* lblHowMany = nullptr;
    QLineEdit* txtHowManyYears = nullptr;
    std::array<QLabel*, 4> lblYear{};
    std::array<QLineEdit*, 4> txtYear{};
    QLabel* lblWhatYear = nullptr;
    QLineEdit* txtWhatYear = nullptr;
    QGroupBox* fraStudio = nullptr;
    std::array<QRadioButton*, 2> optStudio{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override { cmdCancel_Click(); }

private:
    void build();
    void push();
    // The box that has had the focus and not yet lost it: its leaving is handled once. False
    // when its entry was refused.
    bool leaveBox(QLineEdit* box);
    void enterBox(QLineEdit* box);
    void colourStudios();

    RunState& rs_;
    bool tax_;
    YearsReportForm form_;
    QLineEdit* entered_ = nullptr;
    bool closing_ = false;
};

// Open the windows (the income ledger window disables itself first).
void OpenCombineYears(RunState& rs);
void OpenIncTaxYear(RunState& rs);

}  // namespace quill
