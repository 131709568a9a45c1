#pragma once
// "Income Categories / Posting for <year><location>": the twenty income categories (create or
// change one: name, tax rate, kind) and the income date postings carry. Widgets and wiring only;
// the rules and the file are SaveCategoryEntry's. Not modal: the opener (the main window, or a
// record display's Posting button) hides or disables itself and is shown again when this closes.
#include <QMainWindow>
#include <array>
#include <memory>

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
class GlobalCharges;

class frmIncomeCat : public QMainWindow {
    Q_OBJECT
public:
    explicit frmIncomeCat(RunState& rs, QWidget* parent = nullptr);
    ~frmIncomeCat() override;

    // The handlers (menus, buttons, list and keys call them; tests may too).
    void mnuOptions_Click();          // the menu title itself: back to the resting state
    void mnuCreateCategory_Click();
    void lst1_DblClick();
    void Text1_LostFocus(int index);
    void cmdSave_Click();
    void cmdCancel_Click();
    void mnuIncDate_Click();
    void mnuGoToSRD_Click();
    void mnuGoToFRD_Click();
    void mnuGoToMain_Click();
    void btnEsc_Click();
    // Global charges: the Post submenu (all accounts), its items, Ok, and deleting a charge.
    void mnuPost_Click();
    void mnuGlobalMode_Click(int mode);   // 1 all, 2 class, 3 code
    void mnuLateFee_Click();
    void cmdOk_Click();
    void mnuDeleteGlobalCharge_Click();

    // "" resting, "C" creating or changing a category, "G" a global charge or late fee.
    const std::string& mode() const { return mode_; }
    int chosenCategory() const { return chosen_; }

    QListWidget* lst1 = nullptr;
    std::array<QLineEdit*, 4> Text1{};      // 1 name, 2 tax rate, 3 kind
    std::array<QLabel*, 4> Label2{};        // their labels
    QLabel* Label1_0 = nullptr;             // "Label1(0)", the heading
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* btnEsc = nullptr;
    QLabel* lblIncDate = nullptr;
    QLabel* lblLabel3 = nullptr;
    QMenu* mnuOptions = nullptr;
    std::array<QCheckBox*, 7> chkBox{};
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void fillList();
    void restingState();
    void showIncomeDate();
    void setLabel(const std::string& control, const std::string& caption);
    // Every way out: the window reset, then `where` enabled and shown.
    void leaveTo(const std::string& where);

    void showBoxes(bool on);

    RunState& rs_;
    std::unique_ptr<GlobalCharges> global_;
    std::string mode_;
    int chosen_ = 0;
    bool closing_ = false;
};

// Opens the income-categories window (CallerKind "M", "S" or "F" set by the opener).
void OpenIncomeCat(RunState& rs);

}  // namespace quill
