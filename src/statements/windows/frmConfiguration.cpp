#include "statements/windows/frmConfiguration.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "common/Text1252.h"
#include "statements/StatementConfiguration.h"

namespace quill {

namespace {

QPushButton* Button(QWidget* parent, const char* caption, const char* name, int x, int y) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(Px(x), Px(y), Px(1100), Px(420));
    b->setAutoDefault(false);
    return b;
}

QLabel* Label(QWidget* parent, const QString& text, const char* name, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(name);
    l->setGeometry(Px(x), Px(y), Px(w), Px(h));
    l->setWordWrap(true);
    return l;
}

QLineEdit* Box(QWidget* parent, const char* name, int x, int y, int w, int maxLength = 0) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setGeometry(Px(x), Px(y), Px(w), Px(330));
    if (maxLength > 0) t->setMaxLength(maxLength);
    return t;
}

}  // namespace

frmConfiguration::frmConfiguration(RunState& rs, QWidget* parent) : QDialog(parent), rs_(rs) {
    setObjectName("frmConfiguration");
    setWindowTitle("Statement Configuration");
    setFixedSize(Px(7800), Px(5400));

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setGeometry(Px(120), Px(120), Px(7560), Px(400));
    for (const char* t : {"Due Date", "\"Please Return . . .\" line", "Previous Date/Balance", "Your Return Address",
                          "Statement Date"})
        TabStrip1->addTab(t);
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) { TabStrip1_Click(i + 1); });

    for (int i = 1; i <= 5; ++i) {
        FrameAR[i] = new QFrame(this);
        FrameAR[i]->setObjectName(QString("FrameAR(%1)").arg(i));
        FrameAR[i]->setGeometry(Px(120), Px(560), Px(7560), Px(3900));
        FrameAR[i]->setVisible(i == 1);
    }
    // 1: the due date.
    Label(FrameAR[1], "The Current Due Date that will appear on your statements is:", nullptr, 200, 200, 7000, 300);
    txtDueDate = Box(FrameAR[1], "txtDueDate", 200, 600, 2000, 11);
    Label(FrameAR[1], "Enter a New Due Date, or click Cancel for No Due Date (The default is No Due Date.)", nullptr,
          200, 1100, 7000, 500);
    connect(Button(FrameAR[1], "O&k", "cmdOkDueDate", 200, 1800), &QPushButton::clicked, this,
            &frmConfiguration::cmdOkDueDate_Click);
    connect(Button(FrameAR[1], "&Cancel", "Command2", 1500, 1800), &QPushButton::clicked, this,
            &frmConfiguration::Command2_Click);
    // 2: the please-return line.
    lblPleaseReturn1 = Label(FrameAR[2], qs(PleaseReturnQuestion()), "lblPleaseReturn1", 200, 200, 7000, 1000);
    lblPleaseReturn2 = Label(FrameAR[2], qs(PleaseReturnState(rs)), "lblPleaseReturn2", 200, 1300, 7000, 300);
    connect(Button(FrameAR[2], "&Yes", "cmdYesPleaseReturn", 200, 1900), &QPushButton::clicked, this,
            &frmConfiguration::cmdYesPleaseReturn_Click);
    connect(Button(FrameAR[2], "&No", "cmdNoPleaseReturn", 1500, 1900), &QPushButton::clicked, this,
            &frmConfiguration::cmdNoPleaseReturn_Click);
    // 3: the previous statement's date and balance.
    lblPreviousDate = Label(FrameAR[3], qs(PreviousDateExplanation()), "lblPreviousDate", 200, 100, 7200, 2000);
    lblPreviousDate3 = Label(FrameAR[3], qs(PreviousDateState(rs)), "lblPreviousDate3", 200, 2200, 7000, 300);
    connect(Button(FrameAR[3], "&Yes", "cmdYesPreviousDate", 200, 2700), &QPushButton::clicked, this,
            &frmConfiguration::cmdYesPreviousDate_Click);
    connect(Button(FrameAR[3], "&No", "cmdNoPreviousDate", 1500, 2700), &QPushButton::clicked, this,
            &frmConfiguration::cmdNoPreviousDate_Click);
    // 4: the return address.
    const char* tip = " Enter Your Address OR Leave Blank For No Return Address ";
    Label(FrameAR[4], "Return Address Line 1:", nullptr, 200, 200, 2200, 300);
    txtReturnAddress1 = Box(FrameAR[4], "txtReturnAddress1", 2500, 200, 4200);
    txtReturnAddress1->setToolTip(tip);
    Label(FrameAR[4], "Return Address Line 2:", nullptr, 200, 650, 2200, 300);
    txtReturnAddress2 = Box(FrameAR[4], "txtReturnAddress2", 2500, 650, 4200);
    txtReturnAddress2->setToolTip(tip);
    Label(FrameAR[4], "Telephone Contact:", nullptr, 200, 1100, 2200, 300);
    txtReturnAddress3 = Box(FrameAR[4], "txtReturnAddress3", 2500, 1100, 4200, 28);
    txtReturnAddress3->setToolTip(" Telephone Number(s) To Appear On Statements ");
    Label(FrameAR[4], "These will be printed on your statements.  If Line 1 is blank, nothing will be printed.",
          nullptr, 200, 1600, 7000, 500);
    auto* ok3 = Button(FrameAR[4], "O&k", "Command3", 200, 2300);
    ok3->setToolTip(" Accept & Save The Entries ");
    connect(ok3, &QPushButton::clicked, this, &frmConfiguration::Command3_Click);
    // 5: the statement date.
    Label(FrameAR[5], "Statements will be Dated:", "lblStatementDate", 200, 200, 3000, 300);
    txtStatementDate = Box(FrameAR[5], "txtStatementDate", 200, 600, 2000);
    connect(Button(FrameAR[5], "O&k", "cmdStatementDateOK", 200, 1200), &QPushButton::clicked, this,
            &frmConfiguration::cmdStatementDateOK_Click);

    lblStayInEffect = Label(this, qs(StayInEffectText(1)), "lblStayInEffect", 120, 4550, 6200, 500);
    auto* esc = Button(this, "Esc", "cmdEsc", 6500, 4600);
    esc->setToolTip("Close Window");
    connect(esc, &QPushButton::clicked, this, &frmConfiguration::cmdEsc_Click);

    // The load.
    txtDueDate->setText(qs(rs.DueDate));
    const ReturnAddressRecord rec = LoadReturnAddress(rs);
    txtReturnAddress1->setText(qs(RTrim(rec.Line1)));
    txtReturnAddress2->setText(qs(RTrim(rec.Line2)));
    txtReturnAddress3->setText(qs(RTrim(rec.Telephone)));
    txtStatementDate->setText(qs(Statements(rs).StatementDate));
}

