/*
 * Shows class lists in a grid and turns menu choices, heading clicks and picks into calls on a
 * ClassListRun. Such a call goes through act(), which runs it and then lets push() redraw the
 * widgets from the run's public state: Rows, GridShown, Picks, PickMode and ExportEnabled. The
 * widgets therefore hold nothing that must be kept between actions. Once the window has closed,
 * act() does nothing, and the opener has been given back.
 */
#include "classes/windows/frmClassList.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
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

namespace quill {

namespace {
constexpr int W = Px(9360);
constexpr int H = Px(6800);
}  // namespace

// The order matters: build() makes the widgets, load() fills the run, and push() needs both.
frmClassList::frmClassList(RunState& rs, QWidget* opener)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), opener_(opener),
      run_(std::make_unique<ClassListRun>(rs)) {
    setObjectName("frmClassList");
    setWindowTitle(qs("Lists of Classes for " + rs.ActiveYear + rs.LocationSuffix));
    build();
    run_->load();
    push();
    // Printer Adjustment disables this window; this hook enables and shows it again. It captures
    // this, so closeEvent and the destructor both remove the entry.
    rs_.Windows.add("frmClassList", {[this] {
                                         setEnabled(true);
                                         show();
                                     },
                                     {}});
}

frmClassList::~frmClassList() { rs_.Windows.remove("frmClassList"); }

frmClassList* frmClassList::open(RunState& rs, QWidget* opener) {
    // The opener may be null, in which case nothing is disabled here.
    if (opener) opener->setEnabled(false);
    auto* w = new frmClassList(rs, opener);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
    return w;
}

