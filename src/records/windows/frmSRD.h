#pragma once
// "SRD - Student Record Display": one student at a time, edited in place (each field saved
// when it is left), walked in name order; its menus, button bar and status bar open the other
// windows for the shown student. Loaded hidden at start and kept loaded; widgets and wiring
// only, the work is StudentDisplay's and the commands'.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/windows/Widgets.h"
#include "records/StudentDisplay.h"
#include "records/StudentSchedule.h"
#include "records/windows/AccountCommands.h"
#include "records/windows/RecordDisplayWindow.h"

namespace quill {

class frmSRD : public RecordDisplayWindow {
    Q_OBJECT
public:
    explicit frmSRD(RunState& rs, QWidget* parent = nullptr);
    ~frmSRD() override;

    // The load: false when the program is to end (the student file could not be opened).
    bool Form_Load();
    StudentDisplay& display() override { return *d_; }
    StudentSchedule& schedule() { return *s_; }

    // Shows the student of a name-list entry (other windows bring accounts up with it).
    void DisplayStudent(int index);

    // Handlers (menus, buttons and keys call them; tests may too).
    void Escape() override;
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
    void RegisterStudent();
    void PanelClicked(int panel) override;   // 1..10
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

    std::array<QLineEdit*, 23> txtSRD{};
    std::array<QLabel*, 1> Label3{};         // the tuition label
    QLabel* lblStudNum = nullptr;
    QLabel* lblAge = nullptr;
    QLabel* lblFamilyNumber = nullptr;
    QLabel* lblClickForFRD = nullptr;
    QLabel* lblWhatClasses = nullptr;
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
    QLabel* Picture1 = nullptr;
    std::array<QPushButton*, 17> cmdMenu{};  // 13 does not exist
    QPushButton* Command1 = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

    // The student side of the record display.
    void push() override;
    int fieldCount() const override { return 23; }
    QLineEdit* field(int i) const override { return txtSRD[static_cast<std::size_t>(i)]; }
    int cityField() const override;
    int stateField() const override { return 2; }
    bool enterFieldRule(int i) override;
    void afterFieldEntered(int i) override;
    void setFieldColours(int i, bool focused) override;
    void chooseCity(const std::string& choice) override;
    void nameChosen(int index) override;
    void hiddenCommand() override;
    bool fieldKey(int i, QKeyEvent* key) override;
    bool fieldRightClick(int i) override;
    bool sideEvent(QObject* watched, QEvent* e) override;

private:
    void build();
    void buildMenus();
    void posting(AccountCommand c);
    void hidePicture();

    std::unique_ptr<StudentDisplay> d_;
    std::unique_ptr<StudentSchedule> s_;
    LoadedRecordWindow<frmSRD>::Entry loaded_{this};
};

// The student window of this run: loaded hidden (LoadStudentWindow, at start), shown from the
// main window (OpenStudentWindow: enabled, shown, the student shown again).
frmSRD* StudentWindow();
bool LoadStudentWindow(RunState& rs);
void OpenStudentWindow(RunState& rs);

}  // namespace quill
