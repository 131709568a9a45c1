#include "newyear/windows/frmNewYear.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "newyear/BalanceTransfer.h"
#include "newyear/NewYear.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

frmNewYear::frmNewYear(RunState& rs, QWidget* parent) : QMainWindow(parent, Qt::Window), rs_(rs), opts_(rs) {
    setObjectName("frmNewYear");
    setWindowTitle("Create A New Year");
    build();
    showOptions();
}

frmNewYear::~frmNewYear() = default;

void frmNewYear::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmNewYearClient");
    setCentralWidget(client);

    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    auto item = [this](const char* caption, const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, mnuOptions, caption, name, keys);
        return a;
    };
    mnuNewYear = item("&Make the New Year", "mnuNewYear");
    mnuTransfer = item("Transfer Data from the &Old Year", "mnuTransfer");
    mnuOptions->addSeparator();
    mnuTransferBalances = item("Transfer &Balances from the Old Year", "mnuTransferBalances");
    mnuHelpTransferBalances = item(" ^Help", "mnuHelpTransferBalances");
    mnuOptions->addSeparator();
    mnuHelp = item("&Help", "mnuHelp", QKeySequence(Qt::Key_F1));
    connect(mnuNewYear, &QAction::triggered, this, &frmNewYear::mnuNewYear_Click);
    connect(mnuTransfer, &QAction::triggered, this, &frmNewYear::mnuTransfer_Click);
    connect(mnuTransferBalances, &QAction::triggered, this, &frmNewYear::mnuTransferBalances_Click);
    connect(mnuHelpTransferBalances, &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 2719, 2746, "Transfering Previous Year Balances"); });
    connect(mnuHelp, &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 747, 777, "Transfering Data from Year to Year"); });

    Label1 = new QLabel(client);
    Label1->setObjectName("Label1");
    Label1->setToolTip(" The Year FROM WHICH You Are Transferring Data ");
    Label1->setGeometry(Px(300), Px(150), Px(2400), Px(300));
    Label2 = new QLabel(client);
    Label2->setObjectName("Label2");
    Label2->setToolTip(" The Year TO WHICH You Are Transferring Data ");
    Label2->setGeometry(Px(3000), Px(150), Px(2400), Px(300));
    Line1 = new QFrame(client);
    Line1->setObjectName("Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(Px(300), Px(500), Px(5100), Px(30));

    Frame1 = new QGroupBox("       <<  Transfer Options >>       ", client);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(Px(300), Px(600), Px(5100), Px(2900));
    const auto& captions = OptionCaptions();
    const auto& tips = OptionTooltips();
    int row = 0;
    for (int option = 1; option <= 7; ++option) {
        const int box = BoxOfOption(option);
        auto* c = new QCheckBox(QString::fromUtf8(captions[static_cast<std::size_t>(box)]), Frame1);
        c->setObjectName(QString("chkBox(%1)").arg(box));
        c->setToolTip(QString::fromUtf8(tips[static_cast<std::size_t>(box)]));
        c->setGeometry(Px(200), Px(350 + row * 330), Px(3300), Px(300));
        connect(c, &QCheckBox::clicked, this, [this, box](bool) { chkBox_Click(box); });
        chkBox[static_cast<std::size_t>(box)] = c;
        ++row;
    }
    cmdOk = new QPushButton("O&k", Frame1);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setToolTip(" Start The Transfer ");
    cmdOk->setGeometry(Px(3700), Px(700), Px(1200), Px(400));
    connect(cmdOk, &QPushButton::clicked, this, &frmNewYear::cmdOk_Click);
    cmdCancel = new QPushButton("&Cancel", Frame1);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setToolTip(" Cancel This Transfer ");
    cmdCancel->setGeometry(Px(3700), Px(1300), Px(1200), Px(400));
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewYear::cmdCancel_Click);

    cmdEsc = new QPushButton("Esc", client);
    cmdEsc->setObjectName("cmdEsc");
    cmdEsc->setToolTip("Close Window");
    cmdEsc->setGeometry(Px(2250), Px(3700), Px(1200), Px(400));
    connect(cmdEsc, &QPushButton::clicked, this, &frmNewYear::cmdEsc_Click);

    resize(Px(5700), Px(4900));
}

void frmNewYear::showOptions() {
    const bool shown = opts_.frameVisible();
    Frame1->setVisible(shown);
    Line1->setVisible(shown);
    Label1->setText(qs(opts_.label1()));
    Label2->setText(qs(opts_.label2()));
    Label1->setVisible(!opts_.label1().empty());
    Label2->setVisible(shown);
    for (int box = 0; box < 8; ++box) {
        QCheckBox* c = chkBox[static_cast<std::size_t>(box)];
        if (!c) continue;
        QSignalBlocker hold(c);
        c->setChecked(opts_.ticked(box));
    }
}

void frmNewYear::mnuNewYear_Click() {
    const MakeYearOutcome made = MakeNewYear(rs_);
    if (made == MakeYearOutcome::Made || made == MakeYearOutcome::Failed) cmdEsc_Click();
}

void frmNewYear::mnuTransfer_Click() {
    opts_.start();
    showOptions();
}

void frmNewYear::mnuTransferBalances_Click() {
    TransferBalances(rs_, [this] { opts_.reset(); });
    showOptions();
}

void frmNewYear::chkBox_Click(int box) {
    QCheckBox* c = chkBox[static_cast<std::size_t>(box)];
    opts_.tick(box, c && c->isChecked());
    showOptions();
}

void frmNewYear::cmdOk_Click() {
    const TransferRun r = opts_.run();
    showOptions();
    if (r == TransferRun::Failed) cmdEsc_Click();
}

void frmNewYear::cmdCancel_Click() {
    opts_.reset();
    showOptions();
}

void frmNewYear::leave() {
    if (closing_) return;
    closing_ = true;
    rs_.Windows.reEnable("frmMainMenu");
}

void frmNewYear::cmdEsc_Click() {
    leave();
    close();
}

void frmNewYear::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmNewYear::closeEvent(QCloseEvent* e) {
    leave();
    QMainWindow::closeEvent(e);
}

void OpenNewYear(RunState& rs) {
    auto* w = new frmNewYear(rs);
    ShowModeless(w, 200);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
