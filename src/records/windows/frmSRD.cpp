/*
 * Shows one student's record in a window with a name list, 23 edit fields, the class schedule, a
 * button bar and menus, and starts the commands that work on that student. The shown student lives
 * in d_ and the mode of the schedule commands in s_; a command changes one of them and push() then
 * copies both views into the controls. Many commands first end the field being edited with
 * fieldLeft() or store the student with save(). Windows such as the ledger or payments are opened
 * through an AccountCommand, and their bar buttons are enabled only while that command is
 * connected.
 */
#include "records/windows/frmAdjustGrades.h"
#include "records/windows/frmSRD.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

#include "common/Text1252.h"
#include "core/windows/ControlTable.h"
#include "core/FileProblems.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/frmInput.h"
#include "core/windows/frmSelectDate.h"
#include "records/AccountRemoval.h"
#include "records/Registration.h"
#include "records/windows/frmNewAccount.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "records/RecordState.h"
#include "records/AccountNotes.h"
#include "records/OtherYears.h"
#include "records/RecordFiles.h"
#include "records/StudentCommands.h"
#include "records/windows/FindAccounts.h"
#include "records/windows/RecordWindowParts.h"
#include "records/windows/frmMemo.h"
#include "records/windows/frmNotes.h"
#include "records/windows/frmFRD.h"

namespace quill {

namespace {

// The first number is the button's index in cmdMenu, and build() and push() use it as a literal,
// so a row cannot be renumbered alone. There is no row 13. Button 5 has no caption and gets no
// click handler in build().
constexpr BarButton Buttons[] = {
    {0, "Ledger", " Display This Student's Ledger "},
    {1, "Find", ""},
    {2, "New", " Register A New Student "},
    {3, "", " Family Record Display "},
    {4, "&AR", " Accounts Receivable "},
    {5, "", ""},
    {6, "&Ledgers", " Audits, Income Ledgers and Reports "},
    {7, "&Posting", " Income Categories/Posting "},
    {8, ">", " Next Student - or use <Ctrl> + [X] "},
    {9, "Atte&nd", " Mark and Report Attendance "},
    {10, "Lis&ts", " Student Lists/Rosters/Reports "},
    {11, "<", " Previous Student - or use <Ctrl> + [Z] "},
    {12, "&Recital", ""},
    {14, "Adjust", " Make An Adjustment To This Student's Ledger "},
    {15, "Pay", " Post A Payment To This Student's Ledger "},
    {16, "Charge", " Post A Charge To This Student's Ledger "},
};

// The buttons whose windows are other parts'.
constexpr std::pair<int, AccountCommand> ButtonCommands[] = {
    {0, AccountCommand::Ledger},   {3, AccountCommand::FamilyDisplay}, {4, AccountCommand::AccountsReceivable},
    {6, AccountCommand::IncomeLedgers}, {7, AccountCommand::Posting}, {9, AccountCommand::Attendance},
    {10, AccountCommand::Lists},   {12, AccountCommand::Recital},      {14, AccountCommand::Adjustment},
    {15, AccountCommand::Payment}, {16, AccountCommand::Charge}};

}  // namespace

frmSRD::frmSRD(RunState& rs, QWidget* parent)
    : RecordDisplayWindow(rs, "frmSRD", "S", parent),
      d_(std::make_unique<StudentDisplay>(rs)),
      s_(std::make_unique<StudentSchedule>(rs, *d_)) {
    // The menus come second because buildMenus() ends by marking buttons in cmdMenu, which build()
    // fills.
    build();
    buildMenus();
}

// A unique_ptr needs the complete type at the point where it is destroyed. Defining the destructor
// here, after the includes, meets that even if a header only declares the types.
frmSRD::~frmSRD() = default;

// Creates the controls from back to front: of two siblings Qt draws the later one on top. That is
// why the city chooser, the class list and the picture come after the fields they cover.
void frmSRD::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmSRDClient");
    setCentralWidget(client);

    lblStudNum = buildHead(*client, "lblStudNum", "", "#FF0000");

    using K = ControlKind;

