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

const char* const kFocusStyle = "QLineEdit { background: #FFFFC0; color: red; }";
const char* const kBlurStyle = "QLineEdit { background: white; color: blue; }";

QPushButton* Button(QWidget* parent, const char* caption, const char* name, const char* tip, int x, int y, int w) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    if (*tip) b->setToolTip(QString::fromUtf8(tip));
    b->setGeometry(Px(x), Px(y), Px(w), Px(400));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmCards::frmCards(RunState& rs) : QWidget(nullptr, Qt::Window), rs_(rs) {
    setObjectName("frmCards");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Print Student Record Cards & Student Schedule Cards");
    build();
    setFixedSize(Px(6720), Px(4440));
    KeepFixedSize(*this);
    CardsState& c = CardsData(rs_);
    c.CardTop = 0;
    c.CardsOnSheet = 0;
    c.CardClassNumber = 0;
    c.AskMessage = [](RunState& s) { frmInput::run(s); };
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
    auto* types = new QGroupBox("        << Type of Card >>       ", this);
    types->setObjectName("frmFrame");
    types->setGeometry(Px(120), Px(60), Px(3600), Px(3240));
    for (int i = 0; i < 9; ++i) {
        auto* o = new QRadioButton(qs(CardTypeCaption(i)), types);
        o->setObjectName(QString("optType(%1)").arg(i));
        o->setGeometry(Px(120), Px(280 + i * 320), Px(3400), Px(300));
        connect(o, &QRadioButton::clicked, this, [this, i] {
            CardChoiceChanged(rs_);
            for (auto* w : optWhom) w->setEnabled(i != SrcPage);
        });
        optType[static_cast<std::size_t>(i)] = o;
    }
    optType[0]->setChecked(true);

    auto* whomFrame = new QGroupBox("  << For whom >> ", this);
    whomFrame->setObjectName("Frame2");
    whomFrame->setGeometry(Px(3840), Px(60), Px(2760), Px(1560));
    static const char* const whomCaptions[] = {"All Students", "A Class", "One Student", "From . . . To . . ."};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(whomCaptions[i], whomFrame);
        o->setObjectName(QString("optWhom(%1)").arg(i));
        o->setGeometry(Px(120), Px(280 + i * 300), Px(2500), Px(280));
        connect(o, &QRadioButton::clicked, this, [this] { CardChoiceChanged(rs_); });
        optWhom[static_cast<std::size_t>(i)] = o;
    }
    optWhom[0]->setChecked(true);
    optWhom[3]->installEventFilter(this);

    auto* buttons = new QGroupBox(this);
    buttons->setObjectName("Frame1");
    buttons->setGeometry(Px(3840), Px(1680), Px(2760), Px(1620));
    cmdCommand[1] = Button(buttons, "&Print", "cmdCommand(1)", " Print The Cards ", 120, 180, 1200);
    cmdCommand[0] = Button(buttons, "&Font", "cmdCommand(0)", " Select Font & Font Size ", 1440, 180, 1200);
    cmdFind = Button(buttons, "Find", "cmdFind", " Find A Student/Student Number ", 120, 660, 1200);
    cmdEsc = Button(buttons, "Esc", "cmdEsc", "Close Window", 1440, 660, 1200);
    cmdNudge = Button(buttons, "&Adjust", "cmdNudge", " Adjust Printing ", 120, 1140, 1200);
    cmdHelp = Button(buttons, "Help", "cmdHelp", "", 1440, 1140, 1200);
    Label1 = new QLabel("Font Not Selected", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(Px(3840), Px(3360), Px(2760), Px(300));
    Label1->installEventFilter(this);
    connect(cmdCommand[1], &QPushButton::clicked, this, &frmCards::cmdPrint_Click);
    connect(cmdCommand[0], &QPushButton::clicked, this, &frmCards::cmdFont_Click);
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        if (const auto& find = OtherWindows(rs_).FindStudent) find(rs_);
    });
    connect(cmdEsc, &QPushButton::clicked, this, &frmCards::cmdEsc_Click);
    connect(cmdNudge, &QPushButton::clicked, this, [this] {
        rs_.OpenedFrom = "C";
        setEnabled(false);
        frmNudge::open(rs_);
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(rs_, 269, 303, "Printing Record and Schedule Cards"); });

    frameWhatStudents = new QGroupBox(" < Students > ", this);
    frameWhatStudents->setObjectName("frameWhatStudents");
    frameWhatStudents->setGeometry(Px(120), Px(3300), Px(3600), Px(1080));
    auto* from = new QLabel("From:", frameWhatStudents);
    from->setGeometry(Px(120), Px(260), Px(500), Px(280));
    txtFromStudent = new QLineEdit(frameWhatStudents);
    txtFromStudent->setObjectName("txtFromStudent");
    txtFromStudent->setGeometry(Px(620), Px(240), Px(900), Px(300));
    auto* to = new QLabel("To:", frameWhatStudents);
    to->setGeometry(Px(1700), Px(260), Px(400), Px(280));
    txtToStudent = new QLineEdit(frameWhatStudents);
    txtToStudent->setObjectName("txtToStudent");
    txtToStudent->setGeometry(Px(2100), Px(240), Px(900), Px(300));
    for (QLineEdit* t : {txtFromStudent, txtToStudent}) {
        t->setStyleSheet(kBlurStyle);
        t->installEventFilter(this);
    }
    auto* note = new QLabel("Enter above two student Record Numbers in chronological order.", frameWhatStudents);
    note->setObjectName("Label3");
    note->setGeometry(Px(120), Px(560), Px(3400), Px(240));
    cmdOkWhatStudents = Button(frameWhatStudents, "O&k", "cmdOkWhatStudents", "", 3000, 200, 500);
    cmdCancelWhatStudents = Button(frameWhatStudents, "&Cancel", "cmdCancelWhatStudents", "", 120, 800, 900);
    cmdOkWhatStudents->setGeometry(Px(3050), Px(220), Px(480), Px(340));
    cmdCancelWhatStudents->setGeometry(Px(2400), Px(700), Px(1100), Px(340));
    connect(cmdOkWhatStudents, &QPushButton::clicked, this, &frmCards::cmdOkWhatStudents_Click);
    connect(cmdCancelWhatStudents, &QPushButton::clicked, this, [this] { frameWhatStudents->hide(); });
    frameWhatStudents->hide();
}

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

