/*
 * Shows the income ledger grid, the category list, the audit choices and the analysis list in one
 * fixed-size window, and turns clicks and menu choices into calls on IncomeLedgerRun. The run
 * holds the state: act() makes a call on it and push() then copies the run's whole view into the
 * controls, so handlers seldom touch a control themselves. Opening goes in the order construct,
 * show, load(). The window that opened this one is named by RunState's CallerKind and must be
 * enabled again on the way out; closing_ marks that this has begun, so that it is not done twice.
 */
#include "reports/windows/frmAuditLedgers.h"
#include "core/windows/WindowHooks.h"
#include "reports/windows/frmStudentFamilyLedgers.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/windows/frmNudge.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "reports/windows/frmCombineYears.h"

namespace quill {

// The grid's rows: the transactions shown, in their order; each cell made when it is drawn,
// so that filling and sorting never build widgets per row.
class IncomeGridModel : public QAbstractTableModel {
public:
    // The ledger is held by reference and read whenever a cell is drawn, so it must exist for as
    // long as the grid can paint.
    IncomeGridModel(const IncomeLedger& ledger, QObject* parent) : QAbstractTableModel(parent), ledger_(ledger) {}

    // push() comes here after each action, often with the rows unchanged. A model reset makes the
    // view drop its selection, so an equal list is passed over.
    void setRows(const std::vector<long>& rows) {
        if (rows == rows_) return;
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

    // A valid parent is a cell, and cells have no children. The tree view would otherwise look for
    // rows beneath each row.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : LedgerColumnCount; }

    // The grid row is a position in rows_; the number stored there is what the ledger knows the
    // transaction by. Roles not answered here return an empty value, which leaves the view its
    // defaults.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
        if (role == Qt::DisplayRole)
            return qs(ledger_.cell(rows_[static_cast<std::size_t>(index.row())], index.column()));
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(index.column()));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= LedgerColumnCount) return {};
        if (role == Qt::DisplayRole) return QString::fromLatin1(LedgerHeadings()[static_cast<std::size_t>(section)]);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(section));
        return {};
    }

private:
    // Shared by the cells and the headings, so that a heading stands over its figures.
    static Qt::Alignment alignment(int column) {
        switch (column) {
        case ColNo:
        case ColAmount:
        case ColTax:
        case ColTotalPaid: return Qt::AlignRight | Qt::AlignVCenter;
        case ColDate: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
        }
    }

    const IncomeLedger& ledger_;
    std::vector<long> rows_;
};

namespace {

// A colour written as the window system's &HBBGGRR.
QColor FromBgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// An empty or unfamiliar kind counts as the main menu, so there is a window to go back to in any
// case.
std::string OpenerOf(const std::string& callerKind) {
    return callerKind == "S" ? "frmSRD" : callerKind == "F" ? "frmFRD" : "frmMainMenu";
}

}  // namespace

