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
    IncomeGridModel(const IncomeLedger& ledger, QObject* parent) : QAbstractTableModel(parent), ledger_(ledger) {}

    void setRows(const std::vector<long>& rows) {
        if (rows == rows_) return;
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : LedgerColumnCount; }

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

std::string OpenerOf(const std::string& callerKind) {
    return callerKind == "S" ? "frmSRD" : callerKind == "F" ? "frmFRD" : "frmMainMenu";
}

}  // namespace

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

frmAuditLedgers::~frmAuditLedgers() { rs_.Windows.remove("frmAuditLedgers"); }

void frmAuditLedgers::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmAuditLedgersClient");
    setCentralWidget(client);
    setFixedSize(Px(9600), Px(6910));
    KeepFixedSize(*this);

    ListView1 = new QTreeView(client);
    ListView1->setObjectName("ListView1");
    ListView1->setGeometry(0, 0, Px(9470), Px(4620));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSortingEnabled(false);
    {
        QPalette pal = ListView1->palette();
        pal.setColor(QPalette::Base, FromBgr(0xB3E4EB));
        ListView1->setPalette(pal);
    }
    model_ = new IncomeGridModel(run_->ledger(), ListView1);
    ListView1->setModel(model_);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnHidden(ColPayer, true);
    // The amount stands in view beside the payer and category; the grid scrolls to the rest.
    static const int widths[LedgerColumnCount] = {0, 970, 1300, 1100, 2100, 1500, 1411, 1058, 1235, 1411, 1270, 1235};
    for (int c = 1; c < LedgerColumnCount; ++c) ListView1->setColumnWidth(c, Px(widths[c]));
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
    connect(ListView1, &QTreeView::clicked, this, [this](const QModelIndex& i) { ListView1_Click(i.row()); });
    ListView1->hide();

    lstCat = new QListWidget(client);
    lstCat->setObjectName("lstCat");
    lstCat->setToolTip(" Single-Click To Select ");
    lstCat->setGeometry(Px(2800), Px(200), Px(3600), Px(4300));
    connect(lstCat, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { lstCat_Click(lstCat->row(item)); });
    lstCat->hide();

    Label1 = new QLabel(client);
    Label1->setObjectName("Label1");
    Label1->setGeometry(Px(100), Px(4680), Px(3000), Px(560));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    lblTotal = new QLabel(client);
    lblTotal->setObjectName("lblTotal");
    lblTotal->setToolTip(" Total Amount This Display ");
    lblTotal->setGeometry(Px(100), Px(5300), Px(3000), Px(300));
    lblTotal->setAlignment(Qt::AlignCenter);

    Label5 = new QLabel(client);
    Label5->setObjectName("Label5");
    Label5->setToolTip(" Click Here For Information ");
    Label5->setGeometry(Px(6900), Px(4680), Px(2600), Px(1100));
    Label5->setWordWrap(true);
    Label5->installEventFilter(this);

    btnEsc = new QPushButton("Esc", client);
    btnEsc->setObjectName("btnEsc");
    btnEsc->setToolTip("Close Window");
    btnEsc->setGeometry(Px(8500), Px(5850), Px(900), Px(400));
    btnEsc->setAutoDefault(false);
    connect(btnEsc, &QPushButton::clicked, this, &frmAuditLedgers::btnEsc_Click);

    // The display ranges of a long file.
    fraRange = new QGroupBox("         << Display Range >>          ", client);
    fraRange->setObjectName("fraRange");
    fraRange->setToolTip(" Click One Of The Buttons To Display A Different Range Of Transactions ");
    fraRange->setGeometry(Px(3200), Px(4650), Px(3600), Px(1500));
    for (int k = 0; k < 6; ++k) {
        auto* o = new QRadioButton(fraRange);
        o->setObjectName(QString("optRange(%1)").arg(k));
        o->setGeometry(Px(150 + (k / 3) * 1750), Px(300 + (k % 3) * 370), Px(1700), Px(330));
        connect(o, &QRadioButton::clicked, this, [this, k] { optRange_Click(k); });
        optRange[static_cast<std::size_t>(k)] = o;
    }
    fraRange->hide();

    // The range of a printout.
    frmFromTo = new QGroupBox("Print Transactions", client);
    frmFromTo->setObjectName("frmFromTo");
    frmFromTo->setGeometry(Px(3200), Px(4650), Px(3600), Px(1700));
    auto* lblFrom = new QLabel("From:", frmFromTo);
    lblFrom->setGeometry(Px(150), Px(330), Px(600), Px(300));
    txtFrom = new QLineEdit(frmFromTo);
    txtFrom->setObjectName("txtFrom");
    txtFrom->setToolTip(" From What Transaction? ");
    txtFrom->setGeometry(Px(750), Px(300), Px(1000), Px(340));
    auto* lblTo = new QLabel("To:", frmFromTo);
    lblTo->setGeometry(Px(1850), Px(330), Px(400), Px(300));
    txtTo = new QLineEdit(frmFromTo);
    txtTo->setObjectName("txtTo");
    txtTo->setToolTip(" To What Transaction? ");
    txtTo->setGeometry(Px(2300), Px(300), Px(1000), Px(340));
    for (QLineEdit* box : {txtFrom, txtTo}) {
        box->installEventFilter(this);
        setBoxColours(box, false);
    }
    lblMax = new QLabel(frmFromTo);
    lblMax->setObjectName("lblMax");
    lblMax->setGeometry(Px(150), Px(750), Px(3300), Px(300));
    cmdPrint = new QPushButton("Print", frmFromTo);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setToolTip(" Click To Print ");
    cmdPrint->setGeometry(Px(300), Px(1150), Px(1300), Px(420));
    connect(cmdPrint, &QPushButton::clicked, this, &frmAuditLedgers::cmdPrint_Click);
    cmdCancel = new QPushButton("&Cancel", frmFromTo);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setToolTip(" Cancel This Operation ");
    cmdCancel->setGeometry(Px(1900), Px(1150), Px(1300), Px(420));
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuditLedgers::cmdCancel_Click);
    frmFromTo->hide();
    buildAuditFrames(client);

    lstAnalysis = new QListWidget(client);
    lstAnalysis->setObjectName("lstAnalysis");
    lstAnalysis->setGeometry(Px(1200), 0, Px(6900), Px(6290));
    lstAnalysis->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lstAnalysis->hide();
    EnterPressesFocusedButton(*this);
}

