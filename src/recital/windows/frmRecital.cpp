/*
 * Shows the recital window and passes what the user does to a RecitalRun, which holds the data and
 * decides what may be seen or used. Most commands go through act, which runs one step of the run
 * and then has push copy the run's view into the widgets; typed text takes the same road in the
 * other direction. The flag pushing_ keeps that copying from being taken for typing, and closing_
 * makes leaving happen once. Widgets and menus must all be built before the first push. Leaving
 * re-enables the window named by the shared CallerKind, or the main window when that one is not
 * registered.
 */
#include "recital/windows/frmRecital.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmNudge.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "recital/windows/frmTickets.h"

namespace quill {

namespace {

// The colours of a box with and without the focus. build starts each box with the second, and
// eventFilter swaps them as the focus comes and goes.
const char* const kFocusStyle = "QLineEdit { background: #FFFFC0; color: #800000; }";
const char* const kBlurStyle = "QLineEdit { background: white; color: #006400; }";

// "S" and "F" name the two record displays; any other value, an empty one included, means the main
// window. leaveTo and closeEvent still check that the named window is registered.
std::string OpenerOf(const std::string& callerKind) {
    return callerKind == "S" ? "frmSRD" : callerKind == "F" ? "frmFRD" : "frmMainMenu";
}

QFont Mono(int size) {
    QFont f("Courier New");
    // Should Courier New be missing, this hint asks Qt for another fixed-pitch face, so that
    // characters in the lists keep equal widths.
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(size);
    return f;
}

}  // namespace

// The order matters. push looks up widgets, menus and actions, so build and buildMenus come before
// it, and load must have filled the view it copies. The window is registered under the same name
// that OpenRecitalWindow tests and the destructor removes.
frmRecital::frmRecital(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), run_(std::make_unique<RecitalRun>(rs)) {
    setObjectName("frmRecital");
    // Qt deletes the window after it closes, so nobody else owns it or may keep a pointer to it
    // past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    buildMenus();
    run_->load();
    setWindowTitle(qs(run_->view().caption));
    RegisterWindow(rs_.Windows, "frmRecital", *this);
    push();
}

// Taking the name out of the registry lets OpenRecitalWindow make a new window next time; while it
// is there, that call does nothing.
frmRecital::~frmRecital() { rs_.Windows.remove("frmRecital"); }

void frmRecital::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmRecitalClient");
    setCentralWidget(client);
    setFixedSize(Px(7550), Px(6840));

