/*
 * Shows a small dialog whose three rule buttons each apply one grade rule through AdjustGrades()
 * and then close it. The way in is open(), which asks first, then disables the opener and shows
 * the dialog. Closing passes through finish(), which runs the `closed` callback; nothing here
 * enables the opener again, so that callback has to.
 */
#include "records/windows/frmAdjustGrades.h"

#include <QCloseEvent>
#include <QPushButton>

#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "platform/qt/WindowGeometry.h"
#include "records/ClassBatches.h"

namespace quill {

frmAdjustGrades::frmAdjustGrades(RunState& rs, std::function<void()> closed)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), closed_(std::move(closed)) {
    setObjectName("frmAdjustGrades");
    setWindowTitle("Adjust Grade");
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Button, "cmdPlus", 150, 180, 1200, 450, "&+", " Add One Grade Level ", 1},
        {K::Button, "cmdMinus", 1440, 180, 1200, 450, "&-", " Subtract One Grade Level ", 2},
        {K::Button, "cmdEstimate", 2730, 180, 1200, 450, "&Estimate", " Estimate Grade Based Upon Age ", 3},
        {K::Button, "cmdEsc", 4020, 180, 1200, 450, "Esc", "Close Window", 4},
    };
    const BuiltControls c = BuildControls(*this, rows);
    cmdPlus = c.get<QPushButton>("cmdPlus");
    cmdMinus = c.get<QPushButton>("cmdMinus");
    cmdEstimate = c.get<QPushButton>("cmdEstimate");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    for (QPushButton* b : {cmdPlus, cmdMinus, cmdEstimate, cmdEsc}) b->setAutoDefault(false);
    cmdEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cmdPlus, &QPushButton::clicked, this, [this] { run(GradeRule::Up); });
    connect(cmdMinus, &QPushButton::clicked, this, [this] { run(GradeRule::Down); });
    connect(cmdEstimate, &QPushButton::clicked, this, [this] { run(GradeRule::Estimate); });
    connect(cmdEsc, &QPushButton::clicked, this, &frmAdjustGrades::cmdEsc_Click);
    setFixedSize(Px(5370), Px(810));
    PlaceCentred(*this, 100);
}

frmAdjustGrades* frmAdjustGrades::open(RunState& rs, QWidget* opener, std::function<void()> closed) {
    // Asked before anything is made or disabled, so a refusal leaves the opener as it was and
    // never runs `closed`.
    if (!AskToAdjustGrades(rs)) return nullptr;
    auto* w = new frmAdjustGrades(rs, std::move(closed));
    // The dialog deletes itself once closed, so the returned pointer must not be used after that.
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
    // cmdEsc_Click() calls this and then close(), whose closeEvent() calls it again; the flag, set
    // before the callback, lets `closed` run only once.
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
