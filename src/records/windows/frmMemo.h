#pragma once
// "Memo:": shows MemoText with the account's name and asks whether to edit it. HandOverCode
// comes back 1 for Yes, 0 otherwise.
#include <string>

#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"

namespace quill {

struct RunState;

class frmMemo : public QuillDialog {
    Q_OBJECT
public:
    explicit frmMemo(RunState& st, QWidget* parent = nullptr);
    void load();
    static void run(RunState& st);

    // The account name as Label1 holds it: first name first, a family's first "&" doubled.
    static std::string NameLabel(const std::string& storedName, bool family);

    QLabel* lblMemo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;   // the question
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    RunState& st_;
};

}  // namespace quill