// The run is made in the initialiser list because build() takes its ledger for the grid model and
// buildMenus() asks it for the access level. The window flags give a title bar without the usual
// close button. Registration comes last, when the controls exist.
frmAuditLedgers::frmAuditLedgers(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rs_(rs),
      run_(std::make_unique<IncomeLedgerRun>(rs)) {
    setObjectName("frmAuditLedgers");
    setWindowTitle(qs("Audits & Income Ledgers for " + rs.ActiveYear + rs.LocationSuffix));
    build();
    buildMenus();
    RegisterWindow(rs_.Windows, "frmAuditLedgers", *this);
}

// Taking the name off the list is what lets OpenAuditLedgers make a new window later.
frmAuditLedgers::~frmAuditLedgers() { rs_.Windows.remove("frmAuditLedgers"); }

void frmAuditLedgers::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmAuditLedgersClient");
    setCentralWidget(client);
    setFixedSize(Px(9600), Px(6910));
    KeepFixedSize(*this);

    using K = ControlKind;
    // A row that names a frame at its end is placed relative to that frame; the others are placed
    // in the window. The names must match those asked for below. Several controls share the same
    // area on purpose: fraRange and frmFromTo both start at 3200, 4650, and the category list, the
    // audit frames and the analysis list lie over the grid. Which of them can be seen is decided
    // in push().
    static const ControlRow rows[] = {
        {K::View, "ListView1", 0, 0, 9470, 4620},
        {K::List, "lstCat", 2800, 200, 3600, 4300, "", " Single-Click To Select "},
        {K::Label, "Label1", 100, 4680, 3000, 560},
        {K::Label, "lblTotal", 100, 5300, 3000, 300, "", " Total Amount This Display "},
        {K::Label, "Label5", 6900, 4680, 2600, 1100, "", " Click Here For Information "},
        {K::Button, "btnEsc", 8500, 5850, 900, 400, "Esc", "Close Window"},
        // The display ranges of a long file.
        {K::Frame, "fraRange", 3200, 4650, 3600, 1500, "         << Display Range >>          ",
         " Click One Of The Buttons To Display A Different Range Of Transactions "},
        {K::Option, "optRange(0)", 150, 300, 1700, 330, "", "", 0, 0, "fraRange"},
        {K::Option, "optRange(1)", 150, 670, 1700, 330, "", "", 0, 0, "fraRange"},
        {K::Option, "optRange(2)", 150, 1040, 1700, 330, "", "", 0, 0, "fraRange"},
        {K::Option, "optRange(3)", 1900, 300, 1700, 330, "", "", 0, 0, "fraRange"},
        {K::Option, "optRange(4)", 1900, 670, 1700, 330, "", "", 0, 0, "fraRange"},
        {K::Option, "optRange(5)", 1900, 1040, 1700, 330, "", "", 0, 0, "fraRange"},
        // The range of a printout.
        {K::Frame, "frmFromTo", 3200, 4650, 3600, 1700, "Print Transactions"},
        {K::Label, "", 150, 330, 600, 300, "From:", "", 0, 0, "frmFromTo"},
        {K::TextBox, "txtFrom", 750, 300, 1000, 340, "", " From What Transaction? ", 0, 0, "frmFromTo"},
        {K::Label, "", 1850, 330, 400, 300, "To:", "", 0, 0, "frmFromTo"},
        {K::TextBox, "txtTo", 2300, 300, 1000, 340, "", " To What Transaction? ", 0, 0, "frmFromTo"},
        {K::Label, "lblMax", 150, 750, 3300, 300, "", "", 0, 0, "frmFromTo"},
        {K::Button, "cmdPrint", 300, 1150, 1300, 420, "Print", " Click To Print ", 0, 0, "frmFromTo"},
        {K::Button, "cmdCancel", 1900, 1150, 1300, 420, "&Cancel", " Cancel This Operation ", 0, 0, "frmFromTo"},
        // The audit's frames.
        {K::Frame, "fraAuditType", 3100, 900, 3000, 1500, "Audit Type"},
        {K::Option, "optDaily", 300, 300, 2400, 330, "&Daily", " An Audit Of All Income On A Specified Date ", 0, 0, "fraAuditType"},
        {K::Option, "optMonthly", 300, 670, 2400, 330, "&Monthly", " An Audit Of All Income In A Specified Month ", 0, 0,
         "fraAuditType"},
        {K::Option, "optSpecial", 300, 1040, 2400, 330, "&Special", " Audit Of Income From Specified Transaction To The End ", 0,
         0, "fraAuditType"},
        {K::Frame, "fraAuditOutput", 3100, 2550, 3000, 1150},
        {K::Option, "optDisplay", 300, 250, 2400, 330, "Display", " Display The Audit ", 0, 0, "fraAuditOutput"},
        {K::Option, "optPrint", 300, 650, 2400, 330, "Print", " Print The Audit ", 0, 0, "fraAuditOutput"},
        {K::Frame, "fraAuditOk", 3100, 3850, 3000, 800},
        {K::Button, "cmdOk", 900, 220, 1200, 420, "O&k", " Click After Making Selections Above ", 0, 0, "fraAuditOk"},
        {K::List, "lstAnalysis", 1200, 0, 6900, 6290},
    };
    const BuiltControls c = BuildControls(*client, rows);

    ListView1 = c.get<QTreeView>("ListView1");
    ListView1->setRootIsDecorated(false);
    // Equal row heights let the view lay out a long ledger without measuring each row.
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view must not sort by itself: a click on a heading goes to the run, which decides the
    // order of the rows.
    ListView1->setSortingEnabled(false);
    {
        QPalette pal = ListView1->palette();
        // The lowest byte is red, so 0xB3E4EB becomes red 235, green 228, blue 179.
        pal.setColor(QPalette::Base, FromBgr(0xB3E4EB));
        ListView1->setPalette(pal);
    }
    // Set before the columns are hidden and sized, because the header has no sections until there
    // is a model. The view is the model's parent and deletes it.
    model_ = new IncomeGridModel(run_->ledger(), ListView1);
    ListView1->setModel(model_);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnHidden(ColPayer, true);
    // The amount stands in view beside the payer and category; the grid scrolls to the rest.
    static const int widths[LedgerColumnCount] = {0, 970, 1300, 1100, 2100, 1500, 1411, 1058, 1235, 1411, 1270, 1235};
    // Starts at 1, so the leading 0 in the table is not applied and column 0 keeps its default
    // width.
    for (int col = 1; col < LedgerColumnCount; ++col) ListView1->setColumnWidth(col, Px(widths[col]));
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int col) { ListView1_ColumnClick(col); });
    connect(ListView1, &QTreeView::clicked, this, [this](const QModelIndex& i) { ListView1_Click(i.row()); });
    ListView1->hide();

    lstCat = c.get<QListWidget>("lstCat");
    connect(lstCat, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { lstCat_Click(lstCat->row(item)); });
    lstCat->hide();

    Label1 = c.get<QLabel>("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    lblTotal = c.get<QLabel>("lblTotal");
    lblTotal->setAlignment(Qt::AlignCenter);

    Label5 = c.get<QLabel>("Label5");
    Label5->setWordWrap(true);
    // A QLabel has no clicked signal; its mouse release is caught in eventFilter() instead.
    Label5->installEventFilter(this);

    btnEsc = c.get<QPushButton>("btnEsc");
    btnEsc->setAutoDefault(false);
    connect(btnEsc, &QPushButton::clicked, this, &frmAuditLedgers::btnEsc_Click);

    fraRange = c.get<QGroupBox>("fraRange");
    for (int k = 0; k < 6; ++k) {
        auto* o = c.get<QRadioButton>(IndexedName("optRange", k));
        // `clicked` answers the user alone: unlike `toggled`, it is not sent when push() calls
        // setChecked. The other option buttons rely on the same thing.
        connect(o, &QRadioButton::clicked, this, [this, k] { optRange_Click(k); });
        optRange[static_cast<std::size_t>(k)] = o;
    }
    fraRange->hide();

    frmFromTo = c.get<QGroupBox>("frmFromTo");
    txtFrom = c.get<QLineEdit>("txtFrom");
    txtTo = c.get<QLineEdit>("txtTo");
    for (QLineEdit* box : {txtFrom, txtTo}) {
        // The filter recolours the box as focus comes and goes and handles Enter in it.
        box->installEventFilter(this);
        setBoxColours(box, false);
    }
    lblMax = c.get<QLabel>("lblMax");
    cmdPrint = c.get<QPushButton>("cmdPrint");
    connect(cmdPrint, &QPushButton::clicked, this, &frmAuditLedgers::cmdPrint_Click);
    cmdCancel = c.get<QPushButton>("cmdCancel");
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuditLedgers::cmdCancel_Click);
    frmFromTo->hide();

    fraAuditType = c.get<QGroupBox>("fraAuditType");
    optDaily = c.get<QRadioButton>("optDaily");
    optMonthly = c.get<QRadioButton>("optMonthly");
    optSpecial = c.get<QRadioButton>("optSpecial");
    optDaily->setChecked(true);
    // The numbers 0, 1 and 2 are the ones push() reads back from the view as auditOption. This
    // frame and the output frame are separate parents, so Qt treats their buttons as two
    // independent groups.
    connect(optDaily, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOption(0); }); });
    connect(optMonthly, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOption(1); }); });
    connect(optSpecial, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOption(2); }); });
    fraAuditType->hide();

    fraAuditOutput = c.get<QGroupBox>("fraAuditOutput");
    optDisplay = c.get<QRadioButton>("optDisplay");
    optPrint = c.get<QRadioButton>("optPrint");
    optDisplay->setChecked(true);
    connect(optDisplay, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOutput(false); }); });
    connect(optPrint, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOutput(true); }); });
    fraAuditOutput->hide();

    fraAuditOk = c.get<QGroupBox>("fraAuditOk");
    cmdOk = c.get<QPushButton>("cmdOk");
    connect(cmdOk, &QPushButton::clicked, this, &frmAuditLedgers::cmdOk_Click);
    fraAuditOk->hide();

    lstAnalysis = c.get<QListWidget>("lstAnalysis");
    // A fixed-width font keeps columns made of spaces in line.
    lstAnalysis->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lstAnalysis->hide();
    EnterPressesFocusedButton(*this);
}

