#include "maintenance/windows/frmConfigMain.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/RunState.h"
#include "core/StockMessages.h"
#include "maintenance/CardAccess.h"
#include "maintenance/Configuration.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "startup/windows/MainWindowEntry.h"

namespace quill {

namespace {

void BoxColours(QLineEdit* box, bool focused, const QColor& leftText) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, focused ? QColor(0xFF, 0xFF, 0xC0) : QColor(Qt::white));
    pal.setColor(QPalette::Text, focused ? QColor(Qt::red) : leftText);
    box->setPalette(pal);
}

// The tabs in the order of the strip: caption, tooltip, frame caption.
struct TabText {
    const char* caption;
    const char* tooltip;
    const char* frame;
};
const TabText kTabs[20] = {
    {"", "", ""},
    {"City/State/Code", "", "City/State/Zip"},
    {"Apportion", " Approtion Prompt ON or OFF ", "Apportion"},
    {"Receipt", " Show or Supress Receipt Prompt ", "Receipt"},
    {"Family Share", " Turn ON or OFF Family Share Option ", "FamilyShare"},
    {"Passwords", " Change Passwords ", "Passwords"},
    {"Pictures", "", "Picture"},
    {"Class List", "", "ClassList"},
    {"Fonts", "", "Fonts"},
    {"Help", "", "Help"},
    {"Skip E-Mail Addresses", "", "Mailing Labels"},
    {"Communication", " Set Your Telephone Comm Port ", "Communication"},
    {"Phone Labels", "", "Phone Labels"},
    {"E-Mail", " Configure Quillastep For E-Mail ", "E-Mail"},
    {"EFT/Credit Card", " Set EFT/Credit Card Processors ", "EFT/Credit Card"},
    {"Pay Assist", "", "PayAssist"},
    {"Tuition Scale 1", " Set Tuition Scale For No. Of Classes ", "Tuition Scale 1"},
    {"Tuition Scale 2", " Set Tuition Scale For No. Of Hours ", "Tuition Scale 2"},
    {"AR Lists", " Include or Exclude Credit Balances ", "AR Lists"},
    {"Theme", " Your Selected Windows Version/Theme ", "Theme"},
};

QString Multiline(const std::string& text) {
    QString q = qs(text);
    q.replace("\r\n", "\n");
    return q;
}

}  // namespace

frmConfigMain::frmConfigMain(RunState& rs, QWidget* parent) : QuillDialog(parent), rs_(rs) {
    setObjectName("frmConfigMain");
    setWindowTitle("Quillastep Configuration Options");

    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setUsesScrollButtons(true);
    for (int i = 1; i <= 19; ++i) {
        auto* frame = new QGroupBox(kTabs[i].frame);
        frame->setObjectName(QString("FrameConfig(%1)").arg(i));
        FrameConfig[static_cast<std::size_t>(i)] = frame;
        TabStrip1->addTab(frame, kTabs[i].caption);
        if (*kTabs[i].tooltip) TabStrip1->setTabToolTip(i - 1, kTabs[i].tooltip);
    }
    fraEMail = FrameConfig[13];

    buildPasswordsTab();
    buildEMailTab();
    buildToggleTabs();

    lblStayInEffect = new QLabel(this);
    lblStayInEffect->setObjectName("lblStayInEffect");
    cmdEsc = new QPushButton("Esc", this);
    cmdEsc->setObjectName("cmdEsc");
    cmdEsc->setToolTip(" Close The Configuration Window ");
    cmdEsc->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblStayInEffect, 1);
    bottom->addWidget(cmdEsc);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(TabStrip1);
    lay->addLayout(bottom);

    connect(cmdEsc, &QPushButton::clicked, this, [this] { reject(); });
    // A click on a tab (also on the one already shown) and a change of tab by other means.
    connect(TabStrip1, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index + 1 == shownTab_) TabStrip1_Click(index + 1);
    });
    connect(TabStrip1, &QTabWidget::currentChanged, this, [this](int index) {
        if (!switching_ && index >= 0) TabStrip1_Click(index + 1);
    });
    resize(Px(9600), sizeHint().height());
}

