/*
 * Puts the statement options on the AR window and carries a menu choice through to a printed or
 * e-mailed run. A menu command calls start with a mode, the window's run answers through its
 * statementJob callback, and that leads either to the option boxes or directly to an e-mail job.
 * Ok gathers the boxes into setup_; a one-account mode runs at once, while the others wait for the
 * Print button. The mode, classes, range and code stay in setup_ between these steps, so they must
 * be set before the step that reads them. A run that has come to its end goes through endRun,
 * which puts the controls back.
 */
#include "statements/windows/ARStatements.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>

#include "statements/EMailStatementHistory.h"
#include "statements/EMailStatementOne.h"
#include "statements/EMailStatementRuns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include "core/HelpTopics.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "statements/ARWindow.h"
#include "statements/StatementConfiguration.h"
#include "statements/StatementSelections.h"
#include "statements/StatementState.h"
#include "statements/windows/frmConfiguration.h"

namespace quill {

namespace {

// Enter in the message box accepts the message.
class EnterFilter : public QObject {
public:
    explicit EnterFilter(std::function<void()> f, QObject* parent) : QObject(parent), f_(std::move(f)) {}
    // Returning true keeps Enter from reaching the box itself; other keys and events go on as
    // usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                f_();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

constexpr const char* FontSelected = "Statement Font Selected";

}  // namespace

// The window is this object's parent and deletes it. The run keeps a callback that captures this
// object, so statementJob must not be called once the window is gone.
ARStatements::ARStatements(RunState& rs, QMainWindow* window, QWidget* client, ARWindowRun& run,
                           std::function<void()> push)
    : QObject(window), rs_(rs), window_(window), run_(run), push_(std::move(push)) {
    if (Statements(rs).StatementDate.empty())
        Statements(rs).StatementDate = FormatDate(rs.pf.clock.now().dateOnly(), rs.DateFormat);

    // The statements' controls, on the AR window's client area over its account list.
    using K = ControlKind;
    // The first text of a row is the name that c.get looks up below, and the last one names the
    // frame a control sits in, so a renamed control must be changed in both places. The frames
    // stand before the controls they hold.
    static const ControlRow rows[] = {
        {K::Frame, "Frame1", 4050, 1000, 5300, 3500, "      << Statements for >>    "},
        {K::CheckBox, "chkBox(0)", 150, 300, 4000, 300, "NonFamily &Student Accounts", "", 0, 0, "Frame1"},
        {K::CheckBox, "chkBox(1)", 150, 630, 4000, 300, "&Family Accounts", "", 0, 0, "Frame1"},
        {K::CheckBox, "chkBox(2)", 150, 960, 4000, 300, "All Accounts in A Specific Class", "", 0, 0, "Frame1"},
        {K::CheckBox, "chkBox(3)", 150, 1290, 4000, 300, "Accounts with a &Balance Due", "", 0, 0, "Frame1"},
        {K::CheckBox, "chkBox(4)", 150, 1620, 4000, 300, "Accounts with a &Credit Balance", "", 0, 0, "Frame1"},
        {K::CheckBox, "chkBox(5)", 150, 1950, 4000, 300, "Include A &Late Fee", "", 0, 0, "Frame1"},
        {K::CheckBox, "chkBox(6)", 150, 2280, 4000, 300, "Include A &Message", "", 0, 0, "Frame1"},
        {K::Label, "lblLateFee", 150, 2650, 2500, 300, "", "", 0, 0, "Frame1"},
        {K::Label, "Label1", 2700, 2650, 2500, 300, "", "", 0, 0, "Frame1"},
        {K::Button, "cmdOk2", 150, 3000, 1000, 400, "O&k", "", 0, 0, "Frame1"},
        {K::Button, "cmdHelp2", 1300, 3000, 1000, 400, "&Help", "", 0, 0, "Frame1"},
        {K::Button, "cmdPrintAll", 4050, 4600, 1400, 450, "&Print"},
        {K::Combo, "cboMessage", 300, 600, 9000, 330},
        {K::Label, "lblReturnAddress", 5600, 4650, 2800, 300},
        {K::Label, "lblStatementDate", 300, 120, 4000, 300},
        {K::Frame, "frameWhatStudents", 4050, 450, 5300, 1900, "<  Students >"},
        {K::Label, "lblFromStudent", 150, 300, 700, 330, "From:", "", 0, 0, "frameWhatStudents"},
        {K::TextBox, "txtFromStudent", 900, 300, 1200, 330, "", "", 0, 0, "frameWhatStudents"},
        {K::Label, "lblToStudent", 2300, 300, 500, 330, "To:", "", 0, 0, "frameWhatStudents"},
        {K::TextBox, "txtToStudent", 2800, 300, 1200, 330, "", "", 0, 0, "frameWhatStudents"},
        {K::Label, "", 150, 750, 5000, 300, "Enter above two non-family student numbers in an alphabetical sequence.", "", 0, 0,
         "frameWhatStudents"},
        {K::Button, "cmdOkWhatStudents", 150, 1200, 1000, 400, "O&k", "", 0, 0, "frameWhatStudents"},
        {K::Button, "cmdCancelWhatStudents", 1300, 1200, 1000, 400, "&Cancel", "", 0, 0, "frameWhatStudents"},
        {K::List, "lstHistory", 120, 120, 2750, 2000},
    };
    const BuiltControls c = BuildControls(*client, rows);

    Frame1 = c.get<QGroupBox>("Frame1");
    for (int i = 0; i < 7; ++i) {
        auto* box = c.get<QCheckBox>(IndexedName("chkBox", i));
        // The clicked signal comes from the user's clicks and not from setChecked, so the boxes
        // can be set in code without running chkBox_Click again.
        connect(box, &QCheckBox::clicked, this, [this, i] { chkBox_Click(i); });
        chkBox[static_cast<std::size_t>(i)] = box;
    }
    lblLateFee = c.get<QLabel>("lblLateFee");
    Label1 = c.get<QLabel>("Label1");
    ShowAccessKeys(*Label1, "(Remember to select a font && size.)");
    FitText(*Label1);
    // A QLabel has no clicked signal, so eventFilter watches this label for the mouse release that
    // opens the font choice.
    Label1->installEventFilter(this);
    cmdOk2 = c.get<QPushButton>("cmdOk2");
    connect(cmdOk2, &QPushButton::clicked, this, &ARStatements::cmdOk2_Click);
    cmdHelp2 = c.get<QPushButton>("cmdHelp2");
    connect(cmdHelp2, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 151, 167, "Statements for Check Boxes . . .", 2580, 1400); });
    Frame1->hide();