void frmAuditLedgers::buildAuditFrames(QWidget* client) {
    auto option = [this](QGroupBox* frame, const char* caption, const char* name, const char* tip, int top) {
        auto* o = new QRadioButton(QString::fromUtf8(caption), frame);
        o->setObjectName(name);
        o->setToolTip(QString::fromUtf8(tip));
        o->setGeometry(Px(300), Px(top), Px(2400), Px(330));
        return o;
    };
    fraAuditType = new QGroupBox("Audit Type", client);
    fraAuditType->setObjectName("fraAuditType");
    fraAuditType->setGeometry(Px(3100), Px(900), Px(3000), Px(1500));
    optDaily = option(fraAuditType, "&Daily", "optDaily", " An Audit Of All Income On A Specified Date ", 300);
    optMonthly = option(fraAuditType, "&Monthly", "optMonthly", " An Audit Of All Income In A Specified Month ", 670);
    optSpecial = option(fraAuditType, "&Special", "optSpecial", " Audit Of Income From Specified Transaction To The End ",
                        1040);
    optDaily->setChecked(true);
    connect(optDaily, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOption(0); }); });
    connect(optMonthly, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOption(1); }); });
    connect(optSpecial, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOption(2); }); });
    fraAuditType->hide();

    fraAuditOutput = new QGroupBox(client);
    fraAuditOutput->setObjectName("fraAuditOutput");
    fraAuditOutput->setGeometry(Px(3100), Px(2550), Px(3000), Px(1150));
    optDisplay = option(fraAuditOutput, "Display", "optDisplay", " Display The Audit ", 250);
    optPrint = option(fraAuditOutput, "Print", "optPrint", " Print The Audit ", 650);
    optDisplay->setChecked(true);
    connect(optDisplay, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOutput(false); }); });
    connect(optPrint, &QRadioButton::clicked, this, [this] { act([this] { run_->auditOutput(true); }); });
    fraAuditOutput->hide();

    fraAuditOk = new QGroupBox(client);
    fraAuditOk->setObjectName("fraAuditOk");
    fraAuditOk->setGeometry(Px(3100), Px(3850), Px(3000), Px(800));
    cmdOk = new QPushButton("O&k", fraAuditOk);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setToolTip(" Click After Making Selections Above ");
    cmdOk->setGeometry(Px(900), Px(220), Px(1200), Px(420));
    connect(cmdOk, &QPushButton::clicked, this, &frmAuditLedgers::cmdOk_Click);
    fraAuditOk->hide();
}

