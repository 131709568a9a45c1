// The income-date picker: IncomeDate, the date labels of each caller, and re-enabling it.
#include <gtest/gtest.h>

#include <map>

#include <QCalendarWidget>

#include "core/RunState.h"
#include "core/windows/frmSelectDate.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::TestPlatform;
using test::WindowDriver;

// The "unset" default tells a label nobody wrote to from one cleared to "". Reading a missing key
// through labels[...] creates such an entry, so a check for "" passes only if the window really
// sent an empty caption.
struct Label {
    std::string caption = "unset";
    bool visible = false;
};

struct SelectDate : ::testing::Test {
    TestPlatform tp;
    RunState rs{tp.platform()};
    std::map<std::string, Label> labels;        // "frmSRD.lblIncDate" -> caption, visible
    std::vector<std::string> reEnabled;
    SelectDate() {
        test::ensureQtApp();
        tp.clock.setYmdHms(2026, 12, 16);
        rs.IncomeDate = "12/16/2026";
        for (const char* w : {"frmMainMenu", "frmSRD", "frmFRD", "frmAcctLedger", "frmIncomeCat"}) {
            // A copy captured by value, since the callbacks run long after this loop has ended.
            std::string name = w;
            rs.Windows.add(name, {[this, name] { reEnabled.push_back(name); },
                                  [this, name](const std::string& control, const std::string& caption, bool visible) {
                                      labels[name + "." + control] = {caption, visible};
                                  }});
        }
    }
    // Calls the click handler directly and then presses OK. The window lasts for one pick only, so
    // whatever the tests check afterwards lives in rs or in the recorded labels.
    void pickAndSave(int y, int m, int d) {
        frmSelectDate w(rs);
        w.dateClicked(QDate(y, m, d));
        WindowDriver(static_cast<QWidget&>(w)).click("OKButton");
    }
};

TEST_F(SelectDate, AnotherDateShowsOnEveryCallersLabels) {
    struct Case { const char* caller; const char* window; };
    for (const Case& c : {Case{"M", "frmMainMenu"}, Case{"S", "frmSRD"}, Case{"F", "frmFRD"},
                          Case{"L", "frmAcctLedger"}, Case{"I", "frmIncomeCat"}}) {
        // All five cases share one fixture, so records of the previous caller must go first.
        labels.clear();
        reEnabled.clear();
        rs.DateCaller = c.caller;
        pickAndSave(2026, 12, 5);
        EXPECT_EQ("Dec 05 2026", rs.IncomeDate);
        // Comparing the whole list shows that the caller's window was re-enabled once and no other
        // window was.
        EXPECT_EQ(std::vector<std::string>{c.window}, reEnabled) << c.caller;
        // The frmSRD and frmFRD labels change whoever the caller is. The ledger and category
        // labels are checked for their own callers, with a line break in place of the equals sign.
        EXPECT_EQ("Income Date = Dec 05 2026", labels["frmSRD.lblIncDate"].caption);
        EXPECT_TRUE(labels["frmSRD.lblIncDate"].visible);
        EXPECT_EQ("Income Date = Dec 05 2026", labels["frmFRD.lblIncDate"].caption);
        if (c.caller == std::string("L")) EXPECT_EQ("Income Date\r\nDec 05 2026", labels["frmAcctLedger.lblIncDate"].caption);
        if (c.caller == std::string("I")) {
            EXPECT_EQ("Income Date\r\nDec 05 2026", labels["frmIncomeCat.lblIncDate"].caption);
            EXPECT_EQ("<< See Income Posting Date!", labels["frmIncomeCat.lblLabel3"].caption);
        } else {
            // count() is used because labels[...] would add the very entry whose absence is being
            // checked.
            EXPECT_EQ(0u, labels.count("frmIncomeCat.lblLabel3"));
        }
    }
}

TEST_F(SelectDate, TodayHidesTheLabelsAndEscGoesBackToToday) {
    rs.DateCaller = "I";
    // The picked day equals the clock's day, so the captions are emptied and hidden, though
    // IncomeDate is still stored in its "Dec 16 2026" form.
    pickAndSave(2026, 12, 16);
    EXPECT_EQ("Dec 16 2026", rs.IncomeDate);
    EXPECT_EQ("", labels["frmSRD.lblIncDate"].caption);
    EXPECT_FALSE(labels["frmSRD.lblIncDate"].visible);
    EXPECT_EQ("", labels["frmIncomeCat.lblIncDate"].caption);
    EXPECT_EQ("", labels["frmIncomeCat.lblLabel3"].caption);

    labels.clear();
    reEnabled.clear();
    rs.DateCaller = "L";
    rs.IncomeDate = "Dec 05 2026";
    frmSelectDate w(rs);
    // A click updates the labels at once, before OK, so Cancel has labels to undo as well.
    w.dateClicked(QDate(2026, 11, 30));
    EXPECT_EQ("Income Date = Nov 30 2026", labels["frmFRD.lblIncDate"].caption);
    WindowDriver(static_cast<QWidget&>(w)).click("CancelButton");
    // Cancel returns to the clock's today, not to the "Dec 05 2026" held when the window opened.
    EXPECT_EQ("12/16/2026", rs.IncomeDate);
    EXPECT_EQ(std::vector<std::string>{"frmAcctLedger"}, reEnabled);
    EXPECT_EQ("", labels["frmSRD.lblIncDate"].caption);
    EXPECT_EQ("", labels["frmAcctLedger.lblIncDate"].caption);
}

TEST_F(SelectDate, SaveWithoutAClickKeepsTheIncomeDate) {
    rs.DateCaller = "S";
    rs.IncomeDate = "Dec 05 2026";
    frmSelectDate w(rs);
    // The calendar highlights the 16th while the income date is the 5th. OK must therefore save
    // the stored or clicked date and not the calendar's selection, or opening and closing the
    // window would change it.
    EXPECT_EQ(QDate(2026, 12, 16), w.MonthView1->selectedDate());   // shows today
    WindowDriver(static_cast<QWidget&>(w)).click("OKButton");
    EXPECT_EQ("Dec 05 2026", rs.IncomeDate);
    EXPECT_EQ("Income Date = Dec 05 2026", labels["frmSRD.lblIncDate"].caption);
}

}  // namespace
}  // namespace quill
