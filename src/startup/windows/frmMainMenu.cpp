#include "startup/windows/frmMainMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "core/HelpTopics.h"
#include "startup/MainMenu.h"
#include "startup/PrinterSetup.h"
#include "core/Printing.h"
#include "startup/Reminders.h"
#include "core/RunState.h"
#include "startup/StartupWindow.h"
#include "startup/windows/frmAbout.h"
#include "startup/windows/frmCalc.h"
#include "startup/windows/frmMainMenuEntries.h"
#include "startup/windows/frmPassWord.h"
#include "startup/windows/frmReminder.h"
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
    buildControls();
    buildMenus();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &frmMainMenu::Timer1_Timer);
    Timer1->start();

    rs_.ShowMainBackground = [this] { Image1->show(); };
    MainData(rs_).HideMainBackground = [this] { Image1->hide(); };
    rs_.Windows.add("frmMainMenu", OpenWindowHooks{[this] { reEnable(); }, {}});
}

frmMainMenu::~frmMainMenu() {
    rs_.Windows.remove("frmMainMenu");
    rs_.ShowMainBackground = nullptr;
    MainData(rs_).HideMainBackground = nullptr;
}

void frmMainMenu::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("frmMainMenuClient");
    setCentralWidget(central);
    SetBackground(*central, QColor("#B2D28C"));
    central->installEventFilter(this);
    // client area 9645 x 6735 twips
    const int W = Px(9645);

    auto label = [&](const char* name, QRect r, const char* tip) {
        auto* l = new QLabel(central);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        if (tip) l->setToolTip(tip);
        l->installEventFilter(this);
        return l;
    };

    lblTN = label("lblTN", QRect(8, 4, W - 16, 28),
                  " The Name of Your Studio & The Current Academic Year (If The Year Is 0000-00 Then You Are In "
                  "The Practice Year) ");
    QFont tf("Times New Roman");
    tf.setPointSize(15);
    tf.setBold(true);
    lblTN->setFont(tf);
    lblTN->setStyleSheet("color: #004000;");
    lblDateTime = label("lblDateTime", QRect(8, 34, W - 16, 20),
                        " Today's Date & Time - If Not Correct, Then Click Here To Set The Correct Date & Time ");
    QFont df("Arial");
    df.setPointSize(10);
    df.setBold(true);
    lblDateTime->setFont(df);

    const QRect pic(16, 60, W - 32, 250);
    Image1 = label("Image1", pic, nullptr);
    Image1->setPixmap(BackgroundPicture(pic.size()));

    auto list = [&](const char* name) {
        auto* l = new QListWidget(central);
        l->setObjectName(name);
        l->setGeometry(pic);
        l->hide();
        return l;
    };
    lstYears = list("lstYears");
    lstStudios = list("lstStudios");
    lstBadCards = list("lstBadCards");
    lst1 = list("lst1");
    lstPrint = list("lstPrint");
    lstBadCards->installEventFilter(this);
    connect(lstBadCards, &QListWidget::itemDoubleClicked, this, [this] {
        lstBadCards->setToolTip({});
        lstBadCards->clear();
        hideBadCards();
        Image1->show();
    });

    lblClickHere = label("lblClickHere", QRect(16, 312, W - 32, 18), nullptr);
    lblClickHere->setText("After viewing the list click HERE.");
    lblClickHere->setStyleSheet("color: #C00000; font-weight: bold;");
    lblClickHere->hide();

    static const char* captions[9] = {"Classes", "SRD", "FRD", "AR", "Ledgers", "Posting", "Attendance", "Lists", "Recital"};
    static const char* tips[9] = {" Ctrl+C ",
                                  " F5 ",
                                  " F6 ",
                                  " Accounts Receivable - Ctrl+A ",
                                  " Audits And Ledgers - Ctrl+L ",
                                  " Posting & Income Categories - Ctrl+P ",
                                  " Ctrl+N ",
                                  " Ctrl+T ",
                                  " Ctrl+R "};
    const int bw = 69, gap = 2, x0 = (W - (9 * bw + 8 * gap)) / 2;
    for (int i = 0; i < 9; ++i) {
        auto* b = new QPushButton(captions[i], central);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setToolTip(tips[i]);
        b->setGeometry(x0 + i * (bw + gap), 336, bw, 30);
        b->setAutoDefault(false);
        b->setStyleSheet("QPushButton { background: #EBE4B3; padding: 1px; font-size: 8pt; }");
        const std::string control = MainButtonItems[i];
        connect(b, &QPushButton::clicked, this, [this, control] { openEntry(control); });
        Command1[i] = b;
    }

    lblAccessLevel = label("lblAccessLevel", QRect(8, 376, 190, 22), " Click For Access Level Information ");
    lblCreditCardAccess = label("lblCreditCardAccess", QRect(204, 376, 196, 22), " Click For Access Level Information ");
    lblAlarmSet = label("lblAlarmSet", QRect(406, 376, W - 414, 22), " Click to Set the Alarm ");
    for (QLabel* l : {lblAccessLevel, lblCreditCardAccess, lblAlarmSet}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    Label1 = label("Label1", QRect(8, 404, W - 16, 18), nullptr);
    setAlarmLabel();

    // designed size: the client area plus the menu bar
    resize(W, Px(6735) + menuBar()->sizeHint().height());
}

