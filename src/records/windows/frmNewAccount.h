#pragma once
// The small dialogs that take the name of a new student (frmNewStudent) or family
// (frmNewFamily): last and first name, "O&k" and "Esc", and a help button that shows the
// instructions. On "O&k" with good names the pending name is set and the dialog accepts.
#include <string>

#include "books/ChargeRecord.h"
#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"

namespace quill {

struct RunState;

class NewAccountDialog : public QuillDialog {
    Q_OBJECT
public:
    NewAccountDialog(RunState& rs, AccountKind kind, int nextNumber, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "Last Name"
    QLabel* Label2 = nullptr;        // the first-name caption
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdEsc = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* lblHelp = nullptr;

    // "O&k": true when the name was taken (PendingStudentName / PendingFamilyName set).
    bool Ok();
    void ToggleHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    RunState& rs_;
    AccountKind kind_;
};

class frmNewStudent : public NewAccountDialog {
    Q_OBJECT
public:
    frmNewStudent(RunState& rs, int nextNumber, QWidget* parent = nullptr);
};

class frmNewFamily : public NewAccountDialog {
    Q_OBJECT
public:
    frmNewFamily(RunState& rs, int nextNumber, QWidget* parent = nullptr);
};

}  // namespace quill
