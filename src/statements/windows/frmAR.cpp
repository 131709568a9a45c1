/*
 * Joins the AR window's widgets to two workers: ARWindowRun, which supplies the state shown for
 * the lists and categories, and ARStatements, which has the statement jobs. Most handlers go
 * through act(), which calls the run and then push(), and push() copies the run's view and state
 * onto the widgets. User input goes the other way, as ticks, row numbers and selected classes
 * handed to the run. The ways out set closing_, reset the AR state and enable one earlier window
 * again, so these steps happen once per window.
 */
#include "statements/windows/frmAR.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmNudge.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "statements/windows/ARStatements.h"

namespace quill {

namespace {

// A colour written as the window system's &HBBGGRR.
QColor FromBgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }


}  // namespace

// The order matters. build() creates the central widget that ARStatements puts its controls on,
// and buildMenus() reads statements_ when it wires the Statements menu. push() comes last, so the
// first display shows what load() left in the run.
frmAR::frmAR(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), run_(std::make_unique<ARWindowRun>(rs)) {
    setObjectName("frmAR");
    setWindowTitle(qs("Accounts Receivable for " + rs.ActiveYear + rs.LocationSuffix));
    build();
    statements_ = new ARStatements(rs, this, centralWidget(), *run_, [this] { push(); });
    buildMenus();
    run_->load();
    // Other windows reach this one by its name through these hooks. The second hook answers to
    // lblStatementDate and ignores every other control name. Both hold on to this window, so the
    // entry must not outlive it.
    rs_.Windows.add("frmAR", OpenWindowHooks{BringBackHook(*this),
                                             [this](const std::string& control, const std::string& caption, bool) {
                                                 if (control == "lblStatementDate")
                                                     statements_->setStatementDateCaption(caption);
                                             }});
    push();
}

// Takes away the hooks that point at this object. While the entry exists OpenARWindow() returns at
// once, so the window could not be opened again without this.
frmAR::~frmAR() { rs_.Windows.remove("frmAR"); }

