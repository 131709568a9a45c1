/*
 * Runs the query window from the choice of an option to its result on screen or on paper.
 * cmdOk_Click passes the option either to RunStudentFinder, whose rows come back through a
 * callback into lst1, or to runIncomeQuery, which fills lst2 to lst4 or opens the category frame
 * that cmdOk2_Click works from. Results lie over the options, so options 7 to 13 are hidden until
 * cmdOptions_Click brings them back. The ways out meet in leave, which enables the opener through
 * the shared RunState and must do its work once.
 */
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
#include "core/windows/ControlTable.h"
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
// Rows are turned into Unicode by Q for display and come back through here before RowStudentNumber
// or AccountOfRow reads them.
std::string S(const QString& s) { return Utf8ToCp1252(s.toStdString()); }
constexpr const char* Instruction =
    "  Use Ctrl+F (or click this label) to set    the font for Query print operations.  ";
}  // namespace

frmQuery::frmQuery(RunState& rs) : QMainWindow(nullptr, Qt::Window), rs_(rs) {
    setObjectName("frmQuery");
    build();
    buildMenus();
    KeepFixedSize(*this);
    // The hook captures this, so the destructor has to take the entry out again. It enables the
    // window first, since a disabled window would come to the front without taking input.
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

    using K = ControlKind;
    // Places are in the units Px converts, and a control whose last column names a frame is placed
    // relative to that frame. The table is static, so the captions are fetched once, when the
    // first query window is built. showQueryList repeats the numbers of lst1 (1600, 6200, 4465),
    // so a change here has to be made there too.
    static const ControlRow rows[] = {
        {K::Frame, "frmFrame(0)", 2550, 60, 4700, 4900, "            << Query Options >>           "},
        {K::Option, "optQ(0)", 240, 280, 4300, 300, QueryOptionCaption(0), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(1)", 240, 610, 4300, 300, QueryOptionCaption(1), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(2)", 240, 940, 4300, 300, QueryOptionCaption(2), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(3)", 240, 1270, 4300, 300, QueryOptionCaption(3), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(4)", 240, 1600, 4300, 300, QueryOptionCaption(4), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(5)", 240, 1930, 4300, 300, QueryOptionCaption(5), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(6)", 240, 2260, 4300, 300, QueryOptionCaption(6), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(7)", 240, 2590, 4300, 300, QueryOptionCaption(7), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(8)", 240, 2920, 4300, 300, QueryOptionCaption(8), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(9)", 240, 3250, 4300, 300, QueryOptionCaption(9), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(10)", 240, 3580, 4300, 300, QueryOptionCaption(10), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(11)", 240, 3910, 4300, 300, QueryOptionCaption(11), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(12)", 240, 4240, 4300, 300, QueryOptionCaption(12), "", 0, 0, "frmFrame(0)"},
        {K::Option, "optQ(13)", 240, 4570, 4300, 300, QueryOptionCaption(13), "", 0, 0, "frmFrame(0)"},
        {K::Frame, "frmFrame(1)", 1000, 5050, 7700, 1000},
        {K::Option, "optDP(0)", 150, 150, 1200, 300, "Display", "", 0, 0, "frmFrame(1)"},
        {K::Option, "optDP(1)", 150, 550, 1200, 300, "Print", "", 0, 0, "frmFrame(1)"},
        {K::CheckBox, "chkTemp", 1500, 350, 3600, 300, "Eliminate Temporarily Deleted Students", "", 0, 0, "frmFrame(1)"},
        {K::Button, "cmdOptions", 5200, 270, 1100, 450, "&Options", "", 0, 0, "frmFrame(1)"},
        {K::Button, "cmdOk", 6450, 270, 1100, 450, "O&k", "", 0, 0, "frmFrame(1)"},
        {K::Label, "Label1", 2550, 6150, 4700, 500, Instruction},
        {K::Button, "cmdEscape", 8500, 6250, 900, 450, "Esc"},
        // The result lists, each shown by the query that fills it over the options.
        {K::List, "lst1", 1600, 0, 6200, 4465},
        {K::List, "lst2", 1600, 0, 6200, 4465},
        {K::List, "lst3", 1000, 0, 7400, 4465},
        {K::List, "lst4", 1000, 0, 7400, 4465},
        // The income category analysis, shown over the options while a category is analysed.
        {K::Frame, "frameICA", 2550, 60, 4700, 4900, "  << Income Category Analysis >>  "},
        {K::Label, "lblCategory", 240, 360, 4200, 360, "", "", 0, 0, "frameICA"},
        {K::Option, "optICA(0)", 240, 960, 4300, 300, "List of Accounts Recorded as &Paid", "", 0, 0, "frameICA"},
        {K::Option, "optICA(1)", 240, 1380, 4300, 300, "List of Accounts &Never Posted", "", 0, 0, "frameICA"},
        {K::Option, "optICA(2)", 240, 1800, 4300, 300, "List of Accounts with A &Zero Balance", "", 0, 0, "frameICA"},
        {K::Option, "optICA(3)", 240, 2220, 4300, 300, "List of Accounts with A Cre&dit Balance", "", 0, 0, "frameICA"},
        {K::Option, "optICA(4)", 240, 2640, 4300, 300, "&Statistical Analysis ONLY - no list", "", 0, 0, "frameICA"},
        {K::Option, "optICA(5)", 240, 3060, 4300, 300, "Payment Analysis for A &Class", "", 0, 0, "frameICA"},
        {K::Button, "cmdOk2", 2600, 4050, 1100, 450, "O&k", "", 0, 0, "frameICA"},
        {K::Button, "cmdHelpICA", 1000, 4050, 600, 450, "?", "", 0, 0, "frameICA"},
    };
    const BuiltControls c = BuildControls(*client, rows);

    frmFrame[0] = c.get<QGroupBox>("frmFrame(0)");
    // optQ has 14 places and the table has rows optQ(0) to optQ(13), so QueryOptionCount must not
    // exceed 14.
    for (int i = 0; i < QueryOptionCount; ++i) {
        auto* o = c.get<QRadioButton>(IndexedName("optQ", i));
        // clicked is sent for a user's click but not for setChecked, so code that selects a button
        // itself has to call the handler too.
        connect(o, &QRadioButton::clicked, this, [this, i] { optQ_Click(i); });
        optQ[static_cast<std::size_t>(i)] = o;
    }

    frmFrame[1] = c.get<QGroupBox>("frmFrame(1)");
    optDP[0] = c.get<QRadioButton>("optDP(0)");
    optDP[0]->setChecked(true);
    optDP[1] = c.get<QRadioButton>("optDP(1)");
    chkTemp = c.get<QCheckBox>("chkTemp");
    cmdOptions = c.get<QPushButton>("cmdOptions");
    cmdOk = c.get<QPushButton>("cmdOk");
    connect(cmdOptions, &QPushButton::clicked, this, &frmQuery::cmdOptions_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmQuery::cmdOk_Click);

    Label1 = c.get<QLabel>("Label1");
    Label1->setWordWrap(true);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse button going up over
    // it.
    Label1->installEventFilter(this);
    cmdEscape = c.get<QPushButton>("cmdEscape");
    connect(cmdEscape, &QPushButton::clicked, this, &frmQuery::cmdEscape_Click);

    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(9);
    lst1 = c.get<QListWidget>("lst1");
    lst2 = c.get<QListWidget>("lst2");
    lst3 = c.get<QListWidget>("lst3");
    lst4 = c.get<QListWidget>("lst4");
    for (QListWidget* l : {lst1, lst2, lst3, lst4}) {
        l->setFont(mono);
        l->hide();
    }
    // lst4 gets no handler, so a double click in the posting analysis leads nowhere.
    connect(lst1, &QListWidget::itemDoubleClicked, this, &frmQuery::lst1_DblClick);
    connect(lst2, &QListWidget::itemDoubleClicked, this, &frmQuery::lst2_DblClick);
    connect(lst3, &QListWidget::itemDoubleClicked, this, &frmQuery::lst3_DblClick);

    frameICA = c.get<QGroupBox>("frameICA");
    frameICA->setAutoFillBackground(true);   // it covers the options it shows over
    frameICA->hide();
    lblCategory = c.get<QLabel>("lblCategory");
    lblCategory->setAlignment(Qt::AlignCenter);
    QFont bold = lblCategory->font();
    bold.setBold(true);
    lblCategory->setFont(bold);
    // The 6 is also the size of optICA and the limit in cmdOk2_Click. Another button means
    // changing all three, and optICA_Click as well, whose last branch takes any number above 4.
    for (int i = 0; i < 6; ++i) {
        auto* o = c.get<QRadioButton>(IndexedName("optICA", i));
        connect(o, &QRadioButton::clicked, this, [this, i] { optICA_Click(i); });
        optICA[static_cast<std::size_t>(i)] = o;
    }
    cmdOk2 = c.get<QPushButton>("cmdOk2");
    connect(cmdOk2, &QPushButton::clicked, this, &frmQuery::cmdOk2_Click);
    cmdHelpICA = c.get<QPushButton>("cmdHelpICA");
    connect(cmdHelpICA, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 825, 848, "Income Category Analysis"); });

    for (QPushButton* b : {cmdOptions, cmdOk, cmdEscape, cmdOk2, cmdHelpICA}) b->setAutoDefault(false);
    EnterPressesFocusedButton(*this);
}

