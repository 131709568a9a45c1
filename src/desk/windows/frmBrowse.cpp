/*
 * Shows the year's folder tree beside the files of the clicked folder, and opens or deletes a file
 * through FileBrowser, which makes all the checks. Tree items carry an index into folders_, and
 * list items carry the file name; a click turns these back into the folder and name that
 * FileBrowser expects. listedNode_ remembers which folder the list belongs to. The delete button
 * is switched on by a click on a file that may be deleted and off again by most other actions.
 * Closing hands control back to the opener once, guarded by closed_.
 */
#include "desk/windows/frmBrowse.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "core/windows/ControlTable.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {
// NodeRole holds an index into folders_. NameRole holds the file name as raw bytes, because a name
// that is not valid UTF-8 would not survive the trip through the displayed QString and back.
constexpr int NodeRole = Qt::UserRole + 1;
constexpr int NameRole = Qt::UserRole + 2;
}  // namespace

frmBrowse::frmBrowse(RunState& rs, QWidget* opener)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), browser_(rs),
      opener_(opener) {
    setObjectName("frmBrowse");
    setModal(false);
    setFixedSize(Px(9600), Px(6300));

    // The text box of a file shows over the two lists when a file is opened.
    using K = ControlKind;
    // Text1 ends at 50 + 4500 = 4550, above the button row at 5670, so the button that closes it
    // stays within reach.
    static const ControlRow rows[] = {
        {K::Tree, "TreeView1", 90, 90, 3930, 5460, "", "", 1},
        {K::Tree, "ListView1", 4110, 90, 5400, 5460, "", "", 2},
        {K::TextArea, "Text1", 10, 50, 9450, 4500, "", " Right-Click For Information "},
        {K::Button, "cmdDeleteFile", 90, 5670, 2250, 480, "&Delete this File", " Remove This File From Your Computer ", 3},
        {K::Button, "cmdCloseTextBox", 2460, 5670, 2250, 480, "&Close the Text Box", "", 4},
        {K::Button, "cmdHelp", 7350, 5670, 750, 480, "", "", 5},
        {K::Button, "cmdEscape", 8220, 5670, 1290, 480, "Esc", "", 6},
    };
    const BuiltControls c = BuildControls(*this, rows);
    TreeView1 = c.get<QTreeWidget>("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);

    ListView1 = c.get<QTreeWidget>("ListView1");
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({"File Name", "File Date"});
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnWidth(0, Px(5400) - 110);
    // The list's own sorting is not switched on, so the header must be made clickable by hand. The
    // handler below sorts ascending on each click, and "yyyy-mm-dd" dates sort correctly as text.
    ListView1->header()->setSectionsClickable(true);

    Text1 = c.get<QPlainTextEdit>("Text1");
    QFont mono("Courier New");
    mono.setPointSizeF(8.25);
    Text1->setFont(mono);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setReadOnly(true);
    // Replaces the built-in context menu with a signal, which shows the note.
    Text1->setContextMenuPolicy(Qt::CustomContextMenu);
    Text1->hide();

    cmdDeleteFile = c.get<QPushButton>("cmdDeleteFile");
    cmdDeleteFile->setEnabled(false);
    cmdCloseTextBox = c.get<QPushButton>("cmdCloseTextBox");
    cmdCloseTextBox->setEnabled(false);
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdEscape = c.get<QPushButton>("cmdEscape");
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press one of
    // them, the delete button included.
    for (auto* b : {cmdDeleteFile, cmdCloseTextBox, cmdHelp, cmdEscape}) b->setAutoDefault(false);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { TreeView1_Click(i); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { ListView1_Click(i); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { ListView1_DblClick(i); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1->sortItems(column, Qt::AscendingOrder); });
    connect(Text1, &QWidget::customContextMenuRequested, this, [this](const QPoint&) {
        rs_.ui().message(BrowserViewingNote(), MsgButtons::OK, MsgIcon::None, "Note . . .");
    });
    connect(cmdDeleteFile, &QPushButton::clicked, this, &frmBrowse::cmdDeleteFile_Click);
    connect(cmdCloseTextBox, &QPushButton::clicked, this, &frmBrowse::cmdCloseTextBox_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmBrowse::cmdHelp_Click);
    connect(cmdEscape, &QPushButton::clicked, this, &frmBrowse::cmdEscape_Click);
}

// Shows the window with just the year folder, then scans and adds the rest, so that a long scan
// does not delay its appearance. A click handled during the yield finds folders_ empty and lists
// nothing.
void frmBrowse::load() {
    setWindowTitle(qs(browser_.caption()));
    PlaceCentred(*this);
    folders_.clear();
    TreeView1->clear();
    BrowserFolder root;
    root.path = browser_.yearFolder();
    root.text = root.path.string();
    auto* rootItem = new QTreeWidgetItem(TreeView1, {QString::fromStdString(root.text)});
    rootItem->setData(0, NodeRole, 0);
    show();
    rs_.ui().setBusy(true);
    rs_.ui().yield();
    folders_ = browser_.scanFolders();
    std::vector<QTreeWidgetItem*> items{rootItem};
    // Entry 0 is the root item made above. Each folder comes after its parent, so items already
    // holds the parent: a folder with parent 2 hangs below items[2].
    for (std::size_t k = 1; k < folders_.size(); ++k) {
        auto* parent = items[static_cast<std::size_t>(folders_[k].parent)];
        auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(folders_[k].text)});
        item->setData(0, NodeRole, static_cast<int>(k));
        items.push_back(item);
    }
    rootItem->setExpanded(true);
    rs_.ui().setBusy(false);
}

