#pragma once
// The start-up window: a welcome, today's date with a greeting, a "busy" note, the caption of
// the step that runs and a progress bar from 0 to 1200. Its colours change with the month.
#include <QDialog>

#include "startup/StartupWindow.h"

class QLabel;
class QProgressBar;

namespace quill {

struct RunState;

class frmBusyStart : public QDialog, public StartupWindow {
    Q_OBJECT
public:
    explicit frmBusyStart(RunState& rs, QWidget* parent = nullptr);

    void showStart() override;
    void setStep(const std::string& caption) override;
    void setBarRange(int min, int max) override;
    void setBarValue(int value) override;
    void unload() override;

    QProgressBar* pbr = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;     // Label2(1)
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblTodayIs = nullptr;
    QLabel* Picture1 = nullptr;

private:
    RunState& rs_;
};

}  // namespace quill
