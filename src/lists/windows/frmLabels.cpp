/*
 * Lets the user pick a label job, keeps the dependent options in step and hands the result to the
 * label code. OpenLabelsWindow creates the window and load sets its defaults; after that the
 * toggled signals drive mailingChosen and classChosen, which clear, enable or disable the sorts
 * and the code box. Ok packs the widgets into a LabelChoice for RunLabelJob, and a non-empty
 * answer opens the range frame, whose own Ok calls PrintRange. The stock and the labels in memory
 * live in LabelsData, which is reset on opening and on leaving. closing_ tells closeEvent that
 * leaving has been agreed.
 */
#include "lists/windows/frmLabels.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmNudge.h"
#include "platform/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

namespace {
QString Q(const std::string& s) { return qs(s); }
// Text typed by the user is turned into Windows-1252 here before it goes to the label code; Q goes
// the other way for text that is shown.
std::string S(const QString& s) { return Utf8ToCp1252(s.toStdString()); }

// Does the work of Qt's own exclusivity, which is switched off for these buttons. The chosen
// button is already on when its handler calls this, so setting it again emits nothing and the
// handler does not recurse. The others emit toggled(false), which the handlers ignore.
void Only(QRadioButton* chosen, std::initializer_list<QRadioButton*> group) {
    for (QRadioButton* b : group) b->setChecked(b == chosen);
}
}  // namespace

frmLabels::frmLabels(RunState& rs) : QWidget(nullptr, Qt::Window), rs_(rs) {
    setObjectName("frmLabels");
    build();
    // The print adjustment leaves this window disabled, and this hook is what enables it and
    // brings it to the front again.
    rs_.Windows.add("frmLabels", OpenWindowHooks{[this] {
                                                     setEnabled(true);
                                                     show();
                                                     raise();
                                                 },
                                                 {}});
}

// The hook holds a bare pointer to this window, so the entry has to go with it. OpenLabelsWindow
// also asks the registry whether a window exists, and a stale entry would stop the next one from
// opening.
frmLabels::~frmLabels() { rs_.Windows.remove("frmLabels"); }

