/*
 * Runs the family record window: it lays out the controls, ties buttons, menus and status panels
 * to commands, and shows the state held by the FamilyDisplay d_. A command changes d_, then push()
 * copies its view onto the controls, so a value set on a control alone is lost at the next push.
 * Commands that move away from the family first end the focused field with leaveFocusedField() or
 * store it with d_->save(). Changes of membership go through m_, and the student window is redrawn
 * when they touch its record. The free functions load, find and open the run's one family window.
 */
#include "records/windows/frmFRD.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/StockMessages.h"
#include "core/windows/frmSelectDate.h"
#include "records/AccountRemoval.h"
#include "records/Registration.h"
#include "records/windows/frmNewAccount.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "core/windows/frmInput.h"
#include "records/AccountNotes.h"
#include "records/FamilyCommands.h"
#include "records/OtherYears.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "records/windows/FindAccounts.h"
#include "records/windows/RecordWindowParts.h"
#include "records/windows/frmMemo.h"
#include "records/windows/frmSRD.h"

namespace quill {

namespace {

// Entry i has index i, 0 to 15, and build() names the buttons by these numbers. Button 3 has no
// caption because build() gives it an icon; button 5 is the gap in the bar and gets no handler.
constexpr BarButton Buttons[16] = {
    {0, "Ledger", " Display This Family's Ledger "},
    {1, "Adjust", " Post An Adjustment To This Family's Ledger "},
    {2, "Pay", " Post A Payment To This Family's Ledger "},
    {3, "", " Student Record Display "},
    {4, "&AR", " Accounts Receivable "},
    {5, "", ""},
    {6, "&Ledgers", " Income Ledgers and Reports "},
    {7, "&Posting", " Income Categories/Posting "},
    {8, "Find", " Find A FRD For A Family "},
    {9, "Atte&nd", " Mark & Report Attendance "},
    {10, "Lis&ts", " Student & Family Lists/Class Rosters/Reports "},
    {11, "<", " Previous Family - or use <Ctrl> + [Z] "},
    {12, "Charge", " Post A Charge To This Family's Ledger "},
    {13, ">", " Next Family - or use <Ctrl> + [X] "},
    {14, "&Recital", ""},
    {15, "New", " Register A New Family "},
};

// The buttons whose windows are other parts'.
constexpr std::pair<int, AccountCommand> ButtonCommands[] = {
    {0, AccountCommand::Ledger},         {1, AccountCommand::Adjustment},    {2, AccountCommand::Payment},
    {4, AccountCommand::AccountsReceivable}, {6, AccountCommand::IncomeLedgers}, {7, AccountCommand::Posting},
    {9, AccountCommand::Attendance},     {10, AccountCommand::Lists},        {12, AccountCommand::Charge},
    {14, AccountCommand::Recital}};

}  // namespace

// The display must exist before m_, which works on it, and before build(), which asks its view for
// a colour. Both build steps must be done before the first push(), which uses controls and menus
// without testing them for null.
frmFRD::frmFRD(RunState& rs, QWidget* parent)
    : RecordDisplayWindow(rs, "frmFRD", "F", parent),
      d_(std::make_unique<FamilyDisplay>(rs)),
      m_(std::make_unique<FamilyMemberCommands>(rs, *d_)) {
    build();
    buildMenus();
}

// Defaulted here, where the types behind the unique_ptr members are complete.
frmFRD::~frmFRD() = default;

// Kept in the view too, else the next push would put the older caption back.
void frmFRD::incomeDateSet(const std::string& caption, bool visible) {
    d_->view().incomeDate = caption;
    d_->view().incomeDateVisible = visible;
}

void frmFRD::otherLabelSet(const std::string& control, const std::string& caption) {
    // Panel 3 is the one label this side keeps for outside callers; other control names are
    // ignored.
    if (control != "E-MailAddress") return;
    d_->view().panels[3].text = caption;
    panels[3]->setText(qs(caption));
}

void frmFRD::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmFRDClient");
    setCentralWidget(client);

    lblFamNum = buildHead(*client, "lblFamNum", " Double-Click Here To Set Income Posting Date ", "#800000");

    using K = ControlKind;

