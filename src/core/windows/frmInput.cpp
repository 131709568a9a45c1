#include "core/windows/frmInput.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "common/Files.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "core/RunState.h"

namespace quill {

namespace {

constexpr const char* kLastMessageFile = "LastE-MailMessage.txt";

// CR LF (or a lone CR) to the editor's line feeds.
QString ToEditor(const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            s += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            s += text[i];
        }
    }
    return qs(s);
}

}  // namespace

frmInput::frmInput(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmInput");
    setWindowTitle("Enter Memo/Message:");
    setFixedSize(Px(6380), Px(4200));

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
    mode_ = st_.CallerKind;
    if (mode_ == "S" || mode_ == "F") {
        maxLength_ = 298;
        txt1->setPlainText(ToEditor(st_.MemoText));
    } else if (mode_ == "C") {
        maxLength_ = 140;
        st_.MemoText.clear();
        txt1->setPlainText(QString());
    } else if (mode_ == "E") {
        maxLength_ = 0;
        txt1->setPlainText(ToEditor(st_.MemoText));
        st_.CallerKind.clear();
        st_.Answer = st_.ui().message("Do you want to load the most recently saved message?", MsgButtons::YesNo,
                                      MsgIcon::Question, "Bulk E-Mail Message.");
        if (st_.Answer == AnsYes) {
            auto path = FindNoCasePath(st_.LocationFolder, kLastMessageFile);
            TouchFile(path);
            std::string add;
            if (auto bytes = ReadWholeFile(path))
                for (const auto& line : SplitLines(*bytes)) add += line + "\r\n";
            txt1->setPlainText(ToEditor(text1252() + add));
        }
    } else {
        maxLength_ = 0;
        txt1->setPlainText(ToEditor(st_.MemoText));
    }
    txt1->moveCursor(QTextCursor::End);

    PlaceCentred(*this, 200);
}

void frmInput::run(RunState& st) {
    frmInput w(st);
    w.load();
    st.ui().runModal(w);
}

std::string frmInput::text1252() const {
    std::string t = cp(txt1->toPlainText());
    std::string out;
    for (char c : t) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

// The limit counts the text as it is kept (a line break is CR LF, two characters). What was
// just typed or pasted beyond the limit is taken off again, as a length-limited box refuses it.
void frmInput::enforceLimit() {
    if (maxLength_ <= 0 || limiting_) return;
    std::string t = text1252();
    int excess = static_cast<int>(t.size()) - maxLength_;
    if (excess <= 0) return;
    limiting_ = true;
    QTextCursor c = txt1->textCursor();
    QString all = txt1->toPlainText();
    // Remove characters before the cursor (the ones just entered), counting a line break as 2.
    int pos = c.position();
    int cut = 0, removedBytes = 0;
    while (removedBytes < excess && pos - cut > 0) {
        QChar ch = all.at(pos - cut - 1);
        removedBytes += ch == QChar('\n') ? 2 : static_cast<int>(cp(QString(ch)).size());
        ++cut;
    }
    if (removedBytes >= excess) {
        all.remove(pos - cut, cut);
        pos -= cut;
    } else {
        // Nothing (or not enough) before the cursor: keep the start of the text.
        while (static_cast<int>(cp(all).size() + all.count(QChar('\n'))) > maxLength_) all.chop(1);
        pos = static_cast<int>(all.size());
    }
    txt1->setPlainText(all);
    QTextCursor nc = txt1->textCursor();
    nc.setPosition(std::min(pos, static_cast<int>(all.size())));
    txt1->setTextCursor(nc);
    limiting_ = false;
}

void frmInput::save() {
    st_.MemoText = text1252();
    // Only an e-mail message becomes the message offered for the next bulk e-mail.
    if (mode_ == "E") WriteFileAtomic(FindNoCasePath(st_.LocationFolder, kLastMessageFile), st_.MemoText);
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
