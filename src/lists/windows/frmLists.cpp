/*
 * Shows the student grid, the class pick list, rosters and the code list in one window, and starts
 * the jobs that print, copy or save them. A menu item usually stores what is wanted in ListMode
 * and HandOverCode, then shows the grid, the code frame or the pick list; a later Ok, double-click
 * or click on Label1 reads them to decide what to do. The grid path runs from fillGrid through
 * CollectGrid and showGrid to GridFilled. Leaving ends in leave, which uses CallerKind to choose
 * the window to enable again.
 */
#include "lists/windows/frmLists.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "books/ClassRecord.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmFonts.h"
#include "core/windows/frmNudge.h"
#include "lists/Rosters.h"
#include "lists/windows/frmCards.h"
#include "platform/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "records/AccountDisplay.h"
#include "records/AccountNotes.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "years/RecordAnalysis.h"

namespace quill {

namespace {
QString Q(const std::string& s) { return qs(s); }
// Grid rows, pick lines and codes go back to the list code as Windows-1252 text, so text read from
// a widget passes through here first.
std::string S(const QString& s) { return Utf8ToCp1252(s.toStdString()); }
}  // namespace

frmLists::frmLists(RunState& rs) : QMainWindow(nullptr, Qt::Window), rs_(rs) {
    setObjectName("frmLists");
    build();
    buildMenus();
    RegisterWindow(rs_.Windows, "frmLists", *this);
}

frmLists::~frmLists() { rs_.Windows.remove("frmLists"); }

// Everything starts hidden except the Esc button and whatever buildLabelFrames adds; load then
// shows the grid. The lists share the same area, so code that shows one must hide or raise the
// others as needed.
void frmLists::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmListsClient");
    setCentralWidget(client);
    setFixedSize(Px(9650), Px(7400));

    using K = ControlKind;
    // Controls that name a frame are placed inside it, and frames can be nested: optAnd sits in
    // Frame5, which sits in Frame4. Hiding Frame4 therefore hides the whole code entry at once.
    static const ControlRow rows[] = {
        {K::Tree, "ListViewStudents", 2000, 95, 5400, 6200, "",
         " Click A Column Header To Change The Sort | Double-click A Name To Go To That SRD "},
        {K::List, "lst1", 2575, 485, 4300, 5600, "", " To Print Only ONE Class, Double-click The Class "},
        // Placed at run time: each list that fills them gives its own place and size.
        {K::List, "lst2", 0, 0, 0, 0},
        {K::List, "lst3", 0, 0, 0, 0},
        {K::List, "lst5", 0, 0, 0, 0},
        {K::List, "lst4", 0, 0, 0, 0},
        // The code frame, right of where the code list shows, so that both are seen while codes are entered.
        {K::Frame, "Frame4", 3200, 95, 4700, 3300, " < Master List by Code > "},
        {K::Label, "Label3", 120, 300, 2500, 1200,
         " Select AND or OR; enter up to 4     codes.  Enter only a lower case          (t) for a list of "
         "temporarily                   deleted students.",
         "", 0, 0, "Frame4"},
        {K::Label, "lblCode1", 2800, 300, 700, 300, "Code 1", "", 0, 0, "Frame4"},
        {K::TextBox, "txtCodes(0)", 3550, 280, 900, 330, "", "", 0, 0, "Frame4"},
        {K::Label, "lblCode2", 2800, 720, 700, 300, "Code 2", "", 0, 0, "Frame4"},
        {K::TextBox, "txtCodes(1)", 3550, 700, 900, 330, "", "", 0, 0, "Frame4"},
        {K::Label, "lblCode3", 2800, 1140, 700, 300, "Code 3", "", 0, 0, "Frame4"},
        {K::TextBox, "txtCodes(2)", 3550, 1120, 900, 330, "", "", 0, 0, "Frame4"},
        {K::Label, "lblCode4", 2800, 1560, 700, 300, "Code 4", "", 0, 0, "Frame4"},
        {K::TextBox, "txtCodes(3)", 3550, 1540, 900, 330, "", "", 0, 0, "Frame4"},
        {K::Frame, "Frame5", 120, 1600, 2500, 700, " And/Or", "", 0, 0, "Frame4"},
        {K::Option, "optAnd", 150, 300, 1000, 300, "&And", "", 0, 0, "Frame5"},
        {K::Option, "optOr", 1300, 300, 1000, 300, "&Or", "", 0, 0, "Frame5"},
        {K::Button, "cmdOk", 120, 2600, 1300, 450, "O&k", "", 0, 0, "Frame4"},
        {K::Button, "cmdCancel", 1600, 2600, 1300, 450, "&Cancel", "", 0, 0, "Frame4"},
        {K::Button, "cmdCodeList", 3080, 2600, 1400, 450, "(Code List)", " Display A List Of All Of Your Codes ", 0, 0,
         "Frame4"},
        {K::Label, "Label1", 2000, 60, 5400, 400},
        {K::Label, "lblComments", 120, 5300, 9251, 375},
    };
    const BuiltControls c = BuildControls(*client, rows);

