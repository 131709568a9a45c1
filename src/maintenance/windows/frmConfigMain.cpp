/*
 * Builds and runs the configuration window: nineteen tab pages whose boxes and buttons hand their
 * values to functions that keep the settings. The constructor creates the widgets, Form_Load fills
 * them, and OpenConfigMain runs both before showing the window. Tab changes come together in
 * TabStrip1_Click, which checks the access level and refreshes pages that depend on current data.
 * Focus, Enter and right clicks arrive through eventFilter, which shares them out between the
 * password box, the e-mail page and the other boxes. The flags loading_, switching_, deciding_ and
 * leaving_ keep the window's own actions from being taken for the user's.
 */
#include "maintenance/windows/frmConfigMain.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabBar>
#include <QToolButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/frmPassWord.h"
#include "maintenance/CardAccess.h"
#include "maintenance/Configuration.h"
#include "maintenance/TuitionScaleTabs.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {

// Used for the e-mail page: red on pale yellow while the box has the focus, and the given colour
// on white once it is left.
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
// The index is the tab number used throughout this window, with entry 0 as filler; the QTabWidget
// index is one less. Tab numbers are written out in the builders and in TabStrip1_Click, so moving
// a row here means changing them there too.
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

// The texts may carry CR LF line ends; a label needs only the line feed to break a line.
QString Multiline(const std::string& text) {
    QString q = qs(text);
    q.replace("\r\n", "\n");
    return q;
}

// Green is the resting text of the scale 1 boxes and most settings boxes, blue that of scale 2 and
// the comm port; red is the background of the box being edited.
const QColor DarkGreen(0, 0x40, 0), DarkBlue(0, 0, 0x80), DarkRed(0x80, 0, 0);

// A box's text and background colours.
void Paint(QLineEdit* box, const QColor& text, const QColor& back) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Text, text);
    box->setPalette(pal);
}

// The name serves twice, as the object name and as the key of the text in ConfigExplanation, so
// renaming the label loses its text. Plain text format keeps a "<" in the wording from being read
// as markup.
QLabel* Explanation(QWidget* parent, const char* name) {
    auto* l = new QLabel(Multiline(ConfigExplanation(name)), parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Push buttons in a dialog are auto-default in Qt, so Enter could click one. Here Enter is meant
// to move on to the next box, hence setAutoDefault(false).
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* tip = "") {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (*tip) b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// The filter is this window, so focus and key events of the box reach eventFilter and from there
// boxEvent. A maxLength of 0 leaves Qt's own limit in place.
QLineEdit* Box(QWidget* parent, const QString& name, QObject* filter, int maxLength = 0) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (maxLength > 0) b->setMaxLength(maxLength);
    b->installEventFilter(filter);
    return b;
}

QLabel* Caption(QWidget* parent, const QString& name, const char* text, const char* tip = "") {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (*tip) l->setToolTip(tip);
    return l;
}

}  // namespace

// Creates the widgets without reading most of the settings; Form_Load has to run before the window
// is shown. All nineteen frames are made first because the builders lay out their contents inside
// them.
frmConfigMain::frmConfigMain(RunState& rs, QWidget* parent) : QuillDialog(parent), rs_(rs) {
    setObjectName("frmConfigMain");
    setWindowTitle("Quillastep Configuration Options");

    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->tabBar()->hide();   // its tabs stand in rows above it (tabRows)
    for (int i = 1; i <= 19; ++i) {
        auto* frame = new QGroupBox(kTabs[i].frame);
        frame->setObjectName(QString("FrameConfig(%1)").arg(i));
        FrameConfig[static_cast<std::size_t>(i)] = frame;
        TabStrip1->addTab(frame, kTabs[i].caption);
        // Tab i has widget index i - 1, here and wherever the two numberings meet.
        if (*kTabs[i].tooltip) TabStrip1->setTabToolTip(i - 1, kTabs[i].tooltip);
    }
    // A second name for frame 13. It must be set before buildEMailTab, which parents its widgets
    // to it, and eventFilter relies on it too.
    fraEMail = FrameConfig[13];

    // buildToggleTabs must run before buildSettingTabs, which adds widgets to the grid layouts
    // that the former gives frames 7, 15 and 18.
    buildPasswordsTab();
    buildEMailTab();
    buildToggleTabs();
    buildSettingTabs();
    buildFontsTab();
    buildScale1Tab();
    buildScale2Tab();
    buildThemeTab();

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
    lay->addWidget(tabRows());
    lay->addWidget(TabStrip1);
    lay->addLayout(bottom);

    connect(cmdEsc, &QPushButton::clicked, this, [this] { reject(); });
    // A click on a tab (also on the one already shown) and a change of tab by other means.
    connect(TabStrip1, &QTabWidget::tabBarClicked, this, [this](int index) {
        // Takes only a click on the page already shown, for which currentChanged isn't sent. Other
        // clicks change the page and are handled below, so they don't run twice.
        if (index >= 0 && index + 1 == shownTab_) TabStrip1_Click(index + 1);
    });
    connect(TabStrip1, &QTabWidget::currentChanged, this, [this](int index) {
        // While switching_ is set the window itself is moving the page, and the code that does so
        // looks after shownTab_.
        if (!switching_ && index >= 0) TabStrip1_Click(index + 1);
    });
    resize(Px(9600), sizeHint().height());
}

