/*
 * Shows and edits class attendance in one window that switches between the mark grid, class
 * choosers and report lists. AttendanceGrid holds the class, its dates and its marks; the window
 * passes edits to it with mark columns counted from 0, then redraws from it, while filling_ keeps
 * those redraws from being taken for typing. Opening a menu clears the view through closeView(),
 * and the chosen entry then shows what it needs. closeView(), the Esc button and closing the
 * window all call warnUnsaved() before going on.
 */
#include "classes/windows/frmAttend.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "classes/AttendanceReports.h"
#include "classes/ClassState.h"
#include "classes/ClassStudents.h"
#include "classes/windows/frmAttendRoster.h"
#include "classes/windows/frmGlobalDates.h"
#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/StockMessages.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmNudge.h"
#include "platform/qt/WindowRules.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

namespace {
// The number of date columns. The table has one more, since column 0 holds the names, so table
// column c shows mark c - 1.
constexpr int Dates = AttendanceRecord::Slots;
}

// grid_ is built from the member roll_, because the parameter has been moved from by then. roll_
// must therefore stay declared ahead of grid_, as members are initialized in declaration order.
frmAttend::frmAttend(RunState& rs, AttendanceRoll roll)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      rs_(rs), roll_(std::move(roll)), grid_(std::make_unique<AttendanceGrid>(rs, roll_)) {
    setObjectName("frmAttend");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs("Attendance for " + rs_.ActiveYear + rs_.LocationSuffix));
    build();
}

frmAttend::~frmAttend() = default;

std::vector<ClassRecord>& frmAttend::classes() { return LoadedClasses(rs_); }