// Creates the controls, fills the member pointers and connects the signals, but checks no option.
// The handlers use pointers that are set further down, such as txtCodes in the sort handlers, so
// the defaults wait for load.
void frmLabels::build() {
    setFixedSize(Px(7400), Px(6200));
    // The label stocks' captions are the label sheet's own (set below).
    using K = ControlKind;
    // A control that names a frame is placed relative to it: optMailing(0) starts 150 in from the
    // left of frameMailing, and 150 + 3350 = 3500 stays inside the frame's width of 3600. The
    // names are also the keys by which the pointers are fetched below, so a renamed row needs the
    // same change there.
    static const ControlRow rows[] = {
        {K::Frame, "frameMailing", 120, 120, 3600, 2500, "     <<  Mailing Labels >>      "},
        {K::Option, "optMailing(0)", 150, 300, 3350, 300, "NonFamily Students",
         " Print A Mailing Label For All Non-Family Students ", 0, 0, "frameMailing"},
        {K::Option, "optMailing(1)", 150, 660, 3350, 300, "Families", " Print Mailing Labels For All Families ", 0, 0,
         "frameMailing"},
        {K::Option, "optMailing(2)", 150, 1020, 3350, 300, "One Student", " Print A Mailing Label For One Student ", 0, 0,
         "frameMailing"},
        {K::Option, "optMailing(3)", 150, 1380, 3350, 300, "All Students-Name, No., One Class",
         " One Label For Each Student - Contains Name, No., And The Number Of One Class - Sorted By Class ", 0, 0,
         "frameMailing"},
        {K::Option, "optMailing(4)", 150, 1740, 3350, 300, "From . . . [SN] To . . . [SN]",
         " Print Mailing Labels For Specified Student Numbers - Right-Click for Help ", 0, 0, "frameMailing"},
        {K::Option, "optMailing(5)", 150, 2100, 3350, 300, "From . . . [RN] To . . . [RN]",
         " Print Mailing Labels For Specified Record Numbers - Right-Click for Help ", 0, 0, "frameMailing"},
        {K::Frame, "frameClass", 3840, 120, 3400, 1800, "       << Class Labels >>       "},
        {K::Option, "optClass(0)", 150, 300, 3150, 300, "Name and Number",
         " Label For All Students In A Selected Class - Contains Name And Student Number ", 0, 0, "frameClass"},
        {K::Option, "optClass(1)", 150, 660, 3150, 300, "Name and Address",
         " Mailing Label For All Students In A Selected Class ", 0, 0, "frameClass"},
        {K::Option, "optClass(2)", 150, 1020, 3150, 300, "Name, Number, Class, Phone",
         " Label For All Students In A Selected Class - Contains Name, Student Number, The Class Number, And One Phone ",
         0, 0, "frameClass"},
        {K::Option, "optClass(3)", 150, 1380, 3150, 300, "Name, Number, Class No.",
         " Label For All Students In A Selected Class - Contains Name, Student Number, And The Class Number ", 0, 0,
         "frameClass"},
        {K::Frame, "frameSort", 3840, 2040, 3400, 1000, "    << Type of Sort >>   ",
         " This Is How Quillastep Will Sort The Labels "},
        {K::Option, "optSort(0)", 150, 300, 3000, 300, "Alphabetical", "", 0, 0, "frameSort"},
        {K::Option, "optSort(1)", 150, 620, 3000, 300, "Postal (Zip) Code", "", 0, 0, "frameSort"},
        {K::Frame, "frameType", 120, 2740, 3600, 1300, " << Type of Labels >> "},
        {K::Option, "optType(0)", 150, 300, 3350, 300, "", " For Older Dot Matrix Printers Only ", 0, 0, "frameType"},
        {K::Option, "optType(1)", 150, 620, 3350, 300, "", " Two Columns, 20 On A Page ", 0, 0, "frameType"},
        {K::Option, "optType(2)", 150, 940, 3350, 300, "", " Three Columns, 30 On A Page ", 0, 0, "frameType"},
        {K::CheckBox, "chkCodes", 3960, 3200, 1000, 300, "Codes", " Print Labels By Code? "},
        {K::TextBox, "txtCodes", 5000, 3180, 1200, 330, "", " Enter The Code(s) "},
        // The range frame, shown only while a range of students is asked for.
        {K::Frame, "frameWhatStudents", 3840, 3600, 3400, 1900, " < Students >"},
        {K::Label, "lblFromStudent", 120, 320, 600, 300, "From:", "", 0, 0, "frameWhatStudents"},
        {K::TextBox, "txtFromStudent", 720, 300, 900, 330, "", " From What Student? ", 0, 0, "frameWhatStudents"},
        {K::Label, "lblToStudent", 1740, 320, 500, 300, "To:", "", 0, 0, "frameWhatStudents"},
        {K::TextBox, "txtToStudent", 2240, 300, 900, 330, "", " To What Student? ", 0, 0, "frameWhatStudents"},
        {K::Label, "Label3", 120, 700, 3150, 550, "", "", 0, 0, "frameWhatStudents"},
        {K::Button, "cmdOkWhatStudents", 120, 1320, 1400, 450, "O&k", "", 0, 0, "frameWhatStudents"},
        {K::Button, "cmdCancelWhatStudents", 1740, 1320, 1400, 450, "&Cancel", "", 0, 0, "frameWhatStudents"},
        {K::Button, "cmdOk", 120, 4200, 1100, 450, "Ok", " Print The Labels "},
        {K::Button, "cmdFonts", 1320, 4200, 1100, 450, "&Fonts", " Select Font & Font Size "},
        {K::Button, "cmdNudge", 2520, 4200, 1200, 450, "Print &Adjust", " Adjust Printing "},
        {K::Button, "cmdFind", 120, 4800, 1100, 450, "Find", " Find A Student/Student Number "},
        {K::Button, "cmdHelp", 1320, 4800, 1100, 450, "Help"},
        {K::Button, "btnEsc", 2520, 4800, 1200, 450, "Esc", "Close Window"},
        {K::Label, "Label2", 120, 5450, 3600, 300, "Font Not Selected", " Click To Select Font "},
    };
    const BuiltControls c = BuildControls(*this, rows);
    auto option = [&c](const char* array, int k) {
        auto* b = c.get<QRadioButton>(IndexedName(array, k));
        // With auto-exclusion on, Qt refuses to uncheck the checked button of a group.
        // mailingChosen could then not clear both sorts, nor empty the class options when a
        // mailing option is taken.
        b->setAutoExclusive(false);   // each group keeps one chosen by its own rule
        return b;
    };

    for (int k = 0; k < 6; ++k) {
        optMailing[k] = option("optMailing", k);
        connect(optMailing[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) mailingChosen(k);
        });
    }
    optMailing[4]->installEventFilter(this);
    optMailing[5]->installEventFilter(this);

    for (int k = 0; k < 4; ++k) {
        optClass[k] = option("optClass", k);
        connect(optClass[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) classChosen(k);
        });
    }

    optSort[0] = option("optSort", 0);
    optSort[1] = option("optSort", 1);
    // The alphabetical sort allows a selection by code, so checking it enables Codes. Code that
    // wants Codes off must therefore disable it after checking this option, not before.
    connect(optSort[0], &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        optSort[1]->setChecked(false);
        chkCodes->setEnabled(true);
    });
    // Sorting by postal code rules out codes. The box is emptied and hidden directly because
    // unchecking Codes emits a signal only if it was checked.
    connect(optSort[1], &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        optSort[0]->setChecked(false);
        txtCodes->clear();
        txtCodes->hide();
        chkCodes->setChecked(false);
        chkCodes->setEnabled(false);
    });

    for (int k = 0; k < 3; ++k) {
        optType[k] = option("optType", k);
        optType[k]->setText(QString::fromUtf8(LabelStockCaption(static_cast<LabelStock>(k)).c_str()));
        // The button's index is cast to the stock, so the order of the three rows must match
        // LabelStock. The stock is stored at once, while the other options are read from the
        // widgets when Ok is pressed.
        connect(optType[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (!on) return;
            Only(optType[k], {optType[0], optType[1], optType[2]});
            LabelsData(rs_).Stock = static_cast<LabelStock>(k);
        });
    }

    chkCodes = c.get<QCheckBox>("chkCodes");
    txtCodes = c.get<QLineEdit>("txtCodes");
    txtCodes->hide();
    txtCodes->installEventFilter(this);
    // Showing the box is not enough: mailingChosen may have disabled it for an earlier option, so
    // it is enabled here too.
    connect(chkCodes, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            txtCodes->setEnabled(true);
            txtCodes->show();
            txtCodes->setFocus();
        } else {
            txtCodes->clear();
            txtCodes->hide();
        }
    });

    frameWhatStudents = c.get<QGroupBox>("frameWhatStudents");
    frameWhatStudents->hide();
    txtFromStudent = c.get<QLineEdit>("txtFromStudent");
    txtToStudent = c.get<QLineEdit>("txtToStudent");
    for (QLineEdit* t : {txtFromStudent, txtToStudent}) {
        t->installEventFilter(this);
        t->setStyleSheet("QLineEdit { background: rgb(255,255,255); color: rgb(0,0,255); }");
    }
    Label3 = c.get<QLabel>("Label3");
    Label3->setWordWrap(true);
    cmdOkWhatStudents = c.get<QPushButton>("cmdOkWhatStudents");
    cmdCancelWhatStudents = c.get<QPushButton>("cmdCancelWhatStudents");
    connect(cmdOkWhatStudents, &QPushButton::clicked, this, &frmLabels::cmdOkWhatStudents_Click);
    connect(cmdCancelWhatStudents, &QPushButton::clicked, this, [this] { frameWhatStudents->hide(); });

    cmdOk = c.get<QPushButton>("cmdOk");
    cmdFonts = c.get<QPushButton>("cmdFonts");
    cmdNudge = c.get<QPushButton>("cmdNudge");
    cmdFind = c.get<QPushButton>("cmdFind");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    btnEsc = c.get<QPushButton>("btnEsc");
    for (QPushButton* b : {cmdOkWhatStudents, cmdCancelWhatStudents, cmdOk, cmdFonts, cmdNudge, cmdFind, cmdHelp, btnEsc})
        b->setAutoDefault(false);
    Label2 = c.get<QLabel>("Label2");
    Label2->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, &frmLabels::cmdOk_Click);
    connect(cmdFonts, &QPushButton::clicked, this, &frmLabels::fonts);
    connect(cmdNudge, &QPushButton::clicked, this, [this] {
        rs_.OpenedFrom = "L";
        frmNudge::open(rs_);
        setEnabled(false);
    });
    // The search window is reached through a replaceable function; when none is set, the button
    // does nothing. This window stays enabled while the search is used.
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        if (const auto& find = OtherWindows(rs_).FindStudent) find(rs_);
    });
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 652, 683, "Mailing and Other Labels"); });
    connect(btnEsc, &QPushButton::clicked, this, &frmLabels::btnEsc_Click);
}