    ListViewStudents = c.get<QTreeWidget>("ListViewStudents");
    ListViewStudents->setColumnCount(4);
    ListViewStudents->setHeaderLabels({"No.", "Name", "Family", "Code"});
    ListViewStudents->setRootIsDecorated(false);
    ListViewStudents->header()->setSectionsClickable(true);
    // The widths add up to 800 + 2800 + 800 + 700 = 5100, which leaves 300 of the grid's width for
    // its border and scroll bar.
    ListViewStudents->setColumnWidth(0, Px(800));
    ListViewStudents->setColumnWidth(1, Px(2800));
    ListViewStudents->setColumnWidth(2, Px(800));
    ListViewStudents->setColumnWidth(3, Px(700));   // the four columns within the grid's 5400 twips
    ListViewStudents->hide();
    // A header click sorts once, ascending. Automatic sorting is not switched on, so freshly
    // loaded rows keep the order in which CollectGrid returned them until a header is clicked.
    connect(ListViewStudents->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListViewStudents->sortItems(column, Qt::AscendingOrder); });
    connect(ListViewStudents, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* i) { ListViewStudents_DblClick(i); });

    lst1 = c.get<QListWidget>("lst1");
    lst2 = c.get<QListWidget>("lst2");
    lst3 = c.get<QListWidget>("lst3");
    lst5 = c.get<QListWidget>("lst5");
    lst4 = c.get<QListWidget>("lst4");
    for (QListWidget* l : {lst1, lst2, lst3, lst4, lst5}) l->hide();
    // Several classes can be highlighted together. Label1_Click works on all the highlighted ones,
    // while a double-click is for a single class.
    lst1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The lists get a fixed-pitch font, so that columns made with spaces line up.
    QFont rosterFont("Courier New");
    rosterFont.setPointSizeF(8.25);
    lst4->setFont(rosterFont);
    QFont pickFont("Courier New");
    pickFont.setPointSizeF(9.75);
    lst1->setFont(pickFont);
    connect(lst1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { lst1_DblClick(i); });
    QFont mono("Courier New");
    mono.setPointSizeF(9);
    lst3->setFont(mono);

    Frame4 = c.get<QGroupBox>("Frame4");
    Frame4->hide();
    Label3 = c.get<QLabel>("Label3");
    Label3->setWordWrap(true);
    // The labels are numbered from 1 and the boxes from 0: lblCode1 belongs to txtCodes(0).
    for (int i = 0; i < 4; ++i) {
        lblCode[i] = c.get<QLabel>(QString("lblCode%1").arg(i + 1));
        txtCodes[i] = c.get<QLineEdit>(IndexedName("txtCodes", i));
        txtCodes[i]->installEventFilter(this);
    }
    Frame5 = c.get<QGroupBox>("Frame5");
    optAnd = c.get<QRadioButton>("optAnd");
    optAnd->setChecked(true);
    optOr = c.get<QRadioButton>("optOr");
    // And was checked before this connection was made, and UseOr follows the Or button from here
    // on. cmdOk_Click reads the button again, so a reset of the lists data in between does no
    // harm.
    connect(optOr, &QRadioButton::toggled, this, [this](bool on) { ListsData(rs_).UseOr = on; });
    cmdOk = c.get<QPushButton>("cmdOk");
    cmdCancel = c.get<QPushButton>("cmdCancel");
    cmdCodeList = c.get<QPushButton>("cmdCodeList");
    for (auto* b : {cmdOk, cmdCancel, cmdCodeList}) b->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, &frmLists::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLists::cmdCancel_Click);
    connect(cmdCodeList, &QPushButton::clicked, this, &frmLists::cmdCodeList_Click);

    Label1 = c.get<QLabel>("Label1");
    Label1->hide();
    Label1->installEventFilter(this);
    lblComments = c.get<QLabel>("lblComments");
    lblComments->hide();

    buildLabelFrames(client);

    static const ControlRow esc[] = {{K::Button, "btnEsc", 8500, 6300, 900, 450, "Esc"}};
    btnEsc = BuildControls(*client, esc).get<QPushButton>("btnEsc");
    btnEsc->setAutoDefault(false);
    connect(btnEsc, &QPushButton::clicked, this, &frmLists::btnEsc_Click);
}

// Besides creating the item, this files it under its name, which is how the handlers find it later
// through action. A second item with the same name would replace the first in that table.
QAction* frmLists::item(QMenu* m, const char* caption, const char* name, const QKeySequence& keys) {
    QAction* a = AddMenuItem(*this, m, caption, name, keys);
    actions_[name] = a;
    return a;
}

