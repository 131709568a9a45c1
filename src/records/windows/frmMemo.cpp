/*
 * Builds the memo prompt and runs it modally over the shared run state. The memo text and caller
 * kind are read from that state, and the answer goes back through HandOverCode rather than the
 * dialog result. run builds the window, fills it with load and blocks until it closes, so its
 * caller reads the code afterwards.
 */
#include "records/windows/frmMemo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/Text1252.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "common/Names.h"
#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "records/RecordState.h"

namespace quill {

frmMemo::frmMemo(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmMemo");
    setWindowTitle("Memo:");
    setFixedSize(Px(5400), Px(3300));

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "Label1", 150, 120, 5100, 300},
        {K::Panel, "lblMemo", 150, 480, 5100, 1800},
        {K::Label, "Label2", 150, 2370, 5100, 300, "Do you want to edit this memo?"},
        {K::Button, "cmdYes", 1050, 2730, 1500, 420, "&Yes", "", 1},
        {K::Button, "cmdNo", 2850, 2730, 1500, 420, "&No", "", 2},
    };
    const BuiltControls c = BuildControls(*this, rows);
    Label1 = c.get<QLabel>("Label1");
    QFont bf = Label1->font();
    bf.setBold(true);
    Label1->setFont(bf);
    lblMemo = c.get<QLabel>("lblMemo");
    lblMemo->setWordWrap(true);
    lblMemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2 = c.get<QLabel>("Label2");
    cmdYes = c.get<QPushButton>("cmdYes");
    cmdNo = c.get<QPushButton>("cmdNo");
    // With a buddy the label shows a doubled "&" as one.
    Label1->setBuddy(cmdYes);

    // Both buttons accept, so only HandOverCode tells Yes from No.
    connect(cmdYes, &QPushButton::clicked, this, [this] {
        st_.HandOverCode = 1;
        accept();
    });
    connect(cmdNo, &QPushButton::clicked, this, [this] {
        st_.HandOverCode = 0;
        accept();
    });
}

// A family name that comes out as "Tom & Ellen Smith" is returned as "Tom && Ellen Smith"; a
// student's name is never doubled.
std::string frmMemo::NameLabel(const std::string& storedName, bool family) {
    std::string name = FirstNameFirst(Trim(storedName));
    if (!family) return name;
    auto amp = name.find('&');
    if (amp == std::string::npos) return name;
    // Keeps at most 20 characters after the ampersand; a longer tail is cut.
    return name.substr(0, amp) + "&&" + name.substr(amp + 1, 20);
}

// Clears the code first, so closing without an answer counts as No. Any CallerKind other than "S"
// shows the current family.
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
