#pragma once
// "Adjust Grade": "&+", "&-" and "&Estimate" move every student's school grade once and close
// the window; Esc closes it without change. The Student Record Display opens it and is
// enabled again when it closes.
#include <QWidget>
#include <functional>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;
enum class GradeRule;

class frmAdjustGrades : public QWidget {
    Q_OBJECT
public:
    // `closed` runs when the window closes (the opener enabled and its student shown again).
    frmAdjustGrades(RunState& rs, std::function<void()> closed);
    // The explanation first; nullptr when it is refused or cancelled.
    static frmAdjustGrades* open(RunState& rs, QWidget* opener, std::function<void()> closed);

    void run(GradeRule rule);
    void cmdEsc_Click();

    QPushButton* cmdPlus = nullptr;
    QPushButton* cmdMinus = nullptr;
    QPushButton* cmdEstimate = nullptr;
    QPushButton* cmdEsc = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void finish();
    RunState& rs_;
    std::function<void()> closed_;
    bool done_ = false;
};

}  // namespace quill
