#include "records/windows/frmNotes.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "common/Names.h"
#include "common/Text1252.h"
#include "core/PrintState.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "records/RecordState.h"

namespace quill {

// ---------------------------------------------------------------- frmMemo2

frmMemo2::frmMemo2(RunState& st, int number, const std::string& name, QWidget* parent)
    : QuillDialog(parent), st_(st), number_(number) {
    setObjectName("frmMemo2");
    setWindowTitle(qs("Memo2 - " + name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(9015), Px(3225));

    int x = 6;
    auto button = [&](const char* caption, const char* objName) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(objName);
        b->setGeometry(x, 4, 70, 24);
        b->setAutoDefault(false);
        x += 74;
        return b;
    };
    cmdAdd = button("&Add", "cmdAdd");
    cmdDelete = button("&Delete", "cmdDelete");
    cmdHelp = button("&Help", "cmdHelp");
    cmdExit = button("E&xit", "cmdExit");

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels({"", "Date", "Intitals", "Note . . ."});
    ListView1->setColumnWidth(0, Px(529));
    ListView1->setColumnWidth(1, Px(2205));
    ListView1->setColumnWidth(2, Px(1023));
    ListView1->setColumnWidth(3, Px(11994));
    ListView1->setGeometry(6, 32, width() - 12, height() - 100);

    const int y = height() - 62;
    lblInitials = new QLabel("Initials", this);
    lblInitials->setObjectName("lblInitials");
    lblInitials->setGeometry(6, y, 60, 18);
    lblNote = new QLabel("Memo 2 . . .", this);
    lblNote->setObjectName("lblNote");
    lblNote->setGeometry(72, y, 200, 18);
    for (int i = 0; i < 2; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString("txtMemo2(%1)").arg(i));
        t->setMaxLength(i == 0 ? 3 : 62);
        t->installEventFilter(this);
        txtMemo2[static_cast<std::size_t>(i)] = t;
        colour(i, false);
    }
    txtMemo2[0]->setGeometry(6, y + 20, 60, 24);
    txtMemo2[1]->setGeometry(72, y + 20, width() - 160, 24);
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setGeometry(width() - 82, y + 18, 76, 28);
    showEntries(false);

    connect(cmdAdd, &QPushButton::clicked, this, &frmMemo2::Add);
    connect(cmdSave, &QPushButton::clicked, this, &frmMemo2::Save);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMemo2::Delete);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMemo2::Help);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    EnterPressesFocusedButton(*this);
}

void frmMemo2::colour(int i, bool focused) {
    txtMemo2[static_cast<std::size_t>(i)]->setStyleSheet(focused ? "QLineEdit { background: #FFFFC0; color: #FF0000; }"
                                                                 : "QLineEdit { background: #FFFFFF; color: #004000; }");
}

bool frmMemo2::eventFilter(QObject* watched, QEvent* e) {
    for (int i = 0; i < 2; ++i) {
        if (watched != txtMemo2[static_cast<std::size_t>(i)]) continue;
        if (e->type() == QEvent::FocusIn) colour(i, true);
        if (e->type() == QEvent::FocusOut) colour(i, false);
        if (EnterMovesOn(*this, e)) return true;
    }
    return QuillDialog::eventFilter(watched, e);
}

void frmMemo2::showEntries(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(lblInitials), static_cast<QWidget*>(lblNote),
                       static_cast<QWidget*>(txtMemo2[0]), static_cast<QWidget*>(txtMemo2[1]),
                       static_cast<QWidget*>(cmdSave)})
        w->setVisible(on);
}

void frmMemo2::addRow(const DatedNote& n) {
    ++rows_;
    auto* item = new QTreeWidgetItem(ListView1, {QString::number(rows_), qs(n.date.substr(0, 10)), qs(n.initials), qs(n.note)});
    item->setCheckState(0, Qt::Unchecked);
}

void frmMemo2::load() {
    ListView1->clear();
    rows_ = 0;
    for (const auto& n : ReadDatedNotes(st_, number_)) addRow(n);
    PlaceCentred(*this, 370);
}

void frmMemo2::Add() {
    for (QLineEdit* t : txtMemo2) t->clear();
    showEntries(true);
    txtMemo2[0]->setFocus();
}

void frmMemo2::Save() {
    const std::string initials = Trim(cp(txtMemo2[0]->text()));
    const std::string note = Trim(cp(txtMemo2[1]->text()));
    const std::string problem = DatedNoteProblem(initials, note);
    if (!problem.empty()) {
        st_.ui().message(problem, MsgButtons::OK, MsgIcon::None, "Entry Problem");
        return;
    }
    auto saved = AddDatedNote(st_, number_, st_.pf.clock.today(), initials, note);
    if (!saved) {
        st_.ui().message("The note could not be written to " + DatedNotesPath(st_).string() + ".", MsgButtons::OK,
                         MsgIcon::Error, "Entry Problem");
        return;
    }
    showEntries(false);
    addRow(*saved);
}