void frmAuditLedgers::buildMenus() {
    auto item = [this](QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, m, caption, name, keys);
        return a;
    };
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
    for (QAction* a : {item(options, "&1 Calendar (Tax) Year Income Report", "mnuTaxYearReport"),
                       item(options, "&2 Combined Years Income Report", "mnuCombinedYears")}) {
        const bool tax = a->objectName() == "mnuTaxYearReport";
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
        for (const char* name : {"mnuPrintMaster", "mnuAnalysis", "mnuPandL", "mnuSpreadsheet", "mnuTuitionPotential"})
            findChild<QAction*>(name)->setEnabled(false);
        for (QMenu* m : {master, category}) {
            m->setEnabled(false);
            m->menuAction()->setEnabled(false);
        }
    }

    QMenu* goTo = menuBar()->addMenu("&GoTo");
    goTo->setObjectName("mnuGoTo");
    connect(goTo, &QMenu::aboutToShow, this, [this, r] { act([r] { r->goToMenu(); }); });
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

    mnuPrintThisDisplay = menuBar()->addAction("&Print This Display");
    mnuPrintThisDisplay->setObjectName("mnuPrintThisDisplay");
    on(mnuPrintThisDisplay, [r] { r->printThisDisplay(); });
}

void frmAuditLedgers::load() {
    run_->open();
    lstCat->clear();
    for (const auto& line : run_->categoryLines()) lstCat->addItem(qs(line));
    push();
}

template <class F>
void frmAuditLedgers::act(F f) {
    f();
    if (!closing_) push();
}

void frmAuditLedgers::push() {
    pushing_ = true;
    const IncomeLedgerView& v = run_->view();
    model_->setRows(v.rows);
    ListView1->setVisible(v.gridVisible);
    lstCat->setVisible(v.lstCatVisible);
    if (v.lstCatVisible) lstCat->raise();
    Label1->setText(qs(v.label1));
    lblTotal->setText(qs(v.total));
    Label5->setText(qs(v.label5));
    Label5->setToolTip(v.label5.empty() ? QString() : qs(v.label5Tip));
    fraRange->setVisible(v.rangeFrameVisible);
    for (std::size_t k = 0; k < 6; ++k) {
        QRadioButton* o = optRange[k];
        o->setText(qs(v.rangeCaptions[k]));
        o->setVisible(v.rangeVisible[k] || k == 5);
        // Unselected buttons of one group: taken out of the group's exclusive rule for a moment.
        o->setAutoExclusive(false);
        o->setChecked(static_cast<int>(k) == v.rangeSelected);
        o->setAutoExclusive(true);
    }
    frmFromTo->setVisible(v.printFrameVisible);
    lblMax->setText(qs(v.maxCaption));
    if (v.clearRangeBoxes) {
        txtFrom->clear();
        txtTo->clear();
    }
    if (v.focusFrom && v.printFrameVisible) txtFrom->setFocus();
    mnuPrintThisDisplay->setVisible(v.printDisplayVisible);
    mnuPrintThisDisplay->setEnabled(v.printDisplayVisible);

    for (QGroupBox* f : {fraAuditType, fraAuditOutput, fraAuditOk}) {
        f->setVisible(v.auditFramesVisible);
        if (v.auditFramesVisible) f->raise();
    }
    optMonthly->setEnabled(v.monthlyEnabled);
    optSpecial->setEnabled(v.specialEnabled);
    (v.auditOption == 2 ? optSpecial : v.auditOption == 1 ? optMonthly : optDaily)->setChecked(true);
    (v.auditPrint ? optPrint : optDisplay)->setChecked(true);
    if (v.specialHighlighted) {
        optSpecial->setStyleSheet("color: yellow;");
        optDaily->setStyleSheet("color: darkgreen;");
        optMonthly->setStyleSheet("color: darkgreen;");
    }
    lstAnalysis->clear();
    for (const auto& l : v.analysisLines) lstAnalysis->addItem(qs(l));
    if (v.analysisVisible) lstAnalysis->raise();
    lstAnalysis->setVisible(v.analysisVisible);
    run_->shown();
    pushing_ = false;
}

