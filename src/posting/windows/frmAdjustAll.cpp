/*
 * Lets the user pick a kind of account from the menu bar and then a category by double-click, and
 * passes both to GlobalAdjustments. The category list enforces that order: it stays hidden until
 * chooseKind() has succeeded. Leaving by Esc or by the title bar clears the run and enables the
 * main window again, once.
 */
#include "posting/windows/frmAdjustAll.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <algorithm>
#include <QPushButton>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/GlobalAdjustments.h"
#include "posting/IncomeCategories.h"

namespace quill {

frmAdjustAll::frmAdjustAll(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), adj_(std::make_unique<GlobalAdjustments>(rs)) {
    setObjectName("frmAdjustAll");
    setWindowTitle(qs(GlobalAdjustmentCaption(rs)));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    int kind = 1;
    for (const char* caption : {"&1 NonFamily Student Accounts", "&2 Family Accounts", "&3 NonFamily Accounts in A Class",
                                "&4 Family Accounts in A Class"}) {
        // Object names in the order of the captions; kind counts from 1, so the second caption
        // takes names[1], "mnuFamily".
        static const char* names[] = {"mnuNonFamily", "mnuFamily", "mnuNonFamilyClass", "mnuFamilyClass"};
        QAction* a = menuBar()->addAction(QString::fromUtf8(caption));
        a->setObjectName(names[kind - 1]);
        // kind is captured by value. By reference, the handlers would be left with a variable that
        // no longer exists once the constructor has returned.
        connect(a, &QAction::triggered, this, [this, kind] { chooseKind(kind); });
        ++kind;
    }
    QAction* help = menuBar()->addAction("&Help");
    help->setObjectName("mnuHelp");
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // Added to the window as well as to the menu bar, so that the F1 shortcut belongs to the
    // window itself.
    addAction(help);
    connect(help, &QAction::triggered, this, [this] { ShowHelpTopic(rs_, 50, 61, "Making A Global Adjustment"); });

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::List, "lst1", 180, 180, 3300, 4950, "", " Double-Click The Category "},
        {K::Button, "cmdEsc", 3750, 4680, 1200, 450, "Esc", "Close Window"},
    };
    const BuiltControls c = BuildControls(*client, rows);
    lst1 = c.get<QListWidget>("lst1");
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    lst1->setFont(fixed);
    lst1->hide();
    connect(lst1, &QListWidget::itemDoubleClicked, this, [this] { lst1_DblClick(); });
    cmdEsc = c.get<QPushButton>("cmdEsc");
    // The window is as wide as its menu bar, so that every menu shows; Esc keeps to its right edge.
    const int width = std::max(350, menuBar()->sizeHint().width() + 12);
    // The x position from the table is replaced, the y position kept: at the least width of 350
    // the button starts at 250, at a width of 420 it starts at 320.
    cmdEsc->move(width - 100, cmdEsc->y());
    connect(cmdEsc, &QPushButton::clicked, this, &frmAdjustAll::cmdEsc_Click);
    setFixedSize(width, 360 + menuBar()->sizeHint().height());
    KeepFixedSize(*this);
}

frmAdjustAll::~frmAdjustAll() = default;

void frmAdjustAll::chooseKind(int kind) {
    // Hidden before the questions are asked, so that a list left from an earlier choice cannot be
    // used with a kind that was then given up. If the dialogue fails, it stays hidden.
    lst1->hide();
    if (!RunDialogue(adj_->chooseKind(static_cast<AdjustKind>(kind)), rs_)) return;
    // The categories are read again at each choice of kind, so the list shows the labels as they
    // stand now.
    const IncomeCategories c = IncomeCategories::read(rs_.LocationFolder);
    lst1->clear();
    // Labels is used from index 1, so row 0 holds category 1 and row 19 holds category 20.
    for (int i = 1; i <= 20; ++i) lst1->addItem(qs(c.Labels[static_cast<std::size_t>(i)]));
    lst1->show();
    lst1->setFocus();
}

void frmAdjustAll::lst1_DblClick() {
    const int row = lst1->currentRow();
    if (row < 0) return;
    // Turns the row back into the category number, as the list was filled: row 4 is category 5.
    // The list stays up afterwards, whatever the result.
    RunDialogue(adj_->chooseCategory(row + 1), rs_);
}

void frmAdjustAll::leave() {
    // cmdEsc_Click() calls this and then close(), whose closeEvent() calls it again; the second
    // call must do nothing.
    if (closing_) return;
    closing_ = true;
    adj_->clear();
    lst1->clear();
    rs_.Windows.reEnable("frmMainMenu");
}

void frmAdjustAll::cmdEsc_Click() {
    leave();
    close();
}

void frmAdjustAll::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmAdjustAll::closeEvent(QCloseEvent* e) {
    leave();
    QMainWindow::closeEvent(e);
}

void OpenAdjustAll(RunState& rs) {
    auto* w = new frmAdjustAll(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