    // The fields with their captions, and the heading over the mailing name and the phones.
    const ControlRow fields[] = {
        {K::TextBox, "txtFRD(0)", 1440, 600, 3450, 360, "", "", 1, FamilyFieldLengths[0]},
        {K::Label, "", 150, 600, 1260, 330, "Address       "},
        {K::TextBox, "txtFRD(1)", 1440, 990, 2250, 360, "", " Double-Click Text Box To Select A City ", 2, FamilyFieldLengths[1]},
        {K::Label, "Label2", 150, 990, 1260, 330, "City"},
        {K::TextBox, "txtFRD(2)", 1440, 1380, 750, 360, "", "", 3, FamilyFieldLengths[2]},
        {K::Label, "", 150, 1380, 1260, 330, "State"},
        {K::TextBox, "txtFRD(3)", 3750, 1380, 1350, 360, "", "", 4, FamilyFieldLengths[3]},
        {K::Label, "", 2490, 1380, 1230, 330, "Postal Code"},
        {K::TextBox, "txtFRD(4)", 150, 2100, 3450, 360, "", " The Name You Want On Mailing Labels & Statements ", 5, FamilyFieldLengths[4]},
        {K::TextBox, "txtFRD(5)", 3750, 2100, 1650, 360, "", "", 6, FamilyFieldLengths[5]},
        {K::Label, "Label1(1)", 3750, 2490, 1650, 270},
        {K::TextBox, "txtFRD(6)", 5550, 2100, 1650, 360, "", "", 7, FamilyFieldLengths[6]},
        {K::Label, "Label1(2)", 5550, 2490, 1650, 270},
        {K::TextBox, "txtFRD(7)", 7350, 2100, 1650, 360, "", "", 8, FamilyFieldLengths[7]},
        {K::Label, "Label1(3)", 7350, 2490, 1650, 270},
        {K::TextBox, "txtFRD(8)", 8100, 600, 1350, 360, "", " Click Label Above For Help ", 9, FamilyFieldLengths[8]},
        {K::Label, "Label3", 6300, 600, 1770, 330, "    Family Tuition"},
        {K::TextBox, "txtFRD(9)", 1440, 2910, 7950, 360, "", "", 10, FamilyFieldLengths[9]},
        {K::Label, "", 150, 2910, 1260, 330, " Miscellaneous"},
        {K::Label, "Label5", 150, 1800, 9000, 300,
         "Mailing Name                               Home Phone               Work Phone              Phone3",
         " The Name You Want On Mailing Labels & Statements "},
    };
    // Boxes are found by the number in their name, txtFRD(0) to (9), so that number, and not the
    // row's place in the table, ties a box to its field and its length.
    const BuiltControls c = BuildControls(*client, fields);
    adoptFields(c, "txtFRD", txtFRD);
    Label3 = c.get<QLabel>("Label3");
    // A plain label sends no click signal; through the filter its mouse events can reach
    // sideEvent().
    Label3->installEventFilter(this);
    Label2 = c.get<QLabel>("Label2");
    Label2->installEventFilter(this);
    QLabel* heading = c.get<QLabel>("Label5");
    // Its captions over their boxes: the mailing name and the phones under their words, each
    // phone's own caption (Label1) below it.
    PlaceUnderHeading(*heading, {{"Mailing Name", txtFRD[4]}, {"Home Phone", txtFRD[5]}, {"Work Phone", txtFRD[6]},
                                 {"Phone3", txtFRD[7]}});
    for (int k = 5; k <= 7; ++k) {
        // Phone boxes 5, 6 and 7 belong to captions Label1[1], [2] and [3], hence k - 4.
        QLabel* below = Label1[static_cast<std::size_t>(k - 4)];
        const QRect box = txtFRD[static_cast<std::size_t>(k)]->geometry();
        // Under its phone box, wherever the heading's words placed the box.
        below->setGeometry(box.x(), below->y(), box.width(), below->height());
    }
    txtFRD[8]->setAlignment(Qt::AlignRight);
    for (int k = 0; k < 10; ++k) setFieldColours(k, false);

    // Some rows share a place. Label7 and lblGoToSRD lie on the same spot, and push() shows one or
    // the other by label7Visible; cboStudNames lies over the top of lstMembers and is shown only
    // while a student is being picked.
    static const ControlRow rest[] = {
        {K::Label, "lblBasedUpon", 6300, 990, 3150, 540, "", " Click For Help "},
        // The city chooser shows over the city box, reaching past it, while a city is chosen.
        {K::Combo, "cboCity", 1440, 990, 3450, 360, "", "Scroll-Select-Then Press Enter "},
        {K::Label, "Label4", 150, 3390, 4500, 300, "Family Members: Classes"},
        {K::Label, "Label9", 4950, 3390, 1500, 300, "Family Minutes", " Total No. Of Minutes In Class For This Family "},
        {K::Panel, "lblTotalFamilyMinutes", 6540, 3360, 900, 330, "", " Total No. Of Minutes In Class For This Family "},
        {K::Label, "lblCreditCard", 7590, 3360, 300, 330, "", " A Red * = Automatic Credit Card Billing "},
        {K::List, "lstMembers", 150, 3720, 7200, 1310, "", " Members Of This Family And Their Class Numbers Are In This List Box "},
        {K::Combo, "cboStudNames", 150, 3720, 7200, 360},
        {K::Label, "lblGoToSRD", 7440, 3690, 2130, 600},
        {K::Label, "Label7", 7440, 3690, 2130, 600, " Double Click to      select a member     or"},
        {K::Button, "cmdAdd", 7500, 4320, 930, 390, "&+ Add", " Click To Add A Student To This Family "},
        {K::Button, "cmdDrop", 8520, 4320, 930, 390, "&- Drop", " Click To Drop A Student From This Family "},
        {K::Button, "cmdCancel", 8010, 4740, 930, 390, "&Quit"},
    };
    const BuiltControls r = BuildControls(*client, rest);
    lblBasedUpon = r.get<QLabel>("lblBasedUpon");
    lblBasedUpon->installEventFilter(this);

    buildCityChooser(*r.get<QComboBox>("cboCity"));

    Label4 = r.get<QLabel>("Label4");
    Label9 = r.get<QLabel>("Label9");
    lblTotalFamilyMinutes = r.get<QLabel>("lblTotalFamilyMinutes");
    lblCreditCard = r.get<QLabel>("lblCreditCard");

    lstMembers = r.get<QListWidget>("lstMembers");
    lstMembers->setFont(RecordListFont());
    cboStudNames = r.get<QComboBox>("cboStudNames");
    cboStudNames->hide();
    lstSort = new QListWidget(client);
    lstSort->setObjectName("lstSort");
    lstSort->hide();