    cmdPrintAll = c.get<QPushButton>("cmdPrintAll");
    connect(cmdPrintAll, &QPushButton::clicked, this, &ARStatements::cmdPrintAll_Click);
    cmdPrintAll->hide();

    cboMessage = c.get<QComboBox>("cboMessage");
    cboMessage->setEditable(true);
    cboMessage->installEventFilter(new EnterFilter([this] { cboMessage_Enter(); }, this));
    cboMessage->hide();

    lblReturnAddress = c.get<QLabel>("lblReturnAddress");
    lblStatementDate = c.get<QLabel>("lblStatementDate");
    lblStatementDate->hide();

    frameWhatStudents = c.get<QGroupBox>("frameWhatStudents");
    txtFromStudent = c.get<QLineEdit>("txtFromStudent");
    txtToStudent = c.get<QLineEdit>("txtToStudent");
    connect(c.get<QPushButton>("cmdOkWhatStudents"), &QPushButton::clicked, this, &ARStatements::cmdOkWhatStudents_Click);
    connect(c.get<QPushButton>("cmdCancelWhatStudents"), &QPushButton::clicked, frameWhatStudents, &QWidget::hide);
    frameWhatStudents->hide();

    lstHistory = c.get<QListWidget>("lstHistory");
    lstHistory->hide();
    // The modes are told apart by letter case: "eM" prepares the e-mail run and "EM" mails one
    // class. Both skip the option boxes; every other mode opens them.
    run_.statementJob = [this](const std::string& mode, const std::vector<int>& classes) {
        if (mode == "eM" || mode == "EM") emailJob(mode, classes);
        else showOptions(mode, classes);
    };

