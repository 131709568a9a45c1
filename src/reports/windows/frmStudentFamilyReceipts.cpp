#include "reports/windows/frmStudentFamilyReceipts.h"

#include <QAction>
#include <QCheckBox>
#include <QStyle>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

frmStudentFamilyReceipts::frmStudentFamilyReceipts(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      rs_(rs),
      run_(std::make_unique<TaxReceiptRun>(rs)) {
    setObjectName("frmStudentFamilyReceipts");
    setWindowTitle("Student / Family Receipts");
    build();
    buildMenus();
    RegisterWindow(rs_.Windows, "frmStudentFamilyReceipts", *this);
}

frmStudentFamilyReceipts::~frmStudentFamilyReceipts() { rs_.Windows.remove("frmStudentFamilyReceipts"); }

void frmStudentFamilyReceipts::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmStudentFamilyReceiptsClient");
    setCentralWidget(client);
    setFixedSize(Px(4200), Px(6925));
    KeepFixedSize(*this);

    auto label = [client](const char* name, const char* caption, int x, int y, int w) {
        auto* l = new QLabel(QString::fromUtf8(caption), client);
        l->setObjectName(name);
        l->setGeometry(Px(x), Px(y), Px(w), Px(330));
        return l;
    };
    auto box = [client](const char* name, const char* tip, int x, int y, int w) {
        auto* t = new QLineEdit(client);
        t->setObjectName(name);
        t->setToolTip(QString::fromUtf8(tip));
        t->setGeometry(Px(x), Px(y), Px(w), Px(330));
        return t;
    };
    Label1 = label("Label1", "Receipt Report from how many years?", 90, 120, 2900);
    txtHowManyYears = box("txtHowManyYears", " Enter A Number Between 1 and 4 ", 3100, 100, 600);
    lblYear[1] = label("lblYear(1)", "Year 1:", 90, 520, 900);
    txtYear[1] = box("txtYear(1)", " Enter The First Year (2006-07 for example) ", 1000, 500, 1200);
    lblYear[2] = label("lblYear(2)", "Year 2:", 90, 900, 900);
    txtYear[2] = box("txtYear(2)", " Enter The Second Year (2007-08 for example) ", 1000, 880, 1200);
    Label2 = label("Label2", "For what Calendar Year?", 90, 1280, 2200);
    txtWhatYear = box("txtWhatYear", " Enter A Year (2007 for example) ", 2300, 1260, 900);

    connect(txtHowManyYears, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!pushing_) act([this, t] { run_->setHowManyYears(cp(t)); });
    });
    for (int i : {1, 2})
        connect(txtYear[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (!pushing_) act([this, i, t] { run_->setYear(i, cp(t)); });
        });
    connect(txtWhatYear, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!pushing_) act([this, t] { run_->setWhatYear(cp(t)); });
    });

    cmdOk = new QPushButton("O&k", client);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setToolTip(" Click To Accept Data As Entered ");
    cmdOk->setGeometry(Px(600), Px(1680), Px(1300), Px(360));
    connect(cmdOk, &QPushButton::clicked, this, &frmStudentFamilyReceipts::cmdOk_Click);
    cmdClear = new QPushButton("&Clear", client);
    cmdClear->setObjectName("cmdClear");
    cmdClear->setToolTip(" Clear All The Data From Text Boxes To Start Again ");
    cmdClear->setGeometry(Px(2200), Px(1680), Px(1300), Px(360));
    connect(cmdClear, &QPushButton::clicked, this, &frmStudentFamilyReceipts::cmdClear_Click);
    cmdEsc = new QPushButton(client);
    cmdEsc->setObjectName("cmdEsc");
    cmdEsc->setGeometry(Px(3800), Px(1740), Px(240), Px(240));
    // It has no caption: the close mark shows what it does.
    cmdEsc->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    cmdEsc->setAutoDefault(false);
    connect(cmdEsc, &QPushButton::clicked, this, &frmStudentFamilyReceipts::cmdEsc_Click);

    Frame2 = new QGroupBox("            << for Categories >>             ", client);
    Frame2->setObjectName("Frame2");
    Frame2->setToolTip(QString::fromLatin1(CategoryBoxTip));
    Frame2->setGeometry(Px(90), Px(2100), Px(3900), Px(4120));
    for (int c = 1; c <= 20; ++c) {
        auto* chk = new QCheckBox(Frame2);
        chk->setObjectName(QString("chkCat(%1)").arg(c));
        chk->setGeometry(Px(120 + ((c - 1) / 10) * 1900), Px(330 + ((c - 1) % 10) * 370), Px(1850), Px(330));
        connect(chk, &QCheckBox::toggled, this, [this, c](bool on) {
            if (!pushing_) act([this, c, on] { run_->tick(c, on); });
        });
        chkCat[static_cast<std::size_t>(c)] = chk;
    }

    lst1 = new QListWidget(client);
    lst1->setObjectName("lst1");
    lst1->setGeometry(Px(90), Px(2100), Px(3900), Px(4120));
    QFont mono("Courier New", 9);
    mono.setStyleHint(QFont::Monospace);
    lst1->setFont(mono);
    lst1->hide();
    EnterPressesFocusedButton(*this);
}

