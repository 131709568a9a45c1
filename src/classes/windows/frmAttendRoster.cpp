/*
 * Lets the user pick classes and then options in one small window, and hands both to PrintRosters.
 * The class list lies over the options at first; a click on Label5 hides it, and its selection is
 * read only when Print is clicked. The window registers itself in rs_.Windows so that the print
 * adjustment window can bring it back, and closing it takes that entry out and gives the opener
 * back. The roll is held by reference, so it must outlive the window.
 */
#include "classes/windows/frmAttendRoster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "classes/AttendanceReports.h"
#include "books/ClassRecord.h"
#include "classes/ClassStudents.h"
#include "core/windows/ControlTable.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmNudge.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

// The opener is no Qt parent: it is held in a QPointer, which turns null if the opener is
// destroyed first.
frmAttendRoster::frmAttendRoster(RunState& rs, QWidget* opener, const AttendanceRoll& roll)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), opener_(opener), roll_(roll) {
    setObjectName("frmAttendRoster");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Class Attendance Roster");
    setFixedSize(Px(3960), Px(5100));

    // The class list covers the options until the classes are chosen (a click on Label5).
    using K = ControlKind;
    // lst1 runs from 525 to 5000 and so spans the options, which lie between 700 and 3520.
    static const ControlRow rows[] = {
        {K::Label, "Label5", 60, 30, 3840, 510,
         " Select the Class or Classes for which you wish to print an Attendance Roster then click HERE."},
        {K::CheckBox, "chkPhoneNumbers", 150, 700, 3660, 330, " Include P&hone Numbers", "", 1},
        {K::CheckBox, "chkStudentCodes", 150, 1050, 3660, 330, " Include Student Codes", "", 2},
        {K::CheckBox, "chkClassDates", 150, 1400, 3660, 330, " Include Class &Dates",
         " Do You Want QSW To Place Class Dates Above Each Column? ", 3},
        {K::Label, "lblMonth", 150, 1800, 840, 330, " Month:"},
        {K::List, "lstMonths", 1050, 1800, 900, 1110, "", "", 4},
        {K::Button, "cmdPrint", 150, 3100, 1050, 420, "Print", " Start The Printing ", 5},
        {K::Button, "cmdAdjust", 1350, 3100, 1050, 420, "&Adjust", "", 6},
        {K::Button, "cmdHelp", 2460, 3100, 330, 420, "?", "", 7},
        {K::Button, "cmdCancel", 2850, 3100, 960, 420, "Esc", "", 8},
        {K::List, "lst1", 30, 525, 3880, 4475, "", " Hold Down Ctrl Key For Multiple Selections "},
    };
    const BuiltControls c = BuildControls(*this, rows);
    Label5 = c.get<QLabel>("Label5");
    Label5->setWordWrap(true);
    // A QLabel has no clicked signal, so eventFilter turns its mouse release into Label5_Click.
    Label5->installEventFilter(this);
    for (QCheckBox* box : {c.get<QCheckBox>("chkPhoneNumbers"), c.get<QCheckBox>("chkStudentCodes"), c.get<QCheckBox>("chkClassDates")}) {
        box->setStyleSheet("color: #000080;");
        connect(box, &QCheckBox::toggled, box, [box](bool on) { box->setStyleSheet(on ? "color: #0000C0;" : "color: #000080;"); });
    }
    chkPhoneNumbers = c.get<QCheckBox>("chkPhoneNumbers");
    chkStudentCodes = c.get<QCheckBox>("chkStudentCodes");
    chkClassDates = c.get<QCheckBox>("chkClassDates");
    lblMonth = c.get<QLabel>("lblMonth");
    lstMonths = c.get<QListWidget>("lstMonths");
    // Items run "01" to "12", so row r stands for month r + 1; cmdPrint_Click relies on that.
    for (int m = 1; m <= 12; ++m) lstMonths->addItem(QString("%1").arg(m, 2, 10, QChar('0')));
    // The month can be chosen only while the dates box is checked. Unchecking it disables the list
    // but leaves its selection.
    lblMonth->setEnabled(false);
    lstMonths->setEnabled(false);
    connect(chkClassDates, &QCheckBox::toggled, this, [this](bool on) {
        lblMonth->setEnabled(on);
        lstMonths->setEnabled(on);
    });

    cmdPrint = c.get<QPushButton>("cmdPrint");
    connect(cmdPrint, &QPushButton::clicked, this, &frmAttendRoster::cmdPrint_Click);
    cmdAdjust = c.get<QPushButton>("cmdAdjust");
    // The print adjustment window gives this window back when it closes.
    connect(cmdAdjust, &QPushButton::clicked, this, [this] {
        // Set before the call, since frmNudge::open is given only rs_ and not this window.
        rs_.OpenedFrom = "AttendRoster";
        setEnabled(false);
        frmNudge::open(rs_);
    });
    // The hook captures this, so the entry must be gone before the window is.
    rs_.Windows.add("frmAttendRoster", OpenWindowHooks{[this] {
                                                           setEnabled(true);
                                                           show();
                                                       },
                                                       {}});
    cmdHelp = c.get<QPushButton>("cmdHelp");
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(rs_, 176, 191, "Printing An Attendance Roster"); });
    cmdCancel = c.get<QPushButton>("cmdCancel");
    connect(cmdCancel, &QPushButton::clicked, this, &frmAttendRoster::cmdCancel_Click);

    lst1 = c.get<QListWidget>("lst1");
    lst1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont mono("Courier New", 8);
    mono.setStyleHint(QFont::Monospace);
    lst1->setFont(mono);
    // classes_ and lst1 are filled in step: item i has the class number classes_[i]. Sorting or
    // inserting in only one of them would print the wrong classes.
    for (const auto& [number, text] : RosterClassItems(rs_)) {
        classes_.push_back(number);
        lst1->addItem(qs(text));
    }
}