// The state must be reset before optType[1] is checked. That check runs the handler which writes
// Stock, and a later reset would discard the value while the button still showed as chosen.
void frmLabels::load() {
    LabelsData(rs_) = LabelsState{};
    setWindowTitle(Q("Print Labels for " + rs_.ActiveYear + rs_.LocationSuffix));
    optType[1]->setChecked(true);
    optSort[0]->setChecked(true);
    PlaceCentred(*this);
    show();
}

// Sets the sorts and codes for a mailing option in layers: first everything is opened up with the
// alphabetical sort, then the blocks below take away what option k does not allow. Later blocks
// undo parts of earlier ones, so their order matters.
void frmLabels::mailingChosen(int k) {
    Only(optMailing[static_cast<std::size_t>(k)],
         {optMailing[0], optMailing[1], optMailing[2], optMailing[3], optMailing[4], optMailing[5]});
    // One Student labels still waiting in memory stop the setup for these two options: the user is
    // told, and the sorts, codes and class options are left as they were.
    if ((k == NonFamilyStudents || k == Families) && !LabelsData(rs_).Memory.empty()) {
        rs_.ui().beep();
        rs_.ui().message("You must first print the One Student labels which are in memory.", MsgButtons::OK,
                         MsgIcon::Error, "One Student Labels");
        return;
    }
    for (QRadioButton* b : optClass) b->setChecked(false);
    for (QRadioButton* b : optSort) b->setEnabled(true);
    // This may run the alphabetical handler, which unchecks the postal sort and enables Codes. The
    // restrictions therefore come after it.
    optSort[0]->setChecked(true);
    chkCodes->setEnabled(true);
    if (k == Families || k == OneStudent || k == OneClassEach || k == NumberRange) {
        chkCodes->setChecked(false);
        chkCodes->setEnabled(false);
        txtCodes->clear();
        txtCodes->setEnabled(false);
    }
    if (k == NonFamilyStudents) txtCodes->setEnabled(true);
    // Counts on the option constants rising in the order of the buttons: it covers One Student and
    // the options after it, for which both sorts are cleared.
    if (k >= OneStudent) {
        for (QRadioButton* b : optSort) {
            b->setChecked(false);
            b->setEnabled(false);
        }
    }
    // The two ranges get the alphabetical sort back, while the postal one stays disabled. For
    // RecordRange, sort 0 is thus checked above, cleared by the previous block and checked again
    // here. That check enables Codes, so switching Codes off comes last.
    if (k == NumberRange || k == RecordRange) {
        optSort[0]->setEnabled(true);
        optSort[0]->setChecked(true);
        chkCodes->setChecked(false);
        chkCodes->setEnabled(false);
    }
}