void frmConfigMain::buildPasswordsTab() {
    QGroupBox* f = FrameConfig[5];
    auto* grid = new QGridLayout(f);
    lblPassWord = new QLabel(f);
    lblPassWord->setObjectName("lblPassWord");
    cmdPassWordChange = new QPushButton("Change &Password", f);
    cmdPassWordChange->setObjectName("cmdPassWordChange");
    cmdCreditCardPassword = new QPushButton("EFT/&Credit Card Password Level", f);
    cmdCreditCardPassword->setObjectName("cmdCreditCardPassword");
    txtCCPassWord = new QLineEdit(f);
    txtCCPassWord->setObjectName("txtCCPassWord");
    txtCCPassWord->setToolTip(" Enter Your Credit Card Password ");
    MaskWithStars(*txtCCPassWord);
    txtCCPassWord->hide();
    txtCCPassWord->installEventFilter(this);
    auto* info = new QLabel("For Information see Appendix Z and Page 5-23 in your User Manual.", f);
    info->setObjectName("lblPassWordInfo");
    grid->addWidget(lblPassWord, 0, 0, 1, 2);
    grid->addWidget(cmdPassWordChange, 1, 0);
    grid->addWidget(cmdCreditCardPassword, 1, 1);
    grid->addWidget(txtCCPassWord, 2, 1);
    grid->addWidget(info, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    for (auto* b : {cmdPassWordChange, cmdCreditCardPassword}) b->setAutoDefault(false);
    connect(cmdPassWordChange, &QPushButton::clicked, this, [this] { cmdPassWordChange_Click(); });
    connect(cmdCreditCardPassword, &QPushButton::clicked, this, [this] { cmdCreditCardPassword_Click(); });
}

void frmConfigMain::buildToggleTabs() {
    // Tab, status label, button name, caption, the change, the state line, with the hint.
    struct Toggle {
        int tab;
        const char* label;
        const char* button;
        const char* caption;
        void (*change)(RunState&);
        std::string (*state)(const RunState&);
        bool hint;
    };
    const Toggle toggles[] = {
        {2, "lblApportion", "cmdApportionChange", "&Change", ChangeApportionPrompt, ApportionStateLine, true},
        {3, "lblReceipt", "cmdReceiptChange", "&Change", ChangeReceiptPrompt, ReceiptStateLine, true},
        {4, "lblFamilyShare", "cmdFamilyShareChange", "&Change", ChangeFamilyShare, FamilyShareStateLine, true},
        {7, "lblClassList", "cmdClassListChange", "&Change", ChangeClassListOrder, ClassListStateLine, true},
        {15, "lblPayAssist2", "cmdPayAssist", "&Change", ChangePayAssist, PayAssistStateLine, false},
    };
    for (const Toggle& t : toggles) {
        QGroupBox* f = FrameConfig[static_cast<std::size_t>(t.tab)];
        auto* grid = new QGridLayout(f);
        auto* label = new QLabel(f);
        label->setObjectName(t.label);
        auto* button = new QPushButton(t.caption, f);
        button->setObjectName(t.button);
        button->setAutoDefault(false);
        grid->addWidget(label, 0, 0);
        grid->addWidget(button, 1, 0, Qt::AlignLeft);
        grid->setRowStretch(2, 1);
        auto show = [this, label, state = t.state, hint = t.hint] {
            label->setText(Multiline(hint ? WithChangeHint(state(rs_)) : state(rs_)));
        };
        show();
        connect(button, &QPushButton::clicked, this, [this, change = t.change, show] {
            change(rs_);
            show();
        });
    }
    QGroupBox* ar = FrameConfig[18];
    auto* grid = new QGridLayout(ar);
    auto* lblARListsCurrent = new QLabel(ar);
    lblARListsCurrent->setObjectName("lblARListsCurrent");
    auto* yes = new QPushButton("Yes", ar);
    yes->setObjectName("cmdARListsYES");
    auto* no = new QPushButton("No", ar);
    no->setObjectName("cmdARListsNO");
    grid->addWidget(lblARListsCurrent, 0, 0, 1, 2);
    grid->addWidget(yes, 1, 0);
    grid->addWidget(no, 1, 1);
    grid->setRowStretch(2, 1);
    lblARListsCurrent->setText(qs(ARListsStateLine(rs_)));
    for (auto [button, exclude] : {std::pair{yes, false}, std::pair{no, true}}) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, lblARListsCurrent, exclude = exclude] {
            SetARListsExcludeCredits(rs_, exclude);
            lblARListsCurrent->setText(qs(ARListsStateLine(rs_)));
        });
    }
}