// The nineteen tabs in three rows above the tab pages, as a tab strip of many rows shows them:
// a click on a tab shows its page (a click on the tab already shown runs it again), and the
// shown page's tab stays pressed.
QWidget* frmConfigMain::tabRows() {
    auto* rows = new QWidget(this);
    rows->setObjectName("TabStrip1Rows");
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    auto* group = new QButtonGroup(rows);
    // The group's ids are the tab numbers, which lets press find a button from a page index. Being
    // exclusive, it also keeps the pressed button down when it is clicked again.
    group->setExclusive(true);
    constexpr int PerRow = 7;
    for (int i = 1; i <= 19; ++i) {
        auto* tab = new QToolButton(rows);
        tab->setObjectName(QString("TabStrip1Tab(%1)").arg(i));
        tab->setText(QString::fromUtf8(kTabs[i].caption));
        if (*kTabs[i].tooltip) tab->setToolTip(kTabs[i].tooltip);
        tab->setCheckable(true);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(tab, i);
        // Seven tabs stand in a row: tab 8 opens the second row, and tab 19 lands in the third
        // row, fifth column.
        grid->addWidget(tab, (i - 1) / PerRow, (i - 1) % PerRow);
        // Setting the index that is already current sends no signal, so a click on the shown tab
        // has to call TabStrip1_Click itself. For another tab the change of index does it.
        connect(tab, &QToolButton::clicked, this, [this, i] {
            if (i == shownTab_) TabStrip1_Click(i);
            else TabStrip1->setCurrentIndex(i - 1);
        });
    }
    // setChecked sends toggled but not clicked, so following the page this way doesn't start
    // another page change.
    auto press = [group](int index) {
        if (QAbstractButton* b = group->button(index + 1)) b->setChecked(true);
    };
    // The first page became current before the connection below existed, so its button is pressed
    // by hand.
    press(TabStrip1->currentIndex());
    connect(TabStrip1, &QTabWidget::currentChanged, rows, press);
    return rows;
}

// The card password box starts hidden and is shown by cmdCreditCardPassword_Click. It has no OK
// button: leaving it, by Enter or otherwise, is what submits the text through the event filter.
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

// Five pages of the same shape are built from one table: a label with the present state and a
// button that changes it. A further page of this kind needs only a row here, with the frame number
// and the two functions.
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
        // The function pointer and the flag are copied into the lambda because the table is local
        // and gone when the buttons are clicked; a reference to t would dangle. The label pointer
        // stays good, since the frame owns the label.
        auto show = [this, label, state = t.state, hint = t.hint] {
            label->setText(Multiline(hint ? WithChangeHint(state(rs_)) : state(rs_)));
        };
        show();
        connect(button, &QPushButton::clicked, this, [this, change = t.change, show] {
            // The state is asked for again after the change, so the label shows what is in effect
            // even if the change wasn't made.
            change(rs_);
            show();
        });
    }
    // This page doesn't toggle: each button sets its own value, so a second click on the same one
    // changes nothing further.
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
    // The value is inverted between caption and setting: "Yes" stores exclude = false and "No"
    // stores exclude = true.
    for (auto [button, exclude] : {std::pair{yes, false}, std::pair{no, true}}) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, lblARListsCurrent, exclude = exclude] {
            SetARListsExcludeCredits(rs_, exclude);
            lblARListsCurrent->setText(qs(ARListsStateLine(rs_)));
        });
    }
}

// The object names of the labels and check boxes are the keys that helpFor passes to
// EMailHelpTitle, so a renamed control loses its right-button help. The filter is installed on
// these as well as on the text boxes for that reason.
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
    // The row counter is shared with the lines that place check boxes and buttons directly, so the
    // order of the statements below is the order on the screen and, by creation, the Tab order.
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
    // The account name and password have resting colours of their own. The same values stand in
    // emailEvent, which restores them when a box is left, so the two places must be changed
    // together.
    BoxColours(txtEMailAccountName, false, QColor(0, 0, 0x40));
    BoxColours(txtEMailPassword, false, QColor(0xC0, 0xC0, 0xC0));

    // The clicked signal comes only from the user, so Form_Load, which uses setChecked, has to
    // call colourOptionFlags itself.
    connect(chkOptionFlags, &QCheckBox::clicked, this, [this] { colourOptionFlags(); });
    // The boxes are read at the moment of the click and handed over as a copy.
    connect(cmdEMailSave, &QPushButton::clicked, this, [this] { RunDialogue(SaveEMailTab(rs_, values()), rs_); });
    connect(cmdEMailPrint, &QPushButton::clicked, this,
            [this] { RunDialogue(PrintEMailSettings(rs_, values()), rs_); });
    connect(cmdHelpEMail, &QPushButton::clicked, this, [this] {
        // showHelp receives only the run state and two numbers, so the range of lines and the
        // title must be set before the call.
        rs_.HelpFirstLine = 2535;
        rs_.HelpLastLine = 2600;
        rs_.HelpTitle = "Quillastep E-Mail Configuration";
        // Calling an empty std::function throws, so the button does nothing until a help window
        // has been connected.
        if (rs_.SharedWindows.showHelp) rs_.SharedWindows.showHelp(rs_, -1, -1);
    });
}

// Fills the widgets from the settings and puts the window on tab 1. The scale pages aren't filled
// here: they are read from their files when their tab is opened.
void frmConfigMain::Form_Load() {
    // PrinterCheck1_Click does nothing while this is set, so filling the page can't store a
    // setting.
    loading_ = true;
    lblStayInEffect->setText("When you save Configuration Settings, they stay in effect until you change them.");
    showPassWordLevel();

    txtPicturePath->setText(qs(rs_.setting(Setting::StudentPicturePath)));
    txtComm->setText(qs(Trim(rs_.setting(Setting::DialerCommPort))));
    const std::string phones = rs_.setting(Setting::PhoneLabels);
    QLineEdit* phoneBoxes[3] = {txtPhone1, txtPhone2, txtPhone3};
    // The setting is one string of three fields, 10 characters each, at offsets 0, 10 and 20. The
    // size test is needed because substr throws when it starts past the end; with 15 characters
    // the second box gets 5 and the third none.
    for (std::size_t i = 0; i < 3; ++i)
        phoneBoxes[i]->setText(qs(phones.size() > i * 10 ? phones.substr(i * 10, 10) : std::string()));
    (rs_.ThemeCode.rfind('6', 0) == 0 ? optThemeVista : optThemeClassic)->setChecked(true);
    PrinterCheck1->setChecked(rs_.settingNumber(Setting::CopiesOrientationOff) == 1);
    PrinterCheck1->setToolTip(qs(PrinterCheckToolTip(rs_)));
    const std::string zip = Trim(rs_.setting(Setting::DefaultZipCode));
    // A stored "0" stands for no code and is shown as "--". Trimming is only for this test:
    // another value goes into the box as stored.
    txtZip->setText(qs(zip == "0" ? std::string("--") : rs_.setting(Setting::DefaultZipCode)));
    txtCity->setText(qs(rs_.DefaultCity));
    txtState->setText(qs(rs_.DefaultState));
    (rs_.settingNumber(Setting::EFTProcessor) == 1 ? optSmartPayment : optAllianceACH)->setChecked(true);

    // Goes through EMailTabValues, the same structure that values() fills for Save and Print. A
    // new box on this page has to be added in both directions.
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

    // With switching_ set, going to the first page doesn't run TabStrip1_Click, so shownTab_ is
    // set by hand to match.
    switching_ = true;
    TabStrip1->setCurrentIndex(0);
    switching_ = false;
    shownTab_ = 1;
    loading_ = false;
    PlaceCentred(*this, 0, 30);
}

