// The program's own window font: the layouts in twips rely on it, whatever the desktop's font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>

#include "platform/qt/ProgramFont.h"
#include "support/QtTestApp.h"

namespace quill {
namespace {

TEST(ProgramFont, WindowsUseLiberationSansAtTheDialogSize) {
    test::ensureQtApp();
    QLabel label("Checking E-Mail Configuration");
    const QFontInfo info(label.font());
    EXPECT_EQ(info.family().toStdString(), "Liberation Sans");   // installed, not a fall-back
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 8.25);
    EXPECT_FALSE(info.fixedPitch());
}

TEST(ProgramFont, ArialInAWindowIsDrawnWithTheSameFamily) {
    test::ensureQtApp();
    QFont arial("Arial");
    EXPECT_EQ(QFontInfo(arial).family().toStdString(), "Liberation Sans");
}

}  // namespace
}  // namespace quill
