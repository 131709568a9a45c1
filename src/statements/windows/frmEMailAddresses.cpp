/*
 * Lets the user edit the two e-mail addresses of one student or family and send a message to them.
 * OpenEMailAddresses picks the kind of account from CallerKind, has load() fill the window from
 * the current record, and runs it modally. The typed text is checked key by key and again when a
 * box loses the focus, while saving and sending are left to the EMailAddressEditor. Closing
 * empties the shared caller fields and gives the opener back to the user.
 */
#include "statements/windows/frmEMailAddresses.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "platform/qt/WindowGeometry.h"
#include "records/RecordState.h"
#include "statements/MailState.h"
#include "statements/windows/frmSendEMail.h"

namespace quill {

namespace {

// Changes two roles in a copy of the box's own palette, so its other colours stay as they were.
// The focused box is pale yellow with dark red text, the other white with dark green.
void Colours(QLineEdit* box, bool focused) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, focused ? QColor(255, 255, 192) : QColor(Qt::white));
    pal.setColor(QPalette::Text, focused ? QColor(128, 0, 0) : QColor(0, 64, 0));
    box->setPalette(pal);
}

}  // namespace

// editor_ is still empty when the constructor ends. load() must run before the window is shown,
// because the Save and Send handlers use editor_ without testing it.
frmEMailAddresses::frmEMailAddresses(RunState& rs, bool family, QWidget* parent)
    : QuillDialog(parent), rs_(rs), family_(family) {
    setObjectName("frmEMailAddresses");
    setWindowTitle("E-Mail Addresses");
    // Fixed border, no control box: the window closes through Esc only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(6300), Px(3300));

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "lblName", 180, 150, 5940, 330},
        {K::Label, "", 180, 630, 1200, 360, "Address 1"},
        {K::TextBox, "txtAddress(1)", 1440, 630, 4680, 390, "", " Type An E-Mail Address Then Press Enter ", 1, 40},
        {K::Label, "", 180, 1230, 1200, 360, "Address 2"},
        {K::TextBox, "txtAddress(2)", 1440, 1230, 4680, 390, "", " Type An E-Mail Address Then Press Enter ", 2, 40},
        {K::Button, "cmdSave", 180, 2640, 1350, 450, "&Save", " Save The Address(es) ", 3},
        {K::Button, "cmdSendEMail", 1650, 2640, 1650, 450, "Send E-Mail", "", 4},
        {K::Button, "cmdHelp", 4050, 2640, 600, 450, "?", "Help", 5},
        {K::Button, "cmdEsc", 4770, 2640, 1350, 450, "Esc", "Close Window", 6},
    };
    const BuiltControls c = BuildControls(*this, rows);
    lblName = c.get<QLabel>("lblName");
    // As plain text, a name that contains < or & is shown as it is written and never read as
    // markup.
    lblName->setTextFormat(Qt::PlainText);
    QFont bf = lblName->font();
    bf.setBold(true);
    lblName->setFont(bf);
    // The array is indexed by the number in the control's name, so txtAddress[0] stays null and
    // must not be used.
    for (int i = 1; i <= 2; ++i) {
        auto* box = c.get<QLineEdit>(QString("txtAddress(%1)").arg(i));
        box->installEventFilter(this);
        Colours(box, false);
        txtAddress[static_cast<std::size_t>(i)] = box;
    }
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdSendEMail = c.get<QPushButton>("cmdSendEMail");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    for (QPushButton* b : {cmdSave, cmdSendEMail, cmdHelp, cmdEsc}) b->setAutoDefault(false);

    // Each handler keeps its own copy of this helper, which reads the boxes at the moment of the
    // click, so the latest typing is what gets saved or sent.
    auto text = [this](int i) { return cp(txtAddress[static_cast<std::size_t>(i)]->text()); };
    connect(cmdSave, &QPushButton::clicked, this,
            [this, text] { RunDialogue(editor_->save(text(1), text(2)), rs_); });
    connect(cmdSendEMail, &QPushButton::clicked, this,
            [this, text] { RunDialogue(editor_->send(text(1), text(2)), rs_); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // The topic's range and title travel in the run state, so they are set before the call. If
        // no help window is connected, the click shows nothing.
        rs_.HelpFirstLine = 3205;
        rs_.HelpLastLine = 3221;
        rs_.HelpTitle = "E-Mail Addresses";
        if (rs_.SharedWindows.showHelp) rs_.SharedWindows.showHelp(rs_, -1, -1);
    });
    connect(cmdEsc, &QPushButton::clicked, this, [this] { reject(); });
}