void frmConfigMain::buildEMailTab() {
    auto* grid = new QGridLayout(fraEMail);
    int row = 0;
    auto label = [&](const char* name, const char* text) {
        auto* l = new QLabel(text, fraEMail);
        l->setObjectName(name);
        l->installEventFilter(this);
        return l;
    };
    auto box = [&](const char* name) {
        auto* b = new QLineEdit(fraEMail);
        b->setObjectName(name);
        b->installEventFilter(this);
        return b;
    };
    auto check = [&](const char* name, const char* text) {
        auto* c = new QCheckBox(text, fraEMail);
        c->setObjectName(name);
        c->installEventFilter(this);
        return c;
    };
    auto addRow = [&](QLabel* l, QWidget* w) {
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };
    txtEMailAddress = box("txtEMailAddress");
    addRow(label("lblYourEMailAddress", "My E-Mail Address:"), txtEMailAddress);
    txtEMailSMTPServer = box("txtEMailSMTPServer");
    addRow(label("lblYourSMTPServer", "My Outgoing Mail SMTP Server:"), txtEMailSMTPServer);
    chkServerAuthentication = check("chkServerAuthentication", "My Server Requires Authentication");
    grid->addWidget(chkServerAuthentication, row++, 1);
    txtEMailAccountName = box("txtEMailAccountName");
    addRow(label("lblEMailAccountName", " Account Name:"), txtEMailAccountName);
    txtEMailPassword = box("txtEMailPassword");
    txtEMailPassword->setEchoMode(QLineEdit::Password);
    addRow(label("lblEMailPassword", "Password:"), txtEMailPassword);
    txtPort = box("txtPort");
    addRow(label("lblPort", "Port #:"), txtPort);
    txtMaxEMails = box("txtMaxEMails");
    addRow(label("lblContinuousEMails", "Maximum Continuous E-Mails On A Single Connection:"), txtMaxEMails);
    txtPauseTime = box("txtPauseTime");
    addRow(label("Label3", "Pause Time Between Connections:"), txtPauseTime);
    chkOptionFlags = check("chkOptionFlags", "OptionFlags");
    grid->addWidget(chkOptionFlags, row++, 1);
    txtPOPServer = box("txtPOPServer");
    addRow(label("lblPOPserver", "My Incoming Mail POP Server:"), txtPOPServer);
    txtPopPort = box("txtPopPort");
    addRow(label("Label7", "Port #:"), txtPopPort);
    chkAPOP = check("chkAPOP", "APOP Authentication");
    grid->addWidget(chkAPOP, row++, 1);
    txtReplyTo = box("txtReplyTo");
    addRow(label("Label8", "Reply-To Address:"), txtReplyTo);
    grid->addWidget(new QLabel("Right-click any label for help.", fraEMail), row++, 0, 1, 2);

    cmdEMailSave = new QPushButton("&Save", fraEMail);
    cmdEMailSave->setObjectName("cmdEMailSave");
    cmdEMailPrint = new QPushButton("Print", fraEMail);
    cmdEMailPrint->setObjectName("cmdEMailPrint");
    cmdEMailPrint->setToolTip("Print");
    cmdHelpEMail = new QPushButton("?", fraEMail);
    cmdHelpEMail->setObjectName("cmdHelpEMail");
    cmdHelpEMail->setToolTip("Help");
    for (auto* b : {cmdEMailSave, cmdEMailPrint, cmdHelpEMail}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEMailSave);
    buttons->addWidget(cmdEMailPrint);
    buttons->addWidget(cmdHelpEMail);
    buttons->addStretch();
    grid->addLayout(buttons, row++, 0, 1, 2);


    for (auto* b : {txtEMailAddress, txtEMailSMTPServer, txtPort, txtMaxEMails, txtPauseTime, txtPOPServer, txtPopPort,
                    txtReplyTo})
        BoxColours(b, false, QColor(0, 0x40, 0));
    BoxColours(txtEMailAccountName, false, QColor(0, 0, 0x40));
    BoxColours(txtEMailPassword, false, QColor(0xC0, 0xC0, 0xC0));

    connect(chkOptionFlags, &QCheckBox::clicked, this, [this] { colourOptionFlags(); });
    connect(cmdEMailSave, &QPushButton::clicked, this, [this] { SaveEMailTab(rs_, values()); });
    connect(cmdEMailPrint, &QPushButton::clicked, this, [this] { PrintEMailSettings(rs_, values()); });
    connect(cmdHelpEMail, &QPushButton::clicked, this, [this] {
        rs_.HelpFirstLine = 2535;
        rs_.HelpLastLine = 2600;
        rs_.HelpTitle = "Quillastep E-Mail Configuration";
        if (rs_.SharedWindows.showHelp) rs_.SharedWindows.showHelp(rs_, -1, -1);
    });
}

