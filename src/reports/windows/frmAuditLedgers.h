#pragma once
// "Audits & Income Ledgers for <year><location>": the income ledger grid with its menus, the
// "Print Transactions" frame, the display ranges, the category list, the audit request frames
// and the income analysis list. Widgets and wiring
// only; the work is IncomeLedgerRun's. Not modal: the opener (the main window or a record
// display) disables itself and is enabled again when this window closes.
#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

#include "reports/IncomeLedgerRun.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace quill {

struct RunState;
class IncomeGridModel;

class frmAuditLedgers : public QMainWindow {
    Q_OBJECT
public:
    explicit frmAuditLedgers(RunState& rs, QWidget* parent = nullptr);
    ~frmAuditLedgers() override;

    IncomeLedgerRun& run() { return *run_; }
    // Reads the transactions and shows the first display.
    void load();

    // Handlers (menus, buttons and lists call them; tests may too).
    void btnEsc_Click();
    void ListView1_Click(int row);
    void ListView1_ColumnClick(int column);
    void lstCat_Click(int row);
    void optRange_Click(int k);
    void cmdPrint_Click();
    void cmdCancel_Click();
    void mnuGoToSRD_Click();
    void mnuGoToFRD_Click();
    void mnuGoToMain_Click();
    void mnuPrinterAdjustment_Click();
    void cmdOk_Click();

    // The audit request and the analysis list.
    QGroupBox* fraAuditType = nullptr;
    QRadioButton* optDaily = nullptr;
    QRadioButton* optMonthly = nullptr;
    QRadioButton* optSpecial = nullptr;
    QGroupBox* fraAuditOutput = nullptr;
    QRadioButton* optDisplay = nullptr;
    QRadioButton* optPrint = nullptr;
    QGroupBox* fraAuditOk = nullptr;
    QPushButton* cmdOk = nullptr;
    QListWidget* lstAnalysis = nullptr;

    QTreeView* ListView1 = nullptr;
    QGroupBox* frmFromTo = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QLabel* lblMax = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* fraRange = nullptr;
    std::array<QRadioButton*, 6> optRange{};
    QListWidget* lstCat = nullptr;
    QPushButton* btnEsc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* Label5 = nullptr;
    QAction* mnuPrintThisDisplay = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void buildMenus();
    void push();
    template <class F>
    void act(F f);
    // Every way out: the window reset, then `where` enabled and shown.
    void leaveTo(const std::string& where);
    void setBoxColours(QLineEdit* box, bool focused);

    RunState& rs_;
    std::unique_ptr<IncomeLedgerRun> run_;
    IncomeGridModel* model_ = nullptr;
    bool pushing_ = false;
    bool closing_ = false;
};

// Opens the window (CallerKind "M", "S" or "F" set by the opener, which disables itself).
void OpenAuditLedgers(RunState& rs);

}  // namespace quill
