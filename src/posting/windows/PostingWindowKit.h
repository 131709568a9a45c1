#pragma once
// What the charge, payment, adjustment and income-categories windows share: the entry boxes'
// colours and Enter key, the category list of the shown account, the income-date texts and the
// way back to the window that opened a posting window.
#include <QObject>
#include <string>

class QLineEdit;
class QListWidget;
class QWidget;

namespace quill {

struct RunState;
struct NonStudentCategories;

// Entry boxes turn light yellow with red text while they have the focus and white with dark
// text when they lose it; Enter in a box or a list moves the focus on as Tab does. With
// `red` the focused colours are red with white text (the income-categories window's boxes).
class EntryBoxHabits : public QObject {
public:
    EntryBoxHabits(QWidget& window, bool red = false);
    // Watches a box (colours and Enter) or a list (Enter).
    void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget& window_;
    bool red_;
};

// The list lstBalWindow: the twenty category lines of the shown account (BuildCategoryLines),
// in a fixed-pitch font. Keeps the selected line.
QListWidget* MakeCategoryList(QWidget* parent);
// The fixed-pitch font of the category list, for a list a window's table made.
void StyleCategoryList(QListWidget& list);
void FillCategoryList(QListWidget& list, RunState& s);

// The list lstBalWindow of the non-student payment windows: the ten payment lines of the
// non-student categories in two columns, in a fixed-pitch font.
QListWidget* MakeNonStudentCategoryList(QWidget* parent, const NonStudentCategories& cats);
void StyleNonStudentCategoryList(QListWidget& list, const NonStudentCategories& cats);

// True while IncomeDate is today (or empty, or not a date).
bool IncomeDateIsToday(RunState& s);
// IncomeDate (the date part postings carry) in DateFormat.
std::string IncomeDateText(RunState& s);

// Where a posting window goes when it closes: the account ledger when OpenedFrom is "Ledger"
// (OpenedFrom is then emptied), else the record display CallerKind names ("S" frmSRD,
// "F" frmFRD); the main window when neither is loaded.
void ReturnToOpener(RunState& s, bool ledgerToo = true);

}  // namespace quill
