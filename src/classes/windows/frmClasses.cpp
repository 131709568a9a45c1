/*
 * Shows one class at a time for editing and leaves the decisions to a ClassEditor. A click, key or
 * focus change goes through act(): pull() copies the controls into the editor, one editor method
 * runs, and push() writes the editor's state back, including which buttons are enabled. filling_
 * marks text set by the program, so that it does not count as typing. closing_ is raised once the
 * editor has asked for the window to close, and later events then start no more editor work.
 */
#include "classes/windows/frmClasses.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "classes/ClassNotes.h"
#include "classes/windows/frmAddStudents2Class.h"
#include "classes/windows/frmClassList.h"
#include "classes/windows/frmClassMeasure.h"
#include "classes/windows/frmClassMemo.h"
#include "core/windows/ControlTable.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

namespace {
constexpr int W = Px(9640);
// The height of the area below the menu bar; build() adds the bar's own height to it.
constexpr int H = Px(6400);
}  // namespace

// The controls have to exist before push() can fill them, so build() comes before load(). filling_
// is up across both calls, so the first fill does not reach fieldChanged().
frmClasses::frmClasses(RunState& rs, ClassStudents& students, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), ed_(std::make_unique<ClassEditor>(rs, students)) {
    setObjectName("frmClasses");
    setWindowTitle(qs("Classes - Add/Change/Delete for " + rs.ActiveYear + rs.LocationSuffix));
    build();
    // Load.
    filling_ = true;
    ed_->load();
    push();
    ShowAccessKeys(*lblHelp[6], QString::fromUtf8("After making these changes to your class database,\nyou MUST use "
                                                  "&Options, then Refresh in the SRD!"));
    filling_ = false;
    // load() may already ask for the window to close. The queued call waits for the event loop, so
    // the constructor and its caller finish first.
    if (ed_->CloseRequested) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

frmClasses::~frmClasses() = default;

// The object name matters beyond lookup from outside: push() compares it to decide which entries
// to enable, so a new entry that should follow the buttons' state must be added there by name.
QAction* frmClasses::item(const char* caption, const char* name, const QKeySequence& keys) {
    QAction* a = mnuOptions->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    return a;
}

void frmClasses::build() {
    // The controls sit on a central widget, so their table positions count from below the menu
    // bar.
    auto* client = new QWidget(this);
    client->setObjectName("frmClassesClient");
    setCentralWidget(client);

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "", 180, 150, 960, 330, "Class No.:"},
        {K::Panel, "lblClassNum", 1170, 150, 750, 330},
        {K::Label, "", 2100, 150, 930, 330, "Students:"},
        {K::Panel, "lblNumInClass", 3060, 150, 750, 330, "", " Number Of Students In Class - F7 To Refresh "},
        {K::Panel, "Label2", 3990, 150, 1260, 330, "", " How Many Classes Do I Have? "},
        {K::Label, "", 180, 660, 1260, 330, "Day", ""},
        {K::TextBox, "txtDay", 1500, 660, 750, 360, "", " Enter 1 for Mon, 2 for Tue, 3 for Wed, etc. ", 1, 3},
        {K::Label, "", 180, 1110, 1260, 330, "Time", ""},
        {K::TextBox, "txtTime", 1500, 1110, 1650, 360, "", " Enter Time Of Class (10:30A-11:30, or 4:00P-5:00, etc.) ", 2, 12},
        {K::Label, "", 180, 1560, 1260, 330, "Description", ""},
        {K::TextBox, "txtDesc", 1500, 1560, 2100, 360, "", " Type Of Class (Tap, Jazz, Ballet I, etc. ) ", 3, 14},
        {K::Label, "", 180, 2010, 1260, 330, "Teacher", ""},
        {K::TextBox, "txtTeacher", 1500, 2010, 2550, 360, "", " Name Of Teacher ", 4, 18},
        {K::Label, "", 180, 2460, 1260, 330, "Studio", ""},
        {K::TextBox, "txtStudio", 1500, 2460, 600, 360, "", " What Class Room Is The Class In? ", 5, 2},
        {K::Label, "", 180, 2910, 1260, 330, "Length", ""},
        {K::TextBox, "txtLength", 1500, 2910, 750, 360, "", " Length Of The Class In Minutes ", 6, 3},
        {K::Label, "", 180, 3360, 1260, 330, "Amount", ""},
        {K::TextBox, "txtAmount", 1500, 3360, 1050, 360, "", " The Price Of This Class (Optional) ", 7, 5},
        {K::Label, "lblComments", 180, 3810, 1260, 330, "Comments", " Click For Comments Help "},
        {K::TextBox, "txtComments", 1500, 3810, 3450, 360, "", " Double-click to scroll | Click The Comments Label For Help ", 8, 32767},
        {K::Label, "lblNote1", 180, 4350, 5100, 300, "For \"Length,\" enter the number of minutes that the class meets."},
        {K::Label, "lblNote2", 180, 4650, 5100, 330, "For \"Amount,\" enter the cost of the class.  (Optional)"},
        {K::Label, "lblHelp(0)", 5430, 600, 4020, 510, "To add a new class, use &New; enter data in each field, then use Save."},
        {K::Label, "lblHelp(1)", 5430, 1125, 4020, 510, "To Change a class, change the field, then use &Save."},
        {K::Label, "lblHelp(2)", 5430, 1650, 4020, 510, "To Delete a class, use &Delete when the class to be deleted is displayed."},
        {K::Label, "lblHelp(3)", 5430, 2175, 4020, 510, "To Remove all students from a class, use &Empty when the class you wish to empty is displayed."},
        {K::Label, "lblHelp(4)", 5430, 2700, 4020, 510, "For \"Comments,\" scroll then click the appropriate comment (F1 for Help).  (Optional)"},
        {K::Label, "lblHelp(5)", 5430, 3225, 4020, 510, "To Close a class, use &Close when the class is displayed.  An asterisk signifies a closed class."},
        {K::Label, "lblHelp(6)", 5430, 3750, 4020, 510, ""},
        {K::Label, "lblHelp(7)", 5430, 4275, 4020, 510, "To re-open a closed class, click &Close when the class is displayed."},
        {K::Button, "cmdAdd", 180, 5100, 1200, 450, "&New", " Create A New Class ", 9},
        {K::Button, "cmdSave", 1440, 5100, 1200, 450, "&Save", " Save This Data ", 10},
        {K::Button, "cmdDelete", 2700, 5100, 1200, 450, "&Delete", " Delete The Currently Displayed Class ", 11},
        {K::Button, "cmdEmpty", 3960, 5100, 1200, 450, "&Empty", " Remove All Students From This Class ", 12},
        {K::Button, "cmdClose", 5220, 5100, 1200, 450, "&Close", " Close or Open This Class ", 13},
        {K::Button, "cmdGoTo", 6480, 5100, 1200, 450, "&GoTo", " Go To Another Class ", 14},
        {K::Button, "cmdPrevious", 180, 5670, 600, 450, "<", " Previous Class - or Use <Ctrl> + [Z] ", 15},
        {K::Button, "cmdNext", 840, 5670, 600, 450, ">", " Next Class - or Use <Ctrl> + [X] ", 16},
        {K::Button, "cmdListClasses", 2700, 5670, 2460, 450, "&Lists of Classes", " Go To Class List Window ", 17},
        {K::Button, "cmdEscape", 8250, 5670, 1200, 450, "Esc", "Close Window", 18},
        // The comment chooser, shown over the comments box while a comment is chosen.
        {K::Combo, "Combo1", 1500, 3810, 3450, 360, "", " Scroll To Select Comment OR Type New Comment And Press Enter "},
    };
    const BuiltControls c = BuildControls(*client, rows);
    lblClassNum = c.get<QLabel>("lblClassNum");
    lblNumInClass = c.get<QLabel>("lblNumInClass");
    Label2 = c.get<QLabel>("Label2");
    // boxes and boxNames run in parallel: entry k of one is the member that receives the control
    // named in entry k of the other. A new field needs a place in both, a higher loop limit, and a
    // line in pull() and in push().
    QLineEdit** boxes[] = {&txtDay, &txtTime, &txtDesc, &txtTeacher, &txtStudio, &txtLength, &txtAmount, &txtComments};
    static const char* const boxNames[] = {"txtDay", "txtTime", "txtDesc", "txtTeacher", "txtStudio", "txtLength", "txtAmount",
                                           "txtComments"};
    for (std::size_t k = 0; k < 8; ++k) {
        QLineEdit* box = c.get<QLineEdit>(boxNames[k]);
        box->installEventFilter(this);
        *boxes[k] = box;
        // textChanged also fires for setText(), so without the filling_ test showing another class
        // would look like an edit of it.
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!filling_) ed_->fieldChanged();
        });
    }
    lblComments = c.get<QLabel>("lblComments");
    lblComments->installEventFilter(this);
    // Comments are not typed here; they are chosen or typed in Combo1, which a double-click on
    // this box opens.
    txtComments->setReadOnly(true);
    // Length takes up to three digits and may be empty. Amount takes up to five digits and points:
    // 45.00 fits, while 100.00 has six characters and cannot be typed.
    txtLength->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), txtLength));
    txtAmount->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]{0,5}"), txtAmount));

    Combo1 = c.get<QComboBox>("Combo1");
    Combo1->setEditable(true);
    // Qt must not add typed text to the list by itself, since push() rebuilds the list from the
    // editor's Picker.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->installEventFilter(this);
    // In an editable combo box the typing happens in the inner line edit, so its keys and focus
    // changes have to be watched as well as the combo's own.
    Combo1->lineEdit()->installEventFilter(this);
    Combo1->hide();

    FitText(*c.get<QLabel>("lblNote1"));
    FitText(*c.get<QLabel>("lblNote2"));
    for (int i = 0; i < 8; ++i) {
        auto* l = c.get<QLabel>(QString("lblHelp(%1)").arg(i));
        l->setWordWrap(true);
        ShowAccessKeys(*l);
        l->installEventFilter(this);
        lblHelp[static_cast<std::size_t>(i)] = l;
    }
    lblHelp[4]->setToolTip(" Click Here For Help ");
    lblHelp[6]->setStyleSheet("QLabel { background: #FF0000; color: #FFFFFF; }");
    // Stays hidden until push() finds the editor's ChangesMarker set.
    lblHelp[6]->hide();
    for (QLabel* l : lblHelp) FitText(*l);

    QPushButton** buttons[] = {&cmdAdd, &cmdSave, &cmdDelete, &cmdEmpty, &cmdClose, &cmdGoTo, &cmdPrevious, &cmdNext,
                               &cmdListClasses, &cmdEscape};
    static const char* const buttonNames[] = {"cmdAdd", "cmdSave", "cmdDelete", "cmdEmpty", "cmdClose", "cmdGoTo",
                                              "cmdPrevious", "cmdNext", "cmdListClasses", "cmdEscape"};
    for (std::size_t k = 0; k < 10; ++k) {
        *buttons[k] = c.get<QPushButton>(buttonNames[k]);
        (*buttons[k])->setAutoDefault(false);
    }
    cmdEmpty->setEnabled(false);

    connect(cmdAdd, &QPushButton::clicked, this, &frmClasses::cmdAdd_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmClasses::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmClasses::cmdDelete_Click);
    connect(cmdEmpty, &QPushButton::clicked, this, &frmClasses::cmdEmpty_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmClasses::cmdClose_Click);
    connect(cmdGoTo, &QPushButton::clicked, this, &frmClasses::cmdGoTo_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmClasses::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmClasses::cmdNext_Click);
    connect(cmdEscape, &QPushButton::clicked, this, &frmClasses::cmdEscape_Click);

    // Options
    mnuOptions = menuBar()->addMenu(QString::fromUtf8("&Options"));
    mnuOptions->setObjectName("mnuOptions");
    mnuOptions->menuAction()->setObjectName("mnuOptions");
    mnuOptions->setToolTipsVisible(true);
    // The callback passed to open() leads to showClassAgain(), which reads the enrolment count
    // again when the student window is done. The measurement entry works the same way.
    connect(item("&Add Students to A Class", "mnuAddStudents"), &QAction::triggered, this,
            [this] { if (!closing_) frmAddStudents2Class::open(rs_, this, [this] { showClassAgain(); }); });
    connect(item("&Enter Measurements for A Class", "mnuMeasurements"), &QAction::triggered, this,
            [this] { if (!closing_) frmClassMeasure::open(rs_, this, [this] { showClassAgain(); }); });
    connect(item("&Refresh", "mnuRefresh", QKeySequence(Qt::Key_F7)), &QAction::triggered, this,
            &frmClasses::mnuRefresh_Click);
    connect(item("&Write && Print A Note to This Class", "mnuNote"), &QAction::triggered, this,
            &frmClasses::mnuNote_Click);
    mnuOptions->addSeparator();
    connect(item("&Help for Comments", "mnuCommentsHelp", QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
            &frmClasses::showCommentsHelp);
    connect(item("&Delete Comments from All Classes", "mnuDeleteComments"), &QAction::triggered, this,
            &frmClasses::mnuDeleteComments_Click);
    mnuOptions->addSeparator();
    connect(item("&Lists of Classes", "mnuListClasses", QKeySequence("Ctrl+L")), &QAction::triggered, this,
            &frmClasses::mnuListClasses_Click);
    connect(cmdListClasses, &QPushButton::clicked, this, &frmClasses::mnuListClasses_Click);
    mnuOptions->addSeparator();
    connect(item("&Next Class", "mnuNextClass", QKeySequence("Ctrl+X")), &QAction::triggered, this,
            &frmClasses::cmdNext_Click);
    connect(item("&Previous Class", "mnuPreviousClass", QKeySequence("Ctrl+Z")), &QAction::triggered, this,
            &frmClasses::cmdPrevious_Click);

    // The bar's height is added so that the controls keep the full H. The size is fixed after the
    // resize, since setFixedSize() takes the current size.
    resize(W, H + menuBar()->sizeHint().height());
    setFixedSize(size());
}