void frmAttend::build() {
    resize(Px(9480), Px(7000));
    auto* client = new QWidget(this);
    setCentralWidget(client);

    // The band across the top and, over it, the eight buttons in one row (twips).
    using K = ControlKind;
    const ControlRow rows[] = {
        {K::Label, "lblMenu", 0, 0, 9480, 420},
        {K::Button, "cmdButton(4)", 30, 30, 1380, 360, "Add &Class Date", " Add A Class Date To This Attendance File "},
        {K::Button, "cmdButton(5)", 1440, 30, 1380, 360, "C&hange Date", " Change One Of The Class Dates On In This Attendance File "},
        {K::Button, "cmdButton(0)", 2850, 30, 1380, 360, "&Save Changes", " Save Changes You Have Made "},
        {K::Button, "cmdButton(1)", 4260, 30, 1380, 360, "&Print this Report", " Print The Grid - Use 7 or 8 point "},
        {K::Button, "cmdButton(2)", 5670, 30, 1380, 360, "&Delete Student", " Remove A Student From This Attendance File "},
        {K::Button, "cmdButton(3)", 7080, 30, 1380, 360, "&Add Student", " Add A Student To This Attendance File "},
        {K::Button, "cmdButton(6)", 8490, 30, 420, 360, "<", " Previous Class - or Use <Ctrl> + [Z]"},
        {K::Button, "cmdButton(7)", 8940, 30, 420, 360, ">", " Next Class - or Use <Ctrl> + [X] "},
        {K::Grid, "Grid1", 0, 420, 9490, 5100, "", " Click A Cell To Enter An Attendance Mark "},
        // The choosers and the report list, shown in the grid's place.
        {K::List, "lstClasses", 2485, 720, 4850, 3390},
        {K::List, "lst1", 2485, 720, 4850, 3390, "", " Double-Click To Make Selection "},
        {K::List, "lstPerfect", 840, 750, 7815, 3930, "", " Perfect Attendance! "},
        {K::Label, "lblList1", 840, 450, 7815, 270, "Double-click to select a class"},
        {K::Label, "Label1", 60, 5790, 7980, 330},
        {K::Button, "cmdEsc", 8220, 5730, 1050, 420, "Esc", "Close Window"},
    };
    const BuiltControls top = BuildControls(*client, rows);
    lblMenu = top.get<QLabel>("lblMenu");
    lblMenu->setStyleSheet("background: #C0C0C0;");
    // The number in the name, not the place in the row, decides what a button does: cmdButton(4)
    // is leftmost and adds a class date, while cmdButton(0) is third and saves.
    for (int i = 0; i < 8; ++i) {
        auto* btn = top.get<QPushButton>(QString("cmdButton(%1)").arg(i));
        btn->setAutoDefault(false);
        cmdButton[static_cast<std::size_t>(i)] = btn;
    }
    auto on = [this](int i, auto fn) { connect(cmdButton[static_cast<std::size_t>(i)], &QPushButton::clicked, this, fn); };
    // Turns an AttendanceGrid method into a click handler: warn about unsaved marks, run the
    // method, redraw. op is copied into the inner lambda because gridOp has long returned when the
    // click comes. If the method leaves no grid to show, fillGrid() hides the controls.
    auto gridOp = [this](void (AttendanceGrid::*op)()) {
        return [this, op] {
            grid_->warnUnsaved();
            ((*grid_).*op)();
            fillGrid();
        };
    };
    on(4, gridOp(&AttendanceGrid::addClassDate));
    on(5, gridOp(&AttendanceGrid::changeClassDate));
    on(0, [this] { saveChanges(); });
    on(1, [this] { printClassRecord(); });
    on(2, gridOp(&AttendanceGrid::deleteStudent));
    on(3, gridOp(&AttendanceGrid::addStudent));
    on(6, gridOp(&AttendanceGrid::previousClass));
    on(7, gridOp(&AttendanceGrid::nextClass));

    Grid1 = top.get<QTableWidget>("Grid1");
    Grid1->setColumnCount(Dates + 1);
    Grid1->setStyleSheet("QTableWidget { background: #FFFFC0; }");
    Grid1->verticalHeader()->hide();
    // AnyKeyPressed is left out because eventFilter() takes single characters straight to the
    // grid. A double-click, a click on the selected cell or the edit key still opens an editor,
    // whose text arrives through cellChanged.
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setColumnWidth(0, Px(3000));
    for (int c = 1; c <= Dates; ++c) Grid1->setColumnWidth(c, Px(700));
    Grid1->installEventFilter(this);
    // Qt sends cellChanged for changes made by code as well as by the user, so filling_ masks the
    // redraws. Text typed in table column 3 goes to storeText() as mark 2, and refreshCell() then
    // shows the value the grid holds rather than the raw typing.
    connect(Grid1, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (filling_ || c < 1 || r >= static_cast<int>(grid_->Cells.size())) return;
        filling_ = true;
        const std::string typed = cp(Grid1->item(r, c)->text());
        filling_ = false;
        grid_->storeText(r, c - 1, typed);
        refreshCell(r, c);
    });

    lstClasses = top.get<QListWidget>("lstClasses");
    lst1 = top.get<QListWidget>("lst1");
    lstPerfect = top.get<QListWidget>("lstPerfect");
    for (auto* lw : {lstClasses, lst1, lstPerfect}) lw->hide();
    QFont mono("Courier New", 9);
    mono.setStyleHint(QFont::Monospace);
    for (auto* lw : {lstClasses, lst1, lstPerfect}) lw->setFont(mono);
    connect(lstClasses, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The row is looked up before clear(), which deletes the item. chooserClasses_ runs
        // parallel to the list, so row 2 means its third number; a row outside it gives 0, which
        // ends in the message.
        const int row = lstClasses->row(item);
        const int number = row >= 0 && row < static_cast<int>(chooserClasses_.size()) ? chooserClasses_[static_cast<std::size_t>(row)] : 0;
        lstClasses->clear();
        lstClasses->hide();
        lblList1->hide();
        if (number == 0) return ShowEntryProblem(rs_, "That is not a valid class.");
        showClass(number);
    });
    connect(lst1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The bare row tells initialize() which class is meant, so the list must keep the order of
        // initializeChooserLines(). When it returns false, the list stays open for another choice.
        if (!grid_->initialize(lst1->row(item))) return;
        lst1->clear();
        lst1->hide();
        lblList1->hide();
        showGridControls(false);
    });

    lblList1 = top.get<QLabel>("lblList1");
    lblList1->setAlignment(Qt::AlignCenter);
    lblList1->hide();

    Label1 = top.get<QLabel>("Label1");

    cmdEsc = top.get<QPushButton>("cmdEsc");
    cmdEsc->setAutoDefault(false);
    connect(cmdEsc, &QPushButton::clicked, this, &frmAttend::cmdEsc_Click);

    // Menus
    auto add = [this](QMenu* m, const char* caption, const char* name, auto fn, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, m, caption, name, keys);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    auto menu = [this](QMenu* parent, const char* caption, const char* name) {
        QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    mnuOptions = menu(nullptr, "&Options", "mnuOptions");
    // Opening this menu clears the window first, so the entries below need only show their own
    // view and can rely on studentShown_ being false.
    connect(mnuOptions, &QMenu::aboutToShow, this, &frmAttend::closeView);
    add(mnuOptions, "&Add Class Dates (Globally)", "mnuGlobalDates", [this] { frmGlobalDates::open(rs_, this); });
    add(mnuOptions, "&Class Attendance Record", "mnuClassRecord", [this] { listClasses(); });
    add(mnuOptions, "&Initialize A Class", "mnuInitialize", [this] { listClassesToInitialize(); });
    mnuOptions->addSeparator();
    QMenu* p1 = menu(mnuOptions, "&1 Perfect Attendance Class Records", "mnuPerfect1");
    add(p1, "  &Display (&& Send to Clipboard)", "mnuPerfect1Display", [this] { perfectByClass(false); });
    add(p1, "  &Print", "mnuPerfect1Print", [this] { perfectByClass(true); });
    QMenu* p2 = menu(mnuOptions, "&2 Perfect Attendance ALL Classes", "mnuPerfect2");
    add(p2, "&Display (&& Send to Clipboard)", "mnuPerfect2Display", [this] { perfectAllClasses(false); });
    add(p2, "&Print", "mnuPerfect2Print", [this] { perfectAllClasses(true); });
    add(mnuOptions, " &Perfect Attendance - Help", "mnuPerfectHelp", [this] {
        rs_.ui().message(PerfectAttendanceHelp(), MsgButtons::OK, MsgIcon::None, "Perfect Attendance - Help");
    });
    mnuOptions->addSeparator();
    QMenu* sr = menu(mnuOptions, "&Student Attendance Record", "mnuStudentRecord");
    add(sr, "&Display", "mnuStudentDisplay", [this] { studentRecord(false); });
    add(sr, "&Print", "mnuStudentPrint", [this] { studentRecord(true); });
    mnuOptions->addSeparator();
    add(mnuOptions, "Attendance &Roster", "mnuRoster", [this] { frmAttendRoster::open(rs_, this, roll_); });
    mnuOptions->addSeparator();
    add(mnuOptions, "&Help", "mnuHelp", [this] { ShowHelpTopic(rs_, 193, 229, "Marking Class Attendance"); },
        QKeySequence(Qt::Key_F1));

    mnuGoTo = menu(nullptr, "&GoTo", "mnuGoTo");
    connect(mnuGoTo, &QMenu::aboutToShow, this, &frmAttend::closeView);
    add(mnuGoTo, "&Student Record Display (SRD)", "mnuSRD", [this] { leaveFor("S"); }, QKeySequence(Qt::Key_F5));
    add(mnuGoTo, "&Family Record Display (FRD)", "mnuFRD", [this] { leaveFor("F"); }, QKeySequence(Qt::Key_F6));
    add(mnuGoTo, "Main &Window", "mnuMain", [this] { leaveFor("M"); }, QKeySequence(Qt::CTRL | Qt::Key_W));
    mnuGoTo->addSeparator();
    // Like gridOp, but it calls closeView() itself: Ctrl+X, Ctrl+Z and Ctrl+A trigger these
    // actions without opening the menu, so aboutToShow has not run then. closeView() includes the
    // unsaved warning.
    auto viewOp = [this](void (AttendanceGrid::*op)()) {
        return [this, op] {
            closeView();
            ((*grid_).*op)();
            fillGrid();
        };
    };
    add(mnuGoTo, "&Next Class", "mnuNext", viewOp(&AttendanceGrid::nextClass), QKeySequence(Qt::CTRL | Qt::Key_X));
    add(mnuGoTo, "&Previous Class", "mnuPrevious", viewOp(&AttendanceGrid::previousClass), QKeySequence(Qt::CTRL | Qt::Key_Z));
    add(mnuGoTo, "&Select Another Class", "mnuSelect", viewOp(&AttendanceGrid::selectAnotherClass),
        QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuGoTo->addSeparator();
    // The print adjustment window gives this window back when it closes.
    add(mnuGoTo, "Printer &Adjustment", "mnuPrinterAdjustment", [this] {
        rs_.OpenedFrom = "Attend";
        setEnabled(false);
        frmNudge::open(rs_);
    });
}

std::string frmAttend::dateTimeLabel() {
    const DateTime now = rs_.pf.clock.now();
    return FormatDate(now, rs_.DateFormat) + " | " + FormatDate(now, "h:nna/p");
}

// Switches the button band and the grid as one. The lists, their caption and the bottom label are
// not included and remain the caller's job.
void frmAttend::showGridControls(bool on) {
    for (auto* b : cmdButton) b->setVisible(on);
    lblMenu->setVisible(on);
    Grid1->setVisible(on);
}

// Hides the lists and the grid and puts the date and time at the bottom. The table is hidden
// rather than emptied, so it keeps its old cells until fillGrid() runs again.
void frmAttend::closeView() {
    studentShown_ = false;
    lstPerfect->hide();
    lst1->hide();
    lstClasses->hide();
    lblList1->hide();
    grid_->warnUnsaved();
    if (handedOver_ == 0) rs_.HandOverNumber = 0;
    showGridControls(false);
    Label1->setText(qs(dateTimeLabel()));
}

// Redraws the whole table from grid_. Cells is indexed by the row numbers of Rows, so it must have
// at least as many rows. When GridShown is false, nothing is drawn and the controls are hidden.
void frmAttend::fillGrid() {
    if (!grid_->GridShown) {
        showGridControls(false);
        return;
    }
    // setItem() sends cellChanged too; without this flag each mark drawn would be stored back as
    // if it had been typed.
    filling_ = true;
    const AttendanceGrid& g = *grid_;
    QStringList headings{""};
    for (std::size_t d = 0; d < g.Record.ClassDates.size(); ++d) headings << qs(RTrim(g.Record.ClassDates[d]));
    Grid1->setHorizontalHeaderLabels(headings);
    Grid1->setRowCount(static_cast<int>(g.Rows.size()));
    for (int r = 0; r < static_cast<int>(g.Rows.size()); ++r) {
        auto* name = new QTableWidgetItem(qs(g.Rows[static_cast<std::size_t>(r)].label));
        name->setFlags(Qt::ItemIsEnabled);
        Grid1->setItem(r, 0, name);
        for (int c = 1; c <= Dates; ++c)
            Grid1->setItem(r, c, new QTableWidgetItem(qs(g.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)])));
    }
    filling_ = false;
    showGridControls(true);
    // Column 1 is the first mark, so typing can start at once; on column 0 eventFilter() would
    // ignore the keys.
    Grid1->setCurrentCell(0, 1);
    Grid1->setFocus();
    Label1->setText(qs(g.BottomLabel));
}

