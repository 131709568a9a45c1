// The telephone dialler against a real pseudo-terminal pair standing in for the modem: socat
// joins the port the program opens ("COM7" in the port folder) to the end the test reads and
// answers from.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QRadioButton>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/RunState.h"
#include "platform/qt/QtServices.h"
#include "records/RecordState.h"
#include "desk/Dialer.h"
#include "desk/windows/frmDialer.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::ScriptedUi;
using test::TempDir;
using test::TestPlatform;
using test::WindowDriver;

namespace fs = std::filesystem;

// A ScriptedUi whose "let window events run" runs the test's modem step, as the real message
// loop would deliver the modem's answer and the user's clicks meanwhile.
class ModemUi : public ScriptedUi {
public:
    // Set by each test to play the modem or the user. dial() does not return until the call is
    // over, so this hook is where a test can act while it runs.
    std::function<void()> onYield;
    int yields = 0;
    void yield() override {
        ++yields;
        if (onYield) onYield();
    }
};

// A pseudo-terminal can be made and its far end opened.
bool PseudoTerminalsWork() {
    // The far end can be opened only after grantpt and unlockpt have succeeded, so a failure in
    // either leaves the name null and the result false. O_NOCTTY keeps the terminal from becoming
    // the test process's controlling terminal.
    const int m = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m < 0) return false;
    const char* name = ::grantpt(m) == 0 && ::unlockpt(m) == 0 ? ::ptsname(m) : nullptr;
    const int s = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    if (s >= 0) ::close(s);
    ::close(m);
    return s >= 0;
}

