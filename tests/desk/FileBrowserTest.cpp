// The file browser: the year's folder tree, what may be shown and deleted at each access level,
// and that every action lands on the exact file listed.
#include <gtest/gtest.h>

#include <utime.h>

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "common/Text1252.h"
#include "desk/FileBrowser.h"
#include "desk/windows/frmBrowse.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using Outcome = FileBrowser::DeleteOutcome;

// The tree under test is a year folder "0000-00" holding STUDIO1, the active location in
// rs.LocationFolder, and STUDIO2. Each test starts at level 2 with card access, so it has to
// change just the right it is examining.
class BrowserTest : public test::ProgramFixture {
protected:
    // Base classes and members are built before this body runs, so the browser already exists when
    // the rights are set here. The tests depend on it looking at rs at each call, since many of
    // them change rs between calls.
    BrowserTest() {
        rs.AccessLevel = 2;
        rs.CardAccess = true;
        for (const char* f : {"E-Mails Sent", "Bulk E-Mail Sent", "Recital Documents", "EFT Transactions",
                              "CC Transactions", "Account Ledgers"})
            fs::create_directories(rs.LocationFolder / f);
        fs::create_directories(year() / "STUDIO2" / "E-Mails Sent");
    }
    fs::path year() const { return rs.DataRoot / "0000-00"; }
    // A folder node as the tree holds it.
    BrowserFolder node(const fs::path& folder) {
        // Each call scans the disk again, so folders added by a test are found. The parent in the
        // returned node is an index into that one scan and means nothing without it.
        for (const auto& n : browser.scanFolders())
            if (n.path == folder) return n;
        // An ASSERT can't be used in a function that returns a value, so the failure is recorded
        // and the test runs on with an empty node.
        ADD_FAILURE() << "no node for " << folder;
        return {};
    }
    BrowserFolder loc(const std::string& sub) { return node(rs.LocationFolder / sub); }
    // Handing the name back lets a caller write the file and build its full path in one
    // expression, as in folder / put(folder, "A.csv").
    std::string put(const fs::path& folder, const std::string& name, const std::string& bytes = "x\r\n") {
        // The path is made relative because the temporary folder's write takes names below its own
        // root.
        dir.write(fs::relative(folder / name, dir.path()).string(), bytes);
        return name;
    }

    FileBrowser browser{rs};
};

TEST_F(BrowserTest, TreeHoldsTheYearFolderAndEverySubFolder) {
    const auto nodes = browser.scanFolders();
    // The fixture makes ten folders: the year, STUDIO1 and its six, STUDIO2 and its one. The check
    // is a lower bound, and being an ASSERT it stops the test before the indexing below could run
    // past the end.
    ASSERT_GE(nodes.size(), 9u);
    EXPECT_EQ(nodes[0].text, year().string());
    EXPECT_EQ(nodes[0].key, ToUpper1252(year().string()));
    // The parent is the position of the parent node in the same vector, so -1 marks the root.
    EXPECT_EQ(nodes[0].parent, -1);
    EXPECT_EQ(nodes[1].text, "STUDIO1");
    EXPECT_EQ(nodes[1].parent, 0);
    // "Account Ledgers" was created last but comes first under STUDIO1, so sub-folders are in name
    // order. They follow their parent directly, which is why STUDIO2's sub-folder closes the list.
    EXPECT_EQ(nodes[2].text, "Account Ledgers");
    EXPECT_EQ(nodes[2].parent, 1);
    EXPECT_EQ(nodes[2].key, ToUpper1252((rs.LocationFolder / "Account Ledgers").string()));
    EXPECT_EQ(nodes.back().text, "E-Mails Sent");
    // The parent is signed because of the root's -1, so it is cast before it is used as an index.
    EXPECT_EQ(nodes[static_cast<std::size_t>(nodes.back().parent)].text, "STUDIO2");
}

