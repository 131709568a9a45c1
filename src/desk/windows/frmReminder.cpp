/*
 * Shows one reminder at a time in a fixed-size window and turns clicks and focus changes into
 * calls on pager_, which holds the reminders and decides which buttons are allowed. showPage
 * copies the pager's current entry into the boxes and enableButtons copies its button states;
 * typed text goes back to the pager through cmdSave_Click. The two text boxes are watched by
 * eventFilter, which runs their leaving code. busy_ keeps that code from starting again inside
 * itself, and closed_ lets the main menu be enabled again just once.
 */
#include "desk/windows/frmReminder.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "common/Text1252.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "platform/qt/WindowGeometry.h"
#include "core/windows/ControlTable.h"
#include "core/HelpTopics.h"
#include "desk/Reminders.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

// The controls are built and wired first and load() comes last, because it fills the label, boxes
// and buttons through pointers that are null until then.
frmReminder::frmReminder(RunState& rs, QWidget* parent)
    : QWidget(parent, Qt::Window), rs_(rs), pager_(rs.DataRoot, rs.DateFormat) {
    setObjectName("frmReminder");
    setWindowTitle("QSW Reminder . . .");
    setFixedSize(Px(7050), Px(2850));
    SetBackground(*this, QColor("#B2D28C"));

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "Image1", 180, 120, 540, 540},
        {K::Label, "lblReminder(0)", 840, 180, 1800, 420, "Reminder!"},
        {K::Label, "lblReminder(1)", 5100, 180, 1800, 420, "Reminder!"},
        {K::Label, "", 180, 780, 450, 330, "No."},
        {K::Panel, "lblNumber", 630, 780, 600, 330, "0"},
        {K::TextBox, "txtDate", 1380, 780, 1650, 330, "", "", 1, 11},
        {K::TextBox, "txtReminder", 180, 1230, 6690, 360, "", "", 2, 62},
        {K::Button, "cmdPrevious", 180, 1740, 600, 420, "<", "", 3},
        {K::Button, "cmdNext", 840, 1740, 600, 420, ">", "", 4},
        {K::Button, "cmdAdd", 1620, 1740, 1050, 420, "&Add", "", 5},
        {K::Button, "cmdChange", 2730, 1740, 1050, 420, "&Change", "", 6},
        {K::Button, "cmdDelete", 3840, 1740, 1050, 420, "&Delete", "", 7},
        {K::Button, "cmdSave", 4950, 1740, 1050, 420, "&Save", "", 8},
        {K::Button, "cmdHelp", 180, 2280, 1050, 420, "&Help", "", 9},
        {K::Button, "cmdExit", 5820, 2280, 1050, 420, "Esc", "", 10},
    };
    const BuiltControls c = BuildControls(*this, rows);
    Image1 = c.get<QLabel>("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    for (int i = 0; i < 2; ++i) {
        auto* l = c.get<QLabel>(QString("lblReminder(%1)").arg(i));
        QFont f("Arial");
        f.setPointSize(14);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet("color: #C00000;");
        l->hide();
        lblReminder[i] = l;
    }
    Image1->hide();
    lblNumber = c.get<QLabel>("lblNumber");
    lblNumber->setAlignment(Qt::AlignCenter);
    txtDate = c.get<QLineEdit>("txtDate");
    txtReminder = c.get<QLineEdit>("txtReminder");
    for (QLineEdit* box : {txtDate, txtReminder}) box->installEventFilter(this);
    cmdPrevious = c.get<QPushButton>("cmdPrevious");
    cmdNext = c.get<QPushButton>("cmdNext");
    cmdAdd = c.get<QPushButton>("cmdAdd");
    cmdChange = c.get<QPushButton>("cmdChange");
    cmdDelete = c.get<QPushButton>("cmdDelete");
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdExit = c.get<QPushButton>("cmdExit");
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdAdd, cmdChange, cmdDelete, cmdSave, cmdHelp, cmdExit}) b->setAutoDefault(false);
    cmdSave->setEnabled(false);

    connect(cmdPrevious, &QPushButton::clicked, this, &frmReminder::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmReminder::cmdNext_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmReminder::cmdAdd_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmReminder::cmdChange_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmReminder::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmReminder::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmReminder::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmReminder::cmdExit_Click);
    // as on Windows: Enter presses the focused button, Esc the Esc button; the size is fixed
    EnterPressesFocusedButton(*this, cmdExit);
    KeepFixedSize(*this);

    load();
}