// Copies what is on screen into the editor, so its methods work on the typed values and not on
// those last loaded. A field left out here would lose its typing at the next push().
void frmClasses::pull() {
    ClassEntry& e = ed_->entry;
    e.Day = cp(txtDay->text());
    e.Time = cp(txtTime->text());
    e.Description = cp(txtDesc->text());
    e.Teacher = cp(txtTeacher->text());
    e.Studio = cp(txtStudio->text());
    e.Length = cp(txtLength->text());
    e.Amount = cp(txtAmount->text());
    e.Comments = cp(txtComments->text());
    ed_->PickerText = cp(Combo1->currentText());
    ed_->PickerIndex = Combo1->currentIndex();
}

void frmClasses::push() {
    // The earlier value is put back at the end instead of false: the constructor and act() call
    // this with the flag already up and need it to stay up, while showClassAgain() calls it with
    // the flag as it stands.
    const bool was = filling_;
    filling_ = true;
    const ClassEntry& e = ed_->entry;
    txtDay->setText(qs(e.Day));
    txtTime->setText(qs(e.Time));
    txtDesc->setText(qs(e.Description));
    txtTeacher->setText(qs(e.Teacher));
    txtStudio->setText(qs(e.Studio));
    txtLength->setText(qs(e.Length));
    txtAmount->setText(qs(e.Amount));
    txtComments->setText(qs(e.Comments));
    lblClassNum->setText(qs(ed_->ClassNumberCaption));
    lblNumInClass->setText(qs(ed_->CountCaption));
    Label2->setText(qs(ed_->ClassesCaption));

    // The picker grows with the list.
    QStringList entries;
    for (const auto& c : ed_->Picker) entries << qs(c);
    QStringList now;
    for (int i = 0; i < Combo1->count(); ++i) now << Combo1->itemText(i);
    // clear() drops the current choice and the typed text, so the list is rebuilt just when its
    // entries differ from the editor's.
    if (now != entries) {
        Combo1->clear();
        Combo1->addItems(entries);
    }
    // The order matters: choosing an index puts that entry's text into the edit line. With index 0
    // and PickerText "Bring shoes", setting the text first would lose it to the text of entry 0.
    Combo1->setCurrentIndex(ed_->PickerIndex);
    Combo1->setEditText(qs(ed_->PickerText));
    // The two share one place in the window, so one is shown exactly when the other is hidden.
    Combo1->setVisible(ed_->PickerVisible);
    txtComments->setVisible(!ed_->PickerVisible);

    const ClassButtons& b = ed_->buttons;
    cmdAdd->setEnabled(b.New);
    cmdSave->setEnabled(b.Save);
    cmdDelete->setEnabled(b.Delete);
    cmdEmpty->setEnabled(b.Empty);
    cmdClose->setEnabled(b.Close);
    cmdGoTo->setEnabled(b.GoTo);
    cmdPrevious->setEnabled(b.Previous);
    cmdNext->setEnabled(b.Next);
    cmdListClasses->setEnabled(b.Lists);
    mnuOptions->menuAction()->setEnabled(b.Options);
    // Entries are matched by object name. The list entry needs both Options and Lists. Add
    // Students and Measurements are not named here, so they depend on the state of the menu
    // itself.
    for (QAction* a : mnuOptions->actions())
        if (a->objectName() == "mnuRefresh" || a->objectName() == "mnuNextClass" ||
            a->objectName() == "mnuPreviousClass" || a->objectName() == "mnuCommentsHelp" ||
            a->objectName() == "mnuDeleteComments" || a->objectName() == "mnuNote")
            a->setEnabled(b.Options);
        else if (a->objectName() == "mnuListClasses")
            a->setEnabled(b.Options && b.Lists);
    lblHelp[6]->setVisible(ed_->ChangesMarker);
    filling_ = was;
}