// Copies one mark from grid_ to the table. The column is the table's, so column 1 reads
// Cells[row][0], and the caller must have checked that the row exists in Cells. filling_ stops
// setText() from leading back into storeText().
void frmAttend::refreshCell(int row, int column) {
    filling_ = true;
    if (auto* item = Grid1->item(row, column))
        item->setText(qs(grid_->Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)]));
    filling_ = false;
}

void frmAttend::showClass(int classNo) {
    grid_->showClass(classNo);
    fillGrid();
}

void frmAttend::saveChanges() {
    grid_->save();
}

// Each number is stored at the position of its line, and the double-click handler turns the row
// back into a class number through chooserClasses_. A line added without a number would shift the
// choices after it.
void frmAttend::listClasses() {
    lstClasses->clear();
    chooserClasses_.clear();
    for (const auto& [number, text] : grid_->classChooserLines()) {
        chooserClasses_.push_back(number);
        lstClasses->addItem(qs(text));
    }
    lblList1->setText("Double-click to select a class");
    lblList1->show();
    lstClasses->show();
}

void frmAttend::listClassesToInitialize() {
    lst1->clear();
    for (const auto& line : grid_->initializeChooserLines()) lst1->addItem(qs(line));
    lblList1->setText("Double-click to select a class");
    lblList1->show();
    lst1->show();
}

