#pragma once
// "FRD - Family Record Display": one family at a time with its members and their classes,
// edited in place (each field saved when it is left), walked in name order; its menus, button
// bar and status bar open the other windows for the shown family. Loaded hidden at start and
// kept loaded; widgets and wiring only, the work is FamilyDisplay's and the commands'.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/windows/Widgets.h"
#include "records/FamilyDisplay.h"
#include "records/FamilyMemberCommands.h"
#include "records/windows/AccountCommands.h"
#include "records/windows/RecordDisplayWindow.h"

namespace quill {

class frmFRD : public RecordDisplayWindow {
    Q_OBJECT
public:
    explicit frmFRD(RunState& rs, QWidget* parent = nullptr);
    ~frmFRD() override;

    // The load: false when the family file could not be opened.
    bool Form_Load();
    FamilyDisplay& display() override { return *d_; }
    FamilyMemberCommands& members() { return *m_; }

    // Shows the family of a name-list entry, or the family at a record (other windows bring
    // families up with them).
    void DisplayFamily(int index);
    bool showRecord(long recNo);

    // Handlers (menus, buttons and keys call them; tests may too).
    void Escape() override;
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
    void RegisterFamily();
    void Ledger();
    void PanelClicked(int panel) override;   // 1..10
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

    std::array<QLineEdit*, 10> txtFRD{};
    QLabel* Label2 = nullptr;                // "City"
    QLabel* Label3 = nullptr;                // "    Family Tuition"
    QLabel* Label4 = nullptr;                // the family's classes and hours
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;                // "Family Minutes"
    QLabel* lblFamNum = nullptr;
    QLabel* lblBasedUpon = nullptr;
    QLabel* lblTempDeleted = nullptr;
    QLabel* lblCreditCard = nullptr;
    QLabel* lblTotalFamilyMinutes = nullptr;
    QLabel* lblGoToSRD = nullptr;
    QListWidget* lstMembers = nullptr;
    QListWidget* lstSort = nullptr;
    QComboBox* cboStudNames = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDrop = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdEsc = nullptr;
    std::array<QPushButton*, 16> cmdMenu{};

protected:
    void mousePressEvent(QMouseEvent* e) override;

    // The family side of the record display.
    void push() override;
    int fieldCount() const override { return 10; }
    QLineEdit* field(int i) const override { return txtFRD[static_cast<std::size_t>(i)]; }
    int cityField() const override;
    int stateField() const override;
    bool enterFieldRule(int k) override;
    void setFieldColours(int k, bool focused) override;
    void chooseCity(const std::string& choice) override;
    void nameChosen(int index) override;
    void hiddenCommand() override;
    bool sideEvent(QObject* watched, QEvent* e) override;
    void incomeDateSet(const std::string& caption, bool visible) override;
    void otherLabelSet(const std::string& control, const std::string& caption) override;

private:
    void build();
    void buildMenus();
    void posting(AccountCommand c);
    void whenStudents(const std::function<void()>& f);

    std::unique_ptr<FamilyDisplay> d_;
    std::unique_ptr<FamilyMemberCommands> m_;
    LoadedRecordWindow<frmFRD>::Entry loaded_{this};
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