// Describes the controls as rows, has BuildControls() make them, then fetches each by name. A name
// in a row and the name in its get() call must therefore stay the same. The fixed size keeps the
// absolute positions valid.
void frmAR::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmARClient");
    setCentralWidget(client);
    setFixedSize(Px(9600), Px(6900));

    // The category frame and the class list show over the account list while a run is chosen.
    using K = ControlKind;
    std::vector<ControlRow> rows = {
        {K::List, "lst1", 60, 500, 9400, 4650, "", " Double-click A Student or Family To Go To That SRD or FRD "},
        {K::Label, "lblARTitle", 60, 150, 9400, 330},
        {K::Line, "Line16", 60, 5200, 9400, 30},
        {K::Label, "lblTotal", 60, 5250, 6000, 300, " Total AR this Display:"},
        {K::CheckBox, "chkMailingLabels", 60, 5650, 4500, 300, "Print Mailing Labels for these Accounts"},
        {K::Button, "cmdEsc", 8500, 5650, 900, 400, "Esc"},
        {K::Frame, "Frame2", 300, 450, 3600, 5100, "       << for Categories >>        "},
    };
    // Two columns of ten. The integer division comes first, so boxes 1 to 10 get column 0 and 11
    // to 20 column 1: box 10 sits at 120, 3270 and box 11 at 1860, 300.
    for (int k = 1; k <= 20; ++k)
        rows.push_back({K::CheckBox, IndexedName("chkCat", k), 120 + (k - 1) / 10 * 1740, 300 + (k - 1) % 10 * 330, 1700,
                        300, "", "", 0, 0, "Frame2"});
    // The rows that name Frame2 are placed inside the frame and disappear with it. lstClasses and
    // lblClickHere name no parent, so push() has to show and hide them separately.
    rows.insert(rows.end(), {
        {K::CheckBox, "chkAllCat", 120, 3700, 3000, 300, "&All Active Categories", "", 0, 0, "Frame2"},
        {K::Button, "cmdOk", 120, 4300, 1000, 450, "O&k", "", 0, 0, "Frame2"},
        {K::Button, "cmdCancel", 1250, 4300, 1000, 450, "&Cancel", "", 0, 0, "Frame2"},
        {K::Button, "cmdHelp", 2380, 4300, 1000, 450, "&Help", "", 0, 0, "Frame2"},
        {K::List, "lstClasses", 4050, 550, 4600, 3390},
        {K::Label, "lblClickHere", 4050, 4000, 4600, 500},
    });
    const BuiltControls c = BuildControls(*client, rows);

    lst1 = c.get<QListWidget>("lst1");
    // The style hint lets Qt choose another fixed-pitch font where Courier New is not installed.
    // The class list uses the same font.
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(9);
    lst1->setFont(mono);
    // The run is given only the row number, so the list must keep the order in which push() added
    // the lines. Sorting the widget would open the wrong account.
    connect(lst1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lst1_DblClick(lst1->row(item)); });

    lblARTitle = c.get<QLabel>("lblARTitle");
    lblARTitle->setAlignment(Qt::AlignCenter);
    QFont bold = lblARTitle->font();
    bold.setBold(true);
    lblARTitle->setFont(bold);

    Line16 = c.get<QFrame>("Line16");
    lblTotal = c.get<QLabel>("lblTotal");

    chkMailingLabels = c.get<QCheckBox>("chkMailingLabels");
    connect(chkMailingLabels, &QCheckBox::clicked, this, [this] { chkMailingLabels_Click(); });

    cmdEsc = c.get<QPushButton>("cmdEsc");
    cmdEsc->setAutoDefault(false);
    connect(cmdEsc, &QPushButton::clicked, this, &frmAR::cmdEsc_Click);

    // The category frame.
    Frame2 = c.get<QGroupBox>("Frame2");
    // Entry 0 of chkCat stays null, because the boxes count from 1 as the run's category arrays
    // do. A tick goes straight to the run without a push, since the box already shows its new
    // state.
    for (int k = 1; k <= 20; ++k) {
        auto* box = c.get<QCheckBox>(IndexedName("chkCat", k));
        connect(box, &QCheckBox::clicked, this, [this, k](bool on) {
            if (!pushing_) run_->tick(k, on);
        });
        chkCat[static_cast<std::size_t>(k)] = box;
    }
    chkAllCat = c.get<QCheckBox>("chkAllCat");
    connect(chkAllCat, &QCheckBox::clicked, this, [this] { chkAllCat_Click(); });
    cmdOk = c.get<QPushButton>("cmdOk");
    connect(cmdOk, &QPushButton::clicked, this, &frmAR::cmdOk_Click);
    cmdCancel = c.get<QPushButton>("cmdCancel");
    connect(cmdCancel, &QPushButton::clicked, this, &frmAR::cmdCancel_Click);
    cmdHelp = c.get<QPushButton>("cmdHelp");
    connect(cmdHelp, &QPushButton::clicked, this, [this] { act([this] { ShowHelpTopic(rs_, 142, 150, "Selecting Categories"); }); });

    // The class list.
    lstClasses = c.get<QListWidget>("lstClasses");
    lstClasses->setFont(mono);
    lstClasses->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblClickHere = c.get<QLabel>("lblClickHere");
    lblClickHere->setAlignment(Qt::AlignCenter);
    // A QLabel has no clicked signal, so eventFilter() turns the mouse release into a click.
    lblClickHere->installEventFilter(this);
}