    lblGoToSRD = r.get<QLabel>("lblGoToSRD");
    lblGoToSRD->setText(qs(GoToStudentText));
    lblGoToSRD->setWordWrap(true);
    Label7 = r.get<QLabel>("Label7");
    Label7->setWordWrap(true);
    Label7->hide();
    cmdAdd = r.get<QPushButton>("cmdAdd");
    cmdDrop = r.get<QPushButton>("cmdDrop");
    cmdCancel = r.get<QPushButton>("cmdCancel");
    for (QPushButton* b : {cmdAdd, cmdDrop, cmdCancel}) b->setAutoDefault(false);
    cmdCancel->hide();
    connect(cmdCancel, &QPushButton::clicked, this, &frmFRD::Quit);
    connect(cmdAdd, &QPushButton::clicked, this, &frmFRD::AddMember);
    connect(cmdDrop, &QPushButton::clicked, this, &frmFRD::DropMember);
    // A double click also sends itemClicked for its first click, so MemberClick() runs for the row
    // before MemberDoubleClick() does.
    connect(lstMembers, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { MemberDoubleClick(lstMembers->row(it)); });
    connect(lstMembers, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { MemberClick(lstMembers->row(it)); });

    // The line fits between list and bar: the list ends at 3720 + 1310 = 5030 twips, this label
    // runs from 5070 to 5370, and the bar starts at 5460.
    static const ControlRow deleted[] = {
        {K::Label, "lblTempDeleted", 150, 5070, 6000, 300, "INFORMATION: This family is Temporarily Deleted.",
         " Double-Click Here To Restore This Family To Active Status "},
    };
    lblTempDeleted = BuildControls(*client, deleted).get<QLabel>("lblTempDeleted");
    lblTempDeleted->setStyleSheet("QLabel { color: #FF0000; font-weight: bold; }");
    lblTempDeleted->installEventFilter(this);
    lblTempDeleted->hide();

    // The bar below the members, 5460 twips down.
    buildButtonBar(*client, Buttons, Px(5460), cmdMenu);
    static const ControlRow esc[] = {{K::Button, "cmdEsc", 8745, 5460, 750, 420, "Esc", "Close Window"}};
    cmdEsc = BuildControls(*client, esc).get<QPushButton>("cmdEsc");
    cmdEsc->setAutoDefault(false);
    cmdMenu[3]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(cmdEsc, &QPushButton::clicked, this, &frmFRD::Escape);

