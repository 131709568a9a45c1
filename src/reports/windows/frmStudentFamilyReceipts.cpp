/*
 * Runs the receipts window as a thin layer over TaxReceiptRun, which holds the entries, the ticked
 * categories and the lines of the list. Edits, ticks, buttons and the commands of the Options menu
 * go through act(), which calls the run and then push() to redraw the widgets from its view.
 * pushing_ keeps the changes made by push() from being taken for the user's, and closing_ stops
 * the redraw once the window is on its way out. OpenStudentFamilyReceipts() shows the window first
 * and then calls load(), which fills it. Leaving it enables the main menu again.
 */
#include "reports/windows/frmStudentFamilyReceipts.h"

#include <vector>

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

#include "core/windows/ControlTable.h"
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
    // The menu handlers are given run_.get(), so run_ has to exist by now; the initializer list
    // sees to that.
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

    // The category boxes' frame and the list of a receipt share one place: one shows at a time.
    using K = ControlKind;
    std::vector<ControlRow> rows = {
        {K::Label, "Label1", 90, 120, 2900, 330, "Receipt Report from how many years?"},
        {K::TextBox, "txtHowManyYears", 3100, 100, 600, 330, "", " Enter A Number Between 1 and 4 ", 1},
        {K::Label, "lblYear(1)", 90, 520, 900, 330, "Year 1:"},
        {K::TextBox, "txtYear(1)", 1000, 500, 1200, 330, "", " Enter The First Year (2006-07 for example) ", 2},
        {K::Label, "lblYear(2)", 90, 900, 900, 330, "Year 2:"},
        {K::TextBox, "txtYear(2)", 1000, 880, 1200, 330, "", " Enter The Second Year (2007-08 for example) ", 3},
        {K::Label, "Label2", 90, 1280, 2200, 330, "For what Calendar Year?"},
        {K::TextBox, "txtWhatYear", 2300, 1260, 900, 330, "", " Enter A Year (2007 for example) ", 4},
        {K::Button, "cmdOk", 600, 1680, 1300, 360, "O&k", " Click To Accept Data As Entered ", 5},
        {K::Button, "cmdClear", 2200, 1680, 1300, 360, "&Clear", " Clear All The Data From Text Boxes To Start Again ", 6},
        {K::Button, "cmdEsc", 3800, 1740, 240, 240, "", "", 7},
        {K::Frame, "Frame2", 90, 2100, 3900, 4120, "            << for Categories >>             ", CategoryBoxTip},
    };
    // Two columns of ten: box 12 gives (11 / 10) * 1900 + 120 = 2020 across and (11 % 10) * 370 +
    // 330 = 700 down, inside Frame2. Box 20 ends at 3660 + 330 = 3990, within the frame's height
    // of 4120.
    for (int c = 1; c <= 20; ++c)
        rows.push_back({K::CheckBox, IndexedName("chkCat", c), 120 + ((c - 1) / 10) * 1900, 330 + ((c - 1) % 10) * 370, 1850, 330, "", "",
                        7 + c, 0, "Frame2"});
    rows.push_back({K::List, "lst1", 90, 2100, 3900, 4120});
    const BuiltControls built = BuildControls(*client, rows);
    Label1 = built.get<QLabel>("Label1");
    txtHowManyYears = built.get<QLineEdit>("txtHowManyYears");
    lblYear[1] = built.get<QLabel>("lblYear(1)");
    txtYear[1] = built.get<QLineEdit>("txtYear(1)");
    lblYear[2] = built.get<QLabel>("lblYear(2)");
    txtYear[2] = built.get<QLineEdit>("txtYear(2)");
    Label2 = built.get<QLabel>("Label2");
    txtWhatYear = built.get<QLineEdit>("txtWhatYear");

    // textChanged also fires when push() sets the text; without the pushing_ test, a redraw would
    // call the run and start another redraw inside itself.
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

    cmdOk = built.get<QPushButton>("cmdOk");
    connect(cmdOk, &QPushButton::clicked, this, &frmStudentFamilyReceipts::cmdOk_Click);
    cmdClear = built.get<QPushButton>("cmdClear");
    connect(cmdClear, &QPushButton::clicked, this, &frmStudentFamilyReceipts::cmdClear_Click);
    cmdEsc = built.get<QPushButton>("cmdEsc");
    // It has no caption: the close mark shows what it does.
    cmdEsc->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    cmdEsc->setAutoDefault(false);
    connect(cmdEsc, &QPushButton::clicked, this, &frmStudentFamilyReceipts::cmdEsc_Click);

    Frame2 = built.get<QGroupBox>("Frame2");
    for (int c = 1; c <= 20; ++c) {
        auto* chk = built.get<QCheckBox>(IndexedName("chkCat", c));
        // c is captured by value, so each box keeps its own category number; toggled, too, fires
        // when push() calls setChecked().
        connect(chk, &QCheckBox::toggled, this, [this, c](bool on) {
            if (!pushing_) act([this, c, on] { run_->tick(c, on); });
        });
        chkCat[static_cast<std::size_t>(c)] = chk;
    }

    lst1 = built.get<QListWidget>("lst1");
    // Fixed-width letters, so text padded with spaces lines up; the style hint asks for another
    // such font where Courier New is not installed.
    QFont mono("Courier New", 9);
    mono.setStyleHint(QFont::Monospace);
    lst1->setFont(mono);
    lst1->hide();
    EnterPressesFocusedButton(*this);
}

