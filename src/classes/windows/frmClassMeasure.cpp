/*
 * Lets the user pick a class and edit nine measurements for each of its students in a grid. Two
 * views share the window, the class list and the grid, and which of them is visible decides what
 * Save and Esc do. A double-click in the list leads to buildGrid(), which keeps the rows it read
 * in rows_; saving lays the cell texts over a copy of them and passes that to saveMeasurements.
 * Leaving the grid by a button first offers to save it. finish() gives the opener back and calls
 * the closing callback, once.
 */
#include "classes/windows/frmClassMeasure.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "books/ClassRecord.h"
#include "common/Money.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {

const std::string NL(NewLine);

// The editing box of a measurement: at most 4 characters.
class FourCharacters : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class picks the editor, and the limit applies when that is a line edit. A stored
    // value longer than 4 characters is cut as soon as its cell is opened for editing.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setObjectName("Text1");
            e->setMaxLength(4);
        }
        return w;
    }
};

}  // namespace

frmClassMeasure::frmClassMeasure(RunState& rs, QWidget* opener)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), opener_(opener) {
    setObjectName("frmClassMeasure");
    setWindowTitle(qs("Class Measurements for " + rs.ActiveYear + rs.LocationSuffix));
    const int W = Px(9525), H = Px(6750);
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);

    // The class list and its caption show over the grid and its heading while a class is chosen.
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "lblSelectClass", 2300, 60, 4850, 270, "Double-click to select a class."},
        {K::List, "lstClasses", 2300, 360, 4850, 3390, "", " Double-Click ", 1},
        {K::Label, "Label1", 60, 30, 9405, 270},
        {K::Grid, "Grid1", 15, 300, 9370, 4950, "", "", 2},
        {K::Button, "cmdSelect", 120, 6090, 2550, 450, "Select &Another Class", " Select Another Class ", 3},
        {K::Button, "cmdSave", 2850, 6090, 1350, 450, "&Save", " Save The Grid ", 4},
        {K::Button, "cmdHelp", 4380, 6090, 1050, 450, "Help", " Help ", 5},
        {K::Button, "cmdEsc", 8055, 6090, 1350, 450, "Esc", "Close Window", 6},
    };
    const BuiltControls c = BuildControls(*this, rows);
    lblSelectClass = c.get<QLabel>("lblSelectClass");
    lstClasses = c.get<QListWidget>("lstClasses");
    lstClasses->setFont(mono);
    Label1 = c.get<QLabel>("Label1");
    // The grid of measurements (its rows and columns are the window's own).
    Grid1 = c.get<QTableWidget>("Grid1");
    // Column 0 holds the student and 1 to 9 the measurements. Row 0 is the heading, since Qt's own
    // headers are hidden.
    Grid1->setColumnCount(10);
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    // setItemDelegate does not take ownership, so the grid is made the parent and deletes it.
    auto* delegate = new FourCharacters(Grid1);
    Grid1->setItemDelegate(delegate);
    // Enter in the editing box stores it and moves on to the next measurement.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint h) {
        // Qt gives this hint for Enter; Tab and Escape give others and do not come here. The call
        // is queued because the old editor is still closing, and the next one should open only
        // after that.
        if (h == QAbstractItemDelegate::SubmitModelCache) QMetaObject::invokeMethod(this, [this] { nextCell(); }, Qt::QueuedConnection);
    });
    // Catches Enter when the grid has the focus and no editor is open.
    Grid1->installEventFilter(this);
    Grid1->setFont(mono);
    Grid1->viewport()->installEventFilter(this);
    Grid1->hide();

    cmdSelect = c.get<QPushButton>("cmdSelect");
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    for (QPushButton* b : {cmdSelect, cmdSave, cmdHelp, cmdEsc}) b->setAutoDefault(false);
    // Escape acts as a click on this button, so it follows the same two steps.
    cmdEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cmdSelect, &QPushButton::clicked, this, &frmClassMeasure::cmdSelect_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmClassMeasure::cmdSave_Click);
    connect(cmdEsc, &QPushButton::clicked, this, &frmClassMeasure::cmdEsc_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 1379, 1397, "Entering Measurements for A Class"); });
    connect(lstClasses, &QListWidget::itemDoubleClicked, this, &frmClassMeasure::lstClasses_DblClick);
    // The flag is read by headingClicked() before it is cleared, so the full instructions appear
    // only if the first click after a class is loaded hits a heading.
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (row == 0 || column == 0) headingClicked();
        firstClickHelp_ = false;
    });

    setFixedSize(W, H);
    PlaceCentred(*this);
}

