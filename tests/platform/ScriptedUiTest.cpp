#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/QtTestApp.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"
#include "platform/qt/QuillDialog.h"

using namespace quill;
using namespace quill::test;

TEST(ScriptedUi, RecordsEachBoxExactlyAndAnswersInOrder) {
    ScriptedUi ui;
    // An answer may name the title it is meant for; the last one names none and is taken by the
    // Sign In box. A nullopt stands for a cancelled input.
    ui.answer(AnsYes, "Confirm").type(std::string("Smith"), "Find").type(std::nullopt);
    EXPECT_EQ(AnsYes, ui.message("Line one\r\n\r\nLine two", MsgButtons::YesNo, MsgIcon::Question, "Confirm", 2));
    ui.beep();
    EXPECT_EQ(std::optional<std::string>("Smith"), ui.inputBox("Name?", "Find", "Sm", false));
    EXPECT_EQ(std::nullopt, ui.inputBox("Password", "Sign In", "", true));

    ASSERT_EQ(1u, ui.messages().size());
    const Interaction m = ui.messages()[0];
    EXPECT_EQ("Line one\r\n\r\nLine two", m.text);
    EXPECT_EQ(MsgButtons::YesNo, m.buttons);
    EXPECT_EQ(MsgIcon::Question, m.icon);
    EXPECT_EQ(2, m.defaultButton);
    EXPECT_EQ(1, ui.beeps());
    EXPECT_TRUE(ui.log().back().masked);
    // The beep between the boxes leaves no trace in the transcript.
    EXPECT_EQ("[Confirm] Line one\r\n\r\nLine two\n[Find] Name?\n[Sign In] Password\n", ui.transcript());
    EXPECT_TRUE(ui.allUsed());
}

TEST(ScriptedUi, UnexpectedBoxFailsWithItsTitleAndText) {
    // The macro accepts exactly one failure, so the unexpected box must still return AnsOK, or the
    // inner EXPECT_EQ would add a second.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            EXPECT_EQ(AnsOK, ui.message("Not on file", MsgButtons::OK, MsgIcon::Warning, "Oops"));
        },
        "[Oops] Not on file");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answer(AnsOK, "Expected Title");
            ui.message("text", MsgButtons::OK, MsgIcon::None, "Other Title");
        },
        "Expected Title");
    // No box is shown, so the complaint has to come when ui leaves the block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answer(AnsOK);
        },
        "never used");
}

TEST(ScriptedUi, ModalWindowIsDrivenByItsScriptOrClosedWithAFailure) {
    ensureQtApp();
    QuillDialog dlg;
    dlg.setObjectName("frmPassWord");
    auto* ok = new QPushButton("O&k", &dlg);
    ok->setObjectName("cmdOK");
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);

    ScriptedUi ui;
    ui.onModal("frmPassWord", [](ModalWindow& w) { WindowDriver(w).click("cmdOK"); });
    ui.runModal(dlg);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_FALSE(dlg.isVisible());

    // The first run used up the script, so the same dialog is now unexpected and gets closed as
    // rejected.
    EXPECT_NONFATAL_FAILURE(ui.runModal(dlg), "Unexpected modal window frmPassWord");
    EXPECT_EQ(QDialog::Rejected, dlg.result());
    EXPECT_FALSE(dlg.isVisible());

    ui.onModal("frmPassWord", [](ModalWindow&) {});
    EXPECT_NONFATAL_FAILURE(ui.runModal(dlg), "left open");
    EXPECT_FALSE(dlg.isVisible());
}

TEST(WindowDriver, WorksTheControlsOfADialogByName) {
    ensureQtApp();
    QuillDialog dlg;
    dlg.setObjectName("frmFonts");
    auto* ok = new QPushButton("O&k", &dlg);
    ok->setObjectName("cmdMenu(3)");
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    WindowDriver w(dlg);   // a QuillDialog is both a widget and a modal window
    w.click("cmdMenu(3)");
    EXPECT_EQ(1, clicks);
    // The text keeps its mnemonic ampersand.
    EXPECT_EQ("O&k", w.text("cmdMenu(3)"));
    ok->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(w.click("cmdMenu(3)"), "disabled");
    EXPECT_NONFATAL_FAILURE(w.click("cmdGone"), "No control \"cmdGone\" in window frmFonts");
    // Neither refused click may reach the button, so the count stays at 1.
    EXPECT_EQ(1, clicks);
}
