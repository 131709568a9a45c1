#pragma once
// "Classes - Add/Change/Delete for <year><location>": creates, changes, closes, reopens,
// empties and deletes classes and keeps the comment list. Widgets and wiring only; the work
// is ClassEditor's. Not modal: the main window disables itself first and is enabled again
// when this window closes.
#include <QMainWindow>
#include <array>
#include <memory>

#include "classes/ClassEditing.h"
#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmClasses : public QMainWindow {
    Q_OBJECT
public:
    // `students` must outlive the window.
    frmClasses(RunState& rs, ClassStudents& students, QWidget* parent = nullptr);
    ~frmClasses() override;

    ClassEditor& editor() { return *ed_; }

    // The handlers (the buttons, menu items and keys call them; tests may too).
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdEmpty_Click();
    void cmdClose_Click();
    void cmdGoTo_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdEscape_Click();
    void mnuRefresh_Click();
    void mnuDeleteComments_Click();
    void txtComments_DblClick();
    void Combo1_Enter();
    void Combo1_LostFocus();
    void lblComments_RightClick();
    void txtTime_LostFocus();
    void showCommentsHelp();
    // Options: the class lists, and a note to the shown class (this window disabled meanwhile).
    void mnuListClasses_Click();
    // The shown class read again after a window it opened changed the class file.
    void showClassAgain();
    void mnuNote_Click();

    QLabel* lblClassNum = nullptr;
    QLabel* lblNumInClass = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblComments = nullptr;
    QLineEdit* txtDay = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtTeacher = nullptr;
    QLineEdit* txtStudio = nullptr;
    QLineEdit* txtLength = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtComments = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdEmpty = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdGoTo = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdListClasses = nullptr;
    QPushButton* cmdEscape = nullptr;
    std::array<QLabel*, 8> lblHelp{};
    QMenu* mnuOptions = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    QAction* item(const char* caption, const char* name, const QKeySequence& keys = {});
    // The boxes into the editor, and what the editor holds back onto the window.
    void pull();
    void push();
    // Runs an action between pull and push, and closes the window when the editor says so.
    template <class F>
    void act(F&& f);
    void setColours(QLineEdit* box, bool focused);

    RunState& rs_;
    std::unique_ptr<ClassEditor> ed_;
    bool filling_ = false;
    bool closing_ = false;
};

}  // namespace quill
