#pragma once
// "Non Student Income": the ten non-student income categories (name and tax rate), the entry of a
// new non-student payment, the change or void of one, and the income date. Widgets and wiring
// only; the file and the rules are NonStudentIncome's. Not modal: the main window disables
// itself first and is enabled and shown again when this closes.
#include <QMainWindow>
#include <array>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace quill {

struct RunState;

class frmNonStudent : public QMainWindow {
    Q_OBJECT
public:
    explicit frmNonStudent(RunState& rs, QWidget* parent = nullptr);
    ~frmNonStudent() override;

    void mnuCreate_Click();
    void mnuEnterPay_Click();
    void mnuChangePay_Click();
    void mnuPostingDate_Click();
    void lst1_DblClick();
    void cmdSave_Click();
    void btnEsc_Click();

    // "" idle, "C" a category is created or changed, "H" a payment change was started.
    const std::string& mode() const { return mode_; }

    QListWidget* lst1 = nullptr;
    std::array<QLabel*, 3> lblLabel{};
    std::array<QLineEdit*, 2> txtTextBox{};   // 0 name, 1 tax rate
    QPushButton* cmdSave = nullptr;
    QPushButton* btnEsc = nullptr;
    QLabel* lblIncDate = nullptr;
    QMenu* mnuOptions = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void fillList();
    void editPanel(bool on);
    void reset();
    void showDateLabels();
    void leave();

    RunState& rs_;
    std::string mode_;
    int chosen_ = 0;
    bool closing_ = false;
};

// Opens the non-student income window (the main window has set CallerKind "M" and disabled itself).
void OpenNonStudent(RunState& rs);

}  // namespace quill