// A null parent puts the menu on the menu bar. Menus are not filed in actions_; Copy, which has to
// be switched off by name, is added there by hand.
QMenu* frmLists::menu(QMenu* parent, const char* caption, const char* name) {
    QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : menuBar()->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

// Gives null for an unknown name, and the handlers in this window use the result without a test. A
// name they pass must therefore be one that item or buildMenus has filed.
QAction* frmLists::action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// The handlers look up items by name when they run, not when they are connected. That is why the
// first menu can refer to mnuSaveToFile, which is created at the very end.
void frmLists::buildMenus() {
    auto on = [this](QAction* a, std::function<void()> f) { connect(a, &QAction::triggered, this, std::move(f)); };
    // An empty title is replaced by one with the active year, put together when the item is
    // clicked so that it shows the year then in use.
    auto help = [this](QAction* a, int first, int last, std::string title) {
        connect(a, &QAction::triggered, this, [this, first, last, title] {
            ShowHelpTopic(rs_, first, last, title.empty() ? "Browse " + rs_.ActiveYear + " Quillastep Files" : title);
        });
    };

    // ---- the master lists
    QMenu* master = menu(nullptr, "&Master Student Lists", "mnuMasterLists");
    topMenus_.push_back(master);
    // Opening this menu clears the work area before an item is chosen. The grid is disabled as
    // well as hidden, and showGrid enables it again.
    connect(master, &QMenu::aboutToShow, this, [this] {
        hideLists();
        ListViewStudents->hide();
        ListViewStudents->setEnabled(false);
        Label1->hide();
        Label1->clear();
        lblComments->hide();
        action("mnuSaveToFile")->setEnabled(false);
    });
    QMenu* copy = menu(master, "Co&py to Windows ClipBoard", "mnuCopyToClipboard");
    // The clipboard items raise a flag in the lists data and then take the same path as the
    // matching display items, so that the rows are gathered in one place for both.
    on(item(copy, "by &Code(s)", "mnuCopyByCodes"), [this] {
        ListsData(rs_).CodesListToClipboard = true;
        askCodesFor("DC");
    });
    on(item(copy, "&All Students", "mnuCopyAllStudents"), [this] {
        ListsData(rs_).AllStudentsToClipboard = true;
        fillGrid(false);
    });
    on(item(copy, "All Students && All &Info", "mnuCopyAllInfo"), [this] { ExportAllStudentData(rs_); });
    copy->addSeparator();
    help(item(copy, "&Help", "mnuCopyHelp"), 717, 746, "Exporting the Student Data To ClipBoard");
    QMenu* display = menu(master, "&Display . . .", "mnuDisplay");
    on(item(display, "by &Code(s)", "mnuDisplayByCodes"), [this] { askCodesFor("DC"); });
    on(item(display, "&All Students", "mnuDisplayAllStudents"), [this] { fillGrid(false); });
    display->addSeparator();
    help(item(display, "&Help", "mnuDisplayHelp"), 697, 706, "Displaying the Master Student List");
    QMenu* print = menu(master, "&Print . . .", "mnuPrintLists");
    connect(print, &QMenu::aboutToShow, this, [this] {
        lst1->clear();
        lst1->hide();
        rs_.ReportTitle = "Master Student List";
    });
    const char* printItems[8] = {"&1 Name / Code / Classes *",
                                 "&2 Name / Guardian / Address *",
                                 "&3 Name / Guardian / Phones *",
                                 "&4 All Registration Information",
                                 "&5 Name / Tuition *",
                                 "&6 Non-Family Students / Code / Code Def",
                                 "&7 All Students / Code / Code Definition",
                                 "&8 Students / Code / B'Date / Age / Average Age *"};
    // The number k is captured by value and becomes the list number given to printList.
    // cmdOk_Click later reads it back from a single character, so numbers have to stay below 10.
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "mnuPrintList" + std::to_string(k);
        on(item(print, printItems[k - 1], name.c_str()), [this, k] { printList(k); });
    }
    print->addSeparator();
    item(print, "All Above Lists Contain Stud && Fam Nos.", "mnuNoteNumbers");
    print->addSeparator();
    item(print, "    * = Option to print this list by Selected Code", "mnuNoteCodes");

    // ---- the rosters
    QMenu* rosters = menu(nullptr, "&Rosters", "mnuRosters");
    topMenus_.push_back(rosters);
    connect(rosters, &QMenu::aboutToShow, this, [this] {
        for (const char* a : {"mnuCopy", "mnuSaveToFile", "mnuPrintGrid"}) action(a)->setEnabled(false);
    });
    connect(rosters, &QMenu::aboutToShow, this, [this] {
        for (QListWidget* l : {lst5, lst1, lst2, lst3, lst4}) l->hide();
        ListViewStudents->hide();
        ListViewStudents->setEnabled(false);
        lst1->setToolTip(QString());
        lblComments->hide();
        Label1->clear();
        Label1->hide();
    });
    QMenu* displayRoster = menu(rosters, "&Display A Class Roster", "mnuDisplayRoster");
    // Both display items use mode DR and differ only in RosterToClipboard, which showRoster passes
    // on once a class has been double-clicked. The tooltip is set last and replaces the one left
    // by other menus.
    auto showRosterOf = [this](bool toClipboard) {
        QFont f = lst1->font();
        f.setPointSizeF(9.75);
        lst1->setFont(f);
        ListsData(rs_).RosterToClipboard = toClipboard;
        Records(rs_).PanelMode = 0;
        startPickList("DR", 0);
        lst1->setToolTip(" Double-Click The Class ");
    };
    on(item(displayRoster, "&Display Only", "mnuRosterDisplayOnly"), [showRosterOf] { showRosterOf(false); });
    on(item(displayRoster, "Display && Send To &Clipboard", "mnuRosterDisplayClipboard"), [showRosterOf] { showRosterOf(true); });
    const char* rosterItems[7] = {"&1 Name / Family / Code",
                                  "&2 Name / Family / Guardian / Address",
                                  "&3 Name / Guardian / Phones",
                                  "&4 Name / Measurements",
                                  "&5 Name / B'Date / Age / Average Age",
                                  "&6 Name / Number / 2Phones / Age",
                                  "&7 Name / Address (street only) / Phones"};
    // Code 123 marks the making of files: a double-click then just beeps, and the files are
    // written for the highlighted classes when Label1 is clicked.
    QMenu* files = menu(rosters, "&Make Class Roster Files", "mnuRosterFiles");
    for (int k = 1; k <= 7; ++k)
        on(item(files, rosterItems[k - 1], ("mnuRosterFile" + std::to_string(k)).c_str()),
           [this, k] { startPickList("PR" + std::to_string(k), 123); });
    QMenu* printRosters = menu(rosters, "&Print Class Rosters", "mnuPrintRosters");
    connect(printRosters, &QMenu::aboutToShow, this,
            [this] { lst1->setToolTip(" To Print Only ONE Class, Double-click The Class "); });
    // BeginPrintedRoster decides how to go on: zero stops, F means files and anything else means
    // printing. With k = 3 and F the pick list starts in mode PR3 with code 123, so Label1_Click
    // writes roster 3 to files.
    auto printRoster = [this](int k) {
        const char how = BeginPrintedRoster(rs_, k);
        if (how) startPickList("PR" + std::to_string(k), how == 'F' ? 123 : 0);
    };
    for (int k = 1; k <= 7; ++k)
        on(item(printRosters, rosterItems[k - 1], ("mnuRosterPrint" + std::to_string(k)).c_str()),
           [printRoster, k] { printRoster(k); });
    on(item(printRosters, "&8 Name / Phones / E-Mail Address", "mnuRosterPrint8"), [printRoster] { printRoster(8); });
    printRosters->addSeparator();
    on(item(printRosters, "&Roster Attendance Sheet", "mnuRosterAttendanceSheet"), [this] {
        lst1->hide();
        if (const auto& open = OtherWindows(rs_).OpenAttendanceRoster) open(rs_, this);
    });
    QMenu* clip = menu(rosters, "&Send Class Roster To Clipboard", "mnuRosterClipboard");
    const char* clipItems[7] = {"&1 Name / Family / Code",
                                "&2 Name / Family / Guardian / Address",
                                "&3 Name / Guardian / Phones",
                                "&4 Name / Measurements",
                                "&5 Name / B'Date / Age / Average Age",
                                "&6 Name / Number / 3Phones / Age",
                                "&7 Name / Address (street only) / Phones"};
    // The caption is kept without its ampersand, so "&1 Name / Family / Code" becomes "1 Name /
    // Family / Code". Code 987 makes a double-click send the class to the clipboard instead of
    // printing it.
    for (int k = 1; k <= 7; ++k) {
        std::string caption = clipItems[k - 1];
        caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
        on(item(clip, clipItems[k - 1], ("mnuRosterClip" + std::to_string(k)).c_str()), [this, k, caption] {
            ListsData(rs_).ClipboardCaption = caption;
            startPickList("CB" + std::to_string(k), 987);
        });
    }
    clip->addSeparator();
    on(item(clip, "&Help", "mnuRosterClipHelp"), [this] {
        rs_.ui().message("This will send the specified Class Roster to the Windows Clipboard in a tab-delimited format.",
                         MsgButtons::OK, MsgIcon::None, "Send Roster to the Clipboard");
    });
    rosters->addSeparator();
    on(item(rosters, "&Help", "mnuRostersHelp"), [this] { ShowHelpTopic(rs_, 1597, 1621, "Class Rosters", 2000); });

    // ---- the other lists
    QMenu* other = menu(nullptr, "&Other Lists", "mnuOtherLists");
    topMenus_.push_back(other);
    connect(other, &QMenu::aboutToShow, this, [this] {
        hideLists();
        ListViewStudents->hide();
        Label1->hide();
        lblComments->hide();
        for (const char* a : {"mnuCopy", "mnuSaveToFile", "mnuPrintGrid"}) action(a)->setEnabled(false);
        QFont f = lst1->font();
        f.setPointSizeF(9.75);
        lst1->setFont(f);
        lst3->clear();
    });
    QMenu* birthdays = menu(other, "&Birthdays", "mnuBirthdays");
    item(birthdays, "&Display && Send to ClipBoard", "mnuBirthdaysDisplay");
    item(birthdays, "&Labels", "mnuBirthdayLabels");
    QMenu* bprint = menu(birthdays, "&Print", "mnuBirthdaysPrint");
    item(bprint, "&All", "mnuBirthdaysPrintAll");
    // Nothing is shown unless BeginBirthdaysByClass agrees. In mode PBC a double-click does
    // nothing, because its second letter is not R; the printing starts from Label1.
    on(item(bprint, "by &Class", "mnuBirthdaysPrintByClass"), [this] {
        if (BeginBirthdaysByClass(rs_)) startPickList("PBC", 0);
    });
    birthdays->addSeparator();
    item(birthdays, "&Help", "mnuBirthdaysHelp");
    QMenu* emails = menu(other, "&E-Mail Addresses", "mnuEMailAddresses");
    item(emails, "&1 ASCII Text/CSV Files", "mnuEMailFiles");
    item(emails, "&2 Display/Print", "mnuEMailDisplay");
    emails->addSeparator();
    item(emails, "No E-Mail Address", "mnuNoEMail");
    QMenu* families = menu(other, "&Families", "mnuFamilies");
    item(families, "&1 Display", "mnuFamiliesDisplay");
    item(families, "&2 Print", "mnuFamiliesPrint");
    item(families, "&3 Create ASCII Text File", "mnuFamiliesFile");
    QMenu* analysis = menu(other, "&Record Analysis", "mnuRecordAnalysis");
    on(item(analysis, "&Current", "mnuAnalysisCurrent"), [this] { RecordAnalysis(rs_); });
    item(analysis, "by &Month", "mnuAnalysisByMonth");
    item(other, "Registration Da&te / Students", "mnuRegistrationDates");
    item(other, "Students && Number of &Hours", "mnuStudentHours");
    item(other, "Students by Day && Time", "mnuStudentsByDayTime");
    other->addSeparator();
    QMenu* delFamilies = menu(other, "&Deleted Families", "mnuDeletedFamilies");
    item(delFamilies, "&Display", "mnuDeletedFamiliesDisplay");
    item(delFamilies, "&Print", "mnuDeletedFamiliesPrint");
    QMenu* delStudents = menu(other, "Deleted &Students", "mnuDeletedStudents");
    item(delStudents, "&Display", "mnuDeletedStudentsDisplay");
    item(delStudents, "&Print", "mnuDeletedStudentsPrint");
    other->addSeparator();
    QMenu* ascii = menu(other, "&ASCII Text File", "mnuAsciiFiles");
    item(ascii, "&1 Student Name only", "mnuAscii1");
    item(ascii, "&2 Student Name / Address", "mnuAscii2");
    item(ascii, "&3 Guardian Name / Address", "mnuAscii3");
    item(ascii, "&4 Family Name / Address ", "mnuAscii4");
    item(ascii, "&5 Temp Deleted Student Name / Address", "mnuAscii5");
    item(other, " ^&Help", "mnuOtherListsHelp");
    other->addSeparator();
    // The window is disabled only when there is a browser to open. Otherwise it would be left
    // disabled with nothing to enable it again.
    on(item(other, "Br&owse", "mnuBrowse"), [this] {
        if (const auto& open = OtherWindows(rs_).OpenFileBrowser) {
            setEnabled(false);
            open(rs_, this);
        }
    });
    help(item(other, " ^Help", "mnuBrowseHelp"), 2346, 2410, "");
    on(item(other, "E&xplorer", "mnuExplorer"), [this] {
        if (const auto& open = OtherWindows(rs_).OpenFileSearch) {
            setEnabled(false);
            open(rs_, this);
        }
    });
    other->addSeparator();
    // Both captions open the same cards window. This window is disabled first and relies on the
    // cards window to bring it back.
    for (auto [caption, name] : {std::pair{"S&tudent Record Card (SRC)", "mnuRecordCard"},
                                 std::pair{"S&tudent Schedule Card (SSC)", "mnuScheduleCard"}})
        on(item(other, caption, name), [this] {
            setEnabled(false);
            OpenCardsWindow(rs_);
        });
    other->addSeparator();
    item(other, "&Who's Not Here?", "mnuWhosNotHere");

    buildOtherLists(other);

    // ---- GoTo
    QMenu* go = menu(nullptr, "&GoTo", "mnuGoTo");
    topMenus_.push_back(go);
    connect(go, &QMenu::aboutToShow, this, [this] {
        action("mnuSaveToFile")->setEnabled(false);
        lst2->hide();
        lblComments->hide();
        Label1->hide();
        lst3->clear();
        lst3->hide();
    });
    on(item(go, "C&ode Definition List", "mnuCodeDefinitionList", QKeySequence("Ctrl+O")), [this] { cmdCodeList_Click(); });
    on(item(go, "&Student Record Display (SRD)", "mnuGoToSRD", QKeySequence(Qt::Key_F5)), [this] { goTo("S"); });
    on(item(go, "&Family Record Display (FRD)", "mnuGoToFRD", QKeySequence(Qt::Key_F6)), [this] { goTo("F"); });
    on(item(go, "Main &Window", "mnuGoToMain", QKeySequence("Ctrl+W")), [this] { goTo("M"); });
    go->addSeparator();
    // CallerKind is lent to the font window and put back when run returns. leave reads it to find
    // the opener, so a lasting "L" would send the user to the main window instead of the record
    // display.
    on(item(go, "Fo&nt Selection", "mnuFontSelection", QKeySequence("Ctrl+F")), [this] {
        rs_.Answer = 0;
        const std::string kept = rs_.CallerKind;
        rs_.CallerKind = "L";
        frmFonts::run(rs_);
        rs_.CallerKind = kept;
    });
    on(item(go, "Printer &Adjustment", "mnuPrinterAdjustment"), [this] {
        rs_.OpenedFrom = "Lists";
        frmNudge::open(rs_);
        setEnabled(false);
    });

    // ---- Copy, Print This Grid, Save to a File
    QMenu* copyMenu = menu(nullptr, "&Copy", "mnuCopy");
    // Filed by hand because menu does not do it, and the handlers above switch this menu off by
    // name.
    actions_["mnuCopy"] = copyMenu->menuAction();
    connect(copyMenu, &QMenu::aboutToShow, this, [this] { action("mnuSaveToFile")->setEnabled(false); });
    item(copyMenu, "&Copy Grid to Clipboard", "mnuCopyGrid", QKeySequence("Ctrl+C"));
    help(item(copyMenu, "&Help", "mnuCopyMenuHelp"), 717, 746, "Exporting the Student Data To ClipBoard");
    // Print This Grid and Save to a File are plain items on the menu bar. They start disabled, and
    // showGrid enables them once there are rows to work on.
    QAction* printGrid = menuBar()->addAction("&Print This Grid");
    printGrid->setObjectName("mnuPrintGrid");
    actions_["mnuPrintGrid"] = printGrid;
    printGrid->setEnabled(false);
    on(printGrid, [this] { PrintGrid(rs_, shownRows()); });
    QAction* save = menuBar()->addAction("&Save to a File");
    save->setObjectName("mnuSaveToFile");
    actions_["mnuSaveToFile"] = save;
    save->setEnabled(false);
    // When SaveGridFile returns false, the item is disabled until showGrid enables it again.
    on(save, [this] {
        if (!SaveGridFile(rs_, shownRows())) action("mnuSaveToFile")->setEnabled(false);
    });
}

