// Golden bytes of the student, family, friend and e-mail address records.
#include <gtest/gtest.h>

#include "support/GoldenBytes.h"
#include "books/EMailAddressRecord.h"
#include "books/FriendRecord.h"
#include "books/StudentRecord.h"

namespace quill {
namespace {

using test::F64At;
using test::I16At;
using test::I64At;
using test::TextAt;

// Pins the stored layout of four kinds of record by encoding a filled one and reading numbers,
// dates, money and text at literal byte offsets. SampleStudent supplies the record for both
// student tests and the friend test, so changing one of its values changes the bytes expected
// there. Decoding comes next, and where the decoded record is encoded again, equal bytes show that
// padding and unset bytes survive the round trip. The last test leaves records aside and edits a
// string of flag characters by position.
StudentRecord SampleStudent() {
    StudentRecord s;
    s.Number = 4242;
    s.Name = "Lane, Ann";
    s.Street = "12 Elm Street";
    s.City = "Springfield Heights";   // 19 characters: cut to 15
    s.State = "IL";
    s.PostalCode = "62704";
    s.Guardian = "Mary Lane";
    s.Phone1 = "217-555-0101";
    s.Phone2 = "";
    s.Phone3 = "217-555-0199";
    s.BirthDate = DateTime::fromYmd(2015, 3, 9);
    s.Age = "11";
    s.Grade = "5";
    s.Tuition = Money::fromCents(12345);
    s.FamilyNo = 17;
    s.StudentCodes = "AZ";
    s.YearEnrolled = "2024";
    s.Miscellaneous = "Allergic to peanuts";
    s.LastStatementDate = DateTime::fromYmd(2026, 8, 1);
    s.LastStatementAmount = Money::fromCents(-2500);
    s.ClassSlots[0] = 2;
    s.ClassSlots[1] = 7;
    s.ClassSlots[25] = 19;
    s.Measurements[0] = "28";
    s.Measurements[8] = "XL";
    s.CategoryBalances[1] = Money::fromCents(5000);
    s.CategoryBalances[20] = Money::fromCents(-1);
    s.CategoryStatus.fill('V');
    s.CategoryStatus[0] = ' ';
    s.CategoryStatus[1] = '+';
    s.CategoryStatus[20] = '-';
    s.CardStatus = "1";
    s.WeeklyMinutes = 105;
    return s;
}

// The offsets form a running sum: Name takes 30 bytes from 2, which puts the street at 32, so
// widening a field would move those behind it. Short text is filled up with spaces.
TEST(StudentRecordCodec, FieldsSitAtTheirOffsets) {
    const std::string b = SampleStudent().encode();
    ASSERT_EQ(b.size(), 600u);
    EXPECT_EQ(I16At(b, 0), 4242);
    EXPECT_EQ(TextAt(b, 2, 30), "Lane, Ann                     ");
    EXPECT_EQ(TextAt(b, 32, 30), "12 Elm Street                 ");
    EXPECT_EQ(TextAt(b, 62, 15), "Springfield Hei");
    EXPECT_EQ(TextAt(b, 77, 4), "IL  ");
    EXPECT_EQ(TextAt(b, 81, 10), "62704     ");
    EXPECT_EQ(TextAt(b, 91, 30), "Mary Lane                     ");
    EXPECT_EQ(TextAt(b, 121, 12), "217-555-0101");
    EXPECT_EQ(TextAt(b, 133, 12), std::string(12, ' '));
    EXPECT_EQ(TextAt(b, 145, 12), "217-555-0199");
    EXPECT_EQ(F64At(b, 157), 42072.0);   // 9 Mar 2015
    EXPECT_EQ(TextAt(b, 165, 2), "11");
    EXPECT_EQ(TextAt(b, 167, 2), "5 ");
    // Money is stored in ten-thousandths: 12345 cents, or 123.45, becomes 12345 * 100 = 1234500.
    // The sign is kept, so -2500 cents gives -250000 below.
    EXPECT_EQ(I64At(b, 169), 1234500);
    EXPECT_EQ(I16At(b, 177), 17);
    EXPECT_EQ(TextAt(b, 179, 4), "AZ  ");
    EXPECT_EQ(TextAt(b, 183, 4), "2024");
    EXPECT_EQ(TextAt(b, 187, 64), "Allergic to peanuts" + std::string(45, ' '));
    EXPECT_EQ(F64At(b, 251), 46235.0);   // 1 Aug 2026
    EXPECT_EQ(I64At(b, 259), -250000);
    EXPECT_EQ(I16At(b, 267), 2);
    EXPECT_EQ(I16At(b, 269), 7);
    // Slots take two bytes each: slot 25 sits at 267 + 25 * 2 = 317, and the four-byte
    // measurements follow at 319.
    EXPECT_EQ(I16At(b, 317), 19);
    EXPECT_EQ(TextAt(b, 319, 4), "28  ");
    EXPECT_EQ(TextAt(b, 351, 4), "XL  ");
    EXPECT_EQ(I64At(b, 355), 0);
    EXPECT_EQ(I64At(b, 363), 500000);
    EXPECT_EQ(I64At(b, 515), -100);
    EXPECT_EQ(TextAt(b, 523, 21), " +VVVVVVVVVVVVVVVVVV-");
    EXPECT_EQ(TextAt(b, 544, 4), "1   ");
    EXPECT_EQ(I16At(b, 548), 105);
    // Bytes left unset come out as zeros, while the empty Phone2 above became spaces.
    EXPECT_EQ(TextAt(b, 550, 50), std::string(50, '\0'));
}

// Decoding does not trim: Name returns padded to 30 characters, and City as the 15 that fitted.
// Code that compares a decoded text with a typed one must allow for both.
TEST(StudentRecordCodec, DecodeGivesBackWhatWasStored) {
    const std::string b = SampleStudent().encode();
    StudentRecord d = StudentRecord::decode(b);
    EXPECT_EQ(d.Number, 4242);
    EXPECT_EQ(d.Name, "Lane, Ann                     ");
    EXPECT_EQ(d.City, "Springfield Hei");
    EXPECT_EQ(d.BirthDate, DateTime::fromYmd(2015, 3, 9));
    EXPECT_EQ(d.Tuition, Money::fromCents(12345));
    EXPECT_EQ(d.ClassSlots[25], 19);
    EXPECT_EQ(d.CategoryStatus[20], '-');
    EXPECT_EQ(d.LastStatementAmount, Money::fromCents(-2500));
    EXPECT_TRUE(d.keepsTuition());
    EXPECT_TRUE(d.onCardList());
    EXPECT_FALSE(d.isTempDeleted());
    EXPECT_EQ(d.encode(), b);
    EXPECT_EQ(StudentRecord::numberOf(b), 4242);
}

// Name and city sit where a student's do, but MailingName takes 35 bytes where the guardian took
// 30, so the phones start at 126 instead of 121 and student offsets no longer fit.
TEST(FamilyRecordCodec, FieldsSitAtTheirOffsetsAndComeBack) {
    FamilyRecord f;
    f.Number = 310;
    f.Name = "Lane, Mary & Tom";
    f.Street = "12 Elm Street";
    f.City = "Springfield";
    f.State = "IL";
    f.PostalCode = "62704";
    f.MailingName = "Mr. and Mrs. Thomas Lane";
    f.Phone1 = "217-555-0101";
    f.Phone2 = "217-555-0102";
    f.Phone3 = "217-555-0103";
    f.FamilyTuition = Money::fromCents(19900);
    f.Miscellaneous = "Z keep";
    f.FamilyClassCount = 4;
    f.LastStatementDate = DateTime::fromYmd(2026, 8, 1);
    f.LastStatementAmount = Money::fromCents(7500);
    // Gaps between members are kept: slot 5 stays at 248 + 5 * 2 = 258 and does not move up.
    f.MemberSlots = {0, 4242, 4243, 0, 0, 4250, 0};
    f.CategoryBalances[3] = Money::fromCents(1050);
    f.CategoryStatus.fill('V');
    f.CategoryStatus[3] = 'P';
    f.FamilyFlags = "01";
    f.WeeklyMinutes = 420;

    const std::string b = f.encode();
    ASSERT_EQ(b.size(), 460u);
    EXPECT_EQ(I16At(b, 0), 310);
    EXPECT_EQ(TextAt(b, 2, 30), "Lane, Mary & Tom              ");
    EXPECT_EQ(TextAt(b, 62, 15), "Springfield    ");
    EXPECT_EQ(TextAt(b, 91, 35), "Mr. and Mrs. Thomas Lane           ");
    EXPECT_EQ(TextAt(b, 126, 12), "217-555-0101");
    EXPECT_EQ(TextAt(b, 138, 12), "217-555-0102");
    EXPECT_EQ(TextAt(b, 150, 12), "217-555-0103");
    EXPECT_EQ(I64At(b, 162), 1990000);
    EXPECT_EQ(TextAt(b, 170, 60), "Z keep" + std::string(54, ' '));
    EXPECT_EQ(I16At(b, 230), 4);
    EXPECT_EQ(F64At(b, 232), 46235.0);
    EXPECT_EQ(I64At(b, 240), 750000);
    EXPECT_EQ(I16At(b, 248), 0);
    EXPECT_EQ(I16At(b, 250), 4242);
    EXPECT_EQ(I16At(b, 252), 4243);
    EXPECT_EQ(I16At(b, 258), 4250);
    EXPECT_EQ(I16At(b, 260), 0);
    EXPECT_EQ(I64At(b, 262 + 3 * 8), 105000);
    EXPECT_EQ(TextAt(b, 430, 21), "VVVPVVVVVVVVVVVVVVVVV");
    EXPECT_EQ(TextAt(b, 451, 7), "01     ");
    EXPECT_EQ(I16At(b, 458), 420);

    FamilyRecord d = FamilyRecord::decode(b);
    EXPECT_EQ(d.MemberSlots[5], 4250);
    EXPECT_EQ(d.FamilyTuition, Money::fromCents(19900));
    // Here the Z stands in Miscellaneous, where the sample student had it among the codes. In the
    // flags "01" the second character gives the temporary deletion, and the first leaves the
    // family off the card list.
    EXPECT_TRUE(d.keepsTuition());
    EXPECT_TRUE(d.isTempDeleted());
    EXPECT_FALSE(d.onCardList());
    EXPECT_EQ(d.encode(), b);
}

// A friend record has the size of a student record but uses some bytes differently: the move date
// lies at 169, where a student's tuition is, and an e-mail address at 283, among the student's
// class slots. Decoding one kind as the other would give wrong values.
TEST(FriendRecordCodec, MoveOfADeletedStudentFillsItsFieldsAndLeavesZeroBytes) {
    StudentRecord s = SampleStudent();
    FriendRecord f = FriendFromStudent(s, DateTime::fromYmd(2026, 9, 14), "mmm dd yyyy", "  ann@example.com ",
                                       "mary@example.com");
    const std::string b = f.encode();
    ASSERT_EQ(b.size(), 600u);
    EXPECT_EQ(I16At(b, 0), 0);
    EXPECT_EQ(TextAt(b, 2, 30), "Lane, Ann                     ");
    EXPECT_EQ(TextAt(b, 91, 30), "Mary Lane                     ");
    EXPECT_EQ(F64At(b, 157), 42072.0);
    EXPECT_EQ(TextAt(b, 165, 4), "115 ");
    EXPECT_EQ(F64At(b, 169), 46279.0);   // moved 14 Sep 2026
    EXPECT_EQ(I16At(b, 177), 0);
    EXPECT_EQ(TextAt(b, 179, 4), "ZZZZ");
    EXPECT_EQ(TextAt(b, 183, 4), std::string(4, '\0'));
    // The note takes 19 characters, the separator 3 and the second address 16, so 26 spaces fill
    // the 64. The first address goes to 283, without its outer spaces.
    EXPECT_EQ(TextAt(b, 187, 64), "Deleted Sep 14 2026 | mary@example.com" + std::string(26, ' '));
    EXPECT_EQ(TextAt(b, 251, 32), std::string(32, '\0'));
    EXPECT_EQ(TextAt(b, 283, 52), "ann@example.com" + std::string(37, ' '));
    EXPECT_EQ(TextAt(b, 335, 168 + 21 + 76), std::string(168 + 21 + 76, '\0'));

    FriendRecord d = FriendRecord::decode(b);
    EXPECT_EQ(d.StudentCodes, "ZZZZ");
    EXPECT_EQ(d.MovedDate, DateTime::fromYmd(2026, 9, 14));
    EXPECT_EQ(d.encode(), b);
}

// The cast narrows to 16 bits, so a number above 32767 would not be stored unchanged.
std::string EMailAddressBytes(int number, const std::string& a1, const std::string& a2) {
    EMailAddressRecord r;
    r.AccountNumber = static_cast<std::int16_t>(number);
    r.Address1 = a1;
    r.Address2 = a2;
    return r.encode();
}

TEST(EMailAddressRecordCodec, GoldenBytes) {
    const std::string b = EMailAddressBytes(1000, "ann@example.com", "dad@example.com");
    ASSERT_EQ(82u, b.size());
    EXPECT_EQ(std::string("\xE8\x03", 2), b.substr(0, 2));   // 1000 little-endian
    EXPECT_EQ("ann@example.com" + std::string(25, ' '), TextAt(b, 2, 40));
    EXPECT_EQ("dad@example.com" + std::string(25, ' '), TextAt(b, 42, 40));
    const EMailAddressRecord back = EMailAddressRecord::decode(b);
    EXPECT_EQ(1000, back.AccountNumber);
    EXPECT_EQ("ann@example.com" + std::string(25, ' '), back.Address1);
    // A 41-character address is cut to its 40.
    EXPECT_EQ(std::string(40, 'x'), TextAt(EMailAddressBytes(1, std::string(41, 'x'), ""), 2, 40));
}

// Positions count from 1. A string too short for the position is filled with '0' up to it, so
// setting the second flag of an empty string gives "01" and not seven characters.
TEST(FlagCharacters, SettingOneFlagKeepsTheOthers) {
    std::string flags = "0100000";
    SetFlagChar(flags, 1, '1');
    EXPECT_EQ(flags, "1100000");
    SetFlagChar(flags, 2, '0');
    EXPECT_EQ(flags, "1000000");
    std::string empty;
    SetFlagChar(empty, 2, '1');
    EXPECT_EQ(empty, "01");
}

}  // namespace
}  // namespace quill
