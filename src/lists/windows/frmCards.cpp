/*
 * Lets the user pick a card type, whom the cards are for and a font, then hands those choices to
 * the card code, which does the printing. The choices live only in the radio buttons and are read
 * when Print or O&k is clicked, while the card position and counts live in the run state and
 * outlast the window. Print either finishes the request at once or opens the range frame, whose
 * O&k carries it on. The window is registered by name while it exists, and each way of closing it
 * calls LeaveCards once and enables the lists window again.
 */
#include "lists/windows/frmCards.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/HelpTopics.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmInput.h"
#include "core/windows/frmNudge.h"
#include "lists/Cards.h"
#include "platform/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {

// The event filter swaps these two styles as a range box gains or loses the focus. Both boxes
// start with the blurred one.
const char* const kFocusStyle = "QLineEdit { background: #FFFFC0; color: red; }";
const char* const kBlurStyle = "QLineEdit { background: white; color: blue; }";

}  // namespace

// The window has no parent and deletes itself on closing, so nobody may keep a pointer to it past
// close().
frmCards::frmCards(RunState& rs) : QWidget(nullptr, Qt::Window), rs_(rs) {
    setObjectName("frmCards");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Print Student Record Cards & Student Schedule Cards");
    build();
    setFixedSize(Px(6720), Px(4440));
    KeepFixedSize(*this);
    CardsState& c = CardsData(rs_);
    // These values sit in the run state, so an earlier opening may have left them set. Each new
    // window starts again from zero.
    c.CardTop = 0;
    c.CardsOnSheet = 0;
    c.CardClassNumber = 0;
    // The card code asks for its message through this hook and so needs no knowledge of the input
    // window.
    c.AskMessage = [](RunState& s) { frmInput::run(s); };
    // The hook enables the window before showing and raising it, because the &Adjust button
    // disables it while the adjustment window is open. It captures this, so the entry must not
    // outlive the window; the destructor removes it.
    rs_.Windows.add("frmCards", OpenWindowHooks{[this] {
                                                    setEnabled(true);
                                                    show();
                                                    raise();
                                                },
                                                {},
                                                {}});
}

frmCards::~frmCards() { rs_.Windows.remove("frmCards"); }

