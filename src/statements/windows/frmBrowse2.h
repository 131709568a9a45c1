#pragma once
// "Select A File to E-Mail": the bulk runs' file picker. The location folder's tree on the left;
// a click on a folder lists its files; a double-click on a file takes it (PickedFile of the bulk
// state), after the confirmation of the mode in HandOverNumber (1 HTML message, 2 attachment).
// Esc leaves with no file.
#include "platform/qt/QuillDialog.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quill {

struct RunState;

class frmBrowse2 : public QuillDialog {
    Q_OBJECT
public:
    explicit frmBrowse2(RunState& rs, QWidget* parent = nullptr);
    // Shows it modally through the Ui; the result is in BulkMailing(rs).PickedFile.
    static void run(RunState& rs);

    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* ListView1 = nullptr;   // report view: "File Name", "File Date"
    QLabel* lblFolders = nullptr;
    QLabel* lblFiles = nullptr;
    QPushButton* cmdEscape = nullptr;

public slots:
    void reject() override;

private:
    void showFolder(QTreeWidgetItem* node);
    void pick(QTreeWidgetItem* row);

    RunState& rs_;
    int mode_ = 0;
};

// Connects the bulk runs to their windows: the message editor, this picker (once per state).
void InstallBulkMailWindows(RunState& rs);

}  // namespace quill
