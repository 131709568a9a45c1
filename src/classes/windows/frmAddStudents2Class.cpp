/*
 * Enrols students in a class by double-clicks, switching one window between two views: the class
 * list, or the two student lists with their captions. Choosing a class hands its number to bulk_,
 * which then supplies the caption and both lists and carries out each enrolment. The student lists
 * are only a picture of bulk_ and are refilled from it after a successful addition. Both ways out,
 * the Esc button and closing the window, run through finish(), which ends the enrolment before the
 * opener is given back.
 */
#include "classes/windows/frmAddStudents2Class.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "classes/ClassStudents.h"
#include "core/windows/ControlTable.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

frmAddStudents2Class::frmAddStudents2Class(RunState& rs, QWidget* opener)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rs_(rs), opener_(opener), bulk_(StudentsOfClasses(rs).enroller()) {
    setObjectName("frmAddStudents2Class");
    setWindowTitle(qs("Add Students to A Class for " + rs.ActiveYear + rs.LocationSuffix));
    // The class list and its caption show over the student lists while a class is chosen.
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "Label3", 1800, 5, 3855, 270, "Double-click to select a class."},
        {K::List, "lstClasses", 1800, 240, 3855, 5070, "", "", 1},
        {K::Label, "Label1", 120, 30, 7560, 300},
        {K::List, "lstStudents", 120, 390, 3720, 4300, "", " Double-Click A Student To Add To The Class ", 2},
        {K::List, "lstInTheClass", 3960, 390, 3720, 4300, "", " These Students Are In The Class ", 3},
        {K::Label, "Label2", 120, 4740, 7560, 300,
         "                   ^ Double-click the student          you want to add to this class.^"},
        {K::Button, "mnuSelectAClass", 120, 5640, 1650, 450, "&Select A Class", " Select A Class ", 4},
        {K::Button, "cmdHelp", 3075, 5640, 1650, 450, "Help", " Help ", 5},
        {K::Button, "cmdEsc", 6030, 5640, 1650, 450, "Esc", "Close Window", 6},
    };
    // Controls are looked up by their names in the table, so a name changed there must change here
    // too; cmdSelect is the button the table calls mnuSelectAClass.
    const BuiltControls c = BuildControls(*this, rows);
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    Label3 = c.get<QLabel>("Label3");
    lstClasses = c.get<QListWidget>("lstClasses");
    Label1 = c.get<QLabel>("Label1");
    lstStudents = c.get<QListWidget>("lstStudents");
    lstInTheClass = c.get<QListWidget>("lstInTheClass");
    for (QListWidget* l : {lstClasses, lstStudents, lstInTheClass}) l->setFont(mono);
    Label2 = c.get<QLabel>("Label2");
    cmdSelect = c.get<QPushButton>("mnuSelectAClass");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    for (QPushButton* b : {cmdSelect, cmdHelp, cmdEsc}) b->setAutoDefault(false);
    cmdEsc->setShortcut(QKeySequence(Qt::Key_Escape));

    connect(cmdSelect, &QPushButton::clicked, this, &frmAddStudents2Class::mnuSelectAClass_Click);
    connect(cmdEsc, &QPushButton::clicked, this, &frmAddStudents2Class::mnuExit_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 1742, 1768, "Adding Many Students to A Class At One Time"); });
    connect(lstClasses, &QListWidget::itemDoubleClicked, this, &frmAddStudents2Class::lstClasses_DblClick);
    connect(lstStudents, &QListWidget::itemDoubleClicked, this, &frmAddStudents2Class::lstStudents_DblClick);

    setFixedSize(Px(7800), Px(6250));
    PlaceCentred(*this, -65);
}

frmAddStudents2Class::~frmAddStudents2Class() = default;

// The window frees itself on closing through WA_DeleteOnClose, so the returned pointer is good
// only until then. The opener is disabled meanwhile, and finish() hands it back. Calling
// mnuSelectAClass_Click() makes the window start in the same state that its button returns to.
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
    // Each item carries its class number in UserRole, so the choice does not depend on the text or
    // the row.
    for (const ClassListItem& c : StudentsOfClasses(rs_).classList()) {
        auto* item = new QListWidgetItem(qs(c.text), lstClasses);
        item->setData(Qt::UserRole, c.classNo);
    }
    lstClasses->show();
    lstClasses->setFocus();
}

void frmAddStudents2Class::lstClasses_DblClick(QListWidgetItem* item) {
    if (!item || !bulk_) return;
    // A refused class leaves the class list up for another choice. The number is read before
    // lstClasses->clear() below, which deletes the item.
    if (!bulk_->chooseClass(item->data(Qt::UserRole).toInt())) return;
    Label1->setText(qs(bulk_->classCaption()));
    Label1->show();
    Label3->hide();
    lstClasses->clear();
    lstClasses->hide();
    fillStudents();
}

// Without an enroller both lists come out empty. The record number goes into each item as a
// qlonglong, the type lstStudents_DblClick() reads back.
void frmAddStudents2Class::fillStudents() {
    lstStudents->clear();
    lstInTheClass->clear();
    const BulkStudentLists l = bulk_ ? bulk_->lists() : BulkStudentLists{};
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
    // The record number is taken before fillStudents() clears the list and deletes the item. When
    // add() returns false, the lists stay as they are.
    if (bulk_ && bulk_->add(item->data(Qt::UserRole).toLongLong())) fillStudents();
}

// The Esc button reaches this twice, directly and again through close() and closeEvent(), so
// closed_ lets the steps run once. It is set first, which also stops a second entry while they are
// running. The callback comes last because it counts on the opener being back.
void frmAddStudents2Class::finish() {
    if (closed_) return;
    closed_ = true;
    if (bulk_) bulk_->leave();
    ReturnToOpener(opener_);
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
