#pragma once
// A window the Ui can show modally: a QDialog that is also a ModalWindow. Open it with
// ui.runModal(dialog); the real Ui runs exec(), the test Ui hands it to the test's script.
// Close it with accept(), reject() or done(); Esc rejects, as for any dialog.
#include <QDialog>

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

}  // namespace quill
