// The window builder: a table of controls becomes the controls, placed at 15 twips to the
// pixel with their captions, tool tips, lengths and tab order; a row of boxes under a heading
// stands under the heading's words.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>

#include "core/windows/ControlTable.h"
#include "support/QtTestApp.h"

namespace quill::test {
namespace {

TEST(ControlTable, RowsBecomeControlsInTheirPlacesAndTabOrder) {
    ensureQtApp();
    QWidget window;
    window.resize(600, 400);
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "lblName", 150, 150, 1500, 300, "Name:"},
        {K::TextBox, "txtName", 1800, 150, 3000, 360, "", " Enter A Name ", 2, 30},
        {K::Frame, "fraKind", 150, 900, 3000, 1200, " Kind "},
        {K::CheckBox, "chkActive", 150, 300, 2000, 330, "&Active", "", 1, 0, "fraKind"},
        {K::Button, "cmdOk", 4500, 2400, 1200, 450, "O&k", "", 3},
        {K::Grid, "Grid1", 150, 3000, 3000, 900},
        {K::View, "ListView1", 3300, 3000, 3000, 900},
    };
    const BuiltControls c = BuildControls(window, rows);
    auto* name = c.get<QLineEdit>("txtName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->geometry(), QRect(120, 10, 200, 24));
    EXPECT_EQ(name->toolTip().toStdString(), " Enter A Name ");
    EXPECT_EQ(name->maxLength(), 30);
    EXPECT_EQ(c.get<QLabel>("lblName")->text().toStdString(), "Name:");
    auto* active = c.get<QCheckBox>("chkActive");
    EXPECT_EQ(active->parentWidget(), c["fraKind"]);
    EXPECT_EQ(active->geometry(), QRect(10, 20, 133, 22));
    EXPECT_EQ(active->property("twips").toRect(), QRect(150, 300, 2000, 330));
    // Numbered rows first, in number order: the check box, the name, then Ok.
    EXPECT_EQ(active->nextInFocusChain(), name);
    EXPECT_EQ(name->nextInFocusChain(), c["cmdOk"]);
    EXPECT_EQ(c["nothing"], nullptr);
    // A grid of cells, and a list view that shows the rows of a model the window gives it.
    EXPECT_NE(qobject_cast<QTableWidget*>(c["Grid1"]), nullptr);
    EXPECT_EQ(c["Grid1"]->geometry(), QRect(10, 200, 200, 60));
    EXPECT_NE(qobject_cast<QTreeView*>(c["ListView1"]), nullptr);
    EXPECT_EQ(qobject_cast<QTreeWidget*>(c["ListView1"]), nullptr);
    EXPECT_EQ(c["ListView1"]->geometry(), QRect(220, 200, 200, 60));
}

TEST(ControlTable, BoxesStandUnderTheWordsOfTheirHeading) {
    ensureQtApp();
    QWidget window;
    window.resize(600, 200);
    auto* heading = new QLabel("Memo                    Amount", &window);
    heading->setGeometry(12, 10, 300, 20);
    auto* memo = new QLineEdit(&window);
    memo->setGeometry(12, 32, 130, 24);
    auto* amount = new QLineEdit(&window);
    amount->setGeometry(150, 32, 100, 24);
    PlaceUnderHeading(*heading, {{"Memo", memo}, {"Amount", amount}});
    const QFontMetrics fm(heading->font());
    const int amountAt = 12 + fm.horizontalAdvance(QString("Memo                    "));
    EXPECT_EQ(memo->x(), 12);
    EXPECT_EQ(amount->x(), amountAt);
    EXPECT_EQ(memo->width(), std::min(130, amountAt - 12 - 4));   // clear of the next box
    EXPECT_EQ(amount->width(), 100);                              // the last, moved left, keeps its width
    EXPECT_EQ(amount->y(), 32);
}

}  // namespace
}  // namespace quill::test
