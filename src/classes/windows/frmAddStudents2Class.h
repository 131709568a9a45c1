#pragma once
// "Add Students To A Class": a class is chosen from the class list, then every double-click
// in the list of students enrols that student in the class at once. Leaving recomputes the
// tuition of everybody when somebody was added. The class window opens it and is enabled and
// shown again when it closes.
#include <QWidget>
#include <functional>
#include <memory>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;
class ClassEnroller;

class frmAddStudents2Class : public QWidget {
    Q_OBJECT
public:
    frmAddStudents2Class(RunState& rs, QWidget* opener);
    ~frmAddStudents2Class() override;
    // `closed` runs once the window has given the opener back (it shows its class again).
    static frmAddStudents2Class* open(RunState& rs, QWidget* opener, std::function<void()> closed = {});

    void mnuSelectAClass_Click();
    void lstClasses_DblClick(QListWidgetItem* item);
    void lstStudents_DblClick(QListWidgetItem* item);
    void mnuExit_Click();

    QListWidget* lstClasses = nullptr;
    QListWidget* lstStudents = nullptr;
    QListWidget* lstInTheClass = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdEsc = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdSelect = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void fillStudents();
    void finish();

    RunState& rs_;
    QWidget* opener_;
    std::function<void()> closed_fn_;
    std::unique_ptr<ClassEnroller> bulk_;   // none when no students are connected
    bool closed_ = false;
};

}  // namespace quill