// Resets the lists data before anything can use it, then shows the window before the files are
// read. The code table and the student file come before fillGrid, which gathers the rows.
void frmLists::load() {
    ResetLists(rs_);
    setWindowTitle(Q("Lists for " + rs_.ActiveYear + rs_.LocationSuffix));
    PlaceCentred(*this);
    show();
    ReadCodeTable(rs_);
    OpenStudentFile(rs_);
    rs_.HandOverCode = 33;
    fillGrid(false);
}

void frmLists::hideLists() {
    for (QListWidget* l : {lst1, lst2, lst3, lst4, lst5}) l->hide();
}

// Replaces the rows and makes the grid usable again after a menu has hidden and disabled it. The
// items are built without a parent and added in one call, and the tree then owns them; clear
// deletes the previous ones.
void frmLists::showGrid(const std::vector<GridRow>& rows, bool byCodes) {
    // Placed at run time: the grid by codes is a little shorter than the table's.
    ListViewStudents->setGeometry(Px(2000), Px(95), Px(5400), Px(byCodes ? 6035 : 6200));
    ListViewStudents->setEnabled(true);
    ListViewStudents->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(rows.size()));
    for (const GridRow& r : rows) items.append(new QTreeWidgetItem({Q(r.Number), Q(r.Name), Q(r.Family), Q(r.Codes)}));
    ListViewStudents->addTopLevelItems(items);
    ListViewStudents->show();
    action("mnuSaveToFile")->setEnabled(true);
    action("mnuPrintGrid")->setEnabled(true);
}

