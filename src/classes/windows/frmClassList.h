#pragma once
// "Lists of Classes for <year><location>": the classes in a grid by one of five selections,
// the grid sent to the printer, a file or the clipboard, the chronological and numerical
// printouts and the weekly schedule. Widgets and wiring only; the work is ClassListRun's.
// Opened by the class window, which stays disabled until this window closes.
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "classes/ClassLists.h"
#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmClassList : public QMainWindow {
    Q_OBJECT
public:
    // `opener` (may be null) is enabled and shown again when this window closes.
    frmClassList(RunState& rs, QWidget* opener = nullptr);
    ~frmClassList() override;
    // The opener disabled, this window shown (deleted when it closes).
    static frmClassList* open(RunState& rs, QWidget* opener);

    ClassListRun& run() { return *run_; }

    void mnuOptions_Open();
    void cmdEscape_Click();
    void mnuExit_Click();

    QTreeWidget* ListViewClasses = nullptr;
    QListWidget* lstDsply1 = nullptr;
    QListWidget* lstDsply2 = nullptr;
    QPushButton* cmdEscape = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuExport = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    // Runs an action of the list's work, then shows what it left.
    template <class F>
    void act(F&& f);
    void push();

    RunState& rs_;
    QPointer<QWidget> opener_;
    std::unique_ptr<ClassListRun> run_;
    bool closed_ = false;
};

}  // namespace quill