    // Ties a button, by its index in cmdMenu, to a command; the inner lambda drops the checked
    // flag that clicked() carries.
    auto onButton = [this](int i, std::function<void()> f) {
        connect(cmdMenu[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [f] { f(); });
    };
    onButton(0, [this] { Ledger(); });
    onButton(1, [this] { posting(AccountCommand::Adjustment); });
    onButton(2, [this] { posting(AccountCommand::Payment); });
    onButton(3, [this] { GoToStudentDisplay(); });
    // With no students on file, whenStudents() says so and the window is not opened.
    onButton(4, [this] { whenStudents([this] { openAccount(AccountCommand::AccountsReceivable); }); });
    onButton(6, [this] {
        whenStudents([this] {
            // Comes after the test for students, so with none on file that message is the one
            // shown, whatever the access level.
            if (rs_.AccessLevel == 1) return ShowLevel2Required(rs_);
            openAccount(AccountCommand::IncomeLedgers);
        });
    });
    onButton(7, [this] { openAccount(AccountCommand::Posting); });
    onButton(9, [this] {
        whenStudents([this] {
            // The family is stored before this window is disabled and another part takes over.
            d_->save();
            openAccount(AccountCommand::Attendance);
        });
    });
    onButton(10, [this] {
        // A record number of 0 or less means no family is shown; nothing is saved or opened then.
        if (Records(rs_).FamilyRecNo <= 0) return;
        d_->save();
        openAccount(AccountCommand::Lists);
    });
    onButton(11, [this] { PreviousFamily(); });
    onButton(12, [this] { posting(AccountCommand::Charge); });
    onButton(13, [this] { NextFamily(); });
    onButton(14, [this] {
        whenStudents([this] {
            d_->save();
            openAccount(AccountCommand::Recital);
        });
    });
    cmdMenu[8]->setToolTip(" Find A FRD For A Family ");
    onButton(8, [this] { FindFamily(); });
    onButton(15, [this] { RegisterFamily(); });
    // Has to follow buildButtonBar(), since it changes tool tips which the bar has already set.
    markLaterButtons(ButtonCommands, cmdMenu);

    // Width 0 stands for no panel: panel 1 is at least 80 wide, panels 2 and 3 are 24, and panel 4
    // starts from 90 and takes the spare room.
    BuildRecordStatusBar(*this, panels, {0, 80, 24, 24, 90, 70, 40, 36, 80, 70, 50}, this);
}

void frmFRD::buildMenus() {
    // The kit is needed only while the menus are built; the actions stay in actions_, where push()
    // looks up the rename and the two delete items by name.
    RecordMenuKit kit(rs_, *this, actions_);
    auto on = [this](QAction* a, std::function<void()> f) { connect(a, &QAction::triggered, this, [f] { f(); }); };

    // GoTo
    mnuGoTo = kit.menu("&GoTo", "mnuGoTo");
    // Opening the menu stores the family before an item is chosen. A shortcut key does not open
    // the menu and so does not pass here; commands such as Query call save() themselves.
    connect(mnuGoTo, &QMenu::aboutToShow, this, [this] { d_->save(); });
    on(kit.item(mnuGoTo, "Student Record Display (SRD)", "mnuSRD", QKeySequence(Qt::Key_F5)), [this] { GoToStudentDisplay(); });
    on(kit.item(mnuGoTo, "Main &Window", "mnuMainWindow", QKeySequence(Qt::CTRL | Qt::Key_W)), [this] { GoToMainWindow(); });
    mnuGoTo->addSeparator();
    on(kit.account(mnuGoTo, "Post a Charge", "mnuCharge", AccountCommand::Charge, QKeySequence(Qt::Key_F2)),
       [this] { posting(AccountCommand::Charge); });
    on(kit.account(mnuGoTo, "Post a Payment", "mnuPayment", AccountCommand::Payment, QKeySequence(Qt::Key_F3)),
       [this] { posting(AccountCommand::Payment); });
    on(kit.account(mnuGoTo, "Post an Adjustment", "mnuAdjustment", AccountCommand::Adjustment, QKeySequence(Qt::Key_F4)),
       [this] { posting(AccountCommand::Adjustment); });
    on(kit.account(mnuGoTo, "Family's Account Ledger", "mnuLedger", AccountCommand::Ledger, QKeySequence(Qt::CTRL | Qt::Key_L)),
       [this] { Ledger(); });
    mnuGoTo->addSeparator();
    on(kit.item(mnuGoTo, "&Find / Select A Family Record", "mnuFind", QKeySequence(Qt::CTRL | Qt::Key_F)), [this] { FindFamily(); });
    on(kit.item(mnuGoTo, "&Next Family", "mnuNext", QKeySequence(Qt::CTRL | Qt::Key_X)), [this] { NextFamily(); });
    on(kit.item(mnuGoTo, "&Previous Family", "mnuPrevious", QKeySequence(Qt::CTRL | Qt::Key_Z)), [this] { PreviousFamily(); });
    mnuGoTo->addSeparator();
    on(kit.account(mnuGoTo, "Apport&ion", "mnuApportion", AccountCommand::Apportion, QKeySequence(Qt::CTRL | Qt::Key_I)), [this] {
        // Only a beep here, where whenStudents() would show a message.
        if (rs_.StudentCount == 0) return rs_.ui().beep();
        openAccount(AccountCommand::Apportion);
    });
    on(kit.item(mnuGoTo, "Income / Ledger Posting &Date", "mnuIncomeDate", QKeySequence(Qt::CTRL | Qt::Key_D)),
       [this] { IncomeDate(); });
    on(kit.account(mnuGoTo, "&Query", "mnuQuery", AccountCommand::Query, QKeySequence(Qt::CTRL | Qt::Key_Q)), [this] {
        whenStudents([this] {
            if (Records(rs_).FamilyRecNo <= 0) return;
            d_->save();
            openAccount(AccountCommand::Query);
        });
    });
    on(kit.item(mnuGoTo, "&Search", "mnuSearch", QKeySequence(Qt::CTRL | Qt::Key_S)), [this] { SearchOtherYears(); });
    mnuGoTo->addSeparator();
    // help() takes no shortcut, so F1 is added to the action it returns.
    QAction* h = kit.help(mnuGoTo, "&Help", "mnuHelp", 1785, 1809, "About Families - the FRD");
    h->setShortcut(QKeySequence(Qt::Key_F1));
    h->setShortcutContext(Qt::WindowShortcut);

    // Options
    mnuOptions = kit.menu("&Options", "mnuOptions");
    connect(mnuOptions, &QMenu::aboutToShow, this, [this] { d_->save(); });
    on(kit.item(mnuOptions, "&Register A New Family", "mnuNewFamily", QKeySequence(Qt::CTRL | Qt::Key_N)),
       [this] { RegisterFamily(); });
    kit.help(mnuOptions, " ^ Help", "mnuNewFamilyHelp", 411, 434, "Registering A New Family");
    on(kit.item(mnuOptions, "&Transfer A Family", "mnuTransfer", QKeySequence(Qt::CTRL | Qt::Key_T)), [this] { TransferFamily(); });
    kit.help(mnuOptions, " ^ Help", "mnuTransferHelp", 435, 456, "Transfering A Family");
    mnuOptions->addSeparator();
    // Renaming and deleting: each works on the shown family, then the window shows the outcome.
    auto onShown = [&](QAction* a, void (*op)(RunState&, FamilyDisplay&)) {
        // The handler runs long after buildMenus() has returned, so it holds its own copy of the
        // function pointer and nothing of the local lambdas.
        on(a, [this, op] {
            op(rs_, *d_);
            // The operation returns no result, so the list is filled again whatever came of it. A
            // rename keeps the count, and NameListModel::holds() looks at no name, so an ordinary
            // push could miss it.
            refillNameList();
        });
    };
    onShown(kit.item(mnuOptions, "&Change This Family's Name", "mnuChangeName"), &RenameFamily);
    onShown(kit.item(mnuOptions, "Permamently &Delete This Family", "mnuDelete", QKeySequence(Qt::SHIFT | Qt::Key_Delete)),
            &PermanentlyDeleteFamily);
    onShown(kit.item(mnuOptions, "Temporarily Delete This Family", "mnuTempDelete"), &TempDeleteFamily);
    kit.help(mnuOptions, " ^Help", "mnuDeleteHelp", 944, 962, "Deleting Families");
    mnuOptions->addSeparator();
    on(kit.item(mnuOptions, "Adding A Student (&Method of)", "mnuAddMethod"), [this] { SwitchAddMethod(); });
    kit.help(mnuOptions, " ^Help", "mnuAddMethodHelp", 1662, 1678, "Two Ways to Add a Student to a Family");
    mnuOptions->addSeparator();
    on(kit.account(mnuOptions, "&Credit Card Status - Edit", "mnuCreditCardStatus", AccountCommand::CreditCardStatus,
                   QKeySequence(Qt::CTRL | Qt::Key_F3)),
       [this] { openAccount(AccountCommand::CreditCardStatus); });
    kit.help(mnuOptions, " ^Help", "mnuCreditCardHelp", 1810, 1828, "Automatic Credit Card Payment (FRD)");
    on(kit.account(mnuOptions, "EFT Status - Edit", "mnuEFTStatus", AccountCommand::EFTStatus,
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3)),
       [this] {
           openAccount(AccountCommand::EFTStatus);
       });
    mnuOptions->addSeparator();
    on(kit.account(mnuOptions, "&E-Mail (Addresses / Send)", "mnuEMail", AccountCommand::EMailAddresses,
                   QKeySequence(Qt::CTRL | Qt::Key_E)),
       [this] { EMailAddresses(); });
    on(kit.item(mnuOptions, "&Refresh", "mnuRefresh", QKeySequence(Qt::SHIFT | Qt::Key_F6)), [this] { FamilyRefresh(); });
    kit.help(mnuOptions, " ^Help", "mnuRefreshHelp", 2248, 2255, "FRD Refresh");
    on(kit.item(mnuOptions, "&Undo", "mnuUndo", QKeySequence(Qt::ALT | Qt::Key_Backspace)), [this] { Undo(); });
    mnuOptions->addSeparator();
    on(kit.item(mnuOptions, "Copy", "mnuCopy", QKeySequence(Qt::CTRL | Qt::Key_C)), [this] { Copy(); });
    kit.help(mnuOptions, " ^ Help", "mnuCopyHelp", 479, 481, "Copying FRD Family Data");

