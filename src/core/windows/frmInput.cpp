#include "core/windows/frmInput.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "platform/qt/WindowGeometry.h"
#include "core/RunState.h"

namespace quill {

namespace {

QString ToEditor(const std::string& kept) { return qs(MemoInput::EditorText(kept)); }

}  // namespace

frmInput::frmInput(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmInput");
    setWindowTitle("Enter Memo/Message:");
    setFixedSize(Px(6380), Px(4200));
    KeepFixedSize(*this);

    txt1 = new QPlainTextEdit(this);
    txt1->setObjectName("txt1");
    QFont f("Courier New");
    f.setPointSizeF(9.75);
    txt1->setFont(f);
    txt1->setGeometry(8, 8, width() - 16, height() - 56);
    txt1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt1->installEventFilter(this);
    connect(txt1, &QPlainTextEdit::textChanged, this, &frmInput::enforceLimit);

    cmdSave = new QPushButton("&Save as Displayed then Close", this);
    cmdSave->setObjectName("cmdCommand(0)");
    cmdNoSave = new QPushButton("Do &NOT Save (Esc)", this);
    cmdNoSave->setObjectName("cmdCommand(1)");
    cmdMessageLength = new QPushButton("?", this);
    cmdMessageLength->setObjectName("cmdMessageLength");
    cmdMessageLength->setToolTip("Maximum Length");
    const int by = height() - 40;
    cmdSave->setGeometry(8, by, 200, 30);
    cmdNoSave->setGeometry(216, by, 150, 30);
    cmdMessageLength->setGeometry(width() - 40, by, 30, 30);
    cmdSave->setAutoDefault(false);
    cmdNoSave->setAutoDefault(false);
    cmdMessageLength->setAutoDefault(false);

    connect(cmdSave, &QPushButton::clicked, this, &frmInput::save);
    connect(cmdNoSave, &QPushButton::clicked, this, &frmInput::reject);
    connect(cmdMessageLength, &QPushButton::clicked, this, [this] {
        st_.ui().message(
            "The maximum length of the message on SRCs is 140 characters.\r\n\r\n"
            "The maximum length for a SRD/FRD Memo is 298 characters.\r\n\r\n"
            "The maximum length of a message in an E-Mail is limited only\r\n"
            " by the memory constraints on your system for a multi-line text\r\n"
            " box - usually around 32K.\r\n\r\n\r\n"
            " (Use <Ctrl>/<Enter> for a carriage return instead of <Enter>.)",
            MsgButtons::OK, MsgIcon::None, "Maximum Length");
    });
}

void frmInput::load() {
    rules_ = MemoInput(st_.CallerKind);
    txt1->setPlainText(ToEditor(rules_.startText(st_.MemoText)));
    if (rules_.mode() == "C") st_.MemoText.clear();
    if (rules_.isEmailMessage()) {
        st_.CallerKind.clear();   // received
        if (st_.ui().message("Do you want to load the most recently saved message?", MsgButtons::YesNo,
                             MsgIcon::Question, "Bulk E-Mail Message.") == AnsYes)
            txt1->setPlainText(ToEditor(text1252() + MemoInput::LastMessage(st_.LocationFolder)));
    }
    txt1->moveCursor(QTextCursor::End);

    PlaceCentred(*this, 200);
}

void frmInput::run(RunState& st) {
    frmInput w(st);
    w.load();
    st.ui().runModal(w);
}

std::string frmInput::text1252() const { return MemoInput::Kept(cp(txt1->toPlainText())); }

// What was just typed or pasted beyond the limit is taken off again (MemoInput::limit).
void frmInput::enforceLimit() {
    if (rules_.maxLength() <= 0 || limiting_) return;
    const QString all = txt1->toPlainText();
    const int pos = txt1->textCursor().position();
    const std::string before = cp(all.left(pos));
    const MemoInput::Edit e = rules_.limit(before + cp(all.mid(pos)), before.size());
    if (!e.changed) return;
    limiting_ = true;
    const QString text = qs(e.text);
    txt1->setPlainText(text);
    QTextCursor nc = txt1->textCursor();
    nc.setPosition(std::min(static_cast<int>(qs(e.text.substr(0, e.cursor)).size()), static_cast<int>(text.size())));
    txt1->setTextCursor(nc);
    limiting_ = false;
}

void frmInput::save() {
    st_.MemoText = text1252();
    rules_.keepAsLastMessage(st_.LocationFolder, st_.MemoText);
    accept();
}

void frmInput::reject() {
    st_.MemoText = ".";
    QuillDialog::reject();
}

bool frmInput::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txt1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (k->modifiers() & Qt::ControlModifier) {
                txt1->insertPlainText("\n");
            } else {
                focusNextChild();
            }
            return true;
        }
    }
    return QuillDialog::eventFilter(watched, e);
}

}  // namespace quill
