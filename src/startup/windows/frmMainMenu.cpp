/*
 * Builds the main window from tables of control and menu rows and runs the program's commands from
 * it. An item leads to a method here, a help topic or openEntry, which checks the item's guard and
 * calls its registered opener; a window opened this way gives control back through the hook in
 * rs_.Windows, which runs reEnable. Form_Load serves both the start and a change of year or
 * location, and false from it means the program has ended. PanelMode 0 shuts menus and buttons
 * while a choice list is open, and closing_ marks a close already decided.
 */
#include "startup/windows/frmMainMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "platform/qt/WindowGeometry.h"
#include "core/HelpTopics.h"
#include "records/RecordState.h"
#include "startup/ActiveChange.h"
#include "startup/MainMenu.h"
#include "startup/MainMenuItems.h"
#include "startup/PrinterSetup.h"
#include "core/Printing.h"
#include "startup/AlarmClock.h"
#include "core/RunState.h"
#include "startup/StartupWindow.h"
#include "startup/Startup.h"
#include "records/DerivedFigures.h"
#include "common/Files.h"
#include "startup/windows/frmAbout.h"
#include "core/windows/frmPassWord.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmSelectDate.h"
#include "startup/MainState.h"

namespace quill {

namespace {

// A label caption written with the doubled ampersand of a menu text shows one ampersand.
QString LabelText(const std::string& caption) {
    QString t = qs(caption);
    t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return t;
}

// The system's printer-setup dialog, shown modally through the Ui.
class PrinterSetupDialog : public QPrintDialog, public ModalWindow {
public:
    PrinterSetupDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
        setObjectName("PrinterSetup");
        setWindowTitle("Printer Setup");
    }
    std::string modalName() const override { return "PrinterSetup"; }
};

// The background picture: the program's name on a band of the window's colours.
QPixmap BackgroundPicture(QSize size) {
    // The pixmap is undefined until painted; the gradient covers all of it.
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor("#EBE4B3"));
    g.setColorAt(1, QColor("#B2D28C"));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor("#004000"), 2));
    p.drawRect(pm.rect().adjusted(1, 1, -2, -2));
    QFont f("Times New Roman");
    f.setPointSize(34);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor("#008000"));
    // Taking 40 pixels off the bottom lifts the centred name by 20; the line below it, with 70 off
    // the top, sits 35 pixels under the middle.
    p.drawText(pm.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, "Quillastep");
    QFont s("Arial");
    s.setPointSize(11);
    p.setFont(s);
    p.setPen(QColor("#004000"));
    p.drawText(pm.rect().adjusted(0, 70, 0, 0), Qt::AlignCenter, "Student Operations");
    return pm;
}

}  // namespace

frmMainMenu::frmMainMenu(RunState& rs, QWidget* parent) : QMainWindow(parent), rs_(rs) {
    setObjectName("frmMainMenu");
    setWindowTitle("Quillastep Student Operations for ");
    // The controls must exist before the menus, because buildMenus ends by switching off bar
    // buttons.
    buildControls();
    buildMenus();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Ten seconds, so the clock shown and the alarm can lag by up to that much.
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &frmMainMenu::Timer1_Timer);
    Timer1->start();

    // These functions hold a pointer to this window, so the destructor has to empty them.
    rs_.ShowMainBackground = [this] { Image1->show(); };
    rs_.HideMainBackground = [this] { Image1->hide(); };
    rs_.ShowAccessLabels = [this] { ShowAccessLabels(); };
    MainData(rs_).ShowListThenGoOn = [this](const std::vector<std::string>& lines, std::function<void()> goOn) {
        // Only one list with one continuation is kept: a second call replaces the lines and the
        // function still waiting.
        lstBadCards->clear();
        for (const auto& l : lines) lstBadCards->addItem(qs(l));
        // Moved when shown: the list of students stands lower and narrower than the other panels, over the bar.
        lstBadCards->setGeometry(Px(710), Px(955), Px(8100), Px(5725));
        lstBadCards->raise();
        lstBadCards->show();
        lblClickHere->raise();
        lblClickHere->show();
        Image1->hide();
        // Run by a click on lblClickHere. Putting the list away by a key, a double click or a menu
        // drops it.
        afterList_ = std::move(goOn);
    };
    // The first hook is what rs_.Windows.reEnable("frmMainMenu") runs when a window opened from
    // here closes.
    OpenWindowHooks hooks{[this] { reEnable(); }, {}};
    hooks.placeForLayout = [this](bool vista) { placeButtonBar(vista); };
    rs_.Windows.add("frmMainMenu", hooks);
}