void frmMemo2::Delete() {
    showEntries(false);
    QTreeWidgetItem* checked = nullptr;
    int count = 0;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) {
            checked = ListView1->topLevelItem(i);
            ++count;
        }
    if (count != 1) {
        st_.ui().message(JoinLines({"You must place a check mark in the ONE ITEM you wish to remove from the list.", "",
                                    "Quillastep will then delete that Item."}),
                         MsgButtons::OK, MsgIcon::None, "Problem");
        return;
    }
    const std::string n = cp(checked->text(0));
    const std::string date = cp(checked->text(1));
    const std::string note = cp(checked->text(3));
    if (st_.ui().message("You want to remove Item " + n + " from the List?", MsgButtons::YesNo, MsgIcon::None,
                         "Remove an Item") != AnsYes ||
        st_.ui().message(JoinLines({"Item Date: " + date, "Item Note: " + note + "."}), MsgButtons::YesNo, MsgIcon::None,
                         "ABOUT TO DELETE . . .for ") != AnsYes) {
        st_.ui().beep();
        return;
    }
    if (!RemoveDatedNotes(st_, number_, date, note)) {
        st_.ui().message("The notes file " + DatedNotesPath(st_).string() + " could not be rewritten.", MsgButtons::OK,
                         MsgIcon::Error, "Problem");
        return;
    }
    st_.ui().message("Item #" + n + " has been removed from the list.", MsgButtons::OK, MsgIcon::None, "Done . . .");
    accept();
}

void frmMemo2::Help() {
    st_.ui().message(
        JoinLines({"To Add an Item to the Memo2 List, click Add in the Menu Bar.  Enter your Initials and a memo (maximum "
                   "of 62 characters).  Then, click the Save button.  Quillastep will use today's date as the date of the "
                   "Memo.",
                   "",
                   "To remove an Item from the Memo2 List, place a check mark in the Check Box to the left of the item you "
                   "want to remove, then click Delete on the Menu Bar.",
                   "", "There is no practical limit to the number of items that you can have in this list."}),
        MsgButtons::OK, MsgIcon::None, "Memo 2 Help");
}

void frmMemo2::run(RunState& st) {
    auto& r = Records(st);
    frmMemo2 w(st, r.CurrentStudent.Number, FirstNameFirst(Trim(r.CurrentStudent.Name)));
    w.load();
    st.ui().runModal(w);
    st.Windows.reEnable("frmSRD");
}

// ---------------------------------------------------------------- frmCode

frmCode::frmCode(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmCode");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(4200), Px(4775));
    lstCodes = new QListWidget(this);
    lstCodes->setObjectName("lstCodes");
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    lstCodes->setFont(fixed);
    lstCodes->setGeometry(6, 6, width() - 12, height() - 110);
    lblHint = new QLabel("Select the codes you wish to define, then Double Click or use the &Define Button.", this);
    lblHint->setObjectName("lblHint");
    lblHint->setWordWrap(true);
    ShowAccessKeys(*lblHint);
    lblHint->setToolTip(" See Appendix G ");
    lblHint->setGeometry(6, height() - 100, width() - 12, 36);
    cmdDefine = new QPushButton("&Define", this);
    cmdDefine->setObjectName("cmdDefine");
    cmdPrint = new QPushButton("Print", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setToolTip(" Print The Codes ");
    cmdEsc = new QPushButton("Esc", this);
    cmdEsc->setObjectName("cmdEsc");
    cmdEsc->setToolTip("Close Window");
    int x = 6;
    for (QPushButton* b : {cmdDefine, cmdPrint, cmdEsc}) {
        b->setGeometry(x, height() - 56, 80, 28);
        b->setAutoDefault(false);
        x += 86;
    }
    connect(cmdDefine, &QPushButton::clicked, this, &frmCode::DefineCode);
    connect(lstCodes, &QListWidget::itemDoubleClicked, this, [this] { DefineCode(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmCode::Print);
    connect(cmdEsc, &QPushButton::clicked, this, &QDialog::reject);
    EnterPressesFocusedButton(*this, cmdEsc);
}

void frmCode::fill() {
    const int row = lstCodes->currentRow();
    lstCodes->clear();
    for (const auto& l : table_) lstCodes->addItem(qs(l));
    if (row >= 0) lstCodes->setCurrentRow(row);
}

void frmCode::load() {
    setWindowTitle(qs("Student Codes for " + st_.ActiveYear + st_.LocationSuffix));
    table_ = ReadCodeTable(st_);
    fill();
    PlaceCentred(*this, 890);
}

void frmCode::DefineCode() {
    const int k = lstCodes->currentRow();
    if (k <= 0) {
        st_.ui().beep();
        return;
    }
    auto answer = st_.ui().inputBox("Enter your Code Definition below.  You are limited to 20 Characters.", "Define A Code");
    if (!answer) return;   // Cancel keeps the old definition
    quill::DefineCode(table_, k, answer);
    if (!WriteCodeTable(st_, table_))
        st_.ui().message("The code table " + CodesPath(st_).string() + " could not be written.", MsgButtons::OK,
                         MsgIcon::Error, "Define A Code");
    fill();
}

void frmCode::Print() {
    PrintCodeTable(st_, table_);
}

void frmCode::run(RunState& st) {
    frmCode w(st);
    w.load();
    st.ui().runModal(w);
}

}  // namespace quill
