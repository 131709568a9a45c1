#include "lists/windows/frmQuery.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/WindowHooks.h"
#include "lists/Query.h"
#include "platform/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "records/AccountDisplay.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "reports/IncomeQueries.h"

namespace quill {

namespace {
QString Q(const std::string& s) { return qs(s); }
std::string S(const QString& s) { return Utf8ToCp1252(s.toStdString()); }
constexpr const char* Instruction =
    "  Use Ctrl+F (or click this label) to set    the font for Query print operations.  ";
}  // namespace

frmQuery::frmQuery(RunState& rs) : QMainWindow(nullptr, Qt::Window), rs_(rs) {
    setObjectName("frmQuery");
    build();
    buildMenus();
    KeepFixedSize(*this);
    rs_.Windows.add("frmQuery", OpenWindowHooks{[this] {
                                                    setEnabled(true);
                                                    show();
                                                    raise();
                                                    activateWindow();
                                                },
                                                {}});
}

frmQuery::~frmQuery() { rs_.Windows.remove("frmQuery"); }

void frmQuery::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmQueryClient");
    setCentralWidget(client);
    setFixedSize(Px(9650), Px(7400));

    frmFrame[0] = new QGroupBox("            << Query Options >>           ", client);
    frmFrame[0]->setObjectName("frmFrame(0)");
    frmFrame[0]->setGeometry(Px(2550), Px(60), Px(4700), Px(4900));
    for (int i = 0; i < QueryOptionCount; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(QueryOptionCaption(i)), frmFrame[0]);
        o->setObjectName(QString("optQ(%1)").arg(i));
        o->setGeometry(Px(2790 - 2550), Px(280 + 330 * i), Px(4300), Px(300));
        connect(o, &QRadioButton::clicked, this, [this, i] { optQ_Click(i); });
        optQ[static_cast<std::size_t>(i)] = o;
    }

    frmFrame[1] = new QGroupBox(client);
    frmFrame[1]->setObjectName("frmFrame(1)");
    frmFrame[1]->setGeometry(Px(1000), Px(5050), Px(7700), Px(1000));
    optDP[0] = new QRadioButton("Display", frmFrame[1]);
    optDP[0]->setObjectName("optDP(0)");
    optDP[0]->setGeometry(Px(150), Px(150), Px(1200), Px(300));
    optDP[0]->setChecked(true);
    optDP[1] = new QRadioButton("Print", frmFrame[1]);
    optDP[1]->setObjectName("optDP(1)");
    optDP[1]->setGeometry(Px(150), Px(550), Px(1200), Px(300));
    chkTemp = new QCheckBox("Eliminate Temporarily Deleted Students", frmFrame[1]);
    chkTemp->setObjectName("chkTemp");
    chkTemp->setGeometry(Px(1500), Px(350), Px(3600), Px(300));
    cmdOptions = new QPushButton("&Options", frmFrame[1]);
    cmdOptions->setObjectName("cmdOptions");
    cmdOptions->setGeometry(Px(5200), Px(270), Px(1100), Px(450));
    cmdOk = new QPushButton("O&k", frmFrame[1]);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setGeometry(Px(6450), Px(270), Px(1100), Px(450));
    connect(cmdOptions, &QPushButton::clicked, this, &frmQuery::cmdOptions_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmQuery::cmdOk_Click);

    Label1 = new QLabel(Instruction, client);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setGeometry(Px(2550), Px(6150), Px(4700), Px(500));
    Label1->installEventFilter(this);
    cmdEscape = new QPushButton("Esc", client);
    cmdEscape->setObjectName("cmdEscape");
    cmdEscape->setGeometry(Px(8500), Px(6250), Px(900), Px(450));
    connect(cmdEscape, &QPushButton::clicked, this, &frmQuery::cmdEscape_Click);

    auto list = [client](const char* name) {
        auto* l = new QListWidget(client);
        l->setObjectName(name);
        QFont mono("Courier New");
        mono.setStyleHint(QFont::Monospace);
        mono.setPointSizeF(9);
        l->setFont(mono);
        l->hide();
        return l;
    };
    lst1 = list("lst1");
    lst2 = list("lst2");
    lst3 = list("lst3");
    lst4 = list("lst4");
    connect(lst1, &QListWidget::itemDoubleClicked, this, &frmQuery::lst1_DblClick);
    connect(lst2, &QListWidget::itemDoubleClicked, this, &frmQuery::lst2_DblClick);
    connect(lst3, &QListWidget::itemDoubleClicked, this, &frmQuery::lst3_DblClick);
    buildAnalysisFrame(client);
    for (QPushButton* b : {cmdOptions, cmdOk, cmdEscape, cmdOk2, cmdHelpICA}) b->setAutoDefault(false);
    EnterPressesFocusedButton(*this);
}

