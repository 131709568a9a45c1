#pragma once
// "FRD - Family Record Display": one family at a time with its members and their classes,
// edited in place (each field saved when it is left), walked in name order; its menus, button
// bar and status bar open the other windows for the shown family. Loaded hidden at start and
// kept loaded; widgets and wiring only, the work is FamilyDisplay's and the commands'.
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "records/FamilyDisplay.h"
#include "records/FamilyMemberCommands.h"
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

class frmFRD : public QMainWindow {
    Q_OBJECT
public:
    explicit frmFRD(RunState& rs, QWidget* parent = nullptr);
    ~frmFRD() override;

    // The load: false when the family file could not be opened.
    bool Form_Load();
    FamilyDisplay& display() { return *d_; }
    FamilyMemberCommands& members() { return *m_; }

    // Shows the family of a name-list entry, or the family at a record (other windows bring
    // families up with them).
    void DisplayFamily(int index);
    bool showRecord(long recNo);
    // Enabled and shown again, the family shown again (a window opened from here closed).
    void reEnable();

    // Handlers (menus, buttons and keys call them; tests may too).
    void Escape();
    void Quit();
    void GoToMainWindow();
    void FindFamily();
    void SearchOtherYears();
    void TransferFamily();
    void Memo();
    void GoToStudentDisplay();
    void NextFamily();
    void PreviousFamily();
    void Undo();
    void Copy();
    void PreviousStatement();
    void EMailAddresses();
    void IncomeDate();
    void RegisterFamily();
    void Ledger();
    void PanelClicked(int panel);   // 1..10
    // Asks the re-instating question of that place; on Yes the family is active again.
    void Reinstate(FamilyDisplay::ReinstateFrom from);
    // Member-edit pieces the member commands use.
    void ToggleMemberMode();
    void ListStudentsWithoutFamily();
    // The member commands: "&+ Add", "&- Drop", the member list's double-click (drop) and
    // click (open the member), the family "&Refresh" and the adding method.
    void AddMember();
    void DropMember();
    void MemberDoubleClick(int row);
    void MemberClick(int row);
    void FamilyRefresh();
    void SwitchAddMethod();

    QComboBox* cboName = nullptr;
    NameListModel* nameList_ = nullptr;   // cboName's items
    std::array<QLineEdit*, 10> txtFRD{};
    std::array<QLabel*, 4> Label1{};         // [1..3] phone captions
    QLabel* Label2 = nullptr;                // "City"
    QLabel* Label3 = nullptr;                // "    Family Tuition"
    QLabel* Label4 = nullptr;                // the family's classes and hours
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;                // "Family Minutes"
    QLabel* lblFamNum = nullptr;
    QLabel* lblBasedUpon = nullptr;
    QLabel* lblIncDate = nullptr;
    QLabel* lblTempDeleted = nullptr;
    QLabel* lblCreditCard = nullptr;
    QLabel* lblTotalFamilyMinutes = nullptr;
    QLabel* lblGoToSRD = nullptr;
    QListWidget* lstMembers = nullptr;
    QListWidget* lstSort = nullptr;
    QComboBox* cboCity = nullptr;
    QComboBox* cboStudNames = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDrop = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdEsc = nullptr;
    std::array<QPushButton*, 16> cmdMenu{};
    std::array<QLabel*, 11> panels{};        // StatusBar1, [1..10]
    QMenu* mnuGoTo = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuShowMoreInfo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void build();
    void buildMenus();
    void push();
    void fieldEntered(int k);
    void fieldLeft(int k);
    void leaveFocusedField();
    void setFieldColours(int k, bool focused);
    bool connected(AccountCommand c) const;
    // Opens another window for the shown family: CallerKind "F", this window disabled.
    void openAccount(AccountCommand c);
    void posting(AccountCommand c);
    void whenStudents(const std::function<void()>& f);

    RunState& rs_;
    std::unique_ptr<FamilyDisplay> d_;
    std::unique_ptr<FamilyMemberCommands> m_;
    bool pushing_ = false;
    int entered_ = -1;
    bool inRule_ = false;
    std::map<std::string, QAction*> actions_;
};

// The family window of this run: loaded hidden at start (LoadFamilyWindow), shown from the
// main window (OpenFamilyWindow: enabled, shown, the family shown again and written back) and
// from the student window (OpenFamilyWindowFor: the family at FamilyRecNo, else the selected
// one).
frmFRD* FamilyWindow();
bool LoadFamilyWindow(RunState& rs);
void OpenFamilyWindow(RunState& rs);
void OpenFamilyWindowFor(RunState& rs, QWidget* opener);

}  // namespace quill
