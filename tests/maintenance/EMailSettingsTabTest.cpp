// The E-Mail tab: its boxes from the settings, the checks on leaving, Save into QSWMail.INI
// (the password sealed) and the printout (without the password); and the window itself.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>

#include "common/Files.h"
#include "core/RunState.h"
#include "maintenance/EMailSettingsTab.h"
#include "maintenance/MailConfig.h"
#include "maintenance/windows/frmConfigMain.h"
#include "support/Answers.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;
using test::WindowDriver;

// Tests the E-Mail tab at two levels: its functions called directly, and the window that uses
// them. A function that asks something returns a dialogue; test::AnswerWith runs it with a list of
// replies, in order, and can record the prompts in an Asked. The window tests queue their answers
// on tp.ui instead. Both work on the mail settings in rs.Mail, which the fixture loads from an
// empty temporary folder, so a test starts with the default values.
struct EMailTab : ::testing::Test {
    TempDir dir;
    TestPlatform tp;
    // Built from tp.platform(), so tp must stay declared before it: members are constructed in the
    // order of declaration.
    RunState rs{tp.platform()};
    EMailTab() {
        // The variable belongs to the whole process, not to this object, which is why the
        // destructor has to remove it. Otherwise later tests would see a path into a deleted
        // folder.
        setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        rs.ProgramFolder = dir.path();
        rs.LocationFolder = dir.path();
        // The tab asks for level 2; the last test lowers this to see the refusal.
        rs.AccessLevel = 2;
        test::AnswerWith(ReadMailConfig(rs), {});
    }
    ~EMailTab() override { unsetenv("XDG_CONFIG_HOME"); }
    // Begins with the values of the current settings and replaces them with ones that can be told
    // apart. The 40000 for the most e-mails is deliberately too large to be stored as it is.
    EMailTabValues filled() {
        EMailTabValues v = EMailTabFromSettings(rs.Mail);
        v.EMailAddress = "office@tiptoe.com";
        v.SmtpServer = "smtp.tiptoe.com";
        v.ServerAuthentication = true;
        v.AccountName = "office@tiptoe.com";
        v.Password = "Tango#42";
        v.Port = "465";
        v.MaxEMails = "40000";
        v.PauseTime = "1";
        v.OptionFlags = false;
        v.PopServer = "pop.tiptoe.com";
        v.PopPort = "995";
        v.APOP = true;
        v.ReplyTo = "front@tiptoe.com";
        return v;
    }
};

TEST_F(EMailTab, SaveWritesTheSettingsWithThePasswordSealed) {
    test::Asked asked;
    // Two replies are needed: the advice to print the settings comes first, then the confirmation.
    ASSERT_TRUE(test::AnswerWith(SaveEMailTab(rs, filled()), {Reply::OK, Reply::OK}, &asked));
    const std::string text = dir.read("QSWMail.INI");
    auto lines = SplitLines(text);
    // Thirteen headings, each followed by its value: headings have even indexes and values odd
    // ones, so index 9 is the value under "[*****]".
    ASSERT_EQ(26u, lines.size());
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(0u, lines[9].rfind("{QP1}", 0));
    EXPECT_EQ(std::string::npos, text.find("Tango"));
    // A fixed word takes the place of the sealed text so that all 26 lines can be compared at
    // once. The sealed text itself is tested by its prefix and by reading it back below.
    lines[9] = "(sealed)";
    // The 40000 typed is stored as 32767, the largest signed 16-bit number, and the ticks are
    // stored as 1 or 0.
    EXPECT_EQ((std::vector<std::string>{"[E-Mail Address]", "office@tiptoe.com", "[SMTP Server]", "smtp.tiptoe.com",
                                        "[Requires Authentication]", "1", "[Account Name]", "office@tiptoe.com", "[*****]",
                                        "(sealed)", "[Use APOP]", "1", "[Port]", "465", "[Max Continuous E-Mails]",
                                        "32767", "[E-Mail Pause Time]", "1", "[Option Flags]", "0",
                                        "[POP3 Mail Server]", "pop.tiptoe.com", "[POP3 Port]", "995",
                                        "[Reply To Address]", "front@tiptoe.com"}),
              lines);
    // What a new start reads back.
    RunState again(tp.platform());
    // A second run state shares no settings with the first, so the password it ends up with must
    // have been read from the file and unsealed.
    again.ProgramFolder = dir.path();
    test::AnswerWith(ReadMailConfig(again), {});
    EXPECT_EQ("Tango#42", again.Mail.SmtpPassword);
    EXPECT_EQ(465, again.Mail.SmtpPort);
    ASSERT_EQ(2u, asked.prompts.size());
    EXPECT_EQ("A Suggestion . . . .", asked.prompts.at(0).box.title);
    EXPECT_EQ("Quillastep Ok . . .", asked.prompts.at(1).box.title);
    EXPECT_EQ("We strongly recommend that you print these configuration settings once you have them working Ok.",
              SplitLines(asked.prompts.at(0).box.text).at(0));
    EXPECT_EQ(MsgIcon::Warning, asked.prompts.at(0).box.icon);
    // OptionFlags checked writes 256.
    auto v = filled();
    v.OptionFlags = true;
    test::AnswerWith(SaveEMailTab(rs, v), {Reply::OK, Reply::OK});
    // Index 19 is the value under "[Option Flags]", which was 0 in the first save.
    EXPECT_EQ("256", SplitLines(dir.read("QSWMail.INI")).at(19));
}

