#pragma once
// "Quillastep Explorer": finds files by name pattern in a folder and every folder below it;
// opened with HandOverNumber 65 it is the student import's file picker (shown modally).
// Otherwise not modal: its opener disables itself and is enabled again when it closes.
#include <QPointer>
#include <filesystem>
#include <string>

#include "core/windows/Widgets.h"
#include "platform/qt/QuillDialog.h"
#include "desk/FileSearch.h"

namespace quill {

struct RunState;

class frmExplorer : public QuillDialog {
    Q_OBJECT
public:
    frmExplorer(RunState& rs, QWidget* opener);

    // Import mode (HandOverNumber 65) is taken at load.
    void load();
    bool importMode() const { return importMode_; }
    const std::filesystem::path& currentFolder() const { return current_; }
    // Makes a folder the current one: the folder list and the file list show it.
    void setCurrentFolder(const std::filesystem::path& folder);

    void cmdSearch_Click();
    void cmdExit_Click();
    void filList_DblClick(QListWidgetItem* item);
    bool searching() const { return search_.searching(); }

    QLabel* lblCriteria = nullptr;
    QLineEdit* txtSearchSpec = nullptr;
    QComboBox* drvList = nullptr;
    QListWidget* dirList = nullptr;
    QListWidget* filList = nullptr;
    QLabel* lblfound = nullptr;
    QLabel* lblCount = nullptr;
    QListWidget* lstFoundFiles = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fillDrives();
    void fillFiles();
    void showResults(bool on);
    void resetSearch();
    void leave();
    std::filesystem::path highlightedFolder() const;

    RunState& rs_;
    QPointer<QWidget> opener_;
    FileSearch search_;
    std::filesystem::path current_;
    std::filesystem::path startFolder_;
    bool importMode_ = false;
    bool afterSearch_ = false;
    bool closed_ = false;
    int found_ = 0;
};

// The search window (the opener is disabled until it closes).
void OpenFileSearch(RunState& rs, QWidget* opener);
// The import's file picker: HandOverNumber 65 while the window is up (modally), 0 after; leaves
// the picked file's name in ImportFileName ("" when none) and returns it.
std::string PickImportFileName(RunState& rs, QWidget* opener);
// The same as an opener: the name is left in ImportFileName (FileSearchData).
void OpenImportPicker(RunState& rs, QWidget* opener);

}  // namespace quill