void frmConfigMain::Form_Load() {
    lblStayInEffect->setText("When you save Configuration Settings, they stay in effect until you change them.");
    showPassWordLevel();

    const EMailTabValues v = EMailTabFromSettings(rs_.Mail);
    txtEMailAddress->setText(qs(v.EMailAddress));
    txtEMailSMTPServer->setText(qs(v.SmtpServer));
    chkServerAuthentication->setChecked(v.ServerAuthentication);
    txtEMailAccountName->setText(qs(v.AccountName));
    txtEMailPassword->setText(qs(v.Password));
    txtPort->setText(qs(v.Port));
    txtMaxEMails->setText(qs(v.MaxEMails));
    txtPauseTime->setText(qs(v.PauseTime));
    chkOptionFlags->setChecked(v.OptionFlags);
    txtPOPServer->setText(qs(v.PopServer));
    txtPopPort->setText(qs(v.PopPort));
    chkAPOP->setChecked(v.APOP);
    txtReplyTo->setText(qs(v.ReplyTo));
    colourOptionFlags();

    switching_ = true;
    TabStrip1->setCurrentIndex(0);
    switching_ = false;
    shownTab_ = 1;
    PlaceCentred(*this, 0, 30);
}

bool frmConfigMain::TabStrip1_Click(int tab) {
    if (tab < 1 || tab > 19) return true;
    if (TabBarredAtLevel1(tab) && rs_.AccessLevel == 1) {
        ShowLevel2Required(rs_);
        FrameConfig[static_cast<std::size_t>(tab)]->hide();
        reject();
        return false;
    }
    if (tab == shownTab_) return true;
    shownTab_ = tab;
    if (TabStrip1->currentIndex() != tab - 1) {
        switching_ = true;
        TabStrip1->setCurrentIndex(tab - 1);
        switching_ = false;
    }
    if (tab == 5) showPassWordLevel();
    lblStayInEffect->setVisible(true);
    return true;
}

void frmConfigMain::showPassWordLevel() {
    lblPassWord->setText(Multiline(AccessLevelStatusText(rs_.AccessLevel)));
}

void frmConfigMain::cmdPassWordChange_Click() {
    if (!RunPasswordWindow(rs_)) {   // the program ends
        reject();
        return;
    }
    if (shownTab_ == 5) showPassWordLevel();
}

void frmConfigMain::cmdCreditCardPassword_Click() {
    if (!BeginCardAccess(rs_)) return;
    txtCCPassWord->clear();
    txtCCPassWord->show();
    txtCCPassWord->setFocus();
}

void frmConfigMain::txtCCPassWord_LostFocus() {
    if (deciding_ || !txtCCPassWord->isVisible()) return;
    deciding_ = true;
    DecideCardAccess(rs_, cp(txtCCPassWord->text()));
    ShowMainAccessLabels(rs_);
    txtCCPassWord->clear();
    txtCCPassWord->hide();
    reject();
}