// GridFilled runs after the rows are on screen and is told how many there are, so an empty result
// also reaches it, as 0.
void frmLists::fillGrid(bool byCodes) {
    const std::vector<GridRow> rows = CollectGrid(rs_, byCodes);
    showGrid(rows, byCodes);
    GridFilled(rs_, byCodes, rows.size());
}

// Remembers what the codes are for, as DC for the grid or P with a list number for printing, and
// leaves the rest to cmdOk_Click. Old codes are removed so that they cannot slip into the new
// selection.
void frmLists::askCodesFor(const std::string& mode) {
    ListsData(rs_).ListMode = mode;
    for (QLineEdit* t : txtCodes) t->clear();
    showCodeFrame(true);
    txtCodes[0]->setFocus();
}

// The menus in topMenus_ are blocked while the frame is open, since starting another list would
// overwrite the ListMode that the frame's Ok depends on. Every way out of the frame has to call
// this with false, or they would stay blocked.
void frmLists::showCodeFrame(bool on) {
    Records(rs_).PanelMode = on ? 0 : 1;
    Frame4->setVisible(on);
    for (QMenu* m : topMenus_) {
        m->setEnabled(!on);
        m->menuAction()->setEnabled(!on);
    }
}

// Turns the four boxes into one selection and resumes what askCodesFor was called for. ListMode
// P3, for instance, gives '3' - '0' = 3 and prints master list 3 by codes, while DC fills the
// grid.
void frmLists::cmdOk_Click() {
    lst3->hide();
    lst3->clear();
    showCodeFrame(false);
    ListsState& l = ListsData(rs_);
    std::array<std::string, 4> boxes;
    for (int i = 0; i < 4; ++i) boxes[static_cast<std::size_t>(i)] = S(txtCodes[static_cast<std::size_t>(i)]->text());
    l.UseOr = optOr->isChecked();
    l.SelectedCodes = CodesOfBoxes(boxes, l.UseOr);
    if (l.ListMode == "DC") {
        fillGrid(true);
    } else if (!l.ListMode.empty() && l.ListMode[0] == 'P') {
        ListViewStudents->hide();
        PrintMasterList(rs_, l.ListMode[1] - '0', true);
    }
}

