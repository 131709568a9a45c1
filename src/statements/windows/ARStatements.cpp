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

ARStatements::ARStatements(RunState& rs, QMainWindow* window, QWidget* client, ARWindowRun& run,
                           std::function<void()> push)
    : QObject(window), rs_(rs), window_(window), run_(run), push_(std::move(push)) {
    if (Statements(rs).StatementDate.empty())
        Statements(rs).StatementDate = FormatDate(rs.pf.clock.now().dateOnly(), rs.DateFormat);

    Frame1 = new QGroupBox("      << Statements for >>    ", client);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(Px(4050), Px(1000), Px(5300), Px(3500));
    const char* captions[] = {"NonFamily &Student Accounts",     "&Family Accounts",
                              "All Accounts in A Specific Class", "Accounts with a &Balance Due",
                              "Accounts with a &Credit Balance",  "Include A &Late Fee",
                              "Include A &Message"};
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(captions[i], Frame1);
        box->setObjectName(QString("chkBox(%1)").arg(i));
        box->setGeometry(Px(150), Px(300 + i * 330), Px(4000), Px(300));
        connect(box, &QCheckBox::clicked, this, [this, i] { chkBox_Click(i); });
        chkBox[static_cast<std::size_t>(i)] = box;
    }
    lblLateFee = new QLabel(Frame1);
    lblLateFee->setObjectName("lblLateFee");
    lblLateFee->setGeometry(Px(150), Px(2650), Px(2500), Px(300));
    Label1 = new QLabel("(Remember to select a font && size.)", Frame1);
    ShowAccessKeys(*Label1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(Px(2700), Px(2650), Px(2500), Px(300));
    FitText(*Label1);
    Label1->installEventFilter(this);
    cmdOk2 = new QPushButton("O&k", Frame1);
    cmdOk2->setObjectName("cmdOk2");
    cmdOk2->setGeometry(Px(150), Px(3000), Px(1000), Px(400));
    connect(cmdOk2, &QPushButton::clicked, this, &ARStatements::cmdOk2_Click);
    cmdHelp2 = new QPushButton("&Help", Frame1);
    cmdHelp2->setObjectName("cmdHelp2");
    cmdHelp2->setGeometry(Px(1300), Px(3000), Px(1000), Px(400));
    connect(cmdHelp2, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 151, 167, "Statements for Check Boxes . . .", 2580, 1400); });
    Frame1->hide();

    cmdPrintAll = new QPushButton("&Print", client);
    cmdPrintAll->setObjectName("cmdPrintAll");
    cmdPrintAll->setGeometry(Px(4050), Px(4600), Px(1400), Px(450));
    connect(cmdPrintAll, &QPushButton::clicked, this, &ARStatements::cmdPrintAll_Click);
    cmdPrintAll->hide();

    cboMessage = new QComboBox(client);
    cboMessage->setObjectName("cboMessage");
    cboMessage->setEditable(true);
    cboMessage->setGeometry(Px(300), Px(600), Px(9000), Px(330));
    cboMessage->installEventFilter(new EnterFilter([this] { cboMessage_Enter(); }, this));
    cboMessage->hide();

    lblReturnAddress = new QLabel(client);
    lblReturnAddress->setObjectName("lblReturnAddress");
    lblReturnAddress->setGeometry(Px(5600), Px(4650), Px(2800), Px(300));
    lblStatementDate = new QLabel(client);
    lblStatementDate->setObjectName("lblStatementDate");
    lblStatementDate->setGeometry(Px(300), Px(120), Px(4000), Px(300));
    lblStatementDate->hide();

    frameWhatStudents = new QGroupBox("<  Students >", client);
    frameWhatStudents->setObjectName("frameWhatStudents");
    frameWhatStudents->setGeometry(Px(4050), Px(450), Px(5300), Px(1900));
    new QLabel("From:", frameWhatStudents);
    txtFromStudent = new QLineEdit(frameWhatStudents);
    txtFromStudent->setObjectName("txtFromStudent");
    txtFromStudent->setGeometry(Px(900), Px(300), Px(1200), Px(330));
    auto* to = new QLabel("To:", frameWhatStudents);
    to->setGeometry(Px(2300), Px(300), Px(500), Px(330));
    txtToStudent = new QLineEdit(frameWhatStudents);
    txtToStudent->setObjectName("txtToStudent");
    txtToStudent->setGeometry(Px(2800), Px(300), Px(1200), Px(330));
    auto* hint = new QLabel("Enter above two non-family student numbers in an alphabetical sequence.", frameWhatStudents);
    hint->setGeometry(Px(150), Px(750), Px(5000), Px(300));
    auto* okWhat = new QPushButton("O&k", frameWhatStudents);
    okWhat->setObjectName("cmdOkWhatStudents");
    okWhat->setGeometry(Px(150), Px(1200), Px(1000), Px(400));
    connect(okWhat, &QPushButton::clicked, this, &ARStatements::cmdOkWhatStudents_Click);
    auto* cancelWhat = new QPushButton("&Cancel", frameWhatStudents);
    cancelWhat->setObjectName("cmdCancelWhatStudents");
    cancelWhat->setGeometry(Px(1300), Px(1200), Px(1000), Px(400));
    connect(cancelWhat, &QPushButton::clicked, frameWhatStudents, &QWidget::hide);
    frameWhatStudents->hide();

    run_.statementJob = [this](const std::string& mode, const std::vector<int>& classes) {
        if (mode == "eM" || mode == "EM") emailJob(mode, classes);
        else showOptions(mode, classes);
    };

    mnuEditTheList = window_->menuBar()->addAction("    <Edit This List>    ");
    mnuEditTheList->setObjectName("mnuEditTheList");
    mnuEditTheList->setVisible(false);
    connect(mnuEditTheList, &QAction::triggered, this, &ARStatements::editTheList);
    lstHistory = new QListWidget(client);
    lstHistory->setObjectName("lstHistory");
    lstHistory->setGeometry(Px(120), Px(120), Px(2750), Px(2000));
    lstHistory->hide();
    connect(lstHistory, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstHistory_Click(lstHistory->row(item)); });
}

