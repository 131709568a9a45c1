// The lists window's "&Other Lists" menu: its lists and the contact exports, their label
// frames and the day-and-time grid. The lists are made in lists/OtherLists and
// lists/ContactExports; here they are shown.
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "lists/ContactExports.h"
#include "lists/OtherLists.h"
#include "lists/windows/frmLists.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "records/AccountDisplay.h"
#include "records/RecordFiles.h"
#include "years/RecordAnalysis.h"

namespace quill {

namespace {
// Turns a widget's text into code page 1252, the form lst3_DblClick hands to Val.
std::string S(const QString& s) { return Utf8ToCp1252(s.toStdString()); }

// Both label frames share the optType array: indexes 0 to 2 belong to the birthday frame, 3 and 4
// to the not-here frame, and notHere tells which part to read. Two across is the answer when no
// other option is checked. With optType(2) checked the birthday frame gives ThreeAcross; with
// optType(4) checked the not-here frame gives TwoAcross.
LabelStock StockOf(const std::array<QRadioButton*, 5>& opt, bool notHere) {
    if (notHere) return opt[3]->isChecked() ? LabelStock::ThreeAcross : LabelStock::TwoAcross;
    if (opt[0]->isChecked()) return LabelStock::Continuous;
    return opt[2]->isChecked() ? LabelStock::ThreeAcross : LabelStock::TwoAcross;
}
}  // namespace

// Builds both label frames and the day-and-time grid, all hidden until a menu command shows them.
// lst3 must exist before this runs, because its double click is connected at the end.
void frmLists::buildLabelFrames(QWidget* client) {
    using K = ControlKind;
    // Positions and sizes are in twips. A row that names a frame in its last column lies inside
    // that frame and stands after the frame's own row. The not-here frame starts at 5400, 85 twips
    // below the end of its list.
    static const ControlRow rows[] = {
        {K::Frame, "Frame3", 3000, 0, 3255, 2175, "  <<  Birthday Labels >>  ", " Select The Type Of Labels You Are Using "},
        {K::Option, "optType(0)", 150, 300, 3000, 300, "15/16\" Continuous Form", " For Older Dot Matrix Printers Only ", 0, 0,
         "Frame3"},
        {K::Option, "optType(1)", 150, 650, 3000, 300, "1\" x 4\" Laser / Ink Jet", "", 0, 0, "Frame3"},
        {K::Option, "optType(2)", 150, 1000, 3000, 300, "1\" x 3 5/8\" Laser / Ink Jet", "", 0, 0, "Frame3"},
        {K::Button, "cmdPrintLabels", 150, 1550, 1300, 400, "&Print", " Click When You Are Ready To Print ", 0, 0, "Frame3"},
        {K::Button, "Command1", 1700, 1550, 1300, 400, "&Cancel", " Cancel This Operation ", 0, 0, "Frame3"},
        // Below the list of students who are not here (which ends at 5315 twips), not over its foot.
        {K::Frame, "frameNotHereLabels", 3000, 5400, 3255, 1500, "  << Type of Labels >> "},
        // The two options of this frame are a group of their own.
        {K::Picture, "", 0, 200, 3255, 800, "", "", 0, 0, "frameNotHereLabels"},
        {K::Button, "cmdPrintNotHereLabels", 150, 1050, 1300, 400, "&Print", " Print The Labels ", 0, 0,
         "frameNotHereLabels"},
        {K::Button, "cmdCancelPrinting", 1700, 1050, 1300, 400, "&Cancel", "", 0, 0, "frameNotHereLabels"},
        {K::Tree, "ListView1", 2000, 95, 5400, 6200},
    };
    const BuiltControls c = BuildControls(*client, rows);
    Frame3 = c.get<QGroupBox>("Frame3");
    Frame3->hide();
    // Only the first three options come from this table; indexes 3 and 4 are filled from the
    // second one below.
    for (int i = 0; i < 3; ++i) optType[static_cast<std::size_t>(i)] = c.get<QRadioButton>(IndexedName("optType", i));
    optType[1]->setChecked(true);
    cmdPrintLabels = c.get<QPushButton>("cmdPrintLabels");
    Command1 = c.get<QPushButton>("Command1");
    connect(cmdPrintLabels, &QPushButton::clicked, this, &frmLists::cmdPrintLabels_Click);
    // Cancel closes the frame; the window stays open.
    connect(Command1, &QPushButton::clicked, this, [this] { Frame3->hide(); });

    frameNotHereLabels = c.get<QGroupBox>("frameNotHereLabels");
    frameNotHereLabels->hide();
    // Qt makes radio buttons with the same parent exclude each other, so these two are built in a
    // separate pass with the plain area as their parent.
    static const ControlRow group[] = {
        {K::Option, "optType(3)", 150, 100, 3000, 300, "1\" x 2 5/8 Laser / Ink Jet", " Three Columns, 30 On A Page "},
        {K::Option, "optType(4)", 150, 450, 3000, 300, "1\" x 4\" Laser / Ink Jet", " Two Columns, 20 On A Page "},
    };
    QWidget* box = nullptr;   // the frame's one plain area
    // The plain area has an empty name in the table, so it is found by class. The exact comparison
    // passes over buttons and other classes derived from QWidget, and only direct children are
    // searched. The Picture row must stay in the table, since box is dereferenced right after the
    // loop.
    for (QWidget* w : frameNotHereLabels->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!box && std::string(w->metaObject()->className()) == "QWidget") box = w;
    const BuiltControls g = BuildControls(*box, group);
    optType[3] = g.get<QRadioButton>("optType(3)");
    optType[4] = g.get<QRadioButton>("optType(4)");
    // This leaves optType[1] checked as well, because the two frames' options have different
    // parents.
    optType[4]->setChecked(true);
    cmdPrintNotHereLabels = c.get<QPushButton>("cmdPrintNotHereLabels");
    cmdCancelPrinting = c.get<QPushButton>("cmdCancelPrinting");
    for (QPushButton* b : {cmdPrintLabels, Command1, cmdPrintNotHereLabels, cmdCancelPrinting}) b->setAutoDefault(false);
    connect(cmdPrintNotHereLabels, &QPushButton::clicked, this, &frmLists::cmdPrintNotHereLabels_Click);
    connect(cmdCancelPrinting, &QPushButton::clicked, this, [this] { frameNotHereLabels->hide(); });

    ListView1 = c.get<QTreeWidget>("ListView1");
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({"No.", "Name", "Day & Time"});
    ListView1->setRootIsDecorated(false);
    ListView1->setFont(QFont("Courier New"));
    // A header sends sectionClicked only while its sections are clickable, and the sorting below
    // depends on that signal.
    ListView1->header()->setSectionsClickable(true);
    ListView1->setColumnWidth(0, Px(800));
    ListView1->setColumnWidth(1, Px(2800));
    ListView1->hide();
    // Each click sorts once, ascending; a second click on the same column does not reverse it.
    // Cells compare as text, so numbers fall in numeric order only when padded to equal width.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1->sortItems(column, Qt::AscendingOrder); });

    connect(lst3, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { lst3_DblClick(i); });
}

// Picks the list widget by name, with lst5 taking any name other than lst2, lst3 or lst4, and
// replaces its contents, font and place. The list makers reach this through the ShowList callback.
void frmLists::showList(const ShownList& shown) {
    QListWidget* l = shown.list == "lst2" ? lst2 : shown.list == "lst3" ? lst3 : shown.list == "lst4" ? lst4 : lst5;
    l->clear();
    // Starts from the widget's present font, so a list that sets neither Courier nor a size keeps
    // what the widget already has.
    QFont f = l->font();
    if (shown.courier) f.setFamily("Courier New");
    if (shown.fontSize > 0) f.setPointSizeF(shown.fontSize);
    l->setFont(f);
    // Placed at run time: the list that fills it gives its place and size.
    l->setGeometry(Px(shown.left), Px(shown.top), Px(shown.width), Px(shown.height));
    for (const std::string& line : shown.lines) l->addItem(qs(line));
    // The lists, frames and grid can overlap in the window, so the one just filled is also brought
    // to the front.
    l->show();
    l->raise();
    if (!shown.label.empty()) {
        Label1->setText(qs(shown.label));
        Label1->show();
    }
}

// Connects the menu commands to their list makers. The actions are looked up by name here, so they
// must already have been created.
void frmLists::buildOtherLists(QMenu* other) {
    auto on = [this](const char* name, std::function<void()> f) {
        connect(action(name), &QAction::triggered, this, std::move(f));
    };
    // Handlers capture this by copy, since they run long after this function has returned.
    const ShowList show = [this](const ShownList& l) { showList(l); };
    // Opening the menu clears away the grid and label frames left by an earlier command, before
    // another is chosen.
    connect(other, &QMenu::aboutToShow, this, [this] {
        ListView1->hide();
        Frame3->hide();
        frameNotHereLabels->hide();
    });

    on("mnuBirthdaysDisplay", [this, show] { BirthdayList(rs_, BirthdayMode::Display, show); });
    on("mnuBirthdaysPrintAll", [this, show] { BirthdayList(rs_, BirthdayMode::Print, show); });
    // Printing waits for the frame: a true result only shows the choice of label type, and
    // cmdPrintLabels_Click does the rest.
    on("mnuBirthdayLabels", [this, show] {
        if (BirthdayList(rs_, BirthdayMode::Labels, show)) {
            Frame3->show();
            Frame3->raise();
        }
    });
    on("mnuBirthdaysHelp", [this] { ShowHelpTopic(rs_, 1430, 1453, "Birthdays"); });

    on("mnuAnalysisByMonth", [this] {
        ShownList l{"lst5", 485, 2550, 3650, 4800, RecordAnalysisByMonthLines(rs_), ""};
        l.courier = true;
        showList(l);
    });
    on("mnuRegistrationDates", [this, show] { RegistrationDateList(rs_, show); });
    on("mnuStudentHours", [this, show] { StudentsAndHoursList(rs_, show); });
    on("mnuStudentsByDayTime", [this] {
        bool asked = false;
        const auto rows = StudentsByDayAndTime(rs_, &asked);
        // The flag separates an unanswered question from an empty result. Unasked, the grid stays
        // as it was; asked with no matching rows, it is shown empty.
        if (!asked) return;
        ListView1->setEnabled(true);
        ListView1->clear();
        QList<QTreeWidgetItem*> items;
        for (const auto& r : rows) items.append(new QTreeWidgetItem({qs(r[0]), qs(r[1]), qs(r[2])}));
        // The tree takes ownership of the items, and the next clear() deletes them.
        ListView1->addTopLevelItems(items);
        ListView1->show();
        ListView1->raise();
    });

    on("mnuDeletedFamiliesDisplay", [this, show] { ShowDeletedRecords(rs_, true, show); });
    on("mnuDeletedFamiliesPrint", [this] { PrintDeletedRecords(rs_, true); });
    on("mnuDeletedStudentsDisplay", [this, show] { ShowDeletedRecords(rs_, false, show); });
    on("mnuDeletedStudentsPrint", [this] { PrintDeletedRecords(rs_, false); });
    // Opening either submenu makes sure its log is there.
    for (const char* menuName : {"mnuDeletedFamilies", "mnuDeletedStudents"}) {
        // families is worked out now and captured by value, so each submenu keeps its own setting
        // when it opens later.
        auto* m = findChild<QMenu*>(menuName);
        const bool families = std::string(menuName) == "mnuDeletedFamilies";
        if (m) connect(m, &QMenu::aboutToShow, this, [this, families] { DeletedRecordItems(rs_, families); });
    }

    on("mnuWhosNotHere", [this, show] {
        // Switched off before the list is made, so it stays off whatever WhoIsNotHere returns.
        action("mnuPrintGrid")->setEnabled(false);
        if (WhoIsNotHere(rs_, show)) {
            frameNotHereLabels->show();
            frameNotHereLabels->raise();
        }
    });

    on("mnuEMailFiles", [this] { EMailAddressFiles(rs_); });
    on("mnuEMailDisplay", [this, show] {
        action("mnuPrintGrid")->setEnabled(false);
        EMailAddressList(rs_, show);
    });
    on("mnuNoEMail", [this, show] { NoEMailAddressList(rs_, show); });
    on("mnuFamiliesDisplay", [this, show] {
        // A false result runs the Esc handler only if families are loaded; with none loaded, the
        // window is left alone. The print and file commands below follow the same rule.
        if (!ShowFamilyList(rs_, show) && !LoadedFamilies(rs_).empty()) btnEsc_Click();
    });
    on("mnuFamiliesPrint", [this] {
        if (!PrintFamilyList(rs_) && !LoadedFamilies(rs_).empty()) btnEsc_Click();
    });
    on("mnuFamiliesFile", [this] {
        if (!FamilyListFile(rs_) && !LoadedFamilies(rs_).empty()) btnEsc_Click();
    });
    // Mode 4 is left out because it writes families through another function. The temporary name
    // lasts until the call ends, which is enough because on() uses it only for the lookup.
    for (int mode : {1, 2, 3, 5})
        on(("mnuAscii" + std::to_string(mode)).c_str(), [this, mode] { StudentTextFile(rs_, mode); });
    on("mnuAscii4", [this] { FamilyTextFile(rs_); });
    on("mnuOtherListsHelp", [this] { ShowHelpTopic(rs_, 1622, 1633, "Making an ASCII Text File/Clipboard Tab File"); });
}

void frmLists::cmdPrintLabels_Click() {
    PrintBirthdayLabels(rs_, StockOf(optType, false));
    Frame3->hide();
}

// The frame is hidden before printing starts; hidden radio buttons keep their checked state, so
// StockOf still reads the choice.
void frmLists::cmdPrintNotHereLabels_Click() {
    frameNotHereLabels->hide();
    PrintWhoIsNotHereLabels(rs_, StockOf(optType, true));
}

// Opens the family on the double-clicked line and leaves the lists window for it. The number is
// read first, because clearing lst3 later deletes the item.
void frmLists::lst3_DblClick(QListWidgetItem* it) {
    if (!it) return;
    const int number = static_cast<int>(Val(S(it->text())));
    if (number <= 0) return;
    // If the record cannot be displayed, the lists stay up and LookupNumber and CallerKind keep
    // their values.
    if (!DisplayFamilyRecord(rs_, FmRecordNum(rs_, number))) return;
    rs_.LookupNumber = number;
    lst3->clear();
    lst3->hide();
    lst2->clear();
    lst2->hide();
    // Set before leave(), because CallerKind names the window that is enabled again when this one
    // is left.
    rs_.CallerKind = "F";
    leave();
}

}  // namespace quill
