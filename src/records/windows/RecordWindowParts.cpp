/*
 * Builds the menus, the ten-panel status bar and the name list model that the record windows
 * share. Items made through the menu kit pass through item(), which files the action by its object
 * name in the window's map, so the window can reach it later. The model keeps the names in one
 * string and each row as an offset and length into it; a text set on a row is kept beside the
 * block and leaves the block unchanged.
 */
#include "records/windows/RecordWindowParts.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/QtText.h"

namespace quill {

std::string LaterToolTip(const char* what) { return NotBuiltYetTip(what); }

QFont RecordListFont() {
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(9);
    return mono;
}

namespace {
// A new menu named (its menu action too), its items' tool tips shown.
QMenu* Named(QMenu* m, const char* name) {
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    // Qt menus do not show their items' tool tips by default; without this the tip that account()
    // puts on a disabled item would stay unseen.
    m->setToolTipsVisible(true);
    return m;
}
}  // namespace

QMenu* RecordMenuKit::menu(const char* caption, const char* name) {
    return Named(window_.menuBar()->addMenu(QString::fromUtf8(caption)), name);
}

QMenu* RecordMenuKit::submenu(QMenu* parent, const char* caption, const char* name) {
    return Named(parent->addMenu(QString::fromUtf8(caption)), name);
}

QAction* RecordMenuKit::item(QMenu* menu, const char* caption, const char* name, const QKeySequence& keys) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // Names must differ within a window: a second item of the same name takes over the entry, and
    // the first can no longer be reached through the map.
    actions_[name] = a;
    return a;
}

QAction* RecordMenuKit::help(QMenu* menu, const char* caption, const char* name, int first, int last, const char* title) {
    QAction* a = item(menu, caption, name);
    const std::string t = title;
    // The handler outlives the kit, which may be a local object, so it holds the run state's
    // address and its own copy of the title.
    RunState* rs = &rs_;
    QObject::connect(a, &QAction::triggered, &window_, [rs, first, last, t] { ShowHelpTopic(*rs, first, last, t); });
    return a;
}

QAction* RecordMenuKit::account(QMenu* menu, const char* caption, const char* name, AccountCommand c, const QKeySequence& keys) {
    QAction* a = item(menu, caption, name, keys);
    // Tested once, while the menu is built; nothing here enables the item if the command is
    // connected afterwards.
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
    // Panels count from 1, so element 0 of both arrays is left alone.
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
    // The classic layout sets the margin to 0, so a second call after a change of theme takes the
    // lift away again.
    window.setContentsMargins(0, 0, 0, vista ? Px(6060 - 6020) : 0);
}

bool VistaLayout(const std::string& themeCode) { return !themeCode.empty() && themeCode[0] == '6'; }

// The lengths are added up first so that the block is allocated once. "Adams" and "Baker" give the
// block "AdamsBaker", with rows at 0 and 5, each of size 5. Offsets are 32 bits wide, which limits
// the size of the block.
void NameListModel::setEntries(const std::vector<NameEntry>& entries) {
    beginResetModel();
    names_.clear();
    std::size_t bytes = 0;
    for (const NameEntry& e : entries) bytes += e.text.size();
    names_.reserve(bytes);
    items_.clear();
    items_.reserve(entries.size());
    for (const NameEntry& e : entries) {
        // Pushed before the name is appended: the block's present size is where this name will
        // begin.
        items_.push_back({static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(e.text.size()), e.recNo, QString()});
        names_ += e.text;
    }
    endResetModel();
}

bool NameListModel::holds(const std::vector<NameEntry>& entries) const {
    // Names and later rows are not compared, so a rename or a new order behind the same first
    // record needs an explicit setEntries(). The empty test keeps front() from being called on two
    // empty lists.
    return items_.size() == entries.size() && (items_.empty() || items_.front().recNo == entries.front().recNo);
}

int NameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(items_.size())) return {};
    const Item& it = items_[static_cast<std::size_t>(index.row())];
    // A null `shown` means no text was set, and the name is cut from the block; an empty text that
    // is not null is a real blank and is shown as one.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return it.shown.isNull() ? qs(names_.substr(it.at, it.size)) : it.shown;
    if (role == Qt::UserRole) return QVariant::fromValue<qlonglong>(it.recNo);
    return {};
}

bool NameListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(items_.size())) return false;
    Item& it = items_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        it.shown = value.toString();
        // toString() can give a null string; kept as null it would bring the old name back instead
        // of a blank.
        if (it.shown.isNull()) it.shown = QString("");
    } else if (role == Qt::UserRole) {
        it.recNo = value.toLongLong();
    } else {
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags NameListModel::flags(const QModelIndex& index) const {
    // Rows are not marked editable, so the user cannot type into them; setData() serves changes
    // made by the program.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool NameListModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || row > static_cast<int>(items_.size()) || count <= 0) return false;
    beginInsertRows(parent, row, row + count - 1);
    // The new rows own no bytes in the block. Their text starts empty but not null, so data()
    // never uses the zero offset and size. A row equal to the present count appends.
    items_.insert(items_.begin() + row, static_cast<std::size_t>(count), Item{0, 0, 0, QString("")});
    endInsertRows();
    return true;
}

bool NameListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > static_cast<int>(items_.size())) return false;
    beginRemoveRows(parent, row, row + count - 1);
    items_.erase(items_.begin() + row, items_.begin() + row + count);
    // Erased rows leave their bytes in the block, because the other rows' offsets count from its
    // start; it can be emptied only when no row is left.
    if (items_.empty()) names_.clear();
    endRemoveRows();
    return true;
}

}  // namespace quill