frmConfiguration* frmConfiguration::open(RunState& rs) {
    auto* w = new frmConfiguration(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ShowModeless(w);
    return w;
}

void frmConfiguration::TabStrip1_Click(int tab) {
    if (tab == current_ || tab < 1 || tab > 5) return;
    FrameAR[tab]->setVisible(true);
    FrameAR[current_]->setVisible(false);
    current_ = tab;
    TabStrip1->setCurrentIndex(tab - 1);
    lblStayInEffect->setText(qs(StayInEffectText(tab)));
}

void frmConfiguration::cmdOkDueDate_Click() { txtDueDate->setText(qs(AcceptDueDate(rs_, cp(txtDueDate->text())))); }

void frmConfiguration::Command2_Click() {
    txtDueDate->clear();
    CancelDueDate(rs_);
}

void frmConfiguration::cmdYesPleaseReturn_Click() { lblPleaseReturn2->setText(qs(SetPleaseReturnLine(rs_, true))); }
void frmConfiguration::cmdNoPleaseReturn_Click() { lblPleaseReturn2->setText(qs(SetPleaseReturnLine(rs_, false))); }
void frmConfiguration::cmdYesPreviousDate_Click() { lblPreviousDate3->setText(qs(SetPreviousStatementLine(rs_, true))); }
void frmConfiguration::cmdNoPreviousDate_Click() { lblPreviousDate3->setText(qs(SetPreviousStatementLine(rs_, false))); }

void frmConfiguration::Command3_Click() {
    SaveReturnAddress(rs_, cp(txtReturnAddress1->text()), cp(txtReturnAddress2->text()),
                      cp(txtReturnAddress3->text()));
}

void frmConfiguration::cmdStatementDateOK_Click() {
    txtStatementDate->setText(qs(AcceptStatementDate(rs_, cp(txtStatementDate->text()))));
}

void frmConfiguration::cmdEsc_Click() {
    if (closing_) return;
    closing_ = true;
    rs_.Windows.setLabel("frmAR", "lblStatementDate", StatementDateCaption(rs_), true);
    rs_.Windows.reEnable("frmAR");
    // The dialog's own closing: hidden, and deleted as it was opened to be. (Its close()
    // would come back here through reject() and be turned down.)
    QDialog::reject();
}

}  // namespace quill
