/*
 * Asks for the last and first name of a new student or family, with one dialog class serving both
 * kinds through kind_. Keystrokes are screened as they arrive by the event filter on the two
 * boxes, and the complete names are checked again when Ok is pressed. An accepted name is left in
 * the record state as the pending student or family name, for the code that opened the dialog to
 * pick up. The two small subclasses at the end only fix the kind and the object name.
 */
#include "records/windows/frmNewAccount.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "records/RecordState.h"
#include "records/Registration.h"

namespace quill {

namespace {

const std::string NL = "\r\n";

std::string Instructions(AccountKind kind) {
    const bool student = kind == AccountKind::Student;
    const std::string dashes = "   " + std::string(83, '-');
    std::string t = std::string(student ? "  Enter the last name of the New Student in the Last Name"
                                        : "  Enter the last name of the New Family in the Last Name") +
                    NL + "   Text Box.  Then, press [Enter] or [Tab]." + NL + NL +
                    (student ? "   You can use only letters [A-Z] and [a-z] and [']." : "   You can use only [A-Z], [a-z] and ['].") +
                    NL + dashes + NL;
    if (student)
        t += "   Enter the First Name and an optional Middle Name or" + NL +
             "   Optional Middle Initial.  Then, press [Enter] or [Tab]." + NL + NL +
             "   For example:  Ellie  or  Ellie Rose  or  Ellie R." + NL + NL + "   You can use only [A-Z], [a-z], [.], [ ].";
    else
        t += "   Enter the First Name(s) and optional Middle Name(s) or" + NL +
             "   Optional Middle Initial(s).  Then, press [Enter] or [Tab]." + NL + NL +
             "   For example:  Tom  or  Tom && Ellen  or  Tom J. && Ellen R." + NL + NL +
             "   You can use only [A-Z], [a-z], [.], [ ], [&&].";
    return t + NL + dashes + NL + std::string(26, ' ') + "When finished, click Ok.";
}

// Heights in the same units as the control rows. The short one ends just below the buttons (1620 +
// 390 = 2010); the tall one also clears the help text (2130 + 2760 = 4890).
constexpr int kShortHeight = 2180;
constexpr int kTallHeight = 4950;

}  // namespace

NewAccountDialog::NewAccountDialog(RunState& rs, AccountKind kind, int nextNumber, QWidget* parent)
    : QuillDialog(parent), rs_(rs), kind_(kind) {
    const bool student = kind == AccountKind::Student;
    // Asking for the title alone drops the default title bar buttons, which leaves Ok and Esc as
    // the visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);
    setWindowTitle(qs((student ? "Register New Student No. " : "Register New Family No. ") + std::to_string(nextNumber)));
    setFixedSize(Px(5535), Px(kShortHeight));
    using K = ControlKind;
    // The table is static and shared by both kinds, so it must hold nothing that depends on the
    // kind; the Label2 caption and the help text are set after the controls are built.
    static const ControlRow rows[] = {
        {K::Label, "Label1", 150, 150, 5100, 270, "Last Name"},
        {K::TextBox, "txtLastName", 150, 420, 5100, 330, "", "", 1},
        {K::Label, "Label2", 150, 840, 5100, 270},
        {K::TextBox, "txtFirstName", 150, 1110, 5100, 330, "", "", 2},
        {K::Button, "cmdOk", 150, 1620, 1350, 390, "O&k", "", 3},
        {K::Button, "cmdEsc", 1650, 1620, 1350, 390, "Esc", "", 4},
        {K::Button, "cmdHelp", 4800, 1620, 450, 390, "?", "Help", 5},
        {K::Label, "lblHelp", 60, 2130, 5415, 2760},
    };
    const BuiltControls c = BuildControls(*this, rows);
    Label1 = c.get<QLabel>("Label1");
    txtLastName = c.get<QLineEdit>("txtLastName");
    Label2 = c.get<QLabel>("Label2");
    Label2->setText(student ? "First Name (Middle Name or Middle Initial)" : "First Name(s) (Middle Name(s)");
    txtFirstName = c.get<QLineEdit>("txtFirstName");
    cmdOk = c.get<QPushButton>("cmdOk");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    lblHelp = c.get<QLabel>("lblHelp");
    lblHelp->setText(qs(Instructions(kind)));
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHelp->hide();
    for (QLineEdit* box : {txtLastName, txtFirstName}) box->installEventFilter(this);
    // When Ok refuses the names the dialog stays open for another try.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (Ok()) accept();
    });
    connect(cmdEsc, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &NewAccountDialog::ToggleHelp);
    KeepFixedSize(*this);
    EnterPressesFocusedButton(*this, cmdEsc);
    PlaceCentred(*this, 1900);
    txtLastName->setFocus();
}

