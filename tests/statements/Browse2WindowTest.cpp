// The file picker window: the location folder's tree, a folder's files, a double-click that
// takes a file, Esc that takes none.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "statements/BulkMail.h"
#include "statements/windows/frmBrowse2.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"

namespace quill {
namespace {

// Drives the picker without showing it: the tests emit the tree widgets' signals or click a
// button, then read the chosen path from BulkMailing(rs).PickedFile, where the window leaves it
// for its caller. The Qt application must exist before any widget is built, so the fixture's
// constructor sees to it.
struct Browse2 : test::ProgramFixture {
    Browse2() : ProgramFixture(test::FolderLayout{"", "2026-27/STUDIO1"}) { test::ensureQtApp(); }
};

TEST_F(Browse2, TheTreeShowsTheLocationAndADoubleClickTakesAFileTwoLevelsDown) {
    // Both files are written before the window exists, because the tree is examined straight after
    // construction.
    dir.write("2026-27/STUDIO1/Flyers/Spring/recital.html", "<p>Hi</p>");
    dir.write("2026-27/STUDIO1/Flyers/old.txt", "x");
    rs.HandOverNumber = 0;
    frmBrowse2 w(rs);
    ASSERT_EQ(1, w.TreeView1->topLevelItemCount());
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(rs.LocationFolder.string(), root->text(0).toStdString());
    QTreeWidgetItem* flyers = root->child(0);
    ASSERT_NE(nullptr, flyers);
    EXPECT_EQ("Flyers", flyers->text(0).toStdString());
    QTreeWidgetItem* spring = flyers->child(0);
    ASSERT_NE(nullptr, spring);
    EXPECT_TRUE(w.lblFiles->isHidden());
    emit w.TreeView1->itemClicked(spring, 0);
    EXPECT_FALSE(w.lblFiles->isHidden());
    // A count of one shows that only the clicked folder is listed: old.txt, one level up in
    // Flyers, stays out.
    ASSERT_EQ(1, w.ListView1->topLevelItemCount());
    EXPECT_EQ("recital.html", w.ListView1->topLevelItem(0)->text(0).toStdString());
    emit w.ListView1->itemDoubleClicked(w.ListView1->topLevelItem(0), 0);
    EXPECT_EQ((rs.LocationFolder / "Flyers" / "Spring" / "recital.html").string(), BulkMailing(rs).PickedFile);
    EXPECT_EQ(QDialog::Accepted, w.result());
}

TEST_F(Browse2, EscTakesNoFileAndBeeps) {
    frmBrowse2 w(rs);
    w.cmdEscape->click();
    EXPECT_EQ("", BulkMailing(rs).PickedFile);
    EXPECT_EQ(1, tp.ui.beeps());
}

}  // namespace
}  // namespace quill
