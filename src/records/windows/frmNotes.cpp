/*
 * Runs two modal dialogs: one lists, adds and removes the dated notes of one student, the other
 * shows the student code table and lets its entries be redefined and printed. Each is built from a
 * control table in its constructor, filled by load() and shown by a static run(), so load() has to
 * come before the dialog is shown. The notes dialog keeps no list of notes besides the rows on
 * screen, and adding or removing goes to the notes file at once. The code dialog holds its table
 * in memory, changes it there and writes the whole table after each definition.
 */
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
#include "core/windows/ControlTable.h"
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
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button and the dialog is left by Exit or the Esc key.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(9015), Px(3225));

    using K = ControlKind;
    // The names in the second column are the keys that c.get() looks up below, so a control
    // renamed here must be renamed there too. The last number of a text box row limits its text: 3
    // characters for the initials, 62 for the note, the figure the help text gives.
    static const ControlRow rows[] = {
        {K::Button, "cmdAdd", 90, 60, 1050, 360, "&Add", "", 1},
        {K::Button, "cmdDelete", 1200, 60, 1050, 360, "&Delete", "", 2},
        {K::Button, "cmdHelp", 2310, 60, 1050, 360, "&Help", "", 3},
        {K::Button, "cmdExit", 3420, 60, 1050, 360, "E&xit", "", 4},
        {K::Tree, "ListView1", 90, 480, 8835, 1725, "", "", 5},
        {K::Label, "lblInitials", 90, 2295, 900, 270, "Initials"},
        {K::Label, "lblNote", 1080, 2295, 3000, 270, "Memo 2 . . ."},
        {K::TextBox, "txtMemo2(0)", 90, 2595, 900, 360, "", "", 6, 3},
        {K::TextBox, "txtMemo2(1)", 1080, 2595, 6615, 360, "", "", 7, 62},
        {K::Button, "cmdSave", 7785, 2565, 1140, 420, "&Save", "", 8},
    };
    const BuiltControls c = BuildControls(*this, rows);
    cmdAdd = c.get<QPushButton>("cmdAdd");
    cmdDelete = c.get<QPushButton>("cmdDelete");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdExit = c.get<QPushButton>("cmdExit");
    cmdSave = c.get<QPushButton>("cmdSave");
    // Buttons in a QDialog are auto-default, so Enter could press one of them while another
    // control has the focus; these four opt out.
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdHelp, cmdExit}) b->setAutoDefault(false);

    ListView1 = c.get<QTreeWidget>("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels({"", "Date", "Intitals", "Note . . ."});
    ListView1->setColumnWidth(0, Px(529));
    ListView1->setColumnWidth(1, Px(2205));
    ListView1->setColumnWidth(2, Px(1023));
    ListView1->setColumnWidth(3, Px(11994));

    lblInitials = c.get<QLabel>("lblInitials");
    lblNote = c.get<QLabel>("lblNote");
    // The pointer has to be stored before colour() is called, because colour() reaches the box
    // through txtMemo2[i].
    for (int i = 0; i < 2; ++i) {
        auto* t = c.get<QLineEdit>(QString("txtMemo2(%1)").arg(i));
        t->installEventFilter(this);
        txtMemo2[static_cast<std::size_t>(i)] = t;
        colour(i, false);
    }
    // The entry line stays out of sight until Add() asks for a note.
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

// Focus events only recolour the box and still go on to the base class, so the box handles them as
// usual. An event that EnterMovesOn() takes is swallowed by returning true.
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

// Numbers the row from rows_, which is raised first so that the list starts at 1. The date is cut
// to its first ten characters, the length of mm/dd/yyyy, and a shorter one is kept whole. Delete()
// reads its date and note back from these cells, so what is shown here is what the removal gets.
void frmMemo2::addRow(const DatedNote& n) {
    ++rows_;
    auto* item = new QTreeWidgetItem(ListView1, {QString::number(rows_), qs(n.date.substr(0, 10)), qs(n.initials), qs(n.note)});
    // An item shows a check box only once it has a check state; Delete() depends on that box.
    item->setCheckState(0, Qt::Unchecked);
}

// The list and the counter are reset together, otherwise a second load would go on numbering from
// the old total.
void frmMemo2::load() {
    ListView1->clear();
    rows_ = 0;
    for (const auto& n : ReadDatedNotes(st_, number_)) addRow(n);
    PlaceCentred(*this, 370);
}

void frmMemo2::Add() {
    // Save() hides the boxes without emptying them, so the last note would show up again here if
    // they were not cleared.
    for (QLineEdit* t : txtMemo2) t->clear();
    showEntries(true);
    txtMemo2[0]->setFocus();
}

// Checks, then writes, then lists. Both failures return with the entry line still visible, so the
// typed text can be corrected or saved again. The new row is made from the note that
// AddDatedNote() returns, not from the boxes.
void frmMemo2::Save() {
    // Trimmed before the check, so an entry of blanks alone is judged as an empty one.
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

// Needs exactly one checked row and a Yes to two questions before anything is removed. Any other
// outcome leaves the notes file as it was.
void frmMemo2::Delete() {
    showEntries(false);
    // checked ends up as the last checked row, but it is used only when count is 1, so it is then
    // the single one and not null. With rows 2 and 5 checked, count is 2 and the message appears.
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
    // The row number serves only the messages. The removal itself goes by the date and the note
    // text.
    const std::string n = cp(checked->text(0));
    const std::string date = cp(checked->text(1));
    const std::string note = cp(checked->text(3));
    // The second question is asked only after a Yes to the first; a No to either one beeps and
    // stops.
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
    // Closing the dialog spares renumbering the rows that are left: the next run() reads the file
    // again and counts from 1.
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

// Takes number and name from CurrentStudent, so the caller must have brought that record up to
// date first, as frmSRD::DatedNotes() does.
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
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::List, "lstCodes", 90, 90, 4020, 3120, "", "", 1},
        {K::Label, "lblHint", 90, 3270, 4020, 540, "Select the codes you wish to define, then Double Click or use the &Define Button.",
         " See Appendix G "},
        {K::Button, "cmdDefine", 90, 3930, 1200, 420, "&Define", "", 2},
        {K::Button, "cmdPrint", 1380, 3930, 1200, 420, "Print", " Print The Codes ", 3},
        {K::Button, "cmdEsc", 2670, 3930, 1200, 420, "Esc", "Close Window", 4},
    };
    const BuiltControls c = BuildControls(*this, rows);
    lstCodes = c.get<QListWidget>("lstCodes");
    // The style hint makes Qt fall back on another typewriter font where Courier New is not
    // installed.
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    lstCodes->setFont(fixed);
    lblHint = c.get<QLabel>("lblHint");
    lblHint->setWordWrap(true);
    ShowAccessKeys(*lblHint);
    cmdDefine = c.get<QPushButton>("cmdDefine");
    cmdPrint = c.get<QPushButton>("cmdPrint");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    for (QPushButton* b : {cmdDefine, cmdPrint, cmdEsc}) b->setAutoDefault(false);
    connect(cmdDefine, &QPushButton::clicked, this, &frmCode::DefineCode);
    // The clicked item is not passed on, because DefineCode() works from the current row.
    connect(lstCodes, &QListWidget::itemDoubleClicked, this, [this] { DefineCode(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmCode::Print);
    connect(cmdEsc, &QPushButton::clicked, this, &QDialog::reject);
    EnterPressesFocusedButton(*this, cmdEsc);
}

// clear() loses the current row, so it is noted first and set again afterwards. With no row chosen
// it is -1 and nothing is selected.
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

// The list is filled in table order, so the row number is also the table index: row 5 defines
// entry 5. Row 0 cannot be defined and is answered with a beep, as is having no row chosen (-1).
void frmCode::DefineCode() {
    const int k = lstCodes->currentRow();
    if (k <= 0) {
        st_.ui().beep();
        return;
    }
    auto answer = st_.ui().inputBox("Enter your Code Definition below.  You are limited to 20 Characters.", "Define A Code");
    if (!answer) return;   // Cancel keeps the old definition
    // The qualifier is needed: inside the class the plain name would find this member instead of
    // the function that changes the table.
    quill::DefineCode(table_, k, answer);
    // After a failed write table_ keeps the change, so the next definition writes it along with
    // its own.
    if (!WriteCodeTable(st_, table_))
        st_.ui().message("The code table " + CodesPath(st_).string() + " could not be written.", MsgButtons::OK,
                         MsgIcon::Error, "Define A Code");
    fill();
}

// Prints the table held in memory, without reading the file again.
void frmCode::Print() {
    PrintCodeTable(st_, table_);
}

void frmCode::run(RunState& st) {
    frmCode w(st);
    w.load();
    st.ui().runModal(w);
}

}  // namespace quill