void frmAuditLedgers::setBoxColours(QLineEdit* box, bool focused) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, focused ? FromBgr(0xC0FFFF) : QColor(Qt::white));
    pal.setColor(QPalette::Text, focused ? QColor(Qt::red) : QColor(Qt::blue));
    box->setPalette(pal);
}

void frmAuditLedgers::ListView1_Click(int row) {
    if (closing_) return;
    const AccountJump jump = run_->rowClicked(row);
    if (jump.kind == AccountJump::None) return push();
    const IncomeLedgerHooks& hooks = IncomeLedgerWindowHooks(rs_);
    const auto& show = jump.kind == AccountJump::Student ? hooks.ShowStudent : hooks.ShowFamily;
    if (!show) return push();
    const std::string target = jump.kind == AccountJump::Student ? "frmSRD" : "frmFRD";
    closing_ = true;
    run_->reset();
    // The opener is given back too when it is not the display that now shows the account.
    const std::string opener = OpenerOf(rs_.CallerKind);
    if (opener != target) rs_.Windows.reEnable(rs_.Windows.has(opener) ? opener : "frmMainMenu");
    if (!show(rs_, jump.recNo)) {
        closing_ = false;
        return push();
    }
    close();
}

void frmAuditLedgers::ListView1_ColumnClick(int column) { act([this, column] { run_->sortBy(column); }); }
void frmAuditLedgers::lstCat_Click(int row) { act([this, row] { run_->categoryPicked(row); }); }

void frmAuditLedgers::optRange_Click(int k) {
    if (pushing_) return;
    act([this, k] { run_->rangeOption(k); });
}

void frmAuditLedgers::cmdPrint_Click() {
    const std::string from = cp(txtFrom->text()), to = cp(txtTo->text());
    act([this, from, to] { run_->printRange(from, to); });
}

void frmAuditLedgers::cmdCancel_Click() { act([this] { run_->cancelRange(); }); }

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
void frmAuditLedgers::mnuGoToSRD_Click() { leaveTo("frmSRD"); }
void frmAuditLedgers::mnuGoToFRD_Click() { leaveTo("frmFRD"); }

void frmAuditLedgers::mnuGoToMain_Click() {
    if (closing_) return;
    // a record display that opened the window goes away behind the main window
    if (rs_.CallerKind == "S" || rs_.CallerKind == "F") rs_.Windows.backToMainWindow();
    rs_.CallerKind = "M";
    leaveTo("frmMainMenu");
}

void frmAuditLedgers::mnuPrinterAdjustment_Click() {
    rs_.OpenedFrom = "Audit";
    setEnabled(false);
    frmNudge::open(rs_);
}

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
    if (e->key() == Qt::Key_Escape) {
        btnEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Closed any other way, the window gives its opener back as Esc does.
void frmAuditLedgers::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        closing_ = true;
        run_->reset();
        const std::string where = OpenerOf(rs_.CallerKind);
        rs_.Windows.reEnable(where == "frmMainMenu" || !rs_.Windows.has(where) ? "frmMainMenu" : where);
    }
    QMainWindow::closeEvent(e);
}

void OpenAuditLedgers(RunState& rs) {
    if (rs.Windows.has("frmAuditLedgers")) return;
    auto* w = new frmAuditLedgers(rs);
    // Centred across, 150 twips below the vertical centre.
    ShowModeless(w, -150);
    w->raise();
    w->activateWindow();
    w->load();
}

}  // namespace quill