    // The fields, each after its caption (the measurements' captions above them).
    const ControlRow fields[] = {
        {K::TextBox, "txtSRD(0)", 1440, 600, 3450, 360, "", "", 1, StudentFieldLengths[0]},
        {K::Label, "", 150, 600, 1260, 330, "Address"},
        {K::TextBox, "txtSRD(1)", 1440, 990, 2250, 360, "", " Double-Click Text Box To Select A City/Code ", 2, StudentFieldLengths[1]},
        {K::Label, "lblCity", 150, 990, 1260, 330, "City"},
        {K::TextBox, "txtSRD(2)", 1440, 1380, 750, 360, "", "", 3, StudentFieldLengths[2]},
        {K::Label, "", 150, 1380, 1260, 330, "State"},
        {K::TextBox, "txtSRD(3)", 3750, 1380, 1350, 360, "", "", 4, StudentFieldLengths[3]},
        {K::Label, "", 2550, 1380, 1170, 330, "Postal Code"},
        {K::TextBox, "txtSRD(4)", 1440, 1770, 3450, 360, "", " QSW Will Use This Name On Mailing Labels & Statements ", 5, StudentFieldLengths[4]},
        {K::Label, "", 150, 1770, 1260, 330, "Guardian"},
        {K::TextBox, "txtSRD(5)", 1440, 2160, 1800, 360, "", "", 6, StudentFieldLengths[5]},
        {K::Label, "Label1(1)", 150, 2160, 1260, 330, "", " Change Phone Labels In Configuration In The Main Window "},
        {K::TextBox, "txtSRD(6)", 1440, 2550, 1800, 360, "", "", 7, StudentFieldLengths[6]},
        {K::Label, "Label1(2)", 150, 2550, 1260, 330, "", " Change Phone Labels In Configuration In The Main Window "},
        {K::TextBox, "txtSRD(7)", 1440, 2940, 1800, 360, "", "", 8, StudentFieldLengths[7]},
        {K::Label, "Label1(3)", 150, 2940, 1260, 330, "", " Change Phone Labels In Configuration In The Main Window "},
        {K::TextBox, "txtSRD(8)", 6600, 600, 1350, 360, "", " Click The Label Above For Help ", 9, StudentFieldLengths[8]},
        {K::Label, "Label3(0)", 5310, 600, 1260, 330, "Tuition"},
        {K::TextBox, "txtSRD(9)", 6600, 990, 750, 360, "", "", 10, StudentFieldLengths[9]},
        {K::Label, "", 5310, 990, 1260, 330, "Year"},
        {K::TextBox, "txtSRD(10)", 6600, 1380, 1950, 360, "", " Use mm/dd/yyyy (USA) ", 11, StudentFieldLengths[10]},
        {K::Label, "", 5310, 1380, 1260, 330, "BirthDate"},
        {K::TextBox, "txtSRD(11)", 6600, 1770, 600, 360, "", "", 12, StudentFieldLengths[11]},
        {K::Label, "", 5310, 1770, 1260, 330, "Grade"},
        {K::TextBox, "txtSRD(12)", 6600, 2160, 900, 360, "", " See Appendix G ", 13, StudentFieldLengths[12]},
        {K::Label, "lblCodes", 5310, 2160, 1260, 330, "Code(s)"},
        {K::TextBox, "txtSRD(13)", 1440, 3390, 7950, 360, "", "", 14, StudentFieldLengths[13]},
        {K::Label, "lblMisc", 150, 3390, 1260, 330, "  Miscellaneous"},
        {K::TextBox, "txtSRD(14)", 300, 4050, 840, 360, "", "", 15, StudentFieldLengths[14]},
        {K::Label, "", 300, 3750, 840, 300, " Bust"},
        {K::TextBox, "txtSRD(15)", 1320, 4050, 840, 360, "", "", 16, StudentFieldLengths[15]},
        {K::Label, "", 1320, 3750, 840, 300, "Waist"},
        {K::TextBox, "txtSRD(16)", 2340, 4050, 840, 360, "", "", 17, StudentFieldLengths[16]},
        {K::Label, "", 2340, 3750, 840, 300, "Hips"},
        {K::TextBox, "txtSRD(17)", 3360, 4050, 840, 360, "", "", 18, StudentFieldLengths[17]},
        {K::Label, "", 3360, 3750, 840, 300, "Inseam"},
        {K::TextBox, "txtSRD(18)", 4380, 4050, 840, 360, "", "", 19, StudentFieldLengths[18]},
        {K::Label, "", 4380, 3750, 840, 300, "Outseam"},
        {K::TextBox, "txtSRD(19)", 5400, 4050, 840, 360, "", "", 20, StudentFieldLengths[19]},
        {K::Label, "", 5400, 3750, 840, 300, "Girth"},
        {K::TextBox, "txtSRD(20)", 6420, 4050, 840, 360, "", "", 21, StudentFieldLengths[20]},
        {K::Label, "", 6420, 3750, 840, 300, "Height"},
        {K::TextBox, "txtSRD(21)", 7440, 4050, 840, 360, "", "", 22, StudentFieldLengths[21]},
        {K::Label, "", 7440, 3750, 840, 300, "Size"},
        {K::TextBox, "txtSRD(22)", 8460, 4050, 840, 360, "", "", 23, StudentFieldLengths[22]},
        {K::Label, "", 8460, 3750, 840, 300, "Misc"},
    };
    const BuiltControls c = BuildControls(*client, fields);
    // The number in txtSRD(n) is the field's index throughout: in StudentFieldLengths, in
    // shown.Fields and in fieldEnabled. A new field therefore has to keep all of them in step,
    // along with the loops that run to 23.
    adoptFields(c, "txtSRD", txtSRD);
    lblCity = c.get<QLabel>("lblCity");
    lblCodes = c.get<QLabel>("lblCodes");
    lblMisc = c.get<QLabel>("lblMisc");
    Label3[0] = c.get<QLabel>("Label3(0)");
    // Reaches only the labels that exist by now and sit directly on the client. Labels made
    // further down, such as lblFamilyNumber and Picture1, install the filter themselves.
    // sideEvent() depends on it for their clicks.
    for (QLabel* l : client->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) l->installEventFilter(this);
    // A right click on these labels runs their own command (their mouse press); it is not
    // handed on to the window, whose right click shows the picture.
    lblCity->setContextMenuPolicy(Qt::PreventContextMenu);
    lblMisc->setContextMenuPolicy(Qt::PreventContextMenu);
    txtSRD[8]->setAlignment(Qt::AlignRight);
    txtSRD[9]->setAlignment(Qt::AlignHCenter);
    txtSRD[10]->setAlignment(Qt::AlignRight);
    for (int i = 0; i < 23; ++i) setFieldColours(i, false);

    static const ControlRow rest[] = {
        // The city chooser shows over the city box, reaching past it, while a city is chosen.
        {K::Combo, "cboCity", 1440, 990, 3450, 360, "", " Scroll-Select-Then Press Enter "},
        {K::Label, "", 7350, 1770, 450, 330, "Age"},
        {K::Panel, "lblAge", 7830, 1770, 600, 330},
        {K::Label, "", 5310, 2550, 1260, 330, "Family"},
        {K::Panel, "lblFamilyNumber", 6600, 2550, 900, 330},
        {K::Label, "lblClickForFRD", 7590, 2550, 1800, 330, "Click for the FRD"},
        {K::Label, "lblWhatClasses", 150, 4560, 6000, 330},
        {K::Button, "cmdAdd", 6300, 4500, 960, 360, "&+ Add", " Click To Add A Class To This Student's Schedule "},
        {K::Button, "cmdDrop", 7320, 4500, 960, 360, "&- Drop", " Click To Drop A Class From This Student's Schedule "},
        {K::Button, "cmdAll", 8610, 4500, 420, 360, "&All", " Drop ALL Classes "},
        {K::Button, "cmdCancel", 9060, 4500, 420, 360, "&Quit"},
        // While a class is chosen the prompt stands in the place of "- Drop", right of the class
        // list, its words wrapping within the room left of "All".
        {K::Label, "Label7", 7470, 4425, 1110, 465, " Double Click to      select a class     or"},
        {K::List, "lstSchedule", 150, 4890, 9300, 1260},
        {K::List, "lstClasses", 1110, 4105, 6330, 1860},
        {K::Label, "Picture1", 7050, 840, 2400, 2400, "", "Click To Hide This Picture"},
    };
    const BuiltControls r = BuildControls(*client, rest);
    buildCityChooser(*r.get<QComboBox>("cboCity"));

    lblAge = r.get<QLabel>("lblAge");
    lblFamilyNumber = r.get<QLabel>("lblFamilyNumber");
    lblFamilyNumber->installEventFilter(this);
    lblClickForFRD = r.get<QLabel>("lblClickForFRD");
    // Hidden at first; push() shows it when the view's clickForFRD is set.
    lblClickForFRD->hide();