    // Show More Info
    mnuShowMoreInfo = kit.menu("&Show More Info", "mnuShowMoreInfo");
    on(kit.item(mnuShowMoreInfo, "&Memo (Show / Edit)", "mnuMemo", QKeySequence(Qt::CTRL | Qt::Key_M)), [this] { Memo(); });
    on(kit.item(mnuShowMoreInfo, "Pre&vious Statement", "mnuPreviousStatement", QKeySequence(Qt::CTRL | Qt::Key_V)),
       [this] { PreviousStatement(); });
    on(kit.item(mnuShowMoreInfo, "Re&gristration Date", "mnuRegistrationDate", QKeySequence(Qt::CTRL | Qt::Key_G)), [this] {
        if (!d_->hasFamilies()) return;
        ShowRegistrationDate(rs_, AccountKind::Family, Records(rs_).FamilyNumber, d_->view().shown.Name);
    });
}

void frmFRD::RegisterFamily() {
    d_->save();
    const std::optional<int> next =
        PrepareRegistration(rs_, AccountKind::Family, [this](int last) { CheckNextFamilyNumber(rs_, last); });
    // No number means the registration was stopped beforehand; the family has been saved by then,
    // but nothing else is changed here.
    if (!next) return;
    setEnabled(false);
    {
        // The inner block destroys the dialog before this window is enabled again.
        frmNewFamily dialog(rs_, *next, this);
        rs_.ui().runModal(dialog);
    }
    setEnabled(true);
    // The dialog's outcome is read from PendingFamilyName: empty, the earlier family is shown
    // again; otherwise the new one is looked up and shown.
    if (Records(rs_).PendingFamilyName.empty()) d_->redisplay();
    else ShowRegisteredFamily(rs_, *d_);
    push();
}

bool frmFRD::Form_Load() {
    pushing_ = true;
    const bool ok = d_->load();
    pushing_ = false;
    // A failed load leaves the controls as they were, with pushing_ already down again.
    if (!ok) return false;
    // Must follow load(), so that a newly registered family replaces the one load() picked.
    if (!Records(rs_).PendingFamilyName.empty()) ShowRegisteredFamily(rs_, *d_);
    setWindowTitle(qs(d_->view().caption));
    PlaceRecordStatusBar(*this, VistaLayout(rs_.ThemeCode));
    PlaceCentred(*this);
    push();
    return true;
}