frmReminder* frmReminder::open(RunState& rs) {
    auto* w = new frmReminder(rs);
    // The window deletes itself on closing, so the returned pointer must not be used after that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmReminder::load() {
    PlaceCentred(*this, 660);
    // The pager is opened before showPage and enableButtons, which only copy what it holds. When
    // no reminder falls on today, the plain title stays and there is no beep or banner.
    const bool dueToday = pager_.open(rs_.pf.clock.today());
    showPage();
    enableButtons();
    if (!dueToday) return;
    setWindowTitle("Quillastep Reminds You . . .");
    for (auto* l : lblReminder) l->show();
    Image1->show();
    setColours(txtDate, "#FFFFFF", "#000000");
    setColours(txtReminder, "#FFFFFF", "#000000");
    rs_.ui().beep();
}

void frmReminder::showPage() {
    lblNumber->setText(QString::number(pager_.shown()));
    txtDate->setText(qs(pager_.dateText()));
    txtReminder->setText(qs(pager_.text()));
}

// Call this after a pager call that starts or ends an edit. txtReminder_LostFocus relies on the
// Save button's state set here.
void frmReminder::enableButtons() {
    const ReminderPager::Buttons& b = pager_.buttons();
    cmdAdd->setEnabled(b.add);
    cmdChange->setEnabled(b.change);
    cmdDelete->setEnabled(b.remove);
    cmdPrevious->setEnabled(b.previous);
    cmdNext->setEnabled(b.next);
    cmdSave->setEnabled(b.save);
}

void frmReminder::setColours(QLineEdit* box, const char* back, const char* fore) {
    box->setStyleSheet(QString("QLineEdit { background: %1; color: %2; }").arg(back, fore));
}

void frmReminder::cmdNext_Click() {
    pager_.next();
    showPage();
}

void frmReminder::cmdPrevious_Click() {
    pager_.previous();
    showPage();
}

void frmReminder::cmdAdd_Click() {
    pager_.startAdding();
    enableButtons();
    for (QLineEdit* box : {txtDate, txtReminder}) box->setEnabled(true);
    showPage();
    // The focus is set last: it raises FocusIn, where eventFilter asks pager_.shown() and would
    // send the focus to Help if that were still 0.
    txtDate->setFocus();
}

void frmReminder::cmdChange_Click() {
    pager_.startChanging();
    enableButtons();
}

void frmReminder::showDateProblem() {
    ShowEntryProblem(rs_, "The form of the date which you entered" + std::string(NewLine) + "is Not Correct.");
}

void frmReminder::cmdSave_Click() {
    // The pager checks and writes; only Saved refreshes the buttons. After the other outcomes they
    // stay as they were, so the user can correct the entry and press Save again.
    switch (pager_.save(cp(txtDate->text()), cp(txtReminder->text()))) {
    case ReminderPager::SaveOutcome::NoText:
        rs_.ui().beep();
        txtReminder->setFocus();
        return;
    case ReminderPager::SaveOutcome::BadDate:
        // the date box may not have been left yet: a text that is no date is not saved
        busy_ = true;
        showDateProblem();
        // Today's date replaces the refused text, so the box holds a date in the program's format
        // again. busy_ is still set, so moving the focus neither starts txtDate_LostFocus nor
        // recolours the box.
        txtDate->setText(qs(FormatDate(rs_.pf.clock.today(), rs_.DateFormat)));
        txtDate->setFocus();
        busy_ = false;
        return;
    case ReminderPager::SaveOutcome::WriteFailed:
        ShowSystemError(rs_, 75, "Path/File access error");
        return;
    case ReminderPager::SaveOutcome::Saved:
        ShowOperationCompleted(rs_);
        enableButtons();
        return;
    }
}

