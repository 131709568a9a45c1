#pragma once
// "Quillastep Student Operations for <year><location>": the main window, from which every part
// of the program is reached. Its button bar and menus open the other windows; its timer keeps
// the date and time and fires the alarm; leaving the program goes through it.
#include <QMainWindow>
#include <array>
#include <map>
#include <string>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace quill {

struct RunState;
struct MainMenuEntry;

class frmMainMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMainMenu(RunState& rs, QWidget* parent = nullptr);
    ~frmMainMenu() override;

    // The load: run at start, and again with HandOverNumber 1000 after a change of year or
    // location (no animation, no password). False when the program ended at the password.
    bool Form_Load();
    // The opening animation: grows the window from its middle in numSteps steps, then runs
    // the File menu's "&Refresh". stepDuration is not used.
    void ExplodeForm(int numSteps, int stepDuration);
    // One tick of Timer1: the date and time, then the alarm check.
    void Timer1_Timer();
    // The access labels from AccessLevel and CardAccess.
    void ShowAccessLabels();
    // Enables and shows the window and its button bar again (windows opened from it call this
    // through EnableMainWindow when they close).
    void reEnable();

    // The menu item (or top-level item) of that name; nullptr when none.
    QAction* action(const std::string& name) const;

    // Menu handlers of the window's own items.
    void ExitProgram();            // "E&xit" (File and top level)
    void mnuAlarmClock_Click();
    void mnuCalculator_Click();
    void mnuReminder_Click();
    void mnuAbout_Click();
    void mnuIncomeDate_Click();
    void mnuPrinterSetup_Click();
    void lblDateTime_Click();
    // An item of the entries table (other windows) or a button of the bar.
    void openEntry(const std::string& control);

    QLabel* lblTN = nullptr;
    QLabel* lblDateTime = nullptr;
    QLabel* lblAccessLevel = nullptr;
    QLabel* lblCreditCardAccess = nullptr;
    QLabel* lblAlarmSet = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;          // the background picture
    QLabel* lblClickHere = nullptr;
    QListWidget* lstYears = nullptr;
    QListWidget* lstStudios = nullptr;
    QListWidget* lstBadCards = nullptr;
    QListWidget* lst1 = nullptr;
    QListWidget* lstPrint = nullptr;
    std::array<QPushButton*, 9> Command1{};
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void buildControls();
    QAction* item(QMenu* menu, const char* caption, const char* name, const QKeySequence& keys = {});
    QAction* help(QMenu* menu, const char* caption, const char* name, int first, int last, const char* title);
    void hideBadCards();
    void setAlarmLabel();
    void endProgram();

    RunState& rs_;
    std::map<std::string, QAction*> actions_;
    bool closing_ = false;
};

}  // namespace quill
