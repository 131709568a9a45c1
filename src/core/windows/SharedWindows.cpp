#include "core/windows/SharedWindows.h"

#include <QPointer>
#include <QProgressBar>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/qt/QtPrinter.h"
#include "core/RunState.h"
#include "core/windows/frmBusy.h"
#include "core/windows/frmFonts.h"
#include "core/windows/frmHelp.h"

namespace quill {

void InstallSharedWindows(RunState& st) {
    auto busy = std::make_shared<QPointer<frmBusy>>();
    st.SharedWindows.showBusy = [busy](RunState& s) {
        if (!*busy) {
            *busy = new frmBusy(s);
            (*busy)->setAttribute(Qt::WA_DeleteOnClose);
            (*busy)->load();
        }
        (*busy)->update();
    };
    st.SharedWindows.busyProgress = [busy](RunState& s, int min, int max, int value) {
        if (!*busy) s.SharedWindows.showBusy(s);
        QProgressBar* bar = (*busy)->pbr;
        // Within the same range the bar moves when its value has moved by a thousandth of the
        // range or reaches an end: a run stepping through tens of thousands of accounts does
        // not redraw it for each.
        if (bar->minimum() == min && bar->maximum() == max && value != min && value != max) {
            const long long step = std::max(1LL, (static_cast<long long>(max) - min) / 1000);
            if (std::llabs(static_cast<long long>(value) - bar->value()) < step) return;
        }
        bar->setRange(min, max);
        bar->setValue(value);
    };
    st.SharedWindows.closeBusy = [busy](RunState&) {
        if (*busy) {
            (*busy)->close();
            *busy = nullptr;
        }
    };
    st.SharedWindows.preparePrinter = [](RunState& s) {
        if (auto* qp = dynamic_cast<QtPrinter*>(&s.pf.printer)) {
            if (!s.LocationFolder.empty()) qp->setPdfLocation(s.LocationFolder);
            qp->setShell(&s.pf.shell);
        }
    };
    st.SharedWindows.showFonts = [](RunState& s) { frmFonts::run(s); };
    st.SharedWindows.showHelp = [](RunState& s, int top, int left) { frmHelp::run(s, top, left); };
}

}  // namespace quill