void frmAuditLedgers::buildMenus() {
    auto item = [this](QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, m, caption, name, keys);
        return a;
    };
    // Sends the menu choice through act(), so that the controls are brought up to date after it.
    auto on = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f] { act(f); });
    };
    auto submenu = [](QMenu* parent, const char* caption, const char* name) {
        QMenu* m = parent->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        return m;
    };
    IncomeLedgerRun* r = run_.get();

    QMenu* options = menuBar()->addMenu("&Options");
    options->setObjectName("mnuOptions");
    // aboutToShow comes just before the menu opens, so what the run changes here, and the push()
    // after it, take effect before the user sees the items.
    connect(options, &QMenu::aboutToShow, this, [this, r] { act([r] { r->optionsMenu(); }); });
    on(item(options, "&Audits", "mnuAudits"), [r] { r->audits(); });
    options->addSeparator();
    QMenu* master = submenu(options, "&Master Income Ledger", "mnuDisplayMaster");
    on(item(master, "&1 Display the Ledger", "mnuDisplayOnly"), [r] { r->displayLedger(); });
    on(item(master, " ^Help", "DisplayTheledgerHELP"), [r] { r->sortingHelp(); });
    on(item(master, "&2 Print the Ledger", "mnuPrintMaster"), [r] { r->printLedgerMenu(); });
    master->addSeparator();
    on(item(master, "&3 Send To Windows ClipBoard", "mnuDisplayAndClipBoard"), [r] { r->clipboardLedger(); });
    on(item(master, " ^ Help", "mnuHelp"),
       [this] { ShowHelpTopic(rs_, 588, 600, "Export An Income Grid to The Clipboard"); });
    master->addSeparator();
    on(item(master, "&4 Make an ASCII File", "mnuDisplayAndAscii"), [r] { r->asciiFile(); });
    on(item(master, " ^ Help", "mnuHelp2"), [this] { ShowHelpTopic(rs_, 612, 624, "Export An Income Grid To A Text File"); });
    options->addSeparator();
    QMenu* category = submenu(options, "&Category Ledgers", "mnuCategory");
    connect(category, &QMenu::aboutToShow, this, [this, r] { act([r] { r->categoryMenu(); }); });
    on(item(category, "&Display", "mnuDisplayCategory"), [r] { r->categoryDisplay(); });
    on(item(category, "&Print", "mnuPrintCategory"), [r] { r->categoryPrint(); });
    options->addSeparator();
    // A class's account ledgers: a window of its own, this one disabled until it closes.
    on(item(options, "Student/Family YTD &Ledgers", "mnuStudent_Family_Ledgers"), [this] {
        setEnabled(false);
        OpenStudentFamilyLedgers(rs_);
    });
    // The reports over other years: windows of their own, this one disabled until they close;
    // with level-1 access their items stand disabled.
    options->addSeparator();
    // A braced list is evaluated from left to right, which gives the order of the two items in the
    // menu.
    for (QAction* a : {item(options, "&1 Calendar (Tax) Year Income Report", "mnuTaxYearReport"),
                       item(options, "&2 Combined Years Income Report", "mnuCombinedYears")}) {
        const bool tax = a->objectName() == "mnuTaxYearReport";
        // Connected without act(): the run is not called, so there is nothing to push. This window
        // is disabled before the other one opens.
        connect(a, &QAction::triggered, this, [this, tax] {
            setEnabled(false);
            tax ? OpenIncTaxYear(rs_) : OpenCombineYears(rs_);
        });
        a->setEnabled(!run_->levelOne());
    }
    on(item(options, "&3 Income Analysis", "mnuAnalysis"), [r] { r->incomeAnalysis(); });
    on(item(options, "&4 Profit / Loss Report", "mnuPandL"), [r] { r->profitAndLoss(); });
    on(item(options, "&5 Spreadsheet", "mnuSpreadsheet"), [r] { r->spreadsheet(); });
    on(item(options, "&6 Tuition Potential Analysis", "mnuTuitionPotential"), [r] { r->tuitionPotential(); });
    options->addSeparator();
    QAction* levelHelp = item(options, "Help - Level 1 Access", "mnuHelpLevel2Access");
    on(levelHelp, [r] { r->levelOneHelp(); });
    levelHelp->setEnabled(run_->levelOne());
    if (run_->levelOne()) {
        // The names must be those given to the items above: findChild returns null for an unknown
        // name, and the result is used at once.
        for (const char* name : {"mnuPrintMaster", "mnuAnalysis", "mnuPandL", "mnuSpreadsheet", "mnuTuitionPotential"})
            findChild<QAction*>(name)->setEnabled(false);
        for (QMenu* m : {master, category}) {
            m->setEnabled(false);
            // The menu action is the submenu's entry in the Options menu; disabling it keeps the
            // submenu from being opened.
            m->menuAction()->setEnabled(false);
        }
    }

    QMenu* goTo = menuBar()->addMenu("&GoTo");
    goTo->setObjectName("mnuGoTo");
    connect(goTo, &QMenu::aboutToShow, this, [this, r] { act([r] { r->goToMenu(); }); });
    // The three items that leave go straight to their handlers, because the window closes and
    // needs no redrawing.
    connect(item(goTo, "Student Record Display (SRD)", "mnuGoToSRD", QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            &frmAuditLedgers::mnuGoToSRD_Click);
    connect(item(goTo, "Family Record Display (FRD)", "mnuGoToFRD", QKeySequence(Qt::Key_F6)), &QAction::triggered, this,
            &frmAuditLedgers::mnuGoToFRD_Click);
    connect(item(goTo, "Main &Window", "mnuGoToMain", QKeySequence("Ctrl+W")), &QAction::triggered, this,
            &frmAuditLedgers::mnuGoToMain_Click);
    goTo->addSeparator();
    on(item(goTo, "&Font Selection", "mnuFontSelection"), [r] { r->fontSelection(); });
    connect(item(goTo, "Printer &Adjustment", "mnuPrinterAdjustment"), &QAction::triggered, this,
            &frmAuditLedgers::mnuPrinterAdjustment_Click);

    // An entry on the menu bar itself, without a menu below it. It is kept in a member because
    // push() shows and hides it.
    mnuPrintThisDisplay = menuBar()->addAction("&Print This Display");
    mnuPrintThisDisplay->setObjectName("mnuPrintThisDisplay");
    on(mnuPrintThisDisplay, [r] { r->printThisDisplay(); });
}

