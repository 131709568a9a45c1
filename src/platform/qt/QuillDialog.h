#pragma once
// A window the Ui can show modally: a QDialog that is also a ModalWindow. Open it with
// ui.runModal(dialog); the real Ui runs exec(), the test Ui hands it to the test's script.
// Close it with accept(), reject() or done(); Esc rejects, as for any dialog.
#include <QDialog>
#include <string>

#include "platform/Ui.h"

namespace quill {

class QuillDialog : public QDialog, public ModalWindow {
    Q_OBJECT
public:
    explicit QuillDialog(QWidget* parent = nullptr) : QDialog(parent) {}
    // The objectName when set (window classes set it to their class name, e.g. "frmHelp"),
    // else the class name without namespace.
    std::string modalName() const override;
};

// The same for a window of another kind (a QWidget or QMainWindow shown modally):
//   class frmCalc : public ModalHost<QWidget> { Q_OBJECT ... };
// QtUi shows it application-modal and returns when it hides or closes.
template <class Base>
class ModalHost : public Base, public ModalWindow {
public:
    using Base::Base;
    std::string modalName() const override {
        if (!this->objectName().isEmpty()) return this->objectName().toStdString();
        std::string name = this->metaObject()->className();
        auto colons = name.rfind("::");
        return colons == std::string::npos ? name : name.substr(colons + 2);
    }
};

}  // namespace quill
