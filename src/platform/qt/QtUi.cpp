#include "platform/qt/QtUi.h"

namespace quill {
int QtUi::messageBox(const MessageBoxSpec&) { return 1; }
std::optional<std::string> QtUi::inputBox(const std::string&, const std::string&, const std::string&, bool) { return std::nullopt; }
void QtUi::beep() {}
void QtUi::setBusy(bool) {}
void QtUi::yield() {}
void QtUi::runModal(ModalWindow&) {}
}  // namespace quill
