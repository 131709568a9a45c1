// Reminders in "Reminder.DAT".
#include <gtest/gtest.h>

#include "common/Bytes.h"
#include "common/Text1252.h"
#include "desk/Reminders.h"
#include "core/RunState.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;

// The text is passed as it is, without padding, so the tests can see what encoding adds.
ReminderRecord Rem(int y, int m, int d, const std::string& text) {
    return ReminderRecord{DateTime::fromYmd(y, m, d), text};
}

TEST(ReminderRecordTest, SeventyBytesDateThenBlankPaddedText) {
    ReminderRecord r = Rem(2025, 3, 14, "Order shoes");
    std::string bytes = r.encode();
    ByteWriter w;
    w.f64(DateTime::fromYmd(2025, 3, 14).serial);
    // Eight bytes hold the date as a double and 62 hold the text. "Order shoes" has 11 characters,
    // so 51 blanks follow it.
    ASSERT_EQ(bytes.size(), 70u);
    EXPECT_EQ(bytes.substr(0, 8), w.data());
    EXPECT_EQ(bytes.substr(8), "Order shoes" + std::string(51, ' '));
    ReminderRecord back = ReminderRecord::decode(bytes);
    EXPECT_EQ(back.ReminderDate, r.ReminderDate);
    // Decoding keeps the blanks, so a record read back does not equal the text it was made from
    // until it is trimmed.
    EXPECT_EQ(back.ReminderText, "Order shoes" + std::string(51, ' '));
}

TEST(ReminderFileTest, TodaysReminderIsTheFirstOnTodaysMonthAndDayInAnyYear) {
    TempDir dir;
    EXPECT_TRUE(ReadReminders(dir.path()).empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "Reminder.DAT"));   // created when missing
    // Record numbers start at 1, and writing at one past the last record appends.
    ASSERT_TRUE(WriteReminder(dir.path(), 1, Rem(2026, 9, 13, "Yesterday")));
    ASSERT_TRUE(WriteReminder(dir.path(), 2, Rem(2019, 9, 14, "Old one")));
    ASSERT_TRUE(WriteReminder(dir.path(), 3, Rem(2026, 9, 14, "This year")));
    // Record 2 is from 2019 and still wins over this year's record 3, because the year is ignored
    // and the first match is taken. A result of 0 means there is none.
    EXPECT_EQ(FindReminderForToday(dir.path(), DateTime::fromYmd(2026, 9, 14)), 2);
    EXPECT_EQ(FindReminderForToday(dir.path(), DateTime::fromYmd(2026, 9, 15)), 0);
    // With three records in the file, number 5 would leave a hole at 4, so the write is refused.
    EXPECT_FALSE(WriteReminder(dir.path(), 5, Rem(2026, 1, 1, "gap")));
}

TEST(ReminderFileTest, DeletingMovesTheLaterRemindersUp) {
    TempDir dir;
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(WriteReminder(dir.path(), k, Rem(2026, 1, k, "R" + std::to_string(k))));
    ASSERT_TRUE(DeleteReminder(dir.path(), 2));
    auto all = ReadReminders(dir.path());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].ReminderText.substr(0, 2), "R1");
    EXPECT_EQ(all[1].ReminderText.substr(0, 2), "R3");
    // Two records of 70 bytes are left, so the file has really become shorter.
    EXPECT_EQ(dir.read("Reminder.DAT").size(), 140u);
    EXPECT_FALSE(std::filesystem::exists(dir / "Reminder.Tmp"));
    // Two records remain, so number 3 no longer exists and the call reports failure.
    EXPECT_FALSE(DeleteReminder(dir.path(), 3));
    ASSERT_TRUE(DeleteReminder(dir.path(), 1));
    // The former second record moved up to number 1, so the same number is deleted twice. The file
    // itself stays, with no bytes in it.
    ASSERT_TRUE(DeleteReminder(dir.path(), 1));
    EXPECT_EQ(dir.read("Reminder.DAT"), "");
}

// The reminder window's rules: paging, adding, changing, saving, deleting, and the buttons.
struct PagerCase {
    // The tests fill these by position, so changing the order would silently change what they
    // expect.
    bool add, change, remove, previous, next, save;
};
void ExpectButtons(const ReminderPager& p, PagerCase want, const char* step) {
    const auto& b = p.buttons();
    EXPECT_EQ(b.add, want.add) << step;
    EXPECT_EQ(b.change, want.change) << step;
    EXPECT_EQ(b.remove, want.remove) << step;
    EXPECT_EQ(b.previous, want.previous) << step;
    EXPECT_EQ(b.next, want.next) << step;
    EXPECT_EQ(b.save, want.save) << step;
}

TEST(ReminderPagerTest, PagesRoundTheFileFromTodaysReminder) {
    TempDir dir;
    // Each record goes in at the current count plus one, which appends it.
    for (auto r : {Rem(2026, 1, 2, "Order costumes"), Rem(2019, 9, 14, "Studio anniversary"), Rem(2026, 5, 1, "Taxes")})
        ASSERT_TRUE(WriteReminder(dir.path(), ReadReminders(dir.path()).size() + 1, r));
    ReminderPager p(dir.path(), "mmm d yyyy");
    // True means a reminder for today was found and is the one shown. Otherwise the pager falls
    // back to the first.
    EXPECT_TRUE(p.open(DateTime::fromYmd(2026, 9, 14)));
    EXPECT_EQ(p.shown(), 2);
    EXPECT_EQ(p.dateText(), "Sep 14 2019");
    EXPECT_EQ(p.text(), "Studio anniversary");
    ExpectButtons(p, {true, true, true, true, true, false}, "today's");
    p.next();
    EXPECT_EQ(p.shown(), 3);
    p.next();
    EXPECT_EQ(p.shown(), 1);   // after the last, the first
    p.previous();
    EXPECT_EQ(p.shown(), 3);   // before the first, the last
    // another day: the first reminder
    ReminderPager other(dir.path(), "mmm d yyyy");
    EXPECT_FALSE(other.open(DateTime::fromYmd(2026, 9, 15)));
    EXPECT_EQ(other.shown(), 1);
    EXPECT_EQ(other.text(), "Order costumes");
}

