// Student record and schedule cards: what a card says, where cards go on each stock, and the
// runs' questions.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "lists/Cards.h"

namespace quill {
namespace {

using test::MakeClass;
using test::MakeStudent;
using V = std::vector<std::string>;

// Tests write students and classes to files, open them, queue the answers to the prompts and run
// CardsPrintClicked. They then examine what the recording printer kept: texts with their position
// and font, page by page and document by document.
class CardsTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        tp.clock.setYmdHms(2026, 9, 14, 10, 15, 0);
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrintFont = "Courier New";
        // With this font and size, laser cards choose their own size, 11; the positions expected
        // of laser cards rest on that.
        rs.PrintFontSize = 8;
        rs.MemoText = "Bring your shoes";
    }
    // `n` students "Pupil, Aa", "Pupil, Ab"... (numbers 301 on) in classes 1 and 2.
    void students(int n) {
        std::vector<StudentRecord> st;
        for (int i = 0; i < n; ++i) {
            std::string name = "Pupil, A";
            // One letter is added per student, so the names stay sensible only for n up to 26.
            name += static_cast<char>('a' + i);
            st.push_back(MakeStudent(301 + i, {.name = name, .classes = {1, 2}}));
        }
        writeStudents(st);
        writeClasses({MakeClass(1, 45), MakeClass(2, 60), MakeClass(3, 30)});
        openFiles();
    }
    // A run with its questions answered: the message kept, temporarily deleted students left
    // out, "Start the Printing?" answered `start` for one student.
    void print(int type, int whom, int start = AnsYes) {
        // Answers are queued in the order in which the run asks. Only schedule cards carry a
        // message, so only they ask about it.
        if (IsScheduleCard(type)) tp.ui.answer(AnsYes, "SSC Message");
        tp.ui.answer(AnsNo, "Include Temporarily Deleted Student?").answer(AnsOK, "Printing Cards");
        if (whom == OneStudentCard) tp.ui.answer(start, "Card Printing");
        tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        // False means the run is finished; true is returned when a record range still has to be
        // asked for.
        EXPECT_FALSE(CardsPrintClicked(rs, type, whom));
    }
    // The tops of the cards (their header lines), page by page.
    std::vector<std::vector<double>> tops(int doc = -1) {
        std::vector<std::vector<double>> out;
        for (const auto& page : tp.printer.document(doc).pages) {
            // Every page gets an entry even if no card starts on it, so a blank sheet shows up as
            // an empty list and fails the comparison.
            out.emplace_back();
            // rfind with position 0 tests for a prefix. It picks out the header line, the one that
            // starts with the student's name.
            for (const auto& t : page.texts)
                if (t.text.rfind("Pupil, A", 0) == 0) out.back().push_back(t.y);
        }
        return out;
    }
    // Blank lines are left out, so an index into the result counts printed lines only and not rows
    // on the card. Pages are numbered from 1.
    V lines(int page = 1) {
        V out;
        for (const auto& l : tp.printer.pageLines(page))
            if (!Trim(l).empty()) out.push_back(l);
        return out;
    }
};

TEST_F(CardsTest, RecordCardSaysWhatTheRecordHolds) {
    // The middle slot is empty and class 2 stands before class 1. The card must follow the order
    // of the slots, not of the class numbers, and print nothing for the gap.
    StudentRecord st = MakeStudent(42, {.name = "Avery, Jo", .codes = "AB", .classes = {2, 0, 1}});
    st.Street = "12 Elm St";
    st.City = "Riverton";
    st.State = "OH";
    st.PostalCode = "44150";
    st.Phone1 = "555-0101";
    st.Phone2 = "555-0102";
    st.Guardian = "Mary Avery";
    st.Tuition = Money::fromCents(12550);
    st.FamilyNo = 7;
    st.YearEnrolled = "2019";
    st.BirthDate = DateTime::fromYmdHms(2016, 3, 2, 0, 0, 0);
    // The age is printed as stored, joined to the birth date by a dash: "2016-10" below is the
    // year 2016 and the age 10.
    st.Age = "10";
    st.Grade = "4";
    st.Miscellaneous = "Allergic to nuts";
    st.Measurements = {"24", "20", "25", "22", "30", "50", "48", "8", "x"};
    writeStudents({st});
    writeClasses({MakeClass(1, 45), MakeClass(2, 60)});
    openFiles();
    tp.ui.type("42", "Card for What Student?");
    print(SrcLaserIndex, OneStudentCard);
    const std::string b(29, ' ');
    EXPECT_EQ(lines(), (V{std::string(17, ' ') + "Avery, Jo (AB  ) No. 00042",
                          b + "12 Elm St  Riverton OH 44150" + std::string(34, ' ') + "Sep 14 2026",
                          b + "555-0101     or 555-0102     or" + std::string(32, ' ') + "Year: 2019",
                          b + "Mary Avery                     Tuition: $125.50" + std::string(16, ' ') + "Fam: 00007",
                          b + "Birthday-Age: Mar 02 2016-10" + std::string(35, ' ') + "Grade: 4",
                          b + "Allergic to nuts",
                          b + "B: 24   W: 20   H: 25   I: 22   O: 30  G: 50   H: 48   S: 8    M: x",
                          b + "2 Mon               Tap",
                          b + "1 Mon               Tap"}));
    // Font, size and position are not part of the plain lines, so they are read from the header's
    // text entry.
    const auto& header = tp.printer.document().pages.at(0).texts.at(0);
    EXPECT_EQ(header.font, "Courier New");
    EXPECT_EQ(header.size, 11);   // the default print font on laser stock
    EXPECT_TRUE(header.underline);
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.y, 1480);
}