void frmStudentFamilyReceipts::buildMenus() {
    auto item = [this](QMenu* m, const char* caption, const char* name, std::function<void()> f,
                       const QKeySequence& keys = {}) {
        QAction* a = m->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        if (f) connect(a, &QAction::triggered, this, [this, f] { act(f); });
        return a;
    };
    TaxReceiptRun* r = run_.get();
    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    connect(mnuOptions, &QMenu::aboutToShow, this, [this, r] { act([r] { r->optionsMenu(); }); });
    // Every account of the year is shown through the printouts; this item shows nothing yet.
    item(mnuOptions, "&a) Display All Accounts-Current Year", "mnuDisplayAllStudentsAndFamiliesCurrentYear", {})
        ->setEnabled(false);
    item(mnuOptions, "&b) Print All Accounts-Current Year", "mnu2PrintAllStudents", [r] { r->printAllCurrentYear(); });
    item(mnuOptions, "&c) Print All Students-Multiple Years", "mnuPrintAllStudentsMultipleYears",
         [r] { r->printAllStudentsTwoYears(); });
    item(mnuOptions, "&d) Print All Families-Multiple Years", "mnuPrintAllFamiliesMultipleYears",
         [r] { r->printAllFamiliesTwoYears(); });
    mnuOptions->addSeparator();
    item(mnuOptions, "&e) Display One Student-Current Year", "mnuDisplayOneStudentCurrentYear",
         [r] { r->displayOneStudent(false); });
    item(mnuOptions, "&f) Display One Student-Multiple Years", "mnuDisplayOneStudentMultipleYears",
         [r] { r->displayOneStudent(true); });
    item(mnuOptions, "&g) Print One Student-Current Year", "mnuPrintOneStudentCurrentYear",
         [r] { r->printOneStudent(false); });
    item(mnuOptions, "&h) Print One Student Multiple Years", "mnuPrintOneStudentMultipleYears",
         [r] { r->printOneStudent(true); });
    mnuOptions->addSeparator();
    item(mnuOptions, "&i) Display One Family-Current Year", "mnuDisplayOneFamilyCurrentYear",
         [r] { r->displayOneFamily(false); });
    item(mnuOptions, "&j) Display One Family-Multiple Years", "mnuDisplayOneFamilyMultipleYears",
         [r] { r->displayOneFamily(true); });
    item(mnuOptions, "&k) Print One Family-Current Year", "mnuPrintOneFamilyCurrentYear", [r] { r->printOneFamily(false); });
    item(mnuOptions, "&l) Print One Family-Multiple Years", "mnuPrintOneFamilyMultipleYears",
         [r] { r->printOneFamily(true); });
    mnuOptions->addSeparator();
    item(mnuOptions, "&Help", "mnuHelp1", [this] { ShowHelpTopic(rs_, 3129, 3160, "Calendar Year Receipts"); },
         QKeySequence(Qt::Key_F1));

    QAction* help = menuBar()->addAction("&Help");
    help->setObjectName("mnuHelp");
    connect(help, &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 3129, 3188, "Student/Family Calendar Year Receipts"); });
}

void frmStudentFamilyReceipts::load() {
    run_->load();
    push();
}

template <class F>
void frmStudentFamilyReceipts::act(F f) {
    f();
    if (!closing_) push();
}

void frmStudentFamilyReceipts::push() {
    pushing_ = true;
    const TaxReceiptView& v = run_->view();
    auto setText = [](QLineEdit* box, const std::string& text) {
        if (cp(box->text()) != text) box->setText(qs(text));
    };
    setText(txtHowManyYears, v.howManyYears);
    setText(txtYear[1], v.year1);
    setText(txtYear[2], v.year2);
    setText(txtWhatYear, v.whatYear);
    txtYear[2]->setVisible(v.year2Visible);
    lblYear[2]->setVisible(v.year2Visible);
    Frame2->setEnabled(v.frameEnabled);
    for (std::size_t c = 1; c <= 20; ++c) {
        QCheckBox* chk = chkCat[c];
        chk->setText(qs(v.captions[c]));
        chk->setEnabled(v.boxEnabled[c]);
        chk->setChecked(v.ticked[c]);
        chk->setToolTip(qs(v.tips[c]));
    }
    mnuOptions->setEnabled(v.optionsEnabled);
    mnuOptions->menuAction()->setEnabled(v.optionsEnabled);
    lst1->clear();
    for (const auto& line : v.list) lst1->addItem(qs(line));
    lst1->setVisible(v.listVisible);
    if (v.listVisible) lst1->raise();
    pushing_ = false;
}

void frmStudentFamilyReceipts::cmdOk_Click() { act([this] { run_->ok(); }); }
void frmStudentFamilyReceipts::cmdClear_Click() { act([this] { run_->clear(); }); }

void frmStudentFamilyReceipts::cmdEsc_Click() {
    if (closing_) return;
    closing_ = true;
    rs_.Windows.reEnable("frmMainMenu");
    close();
}

void frmStudentFamilyReceipts::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmStudentFamilyReceipts::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        closing_ = true;
        rs_.Windows.reEnable("frmMainMenu");
    }
    QMainWindow::closeEvent(e);
}

void OpenStudentFamilyReceipts(RunState& rs) {
    if (rs.Windows.has("frmStudentFamilyReceipts")) return;
    auto* w = new frmStudentFamilyReceipts(rs);
    // Centred across, 100 twips below the vertical centre.
    ShowModeless(w, -100);
    w->load();
}

}  // namespace quill
