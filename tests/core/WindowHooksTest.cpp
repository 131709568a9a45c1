// A registered window coming back when the window it opened closes.
#include <gtest/gtest.h>

#include <QWidget>

#include "core/PrintState.h"
#include "core/windows/WindowHooks.h"
#include "support/QtTestApp.h"

namespace quill {
namespace {

TEST(WindowHooksTest, AReEnabledWindowIsEnabledAndShownAgain) {
    test::ensureQtApp();
    QWidget window;
    window.setEnabled(false);
    WindowRegistry windows;
    RegisterWindow(windows, "frmLists", window);
    ASSERT_TRUE(windows.has("frmLists"));
    windows.reEnable("frmLists");
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.isVisible());
    windows.remove("frmLists");
}

}  // namespace
}  // namespace quill
