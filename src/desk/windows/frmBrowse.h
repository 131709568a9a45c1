#pragma once
// "Browse Quillastep Files in the Year ...": the year folder's tree, the files of the folder
// clicked with their dates, the text of a text file, and deleting files from the folders the
// program fills with e-mails, recital documents and payment files. Not modal: its opener
// disables itself; Esc enables and shows the opener again.
#include <QDialog>
#include <QPointer>
#include <vector>

#include "core/windows/Widgets.h"
#include "desk/FileBrowser.h"

namespace quill {

struct RunState;

class frmBrowse : public QDialog {
    Q_OBJECT
public:
    frmBrowse(RunState& rs, QWidget* opener);

    // Loads the window: caption, the root node, shows it, then reads the folder tree.
    void load();

    // The handlers, as the controls call them.
    void TreeView1_Click(QTreeWidgetItem* item);
    void ListView1_Click(QTreeWidgetItem* item);
    void ListView1_DblClick(QTreeWidgetItem* item);
    void cmdDeleteFile_Click();
    void cmdCloseTextBox_Click();
    void cmdHelp_Click();
    void cmdEscape_Click();

    const std::vector<BrowserFolder>& folders() const { return folders_; }

    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* cmdDeleteFile = nullptr;
    QPushButton* cmdCloseTextBox = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdEscape = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    const BrowserFolder* selectedFolder() const;
    void listFolder(int node);

    RunState& rs_;
    FileBrowser browser_;
    QPointer<QWidget> opener_;
    std::vector<BrowserFolder> folders_;
    int listedNode_ = -1;   // the folder whose files the list shows
    bool closed_ = false;
};

// Opens the browser over the active year (the opener is disabled until it closes).
void OpenFileBrowser(RunState& rs, QWidget* opener);

}  // namespace quill
