#pragma once
// A small window of the scenario driver ("window stocktest"): a button for each stock
// message and for the posting-date question, and a modal dialog, so the driver and the
// messages can be tried without the whole program.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace quill {
struct RunState;
}

namespace quill::scenario {

class StockTestWindow : public QWidget {
    Q_OBJECT
public:
    explicit StockTestWindow(RunState& st);

private:
    void addButton(const char* name, const char* caption, void (StockTestWindow::*run)());
    void showState();
    void entryProblem();
    void postingDate();
    void studentNotFound();
    void systemError();
    void printSample();
    void openDialog();

    RunState& st_;
    QLineEdit* txtProblem_ = nullptr;
    QLineEdit* txtNumber_ = nullptr;
    QLabel* lblIncomeDate_ = nullptr;
    QLabel* lblAnswer_ = nullptr;
    QLabel* image1_ = nullptr;
};

}  // namespace quill::scenario