// The run is opened first, and the category lines are then taken from it. The list is filled here
// and not in push(), and its order must stay that of categoryLines(), because a click hands the
// run a bare row number.
void frmAuditLedgers::load() {
    run_->open();
    lstCat->clear();
    for (const auto& line : run_->categoryLines()) lstCat->addItem(qs(line));
    push();
}

// The one path from a user action to the screen: call the run, then redraw. Once closing_ is set
// the redraw is left out, as the window is on its way out.
template <class F>
void frmAuditLedgers::act(F f) {
    f();
    if (!closing_) push();
}

// Copies the run's view into the controls, in that direction only, and can be called at any time.
// pushing_ is up meanwhile so that optRange_Click ignores anything set off by the copying.
void frmAuditLedgers::push() {
    pushing_ = true;
    const IncomeLedgerView& v = run_->view();
    model_->setRows(v.rows);
    ListView1->setVisible(v.gridVisible);
    lstCat->setVisible(v.lstCatVisible);
    // The list lies over the grid and must be brought in front to be seen.
    if (v.lstCatVisible) lstCat->raise();
    Label1->setText(qs(v.label1));
    lblTotal->setText(qs(v.total));
    Label5->setText(qs(v.label5));
    Label5->setToolTip(v.label5.empty() ? QString() : qs(v.label5Tip));
    fraRange->setVisible(v.rangeFrameVisible);
    for (std::size_t k = 0; k < 6; ++k) {
        QRadioButton* o = optRange[k];
        o->setText(qs(v.rangeCaptions[k]));
        // The sixth button is shown with the frame whatever the view says of it.
        o->setVisible(v.rangeVisible[k] || k == 5);
        // Unselected buttons of one group: taken out of the group's exclusive rule for a moment.
        o->setAutoExclusive(false);
        // Qt refuses to uncheck the checked button of an exclusive group. With the rule lifted, a
        // rangeSelected outside 0 to 5, such as -1, leaves all six unselected.
        o->setChecked(static_cast<int>(k) == v.rangeSelected);
        o->setAutoExclusive(true);
    }
    frmFromTo->setVisible(v.printFrameVisible);
    lblMax->setText(qs(v.maxCaption));
    // Cleared on request alone, so that numbers already typed outlast the other redraws.
    if (v.clearRangeBoxes) {
        txtFrom->clear();
        txtTo->clear();
    }
    // Comes after the frame has been made visible, because a hidden box cannot take the focus.
    if (v.focusFrom && v.printFrameVisible) txtFrom->setFocus();
    mnuPrintThisDisplay->setVisible(v.printDisplayVisible);
    mnuPrintThisDisplay->setEnabled(v.printDisplayVisible);

    // These three frames stand over the grid as well, hence the raise.
    for (QGroupBox* f : {fraAuditType, fraAuditOutput, fraAuditOk}) {
        f->setVisible(v.auditFramesVisible);
        if (v.auditFramesVisible) f->raise();
    }
    // For the choice checked next, 2 is special, 1 is monthly and any other number is daily.
    // Checking one button unchecks the others of its frame.
    optMonthly->setEnabled(v.monthlyEnabled);
    optSpecial->setEnabled(v.specialEnabled);
    (v.auditOption == 2 ? optSpecial : v.auditOption == 1 ? optMonthly : optDaily)->setChecked(true);
    (v.auditPrint ? optPrint : optDisplay)->setChecked(true);
    if (v.specialHighlighted) {
        optSpecial->setStyleSheet("color: yellow;");
        optDaily->setStyleSheet("color: darkgreen;");
        optMonthly->setStyleSheet("color: darkgreen;");
    }
    // Rebuilt from nothing on each push; appending would repeat the earlier lines.
    lstAnalysis->clear();
    for (const auto& l : v.analysisLines) lstAnalysis->addItem(qs(l));
    if (v.analysisVisible) lstAnalysis->raise();
    lstAnalysis->setVisible(v.analysisVisible);
    // Told last, when the whole view has been copied, because `v` refers to the run's own view and
    // not to a copy of it.
    run_->shown();
    pushing_ = false;
}

