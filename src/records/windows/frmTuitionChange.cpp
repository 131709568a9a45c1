#include "records/windows/frmTuitionChange.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
    const int W = 420;
    Label1 = new QLabel(
        "This operation will change the tuition amount currently filed in students' registration data files.  "
        "Detailed instructions can be found in Appendix B.  Before using this operation, be sure that you have read "
        "the WARNING!!!!",
        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setGeometry(10, 8, W - 20, 70);
    auto* lbl = new QLabel("Change:", this);
    lbl->setGeometry(10, 88, 60, 22);
    txtChange = new QLineEdit(this);
    txtChange->setObjectName("txtChange");
    txtChange->setToolTip(" Enter Change - See Appendix B! ");
    txtChange->setGeometry(72, 88, 100, 22);
    txtChange->setStyleSheet("QLineEdit { background: #FFFFFF; color: #004000; }");
    txtChange->installEventFilter(this);

    auto frame = [&](const char* title, int x, int w) {
        auto* g = new QGroupBox(title, this);
        g->setGeometry(x, 120, w, 80);
        return g;
    };
    QGroupBox* by = frame("   << By >>  ", 10, 120);
    optAmount = new QRadioButton("&Amount", by);
    optAmount->setObjectName("optAmount");
    optAmount->setGeometry(10, 22, 100, 22);
    optPercent = new QRadioButton("&Percent", by);
    optPercent->setObjectName("optPercent");
    optPercent->setGeometry(10, 48, 100, 22);
    optAmount->setChecked(true);
    QGroupBox* how = frame(" << How >> ", 140, 130);
    optPlus = new QRadioButton("Plus ( &+ )", how);
    optPlus->setObjectName("optPlus");
    optPlus->setGeometry(10, 22, 110, 22);
    optMinus = new QRadioButton("&Minus( &- )", how);
    optMinus->setObjectName("optMinus");
    optMinus->setGeometry(10, 48, 110, 22);
    optPlus->setChecked(true);
    QGroupBox* forWhom = frame("     << For >>    ", 280, 130);
    chkAllStudents = new QCheckBox("All &Students", forWhom);
    chkAllStudents->setObjectName("chkAllStudents");
    chkAllStudents->setGeometry(10, 22, 110, 22);
    chkAllStudents->setChecked(true);
    chkAllFamilies = new QCheckBox("All &Families", forWhom);
    chkAllFamilies->setObjectName("chkAllFamilies");
    chkAllFamilies->setGeometry(10, 48, 110, 22);

    cmdOk = new QPushButton("O&k", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setToolTip(" Make Certain That You Have Correctly Calculated The Change! ");
    cmdOk->setGeometry(10, 212, 90, 30);
    cmdOk->setAutoDefault(false);
    cmdEsc = new QPushButton("Esc", this);
    cmdEsc->setObjectName("cmdEsc");
    cmdEsc->setGeometry(W - 100, 212, 90, 30);
    cmdEsc->setAutoDefault(false);
    cmdEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cmdOk, &QPushButton::clicked, this, &frmTuitionChange::cmdOk_Click);
    connect(cmdEsc, &QPushButton::clicked, this, &frmTuitionChange::cmdEsc_Click);

    setFixedSize(W, 252);
    PlaceCentred(*this, 650);
}

frmTuitionChange* frmTuitionChange::open(RunState& rs) {
    auto* w = new frmTuitionChange(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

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
    if (closed_) return;
    closed_ = true;
    rs_.Windows.reEnable("frmMainMenu");
}

void frmTuitionChange::cmdEsc_Click() {
    finish();
    close();
}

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
    return QWidget::eventFilter(watched, e);
}

}  // namespace quill
