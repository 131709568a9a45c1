#include "records/windows/frmMemo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/Text1252.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "common/Names.h"
#include "core/RunState.h"
#include "records/RecordState.h"

namespace quill {

frmMemo::frmMemo(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmMemo");
    setWindowTitle("Memo:");
    setFixedSize(Px(5400), Px(3300));

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont bf = Label1->font();
    bf.setBold(true);
    Label1->setFont(bf);
    Label1->setGeometry(10, 8, width() - 20, 20);
    lblMemo = new QLabel(this);
    lblMemo->setObjectName("lblMemo");
    lblMemo->setWordWrap(true);
    lblMemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMemo->setFrameShape(QFrame::Panel);
    lblMemo->setFrameShadow(QFrame::Sunken);
    lblMemo->setGeometry(10, 32, width() - 20, height() - 100);
    Label2 = new QLabel("Do you want to edit this memo?", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(10, height() - 62, width() - 20, 20);
    cmdYes = new QPushButton("&Yes", this);
    cmdYes->setObjectName("cmdYes");
    cmdNo = new QPushButton("&No", this);
    cmdNo->setObjectName("cmdNo");
    cmdYes->setGeometry(width() / 2 - 110, height() - 38, 100, 28);
    cmdNo->setGeometry(width() / 2 + 10, height() - 38, 100, 28);
    // With a buddy the label shows a doubled "&" as one.
    Label1->setBuddy(cmdYes);

    connect(cmdYes, &QPushButton::clicked, this, [this] {
        st_.HandOverCode = 1;
        accept();
    });
    connect(cmdNo, &QPushButton::clicked, this, [this] {
        st_.HandOverCode = 0;
        accept();
    });
}

std::string frmMemo::NameLabel(const std::string& storedName, bool family) {
    std::string name = FirstNameFirst(Trim(storedName));
    if (!family) return name;
    auto amp = name.find('&');
    if (amp == std::string::npos) return name;
    return name.substr(0, amp) + "&&" + name.substr(amp + 1, 20);
}

void frmMemo::load() {
    st_.HandOverCode = 0;
    lblMemo->setText(qs(st_.MemoText));
    const bool student = st_.CallerKind == "S";
    Label1->setText(qs(NameLabel(student ? Records(st_).CurrentStudent.Name : Records(st_).CurrentFamily.Name, !student)));
    FitText(*Label1);
    PlaceCentred(*this, 800);
}

void frmMemo::run(RunState& st) {
    frmMemo w(st);
    w.load();
    st.ui().runModal(w);
}

void frmMemo::keyPressEvent(QKeyEvent*) {
    st_.HandOverCode = 0;
    reject();
}

void frmMemo::mousePressEvent(QMouseEvent*) {
    st_.HandOverCode = 0;
    reject();
}

}  // namespace quill