TEST_F(EMailTab, ZeroValuesArePutBackAndReplyToWithoutAtBecomesADash) {
    struct Case {
        // The box checks have the same signature, so a function pointer lets one table cover them
        // all.
        Dialogue<std::string> (*check)(std::string);
        const char* typed;
        const char* after;
        const char* message;   // "" = none
    };
    for (const Case& c : {Case{LeavePortBox, "0", "25", "Zero is not a valid Port Number."},
                          Case{LeavePortBox, "", "25", "Zero is not a valid Port Number."},
                          Case{LeavePortBox, "587", "587", ""},
                          Case{LeaveMaxEMailsBox, "0", "21", "Zero is not a valid number."},
                          Case{LeavePauseTimeBox, "0", "2.5", "Zero is not a valid time.  Use 2.5 second as the minimum."},
                          Case{LeavePauseTimeBox, "1", "1", ""},
                          Case{ClickPopPortBox, "0", "110", "Zero is not a valid Port Number."}}) {
        test::Asked asked;
        std::vector<test::Given> answers;
        // A reply is supplied only where a message is due; an accepted value must pass without a
        // question.
        if (*c.message) answers.emplace_back(Reply::OK);
        EXPECT_EQ(c.after, test::AnswerWith(c.check(c.typed), answers, &asked)) << c.typed;
        EXPECT_EQ(*c.message ? "[E-Mail Configuration] " + std::string(c.message) + "\n" : std::string(),
                  asked.transcript())
            << c.typed;
    }
    // Leaving this box changes rs.Mail at once, with no Save. Text without an @ is replaced by "-"
    // both in the box and in the settings.
    EXPECT_EQ("-", LeaveReplyToBox(rs, "front office"));
    EXPECT_EQ("-", rs.Mail.ReplyToAddress);
    EXPECT_EQ("front@tiptoe.com", LeaveReplyToBox(rs, "front@tiptoe.com"));
    EXPECT_EQ("front@tiptoe.com", rs.Mail.ReplyToAddress);
}

