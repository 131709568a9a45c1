/*
 * Names a dialog for the Ui by its objectName, else by its class name after the last "::".
 */
#include "platform/qt/QuillDialog.h"

namespace quill {

std::string QuillDialog::modalName() const {
    if (!objectName().isEmpty()) return objectName().toStdString();
    std::string name = metaObject()->className();
    auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace quill