QAction* frmMainMenu::item(QMenu* menu, const char* caption, const char* name, const QKeySequence& keys) {
    QAction* a = menu ? menu->addAction(QString::fromUtf8(caption)) : menuBar()->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    actions_[name] = a;
    if (const MainMenuEntry* e = FindMainMenuEntry(name)) {
        if (!e->open) {
            a->setEnabled(false);
            a->setToolTip(qs(NotBuiltToolTip(*e)));
        }
        const std::string control = name;
        connect(a, &QAction::triggered, this, [this, control] { openEntry(control); });
    }
    return a;
}

QAction* frmMainMenu::help(QMenu* menu, const char* caption, const char* name, int first, int last, const char* title) {
    QAction* a = item(menu, caption, name);
    const std::string t = title;
    connect(a, &QAction::triggered, this, [this, first, last, t] { ShowHelpTopic(rs_, first, last, t); });
    return a;
}

void frmMainMenu::buildMenus() {
    QMenuBar* bar = menuBar();
    // A menu on the bar, or a submenu of `parent`.
    auto menu = [&](const char* caption, const char* name, QMenu* parent = nullptr) {
        QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        m->setToolTipsVisible(true);
        actions_[name] = m->menuAction();
        return m;
    };

    // File
    QMenu* f = menu("&File", "mnuFile");
    connect(f, &QMenu::aboutToShow, this, [this] {
        lstYears->clear();
        lstYears->hide();
        hideBadCards();
    });
    item(f, "&BackUp && Restore", "mnuBackUp");
    help(f, " ^Help", "mnuBackUpHelp", 1902, 1980, "BackUp and Restore");
    f->addSeparator();
    item(f, "Change Acti&ve Location", "mnuChangeActiveStudio", QKeySequence("Ctrl+V"));
    item(f, "Change Active &Year", "mnuChangeActiveYear", QKeySequence("Ctrl+Y"));
    f->addSeparator();
    item(f, "&Add A New Location", "mnuAdANewStudio");
    item(f, "Re&name A Location", "mnuRenameStudio");
    f->addSeparator();
    item(f, "&New Year Options", "mnuNewYearOptions");
    f->addSeparator();
    item(f, "Delete A Year", "mnuDeleteYear");
    item(f, "Rename A Year", "mnuRenameAYear");
    f->addSeparator();
    connect(item(f, "&Minimize", "mnuMinimize"), &QAction::triggered, this, &QWidget::showMinimized);
    connect(item(f, "&Printer Setup", "mnuPrinterSetup"), &QAction::triggered, this, &frmMainMenu::mnuPrinterSetup_Click);
    item(f, "&Refresh", "mnuRefresh", QKeySequence("Shift+F5"));
    f->addSeparator();
    connect(item(f, "E&xit", "mnuExit2"), &QAction::triggered, this, &frmMainMenu::ExitProgram);
    f->addSeparator();
    help(f, "&File Menu Help", "mnuFileMenuHelp", 1, 29, "Main Window File Menu");
    item(f, "Main Window &Help", "mnuHelpHelp", QKeySequence("F1"));   // no action
    f->addSeparator();
    item(f, "Change Data File Path", "mnuChangeDataFilePath");
    item(f, "Update Files in Installation Folder", "mnuUpdateFilesInInstalledFilePath");
    f->addSeparator();
    connect(item(f, "About &Quillastep", "mnuHelpAbout"), &QAction::triggered, this, &frmMainMenu::mnuAbout_Click);

    // Configuration
    QAction* config = item(nullptr, "&Configuration", "mnuConfig");
    connect(config, &QAction::triggered, this, [this] { hideBadCards(); });

    // E-Mail Operations
    QMenu* em = menu("&E-Mail Operations", "mnuEMailOperations");
    connect(em, &QMenu::aboutToShow, this, [this] {
        lstBadCards->clear();
        hideBadCards();
    });
    item(em, "&All Students", "mnuEMailAllStudents");
    help(em, " ^Help", "mnuEMailAllStudentsHelp", 2256, 2281, "E-Mail All Students");
    item(em, "All Students with a Common &Code", "mnuEMailCommonCode");
    help(em, " ^Help", "mnuEMailCommonCodeHelp", 2241, 2247, "E-Mail All Students with A Common Code");
    em->addSeparator();
    item(em, "All Students in &One Specified Class", "mnuEMailOneClass");
    help(em, " ^Help", "mnuEMailOneClassHelp", 2308, 2332, "E-Mail Students in A Class");
    item(em, "All Students in &Several Specified Classes", "mnuEMailSeveralClasses");
    help(em, " ^Help", "mnuEMailSeveralClassesHelp", 3300, 3314, "Bulk E-Mail to Multiple Classes");
    em->addSeparator();
    QMenu* del = menu("&Delete E-Mails", "mnuDeleteEMails", em);
    item(del, "Delete &Bulk Sent E-Mails", "mnuDeleteBulkEMails");
    item(del, "Delete &Individual Sent E-Mails", "mnuDeleteIndividualEMails");
    item(del, "&Empty imap.log File", "mnuEmptyImapLog");
    em->addSeparator();
    item(em, "&Receive E-Mail", "mnuReceiveEMail", QKeySequence("Ctrl+E"));
    help(em, " ^ Help", "mnuReceiveEMailHelp", 2808, 2889, "Receive, Display, Delete & Reply to E-Mail");
    em->addSeparator();
    item(em, "&Other E-Mail Operations", "mnuOtherEMailOperations");

    // GoTo
    QMenu* g = menu("&GoTo", "mnuGoTo");
    connect(g, &QMenu::aboutToShow, this, &frmMainMenu::hideBadCards);
    item(g, "&Student Record Display", "mnuSRD", QKeySequence("F5"));
    item(g, "&Family Record Display", "mnuFRD", QKeySequence("F6"));
    g->addSeparator();
    item(g, "Import Data &1", "mnuImportData");
    help(g, " ^Help", "mnuImportDataHelp", 2747, 2800, "Import Data 1 Into Quillastep");
    item(g, "Import Data &2", "mnuImportData2");
    help(g, " ^Help", "mnuImportData2Help", 3223, 3278, "Import Data 2 Into Quillastep");
    g->addSeparator();
    connect(item(g, "Alarm Cloc&k", "mnuAlarmClock", QKeySequence("Ctrl+K")), &QAction::triggered, this,
            &frmMainMenu::mnuAlarmClock_Click);
    item(g, "Apport&ion", "mnuApportion", QKeySequence("Ctrl+I"));
    connect(item(g, "Calc&ulator", "mnuCalculator", QKeySequence("Ctrl+U")), &QAction::triggered, this,
            &frmMainMenu::mnuCalculator_Click);
    item(g, "&Codes", "mnuCodes");
    item(g, "&Global Tuition Change", "mnuGlobalTuitionChange");
    item(g, "La&bels", "mnuLabels", QKeySequence("Ctrl+B"));
    connect(item(g, "&Reminder", "mnuReminder"), &QAction::triggered, this, &frmMainMenu::mnuReminder_Click);
    item(g, "&Query", "mnuQuery", QKeySequence("Ctrl+Q"));
    item(g, "Set Registration Numbers", "mnuSetRegistrationNumbers");
    g->addSeparator();
    item(g, "   &Classes", "mnuClasses", QKeySequence("Ctrl+C"));
    item(g, "   &AR (Accounts Receivable)", "mnuAR", QKeySequence("Ctrl+A"));
    item(g, "   &Ledgers", "mnuLedgers", QKeySequence("Ctrl+L"));
    item(g, "   Income Categories/&Posting", "mnuPosting", QKeySequence("Ctrl+P"));
    item(g, "   Atte&ndance", "mnuAttendance", QKeySequence("Ctrl+N"));
    item(g, "   Lis&ts", "mnuLists", QKeySequence("Ctrl+T"));
    item(g, "   &Recital", "mnuRecital", QKeySequence("Ctrl+R"));

    // Income
    QMenu* inc = menu("&Income", "mnuIncome");
    connect(inc, &QMenu::aboutToShow, this, &frmMainMenu::hideBadCards);
    QMenu* cc = menu("&1 Automatic Credit Card Payment", "mnuGlobalCreditCardPayments", inc);
    item(cc, "&1 Check Expiration Dates", "mnuCheckExpirationDates");
    help(cc, " ^Help", "mnuCheckExpirationDatesHelp", 1845, 1850, "Checking Credit Card Expiration Dates");
    cc->addSeparator();
    item(cc, "&2 Post Global Credit Card Payments", "mnuPostGlobalCreditCards");
    item(cc, "Print A Daily CC Transaction Report", "mnuPrintDailyCCReport");   // does nothing
    help(cc, " ^Help", "mnuPostGlobalCreditCardsHelp", 2116, 2134, "Post Automatic Credit Card Payments");
    cc->addSeparator();
    item(cc, "&3 Display Automatic Credit Card Payment List", "mnuDisplayACCPL");
    item(cc, "&4 Print Automatic Credit Card Payment List", "mnuPrintACCPL");
    item(cc, "&5 Remove All Students && Families from ACCPL", "mnuRemoveAllFromACCPL");
    cc->addSeparator();
    item(cc, "&6 List All Credit Card Clients", "mnuListCreditCardClients");
    help(cc, " ^Help", "mnuListCreditCardClientsHelp", 1829, 1844, "About Global Credit Card Payments");
    cc->addSeparator();
    item(cc, "&7 Go Back to Most Recent Restore Point", "mnuRestorePoint");
    help(inc, " ^Help", "mnuHelpGeneralPostCreditCardPayments", 2891, 2919, "Overview of Global Credit Card Payments");
    inc->addSeparator();
    item(inc, "&2 EFT Operations", "mnuEFToperations", QKeySequence("Ctrl+F3"));
    help(inc, " ^Help", "mnuEFTHelp", 2601, 2617, "Electronic Finds Transfer Operations (EFT)");
    inc->addSeparator();
    item(inc, "&3 Global Adjustment", "mnuGlobalAdjustment");
    inc->addSeparator();
    connect(item(inc, "&3 Income Date", "mnuIncomeDate", QKeySequence("Ctrl+D")), &QAction::triggered, this,
            &frmMainMenu::mnuIncomeDate_Click);
    inc->addSeparator();
    item(inc, "&4 Non-Student Income", "mnuNonStudent");
    inc->addSeparator();
    item(inc, "&5 Calendar Year Receipts", "mnuCalendarYearReceipts");

    // Exit
    connect(item(nullptr, "E&xit", "mnuExit1"), &QAction::triggered, this, [this] {
        hideBadCards();
        ExitProgram();
    });

    // Help
    QMenu* h = menu("&Help", "mnuHelp");
    QAction* mw = item(h, "Main Window &Help", "mnuHelpMainWindow");
    connect(mw, &QAction::triggered, this, [this] {
        hideBadCards();
        ShowHelpTopic(rs_, 30, 49, "About the Quillastep Main Window");
    });
    connect(item(h, "&About Quillastep", "mnuAboutQuillastep"), &QAction::triggered, this, &frmMainMenu::mnuAbout_Click);

    connect(item(nullptr, "   &0000-00 Help", "mnu0000Help"), &QAction::triggered, this,
            [this] { ShowPracticeYearExplanation(rs_); });

    // the button bar follows its menu items
    for (int i = 0; i < 9; ++i) {
        const MainMenuEntry* e = FindMainMenuEntry(MainButtonItems[i]);
        if (e && !e->open) {
            Command1[i]->setEnabled(false);
            Command1[i]->setToolTip(qs(NotBuiltToolTip(*e)));
        }
    }
}