// With ClassNo below 1 there is no class to print, and it returns after the warning.
void frmAttend::printClassRecord() {
    grid_->warnUnsaved();
    if (grid_->ClassNo < 1) return;
    PrintClassAttendanceRecord(rs_, grid_->ClassNo, grid_->Class, grid_->Record, roll_);
}

// The list appears on screen even when it is printed; the clipboard is offered only for display.
// The question comes before the reading starts, and the text is sent once the list is shown.
void frmAttend::perfectByClass(bool print) {
    bool toClipboard = false;
    if (!print) {
        toClipboard = rs_.ui().message("Do you want to send the list to Windows Clipboard?", MsgButtons::YesNo,
                                       MsgIcon::None, "Send List to Clipboadr?") == AnsYes;
        rs_.Answer = toClipboard ? AnsYes : AnsNo;
        rs_.pf.clipboard.clear();
    }
    rs_.ui().setBusy(true);
    auto& all = classes();
    const auto lines = PerfectAttendanceByClass(rs_, all, ReadAllAttendance(rs_, static_cast<long>(all.size())), roll_);
    rs_.ui().setBusy(false);
    const std::string caption = PerfectAttendanceCaption(rs_);
    lstPerfect->clear();
    for (std::string_view l : lines) lstPerfect->addItem(qs(std::string(l)));
    // Each report places the list where its lines need it.
    lstPerfect->setGeometry(Px(840), Px(750), Px(7815), Px(3930));
    lblList1->setText(qs(caption));
    lblList1->show();
    showGridControls(false);
    lstPerfect->show();
    if (print) {
        PrintPerfectByClass(rs_, lines);
    } else if (toClipboard) {
        rs_.pf.clipboard.setText(PerfectClipboardText(Trim(caption), lines));
        rs_.ui().message(ClipboardSentText, MsgButtons::OK, MsgIcon::None, "Perfect Attendance");
    }
}