// Copies the whole view onto the controls, whatever has changed, so a command needs only to alter
// the display and call this. pushing_ is up throughout and is lowered on the last line; an early
// return added in between would leave it up.
void frmFRD::push() {
    pushing_ = true;
    const FamilyView& v = d_->view();
    pushAccount(v, v.shown.Name);
    // A temporarily deleted family can be read but not edited, even when the view has its fields
    // enabled.
    const bool fieldsOn = v.fieldsEnabled && !v.tempDeleted;
    // Fields taken away (member mode): the focus goes to the Esc button first, so that it does
    // not run through the fields as they are disabled.
    if (!fieldsOn && std::any_of(txtFRD.begin(), txtFRD.end(), [](QLineEdit* b) { return b->hasFocus(); }))
        cmdEsc->setFocus();
    // Likewise for the name list: disabling it while it has the focus would send the focus on to
    // another control.
    if (!v.nameListEnabled && cboName->hasFocus()) cmdEsc->setFocus();
    cboName->setEnabled(v.nameListEnabled);
    for (int k = 0; k < 10; ++k) {
        QLineEdit* box = txtFRD[static_cast<std::size_t>(k)];
        const QString t = qs(v.shown.Fields[static_cast<std::size_t>(k)]);
        // Setting the same text again would move the cursor to the end and drop the selection and
        // the box's own undo steps, which would disturb a user who is typing.
        if (box->text() != t) box->setText(t);
        box->setEnabled(fieldsOn);
        // The field being edited keeps its focus colours through a push.
        if (entered_ != k) setFieldColours(k, false);
    }
    lblFamNum->setText(qs(v.familyNumberCaption));
    lblBasedUpon->setText(qs(v.basedUpon));
    Label4->setText(qs(v.classesCaption));
    lblTotalFamilyMinutes->setText(qs(v.shown.TotalMinutesCaption));
    lblTotalFamilyMinutes->setStyleSheet(v.minutesRed ? "QLabel { color: #FF0000; }" : "QLabel { color: #808080; }");
    lblTempDeleted->setVisible(v.tempDeletedVisible);
    // Looking up a name that is not in the map adds a null entry, hence the test.
    if (QAction* a = actions_["mnuChangeName"]) a->setEnabled(v.renameEnabled);
    if (QAction* a = actions_["mnuDelete"]) a->setEnabled(v.deleteEnabled);
    if (QAction* a = actions_["mnuTempDelete"]) a->setEnabled(v.tempDeleteEnabled);
    // The items are deleted and made anew on each push, so neither an item pointer nor the
    // selected row outlasts one.
    lstMembers->clear();
    for (const auto& l : v.members) lstMembers->addItem(qs(l));
    lstMembers->setEnabled(v.membersEnabled);
    for (QPushButton* b : cmdMenu) b->setEnabled(v.buttonsEnabled);
    // A second pass over the buttons that open other parts' windows: with buttonsEnabled true and
    // Payment not connected, the loop above turns button 2 on and this one turns it off again.
    for (const auto& [i, c] : ButtonCommands) cmdMenu[static_cast<std::size_t>(i)]->setEnabled(v.buttonsEnabled && connected(c));
    mnuGoTo->setEnabled(v.goToEnabled);
    // The menu action is the entry on the menu bar; disabling it greys the entry out.
    mnuGoTo->menuAction()->setEnabled(v.goToEnabled);
    mnuOptions->setEnabled(v.optionsEnabled);
    mnuOptions->menuAction()->setEnabled(v.optionsEnabled);
    mnuShowMoreInfo->setEnabled(v.showMoreInfoEnabled);
    mnuShowMoreInfo->menuAction()->setEnabled(v.showMoreInfoEnabled);
    cmdAdd->setVisible(v.addVisible);
    cmdDrop->setVisible(v.dropVisible);
    cmdDrop->setEnabled(v.dropEnabled);
    cmdCancel->setVisible(v.quitVisible);
    Label7->setVisible(v.label7Visible);
    lblGoToSRD->setVisible(!v.label7Visible);
    cboStudNames->setVisible(v.studentPickerVisible);
    // Filled again only when the number of students differs, so a push in between keeps the entry
    // the user has picked.
    if (cboStudNames->count() != static_cast<int>(v.studentPicker.size())) {
        cboStudNames->clear();
        for (const auto& e : v.studentPicker) cboStudNames->addItem(qs(e.text), QVariant::fromValue<qlonglong>(e.recNo));
        if (cboStudNames->count() > 0) cboStudNames->setCurrentIndex(0);
    }
    pushCityChooser(v, v.shown.Fields[FamCity]);
    pushing_ = false;
}

// The later test wins: dark green for a field, red or grey for the tuition, and maroon for the
// field with the focus. A red tuition therefore turns maroon while it is edited.
void frmFRD::setFieldColours(int k, bool focused) {
    QString text = "#004000";
    if (k == FamTuition) text = d_->view().tuitionRed ? "#FF0000" : "#808080";
    if (focused) text = "#800000";
    paintField(k, focused, text);
}

void frmFRD::DisplayFamily(int index) {
    d_->DisplayFamily(index);
    push();
}

// Takes a record number, where DisplayFamily() takes a place in the name list. The display is
// pushed even when the record is not found, and the caller decides what to show then.
bool frmFRD::showRecord(long recNo) {
    const bool found = d_->showRecord(recNo);
    push();
    return found;
}

int frmFRD::cityField() const { return FamCity; }

int frmFRD::stateField() const { return FamState; }

// The chosen city ends the city field without its leaving rule.
void frmFRD::chooseCity(const std::string& choice) {
    d_->chooseCity(choice);
    entered_ = -1;
}

void frmFRD::nameChosen(int index) {
    if (rs_.FamilyCount != 0) DisplayFamily(index);
}

void frmFRD::hiddenCommand() { HiddenFamilyCommand(rs_, *d_); }

bool frmFRD::enterFieldRule(int k) {
    // The rule never refuses entry on this side, so the answer is true for each field.
    d_->enterField(k);
    return true;
}