QAction* frmMainMenu::action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void frmMainMenu::hideBadCards() {
    lstBadCards->hide();
    lblClickHere->hide();
}

void frmMainMenu::openEntry(const std::string& control) {
    const MainMenuEntry* e = FindMainMenuEntry(control);
    if (!e) return;
    if (e->guard && !e->guard(rs_)) return;
    if (!e->open) return;   // not built yet (its item is disabled)
    switch (e->style) {
    case MainEntryStyle::OpensWindow:
        rs_.CallerKind = "M";
        setEnabled(false);
        break;
    case MainEntryStyle::OpensWindowNoCode:
        setEnabled(false);
        break;
    case MainEntryStyle::HidesMain:
        rs_.CallerKind = "M";
        for (auto* b : Command1) b->hide();
        setEnabled(false);
        hide();
        break;
    case MainEntryStyle::Command:
        break;
    }
    e->open(rs_, this);
}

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

bool frmMainMenu::Form_Load() {
    const bool reload = rs_.HandOverNumber == 1000;
    const DateTime now = rs_.pf.clock.now();
    MainData(rs_).LoadDateText = FormatDate(now, "mm-dd-yy");

    setWindowTitle(qs(MainWindowCaption(rs_)));
    if (QAction* a = action("mnu0000Help")) a->setEnabled(IsPracticeYear(rs_));
    lblDateTime->setText(qs(DateTimeCaption(now)));
    lblTN->setText(qs(rs_.SchoolName));

    if (reload) resize(Px(9650), Px(7400));
    PlaceCentred(*this);
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);

    // The classes of temporarily deleted students are cleared before the enrolment counts are
    // taken (the animation's refresh), so counts and tuition are right in this run.
    StudentTidyResult tidy = ClearClassesOfTemporarilyDeleted(rs_);

    if (!MainData(rs_).MainWindowOpened) {
        ExplodeForm(20, 2);
        MainData(rs_).MainWindowOpened = true;
        if (MainData(rs_).BusyStartWindow) {
            MainData(rs_).BusyStartWindow->unload();
            MainData(rs_).BusyStartWindow = nullptr;
        }
    } else if (tidy.cleared > 0) {
        const MainMenuEntry* refresh = FindMainMenuEntry("mnuRefresh");
        if (refresh && refresh->open) refresh->open(rs_, this);
    }

    if (!reload) {
        if (!frmPassWord::run(rs_, this)) {
            closing_ = true;
            close();
            return false;
        }
    }
    rs_.HandOverNumber = 999;
    ShowAccessLabels();

    rs_.HandOverNumber = 750;
    FinishMainLoad(rs_, now, tidy);   // the month's count of active students, "LastNums.DAT"
    return true;
}

