#pragma once
// "SRD - Student Record Display": one student at a time, edited in place (each field saved
// when it is left), walked in name order; its menus, button bar and status bar open the other
// windows for the shown student. Loaded hidden at start and kept loaded; widgets and wiring
// only, the work is StudentDisplay's and the commands'.
#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "records/StudentDisplay.h"
#include "records/StudentSchedule.h"
#include "records/windows/AccountCommands.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace quill {

class NameListModel;

struct RunState;

class frmSRD : public QMainWindow {
    Q_OBJECT
public:
    explicit frmSRD(RunState& rs, QWidget* parent = nullptr);
    ~frmSRD() override;

    // The load: false when the program is to end (the student file could not be opened).
    bool Form_Load();
    StudentDisplay& display() { return *d_; }
    StudentSchedule& schedule() { return *s_; }

    // Shows the student of a name-list entry (other windows bring accounts up with it).
    void DisplayStudent(int index);
    // Enabled and shown again, the student shown again (a window opened from here closed).
    void reEnable();

    // Handlers (menus, buttons and keys call them; tests may too).
    void Escape();
    void GoToMainWindow();
    void GoToFamilyDisplay();
    void FamilyNumberJump();
    void NextStudent();
    void PreviousStudent();
    void Undo();
    void Copy();
    void PreviousStatement();
    void TogglePicture();
    void EMailAddresses();
    void IncomeDate();
    void RegisterStudent();
    void PanelClicked(int panel);   // 1..10
    // The class schedule: "&+ Add", "&- Drop", "&All", "&Quit", the two lists' double-clicks
    // and Enter, "&Refresh" and the adding method.
    void AddClass();
    void DropClass();
    void DropAllClasses();
    void QuitSchedule();
    void ClassListDoubleClick(int row);
    void ClassListEnter(int row);
    void ScheduleDoubleClick(int row);
    void ScheduleEnter(int row);
    void Refresh();
    void SwitchAddMethod();
    void FindStudent();
    void SearchOtherYears(bool allYears);
    void TransferStudent();
    void Memo();
    void DatedNotes();
    void CodeDefinition();
    void ToggleCodeList();

    QComboBox* cboName = nullptr;
    NameListModel* nameList_ = nullptr;   // cboName's items
    std::array<QLineEdit*, 23> txtSRD{};
    std::array<QLabel*, 4> Label1{};         // [1..3] phone labels
    std::array<QLabel*, 1> Label3{};         // the tuition label
    QLabel* lblStudNum = nullptr;
    QLabel* lblAge = nullptr;
    QLabel* lblFamilyNumber = nullptr;
    QLabel* lblClickForFRD = nullptr;
    QLabel* lblWhatClasses = nullptr;
    QLabel* lblIncDate = nullptr;
    QLabel* lblCity = nullptr;
    QLabel* lblCodes = nullptr;
    QLabel* lblMisc = nullptr;
    QListWidget* lstSchedule = nullptr;
    QListWidget* lstClasses = nullptr;
    QListWidget* lst3 = nullptr;             // the code definition list
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDrop = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* cboCity = nullptr;
    QLabel* Picture1 = nullptr;
    std::array<QPushButton*, 17> cmdMenu{};  // 13 does not exist
    QPushButton* Command1 = nullptr;
    std::array<QLabel*, 11> panels{};        // StatusBar1, [1..10]
    QMenu* mnuGoTo = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuShowMoreInfo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void build();
    void buildMenus();
    QAction* item(QMenu* menu, const char* caption, const char* name, const QKeySequence& keys = {});
    QAction* help(QMenu* menu, const char* caption, const char* name, int first, int last, const char* title);
    QAction* account(QMenu* menu, const char* caption, const char* name, AccountCommand c, const QKeySequence& keys = {});
    void push();
    void fieldEntered(int i);
    void fieldLeft(int i);
    void setFieldColours(int i, bool focused);
    bool connected(AccountCommand c) const;
    // Opens another window for the shown student: CallerKind "S", this window disabled.
    void openAccount(AccountCommand c);
    void posting(AccountCommand c);
    void hidePicture();

    RunState& rs_;
    std::unique_ptr<StudentDisplay> d_;
    std::unique_ptr<StudentSchedule> s_;
    bool pushing_ = false;
    int entered_ = -1;
    bool inRule_ = false;   // a field rule is running (its boxes take the focus and give it back)
    std::map<std::string, QAction*> actions_;
};

// The student window of this run: loaded hidden (LoadStudentWindow, at start), shown from the
// main window (OpenStudentWindow: enabled, shown, the student shown again).
frmSRD* StudentWindow();
bool LoadStudentWindow(RunState& rs);
void OpenStudentWindow(RunState& rs);

}  // namespace quill