// The clicks on the tuition captions, the City caption and the temporarily-deleted label.
bool frmFRD::sideEvent(QObject* watched, QEvent* e) {
    // The type is tested before the cast, which is valid only for a mouse event. Returning true
    // reports the event as used up.
    if (e->type() == QEvent::MouseButtonPress && (watched == Label3 || watched == lblBasedUpon) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        ShowHelpTopic(rs_, 3099, 3125, "About Family Tuition");
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease && watched == Label2 &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        ShowHelpTopic(rs_, 3280, 3298, "Entering the City and the Postal Code");
        return true;
    }
    // No button is tested here, so a double click with any mouse button asks about restoring the
    // family.
    if (e->type() == QEvent::MouseButtonDblClick && watched == lblTempDeleted) {
        Reinstate(FamilyDisplay::ReinstateFrom::Label);
        return true;
    }
    return false;
}

void frmFRD::mousePressEvent(QMouseEvent* e) {
    // A click on the window shows the income date's caption as it stands now.
    const IncomeDateLabel l = IncomeDateCaption(rs_);
    lblIncDate->setText(qs(l.text));
    QMainWindow::mousePressEvent(e);
}

void frmFRD::Escape() {
    // A visible Quit button means a member change is under way; it is ended first, and the window
    // still goes on to the main window.
    if (cmdCancel->isVisible()) Quit();
    GoToMainWindow();
}

void frmFRD::Quit() {
    d_->quit();
    push();
}

void frmFRD::ToggleMemberMode() {
    d_->ToggleMemberMode();
    push();
}

void frmFRD::ListStudentsWithoutFamily() {
    d_->ListStudentsWithoutFamily();
    push();
}

namespace {
// The student window shows the student again: a membership change rewrote its record.
void StudentWindowFollows() {
    // Null when the student window has not been made; there is nothing to bring up to date then.
    // Showing the same list entry again keeps the user's place.
    if (frmSRD* s = StudentWindow()) s->DisplayStudent(s->display().view().listIndex);
}
}  // namespace

void frmFRD::AddMember() {
    leaveFocusedField();
    // The picker's choice counts only while it is on the screen. Hidden, it may still have a
    // current entry, since push() selects entry 0 after filling it, so -1 is passed to say that
    // nobody was picked.
    const bool joined = m_->add(cboStudNames->isVisible() ? cboStudNames->currentIndex() : -1);
    if (joined) StudentWindowFollows();
    push();
}

void frmFRD::DropMember() {
    leaveFocusedField();
    // The student window is not redrawn here; MemberDoubleClick() does that when its call reports
    // that a member has left.
    m_->drop();
    push();
}

void frmFRD::MemberDoubleClick(int row) {
    const bool left = m_->memberDoubleClick(row);
    if (left) StudentWindowFollows();
    push();
}

void frmFRD::MemberClick(int row) {
    const int n = m_->memberClick(row);
    // Zero or less means the click is not a jump to a student.
    if (n <= 0) return;
    const long rec = StRecordNum(rs_, n);
    frmSRD* s = LoadedRecordWindow<frmSRD>::ensure(rs_);
    // The student number leads to a record number, and that to a place in the student window's
    // name list. If the record is missing, the window fails to load or the list lacks the record,
    // the index is -1 and the message names the number.
    const int index = s && rec > 0 ? EntryOfRecord(s->display().view().names, rec) : -1;
    if (index < 0) {
        rs_.LookupNumber = n;
        ShowStudentNotFound(rs_);
        return;
    }
    // Chosen before the switch, so that the student window comes up with this student already
    // selected.
    s->DisplayStudent(index);
    GoToStudentDisplay();
}

void frmFRD::FamilyRefresh() {
    leaveFocusedField();
    m_->refresh();
    PlaceCentred(*this);
    // The refresh may reach the students' data as well, so a loaded student window shows its
    // student again.
    StudentWindowFollows();
    push();
}

void frmFRD::SwitchAddMethod() { m_->switchMethod(); }

void frmFRD::GoToMainWindow() {
    leaveFocusedField();
    // The window is only put away and stays loaded, so its display is reset and pushed now rather
    // than left as it stands for the next opening.
    d_->mainWindowReset();
    push();
    backToMainWindow(StudentWindow());
}

void frmFRD::GoToStudentDisplay() {
    leaveFocusedField();
    // With no students there is no student display to show, so the main window takes its place.
    if (rs_.StudentCount == 0) return GoToMainWindow();
    frmSRD* s = LoadedRecordWindow<frmSRD>::ensure(rs_);
    // Tested before this window is disabled, so a failed load leaves the user with a window that
    // still works.
    if (!s) return;
    setEnabled(false);
    Records(rs_).RecordChanged = -1;
    s->reEnable();
}

void frmFRD::NextFamily() {
    // A shortcut such as Ctrl+X moves no focus, so the edited field's leaving rule is run here,
    // while its own family is still the one shown.
    leaveFocusedField();
    d_->next();
    push();
}

void frmFRD::PreviousFamily() {
    leaveFocusedField();
    d_->previous();
    push();
}

void frmFRD::Undo() {
    // The focused field is not left first, so its leaving rule does not run on text that is about
    // to be undone.
    d_->undo();
    push();
}

void frmFRD::Copy() {
    leaveFocusedField();
    CopyFamily(rs_, *d_);
}

void frmFRD::PreviousStatement() { ShowFamilyPreviousStatement(rs_, *d_); }

void frmFRD::EMailAddresses() {
    if (!FamilyEMailAllowed(rs_)) return;
    openAccount(AccountCommand::EMailAddresses);
}

void frmFRD::Ledger() {
    // An extra test before posting(), which looks at the number of families and not at whether one
    // is shown.
    if (Records(rs_).FamilyRecNo <= 0) return;
    posting(AccountCommand::Ledger);
}