void frmAuditLedgers::setBoxColours(QLineEdit* box, bool focused) {
    QPalette pal = box->palette();
    // 0xC0FFFF is full red and green with blue at 192, a pale yellow, used while the box has the
    // focus.
    pal.setColor(QPalette::Base, focused ? FromBgr(0xC0FFFF) : QColor(Qt::white));
    pal.setColor(QPalette::Text, focused ? QColor(Qt::red) : QColor(Qt::blue));
    box->setPalette(pal);
}

// A click on a grid row may lead to the account's record display. The run says which kind of
// account and which record; with no jump, or no hook to show it, the window stays and is redrawn.
void frmAuditLedgers::ListView1_Click(int row) {
    if (closing_) return;
    const AccountJump jump = run_->rowClicked(row);
    if (jump.kind == AccountJump::None) return push();
    const IncomeLedgerHooks& hooks = IncomeLedgerWindowHooks(rs_);
    const auto& show = jump.kind == AccountJump::Student ? hooks.ShowStudent : hooks.ShowFamily;
    if (!show) return push();
    const std::string target = jump.kind == AccountJump::Student ? "frmSRD" : "frmFRD";
    // Set before anything is given back, so that events arriving meanwhile, and closeEvent() at
    // the end, do not start leaving a second time.
    closing_ = true;
    run_->reset();
    // The opener is given back too when it is not the display that now shows the account.
    const std::string opener = OpenerOf(rs_.CallerKind);
    // Opened from the student display and jumping to a family, the opener is frmSRD and the target
    // frmFRD, so frmSRD is enabled here. If the opener is no longer open, the main menu takes its
    // place.
    if (opener != target) rs_.Windows.reEnable(rs_.Windows.has(opener) ? opener : "frmMainMenu");
    // When the record cannot be shown the window stays open, so closing_ is taken back; left set,
    // it would make the next clicks and Esc do nothing.
    if (!show(rs_, jump.recNo)) {
        closing_ = false;
        return push();
    }
    close();
}

