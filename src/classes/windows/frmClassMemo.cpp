/*
 * Takes a note typed for one class and hands it to a ClassNoteRun, which does the saving and
 * printing. open() disables the opener and shows the window, and closeEvent() gives the opener
 * back. The text and options stay in the controls and are read when Save or Print is clicked. Esc,
 * as button or key, clears the text and then closes.
 */
#include "classes/windows/frmClassMemo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "books/ClassRecord.h"
#include "classes/ClassStudents.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

// With these flags the window has a title bar but no close box, so Esc is the way out it offers.
// The title goes both to the run and to the label above the text.
frmClassMemo::frmClassMemo(RunState& rs, int classNo, const std::string& title, QWidget* opener)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), classNo_(classNo),
      run_(std::make_unique<ClassNoteRun>(rs, classNo, title)), opener_(opener) {
    setObjectName("frmClassMemo");
    setWindowTitle(qs("Create A Note to A Class - " + rs.ActiveYear + rs.LocationSuffix));
    using K = ControlKind;
    // The names in the second column are the keys for the c.get calls below; a renamed row has to
    // be renamed there too.
    static const ControlRow rows[] = {
        {K::Label, "lblTitle", 180, 120, 9240, 330},
        {K::TextArea, "txt1", 180, 540, 9240, 4500, "", "", 1},
        {K::Option, "optAllStudents", 180, 5160, 4500, 330, "&All Students in this Class", "", 2},
        {K::Option, "optNoBalances", 180, 5520, 4500, 330, "Students in this Class with &No Balance", "", 3},
        {K::CheckBox, "chkAddressStudent", 4950, 5160, 3000, 330, "Address to Student", " Use Student's Name In Address ", 4},
        {K::CheckBox, "chkAddressGuardian", 4950, 5520, 3000, 330, "Address to Guardian", " Use Guardian's Name In Address ", 5},
        {K::Button, "cmdSave", 180, 6000, 1350, 450, "&Save", " Save To A File ", 6},
        {K::Button, "cmdPrint", 1650, 6000, 1350, 450, "Print", " Print ", 7},
        {K::Button, "cmdHelp", 3120, 6000, 1350, 450, "Help", "", 8},
        {K::Button, "cmdEscape", 8070, 6000, 1350, 450, "Esc", "", 9},
    };
    const BuiltControls c = BuildControls(*this, rows);
    lblTitle = c.get<QLabel>("lblTitle");
    lblTitle->setText(qs(title));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    txt1 = c.get<QPlainTextEdit>("txt1");
    QFont courier("Courier New");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(9);
    txt1->setFont(courier);
    optAllStudents = c.get<QRadioButton>("optAllStudents");
    optAllStudents->setChecked(true);
    optNoBalances = c.get<QRadioButton>("optNoBalances");
    chkAddressStudent = c.get<QCheckBox>("chkAddressStudent");
    chkAddressStudent->setChecked(true);
    chkAddressGuardian = c.get<QCheckBox>("chkAddressGuardian");
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdPrint = c.get<QPushButton>("cmdPrint");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdEscape = c.get<QPushButton>("cmdEscape");
    for (QPushButton* b : {cmdSave, cmdPrint, cmdHelp, cmdEscape}) b->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, &frmClassMemo::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmClassMemo::cmdPrint_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 2424, 2449, "Create A Note For A Class"); });
    connect(cmdEscape, &QPushButton::clicked, this, &frmClassMemo::cmdEscape_Click);

    setFixedSize(Px(9600), Px(6630));
}

frmClassMemo::~frmClassMemo() = default;

frmClassMemo* frmClassMemo::open(RunState& rs, int classNo, const std::string& title, QWidget* opener) {
    // Tested before the opener is disabled: a return after that step would leave the opener
    // disabled with no window to enable it again.
    if (CountClasses(rs) < 1) return nullptr;   // no classes on file: the window closes at once
    if (opener) opener->setEnabled(false);
    auto* w = new frmClassMemo(rs, classNo, title, opener);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
    w->txt1->setFocus();
    return w;
}

std::string frmClassMemo::note() const { return cp(txt1->toPlainText()); }

void frmClassMemo::cmdSave_Click() {
    run_->save(note());
    txt1->setFocus();
}

void frmClassMemo::cmdPrint_Click() {
    const bool toStudent = chkAddressStudent->isChecked();
    const bool toGuardian = chkAddressGuardian->isChecked();
    std::vector<NoteAddress> addresses;
    // Addresses are looked up when exactly one box is ticked: Student alone passes true, Guardian
    // alone false. With both or neither ticked the list stays empty, and print() can tell those
    // two cases apart by the flags it also gets.
    if (toStudent != toGuardian)
        addresses = StudentsOfClasses(rs_).noteAddresses(classNo_, toStudent, optNoBalances->isChecked());
    run_->print(note(), toStudent, toGuardian, addresses);
}

void frmClassMemo::cmdEscape_Click() {
    // Nothing is saved on the way out; text not yet saved is dropped.
    txt1->clear();
    close();
}

void frmClassMemo::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdEscape_Click(); })) QWidget::keyPressEvent(e);
}

void frmClassMemo::closeEvent(QCloseEvent* e) {
    // A window can get more than one close event; the flag lets the opener be given back once.
    // opener_ is a QPointer, so it reads as null if the opener has been destroyed meanwhile.
    if (!closed_) {
        closed_ = true;
        ReturnToOpener(opener_);
    }
    e->accept();
}

}  // namespace quill
