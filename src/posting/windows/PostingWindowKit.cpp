/*
 * Supplies the behaviour that the posting windows have in common. EntryBoxHabits is an event
 * filter that colours entry boxes and turns Enter into a move to the next control. The list
 * functions make, style and fill the category lists, the student one from lines that a dialogue
 * leaves in the posting state. ReturnToOpener picks the window to enable when a posting window
 * closes.
 */
#include "posting/windows/PostingWindowKit.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "posting/LedgerPosting.h"
#include "posting/NonStudentIncome.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"

namespace quill {

// The window is the QObject parent, so it deletes this filter with itself; callers only need new.
EntryBoxHabits::EntryBoxHabits(QWidget& window, bool red) : QObject(&window), window_(window), red_(red) {}

void EntryBoxHabits::watch(QWidget* control) {
    control->installEventFilter(this);
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->setStyleSheet("QLineEdit { background: #FFFFFF; color: #000040; }");
}

bool EntryBoxHabits::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    switch (e->type()) {
    case QEvent::FocusIn:
        if (box) {
            box->setStyleSheet(red_ ? "QLineEdit { background: #FF0000; color: #FFFFFF; }"
                                    : "QLineEdit { background: #FFFFC0; color: #FF0000; }");
        }
        break;
    case QEvent::FocusOut:
        if (box) box->setStyleSheet("QLineEdit { background: #FFFFFF; color: #000040; }");
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                // As Tab: the next control in the tab order takes the focus.
                QWidget* next = w->nextInFocusChain();
                // The focus chain is a ring. The walk skips disabled, hidden and non-Tab controls
                // and stops on coming back to w, in which case the focus stays where it is.
                while (next && next != w && (!next->isEnabled() || !next->isVisible() ||
                                             !(next->focusPolicy() & Qt::TabFocus)))
                    next = next->nextInFocusChain();
                if (next && next != w) next->setFocus(Qt::TabFocusReason);
            }
            // Enter is used up even if no other control could take the focus, so the box or list
            // does not act on it.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

void StyleCategoryList(QListWidget& l) {
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(10);
    l.setFont(f);
}

QListWidget* MakeCategoryList(QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->setObjectName("lstBalWindow");
    l->setToolTip(" Double-Click The Category ");
    StyleCategoryList(*l);
    return l;
}

void FillCategoryList(QListWidget& list, RunState& s) {
    // Read before clear(), which drops the selection.
    const int row = list.currentRow();
    RunDialogue(ask::BuildCategoryLines(s), s);
    list.clear();
    for (int i = 1; i <= 20; ++i) list.addItem(qs(Posting(s).CategoryLines[static_cast<std::size_t>(i)]));
    if (row >= 0 && row < list.count()) list.setCurrentRow(row);
}

void StyleNonStudentCategoryList(QListWidget& l, const NonStudentCategories& cats) {
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(9);
    l.setFont(f);
    l.setFlow(QListView::TopToBottom);
    l.setWrapping(true);
    l.setResizeMode(QListView::Adjust);
    // Adds to whatever the list holds, so calling this twice on one list would give twenty lines.
    for (int k = 1; k <= 10; ++k) l.addItem(qs(cats.paymentLine(k)));
}

QListWidget* MakeNonStudentCategoryList(QWidget* parent, const NonStudentCategories& cats) {
    auto* l = new QListWidget(parent);
    l->setObjectName("lstBalWindow");
    l->setToolTip(" Double-Click The Category ");
    StyleNonStudentCategoryList(*l, cats);
    return l;
}

bool IncomeDateIsToday(RunState& s) { return PostingDate(s) == s.pf.clock.today().dateOnly(); }

std::string IncomeDateText(RunState& s) { return FormatDate(PostingDate(s), s.DateFormat); }

void ReturnToOpener(RunState& s, bool ledgerToo) {
    if (s.OpenedFrom == "Ledger") {
        // Emptied even when the ledger is passed over, so a later window does not take this one as
        // opened from the ledger.
        s.OpenedFrom.clear();
        if (ledgerToo && s.Windows.has("frmAcctLedger")) {
            s.Windows.reEnable("frmAcctLedger");
            return;
        }
    }
    const std::string display = s.CallerKind == "F" ? "frmFRD" : s.CallerKind == "S" ? "frmSRD" : "";
    if (!display.empty() && s.Windows.has(display)) s.Windows.reEnable(display);
    else s.Windows.reEnable("frmMainMenu");
}

}  // namespace quill