TEST(ReminderPagerTest, AnEmptyFileAllowsOnlyAdding) {
    TempDir dir;
    ReminderPager p(dir.path(), "mmm d yyyy");
    EXPECT_FALSE(p.open(DateTime::fromYmd(2026, 9, 14)));
    EXPECT_EQ(p.shown(), 0);
    EXPECT_EQ(p.text(), "");
    ExpectButtons(p, {true, false, false, false, false, false}, "empty");
    // With nothing to show, paging must leave the number at 0 and not wrap round to a record that
    // isn't there.
    p.next();
    p.previous();
    EXPECT_EQ(p.shown(), 0);
}

TEST(ReminderPagerTest, AddingChangingAndDeleting) {
    TempDir dir;
    ASSERT_TRUE(WriteReminder(dir.path(), 1, Rem(2026, 1, 2, "Order costumes")));
    ReminderPager p(dir.path(), "mmm d yyyy");
    p.open(DateTime::fromYmd(2026, 9, 14));
    p.startAdding();
    // A new reminder is given the number after the last one, here 2, and the file is not touched
    // until it is saved.
    EXPECT_EQ(p.shown(), 2);
    EXPECT_EQ(p.dateText(), "");
    EXPECT_EQ(p.text(), "");
    ExpectButtons(p, {false, false, false, false, false, true}, "adding");
    // Each failing call has one fault: here the date is good and the text blank, and in the next
    // the text is good and the date is not.
    EXPECT_EQ(p.save("12/25/2026", "   "), ReminderPager::SaveOutcome::NoText);
    EXPECT_EQ(p.save("Christmas", "Recital tickets"), ReminderPager::SaveOutcome::BadDate);
    EXPECT_EQ(ReadReminders(dir.path()).size(), 1u);   // nothing saved either time
    EXPECT_EQ(p.save("12/25/2026", "  Recital tickets  "), ReminderPager::SaveOutcome::Saved);
    auto all = ReadReminders(dir.path());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].ReminderDate, DateTime::fromYmd(2026, 12, 25));
    // The blanks round the typed text are removed before it is padded: 15 characters and 47 blanks
    // make 62.
    EXPECT_EQ(all[1].ReminderText, "Recital tickets" + std::string(47, ' '));
    EXPECT_EQ(p.text(), "Recital tickets");
    ExpectButtons(p, {true, false, true, true, true, false}, "saved");   // change keeps its state

    ReminderPager again(dir.path(), "mmm d yyyy");   // changing, in the window opened anew
    // No reminder falls on September 14, so record 1 is shown and is the one changed.
    again.open(DateTime::fromYmd(2026, 9, 14));
    again.startChanging();
    // The change button stays on during a change but is off while adding, and that is why it is
    // still off after the save above.
    ExpectButtons(again, {false, true, false, false, false, true}, "changing");
    EXPECT_EQ(again.save("1/3/2026", "Order costumes now"), ReminderPager::SaveOutcome::Saved);
    EXPECT_EQ(RTrim(ReadReminders(dir.path())[0].ReminderText), "Order costumes now");

    // This removes record 1, just changed, and the added reminder moves up into its place.
    EXPECT_TRUE(again.removeShown());
    all = ReadReminders(dir.path());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(RTrim(all[0].ReminderText), "Recital tickets");
}

TEST(ReminderDateTest, LeavingTheDateBox) {
    const DateTime today = DateTime::fromYmd(2026, 9, 14);
    // longEntry tells whether enough was typed to be tried as a date. Beep marks a long entry that
    // isn't a date, and problem marks one that is too short.
    struct Case { std::string typed, shown; bool longEntry, beep, problem; };
    // The accepted dates have ten characters, while "12/25/26" has eight and counts as short
    // although it reads like a date. Whenever the entry is not accepted, today's date takes its
    // place.
    for (const Case& c : {Case{"12/25/2026", "Dec 25 2026", true, false, false},
                          Case{"Mar 5 2027", "Mar 05 2027", true, false, false},
                          Case{"not a date!", "Sep 14 2026", true, true, false},
                          Case{"12/25/26", "Sep 14 2026", false, false, true},
                          Case{"", "Sep 14 2026", false, false, true}}) {
        // This format has two day digits, so March 5 becomes "Mar 05 2027".
        auto r = CheckReminderDate(c.typed, today, "mmm dd yyyy");
        EXPECT_EQ(r.text, c.shown) << c.typed;
        EXPECT_EQ(r.longEntry, c.longEntry) << c.typed;
        EXPECT_EQ(r.beep, c.beep) << c.typed;
        EXPECT_EQ(r.problem, c.problem) << c.typed;
    }
}

}  // namespace
}  // namespace quill