    mnuEditTheList = window_->menuBar()->addAction("    <Edit This List>    ");
    mnuEditTheList->setObjectName("mnuEditTheList");
    mnuEditTheList->setVisible(false);
    connect(mnuEditTheList, &QAction::triggered, this, &ARStatements::editTheList);
    connect(lstHistory, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstHistory_Click(lstHistory->row(item)); });
}

void ARStatements::emailOneFamily() { start("EF"); }
void ARStatements::emailOneStudent() { start("ES"); }
void ARStatements::emailClass() { start("EM"); }
void ARStatements::byEMailMenu() { RunDialogue(WarnWhenMailNotConfigured(rs_), rs_); }

// The fee and the switch go in as local copies and are read back after the dialogue. With the
// switch off, the caption is cleared along with the tick, because currentJob takes the caption as
// the sign that a fee applies.
void ARStatements::emailStep1() {
    bool lateFeeOn = chkBox[5]->isChecked();
    Money fee = lateFee_;
    RunDialogue(CreateEMailSubjectAndMessage(rs_, fee, lateFeeOn), rs_);
    lateFee_ = fee;
    if (!lateFeeOn) {
        chkBox[5]->setChecked(false);
        lblLateFee->clear();
    } else if (lateFee_ != Money{}) {
        lblLateFee->setText(qs(LateFeeCaption(lateFee_)));
    }
}

void ARStatements::emailStep2() {
    if (!RunDialogue(BeginEMailPreparation(rs_), rs_)) return;
    start("eM");
}

// Without a list of names the view stays as it is. Otherwise the list takes the place of the
// frame, and the menu entry that leads to editTheList appears.
void ARStatements::emailStep3() {
    auto names = RunDialogue(ReadyListNames(rs_), rs_);
    if (!names) return;
    ARView& v = run_.view();
    v.frameVisible = false;
    v.lst1 = std::move(*names);
    v.lst1Visible = true;
    push_();
    mnuEditTheList->setVisible(true);
}

// The menu entry and the list are taken away and the view pushed before the dialogue starts, so
// the old names are not on show while the list is being edited.
void ARStatements::editTheList() {
    mnuEditTheList->setVisible(false);
    run_.view().lst1.clear();
    run_.view().lst1Visible = false;
    push_();
    RunDialogue(EditReadyList(rs_), rs_);
}

void ARStatements::emailStep4() {
    run_.view().frameVisible = false;
    push_();
    RunDialogue(SendEMailStatements(rs_, false), rs_);
}

// E-mail runs don't read the balance boxes: balances due and credit balances are both on. The late
// fee follows the tick of box 5 here, unlike in currentJob, and the message lines are left empty.
StatementJob ARStatements::emailJob() const {
    StatementJob job;
    const ARState& a = ARJobs(rs_);
    job.Ticked = a.Ticked;
    job.CategoryShortNames = a.CategoryShortNames;
    job.CategoryKinds = a.CategoryKinds;
    job.BalanceDue = job.CreditBalance = true;
    job.LateFeeAmount = chkBox[5]->isChecked() ? lateFee_ : Money{};
    return job;
}