void frmCards::build() {
    // The card types' captions are the cards' own (set below).
    using K = ControlKind;
    // A row that names a frame at its end is placed relative to that frame, the others relative to
    // the window. The range frame starts at 3300, just where the card type frame ends (60 + 3240),
    // and ends at 4380, inside the window's height of 4440.
    static const ControlRow rows[] = {
        {K::Frame, "frmFrame", 120, 60, 3600, 3240, "        << Type of Card >>       "},
        {K::Option, "optType(0)", 120, 280, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Option, "optType(1)", 120, 600, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Option, "optType(2)", 120, 920, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Option, "optType(3)", 120, 1240, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Option, "optType(4)", 120, 1560, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Option, "optType(5)", 120, 1880, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Option, "optType(6)", 120, 2200, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Option, "optType(7)", 120, 2520, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Option, "optType(8)", 120, 2840, 3400, 300, "", "", 0, 0, "frmFrame"},
        {K::Frame, "Frame2", 3840, 60, 2760, 1560, "  << For whom >> "},
        {K::Option, "optWhom(0)", 120, 280, 2500, 280, "All Students", "", 0, 0, "Frame2"},
        {K::Option, "optWhom(1)", 120, 580, 2500, 280, "A Class", "", 0, 0, "Frame2"},
        {K::Option, "optWhom(2)", 120, 880, 2500, 280, "One Student", "", 0, 0, "Frame2"},
        {K::Option, "optWhom(3)", 120, 1180, 2500, 280, "From . . . To . . .", "", 0, 0, "Frame2"},
        {K::Frame, "Frame1", 3840, 1680, 2760, 1620},
        {K::Button, "cmdCommand(1)", 120, 180, 1200, 400, "&Print", " Print The Cards ", 0, 0, "Frame1"},
        {K::Button, "cmdCommand(0)", 1440, 180, 1200, 400, "&Font", " Select Font & Font Size ", 0, 0, "Frame1"},
        {K::Button, "cmdFind", 120, 660, 1200, 400, "Find", " Find A Student/Student Number ", 0, 0, "Frame1"},
        {K::Button, "cmdEsc", 1440, 660, 1200, 400, "Esc", "Close Window", 0, 0, "Frame1"},
        {K::Button, "cmdNudge", 120, 1140, 1200, 400, "&Adjust", " Adjust Printing ", 0, 0, "Frame1"},
        {K::Button, "cmdHelp", 1440, 1140, 1200, 400, "Help", "", 0, 0, "Frame1"},
        {K::Label, "Label1", 3840, 3360, 2760, 300, "Font Not Selected"},
        // The range frame, shown only while a range is asked for: the two boxes and the note at
        // the left, O&k and &Cancel one above the other at the right, the note on two lines.
        {K::Frame, "frameWhatStudents", 120, 3300, 3600, 1080, " < Students > "},
        {K::Label, "", 120, 260, 500, 280, "From:", "", 0, 0, "frameWhatStudents"},
        {K::TextBox, "txtFromStudent", 620, 240, 800, 300, "", "", 0, 0, "frameWhatStudents"},
        {K::Label, "", 1500, 260, 350, 280, "To:", "", 0, 0, "frameWhatStudents"},
        {K::TextBox, "txtToStudent", 1850, 240, 800, 300, "", "", 0, 0, "frameWhatStudents"},
        {K::Label, "Label3", 120, 590, 2560, 440, "Enter above two student Record Numbers in chronological order.", "", 0,
         0, "frameWhatStudents"},
        {K::Button, "cmdOkWhatStudents", 2750, 220, 750, 340, "O&k", "", 0, 0, "frameWhatStudents"},
        {K::Button, "cmdCancelWhatStudents", 2750, 650, 750, 340, "&Cancel", "", 0, 0, "frameWhatStudents"},
    };
    const BuiltControls c = BuildControls(*this, rows);

    for (int i = 0; i < 9; ++i) {
        auto* o = c.get<QRadioButton>(IndexedName("optType", i));
        o->setText(qs(CardTypeCaption(i)));
        // The handler uses clicked, which setChecked does not emit. The default choice below
        // therefore neither calls CardChoiceChanged nor walks optWhom, which is filled only after
        // this loop.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            CardChoiceChanged(rs_);
            // With the SrcPage type the "For whom" choice is greyed out; picking another type
            // enables it again. The checked button stays checked, so whom() still returns it.
            for (auto* w : optWhom) w->setEnabled(i != SrcPage);
        });
        optType[static_cast<std::size_t>(i)] = o;
    }
    optType[0]->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        auto* o = c.get<QRadioButton>(IndexedName("optWhom", i));
        connect(o, &QRadioButton::clicked, this, [this] { CardChoiceChanged(rs_); });
        optWhom[static_cast<std::size_t>(i)] = o;
    }
    optWhom[0]->setChecked(true);
    // The filter is needed for the right-click help on "From . . . To . . .", as clicked reports
    // only the left button.
    optWhom[3]->installEventFilter(this);

    cmdCommand[1] = c.get<QPushButton>("cmdCommand(1)");
    cmdCommand[0] = c.get<QPushButton>("cmdCommand(0)");
    cmdFind = c.get<QPushButton>("cmdFind");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    cmdNudge = c.get<QPushButton>("cmdNudge");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdOkWhatStudents = c.get<QPushButton>("cmdOkWhatStudents");
    cmdCancelWhatStudents = c.get<QPushButton>("cmdCancelWhatStudents");
    for (QPushButton* b : {cmdCommand[1], cmdCommand[0], cmdFind, cmdEsc, cmdNudge, cmdHelp, cmdOkWhatStudents,
                           cmdCancelWhatStudents})
        b->setAutoDefault(false);
    Label1 = c.get<QLabel>("Label1");
    Label1->installEventFilter(this);
    connect(cmdCommand[1], &QPushButton::clicked, this, &frmCards::cmdPrint_Click);
    connect(cmdCommand[0], &QPushButton::clicked, this, &frmCards::cmdFont_Click);
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        // The find window is reached through a hook that may be empty; the button then does
        // nothing.
        if (const auto& find = OtherWindows(rs_).FindStudent) find(rs_);
    });
    connect(cmdEsc, &QPushButton::clicked, this, &frmCards::cmdEsc_Click);
    connect(cmdNudge, &QPushButton::clicked, this, [this] {
        rs_.OpenedFrom = "C";
        setEnabled(false);
        frmNudge::open(rs_);
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(rs_, 269, 303, "Printing Record and Schedule Cards"); });

    frameWhatStudents = c.get<QGroupBox>("frameWhatStudents");
    c.get<QLabel>("Label3")->setWordWrap(true);
    txtFromStudent = c.get<QLineEdit>("txtFromStudent");
    txtToStudent = c.get<QLineEdit>("txtToStudent");
    for (QLineEdit* t : {txtFromStudent, txtToStudent}) {
        t->setStyleSheet(kBlurStyle);
        t->installEventFilter(this);
    }
    connect(cmdOkWhatStudents, &QPushButton::clicked, this, &frmCards::cmdOkWhatStudents_Click);
    connect(cmdCancelWhatStudents, &QPushButton::clicked, this, [this] { frameWhatStudents->hide(); });
    frameWhatStudents->hide();
}

