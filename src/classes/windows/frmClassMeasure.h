#pragma once
// "Class Measurements": a class is chosen from the class list and its students are shown in
// a grid with their nine measurements; Save stores every row into its student's record.
// The class window opens it and is enabled and shown again when it closes.
#include <QWidget>
#include <functional>
#include <vector>

#include "classes/ClassStudents.h"
#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmClassMeasure : public QWidget {
    Q_OBJECT
public:
    frmClassMeasure(RunState& rs, QWidget* opener);
    // `closed` runs once the window has given the opener back (it shows its class again).
    static frmClassMeasure* open(RunState& rs, QWidget* opener, std::function<void()> closed = {});

    void showClassList();
    void lstClasses_DblClick(QListWidgetItem* item);
    void cmdSave_Click();
    void cmdSelect_Click();
    void cmdEsc_Click();
    // Enter: the next measurement (column 1 of the next row after Misc, row 1 after the last).
    void nextCell();

    QLabel* lblSelectClass = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lstClasses = nullptr;
    QTableWidget* Grid1 = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdEsc = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildGrid(int classNo);
    void headingClicked();
    // The warning while the grid is shown; Yes saves.
    void offerSave();
    void finish();

    RunState& rs_;
    QWidget* opener_;
    std::function<void()> closed_fn_;
    std::vector<MeasurementRow> rows_;
    bool firstClickHelp_ = false;
    bool closed_ = false;
};

}  // namespace quill