void ARStatements::emailJob(const std::string& mode, const std::vector<int>& classes) {
    run_.view().frameVisible = false;
    push_();
    if (mode == "eM") {
        RunDialogue(EMailPreparationRoutine(rs_, emailJob()), rs_);
    } else {
        bool lateFeeOn = true;
        // One class is mailed, the first of those chosen, or 0 when none was. lateFeeOn starts as
        // true whatever the box says, and coming back false it unticks the box.
        RunDialogue(EMailAClass(rs_, emailJob(), classes.empty() ? 0 : classes.front(), lateFeeOn), rs_);
        if (!lateFeeOn) chkBox[5]->setChecked(false);
    }
    push_();
}

void ARStatements::emailMaintenance() {
    run_.view().frameVisible = false;
    push_();
    // Emptied first, so that opening the list a second time doesn't show its entries twice.
    lstHistory->clear();
    for (const auto& line : EMailHistoryList(rs_)) lstHistory->addItem(qs(line));
    lstHistory->show();
    lstHistory->raise();
}

// The entry is handed on by its text, not by its row number. The list closes when the dialogue
// answers true and otherwise stays open for another choice.
void ARStatements::lstHistory_Click(int row) {
    if (row < 0 || row >= lstHistory->count()) return;
    if (RunDialogue(DeleteHistoryEntry(rs_, cp(lstHistory->item(row)->text())), rs_)) lstHistory->hide();
}

void ARStatements::setStatementDateCaption(const std::string& text) {
    lblStatementDate->setText(qs(text));
    lblStatementDate->show();
}

// Opening the menu drops a range accepted earlier; otherwise the next "AS" run would still be
// limited to it. The font choice and the stored message are kept.
void ARStatements::openMenu() {
    OpenStatementsMenu(rs_);
    lblReturnAddress->setText(Statements(rs_).ReturnAddressOn ? "Return Address is ON." : "Return Address is OFF.");
    Frame1->hide();
    cmdPrintAll->hide();
    cmdPrintAll->setText("&Print");
    frameWhatStudents->hide();
    setup_.RangeActive = false;
    setup_.RangeFrom.clear();
    setup_.RangeTo.clear();
    Label1->show();
    setStatementDateCaption(StatementDateCaption(rs_));
}

// The option boxes are not opened from here but by the statementJob callback, when the run calls
// it with the mode and the chosen classes. The push afterwards shows what the run changed in its
// view.
void ARStatements::start(const std::string& mode) {
    run_.startStatementJob(mode);
    push_();
}

void ARStatements::all() { start("AS"); }
void ARStatements::classPrint() { start("CL"); }
void ARStatements::oneFamily() { start("OF"); }
void ARStatements::oneStudent() { start("OS"); }

void ARStatements::youSelect() {
    if (RunDialogue(YouSelectAllowed(rs_), rs_)) start("YS");
}

void ARStatements::fromTo() {
    frameWhatStudents->show();
    frameWhatStudents->raise();
    txtFromStudent->setFocus();
}

// from and to reach setup_ in the Accepted case alone. After a family student the frame stays open
// with its text, so that one number can be corrected without typing both again.
void ARStatements::cmdOkWhatStudents_Click() {
    std::string from, to;
    const RangeOutcome outcome =
        RunDialogue(AcceptStudentRange(rs_, cp(txtFromStudent->text()), cp(txtToStudent->text()), from, to), rs_);
    switch (outcome) {
        case RangeOutcome::Refused:
            txtFromStudent->clear();
            txtToStudent->clear();
            txtFromStudent->setFocus();
            setup_.RangeActive = false;
            break;
        case RangeOutcome::FamilyStudent:
            break;
        case RangeOutcome::Declined:
            frameWhatStudents->hide();
            setup_.RangeActive = false;
            break;
        case RangeOutcome::Accepted:
            frameWhatStudents->hide();
            // Set before start, because showOptions reads it to untick and lock the family box.
            setup_.RangeActive = true;
            setup_.RangeFrom = from;
            setup_.RangeTo = to;
            start("AS");
            break;
    }
}

