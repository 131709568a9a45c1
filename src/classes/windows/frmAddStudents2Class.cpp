#include "classes/windows/frmAddStudents2Class.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "records/ClassBatches.h"

namespace quill {

frmAddStudents2Class::frmAddStudents2Class(RunState& rs, QWidget* opener)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rs_(rs), opener_(opener), bulk_(std::make_unique<BulkEnrolment>(rs)) {
    setObjectName("frmAddStudents2Class");
    setWindowTitle(qs("Add Students to A Class for " + rs.ActiveYear + rs.LocationSuffix));
    const int W = Px(7800), H = Px(6250);

    Label3 = new QLabel("Double-click to select a class.", this);
    Label3->setObjectName("Label3");
    Label3->setGeometry(Px(1800), 2, Px(3855), 18);
    lstClasses = new QListWidget(this);
    lstClasses->setObjectName("lstClasses");
    lstClasses->setGeometry(Px(1800), Px(240), Px(3855), Px(5070));
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    lstClasses->setFont(mono);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 2, W - 16, 20);
    lstStudents = new QListWidget(this);
    lstStudents->setObjectName("lstStudents");
    lstStudents->setToolTip(" Double-Click A Student To Add To The Class ");
    lstStudents->setGeometry(8, 26, W / 2 - 12, Px(4300));
    lstStudents->setFont(mono);
    lstInTheClass = new QListWidget(this);
    lstInTheClass->setObjectName("lstInTheClass");
    lstInTheClass->setToolTip(" These Students Are In The Class ");
    lstInTheClass->setGeometry(W / 2 + 4, 26, W / 2 - 12, Px(4300));
    lstInTheClass->setFont(mono);
    Label2 = new QLabel("                   ^ Double-click the student          you want to add to this class.^", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(8, 30 + Px(4300), W - 16, 20);

    auto button = [&](const char* text, const char* name, const char* tip, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setGeometry(x, H - 40, 110, 30);
        b->setAutoDefault(false);
        return b;
    };
    cmdSelect = button("&Select A Class", "mnuSelectAClass", " Select A Class ", 8);
    cmdHelp = button("Help", "cmdHelp", " Help ", W / 2 - 55);
    cmdEsc = button("Esc", "cmdEsc", "Close Window", W - 118);
    cmdEsc->setShortcut(QKeySequence(Qt::Key_Escape));

    connect(cmdSelect, &QPushButton::clicked, this, &frmAddStudents2Class::mnuSelectAClass_Click);
    connect(cmdEsc, &QPushButton::clicked, this, &frmAddStudents2Class::mnuExit_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 1742, 1768, "Adding Many Students to A Class At One Time"); });
    connect(lstClasses, &QListWidget::itemDoubleClicked, this, &frmAddStudents2Class::lstClasses_DblClick);
    connect(lstStudents, &QListWidget::itemDoubleClicked, this, &frmAddStudents2Class::lstStudents_DblClick);

    setFixedSize(W, H);
    PlaceCentred(*this, -65);
}

frmAddStudents2Class::~frmAddStudents2Class() = default;

frmAddStudents2Class* frmAddStudents2Class::open(RunState& rs, QWidget* opener, std::function<void()> closed) {
    auto* w = new frmAddStudents2Class(rs, opener);
    w->closed_fn_ = std::move(closed);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (opener) opener->setEnabled(false);
    w->show();
    w->mnuSelectAClass_Click();
    return w;
}

void frmAddStudents2Class::mnuSelectAClass_Click() {
    lstStudents->clear();
    lstInTheClass->clear();
    lstStudents->hide();
    lstInTheClass->hide();
    Label1->clear();
    Label1->hide();
    Label2->hide();
    Label3->show();
    lstClasses->clear();
    for (const ClassListItem& c : BulkClassList(rs_)) {
        auto* item = new QListWidgetItem(qs(c.text), lstClasses);
        item->setData(Qt::UserRole, c.classNo);
    }
    lstClasses->show();
    lstClasses->setFocus();
}

void frmAddStudents2Class::lstClasses_DblClick(QListWidgetItem* item) {
    if (!item) return;
    if (!bulk_->chooseClass(item->data(Qt::UserRole).toInt())) return;
    Label1->setText(qs(bulk_->classCaption()));
    Label1->show();
    Label3->hide();
    lstClasses->clear();
    lstClasses->hide();
    fillStudents();
}

void frmAddStudents2Class::fillStudents() {
    lstStudents->clear();
    lstInTheClass->clear();
    const BulkStudentLists l = bulk_->lists();
    for (const StudentListItem& s : l.canAdd) {
        auto* item = new QListWidgetItem(qs(s.text), lstStudents);
        item->setData(Qt::UserRole, static_cast<qlonglong>(s.recNo));
    }
    for (const StudentListItem& s : l.inClass) {
        auto* item = new QListWidgetItem(qs(s.text), lstInTheClass);
        item->setData(Qt::UserRole, static_cast<qlonglong>(s.recNo));
    }
    lstStudents->show();
    lstInTheClass->show();
    Label2->show();
}

void frmAddStudents2Class::lstStudents_DblClick(QListWidgetItem* item) {
    if (!item) {
        rs_.ui().beep();
        return;
    }
    if (bulk_->add(item->data(Qt::UserRole).toLongLong())) fillStudents();
}

void frmAddStudents2Class::finish() {
    if (closed_) return;
    closed_ = true;
    bulk_->leave();
    if (opener_) {
        opener_->setEnabled(true);
        opener_->show();
    }
    if (closed_fn_) closed_fn_();
}

void frmAddStudents2Class::mnuExit_Click() {
    finish();
    close();
}

void frmAddStudents2Class::closeEvent(QCloseEvent* e) {
    finish();
    e->accept();
}

}  // namespace quill