// Files the action under its name for action() to find; a second item with the same name would
// replace the first in the map.
QAction* frmQuery::item(QMenu* m, const char* caption, const char* name, const QKeySequence& keys) {
    QAction* a = AddMenuItem(*this, m, caption, name, keys);
    actions_[name] = a;
    return a;
}

// Uses find rather than [] so that asking for an unknown name adds no entry. cmdOk_Click uses the
// result unchecked, so buildMenus must go on creating mnuOptions.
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
    // Stays hidden until Ok is first pressed. Qt switches off the shortcut of an invisible action,
    // so Ctrl+O does nothing before then.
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
    // The state is shared, so it is replaced here; an AccountWindowShown left true by an earlier
    // query window would keep leave from enabling the opener.
    QueryData(rs_) = QueryState{};
    setWindowTitle(Q("Query for " + rs_.ActiveYear + rs_.LocationSuffix));
    PlaceCentred(*this);
    rs_.SuggestedFont = QuerySuggestedFont;
    rs_.SuggestedFontSize = QuerySuggestedFontSize;
    // The label's text serves as the sign that no font is chosen yet: Instruction contains Ctrl,
    // and the text fonts_Click puts in its place does not.
    if (Label1->text().contains("Ctrl")) optDP[1]->setEnabled(false);
    show();
}