void ARStatements::byCode() {
    setup_.SelectedCode = RunDialogue(AskStatementCode(), rs_);
    // An empty code closes the window, and the return keeps start from opening a job on it.
    if (setup_.SelectedCode.empty()) {
        window_->close();
        return;
    }
    start("BC");
}

// The stored copies, orientation and paper bin are given to the printer before the user is asked
// to confirm them; a stored copy count of 0 leaves the printer's own count. Cancelling either
// question returns before fontChosen_ is set, so showOptions asks again the next time if no font
// was chosen before.
void ARStatements::selectFont() {
    rs_.PrintJobId = 9;
    if (rs_.settingNumber(Setting::CopiesOrientationOff) == 0) {
        Printer& p = rs_.pf.printer;
        if (rs_.PrinterCopies > 0) p.setCopies(rs_.PrinterCopies);
        p.setOrientation(rs_.PrinterOrientation);
        p.setPaperBin(rs_.PrinterPaperBin);
        if (ConfirmCopiesOrientation(rs_) == AnsCancel) {
            rs_.ui().beep();
            return;
        }
    }
    if (ConfirmPrintFont(rs_, PrintJobFont{9, "Courier New  or  Courier", 12}) == AnsCancel) return;
    fontChosen_ = true;
    Label1->setText(FontSelected);
}

void ARStatements::configuration() {
    // A disabled window takes no clicks or keys, so no statement job can be started from it while
    // it is in this state.
    window_->setEnabled(false);
    frmConfiguration::open(rs_);
}

void ARStatements::messageMaintenance() { RunDialogue(ResetStatementMessages(rs_), rs_); }

// Every box is enabled first, and the mode then ticks and locks what it needs, so no lock survives
// from an earlier mode. "AS" has no branch of its own: apart from box 2, and box 1 when a range is
// on, its boxes keep the ticks they had.
void ARStatements::showOptions(const std::string& mode, const std::vector<int>& classes) {
    setup_.ARMode = mode;
    setup_.SelectedClasses = classes;
    Frame1->show();
    Frame1->raise();
    cmdOk2->show();
    cmdOk2->setEnabled(true);
    cmdHelp2->setEnabled(true);
    for (auto* b : chkBox) {
        b->show();
        b->setEnabled(true);
    }
    // Arguments are the box number, whether it is ticked, and whether the user may change it:
    // set(3, true, false) is ticked and locked.
    auto set = [this](int i, bool ticked, bool enabled) {
        chkBox[static_cast<std::size_t>(i)]->setChecked(ticked);
        chkBox[static_cast<std::size_t>(i)]->setEnabled(enabled);
    };
    if (mode == "CL") {
        set(0, false, false);
        set(1, false, false);
        set(2, true, true);
        set(3, true, false);
        set(4, false, true);
    } else {
        if (mode == "OS" || mode == "ES") {
            set(0, true, false), set(1, false, false), set(3, true, false), set(4, true, false);
        } else if (mode == "OF" || mode == "EF") {
            set(0, false, false), set(1, true, false), set(3, true, false), set(4, true, false);
        } else if (mode == "BC") {
            set(0, true, true), set(1, false, false);
        } else if (mode == "YS") {
            set(0, true, false), set(1, true, false), set(3, true, false), set(4, true, false);
        }
        // Must follow the mode's own settings, which could otherwise tick the family box again. A
        // range is made of non-family students.
        if (setup_.RangeActive) set(1, false, false);
        set(2, false, false);
    }
    // An e-mailed statement of one account is not printed: no font, and the button sends.
    const bool emailed = mode == "ES" || mode == "EF";
    cmdPrintAll->setText(emailed ? "&Send" : "&Print");
    // Ok itself runs the one-account modes, so their Print button is shown but can't be pressed.
    cmdPrintAll->setEnabled(mode != "OS" && mode != "OF" && !emailed);
    Label1->setVisible(!emailed);
    if (!fontChosen_ && !emailed) selectFont();
}

