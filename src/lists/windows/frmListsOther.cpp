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
std::string S(const QString& s) { return Utf8ToCp1252(s.toStdString()); }

QRadioButton* Option(QGroupBox* frame, const char* caption, int index, int top, const char* tip) {
    auto* o = new QRadioButton(QString::fromUtf8(caption), frame);
    o->setObjectName(QString("optType(%1)").arg(index));
    o->setGeometry(Px(150), Px(top), Px(3000), Px(300));
    if (*tip) o->setToolTip(tip);
    return o;
}
QPushButton* Button(QGroupBox* frame, const char* caption, const char* name, int left, int top, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(caption), frame);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(Px(left), Px(top), Px(1300), Px(400));
    b->setToolTip(tip);
    return b;
}
LabelStock StockOf(const std::array<QRadioButton*, 5>& opt, bool notHere) {
    if (notHere) return opt[3]->isChecked() ? LabelStock::ThreeAcross : LabelStock::TwoAcross;
    if (opt[0]->isChecked()) return LabelStock::Continuous;
    return opt[2]->isChecked() ? LabelStock::ThreeAcross : LabelStock::TwoAcross;
}
}  // namespace

void frmLists::buildLabelFrames(QWidget* client) {
    Frame3 = new QGroupBox("  <<  Birthday Labels >>  ", client);
    Frame3->setObjectName("Frame3");
    Frame3->setToolTip(" Select The Type Of Labels You Are Using ");
    Frame3->setGeometry(Px(3000), Px(0), Px(3255), Px(2175));
    Frame3->hide();
    optType[0] = Option(Frame3, "15/16\" Continuous Form", 0, 300, " For Older Dot Matrix Printers Only ");
    optType[1] = Option(Frame3, "1\" x 4\" Laser / Ink Jet", 1, 650, "");
    optType[2] = Option(Frame3, "1\" x 3 5/8\" Laser / Ink Jet", 2, 1000, "");
    optType[1]->setChecked(true);
    cmdPrintLabels = Button(Frame3, "&Print", "cmdPrintLabels", 150, 1550, " Click When You Are Ready To Print ");
    Command1 = Button(Frame3, "&Cancel", "Command1", 1700, 1550, " Cancel This Operation ");
    connect(cmdPrintLabels, &QPushButton::clicked, this, &frmLists::cmdPrintLabels_Click);
    // Cancel closes the frame; the window stays open.
    connect(Command1, &QPushButton::clicked, this, [this] { Frame3->hide(); });

    frameNotHereLabels = new QGroupBox("  << Type of Labels >> ", client);
    frameNotHereLabels->setObjectName("frameNotHereLabels");
    frameNotHereLabels->setGeometry(Px(3000), Px(5000), Px(3255), Px(1900));
    frameNotHereLabels->hide();
    // The two options of this frame are a group of their own.
    auto* box = new QWidget(frameNotHereLabels);
    box->setGeometry(0, Px(200), Px(3255), Px(900));
    optType[3] = new QRadioButton("1\" x 2 5/8 Laser / Ink Jet", box);
    optType[3]->setObjectName("optType(3)");
    optType[3]->setToolTip(" Three Columns, 30 On A Page ");
    optType[3]->setGeometry(Px(150), Px(100), Px(3000), Px(300));
    optType[4] = new QRadioButton("1\" x 4\" Laser / Ink Jet", box);
    optType[4]->setObjectName("optType(4)");
    optType[4]->setToolTip(" Two Columns, 20 On A Page ");
    optType[4]->setGeometry(Px(150), Px(450), Px(3000), Px(300));
    optType[4]->setChecked(true);
    cmdPrintNotHereLabels =
        Button(frameNotHereLabels, "&Print", "cmdPrintNotHereLabels", 150, 1300, " Print The Labels ");
    cmdCancelPrinting = Button(frameNotHereLabels, "&Cancel", "cmdCancelPrinting", 1700, 1300, "");
    connect(cmdPrintNotHereLabels, &QPushButton::clicked, this, &frmLists::cmdPrintNotHereLabels_Click);
    connect(cmdCancelPrinting, &QPushButton::clicked, this, [this] { frameNotHereLabels->hide(); });

    ListView1 = new QTreeWidget(client);
    ListView1->setObjectName("ListView1");
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({"No.", "Name", "Day & Time"});
    ListView1->setRootIsDecorated(false);
    ListView1->setFont(QFont("Courier New"));
    ListView1->header()->setSectionsClickable(true);
    ListView1->setColumnWidth(0, Px(800));
    ListView1->setColumnWidth(1, Px(2800));
    ListView1->hide();
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1->sortItems(column, Qt::AscendingOrder); });

    connect(lst3, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { lst3_DblClick(i); });
}