TEST_F(BrowserTest, FileListShowsNamesAndDates) {
    // The later name is written first, so the expected order can't come from the order of
    // creation.
    put(rs.LocationFolder, "b.txt");
    const fs::path a = rs.LocationFolder / put(rs.LocationFolder, "A.csv");
    utimbuf t{};
    std::tm tm{};
    // The tm fields count the year from 1900 and the month from 0, so 125 and 2 stand for March
    // 2025.
    tm.tm_year = 2025 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 7;
    // Noon keeps the local date well away from midnight, and the -1 below leaves it to mktime to
    // work out whether daylight saving applies.
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    t.actime = t.modtime = std::mktime(&tm);
    ASSERT_EQ(::utime(a.c_str(), &t), 0);
    const auto files = browser.listFiles(node(rs.LocationFolder));
    // The location's six sub-folders are not counted, so the list holds files alone.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "A.csv");
    EXPECT_EQ(files[0].date, "2025-03-07");
    EXPECT_EQ(files[1].name, "b.txt");
}

TEST_F(BrowserTest, WhoMayDeleteWhereOnClick) {
    struct Case {
        const char* folder;
        bool card;
        // True and false are answers given without a box. No value means the click was refused
        // with a message about card access.
        std::optional<bool> may;
    };
    const Case cases[] = {
        {"E-Mails Sent", false, true},        {"Bulk E-Mail Sent", false, true},
        {"Recital Documents", false, true},   {"Account Ledgers", true, false},
        {"EFT Transactions", true, true},     {"CC Transactions", true, true},
        {"EFT Transactions", false, std::nullopt}, {"CC Transactions", false, std::nullopt},
    };
    for (const auto& c : cases) {
        tp.ui.clear();
        rs.CardAccess = c.card;
        // An answer is queued just for the rows that expect the box. The allUsed check then fails
        // if the box never came up.
        if (!c.may) tp.ui.answer(AnsOK, "Credit Card / EFT Access");
        // The file "f.txt" is never created, so the answer here depends on the folder, the rights
        // and the name, not on the file being there.
        EXPECT_EQ(browser.mayDelete(loc(c.folder), "f.txt"), c.may) << c.folder << " card " << c.card;
        EXPECT_TRUE(tp.ui.allUsed()) << c.folder;
    }
    // The location's own folder and the year folder hold data files, and deletion there is turned
    // down without a message.
    EXPECT_EQ(browser.mayDelete(node(rs.LocationFolder), "STUDENTS.DAT"), false);
    EXPECT_EQ(browser.mayDelete(node(year()), "x.txt"), false);
}

TEST_F(BrowserTest, DeletionAtEachLevelAndFolder) {
    struct Case {
        int level;
        bool card;
        const char* folder;
        const char* file;
        int answer;             // the confirmation's answer; 0 = no confirmation
        const char* title;      // of the box that ends the deletion
        Outcome outcome;
    };
    // Neighbouring rows differ in one point to show what decides. A .tmp file may go from "E-Mails
    // Sent" but not from "EFT Transactions", in either letter case, and names beginning with
    // "aaqsw" in any case are refused even in the mail folders. Level 1 is refused where level 2
    // is asked to confirm.
    const Case cases[] = {
        {1, true, "E-Mails Sent", "mail.txt", 0, "Function Not Available", Outcome::Refused},
        {2, false, "E-Mails Sent", "mail.txt", AnsYes, "Deleted", Outcome::Deleted},
        {2, false, "E-Mails Sent", "draft.tmp", AnsYes, "Deleted", Outcome::Deleted},
        {2, false, "Recital Documents", "cast.txt", AnsNo, "Delete An E-Mail File?", Outcome::Declined},
        {2, false, "EFT Transactions", "eft.csv", 0, "Credit Card / EFT Access", Outcome::Refused},
        {2, false, "CC Transactions", "cc.txt", 0, "Credit Card / EFT Access", Outcome::Refused},
        {2, true, "EFT Transactions", "eft.csv", AnsYes, "Deleted", Outcome::Deleted},
        {2, true, "EFT Transactions", "batch.tmp", 0, "Delete File Message", Outcome::Refused},
        {2, true, "EFT Transactions", "BATCH.TMP", 0, "Delete File Message", Outcome::Refused},
        {2, true, "CC Transactions", "cc.txt", AnsYes, "Deleted", Outcome::Deleted},
        {2, true, "Bulk E-Mail Sent", "AAqswVerify.txt", 0, "Delete File Message", Outcome::Refused},
        {2, true, "E-Mails Sent", "aaQSW2.txt", 0, "Delete File Message", Outcome::Refused},
        {2, true, "Account Ledgers", "ST12.DAT", 0, nullptr, Outcome::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.file + " level " + std::to_string(c.level));
        tp.ui.clear();
        rs.AccessLevel = c.level;
        rs.CardAccess = c.card;
        // This writes the file and also keeps its full path, so the disk can be checked after the
        // call.
        const fs::path file = rs.LocationFolder / c.folder / put(rs.LocationFolder / c.folder, c.file);
        if (c.answer) tp.ui.answer(c.answer);
        // In the declined row the confirmation is itself the last box and has its answer already.
        // A second answer would stay unused and fail the allUsed check.
        if (c.title && std::string(c.title) != "Delete An E-Mail File?") tp.ui.answer(AnsOK, c.title);
        EXPECT_EQ(browser.deleteFile(loc(c.folder), c.file), c.outcome);
        // Refusing and declining must both leave the file in place, so existence is tied to the
        // one outcome that removes it.
        EXPECT_EQ(fs::exists(file), c.outcome != Outcome::Deleted);
        const auto boxes = tp.ui.messages();
        if (c.title) {
            // This has to be an ASSERT, because back() on an empty list is undefined.
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back().title, c.title);
        } else {
            // A null title stands for a refusal with no box at all, as for "Account Ledgers".
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_TRUE(tp.ui.allUsed());
        // Rows that delete nothing leave their file behind, and it is cleared here. Removing a
        // file that is already gone is not an error.
        fs::remove(file);
    }
}