// Carries out a change to tab 1..19 or a second click on the shown one. Returns false only when
// the access level bars the tab, in which case the window has been told to close.
bool frmConfigMain::TabStrip1_Click(int tab) {
    if (tab < 1 || tab > 19) return true;
    // Tested before anything is read or shown for the tab. The frame is hidden because the page
    // may already have been switched when the signal arrives.
    if (TabBarredAtLevel1(tab) && rs_.AccessLevel == 1) {
        ShowLevel2Required(rs_);
        FrameConfig[static_cast<std::size_t>(tab)]->hide();
        reject();
        return false;
    }
    // The scale pages come before the test for the tab already shown, so a second click reads the
    // file again and replaces whatever was typed but not saved.
    if (tab == 16) Scale1ShowCurrentValues();
    if (tab == 17) Scale2ShowCurrentValues();
    if (tab == shownTab_) return true;
    shownTab_ = tab;
    // When the call comes from currentChanged the page is already right. Otherwise it is moved
    // here, with switching_ keeping the signal from calling back into this function.
    if (TabStrip1->currentIndex() != tab - 1) {
        switching_ = true;
        TabStrip1->setCurrentIndex(tab - 1);
        switching_ = false;
    }
    // These pages show values that can change while the window is open, so they are refreshed on
    // each arrival.
    if (tab == 5) showPassWordLevel();
    if (tab == 10) showSkipTicks();
    lblStayInEffect->setVisible(true);
    return true;
}

void frmConfigMain::showPassWordLevel() {
    lblPassWord->setText(Multiline(AccessLevelStatusText(rs_.AccessLevel)));
}

void frmConfigMain::cmdPassWordChange_Click() {
    if (!frmPassWord::run(rs_, this)) {   // the program ends
        reject();
        return;
    }
    // The level may have changed, so labels outside this window are brought up to date too; the
    // callback is optional.
    if (rs_.ShowAccessLabels) rs_.ShowAccessLabels();
    if (shownTab_ == 5) showPassWordLevel();
}

// The box is shown only if BeginCardAccess agrees. It gets the focus at once because the decision
// is taken when the focus leaves it.
void frmConfigMain::cmdCreditCardPassword_Click() {
    if (!BeginCardAccess(rs_)) return;
    txtCCPassWord->clear();
    txtCCPassWord->show();
    txtCCPassWord->setFocus();
}

// Closes the window whatever DecideCardAccess decides. The flag is needed because a message box or
// the hide() below can take the focus away again and bring a second FocusOut; it stays set, as the
// window is finished.
void frmConfigMain::txtCCPassWord_LostFocus() {
    if (deciding_ || !txtCCPassWord->isVisible()) return;
    deciding_ = true;
    DecideCardAccess(rs_, cp(txtCCPassWord->text()));
    if (rs_.ShowAccessLabels) rs_.ShowAccessLabels();
    // Empties the box so the password typed doesn't stay in the widget.
    txtCCPassWord->clear();
    txtCCPassWord->hide();
    reject();
}

// Collects the e-mail page as it stands, saved or not. Only the conversion by cp is done here; the
// numbers stay as text for SaveEMailTab and PrintEMailSettings to deal with.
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

// Dark blue while ticked and grey while not, so the colour has to be set again whenever the tick
// changes.
void frmConfigMain::colourOptionFlags() {
    QPalette pal = chkOptionFlags->palette();
    pal.setColor(QPalette::WindowText, chkOptionFlags->isChecked() ? QColor(0, 0, 0x80) : QColor(0x80, 0x80, 0x80));
    chkOptionFlags->setPalette(pal);
}

void frmConfigMain::helpFor(const std::string& control) {
    const std::string title = EMailHelpTitle(control);
    // An empty title means the control has no help, and the click passes without a message.
    if (title.empty()) return;
    // The address comes from the box and not from the settings, so the help text can use one that
    // isn't saved yet.
    rs_.Answer = rs_.ui().message(EMailHelpText(control, cp(txtEMailAddress->text())), MsgButtons::OK,
                                  MsgIcon::Information, title);
}

// Returning true swallows an event; false from a handler lets it go on to the widget. The card
// password box is dealt with first and alone, then the e-mail page, then the boxes known to
// boxEvent.
bool frmConfigMain::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QuillDialog::eventFilter(watched, event);
    if (w == txtCCPassWord) {
        // Moving on takes the focus from the box, so Enter leads to txtCCPassWord_LostFocus
        // through the FocusOut that follows.
        if (event->type() == QEvent::KeyPress && EnterMovesOn(*this, event)) return true;
        if (event->type() == QEvent::FocusOut) txtCCPassWord_LostFocus();
        return QuillDialog::eventFilter(watched, event);
    }
    if (fraEMail->isAncestorOf(w) && emailEvent(w, event)) return true;
    if (auto* box = qobject_cast<QLineEdit*>(w); box && boxEvent(box, event)) return true;
    return QuillDialog::eventFilter(watched, event);
}

