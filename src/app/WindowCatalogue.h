#pragma once
// Every window of the program by its name, and how to build it over a run-time state as it
// opens (its load run where the window has one). The layout check of the tests opens each in
// turn; a window added to the program is added here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace quill {

struct RunState;

struct CatalogueEntry {
    std::string name;                                  // the window's objectName ("frmSRD")
    std::function<QWidget*(RunState&, QWidget* owner)> make;   // built, loaded, not yet shown
};

const std::vector<CatalogueEntry>& WindowCatalogue();

}  // namespace quill
