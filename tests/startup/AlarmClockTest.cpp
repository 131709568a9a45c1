// The main window's alarm clock.
#include <gtest/gtest.h>

#include "core/RunState.h"
#include "startup/AlarmClock.h"
#include "startup/MainState.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::TestPlatform;

TEST(AlarmTest, TimesOfDayTheAlarmTakes) {
    struct Case { std::string text; int seconds; };   // -1 = not a time
    // 14:30 is 14.5 × 3600 = 52200 seconds after midnight, and 12:05 am counts as hour 0, giving
    // 300. A date in front is dropped. An hour without minutes and a pm on hour 13 are both
    // refused.
    for (const Case& c : {Case{"14:30", 52200}, Case{"2:30 PM", 52200}, Case{"2:30p", 52200},
                          Case{"12:05 am", 300}, Case{"0:00", 0}, Case{"23:59:59", 86399},
                          Case{"12/05/2026 14:30", 52200}, Case{"24:00", -1}, Case{"14", -1},
                          Case{"half past two", -1}, Case{"14:60", -1}, Case{"13:00 pm", -1}}) {
        auto t = ParseTimeOfDay(c.text);
        if (c.seconds < 0) {
            EXPECT_FALSE(t) << c.text;
        } else {
            ASSERT_TRUE(t) << c.text;
            // The parsed time is a fraction of a day, 52200 / 86400 ≈ 0.6042 for 14:30, so it is
            // scaled to seconds and compared with a small tolerance for rounding.
            EXPECT_NEAR(*t * 86400, c.seconds, 0.01) << c.text;
        }
    }
    EXPECT_EQ(AlarmSetCaption(52200 / 86400.0), " Alarm Time Set for 2:30:00 PM ");
    EXPECT_EQ(AlarmGreeting(DateTime::fromYmdHms(2026, 9, 14, 14, 30, 4)), "* * *  Greetings!  It is now 2:30p.  * * *");
    EXPECT_EQ(AlarmGreeting(DateTime::fromYmdHms(2026, 9, 14, 0, 7, 0)), "* * *  Greetings!  It is now 12:07a.  * * *");
}

TEST(AlarmTest, SettingAndFiring) {
    TestPlatform tp;
    RunState rs(tp.platform());
    tp.ui.type("14:30", "Quillastep Alarm Clock");
    EXPECT_TRUE(AskAlarmTime(rs));
    ASSERT_TRUE(MainData(rs).AlarmTime);
    EXPECT_EQ(tp.ui.log()[0].text,
              "Enter the time you want the Alarm Clock to go off.\r\n\r\nUse the 24 hour clock!\r\n\r\n"
              "Click Cancel for no alarm time.");
    EXPECT_EQ(tp.ui.log()[0].defaultText, "");

    EXPECT_FALSE(CheckAlarm(rs, DateTime::fromYmdHms(2026, 9, 14, 14, 29, 59)));
    bool labelCleared = false;
    tp.ui.answer(AnsOK, "Quillastep Alarm Time");
    // The check comes five seconds after the set time, so the alarm must also go off late, not
    // just on the exact second. The callback has to run before the greeting box appears, which it
    // records by finding no message yet.
    EXPECT_TRUE(CheckAlarm(rs, DateTime::fromYmdHms(2026, 9, 14, 14, 30, 5), [&] {
        labelCleared = tp.ui.messages().size() == 0;
    }));
    EXPECT_TRUE(labelCleared);
    EXPECT_FALSE(MainData(rs).AlarmTime);
    auto box = tp.ui.messages().back();
    EXPECT_EQ(box.text, "* * *  Greetings!  It is now 2:30p.  * * *");
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_EQ(tp.ui.beeps(), 1);
    // Going off cleared the alarm time, so a later check the same day stays quiet.
    EXPECT_FALSE(CheckAlarm(rs, DateTime::fromYmdHms(2026, 9, 14, 15, 0, 0)));

    tp.ui.clear();
    MainData(rs).AlarmTime = 0.5;
    // An entry that is no time also drops the alarm set before: 0.5, noon, is offered as the
    // default and then lost.
    tp.ui.type("noon-ish").answer(AnsOK, "Quillastep Alarm Time Problem");
    EXPECT_FALSE(AskAlarmTime(rs));
    EXPECT_EQ(tp.ui.log()[0].defaultText, "12:00:00 PM");
    EXPECT_EQ(tp.ui.messages()[0].text, "The time you entered was not valid.");
    EXPECT_FALSE(MainData(rs).AlarmTime);
}

}  // namespace
}  // namespace quill