// The shared state outlives this window, and each function registered in it refers to the window,
// so all are withdrawn here.
frmMainMenu::~frmMainMenu() {
    rs_.Windows.remove("frmMainMenu");
    rs_.ShowMainBackground = nullptr;
    rs_.HideMainBackground = nullptr;
    rs_.ShowAccessLabels = nullptr;
    MainData(rs_).ShowListThenGoOn = nullptr;
}

void frmMainMenu::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("frmMainMenuClient");
    setCentralWidget(central);
    SetBackground(*central, QColor("#B2D28C"));
    // A press on the empty area goes to the client widget and not to the main window, so it is
    // filtered too.
    central->installEventFilter(this);
    // client area 9645 x 6735 twips
    const int W = Px(9645);
    const char* accessTip = " Click For Access Level Information ";
    using K = ControlKind;
    // The picture and the five lists share one rectangle. The lists start hidden, and whoever
    // shows one raises it or places it first where needed.
    static const ControlRow rows[] = {
        {K::Label, "lblTN", 120, 60, 9405, 420, "",
         " The Name of Your Studio & The Current Academic Year (If The Year Is 0000-00 Then You Are In The Practice Year) "},
        {K::Label, "lblDateTime", 120, 510, 9405, 300, "",
         " Today's Date & Time - If Not Correct, Then Click Here To Set The Correct Date & Time "},
        // The background picture; the list panels are drawn over it one at a time (a year's or
        // location's list placed by its caller, the card lists, the printed lists).
        {K::Label, "Image1", 240, 900, 9165, 3750},
        {K::List, "lstYears", 240, 900, 9165, 3750},
        {K::List, "lstStudios", 240, 900, 9165, 3750},
        {K::List, "lstBadCards", 240, 900, 9165, 3750},
        {K::List, "lst1", 240, 900, 9165, 3750},
        {K::List, "lstPrint", 240, 900, 9165, 3750},
        {K::Label, "lblClickHere", 240, 4680, 9165, 270, "After viewing the list click HERE."},
        // The button bar as the classic layout places it (placeButtonBar moves it for the theme's).
        {K::Button, "Command1(0)", 435, 5040, 975, 450, "Classes", " Ctrl+C "},
        {K::Button, "Command1(1)", 1440, 5040, 975, 450, "SRD", " F5 "},
        {K::Button, "Command1(2)", 2445, 5040, 975, 450, "FRD", " F6 "},
        {K::Button, "Command1(3)", 3450, 5040, 975, 450, "AR", " Accounts Receivable - Ctrl+A "},
        {K::Button, "Command1(4)", 4455, 5040, 975, 450, "Ledgers", " Audits And Ledgers - Ctrl+L "},
        {K::Button, "Command1(5)", 5460, 5040, 975, 450, "Posting", " Posting & Income Categories - Ctrl+P "},
        {K::Button, "Command1(6)", 6465, 5040, 975, 450, "Attendance", " Ctrl+N "},
        {K::Button, "Command1(7)", 7470, 5040, 975, 450, "Lists", " Ctrl+T "},
        {K::Button, "Command1(8)", 8475, 5040, 975, 450, "Recital", " Ctrl+R "},
        {K::Label, "lblAccessLevel", 120, 5640, 2850, 330, "", accessTip},
        {K::Label, "lblCreditCardAccess", 3060, 5640, 2940, 330, "", accessTip},
        {K::Label, "lblAlarmSet", 6090, 5640, 3435, 330, "", " Click to Set the Alarm "},
        {K::Label, "Label1", 120, 6060, 9405, 270},
    };
    const BuiltControls c = BuildControls(*central, rows);
    auto label = [&](const char* name) {
        auto* l = c.get<QLabel>(name);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
        return l;
    };

    lblTN = label("lblTN");
    QFont tf("Times New Roman");
    tf.setPointSize(15);
    tf.setBold(true);
    lblTN->setFont(tf);
    lblTN->setStyleSheet("color: #004000;");
    lblDateTime = label("lblDateTime");
    QFont df("Arial");
    df.setPointSize(10);
    df.setBold(true);
    lblDateTime->setFont(df);

    Image1 = label("Image1");
    Image1->setPixmap(BackgroundPicture(Image1->size()));

    auto list = [&](const char* name) {
        auto* l = c.get<QListWidget>(name);
        l->hide();
        return l;
    };
    lstYears = list("lstYears");
    lstStudios = list("lstStudios");
    lstBadCards = list("lstBadCards");
    lst1 = list("lst1");
    lstPrint = list("lstPrint");
    for (QListWidget* l : {lstYears, lstStudios}) l->installEventFilter(this);
    // The choice is handed on as a string of its own, since choosing ends by clearing the list,
    // which deletes the item that was clicked.
    connect(lstYears, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { if (it) lstYears_Choose(cp(it->text())); });
    connect(lstStudios, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { if (it) lstStudios_Choose(cp(it->text())); });
    lstBadCards->installEventFilter(this);
    connect(lstBadCards, &QListWidget::itemDoubleClicked, this, [this] {
        lstBadCards->setToolTip({});
        lstBadCards->clear();
        // Also drops a waiting continuation, so a double click closes the list without going on.
        hideBadCards();
        Image1->show();
    });

    lblClickHere = label("lblClickHere");
    lblClickHere->setStyleSheet("color: #C00000; font-weight: bold;");
    lblClickHere->hide();

    for (int i = 0; i < 9; ++i) {
        auto* b = c.get<QPushButton>(QString("Command1(%1)").arg(i));
        b->setAutoDefault(false);
        b->setStyleSheet("QPushButton { background: #EBE4B3; padding: 1px; font-size: 8pt; }");
        // Each button carries the name of a menu item and takes the same path through openEntry,
        // so an item's guard holds for its button too.
        const std::string control = MainButtonItems[i];
        connect(b, &QPushButton::clicked, this, [this, control] { openEntry(control); });
        Command1[i] = b;
    }
    // A theme code that begins with 6 takes the Vista layout; an empty code, or any other, takes
    // the classic one.
    placeButtonBar(!rs_.ThemeCode.empty() && rs_.ThemeCode[0] == '6');

    lblAccessLevel = label("lblAccessLevel");
    lblCreditCardAccess = label("lblCreditCardAccess");
    lblAlarmSet = label("lblAlarmSet");
    for (QLabel* l : {lblAccessLevel, lblCreditCardAccess, lblAlarmSet}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    Label1 = label("Label1");
    setAlarmLabel();

    // designed size: the client area plus the menu bar; the window keeps its size
    setFixedSize(W, Px(6735) + menuBar()->sizeHint().height());
    KeepFixedSize(*this);
}