// Labels and check boxes answer a right click with help; the text boxes are left out of that and
// keep their own menu. For text boxes it sets the colours and runs the checks on leaving. Returns
// true only when the event has been dealt with completely.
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
    // These must match the colours given in buildEMailTab, or a box would change its resting
    // colour after the first visit.
    const QColor leftText = box == txtEMailAccountName ? QColor(0, 0, 0x40)
                          : box == txtEMailPassword    ? QColor(0xC0, 0xC0, 0xC0)
                                                       : QColor(0, 0x40, 0);
    switch (event->type()) {
        case QEvent::FocusIn:
            BoxColours(box, true, leftText);
            break;
        case QEvent::FocusOut: {
            // The colours go back before the check runs, since the check may show a message and
            // wait for the answer.
            BoxColours(box, false, leftText);
            std::string t = cp(box->text());
            std::string after = t;
            if (box == txtPort) after = RunDialogue(LeavePortBox(t), rs_);
            else if (box == txtMaxEMails) after = RunDialogue(LeaveMaxEMailsBox(t), rs_);
            else if (box == txtPauseTime) after = RunDialogue(LeavePauseTimeBox(t), rs_);
            else if (box == txtReplyTo) after = LeaveReplyToBox(rs_, t);
            // Writes the text back only if the check changed it, because setText also drops the
            // undo history and moves the cursor.
            if (after != t) box->setText(qs(after));
            break;
        }
        // The check runs on the press itself and the event isn't swallowed, so the box still gets
        // its cursor and focus as usual.
        case QEvent::MouseButtonPress:
            if (box == txtPopPort) {
                const std::string t = cp(box->text()), after = RunDialogue(ClickPopPortBox(t), rs_);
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

// Lays out the pages that each keep one or a few settings. The widgets get only placeholder
// contents here, and the save buttons read them at the moment of the click.
void frmConfigMain::buildSettingTabs() {
    // Tab 1: the defaults of new records.
    {
        QGroupBox* f = FrameConfig[1];
        f->setToolTip(" These Are The Default TextBox Entries Quillastep Will Use When Registering New Students / Families ");
        auto* grid = new QGridLayout(f);
        txtCity = Box(f, "txtCity", this, 15);
        txtCity->setToolTip(" Enter The Default City - No Comma - Max = 15 ");
        txtState = Box(f, "txtState", this);
        txtZip = Box(f, "txtZip", this);
        grid->addWidget(Caption(f, "lblCurrentCity", "The Current City Default is:"), 0, 0);
        grid->addWidget(txtCity, 0, 1);
        grid->addWidget(Caption(f, "lblCurrentState", "The Current State Default is:"), 1, 0);
        grid->addWidget(txtState, 1, 1);
        grid->addWidget(Caption(f, "lblCurrentZip", "The Current Postal (Zip) Code Default is:"), 2, 0);
        grid->addWidget(txtZip, 2, 1);
        auto* hint = Caption(f, "lblCityStateZipHint", "To change any of these defaults, type the change in the text box, then click O&k.");
        ShowAccessKeys(*hint);
        grid->addWidget(hint, 3, 0, 1, 2);
        cmdCityStateZipOk = Button(f, "cmdCityStateZipOk", "O&k", " Save These Defaults ");
        grid->addWidget(cmdCityStateZipOk, 4, 0, Qt::AlignLeft);
        grid->setRowStretch(5, 1);
        connect(cmdCityStateZipOk, &QPushButton::clicked, this, [this] {
            SaveCityStateZip(rs_, cp(txtCity->text()), cp(txtState->text()), cp(txtZip->text()));
        });
    }
    // Tab 6: the folder of student pictures.
    {
        QGroupBox* f = FrameConfig[6];
        auto* grid = new QGridLayout(f);
        lblPictures = Explanation(f, "lblPictures");
        txtPicturePath = new QLineEdit(f);
        txtPicturePath->setObjectName("txtPicturePath");
        cmdPicturesChange = Button(f, "cmdPicturesChange", "&Change");
        cmdPicturesHelp = Button(f, "cmdPicturesHelp", "Help");
        grid->addWidget(lblPictures, 0, 0, 1, 2);
        grid->addWidget(txtPicturePath, 1, 0, 1, 2);
        grid->addWidget(cmdPicturesChange, 2, 0, Qt::AlignLeft);
        grid->addWidget(cmdPicturesHelp, 2, 1, Qt::AlignRight);
        grid->setRowStretch(3, 1);
        connect(cmdPicturesChange, &QPushButton::clicked, this, [this] { SavePicturePath(rs_, cp(txtPicturePath->text())); });
    }
    // Tab 7's help, beside its Change button.
    {
        cmdClassListHelp = Button(FrameConfig[7], "cmdClassListHelp", "Help");
        // The cast holds because buildToggleTabs gave this frame a QGridLayout. Row 1 is the row
        // of the Change button in column 0.
        static_cast<QGridLayout*>(FrameConfig[7]->layout())->addWidget(cmdClassListHelp, 1, 1, Qt::AlignRight);
    }
    // Tab 9: help only.
    {
        QGroupBox* f = FrameConfig[9];
        auto* grid = new QGridLayout(f);
        cmdConfigurationHelp = Button(f, "cmdConfigurationHelp", "Configuration General Help");
        grid->addWidget(cmdConfigurationHelp, 0, 0, Qt::AlignCenter);
    }
    // One handler serves three buttons: the object name tells ShowConfigHelp which text is wanted.
    // The pointer is captured by value because b changes with the loop.
    for (QPushButton* b : {cmdPicturesHelp, cmdClassListHelp, cmdConfigurationHelp})
        connect(b, &QPushButton::clicked, this, [this, b] { ShowConfigHelp(rs_, b->objectName().toStdString()); });
    // Tab 10: skipping accounts with e-mail addresses.
    {
        QGroupBox* f = FrameConfig[10];
        auto* grid = new QGridLayout(f);
        lblSkipEMailAddresses = Explanation(f, "lblSkipEMailAddresses");
        chkSkipEMailLables = new QCheckBox("Skip Clients with E-Mail Addresses when Printing Labels", f);
        chkSkipEMailLables->setObjectName("chkSkipEMailLables");
        chkSkipEMailStatements = new QCheckBox("Skip Clients with E-Mail Addresses when Printing Statements", f);
        chkSkipEMailStatements->setObjectName("chkSkipEMailStatements");
        cmdSaveSkipAddresses = Button(f, "cmdSaveSkipAddresses", "&Save");
        grid->addWidget(lblSkipEMailAddresses, 0, 0);
        grid->addWidget(chkSkipEMailLables, 1, 0);
        grid->addWidget(chkSkipEMailStatements, 2, 0);
        grid->addWidget(cmdSaveSkipAddresses, 3, 0, Qt::AlignLeft);
        grid->setRowStretch(4, 1);
        connect(cmdSaveSkipAddresses, &QPushButton::clicked, this, [this] {
            SaveSkipEMailAddresses(rs_, chkSkipEMailLables->isChecked(), chkSkipEMailStatements->isChecked());
        });
    }
    // Tab 11: the dialler's modem port.
    {
        QGroupBox* f = FrameConfig[11];
        auto* grid = new QGridLayout(f);
        lblCommunications = Explanation(f, "lblCommunications");
        txtComm = Box(f, "txtComm", this);
        // A placeholder that Form_Load replaces with the stored port.
        txtComm->setText("2");
        Paint(txtComm, DarkBlue, Qt::white);
        cmdSaveComm = Button(f, "cmdSaveComm", "&Save");
        grid->addWidget(lblCommunications, 0, 0, 1, 2);
        grid->addWidget(txtComm, 1, 0);
        grid->addWidget(cmdSaveComm, 1, 1, Qt::AlignLeft);
        grid->setRowStretch(2, 1);
        connect(cmdSaveComm, &QPushButton::clicked, this, [this] { SaveCommPort(rs_, cp(txtComm->text())); });
    }
    // Tab 12: the captions of the three phone fields.
    {
        QGroupBox* f = FrameConfig[12];
        auto* grid = new QGridLayout(f);
        lblPhoneLabels = Explanation(f, "lblPhoneLabels");
        // Ten characters is the width of one field in the stored string, which Form_Load cuts at
        // every tenth character.
        txtPhone1 = Box(f, "txtPhone1", this, 10);
        txtPhone2 = Box(f, "txtPhone2", this, 10);
        txtPhone3 = Box(f, "txtPhone3", this, 10);
        txtPhone1->setText("Phone 1");
        txtPhone2->setText("Phone 2");
        txtPhone3->setText("Phone 3");
        cmdPhoneLabels = Button(f, "cmdPhoneLabels", "O&k");
        grid->addWidget(lblPhoneLabels, 0, 0, 1, 3);
        grid->addWidget(txtPhone1, 1, 0);
        grid->addWidget(txtPhone2, 1, 1);
        grid->addWidget(txtPhone3, 1, 2);
        grid->addWidget(cmdPhoneLabels, 2, 0, Qt::AlignLeft);
        grid->setRowStretch(3, 1);
        connect(cmdPhoneLabels, &QPushButton::clicked, this, [this] { cmdPhoneLabels_Click(); });
    }
    for (QLineEdit* b : {txtCity, txtState, txtZip, txtPhone1, txtPhone2, txtPhone3}) Paint(b, DarkGreen, Qt::white);
    // Tab 14: the EFT processor.
    {
        QGroupBox* f = FrameConfig[14];
        auto* grid = new QGridLayout(f);
        lblEftCreditCard = Explanation(f, "lblEftCreditCard");
        optSmartPayment = new QRadioButton("EFT/Credit Card  Processor: Smart Payment Solutions", f);
        optSmartPayment->setObjectName("optSmartPayment");
        optAllianceACH = new QRadioButton("EFT Processor: NationalEFT/AllianceACH", f);
        optAllianceACH->setObjectName("optAllianceACH");
        cmdSaveEFT = Button(f, "cmdSaveEFT", "Save");
        grid->addWidget(lblEftCreditCard, 0, 0);
        grid->addWidget(optSmartPayment, 1, 0);
        grid->addWidget(optAllianceACH, 2, 0);
        grid->addWidget(cmdSaveEFT, 3, 0, Qt::AlignLeft);
        grid->setRowStretch(4, 1);
        // Radio buttons with the same parent exclude each other, so one of them is enough to know
        // the choice. Form_Load ticks the other when the setting is 1.
        connect(cmdSaveEFT, &QPushButton::clicked, this, [this] { SaveEFTProcessor(rs_, optAllianceACH->isChecked()); });
    }
    // The explanations of the Pay Assist and AR Lists tabs, below their buttons.
    for (auto [tab, name] : {std::pair{15, "lblPayAssistHelp"}, std::pair{18, "lblAR"}}) {
        // Both layouts come from buildToggleTabs, which used rows 0 and 1 and stretched row 2. The
        // stretch moves to row 4 so that the explanation in row 3 sits right below the buttons.
        auto* grid = static_cast<QGridLayout*>(FrameConfig[static_cast<std::size_t>(tab)]->layout());
        grid->addWidget(Explanation(FrameConfig[static_cast<std::size_t>(tab)], name), 3, 0, 1, 2);
        grid->setRowStretch(2, 0);
        grid->setRowStretch(4, 1);
    }
}

void frmConfigMain::buildFontsTab() {
    QGroupBox* f = FrameConfig[8];
    auto* grid = new QGridLayout(f);
    lblFontReminder = Explanation(f, "lblFontReminder");
    // Named like a label but built as a button, which restores the reminder about fonts.
    lblFontReminderChange = Button(f, "lblFontReminderChange", "&Change");
    PrinterCheck1 = new QCheckBox(
        "  Some Version 7.1+ non-compatible printers check here    (only upon the recommendation of Quillastep Support)", f);
    PrinterCheck1->setObjectName("PrinterCheck1");
    grid->addWidget(lblFontReminder, 0, 0);
    grid->addWidget(lblFontReminderChange, 1, 0, Qt::AlignLeft);
    grid->addWidget(PrinterCheck1, 2, 0);
    grid->setRowStretch(3, 1);
    connect(lblFontReminderChange, &QPushButton::clicked, this, [this] { RestoreFontReminder(rs_); });
    connect(PrinterCheck1, &QCheckBox::clicked, this, [this] { PrinterCheck1_Click(); });
}

void frmConfigMain::PrinterCheck1_Click() {
    if (loading_) return;
    // The tooltip is renewed only when the change was accepted. It is taken from the settings, so
    // it has to come after the call.
    if (SetCopiesOrientationOff(rs_, PrinterCheck1->isChecked())) PrinterCheck1->setToolTip(qs(PrinterCheckToolTip(rs_)));
}

// Student rates stand in columns 0 and 1, family rates in 3 and 4, with column 2 as a gap. Student
// row i goes to grid row i + 1 and family row k to row k, so both halves fill rows 2 to 8 although
// families start at 2 classes.
void frmConfigMain::buildScale1Tab() {
    QGroupBox* f = FrameConfig[16];
    auto* grid = new QGridLayout(f);
    grid->addWidget(Caption(f, "lblNonFamilyStudent", " Non-Family Student "), 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(Caption(f, "lblStudentClasses", "Number of Classes", " The Number Of Classes A Student Is Taking "), 1, 0);
    grid->addWidget(Caption(f, "lblStudentPerClass", "Tuition Per Class",
                            " The Tuition Per Class For A Student With This Number Of Classes "), 1, 1);
    grid->addWidget(Caption(f, "lblFamilies", " Families "), 0, 3, 1, 2, Qt::AlignCenter);
    grid->addWidget(Caption(f, "lblFamilyClasses", "Number of Classes", " Total Number Of Classes For A Family "), 1, 3);
    grid->addWidget(Caption(f, "lblFamilyPerClass", "Tuition Per Class",
                            " The Tuition Per Class For A Family With This Number Of Classes "), 1, 4);
    static const char* const studentRows[8] = {"", "1 Class . .", "2 Classes . .", "3 Classes .", "4 Classes .",
                                               "5 Classes .", "6 Classes .", "7+Classes ."};
    for (int i = 1; i <= 7; ++i) {
        auto* l = Caption(f, QString("lblStudentRow(%1)").arg(i), studentRows[i], i == 7 ? " Student Is In 7 Or More Classes " : "");
        auto* b = Box(f, QString("txtTuitionStudAmntPerClass(%1)").arg(i), this);
        if (i == 1) b->setToolTip(" Type Amount Then Press Enter ");
        if (i == 7) b->setToolTip(" Charge Per Class For Seven OR More ");
        Paint(b, DarkGreen, Qt::white);
        // Stored under the number of classes; leaveScaleBox finds a box again by comparing it with
        // these pointers.
        txtTuitionStudAmntPerClass[static_cast<std::size_t>(i)] = b;
        grid->addWidget(l, i + 1, 0);
        grid->addWidget(b, i + 1, 1);
    }
    for (int k = 2; k <= 8; ++k) {
        const QString caption = k < 8 ? QString("%1 Classes .").arg(k) : QString("8+Classes .");
        auto* l = new QLabel(caption, f);
        l->setObjectName(QString("lblFamilyRow(%1)").arg(k));
        if (k == 8) l->setToolTip(" Students Are In Total Of 8 Or More Classes ");
        auto* b = Box(f, QString("txtTuitionFamAmntPerClass(%1)").arg(k), this);
        Paint(b, DarkGreen, Qt::white);
        txtTuitionFamAmntPerClass[static_cast<std::size_t>(k)] = b;
        grid->addWidget(l, k, 3);
        grid->addWidget(b, k, 4);
    }
    grid->setColumnMinimumWidth(2, 24);
    cmdScale1Save = Button(f, "cmdScale1Save", "&Save", " Save This Data As Displayed ");
    cmdScale1Delete = Button(f, "cmdScale1Delete", "&Delete", " Delete All Data From Tuition Scale 1 File ");
    cmdScale1Clear = Button(f, "cmdScale1Clear", "&Clear", " Clear All Text Boxes ");
    cmdPrintScale1 = Button(f, "cmdPrintScale1", "Print", " Print Tuition Scale 1 ");
    cmdScale1Help = Button(f, "cmdScale1Help", "Help");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdScale1Save, cmdScale1Delete, cmdScale1Clear, cmdPrintScale1, cmdScale1Help}) buttons->addWidget(b);
    grid->addLayout(buttons, 10, 0, 1, 5);
    grid->setRowStretch(11, 1);

    // Works on copies of the box texts. SaveScale1 rewrites them from the file on success, and
    // they are shown before the window closes with the ending program; after a refusal the user's
    // entries stay as typed.
    connect(cmdScale1Save, &QPushButton::clicked, this, [this] {
        StudentBoxes s = studentBoxes();
        FamilyBoxes fam = familyBoxes();
        if (!SaveScale1(rs_, s, fam)) return;
        showScale1(s, fam);
        reject();
    });
    connect(cmdScale1Delete, &QPushButton::clicked, this, [this] {
        if (!DeleteScale1(rs_)) return;
        StudentBoxes s;
        FamilyBoxes fam;
        // The rates in memory are 0 by now, so the boxes show "0.00" and not blanks.
        Scale1Boxes(rs_.TuitionScaleRates, s, fam);
        showScale1(s, fam);
    });
    // Clears only the screen: the file and the rates in memory stay until Save or Delete.
    connect(cmdScale1Clear, &QPushButton::clicked, this, [this] { showScale1({}, {}); });
    connect(cmdPrintScale1, &QPushButton::clicked, this, [this] { PrintScale1(rs_); });
    connect(cmdScale1Help, &QPushButton::clicked, this, [this] { ShowConfigHelp(rs_, "cmdScale1Help"); });
}

// Fourteen half-hour bands in two halves: columns 0 and 1 hold bands 1 to 7, columns 3 and 4 hold
// 8 to 14. half * 3 gives the first column of each.
void frmConfigMain::buildScale2Tab() {
    QGroupBox* f = FrameConfig[17];
    auto* grid = new QGridLayout(f);
    grid->addWidget(Caption(f, "lblStudentsAndFamilies", "Students and Families"), 0, 0, 1, 5, Qt::AlignCenter);
    for (int half = 0; half < 2; ++half) {
        grid->addWidget(Caption(f, QString("lblHoursPerWeek(%1)").arg(half), "   Hours    per Week",
                                " The Number Of Hours A Student/Family Takes per Week "), 1, half * 3);
        grid->addWidget(Caption(f, QString("lblPerHalfHour(%1)").arg(half), "Tuition / \u00BD Hr", " The Tuition per \u00BD Hour "),
                        1, half * 3 + 1);
    }
    static const char* const rows[15] = {"", "\u00BD", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5", "5.5", "6", "6.5", "7+"};
    // The number j counts half hours, so band 5 gets the tooltip ">=2.5 and <3". The first band
    // starts above 0 and the last is open at the top.
    for (int j = 1; j <= 14; ++j) {
        // The weekly hours each band covers.
        QString tip = j == 1    ? ">0 and <1"
                      : j == 14 ? ">=7hrs"
                                : QString(">=%1 and <%2").arg(j / 2.0).arg((j + 1) / 2.0);
        auto* l = Caption(f, QString("lblHours(%1)").arg(j), rows[j]);
        l->setToolTip(tip);
        auto* b = Box(f, QString("txtTuitionHourly(%1)").arg(j), this);
        if (j == 1) b->setToolTip(" Type Amount Then Press Enter ");
        Paint(b, DarkBlue, Qt::white);
        txtTuitionHourly[static_cast<std::size_t>(j)] = b;
        // Rows start at 2, below the two headings: band 7 is in row 8 on the left, and band 8
        // begins again at row 2 on the right.
        const int col = j <= 7 ? 0 : 3, row = 1 + (j <= 7 ? j : j - 7);
        grid->addWidget(l, row, col);
        grid->addWidget(b, row, col + 1);
    }
    grid->setColumnMinimumWidth(2, 24);
    cmdScale2Save = Button(f, "cmdScale2Save", "&Save");
    cmdScale2Delete = Button(f, "cmdScale2Delete", "&Delete", " Delete All Data From Tuition Scale 2 File ");
    cmdScale2Clear = Button(f, "cmdScale2Clear", "&Clear");
    cmdScale2Print = Button(f, "cmdScale2Print", "Print", " Print Tuition Scale 2 ");
    cmdScale2Help = Button(f, "cmdScale2Help", "Help");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdScale2Save, cmdScale2Delete, cmdScale2Clear, cmdScale2Print, cmdScale2Help}) buttons->addWidget(b);
    grid->addLayout(buttons, 9, 0, 1, 5);
    grid->setRowStretch(10, 1);

    connect(cmdScale2Save, &QPushButton::clicked, this, [this] {
        HalfHourBoxes b = halfHourBoxes();
        if (!SaveScale2(rs_, b)) return;
        showScale2(b);
        reject();
    });
    connect(cmdScale2Delete, &QPushButton::clicked, this, [this] {
        if (DeleteScale2(rs_)) showScale2(Scale2Boxes(rs_.TuitionScaleRates));
    });
    connect(cmdScale2Clear, &QPushButton::clicked, this, [this] { showScale2({}); });
    // Prints what the boxes hold, saved or not, whereas the scale 1 button prints the rates in
    // memory.
    connect(cmdScale2Print, &QPushButton::clicked, this, [this] { PrintScale2(rs_, halfHourBoxes()); });
    connect(cmdScale2Help, &QPushButton::clicked, this, [this] { ShowConfigHelp(rs_, "cmdScale2Help"); });
}