TEST_F(EMailTab, PrintoutShowsTheBoxesButNeverThePassword) {
    rs.LocationNames[1] = "Main Street";
    rs.ActiveYear = "2026-27";
    rs.SchoolName = "Tip Toe Dance";
    test::Asked asked;
    // The replies follow the order of the prompts: Yes to printing, OK once the printer is ready,
    // and OK to the closing message.
    test::AnswerWith(PrintEMailSettings(rs, filled()), {Reply::Yes, Reply::OK, Reply::OK}, &asked);
    // A single prompt is wrapped in an Asked of its own so that transcript() can render just that
    // one.
    EXPECT_EQ("[Quillastep Ok . . .] Operation has been completed.\n", test::Asked{{asked.prompts.at(2)}}.transcript());
    EXPECT_EQ("Print E-Mail Configuration Settings", asked.prompts.at(0).box.title);
    EXPECT_EQ("[Print E-Mail Configuration Settings] Make certain that your printer is ON and ready.\n",
              test::Asked{{asked.prompts.at(1)}}.transcript());
    const auto lines = tp.printer.allLines();
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    // The printout takes the boxes as they stand, so 40000 appears here although a save would
    // store 32767.
    for (const char* want : {"* * Quillastep E-Mail Configuration Settings * *", "E-Mail Address: office@tiptoe.com",
                             "Outgoing SMTP MailServer: smtp.tiptoe.com", "Incoming POP Mail Server: pop.tiptoe.com",
                             "Server Requires Authentication: CHECKED", "SMTP Port Number: 465",
                             "POP3 Port Number: 995", "Account Name: office@tiptoe.com", "OptionFlags: NOT CHECKED",
                             "APOP Authentication: CHECKED", "Max Continuous E-Mails on Single Connection: 40000",
                             "Pause Time Between Connections: 1 seconds", "Reply To Address: front@tiptoe.com"})
        EXPECT_NE(std::string::npos, all.find(want)) << want << "\n" << all;
    EXPECT_EQ(std::string::npos, all.find("Tango")) << all;
    // No at the first question: nothing printed.
    const auto before = tp.printer.allLines().size();
    // The printer keeps the lines of the first printout, so the test is that their number does not
    // grow.
    test::AnswerWith(PrintEMailSettings(rs, filled()), {Reply::No});
    EXPECT_EQ(before, tp.printer.allLines().size());
}

TEST_F(EMailTab, WindowLoadsTheSettingsMasksThePasswordAndSaves) {
    test::ensureQtApp();
    // Set before Form_Load, which fills the boxes from the settings.
    rs.Mail.SmtpPassword = "Tango#42";
    rs.Mail.OptionFlags = "256";
    frmConfigMain w(rs);
    w.Form_Load();
    WindowDriver d(w);
    // No mail file was there to read, so the boxes show the defaults: a question in place of the
    // server, port 25, 21 e-mails and a pause of 2.5.
    EXPECT_EQ("Your SMTP Server?", d.text("txtEMailSMTPServer"));
    EXPECT_EQ("25", d.text("txtPort"));
    EXPECT_EQ("21", d.text("txtMaxEMails"));
    EXPECT_EQ("2.5", d.text("txtPauseTime"));
    EXPECT_EQ("-", d.text("txtReplyTo"));
    EXPECT_TRUE(d.isChecked("chkOptionFlags"));
    EXPECT_FALSE(d.isChecked("chkServerAuthentication"));
    EXPECT_EQ(QLineEdit::Password, d.find<QLineEdit>("txtEMailPassword")->echoMode());
    d.setText("txtEMailSMTPServer", "smtp.tiptoe.com");
    d.check("chkServerAuthentication");
    // Queued in the order in which the save asks: the suggestion, then the confirmation.
    tp.ui.answer(AnsOK, "A Suggestion . . . .").answer(AnsOK, "Quillastep Ok . . .");
    d.click("cmdEMailSave");
    EXPECT_EQ("smtp.tiptoe.com", SplitLines(dir.read("QSWMail.INI")).at(3));
    EXPECT_EQ("1", rs.Mail.SmtpAuth);
    // A right click on a label explains it.
    tp.ui.answer(AnsOK, "E-Mail Configuration Help - Your Outgoing Port");
    // The event is sent straight to the label, so the test depends on neither the mouse position
    // nor a visible window.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(1, 1));
    QCoreApplication::sendEvent(d.find("lblPort"), &e);
    EXPECT_NE(std::string::npos, tp.ui.messages().back().text.find("465"));
}

TEST_F(EMailTab, Level1IsRefusedTheTab) {
    test::ensureQtApp();
    rs.AccessLevel = 1;
    frmConfigMain w(rs);
    w.Form_Load();
    tp.ui.answer(AnsOK, "Function Not Available");
    // The click returns false and the whole window is closed as rejected, not just the tab
    // refused.
    EXPECT_FALSE(w.TabStrip1_Click(13));
    EXPECT_EQ("Sorry, Level 2 Access is required for this function.", tp.ui.messages().at(0).text);
    EXPECT_EQ(QDialog::Rejected, w.result());
}

}  // namespace
}  // namespace quill
