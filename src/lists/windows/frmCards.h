#pragma once
// "Print Student Record Cards & Student Schedule Cards": the card type, for whom, the font,
// the print adjustment and the range of records. Widgets and wiring; the cards are made in
// lists/Cards. Opened from the lists window, which disables itself and is enabled again when
// this window is left.
#include <QWidget>
#include <array>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmCards : public QWidget {
    Q_OBJECT
public:
    explicit frmCards(RunState& rs);
    ~frmCards() override;

    void cmdPrint_Click();
    void cmdFont_Click();
    void cmdOkWhatStudents_Click();
    void cmdEsc_Click();

    std::array<QRadioButton*, 9> optType{};
    std::array<QRadioButton*, 4> optWhom{};
    std::array<QPushButton*, 2> cmdCommand{};   // 0 "&Font", 1 print
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdEsc = nullptr;
    QPushButton* cmdNudge = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* frameWhatStudents = nullptr;
    QLineEdit* txtFromStudent = nullptr;
    QLineEdit* txtToStudent = nullptr;
    QPushButton* cmdOkWhatStudents = nullptr;
    QPushButton* cmdCancelWhatStudents = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    int type() const;
    int whom() const;

    RunState& rs_;
    bool closing_ = false;
};

// Opens the cards window (the lists window has disabled itself).
void OpenCardsWindow(RunState& rs);

}  // namespace quill
