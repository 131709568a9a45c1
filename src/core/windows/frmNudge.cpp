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

namespace quill {

namespace {

QListWidget* MakeList(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setFlow(QListView::LeftToRight);
    l->setWrapping(false);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int v = -8; v <= 8; ++v) l->addItem(qs(SignedNumber(v)));
    return l;
}

// The explanation as the label shows it: its lines were padded with runs of blanks to break at
// the width of a fixed-width box; the label wraps by itself, so a run inside a line reads as one
// blank. The blanks that indent a line stay.
QString ForDisplay(const std::string& text) {
    QStringList lines = qs(text).split("\r\n");
    static const QRegularExpression padding("(?<=\\S) {3,}(?=\\S)");
    for (QString& line : lines) line.replace(padding, " ");
    return lines.join('\n');
}

int Highlighted(const QListWidget* l) {
    auto sel = l->selectedItems();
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

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(ForDisplay(Explanation(st_.VerticalNudge, st_.HorizontalNudge)));
    Label1->setGeometry(10, 8, width() - 20, height() - 170);

    auto* lv = new QLabel("Vertical:", this);
    lv->setGeometry(10, height() - 156, 100, 18);
    vList = MakeList(this, "vList");
    vList->setGeometry(10, height() - 136, width() - 20, 44);
    auto* lh = new QLabel("Horizontal:", this);
    lh->setGeometry(10, height() - 88, 100, 18);
    hList = MakeList(this, "hList");
    hList->setGeometry(10, height() - 68, width() - 120, 44);
    cmdOk = new QPushButton("O&k", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setGeometry(width() - 100, height() - 60, 90, 30);
    connect(cmdOk, &QPushButton::clicked, this, [this] { close(); });
}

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
    finished_ = true;
    st_.VerticalNudge = Highlighted(vList);
    st_.HorizontalNudge = Highlighted(hList);
    const std::string opener = OpenerWindow(st_.OpenedFrom);
    if (!opener.empty()) st_.Windows.reEnable(opener);
}

void frmNudge::closeEvent(QCloseEvent* e) {
    finish();
    QDialog::closeEvent(e);
}

void frmNudge::done(int r) {
    finish();
    QDialog::done(r);
}

}  // namespace quill
