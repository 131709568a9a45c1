#pragma once
// How a window comes back when the window it opened closes (WindowRegistry::reEnable).
#include <functional>
#include <string>

#include "core/PrintState.h"

class QWidget;

namespace quill {

// Enables `window` again, shows it, raises it and makes it the active window.
std::function<void()> BringBackHook(QWidget& window);

// Registers `window` under `name` with BringBackHook as its only hook.
void RegisterWindow(WindowRegistry& windows, const std::string& name, QWidget& window);

}  // namespace quill