// Follows the path of perfectByClass(), but with one list of names for all classes, a fixed
// caption and a narrower list: 4845 twips wide against 7815.
void frmAttend::perfectAllClasses(bool print) {
    bool toClipboard = false;
    if (!print) {
        toClipboard = rs_.ui().message("Do you want to send the list to Windows Clipboard?", MsgButtons::YesNo,
                                       MsgIcon::None, "Send List to Clipboadr?") == AnsYes;
        if (toClipboard) rs_.pf.clipboard.clear();
    }
    auto& all = classes();
    const auto names = PerfectAttendanceAllClasses(ReadAllAttendance(rs_, static_cast<long>(all.size())), roll_);
    lstPerfect->clear();
    for (std::string_view n : names) lstPerfect->addItem(qs(std::string(n)));
    // Each report places the list where its lines need it.
    lstPerfect->setGeometry(Px(2490), Px(750), Px(4845), Px(3930));
    lblList1->setText("Perfect Attendance ALL CLASSES");
    lblList1->show();
    showGridControls(false);
    lstPerfect->show();
    if (print) {
        PrintPerfectAllClasses(rs_, names);
    } else if (toClipboard) {
        rs_.pf.clipboard.setText(PerfectClipboardText(
            "Perfect Attendance ALL CLASSES as of - " + FormatDate(rs_.pf.clock.now(), "General Date"), names));
        rs_.ui().message(ClipboardSentText, MsgButtons::OK, MsgIcon::None, "Perfect Attendance");
    }
}

void frmAttend::studentRecord(bool print) {
    showGridControls(false);
    lstPerfect->hide();
    int number = handedOver_;
    if (number == 0) {
        const auto a = rs_.ui().inputBox("Enter the number of the student whose attendance record you wish to see.",
                                         "What Student Record?");
        // A cancelled box and a blank answer count as 0, so they end in the beep like a number
        // outside 1 to 32000. The limits are checked on the double, before the cast to int; 12.7
        // becomes 12.
        const double v = a && !Trim(*a).empty() ? Val(*a) : 0;
        if (v < 1 || v > 32000) return rs_.ui().beep();
        number = static_cast<int>(v);
    }
    handedOver_ = 0;
    rs_.HandOverNumber = 0;
    const AttendanceStudent* st = roll_.find(number);
    if (!st) {
        // ShowStudentNotFound() is given only rs_, so the number has to be in LookupNumber before
        // the call.
        rs_.LookupNumber = number;
        return ShowStudentNotFound(rs_);
    }
    auto& all = classes();
    const auto attendance = ReadAllAttendance(rs_, static_cast<long>(all.size()));
    lstPerfect->clear();
    for (const auto& l : StudentAttendanceLines(number, st->Name, all, attendance, print ? 9 : 10)) lstPerfect->addItem(qs(l));
    // Each report places the list where its lines need it; a student's record takes the whole window.
    lstPerfect->setGeometry(Px(40), Px(100), Px(9300), Px(5400));
    lstPerfect->show();
    // Tells cmdEsc_Click() that the list holds a student's record, for which Esc closes the window
    // instead of just clearing the list.
    studentShown_ = true;
    if (print) PrintStudentAttendance(rs_, number, st->Name, all, attendance);
}

