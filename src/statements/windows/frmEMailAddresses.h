#pragma once
// "E-Mail Addresses": the two e-mail addresses of the student or family shown in the record
// display that opened it, saved in "StRD2.dat" / "FmRD2.dat", and one e-mail sent to them.
#include <array>
#include <memory>

#include "platform/qt/QuillDialog.h"
#include "statements/EMailAddresses.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quill {

class frmEMailAddresses : public QuillDialog {
    Q_OBJECT
public:
    // family: the account is CurrentFamily (CallerKind "F"), else CurrentStudent ("S").
    frmEMailAddresses(RunState& rs, bool family, QWidget* parent = nullptr);
    void load();

    QLabel* lblName = nullptr;
    std::array<QLineEdit*, 3> txtAddress{};   // [1], [2]
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSendEMail = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdEsc = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    RunState& rs_;
    bool family_;
    std::unique_ptr<EMailAddressEditor> editor_;
};

// Opens the address window for the account the record display shows: CallerKind "S" (the
// student in CurrentStudent) or "F" (the family in CurrentFamily). The opener is disabled
// while it is open and enabled again when it closes; CallerKind and MailCcDisplay are then
// emptied.
void OpenEMailAddresses(RunState& rs, QWidget* opener);

}  // namespace quill
