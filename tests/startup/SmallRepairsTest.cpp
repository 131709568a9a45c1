// Small repairs a user meets: a password change that repeats the other level's password, the
// password box's stars, the alarm set by a date, the date offered for the computer's clock, and
// an unexpected error during start-up.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <filesystem>
#include <system_error>

#include "StartupFixture.h"
#include "core/StockMessages.h"
#include "startup/MainMenu.h"
#include "startup/MainState.h"
#include "core/Passwords.h"
#include "startup/AlarmClock.h"
#include "startup/StartupErrors.h"
#include "core/windows/frmPassWord.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill::test {
namespace {

// Drives the password gate, the password window, the alarm and clock prompts and the start-up
// error report through scripted answers, then checks the messages, the outcomes and what was
// stored. The tests work on the fixture's RunState with the clock set to 14 September 2026, 10:30,
// which the system date test relies on. Answers are queued on tp.ui before the call that asks for
// them, and tp.ui.clear() separates one round's messages from the next.
struct SmallRepairs : StartupFixture {
    SmallRepairs() { tp.clock.setYmdHms(2026, 9, 14, 10, 30, 0); }
    void storeBoth() {   // level 1 "abcd", level 2 "wxyz"
        LevelPasswords pw;
        // A failed ASSERT_TRUE leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 1, "abcd"));
        ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 2, "wxyz"));
    }
};

TEST_F(SmallRepairs, ANewPasswordEqualToTheOtherLevelsIsExplainedAndNotAFailedAttempt) {
    storeBoth();
    struct Case {
        std::string entry, current, title, text;
    };
    // The first character of an entry picks the level to change, { for level 1 and | for level 2,
    // and the rest is the proposed password. Each proposal here is the password stored for the
    // other level.
    const Case cases[] = {
        {"{wxyz", "abcd", "Change Level 1 PassWord", "The new Level 1 password is the same as the Level 2 password."},
        {"|abcd", "wxyz", "Change Level 2 PassWord", "The new Level 2 password is the same as the Level 1 password."},
    };
    for (const Case& c : cases) {
        PasswordGate gate(rs);
        const std::string before = file("RTV.DAT");
        tp.ui.clear();
        // The gate asks for the current password and then shows the refusal, both under the same
        // title, so the script is queued in that order.
        tp.ui.type(c.current, c.title).answer(AnsOK, c.title);
        EXPECT_EQ(gate.check(c.entry).outcome, PasswordOutcome::EnterAgain) << c.entry;
        EXPECT_EQ(gate.failedAttempts(), 0);
        const auto boxes = tp.ui.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text + "\r\nThe two passwords must be different.\r\n\r\n"
                                          "Please, enter the change again with another new password.");
        EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
        EXPECT_EQ(file("RTV.DAT"), before);   // nothing stored
        // the user tries again with another password: the change goes through
        tp.ui.clear();
        tp.ui.type(c.current, c.title);
        // substr(0, 1) keeps the level's prefix, so the entry becomes {mnop or |mnop. No box is
        // queued, because this change has nothing to explain.
        auto r = gate.check(c.entry.substr(0, 1) + "mnop");
        EXPECT_EQ(r.outcome, PasswordOutcome::Granted) << c.entry;
        EXPECT_TRUE(r.changed);
        // The accepted change left one level with mnop; storing both again gives the next case the
        // abcd and wxyz it expects.
        storeBoth();
    }
}

TEST_F(SmallRepairs, ThePasswordWindowEmptiesTheEntryForTheNewTryAndShowsStars) {
    ensureQtApp();
    storeBoth();
    frmPassWord w(rs);
    w.show();
    // Polishing applies the widget's style now, so the mask character is read from the style that
    // will really draw it.
    w.txtEntry->ensurePolished();
    EXPECT_EQ(w.txtEntry->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.txtEntry->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w.txtEntry), '*');

    tp.ui.type("abcd", "Change Level 1 PassWord").answer(AnsOK, "Change Level 1 PassWord");
    WindowDriver d(w);
    d.setText("txtEntry", "{wxyz");
    w.checkEntry();
    EXPECT_EQ(w.txtEntry->text().toStdString(), "");
    EXPECT_EQ(w.lblWhatLevel->text().toStdString(), "");   // not "Second Attempt"
    EXPECT_TRUE(w.isVisible());
}