// The frame for editor actions: pull, run f, push. filling_ goes up after pull() and covers f and
// push(), so text written back is not taken for an edit. The close request is looked at last, when
// the screen already shows the editor's final state.
template <class F>
void frmClasses::act(F&& f) {
    if (closing_) return;
    pull();
    filling_ = true;
    f();
    push();
    filling_ = false;
    if (ed_->CloseRequested && !closing_) {
        // Set before close(), because closeEvent() runs Esc again when it finds the flag down.
        closing_ = true;
        close();
    }
}

void frmClasses::cmdAdd_Click() {
    act([this] { ed_->newClass(); });
    txtDay->setFocus();
}
void frmClasses::cmdSave_Click() {
    act([this] { ed_->save(); });
    // push() has just set the button states, so this test sees the result of the save. A disabled
    // button could not take the focus.
    if (cmdAdd->isEnabled()) cmdAdd->setFocus();
}
// These handlers add nothing around the editor call; what the window shows afterwards is whatever
// state the call leaves for push().
void frmClasses::cmdDelete_Click() { act([this] { ed_->deleteClass(); }); }
void frmClasses::cmdEmpty_Click() { act([this] { ed_->empty(); }); }
void frmClasses::cmdClose_Click() { act([this] { ed_->closeOrReopen(); }); }
void frmClasses::cmdGoTo_Click() { act([this] { ed_->goTo(); }); }
void frmClasses::cmdPrevious_Click() { act([this] { ed_->previous(); }); }
void frmClasses::cmdNext_Click() { act([this] { ed_->next(); }); }
// escape() need not end in a close: the window stays open unless the editor sets CloseRequested.
void frmClasses::cmdEscape_Click() { act([this] { ed_->escape(); }); }
void frmClasses::mnuRefresh_Click() { act([this] { ed_->refresh(); }); }
void frmClasses::mnuDeleteComments_Click() { act([this] { ed_->deleteAllComments(); }); }
void frmClasses::lblComments_RightClick() { act([this] { ed_->resetCommentList(); }); }

