/*
 * Sets the vertical and horizontal print adjustment from two lists running from -8 to 8. The
 * window is modeless, so its opener gets no result from the call: finish() puts both factors into
 * RunState and enables the opening window, found by the code in OpenedFrom. Closing and ending the
 * dialog both lead to finish(), and a flag makes a second arrival do nothing.
 */
#include "core/windows/frmNudge.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"

namespace quill {

namespace {

void MakeList(QListWidget* l) {
    l->setFlow(QListView::LeftToRight);
    l->setWrapping(false);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Row and factor differ by 8: row 0 is -8, row 8 is 0 and row 16 is 8. Highlighted() counts on
    // this, so a new range must be changed in both places.
    for (int v = -8; v <= 8; ++v) l->addItem(qs(SignedNumber(v)));
}

// The explanation as the label shows it: its lines were padded with runs of blanks to break at
// the width of a fixed-width box; the label wraps by itself, so a run inside a line reads as one
// blank. The blanks that indent a line stay.
QString ForDisplay(const std::string& text) {
    QStringList lines = qs(text).split("\r\n");
    static const QRegularExpression padding("(?<=\\S) {3,}(?=\\S)");
    // The four blanks in "can    \"nudge\"" become one. Blanks at the start of a line have no text
    // before them and do not match, and runs of one or two are kept.
    for (QString& line : lines) line.replace(padding, " ");
    return lines.join('\n');
}

int Highlighted(const QListWidget* l) {
    auto sel = l->selectedItems();
    // No highlight gives the same factor as row 8, which is 0.
    if (sel.isEmpty()) return 0;
    return l->row(sel.first()) - 8;
}

}  // namespace

frmNudge::frmNudge(RunState& st, QWidget* parent) : QDialog(parent), st_(st) {
    setObjectName("frmNudge");
    setWindowTitle("Print Adjustment");
    setModal(false);
    setFixedSize(Px(6300), Px(7800));
    KeepFixedSize(*this);

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "Label1", 150, 120, 6000, 5250},
        {K::Label, "", 150, 5460, 1500, 270, "Vertical:"},
        {K::List, "vList", 150, 5760, 6000, 660, "", "", 1},
        {K::Label, "", 150, 6480, 1500, 270, "Horizontal:"},
        {K::List, "hList", 150, 6780, 4500, 660, "", "", 2},
        {K::Button, "cmdOk", 4800, 6900, 1350, 450, "O&k", "", 3},
    };
    const BuiltControls c = BuildControls(*this, rows);
    Label1 = c.get<QLabel>("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The old factors appear only in this text. The constructor highlights neither of them in the
    // lists, so closing the window untouched sets both to 0.
    Label1->setText(ForDisplay(Explanation(st_.VerticalNudge, st_.HorizontalNudge)));
    vList = c.get<QListWidget>("vList");
    MakeList(vList);
    hList = c.get<QListWidget>("hList");
    MakeList(hList);
    cmdOk = c.get<QPushButton>("cmdOk");
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
}

// Returns while the window is still open; the new factors are in RunState only once it has closed.
frmNudge* frmNudge::open(RunState& st) {
    auto* w = new frmNudge(st);
    ShowModeless(w);
    return w;
}

std::string frmNudge::OpenerWindow(const std::string& openedFrom) {
    static const std::pair<const char*, const char*> openers[] = {
        {"L", "frmLabels"},         {"AR", "frmAR"},         {"C", "frmCards"},
        {"R", "frmRecital"},        {"Lists", "frmLists"},   {"Class", "frmClassList"},
        {"Portion", "frmApportion1"}, {"Audit", "frmAuditLedgers"}, {"Attend", "frmAttend"},
        {"AttendRoster", "frmAttendRoster"},
    };
    for (const auto& [code, window] : openers)
        if (openedFrom == code) return window;
    return {};
}

// The half inch named as the maximum is the end of the lists: 8 steps of 1/16 inch. The half sign
// is written as its Windows-1252 byte, and the backslash after it ends the hex escape. The blank
// runs are tidied by ForDisplay().
std::string frmNudge::Explanation(int vertical, int horizontal) {
    const std::string nl = "\r\n";
    return " If your print job is not lining up satisfactorily, you can    \"nudge\" it up or down slightly by "
           "selecting a negative    or a positive vertical number below.  Each number         raises (-) or "
           "lowers (+) the printing by about .0625          (1/16) inch (approx. 4.5 printers points) on the "
           "page.     The maximum up or down adjustment is \xBD\" (approx 1.3   centimeters)." +
           nl + nl +
           "  If you need to move the printing slightly to the right,      select a positive horizontal number; "
           "to the left, select    a negative horizontal number." +
           nl + nl +
           "  The adjustments stay in effect until the next time you     enter this window, or until you exit QSW." +
           nl + nl + "    The previous vertical adjustment factor was: " + std::to_string(vertical) + nl +
           "    The previous horizontal adjustment factor was: " + std::to_string(horizontal) + nl + nl +
           "  Scroll, then click the desired adjustment factor so that   it is highlighted.  Exiting without "
           "highlighting an             adjustment factor, will set that factor to 0.";
}

// On closing (O&k, the close box or Esc): the highlighted factors, 0 where none; the opener
// is enabled again.
void frmNudge::finish() {
    if (finished_) return;
    // Set before the work, as one closing can come here twice: closeEvent() calls this, then
    // QDialog::closeEvent() rejects the dialog, which leads to done().
    finished_ = true;
    st_.VerticalNudge = Highlighted(vList);
    st_.HorizontalNudge = Highlighted(hList);
    // OpenedFrom is read at closing time, so it must still hold the opener's code then.
    const std::string opener = OpenerWindow(st_.OpenedFrom);
    if (!opener.empty()) st_.Windows.reEnable(opener);
}

void frmNudge::closeEvent(QCloseEvent* e) {
    finish();
    QDialog::closeEvent(e);
}

// Esc arrives here through reject() without first passing the close button, so closeEvent() alone
// is not enough to store the factors.
void frmNudge::done(int r) {
    finish();
    QDialog::done(r);
}

}  // namespace quill