// The current height is the only record of whether help is open: at the short height the window
// grows and shows the text, at the tall height it shrinks and hides it.
void NewAccountDialog::ToggleHelp() {
    const bool tall = height() < Px(kTallHeight);
    setFixedSize(Px(5535), Px(tall ? kTallHeight : kShortHeight));
    lblHelp->setVisible(tall);
}

// Stores the name as "last, first", so "Smith" and "Tom & Ellen" become "Smith, Tom & Ellen". The
// pending name is written only after the check passes; a refusal or Esc leaves it as it was.
bool NewAccountDialog::Ok() {
    const std::string last = cp(txtLastName->text());
    const std::string first = cp(txtFirstName->text());
    const std::string problem = NewNameProblem(last, first);
    if (!problem.empty()) {
        rs_.ui().beep();
        txtLastName->clear();
        txtFirstName->clear();
        ShowEntryProblem(rs_, problem);
        txtLastName->setFocus();
        return false;
    }
    RecordState& r = Records(rs_);
    (kind_ == AccountKind::Student ? r.PendingStudentName : r.PendingFamilyName) = last + ", " + first;
    return true;
}

// Returning true swallows the event and returning false lets the box handle it as usual. Focus
// events are only used to recolour the box and must pass through, or the box would miss its own
// focus handling.
bool NewAccountDialog::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QuillDialog::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) box->setStyleSheet("QLineEdit { background: #FFFFC0; }");
    if (e->type() == QEvent::FocusOut) box->setStyleSheet("QLineEdit { background: white; }");
    if (e->type() != QEvent::KeyPress) return false;
    // Runs before the character test, so a key it handles never reaches the letter rules.
    if (EnterMovesOn(*this, e)) return true;
    auto* k = static_cast<QKeyEvent*>(e);
    const QString text = k->text();
    // Backspace, arrows and control combinations carry no single printable character and go
    // straight to the box. Pasted text therefore skips the letter rules here and is checked in Ok.
    if (text.size() != 1 || k->key() == Qt::Key_Backspace || !text[0].isPrint()) return false;
    const std::string typed = cp(text);
    // A character that does not convert to exactly one byte is tested as '\0'.
    const char c = typed.size() == 1 ? typed[0] : '\0';
    const bool ok = box == txtLastName ? LastNameKeyAllowed(c) : FirstNameKeyAllowed(c, kind_);
    if (ok) return false;
    rs_.ui().beep();
    // A refused key empties the whole box: typing "7" after "Smi" leaves nothing, and the "7" is
    // not entered either.
    box->clear();
    return true;
}

frmNewStudent::frmNewStudent(RunState& rs, int nextNumber, QWidget* parent)
    : NewAccountDialog(rs, AccountKind::Student, nextNumber, parent) {
    setObjectName("frmNewStudent");
}

frmNewFamily::frmNewFamily(RunState& rs, int nextNumber, QWidget* parent)
    : NewAccountDialog(rs, AccountKind::Family, nextNumber, parent) {
    setObjectName("frmNewFamily");
}

}  // namespace quill