void ARStatements::emailOneFamily() { start("EF"); }
void ARStatements::emailOneStudent() { start("ES"); }
void ARStatements::emailClass() { start("EM"); }
void ARStatements::byEMailMenu() { WarnWhenMailNotConfigured(rs_); }

void ARStatements::emailStep1() {
    bool lateFeeOn = chkBox[5]->isChecked();
    Money fee = lateFee_;
    CreateEMailSubjectAndMessage(rs_, fee, lateFeeOn);
    lateFee_ = fee;
    if (!lateFeeOn) {
        chkBox[5]->setChecked(false);
        lblLateFee->clear();
    } else if (lateFee_ != Money{}) {
        lblLateFee->setText(qs(LateFeeCaption(lateFee_)));
    }
}

void ARStatements::emailStep2() {
    if (!BeginEMailPreparation(rs_)) return;
    start("eM");
}

void ARStatements::emailStep3() {
    bool refused = true;
    auto names = ReadyListNames(rs_, &refused);
    if (refused) return;
    ARView& v = run_.view();
    v.frameVisible = false;
    v.lst1 = std::move(names);
    v.lst1Visible = true;
    push_();
    mnuEditTheList->setVisible(true);
}

void ARStatements::editTheList() {
    mnuEditTheList->setVisible(false);
    run_.view().lst1.clear();
    run_.view().lst1Visible = false;
    push_();
    EditReadyList(rs_);
}

void ARStatements::emailStep4() {
    run_.view().frameVisible = false;
    push_();
    SendEMailStatements(rs_, false);
}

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
        EMailPreparationRoutine(rs_, emailJob());
    } else {
        bool lateFeeOn = true;
        EMailAClass(rs_, emailJob(), classes.empty() ? 0 : classes.front(), lateFeeOn);
        if (!lateFeeOn) chkBox[5]->setChecked(false);
    }
    push_();
}

void ARStatements::emailMaintenance() {
    run_.view().frameVisible = false;
    push_();
    lstHistory->clear();
    for (const auto& line : EMailHistoryList(rs_)) lstHistory->addItem(qs(line));
    lstHistory->show();
    lstHistory->raise();
}

void ARStatements::lstHistory_Click(int row) {
    if (row < 0 || row >= lstHistory->count()) return;
    if (DeleteHistoryEntry(rs_, cp(lstHistory->item(row)->text()))) lstHistory->hide();
}

void ARStatements::setStatementDateCaption(const std::string& text) {
    lblStatementDate->setText(qs(text));
    lblStatementDate->show();
}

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