void frmAR::buildMenus() {
    auto item = [this](QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, m, caption, name, keys);
        return a;
    };
    // The handler is copied into the connection, because it is called long after buildMenus() has
    // returned. Going through act() means that the display is refreshed after each such item.
    auto on = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f] { act(f); });
    };

    QMenu* master = menuBar()->addMenu("&Master AR List");
    master->setObjectName("mnuMasterARList");
    connect(master, &QMenu::aboutToShow, this, [this] { act([this] { run_->openMasterMenu(); }); });
    on(item(master, "&Display", "mnuMasterDisplay"), [this] { run_->masterDisplay(); });
    on(item(master, "&Print", "mnuMasterPrint"), [this] { run_->masterPrint(); });
    // Run calls that give back a dialogue are passed to RunDialogue(). The plain ones, such as
    // masterDisplay(), are simply called.
    on(item(master, "&Send to a File", "mnuMasterToFile"), [this] { RunDialogue(run_->masterToFile(), rs_); });
    master->addSeparator();
    QMenu* credit = master->addMenu("&Credit Balance Accounts");
    credit->setObjectName("mnuCreditBalanceAccounts");
    QMenu* all = credit->addMenu("&All Income Categories");
    all->setObjectName("mnuCreditAllCategories");
    on(item(all, "&1 Display or Print", "mnuCreditDisplayOrPrint"),
       [this] { RunDialogue(run_->creditAllCategories(), rs_); });
    on(item(all, "&2 Make ASCII Text File", "mnuCreditToFile"),
       [this] { RunDialogue(run_->creditToFile(), rs_); });
    on(item(credit, "&Only One Income Category", "mnuCreditOneCategory"),
       [this] { RunDialogue(run_->creditOneCategory(), rs_); });
    on(item(master, " ^ Help", "mnuCreditHelp"),
       [this] { ShowHelpTopic(rs_, 2801, 2806, "Accounts with A Credit Balance"); });

    QMenu* cls = menuBar()->addMenu("&Class AR List");
    cls->setObjectName("mnuClassARList");
    connect(cls, &QMenu::aboutToShow, this, [this] { act([this] { run_->openClassMenu(); }); });
    on(item(cls, "&Display", "mnuClassDisplay"), [this] { run_->classDisplay(); });
    on(item(cls, "&Print", "mnuClassPrint"), [this] { run_->classPrint(); });
    on(item(cls, "&Send to a File", "mnuClassToFile"), [this] { RunDialogue(run_->classToFile(), rs_); });

    // The statement jobs: the printed runs here; the e-mailed ones come later.
    ARStatements* sp = statements_;
    // Holds `on` and `item` by reference, which is valid only while buildMenus() runs, so this
    // helper must not be stored. The inner lambda copies the member pointer and looks up
    // statements_ when the item is chosen.
    auto sa = [this, &on, &item](QMenu* m, const char* caption, const char* name, void (ARStatements::*f)()) {
        on(item(m, caption, name), [this, f] { (statements_->*f)(); });
    };
    QMenu* st = menuBar()->addMenu("&Statements");
    st->setObjectName("mnuStatements");
    // Connected without act(), so opening this menu does not push the AR view from here, unlike
    // the other three top menus.
    connect(st, &QMenu::aboutToShow, this, [sp] { sp->openMenu(); });
    sa(st, "&1 All", "mnuAll", &ARStatements::all);
    on(item(st, " ^ Help", "mnuAllHelp"), [this] { ShowHelpTopic(rs_, 62, 78, "Printing Statements for All"); });
    QMenu* cl = st->addMenu("&2 Class");
    cl->setObjectName("mnuClassStatements");
    sa(cl, "&E-Mail the Statement", "mnuEMailToAClass", &ARStatements::emailClass);
    cl->addSeparator();
    sa(cl, "&Print the Statement", "mnuPrintClassStatements", &ARStatements::classPrint);
    on(item(cl, " ^ Help", "mnuEMailClassHelp"),
       [this] { ShowHelpTopic(rs_, 3189, 3204, "E-Mailing Statements for A Class"); });
    on(item(cl, " ^ Help", "mnuClasshelp"), [this] { ShowHelpTopic(rs_, 1517, 1538, "Printing Statements for A Class"); });
    QMenu* of = st->addMenu("&3 One Family");
    of->setObjectName("mnuOneFamily");
    sa(of, "&E-Mail the Statement", "mnuEMailOnlyOneFamily", &ARStatements::emailOneFamily);
    sa(of, "&Print the Statement", "mnuPrintOnlyOneFamily", &ARStatements::oneFamily);
    on(item(st, " ^ Help", "mnuOneFamilyHelp"), [this] { ShowHelpTopic(rs_, 84, 85, "A Statement for One Family"); });
    QMenu* os = st->addMenu("&4 One Student");
    os->setObjectName("mnuOneStudent");
    sa(os, "&E-Mail the Statement", "mnuEMailOnlyOneStudent", &ARStatements::emailOneStudent);
    sa(os, "&Print the Statement", "mnuPrintOnlyOneStudent", &ARStatements::oneStudent);
    on(item(st, " ^ Help", "mnuOneStudentHelp"), [this] { ShowHelpTopic(rs_, 86, 87, "A Statement for One Student"); });
    sa(st, "&5 You Select", "mnuYouSelect", &ARStatements::youSelect);
    on(item(st, " ^ Help", "mnuYouSelectHelp"), [this] { ShowHelpTopic(rs_, 88, 104, "Statements - YOU SELECT"); });
    sa(st, "&6 From ... [SN] to ... [SN]", "mnuFromStudentNumber", &ARStatements::fromTo);
    on(item(st, " ^ Help", "mnuFromToHelp"),
       [this] { ShowHelpTopic(rs_, 105, 127, "Statements - From . . . [SN] to . . . (SN)"); });
    sa(st, "&7 Students By Code", "mnuByCode", &ARStatements::byCode);
    on(item(st, " ^ Help", "mnuHelpByCode"), [this] { ShowHelpTopic(rs_, 128, 141, "Print Statements by Code"); });
    QMenu* em = st->addMenu("&8 by E-Mail");
    em->setObjectName("mnuStatementsByEMail");
    connect(em, &QMenu::aboutToShow, this, [sp] { sp->byEMailMenu(); });
    // The doubled ampersand shows as a single one. The one before the digit marks the access key.
    sa(em, "&1 Create E-Mail Subject && Message", "mnuStatementsEMailMessage", &ARStatements::emailStep1);
    sa(em, "&2 Prepare the Statements", "mnuStatementsEMailPrepare", &ARStatements::emailStep2);
    sa(em, "&3 View/Edit the Statement List (optional)", "mnuStatementsEMailList", &ARStatements::emailStep3);
    sa(em, "&4 Send the Statements", "mnuEMailStatements", &ARStatements::emailStep4);
    on(item(st, " ^ Help", "mnuEMailStatementsHelp"),
       [this] { ShowHelpTopic(rs_, 2135, 2195, "Send Statements by E-Mail"); });
    st->addSeparator();
    sa(st, "Statement &Font Selection", "mnuFont", &ARStatements::selectFont);
    st->addSeparator();
    sa(st, "&Statement Configuration", "mnuStatementConfiguration", &ARStatements::configuration);
    st->addSeparator();
    on(item(st, "&Help", "mnuStatementsHelp", QKeySequence(Qt::Key_F1)),
       [this] { ShowHelpTopic(rs_, 230, 250, "Sending Out Statements"); });

    QMenu* goTo = menuBar()->addMenu("&GoTo");
    goTo->setObjectName("mnuGoTo");
    connect(goTo, &QMenu::aboutToShow, this, [this] { act([this] { run_->openGoToMenu(); }); });
    // These three items leave the window, so they are connected directly: after leaveTo() there is
    // no display to refresh.
    connect(item(goTo, "Student Record Display (SRD)", "mnuGoToSRD", QKeySequence(Qt::Key_F5)), &QAction::triggered,
            this, &frmAR::mnuGoToSRD_Click);
    connect(item(goTo, "Family Record Display (FRD)", "mnuGoToFRD", QKeySequence(Qt::Key_F6)), &QAction::triggered,
            this, &frmAR::mnuGoToFRD_Click);
    connect(item(goTo, "Main &Window", "mnuGoToMain", QKeySequence("Ctrl+W")), &QAction::triggered, this,
            &frmAR::mnuGoToMain_Click);
    goTo->addSeparator();
    sa(goTo, "&E-Mail Statements Maintenance", "mnuEMailStatementsMaintenance", &ARStatements::emailMaintenance);
    on(item(goTo, " ^Help", "mnuEMailMaintenanceHelp"),
       [this] { ShowHelpTopic(rs_, 2453, 2476, "E-Mail Statement Maintenance"); });
    sa(goTo, "Statement &Message Maintenance", "mnuStatementMessageMaintenance", &ARStatements::messageMaintenance);
    goTo->addSeparator();
    // Nothing happens when no FindStudent hook has been set.
    on(item(goTo, "&Find A Student / Number", "mnuFindStudent", QKeySequence("Ctrl+F")), [this] {
        if (ARHooks(rs_).FindStudent) ARHooks(rs_).FindStudent(rs_);
    });
    goTo->addSeparator();
    connect(item(goTo, "Print &Adjustment", "mnuPrintAdjustment"), &QAction::triggered, this,
            &frmAR::mnuPrintAdjustment_Click);
}