// Leaves ListMode and the earlier selection alone; just the frame and the code list are put away
// and the menus freed.
void frmLists::cmdCancel_Click() {
    lst3->hide();
    lst3->clear();
    showCodeFrame(false);
}

// Works as a switch: a second call puts the list away. Opening the GoTo menu hides the list first,
// so from the menu this shows it, while the frame's button and the shortcut can do either.
void frmLists::cmdCodeList_Click() {
    if (lst3->isVisible()) {
        lst3->hide();
        lst3->clear();
        return;
    }
    // The table is read again each time the list is shown, so the lines reflect what ReadCodeTable
    // gives at that moment.
    const CodeTable table = ReadCodeTable(rs_);
    hideLists();
    Label1->clear();
    lst3->clear();
    for (const std::string& line : DefinedCodeLines(table)) lst3->addItem(Q(line));
    lst3->setGeometry(Px(5), Px(485), Px(3000), Px(4830));   // the code list's place in the shared list
    lst3->show();
    lst3->raise();
}

// Three kinds of list part here. List 4 and the two code definition lists print straight away; the
// others, 1, 2, 3, 5 and 8, are the starred ones and first ask whether to select by code. An
// answer other than yes or no prints nothing.
void frmLists::printList(int list) {
    if (!BeginMasterList(rs_, list)) return;
    ListsState& l = ListsData(rs_);
    if (list == 4) {
        l.ListMode = "P4";
        PrintAllRegistrationInfo(rs_);
        return;
    }
    if (list == 6 || list == 7) {
        PrintCodeDefinitionList(rs_, list);
        return;
    }
    l.ListMode = "P" + std::to_string(list);
    const int answer = AskSelectedCodes(rs_);
    if (answer == AnsNo) {
        ListViewStudents->hide();
        PrintMasterList(rs_, list, false);
    } else if (answer == AnsYes) {
        // The argument is the very string that askCodesFor assigns to, which std::string allows.
        askCodesFor(l.ListMode);
    }
}

