#include "classes/windows/frmAttendRoster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "classes/AttendanceReports.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/frmNudge.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

frmAttendRoster::frmAttendRoster(RunState& rs, QWidget* opener, const AttendanceRoll& roll)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), opener_(opener), roll_(roll) {
    setObjectName("frmAttendRoster");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Class Attendance Roster");
    const int W = Px(3960);
    setFixedSize(W, Px(5100));

    Label5 = new QLabel(" Select the Class or Classes for which you wish to print an Attendance Roster then click HERE.", this);
    Label5->setObjectName("Label5");
    Label5->setWordWrap(true);
    Label5->setGeometry(4, 2, W - 8, Px(510));
    Label5->installEventFilter(this);

    auto check = [&](QCheckBox*& box, const char* caption, const char* name, int y) {
        box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(name);
        box->setGeometry(10, y, W - 20, 22);
        box->setStyleSheet("color: #000080;");
        connect(box, &QCheckBox::toggled, box, [box](bool on) { box->setStyleSheet(on ? "color: #0000C0;" : "color: #000080;"); });
    };
    check(chkPhoneNumbers, " Include P&hone Numbers", "chkPhoneNumbers", Px(700));
    check(chkStudentCodes, " Include Student Codes", "chkStudentCodes", Px(1050));
    check(chkClassDates, " Include Class &Dates", "chkClassDates", Px(1400));
    chkClassDates->setToolTip(" Do You Want QSW To Place Class Dates Above Each Column? ");
    lblMonth = new QLabel(" Month:", this);
    lblMonth->setObjectName("lblMonth");
    lblMonth->setGeometry(10, Px(1800), 56, 22);
    lstMonths = new QListWidget(this);
    lstMonths->setObjectName("lstMonths");
    lstMonths->setGeometry(70, Px(1800), 60, 74);
    for (int m = 1; m <= 12; ++m) lstMonths->addItem(QString("%1").arg(m, 2, 10, QChar('0')));
    lblMonth->setEnabled(false);
    lstMonths->setEnabled(false);
    connect(chkClassDates, &QCheckBox::toggled, this, [this](bool on) {
        lblMonth->setEnabled(on);
        lstMonths->setEnabled(on);
    });

    cmdPrint = new QPushButton("Print", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setToolTip(" Start The Printing ");
    cmdPrint->setGeometry(10, Px(3100), 70, 28);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAttendRoster::cmdPrint_Click);
    cmdAdjust = new QPushButton("&Adjust", this);
    cmdAdjust->setObjectName("cmdAdjust");
    cmdAdjust->setGeometry(90, Px(3100), 70, 28);
    // The print adjustment window gives this window back when it closes.
    connect(cmdAdjust, &QPushButton::clicked, this, [this] {
        rs_.OpenedFrom = "AttendRoster";
        setEnabled(false);
        frmNudge::open(rs_);
    });
    rs_.Windows.add("frmAttendRoster", OpenWindowHooks{[this] {
                                                           setEnabled(true);
                                                           show();
                                                       },
                                                       {}});
    cmdHelp = new QPushButton("?", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setGeometry(164, Px(3100), 22, 28);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(rs_, 176, 191, "Printing An Attendance Roster"); });
    cmdCancel = new QPushButton("Esc", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(W - 74, Px(3100), 64, 28);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAttendRoster::cmdCancel_Click);

    lst1 = new QListWidget(this);
    lst1->setObjectName("lst1");
    lst1->setToolTip(" Hold Down Ctrl Key For Multiple Selections ");
    lst1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lst1->setGeometry(Px(30), Px(525), Px(3880), Px(5000) - Px(525));
    QFont mono("Courier New", 8);
    mono.setStyleHint(QFont::Monospace);
    lst1->setFont(mono);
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
    o.month = lstMonths->currentItem() && lstMonths->currentItem()->isSelected() ? lstMonths->currentRow() + 1 : 0;
    o.year = rs_.pf.clock.today().year();
    std::vector<int> chosen;
    for (int i = 0; i < lst1->count(); ++i)
        if (lst1->item(i)->isSelected()) chosen.push_back(classes_[static_cast<std::size_t>(i)]);
    PrintRosters(rs_, chosen, o, roll_);
}

void frmAttendRoster::cmdCancel_Click() { close(); }

void frmAttendRoster::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return cmdCancel_Click();
    QWidget::keyPressEvent(e);
}

frmAttendRoster::~frmAttendRoster() { rs_.Windows.remove("frmAttendRoster"); }

void frmAttendRoster::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        rs_.Windows.remove("frmAttendRoster");
        if (opener_) {
            opener_->setEnabled(true);
            opener_->show();
        }
    }
    e->accept();
}

frmAttendRoster* frmAttendRoster::open(RunState& rs, QWidget* opener, const AttendanceRoll& roll) {
    auto* w = new frmAttendRoster(rs, opener, roll);
    if (opener) opener->setEnabled(false);
    ShowModeless(w, 80);
    return w;
}

}  // namespace quill