// A class option allows the alphabetical sort alone, without codes. If the postal sort was on,
// checking optSort[0] clears it through the handler; the same handler enables Codes, which is why
// Codes is disabled at the end.
void frmLabels::classChosen(int k) {
    Only(optClass[static_cast<std::size_t>(k)], {optClass[0], optClass[1], optClass[2], optClass[3]});
    optMailing[0]->setStyleSheet("color: navy;");
    for (int m : {0, 1, 2, 3}) optMailing[static_cast<std::size_t>(m)]->setChecked(false);
    optSort[0]->setEnabled(true);
    optSort[0]->setChecked(true);
    optSort[1]->setEnabled(false);
    chkCodes->setChecked(false);
    chkCodes->setEnabled(false);
}

// Reads the widgets as they stand. If no button of a group is checked, that field keeps the
// default LabelChoice gives it.
LabelChoice frmLabels::choice() const {
    LabelChoice c;
    for (int k = 0; k < 6; ++k)
        if (optMailing[static_cast<std::size_t>(k)]->isChecked()) c.mailing = k;
    for (int k = 0; k < 4; ++k)
        if (optClass[static_cast<std::size_t>(k)]->isChecked()) c.classOption = k;
    c.byPostalCode = optSort[1]->isChecked();
    c.codes = chkCodes->isChecked();
    c.codeText = RTrim(S(txtCodes->text()));
    return c;
}