bool frmAttendRoster::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label5 && e->type() == QEvent::MouseButtonRelease) {
        Label5_Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// Hiding lst1 keeps its selection for cmdPrint_Click. A second click on the label changes nothing
// more.
void frmAttendRoster::Label5_Click() {
    lst1->hide();
    Label5->setText("Now, select the options you want to include on the Attendance Roster.");
    setFixedSize(width(), Px(3990));
}

void frmAttendRoster::cmdPrint_Click() {
    RosterOptions o;
    o.phones = chkPhoneNumbers->isChecked();
    o.codes = chkStudentCodes->isChecked();
    o.dates = chkClassDates->isChecked();
    // A list can have a current item that is not selected, so both are tested. Row 2 gives month
    // 3; 0 means no month was chosen.
    o.month = lstMonths->currentItem() && lstMonths->currentItem()->isSelected() ? lstMonths->currentRow() + 1 : 0;
    o.year = rs_.pf.clock.today().year();
    // Chosen classes go in list order; with none selected the vector is empty and PrintRosters is
    // still called.
    std::vector<int> chosen;
    for (int i = 0; i < lst1->count(); ++i)
        if (lst1->item(i)->isSelected()) chosen.push_back(classes_[static_cast<std::size_t>(i)]);
    PrintRosters(rs_, chosen, o, roll_);
}

void frmAttendRoster::cmdCancel_Click() { close(); }

void frmAttendRoster::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdCancel_Click(); })) QWidget::keyPressEvent(e);
}

// Covers a window destroyed without a close event, which would leave a hook pointing at it.
frmAttendRoster::~frmAttendRoster() { rs_.Windows.remove("frmAttendRoster"); }

void frmAttendRoster::closeEvent(QCloseEvent* e) {
    // A close event can come more than once; the opener is given back only the first time.
    if (!closed_) {
        closed_ = true;
        rs_.Windows.remove("frmAttendRoster");
        ReturnToOpener(opener_);
    }
    e->accept();
}

frmAttendRoster* frmAttendRoster::open(RunState& rs, QWidget* opener, const AttendanceRoll& roll) {
    auto* w = new frmAttendRoster(rs, opener, roll);
    if (opener) opener->setEnabled(false);
    ShowModeless(w, 80);
    return w;
}

void OpenAttendanceRosterSheet(RunState& rs, QWidget* opener) {
    LoadedClasses(rs);
    // The local pointer ends with this function, so the copy in the lambda below keeps the roll
    // alive. Qt emits destroyed from the QObject base destructor, after ~frmAttendRoster has run,
    // so roll_ stays valid through the teardown.
    auto roll = std::make_shared<AttendanceRoll>(StudentsOfClasses(rs).roll());
    frmAttendRoster* w = frmAttendRoster::open(rs, opener, *roll);
    // The roster reads the roll until it is gone.
    QObject::connect(w, &QObject::destroyed, [roll] {});
}

}  // namespace quill