    using K = ControlKind;
    // The names are keys: the code below fetches each control by its name, and the number in
    // brackets becomes its array index. For txtRecital that index is also the box number given to
    // boxEdited and the place in the view's boxes, so renumbering a row changes which field it
    // edits. The lists near the end share the area of the boxes and are hidden until the run asks
    // for them.
    static const ControlRow rows[] = {
        {K::Button, "cmdMenu(0)", 60, 60, 680, 380, "&New", " Enter A New Dance "},
        {K::Button, "cmdMenu(1)", 760, 60, 680, 380, "&Del", " Delete This Dance "},
        {K::Button, "cmdMenu(2)", 1460, 60, 680, 380, "&Order", " Change The Order Of The Dances "},
        {K::Button, "cmdMenu(3)", 2160, 60, 680, 380, "&ASCII", " Make Text Files Of This Cast "},
        {K::Button, "cmdMenu(4)", 2860, 60, 680, 380, "Find", " Find A Student/Number "},
        {K::Button, "cmdMenu(5)", 3560, 60, 680, 380, "SRD", " Student Record Display "},
        {K::Button, "cmdMenu(6)", 4260, 60, 680, 380, "FRD", " Family Record Display "},
        {K::Button, "cmdMenu(7)", 4960, 60, 680, 380, "<", " Previous Dance - or Use <Ctrl> + [Z] "},
        {K::Button, "cmdMenu(8)", 5660, 60, 680, 380, ">", " Next Dance - or Use <Ctrl> + [X] "},
        {K::Button, "cmdMenu(9)", 6360, 60, 680, 380, "?", "Help"},
        {K::Label, "Label5", 120, 480, 7200, 240, "", " Name Of This Performance "},
        {K::Label, "Label2", 60, 760, 5000, 220, "  Name of Dance                          Dance No."},
        {K::Label, "Label1", 60, 1560, 7300, 220, "  Costume                                    Costume Source             Music"},
        {K::Label, "Label3", 60, 2360, 3000, 220, "  Comments"},
        {K::Label, "Label4", 60, 3160, 3000, 220, "Dance Cast"},
        {K::Label, "Label8", 60, 1290, 1400, 220, "Classes . . . .", " What Classes Are In This Dance? "},
        {K::TextBox, "txtRecital(0)", 60, 980, 3600, 300, "", "", 0, 25},
        {K::TextBox, "txtRecital(1)", 3760, 980, 800, 300, "", "", 0, 4},
        {K::TextBox, "txtRecital(2)", 1500, 1290, 700, 270},
        {K::TextBox, "txtRecital(3)", 2300, 1290, 700, 270},
        {K::TextBox, "txtRecital(4)", 3100, 1290, 700, 270},
        {K::TextBox, "txtRecital(5)", 3900, 1290, 700, 270},
        {K::TextBox, "txtRecital(6)", 60, 1780, 3000, 300, "", "", 0, 30},
        {K::TextBox, "txtRecital(7)", 3160, 1780, 2200, 300, "", "", 0, 20},
        {K::TextBox, "txtRecital(8)", 5460, 1780, 1980, 300, "", "", 0, 25},
        {K::TextBox, "txtRecital(9)", 60, 2580, 7380, 300, "", "", 0, 70},
        {K::List, "lstDancers", 60, 3400, 5400, 1980},
        {K::Button, "cmdChange(0)", 5600, 3400, 1800, 420, "&Change", " Change Some Of This Data "},
        {K::Button, "cmdChange(1)", 5600, 3880, 1800, 420, "&Save New Dance", " Save This New Dance "},
        {K::Button, "cmdChange(2)", 5600, 4360, 1800, 420, "&Cancel", " Cancel The Current Operation "},
        {K::Button, "cmdChange(3)", 5600, 4840, 1800, 420, "&Save Changes", " Save These Changes "},
        {K::Button, "cmdEsc", 5600, 5420, 1800, 420, "Esc", "Close Window"},
        // The lists shown for a while over the dance's boxes.
        {K::List, "lstPerformances", 1075, 690, 3855, 1590},
        {K::List, "lstMisc", 360, 690, 6735, 4600},
        {K::Tree, "ListViewStudents", 360, 690, 6735, 4500},
        {K::List, "lstTemp", 3600, 1200, 3000, 1590, "", " Double-click To Go Away; Right-click To Print "},
        // Below the order list, on two lines beside Esc.
        {K::Label, "Label7", 360, 5400, 5100, 480, "Double Click the dance whose order you wish to change.  Click HERE to end."},
    };
    const BuiltControls c = BuildControls(*client, rows);
    for (int i = 0; i < 10; ++i) {
        auto* b = c.get<QPushButton>(IndexedName("cmdMenu", i));
        b->setAutoDefault(false);
        // With tab focus only, a mouse click on a tool button leaves the focus in the box being
        // edited.
        b->setFocusPolicy(Qt::TabFocus);
        cmdMenu[static_cast<std::size_t>(i)] = b;
    }
    // Binds a tool button to a step of the run by way of act, so the widgets are brought up to
    // date after it. The callable is copied into the connection and outlives this function.
    auto onTool = [this](int i, auto f) { connect(cmdMenu[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, f] { act(f); }); };
    onTool(0, [this] { run_->newDance(); });
    onTool(1, [this] { run_->deleteDance(); });
    onTool(2, [this] { run_->orderDances(); });
    onTool(3, [this] { run_->castTextFiles(); });
    onTool(4, [this] {
        // The hook may be unset, in which case the button does nothing beyond the usual push.
        if (RecitalHooksOf(rs_).FindStudent) RecitalHooksOf(rs_).FindStudent(rs_);
    });
    // CallerKind is set first because it is shared state that outlasts this window. act is not
    // used here, as the window is on its way out and has nothing more to show.
    connect(cmdMenu[5], &QPushButton::clicked, this, [this] { rs_.CallerKind = "S"; leaveTo("frmSRD"); });
    connect(cmdMenu[6], &QPushButton::clicked, this, [this] { rs_.CallerKind = "F"; leaveTo("frmFRD"); });
    onTool(7, [this] { run_->previousDance(); });
    onTool(8, [this] { run_->nextDance(); });
    connect(cmdMenu[9], &QPushButton::clicked, this, [this] { ShowHelpTopic(rs_, 849, 876, "Managing Your Recital"); });