// The record is read here and not in the constructor. A family also hands over its mailing name; a
// student has only number and name.
void frmEMailAddresses::load() {
    RecordState& rec = Records(rs_);
    if (family_)
        editor_ = std::make_unique<EMailAddressEditor>(rs_, true, rec.CurrentFamily.Number, rec.CurrentFamily.Name,
                                                       rec.CurrentFamily.MailingName);
    else
        editor_ = std::make_unique<EMailAddressEditor>(rs_, false, rec.CurrentStudent.Number, rec.CurrentStudent.Name);
    lblName->setText(qs(editor_->nameLabel()));
    // The fitting depends on the label's text, so it follows setText.
    FitText(*lblName);
    std::string a1, a2;
    editor_->load(a1, a2);
    txtAddress[1]->setText(qs(a1));
    txtAddress[2]->setText(qs(a2));
    cmdSendEMail->setToolTip(qs(" Send E-Mail To " + editor_->nameLabel() + " "));
    // Centred across, 110 twips above the middle.
    PlaceCentred(*this, 110);
}

// Returning true swallows the event; false lets the box handle it as usual. Focus events fall
// through to the base class after the work here, so the box still sees them.
bool frmEMailAddresses::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QuillDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            Colours(box, true);
            break;
        case QEvent::FocusOut: {
            Colours(box, false);
            const std::string t = RunDialogue(EMailAddressEditor::LeaveBox(cp(box->text())), rs_);
            // The text is set only if the check changed it, because setText moves the cursor to
            // the end and drops the box's undo history.
            if (qs(t) != box->text()) box->setText(qs(t));
            break;
        }
        case QEvent::KeyPress: {
            if (EnterMovesOn(*this, event)) return true;
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Backspace) return false;
            const QString text = k->text();
            if (text.isEmpty() || !text[0].isPrint()) return false;   // arrows, Tab, Delete...
            for (QChar c : text) {
                // A character outside ASCII is judged as if it were a blank: é has the code 233,
                // which is not below 128, so ' ' is what gets tested.
                const char ch = c.unicode() < 128 ? static_cast<char>(c.unicode()) : ' ';
                if (!EMailAddressEditor::AllowedCharacter(ch)) {
                    rs_.ui().beep();
                    // One refused character empties the whole box, not just the key, and the key
                    // itself is swallowed.
                    box->clear();
                    return true;
                }
            }
            return false;
        }
        default:
            break;
    }
    return QuillDialog::eventFilter(watched, event);
}

// accept() and reject() both end in done(), so the shared fields are emptied whichever way the
// window closes.
void frmEMailAddresses::done(int r) {
    Mailing(rs_).MailCcDisplay.clear();
    rs_.CallerKind.clear();
    QuillDialog::done(r);
}

void OpenEMailAddresses(RunState& rs, QWidget* opener) {
    InstallMailWindows(rs);
    // Kept in a local because done() empties CallerKind while the window closes, and the choice is
    // needed again afterwards to enable the right record display. Any value other than "F" counts
    // as a student.
    const bool family = rs.CallerKind == "F";
    if (opener) opener->setEnabled(false);
    {
        // The inner block destroys the window before the opener is enabled again. A null opener is
        // accepted: the window then has no parent.
        frmEMailAddresses w(rs, family, opener);
        w.load();
        rs.ui().runModal(w);
    }
    if (opener) opener->setEnabled(true);
    rs.Windows.reEnable(family ? "frmFRD" : "frmSRD");
}

}  // namespace quill
