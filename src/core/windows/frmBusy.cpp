/*
 * Builds a fixed-size window with a progress bar along its bottom edge and paints one line of text
 * above it. The bar is left to the caller. The text is not stored: each paint works it out anew
 * from the clock and CallerKind, so a change in either shows at the next repaint.
 */
#include "core/windows/frmBusy.h"

#include <QPainter>
#include <QProgressBar>

#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/RunState.h"

namespace quill {

frmBusy::frmBusy(RunState& st, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), st_(st) {
    setObjectName("frmBusy");
    setWindowTitle("Quillastep is Working!");
    setFixedSize(Px(5700), Px(1065));
    KeepFixedSize(*this);
    QFont f("MS Sans Serif", 12);
    f.setBold(true);
    f.setItalic(true);
    setFont(f);
    static const ControlRow rows[] = {
        {ControlKind::Progress, "pbr", 0, 825, 5700, 240},   // along the bottom edge
    };
    pbr = BuildControls(*this, rows).get<QProgressBar>("pbr");
    pbr->setTextVisible(false);
}

std::string frmBusy::TextFor(int hour12, const std::string& callerKind) {
    // The caller codes win over the hour; hours 7 to 9 fall through to the last line.
    if (callerKind == "EM") return "    Sending Mail-Please Wait Until Done.";
    if (callerKind == "CL") return "    Busy - Updating Your Class Database.";
    if (hour12 > 9) return "        Much to do!  Your patience appreciated.";
    if (hour12 >= 4 && hour12 <= 6) return "     Busy, busy, busy!  Thanks for waiting.";
    if (hour12 < 4) return "       Busy now!  Thanks for having patience.";
    return "       Very hard at work!  Thanks for waiting.";
}

std::string frmBusy::text() const {
    int h = st_.pf.clock.now().hour() % 12;
    // The remainder is 0 at noon and midnight, which TextFor() would take for an early hour; 15
    // o'clock gives 3 and needs no change.
    if (h == 0) h = 12;
    return TextFor(h, st_.CallerKind);
}

void frmBusy::load() {
    PlaceCentred(*this, 400);
    show();
    update();
}

void frmBusy::paintEvent(QPaintEvent*) {
    // The line is centred as it reads (its leading blanks do not count) and made smaller when
    // the font at hand runs wider than the window.
    QPainter p(this);
    const QString t = qs(text()).trimmed();
    const QFont f = FontFitting(font(), t, width() - 2 * Px(120));
    p.setFont(f);
    QFontMetrics fm(f);
    int x = (width() - fm.horizontalAdvance(t)) / 2;
    // drawText() takes y as the baseline, here a little above the middle to keep clear of the bar.
    int y = height() / 2 - Px(100);
    p.drawText(x, y, t);
}

}  // namespace quill