    Label5 = c.get<QLabel>("Label5");
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    auto* danceHeads = c.get<QLabel>("Label2");
    auto* costumeHeads = c.get<QLabel>("Label1");
    for (int i = 0; i < 10; ++i) {
        auto* t = c.get<QLineEdit>(IndexedName("txtRecital", i));
        t->setStyleSheet(kBlurStyle);
        t->installEventFilter(this);
        connect(t, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            // push fills the boxes with setText, which also raises textChanged. Without this test
            // the run would take its own values for the user's typing, and push would be entered
            // again from within itself.
            if (pushing_) return;
            act([this, i, text] { run_->boxEdited(i, cp(text)); });
        });
        txtRecital[static_cast<std::size_t>(i)] = t;
    }
    // The boxes under the words of their headings.
    PlaceUnderHeading(*danceHeads, {{"Name of Dance", txtRecital[0]}, {"Dance No.", txtRecital[1]}});
    PlaceUnderHeading(*costumeHeads, {{"Costume ", txtRecital[6]}, {"Costume Source", txtRecital[7]}, {"Music", txtRecital[8]}});

    lstDancers = c.get<QListWidget>("lstDancers");
    lstDancers->setFont(Mono(9));

    for (int i = 0; i < 4; ++i) {
        auto* b = c.get<QPushButton>(IndexedName("cmdChange", i));
        b->setAutoDefault(false);
        cmdChange[static_cast<std::size_t>(i)] = b;
    }
    connect(cmdChange[0], &QPushButton::clicked, this, [this] { act([this] { run_->change(); }); });
    connect(cmdChange[1], &QPushButton::clicked, this, [this] { act([this] { run_->saveNewDance(); }); });
    connect(cmdChange[2], &QPushButton::clicked, this, [this] { act([this] { run_->cancel(); }); });
    connect(cmdChange[3], &QPushButton::clicked, this, [this] { act([this] { run_->saveChanges(); }); });

    cmdEsc = c.get<QPushButton>("cmdEsc");
    cmdEsc->setAutoDefault(false);
    connect(cmdEsc, &QPushButton::clicked, this, &frmRecital::cmdEsc_Click);

    lstPerformances = c.get<QListWidget>("lstPerformances");
    lstPerformances->hide();
    connect(lstPerformances, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // The row is read before act runs and is captured as a number, because the push that
        // follows may clear the list and delete the item. The run gets only this position, so the
        // list must stand in the order of the view's performanceList.
        const int row = lstPerformances->row(it);
        act([this, row] { run_->performanceClicked(row); });
    });

    lstMisc = c.get<QListWidget>("lstMisc");
    lstMisc->setFont(Mono(9));
    lstMisc->hide();
    connect(lstMisc, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        const int row = lstMisc->row(it);
        act([this, row] { run_->orderDoubleClick(row); });
    });

    ListViewStudents = c.get<QTreeWidget>("ListViewStudents");
    ListViewStudents->setColumnCount(2);
    ListViewStudents->setHeaderLabels({"Student . . .", " . . . is in these Dances"});
    // The rows have no children, so the space for expanding marks is left out.
    ListViewStudents->setRootIsDecorated(false);
    ListViewStudents->setFont(Mono(9));
    ListViewStudents->setColumnWidth(0, Px(2400));
    ListViewStudents->hide();

    lstTemp = c.get<QListWidget>("lstTemp");
    lstTemp->setFont(Mono(9));
    // Mouse presses in a list arrive at its viewport and not at the list itself, so the filter for
    // the right button has to sit there.
    lstTemp->viewport()->installEventFilter(this);
    lstTemp->hide();
    connect(lstTemp, &QListWidget::itemDoubleClicked, this, [this] { act([this] { run_->problemsHide(); }); });

    Label7 = c.get<QLabel>("Label7");
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setStyleSheet("QLabel { color: #800000; font-weight: bold; }");
    // A label has no click signal; eventFilter watches for the mouse release on it and ends the
    // reordering.
    Label7->installEventFilter(this);
    Label7->hide();
}

