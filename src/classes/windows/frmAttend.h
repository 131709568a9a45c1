#pragma once
// "Attendance for <year><location>": one class's attendance grid (students down, class dates
// across, a mark where they meet), the class and initialization choosers, and the attendance
// reports. Widgets and wiring only; the work is AttendanceGrid's and the reports'.
// Opened by the main window and the record displays (CallerKind "M", "S" or "F"), which stay
// disabled until it closes.
#include <QMainWindow>
#include <array>
#include <memory>

#include "classes/AttendanceGrid.h"
#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmAttend : public QMainWindow {
    Q_OBJECT
public:
    frmAttend(RunState& rs, AttendanceRoll roll);
    ~frmAttend() override;
    // Loads and shows the window (deleted when it closes); the handed-over student's record is
    // shown at once.
    static frmAttend* open(RunState& rs, AttendanceRoll roll);

    AttendanceGrid& grid() { return *grid_; }

    // Closing the view (opening a menu; also at load).
    void closeView();
    void listClasses();
    void listClassesToInitialize();
    void showClass(int classNo);
    void cmdEsc_Click();
    void saveChanges();
    void perfectByClass(bool print);
    void perfectAllClasses(bool print);
    void studentRecord(bool print);
    void printClassRecord();

    std::array<QPushButton*, 8> cmdButton{};
    QPushButton* cmdEsc = nullptr;
    QTableWidget* Grid1 = nullptr;
    QListWidget* lstClasses = nullptr;
    QListWidget* lst1 = nullptr;
    QListWidget* lstPerfect = nullptr;
    QLabel* lblList1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblMenu = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuGoTo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void fillGrid();            // the grid's widgets from the grid's state
    void showGridControls(bool on);
    void refreshCell(int row, int column);
    void leaveFor(const std::string& callerKind);
    std::string dateTimeLabel();
    std::vector<ClassRecord>& classes();

    RunState& rs_;
    AttendanceRoll roll_;
    std::unique_ptr<AttendanceGrid> grid_;
    std::vector<int> chooserClasses_;
    int handedOver_ = 0;
    bool filling_ = false;
    bool studentShown_ = false;   // a student's record shows in the report list
    bool closed_ = false;
};

// The main window's and the record displays' way in: the opener (CallerKind set, itself
// disabled) gets the window over the students of the student file.
void OpenAttendanceWindow(RunState& rs);

}  // namespace quill