void frmClassList::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmClassListClient");
    setCentralWidget(client);
    SetBackground(*client, QColor("#B2D28C"));
    // The selector names the client alone, so the white text is not set for the lists and the
    // button on it.
    client->setStyleSheet("QWidget#frmClassListClient { color: #FFFFFF; }");

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Tree, "ListViewClasses", 100, 95, 9000, 5200, "", " Right Click Anyplace For Chronological Sort "},
        // The pick lists, shown over the grid's top one at a time.
        {K::List, "lstDsply1", 1000, 0, 2700, 2500},
        {K::List, "lstDsply2", 1320, 0, 2415, 2500},
        {K::Button, "cmdEscape", 7980, 6000, 1200, 420, "Esc", "Close Window"},
    };
    const BuiltControls built = BuildControls(*client, rows);
    ListViewClasses = built.get<QTreeWidget>("ListViewClasses");
    ListViewClasses->setRootIsDecorated(false);
    ListViewClasses->setColumnCount(ClassListRow::Columns);
    QStringList heads;
    for (const char* h : ClassListHeadings()) heads << h;
    ListViewClasses->setHeaderLabels(heads);
    ListViewClasses->header()->setSectionsClickable(true);
    ListViewClasses->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont mono("Liberation Mono");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSizeF(8);
    ListViewClasses->setFont(mono);
    // Each column as wide as its longest text (characters of the fixed-pitch font) or its
    // heading; the comments take the rest of the grid's width.
    const int chars[ClassListRow::Columns] = {5, 3, 4, 14, 14, 18, 3, 2, 0};
    const QFontMetrics cell(mono), head(ListViewClasses->header()->font());
    int used = 0;
    // Stops one short of the last column, whose entry in chars is therefore unused. A new column
    // needs its own entry in chars at the same position.
    for (int c = 0; c + 1 < ClassListRow::Columns; ++c) {
        // If five characters measure 35 pixels and the heading 40, the column gets 40 + 12 = 52.
        const int w = std::max(cell.horizontalAdvance(QString(chars[c], QLatin1Char('W'))),
                               head.horizontalAdvance(heads[c])) + 12;
        ListViewClasses->setColumnWidth(c, w);
        used += w;
    }
    // Takes what the other columns leave, but at least 100 pixels: a grid of 600 with 520 used
    // would leave 76, so 100 is set and the grid scrolls sideways.
    ListViewClasses->setColumnWidth(ClassListRow::Columns - 1, std::max(100, Px(9000) - 4 - used));
    ListViewClasses->hide();
    // The run sorts its Rows and push() shows them in that order. The tree's own sorting stays
    // off, as it would reorder the items behind the run's back.
    connect(ListViewClasses->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { act([&] { run_->sortByColumn(column); }); });
    // With the custom policy set above, a right click emits this signal instead of opening a menu.
    connect(ListViewClasses, &QWidget::customContextMenuRequested, this,
            [this] { act([&] { run_->sortByCode(); }); });

    auto pickList = [&](const char* name) {
        auto* l = built.get<QListWidget>(name);
        QFont f("Liberation Mono");
        f.setStyleHint(QFont::TypeWriter);
        f.setPointSize(9);
        l->setFont(f);
        l->setStyleSheet("QListWidget { background: #EBE4B3; color: #004000; }");
        l->hide();
        // The row number is the index into the run's Picks, as push() adds them in order. It is
        // read inside the action, before push() clears the list and deletes the item.
        connect(l, &QListWidget::itemDoubleClicked, this,
                [this, l](QListWidgetItem* item) { act([&] { run_->pick(l->row(item)); }); });
        return l;
    };
    lstDsply1 = pickList("lstDsply1");
    lstDsply2 = pickList("lstDsply2");
    lstDsply2->setSortingEnabled(false);   // the run gives them sorted

    cmdEscape = built.get<QPushButton>("cmdEscape");
    cmdEscape->setAutoDefault(false);
    connect(cmdEscape, &QPushButton::clicked, this, &frmClassList::cmdEscape_Click);

    // Options
    auto add = [&](QMenu* m, const char* caption, const char* name, auto fn, const QKeySequence& keys = {}) {
        QAction* a = m->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            // The key works anywhere in the active window, without the menu being open.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    auto help = [this] { ShowHelpTopic(rs_, 2077, 2114, "Displaying and Printing Class Lists"); };
    // Shared by the Options and Export menus, so both help entries do the same.
    auto exportHelp = [this] { act([&] { run_->exportHelp(); }); };

    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    mnuOptions->menuAction()->setObjectName("mnuOptions");
    // aboutToShow fires before the menu appears, so opening Options already changes the run and
    // redraws the window, even if no entry is then chosen.
    connect(mnuOptions, &QMenu::aboutToShow, this, &frmClassList::mnuOptions_Open);
    QMenu* all = mnuOptions->addMenu("&All Classes");
    all->setObjectName("mnuAllClasses");
    // The menu and its action carry the same name, so a search by object name finds either.
    all->menuAction()->setObjectName("mnuAllClasses");
    add(all, "Display &Only", "mnuDisplayOnly", [this] { act([&] { run_->listAll(ClipboardMode::None); }); });
    add(all, "Display && Send to ClipBoard - &Spreadsheet/Database", "mnuClipSpreadsheet",
        [this] { act([&] { run_->listAll(ClipboardMode::Spreadsheet); }); });
    add(all, "Display && Send to ClipBoard - &Word Processing", "mnuClipWordProcessing",
        [this] { act([&] { run_->listAll(ClipboardMode::WordProcessing); }); });
    all->addSeparator();
    QMenu* other = all->addMenu("Other Print Options");
    other->setObjectName("mnuOtherPrint");
    other->menuAction()->setObjectName("mnuOtherPrint");
    add(other, "&Chronological", "mnuChronological", [this] { act([&] { run_->printChronological(); }); });
    add(other, "&Numerical", "mnuNumerical", [this] { act([&] { run_->printNumerical(); }); });
    all->addSeparator();
    add(all, "&Help", "mnuAllHelp", help, QKeySequence(Qt::Key_F1));
    add(mnuOptions, "by &Comments", "mnuByComments", [this] { act([&] { run_->showCommentPicks(); }); });
    add(mnuOptions, "by &Description", "mnuByDescription", [this] { act([&] { run_->askDescription(); }); });
    add(mnuOptions, "by &Studio", "mnuByStudio", [this] { act([&] { run_->showStudioPicks(); }); });
    add(mnuOptions, "by &Teacher", "mnuByTeacher", [this] { act([&] { run_->showTeacherPicks(); }); });
    mnuOptions->addSeparator();
    add(mnuOptions, "&Weekly Schedule", "mnuWeeklySchedule", [this] { act([&] { run_->showSchedulePicks(); }); });
    mnuOptions->addSeparator();
    add(mnuOptions, "Export This Grid - &Help", "mnuExportHelp", exportHelp);
    mnuOptions->addSeparator();
    // Goes round act(), since the run is not involved. The window stays disabled until the hook
    // registered in the constructor is called.
    add(mnuOptions, "Printer &Adjustment", "mnuPrinterAdjustment", [this] {
        rs_.OpenedFrom = "Class";
        frmNudge::open(rs_);
        setEnabled(false);
    });

    // push() enables or disables this whole menu from ExportEnabled, so its entries need no check
    // of their own.
    mnuExport = menuBar()->addMenu("&Export this Grid");
    mnuExport->setObjectName("mnuExport");
    mnuExport->menuAction()->setObjectName("mnuExport");
    add(mnuExport, "To Your &Printer", "mnuToPrinter", [this] { act([&] { run_->exportToPrinter(); }); });
    add(mnuExport, "To A &File", "mnuToFile", [this] { act([&] { run_->exportToFile(); }); });
    add(mnuExport, "To The &Clipboard", "mnuToClipboard", [this] { act([&] { run_->exportToClipboard(); }); });
    mnuExport->addSeparator();
    add(mnuExport, "&Help", "mnuExportGridHelp", exportHelp);

    QAction* helpItem = menuBar()->addAction("&Help");
    helpItem->setObjectName("mnuHelp");
    connect(helpItem, &QAction::triggered, this, help);
    QAction* exitItem = menuBar()->addAction("E&xit");
    exitItem->setObjectName("mnuExit");
    connect(exitItem, &QAction::triggered, this, &frmClassList::mnuExit_Click);

    resize(W, H);
    setFixedSize(size());
}