void frmLists::showList(const ShownList& shown) {
    QListWidget* l = shown.list == "lst2" ? lst2 : shown.list == "lst3" ? lst3 : shown.list == "lst4" ? lst4 : lst5;
    l->clear();
    QFont f = l->font();
    if (shown.courier) f.setFamily("Courier New");
    if (shown.fontSize > 0) f.setPointSizeF(shown.fontSize);
    l->setFont(f);
    l->setGeometry(Px(shown.left), Px(shown.top), Px(shown.width), Px(shown.height));
    for (const std::string& line : shown.lines) l->addItem(qs(line));
    l->show();
    l->raise();
    if (!shown.label.empty()) {
        Label1->setText(qs(shown.label));
        Label1->show();
    }
}

void frmLists::buildOtherLists(QMenu* other) {
    auto on = [this](const char* name, std::function<void()> f) {
        connect(action(name), &QAction::triggered, this, std::move(f));
    };
    const ShowList show = [this](const ShownList& l) { showList(l); };
    connect(other, &QMenu::aboutToShow, this, [this] {
        ListView1->hide();
        Frame3->hide();
        frameNotHereLabels->hide();
    });

    on("mnuBirthdaysDisplay", [this, show] { BirthdayList(rs_, BirthdayMode::Display, show); });
    on("mnuBirthdaysPrintAll", [this, show] { BirthdayList(rs_, BirthdayMode::Print, show); });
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
        if (!asked) return;
        ListView1->setGeometry(Px(2000), Px(95), Px(5400), Px(6200));
        ListView1->setEnabled(true);
        ListView1->clear();
        QList<QTreeWidgetItem*> items;
        for (const auto& r : rows) items.append(new QTreeWidgetItem({qs(r[0]), qs(r[1]), qs(r[2])}));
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
        auto* m = findChild<QMenu*>(menuName);
        const bool families = std::string(menuName) == "mnuDeletedFamilies";
        if (m) connect(m, &QMenu::aboutToShow, this, [this, families] { DeletedRecordItems(rs_, families); });
    }

    on("mnuWhosNotHere", [this, show] {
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
        if (!ShowFamilyList(rs_, show) && !LoadedFamilies(rs_).empty()) btnEsc_Click();
    });
    on("mnuFamiliesPrint", [this] {
        if (!PrintFamilyList(rs_) && !LoadedFamilies(rs_).empty()) btnEsc_Click();
    });
    on("mnuFamiliesFile", [this] {
        if (!FamilyListFile(rs_) && !LoadedFamilies(rs_).empty()) btnEsc_Click();
    });
    for (int mode : {1, 2, 3, 5})
        on(("mnuAscii" + std::to_string(mode)).c_str(), [this, mode] { StudentTextFile(rs_, mode); });
    on("mnuAscii4", [this] { FamilyTextFile(rs_); });
    on("mnuOtherListsHelp", [this] { ShowHelpTopic(rs_, 1622, 1633, "Making an ASCII Text File/Clipboard Tab File"); });
}

void frmLists::cmdPrintLabels_Click() {
    PrintBirthdayLabels(rs_, StockOf(optType, false));
    Frame3->hide();
}

void frmLists::cmdPrintNotHereLabels_Click() {
    frameNotHereLabels->hide();
    PrintWhoIsNotHereLabels(rs_, StockOf(optType, true));
}

void frmLists::lst3_DblClick(QListWidgetItem* it) {
    if (!it) return;
    const int number = static_cast<int>(Val(S(it->text())));
    if (number <= 0) return;
    if (!DisplayFamilyRecord(rs_, FmRecordNum(rs_, number))) return;
    rs_.LookupNumber = number;
    lst3->clear();
    lst3->hide();
    lst2->clear();
    lst2->hide();
    rs_.CallerKind = "F";
    leave();
}

}  // namespace quill
