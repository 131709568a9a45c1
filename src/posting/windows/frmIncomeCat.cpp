#include "posting/windows/frmIncomeCat.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmSelectDate.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/GlobalCharges.h"
#include "posting/IncomeCategories.h"
#include "posting/PostingRules.h"
#include "posting/windows/PostingWindowKit.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {
constexpr const char* Heading = "Current Income Categories";
bool StartsWith(const std::string& t, const char* lead) { return t.rfind(lead, 0) == 0; }
}  // namespace

frmIncomeCat::frmIncomeCat(RunState& rs, QWidget* parent) : QMainWindow(parent, Qt::Window), rs_(rs), global_(std::make_unique<GlobalCharges>(rs)) {
    setObjectName("frmIncomeCat");
    setWindowTitle(qs("Income Categories / Posting for " + rs.ActiveYear + rs.LocationSuffix));
    build();
    fillList();
    ReportOpenOutcome(rs_, OpenStudentFile(rs_));
    lst1->setEnabled(false);
    showIncomeDate();
    rs_.Windows.add("frmIncomeCat",
                    OpenWindowHooks{BringBackHook(*this),
                                    [this](const std::string& control, const std::string& caption, bool) {
                                        setLabel(control, caption);
                                    }});
}

frmIncomeCat::~frmIncomeCat() { rs_.Windows.remove("frmIncomeCat"); }

