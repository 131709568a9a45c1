/*
 * Builds a small window that collects one tuition change (an amount or a percent, plus or minus,
 * for students, families or both) and hands it to RunGlobalTuitionChange. The constructor lays out
 * the controls from a table and sets the starting choices, and the O&k handler reads the controls
 * into an order. Whichever way the window closes, finish() enables frmMainMenu again.
 */
#include "records/windows/frmTuitionChange.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "records/ClassBatches.h"

namespace quill {

frmTuitionChange::frmTuitionChange(RunState& rs)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), rs_(rs) {
    setObjectName("frmTuitionChange");
    setWindowTitle("Global Tuition Change");
    using K = ControlKind;
    // Rows that end in a frame name are placed relative to that frame, which is why 150, 330
    // recurs in all three. The names must match the c.get lookups below.
    static const ControlRow rows[] = {
        {K::Label, "Label1", 150, 120, 6000, 1050,
         "This operation will change the tuition amount currently filed in students' registration data files.  "
         "Detailed instructions can be found in Appendix B.  Before using this operation, be sure that you have read "
         "the WARNING!!!!"},
        {K::Label, "", 150, 1320, 900, 330, "Change:"},
        {K::TextBox, "txtChange", 1080, 1320, 1500, 330, "", " Enter Change - See Appendix B! ", 1},
        {K::Frame, "fraBy", 150, 1800, 1800, 1200, "   << By >>  "},
        {K::Option, "optAmount", 150, 330, 1500, 330, "&Amount", "", 2, 0, "fraBy"},
        {K::Option, "optPercent", 150, 720, 1500, 330, "&Percent", "", 3, 0, "fraBy"},
        {K::Frame, "fraHow", 2100, 1800, 1950, 1200, " << How >> "},
        {K::Option, "optPlus", 150, 330, 1650, 330, "Plus ( &+ )", "", 4, 0, "fraHow"},
        {K::Option, "optMinus", 150, 720, 1650, 330, "&Minus( &- )", "", 5, 0, "fraHow"},
        {K::Frame, "fraFor", 4200, 1800, 1950, 1200, "     << For >>    "},
        {K::CheckBox, "chkAllStudents", 150, 330, 1650, 330, "All &Students", "", 6, 0, "fraFor"},
        {K::CheckBox, "chkAllFamilies", 150, 720, 1650, 330, "All &Families", "", 7, 0, "fraFor"},
        {K::Button, "cmdOk", 150, 3180, 1350, 450, "O&k", " Make Certain That You Have Correctly Calculated The Change! ", 8},
        {K::Button, "cmdEsc", 4800, 3180, 1350, 450, "Esc", "", 9},
    };
    const BuiltControls c = BuildControls(*this, rows);
    Label1 = c.get<QLabel>("Label1");
    Label1->setWordWrap(true);
    txtChange = c.get<QLineEdit>("txtChange");
    txtChange->setStyleSheet("QLineEdit { background: #FFFFFF; color: #004000; }");
    txtChange->installEventFilter(this);
    optAmount = c.get<QRadioButton>("optAmount");
    optPercent = c.get<QRadioButton>("optPercent");
    // With Plus and All Students also checked below, an untouched window stands for adding an
    // amount to students only.
    optAmount->setChecked(true);
    optPlus = c.get<QRadioButton>("optPlus");
    optMinus = c.get<QRadioButton>("optMinus");
    optPlus->setChecked(true);
    chkAllStudents = c.get<QCheckBox>("chkAllStudents");
    chkAllStudents->setChecked(true);
    chkAllFamilies = c.get<QCheckBox>("chkAllFamilies");
    cmdOk = c.get<QPushButton>("cmdOk");
    cmdOk->setAutoDefault(false);
    cmdEsc = c.get<QPushButton>("cmdEsc");
    cmdEsc->setAutoDefault(false);
    // A plain QWidget does not close on Escape as a QDialog does, so the key is tied to this
    // button.
    cmdEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cmdOk, &QPushButton::clicked, this, &frmTuitionChange::cmdOk_Click);
    connect(cmdEsc, &QPushButton::clicked, this, &frmTuitionChange::cmdEsc_Click);

    // Leaves a margin of 150 beyond the Esc button: 4800 + 1350 + 150 = 6300 across and 3180 + 450
    // + 150 = 3780 down.
    setFixedSize(Px(6300), Px(3780));
    PlaceCentred(*this, 650);
}

frmTuitionChange* frmTuitionChange::open(RunState& rs) {
    auto* w = new frmTuitionChange(rs);
    // Qt deletes the window once it closes, so the caller must not delete the returned pointer or
    // keep it beyond that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// The typed text is passed on without a check here. Only Percent and Minus are read, since a false
// value means Amount or Plus: "5" with Percent and Minus gives change 5, percent true, minus true.
// The window stays open afterwards.
void frmTuitionChange::cmdOk_Click() {
    TuitionChangeOrder o;
    o.change = cp(txtChange->text());
    o.percent = optPercent->isChecked();
    o.minus = optMinus->isChecked();
    o.students = chkAllStudents->isChecked();
    o.families = chkAllFamilies->isChecked();
    RunGlobalTuitionChange(rs_, o);
}

void frmTuitionChange::finish() {
    // Esc gets here twice, first from cmdEsc_Click and then through close() and closeEvent; the
    // flag lets the main menu be enabled just once.
    if (closed_) return;
    closed_ = true;
    rs_.Windows.reEnable("frmMainMenu");
}

void frmTuitionChange::cmdEsc_Click() {
    finish();
    close();
}

// The title bar's close button comes straight here without cmdEsc_Click, so finish() has to be
// called here as well.
void frmTuitionChange::closeEvent(QCloseEvent* e) {
    finish();
    e->accept();
}

bool frmTuitionChange::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtChange) {
        if (e->type() == QEvent::FocusIn)
            txtChange->setStyleSheet("QLineEdit { background: #FFFFC0; color: #800000; }");
        else if (e->type() == QEvent::FocusOut)
            txtChange->setStyleSheet("QLineEdit { background: #FFFFFF; color: #004000; }");
        else if (EnterMovesOn(*this, e))
            return true;
    }
    // Focus events fall through to here after the recolouring, so the text box still handles them
    // itself; only a key taken by EnterMovesOn is swallowed.
    return QWidget::eventFilter(watched, e);
}

}  // namespace quill