// `closed` may be empty. The returned pointer is good only until the window closes, since closing
// deletes it.
frmClassMeasure* frmClassMeasure::open(RunState& rs, QWidget* opener, std::function<void()> closed) {
    auto* w = new frmClassMeasure(rs, opener);
    w->closed_fn_ = std::move(closed);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (opener) opener->setEnabled(false);
    w->show();
    w->showClassList();
    return w;
}

// Save and Select Another Class need a grid, so both are off while the list shows.
void frmClassMeasure::showClassList() {
    lstClasses->clear();
    lblSelectClass->show();
    Label1->hide();
    Grid1->hide();
    cmdSelect->setEnabled(false);
    cmdSave->setEnabled(false);
    // Item k is class k (deleted classes too); item 0 is blank.
    lstClasses->addItem("  ");
    const std::vector<ClassRecord>& classes = LoadedClasses(rs_);
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const ClassRecord& c = classes[k];
        // Fields are padded to fixed widths so that they line up in the fixed-pitch font. The
        // class at index 2 shows as number 3.
        lstClasses->addItem(qs(FitRight(std::to_string(k + 1), 5) + " " + PadField(c.ClassDay, 4) +
                               PadField(c.ClassTime, 14) + PadField(c.Description, 14) + PadField(c.Teacher, 18) +
                               PadField(c.Room, 9)));
    }
    lstClasses->show();
    lstClasses->setFocus();
}

void frmClassMeasure::lstClasses_DblClick(QListWidgetItem* item) {
    if (!item) return;
    // The blank first item makes the row number equal the class number.
    const int k = lstClasses->row(item);
    const std::vector<ClassRecord>& classes = LoadedClasses(rs_);
    // Clearing the list deletes `item`, so k is taken from it beforehand.
    auto refuse = [this](const std::string& text) {
        ShowEntryProblem(rs_, text);
        lstClasses->clear();
        lstClasses->hide();
    };
    // Row 0, the blank item, is refused here too. Past this check k - 1 is a valid index.
    if (k < 1 || k > static_cast<int>(classes.size())) return refuse("That is not a valid class.");
    const ClassRecord& c = classes[static_cast<std::size_t>(k - 1)];
    if (c.Enrolled <= 0) return refuse("There are no students in Class " + std::to_string(k) + ".");
    Label1->setText(qs(Trim(c.ClassDay) + " " + Trim(c.ClassTime) + " " + Trim(c.Description)));
    lstClasses->clear();
    lstClasses->hide();
    lblSelectClass->hide();
    buildGrid(k);
}

// rows_[r] is shown in grid row r + 1, below the heading. cmdSave_Click reads the cells back by
// the same rule, so the grid's rows must not be sorted or removed in between.
void frmClassMeasure::buildGrid(int classNo) {
    rs_.ui().setBusy(true);
    rows_ = StudentsOfClasses(rs_).measurementRows(classNo);
    // clear() deletes the items but keeps the row count, which is therefore set anew for this
    // class.
    Grid1->clear();
    Grid1->setRowCount(static_cast<int>(rows_.size()) + 1);
    // Makes a cell that cannot be edited, for the headings and the student names; the measurement
    // cells keep Qt's default, which is editable.
    auto fixed = [](const std::string& text) {
        auto* i = new QTableWidgetItem(qs(text));
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        return i;
    };
    Grid1->setItem(0, 0, fixed("    Student "));
    for (int c = 0; c < 9; ++c) Grid1->setItem(0, c + 1, fixed(MeasurementNames[static_cast<std::size_t>(c)]));
    Grid1->setRowHeight(0, Px(400));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        Grid1->setItem(row, 0, fixed(rows_[r].student));
        for (int c = 0; c < 9; ++c)
            Grid1->setItem(row, c + 1, new QTableWidgetItem(qs(rows_[r].values[static_cast<std::size_t>(c)])));
    }
    // The widths add up to 9120 of the grid's 9370, so the columns fit without scrolling sideways.
    const int widths[10] = {3220, 550, 650, 550, 750, 850, 650, 700, 550, 650};
    for (int c = 0; c < 10; ++c) Grid1->setColumnWidth(c, Px(widths[c]));
    Label1->show();
    Grid1->show();
    Grid1->setFocus();
    // With no students there is only the heading row and no data cell to go to.
    if (Grid1->rowCount() > 1) Grid1->setCurrentCell(1, 1);
    cmdSelect->setEnabled(true);
    cmdSave->setEnabled(true);
    firstClickHelp_ = true;
    rs_.ui().setBusy(false);
}

