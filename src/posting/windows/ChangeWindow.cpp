/*
 * Builds a fixed-size dialog from a table of controls and passes what the user does in it to
 * virtual functions that a derived window fills in. The constructor makes the controls first and
 * then finds the shared ones by name, so the table has to hold them. Buttons and list arrive as
 * signals. The date label and the total box come through eventFilter, which also decides when
 * leaving the total box counts.
 */
#include "posting/windows/ChangeWindow.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/Ledger.h"
#include "posting/windows/PostingWindowKit.h"

namespace quill {

ChangeWindow::ChangeWindow(RunState& rs, const ChangeWindowLayout& layout, QWidget* parent)
    : QuillDialog(parent), rs_(rs), dateClicks_(layout.dateClicks) {
    setObjectName(layout.name);
    setWindowTitle(layout.title);
    controls_ = BuildControls(*this, layout.rows);
    setFixedSize(Px(layout.width), Px(layout.height));
    lstBalWindow = control<QListWidget>("lstBalWindow");
    lblTodayDate = control<QLabel>("lblTodayDate");
    cmdSave = control<QPushButton>("cmdSave");
    help_ = control<QPushButton>(layout.helpButton);
    esc_ = control<QPushButton>(layout.escButton);
    // Push buttons in a Qt dialog are auto-default, so Enter could press one of them while the
    // user is still typing.
    for (QPushButton* b : {cmdSave, help_, esc_}) b->setAutoDefault(false);
    lblTodayDate->setWordWrap(true);
    if (dateClicks_) lblTodayDate->installEventFilter(this);

    auto* habits = new EntryBoxHabits(*this);
    for (QLineEdit* box : findChildren<QLineEdit*>()) habits->watch(box);
    if (layout.listTakesEnter) habits->watch(lstBalWindow);
    // An empty name, the default, means no total box: total_ stays null and eventFilter skips its
    // check.
    if (*layout.totalBox) {
        total_ = control<QLineEdit>(layout.totalBox);
        total_->installEventFilter(this);
    }

    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(help_, &QPushButton::clicked, this, [this] { help(); });
    connect(esc_, &QPushButton::clicked, this, [this] { reject(); });
    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { categoryChosen(lstBalWindow->row(item)); });
}

bool ChangeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTodayDate && dateClicks_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::RightButton) dateAskedAgain();
            else if (m->button() == Qt::LeftButton) dateClicked();
            return true;
        }
        return QuillDialog::eventFilter(watched, event);
    }
    // leavingTotal_ is set during the check, so a focus change caused by totalRefused or setFocus
    // does not start a second check inside the first.
    if (total_ && watched == total_ && event->type() == QEvent::FocusOut && !leavingTotal_ && isVisible() && !closing()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another program or opening a popup menu also takes the focus, but the user
        // has not left the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            leavingTotal_ = true;
            if (!totalLeft(cp(total_->text()))) {
                total_->clear();
                totalRefused();
                total_->setFocus();
            }
            leavingTotal_ = false;
        }
    }
    return QuillDialog::eventFilter(watched, event);
}

void ShowRecordDisplayIncomeDate(RunState& rs) {
    const std::string text = IncomeDateLabelText(rs);
    for (const char* w : {"frmSRD", "frmFRD"}) rs.Windows.setLabel(w, "lblIncDate", text, true);
}

}  // namespace quill
