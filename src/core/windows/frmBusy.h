#pragma once
// "Quillastep is Working!": shown while a long operation or a report runs, with a progress bar
// the caller drives, and one line of text chosen by the hour and the caller.
#include <QWidget>
#include <string>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmBusy : public QWidget {
    Q_OBJECT
public:
    explicit frmBusy(RunState& st, QWidget* parent = nullptr);

    QProgressBar* pbr = nullptr;

    // The line for an hour as the clock writes it (1 to 12) and the caller code.
    static std::string TextFor(int hour12, const std::string& callerKind);
    // The line painted now.
    std::string text() const;

    // Centres itself (400 twips above the vertical centre) and shows itself.
    void load();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    RunState& st_;
};

}  // namespace quill
