// Statement runs and selections: which accounts each bills, the records' last-statement
// fields, the run total, and the text statement files byte for byte.
#include <gtest/gtest.h>

#include "StatementFixture.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "statements/EMailAddresses.h"
#include "statements/StatementRuns.h"
#include "statements/StatementSelections.h"
#include "statements/TextStatementFiles.h"

namespace quill::test {
namespace {

// Bills a small school in various ways and checks which accounts are chosen, what is printed or
// written, and what the records and the run total hold afterwards. RunStatements chooses accounts
// from a StatementRunSetup; with a callback it hands each one over instead of printing it, which
// lets the choice be tested by itself. writeSchool has to come first, since the runs and
// StatementBooks work on its files. Changes made through StatementBooks are held in memory until
// writeBack, so the stored records are checked after that call.
std::string ReadFileText(const std::filesystem::path& p) { return ReadWholeFile(p).value_or("(missing)"); }

// A coroutine with nothing but co_return asks no question and ends at once, so the run takes the
// account as printed and goes on to the next.
Dialogue<StatementOutcome> Billed() { co_return StatementOutcome::Printed; }

// GoogleTest builds a new object for each test, so the script and the job start afresh every time.
class StatementRuns : public StatementFixture {
protected:
    // Runs the setup, noting each account billed as "S1", "F2"... in billing order.
    std::vector<std::string> billed(const StatementRunSetup& setup) {
        std::vector<std::string> out;
        // Replies queued in sc are used up by this run, so a test must script its questions before
        // it calls billed.
        sc.run(RunStatements(rs, setup, [&](StatementBooks& b, const StatementAccount& a) {
            // RecordIndex counts from 1 and the vectors from 0, hence the minus one. Students and
            // families are numbered separately, so the kind has to go in front: S1 and F1 are
            // different accounts.
            const int n = a.Kind == 'S' ? b.students()[static_cast<std::size_t>(a.RecordIndex - 1)].Number
                                        : b.families()[static_cast<std::size_t>(a.RecordIndex - 1)].Number;
            out.push_back(std::string(1, a.Kind) + std::to_string(n));
            return Billed();
        }));
        return out;
    }
    // Takes a copy of job, so options wanted in the run must be set on job beforehand or on the
    // returned setup. Changes to the setup don't reach job.
    StatementRunSetup setup(const std::string& mode, bool students, bool families, bool credit = false) {
        StatementRunSetup s;
        s.ARMode = mode;
        s.Job = job;
        s.Job.CreditBalance = credit;
        s.Students = students;
        s.Families = families;
        return s;
    }
    Script sc;   // the runs' questions and their answers
};

TEST_F(StatementRuns, EachRunBillsTheAccountsItShould) {
    writeSchool();
    struct Case {
        const char* what;
        StatementRunSetup setup;
        std::vector<std::string> expected;
    };
    // The bounds are names and both ends belong to the range. Of records 1 to 5, Ben and Bea are
    // family students and Cat is temporarily deleted, which leaves Amy and Dan. Dan is in credit,
    // so he is billed because credits are on.
    auto range = setup("AS", true, false, true);
    range.RangeActive = true;
    range.RangeFrom = "Adams, Amy";
    range.RangeTo = "Dunn, Dan";
    // Amy, Flo and Gus carry code A, but Flo belongs to family 2 and a student run leaves her out.
    auto code = setup("BC", true, false);
    code.SelectedCode = "A";
    // Choosing code t turns the usual exclusion round: Cat, passed over by the other runs, is the
    // one billed.
    auto temp = setup("BC", true, false);
    temp.SelectedCode = "t";
    // Both kind switches are off, yet families and students are billed. A class run goes through
    // the students of each class and bills the family in place of a family student, so the order
    // follows the class lists and not the kinds.
    auto classes = setup("CL", false, false);
    classes.ByClass = true;
    classes.SelectedClasses = {4, 5, 6};
    auto onlyCat2 = setup("AS", true, true, true);
    // Clearing the ticks first leaves category 2 as the sole one counted. The Bakers then stand at
    // -20.00 despite the tuition they owe, and get a statement because credits are on.
    onlyCat2.Job.Ticked = {};
    onlyCat2.Job.Ticked[2] = true;
    const std::vector<Case> cases = {
        // Students before families, each in name order; no family students, no temporarily
        // deleted student, no credit unless box 4.
        {"all", setup("AS", true, true), {"S1", "S8", "F1", "F2"}},
        {"all with credits", setup("AS", true, true, true), {"S1", "S5", "S8", "F1", "F2"}},
        {"students only", setup("AS", true, false), {"S1", "S8"}},
        {"families only", setup("AS", false, true), {"F1", "F2"}},
        {"range Adams to Dunn", range, {"S1", "S5"}},
        {"code A", code, {"S1", "S8"}},
        {"code t", temp, {"S4"}},
        // Class 4: Ben (family 1), Eve (nothing owed), Flo (family 2), Gus; classes 5 and 6 hold
        // Bea, whose family has had its statement.
        {"classes 4, 5, 6", classes, {"F1", "F2", "S8"}},
        {"costumes only", onlyCat2, {"S5", "F1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(billed(c.setup), c.expected) << c.what;
}

TEST_F(StatementRuns, YouSelectAsksForEachAccountAndCancelEndsTheStudentsOnly) {
    writeSchool();
    // Credits are on, otherwise Dan wouldn't be asked about. After Cancel at his question Gus is
    // passed over, although he owes 12.50, so four replies cover the whole run.
    auto s = setup("YS", true, true, true);
    sc.answer(Reply::Yes, "Print A Statement for . . .")        // Adams
        .answer(Reply::Cancel, "Print A Statement for . . .")   // Dunn: the students end
        .answer(Reply::No, "Print A Statement for . . .")       // Baker family
        .answer(Reply::Yes, "Print A Statement for . . .");     // Fox family
    EXPECT_EQ(billed(s), (std::vector<std::string>{"S1", "F2"}));
    EXPECT_EQ(sc.boxes()[1].text, "Dunn, Dan - Balance Due: -25.00");
    EXPECT_EQ(sc.boxes()[1].defaultButton, 2);
    // One beep in all, although four questions were asked.
    EXPECT_EQ(sc.asked.beeps, 1);
}

TEST_F(StatementRuns, AccountsWithAnEMailAddressAreSkippedWhenTheSettingSaysSo) {
    writeSchool();
    // Students and families have separate address files, chosen by the flag of EMailAddressFile,
    // so both addresses can be written as record 1. AccountNumber ties the record to its account:
    // student 8 and family 2.
    EMailAddressRecord r;
    r.AccountNumber = 8;
    r.Address1 = "gus@example.com";
    ASSERT_TRUE(WriteEMailAddress(EMailAddressFile(rs, false), 1, r));
    r.AccountNumber = 2;
    ASSERT_TRUE(WriteEMailAddress(EMailAddressFile(rs, true), 1, r));
    // The second character of the setting decides here: with 21 the accounts that have an address
    // are skipped, with 10 they are billed like the others.
    rs.setting(Setting::SkipEMailAddresses) = "21";
    EXPECT_EQ(billed(setup("AS", true, true)), (std::vector<std::string>{"S1", "F1"}));
    rs.setting(Setting::SkipEMailAddresses) = "10";
    EXPECT_EQ(billed(setup("AS", true, true)), (std::vector<std::string>{"S1", "S8", "F1", "F2"}));
}

TEST_F(StatementRuns, APrintedRunRecordsEachAccountAndTotalsWhatWasBilled) {
    writeSchool();
    StatementRunSetup s = setup("AS", true, true);
    // Without a callback the run really prints, one document for each account.
    const Money billedNow = sc.run(RunStatements(rs, s));
    EXPECT_EQ(tp.printer.documents().size(), 4u);
    // 45.00 + 12.50 + 67.00 + 15.00
    EXPECT_EQ(billedNow, Dollars(139.5));
    EXPECT_EQ(Statements(rs).RunTotal, Dollars(139.5));
    EXPECT_EQ(student(1).LastStatementDate, DateTime::fromYmd(2026, 10, 1));
    EXPECT_EQ(student(1).LastStatementAmount, Dollars(45));
    EXPECT_EQ(student(8).LastStatementAmount, Dollars(12.5));
    EXPECT_EQ(family(1).LastStatementAmount, Dollars(67));
    // Dan is in credit and wasn't billed, so his record must be left as it was.
    EXPECT_TRUE(student(5).LastStatementDate.isZero());
    sc.answer(Reply::OK, "Total Billed");
    // Reports the total the run left in Statements(rs), so it has to follow the run.
    sc.run(ShowRunTotal(rs));
    EXPECT_EQ(sc.boxes().back().text, "Total amount billed in this operation is $139.50");
}

TEST_F(StatementRuns, AStatementTheUserDropsIsNotRecordedAndTheRunStopsThere) {
    struct Case {
        Reply answer;
        const char* what;
    };
    // No isn't a way to skip one account: it ends the run just as Cancel does.
    for (const Case& c : {Case{Reply::Cancel, "Cancel"}, Case{Reply::No, "No"}}) {
        // Writes the school anew, so that the second case doesn't find the statement recorded by
        // the first.
        writeSchool();
        // Gus's account label at column 46 runs past the right edge at 12 points.
        StatementBooks books(rs);
        // Gus is at index 7 but is record 8, the number changedStudent takes to mark him for
        // writeBack. The name is padded because the field has a fixed width of 30.
        books.students()[7].Name = PadField("Gray-Whitcombe, Augustus Maxim", 30);
        books.changedStudent(8);
        books.writeBack();
        // Clears the total of the case before, so that the 45.00 below can come from this run
        // alone.
        Statements(rs).RunTotal = Money{};
        sc.answer(c.answer, "Printout Does Not Fit");
        // The printer keeps its documents from one case to the next, so the check counts from
        // here.
        const std::size_t before = tp.printer.documents().size();
        const Money billedNow = sc.run(RunStatements(rs, setup("AS", true, true)));
        EXPECT_TRUE(tp.ui.log().empty()) << c.what;
        // Amy's statement went out and is recorded; Gus's was dropped: his record keeps no
        // statement, and the families after him get none.
        EXPECT_EQ(tp.printer.documents().size(), before + 1) << c.what;
        EXPECT_EQ(billedNow, Dollars(45)) << c.what;
        EXPECT_EQ(Statements(rs).RunTotal, Dollars(45)) << c.what;
        EXPECT_EQ(student(1).LastStatementDate, DateTime::fromYmd(2026, 10, 1)) << c.what;
        EXPECT_EQ(student(1).LastStatementAmount, Dollars(45)) << c.what;
        EXPECT_TRUE(student(8).LastStatementDate.isZero()) << c.what;
        EXPECT_EQ(student(8).LastStatementAmount, Money{}) << c.what;
        EXPECT_TRUE(family(1).LastStatementDate.isZero()) << c.what;
        EXPECT_TRUE(family(2).LastStatementDate.isZero()) << c.what;
    }
}

TEST_F(StatementRuns, OneStudentOrOneFamilyByNumber) {
    writeSchool();
    // The first reply is the number typed, the second closes the refusal. Ben is number 2 and is
    // billed through family 1, so no statement of his own is printed.
    sc.type("2", "Statement for One Student").answer(Reply::OK, "Quillastep Data Entry Problem");
    sc.run(StatementForOneStudent(rs, job));
    EXPECT_NE(sc.boxes().back().text.find("This is a Family Student."), std::string::npos);
    EXPECT_TRUE(tp.printer.documents().empty());
    sc.type("6");   // nothing owed: nothing printed, nothing said
    sc.run(StatementForOneStudent(rs, job));
    EXPECT_TRUE(tp.printer.documents().empty());
    // The same number 2 now means the Fox family, which owes 15.00.
    sc.type("2", "Statement for One Family");
    sc.run(StatementForOneFamily(rs, job));
    EXPECT_EQ(tp.printer.documents().size(), 1u);
    EXPECT_EQ(family(2).LastStatementAmount, Dollars(15));
    sc.type("9").answer(Reply::OK, "Quillastep Data Entry Problem");
    sc.run(StatementForOneFamily(rs, job));
    EXPECT_NE(sc.boxes().back().text.find("Quillastep can't find that family."), std::string::npos);
}

TEST_F(StatementRuns, TheFromToRangeIsCheckedBeforeItIsAsked) {
    writeSchool();
    std::string from, to;
    // A refusal ends the dialogue after its one box, so a single OK is enough and the print
    // question isn't reached.
    sc.answer(Reply::OK, "Quillastep Data Entry Problem");
    EXPECT_EQ(sc.run(AcceptStudentRange(rs, "0", "5", from, to)), RangeOutcome::Refused);
    sc.answer(Reply::OK, "Quillastep Data Entry Problem");
    // A family student gets an outcome of his own, so the caller can tell this case from the other
    // refusals.
    EXPECT_EQ(sc.run(AcceptStudentRange(rs, "2", "5", from, to)), RangeOutcome::FamilyStudent);
    EXPECT_NE(sc.boxes().back().text.find("Baker, Ben is a family student."), std::string::npos);
    sc.answer(Reply::OK, "Quillastep Data Entry Problem");
    // FROM has to come before TO, so a range of one student is refused as well.
    EXPECT_EQ(sc.run(AcceptStudentRange(rs, "5", "5", from, to)), RangeOutcome::Refused);
    EXPECT_NE(sc.boxes().back().text.find("preceed the TO student."), std::string::npos);
    sc.answer(Reply::Yes, "From ...(SN) to ... (SN)");
    EXPECT_EQ(sc.run(AcceptStudentRange(rs, "1", "5", from, to)), RangeOutcome::Accepted);
    // The numbers typed come back as names, the form in which a run's RangeFrom and RangeTo take
    // them.
    EXPECT_EQ(from, "Adams, Amy");
    EXPECT_EQ(to, "Dunn, Dan");
    EXPECT_EQ(sc.boxes().back().text, "Print statements for all students between\r\nAdams, Amy and Dunn, Dan?");
}

TEST_F(StatementRuns, TheReadyMessageNamesTheRunsOptions) {
    Statements(rs).ReturnAddressOn = 0;
    rs.PleaseReturnLine = 1;
    auto s = setup("BC", true, false);
    s.SelectedCode = "t";
    // The lines are compared letter for letter, trailing blanks included, and the empty ones are
    // spacers that count in the positions used below.
    const std::vector<std::string> expected = {
        "Code: t.", "", "QSW is ready to print", "account statements", "as selected in check",
        "boxes to the right.", "", "Click the Print buton", "to Print, or the", "Send button to E-Mail.", "",
        "\"Please return...\" is on.", "", "Statement Date:", "Oct 01 2026", "", "Return Adress is OFF.", "",
        "There is no Due Date.", "", "If all this is not Ok,", "press Esc after you ", "leave this dialog box!", "",
        "[Print Only Temp", "Deleted Students]"};
    EXPECT_EQ(ReadyToPrintLines(rs, s), expected);
    rs.setting(Setting::SkipEMailAddresses) = "11";
    rs.DueDate = "Oct 15 2026";
    const auto all = ReadyToPrintLines(rs, setup("AS", true, true));
    EXPECT_EQ(all[0], "Ready?");
    // The due date part begins at index 18, where the first list has "There is no Due Date." A
    // date takes two lines and the skip notice adds more, so what follows moves down and the
    // closing lines are looked up from the end.
    EXPECT_EQ(std::vector<std::string>(all.begin() + 18, all.begin() + 23),
              (std::vector<std::string>{"Due Date is:", "Oct 15 2026", "",
                                        "(Quillastep will skip accounts with an E-Mail Address.)", ""}));
    EXPECT_EQ(all.back(), "Deleted Students]");
    EXPECT_EQ(all[all.size() - 2], "[Will Bypass Temp");
}

TEST_F(StatementRuns, TheTextStatementOfAFamilyIsWrittenWholeThenListed) {
    writeSchool();
    Statements(rs).ReturnAddressOn = -1;
    // Address lines are stored 34 wide, and the file keeps their trailing blanks, as the expected
    // text shows.
    Statements(rs).ReturnAddress.Line1 = PadField("Main Street Dance", 34);
    Statements(rs).ReturnAddress.Line2 = PadField("100 Main Street", 34);
    Statements(rs).ReturnAddress.Telephone = PadField("555-0100", 34);
    Statements(rs).PreviousStatementLine = -1;
    rs.DueDate = "Oct 15 2026";
    // The fee is added on the statement: 67.00 + 5.00 gives the 72.00 due.
    job.LateFeeAmount = Dollars(5);
    StatementBooks books(rs);
    // These values must be in the books before the statement is made. They are printed as the
    // previous statement and then replaced by the new date and amount.
    books.families()[0].LastStatementDate = DateTime::fromYmd(2026, 9, 1);
    books.families()[0].LastStatementAmount = Dollars(52);
    const auto folder = dir.path() / "run";
    std::filesystem::create_directories(folder);
    // The account is given as its kind, its position counted from 1 and its balance. The empty
    // reply list means that no question may come up.
    ASSERT_TRUE(AnswerWith(
        MakeTextStatementFile(rs, books, job, {'F', 1, Dollars(67)}, folder, "tom@example.com", "Thank you."), {}));
    books.writeBack();
    const std::string expected =
        "   Main Street Studio\r\n"
        "   Main Street Dance                 \r\n"
        "   100 Main Street                   \r\n"
        "   555-0100                          \r\n"
        "                      S T A T E M E N T - Oct 01 2026\r\n"
        "\r\n"
        "     Mr. and Mrs. Tom Baker                            Family 00001\r\n"
        "     9 Elm Street                  \r\n"
        "     Riverton  OH  44150     \r\n"
        "     tom@example.com\r\n"
        "                                          Balance   $67.00 + Late Fee\r\n"
        "\r\n\r\n\r\n\r\n\r\n\r\n"
        "                      00002 Baker, Ben 1 Class(es)\r\n"
        "                      00003 Baker, Bea 2 Class(es)\r\n"
        "               (Previous Statement Sep 01 2026, Balance $52.00)\r\n"
        "\r\n"
        "               TUITION Tuition                         $80.00\r\n"
        "               COSTUMES                              ($20.00)\r\n"
        "               Late Fee                                 $5.00\r\n"
        "               Current Amount Due by Oct 15 2026       $72.00\r\n"
        "\r\n"
        "Thank you.\r\n"
        "\r\n";
    EXPECT_EQ(ReadFileText(folder / "F1Statement.txt"), expected);
    // The listing pairs the address with the file's name and turns "Baker, Tom & Ann" round to put
    // the surname last.
    EXPECT_EQ(ReadFileText(folder / "AFileOfStatementsReady.txt"),
              "\"tom@example.com\",\"F1Statement.txt\",\"Tom & Ann Baker\"\r\n");
    EXPECT_EQ(family(1).LastStatementDate, DateTime::fromYmd(2026, 10, 1));
    // The balance of 67.00 is recorded, without the late fee.
    EXPECT_EQ(family(1).LastStatementAmount, Dollars(67));
    EXPECT_EQ(Statements(rs).StatementsPrepared, 1);
}

TEST_F(StatementRuns, ATextStatementWithAMissingMemberLeavesNoFileNoLineAndNoRecordChange) {
    writeSchool();
    StatementBooks books(rs);
    // The school's numbers end at 8, so member 99 can't be found. The change is made to the books
    // in memory, after writeSchool has stored a sound family.
    books.families()[0].MemberSlots[2] = 99;
    const auto folder = dir.path() / "run";
    std::filesystem::create_directories(folder);
    Asked asked;
    EXPECT_FALSE(AnswerWith(MakeTextStatementFile(rs, books, job, {'F', 1, Dollars(67)}, folder, "a@b.c", ""),
                            {Reply::OK}, &asked));
    EXPECT_EQ("Quillastep Data Entry Problem", asked.prompts.at(0).box.title);
    EXPECT_NE(asked.transcript().find("Quillastep can't find Student 99."), std::string::npos);
    // Nothing may reach the disk until all members are found, so a late failure leaves neither
    // half a statement nor a line in the listing that points to no file.
    EXPECT_FALSE(std::filesystem::exists(folder / "F1Statement.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "AFileOfStatementsReady.txt"));
    // Writing back even after the failure is the point: a date set too early in the books would
    // reach the record here and be caught below.
    books.writeBack();
    EXPECT_TRUE(family(1).LastStatementDate.isZero());
}

}  // namespace
}  // namespace quill::test