// Gives -1 when no option is selected, which cmdOk_Click takes as nothing to run.
int frmQuery::selectedOption() const {
    for (int i = 0; i < QueryOptionCount; ++i)
        if (optQ[static_cast<std::size_t>(i)]->isChecked()) return i;
    return -1;
}

void frmQuery::optQ_Click(int option) {
    // A tick must not carry over to the next option: cmdOk_Click reads the box even when it is
    // disabled.
    chkTemp->setChecked(false);
    chkTemp->setEnabled(TempDeletedChoiceOffered(option));
    // Print keeps its selection when it is hidden: a finder with a printout prints whenever
    // Print is chosen.
    const bool print = PrintOffered(option);
    optDP[1]->setVisible(print);
    optDP[1]->setEnabled(print);
}

void frmQuery::cmdOk_Click() {
    // Comes before the test of the option, so Ok reveals the menu item even when nothing is
    // selected.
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
    // The finder hands its rows to this callback. showQueryList empties lst1 first, so a call
    // replaces what the list held.
    RunStudentFinder(rs_, option, choices, [this](const QueryList& list) {
        showQueryList(list.wide);
        QList<QString> rows;
        for (const std::string& r : list.rows) rows.append(Q(r));
        lst1->addItems(rows);
    });
}

// Puts the font into the shared RunState just before a printout, from the copy fonts_Click kept.
// With no font chosen, the name comes from DefaultPrintFont but the size from
// QuerySuggestedFontSize.
void frmQuery::takeQueryFont() {
    if (queryFontChosen_) {
        rs_.PrintFont = queryFont_;
        rs_.PrintFontSize = queryFontSize_;
    } else {
        rs_.PrintFont = rs_.DefaultPrintFont;
        rs_.PrintFontSize = QuerySuggestedFontSize;
    }
}

