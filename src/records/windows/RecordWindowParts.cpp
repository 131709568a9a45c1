#include "records/windows/RecordWindowParts.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

std::string LaterToolTip(const char* what) { return NotBuiltYetTip(what); }

QMenu* RecordMenuKit::menu(const char* caption, const char* name) {
    QMenu* m = window_.menuBar()->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m->setToolTipsVisible(true);
    return m;
}

QMenu* RecordMenuKit::submenu(QMenu* parent, const char* caption, const char* name) {
    QMenu* m = parent->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m->setToolTipsVisible(true);
    return m;
}

QAction* RecordMenuKit::item(QMenu* menu, const char* caption, const char* name, const QKeySequence& keys) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    actions_[name] = a;
    return a;
}

QAction* RecordMenuKit::later(QMenu* menu, const char* caption, const char* name, const char* what, const QKeySequence& keys) {
    QAction* a = item(menu, caption, name, keys);
    a->setEnabled(false);
    a->setToolTip(QString::fromStdString(LaterToolTip(what)));
    return a;
}

QAction* RecordMenuKit::help(QMenu* menu, const char* caption, const char* name, int first, int last, const char* title) {
    QAction* a = item(menu, caption, name);
    const std::string t = title;
    RunState* rs = &rs_;
    QObject::connect(a, &QAction::triggered, &window_, [rs, first, last, t] { ShowHelpTopic(*rs, first, last, t); });
    return a;
}

QAction* RecordMenuKit::account(QMenu* menu, const char* caption, const char* name, AccountCommand c, const QKeySequence& keys) {
    QAction* a = item(menu, caption, name, keys);
    if (!AccountCommands(rs_).find(c)) {
        a->setEnabled(false);
        a->setToolTip(QString::fromStdString(LaterToolTip(AccountCommandWhat(c))));
    }
    return a;
}

void BuildRecordStatusBar(QMainWindow& window, std::array<QLabel*, 11>& panels, const std::array<int, 11>& widths,
                          QObject* filter) {
    auto* bar = new QStatusBar(&window);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    window.setStatusBar(bar);
    for (int i = 1; i <= 10; ++i) {
        auto* p = new QLabel(bar);
        p->setObjectName(QString("StatusBar1Panel(%1)").arg(i));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setMinimumWidth(widths[static_cast<std::size_t>(i)]);
        p->setAlignment(Qt::AlignCenter);
        p->installEventFilter(filter);
        bar->addWidget(p, i == 4 ? 1 : 0);
        panels[static_cast<std::size_t>(i)] = p;
    }
}

void PlaceRecordStatusBar(QMainWindow& window, bool vista) {
    window.setContentsMargins(0, 0, 0, vista ? Px(6060 - 6020) : 0);
}

bool VistaLayout(const std::string& themeCode) { return !themeCode.empty() && themeCode[0] == '6'; }

}  // namespace quill
