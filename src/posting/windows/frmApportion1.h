#pragma once
// "Income Apportionment for <year><location>": the distribution of one transaction over
// classes (its header and 25 slots, a slot changed by hand), moving between transactions, and
// the class income reports shown in the window (a list for one class, a grid for all).
// Widgets and wiring only; the rules are ApportionBrowser's and ApportionReports'. Not modal:
// the opener disables itself and is enabled again when this closes.
#include <QMainWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quill {

struct RunState;
class ApportionBrowser;
class ApportionReports;

class frmApportion1 : public QMainWindow {
    Q_OBJECT
public:
    explicit frmApportion1(RunState& rs, QWidget* parent = nullptr);
    ~frmApportion1() override;

    ApportionBrowser& browser() { return *browser_; }

    void mnuDisplay_Click();
    void ListView1_Click(QTreeWidgetItem* item);
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdSelect_Click();
    void cmdEsc_Click();
    void classByMonth(bool print);
    void classByCategory();
    void masterReport(bool print);

    std::array<QLabel*, 7> lblLabel{};
    QTreeWidget* ListView1 = nullptr;
    QLineEdit* txtClass = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdEsc = nullptr;
    QLabel* lblHelp = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* lstList1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuNext = nullptr;
    QAction* mnuPrevious = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void build();
    void showTransaction();
    void endEdit();
    void editControlsVisible(bool on);
    void navigation(bool on);
    void hideReports(bool showEdit);
    void showList(const std::vector<std::string>& lines);
    void leaveTo(const std::string& callerKind);

    RunState& rs_;
    std::unique_ptr<ApportionBrowser> browser_;
    std::unique_ptr<ApportionReports> reports_;
    std::string reportMode_;
    bool closing_ = false;
    bool checking_ = false;
};

// Opens the window for the main window or a record display (CallerKind "M", "S" or "F"; the
// opener has disabled itself). A record display needs two income transactions ("Income
// Apportion Window"); the opener is enabled again when there are fewer.
void OpenApportion(RunState& rs, QWidget* opener = nullptr);

}  // namespace quill