void frmQuery::showIncomeList(QListWidget* list, const std::vector<std::string>& rows) {
    list->clear();
    QList<QString> items;
    for (const std::string& r : rows) items.append(Q(r));
    list->addItems(items);
    list->show();
    list->raise();
    // The list does not cover all the options: its lower edge is at 4465, while option 12 runs
    // from 60 + 4240 = 4300 to 4600 and option 13 lies wholly below it. Left visible, they would
    // show under the list.
    for (int i = 7; i <= 13; ++i) optQ[static_cast<std::size_t>(i)]->hide();
}

void frmQuery::runIncomeQuery(int option) {
    const bool print = optDP[1]->isChecked();
    switch (option) {
    case QueryReference:
        // No value means there is nothing to show, and the window stays as it is.
        if (const auto rows = FindTransactionsByReference(rs_)) showIncomeList(lst2, *rows);
        break;
    case QueryPaymentsByMemo: {
        // The font has to be in place before the call, because the search is told to print and
        // gets no font from here.
        if (print) takeQueryFont();
        const auto rows = FindTransactionsByMemo(rs_, print);
        // Without rows lst3 is hidden, so that the result of an earlier search does not stay up as
        // if it were this one's.
        if (rows) showIncomeList(lst3, *rows);
        else lst3->hide();
        break;
    }
    case QueryChargesByMemo: {
        if (print) takeQueryFont();
        const auto rows = LedgerPostingAnalysis(rs_, print);
        // Rows are shown only with Display, unlike the memo search above, which shows them after
        // printing too.
        if (rows && !print) showIncomeList(lst4, *rows);
        break;
    }
    case QueryCategoryAnalysis: {
        const auto c = ChooseIncomeCategory(rs_);
        // Returns before anything is changed, so the options stay usable when no category is
        // chosen.
        if (!c) return;
        categoryNumber_ = c->number;
        categoryLabel_ = c->label;
        // The category is kept twice: in the members, with the label as it came, for cmdOk2_Click,
        // and in the shared query state, with the label trimmed.
        QueryState& q = QueryData(rs_);
        q.Number = c->number;
        q.SearchText = Trim(c->label);
        lblCategory->setText(Q(c->label));
        frameICA->show();
        frameICA->raise();
        // Keeps the main query from being started again under the frame. cmdOptions_Click switches
        // Ok on again, and so does cmdOk2_Click after printing a list.
        cmdOk->setEnabled(false);
        for (int i = 7; i <= 13; ++i) optQ[static_cast<std::size_t>(i)]->hide();
        // optQ_Click may have hidden or disabled Print for the option that led here.
        optDP[1]->show();
        optDP[1]->setEnabled(true);
        optICA[0]->setChecked(true);
        optICA[0]->setFocus();
        // Called by hand because setChecked does not run it. It clears what an earlier analysis
        // left, such as Display disabled by button 5.
        optICA_Click(0);
        break;
    }
    default:
        break;
    }
}

// Fits the output choice to the analysis: buttons 0 to 3 offer both and return to Display, 4
// allows Display alone and 5 Print alone. Going from 5 to 2, for example, enables Display and
// selects it, so the Print forced by 5 is not carried over.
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
    // categoryNumber_ starts at 0, so a number below 1 means that no category has been chosen.
    if (option < 0 || categoryNumber_ < 1) return;
    const ChosenCategory c{categoryNumber_, categoryLabel_};
    const bool print = optDP[1]->isChecked();
    if (option <= 3) {
        frameICA->hide();
        if (print) takeQueryFont();
        const auto rows = ListAccountsByCategoryStatus(rs_, c, option, print);
        // A printout leaves no list on screen, so Ok is given back at once. With Display the list
        // stays up and Ok remains off until cmdOptions_Click runs.
        if (print) {
            cmdOk->setEnabled(true);
        } else {
            showQueryList(false);
            QList<QString> items;
            for (const std::string& r : rows) items.append(Q(r));
            lst1->addItems(items);
        }
    } else if (option == 4) {
        // The frame stays up here and in the next branch, so another analysis of the same category
        // can follow.
        CategoryStatistics(rs_, c);
    } else {
        // This analysis offers no Display, so the font is set without looking at print.
        takeQueryFont();
        ClassPaymentAnalysis(rs_, c, queryFontChosen_);
    }
}

