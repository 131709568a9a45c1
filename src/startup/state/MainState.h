#pragma once
// Main window, password and reminder values.
#include <string>

namespace quill {

struct MainState {
    // Filled in by the main window code.
};

}  // namespace quill
