// The calculator: key sequences and what the readout shows.
#include <gtest/gtest.h>

#include <sstream>

#include "desk/Calculator.h"
#include "core/RunState.h"
#include "desk/windows/frmCalc.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::TestPlatform;
using test::WindowDriver;

// Presses the keys of a blank-separated sequence ("2 0 X 1 0 % =").
std::string Press(Calculator& c, const std::string& keys) {
    // Splitting on blanks makes each key one token, so 78 has to be written "7 8"; a token "78"
    // would go to op(). Whatever is not a digit or a named key, "=" included, goes to op() as
    // well.
    std::istringstream in(keys);
    std::string k;
    while (in >> k) {
        if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') c.digit(k[0] - '0');
        else if (k == ".") c.decimal();
        else if (k == "%") c.percent();
        else if (k == "C") c.clear();
        else if (k == "CE") c.clearEntry();
        else c.op(k);
    }
    return c.readout();
}

TEST(CalcTest, KeySequences) {
    TestPlatform tp;
    struct Case { const char* keys; const char* readout; };
    // A number being entered shows a trailing point ("-5.") and a result does not ("-2"). A
    // leading minus is a sign: -5 + 3 gives -2. CE drops only the current entry, so 5 + 3 CE 4 is
    // 5 + 4 = 9. Chained operators work from left to right: 9 - 4 is 5, then 5 - 2 is 3.
    for (const Case& c : {Case{"", "0."}, Case{"7 8 . 5", "78.5"}, Case{"2 0 0 X 1 0 % =", "20"},
                          Case{"-", "-0."}, Case{"- 5", "-5."}, Case{"- 5 + 3 =", "-2"},
                          Case{"5 + 3 CE 4 =", "9"}, Case{"1 . 5 X 2 =", "3"}, Case{"1 / 3 =", "0.333333333333333"},
                          Case{"9 - 4 - 2 =", "3"}, Case{"6 X 7 C", "0."}, Case{"5 0 %", "0.5"}}) {
        // A new calculator for each case, so no pending operator or entry carries over.
        Calculator calc(tp.ui);
        EXPECT_EQ(Press(calc, c.keys), c.readout) << c.keys;
    }
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST(CalcTest, DividingByZeroKeepsTheFirstNumber) {
    TestPlatform tp;
    test::ensureQtApp();
    RunState rs(tp.platform());
    tp.ui.onModal("frmCalc", [&](ModalWindow& m) {
        WindowDriver w(dynamic_cast<QWidget&>(m));
        EXPECT_EQ(w.root().windowTitle().toStdString(), "Quillastep Calculator");
        w.click("Number(7)");
        w.click("Operator(0)");   // "/"
        w.click("Number(0)");
        // Queued just before "=", because the division and its message box happen inside that
        // click.
        tp.ui.answer(AnsOK, "Calculator");
        w.click("Operator(4)");   // "="
        // The failed division leaves the 7 in the readout, not an error text or the 0 divisor.
        EXPECT_EQ(w.text("Readout"), "7");
        w.escape();               // the hidden cancel button closes it
    });
    frmCalc::run(rs);
    auto box = tp.ui.messages().at(0);
    EXPECT_EQ(box.text, "Can't divide by zero");
    EXPECT_EQ(box.icon, MsgIcon::Warning);
}

}  // namespace
}  // namespace quill