TEST_F(CardsTest, ScheduleCardCarriesTheMessageAndTheClassSchedule) {
    StudentRecord st = MakeStudent(9, {.name = "Bell, Ann"});
    st.Guardian = "Joe Bell";
    // Class slots are counted from 1, so the loop fills 1 to 18 and leaves element 0 alone.
    for (int k = 1; k <= 18; ++k) st.ClassSlots[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
    writeStudents({st});
    std::vector<ClassRecord> classes;
    for (int k = 1; k <= 18; ++k) classes.push_back(MakeClass(k, 45));
    writeClasses(classes);
    openFiles();
    rs.HorizontalNudge = -6;   // taken as -1 by the 3 x 5 cards
    // These 100 characters have a single blank, at place 70, so the message must break there into
    // two printed lines.
    rs.MemoText = std::string(69, 'a') + " " + std::string(30, 'b');
    print(SscContinuous3x5, AllStudents);
    const V got = lines();
    // Header, guardian, message, heading and nine lines of classes (the four lines of empty
    // slots hold only blanks).
    ASSERT_EQ(got.size(), 1u + 1 + 2 + 1 + 9);
    // One leading blank, as the nudge of -1 moves the whole card to the left.
    EXPECT_EQ(got[0], " Bell, Ann (%   ) No. 00009");
    EXPECT_EQ(got[1], "  Joe Bell                       Tuition: $0.00" + std::string(18, ' ') + "Fam: 00000");
    EXPECT_EQ(got[2], "  " + std::string(69, 'a'));
    EXPECT_EQ(got[3], "  " + std::string(30, 'b'));
    EXPECT_EQ(got[4], "  Class Schedule");
    // Slot 17 at column b = -1 + 4, slot 18 at b + 40.
    EXPECT_EQ(got[13], "  17 Mon               Tap" + std::string(16, ' ') + "18 Mon               Tap");
    // The limited value is written back to the run state, not merely used for this card.
    EXPECT_EQ(rs.HorizontalNudge, -1);
    // Ten blanks at column 2 six times after the card.
    int blanks = 0;
    for (const auto& t : tp.printer.document().pages.at(0).texts)
        if (t.text == std::string(10, ' ')) ++blanks;
    // At least six, because other texts of ten blanks on the card would be counted as well.
    EXPECT_GE(blanks, 6);
}

TEST_F(CardsTest, MessageBreaksAtItsLastBlankBeforeCharacter74) {
    struct Case {
        std::string message, first, second;
    };
    // In the first row the last blank within reach follows the 69 a's, so the b's go to the second
    // line. A short message stays whole on the first, padded to 72. Eighty x's offer no blank to
    // break at, and both lines come out empty. An empty message gives two lines of blanks.
    const std::vector<Case> cases = {
        {std::string(69, 'a') + " " + std::string(30, 'b'), std::string(69, 'a'), std::string(30, 'b') + std::string(40, ' ')},
        {"Short one", PadField("Short one", 72), std::string(67, ' ')},
        {std::string(80, 'x'), "", ""},
        {"", std::string(72, ' '), std::string(67, ' ')},
    };
    for (const Case& c : cases) {
        const auto [first, second] = MessageLines(c.message);
        EXPECT_EQ(first, c.first) << c.message;
        EXPECT_EQ(second, c.second) << c.message;
    }
}

TEST_F(CardsTest, LaserSheetsHoldThreeIndexCardsOrTwoPostCards) {
    struct Case {
        int type, students, vertical;
        std::vector<std::vector<double>> tops;
    };
    // Index cards lie 4320 apart, three to a sheet, so seven students fill sheets of 3, 3 and 1. A
    // vertical nudge of 1 moves the first top from 1480 to 1570. Post cards go two to a sheet, so
    // the third student starts a new one.
    const std::vector<Case> cases = {
        {SrcLaserIndex, 7, 1, {{1570, 5890, 10210}, {1570, 5890, 10210}, {1570}}},
        {SscLaserIndex, 4, 0, {{1480, 5800, 10120}, {1480}}},
        {SrcLaserPost, 3, 2, {{2340, 2340 + 180 + 5760}, {2340}}},
    };
    for (const Case& c : cases) {
        students(c.students);
        rs.VerticalNudge = c.vertical;
        print(c.type, AllStudents);
        // The type is printed on failure to tell which row it was.
        EXPECT_EQ(tops(), c.tops) << c.type;
    }
}

TEST_F(CardsTest, ACardThatWouldRunPastTheSheetHeadsTheNextOneAndNoSheetIsBlank) {
    // At Courier New 11 a card is taller than its place: the third no longer fits on the sheet.
    // It heads the next sheet instead of spilling a sheet of its own; the user is told first.
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 11;
    students(7);
    // The answers are written out here because the question about the fit comes between those that
    // print() queues.
    tp.ui.answer(AnsNo, "Include Temporarily Deleted Student?").answer(AnsOK, "Printing Cards");
    tp.ui.answer(AnsYes, "Printout Does Not Fit").answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_FALSE(CardsPrintClicked(rs, SrcLaserIndex, AllStudents));
    // Two cards to a sheet instead of three: seven students take four sheets, the last with one
    // card.
    EXPECT_EQ(tops(), (std::vector<std::vector<double>>{{1480, 5800}, {1480, 5800}, {1480, 5800}, {1480}}));
    // No text may start lower than 15120 - 253 = 14867.
    for (const auto& page : tp.printer.document().pages)
        for (const auto& t : page.texts) EXPECT_LE(t.y + 253, 15120) << t.text;
    EXPECT_FALSE(tp.printer.document().overruns.empty());   // what the user was told of
    // At the job's font the sheets hold three cards each, nothing past their end (the printer
    // fails a card that runs past it).
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 8;
    print(SrcLaserIndex, AllStudents);
    EXPECT_EQ(tops(), (std::vector<std::vector<double>>{{1480, 5800, 10120}, {1480, 5800, 10120}, {1480}}));
    EXPECT_TRUE(tp.printer.document().overruns.empty());
}

TEST_F(CardsTest, OneStudentCardsCollectOnOneSheetUntilSent) {
    students(4);
    for (int n = 301; n <= 304; ++n) {
        tp.ui.type(std::to_string(n), "Card for What Student?");
        // Answering No to the start keeps the card in the open job, and the next run adds to the
        // same sheet.
        print(SrcLaserIndex, OneStudentCard, AnsNo);
    }
    EXPECT_TRUE(tp.printer.documents().empty());
    // Nothing has been sent yet, so this reads the job still open. Four separate runs filled one
    // sheet of three and began a second.
    EXPECT_EQ(tops(), (std::vector<std::vector<double>>{{1480, 5800, 10120}, {1480}}));
    tp.ui.answer(AnsYes, "Exiting Cards");
    // Leaving is what sends the waiting cards, as one document for all four runs.
    LeaveCards(rs);
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    EXPECT_EQ(tp.printer.pageCount(), 2);

    // Left with No, waiting cards are dropped.
    tp.ui.type("301", "Card for What Student?");
    print(SrcLaserIndex, OneStudentCard, AnsNo);
    tp.ui.answer(AnsNo, "Exiting Cards");
    LeaveCards(rs);
    // The count is still the one document sent before; the waiting card went with the job that was
    // killed.
    EXPECT_EQ(tp.printer.documents().size(), 1u);
    EXPECT_EQ(tp.printer.killedDocs(), 1);
}

TEST_F(CardsTest, WhomChoicesRefuseWhatIsNotThere) {
    students(3);
    StudentRecord gone = MakeStudent(399, {.name = "Pupil, Zz", .codes = "t", .classes = {1}});
    // These records replace the three written by students(), while its classes 1 to 3 stay. The
    // student with code "t" is second in the file, which the range check at the end relies on.
    std::vector<StudentRecord> all = {MakeStudent(301, {.name = "Pupil, Aa", .classes = {1}}), gone,
                                      MakeStudent(302, {.name = "Pupil, Ab", .classes = {2}})};
    writeStudents(all);
    openFiles();
    const std::string problem = "Quillastep Data Entry Problem";

    // Classes run from 1 to 3, so 0 and 4 are the nearest numbers on either side that must be
    // refused.
    tp.ui.type("0", "Cards for What Class?").answer(AnsOK, problem);
    EXPECT_FALSE(CardsPrintClicked(rs, SrcContinuous3x5, AClass));
    EXPECT_NE(tp.ui.messages().back().text.find("There is no such Class Number."), std::string::npos);
    tp.ui.type("4", "Cards for What Class?").answer(AnsOK, problem);
    EXPECT_FALSE(CardsPrintClicked(rs, SrcContinuous3x5, AClass));
    // An empty reply cancels: the run ends without a message, so no answer is queued.
    tp.ui.type("", "Cards for What Class?");
    EXPECT_FALSE(CardsPrintClicked(rs, SrcContinuous3x5, AClass));
    tp.ui.type("3", "Cards for What Class?");
    print(SrcContinuous3x5, AClass);   // nobody holds class 3
    EXPECT_EQ(tp.ui.messages().back().text, "Operation has been completed.");
    EXPECT_TRUE(tp.printer.documents().empty());
    tp.ui.type("1", "Cards for What Class?");
    print(SrcContinuous3x5, AClass);   // the temporarily deleted student is left out
    EXPECT_EQ(tops().at(0).size(), 1u);

    tp.ui.type("777", "Card for What Student?").answer(AnsOK);
    EXPECT_FALSE(CardsPrintClicked(rs, SrcContinuous3x5, OneStudentCard));
    EXPECT_NE(tp.ui.messages().back().text.find("Student 777."), std::string::npos);

    // For a range nothing is printed yet. The caller gets true and has to pass the two record
    // numbers to CardsRangeOk.
    EXPECT_TRUE(CardsPrintClicked(rs, SrcContinuous3x5, RecordRange));
    // With three records in the file the pairs are: reversed, starting below 1, ending past the
    // last record, and lacking a start.
    for (auto [from, to] : {std::pair{"5", "3"}, std::pair{"0", "2"}, std::pair{"2", "4"}, std::pair{"", "1"}}) {
        tp.ui.answer(AnsOK, problem);
        EXPECT_FALSE(CardsRangeOk(rs, SrcContinuous3x5, from, to)) << from << "-" << to;
        EXPECT_NE(tp.ui.messages().back().text.find("You have not entered valid Record Numbers\r\nin chronological sequence."),
                  std::string::npos);
    }
    tp.ui.answer(AnsYes, "Include Temporarily Deleted Student?").answer(AnsOK, "Printing Cards").answer(AnsOK);
    // Equal ends are a valid range of one card. The numbers are places in the file, not student
    // numbers: place 2 is student 399, printed because temporarily deleted students were asked
    // for.
    EXPECT_TRUE(CardsRangeOk(rs, SrcContinuous3x5, "2", "2"));
    EXPECT_EQ(lines().at(0), " Pupil, Zz (t   ) No. 00399");
}

TEST_F(CardsTest, ScheduleCardsWithoutAMessagePrintNothing) {
    students(1);
    rs.MemoText = "";
    // A lone dot counts as no message, just like an empty one.
    for (const std::string typed : {"", "."}) {
        // This hook takes the place of the window where the message is typed. While it runs
        // CallerKind must be "C", and the earlier "M" has to be back once the run ends.
        CardsData(rs).AskMessage = [typed](RunState& s) {
            EXPECT_EQ(s.CallerKind, "C");
            s.MemoText = typed;
        };
        rs.CallerKind = "M";
        // No other answer is queued, as the run must stop before its remaining questions.
        tp.ui.answer(AnsNo, "SSC Message");
        EXPECT_FALSE(CardsPrintClicked(rs, SscLaserIndex, AllStudents));
        EXPECT_EQ(rs.CallerKind, "M");
    }
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(CardsTest, OnePagePerStudentWithATestOfTwo) {
    students(3);
    tp.ui.answer(AnsOK, "One SRC per Page").answer(AnsNo, "Include Temporarily Deleted Student?").answer(AnsYes, "test?");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_FALSE(CardsPrintClicked(rs, SrcPage, AClass));   // no class is asked for
    // Documents are indexed from 0 but pages from 1, so pageLines(1, 1) below is the first page of
    // the second document, which belongs to the second student, 302.
    ASSERT_EQ(tp.printer.documents().size(), 2u);
    const V page = tp.printer.pageLines(1, 1);
    EXPECT_EQ(Trim(page.at(0)), "Pupil, Ab (%   ) No. 00302  -  Sep 14 2026");
    EXPECT_EQ(tp.printer.document(1).pages.at(0).texts.at(0).y, 2040);
}

}  // namespace
}  // namespace quill