void frmClasses::txtComments_DblClick() {
    act([this] { ed_->openPicker(); });
    // Must follow act(), because it is push() inside it that makes the combo box visible.
    Combo1->setFocus();
}

void frmClasses::Combo1_Enter() {
    act([this] { ed_->pickerEnter(); });
    // The editor has dealt with the entry by now, so Enter moves on as Tab would.
    focusNextChild();
}

void frmClasses::Combo1_LostFocus() { act([this] { ed_->leavePicker(); }); }

void frmClasses::txtTime_LostFocus() {
    bool ok = true;
    act([&] { ok = ed_->leaveTime(); });
    // leaveTime() returning false means the time was not accepted, and the cursor goes back to the
    // box. This waits until act() has finished, so the box already holds what the editor left in
    // it.
    if (!ok) txtTime->setFocus();
}

void frmClasses::showClassAgain() {
    // The enrolment counts may have changed meanwhile: the shown class's count is read again,
    // so that a later Save keeps the new count.
    if (closing_) return;
    // Typing that is not saved yet must be pulled first, or push() would overwrite it with the
    // editor's older copy. The editor is called without act(), so a close request is not looked at
    // here.
    pull();
    ed_->reloadCount();
    push();
}

void frmClasses::mnuListClasses_Click() {
    // The menu entry and the button share this handler, and the button's state stands for both.
    if (closing_ || !cmdListClasses->isEnabled()) return;
    frmClassList::open(rs_, this);
}