void frmMainMenu::placeButtonBar(bool vista) {
    // Placed at run time, as the theme chosen in the configuration asks: the bar's left edge and width for the two layouts of "Theme.ini" (twips: left 720 and width
    // 8385 classic, 350 and 8835 Vista), scaled so that the Vista bar spans the window's width.
    const int gap = 2, full = 9 * 69 + 8 * gap, x0 = (Px(9645) - full) / 2;
    const double perTwip = static_cast<double>(full) / 8835;
    // full is 9 * 69 + 8 * 2 = 637 pixels, so a twip is about 0.072. In the classic layout the bar
    // starts 26 pixels right of x0 and spans 604, which makes buttons of (604 - 16) / 9 = 65
    // pixels.
    const int left = x0 + static_cast<int>((vista ? 0 : 720 - 350) * perTwip);
    const int span = static_cast<int>((vista ? 8835 : 8385) * perTwip);
    const int bw = (span - 8 * gap) / 9;
    for (int i = 0; i < 9; ++i) Command1[static_cast<std::size_t>(i)]->setGeometry(left + i * (bw + gap), 336, bw, 30);
}

void frmMainMenu::buildMenus() {
    // The rows describe a tree in order: Menu, Item, Menu, Item, EndMenu, EndMenu puts the second
    // item into a submenu of the first menu. Each Menu row needs its EndMenu, and a separator may
    // stand only inside a menu.
    std::vector<QMenu*> open;   // the menus being filled, innermost last
    for (const MainMenuRow& row : MainMenuRows()) {
        QMenu* current = open.empty() ? nullptr : open.back();
        switch (row.row) {
        case MenuRowKind::Menu:
            open.push_back(addMenu(row, current));
            break;
        case MenuRowKind::EndMenu:
            open.pop_back();
            break;
        case MenuRowKind::Separator:
            current->addSeparator();
            break;
        case MenuRowKind::Item: {
            QAction* a = addItem(row, current);
            // Comes before the item's state is recorded below, because connecting can disable an
            // item that has no opener.
            connectItem(a, row);
            // The outermost open menu decides, so items in submenus of File and GoTo are recorded
            // as well.
            const QString top = open.empty() ? QString() : open.front()->objectName();
            if (top == "mnuFile" || top == "mnuGoTo") fileAndGoToItems_.emplace_back(a, a->isEnabled());
            break;
        }
        }
    }
    enableButtonBar();
}

QMenu* frmMainMenu::addMenu(const MainMenuRow& row, QMenu* parent) {
    const QString caption = QString::fromUtf8(row.caption);
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(row.name);
    // Menu and action share the name: buildMenus reads it from the menu, while actions_ finds the
    // action by it.
    m->menuAction()->setObjectName(row.name);
    m->setToolTipsVisible(true);
    actions_[row.name] = m->menuAction();
    const std::string name = row.name;
    connect(m, &QMenu::aboutToShow, this, [this, name] { menuOpening(name); });
    return m;
}