void frmConfigMain::buildThemeTab() {
    QGroupBox* f = FrameConfig[19];
    auto* grid = new QGridLayout(f);
    lblTheme1 = Explanation(f, "lblTheme1");
    lblTheme2 = Explanation(f, "lblTheme2");
    optThemeClassic = new QRadioButton("Windows Standard, Windws Classic, Windows XP, or Windows XP Modified", f);
    optThemeClassic->setObjectName("optThemeClassic");
    optThemeVista = new QRadioButton("Windows Vista", f);
    optThemeVista->setObjectName("optThemeVista");
    cmdThemeSave = Button(f, "cmdThemeSave", "Save");
    grid->addWidget(lblTheme1, 0, 0);
    grid->addWidget(optThemeClassic, 1, 0);
    grid->addWidget(optThemeVista, 2, 0);
    grid->addWidget(cmdThemeSave, 3, 0, Qt::AlignLeft);
    grid->addWidget(lblTheme2, 4, 0);
    grid->setRowStretch(5, 1);
    // Only the second button is asked; the two exclude each other, and Form_Load ticks this one
    // when the stored code begins with "6".
    connect(cmdThemeSave, &QPushButton::clicked, this, [this] { SaveTheme(rs_, optThemeVista->isChecked()); });
}

// The present ticks are passed in and may be changed by SkipEMailTicks. When it returns false the
// check boxes stay as they are.
void frmConfigMain::showSkipTicks() {
    bool labels = chkSkipEMailLables->isChecked(), statements = chkSkipEMailStatements->isChecked();
    if (!SkipEMailTicks(rs_.setting(Setting::SkipEMailAddresses), labels, statements)) return;
    chkSkipEMailLables->setChecked(labels);
    chkSkipEMailStatements->setChecked(statements);
}

