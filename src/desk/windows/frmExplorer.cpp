/*
 * Shows the drives, folders and files, searches the current folder for a pattern and, in import
 * mode, lets the user pick a file to import. load takes the mode and the start folder from the
 * RunState; after that each move goes through setCurrentFolder, which sets current_ and refills
 * the lists that depend on it. A search puts a list of results in their place, and Reset leads
 * back to the start folder. OpenFileSearch shows the window beside its disabled opener,
 * PickImportFileName runs it modally, and both call load first. closed_ marks that the window is
 * on its way out.
 */
#include "desk/windows/frmExplorer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <algorithm>

#include "common/Files.h"
#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

namespace fs = std::filesystem;

namespace {
// Holds the folder's full path, as the text of a folder item is just an indented name.
constexpr int PathRole = Qt::UserRole + 1;

QString Native(const fs::path& p) { return QString::fromStdString(p.string()); }
// For items of dirList; the file and result lists set no PathRole, so theirs would give an empty
// path.
fs::path FromItem(const QListWidgetItem* i) { return fs::path(i->data(PathRole).toString().toStdString()); }
}  // namespace

frmExplorer::frmExplorer(RunState& rs, QWidget* opener)
    : QuillDialog(nullptr), rs_(rs), opener_(opener), search_(rs) {
    setObjectName("frmExplorer");
    setWindowTitle("Quillastep Explorer");
    setFixedSize(Px(7800), Px(6600));

    // The search's results show in the place of the folder and file lists (showResults).
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "lblCriteria", 150, 150, 1800, 330, "Search &Criteria:"},
        {K::TextBox, "txtSearchSpec", 1950, 150, 5700, 360, "*.*", "", 1},
        {K::Combo, "drvList", 150, 630, 3600, 390, "", "", 2},
        {K::List, "dirList", 150, 1110, 3600, 4650, "", "", 3},
        {K::List, "filList", 3900, 630, 3750, 5130, "", "", 4},
        {K::Label, "lblfound", 150, 150, 1500, 330, "&Files Found:"},
        {K::Label, "lblCount", 1650, 150, 1800, 330, "0"},
        {K::List, "lstFoundFiles", 150, 600, 7500, 5160},
        {K::Button, "cmdSearch", 4800, 5910, 1350, 480, "&Search", "", 5},
        {K::Button, "cmdExit", 6300, 5910, 1350, 480, "Esc", "", 6},
    };
    const BuiltControls c = BuildControls(*this, rows);
    lblCriteria = c.get<QLabel>("lblCriteria");
    txtSearchSpec = c.get<QLineEdit>("txtSearchSpec");
    drvList = c.get<QComboBox>("drvList");
    dirList = c.get<QListWidget>("dirList");
    filList = c.get<QListWidget>("filList");
    lblfound = c.get<QLabel>("lblfound");
    lblCount = c.get<QLabel>("lblCount");
    lstFoundFiles = c.get<QListWidget>("lstFoundFiles");
    cmdSearch = c.get<QPushButton>("cmdSearch");
    cmdSearch->setDefault(true);
    cmdExit = c.get<QPushButton>("cmdExit");
    cmdExit->setAutoDefault(false);
    lblCriteria->setBuddy(txtSearchSpec);
    txtSearchSpec->installEventFilter(this);
    dirList->installEventFilter(this);
    lblfound->setBuddy(lstFoundFiles);
    // The two groups overlap (lblCriteria and lblfound both start at 150, 150), so only one may be
    // visible at a time.
    showResults(false);

    connect(txtSearchSpec, &QLineEdit::textChanged, this, [this] { fillFiles(); });
    // activated comes from the user's choice only, so the setCurrentIndex in fillDrives does not
    // lead back here.
    connect(drvList, &QComboBox::activated, this, [this](int index) {
        const fs::path root = drvList->itemData(index).toString().toStdString();
        std::error_code ec;
        // Opening the root is the test; with ec given, a failure is reported there and not thrown.
        fs::directory_iterator probe(root, ec);
        if (ec) {   // a drive that can't be read: back to the folder's drive
            fillDrives();
            return;
        }
        setCurrentFolder(root);
    });
    // FromItem returns a copy of the path, which is needed because setCurrentFolder clears the
    // list and deletes the item.
    connect(dirList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { setCurrentFolder(FromItem(i)); });
    connect(filList, &QListWidget::itemDoubleClicked, this, &frmExplorer::filList_DblClick);
    connect(cmdSearch, &QPushButton::clicked, this, &frmExplorer::cmdSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmExplorer::cmdExit_Click);
}

