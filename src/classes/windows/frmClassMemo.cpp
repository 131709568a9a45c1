#include "classes/windows/frmClassMemo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "classes/ClassRecord.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "records/ClassNoteAddresses.h"

namespace quill {

frmClassMemo::frmClassMemo(RunState& rs, int classNo, const std::string& title, QWidget* opener)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), classNo_(classNo),
      run_(std::make_unique<ClassNoteRun>(rs, classNo, title)), opener_(opener) {
    setObjectName("frmClassMemo");
    setWindowTitle(qs("Create A Note to A Class - " + rs.ActiveYear + rs.LocationSuffix));
    const int w = 640;

    lblTitle = new QLabel(qs(title), this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setGeometry(12, 8, w - 24, 22);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    txt1 = new QPlainTextEdit(this);
    txt1->setObjectName("txt1");
    QFont courier("Courier New");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(9);
    txt1->setFont(courier);
    txt1->setGeometry(12, 36, w - 24, 300);

    optAllStudents = new QRadioButton("&All Students in this Class", this);
    optAllStudents->setObjectName("optAllStudents");
    optAllStudents->setGeometry(12, 344, 300, 22);
    optAllStudents->setChecked(true);
    optNoBalances = new QRadioButton("Students in this Class with &No Balance", this);
    optNoBalances->setObjectName("optNoBalances");
    optNoBalances->setGeometry(12, 368, 300, 22);

    chkAddressStudent = new QCheckBox("Address to Student", this);
    chkAddressStudent->setObjectName("chkAddressStudent");
    chkAddressStudent->setToolTip(" Use Student's Name In Address ");
    chkAddressStudent->setChecked(true);
    chkAddressStudent->setGeometry(330, 344, 200, 22);
    chkAddressGuardian = new QCheckBox("Address to Guardian", this);
    chkAddressGuardian->setObjectName("chkAddressGuardian");
    chkAddressGuardian->setToolTip(" Use Guardian's Name In Address ");
    chkAddressGuardian->setGeometry(330, 368, 200, 22);

    auto button = [&](const char* caption, const char* name, const char* tip, int x) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        if (tip) b->setToolTip(tip);
        b->setAutoDefault(false);
        b->setGeometry(x, 400, 90, 30);
        return b;
    };
    cmdSave = button("&Save", "cmdSave", " Save To A File ", 12);
    cmdPrint = button("Print", "cmdPrint", " Print ", 110);
    cmdHelp = button("Help", "cmdHelp", nullptr, 208);
    cmdEscape = button("Esc", "cmdEscape", nullptr, w - 102);
    connect(cmdSave, &QPushButton::clicked, this, &frmClassMemo::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmClassMemo::cmdPrint_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 2424, 2449, "Create A Note For A Class"); });
    connect(cmdEscape, &QPushButton::clicked, this, &frmClassMemo::cmdEscape_Click);

    setFixedSize(w, 442);
}

frmClassMemo::~frmClassMemo() = default;

frmClassMemo* frmClassMemo::open(RunState& rs, int classNo, const std::string& title, QWidget* opener) {
    if (CountClasses(rs) < 1) return nullptr;   // no classes on file: the window closes at once
    if (opener) opener->setEnabled(false);
    auto* w = new frmClassMemo(rs, classNo, title, opener);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
    w->txt1->setFocus();
    return w;
}

std::string frmClassMemo::note() const { return cp(txt1->toPlainText()); }

void frmClassMemo::cmdSave_Click() {
    run_->save(note());
    txt1->setFocus();
}

void frmClassMemo::cmdPrint_Click() {
    const bool toStudent = chkAddressStudent->isChecked();
    const bool toGuardian = chkAddressGuardian->isChecked();
    std::vector<NoteAddress> addresses;
    if (toStudent != toGuardian)
        addresses = ClassNoteAddresses(rs_, classNo_, toStudent, optNoBalances->isChecked());
    run_->print(note(), toStudent, toGuardian, addresses);
}

void frmClassMemo::cmdEscape_Click() {
    txt1->clear();
    close();
}

void frmClassMemo::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEscape_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmClassMemo::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        if (opener_) {
            opener_->setEnabled(true);
            opener_->show();
        }
    }
    e->accept();
}

}  // namespace quill