void frmClasses::mnuNote_Click() {
    if (closing_) return;
    const long n = ed_->shownNumber();
    // The class is read from its record and not from the boxes, so the note's title uses the
    // stored description even while a changed one is on screen. With no class shown, n is not
    // above 0, nothing is read, and the beep is the answer.
    const auto c = n > 0 ? ReadClass(rs_, n) : std::nullopt;
    if (!c) {
        rs_.ui().beep();
        return;
    }
    const std::string title = ClassNoteTitle(static_cast<int>(n), c->Description, rs_.pf.clock.today());
    // The number and the enrolled count are left in the run state before the note window is
    // opened, so they are in place while it is being built.
    rs_.HandOverNumber = static_cast<int>(n);
    rs_.HandOverCode = c->Enrolled;
    frmClassMemo::open(rs_, static_cast<int>(n), title, this);
}

void frmClasses::showCommentsHelp() { ShowHelpTopic(rs_, 2282, 2307, "Entering and Creating Class Comments"); }

void frmClasses::setColours(QLineEdit* box, bool focused) {
    // The box in use gets a yellow background, a stronger one for Amount; the others are white.
    const char* back = focused ? (box == txtAmount ? "#FFFF80" : "#FFFFC0") : "#FFFFFF";
    const char* fore = focused ? "#800000" : "#004000";
    box->setStyleSheet(QString("QLineEdit { background: %1; color: %2; }").arg(back, fore));
}