// Must run before the window is used: until then current_ is empty and the lists are unfilled.
void frmExplorer::load() {
    importMode_ = rs_.HandOverNumber == ImportPickMode;
    std::error_code ec;
    startFolder_ = rs_.ProgramFolder.empty() ? fs::current_path(ec) : rs_.ProgramFolder;
    if (importMode_) {
        FileSearchData(rs_).ImportFileName.clear();
        // The import folder is the start if it exists, otherwise DataRoot. Reset returns to the
        // same place.
        const fs::path imports = FindNoCasePath(rs_.DataRoot, ImportDataFolder);
        startFolder_ = fs::is_directory(imports, ec) ? imports : rs_.DataRoot;
    }
    PlaceCentred(*this);
    setCurrentFolder(startFolder_);
    if (importMode_) ShowImportPickIntro(rs_);
}

void frmExplorer::fillDrives() {
    drvList->clear();
    std::vector<std::string> roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) roots.push_back(v.rootPath().toStdString());
    // Added if the system does not report it, so the list is never empty.
    if (std::find(roots.begin(), roots.end(), "/") == roots.end()) roots.push_back("/");
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    // The current folder's drive: the longest root it lies in.
    int best = -1;
    std::size_t bestLen = 0;
    const std::string cur = current_.string();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        drvList->addItem(QString::fromStdString(roots[i]), QString::fromStdString(roots[i]));
        const std::string& r = roots[i];
        // For /media/usb/x both / and /media/usb fit, and the longer wins with 10 characters
        // against 1. The test of the next character keeps /media/usb from matching /media/usb2.
        const bool inside = cur == r || (cur.rfind(r, 0) == 0 && (r.back() == '/' || cur[r.size()] == '/'));
        if (inside && r.size() >= bestLen) {
            best = static_cast<int>(i);
            bestLen = r.size();
        }
    }
    if (best >= 0) drvList->setCurrentIndex(best);
}

void frmExplorer::setCurrentFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path target = fs::absolute(folder, ec).lexically_normal();
    // A trailing slash is dropped, so /a/b/ becomes /a/b. Otherwise the walk up would list that
    // folder twice, and comparisons with current_ would fail.
    if (target.has_filename() == false && target != target.root_path()) target = target.parent_path();
    current_ = target;
    dirList->clear();
    // The folders from the root down to the current one, then the current one's sub-folders.
    std::vector<fs::path> chain;
    for (fs::path p = current_; !p.empty(); p = p.parent_path()) {
        chain.push_back(p);
        // The parent of a root is the root itself, so without this the loop would not end.
        if (p == p.root_path()) break;
    }
    std::reverse(chain.begin(), chain.end());
    int depth = 0;
    QListWidgetItem* currentItem = nullptr;
    // For /srv/data, "/" has no indent, "srv" has 2 blanks, "data" 4 and its sub-folders 6.
    // currentItem ends on the last of the chain, the current folder.
    for (const auto& p : chain) {
        const QString name = p == p.root_path() ? Native(p) : QString::fromStdString(p.filename().string());
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, dirList);
        item->setData(PathRole, Native(p));
        currentItem = item;
        ++depth;
    }
    for (const auto& sub : SubFolders(current_)) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromStdString(sub), dirList);
        item->setData(PathRole, Native(current_ / sub));
    }
    // The highlight now equals current_, which cmdSearch_Click and eventFilter take to mean that
    // no other folder is waiting to be opened.
    dirList->setCurrentItem(currentItem);
    fillDrives();
    fillFiles();
}

fs::path frmExplorer::highlightedFolder() const {
    const QListWidgetItem* i = dirList->currentItem();
    return i ? FromItem(i) : current_;
}

// The list holds bare names that belong to current_, so the two must change together;
// filList_DblClick passes both on.
void frmExplorer::fillFiles() {
    filList->clear();
    for (const auto& name : MatchingFiles(current_, cp(txtSearchSpec->text())))
        filList->addItem(QString::fromStdString(name));
}

void frmExplorer::showResults(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblCriteria, txtSearchSpec, drvList, dirList, filList})
        w->setVisible(!on);
    for (QWidget* w : std::initializer_list<QWidget*>{lblfound, lblCount, lstFoundFiles}) w->setVisible(on);
}

