#pragma once
// The main window's menu bar as one table: every menu, separator and item in the order shown,
// with its caption (& marks the access key, && shows one ampersand), its control name, its
// shortcut keys, and what choosing it does:
//
//   Own    the main window's own command (alarm clock, calculator, exits, printer setup, ...)
//   Entry  a window or command of a subsystem: its guard runs first, then its opener. Openers
//          are connected from outside (MainMenuOpeners, filled where the program is put
//          together); an entry whose opener is not connected is disabled and its tool tip says
//          that it is not built yet.
//   Help   a help topic: a range of lines of the help file and the help window's title.
//   Inert  an item that is shown and does nothing.
//
// The main window builds its menus from this table and decides from it what is enabled; adding
// a subsystem window to the main menu means connecting its opener, nothing more here.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

struct RunState;

// What the main window does before it calls an entry's opener.
enum class MainEntryStyle {
    OpensWindow,        // CallerKind = "M", the main window disabled; the window re-enables it
                        // when it closes (EnableMainWindow)
    OpensWindowNoCode,  // the same without setting CallerKind
    HidesMain,          // CallerKind = "M", the button bar hidden, the main window disabled and
                        // hidden; the window shows them again when it closes
    Command,            // nothing: the opener does the whole command
};

using MainEntryGuard = bool (*)(RunState&);   // false: refused (its message was shown)

enum class MenuRowKind {
    Menu,       // opens a menu: on the bar, or a submenu of the menu that is open
    EndMenu,    // closes the innermost open menu
    Separator,
    Item,       // an item of the open menu, or of the bar itself when no menu is open
};

enum class MenuItemKind { Own, Entry, Help, Inert };

struct MenuHelpTopic {
    int firstLine = 0;
    int lastLine = 0;
    const char* title = "";
};

struct MainMenuRow {
    MenuRowKind row = MenuRowKind::Item;
    const char* caption = "";
    const char* name = "";
    const char* keys = "";            // e.g. "Ctrl+V", "Shift+F5"; "" for none
    MenuItemKind kind = MenuItemKind::Inert;
    // Entry items
    const char* what = "";            // what it opens, for the "not built yet" tool tip
    MainEntryStyle style = MainEntryStyle::Command;
    MainEntryGuard guard = nullptr;   // nullptr: none
    int handOver = -1;                // HandOverNumber given to the window it opens; -1: none
    // Help items
    MenuHelpTopic help;
};

// The whole menu bar, in order.
const std::vector<MainMenuRow>& MainMenuRows();
// The item (or menu) of that name; nullptr when there is none.
const MainMenuRow* FindMainMenuRow(std::string_view name);
// The tool tip of an entry whose opener is not connected.
std::string NotBuiltToolTip(const MainMenuRow& entry);

// The menu item behind each button of the button bar Command1(0..8).
inline constexpr const char* MainButtonItems[9] = {"mnuClasses", "mnuSRD",        "mnuFRD",
                                                   "mnuAR",      "mnuLedgers",    "mnuPosting",
                                                   "mnuAttendance", "mnuLists",   "mnuRecital"};

// The openers of the Entry items, by item name. The part of the program that puts the windows
// together connects each subsystem window it has; the main window reads them when it builds
// its menus.
using MainMenuOpener = std::function<void(RunState&)>;

class MainMenuOpeners {
public:
    // Connects the opener of an Entry item. Throws std::invalid_argument for a name that is not
    // an Entry of the table (a misspelt name would otherwise leave the item silently disabled).
    void connect(std::string_view name, MainMenuOpener open);
    // The opener of the item; nullptr when none is connected.
    const MainMenuOpener* find(std::string_view name) const;

private:
    std::map<std::string, MainMenuOpener, std::less<>> openers_;
};

}  // namespace quill
