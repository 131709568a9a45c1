#pragma once
// "Query for <year><location>": the query options, the output choice (Display, Print), the
// check box that leaves out temporarily deleted students, the result lists with their way to
// a listed student or account, and the income category analysis frame. Widgets and wiring; the
// student finders run in lists/Query, the income queries in reports/IncomeQueries. Not modal: the opener
// (the main window or a record display, named by CallerKind) disables itself and is enabled
// again when this window is left.
#include <QMainWindow>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/windows/Widgets.h"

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
    void lst2_DblClick(QListWidgetItem* item);
    void lst3_DblClick(QListWidgetItem* item);
    void optICA_Click(int option);
    void cmdOk2_Click();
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
    QLabel* lblCategory = nullptr;
    std::array<QRadioButton*, 6> optICA{};
    QPushButton* cmdOk2 = nullptr;
    QPushButton* cmdHelpICA = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void buildMenus();
    QAction* item(QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {});
    void showQueryList(bool wide);
    // Clears a transaction list, fills it and shows it over options 7 to 13.
    void showIncomeList(QListWidget* list, const std::vector<std::string>& rows);
    void runIncomeQuery(int option);
    // The query print font, when chosen here, as the printer's font before a printout.
    void takeQueryFont();
    void goToAccount(QListWidgetItem* item, bool memoList);
    void leave();

    RunState& rs_;
    std::map<std::string, QAction*> actions_;
    bool closing_ = false;
    bool queryFontChosen_ = false;
    std::string queryFont_;
    double queryFontSize_ = 0;
    int categoryNumber_ = 0;        // the category of the analysis frame
    std::string categoryLabel_;
};

// Opens the query window for the opener CallerKind names (already disabled by it).
void OpenQueryWindow(RunState& rs);

}  // namespace quill