// After a search this resets. If another folder is highlighted, it only opens that folder, and the
// next press searches. That happens when Enter presses this default button while the focus is
// still in the folder list.
void frmExplorer::cmdSearch_Click() {
    if (afterSearch_) {
        resetSearch();
        return;
    }
    if (search_.searching()) return;
    const fs::path highlighted = highlightedFolder();
    if (highlighted != current_) {
        setCurrentFolder(highlighted);
        return;
    }
    showResults(true);
    // cmdExit_Click cancels while a search runs, and the caption says so.
    cmdExit->setText("Cancel");
    cmdSearch->setEnabled(false);
    fillFiles();
    found_ = 0;
    lstFoundFiles->clear();
    lblCount->setText("0");
    const std::string pattern = cp(txtSearchSpec->text());
    search_.run(current_, pattern, [this](const std::string& path) {
        lstFoundFiles->addItem(QString::fromStdString(path));
        lblCount->setText(QString::number(++found_));
    });
    // If the window was closed in the meantime, its controls are left alone.
    if (closed_) return;
    fillFiles();
    // A cancelled search gets here too, and what it found stays listed until Reset.
    afterSearch_ = true;
    cmdSearch->setEnabled(true);
    cmdSearch->setText("&Reset");
    cmdSearch->setFocus();
    cmdExit->setText("E&xit");
}

// Goes back to startFolder_ and not to the folder searched; the pattern stays as typed.
void frmExplorer::resetSearch() {
    lstFoundFiles->clear();
    found_ = 0;
    lblCount->setText("0");
    showResults(false);
    afterSearch_ = false;
    cmdSearch->setText("&Search");
    cmdExit->setText("E&xit");
    setCurrentFolder(startFolder_);
    txtSearchSpec->setFocus();
}

void frmExplorer::cmdExit_Click() {
    if (search_.searching()) {
        search_.cancel();
        return;
    }
    leave();
}

void frmExplorer::leave() {
    if (closed_) return;
    // Set first, so that a close event from close() does not enable the opener again. In import
    // mode the opener is left alone, as PickImportFileName does not disable it.
    closed_ = true;
    if (!importMode_ && opener_) opener_->setEnabled(true);
    done(QDialog::Rejected);
    close();
}

void frmExplorer::filList_DblClick(QListWidgetItem* item) {
    if (!importMode_ || !item) return;
    // If the pick is turned down, the window stays open for another one.
    if (PickImportFile(rs_, current_, item->text().toStdString())) {
        closed_ = true;
        done(QDialog::Accepted);
        close();
    }
}

// Esc during a search therefore cancels it, and a later Esc closes the window.
void frmExplorer::reject() { cmdExit_Click(); }

void frmExplorer::closeEvent(QCloseEvent* e) {
    // run is still at work and its callback uses this window's lists, so closing, which may delete
    // the window, has to wait.
    if (search_.searching()) {
        search_.cancel();
        e->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        if (!importMode_ && opener_) opener_->setEnabled(true);
    }
    e->accept();
}

bool frmExplorer::eventFilter(QObject* watched, QEvent* e) {
    // Put off to the next turn of the event loop, because the mouse press that brings the focus
    // would otherwise place the cursor and undo the selection.
    if (watched == txtSearchSpec && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSearchSpec, [this] { txtSearchSpec->selectAll(); });
    // Leaving the folder list opens the highlighted folder, so a click on Search finds it already
    // current.
    if (watched == dirList && e->type() == QEvent::FocusOut && !closed_) {
        const fs::path highlighted = highlightedFolder();
        if (highlighted != current_) setCurrentFolder(highlighted);
    }
    return QuillDialog::eventFilter(watched, e);
}

void OpenFileSearch(RunState& rs, QWidget* opener) {
    if (opener) opener->setEnabled(false);
    auto* w = new frmExplorer(rs, opener);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->load();
    w->show();
}

std::string PickImportFileName(RunState& rs, QWidget* opener) {
    // load reads the mode from here, so it must be set before and put back to 0 after, or a later
    // OpenFileSearch would open in import mode.
    rs.HandOverNumber = ImportPickMode;
    // Cleared first, so an empty result means that no file was picked.
    FileSearchData(rs).ImportFileName.clear();
    {
        frmExplorer w(rs, opener);
        w.load();
        rs.ui().runModal(w);
    }
    rs.HandOverNumber = 0;
    return FileSearchData(rs).ImportFileName;
}

// The name is not returned here; it stays in FileSearchData(rs).ImportFileName.
void OpenImportPicker(RunState& rs, QWidget* opener) { PickImportFileName(rs, opener); }

}  // namespace quill
