#pragma once
// The statement side of the AR window: the Statements menu's printed-statement entries, the
// options frame "<< Statements for >>" with its boxes, late fee and message, the Print button,
// the From/To frame, the font choice and the statement configuration and message maintenance
// items. Widgets and wiring; the runs are the statements room's.
#include <QObject>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "statements/StatementMessages.h"
#include "statements/StatementRuns.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QAction;
class QListWidget;
class QMainWindow;
class QPushButton;
class QWidget;

namespace quill {

struct RunState;
class ARWindowRun;

class ARStatements : public QObject {
    Q_OBJECT
public:
    // Builds the controls on `client`; `push` shows the AR window's own state again.
    ARStatements(RunState& rs, QMainWindow* window, QWidget* client, ARWindowRun& run, std::function<void()> push);

    // The Statements menu.
    void openMenu();                 // its opening
    void all();                      // "&1 All"
    void classPrint();               // "&2 Class" / "&Print the Statement"
    void oneFamily();                // "&3 One Family" / "&Print the Statement"
    void oneStudent();               // "&4 One Student" / "&Print the Statement"
    void youSelect();                // "&5 You Select"
    void fromTo();                   // "&6 From ... [SN] to ... [SN]"
    void byCode();                   // "&7 Students By Code"
    void selectFont();               // "Statement &Font Selection" and the click of Label1
    void configuration();            // "&Statement Configuration"
    void messageMaintenance();       // GoTo "Statement &Message Maintenance"
    // The e-mailed statements.
    void emailOneFamily();           // "&3 One Family" / "&E-Mail the Statement"
    void emailOneStudent();          // "&4 One Student" / "&E-Mail the Statement"
    void emailClass();               // "&2 Class" / "&E-Mail the Statement"
    void byEMailMenu();              // opening "&8 by E-Mail"
    void emailStep1();               // "&1 Create E-Mail Subject && Message"
    void emailStep2();               // "&2 Prepare the Statements"
    void emailStep3();               // "&3 View/Edit the Statement List (optional)"
    void editTheList();              // "    <Edit This List>    "
    void emailStep4();               // "&4 Send the Statements"
    void emailMaintenance();         // GoTo "&E-Mail Statements Maintenance"
    void lstHistory_Click(int row);

    // The category frame's Ok for a statement code.
    void showOptions(const std::string& mode, const std::vector<int>& classes);
    void chkBox_Click(int box);
    void cmdOk2_Click();
    void cmdPrintAll_Click();
    void cboMessage_Enter();
    void cmdOkWhatStudents_Click();
    // The window's Esc while a statement frame is shown: true when it closed something.
    bool escape();
    // The AR window's lblStatementDate.
    void setStatementDateCaption(const std::string& text);

    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, 7> chkBox{};
    QPushButton* cmdOk2 = nullptr;
    QPushButton* cmdHelp2 = nullptr;
    QPushButton* cmdPrintAll = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblLateFee = nullptr;
    QLabel* lblReturnAddress = nullptr;
    QLabel* lblStatementDate = nullptr;
    QComboBox* cboMessage = nullptr;
    QGroupBox* frameWhatStudents = nullptr;
    QLineEdit* txtFromStudent = nullptr;
    QLineEdit* txtToStudent = nullptr;
    QAction* mnuEditTheList = nullptr;
    QListWidget* lstHistory = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void start(const std::string& mode);
    void endRun();
    void fillMessages();
    StatementJob currentJob() const;
    StatementJob emailJob() const;
    void emailJob(const std::string& mode, const std::vector<int>& classes);

    RunState& rs_;
    QMainWindow* window_;
    ARWindowRun& run_;
    std::function<void()> push_;
    StatementRunSetup setup_;
    MessageLines message_;
    Money lateFee_;
    std::vector<std::string> messages_;
    bool fontChosen_ = false;
};

}  // namespace quill