void frmRecital::buildMenus() {
    // Each item is kept in actions_ under its name, and push turns items on and off by these same
    // names. A name changed here has to change there as well.
    auto item = [this](QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, m, caption, name, keys);
        actions_[name] = a;
        return a;
    };
    // Menu items bound through this get the same treatment as the tool buttons: the step runs,
    // then the window is refreshed. Items that leave or disable the window are connected directly
    // instead.
    auto on = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f] { act(f); });
    };
    auto menu = [this](QMenu* parent, const char* caption, const char* name) {
        QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        // A menu and the action that opens it are separate objects, so both are given the name.
        // push disables a menu through that action.
        m->menuAction()->setObjectName(name);
        menus_[name] = m;
        return m;
    };
    QMenu* options = menu(nullptr, "&Options", "mnuOptions");
    // The run hears of the opening before the menu is drawn, and the push inside act then sets the
    // items' states in time for the user to see them. The other top menus do the same.
    connect(options, &QMenu::aboutToShow, this, [this] { act([this] { run_->optionsMenuOpened(); }); });
    on(item(options, "Create A &New Dance", "mnuNewDance", QKeySequence("Ctrl+N")), [this] { run_->newDance(); });
    on(item(options, "&Delete This Dance", "mnuDeleteDance", QKeySequence("Shift+Del")), [this] { run_->deleteDance(); });
    on(item(options, "Change &Order of Dances", "mnuOrder", QKeySequence("Ctrl+O")), [this] { run_->orderDances(); });
    options->addSeparator();
    QMenu* add = menu(options, "&Add A Dancer", "mnuAddDancer");
    // Opening the item adds a dancer; its two sub-items do nothing.
    connect(add, &QMenu::aboutToShow, this, [this] { act([this] { run_->addDancer(); }); });
    item(add, "from &This Location", "mnuAddFromThisLocation");
    item(add, "from &Another Location", "mnuAddFromAnotherLocation");
    on(item(options, "&Cut A Dancer", "mnuCutDancer"), [this] { run_->cutDancer(); });
    options->addSeparator();
    on(item(options, "&Refresh", "mnuRefresh"), [this] {
        setFixedSize(Px(7550), Px(6705));
        PlaceCentred(*this);
        run_->refresh();
    });

    QMenu* perf = menu(nullptr, "&Performances", "mnuPerformances");
    connect(perf, &QMenu::aboutToShow, this, [this] { act([this] { run_->performancesMenuOpened(); }); });
    on(item(perf, "Create A &New Performance", "mnuNewPerformance"), [this] { run_->newPerformance(); });
    on(item(perf, "&Select A Performance", "mnuSelectPerformance"), [this] { run_->selectPerformance(); });
    perf->addSeparator();
    on(item(perf, "&Change This Performance Label", "mnuChangeLabel"), [this] { run_->relabelPerformance(); });

    QMenu* lists = menu(nullptr, "&Lists and Labels", "mnuListsAndLabels");
    connect(lists, &QMenu::aboutToShow, this, [this] { act([this] { run_->listsMenuOpened(); }); });
    QMenu* all = menu(lists, "&1 List of All Dances", "mnuListOfAllDances");
    on(item(all, "&Display", "mnuAllDancesDisplay"), [this] { run_->allDancesDisplay(); });
    on(item(all, "&Print", "mnuAllDancesPrint"), [this] { run_->allDancesPrint(); });
    QMenu* vendor = menu(lists, "&2 Dances for A Vendor", "mnuDancesForVendor");
    on(item(vendor, "&Display", "mnuVendorDisplay"), [this] { run_->vendorDisplay(); });
    on(item(vendor, "&Print", "mnuVendorPrint"), [this] { run_->vendorPrint(); });
    QMenu* participation = menu(lists, "&3 Participation Report", "mnuParticipation");
    on(item(participation, "&Display", "mnuParticipationDisplay"), [this] { run_->participationDisplay(); });
    on(item(participation, "&Print", "mnuParticipationPrint"), [this] { run_->participationPrint(); });
    on(item(participation, "&Send to Clipboard", "mnuParticipationClipboard"), [this] { run_->participationClipboard(); });
    participation->addSeparator();
    on(item(participation, "&Families", "mnuFamilies"), [this] { run_->familiesReport(); });
    participation->addSeparator();
    on(item(participation, "&Student / Costume / Cost", "mnuStudentCostumeCost"), [this] { run_->costList(); });
    on(item(lists, " ^&Help", "mnuParticipationHelp"), [this] { ShowHelpTopic(rs_, 2333, 2345, "Participation Reports", 2640); });
    lists->addSeparator();
    QMenu* cast = menu(lists, "&4 Dance Cast", "mnuDanceCast");
    on(item(cast, "&1 Names Only-This Dance - Print", "mnuCastThisDancePrint"), [this] { run_->castPrint(); });
    on(item(cast, "   Names Only-This Dance - &Clipboard", "mnuCastThisDanceClipboard"), [this] { run_->castClipboard(); });
    on(item(cast, "&2 Names Only-All Dances - Print", "mnuCastAllDancesPrint"), [this] { run_->castAllPrint(); });
    QMenu* allFile = menu(cast, "   All Data-All Dances - &File", "mnuAllDataAllDancesFile");
    on(item(allFile, "&1 All Data-All Dances - 1 File", "mnuAllDataOneFile"), [this] { run_->allDataOneFile(); });
    on(item(allFile, "&2 All Data-All Dances - Multiple Files", "mnuAllDataMultipleFiles"), [this] { run_->allDataMultipleFiles(); });
    cast->addSeparator();
    on(item(cast, "&3 Measurements-this dance", "mnuMeasurementsThisDance"), [this] { run_->measurementsPrint(); });
    on(item(cast, "   Measurements-this dance-File", "mnuMeasurementsThisDanceFile"), [this] { run_->measurementsFile(); });
    on(item(cast, "&4 Measurements-all dances", "mnuMeasurementsAllDances"), [this] { run_->measurementsAllPrint(); });
    on(item(cast, "   Measurements-all dances-File", "mnuMeasurementsAllDancesFile"), [this] { run_->measurementsAllFiles(); });
    cast->addSeparator();
    on(item(cast, "&5 Name/B'Day/Average Age-this dance", "mnuNameBirthdayAge"), [this] { run_->ageList(); });
    item(cast, "   ^Printout Only^", "mnuPrintoutOnly");   // a note only
    on(item(lists, "&5 Make Cast Text Files", "mnuMakeCastTextFiles"), [this] { run_->castTextFiles(); });
    QMenu* labels = menu(lists, "&6 Print Labels", "mnuPrintLabels");
    on(item(labels, "&Help for Labels", "mnuLabelsHelp"), [this] { run_->dancerLabelsHelp(); });
    on(item(labels, "15/16\" &Continuous Form", "mnuLabelsContinuous"), [this] { run_->dancerLabels(LabelStock::Continuous); });
    on(item(labels, "1\" x &4\" Laser / Ink Jet", "mnuLabels1x4"), [this] { run_->dancerLabels(LabelStock::TwoAcross); });
    on(item(labels, "1\" x &2 5/8\" Laser / Ink Jet", "mnuLabels1x258"), [this] { run_->dancerLabels(LabelStock::ThreeAcross); });
    lists->addSeparator();
    QAction* listsNudge = item(lists, "Printer &Adjustment", "mnuListsPrinterAdjustment");
    lists->addSeparator();
    on(item(lists, "&Help", "mnuListsHelp"), [this] { ShowHelpTopic(rs_, 877, 890, "Recital Lists and Labels", 2590); });

    QMenu* goTo = menu(nullptr, "&GoTo", "mnuGoTo");
    connect(goTo, &QMenu::aboutToShow, this, [this] { act([this] { run_->goToMenuOpened(); }); });
    on(item(goTo, "&Next Dance", "mnuNextDance", QKeySequence("Ctrl+X")), [this] { run_->nextDance(); });
    on(item(goTo, "&Previous Dance", "mnuPreviousDance", QKeySequence("Ctrl+Z")), [this] { run_->previousDance(); });
    goTo->addSeparator();
    connect(item(goTo, "&Student Record Display (SRD)", "mnuGoToSRD", QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            [this] {
                rs_.CallerKind = "S";
                leaveTo("frmSRD");
            });
    connect(item(goTo, "&FamilyRecord Display (FRD)", "mnuGoToFRD", QKeySequence(Qt::Key_F6)), &QAction::triggered, this,
            [this] {
                rs_.CallerKind = "F";
                leaveTo("frmFRD");
            });
    connect(item(goTo, "Main &Window", "mnuGoToMain", QKeySequence("Ctrl+W")), &QAction::triggered, this, [this] {
        // Tested before anything else, so that a window already leaving does not change the shared
        // CallerKind a second time.
        if (closing_) return;
        // a record display that opened the window goes away behind the main window
        if (rs_.CallerKind == "S" || rs_.CallerKind == "F") rs_.Windows.backToMainWindow();
        rs_.CallerKind = "M";
        leaveTo("frmMainMenu");
    });
    goTo->addSeparator();
    on(item(goTo, "Find A Student / &Number", "mnuFindStudent", QKeySequence("Ctrl+F")), [this] {
        if (RecitalHooksOf(rs_).FindStudent) RecitalHooksOf(rs_).FindStudent(rs_);
    });
    goTo->addSeparator();
    connect(item(goTo, "&Ticket Printing", "mnuTicketPrinting"), &QAction::triggered, this, [this] {
        // The window is disabled while the ticket window is up. Nothing in this class enables it
        // again, so that has to come from outside.
        setEnabled(false);
        OpenTicketWindow(rs_);
    });
    goTo->addSeparator();
    QAction* nudge = item(goTo, "Printer &Adjustment", "mnuPrinterAdjustment");
    goTo->addSeparator();
    on(item(goTo, "&Help", "mnuHelp", QKeySequence(Qt::Key_F1)),
       [this] { ShowHelpTopic(rs_, 849, 876, "Managing Your Recital"); });
    // The GoTo menu and the Lists menu each have a printer adjustment item, and both share this
    // one handler. OpenedFrom is set before the nudge window opens, and this window is disabled as
    // for tickets.
    for (QAction* a : {nudge, listsNudge})
        connect(a, &QAction::triggered, this, [this] {
            rs_.OpenedFrom = "R";
            setEnabled(false);
            frmNudge::open(rs_);
        });
}