// The run reorders its rows, and the push that follows hands the new order to the model.
void frmAuditLedgers::ListView1_ColumnClick(int column) { act([this, column] { run_->sortBy(column); }); }
void frmAuditLedgers::lstCat_Click(int row) { act([this, row] { run_->categoryPicked(row); }); }

void frmAuditLedgers::optRange_Click(int k) {
    if (pushing_) return;
    act([this, k] { run_->rangeOption(k); });
}

void frmAuditLedgers::cmdPrint_Click() {
    // The texts are read before the run is called, since the push afterwards may clear both boxes.
    // They are passed on as typed; this window does not check them.
    const std::string from = cp(txtFrom->text()), to = cp(txtTo->text());
    act([this, from, to] { run_->printRange(from, to); });
}

void frmAuditLedgers::cmdCancel_Click() { act([this] { run_->cancelRange(); }); }

// The way out for Esc and the GoTo items. closing_ goes up before close(), so that closeEvent()
// does not give a window back again. If `where` is not open, the main menu is enabled instead: F6
// without a family display open leads there.
void frmAuditLedgers::leaveTo(const std::string& where) {
    if (closing_) return;
    closing_ = true;
    run_->reset();
    if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
    else rs_.Windows.reEnable(where);
    close();
}

void frmAuditLedgers::btnEsc_Click() {
    if (closing_) return;
    // With the analysis list shown, Esc closes that view only.
    if (run_->closeAnalysis()) return push();
    leaveTo(OpenerOf(rs_.CallerKind));
}

