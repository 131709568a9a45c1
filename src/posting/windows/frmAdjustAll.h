#pragma once
// "Global Adjustment for <year><location>": the kind of accounts from the menu (class, amount and
// reason asked), then a double-click on a category adjusts them. Widgets and wiring only; the
// run is GlobalAdjustments'. Not modal: the main window is disabled while it is open.
#include <QMainWindow>
#include <memory>

class QListWidget;
class QPushButton;

namespace quill {

struct RunState;
class GlobalAdjustments;

class frmAdjustAll : public QMainWindow {
    Q_OBJECT
public:
    explicit frmAdjustAll(RunState& rs, QWidget* parent = nullptr);
    ~frmAdjustAll() override;

    void chooseKind(int kind);    // the four menu items
    void lst1_DblClick();
    void cmdEsc_Click();

    QListWidget* lst1 = nullptr;
    QPushButton* cmdEsc = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void leave();
    RunState& rs_;
    std::unique_ptr<GlobalAdjustments> adj_;
    bool closing_ = false;
};

void OpenAdjustAll(RunState& rs);

}  // namespace quill
