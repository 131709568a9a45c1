// The address window through its controls: the account shown, the typing rule, Save, Send
// through the send window, and what closing it leaves.
#include <gtest/gtest.h>

#include <QWidget>

#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "records/RecordState.h"
#include "statements/EMailAddresses.h"
#include "statements/MailState.h"
#include "statements/windows/frmEMailAddresses.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;
using test::WindowDriver;

// Opens the address window as a modal window and works it through its controls, from typing to
// saving and sending. The run state holds a current student and a current family, and the caller
// kind decides which of them the window shows. The helper registers a handler before it opens the
// window, because the handler runs while the opening call is still waiting, and it leaves with
// Esc. Saved records are then read back from disk and sent messages from the scripted mail.
struct AddressWindow : ::testing::Test {
    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
    std::unique_ptr<QWidget> openerWindow;
    AddressWindow() {
        test::ensureQtApp();
        // A widget can't be created before the Qt application exists, so the opener is made here
        // and not as a plain member, which would be built before this body runs.
        openerWindow = std::make_unique<QWidget>();
        rs.DataRoot = dir.path();
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(rs.LocationFolder);
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "smtp.tiptoe.com";
        rs.Mail.ReplyToAddress = "-";
        Records(rs).CurrentStudent.Number = 12;
        Records(rs).CurrentStudent.Name = "Smith, Ann";
        Records(rs).CurrentFamily.Number = 40;
        Records(rs).CurrentFamily.Name = "Jones, Bill & Sue";
        Records(rs).CurrentFamily.MailingName = "Mr & Mrs Jones";
    }
    // "S" opens the window for the student and "F" for the family. While it is open the opener
    // must be disabled. After it closes the opener is enabled again, and the caller kind and the
    // copy-to text are both empty, so nothing carries over to the next opening.
    void open(const std::string& caller, const std::function<void(WindowDriver&)>& act) {
        rs.CallerKind = caller;
        tp.ui.onModal("frmEMailAddresses", [&](ModalWindow& w) {
            EXPECT_FALSE(openerWindow->isEnabled());
            WindowDriver d(w);
            act(d);
            d.click("cmdEsc");
        });
        OpenEMailAddresses(rs, openerWindow.get());
        EXPECT_TRUE(openerWindow->isEnabled());
        EXPECT_EQ("", rs.CallerKind);
        EXPECT_EQ("", Mailing(rs).MailCcDisplay);
    }
};

TEST_F(AddressWindow, TypingSavingAndSendingThroughTheSendWindow) {
    open("S", [&](WindowDriver& d) {
        EXPECT_EQ("12 Ann Smith", d.text("lblName"));
        d.typeText("txtAddress(1)", "ann@exa");
        // Clearing the recorded interface events first ties the single beep counted below to the
        // plus sign.
        tp.ui.clear();
        d.typeText("txtAddress(1)", "+");   // a key outside the set empties the box
        // The whole box is emptied, including the "ann@exa" typed before, and not just the refused
        // key.
        EXPECT_EQ("", d.text("txtAddress(1)"));
        EXPECT_EQ(1, tp.ui.beeps());
        d.typeText("txtAddress(1)", "ann@example.com");
        d.typeText("txtAddress(2)", "dad@example.com");
        // The answer must be waiting before the click, since the confirmation appears during it.
        tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        d.click("cmdSave");
        // Send, completing the message in the send window.
        tp.ui.onModal("frmSendEMail", [](ModalWindow& s) {
            WindowDriver sd(s);
            EXPECT_EQ("Send an E-Mail to Ann Smith", dynamic_cast<QWidget&>(s).windowTitle().toStdString());
            sd.setText("txtSubject", "Recital");
            sd.setText("txtMessage", "See you there.");
            sd.click("cmdSend");
        });
        tp.ui.answer(AnsOK, "Quillastep E-Mail Sent - Ok");
        d.click("cmdSendEMail");
    });
    const auto rec = ReadEMailAddresses(dir / "StRD2.dat");
    ASSERT_EQ(1u, rec.size());
    EXPECT_EQ(12, rec[0].AccountNumber);
    EXPECT_EQ("ann@example.com", Trim(rec[0].Address1));
    EXPECT_EQ("dad@example.com", Trim(rec[0].Address2));
    ASSERT_EQ(1u, tp.mail.sent.size());
    // The first box becomes the recipient and the second the carbon copy, in a single message.
    EXPECT_EQ(std::vector<std::string>{"ann@example.com"}, tp.mail.sent[0].message.to);
    EXPECT_EQ(std::vector<std::string>{"dad@example.com"}, tp.mail.sent[0].message.cc);
    EXPECT_EQ("Recital", tp.mail.sent[0].message.subject);
    EXPECT_EQ("See you there.", tp.mail.sent[0].message.body);
    EXPECT_NE(std::string::npos, tp.ui.messages().back().text.find("CC TO: dad@example.com"));
}

TEST_F(AddressWindow, AFamilyIsShownByItsMailingNameAndSendUsesTheBoxesUnsaved) {
    open("F", [&](WindowDriver& d) {
        EXPECT_EQ("40 Mr & Mrs Jones", d.text("lblName"));
        d.setText("txtAddress(1)", "jones@example.com");
        // The send window is cancelled, so opening it must not send or report anything.
        tp.ui.onModal("frmSendEMail", [](ModalWindow& s) { WindowDriver(s).click("cmdCancel"); });
        d.click("cmdSendEMail");
    });
    EXPECT_TRUE(tp.mail.sent.empty());
    EXPECT_TRUE(tp.ui.messages().empty());
    // The address was typed but never saved, so using Send alone must not create a record.
    EXPECT_TRUE(ReadEMailAddresses(dir / "FmRD2.dat").empty());
}

}  // namespace
}  // namespace quill