void frmReminder::cmdDelete_Click() {
    rs_.ui().beep();
    if (rs_.ui().message("Do you want to remove this Reminder?", MsgButtons::YesNo, MsgIcon::Question,
                         "Delete this Reminder") == AnsNo)
        return;
    rs_.ui().setBusy(true);
    const bool ok = pager_.removeShown();
    rs_.ui().setBusy(false);
    if (!ok) {
        ShowSystemError(rs_, 75, "Path/File access error");
        return;
    }
    ShowOperationCompleted(rs_);
    // After a removal the window closes instead of showing another page, by way of cmdExit_Click
    // so that the main menu is enabled again.
    cmdExit_Click();
}

void frmReminder::cmdHelp_Click() { ShowHelpTopic(rs_, 892, 918, "Quillastep Reminder", 1710); }

void frmReminder::cmdExit_Click() {
    if (closed_) return;
    // Set before close(), because close() runs closeEvent, which would otherwise enable the main
    // menu a second time.
    closed_ = true;
    rs_.Windows.reEnable("frmMainMenu");
    close();
}

void frmReminder::closeEvent(QCloseEvent* e) {
    // the close box leaves as Esc does, so the main window is never left disabled
    if (!closed_) {
        closed_ = true;
        rs_.Windows.reEnable("frmMainMenu");
    }
    e->accept();
}

void frmReminder::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdExit_Click(); })) QWidget::keyPressEvent(e);
}

// c.longEntry separates accepted from refused, and either way c.text goes into the box. busy_ is
// needed because the message and setFocus can move the focus while this runs, which would start
// the check again.
void frmReminder::txtDate_LostFocus() {
    if (busy_) return;
    busy_ = true;
    ReminderDateCheck c = CheckReminderDate(cp(txtDate->text()), rs_.pf.clock.today(), rs_.DateFormat);
    if (c.longEntry) {
        setColours(txtDate, "#004000", "#FFFFFF");   // white on dark green
        if (c.beep) rs_.ui().beep();
        txtDate->setText(qs(c.text));
    } else {
        showDateProblem();
        txtDate->setText(qs(c.text));
        txtDate->setFocus();
    }
    busy_ = false;
}

void frmReminder::txtReminder_LostFocus() {
    if (busy_) return;
    setColours(txtReminder, "#FFFFFF", "#0000FF");
    // While the pager allows saving, leaving the text leads straight to Save; otherwise the focus
    // stays where the user sent it.
    if (cmdSave->isEnabled()) cmdSave->setFocus();
}

bool frmReminder::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtDate || box == txtReminder)) {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (busy_) break;
            // At 0 the boxes are not for editing: the focus goes to Help, and returning true keeps
            // the event from the box.
            if (pager_.shown() == 0) {
                cmdHelp->setFocus();
                return true;
            }
            if (box == txtDate) setColours(txtDate, "#FFFFC0", "#FF0000");
            else setColours(txtReminder, "#FF0000", "#FFFFFF");
            break;
        case QEvent::FocusOut: {
            auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Switching to another window or opening a context menu takes the focus without the
            // user leaving the box, so the date is not checked then.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            // The move to Help above can raise a FocusOut as well, and the box's content must not
            // be checked as a date then.
            if (pager_.shown() == 0) break;
            if (box == txtDate) txtDate_LostFocus();
            else txtReminder_LostFocus();
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter acts as Tab does: moving on raises FocusOut, which runs the leaving code.
                // Returning true keeps the box from handling the key too.
                focusNextChild();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace quill
