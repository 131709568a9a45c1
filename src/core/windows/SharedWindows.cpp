#include "core/windows/SharedWindows.h"

#include <QPointer>
#include <QProgressBar>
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
        (*busy)->pbr->setRange(min, max);
        (*busy)->pbr->setValue(value);
    };
    st.SharedWindows.closeBusy = [busy](RunState&) {
        if (*busy) {
            (*busy)->close();
            *busy = nullptr;
        }
    };
    st.SharedWindows.preparePrinter = [](RunState& s) {
        if (auto* qp = dynamic_cast<QtPrinter*>(&s.pf.printer)) {
            if (!s.LocationFolder.empty()) qp->setPdfFolder(s.LocationFolder / "Printouts");
            qp->setShell(&s.pf.shell);
        }
    };
    st.SharedWindows.showFonts = [](RunState& s) { frmFonts::run(s); };
    st.SharedWindows.showHelp = [](RunState& s, int top, int left) { frmHelp::run(s, top, left); };
}

}  // namespace quill