void frmClassMeasure::headingClicked() {
    // The flag chooses between full instructions and a short warning with beeps.
    if (firstClickHelp_) {
        rs_.ui().message("1. Click the appropriate cell." + NL + "2. Enter measurement data." + NL + "3. Press Enter." +
                             NL + "4. When finished, click Save." + NL + NL + "Please, click only data cells!" + NL +
                             NL + "Click Help below for more details.",
                         MsgButtons::OK, MsgIcon::Information, "Measurement Entry Help");
    } else {
        rs_.ui().beep();
        rs_.ui().message("Please, select only data cells.", MsgButtons::OK, MsgIcon::Warning, "Grid Error!");
        rs_.ui().beep();
    }
    // Puts the user back on the first data cell, so typing does not start on a heading.
    if (Grid1->rowCount() > 1) Grid1->setCurrentCell(1, 1);
}

void frmClassMeasure::cmdSave_Click() {
    if (!Grid1->isVisible()) return;
    // Moving the current cell makes Qt commit an editor still open on another cell, so its text is
    // in the item before the cells are read.
    if (Grid1->rowCount() > 1) Grid1->setCurrentCell(1, 1);
    // Starting from a copy keeps whatever else a row holds besides its values, and leaves rows_ as
    // it was read.
    std::vector<MeasurementRow> rows = rows_;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 9; ++c) {
            const QTableWidgetItem* i = Grid1->item(static_cast<int>(r) + 1, c + 1);
            // A cell without an item counts as empty text.
            rows[r].values[static_cast<std::size_t>(c)] = i ? cp(i->text()) : std::string();
        }
    rs_.ui().setBusy(true);
    StudentsOfClasses(rs_).saveMeasurements(rows);
    rs_.ui().setBusy(false);
}

// Asks whenever the grid is visible, whether or not anything was changed. The answer only decides
// about saving; the caller goes on either way.
void frmClassMeasure::offerSave() {
    if (!Grid1->isVisible()) return;
    rs_.ui().beep();
    const int a = rs_.ui().message(
        "If you have not saved your new data entries, you will loose those changes if you use another operation, or "
        "leave this Window, or change the displayed class." +
            NL + NL + "Do you want to save the grid now?",
        MsgButtons::YesNo, MsgIcon::Warning, "Class Measurement WARNING!");
    if (a == AnsYes) cmdSave_Click();
}

void frmClassMeasure::cmdSelect_Click() {
    // Must come before the grid is hidden: offerSave() and cmdSave_Click() both do nothing once it
    // is.
    offerSave();
    Grid1->hide();
    showClassList();
}

void frmClassMeasure::cmdEsc_Click() {
    // The first Esc puts away the grid or the list and leaves the window open, with Select Another
    // Class enabled to bring the list back. The next Esc finds neither visible and closes.
    if (Grid1->isVisible() || lstClasses->isVisible()) {
        offerSave();
        lstClasses->hide();
        Label1->hide();
        Grid1->hide();
        cmdSelect->setEnabled(true);
        cmdSave->setEnabled(false);
        return;
    }
    // Gives the opener back before this window goes. close() then leads to closeEvent, whose own
    // call of finish() returns at once.
    finish();
    close();
}

void frmClassMeasure::finish() {
    // Set before the calls below, so that a callback that closes this window again does not run
    // them twice.
    if (closed_) return;
    closed_ = true;
    ReturnToOpener(opener_);
    if (closed_fn_) closed_fn_();
}

void frmClassMeasure::closeEvent(QCloseEvent* e) {
    // Also reached when the window is closed by other means than its Esc button, so the opener is
    // never left disabled.
    finish();
    e->accept();
}

// Moves right, then down, then round to the top. With three students there are 4 rows: (1,9) leads
// to (2,1), and (3,9) to row 4, which wraps to (1,1).
void frmClassMeasure::nextCell() {
    const int rows = Grid1->rowCount();
    if (rows < 2 || !Grid1->isVisible()) return;
    // With no current cell Qt gives -1 for both, which ends at (1,1); a current cell in the
    // heading row counts as row 1.
    int r = std::max(1, Grid1->currentRow()), c = Grid1->currentColumn() + 1;
    if (c < 1) c = 1;
    if (c > 9) {
        c = 1;
        ++r;
    }
    if (r >= rows) r = 1;
    Grid1->setCurrentCell(r, c);
    // Opens the next cell at once, so measurements can be typed one after another with just Enter
    // between them.
    if (QTableWidgetItem* i = Grid1->item(r, c)) Grid1->editItem(i);
}

bool frmClassMeasure::eventFilter(QObject* watched, QEvent* e) {
    // An open editor handles Enter through its delegate instead, so one key press moves one cell.
    // Returning true keeps the table from acting on the key as well.
    if (watched == Grid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            nextCell();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace quill