EMailTabValues frmConfigMain::values() const {
    EMailTabValues v;
    v.EMailAddress = cp(txtEMailAddress->text());
    v.SmtpServer = cp(txtEMailSMTPServer->text());
    v.ServerAuthentication = chkServerAuthentication->isChecked();
    v.AccountName = cp(txtEMailAccountName->text());
    v.Password = cp(txtEMailPassword->text());
    v.Port = cp(txtPort->text());
    v.MaxEMails = cp(txtMaxEMails->text());
    v.PauseTime = cp(txtPauseTime->text());
    v.OptionFlags = chkOptionFlags->isChecked();
    v.PopServer = cp(txtPOPServer->text());
    v.PopPort = cp(txtPopPort->text());
    v.APOP = chkAPOP->isChecked();
    v.ReplyTo = cp(txtReplyTo->text());
    return v;
}

void frmConfigMain::colourOptionFlags() {
    QPalette pal = chkOptionFlags->palette();
    pal.setColor(QPalette::WindowText, chkOptionFlags->isChecked() ? QColor(0, 0, 0x80) : QColor(0x80, 0x80, 0x80));
    chkOptionFlags->setPalette(pal);
}

void frmConfigMain::helpFor(const std::string& control) {
    const std::string title = EMailHelpTitle(control);
    if (title.empty()) return;
    rs_.Answer = rs_.ui().message(EMailHelpText(control, cp(txtEMailAddress->text())), MsgButtons::OK,
                                  MsgIcon::Information, title);
}

bool frmConfigMain::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QuillDialog::eventFilter(watched, event);
    if (w == txtCCPassWord) {
        if (event->type() == QEvent::KeyPress && EnterMovesOn(*this, event)) return true;
        if (event->type() == QEvent::FocusOut) txtCCPassWord_LostFocus();
        return QuillDialog::eventFilter(watched, event);
    }
    if (fraEMail->isAncestorOf(w) && emailEvent(w, event)) return true;
    return QuillDialog::eventFilter(watched, event);
}

bool frmConfigMain::emailEvent(QWidget* w, QEvent* event) {
    const std::string name = w->objectName().toStdString();
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QLineEdit*>(w) == nullptr) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            helpFor(name);
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu && qobject_cast<QLineEdit*>(w) == nullptr) {
        helpFor(name);   // a right click as the scenario driver gives it
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(w);
    if (!box) return false;
    const QColor leftText = box == txtEMailAccountName ? QColor(0, 0, 0x40)
                          : box == txtEMailPassword    ? QColor(0xC0, 0xC0, 0xC0)
                                                       : QColor(0, 0x40, 0);
    switch (event->type()) {
        case QEvent::FocusIn:
            BoxColours(box, true, leftText);
            break;
        case QEvent::FocusOut: {
            BoxColours(box, false, leftText);
            std::string t = cp(box->text());
            std::string after = t;
            if (box == txtPort) after = LeavePortBox(rs_, t);
            else if (box == txtMaxEMails) after = LeaveMaxEMailsBox(rs_, t);
            else if (box == txtPauseTime) after = LeavePauseTimeBox(rs_, t);
            else if (box == txtReplyTo) after = LeaveReplyToBox(rs_, t);
            if (after != t) box->setText(qs(after));
            break;
        }
        case QEvent::MouseButtonPress:
            if (box == txtPopPort) {
                const std::string t = cp(box->text()), after = ClickPopPortBox(rs_, t);
                if (after != t) box->setText(qs(after));
            }
            break;
        case QEvent::KeyPress: {
            if (EnterMovesOn(*this, event)) return true;
            break;
        }
        default:
            break;
    }
    return false;
}

void OpenConfigMain(RunState& rs, QWidget* opener) {
    if (opener) opener->setEnabled(false);
    {
        frmConfigMain w(rs, opener);
        w.Form_Load();
        rs.ui().runModal(w);
    }
    if (opener) opener->setEnabled(true);
}

}  // namespace quill
