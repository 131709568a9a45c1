#pragma once
// What the change windows of a posted charge (frmChangeCharge), a payment (frmChangePayment)
// and a non-student payment (frmChangeNonStudPay) share: a fixed dialog built from its table,
// entry boxes that turn light yellow while they have the focus and move on at Enter, the
// category list whose double-click picks the new category, the date label (a click keeps the
// record's date or takes the income date, a right click asks for the income date again), the
// total box checked when it is left, and the Save, help and Esc buttons. Each window gives its
// table and what its save, help and choices do.
#include <span>
#include <string>

#include "core/windows/ControlTable.h"
#include "platform/qt/QuillDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quill {

struct RunState;

struct ChangeWindowLayout {
    const char* name;            // the objectName
    const char* title;
    int width, height;           // twips
    std::span<const ControlRow> rows;   // every control, the shared ones by their names below
    const char* helpButton;      // "cmdMenu(1)" or "cmdHelp"
    const char* escButton;       // "btnEsc" or "cmdEscape"
    const char* totalBox = "";   // the total box checked when left ("" = none)
    bool dateClicks = true;      // the date label takes clicks
    bool listTakesEnter = false; // Enter in the category list moves on too
};

class ChangeWindow : public QuillDialog {
    Q_OBJECT
public:
    QListWidget* lstBalWindow = nullptr;
    QLabel* lblTodayDate = nullptr;
    QPushButton* cmdSave = nullptr;

protected:
    ChangeWindow(RunState& rs, const ChangeWindowLayout& layout, QWidget* parent);

    // What the window does (the buttons, the list and the labels call them).
    virtual void save() = 0;
    virtual void help() = 0;
    virtual void categoryChosen(int row) = 0;   // a double-click on a line (row from 0)
    virtual void dateClicked() {}
    virtual void dateAskedAgain() {}
    // The total box was left with this text; false clears it and gives it the focus again.
    virtual bool totalLeft(const std::string& text) { return true; }
    virtual void totalRefused() {}

    // The box, label or button the table named.
    template <class T>
    T* control(const char* name) const { return controls_.get<T>(QString::fromUtf8(name)); }
    QPushButton* helpButton() const { return help_; }
    QPushButton* escButton() const { return esc_; }
    // True once the window has begun to close (no total check then).
    virtual bool closing() const { return false; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    RunState& rs_;

private:
    BuiltControls controls_;
    QPushButton* help_ = nullptr;
    QPushButton* esc_ = nullptr;
    QLineEdit* total_ = nullptr;
    bool dateClicks_ = true;
    bool leavingTotal_ = false;
};

// The category lines of the shown account, and the record displays' income-date labels after
// the income date was asked for again.
void ShowRecordDisplayIncomeDate(RunState& rs);

}  // namespace quill
