// One-time conversions of the previous version's files, on small old-format fixtures.
#include "StartupFixture.h"

#include "common/Bytes.h"
#include "common/Text1252.h"
#include "startup/Conversions.h"

namespace quill::test {
namespace {

class ConversionTest : public StartupFixture {};

// An old 530-byte student: number 7, "Lane, Ann", tuition 45.5, classes 3 and 12, measurements,
// balance 1 = 10.25, status "+", six status characters "1abcde".
std::string OldStudent() {
    // The fields follow one another with no gaps, so order and widths are the format: dates and
    // money take 8 bytes, i16 takes 2, and text fields take their stated width. The size check of
    // 530 catches a slip in the layout.
    ByteWriter w;
    w.i16(7);
    w.str("Lane, Ann", 30);
    w.str("1 Elm St", 30);
    w.str("Springfield", 15);
    w.str("IL", 4);
    w.str("62701", 10);
    w.str("Mary Lane", 30);
    w.str("555-0100", 12);
    w.str("", 12);
    w.str("", 12);
    w.date(DateTime::fromYmd(2016, 3, 2));
    w.str("10", 2);
    w.str("4", 2);
    w.money(*Money::parse("45.5"));
    w.i16(0);
    w.str("Z", 4);
    w.str("2024", 4);
    w.str("note", 64);
    w.date(DateTime{});
    w.money(Money{});
    // Slot 0 holds how many classes follow, here 2; then come classes 3 and 12 and zeros up to
    // slot 15.
    w.i16(2);
    w.i16(3);
    w.i16(12);
    for (int i = 3; i <= 15; ++i) w.i16(0);
    for (int i = 0; i < 9; ++i) w.str(std::to_string(20 + i), 4);
    // Balances 0 to 20 are 21 amounts, and the status text after them has one character for each,
    // so the + at index 1 belongs to the 10.25.
    w.money(Money{});
    w.money(*Money::parse("10.25"));
    for (int i = 2; i <= 20; ++i) w.money(Money{});
    w.str(" +" + std::string(19, 'V'), 21);
    w.str("1abcde", 6);
    EXPECT_EQ(w.size(), 530u);
    return w.take();
}

// An old 230-byte transaction with apportion classes/amounts 0..15 = 100+i / i dollars.
std::string OldTransaction() {
    ByteWriter w;
    w.date(DateTime::fromYmd(2024, 10, 1));
    w.i16(-501);
    w.str("Check 1001", 16);
    w.money(Money::fromWhole(80));
    w.i16(1);
    w.money(Money::fromWhole(80));
    w.money(Money{});
    w.str("memo", 12);
    w.i16(2);
    // Two separate blocks: 16 classes from byte 66, then 16 amounts from byte 98. Values that
    // differ from slot to slot reveal a shift in the converted record.
    for (int i = 0; i <= 15; ++i) w.i16(static_cast<std::int16_t>(100 + i));
    for (int i = 0; i <= 15; ++i) w.money(Money::fromWhole(i));
    w.str("rsv!", 4);
    EXPECT_EQ(w.size(), 230u);
    return w.take();
}

TEST_F(ConversionTest, StudentRecordFieldsMoveToTheirNewPlaces) {
    StudentRecord s = StudentRecord::decode(ConvertOldStudentRecord(OldStudent()));
    EXPECT_EQ(s.Number, 7);
    EXPECT_EQ(RTrim(s.Name), "Lane, Ann");
    EXPECT_EQ(s.Tuition, *Money::parse("45.5"));
    EXPECT_EQ(s.ClassSlots[0], 2);
    EXPECT_EQ(s.ClassSlots[2], 12);
    // The new record has slots beyond the old 15, and slot 25 stands for those that must come out
    // as zero. Further down, the six status characters shrink to the first four.
    EXPECT_EQ(s.ClassSlots[25], 0);
    EXPECT_EQ(s.Measurements[8], "28  ");
    EXPECT_EQ(s.CategoryBalances[1], *Money::parse("10.25"));
    EXPECT_EQ(s.CategoryStatus[1], '+');
    EXPECT_EQ(s.CardStatus, "1abc");
    EXPECT_EQ(s.WeeklyMinutes, 0);
    EXPECT_EQ(s.Reserved, std::string(50, ' '));
}

TEST_F(ConversionTest, YearConversionWritesNewFilesAndEnds) {
    dir.write("0000-00/Studio1/STUDENT.DAT", OldStudent() + OldStudent());
    dir.write("0000-00/Studio1/TRANS.DAT", OldTransaction());
    rs.ActiveYear = "0000-00";
    tp.ui.answer(AnsYes, "Version 8 Compatibility Problem").answer(AnsOK, "Done - Conversion Completed");
    EXPECT_EQ(RunConversions(rs), ConversionResult::EndProgram);
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "Quillastep believes that your Data Files for 0000-00 Studio1\r\nhave not been converted for Version "
              "8.\r\n\r\nDo you want Quillastep to make the conversion now?\r\nIt will take less than 10 seconds.");
    EXPECT_EQ(file("0000-00/Studio1/STUDENTS.DAT").size(), 1200u);
    EXPECT_EQ(file("0000-00/Studio1/TRANSOld.DAT"), OldTransaction());
    const std::string t = file("0000-00/Studio1/TRANS.DAT");
    // New size: 66 unchanged bytes, 26 classes of 2, 26 amounts of 8 and the last 4 bytes, 66 + 52
    // + 208 + 4 = 330. The amounts thus begin at byte 118.
    ASSERT_EQ(t.size(), 330u);
    ByteReader r(t);
    r.skip(66);
    // Class 0 is cleared although the old record had 100 there. Slots 1 and 15 keep their values,
    // and slot 16, the first new one, is 0.
    EXPECT_EQ(r.i16(), 0);      // apportion class 0
    EXPECT_EQ(r.i16(), 101);
    r.skip(2 * 13);
    EXPECT_EQ(r.i16(), 115);
    EXPECT_EQ(r.i16(), 0);      // 16
    r.skip(118 - r.pos());
    EXPECT_EQ(r.money(), Money{});
    EXPECT_EQ(r.money(), Money::fromWhole(1));
    EXPECT_EQ(t.substr(326), "rsv!");
    EXPECT_EQ(t.substr(0, 66), OldTransaction().substr(0, 66));
    EXPECT_EQ(rs.TransCount, 1);
    // The year and location are entered in this list, which later tells that the conversion is
    // finished.
    EXPECT_EQ(file("Converted Years.txt"), "\"List of Version 7.3 Converted Years\"\r\n\r\n\"0000-00 Studio 1\"\r\n");
}

TEST_F(ConversionTest, StoppedAfterTheTransactionsItStartsAgainFromTheOldCopy) {
    // A previous run kept TRANSOld.DAT and wrote the new TRANS.DAT, then stopped before
    // STUDENTS.DAT: the conversion is still pending and gives the same result.
    dir.write("0000-00/Studio1/STUDENT.DAT", OldStudent());
    dir.write("0000-00/Studio1/TRANSOld.DAT", OldTransaction());
    // TRANS.DAT already has a 330-byte record here. Reading it as 230-byte ones would garble it,
    // so the run has to convert from TRANSOld.DAT and must not overwrite that copy with the new
    // file.
    dir.write("0000-00/Studio1/TRANS.DAT", ConvertOldTransactionRecord(OldTransaction()));
    tp.ui.answer(AnsYes, "Version 8 Compatibility Problem").answer(AnsOK, "Done - Conversion Completed");
    EXPECT_EQ(RunConversions(rs), ConversionResult::EndProgram);
    EXPECT_EQ(file("0000-00/Studio1/TRANS.DAT"), ConvertOldTransactionRecord(OldTransaction()));
    EXPECT_EQ(file("0000-00/Studio1/TRANSOld.DAT"), OldTransaction());
}

TEST_F(ConversionTest, AFinishedYearConversionIsNeverMadeAgain) {
    // The school emptied its student file after the conversion; the old files are still there.
    dir.write("0000-00/Studio1/STUDENT.DAT", OldStudent());
    dir.write("0000-00/Studio1/TRANSOld.DAT", OldTransaction());
    const std::string current = ConvertOldTransactionRecord(OldTransaction()) + ConvertOldTransactionRecord(OldTransaction());
    dir.write("0000-00/Studio1/TRANS.DAT", current);
    // An empty STUDENTS.DAT looks like a conversion still to be made, so the file alone can't tell
    // the two states apart; the list entry for this year and location does.
    dir.write("0000-00/Studio1/STUDENTS.DAT", "");
    rs.ActiveYear = "0000-00";
    rs.ActiveLocation = 1;
    // another year and location on the list do not count
    dir.write("Converted Years.txt", "\"List of Version 7.3 Converted Years\"\r\n\r\n\"2019-20 Studio 1\"\r\n\"0000-00 Studio 2\"\r\n");
    tp.ui.answer(AnsYes, "Version 8 Compatibility Problem").answer(AnsOK, "Done - Conversion Completed");
    EXPECT_EQ(RunConversions(rs), ConversionResult::EndProgram);
    EXPECT_EQ(file("0000-00/Studio1/STUDENTS.DAT").size(), 600u);

    // finished: emptied again, it stays empty and the transactions stay as they are
    dir.write("0000-00/Studio1/STUDENTS.DAT", "");
    // The first run rebuilt TRANS.DAT from the old copy, so the later contents are put back before
    // the second run.
    dir.write("0000-00/Studio1/TRANS.DAT", current);
    tp.ui.clear();
    EXPECT_EQ(RunConversions(rs), ConversionResult::Continue);
    EXPECT_TRUE(tp.ui.messages().empty());
    EXPECT_EQ(file("0000-00/Studio1/STUDENTS.DAT"), "");
    EXPECT_EQ(file("0000-00/Studio1/TRANS.DAT"), current);
}

TEST_F(ConversionTest, RefusedYearConversionChangesNothing) {
    dir.write("0000-00/Studio1/STUDENT.DAT", OldStudent());
    dir.write("0000-00/Studio1/TRANS.DAT", OldTransaction());
    tp.ui.answer(AnsNo, "Version 8 Compatibility Problem").answer(AnsOK, "Abort the Version 8 Conversion");
    EXPECT_EQ(RunConversions(rs), ConversionResult::EndProgram);
    EXPECT_EQ(file("0000-00/Studio1/STUDENTS.DAT"), "");
    EXPECT_EQ(file("0000-00/Studio1/TRANS.DAT"), OldTransaction());
    EXPECT_FALSE(exists("0000-00/Studio1/TRANSOld.DAT"));
}

TEST_F(ConversionTest, FriendsFileReportsItsCount) {
    std::string old(530, 'a');
    // Marks the last 6 of the 530 bytes so that their place can be followed. In the new record
    // they stay at 524, and 70 asterisks fill it up to 600.
    old.replace(524, 6, "123456");
    dir.write("NonStud/NonStud.Dat", old + old + old);
    tp.ui.answer(AnsYes, "Version 8 Compatibility Problem").answer(AnsOK, "Done - Conversion Completed");
    EXPECT_EQ(RunConversions(rs), ConversionResult::EndProgram);
    EXPECT_EQ(tp.ui.messages().at(1).text,
              "Quillastep completed converting 3 records in your \"Friends\" data file.  It will now shut down to "
              "reset the system.\r\n\r\nYou will need to run Quillastep again.\r\nThank you for continuing to use "
              "Quillastep!");
    const std::string n = file("NonStud/NonStuds.Dat");
    ASSERT_EQ(n.size(), 1800u);
    EXPECT_EQ(n.substr(524, 76), "123456" + std::string(70, '*'));
}

TEST_F(ConversionTest, EMailAddressesOnlyFromRecordsHoldingAnAt) {
    // Builds an old record of 60 bytes: number 2, date 8, address 40, last field 10.
    auto reg = [](int number, const std::string& mail) {
        ByteWriter w;
        w.i16(static_cast<std::int16_t>(number));
        w.date(DateTime::fromYmd(2024, 9, 1));
        w.str(mail, 40);
        w.str("", 10);
        return w.take();
    };
    dir.write("StRD.dat", reg(1, "  ann@example.org") + reg(2, "none") + reg(3, "tim@example.org"));
    tp.ui.answer(AnsOK, "Convert E-Mail Address File").answer(AnsOK, "Convert E-Mail Address File");
    EXPECT_EQ(RunConversions(rs), ConversionResult::Continue);
    const std::string out = file("StRD2.dat");
    // Two of the three records hold an @, and a new record takes 2 + 40 + 40 = 82 bytes, with the
    // second address blank. Number 3 therefore starts at byte 82.
    ASSERT_EQ(out.size(), 164u);
    // The number is stored low byte first. The length 2 is given because the string would
    // otherwise end at the zero byte.
    EXPECT_EQ(out.substr(0, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(out.substr(2, 40), PadField("ann@example.org", 40));
    EXPECT_EQ(out.substr(42, 40), std::string(40, ' '));
    EXPECT_EQ(out.substr(82, 2), std::string("\x03\x00", 2));

    // Nothing to convert: nothing written and nothing said.
    dir.write("StRD2.dat", "");
    dir.write("StRD.dat", reg(2, "none"));
    tp.ui.clear();
    EXPECT_EQ(RunConversions(rs), ConversionResult::Continue);
    EXPECT_TRUE(tp.ui.messages().empty());
    EXPECT_EQ(file("StRD2.dat"), "");
}

TEST_F(ConversionTest, EFTAccountNumbersAreScrambled) {
    std::string rec(120, ' ');
    rec.replace(0, 9, "Lane, Ann");
    rec.replace(49, 8, "12345678");
    rec.replace(100, 3, "S12");
    dir.write("EFTNames.dat", rec);
    tp.ui.answer(AnsOK, "EFT Security Version 8 Conversion").answer(AnsOK, "Done");
    EXPECT_EQ(RunConversions(rs), ConversionResult::Continue);
    const std::string out = file("EFTRec.dat");
    ASSERT_EQ(out.size(), 120u);
    // The character code of each digit here is moved up by 40, so 1 (49) becomes Y (89) and 8 (56)
    // becomes ` (96); the blanks that pad the field stay blank.
    EXPECT_EQ(out.substr(49, 20), "YZ[\\]^_`" + std::string(12, ' '));
    EXPECT_EQ(UnscrambleBankAccountNumber(out.substr(49, 20)), "12345678");
    EXPECT_EQ(out.substr(100, 6), "S12   ");
    EXPECT_EQ(file("EFTNames.dat"), rec);   // the old file is kept
}

TEST_F(ConversionTest, CardFileMarkedThroughATemporaryCopy) {
    std::string rec(60, ' ');
    rec[0] = 'S';
    rec.replace(3, 16, "4111111111111111");
    // Four blanks at 54 mean the record is not marked yet. The conversion writes XxxX there, and
    // that mark keeps the number from being scrambled a second time at the next start.
    rec.replace(54, 4, "    ");
    dir.write("0000-00/Studio1/2811.DAT", rec);
    tp.ui.answer(AnsOK, "Credit Card Security Version 8 Conversion").answer(AnsOK, "Done");
    EXPECT_EQ(RunConversions(rs), ConversionResult::Continue);
    const std::string out = file("0000-00/Studio1/2811.DAT");
    ASSERT_EQ(out.size(), 60u);
    EXPECT_EQ(out.substr(54, 4), "XxxX");
    EXPECT_EQ(UnscrambleCardNumber(out.substr(3, 16)), "4111111111111111");
    // The new records go to 2811.TMP first, which then takes the place of the .DAT file, so it
    // must be gone afterwards.
    EXPECT_FALSE(exists("0000-00/Studio1/2811.TMP"));
    // Marked: nothing more at the next reading.
    tp.ui.clear();
    EXPECT_EQ(RunConversions(rs), ConversionResult::Continue);
    EXPECT_TRUE(tp.ui.messages().empty());
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

// A conversion whose file cannot be written says so and is never announced as done; the old
// files stay, so it is made at the next start.
TEST_F(ConversionTest, AConversionThatCanNotWriteNeverSaysDone) {
    struct Case {
        const char* name;
        const char* blocked;                       // the rewrite made impossible
        std::function<void()> prepare;
        std::function<void()> run;
        std::vector<std::pair<int, const char*>> answers;
        const char* kept;                          // a file left as it was
    };
    std::string card(60, ' ');
    card.replace(0, 1, "S");
    card.replace(3, 16, "4111111111111111");
    // Replacing by a text of another length would shift the fields behind it, so the size is
    // checked before use.
    ASSERT_EQ(card.size(), 60u);
    std::string reg(60, ' ');
    reg.replace(0, 2, std::string("\x07\x00", 2));
    reg.replace(10, 15, "ann@example.com");
    ASSERT_EQ(reg.size(), 60u);
    const std::vector<Case> cases = {
        {"year", "0000-00/Studio1/STUDENTS.DAT",
         [&] {
             dir.write("0000-00/Studio1/STUDENT.DAT", OldStudent());
             dir.write("0000-00/Studio1/TRANS.DAT", OldTransaction());
         },
         [&] { RunConversions(rs); },
         {{AnsYes, "Version 8 Compatibility Problem"}, {AnsOK, "Version 8 Compatibility Problem"}},
         "0000-00/Studio1/STUDENT.DAT"},
        {"cards", "0000-00/Studio1/2811.TMP", [&] { dir.write("0000-00/Studio1/2811.DAT", card); },
         [&] { ConvertCreditCardFile(rs); },
         {{AnsOK, "Credit Card Security Version 8 Conversion"}, {AnsOK, "Credit Card Security Version 8 Conversion"}},
         "0000-00/Studio1/2811.DAT"},
        {"e-mail", "StRD2.dat", [&] { dir.write("StRD.dat", reg); }, [&] { ConvertEMailAddressFiles(rs); },
         {{AnsOK, "Convert E-Mail Address File"}, {AnsOK, "Convert E-Mail Address File"}}, "StRD.dat"},
    };
    // The rows share one fixture. The year row leaves its old files behind, still to be converted,
    // and RunConversions would ask about them again, so the later rows call their own conversion
    // directly.
    for (const Case& c : cases) {
        tp.ui.clear();
        c.prepare();
        const std::string before = file(c.kept);
        // A folder with something in it sits under the name of the temporary file used for the
        // rewrite, the target name plus .tmp~. It can neither be opened for writing nor removed as
        // a plain file, so the write fails without changing permissions.
        fs::create_directories(dir.path() / (std::string(c.blocked) + ".tmp~") / "x");
        for (const auto& [button, title] : c.answers) tp.ui.answer(button, title);
        c.run();
        ASSERT_FALSE(tp.ui.messages().empty()) << c.name;
        EXPECT_NE(tp.ui.messages().back().text.find("could not write the converted file"), std::string::npos)
            << c.name << ": " << tp.ui.messages().back().text;
        // Every box is checked, title and text, because an early success box followed by the
        // failure would otherwise pass.
        for (const auto& m : tp.ui.messages()) {
            EXPECT_EQ(m.title.find("Done"), std::string::npos) << c.name;
            EXPECT_EQ(m.text.find("Done"), std::string::npos) << c.name;
        }
        EXPECT_EQ(file(c.kept), before) << c.name;
        // Removes the block with its contents, so that the next row fails only on its own target.
        fs::remove_all(dir.path() / (std::string(c.blocked) + ".tmp~"));
    }
}

}  // namespace
}  // namespace quill::test
