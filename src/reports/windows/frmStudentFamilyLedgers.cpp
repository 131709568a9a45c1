#include "reports/windows/frmStudentFamilyLedgers.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "reports/ClassLedgers.h"

namespace quill {

frmStudentFamilyLedgers::frmStudentFamilyLedgers(RunState& rs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      rs_(rs) {
    setObjectName("frmStudentFamilyLedgers");
    setWindowTitle("Print Student/Family Ledgers");
    setFixedSize(Px(6600), Px(4300));
    KeepFixedSize(*this);

    lblLabel1 = new QLabel("Ledgers for Class:", this);
    lblLabel1->setObjectName("lblLabel1");
    lblLabel1->setGeometry(Px(240), Px(260), Px(1700), Px(330));
    txtClass = new QLineEdit(this);
    txtClass->setObjectName("txtClass");
    txtClass->setGeometry(Px(2000), Px(240), Px(800), Px(360));

    cmdFontSelection = new QPushButton("&Font Selection", this);
    cmdFontSelection->setObjectName("cmdFontSelection");
    cmdFontSelection->setGeometry(Px(3100), Px(220), Px(1700), Px(400));
    connect(cmdFontSelection, &QPushButton::clicked, this, &frmStudentFamilyLedgers::cmdFontSelection_Click);

    cmdPrint = new QPushButton(this);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdPrint->setToolTip("Print");
    cmdPrint->setGeometry(Px(5000), Px(180), Px(600), Px(480));
    connect(cmdPrint, &QPushButton::clicked, this, &frmStudentFamilyLedgers::cmdPrint_Click);

    CancelButton = new QPushButton("Esc", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setGeometry(Px(5700), Px(220), Px(700), Px(400));
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &frmStudentFamilyLedgers::CancelButton_Click);

    lstPrint = new QListWidget(this);
    lstPrint->setObjectName("lstPrint");
    lstPrint->setSortingEnabled(true);
    lstPrint->hide();

    lblHelp = new QLabel(qs(ClassLedgersHelpText()), this);
    lblHelp->setObjectName("lblHelp");
    lblHelp->setGeometry(Px(240), Px(900), Px(6200), Px(3200));
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EnterPressesFocusedButton(*this);

    rs_.Windows.add("frmStudentFamilyLedgers", OpenWindowHooks{[this] {
                                                                   setEnabled(true);
                                                                   show();
                                                                   raise();
                                                               },
                                                               {}});
}

frmStudentFamilyLedgers::~frmStudentFamilyLedgers() { rs_.Windows.remove("frmStudentFamilyLedgers"); }

void frmStudentFamilyLedgers::cmdFontSelection_Click() { ChooseClassLedgersFont(rs_); }

void frmStudentFamilyLedgers::cmdPrint_Click() {
    PrintClassLedgers(rs_, cp(txtClass->text()));
    txtClass->setFocus();
}

void frmStudentFamilyLedgers::CancelButton_Click() {
    if (closing_) return;
    closing_ = true;
    rs_.Windows.reEnable("frmAuditLedgers");
    close();
}

void frmStudentFamilyLedgers::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        CancelButton_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmStudentFamilyLedgers::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        closing_ = true;
        rs_.Windows.reEnable("frmAuditLedgers");
    }
    QWidget::closeEvent(e);
}

void OpenStudentFamilyLedgers(RunState& rs) {
    if (rs.Windows.has("frmStudentFamilyLedgers")) return;
    auto* w = new frmStudentFamilyLedgers(rs);
    // Centred across, 1000 twips above the vertical centre.
    ShowModeless(w, 1000);
    w->txtClass->setFocus();
}

}  // namespace quill
