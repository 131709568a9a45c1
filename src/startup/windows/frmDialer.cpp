/*
 * A modeless dialler for one of three phone numbers or another number, with the modem work left to
 * Dialer. OpenDialer disables the opening window and shows the dialler, which enables the opener
 * again as it closes and then deletes itself. While a call is being dialled only Cancel is
 * enabled, and the window cannot be closed until the dialling has ended. closed_ makes sure that
 * quitting the dialler and enabling the opener happen once, whichever way the window goes.
 */
#include "startup/windows/frmDialer.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/Text1252.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "records/RecordState.h"

namespace quill {

frmDialer::frmDialer(RunState& rs, QWidget* opener, const std::array<std::string, 3>& phones)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), opener_(opener),
      dialer_(std::make_unique<Dialer>(rs, phones)) {
    setObjectName("frmDialer");
    setWindowTitle(DialerTitle);
    setModal(false);
    const int W = 300, H = 260;
    setFixedSize(W, H);

    Frame1 = new QGroupBox("   Dial What Number?   ", this);
    // The buttons inside are placed relative to this frame, 28 pixels apart, and being children of
    // one parent they exclude each other.
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(10, 8, W - 20, 140);
    const auto labels = PhoneLabelTexts(rs);
    auto option = [&](const char* name, const std::string& caption, int y) {
        auto* b = new QRadioButton(qs(caption), Frame1);
        b->setObjectName(name);
        b->setGeometry(16, y, W - 60, 24);
        return b;
    };
    optPhone1 = option("optPhone1", labels[0], 24);
    optPhone2 = option("optPhone2", labels[1], 52);
    optPhone3 = option("optPhone3", labels[2], 80);
    optAnotherNumber = option("optAnotherNumber", "Another Number", 108);
    optPhone1->setChecked(true);
    // The configuration window's new phone labels reach an open dialler at once.
    OpenWindowHooks hooks;
    hooks.setLabel = [this](const std::string& control, const std::string& caption, bool) {
        // Matched by object name, so a caption meant for any other control is ignored; "Another
        // Number" has a fixed caption and is not in the list.
        for (QRadioButton* b : {optPhone1, optPhone2, optPhone3})
            if (b->objectName().toStdString() == control) b->setText(qs(caption));
    };
    // The hook holds a pointer to this window, which is why the destructor must take it out of the
    // list again.
    rs_.Windows.add("frmDialer", hooks);

    Status = new QLabel(this);
    Status->setObjectName("Status");
    Status->setGeometry(10, 156, W - 20, 40);
    Status->setWordWrap(true);

    DialButton = new QPushButton("&Dial", this);
    DialButton->setObjectName("DialButton");
    DialButton->setDefault(true);
    DialButton->setGeometry(10, H - 46, 86, 32);
    CancelButton = new QPushButton("&Cancel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setAutoDefault(false);
    CancelButton->setEnabled(false);
    // Three buttons 86 wide with gaps of 11 fill the row from 10 to 290, leaving 10 pixels at each
    // side of the 300.
    CancelButton->setGeometry(107, H - 46, 86, 32);
    QuitButton = new QPushButton("Esc", this);
    QuitButton->setObjectName("QuitButton");
    QuitButton->setAutoDefault(false);
    QuitButton->setGeometry(204, H - 46, 86, 32);

    connect(DialButton, &QPushButton::clicked, this, &frmDialer::DialButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmDialer::CancelButton_Click);
    connect(QuitButton, &QPushButton::clicked, this, &frmDialer::QuitButton_Click);

    // 3600 twips from the top of the screen, 60 twips right of the middle.
    const QRect area = ScreenArea();
    move(area.x() + area.width() / 2 + Px(60), area.y() + Px(3600));
}

void frmDialer::setDialling(bool on) {
    // Dial and Quit are always the opposite of Cancel; reject() reads the state of Quit to know
    // whether Esc may close the window.
    DialButton->setEnabled(!on);
    QuitButton->setEnabled(!on);
    CancelButton->setEnabled(on);
}

void frmDialer::DialButton_Click() {
    if (dialer_->dialling()) return;
    setDialling(true);
    // 1 to 3 stand for the listed numbers, 0 for "Another Number".
    const int choice = optPhone1->isChecked() ? 1 : optPhone2->isChecked() ? 2 : optPhone3->isChecked() ? 3 : 0;
    const QString former = Status->text();
    bool shown = false;
    // Cancel can be pressed before this call returns, so the buttons are switched both here and in
    // CancelButton_Click.
    dialer_->dial(choice, [&](const std::string& text) {
        Status->setText(qs(text));
        shown = true;
    });
    // The former status text comes back only if dialling wrote over it.
    if (shown) Status->setText(former);
    setDialling(false);
}

void frmDialer::CancelButton_Click() {
    dialer_->cancel();
    setDialling(false);
}

void frmDialer::QuitButton_Click() {
    if (closed_ || dialer_->dialling()) return;
    // Set ahead of close(), whose closeEvent would otherwise quit the dialler and enable the
    // opener again.
    closed_ = true;
    dialer_->quit();
    if (opener_) opener_->setEnabled(true);
    close();
}

frmDialer::~frmDialer() { rs_.Windows.remove("frmDialer"); }

void frmDialer::reject() {
    // With Quit disabled a call is being dialled, and Esc then does nothing.
    if (QuitButton->isEnabled()) QuitButton_Click();
}

void frmDialer::closeEvent(QCloseEvent* e) {
    if (dialer_->dialling()) {   // the wait for the modem ends with Cancel first
        e->ignore();
        return;
    }
    // Reached when the window is closed without the Quit button; the same clean-up is done here.
    if (!closed_) {
        closed_ = true;
        dialer_->quit();
        if (opener_) opener_->setEnabled(true);
    }
    e->accept();
}

void OpenDialer(RunState& rs, QWidget* opener, const std::array<std::string, 3>& phones) {
    // Disabled until the dialler closes. A null opener is allowed, and then nothing is disabled or
    // enabled.
    if (opener) opener->setEnabled(false);
    auto* w = new frmDialer(rs, opener, phones);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

void OpenDialerForShownAccount(RunState& rs, QWidget* opener) {
    RecordState& rec = Records(rs);
    // Each field as the record stores it: 12 characters, blanks after the number.
    auto field = [](const std::string& phone) { return PadField(RTrim(phone), 12); };
    // "S" means the student shown; any other code takes the phones of the current family.
    if (rs.CallerKind == "S")
        OpenDialer(rs, opener, {field(rec.CurrentStudent.Phone1), field(rec.CurrentStudent.Phone2), field(rec.CurrentStudent.Phone3)});
    else
        OpenDialer(rs, opener, {field(rec.CurrentFamily.Phone1), field(rec.CurrentFamily.Phone2), field(rec.CurrentFamily.Phone3)});
}

}  // namespace quill
