#pragma once
// What the student and family record windows build alike: their menus' items (plain, help,
// commands of other parts that may not be connected yet, commands not built yet) and their
// ten-panel status bar.
#include <QAbstractListModel>
#include <QKeySequence>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/windows/Widgets.h"
#include "records/AccountDisplay.h"
#include "records/windows/AccountCommands.h"

class QFont;
class QMainWindow;
class QObject;

namespace quill {

struct RunState;

class RecordMenuKit {
public:
    RecordMenuKit(RunState& rs, QMainWindow& window, std::map<std::string, QAction*>& actions)
        : rs_(rs), window_(window), actions_(actions) {}

    // A menu of the menu bar, named (and its menu action named alike).
    QMenu* menu(const char* caption, const char* name);
    // A submenu.
    QMenu* submenu(QMenu* parent, const char* caption, const char* name);
    // An item with its shortcut (window-wide).
    QAction* item(QMenu* menu, const char* caption, const char* name, const QKeySequence& keys = {});
    // A help item: the help window with those lines and title.
    QAction* help(QMenu* menu, const char* caption, const char* name, int first, int last, const char* title);
    // An item opening a window of another part: disabled, saying so, until that is connected.
    QAction* account(QMenu* menu, const char* caption, const char* name, AccountCommand c, const QKeySequence& keys = {});

private:
    RunState& rs_;
    QMainWindow& window_;
    std::map<std::string, QAction*>& actions_;
};

// The status bar "StatusBar1" with ten sunken panels ([1..10], named "StatusBar1Panel(i)"),
// panel 4 stretching; clicks reach `filter`.
void BuildRecordStatusBar(QMainWindow& window, std::array<QLabel*, 11>& panels, const std::array<int, 11>& widths,
                          QObject* filter);
// The status bar's place for the two layouts of "Theme.ini": its top 6060 twips down in the
// classic layout, 6020 in the Vista one. The bar keeps to the bottom of the window; the Vista
// layout lifts it by the 40 twips between the two.
void PlaceRecordStatusBar(QMainWindow& window, bool vista);
// The layout the theme code names: Vista when it begins with "6".
bool VistaLayout(const std::string& themeCode);

// The items of a record window's name list (cboName): each entry's name and its record number
// (item data, Qt::UserRole). The names are kept in one block and turned into Qt text only when
// the list shows or reads an item, so that a list of tens of thousands of names is filled at
// once. An item's text set through the list (setItemText) replaces the name it shows.
class NameListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // The list holds `entries`, in their order, from now on.
    void setEntries(const std::vector<NameEntry>& entries);
    // Whether the list holds these entries' count and first record number (the test by which
    // the windows fill it again).
    bool holds(const std::vector<NameEntry>& entries) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    struct Item {
        std::uint32_t at = 0, size = 0;   // the name's bytes in names_
        long long recNo = 0;
        QString shown;                    // set through the list; null: the name
    };
    std::string names_;
    std::vector<Item> items_;
};

// The fixed font of the record windows' lists (members, schedule, classes).
QFont RecordListFont();

// The tool tip of a command not built yet.
std::string LaterToolTip(const char* what);

}  // namespace quill
