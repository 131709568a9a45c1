#include "records/windows/frmAdjustGrades.h"

#include <QCloseEvent>
#include <QPushButton>

#include "core/RunState.h"
#include "platform/qt/WindowGeometry.h"
#include "records/ClassBatches.h"

namespace quill {

frmAdjustGrades::frmAdjustGrades(RunState& rs, std::function<void()> closed)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), closed_(std::move(closed)) {
    setObjectName("frmAdjustGrades");
    setWindowTitle("Adjust Grade");
    auto button = [&](const char* text, const char* name, const char* tip, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setGeometry(x, 12, 80, 30);
        b->setAutoDefault(false);
        return b;
    };
    cmdPlus = button("&+", "cmdPlus", " Add One Grade Level ", 10);
    cmdMinus = button("&-", "cmdMinus", " Subtract One Grade Level ", 96);
    cmdEstimate = button("&Estimate", "cmdEstimate", " Estimate Grade Based Upon Age ", 182);
    cmdEsc = button("Esc", "cmdEsc", "Close Window", 268);
    cmdEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cmdPlus, &QPushButton::clicked, this, [this] { run(GradeRule::Up); });
    connect(cmdMinus, &QPushButton::clicked, this, [this] { run(GradeRule::Down); });
    connect(cmdEstimate, &QPushButton::clicked, this, [this] { run(GradeRule::Estimate); });
    connect(cmdEsc, &QPushButton::clicked, this, &frmAdjustGrades::cmdEsc_Click);
    setFixedSize(358, 54);
    PlaceCentred(*this, 100);
}

frmAdjustGrades* frmAdjustGrades::open(RunState& rs, QWidget* opener, std::function<void()> closed) {
    if (!AskToAdjustGrades(rs)) return nullptr;
    auto* w = new frmAdjustGrades(rs, std::move(closed));
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (opener) opener->setEnabled(false);
    w->show();
    return w;
}

void frmAdjustGrades::run(GradeRule rule) {
    setCursor(Qt::ForbiddenCursor);
    AdjustGrades(rs_, rule);
    unsetCursor();
    cmdEsc_Click();
}

void frmAdjustGrades::finish() {
    if (done_) return;
    done_ = true;
    if (closed_) closed_();
}

void frmAdjustGrades::cmdEsc_Click() {
    finish();
    close();
}

void frmAdjustGrades::closeEvent(QCloseEvent* e) {
    finish();
    e->accept();
}

}  // namespace quill
