/*
 * Builds a small fixed-size form for a first class, a last class and a starting month, and hands
 * the three values to AddClassDatesGlobally. open is the usual way in: it asks for confirmation,
 * then builds the window, disables the opener and shows the window. The O&k button leaves the form
 * up when the work returns false and otherwise ends through cmdCancel_Click, as Esc does.
 * cmdCancel_Click and closeEvent share closed_, so the opener is enabled again once, whichever way
 * the window goes.
 */
#include "classes/windows/frmGlobalDates.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "books/ClassRecord.h"
#include "classes/ClassDates.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

// The window has no Qt parent. The opener is kept as a plain pointer and used again at closing, so
// it must live at least as long as this window.
frmGlobalDates::frmGlobalDates(RunState& rs, QWidget* opener)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), opener_(opener) {
    setObjectName("frmGlobalDates");
    setWindowTitle("Add Class Dates Globally");
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "Label3(0)", 60, 90, 3120, 360, "What Classes?"},
        {K::Label, "Label1", 150, 540, 600, 330, "From:"},
        {K::TextBox, "txtFrom", 750, 540, 750, 330, "", " From What Class? ", 1},
        {K::Label, "Label2", 1680, 540, 600, 330, "To:"},
        {K::TextBox, "txtTo", 2280, 540, 750, 330, "", " To What Class? ", 2},
        {K::Label, "Label4", 60, 930, 3120, 300},
        {K::Label, "Label3(1)", 60, 1320, 3120, 360, "Select The First Month"},
        {K::Label, "lblMonth", 150, 1770, 840, 330, " Month:"},
        {K::List, "lstMonths", 1050, 1740, 900, 1110, "", " Scroll Then Click To Select A Starting Month ", 3},
        // The roster window's options, never shown here: they hold no place.
        {K::CheckBox, "chkClassDates", 0, 0, 0, 0, " Include Class &Dates"},
        {K::CheckBox, "chkPhoneNumbers", 0, 0, 0, 0, " Include P&hone Numbers"},
        {K::Button, "cmdPrint", 210, 3000, 1290, 450, "O&k", " Accept The Entries ", 4},
        {K::Button, "cmdCancel", 1740, 3000, 1290, 450, "Esc", "Close Window", 5},
    };
    // The names in the rows are the keys of the lookups below; a control renamed in the table must
    // be renamed in its c.get call too.
    const BuiltControls c = BuildControls(*this, rows);
    for (int i : {0, 1}) {
        auto* l = c.get<QLabel>(QString("Label3(%1)").arg(i));
        QFont f = l->font();
        f.setPointSize(12);
        f.setBold(true);
        f.setUnderline(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        FitText(*l);
        Label3[static_cast<std::size_t>(i)] = l;
    }
    Label1 = c.get<QLabel>("Label1");
    Label2 = c.get<QLabel>("Label2");
    txtFrom = c.get<QLineEdit>("txtFrom");
    txtTo = c.get<QLineEdit>("txtTo");
    // The filter is what brings the two boxes' focus changes and Enter key to eventFilter.
    for (QLineEdit* e : {txtFrom, txtTo}) e->installEventFilter(this);
    Label4 = c.get<QLabel>("Label4");
    Label4->setAlignment(Qt::AlignCenter);
    lblMonth = c.get<QLabel>("lblMonth");
    lstMonths = c.get<QListWidget>("lstMonths");
    // The roster window's options, kept hidden here.
    chkClassDates = c.get<QCheckBox>("chkClassDates");
    chkClassDates->hide();
    chkPhoneNumbers = c.get<QCheckBox>("chkPhoneNumbers");
    chkPhoneNumbers->hide();
    // The hidden box still switches the month label and list. The signal comes on a change of
    // state, not on setting the same state twice.
    connect(chkClassDates, &QCheckBox::toggled, this, [this](bool on) {
        lblMonth->setEnabled(on);
        lstMonths->setEnabled(on);
    });
    cmdPrint = c.get<QPushButton>("cmdPrint");
    cmdPrint->setAutoDefault(false);
    cmdCancel = c.get<QPushButton>("cmdCancel");
    cmdCancel->setAutoDefault(false);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGlobalDates::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGlobalDates::cmdCancel_Click);

    // Load.
    for (int m = 1; m <= 12; ++m) lstMonths->addItem(QString("%1").arg(m, 2, 10, QChar('0')));
    CountClasses(rs_);
    Label4->setText(QString("(Max: %1)").arg(rs_.ClassCount));
    setFixedSize(Px(3240), Px(3645));
    PlaceCentred(*this);
    // No toggled signal has reached the handler above yet, so the month widgets are enabled
    // directly.
    lblMonth->setEnabled(true);
    lstMonths->setEnabled(true);
}

frmGlobalDates* frmGlobalDates::open(RunState& rs, QWidget* opener) {
    // Asked before anything is created or disabled, so a cancel leaves nothing to undo.
    if (!ConfirmGlobalClassDates(rs)) return nullptr;
    auto* w = new frmGlobalDates(rs, opener);
    // The window deletes itself once closed, so the returned pointer must not be used after that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (opener) opener->setEnabled(false);
    w->show();
    return w;
}

void frmGlobalDates::cmdPrint_Click() {
    chkClassDates->setChecked(true);
    const auto picked = lstMonths->selectedItems();
    // The rows start at 0 and the months at 1: the entry "05" is row 4 and gives 5. With nothing
    // selected the month passed on is 0.
    const int month = picked.isEmpty() ? 0 : lstMonths->row(picked.first()) + 1;
    // The class numbers go on as typed, with no check here. On false the window stays open with
    // its entries, ready to be changed.
    if (AddClassDatesGlobally(rs_, cp(txtFrom->text()), cp(txtTo->text()), month)) cmdCancel_Click();
}

void frmGlobalDates::cmdCancel_Click() {
    if (closed_) return;
    // Set before close(), because close() runs closeEvent, which would otherwise enable the opener
    // a second time.
    closed_ = true;
    if (opener_) opener_->setEnabled(true);
    close();
}

void frmGlobalDates::closeEvent(QCloseEvent* e) {
    // Reached with closed_ still false when the window is closed by something other than
    // cmdCancel_Click.
    if (!closed_) {
        closed_ = true;
        if (opener_) opener_->setEnabled(true);
    }
    e->accept();
}

void frmGlobalDates::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdCancel_Click(); })) QWidget::keyPressEvent(e);
}

bool frmGlobalDates::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtFrom || box == txtTo)) {
        // The focus events are only used for the colours and still go on to the base filter. An
        // Enter key that EnterMovesOn has handled is swallowed by returning true.
        if (e->type() == QEvent::FocusIn)
            box->setStyleSheet("QLineEdit { background: #FFFFC0; color: #800000; }");
        else if (e->type() == QEvent::FocusOut)
            box->setStyleSheet("QLineEdit { background: #FFFFFF; color: #004000; }");
        else if (EnterMovesOn(*this, e))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace quill
