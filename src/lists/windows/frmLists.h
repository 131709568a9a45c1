#pragma once
// "Lists for <year><location>": the student grid, the code frame and the code-definition
// list, and the menus of the master lists, rosters and other lists, with the file browser,
// the file search and the roster attendance sheet. Widgets and wiring; the lists are made in
// lists/MasterLists. Not modal: the opener (the main window or a record display, named by
// CallerKind) disables itself and is enabled again when this window is left.
#include <QMainWindow>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/windows/Widgets.h"
#include "lists/MasterLists.h"
#include "lists/OtherLists.h"

namespace quill {

struct RunState;

class frmLists : public QMainWindow {
    Q_OBJECT
public:
    explicit frmLists(RunState& rs);
    ~frmLists() override;

    // Caption, size and place; the code table read; the grid of all students shown.
    void load();

    // Handlers, as the controls call them.
    void btnEsc_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdCodeList_Click();
    void ListViewStudents_DblClick(QTreeWidgetItem* item);
    void goTo(const char* callerKind);
    void lst1_DblClick(QListWidgetItem* item);
    void Label1_Click();
    void lst3_DblClick(QListWidgetItem* item);
    void cmdPrintLabels_Click();
    void cmdPrintNotHereLabels_Click();
    // Shows one of the lists as an "&Other Lists" command hands it over.
    void showList(const ShownList& list);

    // The grid's rows in the order shown.
    std::vector<GridRow> shownRows() const;
    QAction* action(const std::string& name) const;

    QTreeWidget* ListViewStudents = nullptr;
    QListWidget* lst1 = nullptr;
    QListWidget* lst2 = nullptr;
    QListWidget* lst3 = nullptr;
    QListWidget* lst4 = nullptr;
    QListWidget* lst5 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QLabel*, 4> lblCode{};
    std::array<QLineEdit*, 4> txtCodes{};
    QGroupBox* Frame5 = nullptr;
    QRadioButton* optAnd = nullptr;
    QRadioButton* optOr = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdCodeList = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblComments = nullptr;
    QPushButton* btnEsc = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* frameNotHereLabels = nullptr;
    std::array<QRadioButton*, 5> optType{};
    QPushButton* cmdPrintLabels = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdPrintNotHereLabels = nullptr;
    QPushButton* cmdCancelPrinting = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void buildMenus();
    void buildLabelFrames(QWidget* client);
    void buildOtherLists(QMenu* other);
    QAction* item(QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {});
    QMenu* menu(QMenu* parent, const char* caption, const char* name);

    void showGrid(const std::vector<GridRow>& rows, bool byCodes);
    void fillGrid(bool byCodes);
    void askCodesFor(const std::string& mode);
    void showCodeFrame(bool on);
    void hideLists();
    void printList(int list);
    void leave();
    // The class pick list filled for a roster job; the classes highlighted in it.
    void startPickList(const std::string& mode, int handOverCode);
    std::vector<int> highlightedClasses() const;
    void pickListDone();
    void runPrinted(const std::vector<int>& classes);
    void showRoster(const std::string& line);

    RunState& rs_;
    std::map<std::string, QAction*> actions_;
    std::vector<QMenu*> topMenus_;
    bool closing_ = false;
};

// Opens the lists window for the opener CallerKind names (already disabled by it).
void OpenListsWindow(RunState& rs);

}  // namespace quill