// The handler may have closed the window, and then closing_ is set and the push is left out. The
// template is defined here and not in the header, so only this file can use it.
template <class F>
void frmAR::act(F f) {
    f();
    if (!closing_) push();
}

// Rewrites the widgets from the run, so a change made only to a widget is lost here unless the run
// was told. lst1 is emptied and filled each time and loses its current row. chkAllCat is not
// touched and keeps what the user last set.
void frmAR::push() {
    pushing_ = true;
    const ARView& v = run_->view();
    const ARState& a = run_->state();
    Frame2->setVisible(v.frameVisible);
    Frame2->setEnabled(v.frameEnabled);
    // The low byte is red: &H0000FF becomes QColor(255, 0, 0), and &HFF0000 becomes pure blue.
    const QColor colour = FromBgr(v.captionColour);
    for (int k = 1; k <= 20; ++k) {
        QCheckBox* box = chkCat[static_cast<std::size_t>(k)];
        // Qt would take a single ampersand in a category name as an access key and hide it. "Books
        // & Fees" is set as "Books && Fees" and shows correctly.
        box->setText(qs(a.CategoryCaptions[static_cast<std::size_t>(k)]).replace("&", "&&"));
        box->setEnabled(a.CategoryEnabled[static_cast<std::size_t>(k)]);
        box->setChecked(a.Ticked[static_cast<std::size_t>(k)]);
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, colour);
        box->setPalette(pal);
    }
    lst1->clear();
    for (const auto& line : v.lst1) lst1->addItem(qs(line));
    lst1->setVisible(v.lst1Visible);
    lblARTitle->setText(qs(v.arTitle));
    lblARTitle->setVisible(v.arTitleVisible);
    lblTotal->setText(qs(v.total));
    lblTotal->setVisible(v.totalVisible);
    // The rule above the total has no flag of its own and follows the total.
    Line16->setVisible(v.totalVisible);
    // The box works like a button: a click runs the labels and the next push clears it, ready for
    // another click. setChecked() does not emit clicked, so clearing it starts nothing.
    chkMailingLabels->setChecked(false);
    chkMailingLabels->setVisible(v.mailingLabelsVisible);
    // Refilling the list would drop the user's selection, which lblClickHere_Click() still needs.
    // It is refilled only when the class names differ from those last shown.
    if (v.classes != shownClasses_) {
        shownClasses_ = v.classes;
        lstClasses->clear();
        for (const auto& c : v.classes) lstClasses->addItem(qs(c));
    }
    lstClasses->setVisible(v.classesVisible);
    lstClasses->setSelectionMode(v.classesMultiSelect ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
    QString click = qs(v.clickHere);
    lblClickHere->setText(click);
    lblClickHere->setToolTip(qs(v.clickHereTip));
    lblClickHere->setVisible(v.clickHereVisible);
    pushing_ = false;
}