void frmConfigMain::cmdPhoneLabels_Click() {
    std::string a = cp(txtPhone1->text()), b = cp(txtPhone2->text()), c = cp(txtPhone3->text());
    // The three texts are shown again afterwards so the boxes follow whatever SavePhoneLabels left
    // in them. After a refusal the boxes keep what was typed.
    if (!SavePhoneLabels(rs_, a, b, c)) return;
    txtPhone1->setText(qs(a));
    txtPhone2->setText(qs(b));
    txtPhone3->setText(qs(c));
}

StudentBoxes frmConfigMain::studentBoxes() const {
    StudentBoxes out{};
    for (std::size_t i = 1; i <= 7; ++i) out[i] = cp(txtTuitionStudAmntPerClass[i]->text());
    return out;
}

// Places 0 and 1 stay empty, so the index remains the number of classes that LeaveFamilyBox and
// SaveScale1 count by.
FamilyBoxes frmConfigMain::familyBoxes() const {
    FamilyBoxes out{};
    for (std::size_t k = 2; k <= 8; ++k) out[k] = cp(txtTuitionFamAmntPerClass[k]->text());
    return out;
}

HalfHourBoxes frmConfigMain::halfHourBoxes() const {
    HalfHourBoxes out{};
    for (std::size_t j = 1; j <= 14; ++j) out[j] = cp(txtTuitionHourly[j]->text());
    return out;
}

