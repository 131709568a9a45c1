// The dated-notes and code table windows, and the Student Record Display's find, transfer and code commands.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "common/RecordFile.h"
#include "core/RunState.h"
#include "books/StudentRecord.h"
#include "records/AccountNotes.h"
#include "records/windows/frmNotes.h"
#include "records/windows/frmSRD.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill::test {
namespace {

// Qt needs its application object before any widget is built, so this runs ahead of every window.
// The year set here is the one the code window puts into its title.
struct NotesWindows : ProgramFixture {
    NotesWindows() {
        ensureQtApp();
        rs.ActiveYear = "2026-27";
    }
};

TEST_F(NotesWindows, NotesAreAddedCheckedAndRemoved) {
    frmMemo2 win(rs, 7, "Ann Lane");
    win.load();
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Memo2 - Ann Lane");
    // Asks about the button relative to its window, so the result does not depend on the window
    // itself being on the screen. Save appears once Add has been clicked.
    EXPECT_FALSE(win.cmdSave->isVisibleTo(&win));
    w.click("cmdAdd");
    EXPECT_TRUE(win.cmdSave->isVisibleTo(&win));
    // A note without initials is refused, but the form keeps what was typed: below only the
    // initials are filled in before the second Save, and "Paid late" still reaches the file.
    w.setText("txtMemo2(0)", "");
    w.setText("txtMemo2(1)", "Paid late");
    tp.ui.answer(AnsOK, "Entry Problem");
    w.click("cmdSave");
    EXPECT_EQ(tp.ui.messages().back().text, "You must have an entry in the Initials Text Box.");
    w.setText("txtMemo2(0)", "JB");
    w.click("cmdSave");
    w.click("cmdAdd");
    w.setText("txtMemo2(0)", "KC");
    w.setText("txtMemo2(1)", "Costume ordered");
    w.click("cmdSave");
    ASSERT_EQ(win.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(win.ListView1->topLevelItem(1)->text(0).toStdString(), "2");
    // The test never enters a date; the window supplies it when the note is added.
    EXPECT_EQ(win.ListView1->topLevelItem(1)->text(1).toStdString(), "2026/09/14");
    // Each note is one line with the account number, date, initials and text, all in quotes, and
    // the lines stand in the order they were added.
    EXPECT_EQ(file("0000-00/STUDIO1/Memo2.txt"),
              "\"7\",\"2026/09/14\",\"JB\",\"Paid late\"\r\n\"7\",\"2026/09/14\",\"KC\",\"Costume ordered\"\r\n");

    // Two rows checked: refused, nothing removed.
    win.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    win.ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
    tp.ui.answer(AnsOK, "Problem");
    w.click("cmdDelete");
    EXPECT_EQ(tp.ui.messages().back().text,
              "You must place a check mark in the ONE ITEM you wish to remove from the list.\r\n\r\nQuillastep will then "
              "delete that Item.");
    // Leaves row 2 as the one checked item. Removal then takes two confirmations, the second of
    // which shows the date and text of the note about to go.
    win.ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    tp.ui.answer(AnsYes, "Remove an Item").answer(AnsYes, "ABOUT TO DELETE . . .for ").answer(AnsOK, "Done . . .");
    w.click("cmdDelete");
    // The log was not cleared after the earlier refusals, so the three boxes of this removal are
    // counted from the end.
    auto m = tp.ui.messages();
    EXPECT_EQ(m[m.size() - 3].text, "You want to remove Item 2 from the List?");
    EXPECT_EQ(m[m.size() - 2].text, "Item Date: 2026/09/14\r\nItem Note: Costume ordered.");
    EXPECT_EQ(m.back().text, "Item #2 has been removed from the list.");
    EXPECT_EQ(file("0000-00/STUDIO1/Memo2.txt"), "\"7\",\"2026/09/14\",\"JB\",\"Paid late\"\r\n");
}

TEST_F(NotesWindows, DefiningACodeAndCancellingKeepsTheDefinition) {
    frmCode win(rs);
    win.load();
    EXPECT_EQ(win.windowTitle().toStdString(), "Student Codes for 2026-27");
    ASSERT_EQ(win.lstCodes->count(), 55);
    // Row 0 cannot be redefined. It answers with a beep, and no entry is queued because no prompt
    // may come.
    win.lstCodes->setCurrentRow(0);
    win.DefineCode();
    EXPECT_EQ(tp.ui.beeps(), 1);
    win.lstCodes->setCurrentRow(53);
    tp.ui.type(std::string("Zumba"), "Define A Code");
    win.DefineCode();
    // The second prompt is cancelled, and the definition from the first must survive both in the
    // list and in the stored table.
    tp.ui.type(std::nullopt, "Define A Code");
    win.DefineCode();
    // The code letter and a blank are followed by the definition, padded to the 20 characters the
    // prompt allows.
    EXPECT_EQ(win.lstCodes->item(53)->text().toStdString(), "Z Zumba               ");
    EXPECT_EQ(ReadCodeTable(rs)[53], "Z Zumba               ");
    EXPECT_EQ(tp.ui.log()[1].text, "Enter your Code Definition below.  You are limited to 20 Characters.");
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

// Loading the display writes the default table when the location has none: 55 entries of 26 bytes,
// 1430 in all. Student 7 carries the code & so that the definition command has something to
// explain.
TEST_F(NotesWindows, TheStudentDisplayGivesANewLocationTheDefaultCodeTable) {
    writeStudents({MakeStudent(7, {"Lane, Ann", "&"})});
    EXPECT_FALSE(exists("0000-00/STUDIO1/CODES.DAT"));
    frmSRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    EXPECT_EQ(file("0000-00/STUDIO1/CODES.DAT").size(), 55u * 26u);
    CodeTable t = ReadCodeTable(rs);
    // Entry 1 belongs to the code &. It is changed and saved after the form was loaded, so the
    // commands below must show the new definition and not the default one.
    DefineCode(t, 1, std::string("Ballet"));
    WriteCodeTable(rs, t);
    WindowDriver w(win);
    tp.ui.answer(AnsOK, "Student's Code Definitions");
    w.trigger("mnuCodeDefinition");
    EXPECT_EQ(tp.ui.messages().back().text, "Ballet");
    // The command works as a switch. The first time it lists the codes that have a definition, two
    // of the 55 here; the second time it empties the list.
    w.trigger("mnuCodeList");
    EXPECT_EQ(w.items("lst3"), (std::vector<std::string>{"% ALL STUDENTS        ", "& Ballet              "}));
    w.trigger("mnuCodeList");
    EXPECT_TRUE(w.items("lst3").empty());
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

TEST_F(NotesWindows, TheStudentDisplayFindsByNumberAndShowsATransferredStudent) {
    writeStudents({MakeStudent(7, {"Lane, Ann"}), MakeStudent(8, {"Bright, Sam"})});
    // The other year has to be in the year list and have its folder and student file before a
    // transfer can reach it.
    rs.YearList[1] = "2025-26";
    std::filesystem::create_directories(dir.path() / "2025-26/STUDIO1");
    ASSERT_TRUE(RecordFile::rebuild(dir.path() / "2025-26/STUDIO1/STUDENTS.DAT", StudentRecord::Length,
                                    {MakeStudent(30, {"Old, Mia"}).encode()}));
    frmSRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    WindowDriver w(win);
    tp.ui.type(std::string("7"), "Find/Display Another Student - Current Year/Location");
    w.click("cmdMenu(1)");
    EXPECT_EQ(w.text("cboName"), "Lane, Ann");
    EXPECT_EQ(w.text("lblStudNum"), " Student No. 00007");

    // The answers are taken in the order asked: student number, year, location. Two Yes answers
    // confirm the lookup and the transfer, and OK closes the report.
    tp.ui.type(std::string("30")).type(std::string("2025-26")).type(std::string("1"));
    tp.ui.answer(AnsYes).answer(AnsYes).answer(AnsOK, "Transfer A Student");
    w.trigger("mnuTransfer");
    // The display moves to the transferred student at once, and the name list includes the
    // newcomer in alphabetical order.
    EXPECT_EQ(w.text("cboName"), "Old, Mia");
    EXPECT_EQ(w.text("lblStudNum"), " Student No. 00030");
    EXPECT_EQ(w.items("cboName"), (std::vector<std::string>{"Bright, Sam", "Lane, Ann", "Old, Mia"}));
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

TEST_F(NotesWindows, TheStudentMemoIsShownEditedAndSavedThroughItsWindows) {
    writeStudents({MakeStudent(7, {"Lane, Ann"})});
    frmSRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    WindowDriver w(win);
    std::string label;
    // The handlers run while the menu command is still busy, so they have to be registered before
    // it is triggered. Yes in the memo window leads on to the input window, which has its own
    // handler.
    tp.ui.onModal("frmMemo", [&](ModalWindow& m) {
        WindowDriver d(m);
        label = d.text("Label1");
        d.click("cmdYes");
    });
    tp.ui.onModal("frmInput", [&](ModalWindow& m) {
        WindowDriver d(m);
        d.setText("txt1", "Prefers Tuesday classes");
        d.click("cmdCommand(0)");
    });
    w.trigger("mnuMemo");
    EXPECT_EQ(label, "Ann Lane");
    // The memo file lies in the data root, not in the location folder, and holds one record of 300
    // bytes after the first save.
    const std::string bytes = file("sMemo.dat");
    ASSERT_EQ(bytes.size(), 300u);
    EXPECT_EQ(MemoRecord::decode(bytes).Number, 7);
    // The text has 23 characters; the 24th is the blank that pads the stored field.
    EXPECT_EQ(MemoRecord::decode(bytes).Memo.substr(0, 24), "Prefers Tuesday classes ");

    std::string shown;
    // Registered anew for the second visit. The memo must appear without its padding, and No must
    // leave the file exactly as it was.
    tp.ui.onModal("frmMemo", [&](ModalWindow& m) {
        WindowDriver d(m);
        shown = d.text("lblMemo");
        d.click("cmdNo");
    });
    w.trigger("mnuMemo");
    EXPECT_EQ(shown, "Prefers Tuesday classes");
    EXPECT_EQ(file("sMemo.dat"), bytes);
}

}  // namespace
}  // namespace quill::test
