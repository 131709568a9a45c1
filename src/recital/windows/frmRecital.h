#pragma once
// "Recital for <year><location>": the performances, the dances of the current performance
// and their casts. Widgets and wiring only; the work is RecitalRun's. Not modal: the opener
// (the main window or a record display) disables itself and is enabled again when this
// window closes.
#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/windows/Widgets.h"
#include "recital/Recital.h"

namespace quill {

struct RunState;

class frmRecital : public QMainWindow {
    Q_OBJECT
public:
    explicit frmRecital(RunState& rs, QWidget* parent = nullptr);
    ~frmRecital() override;

    RecitalRun& run() { return *run_; }

    void cmdEsc_Click();

    std::array<QLineEdit*, 10> txtRecital{};
    std::array<QPushButton*, 4> cmdChange{};
    std::array<QPushButton*, 10> cmdMenu{};
    QPushButton* cmdEsc = nullptr;
    QListWidget* lstDancers = nullptr;
    QListWidget* lstPerformances = nullptr;
    QListWidget* lstMisc = nullptr;
    QListWidget* lstTemp = nullptr;
    QTreeWidget* ListViewStudents = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void buildMenus();
    void push();
    template <class F>
    void act(F f);
    // Every way out: the window reset, then `where` enabled and shown.
    void leaveTo(const std::string& where);

    RunState& rs_;
    std::unique_ptr<RecitalRun> run_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    bool pushing_ = false;
    bool closing_ = false;
};

// Opens the recital window (CallerKind "M", "S" or "F" set by the opener, which disables itself).
void OpenRecitalWindow(RunState& rs);

}  // namespace quill