// The one path for a user's command: do the step, show the result, then leave if the run asks for
// it. The push comes before the leaving, as leaveTo resets the run. If the step itself has already
// closed the window, push returns at once and the closing_ test stops a second leaving.
template <class F>
void frmRecital::act(F f) {
    f();
    push();
    // A run that met a cast it cannot use leaves the window as Esc does.
    if (run_->view().leave && !closing_) leaveTo(OpenerOf(rs_.CallerKind));
}

// Copies the run's view to the widgets and, apart from clearing the focus request at the end,
// changes nothing in the run. It is called after every act, so it has to be cheap to repeat and
// must not disturb what the user is doing. Widgets are therefore mostly refilled only where they
// differ from the view.
void frmRecital::push() {
    if (closing_) return;
    pushing_ = true;
    const RecitalView& v = run_->view();
    Label5->setText(qs(v.performanceCaption));
    for (std::size_t i = 0; i < 10; ++i) {
        const QString text = qs(v.boxes[i]);
        // setText moves the cursor to the end. After a keystroke the view normally holds the same
        // text as the box, and skipping the call keeps the cursor where the user is typing.
        if (txtRecital[i]->text() != text) txtRecital[i]->setText(text);
        txtRecital[i]->setEnabled(v.boxesEnabled);
    }
    QStringList dancers;
    for (const auto& d : v.dancers) dancers << qs(d);
    // Counts are compared first; the lines now shown are gathered only when the counts agree. An
    // unchanged cast is left alone, so the list keeps its selection and scroll position.
    if (lstDancers->count() != dancers.size() || dancers != [this] {
            QStringList now;
            for (int i = 0; i < lstDancers->count(); ++i) now << lstDancers->item(i)->text();
            return now;
        }()) {
        lstDancers->clear();
        lstDancers->addItems(dancers);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        cmdChange[i]->setEnabled(v.change[i]);
        cmdChange[i]->setVisible(v.changeVisible);
    }
    // Buttons 5, 6 and 9, which lead to the two record displays and to help, are not touched here
    // and stay usable whatever the toolbar state.
    for (int i : {0, 1, 2, 4, 7, 8}) cmdMenu[static_cast<std::size_t>(i)]->setEnabled(v.toolbar);
    cmdMenu[3]->setEnabled(v.toolbar);
    for (QWidget* w : std::initializer_list<QWidget*>{lstDancers}) w->setVisible(v.boxesVisible);
    for (auto* t : txtRecital) t->setVisible(v.boxesVisible);
    menus_["mnuOptions"]->menuAction()->setEnabled(v.options);
    menus_["mnuPerformances"]->menuAction()->setEnabled(v.performances);
    menus_["mnuGoTo"]->menuAction()->setEnabled(v.goTo);
    menus_["mnuListsAndLabels"]->menuAction()->setEnabled(v.lists);
    // The toolbar's Options-menu buttons act only while that menu is enabled.
    for (const char* n : {"mnuNewDance", "mnuDeleteDance", "mnuOrder", "mnuCutDancer", "mnuRefresh"})
        actions_[n]->setEnabled(v.options);
    // Beyond the menus, single items are switched too, because a disabled action also ignores its
    // shortcut. With GoTo off, for instance, Ctrl+W and F5 do nothing.
    menus_["mnuAddDancer"]->menuAction()->setEnabled(v.options);
    // Both conditions have to hold: the item's own state and that of the menu it stands in.
    actions_["mnuSelectPerformance"]->setEnabled(v.selectPerformance && v.performances);
    actions_["mnuNewPerformance"]->setEnabled(v.performances);
    actions_["mnuChangeLabel"]->setEnabled(v.relabel && v.performances);
    actions_["mnuNextDance"]->setEnabled(v.nextPrevious && v.goTo);
    actions_["mnuPreviousDance"]->setEnabled(v.nextPrevious && v.goTo);
    for (const char* n : {"mnuGoToSRD", "mnuGoToFRD", "mnuGoToMain", "mnuFindStudent", "mnuTicketPrinting", "mnuPrinterAdjustment", "mnuHelp"})
        actions_[n]->setEnabled(v.goTo);
    actions_["mnuListsPrinterAdjustment"]->setEnabled(v.lists);

    QStringList perfs;
    for (const auto& p : v.performanceList) perfs << qs(p);
    // A list is filled afresh only when what it is to show changed (never from inside its own click).
    auto fill = [](QListWidget* l, const QStringList& lines) {
        bool same = l->count() == lines.size();
        for (int i = 0; same && i < l->count(); ++i) same = l->item(i)->text() == lines[i];
        if (same) return;
        l->clear();
        l->addItems(lines);
    };
    // A hidden list keeps its old lines and is brought up to date when it is next shown. Raising
    // it matters because it shares its space with the boxes, and a sibling lower in the stacking
    // order would be covered.
    if (v.performanceListVisible) fill(lstPerformances, perfs);
    lstPerformances->setVisible(v.performanceListVisible);
    if (v.performanceListVisible) lstPerformances->raise();
    QStringList misc;
    for (const auto& m : v.misc) misc << qs(m);
    if (v.miscVisible) {
        fill(lstMisc, misc);
        // Each list of the dances takes its own left edge and width, as the run gives them.
        lstMisc->setGeometry(Px(v.miscLeft), Px(690), Px(v.miscWidth), Px(4600));
        // The left edge also picks the type size: a list at 360, where the table first puts it,
        // gets 9 points, and one placed anywhere else gets 10.
        lstMisc->setFont(Mono(v.miscLeft == 360 ? 9 : 10));
    }
    lstMisc->setVisible(v.miscVisible);
    if (v.miscVisible) lstMisc->raise();
    if (v.participationVisible) {
        // Unlike the lists, the tree is rebuilt on each push while it is visible. clear deletes
        // the old rows, and the tree owns the new ones once they are added.
        ListViewStudents->clear();
        for (const auto& row : v.participation)
            ListViewStudents->addTopLevelItem(new QTreeWidgetItem(QStringList{qs(row[0]), qs(row[1])}));
    }
    ListViewStudents->setVisible(v.participationVisible);
    if (v.participationVisible) ListViewStudents->raise();
    QStringList problems;
    for (const auto& m : v.problems) problems << qs(m);
    if (v.problemsVisible) fill(lstTemp, problems);
    lstTemp->setVisible(v.problemsVisible);
    if (v.problemsVisible) lstTemp->raise();
    Label7->setVisible(v.label7Visible);
    pushing_ = false;

    // A focus request is good for one push. It is copied and then cleared, or each later push
    // would pull the focus away from the box in use. Only the two names below have an effect; any
    // other is dropped.
    if (!run_->view().focus.empty()) {
        const std::string f = run_->view().focus;
        run_->view().focus.clear();
        if (f == "txtRecital(0)") txtRecital[0]->setFocus();
        else if (f == "cmdMenu(0)") cmdMenu[0]->setFocus();
    }
}

