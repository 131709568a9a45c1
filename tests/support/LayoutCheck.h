#pragma once
// The layout check: what a user sees of a window, measured at the program's window font.
// It finds two visible sibling controls that overlap, a caption or column heading that does not
// fit its control, a control lying partly outside the window or control that holds it, a menu
// bar wider than its window, a row of tabs wider than its tab control, a list whose items are
// wider than the list, a grid cell's text wider than its column (the last column aside), and
// grid columns wider than their grid. What a window means to do so
// (controls stacked one over the other, a grid that scrolls sideways) is declared by the caller
// as allowed.
#include <string>
#include <vector>

class QWidget;

namespace quill::test {

struct LayoutAllowance {
    std::string window;   // the window's objectName
    std::string what;     // "overlap", "caption", "outside", "menubar", "tabs", "items", "cells", "columns",
                          // and in the tables "stack" and "outside"
    std::string control;  // a control's objectName (for "overlap" and "stack": "a|b", either order,
                          // or a group "a,b,c", any two of them)
    std::string why;      // the reason the window does so
};

// One finding: "frmSRD: overlap cmdMenu(16) / Esc".
struct LayoutFinding {
    std::string window, what, control, text;
};

// Every finding in the shown window `w`, less those allowed.
std::vector<LayoutFinding> CheckLayout(QWidget& w, const std::vector<LayoutAllowance>& allowed);

// Every finding in the tables `w` was built from (each control's table rectangle, kept by the
// window builder, shown or not): a rectangle lying partly outside the area that holds it
// ("outside"), and two rows of one area that overlap ("stack"), unless allowed: a "stack"
// allowance declares controls shown one at a time in one place; an "overlap" one allows it too.
std::vector<LayoutFinding> CheckTables(QWidget& w, const std::vector<LayoutAllowance>& allowed);

// The visible controls a user acts on (buttons, boxes, lists, grids, tabs, check and option
// boxes) that carry no objectName, as "frmX: QPushButton \"&Ok\"".
std::vector<std::string> UnnamedControls(QWidget& w);

}  // namespace quill::test