void frmMainMenu::ExplodeForm(int numSteps, int /*stepDuration*/) {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    if (numSteps < 1) numSteps = 1;
    PlaceCentred(*this);
    const QRect full = geometry();
    const QPoint mid = full.center();
    for (int i = 1; i <= numSteps; ++i) {
        const int w = std::max(1, full.width() * i / numSteps);
        const int h = std::max(1, full.height() * i / numSteps);
        setGeometry(mid.x() - w / 2, mid.y() - h / 2, w, h);
        show();
        repaint();
        rs_.pf.clock.pause(0.009);
    }
    setGeometry(full);
    const MainMenuEntry* refresh = FindMainMenuEntry("mnuRefresh");
    if (refresh && refresh->open) refresh->open(rs_, this);
}

void frmMainMenu::Timer1_Timer() {
    const DateTime now = rs_.pf.clock.now();
    lblDateTime->setText(qs(DateTimeCaption(now)));
    CheckAlarm(rs_, now, [this] {
        QFont f = lblAlarmSet->font();
        f.setUnderline(false);
        lblAlarmSet->setFont(f);
        lblAlarmSet->setText(AlarmFiredCaption);
    });
}

void frmMainMenu::setAlarmLabel() {
    QFont f = lblAlarmSet->font();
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
    setAlarmLabel();
}