// Box 3 can't be left off: unticking it ticks it again with a beep. This comes before the state of
// the clicked box is read, so a click on box 3 is seen as on. Box 2 and the pair 0 and 1 exclude
// each other, the latest tick winning.
void ARStatements::chkBox_Click(int box) {
    auto b = [this](int i) { return chkBox[static_cast<std::size_t>(i)]; };
    if (!b(3)->isChecked()) {
        b(3)->setChecked(true);
        rs_.ui().beep();
    }
    const bool on = b(box)->isChecked();
    if ((box == 0 || box == 1) && on) b(2)->setChecked(false);
    if (box == 2 && on) {
        b(0)->setChecked(false);
        b(1)->setChecked(false);
    }
    // The caption doubles as the fee's switch: once it is empty, currentJob bills no fee and the
    // next Ok with box 5 ticked asks for the amount again.
    if (box == 5 && !on) lblLateFee->clear();
    if (box == 6) {
        if (on) {
            fillMessages();
            cboMessage->show();
            cboMessage->raise();
            cboMessage->setFocus();
        } else {
            cboMessage->hide();
        }
    }
}

void ARStatements::fillMessages() {
    messages_ = GetStatementMessages(rs_);
    cboMessage->clear();
    for (const auto& m : messages_) cboMessage->addItem(qs(m));
    // Comes last because adding the first item to an empty combo box selects it and puts its text
    // in the edit field; the prompt then replaces that text.
    cboMessage->setEditText(StatementMessagePrompt);
}

// An emptied message leaves the box open for another try. A cancelled one unticks box 6 and
// restores the list and its prompt; in the remaining case the box just closes.
void ARStatements::cboMessage_Enter() {
    const auto r =
        RunDialogue(AcceptStatementMessage(rs_, cp(cboMessage->currentText()), messages_, message_), rs_);
    if (r.Outcome == MessageOutcome::Emptied) return;
    cboMessage->hide();
    if (r.Outcome == MessageOutcome::Cancelled) {
        chkBox[6]->setChecked(false);
        fillMessages();
    }
}

StatementJob ARStatements::currentJob() const {
    StatementJob job;
    const ARState& a = ARJobs(rs_);
    job.Ticked = a.Ticked;
    job.CategoryShortNames = a.CategoryShortNames;
    job.CategoryKinds = a.CategoryKinds;
    job.BalanceDue = chkBox[3]->isChecked();
    job.CreditBalance = chkBox[4]->isChecked();
    // Decided by the caption and not by the tick, since lateFee_ may still hold an amount from an
    // earlier run. An empty caption gives a fee of zero whatever lateFee_ says.
    job.LateFeeAmount = lblLateFee->text().isEmpty() ? Money{} : lateFee_;
    job.MessageLine1 = message_.Line1;
    job.MessageLine2 = message_.Line2;
    return job;
}