void frmIncomeCat::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmIncomeCatClient");
    setCentralWidget(client);

    // Menus.
    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    connect(mnuOptions, &QMenu::aboutToShow, this, &frmIncomeCat::mnuOptions_Click);
    auto item = [this](QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {}) {
        return AddMenuItem(*this, m, caption, name, keys);
    };
    connect(item(mnuOptions, "&Create / Change A Category", "mnuCreateCategory"), &QAction::triggered, this,
            &frmIncomeCat::mnuCreateCategory_Click);
    QMenu* help = mnuOptions->addMenu(" ^ Help");
    help->setObjectName("mnuCategoryHelp");
    connect(item(help, "Help - &Create / Change Category", "mnuHelpCreateCategory"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 482, 501, "Creating and Naming Income Categories"); });
    connect(item(help, "Help - &LATE FEE Category", "mnuHelpLateFee"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 1398, 1429, "Creating A LATE FEE Category"); });
    mnuOptions->addSeparator();
    QMenu* global = mnuOptions->addMenu("&Post A Global Charge");
    global->setObjectName("mnuPost");
    connect(global, &QMenu::aboutToShow, this, &frmIncomeCat::mnuPost_Click);
    connect(item(global, "&1 All Students / Families", "mnuAll"), &QAction::triggered, this,
            [this] { mnuGlobalMode_Click(1); });
    connect(item(global, " ^ Help", "mnuGlobalHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 1551, 1572, "Global Posting"); });
    connect(item(global, "&2 All Students / Families in a Class", "mnuClass"), &QAction::triggered, this,
            [this] { mnuGlobalMode_Click(2); });
    connect(item(global, " ^ Help", "mnuInAClassHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 562, 578, "Posting To Students / Families In A Class"); });
    connect(item(global, "&3 Students with A Common Code", "mnuCode"), &QAction::triggered, this,
            [this] { mnuGlobalMode_Click(3); });
    connect(item(global, " ^ Help", "mnuCommonCodeHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 552, 561, "Posting to Students with a Common Code"); });
    connect(item(global, "&4 Late Fee", "mnuLateFee"), &QAction::triggered, this, &frmIncomeCat::mnuLateFee_Click);
    connect(item(global, " ^ Help", "mnuLateFeeHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 1495, 1515, "Posting to the LATE FEE Category"); });
    connect(item(mnuOptions, "&Delete A Global Charge", "mnuDeleteGlobalCharge"), &QAction::triggered, this,
            &frmIncomeCat::mnuDeleteGlobalCharge_Click);
    connect(item(mnuOptions, " ^ Help", "mnuHelpDeleteGlobalCharge"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 1454, 1494, "Deleting A Global Posting"); });

    QMenu* goTo = menuBar()->addMenu("&GoTo");
    goTo->setObjectName("mnuGoTo");
    connect(item(goTo, "&Student Record Display (SRD)", "mnuGoToSRD", QKeySequence(Qt::Key_F5)), &QAction::triggered,
            this, &frmIncomeCat::mnuGoToSRD_Click);
    connect(item(goTo, "&Family Record Display (FRD)", "mnuGoToFRD", QKeySequence(Qt::Key_F6)), &QAction::triggered,
            this, &frmIncomeCat::mnuGoToFRD_Click);
    connect(item(goTo, "Main &Window", "mnuGoToMain", QKeySequence("Ctrl+W")), &QAction::triggered, this,
            &frmIncomeCat::mnuGoToMain_Click);
    QAction* incDate = menuBar()->addAction("Inc &Date");
    incDate->setObjectName("mnuIncDate");
    connect(incDate, &QAction::triggered, this, &frmIncomeCat::mnuIncDate_Click);

    // Controls.
    Label1_0 = new QLabel(Heading, client);
    Label1_0->setObjectName("Label1(0)");
    Label1_0->setGeometry(12, 8, 420, 24);
    lst1 = new QListWidget(client);
    lst1->setObjectName("lst1");
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(10);
    lst1->setFont(fixed);
    lst1->setGeometry(12, 36, 420, 350);
    const char* captions[4] = {"", "Category Name", "Tax Rate", "Type"};
    for (int k = 1; k <= 3; ++k) {
        Label2[k] = new QLabel(captions[k], client);
        Label2[k]->setObjectName(QString("Label2(%1)").arg(k));
        Label2[k]->setGeometry(446, 36 + (k - 1) * 52, 130, 20);
        Text1[k] = new QLineEdit(client);
        Text1[k]->setObjectName(QString("Text1(%1)").arg(k));
        Text1[k]->setGeometry(446, 56 + (k - 1) * 52, 130, 24);
        Text1[k]->installEventFilter(this);
    }
    Text1[1]->setMaxLength(Limits::CategoryNameLength);
    cmdSave = new QPushButton("&Save", client);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setGeometry(446, 200, 130, 30);
    cmdCancel = new QPushButton("&Cancel", client);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(446, 238, 130, 30);
    btnEsc = new QPushButton("Esc", client);
    btnEsc->setObjectName("btnEsc");
    btnEsc->setGeometry(446, 356, 130, 30);
    lblIncDate = new QLabel(client);
    lblIncDate->setObjectName("lblIncDate");
    lblIncDate->setGeometry(446, 280, 130, 40);
    lblIncDate->setWordWrap(true);
    lblLabel3 = new QLabel(client);
    lblLabel3->setObjectName("lblLabel3");
    lblLabel3->setGeometry(12, 392, 420, 22);
    const char* boxCaptions[7] = {"NonFamily &Student Accounts", "&Family Accounts", "Accounts &Never Before Posted",
                                  "Accounts Marked as &Paid", "Accounts with A &Balance Due",
                                  "Accounts with A &Zero Balance", "Accounts with a &Credit Balance"};
    for (int k = 0; k < 5; ++k) {
        chkBox[k] = new QCheckBox(boxCaptions[k], client);
        chkBox[k]->setGeometry(590, 36 + k * 26, 230, 22);
    }
    Frame1 = new QGroupBox("< Post To >", client);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(586, 168, 236, 90);
    for (int k = 5; k < 7; ++k) {
        chkBox[k] = new QCheckBox(boxCaptions[k], Frame1);
        chkBox[k]->setGeometry(4, 20 + (k - 5) * 26, 200, 22);
    }
    for (int k = 0; k < 7; ++k) chkBox[k]->setObjectName(QString("chkBox(%1)").arg(k));
    Command1 = new QPushButton("?", Frame1);
    Command1->setObjectName("Command1");
    Command1->setGeometry(206, 20, 24, 24);
    connect(Command1, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 527, 550, "About to Post to . . . Check Boxes", -1, 0); });
    cmdOk = new QPushButton("O&k", client);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setGeometry(590, 270, 130, 30);
    connect(cmdOk, &QPushButton::clicked, this, &frmIncomeCat::cmdOk_Click);
    setFixedSize(830, 420 + menuBar()->sizeHint().height());
    KeepFixedSize(*this);

    auto* habits = new EntryBoxHabits(*this, true);
    for (int k = 1; k <= 3; ++k) habits->watch(Text1[k]);
    habits->watch(lst1);
    setTabOrder(Text1[1], Text1[2]);
    setTabOrder(Text1[2], Text1[3]);
    setTabOrder(Text1[3], cmdSave);

    connect(lst1, &QListWidget::itemDoubleClicked, this, [this] { lst1_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmIncomeCat::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmIncomeCat::cmdCancel_Click);
    connect(btnEsc, &QPushButton::clicked, this, &frmIncomeCat::btnEsc_Click);
    EnterPressesFocusedButton(*this, btnEsc);
    restingState();
}

void frmIncomeCat::fillList() {
    const IncomeCategories c = IncomeCategories::read(rs_.LocationFolder);
    lst1->clear();
    for (int i = 1; i <= 20; ++i) lst1->addItem(qs(c.listLine(i)));
}

void frmIncomeCat::showBoxes(bool on) {
    for (QCheckBox* b : chkBox) {
        b->setVisible(on);
        if (!on) b->setChecked(false);
    }
    Frame1->setVisible(on);
    cmdOk->setVisible(on);
}

void frmIncomeCat::restingState() {
    mode_.clear();
    showBoxes(false);
    if (global_) global_->endLateFee();
    chosen_ = 0;
    for (int k = 1; k <= 3; ++k) {
        Text1[k]->clear();
        Text1[k]->hide();
        Label2[k]->hide();
    }
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    Label1_0->setText(Heading);
    Label1_0->setStyleSheet("");
    QFont f = font();
    Label1_0->setFont(f);
    fillList();
    lst1->setEnabled(false);
    mnuOptions->setEnabled(true);
}

void frmIncomeCat::mnuOptions_Click() {
    restingState();
    Records(rs_).PanelMode = 0;
}

void frmIncomeCat::mnuCreateCategory_Click() {
    mode_ = "C";
    lst1->setEnabled(true);
    Records(rs_).PanelMode = 1;
    for (int k = 1; k <= 3; ++k) {
        Text1[k]->clear();
        Text1[k]->show();
        Label2[k]->show();
    }
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    Label1_0->setText("Double Click the Category to change.");
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() - 1);
    Label1_0->setFont(f);
    Label1_0->setStyleSheet("QLabel { color: #800000; }");
    mnuOptions->setEnabled(false);
    lst1->setFocus();
}

void frmIncomeCat::lst1_DblClick() {
    if (mode_ == "G") {
        const int row = lst1->currentRow();
        if (row < 0) return;
        if (IsNotInUseLine(cp(lst1->item(row)->text()))) {
            ShowInvalidIncomeCategory(rs_);
            return;
        }
        if (global_->lateFeeMode()) {
            global_->runLateFee(row + 1);
            cmdCancel_Click();
            return;
        }
        if (!global_->chooseCategory(row + 1)) {
            if (global_->cancelled()) cmdCancel_Click();
            return;
        }
        Records(rs_).PanelMode = 1;
        showBoxes(true);
        return;
    }
    if (mode_ != "C") return;
    const int row = lst1->currentRow();
    chosen_ = row >= 0 ? row + 1 : 0;
    Text1[1]->setFocus();
}

// Leaving a box: the kind in capitals, a category freed by nine dashes, the LATE FEE help.
void frmIncomeCat::Text1_LostFocus(int index) {
    if (closing_ || mode_ != "C") return;
    CategoryEntry e{chosen_, cp(Text1[1]->text()), cp(Text1[2]->text()), cp(Text1[3]->text())};
    NormaliseCategoryEntry(e);
    Text1[2]->setText(qs(e.RateText));
    Text1[3]->setText(qs(e.KindText));
    if (index == 1 && e.Name == IncomeCategories::UnusedName) {
        cmdSave->setFocus();
    } else if (index == 1 && StartsWith(e.Name, "LATE FEE")) {
        ShowHelpTopic(rs_, 1398, 1429, "Creating A LATE FEE Category", -1, 1200);
    }
}

void frmIncomeCat::cmdSave_Click() {
    const CategoryEntry e{chosen_, cp(Text1[1]->text()), cp(Text1[2]->text()), cp(Text1[3]->text())};
    if (SaveCategoryEntry(rs_, e) == CategorySaveOutcome::Saved) restingState();
}

void frmIncomeCat::cmdCancel_Click() {
    if (mode_ == "G") rs_.ui().beep();
    restingState();
    Records(rs_).PanelMode = 0;
}

void frmIncomeCat::mnuPost_Click() {
    if (rs_.StudentCount == 0) {
        ShowNoStudents(rs_);
        return;
    }
    mode_ = "G";
    global_->setMode(GlobalMode::All);
    QFont f = font();
    f.setPointSizeF(8.25);
    Label1_0->setFont(f);
    Label1_0->setStyleSheet("QLabel { color: #800000; }");
    Label1_0->setText("Double Click the Category to which you wish to post.");
    cmdCancel->setEnabled(true);
}

void frmIncomeCat::mnuGlobalMode_Click(int mode) {
    if (mode_ != "G") return;
    global_->setMode(mode == 2 ? GlobalMode::Class : mode == 3 ? GlobalMode::Code : GlobalMode::All);
    lst1->setEnabled(true);
    lst1->setFocus();
}

void frmIncomeCat::mnuLateFee_Click() {
    if (mode_ != "G") return;
    if (!global_->startLateFee()) return;
    lst1->setEnabled(true);
    Label1_0->setText("Double Click the Category which is Late.");
    lst1->setFocus();
}

void frmIncomeCat::cmdOk_Click() {
    GlobalBoxes b{};
    for (std::size_t k = 0; k < b.size(); ++k) b[k] = chkBox[k]->isChecked();
    if (!b[BoxStudents] && !b[BoxFamilies]) {
        rs_.ui().beep();
        return;
    }
    if (global_->ok(b).Stay) return;
    restingState();
    Records(rs_).PanelMode = 0;
}

void frmIncomeCat::mnuDeleteGlobalCharge_Click() { DeleteGlobalCharge(rs_); }

void frmIncomeCat::showIncomeDate() {
    if (IncomeDateIsToday(rs_)) {
        lblIncDate->clear();
        lblLabel3->setText(qs(FormatDate(rs_.pf.clock.today(), "Long Date")));
    } else {
        lblIncDate->setText(qs("Income Date\n" + IncomeDateText(rs_)));
        lblLabel3->setText("<< See Income Posting Date!");
    }
}

// What the date picker writes into this window's labels.
void frmIncomeCat::setLabel(const std::string& control, const std::string& caption) {
    std::string text = caption;
    for (auto p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n")) text.replace(p, 2, "\n");
    if (control == "lblIncDate") lblIncDate->setText(qs(text));
    else if (control == "lblLabel3")
        lblLabel3->setText(text.empty() ? qs(FormatDate(rs_.pf.clock.today(), "Long Date")) : qs(text));
}

void frmIncomeCat::mnuIncDate_Click() {
    rs_.DateCaller = "I";
    setEnabled(false);
    frmSelectDate::open(rs_);
}

void frmIncomeCat::leaveTo(const std::string& where) {
    if (closing_) return;
    closing_ = true;
    mode_.clear();
    chosen_ = 0;
    Records(rs_).PanelMode = 0;
    if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
    else rs_.Windows.reEnable(where);
    close();
}

void frmIncomeCat::mnuGoToSRD_Click() { leaveTo("frmSRD"); }
void frmIncomeCat::mnuGoToFRD_Click() { leaveTo("frmFRD"); }

void frmIncomeCat::mnuGoToMain_Click() {
    rs_.CallerKind = "M";
    leaveTo("frmMainMenu");
}

void frmIncomeCat::btnEsc_Click() {
    if (rs_.StudentCount == 0) rs_.CallerKind.clear();
    leaveTo(rs_.CallerKind == "S" ? "frmSRD" : rs_.CallerKind == "F" ? "frmFRD" : "frmMainMenu");
}

bool frmIncomeCat::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !closing_) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int k = 1; k <= 3; ++k)
                if (watched == Text1[k]) Text1_LostFocus(k);
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmIncomeCat::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        btnEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The close box runs Esc.
void frmIncomeCat::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        if (rs_.StudentCount == 0) rs_.CallerKind.clear();
        const std::string where = rs_.CallerKind == "S" ? "frmSRD" : rs_.CallerKind == "F" ? "frmFRD" : "frmMainMenu";
        closing_ = true;
        Records(rs_).PanelMode = 0;
        if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
        else rs_.Windows.reEnable(where);
    }
    QMainWindow::closeEvent(e);
}

void OpenIncomeCat(RunState& rs) {
    auto* w = new frmIncomeCat(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