void frmMainMenu::mnuCalculator_Click() { frmCalc::run(rs_, this); }

void frmMainMenu::mnuReminder_Click() {
    setEnabled(false);
    frmReminder::open(rs_);
}

void frmMainMenu::mnuAbout_Click() {
    setEnabled(false);
    frmAbout::open(rs_);
}

void frmMainMenu::mnuIncomeDate_Click() {
    rs_.DateCaller = "M";
    setEnabled(false);
    frmSelectDate::open(rs_);
}

void frmMainMenu::lblDateTime_Click() {
    ChangeSystemDateTime(rs_);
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
    InitPrinter(rs_);
    rs_.ui().setBusy(false);
    QPrinter printer;
    printer.setCopyCount(std::max(1, rs_.PrinterCopies));
    printer.setPageOrientation(rs_.PrinterOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    PrinterSetupDialog dlg(&printer, this);
    rs_.ui().runModal(dlg);
    if (dlg.result() != QDialog::Accepted) return;
    rs_.pf.printer.setCopies(printer.copyCount());
    rs_.pf.printer.setOrientation(printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1);
    rs_.pf.printer.setPaperBin(rs_.PrinterPaperBin);
    rs_.PrinterCopies = rs_.pf.printer.copies();
    rs_.PrinterOrientation = rs_.pf.printer.orientation();
    rs_.PrinterPaperBin = rs_.pf.printer.paperBin();
}

void frmMainMenu::endProgram() {
    closing_ = true;
    EndProgram(rs_);
    close();
}

void frmMainMenu::ExitProgram() {
    if (quill::ExitProgram(rs_, rs_.pf.clock.today())) endProgram();
}

void frmMainMenu::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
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
            hideBadCards();
            Image1->show();
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == lblTN || watched == lblDateTime || watched == lblCreditCardAccess || watched == Label1) {
            unsetCursor();
            return true;
        }
    } else if (watched == lstBadCards) {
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
