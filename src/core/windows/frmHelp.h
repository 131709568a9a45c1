#pragma once
// "Quillastep Version 8.1 Help": the lines of one help topic. Closes on any key, a click on the
// window or the lamp, or a double-click on the list.
#include <string>

#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"

namespace quill {

struct RunState;

class frmHelp : public QuillDialog {
    Q_OBJECT
public:
    explicit frmHelp(RunState& st, QWidget* parent = nullptr);

    // Reads the topic in st (HelpFirstLine, HelpLastLine, HelpTitle) into the list and places the
    // window. False (after the error report) when the help file can't give the lines.
    bool load();
    // Moves the top and/or left edge (twips; -1 leaves it).
    void placeAt(int topTwips, int leftTwips);

    // Shows the topic in st modally through the Ui; top and left in twips, -1 = own placement.
    static void run(RunState& st, int topTwips = -1, int leftTwips = -1);

    QLabel* Label1 = nullptr;     // "Quillastep Help Window"
    QLabel* Label2 = nullptr;     // the topic's title
    QListWidget* lstHelp = nullptr;
    QToolButton* Image1 = nullptr;   // the lamp

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    RunState& st_;
};

}  // namespace quill
