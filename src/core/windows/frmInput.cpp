/*
 * Edits the memo or message held in MemoText under rules chosen by CallerKind. load() must come
 * before the window is shown: it sets the rules and fills the editor. After that each change of
 * the text passes through enforceLimit(), and closing writes MemoText back, either as the text or
 * as the mark for "not saved". ToEditor() and text1252() convert between the stored form and the
 * editor's, one for each direction.
 */
#include "core/windows/frmInput.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "platform/qt/WindowGeometry.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"

namespace quill {

namespace {

QString ToEditor(const std::string& kept) { return qs(MemoInput::EditorText(kept)); }

}  // namespace

frmInput::frmInput(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmInput");
    setWindowTitle("Enter Memo/Message:");
    setFixedSize(Px(6380), Px(4200));
    KeepFixedSize(*this);

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::TextArea, "txt1", 120, 120, 6135, 3360, "", "", 1},
        {K::Button, "cmdCommand(0)", 120, 3600, 3000, 450, "&Save as Displayed then Close", "", 2},
        {K::Button, "cmdCommand(1)", 3240, 3600, 2250, 450, "Do &NOT Save (Esc)", "", 3},
        {K::Button, "cmdMessageLength", 5775, 3600, 450, 450, "?", "Maximum Length", 4},
    };
    const BuiltControls c = BuildControls(*this, rows);
    txt1 = c.get<QPlainTextEdit>("txt1");
    QFont f("Courier New");
    f.setPointSizeF(9.75);
    txt1->setFont(f);
    txt1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt1->installEventFilter(this);
    connect(txt1, &QPlainTextEdit::textChanged, this, &frmInput::enforceLimit);

    cmdSave = c.get<QPushButton>("cmdCommand(0)");
    cmdNoSave = c.get<QPushButton>("cmdCommand(1)");
    cmdMessageLength = c.get<QPushButton>("cmdMessageLength");
    // A dialog's push buttons are auto-default unless told otherwise, and Enter could then press
    // one, saving or dropping the text by accident.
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
    // The rules come first, because filling the editor fires textChanged and enforceLimit()
    // already needs them.
    rules_ = MemoInput(st_.CallerKind);
    txt1->setPlainText(ToEditor(rules_.startText(st_.MemoText)));
    // Cleared only after the old text has gone into the editor.
    if (rules_.mode() == "C") st_.MemoText.clear();
    if (rules_.isEmailMessage()) {
        st_.CallerKind.clear();   // received
        // On Yes the saved message goes behind the starting text. text1252() first brings that
        // text back to the stored form, so the two are joined before ToEditor() converts the
        // whole.
        if (st_.ui().message("Do you want to load the most recently saved message?", MsgButtons::YesNo,
                             MsgIcon::Question, "Bulk E-Mail Message.") == AnsYes)
            txt1->setPlainText(ToEditor(text1252() + MemoInput::LastMessage(st_.LocationFolder)));
    }
    // setPlainText() leaves the cursor at the start; typing should go on behind the text.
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
    // The setPlainText() further down fires textChanged again; limiting_ stops that call from
    // coming back in here. A limit of 0 means none.
    if (rules_.maxLength() <= 0 || limiting_) return;
    const QString all = txt1->toPlainText();
    const int pos = txt1->textCursor().position();
    // The editor's position counts UTF-16 units, but limit() wants an offset into the converted
    // string. Converting the part before the cursor separately gives that offset as its length.
    const std::string before = cp(all.left(pos));
    const MemoInput::Edit e = rules_.limit(before + cp(all.mid(pos)), before.size());
    if (!e.changed) return;
    limiting_ = true;
    const QString text = qs(e.text);
    txt1->setPlainText(text);
    QTextCursor nc = txt1->textCursor();
    // The way back: the text before the new cursor is converted and its length is the editor
    // position, capped at the end of the text. Without this the cursor would jump to the start
    // after each trimmed key.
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
    // A mark rather than an empty string, so that a memo saved empty can be told from one not
    // saved.
    st_.MemoText = ".";
    QuillDialog::reject();
}

bool frmInput::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txt1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (k->modifiers() & Qt::ControlModifier) {
                // The inserted line end fires textChanged too, so it counts towards the limit.
                txt1->insertPlainText("\n");
            } else {
                focusNextChild();
            }
            // Both cases take the key, or the editor would add a line of its own.
            return true;
        }
    }
    return QuillDialog::eventFilter(watched, e);
}

}  // namespace quill