void frmQuery::buildAnalysisFrame(QWidget* client) {
    static constexpr const char* Captions[6] = {
        "List of Accounts Recorded as &Paid",     "List of Accounts &Never Posted",
        "List of Accounts with A &Zero Balance",  "List of Accounts with A Cre&dit Balance",
        "&Statistical Analysis ONLY - no list",   "Payment Analysis for A &Class"};
    frameICA = new QGroupBox("  << Income Category Analysis >>  ", client);
    frameICA->setObjectName("frameICA");
    frameICA->setGeometry(Px(2550), Px(60), Px(4700), Px(4900));
    frameICA->hide();
    lblCategory = new QLabel(frameICA);
    lblCategory->setObjectName("lblCategory");
    lblCategory->setAlignment(Qt::AlignCenter);
    lblCategory->setGeometry(Px(240), Px(360), Px(4200), Px(360));
    QFont bold = lblCategory->font();
    bold.setBold(true);
    lblCategory->setFont(bold);
    for (int i = 0; i < 6; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(Captions[i]), frameICA);
        o->setObjectName(QString("optICA(%1)").arg(i));
        o->setGeometry(Px(240), Px(960 + 420 * i), Px(4300), Px(300));
        connect(o, &QRadioButton::clicked, this, [this, i] { optICA_Click(i); });
        optICA[static_cast<std::size_t>(i)] = o;
    }
    cmdOk2 = new QPushButton("O&k", frameICA);
    cmdOk2->setObjectName("cmdOk2");
    cmdOk2->setGeometry(Px(2600), Px(4050), Px(1100), Px(450));
    connect(cmdOk2, &QPushButton::clicked, this, &frmQuery::cmdOk2_Click);
    cmdHelpICA = new QPushButton("?", frameICA);
    cmdHelpICA->setObjectName("cmdHelpICA");
    cmdHelpICA->setGeometry(Px(1000), Px(4050), Px(600), Px(450));
    connect(cmdHelpICA, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 825, 848, "Income Category Analysis"); });
}

QAction* frmQuery::item(QMenu* m, const char* caption, const char* name, const QKeySequence& keys) {
    QAction* a = AddMenuItem(*this, m, caption, name, keys);
    actions_[name] = a;
    return a;
}

