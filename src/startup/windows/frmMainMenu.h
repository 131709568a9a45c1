#pragma once
#include <functional>
// "Quillastep Student Operations for <year><location>": the main window, from which every part
// of the program is reached. Its button bar and menus open the other windows; its timer keeps
// the date and time and fires the alarm; leaving the program goes through it.
#include <QMainWindow>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/DateTime.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace quill {

struct RunState;
struct MainMenuRow;

// Which load of the main window: the one at start (opening animation, password), or the one
// after a change of year or location (neither).
enum class MainLoad { AtStart, AfterChange };

class frmMainMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMainMenu(RunState& rs, QWidget* parent = nullptr);
    ~frmMainMenu() override;

    // The load: captions, the opening animation and the password (at start), the access
    // labels, the tidy of temporarily deleted students and the refresh, the month's count. False when the program
    // ended at the password.
    bool Form_Load(MainLoad load = MainLoad::AtStart);
    // The opening animation: grows the window from its middle in numSteps steps. The File
    // menu's "&Refresh" runs once the user has signed in. stepDuration is not used.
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
    void mnu0000Help_Click();
    void mnuRefresh_Click();
    void lblDateTime_Click();
    // "Change Active &Year" and "Change Acti&ve Location": the choice list over the picture,
    // the File and GoTo menus and the button bar off until a choice or the list's Abort.
    void mnuChangeActiveYear_Click();
    void mnuChangeActiveStudio_Click();
    // A year or location chosen (double-click, or Enter in the list): the switch, then the list
    // put away and the menus back.
    void lstYears_Choose(const std::string& item);
    void lstStudios_Choose(const std::string& item);
    // The File and GoTo menus (and the button bar) on when PanelMode is not 0, off when it is.
    void EnableMainMenus();
    // An Entry item of the menu table (a subsystem's window or command) or a button of the bar:
    // its guard, then its opener when one is connected.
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
    // Building the window.
    void buildControls();
    void buildMenus();                       // from MainMenuRows()
    QMenu* addMenu(const MainMenuRow& row, QMenu* parent);
    QAction* addItem(const MainMenuRow& row, QMenu* menu);
    void connectItem(QAction* a, const MainMenuRow& row);
    void menuOpening(const std::string& menu);
    void enableButtonBar();
    // The button bar placed for the classic or the Vista layout.
    void placeButtonBar(bool vista);
    // The steps of the load.
    void showCaptions(DateTime now);
    void placeOnScreen(MainLoad load);
    void closeStartupWindow();
    bool signIn();
    bool runRefresh(bool showBusy);   // false: the program ended
    void openChoiceList(QListWidget* list, const std::vector<std::string>& items, int heightTwips, int widthTwips);
    // After a choice: the list cleared and hidden, the menus back; "&Refresh" when asked.
    void closeChoiceList(QListWidget* list, bool refresh);

    void hideBadCards();
    // What follows the list shown by MainState::ShowListThenGoOn; dropped when the list is put away.
    std::function<void()> afterList_;
    void setAlarmLabel();
    void endProgram();

    RunState& rs_;
    std::map<std::string, QAction*> actions_;
    // The items of the File and GoTo menus with the state the menu table gives them; a choice
    // list turns them off (their keys too) and back to that state.
    std::vector<std::pair<QAction*, bool>> fileAndGoToItems_;
    bool closing_ = false;
};

}  // namespace quill