// Handles the events that have no signal of their own: the right click on the problem list, the
// click on Label7, and focus and keys in the ten boxes. Returning true stops an event there;
// whatever is not handled goes on to the base class.
bool frmRecital::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lstTemp->viewport() && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        act([this] { run_->problemsPrint(); });
        // The press is swallowed, so a right click prints the list without also selecting a row in
        // it.
        return true;
    }
    if (watched == Label7 && e->type() == QEvent::MouseButtonRelease) {
        act([this] { run_->endOrder(); });
        return true;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        if (watched != txtRecital[i]) continue;
        if (e->type() == QEvent::FocusIn) {
            // The number box is never typed into: the focus moves on.
            if (i == 1) {
                // The new focus raises its own FocusIn, which passes through this filter again and
                // colours box 2. Returning here means box 1 never takes the focus colours.
                txtRecital[2]->setFocus();
                return false;
            }
            txtRecital[i]->setStyleSheet(kFocusStyle);
        } else if (e->type() == QEvent::FocusOut) {
            txtRecital[i]->setStyleSheet(kBlurStyle);
        } else if (EnterMovesOn(*this, e)) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// The Esc key does just what the Esc button does; keys that TakeEscape does not take go on to the
// main window's own handling.
void frmRecital::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdEsc_Click(); })) QMainWindow::keyPressEvent(e);
}

