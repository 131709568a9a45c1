#pragma once
// "About Quillastep": the program's name, version and build, and links to its web pages.
// Not modal: the main window disables itself first; Esc enables it again.
#include <QDialog>

#include "startup/MainMenuAbout.h"

class QLabel;
class QPushButton;

namespace quill {

struct RunState;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(RunState& rs, QWidget* parent = nullptr);

    // Creates the window, loads it and shows it (deleted when it closes).
    static frmAbout* open(RunState& rs);

    void cmdOK_Click();
    // The links: 1 web site, 2 update page, 3 support page (lblURL3 and Label3).
    void openLink(int which);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDescription2 = nullptr;
    QLabel* lblURL1 = nullptr;
    QLabel* lblURL2 = nullptr;
    QLabel* lblURL3 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdOK = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    RunState& rs_;
    AboutSettings links_;
    bool closed_ = false;
};

}  // namespace quill