// Setting the texts doesn't run the leaving checks, which depend on focus and not on changes of
// text.
void frmConfigMain::showScale1(const StudentBoxes& s, const FamilyBoxes& f) {
    for (std::size_t i = 1; i <= 7; ++i) txtTuitionStudAmntPerClass[i]->setText(qs(s[i]));
    for (std::size_t k = 2; k <= 8; ++k) txtTuitionFamAmntPerClass[k]->setText(qs(f[k]));
}

void frmConfigMain::showScale2(const HalfHourBoxes& b) {
    for (std::size_t j = 1; j <= 14; ++j) txtTuitionHourly[j]->setText(qs(b[j]));
}

// The rates must be read before the hook runs, because it is handed only the run state and finds
// them there. Without a connected hook the page just shows the rates.
void frmConfigMain::Scale1ShowCurrentValues() {
    rs_.ui().setBusy(true);
    ReadScale1(rs_);
    StudentBoxes s;
    FamilyBoxes f;
    Scale1Boxes(rs_.TuitionScaleRates, s, f);
    showScale1(s, f);
    if (const auto& apply = ScaleHooks(rs_).ApplyScale1ToAll) apply(rs_);
    rs_.ui().setBusy(false);
}

void frmConfigMain::Scale2ShowCurrentValues() {
    ReadScale2(rs_);
    showScale2(Scale2Boxes(rs_.TuitionScaleRates));
}

