#pragma once
// "Memo2 - <name>": the dated notes of the shown student (frmMemo2), and the student code
// table of the location (frmCode).
#include <array>
#include <string>

#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"
#include "records/AccountNotes.h"

namespace quill {

struct RunState;

class frmMemo2 : public QuillDialog {
    Q_OBJECT
public:
    // The notes of student `number`, named `name` (first name first) in the caption.
    frmMemo2(RunState& st, int number, const std::string& name, QWidget* parent = nullptr);
    void load();
    static void run(RunState& st);

    QTreeWidget* ListView1 = nullptr;
    QLabel* lblInitials = nullptr;
    QLabel* lblNote = nullptr;
    std::array<QLineEdit*, 2> txtMemo2{};
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdExit = nullptr;

    void Add();
    void Save();
    void Delete();
    void Help();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showEntries(bool on);
    void addRow(const DatedNote& n);
    void colour(int i, bool focused);
    RunState& st_;
    int number_;
    int rows_ = 0;
};

class frmCode : public QuillDialog {
    Q_OBJECT
public:
    explicit frmCode(RunState& st, QWidget* parent = nullptr);
    void load();
    static void run(RunState& st);

    QListWidget* lstCodes = nullptr;
    QLabel* lblHint = nullptr;
    QPushButton* cmdDefine = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdEsc = nullptr;

    void DefineCode();
    void Print();

private:
    void fill();
    RunState& st_;
    CodeTable table_{};
};

}  // namespace quill
