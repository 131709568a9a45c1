// The Statement Configuration window over the scripted machine: its tabs, the return address
// saved from its boxes, and its Esc giving the AR window back with the statement date.
#include <gtest/gtest.h>

#include "StatementFixture.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"
#include <QLabel>
#include <QTabBar>

#include "common/Text1252.h"
#include "statements/windows/frmConfiguration.h"

namespace quill::test {
namespace {

class ConfigurationWindow : public StatementFixture {
protected:
    ConfigurationWindow() { ensureQtApp(); }
};

TEST_F(ConfigurationWindow, TabsSaveTheReturnAddressAndEscGivesTheARWindowBack) {
    std::vector<std::string> events;
    // Both hooks write to one log, so the relative order of the label change and the re-enabling
    // can be checked.
    rs.Windows.add("frmAR", OpenWindowHooks{[&] { events.push_back("enabled"); },
                                            [&](const std::string& c, const std::string& t, bool) {
                                                events.push_back(c + "=" + t);
                                            }});
    frmConfiguration win(rs);
    WindowDriver w(win);
    EXPECT_TRUE(exists("Address7.dat"));   // made at load
    EXPECT_EQ(win.TabStrip1->tabText(1).toStdString(), "\"Please Return . . .\" line");
    EXPECT_EQ(w.text("lblStayInEffect"), "This setting will stay in effect until you Exit Quillastep or change it.");
    win.TabStrip1_Click(4);
    EXPECT_EQ(w.text("lblStayInEffect"), "This setting will be saved and will stay in effect until you change it.");
    w.setText("txtReturnAddress1", "Main Street Dance");
    w.setText("txtReturnAddress3", "555-0100");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    w.click("Command3");
    // The first 68 bytes cover two fields of 34: the name, then the second box, which stays blank.
    // The third box fills the last 34, 102 bytes in all.
    EXPECT_EQ(file("Address7.dat"), PadField("Main Street Dance", 68) + PadField("555-0100", 34));
    win.TabStrip1_Click(3);
    w.click("cmdYesPreviousDate");
    EXPECT_EQ(w.text("lblPreviousDate3"), "Current Setting is YES.");
    win.TabStrip1_Click(5);
    w.setText("txtStatementDate", "10/20/2026");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    w.click("cmdStatementDateOK");
    EXPECT_EQ(w.text("txtStatementDate"), "Oct 20 2026");
    w.click("cmdEsc");
    EXPECT_EQ(events, (std::vector<std::string>{"lblStatementDate=Statement Date: Oct 20 2026", "enabled"}));
    // The hooks refer to the local event log, so they must go before it is destroyed.
    rs.Windows.remove("frmAR");
}

}  // namespace
}  // namespace quill::test
