#include "desk/windows/frmCalc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/RunState.h"

namespace quill {

frmCalc::frmCalc(RunState& rs, QWidget* parent)
    : QuillDialog(parent), calc_(std::make_unique<Calculator>(rs.ui())) {
    setObjectName("frmCalc");
    setWindowTitle("Quillastep Calculator");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const int cell = Px(480), gap = 6, margin = 10;
    const int W = std::max(Px(3270), 2 * margin + 5 * cell + 4 * gap);
    SetBackground(*this, QColor("#B2D28C"));

    Readout = new QLabel(this);
    Readout->setObjectName("Readout");
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont rf("MS Sans Serif");
    rf.setPointSize(12);
    rf.setBold(true);
    Readout->setFont(rf);
    Readout->setFrameShape(QFrame::Box);
    Readout->setStyleSheet("QLabel { color: #004000; background: #EBE4B3; padding-right: 4px; }");
    Readout->setGeometry(margin, margin, W - 2 * margin, 30);

    const int top = margin + 30 + 10;
    auto button = [&](const QString& caption, const QString& name, int row, int col, int span = 1) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet("QPushButton { background: #EBE4B3; font-weight: bold; }");
        b->setGeometry(margin + col * (cell + gap), top + row * (cell + gap), span * cell + (span - 1) * gap, cell);
        return b;
    };
    const int digitRow[10] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    const int digitCol[10] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    for (int d = 0; d < 10; ++d) {
        Number[d] = button(QString::number(d), QString("Number(%1)").arg(d), digitRow[d], digitCol[d], d == 0 ? 2 : 1);
        connect(Number[d], &QPushButton::clicked, this, [this, d] {
            calc_->digit(d);
            Readout->setText(qs(calc_->readout()));
        });
    }
    const char* ops[5] = {"/", "+", "X", "-", "="};
    const int opRow[5] = {2, 1, 2, 1, 3};
    const int opCol[5] = {4, 3, 3, 4, 3};
    for (int i = 0; i < 5; ++i) {
        Operator[i] = button(ops[i], QString("Operator(%1)").arg(i), opRow[i], opCol[i]);
        const std::string caption = ops[i];
        connect(Operator[i], &QPushButton::clicked, this, [this, caption] {
            calc_->op(caption);
            Readout->setText(qs(calc_->readout()));
        });
    }
    Cancel = button("C", "Cancel", 0, 3);
    CancelEntry = button("CE", "CancelEntry", 0, 4);
    Decimal = button(".", "Decimal", 3, 2);
    Percent = button("%", "Percent", 3, 4);
    auto hook = [this](QPushButton* b, void (Calculator::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            (calc_.get()->*f)();
            Readout->setText(qs(calc_->readout()));
        });
    };
    hook(Cancel, &Calculator::clear);
    hook(CancelEntry, &Calculator::clearEntry);
    hook(Decimal, &Calculator::decimal);
    hook(Percent, &Calculator::percent);

    Command1 = new QPushButton("Esc", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(0, 0, 1, 1);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(W, top + 4 * cell + 3 * gap + margin);
    KeepFixedSize(*this);
    PlaceCentred(*this);
    Readout->setText(qs(calc_->readout()));
}

void frmCalc::run(RunState& rs, QWidget* owner) {
    frmCalc w(rs, owner);
    rs.ui().runModal(w);
}

void frmCalc::mousePressEvent(QMouseEvent* e) {
    // a click on the background closes the calculator
    QuillDialog::mousePressEvent(e);
    reject();
}

void frmCalc::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QuillDialog::keyPressEvent(e);
}

}  // namespace quill