TEST_F(BrowserTest, ConfirmationAndResultTexts) {
    put(rs.LocationFolder / "EFT Transactions", "ACH0912.csv");
    // Two answers are queued because a successful deletion shows two boxes, first the confirmation
    // and then the result.
    tp.ui.answer(AnsYes).answer(AnsOK);
    EXPECT_EQ(browser.deleteFile(loc("EFT Transactions"), "ACH0912.csv"), Outcome::Deleted);
    const auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 2u);
    // The title and the warning depend on the folder. "Recital Documents" in the table above asks
    // about an e-mail file instead.
    EXPECT_EQ(boxes[0].title, "Delete An EFT Transaction File?");
    EXPECT_EQ(boxes[0].text,
              "Are you ABSOLUTELY CERTAIN (100%) that you want Quillastep\r\nto delete the ACH0912.csv file?\r\n\r\n"
              "This is a very important file that contains EFT Transactions!\r\n\r\nShould Quillastep delete it?");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Error);
    // The second button of a Yes/No box is No, so pressing Enter without reading does not delete
    // the file.
    EXPECT_EQ(boxes[0].defaultButton, 2);
    EXPECT_EQ(boxes[1].text,
              "The file has been deleted.\r\n\r\nClick the EFT Transactions folder on the left to re-display the contents.");
}

TEST_F(BrowserTest, LevelAndCardAccessAreCheckedAgainWhenDeleting) {
    put(rs.LocationFolder / "CC Transactions", "cc.txt");
    // A yes at the click is not a lasting permission. The same file is refused twice below, once
    // for each right that is taken away.
    EXPECT_EQ(browser.mayDelete(loc("CC Transactions"), "cc.txt"), true);
    rs.CardAccess = false;   // changed since the click
    tp.ui.answer(AnsOK, "Credit Card / EFT Access");
    EXPECT_EQ(browser.deleteFile(loc("CC Transactions"), "cc.txt"), Outcome::Refused);
    // Card access is given back before the level is lowered, so the second refusal can come from
    // the level alone.
    rs.CardAccess = true;
    rs.AccessLevel = 1;
    tp.ui.answer(AnsOK, "Function Not Available");
    EXPECT_EQ(browser.deleteFile(loc("CC Transactions"), "cc.txt"), Outcome::Refused);
    EXPECT_TRUE(exists("0000-00/STUDIO1/CC Transactions/cc.txt"));
}