    lblWhatClasses = r.get<QLabel>("lblWhatClasses");
    cmdAdd = r.get<QPushButton>("cmdAdd");
    cmdDrop = r.get<QPushButton>("cmdDrop");
    cmdAll = r.get<QPushButton>("cmdAll");
    cmdCancel = r.get<QPushButton>("cmdCancel");
    for (QPushButton* b : {cmdAdd, cmdDrop, cmdAll, cmdCancel}) b->setAutoDefault(false);
    // All and Quit belong to the schedule commands, so they stay hidden until push() finds
    // allVisible or quitVisible set.
    cmdAll->hide();
    cmdCancel->hide();
    Label7 = r.get<QLabel>("Label7");
    Label7->setWordWrap(true);
    FitText(*Label7, 6);
    Label7->hide();
    connect(cmdAdd, &QPushButton::clicked, this, &frmSRD::AddClass);
    connect(cmdDrop, &QPushButton::clicked, this, &frmSRD::DropClass);
    connect(cmdAll, &QPushButton::clicked, this, &frmSRD::DropAllClasses);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSRD::QuitSchedule);
    lstSchedule = r.get<QListWidget>("lstSchedule");
    const QFont mono = RecordListFont();
    lstSchedule->setFont(mono);
    lstSchedule->installEventFilter(this);
    // The list of the defined codes lies over the window itself, from its top edge.
    static const ControlRow overWindow[] = {{K::List, "lst3", 5, 440, 3000, 4830}};
    lst3 = BuildControls(*this, overWindow).get<QListWidget>("lst3");
    lst3->setFont(QFont("Courier New"));
    lst3->hide();
    // In a Qt list the mouse presses arrive at the viewport and the key presses at the list
    // itself, so both need the filter. Without the first one a click on the code list would not
    // close it.
    lst3->viewport()->installEventFilter(this);
    lst3->installEventFilter(this);
    // The schedule works with row numbers, so the clicked item is turned into its row here.
    connect(lstSchedule, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { ScheduleDoubleClick(lstSchedule->row(it)); });
    lstClasses = r.get<QListWidget>("lstClasses");
    lstClasses->setFont(mono);
    lstClasses->installEventFilter(this);
    lstClasses->hide();
    connect(lstClasses, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { ClassListDoubleClick(lstClasses->row(it)); });

    Picture1 = r.get<QLabel>("Picture1");
    Picture1->setScaledContents(true);
    Picture1->installEventFilter(this);
    Picture1->hide();

    // The bar below the schedule, 6240 twips down.
    buildButtonBar(*client, Buttons, Px(6240), cmdMenu);
    static const ControlRow esc[] = {{K::Button, "Command1", 8745, 6240, 750, 420, "Esc", "Close Window"}};
    Command1 = BuildControls(*client, esc).get<QPushButton>("Command1");
    Command1->setAutoDefault(false);
    // Button 3 has an empty caption in the table, so the icon is all that it shows.
    cmdMenu[3]->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    connect(Command1, &QPushButton::clicked, this, &frmSRD::Escape);

    // Each bar button wired through this helper hides the picture before its command runs. The
    // command is captured by value, because the handler outlives this call.
    auto onButton = [this](int i, std::function<void()> f) {
        connect(cmdMenu[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i, f] {
            hidePicture();
            (void)i;
            f();
        });
    };
    onButton(0, [this] { posting(AccountCommand::Ledger); });
    onButton(3, [this] { GoToFamilyDisplay(); });
    // With no students the buttons answer differently: 4 and 6 beep, 10 does nothing and 12 shows
    // a message, while 7 and 9 have no such test here.
    onButton(4, [this] {
        if (!d_->hasStudents()) return rs_.ui().beep();
        openAccount(AccountCommand::AccountsReceivable);
    });
    onButton(6, [this] {
        if (!d_->hasStudents()) return rs_.ui().beep();
        openAccount(AccountCommand::IncomeLedgers);
    });
    onButton(7, [this] { openAccount(AccountCommand::Posting); });
    onButton(8, [this] { NextStudent(); });
    // The number is handed over after the save and before the window opens, so that the attendance
    // window can find it when it starts.
    onButton(9, [this] {
        d_->save();
        rs_.HandOverNumber = Records(rs_).StudentNumber;
        openAccount(AccountCommand::Attendance);
    });
    onButton(10, [this] {
        if (!d_->hasStudents()) return;
        d_->save();
        openAccount(AccountCommand::Lists);
    });
    onButton(11, [this] { PreviousStudent(); });
    onButton(12, [this] {
        if (!d_->hasStudents()) return ShowNoStudents(rs_);
        d_->save();
        openAccount(AccountCommand::Recital);
    });
    onButton(14, [this] { posting(AccountCommand::Adjustment); });
    onButton(15, [this] { posting(AccountCommand::Payment); });
    onButton(16, [this] { posting(AccountCommand::Charge); });
    onButton(1, [this] { FindStudent(); });
    onButton(2, [this] { RegisterStudent(); });

    BuildRecordStatusBar(*this, panels, {0, 80, 24, 24, 90, 70, 40, 36, 80, 70, 50}, this);
}