void frmAuditLedgers::cmdOk_Click() { act([this] { run_->auditOk(); }); }
// Goes to the named display even if another window opened this one.
void frmAuditLedgers::mnuGoToSRD_Click() { leaveTo("frmSRD"); }
void frmAuditLedgers::mnuGoToFRD_Click() { leaveTo("frmFRD"); }

void frmAuditLedgers::mnuGoToMain_Click() {
    // Tested here as well as in leaveTo(), because CallerKind is changed before that call is
    // reached.
    if (closing_) return;
    // a record display that opened the window goes away behind the main window
    if (rs_.CallerKind == "S" || rs_.CallerKind == "F") rs_.Windows.backToMainWindow();
    rs_.CallerKind = "M";
    leaveTo("frmMainMenu");
}

void frmAuditLedgers::mnuPrinterAdjustment_Click() {
    // Set before the adjustment window opens, so that the shared state already says where it was
    // opened from.
    rs_.OpenedFrom = "Audit";
    setEnabled(false);
    frmNudge::open(rs_);
}

// Receives the events of the label and the two range boxes before they do. The label's click is
// used up here. Focus changes are coloured and then passed on, because the box still needs them
// for its cursor. Enter is held back only when EnterMovesOn() reports that it has dealt with the
// key.
bool frmAuditLedgers::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label5 && e->type() == QEvent::MouseButtonRelease) {
        act([this] { run_->label5Click(); });
        return true;
    }
    if (watched == txtFrom || watched == txtTo) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (e->type() == QEvent::FocusIn) setBoxColours(box, true);
        else if (e->type() == QEvent::FocusOut) setBoxColours(box, false);
        else if (EnterMovesOn(*this, e)) return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmAuditLedgers::keyPressEvent(QKeyEvent* e) {
    // A QMainWindow, unlike a QDialog, does nothing on Escape by itself.
    if (e->key() == Qt::Key_Escape) {
        btnEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Closed any other way, the window gives its opener back as Esc does.
void frmAuditLedgers::closeEvent(QCloseEvent* e) {
    // Skipped when leaveTo() or a jump from the grid has set closing_, as those have already reset
    // the run and enabled the right window.
    if (!closing_) {
        closing_ = true;
        run_->reset();
        const std::string where = OpenerOf(rs_.CallerKind);
        rs_.Windows.reEnable(where == "frmMainMenu" || !rs_.Windows.has(where) ? "frmMainMenu" : where);
    }
    QMainWindow::closeEvent(e);
}

void OpenAuditLedgers(RunState& rs) {
    // One window at a time: a second call leaves the open one as it stands and does not load it
    // again.
    if (rs.Windows.has("frmAuditLedgers")) return;
    auto* w = new frmAuditLedgers(rs);
    // Centred across, 150 twips below the vertical centre.
    ShowModeless(w, -150);
    w->raise();
    w->activateWindow();
    // Loaded after showing, so that the first push() sets visibility and focus in a window already
    // on screen.
    w->load();
}

}  // namespace quill
