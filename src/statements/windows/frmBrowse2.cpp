/*
 * Shows a modal picker with a folder tree on the left and the clicked folder's files on the right.
 * Each item carries its full path as hidden data, which leads from the tree to the file list and
 * on to PickFile(). PickedFile in the bulk mail state is emptied on opening and on leaving by Esc,
 * so no earlier choice remains. The last function installs this picker and the message editor as
 * hooks.
 */
#include "statements/windows/frmBrowse2.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <map>

#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "core/windows/frmInput.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "statements/BulkMail.h"
#include "statements/EMailStatementRuns.h"
#include "statements/SentMailHousekeeping.h"

namespace quill {

namespace {
// Roles from Qt::UserRole upwards are free for a program's own data, so the path never appears as
// text.
constexpr int kPathRole = Qt::UserRole + 1;
}

// HandOverNumber is copied once into mode_, so the caller must set it before the dialog is
// created.
frmBrowse2::frmBrowse2(RunState& rs, QWidget* parent) : QuillDialog(parent), rs_(rs), mode_(rs.HandOverNumber) {
    setObjectName("frmBrowse2");
    setWindowTitle("Select A File to E-Mail");
    // No close box: Esc is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(9000), Px(5400));

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "lblFolders", 60, 90, 3600, 270, " Click The Folder Containing The File "},
        {K::Tree, "TreeView1", 60, 390, 3600, 4500, "", " Click The Folder ", 1},
        {K::Label, "lblFiles", 3690, 90, 5100, 270, " Double-Click The File You Want To Send "},
        {K::Tree, "ListView1", 3690, 390, 5145, 4500, "", " Double-Click The File You Want To E-Mail ", 2},
        {K::Button, "cmdEscape", 7890, 4890, 990, 390, "Esc", "Close Window", 3},
    };
    const BuiltControls c = BuildControls(*this, rows);
    lblFolders = c.get<QLabel>("lblFolders");
    TreeView1 = c.get<QTreeWidget>("TreeView1");
    TreeView1->setHeaderHidden(true);
    lblFiles = c.get<QLabel>("lblFiles");
    lblFiles->hide();
    ListView1 = c.get<QTreeWidget>("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({"File Name", "File Date"});
    ListView1->header()->setSectionsClickable(true);
    ListView1->setSortingEnabled(true);
    ListView1->sortByColumn(0, Qt::AscendingOrder);
    ListView1->setColumnWidth(0, Px(3400));
    cmdEscape = c.get<QPushButton>("cmdEscape");
    connect(cmdEscape, &QPushButton::clicked, this, &frmBrowse2::reject);

    // The location folder and every folder below it.
    setCursor(Qt::WaitCursor);
    // Finds a folder's parent node by path. ScanFolders() must list a parent before its children:
    // a folder whose parent is not in the map is skipped, and so is everything below it.
    std::map<std::string, QTreeWidgetItem*> nodes;
    for (const PickerFolder& f : ScanFolders(PickerRoot(rs))) {
        QTreeWidgetItem* node = nullptr;
        if (f.depth == 0) {
            node = new QTreeWidgetItem(TreeView1, {qs(f.path.string())});
        } else {
            auto parentIt = nodes.find(f.path.parent_path().string());
            if (parentIt == nodes.end()) continue;
            node = new QTreeWidgetItem(parentIt->second, {qs(f.path.filename().string())});
        }
        node->setData(0, kPathRole, qs(f.path.string()));
        nodes[f.path.string()] = node;
    }
    TreeView1->expandAll();
    unsetCursor();

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { showFolder(n); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* r) { pick(r); });
    BulkMailing(rs_).PickedFile.clear();
    PlaceCentred(*this);
}

void frmBrowse2::showFolder(QTreeWidgetItem* node) {
    if (!node) return;
    setCursor(Qt::WaitCursor);
    // With sorting on, the view would be put in order again as rows arrive. Switching it back on
    // sorts once, by the column the user last chose.
    ListView1->setSortingEnabled(false);
    ListView1->clear();
    const std::filesystem::path folder = cp(node->data(0, kPathRole).toString());
    for (const PickerFile& f : ListPickerFiles(folder)) {
        auto* row = new QTreeWidgetItem(ListView1, {qs(f.name), qs(f.date)});
        row->setData(0, kPathRole, qs((folder / f.name).string()));
    }
    ListView1->setSortingEnabled(true);
    lblFiles->show();
    unsetCursor();
}

void frmBrowse2::pick(QTreeWidgetItem* row) {
    if (!row) return;
    // The dialog closes only when the dialogue ends with true. Otherwise it stays open and another
    // file can be chosen.
    if (RunDialogue(PickFile(rs_, cp(row->data(0, kPathRole).toString()), mode_), rs_)) accept();
}

// Qt's dialogs send the Escape key here too, so the key and the button both empty PickedFile
// before the dialog closes.
void frmBrowse2::reject() {
    rs_.ui().beep();
    BulkMailing(rs_).PickedFile.clear();
    QuillDialog::reject();
}

void frmBrowse2::run(RunState& rs) {
    frmBrowse2 w(rs);
    rs.ui().runModal(w);
}

// Fills only hooks that are still empty, so one set earlier is kept and a second call changes
// nothing.
void InstallBulkMailWindows(RunState& rs) {
    BulkMailState& b = BulkMailing(rs);
    if (!b.ShowMessageInput) b.ShowMessageInput = [](RunState& r) { frmInput::run(r); };
    EMailStatementState& e = EMailStatementRun(rs);
    // The statement message is free text: the editor is not to take it for an account memo of
    // the record display that opened the AR window.
    if (!e.ShowMessageInput)
        e.ShowMessageInput = [](RunState& r) {
            // A copy is needed because the field is overwritten next. With "S" on entry the editor
            // sees "EM", and "S" is back once it returns.
            const std::string caller = r.CallerKind;
            r.CallerKind = "EM";
            frmInput::run(r);
            r.CallerKind = caller;
        };
    if (!b.ShowFilePicker) b.ShowFilePicker = [](RunState& r) { frmBrowse2::run(r); };
}

}  // namespace quill