// Null until a folder has been listed and the tree read. The pointer goes into folders_ and is
// good until load fills that again.
const BrowserFolder* frmBrowse::selectedFolder() const {
    if (listedNode_ < 0 || listedNode_ >= static_cast<int>(folders_.size())) return nullptr;
    return &folders_[static_cast<std::size_t>(listedNode_)];
}

void frmBrowse::listFolder(int node) {
    rs_.ui().setBusy(true);
    ListView1->clear();
    // Must be set before selectedFolder, which reads it. For an index outside folders_ the list
    // stays empty.
    listedNode_ = node;
    if (const BrowserFolder* f = selectedFolder()) {
        for (const BrowserFile& file : browser_.listFiles(*f)) {
            auto* item = new QTreeWidgetItem(ListView1, {QString::fromStdString(file.name), QString::fromStdString(file.date)});
            item->setData(0, NameRole, QByteArray::fromStdString(file.name));
        }
    }
    rs_.ui().setBusy(false);
}

void frmBrowse::TreeView1_Click(QTreeWidgetItem* item) {
    if (!item) return;
    // The list is about to be replaced, so a permission given for a file of the old folder must
    // not carry over.
    cmdDeleteFile->setEnabled(false);
    listFolder(item->data(0, NodeRole).toInt());
}

void frmBrowse::ListView1_Click(QTreeWidgetItem* item) {
    const BrowserFolder* f = selectedFolder();
    if (!item || !f) return;
    // cmdDeleteFile_Click deletes the list's current item, so the clicked file is made current
    // here.
    ListView1->setCurrentItem(item);
    const std::string name = item->data(0, NameRole).toByteArray().toStdString();
    // Without an answer the button keeps the state it had.
    if (auto may = browser_.mayDelete(*f, name)) cmdDeleteFile->setEnabled(*may);
}

void frmBrowse::ListView1_DblClick(QTreeWidgetItem* item) {
    // The first click of a double click has already run ListView1_Click and may have enabled the
    // button, so it is turned off again here.
    cmdDeleteFile->setEnabled(false);
    const BrowserFolder* f = selectedFolder();
    if (!item || !f) return;
    const std::string name = item->data(0, NameRole).toByteArray().toStdString();
    auto text = browser_.display(*f, name);
    // FileBrowser has already told the user why, and a text box that is open keeps its contents.
    if (!text) return;
    Text1->show();
    Text1->raise();
    rs_.ui().setBusy(true);
    Text1->setPlainText(qs(*text));
    cmdCloseTextBox->setEnabled(true);
    rs_.ui().setBusy(false);
    Text1->setFocus();
}

void frmBrowse::cmdDeleteFile_Click() {
    const BrowserFolder* f = selectedFolder();
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!f || !item) return;
    const std::string name = item->data(0, NameRole).toByteArray().toStdString();
    switch (browser_.deleteFile(*f, name)) {
        case FileBrowser::DeleteOutcome::Deleted:
            cmdDeleteFile->setEnabled(false);
            // The list is emptied, not read again; clicking the folder in the tree lists what is
            // left.
            ListView1->clear();
            break;
        case FileBrowser::DeleteOutcome::Declined: cmdDeleteFile->setEnabled(false); break;
        // After a refusal or a failed delete the list and the button stay, so the user can try
        // again.
        default: break;
    }
}

void frmBrowse::cmdCloseTextBox_Click() {
    Text1->clear();
    Text1->hide();
    cmdCloseTextBox->setEnabled(false);
}

void frmBrowse::cmdHelp_Click() {
    cmdDeleteFile->setEnabled(false);
    ShowHelpTopic(rs_, 2346, 2410, "Browse " + rs_.ActiveYear + " Quillastep Files");
}

void frmBrowse::cmdEscape_Click() {
    if (closed_) return;
    // Set before close(), because closeEvent runs inside that call and would otherwise hand
    // control to the opener a second time.
    closed_ = true;
    cmdDeleteFile->setEnabled(false);
    ReturnToOpener(opener_);
    close();
}

// QDialog calls this for the Esc key. Its own version would hide the dialog without going through
// ReturnToOpener here.
void frmBrowse::reject() { cmdEscape_Click(); }

void frmBrowse::closeEvent(QCloseEvent* e) {
    // Reached when the window is closed by some way other than cmdEscape_Click, so the opener
    // still gets control back.
    if (!closed_) {
        closed_ = true;
        ReturnToOpener(opener_);
    }
    e->accept();
}

// The window is not modal, so the opener is disabled by hand while it is open. It has no Qt parent
// and no pointer to it is kept: WA_DeleteOnClose is what frees it.
void OpenFileBrowser(RunState& rs, QWidget* opener) {
    if (opener) opener->setEnabled(false);
    auto* w = new frmBrowse(rs, opener);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->load();
}

}  // namespace quill
