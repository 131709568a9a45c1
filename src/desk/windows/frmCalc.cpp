/*
 * Puts a keypad and a readout over a Calculator, which holds the sum being worked out; the window
 * keeps no figures of its own. The constructor builds the controls from a table and joins each
 * visible key to a handler that first calls the Calculator and then copies its readout to the
 * label. run makes the window, shows it through the Ui and drops it when it closes. Esc and a
 * click on the background both end in reject.
 */
#include "desk/windows/frmCalc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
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
    SetBackground(*this, QColor("#B2D28C"));

    // The readout across the top; below it the keys, 480 twips square, five to a row.
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "Readout", 255, 120, 2760, 450},
        {K::Button, "Number(0)", 255, 2385, 1050, 480, "0"},
        {K::Button, "Number(1)", 255, 1815, 480, 480, "1"},
        {K::Button, "Number(2)", 825, 1815, 480, 480, "2"},
        {K::Button, "Number(3)", 1395, 1815, 480, 480, "3"},
        {K::Button, "Number(4)", 255, 1245, 480, 480, "4"},
        {K::Button, "Number(5)", 825, 1245, 480, 480, "5"},
        {K::Button, "Number(6)", 1395, 1245, 480, 480, "6"},
        {K::Button, "Number(7)", 255, 675, 480, 480, "7"},
        {K::Button, "Number(8)", 825, 675, 480, 480, "8"},
        {K::Button, "Number(9)", 1395, 675, 480, 480, "9"},
        {K::Button, "Operator(0)", 2535, 1815, 480, 480, "/"},
        {K::Button, "Operator(1)", 1965, 1245, 480, 480, "+"},
        {K::Button, "Operator(2)", 1965, 1815, 480, 480, "X"},
        {K::Button, "Operator(3)", 2535, 1245, 480, 480, "-"},
        {K::Button, "Operator(4)", 1965, 2385, 480, 480, "="},
        {K::Button, "Cancel", 1965, 675, 480, 480, "C"},
        {K::Button, "CancelEntry", 2535, 675, 480, 480, "CE"},
        {K::Button, "Decimal", 1395, 2385, 480, 480, "."},
        {K::Button, "Percent", 2535, 2385, 480, 480, "%"},
        // Hidden: it lets Esc close the window.
        {K::Button, "Command1", 0, 0, 0, 0, "Esc"},
    };
    // The names in the table are what c.get looks the controls up by, so a row and its lookup must
    // be renamed together.
    const BuiltControls c = BuildControls(*this, rows);
    Readout = c.get<QLabel>("Readout");
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont rf("MS Sans Serif");
    rf.setPointSize(12);
    rf.setBold(true);
    Readout->setFont(rf);
    Readout->setFrameShape(QFrame::Box);
    Readout->setStyleSheet("QLabel { color: #004000; background: #EBE4B3; padding-right: 4px; }");

    // The keys take no focus and are not auto-default, so typed keys go on to the dialog and Enter
    // does not press whichever key was clicked last.
    auto button = [&c](const char* name) {
        auto* b = c.get<QPushButton>(name);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet("QPushButton { background: #EBE4B3; font-weight: bold; }");
        return b;
    };
    for (int d = 0; d < 10; ++d) {
        Number[d] = button(IndexedName("Number", d));
        // d is copied into the handler because the loop variable is gone by the time of a click.
        connect(Number[d], &QPushButton::clicked, this, [this, d] {
            calc_->digit(d);
            Readout->setText(qs(calc_->readout()));
        });
    }
    // In the order of Operator(0) to Operator(4). The handler passes this text on and not the
    // button's own, so index 2 sends "X".
    const char* ops[5] = {"/", "+", "X", "-", "="};
    for (int i = 0; i < 5; ++i) {
        Operator[i] = button(IndexedName("Operator", i));
        const std::string caption = ops[i];
        connect(Operator[i], &QPushButton::clicked, this, [this, caption] {
            calc_->op(caption);
            Readout->setText(qs(calc_->readout()));
        });
    }
    Cancel = button("Cancel");
    CancelEntry = button("CancelEntry");
    Decimal = button("Decimal");
    Percent = button("Percent");
    // For the keys whose Calculator method takes no argument.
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

    Command1 = c.get<QPushButton>("Command1");
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    // The last column ends at 2535 + 480 = 3015, and 255 more repeats the left margin. The bottom
    // row ends at 2385 + 480 = 2865, which leaves 105 below it.
    setFixedSize(Px(3270), Px(2970));
    KeepFixedSize(*this);
    PlaceCentred(*this);
    Readout->setText(qs(calc_->readout()));
}

// The window is a local, so each call starts with a new Calculator.
void frmCalc::run(RunState& rs, QWidget* owner) {
    frmCalc w(rs, owner);
    rs.ui().runModal(w);
}

// Presses on the keys are taken by the buttons and do not arrive here.
void frmCalc::mousePressEvent(QMouseEvent* e) {
    // a click on the background closes the calculator
    QuillDialog::mousePressEvent(e);
    reject();
}

void frmCalc::keyPressEvent(QKeyEvent* e) {
    // A key that TakeEscape does not take still gets the dialog's usual handling.
    if (!TakeEscape(*e, [this] { reject(); })) QuillDialog::keyPressEvent(e);
}

}  // namespace quill