// Takes the rows from the widget, not from the collected data, so printing and saving follow the
// order the user has sorted them into.
std::vector<GridRow> frmLists::shownRows() const {
    std::vector<GridRow> rows;
    for (int i = 0; i < ListViewStudents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = ListViewStudents->topLevelItem(i);
        rows.push_back(GridRow{S(it->text(0)), S(it->text(1)), S(it->text(2)), S(it->text(3))});
    }
    return rows;
}

// Goes from a grid row to the student's record display. If the record cannot be shown, the user is
// told and the window stays as it is.
void frmLists::ListViewStudents_DblClick(QTreeWidgetItem* it) {
    if (!it) return;
    const std::vector<StudentRecord>& all = LoadedStudents(rs_);
    const int number = static_cast<int>(Val(S(it->text(0))));
    if (all.empty() || number <= 0) return;
    rs_.LookupNumber = number;
    if (!DisplayStudentRecord(rs_, StRecordNum(rs_, number))) {
        ShowStudentNotFound(rs_);
        return;
    }
    ListViewStudents->hide();
    // With "S", leave enables the student display. It is called directly, because btnEsc_Click
    // would merely put the lists away if one were showing.
    rs_.CallerKind = "S";
    leave();
}

// Leaves for the window that callerKind names, in a fixed order: whether a record display opened
// this window has to be read before CallerKind is overwritten.
void frmLists::goTo(const char* callerKind) {
    if (closing_) return;
    const bool fromRecord = rs_.CallerKind == "S" || rs_.CallerKind == "F";
    rs_.CallerKind = callerKind;
    // A GoTo item leaves the window whatever list it shows.
    btnEsc_Click();
    if (fromRecord && rs_.CallerKind == "M") {
        // the record display that opened the window goes away behind the main window
        rs_.Windows.putAway("frmSRD");
        rs_.Windows.putAway("frmFRD");
    }
    leave();
}

// Works in two steps. While the pick list or the code list is visible, the first call clears it
// and stays; without one, the window is left. A displayed roster is in lst4 and does not count, so
// Esc leaves from there directly.
void frmLists::btnEsc_Click() {
    if (closing_) return;
    action("mnuSaveToFile")->setEnabled(false);
    action("mnuPrintGrid")->setEnabled(false);
    Label1->hide();
    lblComments->hide();
    if (lst1->isVisible() || lst3->isVisible()) {
        ListViewStudents->hide();
        lst5->hide();
        lst5->clear();
        lst1->clear();
        lst2->clear();
        lst1->hide();
        lst3->hide();
        action("mnuCopy")->setEnabled(false);
        return;
    }
    leave();
}

// Setting closing_ first keeps closeEvent, reached through close(), from starting over, and makes
// a repeated call harmless.
void frmLists::leave() {
    if (closing_) return;
    closing_ = true;
    ResetLists(rs_);
    lst1->clear();
    lst2->clear();
    lst3->clear();
    const std::string& k = rs_.CallerKind;
    // "S" leads to frmSRD, "F" to frmFRD and anything else to the main window. If the chosen
    // window is not open, the main window is used, so that the user is not left with nothing
    // enabled.
    const std::string opener = k == "S" ? "frmSRD" : k == "F" ? "frmFRD" : "frmMainMenu";
    if (rs_.Windows.has(opener)) rs_.Windows.reEnable(opener);
    else rs_.Windows.reEnable("frmMainMenu");
    close();
}

// The title bar acts like Esc, including its first step: with a pick list showing, the list goes
// away, the event is refused and the window stays.
void frmLists::closeEvent(QCloseEvent* e) {
    if (!closing_) btnEsc_Click();
    if (!closing_) {
        e->ignore();
        return;
    }
    e->accept();
}

void frmLists::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { btnEsc_Click(); })) QMainWindow::keyPressEvent(e);
}