QAction* frmQuery::action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void frmQuery::buildMenus() {
    QMenu* go = menuBar()->addMenu("&GoTo");
    go->setObjectName("mnuGoTo");
    go->menuAction()->setObjectName("mnuGoTo");
    connect(item(go, "Fo&nt Selection", "mnuFonts", QKeySequence("Ctrl+F")), &QAction::triggered, this,
            &frmQuery::fonts_Click);
    QAction* options = item(go, "&Options", "mnuOptions", QKeySequence("Ctrl+O"));
    options->setVisible(false);
    connect(options, &QAction::triggered, this, &frmQuery::cmdOptions_Click);
    connect(item(go, "&Help", "mnuHelp", QKeySequence(Qt::Key_F1)), &QAction::triggered, this, &frmQuery::help_Click);
    go->addSeparator();
    connect(item(go, "&Student Record Display (SRD)", "mnuSRD", QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            [this] { goTo("S"); });
    connect(item(go, "&Family Record Display (FRD)", "mnuFRD", QKeySequence(Qt::Key_F6)), &QAction::triggered, this,
            [this] { goTo("F"); });
    connect(item(go, "Main &Window", "mnuMainWindow", QKeySequence("Ctrl+W")), &QAction::triggered, this,
            [this] { goTo("M"); });
    QAction* help = menuBar()->addAction("&Help");
    help->setObjectName("mnuHelpTop");
    actions_["mnuHelpTop"] = help;
    connect(help, &QAction::triggered, this, &frmQuery::help_Click);
}

void frmQuery::load() {
    QueryData(rs_) = QueryState{};
    setWindowTitle(Q("Query for " + rs_.ActiveYear + rs_.LocationSuffix));
    PlaceCentred(*this);
    rs_.SuggestedFont = QuerySuggestedFont;
    rs_.SuggestedFontSize = QuerySuggestedFontSize;
    if (Label1->text().contains("Ctrl")) optDP[1]->setEnabled(false);
    show();
}

int frmQuery::selectedOption() const {
    for (int i = 0; i < QueryOptionCount; ++i)
        if (optQ[static_cast<std::size_t>(i)]->isChecked()) return i;
    return -1;
}

void frmQuery::optQ_Click(int option) {
    chkTemp->setChecked(false);
    chkTemp->setEnabled(TempDeletedChoiceOffered(option));
    // Print keeps its selection when it is hidden: a finder with a printout prints whenever
    // Print is chosen.
    const bool print = PrintOffered(option);
    optDP[1]->setVisible(print);
    optDP[1]->setEnabled(print);
}

void frmQuery::cmdOk_Click() {
    action("mnuOptions")->setVisible(true);
    const int option = selectedOption();
    if (option < 0) return;
    if (!IsStudentFinder(option)) {
        runIncomeQuery(option);
        return;
    }
    QueryChoices choices;
    choices.print = optDP[1]->isChecked();
    choices.skipTempDeleted = chkTemp->isChecked();
    RunStudentFinder(rs_, option, choices, [this](const QueryList& list) {
        showQueryList(list.wide);
        QList<QString> rows;
        for (const std::string& r : list.rows) rows.append(Q(r));
        lst1->addItems(rows);
    });
}

void frmQuery::takeQueryFont() {
    if (queryFontChosen_) {
        rs_.PrintFont = queryFont_;
        rs_.PrintFontSize = queryFontSize_;
    } else {
        rs_.PrintFont = rs_.DefaultPrintFont;
        rs_.PrintFontSize = QuerySuggestedFontSize;
    }
}

void frmQuery::showIncomeList(QListWidget* list, int left, int width, const std::vector<std::string>& rows) {
    list->clear();
    QList<QString> items;
    for (const std::string& r : rows) items.append(Q(r));
    list->addItems(items);
    list->setGeometry(Px(left), 0, Px(width), Px(4465));
    list->show();
    list->raise();
    for (int i = 7; i <= 13; ++i) optQ[static_cast<std::size_t>(i)]->hide();
}

void frmQuery::runIncomeQuery(int option) {
    const bool print = optDP[1]->isChecked();
    switch (option) {
    case QueryReference:
        if (const auto rows = FindTransactionsByReference(rs_)) showIncomeList(lst2, 1600, 6200, *rows);
        break;
    case QueryPaymentsByMemo: {
        if (print) takeQueryFont();
        const auto rows = FindTransactionsByMemo(rs_, print);
        if (rows) showIncomeList(lst3, 1000, 7400, *rows);
        else lst3->hide();
        break;
    }
    case QueryChargesByMemo: {
        if (print) takeQueryFont();
        const auto rows = LedgerPostingAnalysis(rs_, print);
        if (rows && !print) showIncomeList(lst4, 1000, 7400, *rows);
        break;
    }
    case QueryCategoryAnalysis: {
        const auto c = ChooseIncomeCategory(rs_);
        if (!c) return;
        categoryNumber_ = c->number;
        categoryLabel_ = c->label;
        QueryState& q = QueryData(rs_);
        q.Number = c->number;
        q.SearchText = Trim(c->label);
        lblCategory->setText(Q(c->label));
        frameICA->show();
        frameICA->raise();
        cmdOk->setEnabled(false);
        for (int i = 7; i <= 13; ++i) optQ[static_cast<std::size_t>(i)]->hide();
        optDP[1]->show();
        optDP[1]->setEnabled(true);
        optICA[0]->setChecked(true);
        optICA[0]->setFocus();
        optICA_Click(0);
        break;
    }
    default:
        break;
    }
}

void frmQuery::optICA_Click(int option) {
    if (option <= 3) {
        optDP[0]->setEnabled(true);
        optDP[1]->setEnabled(true);
        optDP[0]->setChecked(true);
    } else if (option == 4) {
        optDP[1]->setChecked(false);
        optDP[1]->setEnabled(false);
        optDP[0]->setEnabled(true);
        optDP[0]->setChecked(true);
    } else {
        optDP[0]->setChecked(false);
        optDP[0]->setEnabled(false);
        optDP[1]->setEnabled(true);
        optDP[1]->setChecked(true);
    }
}

void frmQuery::cmdOk2_Click() {
    int option = -1;
    for (int i = 0; i < 6; ++i)
        if (optICA[static_cast<std::size_t>(i)]->isChecked()) option = i;
    if (option < 0 || categoryNumber_ < 1) return;
    const ChosenCategory c{categoryNumber_, categoryLabel_};
    const bool print = optDP[1]->isChecked();
    if (option <= 3) {
        frameICA->hide();
        if (print) takeQueryFont();
        const auto rows = ListAccountsByCategoryStatus(rs_, c, option, print);
        if (print) {
            cmdOk->setEnabled(true);
        } else {
            showQueryList(false);
            QList<QString> items;
            for (const std::string& r : rows) items.append(Q(r));
            lst1->addItems(items);
        }
    } else if (option == 4) {
        CategoryStatistics(rs_, c);
    } else {
        takeQueryFont();
        ClassPaymentAnalysis(rs_, c, queryFontChosen_);
    }
}

void frmQuery::showQueryList(bool wide) {
    lst1->clear();
    lst1->setGeometry(wide ? Px(800) : Px(1600), 0, wide ? Px(7800) : Px(6200), Px(4465));
    lst1->show();
    lst1->raise();
    for (int i = 7; i <= 13; ++i) optQ[static_cast<std::size_t>(i)]->hide();
}

void frmQuery::cmdOptions_Click() {
    for (QListWidget* l : {lst1, lst2, lst3, lst4}) l->hide();
    frameICA->hide();
    cmdOk->setEnabled(true);
    optDP[0]->setEnabled(true);   // the class payment analysis prints only
    for (int i = 7; i <= 13; ++i) optQ[static_cast<std::size_t>(i)]->show();
}

void frmQuery::cmdEscape_Click() {
    if (closing_) return;
    if (lst1->isVisible()) {
        lst1->clear();
        lst1->hide();
        cmdOptions_Click();
        optQ[13]->show();
        return;
    }
    optQ[13]->show();
    leave();
}

void frmQuery::fonts_Click() {
    rs_.PrintJobId = QueryPrintJob;
    const int answer = ConfirmPrintFont(rs_, PrintJobFont{QueryPrintJob, QuerySuggestedFont, QuerySuggestedFontSize});
    if (answer == AnsCancel) {
        rs_.ui().beep();
        return;
    }
    queryFontChosen_ = true;
    queryFont_ = rs_.PrintFont;
    queryFontSize_ = rs_.PrintFontSize;
    Label1->setText(Q("Query Print Font" + std::string(NewLine) + "Has Been Selected"));
    optDP[1]->setEnabled(true);
}

void frmQuery::help_Click() {
    rs_.ui().message(QueryHelpText(), MsgButtons::OK, MsgIcon::None, QueryHelpTitle);
}

void frmQuery::lst1_DblClick(QListWidgetItem* it) {
    if (!it) return;
    const int number = RowStudentNumber(S(it->text()));
    if (number <= 0) return;
    rs_.LookupNumber = number;
    if (!DisplayStudentRecord(rs_, StRecordNum(rs_, number))) {
        ShowStudentNotFound(rs_);
        return;
    }
    goTo("S");
}

void frmQuery::lst2_DblClick(QListWidgetItem* it) { goToAccount(it, false); }
void frmQuery::lst3_DblClick(QListWidgetItem* it) { goToAccount(it, true); }

void frmQuery::goToAccount(QListWidgetItem* it, bool memoList) {
    if (!it) return;
    const RowAccount a = AccountOfRow(S(it->text()), memoList);
    if (a.kind == 'S') {
        rs_.LookupNumber = a.number;
        if (!DisplayStudentRecord(rs_, StRecordNum(rs_, a.number))) {
            ShowStudentNotFound(rs_);
            return;
        }
        QueryData(rs_).AccountWindowShown = true;
        ClearQuerySearch(rs_);
        // the family display that opened the window is given back too, under the student
        if (rs_.CallerKind == "F") rs_.Windows.reEnable("frmFRD");
        rs_.Windows.reEnable("frmSRD");
        leave();
    } else if (a.kind == 'F') {
        if (!DisplayFamilyRecord(rs_, FmRecordNum(rs_, a.number))) {
            ShowEntryProblem(rs_, JoinLines({"There is no Family " + std::to_string(a.number) + ".",
                                              "Maybe they have been deleted?"}));
            return;
        }
        QueryData(rs_).AccountWindowShown = true;
        ClearQuerySearch(rs_);
        // the student display that opened the window is given back too, under the family
        if (rs_.CallerKind == "S") rs_.Windows.reEnable("frmSRD");
        rs_.Windows.reEnable("frmFRD");
        leave();
    }
}

void frmQuery::goTo(const char* callerKind) {
    ClearQuerySearch(rs_);
    const bool fromRecord = rs_.CallerKind == "S" || rs_.CallerKind == "F";
    rs_.CallerKind = callerKind;
    if (fromRecord && rs_.CallerKind == "M") {
        // the record display that opened the window goes away behind the main window
        QueryData(rs_).AccountWindowShown = true;
        rs_.Windows.backToMainWindow();
    }
    leave();
}

void frmQuery::leave() {
    if (closing_) return;
    closing_ = true;
    ClearQuerySearch(rs_);
    lst1->clear();
    if (!QueryData(rs_).AccountWindowShown) {
        const std::string& k = rs_.CallerKind;
        const std::string opener = k == "S" ? "frmSRD" : k == "F" ? "frmFRD" : "frmMainMenu";
        if (rs_.Windows.has(opener)) rs_.Windows.reEnable(opener);
        else rs_.Windows.reEnable("frmMainMenu");
    }
    close();
}

void frmQuery::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        lst1->hide();   // the close box leaves the window whatever it shows
        cmdEscape_Click();
    }
    e->accept();
}

void frmQuery::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEscape_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool frmQuery::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
        fonts_Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void OpenQueryWindow(RunState& rs) {
    if (rs.Windows.has("frmQuery")) return;
    auto* w = new frmQuery(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->load();
}

}  // namespace quill