// Signals can still arrive between closing and deletion; closed_ makes them do nothing. A method
// of the run that changes its state must be called through here, or the window keeps showing the
// old state.
template <class F>
void frmClassList::act(F&& f) {
    if (closed_) return;
    f();
    push();
}

// Rebuilds everything from the run's state each time, so selection and scroll position in the grid
// are lost after an action.
void frmClassList::push() {
    const ClassListRun& r = *run_;
    // The action governs the title in the menu bar, the menu its entries; both are set so that
    // they agree.
    mnuExport->menuAction()->setEnabled(r.ExportEnabled);
    mnuExport->setEnabled(r.ExportEnabled);

    // Cleared even when the grid is to be hidden, so no old rows are left in it.
    ListViewClasses->clear();
    if (r.GridShown) {
        QList<QTreeWidgetItem*> items;
        for (const ClassListRow& row : r.Rows) {
            QStringList cells;
            for (int c = 0; c < ClassListRow::Columns; ++c) cells << qs(row.cell(c));
            items << new QTreeWidgetItem(cells);
        }
        ListViewClasses->addTopLevelItems(items);
    }
    ListViewClasses->setVisible(r.GridShown);
    ListViewClasses->setEnabled(r.GridShown);

    // "C" uses the first list, an empty mode neither, and any other mode the second. "D", for
    // example, shows lstDsply2 at its full height of 2500.
    QListWidget* shown = r.PickMode == "C" ? lstDsply1 : (r.PickMode.empty() ? nullptr : lstDsply2);
    for (QListWidget* l : {lstDsply1, lstDsply2}) {
        // The list not in use is emptied and hidden, so at most one is visible.
        if (l != shown) {
            l->clear();
            l->hide();
        }
    }
    if (shown) {
        shown->clear();
        for (const auto& p : r.Picks) shown->addItem(qs(p));
        // The second list is shorter for every pick but the days'.
        if (shown == lstDsply2) shown->resize(shown->width(), Px(r.PickMode == "D" ? 2500 : 2000));
        shown->show();
        // The pick lists overlap the grid, so the one shown must be brought in front of it.
        shown->raise();
    }
}

void frmClassList::mnuOptions_Open() { act([&] { run_->openingOptions(); }); }

void frmClassList::cmdEscape_Click() {
    // Stays false if the window has already closed, since act() then skips the call. Closing waits
    // until act() has returned, so push() is finished by then.
    bool closes = false;
    act([&] { closes = run_->escape(); });
    if (closes) close();
}

void frmClassList::mnuExit_Click() {
    // Both calls share one act(), so the window is redrawn once. The answer of escape() is
    // ignored: Exit closes in any case, where Esc may only step back.
    act([&] {
        run_->openingOptions();
        run_->escape();
    });
    close();
}

void frmClassList::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdEscape_Click(); })) QMainWindow::keyPressEvent(e);
}

void frmClassList::closeEvent(QCloseEvent* e) {
    // closed_ is set before the opener comes back, so an action triggered from then on is dropped
    // by act().
    if (!closed_) {
        closed_ = true;
        rs_.Windows.remove("frmClassList");
        ReturnToOpener(opener_);
    }
    e->accept();
}

}  // namespace quill