// RunLabelJob answers with a hint when it needs a range of students. The hint is shown in the
// range frame, and the job goes on from that frame's own Ok button.
void frmLabels::cmdOk_Click() {
    const std::string hint = RunLabelJob(rs_, choice());
    if (hint.empty()) return;
    Label3->setText(Q(hint));
    frameWhatStudents->show();
    frameWhatStudents->raise();
    txtFromStudent->setFocus();
}

// The kind of range is read now, not when the frame was opened. ClearBoxes empties both boxes for
// another try, Printed and Stopped put the frame away, and other outcomes leave it open with the
// entries kept.
void frmLabels::cmdOkWhatStudents_Click() {
    const bool byRecord = optMailing[RecordRange]->isChecked();
    const RangeOutcome r = PrintRange(rs_, byRecord, S(txtFromStudent->text()), S(txtToStudent->text()));
    if (r == RangeOutcome::ClearBoxes) {
        txtFromStudent->clear();
        txtToStudent->clear();
        txtFromStudent->setFocus();
    } else if (r == RangeOutcome::Printed || r == RangeOutcome::Stopped) {
        frameWhatStudents->hide();
    }
}

// Serves both the Fonts button and a click on Label2. The job number and the suggestion go into
// the run state as well as into the PrintJobFont, so the two places have to agree.
void frmLabels::fonts() {
    rs_.PrintJobId = 20;
    rs_.SuggestedFont = "Courier  or  Courier New";
    rs_.SuggestedFontSize = 10;
    if (ConfirmPrintFont(rs_, PrintJobFont{20, rs_.SuggestedFont, rs_.SuggestedFontSize}) != AnsCancel)
        Label2->setText("Font Selected!");
}

// PrintPendingOnLeaving can hold the user here by returning true, in which case nothing has been
// reset and the window stays open.
void frmLabels::btnEsc_Click() {
    if (closing_) return;
    if (PrintPendingOnLeaving(rs_)) return;
    leave();
}

// closing_ is set before close() because close() calls closeEvent, which would otherwise start the
// leaving again. The main window is enabled while this one is still open, so there is a window to
// go back to.
void frmLabels::leave() {
    closing_ = true;
    LabelsData(rs_) = LabelsState{};
    rs_.CallerKind = "M";
    rs_.Windows.reEnable("frmMainMenu");
    close();
}

// Closing from the title bar takes the same route as Esc. If that did not end in leave, closing_
// is still false and the event is refused.
void frmLabels::closeEvent(QCloseEvent* e) {
    if (!closing_) btnEsc_Click();
    if (!closing_) {
        e->ignore();
        return;
    }
    e->accept();
}

void frmLabels::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { btnEsc_Click(); })) QWidget::keyPressEvent(e);
}

bool frmLabels::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label2 && e->type() == QEvent::MouseButtonRelease) {
        fonts();
        return true;
    }
    // Releasing the right button opens help for the two range options; other buttons pass on, so a
    // left click still selects.
    if ((watched == optMailing[4] || watched == optMailing[5]) && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        if (watched == optMailing[4]) ShowHelpTopic(rs_, 2014, 2034, "Mailing Labels - From . . . [SN] To . . . [SN]");
        else ShowHelpTopic(rs_, 2035, 2054, "Mailing Labels - From . . . [RN] To . . . [RN]");
        return true;
    }
    // Covers the code box and the two range boxes, which differ in colours. Focus events are
    // passed on after recolouring, because the line edit needs them itself.
    if (auto* t = qobject_cast<QLineEdit*>(watched)) {
        const bool codes = t == txtCodes;
        if (e->type() == QEvent::FocusIn) {
            t->setStyleSheet(codes ? "QLineEdit { background: rgb(128,0,0); color: rgb(255,255,255); }"
                                   : "QLineEdit { background: rgb(255,255,192); color: rgb(128,0,0); }");
        } else if (e->type() == QEvent::FocusOut) {
            t->setStyleSheet(codes ? "QLineEdit { background: rgb(255,255,255); color: rgb(0,64,0); }"
                                   : "QLineEdit { background: rgb(255,255,255); color: rgb(0,0,255); }");
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter moves on to the next control, as Tab does, and is swallowed here so that the
            // box does not handle it too.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

// A second request while the window is open is ignored. The window belongs to Qt and is deleted
// after it closes, which also frees its place in the registry.
void OpenLabelsWindow(RunState& rs) {
    if (rs.Windows.has("frmLabels")) return;
    auto* w = new frmLabels(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->load();
}

}  // namespace quill
