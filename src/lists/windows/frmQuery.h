#pragma once
// "Query for <year><location>": the query options, the output choice (Display, Print), the
// check box that leaves out temporarily deleted students, and the result list with its way to
// a listed student. Widgets and wiring; the finders run in lists/Query. Not modal: the opener
// (the main window or a record display, named by CallerKind) disables itself and is enabled
// again when this window is left.
#include <QMainWindow>
#include <array>
#include <map>
#include <string>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;

namespace quill {

struct RunState;

class frmQuery : public QMainWindow {
    Q_OBJECT
public:
    explicit frmQuery(RunState& rs);
    ~frmQuery() override;

    // Caption, place and the query font's suggestion; Print disabled until the font is chosen.
    void load();

    // Handlers, as the controls call them.
    void cmdOk_Click();
    void optQ_Click(int option);
    void cmdOptions_Click();
    void cmdEscape_Click();
    void fonts_Click();
    void help_Click();
    void lst1_DblClick(QListWidgetItem* item);
    void goTo(const char* callerKind);

    QAction* action(const std::string& name) const;
    int selectedOption() const;

    std::array<QGroupBox*, 2> frmFrame{};
    std::array<QRadioButton*, 14> optQ{};
    std::array<QRadioButton*, 2> optDP{};
    QCheckBox* chkTemp = nullptr;
    QPushButton* cmdOptions = nullptr;
    QPushButton* cmdOk = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdEscape = nullptr;
    QListWidget* lst1 = nullptr;
    QListWidget* lst2 = nullptr;
    QListWidget* lst3 = nullptr;
    QListWidget* lst4 = nullptr;
    QGroupBox* frameICA = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void buildMenus();
    QAction* item(QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {});
    void showQueryList(bool wide);
    void leave();

    RunState& rs_;
    std::map<std::string, QAction*> actions_;
    bool closing_ = false;
};

// Opens the query window for the opener CallerKind names (already disabled by it).
void OpenQueryWindow(RunState& rs);

}  // namespace quill
