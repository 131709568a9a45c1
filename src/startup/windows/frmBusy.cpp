/*
 * A small window with a progress bar and one line of text that asks the user to wait. The text is
 * not stored: each paint asks text() for it, which picks by the caller's code first and by the
 * hour otherwise. A caller shows the window with load() and moves the bar through pbr.
 */
#include "startup/windows/frmBusy.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

#include "platform/qt/QtText.h"
#include "startup/RunState.h"

namespace quill {

namespace {
// 1440 twips are an inch, so this is pixels at 96 to the inch: 5700 gives 380, and 400 gives 26 as
// the division drops the rest.
constexpr int px(int twips) { return twips / 15; }
}  // namespace

frmBusy::frmBusy(RunState& st, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), st_(st) {
    setObjectName("frmBusy");
    setWindowTitle("Quillastep is Working!");
    setFixedSize(px(5700), px(1065));
    QFont f("MS Sans Serif", 12);
    f.setBold(true);
    f.setItalic(true);
    setFont(f);
    pbr = new QProgressBar(this);
    pbr->setObjectName("pbr");
    pbr->setTextVisible(false);
    pbr->setGeometry(0, height() - 16, width(), 16);
}

std::string frmBusy::TextFor(int hour12, const std::string& callerKind) {
    if (callerKind == "EM") return "    Sending Mail-Please Wait Until Done.";
    if (callerKind == "CL") return "    Busy - Updating Your Class Database.";
    if (hour12 > 9) return "        Much to do!  Your patience appreciated.";
    if (hour12 >= 4 && hour12 <= 6) return "     Busy, busy, busy!  Thanks for waiting.";
    if (hour12 < 4) return "       Busy now!  Thanks for having patience.";
    return "       Very hard at work!  Thanks for waiting.";
}

std::string frmBusy::text() const {
    // Turns the 24-hour clock into 1 to 12: 15 gives 3, while 0 and 12 both give 12 and so the
    // text for hours above 9.
    int h = st_.pf.clock.now().hour() % 12;
    if (h == 0) h = 12;
    return TextFor(h, st_.CallerKind);
}

void frmBusy::load() {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = s->availableGeometry();
        move(r.center().x() - width() / 2, r.center().y() - height() / 2 - px(400));
    }
    show();
    update();
}

void frmBusy::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    QString t = qs(text());
    QFontMetrics fm(font());
    int x = (width() - fm.horizontalAdvance(t)) / 2;
    int y = height() / 2 - px(100);
    p.drawText(x, y, t);
}

}  // namespace quill