// Empties, places and shows lst1 but adds nothing; the callers append their rows afterwards.
void frmQuery::showQueryList(bool wide) {
    lst1->clear();
    // Placed at run time: the e-mail finder's list is wider than the table's place for its addresses.
    lst1->setGeometry(wide ? Px(800) : Px(1600), 0, wide ? Px(7800) : Px(6200), Px(4465));
    lst1->show();
    lst1->raise();
    for (int i = 7; i <= 13; ++i) optQ[static_cast<std::size_t>(i)]->hide();
}

// Undoes what showIncomeList, showQueryList and runIncomeQuery hid, covered or disabled, so
// whatever else they come to hide has to be restored here too. The lists are hidden with their
// rows still in them.
void frmQuery::cmdOptions_Click() {
    for (QListWidget* l : {lst1, lst2, lst3, lst4}) l->hide();
    frameICA->hide();
    cmdOk->setEnabled(true);
    optDP[0]->setEnabled(true);   // the class payment analysis prints only
    for (int i = 7; i <= 13; ++i) optQ[static_cast<std::size_t>(i)]->show();
}

// With lst1 showing, Esc takes two steps: the first empties the list and returns to the options,
// the second leaves. From lst2 to lst4 or the category frame, Esc leaves at once.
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
    // The chosen font is read from RunState and copied, so takeQueryFont can put it back before a
    // later printout. A cancel returns above, and an earlier choice stays in force.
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
    // A row that gives no positive number is ignored. When the record can't be displayed, the
    // message comes up and the list stays open for another choice.
    if (number <= 0) return;
    rs_.LookupNumber = number;
    if (!DisplayStudentRecord(rs_, StRecordNum(rs_, number))) {
        ShowStudentNotFound(rs_);
        return;
    }
    goTo("S");
}

// The flag tells AccountOfRow which list the row comes from: false for the reference search, true
// for the payment memo search.
void frmQuery::lst2_DblClick(QListWidgetItem* it) { goToAccount(it, false); }
void frmQuery::lst3_DblClick(QListWidgetItem* it) { goToAccount(it, true); }

// The record is displayed before any window is enabled, so a missing account leaves the query open
// as it was. A row whose kind is neither S nor F does nothing.
void frmQuery::goToAccount(QListWidgetItem* it, bool memoList) {
    if (!it) return;
    const RowAccount a = AccountOfRow(S(it->text()), memoList);
    if (a.kind == 'S') {
        rs_.LookupNumber = a.number;
        if (!DisplayStudentRecord(rs_, StRecordNum(rs_, a.number))) {
            ShowStudentNotFound(rs_);
            return;
        }
        // Tells leave not to enable the opener, since the windows are enabled here. A query opened
        // from the main window thus ends with frmSRD enabled and the main window left alone.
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

// Overwrites CallerKind with the destination, which leave then treats as the opener to enable.
void frmQuery::goTo(const char* callerKind) {
    ClearQuerySearch(rs_);
    // Has to be worked out before the next line replaces CallerKind.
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
    // Set before close(), which comes back through closeEvent; with the flag still false, that
    // would start the Esc handling again.
    closing_ = true;
    ClearQuerySearch(rs_);
    lst1->clear();
    if (!QueryData(rs_).AccountWindowShown) {
        const std::string& k = rs_.CallerKind;
        const std::string opener = k == "S" ? "frmSRD" : k == "F" ? "frmFRD" : "frmMainMenu";
        // The window wanted may not be open: F5 in a query started from the main window sets
        // CallerKind to S, and if there is no frmSRD the main window is enabled instead.
        if (rs_.Windows.has(opener)) rs_.Windows.reEnable(opener);
        else rs_.Windows.reEnable("frmMainMenu");
    }
    close();
}

// Reached both from leave, with closing_ already set, and from the close box, where the opener
// still has to be enabled by way of cmdEscape_Click.
void frmQuery::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        lst1->hide();   // the close box leaves the window whatever it shows
        cmdEscape_Click();
    }
    e->accept();
}

void frmQuery::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdEscape_Click(); })) QMainWindow::keyPressEvent(e);
}

bool frmQuery::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
        fonts_Click();
        // The click is used up here; other events must go on to the base class.
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// Allows one query window at a time. No one keeps the pointer, so the window deletes itself on
// closing, and its destructor removes the registration that would block the next opening.
void OpenQueryWindow(RunState& rs) {
    if (rs.Windows.has("frmQuery")) return;
    auto* w = new frmQuery(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->load();
}

}  // namespace quill