void frmAR::cmdOk_Click() {
    act([this] { RunDialogue(run_->ok(), rs_); });
}
void frmAR::cmdCancel_Click() { act([this] { run_->cancelFrame(); }); }
// Qt changes the box before it emits clicked, so isChecked() is already the new state. The push
// that follows brings the twenty category boxes into line with the run.
void frmAR::chkAllCat_Click() { act([this] { run_->tickAll(chkAllCat->isChecked()); }); }

// Hands over zero-based row numbers in ascending order: with the second and fourth rows selected
// the run gets 1 and 3, and with none selected an empty list. They must be set before
// clickHereClicked() is called.
void frmAR::lblClickHere_Click() {
    std::vector<int> rows;
    for (int i = 0; i < lstClasses->count(); ++i)
        if (lstClasses->item(i)->isSelected()) rows.push_back(i);
    run_->setSelectedClasses(std::move(rows));
    act([this] { run_->clickHereClicked(); });
}

void frmAR::chkMailingLabels_Click() {
    act([this] { RunDialogue(run_->mailingLabels(), rs_); });
}
void frmAR::lst1_DblClick(int row) {
    act([this, row] { RunDialogue(run_->openLine(row), rs_); });
}

// closing_ is set before close(), so closeEvent() does not repeat the reset and the enabling. A
// second call returns at once.
void frmAR::leaveTo(const std::string& where) {
    if (closing_) return;
    closing_ = true;
    ResetARWindow(rs_);
    // A window that is not open cannot be enabled, so the main window takes its place. Going to
    // "frmSRD" with no such window registered enables "frmMainMenu".
    if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
    else rs_.Windows.reEnable(where);
    close();
}