// Runs the check that belongs to the box and puts the result back. Checks can show a message box,
// which moves the focus; leaving_ stops the FocusOut caused by that from starting a second check
// inside the first.
void frmConfigMain::leaveScaleBox(QLineEdit* box) {
    if (leaving_) return;
    leaving_ = true;
    BoxLeft r;
    QPushButton* help = nullptr;
    for (int i = 1; i <= 7; ++i)
        if (box == txtTuitionStudAmntPerClass[static_cast<std::size_t>(i)]) {
            // The whole column is passed because the check compares the box with the one before
            // it.
            r = LeaveStudentBox(rs_, i, studentBoxes());
            Paint(box, DarkGreen, Qt::white);
            help = cmdScale1Help;
        }
    for (int k = 2; k <= 8; ++k)
        if (box == txtTuitionFamAmntPerClass[static_cast<std::size_t>(k)]) {
            // No help button is set for family boxes, since LeaveFamilyBox doesn't ask for the
            // focus to be moved.
            r = LeaveFamilyBox(rs_, k, familyBoxes());
            Paint(box, DarkGreen, Qt::white);
        }
    for (int j = 1; j <= 14; ++j)
        if (box == txtTuitionHourly[static_cast<std::size_t>(j)]) {
            r = LeaveHalfHourBox(rs_, j, cp(box->text()));
            Paint(box, DarkBlue, Qt::white);
            help = cmdScale2Help;
        }
    if (qs(r.text) != box->text()) box->setText(qs(r.text));
    // Done while leaving_ is still set, so a FocusOut caused by this move doesn't start another
    // check.
    if (r.toHelp && help) help->setFocus();
    leaving_ = false;
}

bool frmConfigMain::boxEvent(QLineEdit* box, QEvent* event) {
    // Scale boxes are known by their page, the settings boxes by name. Boxes in neither group are
    // left to the default handling, so a new settings box has to be added to this list to get its
    // colours and Enter key.
    const bool scale = FrameConfig[16]->isAncestorOf(box) || FrameConfig[17]->isAncestorOf(box);
    const bool settings = box == txtCity || box == txtState || box == txtZip || box == txtComm || box == txtPhone1 ||
                          box == txtPhone2 || box == txtPhone3;
    if (!scale && !settings) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            // During a check the focus may come back for a moment; the box isn't painted as being
            // edited then.
            if (!leaving_) Paint(box, Qt::white, DarkRed);
            break;
        case QEvent::FocusOut: {
            // Another window coming up (a message box) is not leaving the box.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) break;
            // Only the scale boxes are checked on leaving. The settings boxes just get their
            // colours back and are read when their button is clicked.
            if (scale) leaveScaleBox(box);
            else Paint(box, box == txtComm ? DarkBlue : DarkGreen, Qt::white);
            break;
        }
        case QEvent::KeyPress:
            if (!IsEnterKey(event)) break;
            if (scale) Paint(box, DarkBlue, Qt::white);
            // Moving on causes the FocusOut that runs the check, so Enter needs no check of its
            // own.
            return EnterMovesOn(*this, event);
        default:
            break;
    }
    return false;
}

// Blocks the opener for as long as the window runs. The inner braces destroy the window before the
// opener is enabled again, and a null opener is allowed.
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
