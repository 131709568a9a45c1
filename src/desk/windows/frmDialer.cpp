/*
 * Dials one of three given phone numbers, or another one, through a Dialer and shows the texts it
 * reports in Status. OpenDialer disables the opener and shows the window, which deletes itself on
 * closing and enables the opener again. Starting a call leaves just Cancel enabled, and the window
 * refuses to close until the Dialer has stopped dialling. closed_ keeps the Dialer's quit and the
 * enabling of the opener from being done twice, whether the window ends by its button or by a
 * close event.
 */
#include "desk/windows/frmDialer.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/Text1252.h"
#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "records/RecordState.h"

namespace quill {

// The opener is not the Qt parent. It is held in a QPointer, which turns null if the opener is
// destroyed first, hence the tests before it is enabled.
frmDialer::frmDialer(RunState& rs, QWidget* opener, const std::array<std::string, 3>& phones)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), opener_(opener),
      dialer_(std::make_unique<Dialer>(rs, phones)) {
    setObjectName("frmDialer");
    setWindowTitle(DialerTitle);
    setModal(false);
    setFixedSize(Px(4500), Px(3900));

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Frame, "Frame1", 150, 120, 4200, 2100, "   Dial What Number?   "},
        {K::Option, "optPhone1", 240, 360, 3600, 360, "", "", 1, 0, "Frame1"},
        {K::Option, "optPhone2", 240, 780, 3600, 360, "", "", 2, 0, "Frame1"},
        {K::Option, "optPhone3", 240, 1200, 3600, 360, "", "", 3, 0, "Frame1"},
        {K::Option, "optAnotherNumber", 240, 1620, 3600, 360, "Another Number", "", 4, 0, "Frame1"},
        {K::Label, "Status", 150, 2340, 4200, 600},
        {K::Button, "DialButton", 150, 3210, 1290, 480, "&Dial", "", 5},
        {K::Button, "CancelButton", 1605, 3210, 1290, 480, "&Cancel", "", 6},
        {K::Button, "QuitButton", 3060, 3210, 1290, 480, "Esc", "", 7},
    };
    const BuiltControls c = BuildControls(*this, rows);
    Frame1 = c.get<QGroupBox>("Frame1");
    // The table leaves these three captions blank; labels[0] to labels[2] go to the options in
    // order.
    const auto labels = PhoneLabelTexts(rs);
    optPhone1 = c.get<QRadioButton>("optPhone1");
    optPhone2 = c.get<QRadioButton>("optPhone2");
    optPhone3 = c.get<QRadioButton>("optPhone3");
    optAnotherNumber = c.get<QRadioButton>("optAnotherNumber");
    optPhone1->setText(qs(labels[0]));
    optPhone2->setText(qs(labels[1]));
    optPhone3->setText(qs(labels[2]));
    optPhone1->setChecked(true);
    // The configuration window's new phone labels reach an open dialler at once.
    OpenWindowHooks hooks;
    // A caption for a control other than these three is ignored.
    hooks.setLabel = [this](const std::string& control, const std::string& caption, bool) {
        for (QRadioButton* b : {optPhone1, optPhone2, optPhone3})
            if (b->objectName().toStdString() == control) b->setText(qs(caption));
    };
    rs_.Windows.add("frmDialer", hooks);

    Status = c.get<QLabel>("Status");
    Status->setWordWrap(true);

    DialButton = c.get<QPushButton>("DialButton");
    // Enter dials wherever the focus is, as the other two buttons are not auto-default.
    DialButton->setDefault(true);
    CancelButton = c.get<QPushButton>("CancelButton");
    CancelButton->setAutoDefault(false);
    CancelButton->setEnabled(false);
    QuitButton = c.get<QPushButton>("QuitButton");
    QuitButton->setAutoDefault(false);

    connect(DialButton, &QPushButton::clicked, this, &frmDialer::DialButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmDialer::CancelButton_Click);
    connect(QuitButton, &QPushButton::clicked, this, &frmDialer::QuitButton_Click);

    // 3600 twips from the top of the screen, 60 twips right of the middle.
    const QRect area = ScreenArea();
    move(area.x() + area.width() / 2 + Px(60), area.y() + Px(3600));
}

// Also decides whether the Esc key works, since reject looks at QuitButton's state.
void frmDialer::setDialling(bool on) {
    DialButton->setEnabled(!on);
    QuitButton->setEnabled(!on);
    CancelButton->setEnabled(on);
}

void frmDialer::DialButton_Click() {
    // CancelButton_Click enables Dial again without waiting for dial to return, so the Dialer is
    // asked here and not the button.
    if (dialer_->dialling()) return;
    setDialling(true);
    // 1 to 3 for the phone options, 0 for another number: with optPhone2 checked the choice is 2.
    const int choice = optPhone1->isChecked() ? 1 : optPhone2->isChecked() ? 2 : optPhone3->isChecked() ? 3 : 0;
    const QString former = Status->text();
    bool shown = false;
    // The callback refers to locals of this method, so it may be called only until dial returns.
    dialer_->dial(choice, [&](const std::string& text) {
        Status->setText(qs(text));
        shown = true;
    });
    // Progress texts are temporary: the text from before the call comes back.
    if (shown) Status->setText(former);
    setDialling(false);
}

void frmDialer::CancelButton_Click() {
    dialer_->cancel();
    setDialling(false);
}

void frmDialer::QuitButton_Click() {
    if (closed_ || dialer_->dialling()) return;
    // Set before close(), so that closeEvent finds the work done and just accepts.
    closed_ = true;
    dialer_->quit();
    if (opener_) opener_->setEnabled(true);
    close();
}

// The label hook points to this window and must not outlive it.
frmDialer::~frmDialer() { rs_.Windows.remove("frmDialer"); }

void frmDialer::reject() {
    if (QuitButton->isEnabled()) QuitButton_Click();
}

void frmDialer::closeEvent(QCloseEvent* e) {
    if (dialer_->dialling()) {   // the wait for the modem ends with Cancel first
        e->ignore();
        return;
    }
    // A close that did not come through QuitButton_Click gets the same steps here.
    if (!closed_) {
        closed_ = true;
        dialer_->quit();
        if (opener_) opener_->setEnabled(true);
    }
    e->accept();
}

void OpenDialer(RunState& rs, QWidget* opener, const std::array<std::string, 3>& phones) {
    if (opener) opener->setEnabled(false);
    auto* w = new frmDialer(rs, opener, phones);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

void OpenDialerForShownAccount(RunState& rs, QWidget* opener) {
    RecordState& rec = Records(rs);
    // Each field as the record stores it: 12 characters, blanks after the number.
    auto field = [](const std::string& phone) { return PadField(RTrim(phone), 12); };
    // Trimming comes before padding, so blanks already stored are not counted: an 8 character
    // number goes out with 4 blanks.
    if (rs.CallerKind == "S")
        OpenDialer(rs, opener, {field(rec.CurrentStudent.Phone1), field(rec.CurrentStudent.Phone2), field(rec.CurrentStudent.Phone3)});
    else
        OpenDialer(rs, opener, {field(rec.CurrentFamily.Phone1), field(rec.CurrentFamily.Phone2), field(rec.CurrentFamily.Phone3)});
}

}  // namespace quill