// Returns the index of the checked button, the same number that gave it its caption through
// CardTypeCaption, or 0 if none is checked.
int frmCards::type() const {
    for (int i = 0; i < 9; ++i)
        if (optType[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 0;
}

int frmCards::whom() const {
    for (int i = 0; i < 4; ++i)
        if (optWhom[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 0;
}

// True from CardsPrintClicked means that a range of students is still needed. The frame is then
// opened and the request goes on in cmdOkWhatStudents_Click.
void frmCards::cmdPrint_Click() {
    if (CardsPrintClicked(rs_, type(), whom())) {
        frameWhatStudents->show();
        frameWhatStudents->raise();
        txtFromStudent->setFocus();
    }
}

// The card type is read again here, so a type changed while the frame was open is the one used. A
// refused range empties both boxes and keeps the frame open for another try.
void frmCards::cmdOkWhatStudents_Click() {
    if (CardsRangeOk(rs_, type(), cp(txtFromStudent->text()), cp(txtToStudent->text()))) {
        frameWhatStudents->hide();
        return;
    }
    txtFromStudent->clear();
    txtToStudent->clear();
    txtFromStudent->setFocus();
}

// The job number and its suggested font go into the run state before the question is asked. After
// Cancel the label keeps its text, so it still says "Font Not Selected" if no font was accepted
// before.
void frmCards::cmdFont_Click() {
    const PrintJob* job = FindPrintJob(19);
    rs_.PrintJobId = 19;
    rs_.SuggestedFont = job->suggestion.font;
    rs_.SuggestedFontSize = job->suggestion.size;
    if (ConfirmPrintFont(rs_, job->suggestion) != AnsCancel) Label1->setText("Font Selected!");
}

bool frmCards::eventFilter(QObject* watched, QEvent* e) {
    // The label acts as a second &Font button, for any mouse button.
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
        cmdFont_Click();
        return true;
    }
    // Only the right button is taken. A left release passes on, or the option could not be chosen.
    if (watched == optWhom[3] && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        ShowHelpTopic(rs_, 2055, 2076, "Cards - From . . . [SN] To . . . [SN]");
        return true;
    }
    for (QLineEdit* t : {txtFromStudent, txtToStudent}) {
        if (watched != t) continue;
        // Focus events change the style and still go on to the box, which needs them for its
        // cursor. Other events are offered to EnterMovesOn and swallowed only when it has used
        // them.
        if (e->type() == QEvent::FocusIn) t->setStyleSheet(kFocusStyle);
        else if (e->type() == QEvent::FocusOut) t->setStyleSheet(kBlurStyle);
        else if (EnterMovesOn(*this, e)) return true;
    }
    return QWidget::eventFilter(watched, e);
}

// Escape closes the window just as the Esc button does; other keys keep their usual handling.
void frmCards::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdEsc_Click(); })) QWidget::keyPressEvent(e);
}

void frmCards::cmdEsc_Click() {
    if (closing_) return;
    // Set before close(), which calls closeEvent: that then finds the leaving work done and does
    // not repeat it.
    closing_ = true;
    LeaveCards(rs_);
    rs_.Windows.reEnable("frmLists");
    close();
}

void frmCards::closeEvent(QCloseEvent* e) {
    // True when the window is closed without the Esc button or key, as from the title bar, so the
    // leaving work is done here instead.
    if (!closing_) {
        closing_ = true;
        LeaveCards(rs_);
        rs_.Windows.reEnable("frmLists");
    }
    e->accept();
}

// Only one cards window exists at a time. If it is already open, this returns without bringing it
// forward.
void OpenCardsWindow(RunState& rs) {
    if (rs.Windows.has("frmCards")) return;
    auto* w = new frmCards(rs);
    ShowModeless(w, 900);
}

}  // namespace quill