TEST_F(BrowserTest, DeletionActsOnTheExactFileListed) {
    // the same name in the active location's folder and in another location's
    put(rs.LocationFolder / "E-Mails Sent", "note.txt");
    put(year() / "STUDIO2" / "E-Mails Sent", "note.txt");
    tp.ui.answer(AnsYes).answer(AnsOK, "Deleted");
    // The folder comes from the node passed in, not from the active location, so STUDIO2's copy
    // goes and STUDIO1's stays.
    EXPECT_EQ(browser.deleteFile(node(year() / "STUDIO2" / "E-Mails Sent"), "note.txt"), Outcome::Deleted);
    EXPECT_FALSE(exists("0000-00/STUDIO2/E-Mails Sent/note.txt"));
    EXPECT_TRUE(exists("0000-00/STUDIO1/E-Mails Sent/note.txt"));

    // a read-only file is deleted too
    const fs::path ro = rs.LocationFolder / "Bulk E-Mail Sent" / put(rs.LocationFolder / "Bulk E-Mail Sent", "ro.txt");
    ASSERT_TRUE(tp.files.setReadOnly(ro, true));
    tp.ui.answer(AnsYes).answer(AnsOK, "Deleted");
    EXPECT_EQ(browser.deleteFile(loc("Bulk E-Mail Sent"), "ro.txt"), Outcome::Deleted);
    EXPECT_FALSE(fs::exists(ro));

    // nothing outside the year folder: a link out of it, a name that climbs out
    const fs::path outside = dir.write("outside.txt", "keep");
    fs::create_symlink(outside, rs.LocationFolder / "E-Mails Sent" / "link.txt");
    // The single entry is STUDIO1's own "note.txt", which survived the deletion above.
    EXPECT_TRUE(browser.listFiles(loc("E-Mails Sent")).size() == 1u);   // the link is not listed
    // From "E-Mails Sent" the second name climbs through STUDIO1 and the year folder to reach
    // "outside.txt" beside the year folder.
    for (const char* name : {"link.txt", "../../../outside.txt"}) {
        tp.ui.clear();
        // Yes is queued first, so it is not a declined confirmation that keeps the file. The
        // outcome is Failed rather than Refused, which the window can tell apart.
        tp.ui.answer(AnsYes).answer(AnsOK, "File Processing problem");
        EXPECT_EQ(browser.deleteFile(loc("E-Mails Sent"), name), Outcome::Failed) << name;
        EXPECT_EQ(tp.ui.messages().back().text,
                  "Quillastep can not process that file.  Click Help for information about opening and deleting files..");
    }
    // The link's target must keep its contents, not merely exist.
    EXPECT_EQ(file("outside.txt"), "keep");
}

TEST_F(BrowserTest, WhatMayBeDisplayed) {
    // The three lines end in a bare line feed, in CR LF and in nothing. The display gives each of
    // them CR LF, the last one included.
    put(rs.LocationFolder, "List.TXT", "line one\nline two\r\nlast");
    auto text = browser.display(node(rs.LocationFolder), "List.TXT");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "line one\r\nline two\r\nlast\r\n");

    // Like "List.TXT" above, the mixed-case ending shows that letter case does not matter.
    put(rs.LocationFolder, "imap.Log", "ok\r\n");
    EXPECT_EQ(browser.display(node(rs.LocationFolder), "imap.Log"), "ok\r\n");
    put(rs.LocationFolder / "E-Mails Sent", "sent.csv", "a,b\r\n");
    EXPECT_EQ(browser.display(loc("E-Mails Sent"), "sent.csv"), "a,b\r\n");
    // another location's sub-folder: its own file, never the active location's of that name
    put(year() / "STUDIO2" / "E-Mails Sent", "sent.csv", "two\r\n");
    EXPECT_EQ(browser.display(node(year() / "STUDIO2" / "E-Mails Sent"), "sent.csv"), "two\r\n");
    EXPECT_TRUE(tp.ui.messages().empty());

    // a word-processor document is listed but not shown
    put(rs.LocationFolder, "Letter.doc");
    tp.ui.answer(AnsOK);
    EXPECT_FALSE(browser.display(node(rs.LocationFolder), "Letter.doc"));
    // The wording is searched for inside the message, so text around it is not checked.
    EXPECT_NE(tp.ui.messages().back().text.find("You can open and display only Text Files, .CSV Files\r\n.LOG files.\r\n"
                                                "The file you selected is not a .TXT or .CSV file."),
              std::string::npos);

    // another location's folder itself
    put(year() / "STUDIO2", "x.txt");
    tp.ui.answer(AnsOK);
    EXPECT_FALSE(browser.display(node(year() / "STUDIO2"), "x.txt"));
    EXPECT_NE(tp.ui.messages().back().text.find("You can open and display only STUDIO1 Files.\r\nYou selected a STUDIO2 file."),
              std::string::npos);

    // card-payment files need card access
    rs.CardAccess = false;
    put(rs.LocationFolder / "EFT Transactions", "eft.txt");
    tp.ui.answer(AnsOK, "Credit Card / EFT Access");
    EXPECT_FALSE(browser.display(loc("EFT Transactions"), "eft.txt"));
    rs.CardAccess = true;
    // The same file opens once access is back, so nothing but the missing access refused it
    // before.
    EXPECT_TRUE(browser.display(loc("EFT Transactions"), "eft.txt"));
}

