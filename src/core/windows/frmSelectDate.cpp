/*
 * Lets the user pick the income date on a calendar and keeps it as text in the shared RunState. A
 * click stores the date at once through dateClicked; save then writes the labels of the window
 * DateCaller stands for, while cancel puts today's date back. Both re-enable that window before
 * closing. A date equal to today is treated as the normal case, for which the labels are emptied.
 */
#include "core/windows/frmSelectDate.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>

#include "common/DateTime.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

DateTime FromQDate(const QDate& d) { return DateTime::fromYmd(d.year(), d.month(), d.day()); }

}  // namespace

frmSelectDate::frmSelectDate(RunState& st, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), st_(st) {
    setObjectName("frmSelectDate");
    setWindowTitle("Select Income Date");
    setModal(false);

    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName("MonthView1");
    MonthView1->setToolTip(" Click The Income Date ");
    MonthView1->setGridVisible(true);
    MonthView1->installEventFilter(this);
    // The calendar's day grid is an inner view that receives the keys itself, so it needs the
    // filter as well as the calendar.
    if (auto* view = MonthView1->findChild<QAbstractItemView*>()) view->installEventFilter(this);
    OKButton = new QPushButton("&Save", this);
    OKButton->setObjectName("OKButton");
    CancelButton = new QPushButton("Esc", this);
    CancelButton->setObjectName("CancelButton");
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    // Placed at run time, not from a table: the month view is as large as its calendar draws at
    // the window's font, and the buttons and the window follow it.
    MonthView1->adjustSize();
    // With w = 260 and h = 200 the buttons stand at y = 216, Esc begins at x = 178, and the window
    // is 276 by 252, which leaves 8 pixels around the contents.
    const int w = std::max(MonthView1->sizeHint().width(), 260);
    const int h = MonthView1->sizeHint().height();
    MonthView1->setGeometry(8, 8, w, h);
    OKButton->setGeometry(8, h + 16, 90, 28);
    CancelButton->setGeometry(8 + w - 90, h + 16, 90, 28);
    setFixedSize(w + 16, h + 52);
    KeepFixedSize(*this);

    DateTime today = st_.pf.clock.today();
    MonthView1->setSelectedDate(QDate(today.year(), today.month(), today.day()));

    connect(MonthView1, &QCalendarWidget::clicked, this, &frmSelectDate::dateClicked);
    connect(OKButton, &QPushButton::clicked, this, &frmSelectDate::save);
    connect(CancelButton, &QPushButton::clicked, this, &frmSelectDate::cancel);
    EnterPressesFocusedButton(*this);
}

frmSelectDate* frmSelectDate::open(RunState& st) {
    auto* w = new frmSelectDate(st);
    ShowModeless(w);
    return w;
}

// An unknown or empty code gives an empty name, and reEnableCaller then does nothing.
std::string frmSelectDate::CallerWindow(const std::string& dateCaller) {
    if (dateCaller == "M") return "frmMainMenu";
    if (dateCaller == "S") return "frmSRD";
    if (dateCaller == "F") return "frmFRD";
    if (dateCaller == "L") return "frmAcctLedger";
    if (dateCaller == "I") return "frmIncomeCat";
    return {};
}

// An empty IncomeDate counts as today. Text that cannot be parsed counts as another day, so the
// labels show it instead of hiding it.
bool frmSelectDate::incomeDateIsToday() const {
    if (st_.IncomeDate.empty()) return true;
    auto d = ParseDate(st_.IncomeDate);
    return d && d->dateOnly() == st_.pf.clock.today();
}

std::string frmSelectDate::chosenText() const {
    auto d = ParseDate(st_.IncomeDate);
    return d ? FormatDate(*d, st_.DateFormat) : st_.IncomeDate;
}

// Both record windows are written whatever DateCaller holds, so they agree on the date. For today
// the caption is empty and the flag false.
void frmSelectDate::setRecordDisplayLabels() {
    const bool today = incomeDateIsToday();
    const std::string caption = today ? std::string() : "Income Date = " + chosenText();
    for (const char* w : {"frmSRD", "frmFRD"}) st_.Windows.setLabel(w, "lblIncDate", caption, !today);
}

void frmSelectDate::dateClicked(const QDate& d) {
    // IncomeDate changes here, before Save is pressed, which is why cancel has to reset it.
    st_.IncomeDate = FormatDate(FromQDate(d), st_.DateFormat);
    setRecordDisplayLabels();
    // With the focus on Save, Enter completes the choice.
    OKButton->setFocus();
}

void frmSelectDate::reEnableCaller() {
    const std::string name = CallerWindow(st_.DateCaller);
    if (!name.empty()) st_.Windows.reEnable(name);
}

void frmSelectDate::save() {
    const bool today = incomeDateIsToday();
    const std::string dated = today ? std::string() : "Income Date\r\n" + chosenText();
    if (st_.DateCaller == "L") {
        st_.Windows.setLabel("frmAcctLedger", "lblIncDate", dated, true);
    } else if (st_.DateCaller == "I") {
        st_.Windows.setLabel("frmIncomeCat", "lblIncDate", dated, true);
        st_.Windows.setLabel("frmIncomeCat", "lblLabel3", today ? std::string() : "<< See Income Posting Date!", true);
    }
    reEnableCaller();
    setRecordDisplayLabels();
    // Set before closing, so that a reject arriving from then on only closes and does not run
    // cancel, which would overwrite the saved date.
    closing_ = true;
    accept();
}

void frmSelectDate::cancel() {
    // Esc sets today's date, not the date held before the window opened.
    st_.IncomeDate = TodayShortDate(st_);
    reEnableCaller();
    for (const char* w : {"frmSRD", "frmFRD"}) st_.Windows.setLabel(w, "lblIncDate", "", false);
    if (st_.DateCaller == "L") {
        st_.Windows.setLabel("frmAcctLedger", "lblIncDate", "", true);
    } else if (st_.DateCaller == "I") {
        st_.Windows.setLabel("frmIncomeCat", "lblIncDate", "", true);
        st_.Windows.setLabel("frmIncomeCat", "lblLabel3", "", true);
    }
    closing_ = true;
    QDialog::reject();
}

// Esc (the Cancel button) runs "Esc".
void frmSelectDate::reject() {
    // Esc and other ways of closing arrive here; the first one runs cancel in full, so the caller
    // is re-enabled.
    if (closing_) {
        QDialog::reject();
        return;
    }
    cancel();
}

// Keys in the month view move the focus on, as a Tab would.
bool frmSelectDate::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && watched != this) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Escape && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
            // The key is swallowed too. An arrow key would otherwise move the marked day without
            // the clicked signal, and IncomeDate would no longer match the calendar.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace quill