QAction* frmMainMenu::addItem(const MainMenuRow& row, QMenu* menu) {
    const QString caption = QString::fromUtf8(row.caption);
    QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    a->setObjectName(row.name);
    // An empty key text means no shortcut. The window context limits a shortcut to the time this
    // window is active.
    if (*row.keys) {
        a->setShortcut(QKeySequence(QString::fromUtf8(row.keys)));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    actions_[row.name] = a;
    return a;
}

namespace {

// The main window's own commands, by item name.
using OwnCommand = void (frmMainMenu::*)();
// The transparent comparison lets a row's name be looked up without first making a std::string of
// it.
const std::map<std::string, OwnCommand, std::less<>>& OwnCommands() {
    static const std::map<std::string, OwnCommand, std::less<>> commands = {
        {"mnuMinimize", &QWidget::showMinimized},
        {"mnuPrinterSetup", &frmMainMenu::mnuPrinterSetup_Click},
        {"mnuExit1", &frmMainMenu::ExitProgram},
        {"mnuExit2", &frmMainMenu::ExitProgram},
        {"mnuHelpAbout", &frmMainMenu::mnuAbout_Click},
        {"mnuAboutQuillastep", &frmMainMenu::mnuAbout_Click},
        {"mnuAlarmClock", &frmMainMenu::mnuAlarmClock_Click},
        {"mnuCalculator", &frmMainMenu::mnuCalculator_Click},
        {"mnuReminder", &frmMainMenu::mnuReminder_Click},
        {"mnuIncomeDate", &frmMainMenu::mnuIncomeDate_Click},
        {"mnu0000Help", &frmMainMenu::mnu0000Help_Click},
        {"mnuRefresh", &frmMainMenu::mnuRefresh_Click},
    };
    return commands;
}

// Items that put the bad-cards list away before they do their work.
bool HidesBadCardsFirst(std::string_view name) {
    return name == "mnuConfig" || name == "mnuExit1" || name == "mnuHelpMainWindow";
}

}  // namespace

void frmMainMenu::connectItem(QAction* a, const MainMenuRow& row) {
    // Connected ahead of the command itself, because Qt calls slots in the order they were
    // connected; the list is gone before the command starts.
    if (HidesBadCardsFirst(row.name)) connect(a, &QAction::triggered, this, &frmMainMenu::hideBadCards);
    switch (row.kind) {
    case MenuItemKind::Own: {
        auto it = OwnCommands().find(row.name);
        // A row marked as the window's own without an entry in the table stops the construction,
        // so the mismatch shows at once and not at a click.
        if (it == OwnCommands().end()) throw std::logic_error(std::string("main window has no command ") + row.name);
        connect(a, &QAction::triggered, this, it->second);
        break;
    }
    case MenuItemKind::Entry: {
        // Openers have to be registered before this window is built; an item without one is
        // disabled here, and EnableMainMenus later keeps it so.
        if (!MainData(rs_).MenuOpeners.find(row.name)) {
            a->setEnabled(false);
            a->setToolTip(qs(NotBuiltToolTip(row)));
        }
        const std::string control = row.name;
        connect(a, &QAction::triggered, this, [this, control] { openEntry(control); });
        break;
    }
    case MenuItemKind::Help: {
        const MenuHelpTopic topic = row.help;
        connect(a, &QAction::triggered, this,
                [this, topic] { ShowHelpTopic(rs_, topic.firstLine, topic.lastLine, topic.title); });
        break;
    }
    // An inert item is shown but does nothing when chosen.
    case MenuItemKind::Inert:
        break;
    }
}

// Opening a menu puts the lists shown over the background picture away.
void frmMainMenu::menuOpening(const std::string& menu) {
    if (menu == "mnuFile") {
        lstYears->clear();
        lstYears->hide();
        hideBadCards();
    } else if (menu == "mnuEMailOperations") {
        lstBadCards->clear();
        hideBadCards();
    } else if (menu == "mnuGoTo" || menu == "mnuIncome") {
        hideBadCards();
    }
}

// The button bar follows its menu items.
void frmMainMenu::enableButtonBar() {
    for (int i = 0; i < 9; ++i) {
        const MainMenuRow* e = FindMainMenuRow(MainButtonItems[i]);
        // Only switches off; buttons whose window has an opener keep the enabled state they were
        // made with.
        if (e && !MainData(rs_).MenuOpeners.find(e->name)) {
            Command1[i]->setEnabled(false);
            Command1[i]->setToolTip(qs(NotBuiltToolTip(*e)));
        }
    }
}

// Gives nullptr for an unknown name, which callers check. Menus are found here as well as items.
QAction* frmMainMenu::action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void frmMainMenu::hideBadCards() {
    // Whoever wants the continuation must take it out before calling this. The list's lines stay;
    // callers that want them gone clear the list themselves.
    afterList_ = nullptr;
    lstBadCards->hide();
    lblClickHere->hide();
}

void frmMainMenu::openEntry(const std::string& control) {
    const MainMenuRow* e = FindMainMenuRow(control);
    if (!e || e->kind != MenuItemKind::Entry) return;
    // The guard can refuse the command, and it is asked before anything changes, so after a
    // refusal the main window is still enabled.
    if (e->guard && !e->guard(rs_)) return;
    const MainMenuOpener* open = MainData(rs_).MenuOpeners.find(control);
    if (!open) return;   // not built yet (its item is disabled)
    switch (e->style) {
    case MainEntryStyle::OpensWindow:
        // The code and the disabling come before the opener runs, so the new window finds the
        // caller's code set and can enable this window again when it closes.
        rs_.CallerKind = "M";
        setEnabled(false);
        break;
    case MainEntryStyle::OpensWindowNoCode:
        setEnabled(false);
        break;
    case MainEntryStyle::HidesMain:
        rs_.CallerKind = "M";
        // The bar is hidden button by button, which is why reEnable shows the buttons again and
        // not just the window.
        for (auto* b : Command1) b->hide();
        setEnabled(false);
        hide();
        break;
    case MainEntryStyle::Command:
        break;
    }
    // A negative number means the item hands nothing over, and the earlier HandOverNumber stays.
    if (e->handOver >= 0) rs_.HandOverNumber = e->handOver;
    (*open)(rs_);
}

// Undoes what each style of openEntry may have done, so a caller need not know whether the window
// was only disabled or also hidden.
void frmMainMenu::reEnable() {
    for (auto* b : Command1) b->show();
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

void frmMainMenu::ShowAccessLabels() {
    lblAccessLevel->setText(qs(AccessLevelCaption(rs_.AccessLevel)));
    lblCreditCardAccess->setText(LabelText(CardAccessCaption(rs_.CardAccess)));
}

bool frmMainMenu::Form_Load(MainLoad load) {
    // One time serves the whole load: the month's figures at the end use it even if the password
    // window stood open for a while.
    const DateTime now = rs_.pf.clock.now();
    showCaptions(now);
    placeOnScreen(load);

    // The opening animation belongs to the first load of the run, and the start-up window stays up
    // until it has finished. Later loads skip both.
    if (!MainData(rs_).MainWindowOpened) {
        ExplodeForm(20, 2);
        MainData(rs_).MainWindowOpened = true;
        closeStartupWindow();
    }
    // Nothing is written to the student file before the user has signed in. Then the classes
    // of temporarily deleted students are cleared before the enrolment counts are taken, so
    // that counts and tuition are right in this run.
    if (load == MainLoad::AtStart && !signIn()) return false;
    // After the sign-in, so that the labels show the access it gave.
    ShowAccessLabels();
    const StudentTidyResult tidy = ClearClassesOfTemporarilyDeleted(rs_);
    // At start the figures are always recomputed, without the busy window; after a change this
    // happens only if the tidying cleared some classes, and then with it.
    if ((load == MainLoad::AtStart || tidy.cleared > 0) && !runRefresh(load == MainLoad::AfterChange)) return false;
    FinishMainLoad(rs_, now, tidy);   // the month's count of active students, "LastNums.DAT"
    return true;
}

void frmMainMenu::showCaptions(DateTime now) {
    MainData(rs_).LoadDateText = FormatDate(now, "mm-dd-yy");
    setWindowTitle(qs(MainWindowCaption(rs_)));
    // The explanation of the practice year can be chosen only while that year is active.
    if (QAction* a = action("mnu0000Help")) a->setEnabled(IsPracticeYear(rs_));
    lblDateTime->setText(qs(DateTimeCaption(now)));
    lblTN->setText(qs(rs_.SchoolName));
}

void frmMainMenu::placeOnScreen(MainLoad load) {
    // A reload gives the window a fixed size of its own, 9650 by 7400 twips, before it is centred.
    if (load == MainLoad::AfterChange) setFixedSize(Px(9650), Px(7400));
    PlaceCentred(*this);
    show();
    // Takes away the minimized state alone and keeps the others, so a reload brings the window
    // back on screen.
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void frmMainMenu::closeStartupWindow() {
    if (MainData(rs_).BusyStartWindow) {
        MainData(rs_).BusyStartWindow->unload();
        // Cleared here as well, whatever unload does with the pointer, so that later loads do not
        // use a start-up window that is gone.
        MainData(rs_).BusyStartWindow = nullptr;
    }
}

// The password window; a failed sign-in closes the main window (the program has ended).
bool frmMainMenu::signIn() {
    if (frmPassWord::run(rs_, this)) return true;
    // Lets closeEvent accept at once, without asking the user about leaving.
    closing_ = true;
    close();
    return false;
}

// "&Refresh": the background picture shown, then ages, enrolment counts and tuition of the
// active location recomputed. Files that could not be written are said once; a record file
// marked read-only ends the program (its attributes are repaired at the next start).
void frmMainMenu::mnuRefresh_Click() {
    Image1->show();
    runRefresh(true);
}

bool frmMainMenu::runRefresh(bool showBusy) {
    WriteFailures failures;
    RecalculateAgesAndTuition(rs_, showBusy, &failures);
    // True from ReportWriteFailures means the program cannot go on. The false result here tells
    // Form_Load and closeChoiceList to stop.
    if (!ReportWriteFailures(rs_, failures)) return true;
    endProgram();
    return false;
}

void frmMainMenu::EnableMainMenus() {
    // PanelMode must be set before the call, as it is the only thing read to decide.
    const bool on = Records(rs_).PanelMode != 0;
    for (const char* name : {"mnuFile", "mnuGoTo"}) {
        QAction* a = action(name);
        if (!a) continue;
        // The menus are switched together with their items, since a disabled item's shortcut does
        // not work either; greying the menu title is only half of it.
        a->setEnabled(on);
        if (QMenu* m = a->menu()) m->setEnabled(on);
    }
    // Turning on restores the state recorded at building: an item without an opener was recorded
    // as off and stays off.
    for (const auto& [item, enabled] : fileAndGoToItems_) item->setEnabled(on && enabled);
    // The buttons are GoTo commands too; those whose window is not built stay off.
    for (int i = 0; i < 9; ++i)
        Command1[static_cast<std::size_t>(i)]->setEnabled(on && MainData(rs_).MenuOpeners.find(MainButtonItems[i]));
}

void frmMainMenu::openChoiceList(QListWidget* list, const std::vector<std::string>& items, int heightTwips,
                                 int widthTwips) {
    // Closes File, GoTo and the button bar until closeChoiceList sets the mode back to 1, so no
    // other window can be opened from them during the choice.
    Records(rs_).PanelMode = 0;
    EnableMainMenus();
    list->clear();
    // at the client area's top left, over the name and the picture
    list->setGeometry(Px(15), Px(660), Px(widthTwips), Px(heightTwips));
    for (const auto& i : items) list->addItem(qs(i));
    list->raise();
    list->show();
    list->setCurrentRow(0);
    // The list needs the focus for Return or Enter to reach eventFilter, which takes the current
    // row; the first row is chosen beforehand.
    list->setFocus();
}

void frmMainMenu::closeChoiceList(QListWidget* list, bool refresh) {
    list->clear();
    list->hide();
    unsetCursor();
    // The mode goes back before the refresh starts, so menus and buttons return even when the
    // choice was refused.
    Records(rs_).PanelMode = 1;
    EnableMainMenus();
    if (!refresh) return;
    // False means the program has ended, and the steps after it are left out.
    if (!runRefresh(true)) return;
    Records(rs_).DuplicateNamesChecked = false;
    // The refresh ran with the busy window; closing it is an optional hook, so it is checked
    // first.
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
}

// The numbers are height and then width: the years get a narrow list 2500 twips high and 1215
// wide, the locations a low one of 1380 by 5135.
void frmMainMenu::mnuChangeActiveYear_Click() { openChoiceList(lstYears, YearChoices(rs_), 2500, 1215); }

// The practice year's refusal is the item's guard (it has one location).
void frmMainMenu::mnuChangeActiveStudio_Click() { openChoiceList(lstStudios, LocationChoices(rs_), 1380, 5135); }

namespace {

// Gathers the window work that a switch of year or location has to call back, so the switching
// code needs no window classes.
SwitchWindows WindowsOfSwitch(RunState& rs, frmMainMenu* main) {
    SwitchWindows w;
    w.unloadRecordWindows = MainData(rs).UnloadRecordWindows;
    w.loadStudentWindow = MainData(rs).LoadStudentWindow;
    w.loadFamilyWindow = MainData(rs).LoadFamilyWindow;
    // Passes on Form_Load's result, so the switch learns when the reload ended the program. The
    // window must live until the switch returns.
    w.reloadMainWindow = [main](RunState&) { return main->Form_Load(MainLoad::AfterChange); };
    return w;
}

}  // namespace

void frmMainMenu::lstYears_Choose(const std::string& item) {
    const SwitchOutcome done = SwitchToYear(rs_, item, WindowsOfSwitch(rs_, this));
    // The list is not closed in this case: the refresh in closeChoiceList must not run once the
    // program is ending.
    if (done == SwitchOutcome::Ended) {
        endProgram();
        return;
    }
    // "Abort" refreshes the active location too; a refused choice changed nothing.
    closeChoiceList(lstYears, done != SwitchOutcome::Refused);
}

void frmMainMenu::lstStudios_Choose(const std::string& item) {
    const SwitchOutcome done = SwitchToLocation(rs_, item, WindowsOfSwitch(rs_, this));
    if (done == SwitchOutcome::Ended) {
        endProgram();
        return;
    }
    // Stricter than for years: only a completed switch refreshes, any other outcome just closes
    // the list.
    closeChoiceList(lstStudios, done == SwitchOutcome::Switched);
}

void frmMainMenu::ExplodeForm(int numSteps, int /*stepDuration*/) {
    // A minimized or maximized window is not resized by hand, so the animation is left out.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    if (numSteps < 1) numSteps = 1;
    PlaceCentred(*this);
    // Taken before the size limits are lifted; it is both the goal of the growth and the size
    // fixed again at the end.
    const QRect full = geometry();
    const QPoint mid = full.center();
    // the window grows to its fixed size
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (int i = 1; i <= numSteps; ++i) {
        // Multiplied before dividing, since i / numSteps alone would be 0 until the last step: for
        // a width of 640, step 5 of 20 gives 160. At least 1 pixel is kept.
        const int w = std::max(1, full.width() * i / numSteps);
        const int h = std::max(1, full.height() * i / numSteps);
        // The window itself, a step larger each time, about its middle.
        setGeometry(mid.x() - w / 2, mid.y() - h / 2, w, h);
        show();
        repaint();
        // Twenty steps with 0.009 seconds each make pauses of 0.18 seconds in all, besides the
        // painting.
        rs_.pf.clock.pause(0.009);
    }
    // Fixes the size again, as the user could otherwise resize the window after the animation.
    setFixedSize(full.size());
    setGeometry(full);
}

void frmMainMenu::Timer1_Timer() {
    const DateTime now = rs_.pf.clock.now();
    lblDateTime->setText(qs(DateTimeCaption(now)));
    // The function passed in runs when CheckAlarm finds the alarm due, and changes the label only:
    // the underline goes and the caption says it has fired.
    CheckAlarm(rs_, now, [this] {
        QFont f = lblAlarmSet->font();
        f.setUnderline(false);
        lblAlarmSet->setFont(f);
        lblAlarmSet->setText(AlarmFiredCaption);
    });
}

void frmMainMenu::setAlarmLabel() {
    QFont f = lblAlarmSet->font();
    // The label is drawn wholly from the stored time, so it can be called at any moment: bold,
    // underlined and bright green with an alarm set, plain and dark without one.
    if (MainData(rs_).AlarmTime) {
        f.setBold(true);
        f.setUnderline(true);
        lblAlarmSet->setStyleSheet("color: #008000;");
        lblAlarmSet->setText(qs(AlarmSetCaption(*MainData(rs_).AlarmTime)));
    } else {
        f.setBold(false);
        f.setUnderline(false);
        lblAlarmSet->setStyleSheet("color: #004000;");
        lblAlarmSet->setText(AlarmOffCaption);
    }
    lblAlarmSet->setFont(f);
}

void frmMainMenu::mnuAlarmClock_Click() {
    AskAlarmTime(rs_);
    // Refreshed whatever the answer was, because the label simply follows the stored time.
    setAlarmLabel();
}

void frmMainMenu::mnuCalculator_Click() {
    if (const auto& open = OtherWindows(rs_).OpenCalculator) open(rs_, this);
}

void frmMainMenu::mnuReminder_Click() {
    const auto& open = OtherWindows(rs_).OpenReminders;
    // Checked before the disabling: without a reminder window nothing would ever enable this
    // window again.
    if (!open) return;
    setEnabled(false);
    open(rs_);
}

void frmMainMenu::mnuAbout_Click() {
    // The About window enables this one again when it closes.
    setEnabled(false);
    frmAbout::open(rs_);
}

void frmMainMenu::mnuIncomeDate_Click() {
    // Tells the date window that the main window asked.
    rs_.DateCaller = "M";
    setEnabled(false);
    frmSelectDate::open(rs_);
}

void frmMainMenu::mnu0000Help_Click() { ShowPracticeYearExplanation(rs_); }

void frmMainMenu::lblDateTime_Click() {
    ChangeSystemDateTime(rs_);
    // Read from the clock again, so a changed time shows at once and not at the next timer tick.
    lblDateTime->setText(qs(DateTimeCaption(rs_.pf.clock.now())));
}

void frmMainMenu::mnuPrinterSetup_Click() {
    QString device = QPrinterInfo::defaultPrinterName();
    if (device.isEmpty()) {   // no system printer: printouts are PDFs, nothing to set up
        ShowPrintoutsGoToPdf(rs_);
        return;
    }
    const std::string name = cp(device);
    if (!AskPrinterSetup(rs_, name)) return;
    rs_.ui().setBusy(true);
    // The stored printer settings are brought up first, since the dialog below is filled from rs_:
    // at least one copy, and orientation 2 for landscape, anything else portrait.
    InitPrinter(rs_);
    rs_.ui().setBusy(false);
    QPrinter printer;
    printer.setCopyCount(std::max(1, rs_.PrinterCopies));
    printer.setPageOrientation(rs_.PrinterOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    PrinterSetupDialog dlg(&printer, this);
    rs_.ui().runModal(dlg);
    // After a cancelled dialog neither the printer nor the stored settings are changed.
    if (dlg.result() != QDialog::Accepted) return;
    rs_.pf.printer.setCopies(printer.copyCount());
    rs_.pf.printer.setOrientation(printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1);
    rs_.pf.printer.setPaperBin(rs_.PrinterPaperBin);
    // Read back from the printer instead of from the dialog, so the program keeps the values the
    // printer reports after the change.
    rs_.PrinterCopies = rs_.pf.printer.copies();
    rs_.PrinterOrientation = rs_.pf.printer.orientation();
    rs_.PrinterPaperBin = rs_.pf.printer.paperBin();
}

void frmMainMenu::endProgram() {
    // Set before close(), so that closeEvent accepts without asking; the program's own ending
    // steps run while the window still exists.
    closing_ = true;
    EndProgram(rs_);
    close();
}

void frmMainMenu::ExitProgram() {
    // The qualified name calls the free function, which decides whether to leave; without it this
    // method would call itself.
    if (quill::ExitProgram(rs_, rs_.pf.clock.today())) endProgram();
}

void frmMainMenu::closeEvent(QCloseEvent* e) {
    // The decision to close was made elsewhere, so neither the question nor EndProgram is
    // repeated.
    if (closing_) {
        e->accept();
        return;
    }
    // The close box asks first. Refusing ignores the event, and the window stays open with nothing
    // changed.
    if (CloseBoxExit(rs_, rs_.pf.clock.today())) {
        closing_ = true;
        EndProgram(rs_);
        e->accept();
    } else {
        e->ignore();
    }
}

void frmMainMenu::mousePressEvent(QMouseEvent* e) {
    rs_.ui().beep();
    unsetCursor();
    QMainWindow::mousePressEvent(e);
}

bool frmMainMenu::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        if (watched == centralWidget()) {
            rs_.ui().beep();
            unsetCursor();
            // Used up here; passed on, the press could travel to the main window, whose
            // mousePressEvent would beep again.
            return true;
        }
        if (watched == lblTN || watched == Label1) {
            ShowPracticeYearExplanation(rs_);
            return true;
        }
        if (watched == lblDateTime) {
            lblDateTime_Click();
            return true;
        }
        if (watched == lblAccessLevel) {
            ShowAccessLevelInfo(rs_);
            return true;
        }
        if (watched == lblCreditCardAccess) {
            ShowCardAccessInfo(rs_);
            return true;
        }
        if (watched == lblAlarmSet) {
            unsetCursor();
            mnuAlarmClock_Click();
            return true;
        }
        if (watched == lblClickHere) {
            // Taken out first, because hideBadCards empties afterList_. It runs last, after the
            // list is away and the picture is back, and may itself show a new list.
            auto goOn = std::move(afterList_);
            hideBadCards();
            Image1->show();
            if (goOn) goOn();
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        // The second press of a double click arrives as this event. The first press has already
        // run the label's action, so this one is swallowed.
        if (watched == lblTN || watched == lblDateTime || watched == lblCreditCardAccess || watched == Label1) {
            unsetCursor();
            return true;
        }
    } else if ((watched == lstYears || watched == lstStudios) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        auto* list = static_cast<QListWidget*>(watched);
        // Does the same as a double click on the row. With no current row, as in an empty list,
        // the key goes on to the base class.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentItem()) {
            const std::string item = cp(list->currentItem()->text());
            if (list == lstYears) lstYears_Choose(item);
            else lstStudios_Choose(item);
            return true;
        }
    } else if (watched == lstBadCards) {
        // Any key closes this list, and a waiting continuation is dropped with it.
        if (e->type() == QEvent::KeyPress) {
            lstBadCards->clear();
            hideBadCards();
            Image1->show();
            return true;
        }
        if (e->type() == QEvent::FocusOut) Image1->show();
    }
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace quill
