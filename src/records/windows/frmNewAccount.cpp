#include "records/windows/frmNewAccount.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

constexpr int kShortHeight = 2180;
constexpr int kTallHeight = 4950;

}  // namespace

NewAccountDialog::NewAccountDialog(RunState& rs, AccountKind kind, int nextNumber, QWidget* parent)
    : QuillDialog(parent), rs_(rs), kind_(kind) {
    const bool student = kind == AccountKind::Student;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);
    setWindowTitle(qs((student ? "Register New Student No. " : "Register New Family No. ") + std::to_string(nextNumber)));
    setFixedSize(Px(5535), Px(kShortHeight));
    Label1 = new QLabel("Last Name", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(10, 10, 340, 18);
    txtLastName = new QLineEdit(this);
    txtLastName->setObjectName("txtLastName");
    txtLastName->setGeometry(10, 28, 340, 22);
    Label2 = new QLabel(student ? "First Name (Middle Name or Middle Initial)" : "First Name(s) (Middle Name(s)", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(10, 56, 340, 18);
    txtFirstName = new QLineEdit(this);
    txtFirstName->setObjectName("txtFirstName");
    txtFirstName->setGeometry(10, 74, 340, 22);
    cmdOk = new QPushButton("O&k", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setGeometry(10, 108, 90, 26);
    cmdEsc = new QPushButton("Esc", this);
    cmdEsc->setObjectName("cmdEsc");
    cmdEsc->setGeometry(110, 108, 90, 26);
    cmdHelp = new QPushButton("?", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Help");
    cmdHelp->setGeometry(320, 108, 30, 26);
    lblHelp = new QLabel(qs(Instructions(kind)), this);
    lblHelp->setObjectName("lblHelp");
    lblHelp->setGeometry(4, 142, width() - 8, Px(kTallHeight) - 146);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHelp->hide();
    for (QLineEdit* box : {txtLastName, txtFirstName}) box->installEventFilter(this);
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

void NewAccountDialog::ToggleHelp() {
    const bool tall = height() < Px(kTallHeight);
    setFixedSize(Px(5535), Px(tall ? kTallHeight : kShortHeight));
    lblHelp->setVisible(tall);
}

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

bool NewAccountDialog::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QuillDialog::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) box->setStyleSheet("QLineEdit { background: #FFFFC0; }");
    if (e->type() == QEvent::FocusOut) box->setStyleSheet("QLineEdit { background: white; }");
    if (e->type() != QEvent::KeyPress) return false;
    if (EnterMovesOn(*this, e)) return true;
    auto* k = static_cast<QKeyEvent*>(e);
    const QString text = k->text();
    if (text.size() != 1 || k->key() == Qt::Key_Backspace || !text[0].isPrint()) return false;
    const std::string typed = cp(text);
    const char c = typed.size() == 1 ? typed[0] : '\0';
    const bool ok = box == txtLastName ? LastNameKeyAllowed(c) : FirstNameKeyAllowed(c, kind_);
    if (ok) return false;
    rs_.ui().beep();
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