void frmSRD::buildMenus() {
    // The kit is a short-lived object, but it works on the shared actions_. push() later looks up
    // entries there by name, for instance "mnuRename", so the names given below must match the
    // ones it uses.
    auto menu = [&](const char* caption, const char* name) { return RecordMenuKit(rs_, *this, actions_).menu(caption, name); };
    // GoTo
    mnuGoTo = menu("&GoTo", "mnuGoTo");
    // Saves before an entry of the opened menu can run. A shortcut key fires its action without
    // opening the menu, so commands that need the save, such as Query or Transfer, also call it
    // themselves.
    connect(mnuGoTo, &QMenu::aboutToShow, this, [this] {
        if (!d_->hasStudents()) return ShowNoStudents(rs_);
        d_->save();
    });
    connect(account(mnuGoTo, "Family Record Display (FRD)", "mnuFRD", AccountCommand::FamilyDisplay, QKeySequence(Qt::Key_F6)),
            &QAction::triggered, this, &frmSRD::GoToFamilyDisplay);
    connect(item(mnuGoTo, "FRD of Current Family Student", "mnuFamilyOfStudent", QKeySequence(Qt::CTRL | Qt::Key_F6)),
            &QAction::triggered, this, &frmSRD::FamilyNumberJump);
    connect(item(mnuGoTo, "Main &Window", "mnuMainWindow", QKeySequence(Qt::CTRL | Qt::Key_W)), &QAction::triggered, this,
            &frmSRD::GoToMainWindow);
    mnuGoTo->addSeparator();
    connect(account(mnuGoTo, "Post a Charge", "mnuCharge", AccountCommand::Charge, QKeySequence(Qt::Key_F2)),
            &QAction::triggered, this, [this] { posting(AccountCommand::Charge); });
    connect(account(mnuGoTo, "Post a Payment", "mnuPayment", AccountCommand::Payment, QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this, [this] { posting(AccountCommand::Payment); });
    connect(account(mnuGoTo, "Post an Adjustment", "mnuAdjustment", AccountCommand::Adjustment, QKeySequence(Qt::Key_F4)),
            &QAction::triggered, this, [this] { posting(AccountCommand::Adjustment); });
    connect(account(mnuGoTo, "Student's Account Ledger", "mnuLedger", AccountCommand::Ledger, QKeySequence(Qt::CTRL | Qt::Key_L)),
            &QAction::triggered, this, [this] { posting(AccountCommand::Ledger); });
    mnuGoTo->addSeparator();
    connect(item(mnuGoTo, "Find / &Select A Student", "mnuFind", QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this,
            &frmSRD::FindStudent);
    connect(item(mnuGoTo, "&Next Student", "mnuNext", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this,
            &frmSRD::NextStudent);
    connect(item(mnuGoTo, "&Previous Student", "mnuPrevious", QKeySequence(Qt::CTRL | Qt::Key_Z)), &QAction::triggered, this,
            &frmSRD::PreviousStudent);
    mnuGoTo->addSeparator();
    // The callback lets the grades window enable this one again when it is finished.
    connect(item(mnuGoTo, "Adjust Students' &Grade", "mnuAdjustGrade"), &QAction::triggered, this, [this] {
        d_->save();
        frmAdjustGrades::open(rs_, this, [this] { reEnable(); });
    });
    // Unlike Query below, this entry beeps when there are no students, and it does not save first.
    connect(account(mnuGoTo, "Apport&ion", "mnuApportion", AccountCommand::Apportion, QKeySequence(Qt::CTRL | Qt::Key_I)),
            &QAction::triggered, this, [this] {
                if (!d_->hasStudents()) return rs_.ui().beep();
                openAccount(AccountCommand::Apportion);
            });
    connect(item(mnuGoTo, "Income / Ledger Posting &Date", "mnuIncomeDate", QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, &frmSRD::IncomeDate);
    connect(account(mnuGoTo, "&Query", "mnuQuery", AccountCommand::Query, QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, [this] {
                if (!d_->hasStudents()) return;
                d_->save();
                openAccount(AccountCommand::Query);
            });
    QMenu* search = RecordMenuKit(rs_, *this, actions_).submenu(mnuGoTo, "&Search", "mnuSearch");
    connect(item(search, "&1 Search in One Specific Year", "mnuSearchOneYear"), &QAction::triggered, this,
            [this] { SearchOtherYears(false); });
    connect(item(search, "&2 Search in All Years", "mnuSearchAllYears"), &QAction::triggered, this,
            [this] { SearchOtherYears(true); });
    connect(item(mnuGoTo, "&UnTemporarily Delete All Students", "mnuUnTempDeleteAll"), &QAction::triggered, this,
            [this] { ReinstateAllStudents(rs_); });
    mnuGoTo->addSeparator();
    // The same two numbers and title are used for status panel 6 in PanelClicked(), so F1 and that
    // panel lead to the same topic. Keep the two in step.
    QAction* h = help(mnuGoTo, "Help", "mnuHelp", 1879, 1901, "Student Record Display (SRD)");
    h->setShortcut(QKeySequence(Qt::Key_F1));
    h->setShortcutContext(Qt::WindowShortcut);

    // Options
    mnuOptions = menu("&Options", "mnuOptions");
    connect(mnuOptions, &QMenu::aboutToShow, this, [this] { d_->save(); });
    connect(item(mnuOptions, "Register A &New Student", "mnuNewStudent", QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this] { RegisterStudent(); });
    help(mnuOptions, " ^ Help", "mnuNewStudentHelp", 919, 935, "Registering A New Student ");
    connect(item(mnuOptions, "&Transfer A Student", "mnuTransfer", QKeySequence(Qt::CTRL | Qt::Key_T)), &QAction::triggered,
            this, &frmSRD::TransferStudent);
    help(mnuOptions, " ^ Help", "mnuTransferHelp", 457, 478, "Transfering A Student");
    mnuOptions->addSeparator();
    // Renaming and deleting: each works on the shown student, then the window shows the outcome.
    auto onShown = [this](QAction* a, void (*op)(RunState&, StudentDisplay&)) {
        // op is a plain function pointer and is copied into the handler, so a command added here
        // must have the same signature. It returns no result, and so the name list is refilled
        // even when the user backed out of the rename or delete.
        connect(a, &QAction::triggered, this, [this, op] {
            op(rs_, *d_);
            refillNameList();
        });
    };
    onShown(item(mnuOptions, "&Change This Student's Name", "mnuRename"), &RenameStudent);
    onShown(item(mnuOptions, "&Permanently Delete This Student", "mnuPermanentDelete", QKeySequence(Qt::SHIFT | Qt::Key_Delete)),
            &PermanentlyDeleteStudent);
    onShown(item(mnuOptions, "Temporarily &Delete This Student", "mnuTemporaryDelete", QKeySequence(Qt::CTRL | Qt::Key_F5)),
            &TempDeleteStudent);
    help(mnuOptions, " ^ Help", "mnuDeleteHelp", 944, 962, "Deleting Students");
    mnuOptions->addSeparator();
    connect(account(mnuOptions, "&Credit Card Status - Edit", "mnuCreditCardStatus", AccountCommand::CreditCardStatus,
                    QKeySequence(Qt::CTRL | Qt::Key_F3)),
            &QAction::triggered, this, [this] { openAccount(AccountCommand::CreditCardStatus); });
    help(mnuOptions, " ^Help", "mnuCreditCardHelp", 1810, 1828, "Automatic Credit Card Payment (SRD)");
    connect(account(mnuOptions, "EFT Status - Edit", "mnuEFTStatus", AccountCommand::EFTStatus,
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3)),
            &QAction::triggered, this, [this] { openAccount(AccountCommand::EFTStatus); });
    mnuOptions->addSeparator();
    connect(item(mnuOptions, "Adding A Student to A Class (&Method of)", "mnuAddMethod"), &QAction::triggered, this,
            &frmSRD::SwitchAddMethod);
    help(mnuOptions, " ^Help", "mnuAddMethodHelp", 1634, 1650, "Two Ways to Add a Student to a Class");
    connect(item(mnuOptions, "C&ode Definition List", "mnuCodeList"), &QAction::triggered, this, &frmSRD::ToggleCodeList);
    connect(item(mnuOptions, "Cop&y", "mnuCopy", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this, &frmSRD::Copy);
    help(mnuOptions, " ^ Help", "mnuCopyHelp", 987, 990, "Copying SRD Data");
    connect(account(mnuOptions, "&E-Mail (Addresses / Send)", "mnuEMail", AccountCommand::EMailAddresses,
                    QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, &frmSRD::EMailAddresses);
    connect(item(mnuOptions, "&Refresh", "mnuRefresh", QKeySequence(Qt::SHIFT | Qt::Key_F5)), &QAction::triggered, this,
            &frmSRD::Refresh);
    help(mnuOptions, " ^ Help", "mnuRefreshHelp", 963, 973, "Refreshing the SRD");
    QAction* undo = item(mnuOptions, "&Undo", "mnuUndo", QKeySequence(Qt::ALT | Qt::Key_Backspace));
    connect(undo, &QAction::triggered, this, &frmSRD::Undo);
    help(mnuOptions, " ^ Help", "mnuUndoHelp", 974, 986, "UnDo An Editing Mistake");

    // Show More Info
    mnuShowMoreInfo = menu("&Show More Info", "mnuShowMoreInfo");
    connect(item(mnuShowMoreInfo, "C&ode Definition", "mnuCodeDefinition", QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &frmSRD::CodeDefinition);
    connect(item(mnuShowMoreInfo, "&Memo (Show / Edit)", "mnuMemo", QKeySequence(Qt::CTRL | Qt::Key_M)), &QAction::triggered,
            this, &frmSRD::Memo);
    connect(item(mnuShowMoreInfo, "&Picture (Show/Hide)", "mnuPicture", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered,
            this, &frmSRD::TogglePicture);
    help(mnuShowMoreInfo, " ^ Help", "mnuPictureHelp", 1573, 1596, "About Student Pictures");
    connect(item(mnuShowMoreInfo, "Previo&us Statement", "mnuPreviousStatement", QKeySequence(Qt::CTRL | Qt::Key_U)),
            &QAction::triggered, this, &frmSRD::PreviousStatement);
    connect(item(mnuShowMoreInfo, "Re&gistration Date (Show)", "mnuRegistrationDate", QKeySequence(Qt::CTRL | Qt::Key_G)),
            &QAction::triggered, this, [this] {
                if (!d_->hasStudents()) return;
                ShowRegistrationDate(rs_, AccountKind::Student, Records(rs_).StudentNumber, d_->view().shown.Name);
            });

    // Buttons whose windows are not built yet.
    markLaterButtons(ButtonCommands, cmdMenu);
}

// Saves the shown student, gets the next number, asks for the name in a modal dialog and then
// creates the record. The dialog's answer comes back through PendingStudentName, not through a
// return value.
void frmSRD::RegisterStudent() {
    d_->save();
    const std::optional<int> next =
        PrepareRegistration(rs_, AccountKind::Student, [this](int last) { d_->CheckNextStudentNumber(last); });
    // No number means the registration may not go ahead; the window is still enabled here, so
    // returning needs no clean-up.
    if (!next) return;
    // The window is disabled while the dialog runs. The inner block destroys the dialog before the
    // window is enabled again.
    setEnabled(false);
    {
        frmNewStudent dialog(rs_, *next, this);
        rs_.ui().runModal(dialog);
    }
    setEnabled(true);
    RecordState& r = Records(rs_);
    // An empty name means that the dialog was left without a good one, so the display is only
    // drawn again.
    if (r.PendingStudentName.empty()) {
        d_->redisplay();
    } else {
        // A copy is taken so that the callback does not depend on the pending name still being set
        // when it runs.
        const std::string name = r.PendingStudentName;
        d_->ShowRegisteredStudent([&] { return AddStudentRecord(rs_, name); });
    }
    push();
}

// Fills the window from the files. It runs at opening and again after a search in other years or a
// transfer, so whatever is added here must stand being repeated. On failure it returns before
// push(), and the controls keep what they showed.
bool frmSRD::Form_Load() {
    pushing_ = true;
    const bool ok = d_->load();
    pushing_ = false;
    if (!ok) return false;
    // A location without its code table gets the default one.
    ReadCodeTable(rs_);
    // A name may already be pending when the window loads, left by a registration started
    // elsewhere. It is made into a record here, in the same way as in RegisterStudent().
    if (!Records(rs_).PendingStudentName.empty()) {
        const std::string name = Records(rs_).PendingStudentName;
        d_->ShowRegisteredStudent([&] { return AddStudentRecord(rs_, name); });
    }
    setWindowTitle(qs(d_->view().caption));
    PlaceRecordStatusBar(*this, VistaLayout(rs_.ThemeCode));
    // closeBusy may be unset, and calling an empty function object would fail, hence the test.
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    PlaceCentred(*this);
    // The classes have to be loaded before push(), which shows the schedule's view together with
    // the student's.
    s_->loadClasses();
    push();
    return true;
}

// Carries everything from the two views to the controls, and never the other way. A command that
// changes d_ or s_ calls it afterwards, or the window goes on showing the old state. Order matters
// inside: the buttons first get their own conditions, and the schedule's mode may then switch all
// of them off. pushing_ is up throughout, marking changes that do not come from the user.
void frmSRD::push() {
    pushing_ = true;
    const StudentView& v = d_->view();
    pushAccount(v, v.shown.Name);
    // Class selection takes the name list and the fields away: the focus goes to the Esc
    // button first, so that it does not run through the fields as they are disabled.
    const bool selecting = s_->view().selectionMode;
    if (selecting && (cboName->hasFocus() || std::any_of(txtSRD.begin(), txtSRD.end(), [](QLineEdit* b) { return b->hasFocus(); })))
        Command1->setFocus();
    for (int i = 0; i < 23; ++i) {
        QLineEdit* box = txtSRD[static_cast<std::size_t>(i)];
        const QString t = qs(v.shown.Fields[static_cast<std::size_t>(i)]);
        // setText() moves the cursor to the end and drops the selection and the box's undo
        // history, so it is skipped when the text is already right. That keeps the box the user is
        // typing in undisturbed.
        if (box->text() != t) box->setText(t);
        box->setEnabled(v.fieldEnabled[static_cast<std::size_t>(i)] && !selecting);
        // The field being edited keeps its focus colours; the others go back to the resting ones,
        // which may have changed with the tuition's silver state.
        if (entered_ != i) setFieldColours(i, false);
    }
    lblStudNum->setText(qs(v.studentNumberCaption));
    lblAge->setText(qs(v.shown.AgeCaption));
    lblFamilyNumber->setText(qs(v.shown.FamilyNumberCaption));
    lblClickForFRD->setVisible(v.clickForFRD);
    lblWhatClasses->setText(qs(v.whatClasses));
    Label3[0]->setText(qs(v.tuitionLabel));
    Label3[0]->setStyleSheet(v.tuitionLabelBold ? "QLabel { font-weight: bold; color: #000080; }"
                                                 : "QLabel { font-weight: normal; color: #FF0000; }");
    // This list is rebuilt at each push, so it loses its current row; the class list further down
    // is compared first and keeps its own.
    lstSchedule->clear();
    for (const auto& l : v.schedule) lstSchedule->addItem(qs(l));
    // These four need two things at once: the view must allow the button for this student, and the
    // window behind it must be connected. A missing window thus keeps the button grey even when
    // the student could be posted to.
    for (int i : {0, 14, 15, 16}) {
        const AccountCommand c = i == 0 ? AccountCommand::Ledger
                                 : i == 14 ? AccountCommand::Adjustment
                                 : i == 15 ? AccountCommand::Payment
                                           : AccountCommand::Charge;
        cmdMenu[static_cast<std::size_t>(i)]->setEnabled(v.buttonEnabled[static_cast<std::size_t>(i)] && connected(c));
    }
    const std::pair<int, AccountCommand> others[] = {
        {3, AccountCommand::FamilyDisplay}, {4, AccountCommand::AccountsReceivable}, {6, AccountCommand::IncomeLedgers},
        {7, AccountCommand::Posting},       {9, AccountCommand::Attendance},         {10, AccountCommand::Lists},
        {12, AccountCommand::Recital}};
    // These depend only on whether their window is connected. Whether there is a student to work
    // on is tested when the button is clicked.
    for (const auto& [i, c] : others) cmdMenu[static_cast<std::size_t>(i)]->setEnabled(connected(c));
    cmdMenu[5]->setEnabled(true);
    // An entry that was not made under this name gives a null pointer and is passed over.
    if (QAction* cc = actions_["mnuCreditCardStatus"]) cc->setEnabled(v.creditCardEnabled && connected(AccountCommand::CreditCardStatus));
    if (QAction* a = actions_["mnuRename"]) a->setEnabled(v.renameEnabled);
    if (QAction* a = actions_["mnuPermanentDelete"]) a->setEnabled(v.permanentDeleteEnabled);
    if (QAction* a = actions_["mnuTemporaryDelete"]) a->setEnabled(v.tempDeleteEnabled);
    // The schedule commands' modes.
    const ScheduleView& sv = s_->view();
    // In selection mode the name list, the menus and the family number are off, and Add and Drop
    // give way to the prompt. The shown student therefore cannot be changed through them while a
    // class is being chosen.
    const bool select = sv.selectionMode;
    cboName->setEnabled(!select);
    lstSchedule->setEnabled(sv.scheduleEnabled);
    for (QMenu* m : {mnuGoTo, mnuOptions, mnuShowMoreInfo}) m->menuAction()->setEnabled(!select);
    lblFamilyNumber->setEnabled(!select);
    cmdAdd->setVisible(!select);
    cmdDrop->setVisible(!select);
    Label7->setVisible(select);
    cmdAll->setVisible(sv.allVisible);
    cmdCancel->setVisible(sv.quitVisible);
    // The class list is refilled only when its lines differ, first by count and then line by line.
    // Refilling it each time would lose the row the user has reached, which Enter needs to pick a
    // class.
    bool same = lstClasses->count() == static_cast<int>(sv.classList.size());
    for (int i = 0; same && i < lstClasses->count(); ++i) same = lstClasses->item(i)->text() == qs(sv.classList[static_cast<std::size_t>(i)]);
    if (!same) {
        lstClasses->clear();
        for (const auto& l : sv.classList) lstClasses->addItem(qs(l));
    }
    lstClasses->setVisible(sv.classListVisible);
    // The class list runs from 4105 down to 5965 and the schedule starts at 4890, so the two
    // overlap. Raising it keeps its lower part from being covered.
    if (sv.classListVisible) lstClasses->raise();
    // Must stay below the single settings above, since they would switch buttons on again. The
    // null test is for places in cmdMenu without a button.
    if (!sv.buttonsEnabled) {
        for (QPushButton* b : cmdMenu)
            if (b) b->setEnabled(false);
    } else {
        // Find, New, next and previous: every button without a condition of its own.
        for (int i : {1, 2, 8, 11}) cmdMenu[static_cast<std::size_t>(i)]->setEnabled(true);
    }
    // The city chooser is filled last, from the same city text that its box has just been given.
    pushCityChooser(v, v.shown.Fields[FieldCity]);
    pushing_ = false;
}

// Focus wins over everything and gives red. At rest the tuition is grey when the view says silver;
// otherwise fields 0 to 20 are dark green and 21 and 22 black. So a silver tuition turns red on
// entry and grey again when it is left.
void frmSRD::setFieldColours(int i, bool focused) {
    const bool silver = i == FieldTuition && d_->view().tuitionSilver;
    paintField(i, focused, focused ? "#FF0000" : (silver ? "#C0C0C0" : (i <= 20 ? "#004000" : "#000000")));
}

// index is a place in the name list, not a student number or a record number. The picture goes
// first, as it belongs to the student shown before.
void frmSRD::DisplayStudent(int index) {
    hidePicture();
    d_->DisplayStudent(index);
    push();
}

int frmSRD::cityField() const { return FieldCity; }

void frmSRD::chooseCity(const std::string& choice) { d_->chooseCity(choice); }

void frmSRD::nameChosen(int index) { DisplayStudent(index); }

void frmSRD::hiddenCommand() { HiddenStudentCommand(rs_, *d_); }

bool frmSRD::enterFieldRule(int i) { return d_->enterField(i); }

void frmSRD::afterFieldEntered(int i) {
    // With the whole code selected, typing replaces it instead of adding to it.
    if (i == FieldPostalCode) txtSRD[3]->selectAll();
}

// The codes box takes only the keys the codes rule lets through.
bool frmSRD::fieldKey(int i, QKeyEvent* k) {
    // False leaves the key to the box. Keys without text, such as the arrows, and Backspace go
    // through untested, so that the user can always move and delete.
    if (i != FieldCodes || k->text().isEmpty() || k->key() == Qt::Key_Backspace) return false;
    const std::string t = cp(k->text());
    // Only the first character is put to the rule. A refused key is swallowed by returning true,
    // after push() has shown what the view now holds.
    if (t.empty() || d_->codesKey(t[0])) return false;
    push();
    return true;
}

// A right click on the tuition box gives its reminder, on the codes box the code list.
bool frmSRD::fieldRightClick(int i) {
    // True means the right click was dealt with here; for the other fields it is left to the
    // caller.
    if (i == FieldTuition) {
        rs_.ui().beep();
        ShowHelpTopic(rs_, 1679, 1707, "Student Tuition Field Reminder");
        return true;
    }
    if (i == FieldCodes) {
        ToggleCodeList();
        return true;
    }
    return false;
}

// The schedule lists' Enter, and the clicks on the window's own labels and picture.
bool frmSRD::sideEvent(QObject* watched, QEvent* e) {
    // Enter acts on the current line of whichever list has the key. Other keys return false, so
    // the list keeps its own moving and searching.
    if ((watched == lstClasses || watched == lstSchedule) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == lstClasses) ClassListEnter(lstClasses->currentRow());
            else ScheduleEnter(lstSchedule->currentRow());
            return true;
        }
        return false;
    }
    // The tests below rely on this line, as the cast to a mouse event is valid only after it. The
    // family number and the picture answer to any mouse button; the caption labels want a
    // particular one, left for tuition and codes, right for city and miscellaneous.
    if (e->type() != QEvent::MouseButtonPress) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (watched == lblFamilyNumber) {
        FamilyNumberJump();
        return true;
    }
    if (watched == Picture1) {
        hidePicture();
        return true;
    }
    if (watched == Label3[0] && m->button() == Qt::LeftButton) {
        ShowHelpTopic(rs_, 1679, 1707, "The Student Tuition Field");
        return true;
    }
    if (watched == lblCodes && m->button() == Qt::LeftButton) {
        CodeDefinition();
        return true;
    }
    if (watched == lblMisc && m->button() == Qt::RightButton) {
        DatedNotes();
        return true;
    }
    // lst3 is created late in build(), when labels are already being filtered, and viewport() must
    // not be called on a null pointer. A press on the list or inside it closes it.
    if (lst3 && (watched == lst3 || watched == lst3->viewport())) {
        ToggleCodeList();
        return true;
    }
    if (watched == lblCity && m->button() == Qt::RightButton) {
        ShowHelpTopic(rs_, 3280, 3298, "Entering the City and the Postal Code");
        return true;
    }
    return false;
}

// A right click that reaches the window shows or hides the picture. The event is accepted so that
// it goes no further.
void frmSRD::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
    TogglePicture();
}

// Has two meanings. When the schedule answers that the window stays, only its state is shown anew;
// otherwise Esc leaves for the main window. push() comes before leaving in both cases.
void frmSRD::Escape() {
    if (entered_ >= 0) fieldLeft(entered_);
    const bool stay = s_->escape();
    push();
    if (!stay) GoToMainWindow();
}

// The focus is set after push(), because only push() makes the class list visible. If no row is
// current, the first is chosen, so that Enter has a class to act on straight away.
void frmSRD::AddClass() {
    if (entered_ >= 0) fieldLeft(entered_);
    hidePicture();
    s_->add();
    push();
    if (s_->view().classListVisible) {
        lstClasses->setFocus();
        if (lstClasses->count() > 0 && lstClasses->currentRow() < 0) lstClasses->setCurrentRow(0);
    }
}

void frmSRD::DropClass() {
    if (entered_ >= 0) fieldLeft(entered_);
    hidePicture();
    s_->drop();
    push();
    // In mode 1 the focus moves to the schedule, where Enter or a double click then picks the line
    // to drop. In other modes it stays where it is.
    if (s_->view().ClassDropMode == 1) lstSchedule->setFocus();
}

void frmSRD::DropAllClasses() {
    s_->dropAll();
    push();
}

void frmSRD::QuitSchedule() {
    s_->quit();
    push();
}

// This and the next three pass a list event to the schedule and then show the outcome. The row is
// the line's place in the list as push() filled it. Enter in a list without a current line passes
// -1, so the schedule has to cope with that.
void frmSRD::ClassListDoubleClick(int row) {
    s_->pickClass(row);
    push();
}

void frmSRD::ClassListEnter(int row) {
    s_->enterOnClass(row);
    push();
}

void frmSRD::ScheduleDoubleClick(int row) {
    s_->pickScheduleLine(row);
    push();
}

void frmSRD::ScheduleEnter(int row) {
    s_->enterOnScheduleLine(row);
    push();
}

// Ends the field being edited before the refresh, centres the window again and shows the result.
// FindStudent() uses it too, between two displays of the found student.
void frmSRD::Refresh() {
    if (entered_ >= 0) fieldLeft(entered_);
    s_->refresh();
    PlaceCentred(*this);
    push();
}

void frmSRD::SwitchAddMethod() { s_->switchMethod(); }

// Serves both the menu entry and Esc. The field is ended before the student file is dealt with, so
// the last entry is settled while its student is still the shown one.
void frmSRD::GoToMainWindow() {
    if (entered_ >= 0) fieldLeft(entered_);
    OpenStudentFile(rs_);
    // The family window too, when the student window was reached from it.
    backToMainWindow(FamilyWindow());
}

// The command is looked up before the window is disabled. Done the other way round, a missing
// family window would leave this one disabled with nothing to return from.
void frmSRD::GoToFamilyDisplay() {
    const AccountOpener* open = AccountCommands(rs_).find(AccountCommand::FamilyDisplay);
    if (!open) return;
    OpenStudentFile(rs_);
    setEnabled(false);
    (*open)(rs_, this);
}

// The family window opens only when the jump reports FamilyFound; for other results the display is
// just brought up to date. The connected() test gives a beep where GoToFamilyDisplay() would
// return without a sign.
void frmSRD::FamilyNumberJump() {
    if (entered_ >= 0) fieldLeft(entered_);
    const FamilyJump j = JumpToFamily(rs_, *d_);
    push();
    if (j == FamilyJump::FamilyFound) {
        if (connected(AccountCommand::FamilyDisplay)) GoToFamilyDisplay();
        else rs_.ui().beep();
    }
}

// A shortcut such as Ctrl+X does not take the focus out of the box being edited, so the field is
// ended by hand while its own student is still shown. Only then may d_ move on. entered_ is the
// index of that field and is below zero when none is being edited.
void frmSRD::NextStudent() {
    if (entered_ >= 0) fieldLeft(entered_);
    hidePicture();
    d_->next();
    push();
}

void frmSRD::PreviousStudent() {
    if (entered_ >= 0) fieldLeft(entered_);
    hidePicture();
    d_->previous();
    push();
}

void frmSRD::Undo() {
    d_->undo();
    push();
}

void frmSRD::Copy() {
    if (entered_ >= 0) fieldLeft(entered_);
    if (!d_->hasStudents()) return;
    CopyStudent(rs_, *d_);
}

void frmSRD::PreviousStatement() { ShowPreviousStatement(rs_, *d_); }

// Emptying the label lets go of the picture, so the next showing always loads the file for the
// student shown then. The view's flag is kept in step with the label.
void frmSRD::hidePicture() {
    Picture1->hide();
    Picture1->clear();
    d_->view().pictureVisible = false;
}

// Hiding needs no student and no file, so it is settled first. Showing goes through three checks:
// there is a student, the picture file passes its check, and Qt can read it.
void frmSRD::TogglePicture() {
    if (Picture1->isVisible()) return hidePicture();
    if (!d_->hasStudents()) return;
    const std::filesystem::path file = StudentPictureFile(rs_);
    if (!CheckStudentPicture(rs_, file)) return;
    QPixmap pic(QString::fromStdString(file.string()));
    // QPixmap does not throw for a missing or unreadable file; it comes back null.
    if (pic.isNull()) {
        ShowEntryProblem(rs_, "Quillastep can't access your pictures.\r\nCheck the picture drive and the path.");
        return;
    }
    Picture1->setPixmap(pic);
    Picture1->show();
    Picture1->raise();
    d_->view().pictureVisible = true;
}

void frmSRD::EMailAddresses() {
    if (!EMailAllowed(rs_)) return;
    openAccount(AccountCommand::EMailAddresses);
}

// The common way to the ledger, charge, payment and adjustment windows, from buttons, menu and
// status panel alike. AccountCommandAllowed() can stop it before any shared state is touched. What
// the opened window may read has to be set before openAccount(); only a payment gets the student's
// name in MemoText.
void frmSRD::posting(AccountCommand c) {
    if (!AccountCommandAllowed(rs_, *d_)) return;
    rs_.OpenedFrom.clear();
    if (c == AccountCommand::Payment) rs_.MemoText = Trim(d_->view().shown.Name);
    openAccount(c);
}

void frmSRD::PanelClicked(int panel) {
    // The panel number indexes the view's panels without a range check, so it must be a valid one.
    // Panels that sharedPanelClicked() deals with never reach the switch.
    if (sharedPanelClicked(panel, d_->view().panels[static_cast<std::size_t>(panel)].text)) return;
    switch (panel) {
    case 2: posting(AccountCommand::Ledger); break;
    case 3:
        // The same "S" that the constructor gives the base class, set before the window opens so
        // that it can tell who called.
        rs_.CallerKind = "S";
        openAccount(AccountCommand::EMailAddresses);
        break;
    case 5: ShowTotalCost(rs_); break;
    case 6: ShowHelpTopic(rs_, 1879, 1901, "Student Record Display (SRD)"); break;
    case 10:
        if (DialerAllowed(rs_)) openAccount(AccountCommand::Dialer);
        break;
    default: break;   // 4 and 9 have no key
    }
}

frmSRD* StudentWindow() { return LoadedRecordWindow<frmSRD>::get(); }

bool LoadStudentWindow(RunState& rs) { return LoadedRecordWindow<frmSRD>::load(rs); }

void OpenStudentWindow(RunState& rs) {
    // If the window cannot be had, the pointer is null and nothing is enabled.
    if (frmSRD* w = LoadedRecordWindow<frmSRD>::ensure(rs)) w->reEnable();
}

}  // namespace quill

namespace quill {

// ---- Finding, searching other years, transfer, memos, notes and codes

void frmSRD::FindStudent() {
    if (!d_->hasStudents()) return;
    // Refresh() and the change of focus stand between two calls of DisplayStudent(i), so the
    // window ends on entry i whatever they did to the display. The save comes last and so works on
    // that student.
    auto show = [this](int i) {
        DisplayStudent(i);
        Refresh();
        cboName->setFocus();
        DisplayStudent(i);
        d_->save();
    };
    // Turns a student number into a record number, with 0 for not found. A record past
    // StudentCount also counts as not found: with 50 students, record 50 is returned as it is and
    // 51 gives 0.
    auto recordOf = [this](int n) -> long {
        const long k = StudentNumbers(rs_).find(n);
        return k > 0 && k <= rs_.StudentCount ? k : 0;
    };
    // A value comes back only when the search is to go on in the file of friends; otherwise it is
    // finished here.
    auto rest = FindAccount(rs_, FindKind::Student, d_->view().names, show, recordOf);
    if (rest) FindInFileOfFriends(rs_, *rest);
}

// The student is saved first because a completed search reloads the whole window through
// Form_Load().
void frmSRD::SearchOtherYears(bool allYears) {
    d_->save();
    const bool done = allYears ? SearchStudentsInAllYears(rs_) : SearchStudentsInOneYear(rs_);
    if (done) Form_Load();
}

void frmSRD::TransferStudent() {
    d_->save();
    int n = 0;
    // The qualifier picks the function, not this method of the same name. It fills n with the
    // student's number when it succeeds.
    if (!quill::TransferStudent(rs_, n)) return;
    if (!Form_Load()) return;
    // The entry can be looked up only now, as Form_Load() has rebuilt the name list. A result
    // below zero means that the student is not in it, and the window stays on the one that
    // Form_Load() showed.
    const int i = EntryOfRecord(d_->view().names, StudentNumbers(rs_).find(n));
    if (i >= 0) DisplayStudent(i);
}

// After the save the record is read back, so that CurrentStudent matches the file when the memo
// opens. If the read fails, the copy already in memory is used. MemoCommand() is given both
// windows as callbacks and calls the one it needs.
void frmSRD::Memo() {
    if (!d_->hasStudents()) return;
    d_->save();
    if (auto rec = ReadStudent(rs_, Records(rs_).StudentRecNo)) Records(rs_).CurrentStudent = *rec;
    MemoCommand(rs_, false, Records(rs_).StudentNumber, [this] { frmMemo::run(rs_); }, [this] { frmInput::run(rs_); });
}

void frmSRD::DatedNotes() {
    if (!d_->hasStudents()) return;
    d_->save();
    if (auto rec = ReadStudent(rs_, Records(rs_).StudentRecNo)) Records(rs_).CurrentStudent = *rec;
    // frmMemo2::run() takes its number and name from the CurrentStudent set just above. It returns
    // only when the dialog is closed, so this window is disabled for exactly that time.
    setEnabled(false);
    frmMemo2::run(rs_);
    setEnabled(true);
}

void frmSRD::CodeDefinition() {
    if (!d_->hasStudents()) return;
    // The code table is read from its file at each call, so a definition changed in frmCode shows
    // without reloading this window.
    ShowCodeDefinitions(rs_, Records(rs_).CurrentStudent.StudentCodes, ReadCodeTable(rs_));
}

void frmSRD::ToggleCodeList() {
    // isHidden() tells whether the list itself was hidden, whereas isVisible() would also be false
    // while the window around it is not showing.
    if (!lst3->isHidden()) {
        lst3->hide();
        lst3->clear();
        return;
    }
    // Filled afresh at each opening, and raised because it lies over the other controls of the
    // window.
    lst3->clear();
    for (const auto& l : DefinedCodeLines(ReadCodeTable(rs_))) lst3->addItem(qs(l));
    lst3->show();
    lst3->raise();
}

}  // namespace quill