void ARStatements::cmdOk2_Click() {
    // A message box still open means that Enter was never pressed in it. After the warning the
    // message is given up and Ok carries on without it.
    if (cboMessage->isVisible()) {
        RunDialogue(WarnMessageNotEntered(), rs_);
        fillMessages();
        cboMessage->hide();
        chkBox[6]->setChecked(false);
    }
    // A fee already shown in the caption is not asked for again. Without an answer Ok stops here
    // with box 5 unticked, and has to be pressed once more to go on without a fee. A given amount
    // must be in the caption before currentJob runs below.
    if (chkBox[5]->isChecked() && lblLateFee->text().isEmpty()) {
        const auto fee = RunDialogue(AskLateFee(), rs_);
        if (!fee) {
            chkBox[5]->setChecked(false);
            return;
        }
        lateFee_ = *fee;
        lblLateFee->setText(qs(LateFeeCaption(*fee)));
        chkBox[5]->setEnabled(false);
    }
    // At least one kind of account and one kind of balance must be ticked; otherwise the help
    // topic opens and nothing starts.
    const bool accounts = chkBox[0]->isChecked() || chkBox[1]->isChecked() || chkBox[2]->isChecked();
    const bool balances = chkBox[3]->isChecked() || chkBox[4]->isChecked();
    if (!accounts || !balances) {
        rs_.ui().beep();
        ShowHelpTopic(rs_, 151, 167, "Statements for Check Boxes . . .", 2580, 1400);
        return;
    }
    cmdHelp2->setEnabled(false);
    cmdOk2->setEnabled(false);
    cmdPrintAll->show();
    const std::string& mode = setup_.ARMode;
    setup_.Job = currentJob();
    if (mode == "ES" || mode == "EF") {
        // The callback captures its own copy of the job, so later changes to setup_ don't reach
        // the statement being sent.
        const StatementJob job = setup_.Job;
        StatementBiller send = [this, job](StatementBooks& b, const StatementAccount& a) {
            return SendTheOneStudentFamilyEMail(rs_, b, job, a);
        };
        const OneAccountEnd end = RunDialogue(mode == "ES" ? StatementForOneStudent(rs_, setup_.Job, send, true)
                                                           : StatementForOneFamily(rs_, setup_.Job, send, true),
                                              rs_);
        if (end == OneAccountEnd::EndRun) endRun();
    } else if (mode == "OS") {
        RunDialogue(StatementForOneStudent(rs_, setup_.Job), rs_);
        endRun();
    } else if (mode == "OF") {
        RunDialogue(StatementForOneFamily(rs_, setup_.Job), rs_);
        endRun();
    } else {
        // Nothing is printed yet: this branch gets the run ready and hands over to the Print
        // button. When the dialogue answers true, the late fee and message boxes are locked until
        // the run is over.
        cmdPrintAll->setFocus();
        if (RunDialogue(ShowReadyToPrint(rs_, setup_), rs_)) {
            chkBox[5]->setEnabled(false);
            chkBox[6]->setEnabled(false);
        }
    }
}

// The job is read from the boxes again because some of them can still be changed after Ok: with
// credit balances unticked in between, the run starts without them.
void ARStatements::cmdPrintAll_Click() {
    setup_.Job = currentJob();
    setup_.Students = chkBox[0]->isChecked();
    setup_.Families = chkBox[1]->isChecked();
    setup_.ByClass = chkBox[2]->isChecked();
    RunDialogue(RunStatements(rs_, setup_), rs_);
    endRun();
}

// Undoes the locks set by showOptions and cmdOk2_Click, so that the next job starts with usable
// controls. The view is pushed and the busy window closed before the run total appears, which
// keeps that dialogue for the end; e-mailed one-account statements don't show it.
void ARStatements::endRun() {
    Frame1->hide();
    cmdPrintAll->hide();
    cboMessage->hide();
    for (auto* b : chkBox) {
        b->setEnabled(true);
        b->hide();
    }
    cmdOk2->setEnabled(true);
    cmdHelp2->setEnabled(true);
    cmdPrintAll->setEnabled(true);
    run_.view().frameVisible = true;
    run_.view().frameEnabled = false;
    push_();
    rs_.ui().setBusy(false);
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    if (setup_.ARMode != "ES" && setup_.ARMode != "EF") RunDialogue(ShowRunTotal(rs_), rs_);
}

bool ARStatements::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
        selectFont();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

// Each call closes one layer, the range frame before the options. False says that neither was
// open, so the key has not been used here.
bool ARStatements::escape() {
    if (frameWhatStudents->isVisible()) {
        frameWhatStudents->hide();
        return true;
    }
    if (Frame1->isVisible()) {
        Frame1->hide();
        cmdPrintAll->hide();
        cboMessage->hide();
        return true;
    }
    return false;
}

}  // namespace quill