void frmCards::cmdPrint_Click() {
    if (CardsPrintClicked(rs_, type(), whom())) {
        frameWhatStudents->show();
        frameWhatStudents->raise();
        txtFromStudent->setFocus();
    }
}

void frmCards::cmdOkWhatStudents_Click() {
    if (CardsRangeOk(rs_, type(), cp(txtFromStudent->text()), cp(txtToStudent->text()))) {
        frameWhatStudents->hide();
        return;
    }
    txtFromStudent->clear();
    txtToStudent->clear();
    txtFromStudent->setFocus();
}

void frmCards::cmdFont_Click() {
    const PrintJob* job = FindPrintJob(19);
    rs_.PrintJobId = 19;
    rs_.SuggestedFont = job->suggestion.font;
    rs_.SuggestedFontSize = job->suggestion.size;
    if (ConfirmPrintFont(rs_, job->suggestion) != AnsCancel) Label1->setText("Font Selected!");
}

bool frmCards::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
        cmdFont_Click();
        return true;
    }
    if (watched == optWhom[3] && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        ShowHelpTopic(rs_, 2055, 2076, "Cards - From . . . [SN] To . . . [SN]");
        return true;
    }
    for (QLineEdit* t : {txtFromStudent, txtToStudent}) {
        if (watched != t) continue;
        if (e->type() == QEvent::FocusIn) t->setStyleSheet(kFocusStyle);
        else if (e->type() == QEvent::FocusOut) t->setStyleSheet(kBlurStyle);
        else if (EnterMovesOn(*this, e)) return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmCards::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmCards::cmdEsc_Click() {
    if (closing_) return;
    closing_ = true;
    LeaveCards(rs_);
    rs_.Windows.reEnable("frmLists");
    close();
}

void frmCards::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        closing_ = true;
        LeaveCards(rs_);
        rs_.Windows.reEnable("frmLists");
    }
    e->accept();
}

void OpenCardsWindow(RunState& rs) {
    if (rs.Windows.has("frmCards")) return;
    auto* w = new frmCards(rs);
    ShowModeless(w, 900);
}

}  // namespace quill
