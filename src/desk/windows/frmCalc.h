#pragma once
// "Quillastep Calculator": a pocket calculator, shown modally; it hands nothing back.
#include <array>
#include <memory>

#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"
#include "desk/Calculator.h"

namespace quill {

struct RunState;

class frmCalc : public QuillDialog {
    Q_OBJECT
public:
    explicit frmCalc(RunState& rs, QWidget* parent = nullptr);

    // Shows the calculator modally through the Ui.
    static void run(RunState& rs, QWidget* owner = nullptr);

    QLabel* Readout = nullptr;
    std::array<QPushButton*, 10> Number{};
    std::array<QPushButton*, 5> Operator{};   // "/", "+", "X", "-", "="
    QPushButton* Cancel = nullptr;            // "C"
    QPushButton* CancelEntry = nullptr;       // "CE"
    QPushButton* Decimal = nullptr;           // "."
    QPushButton* Percent = nullptr;           // "%"
    QPushButton* Command1 = nullptr;          // hidden; Esc closes

    const Calculator& calculator() const { return *calc_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Calculator> calc_;
};

}  // namespace quill