void frmStudentFamilyReceipts::buildMenus() {
    auto item = [this](QMenu* m, const char* caption, const char* name, std::function<void()> f,
                       const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, m, caption, name, keys);
        // An item given no function gets no handler; the one below that passes {} is disabled as
        // well. The others redraw the window after their command, since act() calls push().
        if (f) connect(a, &QAction::triggered, this, [this, f] { act(f); });
        return a;
    };
    // The handlers keep this plain pointer, so run_ must not be replaced while the window lives.
    TaxReceiptRun* r = run_.get();
    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    // Sent just before the menu opens, so what optionsMenu() changes in the view is drawn before
    // the user chooses an item.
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
    // In these pairs the argument is false for the current year and true for several years.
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

// Runs one command and shows its result. Once closing_ is set, during f() or before, the redraw is
// left out.
template <class F>
void frmStudentFamilyReceipts::act(F f) {
    f();
    if (!closing_) push();
}

void frmStudentFamilyReceipts::push() {
    // Held to the end of the redraw: setText() and setChecked() below fire the same signals as the
    // user's edits, and the handlers test this flag before calling the run.
    pushing_ = true;
    const TaxReceiptView& v = run_->view();
    auto setText = [](QLineEdit* box, const std::string& text) {
        // A typed key comes back here through act(), and setText() would move the cursor to the
        // end. Someone correcting a digit in the middle of a year would lose their place, so equal
        // text is left alone.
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
    // Refilled at each push(), so a selection in the list is lost with any edit or tick.
    lst1->clear();
    for (const auto& line : v.list) lst1->addItem(qs(line));
    lst1->setVisible(v.listVisible);
    // It covers the same rectangle as Frame2, so it has to be on top to be seen.
    if (v.listVisible) lst1->raise();
    pushing_ = false;
}

void frmStudentFamilyReceipts::cmdOk_Click() { act([this] { run_->ok(); }); }
void frmStudentFamilyReceipts::cmdClear_Click() { act([this] { run_->clear(); }); }

void frmStudentFamilyReceipts::cmdEsc_Click() {
    if (closing_) return;
    // Set first: close() runs closeEvent(), which then leaves the main menu alone, and an act()
    // still under way skips its redraw.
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
    // Reached with the flag unset when the window is closed other than by cmdEsc_Click(), as from
    // the title bar; the main menu is then enabled here instead.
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