// Runs f at once or not at all and never keeps it, so a lambda made in the call is enough.
void frmFRD::whenStudents(const std::function<void()>& f) {
    if (rs_.StudentCount == 0) return ShowNoStudents(rs_);
    f();
}

// The common way into the posting windows and the ledger. The field is left first, so its rule
// runs even when the command is then refused for want of families or by FamilyCommandAllowed().
void frmFRD::posting(AccountCommand c) {
    leaveFocusedField();
    if (rs_.FamilyCount == 0) return;
    if (!FamilyCommandAllowed(rs_, *d_)) return;
    rs_.OpenedFrom.clear();
    // Only a payment takes the family's name along, at a width of 30. It is set before
    // openAccount(), so it is in place when the other window opens.
    if (c == AccountCommand::Payment) rs_.MemoText = PadField(Records(rs_).CurrentFamily.Name, 30);
    openAccount(c);
}

void frmFRD::Reinstate(FamilyDisplay::ReinstateFrom from) {
    auto question = d_->reinstateQuestion(from);
    // No question means there is nothing to restore from this place, and the display is left
    // alone.
    if (!question) return;
    // The answer is handed on as it is; the display decides what each reply does.
    d_->reinstate(rs_.ui().messageBox(*question));
    push();
}

void frmFRD::PanelClicked(int panel) {
    // Panels 1, 7 and 8 are dealt with here for both sides; the switch below sees only the others.
    if (sharedPanelClicked(panel, d_->view().panels[static_cast<std::size_t>(panel)].text)) return;
    switch (panel) {
    case 2: Ledger(); break;
    case 3:
        if (!d_->hasFamilies()) break;
        FamilyCommandAllowed(rs_, *d_);
        openAccount(AccountCommand::EMailAddresses);
        break;
    case 5:
        leaveFocusedField();
        Reinstate(FamilyDisplay::ReinstateFrom::Panel);
        break;
    case 6: ShowHelpTopic(rs_, 1785, 1809, "About Families - the FRD"); break;
    case 10:
        if (!d_->hasFamilies()) break;
        FamilyCommandAllowed(rs_, *d_);
        if (DialerAllowed(rs_)) openAccount(AccountCommand::Dialer);
        break;
    default: break;   // 4 and 9 do nothing
    }
}

// Null until the window has been made, so callers must test it.
frmFRD* FamilyWindow() { return LoadedRecordWindow<frmFRD>::get(); }

// Runs Form_Load() even on a window that is already loaded, whereas ensure(), used by the two
// functions below, leaves an existing window as it is.
bool LoadFamilyWindow(RunState& rs) { return LoadedRecordWindow<frmFRD>::load(rs); }

void OpenFamilyWindow(RunState& rs) {
    frmFRD* w = LoadedRecordWindow<frmFRD>::ensure(rs);
    if (!w) return;
    Records(rs).RecordChanged = -1;
    w->reEnable();
}

void OpenFamilyWindowFor(RunState& rs, QWidget* opener) {
    frmFRD* w = LoadedRecordWindow<frmFRD>::ensure(rs);
    if (!w) return;
    // Done only once the window is at hand; disabling the opener earlier would leave it stuck
    // after a failed load.
    if (opener) opener->setEnabled(false);
    // The window may still be disabled from an earlier move to another window, as
    // GoToStudentDisplay() leaves it.
    w->setEnabled(true);
    w->show();
    w->raise();
    w->activateWindow();
    // The family at FamilyRecNo (the student's family after the jump), else the selected one.
    if (!w->showRecord(Records(rs).FamilyRecNo)) w->DisplayFamily(w->display().view().listIndex);
}

}  // namespace quill

namespace quill {

// ---- Finding, searching other years, transfer and the memo

void frmFRD::FindFamily() {
    if (rs_.FamilyCount == 0) return;
    // Receives a place in the name list, not a record number, and puts the focus on the list so
    // that the user can move on from there.
    auto show = [this](int i) {
        DisplayFamily(i);
        cboName->setFocus();
    };
    auto recordOf = [this](int n) -> long {
        const long k = FamilyNumbers(rs_).find(n);
        // A record beyond the present count is treated as not found: with 120 families, record 121
        // gives 0.
        return k > 0 && k <= rs_.FamilyCount ? k : 0;
    };
    auto rest = FindAccount(rs_, FindKind::Family, d_->view().names, show, recordOf);
    // Reached only when FindAccount() hands something back, which is then looked for in the File
    // of Friends.
    if (rest) FindInFileOfFriends(rs_, *rest);
}

void frmFRD::SearchOtherYears() {
    d_->save();
    // On success the window is loaded afresh; push() alone would show only what the display
    // already holds.
    if (SearchFamiliesInAllYears(rs_)) Form_Load();
}

void frmFRD::TransferFamily() {
    d_->save();
    // The qualifier picks the free function; without it the name would mean this member, which
    // takes no argument.
    if (quill::TransferFamily(rs_)) Form_Load();
}

void frmFRD::Memo() {
    if (Records(rs_).FamilyRecNo <= 0) return;
    d_->save();
    // Read back after the save, so the memo works on the record as stored. If the read fails,
    // CurrentFamily keeps what it had.
    if (auto rec = ReadFamily(rs_, Records(rs_).FamilyRecNo)) Records(rs_).CurrentFamily = *rec;
    MemoCommand(rs_, true, Records(rs_).FamilyNumber, [this] { frmMemo::run(rs_); }, [this] { frmInput::run(rs_); });
}

}  // namespace quill