void frmRecital::cmdEsc_Click() {
    if (closing_) return;
    // The run has the first say. False means the window stays, so the changed view is shown; only
    // on true does the window leave for its opener. Esc may thus be needed more than once to get
    // out.
    if (!run_->escape()) {
        push();
        return;
    }
    leaveTo(OpenerOf(rs_.CallerKind));
}

// Leaves the window for good, and only the first call counts. closing_ is set before close because
// close calls closeEvent at once, which would otherwise reset the run and re-enable a window a
// second time. The target is enabled before this window goes, so there is a usable one to take
// over. If "frmSRD" is asked for but is not registered, the main window is enabled instead.
void frmRecital::leaveTo(const std::string& where) {
    if (closing_) return;
    closing_ = true;
    run_->reset();
    if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
    else rs_.Windows.reEnable(where);
    close();
}

// The close box closes any open list, then leaves as Esc does.
void frmRecital::closeEvent(QCloseEvent* e) {
    // Skipped when leaveTo started the closing, as the work is then done already. On this path the
    // run is not asked through escape, so it cannot keep the window open.
    if (!closing_) {
        closing_ = true;
        run_->closeLists();
        run_->reset();
        const std::string where = OpenerOf(rs_.CallerKind);
        if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
        else rs_.Windows.reEnable(where);
    }
    QMainWindow::closeEvent(e);
}

void OpenRecitalWindow(RunState& rs) {
    // Only one recital window exists at a time; a second call leaves the present one as it is and
    // does not bring it forward.
    if (rs.Windows.has("frmRecital")) return;
    auto* w = new frmRecital(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