bool frmLists::eventFilter(QObject* watched, QEvent* e) {
    // Label1 serves as a button for the pick list, and a plain label has no click signal, so the
    // release of the mouse is caught here.
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
        Label1_Click();
        return true;
    }
    for (QLineEdit* t : txtCodes) {
        if (watched != t) continue;
        if (e->type() == QEvent::FocusIn) {
            t->setStyleSheet("QLineEdit { background: rgb(255,0,0); color: rgb(255,255,255); }");
        } else if (e->type() == QEvent::FocusOut) {
            t->setStyleSheet("QLineEdit { background: rgb(255,255,255); color: rgb(0,64,0); }");
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter goes on to the next control, so the codes can be typed one after another; the
            // key is consumed here.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- the class pick list ---------------------------------------------------------------------

void frmLists::startPickList(const std::string& mode, int handOverCode) {
    ListsData(rs_).ListMode = mode;
    rs_.HandOverCode = handOverCode;
    lst1->hide();
    lst1->clear();
    Label1->setText(Q(PickListLabel(mode, handOverCode)));
    Label1->show();
    // Each line has to keep the form ClassPickLines gives it, because ClassOfPickLine later reads
    // the class number back from the text.
    for (const std::string& line : ClassPickLines(rs_)) lst1->addItem(Q(line));
    lst1->show();
    lst1->raise();
}

// Gives the classes in list order, whatever order they were clicked in. With nothing highlighted
// the result is empty, and callers pass it on as it is.
std::vector<int> frmLists::highlightedClasses() const {
    std::vector<int> classes;
    for (int i = 0; i < lst1->count(); ++i)
        if (lst1->item(i)->isSelected()) classes.push_back(ClassOfPickLine(S(lst1->item(i)->text())));
    return classes;
}

void frmLists::pickListDone() {
    lst1->clear();
    lst1->hide();
    Label1->clear();
}

// PR4 and PR8 have their own printing and must be tested before the general PR branch, which would
// otherwise take them. PR5 gives '5' - '0' = 5 for PrintRosters. A mode that fits no branch prints
// nothing, but the pick list is still put away.
void frmLists::runPrinted(const std::vector<int>& classes) {
    const std::string mode = ListsData(rs_).ListMode;
    if (mode == "PBC") PrintBirthdaysByClass(rs_, classes);
    else if (mode == "PR8") PrintEMailRosters(rs_, classes);
    else if (mode == "PR4") PrintMeasurementSheets(rs_, classes);
    else if (mode.size() == 3 && mode.rfind("PR", 0) == 0) PrintRosters(rs_, mode[2] - '0', classes);
    pickListDone();
}

// The line is copied before anything else, because clearing lst1 deletes the item that was
// clicked. The hand-over code is tested before the mode, since mode PR3 can mean files as well as
// printing.
void frmLists::lst1_DblClick(QListWidgetItem* it) {
    if (!it) return;
    const std::string line = S(it->text());
    const std::string mode = ListsData(rs_).ListMode;
    if (rs_.HandOverCode == 987) {
        lst1->hide();
        Label1->clear();
        Label1->hide();
        if (mode.size() == 3 && mode.rfind("CB", 0) == 0)
            ClipboardRoster(rs_, mode[2] - '0', line, ListsData(rs_).ClipboardCaption);
        // The code is used up after one class, so it cannot affect a later action.
        rs_.HandOverCode = 0;
        return;
    }
    if (rs_.HandOverCode == 123) {
        rs_.ui().beep();
        return;
    }
    // Lets DR and the PR modes through. Others, such as PBC, are not started by a double-click.
    if (mode.size() < 2 || mode[1] != 'R') return;
    if (mode == "DR") {
        showRoster(line);
        return;
    }
    lst1->hide();
    runPrinted({ClassOfPickLine(line)});
}

// The click that starts work on all highlighted classes. Files come first, because their PR mode
// looks the same as printing and just the code 123 tells them apart.
void frmLists::Label1_Click() {
    const std::string mode = ListsData(rs_).ListMode;
    if (rs_.HandOverCode == 123) {
        if (mode.size() == 3 && mode.rfind("PR", 0) == 0) WriteRosterFiles(rs_, mode[2] - '0', highlightedClasses());
        pickListDone();
    } else if (Label1->text().contains("HERE")) {
        runPrinted(highlightedClasses());
    } else if (mode == "PBC") {
        PrintBirthdaysByClass(rs_, highlightedClasses());
        pickListDone();
    }
    Label1->show();
}

// Replaces the pick list with the finished roster in lst4, with its heading in Label1 and its
// comment line below. The clipboard flag set by the menu is used at the end, once the roster is on
// screen; a false result disables saving.
void frmLists::showRoster(const std::string& line) {
    lst1->hide();
    const ShownRoster roster = MakeShownRoster(rs_, line);
    lblComments->setText(Q(roster.comment));
    lblComments->show();
    Label1->setText(Q(roster.label));
    lst4->clear();
    QFont f = lst4->font();
    f.setPointSizeF(8.25);
    lst4->setFont(f);
    lst4->setGeometry(Px(5), Px(485), Px(9480), Px(4830));   // the roster's place in the shared list
    for (const std::string& row : roster.rows) lst4->addItem(Q(row));
    lst4->show();
    lst4->raise();
    if (!FinishShownRoster(rs_, roster, ListsData(rs_).RosterToClipboard)) action("mnuSaveToFile")->setEnabled(false);
}

// Keeps to one lists window at a time. Closing deletes it, and its destructor clears the registry
// entry so that it can be opened anew.
void OpenListsWindow(RunState& rs) {
    if (rs.Windows.has("frmLists")) return;
    auto* w = new frmLists(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->load();
}

}  // namespace quill
