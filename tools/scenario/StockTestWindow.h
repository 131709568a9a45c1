#pragma once
// A small window of the scenario driver ("window stocktest"): a button for each stock
// message and for the posting-date question, and a modal dialog, so the driver and the
// messages can be tried without the whole program; and one control of each kind the driver
// works (menus without names, a status bar, a grid, a list view, a tab, a masked field, a file
// it keeps, mail, and an end), each telling what happened to it in `lblEvent`.
#include <QWidget>
#include <vector>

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
    void addKinds();
    void saveFile();
    void endTest();
    void sendMail();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void said(const QString& what);

    RunState& st_;
    QLineEdit* txtProblem_ = nullptr;
    QLineEdit* txtNumber_ = nullptr;
    QLabel* lblIncomeDate_ = nullptr;
    QLabel* lblAnswer_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* lblEvent_ = nullptr;
    QLineEdit* txtMailServer_ = nullptr;
    std::vector<QLabel*> panels_;
};

}  // namespace quill::scenario