// Esc works in two stages. With the grid or a perfect attendance list on screen it only clears the
// view; pressed again, it closes the window. From a student's record, a chooser or an empty window
// it closes at once.
void frmAttend::cmdEsc_Click() {
    grid_->warnUnsaved();
    lblList1->hide();
    if (Grid1->isVisible() || (lstPerfect->isVisible() && !studentShown_)) {
        lstPerfect->hide();
        lst1->hide();
        showGridControls(false);
        rs_.HandOverNumber = 0;
        Label1->setText(qs(dateTimeLabel()));
        return;
    }
    rs_.HandOverNumber = 0;
    rs_.HandOverCode = 0;
    rs_.LookupNumber = 0;
    close();
}

// Opens nothing itself: closeEvent() reads CallerKind and enables the window it stands for.
void frmAttend::leaveFor(const std::string& callerKind) {
    rs_.CallerKind = callerKind;
    close();
}

// Sees keys pressed on the grid before the table does; returning true keeps the table from acting
// on them. Arrow keys and combinations such as Ctrl+X give no printable text, so they pass on.
// With the name column current, all keys pass on.
bool frmAttend::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Grid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int r = Grid1->currentRow(), c = Grid1->currentColumn();
        if (r < 0 || c < 1 || r >= static_cast<int>(grid_->Cells.size())) return false;
        const QString t = k->text();
        if (k->key() == Qt::Key_Backspace) {
            grid_->clearCell(r, c - 1);
            refreshCell(r, c);
            return true;
        }
        if (t.size() == 1 && t[0].isPrint()) {
            grid_->typeLetter(r, c - 1, static_cast<char>(t[0].toLatin1()));
            refreshCell(r, c);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmAttend::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdEsc_Click(); })) QMainWindow::keyPressEvent(e);
}

// closed_ lets the hand-back run a single time even if closing is asked for again. The window
// leaves rs_.Windows here because its hook there holds a plain pointer, which would dangle once
// the window is deleted.
void frmAttend::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        grid_->warnUnsaved();
        rs_.Windows.remove("frmAttend");
        // S picks frmSRD, F picks frmFRD and anything else the main menu. A window that is not
        // registered is replaced by the main menu: with F and no frmFRD, frmMainMenu is enabled.
        std::string where = rs_.CallerKind == "S" ? "frmSRD" : rs_.CallerKind == "F" ? "frmFRD" : "frmMainMenu";
        if (!rs_.Windows.has(where)) where = "frmMainMenu";
        rs_.Windows.reEnable(where);
    }
    e->accept();
}

frmAttend* frmAttend::open(RunState& rs, AttendanceRoll roll) {
    auto* w = new frmAttend(rs, std::move(roll));
    // Registers how this window is brought back under the name frmAttend: enabled first, then
    // shown. The captured w is valid only while the window lives; closeEvent() removes the entry.
    rs.Windows.add("frmAttend", OpenWindowHooks{[w] {
                                                    w->setEnabled(true);
                                                    w->show();
                                                },
                                                {}});
    rs.HandOverCode = 0;
    ShowModeless(w, -115);
    w->closeView();
    if (rs.HandOverNumber > 0) {
        w->handedOver_ = rs.HandOverNumber;
        rs.HandOverNumber = 0;
        w->studentRecord(false);
    }
    return w;
}

// The result of LoadedClasses() is dropped here; classes() asks for the list again when a report
// needs it.
void OpenAttendanceWindow(RunState& rs) {
    LoadedClasses(rs);
    frmAttend::open(rs, StudentsOfClasses(rs).roll());
}

}  // namespace quill
