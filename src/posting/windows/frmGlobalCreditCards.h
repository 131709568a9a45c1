#pragma once
// "Global Posting Credit Card Payments": the twenty income categories; a double-click runs the
// global card run on that category (GlobalCardRun) and closes the window. Also the list window
// the card menu shows its lines in (sorted, Courier New; a double-click or a key closes it).
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace quill {

struct RunState;
class GlobalCardRun;

class frmGlobalCreditCards : public QMainWindow {
    Q_OBJECT
public:
    explicit frmGlobalCreditCards(RunState& rs, QWidget* parent = nullptr);
    ~frmGlobalCreditCards() override;
    void lstBalWindow_DblClick();

    QListWidget* lstBalWindow = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    RunState& rs_;
    std::unique_ptr<GlobalCardRun> run_;
};

// The card menu's list: the lines as given (already sorted), with a tool tip.
QListWidget* ShowCardListLines(const std::vector<std::string>& lines, const std::string& title,
                               const std::string& tip = {});

// Opens the run window (the main window's "&2 Post Global Credit Card Payments" after its
// warning and question).
void OpenGlobalCreditCards(RunState& rs);
// The card menu items of the main window, by item name; false for another name.
bool RunCardMenuItem(RunState& rs, const std::string& item);

}  // namespace quill