// Takes the events of the labels, the combo box and the text boxes in that order. Returning true
// swallows an event; handing it to QMainWindow lets the control treat it as usual.
bool frmClasses::eventFilter(QObject* watched, QEvent* e) {
    // Closing moves the focus, and those events must not start checks or editor calls.
    if (closing_) return QMainWindow::eventFilter(watched, e);
    // The help labels and the "Comments" label.
    if (auto* l = qobject_cast<QLabel*>(watched); l && e->type() == QEvent::MouseButtonPress) {
        // A right click on the Comments label resets the comment list; a left click on any watched
        // label opens the help. Other presses do nothing but are swallowed too.
        auto* m = static_cast<QMouseEvent*>(e);
        if (l == lblComments && m->button() == Qt::RightButton) lblComments_RightClick();
        else if (m->button() == Qt::LeftButton) showCommentsHelp();
        return true;
    }
    // build() installs the filter on the text boxes before it assigns Combo1, hence the test of
    // the pointer before lineEdit() is called.
    if (watched == Combo1 || (Combo1 && watched == Combo1->lineEdit())) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                Combo1_Enter();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Switching to another window or opening the drop-down list also takes the focus, but
            // the user has not left the comment chooser then, so the editor is not told.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !Combo1->hasFocus())
                Combo1_LostFocus();
        }
        return QMainWindow::eventFilter(watched, e);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QMainWindow::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        setColours(box, true);
        // Entering a text box ends the choosing of a comment. The flag is changed through act(),
        // so that push() hides the combo box and shows the comments box again.
        if (ed_->PickerVisible) act([this] { ed_->PickerVisible = false; });
        break;
    case QEvent::FocusOut: {
        auto reason = static_cast<QFocusEvent*>(e)->reason();
        // As with the combo box, a switch to another window or a popup is not leaving the field:
        // the colours stay and the time is not checked.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        setColours(box, false);
        if (box == txtTime) txtTime_LostFocus();
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (box == txtComments) {
            txtComments_DblClick();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The filter sees the key before the box does, so act() pulls the text without it.
        // Backspace and Tab are not printable and skip this. If dayKey() returns true the key is
        // swallowed and the focus moves on.
        if (box == txtDay && !enter && !k->text().isEmpty() && k->text()[0].isPrint()) {
            // A character outside Latin-1 becomes 0 here.
            const char key = static_cast<char>(k->text()[0].toLatin1());
            bool moveOn = false;
            act([&] { moveOn = ed_->dayKey(key); });
            if (moveOn) {
                focusNextChild();
                return true;
            }
            break;   // after the message the key takes its normal effect
        }
        // Typing 10:30a gives 10:30A. insert() replaces selected text as a typed key would and
        // fires textChanged, so it still counts as an edit.
        if (box == txtTime && (k->text() == "a" || k->text() == "p")) {
            txtTime->insert(k->text().toUpper());
            return true;
        }
        if (enter) {
            // Enter works like Tab, except that Amount goes straight to Save and passes over the
            // optional comments.
            if (box == txtAmount) {
                setColours(txtAmount, false);
                cmdSave->setFocus();
            } else {
                focusNextChild();
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmClasses::keyPressEvent(QKeyEvent* e) {
    // A key TakeEscape() does not take goes on to the base class, so other keys keep their usual
    // effect.
    if (!TakeEscape(*e, [this] { cmdEscape_Click(); })) QMainWindow::keyPressEvent(e);
}

void frmClasses::closeEvent(QCloseEvent* e) {
    // The close box runs Esc and closes the window only when Esc closes it.
    if (!closing_) {
        // If the editor agrees to close, act() sets closing_ and calls close() from inside this
        // event; with the flag up that does not run Esc a second time. If it does not agree,
        // CloseRequested is still false and the event is refused.
        cmdEscape_Click();
        if (!ed_->CloseRequested) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

}  // namespace quill
