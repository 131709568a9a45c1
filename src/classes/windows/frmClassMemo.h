#pragma once
// "Create A Note to A Class": a note to the students of one class, saved as a text file in the
// location folder and printed as one addressed copy per student. Widgets and wiring only; the
// work is ClassNoteRun's and the addresses come from the student file. Opened by the class
// window, which stays disabled until this window closes.
#include <QWidget>
#include <QPointer>
#include <memory>

#include "classes/ClassNotes.h"
#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmClassMemo : public QWidget {
    Q_OBJECT
public:
    // The note to class `classNo` under `title`; `opener` (may be null) is enabled again when
    // this window closes.
    frmClassMemo(RunState& rs, int classNo, const std::string& title, QWidget* opener = nullptr);
    ~frmClassMemo() override;
    // The opener disabled and this window shown (deleted when it closes); with no classes on
    // file it closes at once and nullptr is returned.
    static frmClassMemo* open(RunState& rs, int classNo, const std::string& title, QWidget* opener);

    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdEscape_Click();

    QLabel* lblTitle = nullptr;
    QPlainTextEdit* txt1 = nullptr;
    QRadioButton* optAllStudents = nullptr;
    QRadioButton* optNoBalances = nullptr;
    QCheckBox* chkAddressStudent = nullptr;
    QCheckBox* chkAddressGuardian = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdEscape = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string note() const;

    RunState& rs_;
    int classNo_;
    std::unique_ptr<ClassNoteRun> run_;
    QPointer<QWidget> opener_;
    bool closed_ = false;
};

}  // namespace quill
