#pragma once
// "Accounts Receivable for <year><location>": the menus of the AR lists, credit reports and
// statement jobs, the category frame, the class list and the display list. Widgets and wiring
// only; the work is ARWindowRun's. Not modal: the opener (the main window or a record display)
// disables itself and is enabled again when this window closes.
#include <QMainWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "statements/ARWindow.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace quill {

struct RunState;
class ARStatements;

class frmAR : public QMainWindow {
    Q_OBJECT
public:
    explicit frmAR(RunState& rs, QWidget* parent = nullptr);
    ~frmAR() override;

    ARWindowRun& run() { return *run_; }
    ARStatements& statements() { return *statements_; }

    // Handlers (menus, buttons and keys call them; tests may too).
    void cmdOk_Click();
    void cmdCancel_Click();
    void chkAllCat_Click();
    void lblClickHere_Click();
    void chkMailingLabels_Click();
    void lst1_DblClick(int row);
    void cmdEsc_Click();
    void mnuGoToSRD_Click();
    void mnuGoToFRD_Click();
    void mnuGoToMain_Click();
    void mnuPrintAdjustment_Click();

    std::array<QCheckBox*, 21> chkCat{};   // [1..20]
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkAllCat = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QListWidget* lstClasses = nullptr;
    QLabel* lblClickHere = nullptr;
    QListWidget* lst1 = nullptr;
    QLabel* lblARTitle = nullptr;
    QLabel* lblTotal = nullptr;
    QFrame* Line16 = nullptr;
    QCheckBox* chkMailingLabels = nullptr;
    QPushButton* cmdEsc = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void buildMenus();
    // The view onto the controls.
    void push();
    // Runs a handler of the run, then shows what it left.
    template <class F>
    void act(F f);
    // Every way out: the window reset, then `where` enabled and shown.
    void leaveTo(const std::string& where);

    RunState& rs_;
    std::unique_ptr<ARWindowRun> run_;
    ARStatements* statements_ = nullptr;
    std::vector<std::string> shownClasses_;
    bool pushing_ = false;
    bool closing_ = false;
};

// Opens the AR window (CallerKind "M", "S" or "F" set by the opener, which disables itself).
void OpenARWindow(RunState& rs);

}  // namespace quill
