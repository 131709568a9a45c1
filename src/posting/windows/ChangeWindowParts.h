#pragma once
// What the two change windows share: the look of their text boxes (light yellow with red text
// while focused, Enter moving on as Tab does), their category list, and the income-date labels
// of the record displays after the income date was asked for again.
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QWidget>

#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"
#include "posting/Ledger.h"

namespace quill {

inline void ChangeBoxColours(QLineEdit* box, bool focused) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, focused ? QColor(255, 255, 192) : QColor(Qt::white));
    pal.setColor(QPalette::Text, focused ? QColor(Qt::red) : QColor(Qt::black));
    box->setPalette(pal);
}

// Handles the box events both windows treat alike; true for Enter, which the window turns
// into a move to the next control.
inline bool ChangeBoxEvent(QLineEdit* box, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        ChangeBoxColours(box, true);
        break;
    case QEvent::FocusOut:
        ChangeBoxColours(box, false);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            return true;   // the window moves the focus on, as Tab does
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// The category lines of the shown account (BuildCategoryLines).
inline void FillCategoryList(RunState& rs, QListWidget* list) {
    BuildCategoryLines(rs);
    list->clear();
    for (int i = 1; i <= 20; ++i) list->addItem(qs(Posting(rs).CategoryLines[static_cast<std::size_t>(i)]));
}

// The record displays' income-date labels after AskPostingDate.
inline void ShowRecordDisplayIncomeDate(RunState& rs) {
    const std::string text = IncomeDateLabelText(rs);
    for (const char* w : {"frmSRD", "frmFRD"}) rs.Windows.setLabel(w, "lblIncDate", text, true);
}

}  // namespace quill