void ARStatements::start(const std::string& mode) {
    run_.startStatementJob(mode);
    push_();
}

void ARStatements::all() { start("AS"); }
void ARStatements::classPrint() { start("CL"); }
void ARStatements::oneFamily() { start("OF"); }
void ARStatements::oneStudent() { start("OS"); }

void ARStatements::youSelect() {
    if (YouSelectAllowed(rs_)) start("YS");
}

void ARStatements::fromTo() {
    frameWhatStudents->show();
    frameWhatStudents->raise();
    txtFromStudent->setFocus();
}

void ARStatements::cmdOkWhatStudents_Click() {
    std::string from, to;
    switch (AcceptStudentRange(rs_, cp(txtFromStudent->text()), cp(txtToStudent->text()), from, to)) {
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
            setup_.RangeActive = true;
            setup_.RangeFrom = from;
            setup_.RangeTo = to;
            start("AS");
            break;
    }
}

void ARStatements::byCode() {
    setup_.SelectedCode = AskStatementCode(rs_);
    if (setup_.SelectedCode.empty()) {
        window_->close();
        return;
    }
    start("BC");
}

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
    window_->setEnabled(false);
    frmConfiguration::open(rs_);
}

void ARStatements::messageMaintenance() { ResetStatementMessages(rs_); }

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
        if (setup_.RangeActive) set(1, false, false);
        set(2, false, false);
    }
    // An e-mailed statement of one account is not printed: no font, and the button sends.
    const bool emailed = mode == "ES" || mode == "EF";
    cmdPrintAll->setText(emailed ? "&Send" : "&Print");
    cmdPrintAll->setEnabled(mode != "OS" && mode != "OF" && !emailed);
    Label1->setVisible(!emailed);
    if (!fontChosen_ && !emailed) selectFont();
}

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
    cboMessage->setEditText(StatementMessagePrompt);
}

void ARStatements::cboMessage_Enter() {
    const auto r = AcceptStatementMessage(rs_, cp(cboMessage->currentText()), messages_, message_);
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
    job.LateFeeAmount = lblLateFee->text().isEmpty() ? Money{} : lateFee_;
    job.MessageLine1 = message_.Line1;
    job.MessageLine2 = message_.Line2;
    return job;
}

void ARStatements::cmdOk2_Click() {
    if (cboMessage->isVisible()) {
        WarnMessageNotEntered(rs_);
        fillMessages();
        cboMessage->hide();
        chkBox[6]->setChecked(false);
    }
    if (chkBox[5]->isChecked() && lblLateFee->text().isEmpty()) {
        auto fee = AskLateFee(rs_);
        if (!fee) {
            chkBox[5]->setChecked(false);
            return;
        }
        lateFee_ = *fee;
        lblLateFee->setText(qs(LateFeeCaption(*fee)));
        chkBox[5]->setEnabled(false);
    }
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
        const StatementJob job = setup_.Job;
        StatementBiller send = [this, job](StatementBooks& b, const StatementAccount& a) {
            return SendTheOneStudentFamilyEMail(rs_, b, job, a);
        };
        const OneAccountEnd end = mode == "ES" ? StatementForOneStudent(rs_, setup_.Job, send, true)
                                               : StatementForOneFamily(rs_, setup_.Job, send, true);
        if (end == OneAccountEnd::EndRun) endRun();
    } else if (mode == "OS") {
        StatementForOneStudent(rs_, setup_.Job);
        endRun();
    } else if (mode == "OF") {
        StatementForOneFamily(rs_, setup_.Job);
        endRun();
    } else {
        cmdPrintAll->setFocus();
        if (ShowReadyToPrint(rs_, setup_)) {
            chkBox[5]->setEnabled(false);
            chkBox[6]->setEnabled(false);
        }
    }
}

void ARStatements::cmdPrintAll_Click() {
    setup_.Job = currentJob();
    setup_.Students = chkBox[0]->isChecked();
    setup_.Families = chkBox[1]->isChecked();
    setup_.ByClass = chkBox[2]->isChecked();
    RunStatements(rs_, setup_);
    endRun();
}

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
    if (setup_.ARMode != "ES" && setup_.ARMode != "EF") ShowRunTotal(rs_);
}

bool ARStatements::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
        selectFont();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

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
