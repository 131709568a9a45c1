#pragma once
// "Student / Family Receipts": the calendar-year receipt window. Widgets and wiring only; the
// work is TaxReceiptRun's. Not modal: the main window disables itself while it is open and is
// enabled again when it closes.
#include <QMainWindow>
#include <array>
#include <memory>

#include "reports/TaxReceiptRun.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace quill {

struct RunState;

class frmStudentFamilyReceipts : public QMainWindow {
    Q_OBJECT
public:
    explicit frmStudentFamilyReceipts(RunState& rs, QWidget* parent = nullptr);
    ~frmStudentFamilyReceipts() override;

    TaxReceiptRun& run() { return *run_; }
    void load();

    void cmdOk_Click();
    void cmdClear_Click();
    void cmdEsc_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtHowManyYears = nullptr;
    std::array<QLabel*, 3> lblYear{};
    std::array<QLineEdit*, 3> txtYear{};
    QLabel* Label2 = nullptr;
    QLineEdit* txtWhatYear = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QCheckBox*, 21> chkCat{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdEsc = nullptr;
    QListWidget* lst1 = nullptr;
    QMenu* mnuOptions = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void buildMenus();
    void push();
    template <class F>
    void act(F f);

    RunState& rs_;
    std::unique_ptr<TaxReceiptRun> run_;
    bool pushing_ = false;
    bool closing_ = false;
};

// Opens the window (the main window has disabled itself).
void OpenStudentFamilyReceipts(RunState& rs);

}  // namespace quill