TEST_F(SmallRepairs, TheAlarmTakesADateAlone) {
    struct Case {
        std::string typed;
        std::optional<double> alarm;
    };
    // A date alone stands for midnight at the start of that day, while a time alone is a fraction
    // of a day: 14:30 is 14.5 / 24, about 0.604.
    const double christmas = DateTime::fromYmd(2026, 12, 25).serial;
    for (const Case& c : {Case{"14:30", 14.5 / 24}, Case{"12/25/2026", christmas}, Case{"Dec 25 2026", christmas},
                          Case{"soon", std::nullopt}}) {
        auto got = ParseAlarmAnswer(c.typed);
        ASSERT_EQ(got.has_value(), c.alarm.has_value()) << c.typed;
        if (got) EXPECT_NEAR(*got, *c.alarm, 1e-9) << c.typed;
    }

    tp.ui.type("12/25/2026", "Quillastep Alarm Clock");
    EXPECT_TRUE(AskAlarmTime(rs));
    ASSERT_TRUE(MainData(rs).AlarmTime);
    EXPECT_EQ(AlarmSetCaption(*MainData(rs).AlarmTime), " Alarm Time Set for 12/25/2026 ");
    // The alarm falls as 25 December begins: ten seconds before midnight it is not yet due, ten
    // seconds after it is.
    EXPECT_FALSE(AlarmDue(MainData(rs).AlarmTime, DateTime::fromYmdHms(2026, 12, 24, 23, 59, 50)));
    EXPECT_TRUE(AlarmDue(MainData(rs).AlarmTime, DateTime::fromYmdHms(2026, 12, 25, 0, 0, 10)));
    // offered again as it was given
    tp.ui.type(std::nullopt, "Quillastep Alarm Clock");
    // With no text given the call returns false, but the prompt it logged still carries the
    // earlier alarm as its default.
    EXPECT_FALSE(AskAlarmTime(rs));
    EXPECT_EQ(tp.ui.log().back().defaultText, "12/25/2026");
}

TEST_F(SmallRepairs, TheSystemDateIsOfferedInTheMediumFormAndTakenBackAsOffered) {
    tp.clock.systemDateTimeResult = true;
    tp.ui.answer(AnsYes, "System Date & Time")
        .type("14-Sep-26", "Change the System DATE")   // the offer, taken as it is
        .type("", "Change the System TIME");
    ChangeSystemDateTime(rs);
    // Entry 0 of the log is the yes/no question, so entry 1 is the date prompt.
    EXPECT_EQ(tp.ui.log()[1].defaultText, "14-Sep-26");
    // The empty answer to the time prompt leaves 10:30:00 as it was, and the offered date reads
    // back as the same day.
    EXPECT_EQ(tp.clock.now(), DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0));
    tp.ui.clear();
    tp.ui.answer(AnsYes, "System Date & Time").type("20-Sep-26").type("");
    ChangeSystemDateTime(rs);
    EXPECT_EQ(tp.clock.today(), DateTime::fromYmd(2026, 9, 20));
}

TEST_F(SmallRepairs, AnUnexpectedErrorAtStartUpIsReportedAndEndsTheProgram) {
    writeConfig(DefaultMainConfigText());
    WriteUserPath(dir.path(), dir.path().string());
    StartupHooks hooks;
    // The hook throws in the middle of the start-up; the error must come out as a message and
    // EndProgram and not escape MainReportingErrors.
    hooks.loadStudentWindow = [&](RunState&) -> bool {
        throw std::filesystem::filesystem_error("open", rs.LocationFolder / "STUDENTS.DAT",
                                                std::make_error_code(std::errc::permission_denied));
    };
    tp.ui.answer(AnsOK, "Quillastep");
    EXPECT_EQ(MainReportingErrors(rs, hooks), StartOutcome::EndProgram);
    const auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The system has detected Error 70 Permission denied\r\n\r\nCan't continue.");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
    EXPECT_EQ(boxes[0].icon, MsgIcon::None);

    struct Case {
        std::exception_ptr error;
        std::string first;
    };
    // The kind of exception decides the number shown: a missing file gives 53, bad_alloc gives 7,
    // and the plain runtime_error gives 51 with its own text in brackets.
    const Case cases[] = {
        {std::make_exception_ptr(std::filesystem::filesystem_error("x", std::make_error_code(std::errc::no_such_file_or_directory))),
         "The system has detected Error 53 File not found"},
        {std::make_exception_ptr(std::bad_alloc()), "The system has detected Error 7 Out of memory"},
        {std::make_exception_ptr(std::runtime_error("bad record")),
         "The system has detected Error 51 Internal error (bad record)"},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Quillastep");
        ReportUnexpectedError(rs, c.error);
        EXPECT_EQ(tp.ui.messages().at(0).text, c.first + "\r\n\r\nCan't continue.");
    }
}

}  // namespace
}  // namespace quill::test