namespace {
// "S" and "F" name the two record displays. Any other value, "M" and the empty string included,
// gives the main window.
std::string OpenerOf(const std::string& callerKind) {
    return callerKind == "S" ? "frmSRD" : callerKind == "F" ? "frmFRD" : "frmMainMenu";
}
}  // namespace

// Goes back one stage per press. An open statement frame is closed first; then the run may use the
// press itself, which it reports by returning false. Only when neither takes it does the window
// close.
void frmAR::cmdEsc_Click() {
    if (closing_) return;
    if (statements_->escape()) {
        push();
        return;
    }
    if (!run_->escape()) {
        push();
        return;
    }
    leaveTo(OpenerOf(rs_.CallerKind));
}

void frmAR::mnuGoToSRD_Click() { leaveTo("frmSRD"); }
void frmAR::mnuGoToFRD_Click() { leaveTo("frmFRD"); }

void frmAR::mnuGoToMain_Click() {
    rs_.CallerKind = "M";
    leaveTo("frmMainMenu");
}

// OpenedFrom is set first, so it is in place when frmNudge opens. The window is disabled here, and
// this handler does not enable it again.
void frmAR::mnuPrintAdjustment_Click() {
    rs_.OpenedFrom = "AR";
    setEnabled(false);
    frmNudge::open(rs_);
}

// Any mouse button counts, as the button is not checked. Returning true stops the event from
// reaching the label.
bool frmAR::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lblClickHere && e->type() == QEvent::MouseButtonRelease) {
        lblClickHere_Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// Escape does the same as the Esc button. Qt sends a key to the focused widget first, so it
// arrives here only if that widget did not use it.
void frmAR::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The close box runs the second stage of Esc.
void frmAR::closeEvent(QCloseEvent* e) {
    // closing_ is still false when the close did not come from leaveTo(), so the same steps are
    // done here. The escape() stages are not asked, and an open frame does not keep the window
    // from closing.
    if (!closing_) {
        closing_ = true;
        ResetARWindow(rs_);
        const std::string where = OpenerOf(rs_.CallerKind);
        if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
        else rs_.Windows.reEnable(where);
    }
    QMainWindow::closeEvent(e);
}

// Only one AR window exists at a time. A second call leaves the open one as it is and does not
// raise it.
void OpenARWindow(RunState& rs) {
    if (rs.Windows.has("frmAR")) return;
    auto* w = new frmAR(rs);
    // Centred across, 150 twips below the vertical centre.
    ShowModeless(w, -150);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
