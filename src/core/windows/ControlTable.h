#pragma once
// A window's controls as a table: each row a control's kind, name, place and size in twips,
// caption, tool tip, tab order and maximum length. BuildControls makes them on a window's
// client area in the table's order, so a window's layout reads as data and one builder places
// every control (at 15 twips to the pixel).
#include <QString>
#include <initializer_list>
#include <map>
#include <span>
#include <utility>

class QLabel;
class QTabBar;
class QWidget;

namespace quill {

enum class ControlKind {
    Label,        // a caption (QLabel)
    Panel,        // a label with a sunken frame, showing a value
    Button,       // QPushButton
    TextBox,      // QLineEdit
    CheckBox,     // QCheckBox
    Option,       // QRadioButton
    Combo,        // QComboBox
    List,         // QListWidget
    Frame,        // QGroupBox (its caption the frame's title); later rows may be placed in it
    Picture,      // an empty area (QWidget) that holds other controls
    Tree,         // a list view of rows and columns (QTreeWidget)
    TextArea,     // a text box of many lines (QPlainTextEdit)
    Progress,     // a progress bar (QProgressBar)
    Tabs,         // a row of tabs (QTabBar), its tabs' captions in the caption, parted by "|"
    Line,         // a horizontal line (QFrame)
    Grid,         // a grid of cells (QTableWidget)
    View,         // a list view over rows the window's own model gives (QTreeView)
};

struct ControlRow {
    ControlKind kind;
    const char* name;          // the objectName ("" for a caption the window never names)
    int left, top, width, height;   // twips, from the corner of the area that holds it
    const char* caption = "";
    const char* tip = "";
    int tab = 0;               // place in the tab order (1, 2, ...); 0 = after those numbered
    int maxLength = 0;         // text boxes: the most characters (0 = no limit)
    const char* in = "";       // the name of the frame or picture (an earlier row) holding it
};

// The name of element `index` of a control array, "chkCat(7)" for ("chkCat", 7), kept for the
// program's life so that rows made in a loop can name their controls.
const char* IndexedName(const char* array, int index);

// The controls a table built, by name.
class BuiltControls {
public:
    QWidget* operator[](const QString& name) const;
    template <class T>
    T* get(const QString& name) const { return static_cast<T*>((*this)[name]); }
    void add(const QString& name, QWidget* w) { byName_[name] = w; }

private:
    std::map<QString, QWidget*> byName_;
};

// Makes every row's control on `client`, places it, gives it its caption, tool tip and maximum
// length, and chains the tab order (numbered rows first, in number order). Each control keeps
// its table rectangle in the property "twips".
BuiltControls BuildControls(QWidget& client, std::span<const ControlRow> table);

// One heading over a row of boxes ("Reference    Transaction   Unallocated"): each box moves
// across to start under its word of the heading as the heading's font draws it, and is made
// narrower where it would reach the next word's box (the last keeps its width, or its right
// edge when it moves right). The heading's text stays as it is.
void PlaceUnderHeading(const QLabel& heading, std::initializer_list<std::pair<const char*, QWidget*>> boxes);

// Makes a row of tabs fit its width, so that no tab is reached only through the row's scroll
// arrows: the room beside each caption narrows first (to a few pixels), then the row's font
// gets smaller half a point at a time (down to minPoints). The captions stay as they are.
void FitTabs(QTabBar& bar, double minPoints = 7);

}  // namespace quill