// The modem: the far end of the pseudo-terminal pair.
class ModemLine : public ::testing::Test {
protected:
    // Builds the line in order: check for pseudo-terminals, start socat, wait for both links, open
    // the modem end, then point the serial port at the folder. GoogleTest calls TearDown even when
    // this skips or fails part way, which is why fd_ starts at -1.
    void SetUp() override {
        test::ensureQtApp();
        if (!PseudoTerminalsWork()) GTEST_SKIP() << "this machine gives no pseudo-terminals (/dev/pts is not mounted)";
        // Raw mode without echo passes the bytes unchanged, so the "\r" that ends a command
        // arrives as "\r" and the program does not read its own output back.
        socat_.start("socat", {"-d", "-d", QString("pty,raw,echo=0,link=%1").arg(QString::fromStdString((dir / "COM7").string())),
                               QString("pty,raw,echo=0,link=%1").arg(QString::fromStdString((dir / "modem").string()))});
        ASSERT_TRUE(socat_.waitForStarted(5000)) << "socat is not installed (scripts/setup.sh installs it)";
        // A started process has not necessarily made its links yet, so this waits up to 500 x 10
        // ms = 5 seconds for both.
        for (int i = 0; i < 500 && !(fs::exists(dir / "COM7") && fs::exists(dir / "modem")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(dir / "COM7") && fs::exists(dir / "modem")) << socat_.readAllStandardError().toStdString();
        fd_ = ::open((dir / "modem").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd_, 0);
        serial.setPortFolder(dir.path().string());
        // Port "7" resolves to the COM7 link in the port folder.
        rs.setting(Setting::DialerCommPort) = "7";
        // Three labels of ten characters each, blanks included; the window shows them trimmed.
        rs.setting(Setting::PhoneLabels) = "Home      Work      Cell      ";
    }
    void TearDown() override {
        if (fd_ >= 0) ::close(fd_);
        socat_.terminate();
        socat_.waitForFinished(3000);
    }

    // What the modem has received, waiting up to `ms` for more to arrive.
    std::string receive(int ms = 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The body runs at least once, so receive() with 0 ms still polls for up to 20 ms. Bytes
        // add up in got_ over the whole test, and the result is everything received so far, not
        // just the newest part.
        do {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                char buf[256];
                ssize_t n = ::read(fd_, buf, sizeof buf);
                if (n > 0) got_.append(buf, static_cast<std::size_t>(n));
            }
        } while (std::chrono::steady_clock::now() < until);
        return got_;
    }
    // Receives until `tail` has come (at most two seconds).
    std::string receiveUntil(const std::string& tail) {
        for (int i = 0; i < 100 && got_.find(tail) == std::string::npos; ++i) receive(20);
        return got_;
    }
    // A failed ASSERT leaves only this function, so the calling test carries on with the failure
    // recorded.
    void reply(const std::string& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

    // On each yield: once the dial command has come in full, the modem says "OK".
    void answerOkAfterCommand() {
        ui.onYield = [this] {
            // The dial command stays in got_ after it is first seen, so without answered_ the
            // modem would say OK again on every later yield.
            if (!answered_ && receive().find(";\r") != std::string::npos) {
                reply("\r\nOK\r\n");
                answered_ = true;
            }
        };
    }

    TempDir dir;
    TestPlatform tp;
    ModemUi ui;
    QtSerialPort serial;
    // Uses the scripted ui and the real serial port with the other parts taken from tp. Members
    // are built in declaration order, so ui, tp and serial must stay above pf, and pf above rs.
    Platform pf{ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, serial, tp.mail};
    RunState rs{pf};
    // Telephone fields padded to 12 characters. dial(1) to dial(3) take these in order, so dial(2)
    // uses the second one, while dial(0) asks for a typed number.
    const std::array<std::string, 3> phones{"555-1234    ", "603-555-9876", "            "};

private:
    QProcess socat_;
    std::string got_;
    int fd_ = -1;
    bool answered_ = false;
};

TEST(DialerRules, DialCharactersAndCommand) {
    struct Case {
        std::string number;
        bool dialable;
    };
    // Trailing blanks pass because stored fields are padded, but a leading blank is refused. A "*"
    // is accepted inside a number and refused at its start. Something must be left to dial, so
    // blanks, dashes alone and all zeros fail. Letters, ";" and "\r" are refused, so
    // "555-1234;ATZ" cannot end the dial command early and add a second one.
    const Case cases[] = {
        {"555-1234", true},          {"555-1234    ", true},   {"1 (603) 555-9876", true},
        {"9,555-1234", true},        {"9,*70,555#+1", true},      {"*70,555-1234", false},     {"", false},
        {"            ", false},     {" 555-1234", false},     {"000-0000", false},
        {"000-0000    ", false},     {"--", false},            {"555-1234;ATZ", false},
        {"555-1234\rATH", false},    {"555 CALL", false},      {"5551234x12", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDialableNumber(c.number), c.dialable) << '"' << c.number << '"';
    EXPECT_EQ(DialCommand("555-1234"), "ATDT555-1234;\r");
}

TEST_F(ModemLine, StoredNumberIsSentAsStoredAndHungUpAfterOk) {
    // The modem's reply and the OK for the message box are both set up before dial(), which needs
    // them before it returns.
    answerOkAfterCommand();
    ui.answer(AnsOK, DialerTitle);
    Dialer d(rs, phones);
    EXPECT_EQ(d.DialerPort, 7);
    std::vector<std::string> status;
    EXPECT_EQ(d.dial(1, [&](const std::string& s) { status.push_back(s); }), Dialer::Outcome::Answered);
    // The padding goes out with the number, while the status line below shows it trimmed. ATH
    // hangs up the modem once the box has been answered.
    EXPECT_EQ(receiveUntil("ATH\r"), "ATDT555-1234    ;\rATH\r");
    EXPECT_EQ(status, std::vector<std::string>{"Dialing - 555-1234"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Pick up the phone and press <Enter> or click [OK].");
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_FALSE(serial.isOpen());
}

TEST_F(ModemLine, TypedNumberIsSentAsTyped) {
    answerOkAfterCommand();
    ui.type(std::string("1 (603) 555-9876"), DialerTitle);
    ui.answer(AnsOK, DialerTitle);
    Dialer d(rs, phones);
    EXPECT_EQ(d.dial(0), Dialer::Outcome::Answered);
    EXPECT_EQ(receiveUntil("ATH\r"), "ATDT1 (603) 555-9876;\rATH\r");
    EXPECT_EQ(ui.log().at(0).text, "Enter below the phone number that you want Quillastep to dial for you.");
}

TEST_F(ModemLine, CancelHangsUpWithoutThePickUpBox) {
    Dialer d(rs, phones);
    // the modem never answers; Cancel is pressed once the command is out
    ui.onYield = [&] {
        // Waits for the complete command before cancelling, so the bytes checked below are the
        // same on every run.
        if (receive().find(";\r") != std::string::npos) d.cancel();
    };
    EXPECT_EQ(d.dial(2), Dialer::Outcome::Cancelled);
    EXPECT_EQ(receiveUntil("ATH\r"), "ATDT603-555-9876;\rATH\r");
    EXPECT_TRUE(ui.messages().empty());
    // The flag is down again on return, so an earlier Cancel does not end the next call.
    EXPECT_FALSE(d.DialCancelled);
    EXPECT_FALSE(serial.isOpen());
}

TEST_F(ModemLine, BadNumbersNeverReachTheModem) {
    const std::string refused = "That does not appear to be a valid telephone number.";
    Dialer d(rs, phones);
    ui.answer(AnsOK, DialerTitle);
    EXPECT_EQ(d.dial(3), Dialer::Outcome::Refused);   // a blank telephone field
    // The typed text answers the input box and the OK answers the refusal that follows, so they
    // are queued in that order.
    ui.type(std::string("555-1234;\rATZ"), DialerTitle).answer(AnsOK, DialerTitle);
    EXPECT_EQ(d.dial(0), Dialer::Outcome::Refused);
    ui.type(std::string("000-0000"), DialerTitle).answer(AnsOK, DialerTitle);
    EXPECT_EQ(d.dial(0), Dialer::Outcome::Refused);
    ui.type(std::string(""), DialerTitle);
    EXPECT_EQ(d.dial(0), Dialer::Outcome::NothingTyped);
    // No value stands for a cancelled input box and the empty string above for one left blank.
    // Both end as NothingTyped with no message, so five attempts give three boxes and three beeps.
    ui.type(std::nullopt, DialerTitle);
    EXPECT_EQ(d.dial(0), Dialer::Outcome::NothingTyped);
    const auto boxes = ui.messages();
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& b : boxes) {
        EXPECT_EQ(b.text, refused);
        EXPECT_EQ(b.title, DialerTitle);
    }
    EXPECT_EQ(ui.beeps(), 3);
    // Listens for 200 ms so that a byte arriving late would still be caught.
    EXPECT_EQ(receive(200), "");
}

TEST_F(ModemLine, MissingPortIsReportedWithItsErrorNumber) {
    // The folder holds no COM99 link, so opening the port fails before anything is sent.
    rs.setting(Setting::DialerCommPort) = "99";
    ui.answer(AnsOK, "Quillastep");
    Dialer d(rs, phones);
    EXPECT_EQ(d.dial(1), Dialer::Outcome::PortUnavailable);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "Error 8002\r\nThe COM PORT is not available. Change the CommPort property to another port.");
    EXPECT_EQ(receive(100), "");
}

TEST_F(ModemLine, WindowDialsTheChosenNumberAndRestoresItsButtons) {
    QWidget opener;
    // Starts disabled, as a window does while its dialler is open, so that Quit can be seen to
    // enable it again.
    opener.setEnabled(false);
    frmDialer w(rs, &opener, phones);
    WindowDriver drv(w);
    EXPECT_EQ(w.windowTitle().toStdString(), DialerTitle);
    EXPECT_EQ(drv.text("optPhone1"), "Home");
    EXPECT_EQ(drv.text("optPhone3"), "Cell");
    EXPECT_EQ(drv.text("optAnotherNumber"), "Another Number");
    EXPECT_TRUE(drv.isChecked("optPhone1"));
    EXPECT_FALSE(drv.isEnabled("CancelButton"));

    bool sawDialling = false;
    std::string statusWhileDialling;
    ui.onYield = [&] {
        // Checks the buttons on the first yield only, because this state exists just while dial()
        // is running: Cancel is on, Dial and Quit are off.
        if (!sawDialling) {
            sawDialling = true;
            statusWhileDialling = drv.text("Status");
            EXPECT_TRUE(drv.isEnabled("CancelButton"));
            EXPECT_FALSE(drv.isEnabled("DialButton"));
            EXPECT_FALSE(drv.isEnabled("QuitButton"));
        }
        if (receive().find(";\r") != std::string::npos) drv.click("CancelButton");
    };
    drv.check("optPhone2");
    drv.click("DialButton");
    EXPECT_EQ(statusWhileDialling, "Dialing - 603-555-9876");
    EXPECT_EQ(receiveUntil("ATH\r"), "ATDT603-555-9876;\rATH\r");
    EXPECT_EQ(drv.text("Status"), "");
    EXPECT_TRUE(drv.isEnabled("DialButton"));
    EXPECT_TRUE(drv.isEnabled("QuitButton"));
    EXPECT_FALSE(drv.isEnabled("CancelButton"));

    drv.click("QuitButton");
    EXPECT_TRUE(opener.isEnabled());
}

TEST(DialerOpener, ShownStudentOrFamilyNumbers) {
    test::ensureQtApp();
    TestPlatform tp;
    RunState rs(tp.platform());
    rs.setting(Setting::DialerCommPort) = "1";   // the scripted machine's /dev/ttyS0
    Records(rs).CurrentStudent.Phone1 = "555-1111";
    Records(rs).CurrentFamily.Phone1 = "555-2222";
    for (const char* kind : {"S", "F"}) {
        // tp serves both passes, so the student's bytes must be cleared before the family's are
        // compared.
        tp.serial.written.clear();
        tp.serial.answer = "\r\nOK\r\n";
        rs.CallerKind = kind;
        QWidget opener;
        OpenDialerForShownAccount(rs, &opener);
        EXPECT_FALSE(opener.isEnabled());
        frmDialer* w = nullptr;
        // Opening returns no pointer, so the window is found among the top-level ones. The
        // visibility test passes over a dialler closed in the previous pass that may still exist.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmDialer" && top->isVisible()) w = qobject_cast<frmDialer*>(top);
        ASSERT_NE(w, nullptr);
        tp.ui.answer(AnsOK, DialerTitle);
        WindowDriver(*w).click("DialButton");
        // Phone1 was set to eight characters but goes out padded to 12, in the same form as a
        // stored number.
        EXPECT_EQ(tp.serial.written, std::string(kind) == "S" ? "ATDT555-1111    ;\rATH\r" : "ATDT555-2222    ;\rATH\r");
        EXPECT_EQ(tp.serial.baud, 9600);
        WindowDriver(*w).click("QuitButton");
        EXPECT_TRUE(opener.isEnabled());
    }
}

TEST(DialerOpener, NewPhoneLabelsReachAnOpenDialler) {
    test::ensureQtApp();
    TestPlatform tp;
    RunState rs(tp.platform());
    rs.setting(Setting::PhoneLabels) = "Phone 1   Phone 2   Phone 3   ";
    {
        frmDialer w(rs, nullptr, {"", "", ""});
        WindowDriver drv(w);
        EXPECT_EQ(drv.text("optPhone2"), "Phone 2");
        // Goes through the registry by window and control name, as code without a pointer to the
        // dialler would. Only the named button changes.
        rs.Windows.setLabel("frmDialer", "optPhone2", "Cell", true);
        EXPECT_EQ(drv.text("optPhone2"), "Cell");
        EXPECT_EQ(drv.text("optPhone1"), "Phone 1");
    }
    // The inner block has destroyed the window by now, and its name must leave the registry with
    // it, or a later setLabel would call into a window that is gone.
    EXPECT_FALSE(rs.Windows.has("frmDialer"));
}

}  // namespace
}  // namespace quill
