#include "classes/windows/frmGlobalDates.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "classes/ClassDates.h"
#include "classes/ClassRecord.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

frmGlobalDates::frmGlobalDates(RunState& rs, QWidget* opener)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), opener_(opener) {
    setObjectName("frmGlobalDates");
    setWindowTitle("Add Class Dates Globally");
    const int w = Px(3240);

    auto heading = [&](int i, const char* text, int y) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString("Label3(%1)").arg(i));
        QFont f = l->font();
        f.setPointSize(12);
        f.setBold(true);
        f.setUnderline(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(4, y, w - 8, 24);
        FitText(*l);
        Label3[static_cast<std::size_t>(i)] = l;
    };
    heading(0, "What Classes?", 6);
    auto box = [&](QLabel*& label, const char* caption, const char* labelName, QLineEdit*& edit, const char* name,
                   const char* tip, int x) {
        label = new QLabel(caption, this);
        label->setObjectName(labelName);
        label->setGeometry(x, 36, 40, 22);
        edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setToolTip(tip);
        edit->setGeometry(x + 40, 36, 50, 22);
        edit->installEventFilter(this);
    };
    box(Label1, "From:", "Label1", txtFrom, "txtFrom", " From What Class? ", 10);
    box(Label2, "To:", "Label2", txtTo, "txtTo", " To What Class? ", 112);
    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setGeometry(4, 62, w - 8, 20);

    heading(1, "Select The First Month", 88);
    lblMonth = new QLabel(" Month:", this);
    lblMonth->setObjectName("lblMonth");
    lblMonth->setGeometry(10, 118, 56, 22);
    lstMonths = new QListWidget(this);
    lstMonths->setObjectName("lstMonths");
    lstMonths->setToolTip(" Scroll Then Click To Select A Starting Month ");
    lstMonths->setGeometry(70, 116, 60, 74);

    chkClassDates = new QCheckBox(" Include Class &Dates", this);
    chkClassDates->setObjectName("chkClassDates");
    chkClassDates->hide();
    chkPhoneNumbers = new QCheckBox(" Include P&hone Numbers", this);
    chkPhoneNumbers->setObjectName("chkPhoneNumbers");
    chkPhoneNumbers->hide();
    connect(chkClassDates, &QCheckBox::toggled, this, [this](bool on) {
        lblMonth->setEnabled(on);
        lstMonths->setEnabled(on);
    });

    cmdPrint = new QPushButton("O&k", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setToolTip(" Accept The Entries ");
    cmdPrint->setGeometry(14, 200, 86, 30);
    cmdPrint->setAutoDefault(false);
    cmdCancel = new QPushButton("Esc", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setToolTip("Close Window");
    cmdCancel->setGeometry(w - 100, 200, 86, 30);
    cmdCancel->setAutoDefault(false);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGlobalDates::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGlobalDates::cmdCancel_Click);

    // Load.
    for (int m = 1; m <= 12; ++m) lstMonths->addItem(QString("%1").arg(m, 2, 10, QChar('0')));
    CountClasses(rs_);
    Label4->setText(QString("(Max: %1)").arg(rs_.ClassCount));
    setFixedSize(w, Px(3645));
    PlaceCentred(*this);
    lblMonth->setEnabled(true);
    lstMonths->setEnabled(true);
}

frmGlobalDates* frmGlobalDates::open(RunState& rs, QWidget* opener) {
    if (!ConfirmGlobalClassDates(rs)) return nullptr;
    auto* w = new frmGlobalDates(rs, opener);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (opener) opener->setEnabled(false);
    w->show();
    return w;
}

void frmGlobalDates::cmdPrint_Click() {
    chkClassDates->setChecked(true);
    const auto picked = lstMonths->selectedItems();
    const int month = picked.isEmpty() ? 0 : lstMonths->row(picked.first()) + 1;
    if (AddClassDatesGlobally(rs_, cp(txtFrom->text()), cp(txtTo->text()), month)) cmdCancel_Click();
}

void frmGlobalDates::cmdCancel_Click() {
    if (closed_) return;
    closed_ = true;
    if (opener_) opener_->setEnabled(true);
    close();
}

void frmGlobalDates::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        if (opener_) opener_->setEnabled(true);
    }
    e->accept();
}

void frmGlobalDates::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmGlobalDates::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtFrom || box == txtTo)) {
        if (e->type() == QEvent::FocusIn)
            box->setStyleSheet("QLineEdit { background: #FFFFC0; color: #800000; }");
        else if (e->type() == QEvent::FocusOut)
            box->setStyleSheet("QLineEdit { background: #FFFFFF; color: #004000; }");
        else if (EnterMovesOn(*this, e))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace quill