TEST_F(BrowserTest, WindowListsShowsAndDeletes) {
    // Qt needs its application object before any widget is made, so this comes ahead of the
    // opener.
    test::ensureQtApp();
    put(rs.LocationFolder / "E-Mails Sent", "b.txt", "hello\r\n");
    put(rs.LocationFolder / "E-Mails Sent", "a.txt");
    QWidget opener;
    OpenFileBrowser(rs, &opener);
    EXPECT_FALSE(opener.isEnabled());
    frmBrowse* w = nullptr;
    // The test finds the window by its object name among the visible top-level widgets. A failed
    // search leaves w null, which the ASSERT below catches.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmBrowse" && top->isVisible()) w = qobject_cast<frmBrowse*>(top);
    ASSERT_NE(w, nullptr);
    test::WindowDriver drv(*w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Browse Quillastep Files in the Year 0000-00");
    EXPECT_FALSE(drv.isEnabled("cmdDeleteFile"));

    // the folder, then a file: deletion allowed there
    QTreeWidgetItem* mails = w->TreeView1->findItems("E-Mails Sent", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(mails, nullptr);
    // Emitting the signal runs the window's handler without needing a mouse position.
    emit w->TreeView1->itemClicked(mails, 0);
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w->ListView1->topLevelItem(0)->text(0).toStdString(), "a.txt");
    // A click on the date heading may reorder the rows, so "b.txt" is looked up by name afterwards
    // and not by position.
    emit w->ListView1->header()->sectionClicked(1);
    emit w->ListView1->itemClicked(w->ListView1->topLevelItem(1), 0);
    EXPECT_TRUE(drv.isEnabled("cmdDeleteFile"));

    // shown in the text box
    QTreeWidgetItem* b = w->ListView1->findItems("b.txt", Qt::MatchExactly).value(0);
    emit w->ListView1->itemDoubleClicked(b, 0);
    EXPECT_TRUE(w->Text1->isVisible());
    // QPlainTextEdit gives its text back with plain line feeds, so the CR LF of the file is not
    // seen here.
    EXPECT_EQ(w->Text1->toPlainText().toStdString(), "hello\n");
    // Showing a file turns deletion off, so the row has to be clicked again below before the
    // delete button works.
    EXPECT_FALSE(drv.isEnabled("cmdDeleteFile"));
    drv.click("cmdCloseTextBox");
    EXPECT_FALSE(w->Text1->isVisible());
    EXPECT_FALSE(drv.isEnabled("cmdCloseTextBox"));

    // deleted: the list is emptied until the folder is clicked again
    emit w->ListView1->itemClicked(b, 0);
    tp.ui.answer(AnsYes).answer(AnsOK, "Deleted");
    drv.click("cmdDeleteFile");
    EXPECT_FALSE(exists("0000-00/STUDIO1/E-Mails Sent/b.txt"));
    // Emptying the list also destroys its items, so b must not be used after this point.
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(drv.isEnabled("cmdDeleteFile"));

    drv.click("cmdEscape");
    EXPECT_TRUE(opener.isEnabled());
}

}  // namespace
}  // namespace quill
