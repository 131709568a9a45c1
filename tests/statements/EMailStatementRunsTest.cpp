// E-mailed statements through the real mail layer to a real SMTP server on the loopback
// address (STARTTLS and a login): a prepared run goes out one statement per message in
// batches of the set size, the class run bills a family once, and one account's statement
// arrives on its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "StatementFixture.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "platform/qt/CurlMail.h"
#include "statements/EMailAddresses.h"
#include "statements/EMailStatementOne.h"
#include "statements/EMailStatementRuns.h"
#include "statements/MailState.h"
#include "statements/StatementSelections.h"
#include "statements/TextStatementFiles.h"
#include "support/SmtpTestServer.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::AnswerWith;
using test::Asked;
using test::Dollars;
using test::MakeFamily;
using test::MakeStudent;
using test::Owe;
using test::SmtpTestServer;
using test::TempDir;
using test::TestPlatform;
using test::Texts;
using test::Titles;
using Names = std::vector<std::string>;

// Runs e-mailed statements from stored student and family records to delivered messages, and
// checks the files left at each stage. The fixture builds a small school and sends through a
// switchable mail object, either to a test server over a real connection or to a scripted mail
// that can fail on demand. A run goes in order: subject and message, preparation of a folder with
// a ready list, then sending from that list. The class run and the single-account run do these
// steps in one call. This function builds the address files they read.
std::string Addresses(const std::vector<std::pair<int, std::string>>& list) {
    std::string bytes;
    for (const auto& [n, a] : list) {
        EMailAddressRecord r;
        r.AccountNumber = static_cast<std::int16_t>(n);
        r.Address1 = a;
        bytes += r.encode();
    }
    return bytes;
}

// The search moves on by one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (auto p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

// The real mail layer, or the scripted one when a test needs failures the server can't give.
struct SwitchMail : Mail {
    // Not owned, and it must be set before the first call, because each method passes straight
    // through it. Changing it in mid-test changes the mail layer without rebuilding the platform.
    Mail* to = nullptr;
    MailResult send(const MailServer& s, const MailMessage& m) override { return to->send(s, m); }
    MailResult connect(const MailServer& s) override { return to->connect(s); }
    MailResult receive(const MailServer& s, std::vector<ReceivedMail>& out, bool del) override { return to->receive(s, out, del); }
    void disconnect() override { to->disconnect(); }
};

// The order of the members matters: the platform takes the test devices and the mail switch, and
// the run state is built on the platform, so those have to come first.
struct EMailedStatements : ::testing::Test {
    // The same account and password go into the mail settings below, so the login succeeds.
    SmtpTestServer server{"office@tiptoe.com", "Tango#42"};
    TempDir dir;
    TestPlatform tp;
    CurlMail curl;
    SwitchMail mail;
    // The parts come from the test platform except for the mail, which goes through the switch.
    Platform pf{tp.ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, mail};
    RunState rs{pf};
    StatementJob job;
    bool lateFeeOn = true;
    Asked prepared;   // what the preparation asked

    EMailedStatements() {
        mail.to = &curl;
        // The environment belongs to the whole process and outlasts this fixture, so the
        // destructor removes the variable again.
        setenv("QUILL_MAIL_CA_FILE", server.certificate().c_str(), 1);
        rs.ProgramFolder = rs.DataRoot = dir.path();
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        // The folder must exist before the student and family files are written into it.
        fs::create_directories(rs.LocationFolder);
        rs.LocationNames[1] = "Main Street Studio";
        rs.ActiveLocation = 1;
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "127.0.0.1";
        rs.Mail.SmtpPort = server.port();
        rs.Mail.SmtpAuth = "1";
        rs.Mail.SmtpAccount = "office@tiptoe.com";
        rs.Mail.SmtpPassword = "Tango#42";
        // At most three messages may share a batch, so a run of five needs more than one
        // connection and a pause between them.
        rs.Mail.MaxContinuousEMails = 3;
        rs.Mail.EMailPauseTime = 2.5f;
        // The fixed clock makes folder names predictable: December 16 gives the 1216 and 12-16
        // used in the tests.
        tp.clock.setYmdHms(2026, 12, 16, 9, 30, 0);
        Statements(rs).StatementDate = "Dec 16 2026";
        rs.DueDate = "Dec 31 2026";
        IncomeCategories c = IncomeCategories::NewYear();
        c.Labels[1] = CategoryLabel(1, "TUITION");
        c.Kinds[1] = "T";
        c.Labels[2] = CategoryLabel(2, "COSTUMES");
        job.takeCategories(c);
        // The school owes amounts in categories 1 and 2, so both are ticked for billing.
        job.Ticked[1] = job.Ticked[2] = true;
        // This takes the place of typing the message, so no window has to be answered for it.
        EMailStatementRun(rs).ShowMessageInput = [](RunState& r) { r.MemoText = "Thank you for dancing with us."; };
        // Called last, since it needs the location folder and opens the files on the finished run
        // state. The ASSERT macros inside it return from a void function and can't be used in a
        // constructor itself.
        writeSchool();
    }
    ~EMailedStatements() override { unsetenv("QUILL_MAIL_CA_FILE"); }

    // Amy, Cat, Dan (a credit), Gus and the Bakers are billed and have addresses; Ben has an
    // address but is a family student; Eve owes nothing; Hal has no address; number 99 is not
    // in this location. Amy, Ben and Hal are in class 4.
    void writeSchool() {
        auto s1 = MakeStudent(1, {"Adams, Amy", "%", {4}});
        Owe(s1.CategoryBalances, s1.CategoryStatus, 1, 45);
        auto s2 = MakeStudent(2, {"Baker, Ben", "%", {4}});
        // Ben and Bea belong to family 1 and owe nothing themselves. The amount of 80 stands on
        // the family record, which is billed in their place.
        s2.FamilyNo = 1;
        auto s3 = MakeStudent(3, {"Baker, Bea", "%", {4}});
        s3.FamilyNo = 1;
        auto s4 = MakeStudent(4, {"Cole, Cat", "%", {}});
        Owe(s4.CategoryBalances, s4.CategoryStatus, 2, 30);
        auto s5 = MakeStudent(5, {"Dunn, Dan", "%", {}});
        Owe(s5.CategoryBalances, s5.CategoryStatus, 2, -25);
        auto s6 = MakeStudent(6, {"Evans, Eve", "%", {}});
        auto s7 = MakeStudent(7, {"Gray, Gus", "%", {}});
        Owe(s7.CategoryBalances, s7.CategoryStatus, 1, 12.5);
        auto s8 = MakeStudent(8, {"Hill, Hal", "%", {4}});
        Owe(s8.CategoryBalances, s8.CategoryStatus, 1, 10);
        std::vector<std::string> raws;
        for (const auto& s : {s1, s2, s3, s4, s5, s6, s7, s8}) raws.push_back(s.encode());
        // The records are written in the order of their numbers, 1 to 8.
        ASSERT_TRUE(RecordFile::rebuild(rs.LocationFolder / "STUDENTS.DAT", StudentRecord::Length, raws));
        auto f1 = MakeFamily(1, {2, 3});
        f1.Name = "Baker, Tom & Ann";
        Owe(f1.CategoryBalances, f1.CategoryStatus, 1, 80);
        ASSERT_TRUE(RecordFile::rebuild(rs.LocationFolder / "FAMILY.DAT", FamilyRecord::Length, {f1.encode()}));
        // The files are opened only after both have been rebuilt, so the run state sees the
        // finished records.
        ASSERT_TRUE(OpenStudentFile(rs));
        ASSERT_TRUE(OpenFamilyFile(rs));
        // Cat's address has leading blanks, which the prepared lists must not contain.
        dir.write("StRD2.dat", Addresses({{1, "amy@example.com"}, {2, "ben@example.com"}, {4, "  cat@example.com"},
                                          {5, "dan@example.com"}, {6, "eve@example.com"}, {7, "gus@example.com"},
                                          {99, "away@example.com"}}));
        // Family numbers are separate from student numbers: number 1 is the Bakers here and Amy in
        // the student file.
        dir.write("FmRD2.dat", Addresses({{1, "bakers@example.com"}}));
    }

    // Step 1 with the subject "December statement", a late fee of 5 and no previous line.
    void stepOne() {
        Asked asked;
        // The replies follow the order of the titles below. The typed 5 ends up in the job's late
        // fee, and the No leaves out the previous statement data.
        ASSERT_TRUE(AnswerWith(CreateEMailSubjectAndMessage(rs, job.LateFeeAmount, lateFeeOn),
                               {Reply::OK, "December statement", "5", Reply::No, Reply::OK}, &asked));
        EXPECT_EQ((Names{"Quillastep E-Mail Statements", "E-Mail Statement", "Amount of Late Fee?",
                         "Include Most Recent Previous Statement Data?", "December statement"}),
                  Titles(asked));
    }
    // The preparation has to begin before the routine runs. Both add to the same list of prompts,
    // one question each, so the two titles are checked together.
    void prepare() {
        prepared = {};
        ASSERT_TRUE(AnswerWith(BeginEMailPreparation(rs), {Reply::OK}, &prepared));
        AnswerWith(EMailPreparationRoutine(rs, job), {Reply::OK}, &prepared);
        EXPECT_EQ((Names{"Quillastep E-Mail Statements", "Quillastep E-Mail"}), Titles(prepared));
    }
    fs::path runFolder() const { return rs.LocationFolder / "Statements1216"; }
};

TEST_F(EMailedStatements, APreparedRunArrivesOneStatementPerMessageInBatches) {
    ASSERT_TRUE(server.ready()) << server.error();
    stepOne();
    prepare();
    // An empty log shows that nothing went to the scripted interface directly, outside the replies
    // given above.
    EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
    EXPECT_EQ(Dollars(5), job.LateFeeAmount);
    EXPECT_EQ(5, Statements(rs).StatementsPrepared);
    EXPECT_NE(std::string::npos, Texts(prepared).back().find("Quillastep has 5 statements ready to be E-Mailed."));
    // The run folder, its lists and the history.
    EXPECT_EQ("\"December statement\"\r\n", ReadWholeFile(rs.LocationFolder / "EmailStatementSubject.txt").value_or(""));
    EXPECT_EQ("Statements1216\r\n", ReadWholeFile(rs.LocationFolder / "EMailStatementHistory.txt").value_or(""));
    // This list holds the students of the location who have an address, whether they are billed or
    // not. Number 99 is gone, but Ben and Eve are still here.
    EXPECT_EQ("1,\"amy@example.com\",\"Amy Adams\"\r\n2,\"ben@example.com\",\"Ben Baker\"\r\n"
              "4,\"cat@example.com\",\"Cat Cole\"\r\n5,\"dan@example.com\",\"Dan Dunn\"\r\n"
              "6,\"eve@example.com\",\"Eve Evans\"\r\n7,\"gus@example.com\",\"Gus Gray\"\r\n",
              ReadWholeFile(runFolder() / "EMailAddressStudent.txt").value_or(""));
    // The ready list narrows that down to accounts with something to bill. It drops Ben and Eve
    // and puts the family after the students, with its own F file.
    EXPECT_EQ("\"amy@example.com\",\"S1Statement.txt\",\"Amy Adams\"\r\n"
              "\"cat@example.com\",\"S4Statement.txt\",\"Cat Cole\"\r\n"
              "\"dan@example.com\",\"S5Statement.txt\",\"Dan Dunn\"\r\n"
              "\"gus@example.com\",\"S7Statement.txt\",\"Gus Gray\"\r\n"
              "\"bakers@example.com\",\"F1Statement.txt\",\"Tom & Ann Baker\"\r\n",
              ReadWholeFile(runFolder() / "AFileOfStatementsReady.txt").value_or(""));

    Asked asked;
    // The first question is answered No, and the run still goes on to send everything.
    AnswerWith(SendEMailStatements(rs, false), {Reply::No, Reply::OK, Reply::OK, Reply::OK}, &asked);
    EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
    EXPECT_EQ((Names{"Quillastep E-Mail", "Quillastep E-Mail Statements", "Quillastep E-Mail", "Quillastep Ok . . ."}),
              Titles(asked));
    EXPECT_EQ("Operation has been completed.", Texts(asked).at(3));
    EXPECT_EQ("Quillastep has finished E-Mailing 5 statements.", Texts(asked).at(2));

    const auto got = server.received();
    // Checked with ASSERT, because the loop below uses each position to look up the expected
    // recipient and file.
    ASSERT_EQ(5u, got.size());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"amy@example.com", "S1Statement.txt"}, {"cat@example.com", "S4Statement.txt"}, {"dan@example.com", "S5Statement.txt"},
        {"gus@example.com", "S7Statement.txt"}, {"bakers@example.com", "F1Statement.txt"}};
    for (std::size_t i = 0; i < got.size(); ++i) {
        const auto& m = got[i];
        EXPECT_EQ(std::vector<std::string>{expected[i].first}, m.rcptTo) << i;
        EXPECT_EQ("December statement", m.header("Subject")) << i;
        EXPECT_NE(std::string::npos, m.text().find("Thank you for dancing with us.")) << i;
        // One attachment each: its own statement, as the run folder keeps it.
        EXPECT_EQ(1, Count(m.raw, "filename=")) << i;
        EXPECT_EQ(ReadWholeFile(runFolder() / expected[i].second).value_or("?"), m.attachment(expected[i].second)) << i;
        // The first connection carries 2, the next 3.
        EXPECT_EQ(i < 2 ? 1 : 2, m.connection) << i;
    }
    // Five messages over two connections leave one gap, so the clock records exactly one pause.
    EXPECT_EQ(1u, tp.clock.pauses.size());
    EXPECT_NE(std::string::npos, ReadWholeFile(runFolder() / "imap.log").value_or("").find("STARTTLS"));
    // The late fee and the message are in the statements.
    const std::string amy = ReadWholeFile(runFolder() / "S1Statement.txt").value_or("");
    EXPECT_NE(std::string::npos, amy.find("Late Fee"));
    // The message stands on a line of its own in the statement, besides being the text of the
    // e-mail.
    EXPECT_NE(std::string::npos, amy.find("\r\nThank you for dancing with us.\r\n"));
}

TEST_F(EMailedStatements, FailuresAreListedAndAMessageOnAFailedConnectionIsNotCounted) {
    stepOne();
    prepare();
    // The switch happens after the preparation, so only the sending meets the scripted failures.
    mail.to = &tp.mail;
    // The first connection fails although the send after it reports success. The second send, to
    // Cat, is refused by the server.
    tp.mail.connectResults = {MailResult{false, 9, "refused"}};
    tp.mail.sendResults = {MailResult{true, 0, {}}, MailResult{false, 8, "recipient refused"}};
    Asked asked;
    // No to the failed list ends the send there.
    AnswerWith(SendEMailStatements(rs, false), {Reply::No, Reply::OK, Reply::OK, Reply::OK, Reply::OK, Reply::No},
               &asked);
    EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
    EXPECT_EQ((Names{"Quillastep E-Mail", "Quillastep E-Mail Statements", "Quillastep E-MailError 9",
                     "Quillastep E-MailError 8", "Quillastep E-Mail", "Quillastep E-Mail"}),
              Titles(asked));
    const auto m = Texts(asked);
    // Five were tried. Amy's went out on the failed connection and is not counted, and Cat's was
    // refused, which leaves Dan, Gus and the Bakers.
    EXPECT_EQ("Quillastep has finished E-Mailing 3 statements.", m.at(4));
    // The failed list holds only Cat. Amy's message is missing from the count but is not listed as
    // a failed send.
    EXPECT_EQ("Quillastep had a problem sending 1 E-Mails.  Would you like a printed list?", m.at(5));
    // Each message its own statement; the failed send reconnects, then the batch reconnects.
    ASSERT_EQ(5u, tp.mail.sent.size());
    EXPECT_EQ("S4Statement.txt", fs::path(tp.mail.sent[1].message.attachments.at(0).path).filename().string());
    for (const auto& sent : tp.mail.sent) EXPECT_EQ(1u, sent.message.attachments.size());
    // The order shows both reconnects: one directly after Cat's refusal, then a disconnect and a
    // new connection for the next batch of three.
    EXPECT_EQ((std::vector<std::string>{"connect", "send amy@example.com", "send cat@example.com", "connect", "disconnect",
                                        "connect", "send dan@example.com", "send gus@example.com", "send bakers@example.com",
                                        "disconnect"}),
              tp.mail.calls);
}

TEST_F(EMailedStatements, PreparingAgainTheSameDayReusesTheFolderAndAsksAboutTheOldList) {
    stepOne();
    prepare();
    Asked asked;
    ASSERT_TRUE(AnswerWith(BeginEMailPreparation(rs), {Reply::OK}, &asked));
    // The extra question appears because the folder already has a ready list, and No keeps it.
    AnswerWith(EMailPreparationRoutine(rs, job), {Reply::No, Reply::OK}, &asked);
    EXPECT_EQ((Names{"Quillastep E-Mail Statements", "Important Question", "Quillastep E-Mail"}), Titles(asked));
    // The folder name is already in the history, so it is not entered a second time.
    EXPECT_EQ("Statements1216\r\n", ReadWholeFile(rs.LocationFolder / "EMailStatementHistory.txt").value_or(""));
    // Kept and added to: every account twice.
    EXPECT_EQ(10u, SplitLines(ReadWholeFile(runFolder() / "AFileOfStatementsReady.txt").value_or("")).size());
}

TEST_F(EMailedStatements, EditingTheListKeepsTheChosenLinesAndCancelLeavesItAlone) {
    stepOne();
    prepare();
    Asked asked;
    // The names come back in the order of the ready list, the family last.
    EXPECT_EQ((Names{"Amy Adams", "Cat Cole", "Dan Dunn", "Gus Gray", "Tom & Ann Baker"}),
              AnswerWith(ReadyListNames(rs), {Reply::OK}, &asked));
    const std::string before = ReadWholeFile(runFolder() / "AFileOfStatementsReady.txt").value_or("");
    // No drops Amy, and Cancel at Cat then abandons the whole edit, Amy's removal included. The
    // last reply closes the notice.
    AnswerWith(EditReadyList(rs), {Reply::No, Reply::Cancel, Reply::OK}, &asked);
    EXPECT_EQ(before, ReadWholeFile(runFolder() / "AFileOfStatementsReady.txt").value_or(""));
    EXPECT_EQ(5, Statements(rs).StatementsPrepared);
    EXPECT_FALSE(fs::exists(runFolder() / "Ready.tmp"));
    // One answer per account in list order: Amy no, Cat yes, Dan no, Gus yes, the Bakers no. The
    // OK then accepts the new count.
    AnswerWith(EditReadyList(rs), {Reply::No, Reply::Yes, Reply::No, Reply::Yes, Reply::No, Reply::OK}, &asked);
    EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
    // The prompts add up over the three calls: one from the names, three from the cancelled edit
    // and six from this one.
    EXPECT_EQ(Names(10, "Quillastep E-Mail Statements"), Titles(asked));
    // Positions 0 to 3 belong to the earlier calls, so 4 is the first question of the second edit.
    EXPECT_EQ("Keep Amy Adams on the list to be E-Mailed?", Texts(asked).at(4));
    EXPECT_EQ("There are 2 statements ready to be E-Mailed.", Texts(asked).back());
    EXPECT_EQ("\"cat@example.com\",\"S4Statement.txt\",\"Cat Cole\"\r\n\"gus@example.com\",\"S7Statement.txt\",\"Gus Gray\"\r\n",
              ReadWholeFile(runFolder() / "AFileOfStatementsReady.txt").value_or(""));
    // The count in memory follows the file, so later steps see two statements.
    EXPECT_EQ(2, Statements(rs).StatementsPrepared);
}

TEST_F(EMailedStatements, NothingPreparedIsRefusedAtTheListAndAtTheSend) {
    Asked asked;
    // The refused list gives a false result, with no names to show.
    EXPECT_FALSE(AnswerWith(ReadyListNames(rs), {Reply::OK}, &asked));
    AnswerWith(SendEMailStatements(rs, false), {Reply::OK}, &asked);
    EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
    ASSERT_EQ(2u, asked.prompts.size());
    for (const auto& p : asked.prompts) {
        EXPECT_EQ("Quillastep Data Entry Problem", p.box.title);
        EXPECT_NE(std::string::npos, p.box.text.find("\r\nYou have not prepared any statements for E-Mailing!\r\n"))
            << p.box.text;
    }
    EXPECT_TRUE(server.received().empty());
}

TEST_F(EMailedStatements, TheClassRunBillsAFamilyOnceAndSendsAtOnce) {
    ASSERT_TRUE(server.ready()) << server.error();
    Asked asked;
    // The class run needs no separate first step: it asks for the subject, the fee and the
    // previous data itself, then prepares and sends. The nine replies match the nine titles below.
    AnswerWith(EMailAClass(rs, job, 4, lateFeeOn),
               {"Class news", "0", Reply::No, Reply::OK, Reply::OK, Reply::No, Reply::OK, Reply::OK, Reply::OK},
               &asked);
    EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
    EXPECT_EQ((Names{"E-Mail Statements to Class 4", "Amount of Late Fee for Class 4",
                     "Include Most Recent Previous Statement Data for Class 4?", "Quillastep E-Mail Statements",
                     "E-Mail Class Statements", "Quillastep E-Mail", "Quillastep E-Mail Statements",
                     "Quillastep E-Mail - Done", "Quillastep Ok . . ."}),
              Titles(asked));
    // Class 4 has Amy, Ben, Bea and Hal. Hal has no address, and Ben and Bea are billed together
    // through their family, so two statements remain.
    EXPECT_EQ("Quillastep has 2 statements ready to be E-Mailed to Class 4.", Texts(asked).at(4));
    EXPECT_EQ("Quillastep has finished E-Mailing 2 statements to Class 4.", Texts(asked).at(7));
    const auto got = server.received();
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(std::vector<std::string>{"amy@example.com"}, got[0].rcptTo);
    EXPECT_EQ(std::vector<std::string>{"bakers@example.com"}, got[1].rcptTo);
    EXPECT_FALSE(got[1].attachment("F1Statement.txt").empty());
    // The class number is part of the folder name, which keeps this run apart from a run for the
    // whole school on the same day.
    EXPECT_EQ("Class 4 Statements-1216\r\n", ReadWholeFile(rs.LocationFolder / "EMailStatementHistory.txt").value_or(""));
}

TEST_F(EMailedStatements, OpeningTheMenuWithoutAServerWarnsOnlyThen) {
    // With a server set, no reply is needed, because nothing may be asked.
    AnswerWith(WarnWhenMailNotConfigured(rs), {});
    // A server name made only of blanks counts as not configured.
    rs.Mail.SmtpServer = "  ";
    Asked asked;
    AnswerWith(WarnWhenMailNotConfigured(rs), {Reply::OK}, &asked);
    EXPECT_EQ(
        "[Quillastep E-Mail Problem] You have not configured Quillastep to send E-Mail.\r\n\r\n"
        "To do so, go to Configuration, then click the E-Mail tab.\n",
        asked.transcript());
    EXPECT_EQ(MsgIcon::Error, asked.prompts.at(0).box.icon);
}

TEST_F(EMailedStatements, WithNoClassSelectedTheClassRunAsksNothing) {
    // Class 0 means that none is selected. With no replies ready, any question would show up as a
    // failure.
    AnswerWith(EMailAClass(rs, job, 0, lateFeeOn), {});
    EXPECT_TRUE(tp.ui.log().empty());
}

// Wraps the e-mail sending as the billing step that the single-account routines call with their
// books and the chosen account. The run state and the job are held by reference, so both must
// outlive the returned function.
StatementBiller OneAccount(RunState& rs, const StatementJob& job) {
    return [&rs, &job](StatementBooks& b, const StatementAccount& a) { return SendTheOneStudentFamilyEMail(rs, b, job, a); };
}

TEST_F(EMailedStatements, OneFamilysStatementArrivesAndTheNextOnlyConfirmsSubjectAndMessage) {
    ASSERT_TRUE(server.ready()) << server.error();
    test::Script sc;
    // The number typed is the family's. Yes to the subject question leads to the entry of a new
    // subject, and the following OKs confirm the text, the sending and the result.
    sc.type("1", "Statement for One Family")
        .answer(Reply::Yes, "E-Mail Subject?")
        .type("Your account", "E-Mail Statement")
        .answer(Reply::OK, "E-Mail Statement Subject")
        .answer(Reply::OK, "E-Mail One Statement")
        .answer(Reply::OK, "Statement for Tom & Ann Baker");
    sc.run(StatementForOneFamily(rs, job, OneAccount(rs, job), true));
    EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
    // A single statement goes into a folder with a hyphen in the date, separate from the
    // "Statements1216" of a full run.
    const fs::path folder = rs.LocationFolder / "Statements12-16";
    EXPECT_EQ(
        "E-Mailed to bakers@example.com.\r\n\r\nThe total amount billed was $80.00.\r\n\r\nA copy has been saved in " +
            folder.string() + ".\r\nUse the Browse Operation to view it.",
        sc.boxes().back().text);
    const auto got = server.received();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(std::vector<std::string>{"bakers@example.com"}, got[0].rcptTo);
    EXPECT_EQ("Your account", got[0].header("Subject"));
    EXPECT_NE(std::string::npos, got[0].text().find("Thank you for dancing with us."));
    const std::string file = ReadWholeFile(folder / "F1Statement.txt").value_or("");
    // The attachment must be the same bytes as the copy kept on disk.
    EXPECT_EQ(file, got[0].attachment("F1Statement.txt"));
    EXPECT_NE(std::string::npos, file.find("\r\n" + std::string(47, ' ') + "Balance"));
    // A family statement also names its students, each with a number of five digits and the
    // classes.
    EXPECT_NE(std::string::npos, file.find("00002 Baker, Ben Class(es) 4 \r\n"));
    // The single statement goes out directly, so no ready list is made for it.
    EXPECT_FALSE(fs::exists(folder / "AFileOfStatementsReady.txt"));
    // Read back from the file, which shows that the statement date was stored and not just set in
    // memory.
    EXPECT_EQ(DateTime::fromYmd(2026, 12, 16), ReadAllRecords<FamilyRecord>(rs.LocationFolder / "FAMILY.DAT")[0].LastStatementDate);

    // Subject and message are kept from the first time, so the script needs only the confirmation
    // and the result.
    sc.type("1", "Statement for One Family")
        .answer(Reply::OK, "E-Mail One Statement")
        .answer(Reply::OK, "Statement for Tom & Ann Baker");
    sc.run(StatementForOneFamily(rs, job, OneAccount(rs, job), true));
    EXPECT_EQ(2u, server.received().size());
}

TEST_F(EMailedStatements, CancelAtTheConfirmationEmptiesBothFilesAndSendsNothing) {
    test::Script sc;
    // The subject is left as it is, and the Cancel comes at the last question before sending.
    sc.type("7", "Statement for One Student")
        .answer(Reply::No, "E-Mail Subject?")
        .answer(Reply::Cancel, "E-Mail One Statement")
        .answer(Reply::OK, "Cancel E-Mail One Statement");
    sc.run(StatementForOneStudent(rs, job, OneAccount(rs, job), true));
    // Both files still exist, but each holds only a pair of quotes and a line end, so no text is
    // left over for the next statement.
    EXPECT_EQ("\"\"\r\n", ReadWholeFile(dir.path() / "OneStatementSubject.txt").value_or(""));
    EXPECT_EQ("\"\"\r\n", ReadWholeFile(dir.path() / "OneStatementMessage.txt").value_or(""));
    // The copy of the statement must not remain either, since nothing was sent.
    EXPECT_FALSE(fs::exists(rs.LocationFolder / "Statements12-16" / "S7Statement.txt"));
    EXPECT_TRUE(server.received().empty());
}

TEST_F(EMailedStatements, AnAccountWithoutAnAddressIsRefused) {
    test::Script sc;
    // Number 8 is Hal, who owes 10 but has no address, so the refusal comes straight after the
    // number with no question about a subject.
    sc.type("8", "Statement for One Student").answer(Reply::OK, "Problem");
    // Stopped at once: the end of a run (and its "Total Billed") does not follow.
    EXPECT_EQ(sc.run(StatementForOneStudent(rs, job, OneAccount(rs, job), true)), OneAccountEnd::StoppedAtOnce);
    EXPECT_EQ("Sorry, Hal Hill doesn't seem to have an E-Mail address on file.", sc.boxes().back().text);
    EXPECT_EQ(MsgIcon::Error, sc.boxes().back().icon);
}

TEST_F(EMailedStatements, AFailedSendIsNeverReportedAsEMailed) {
    // This replaces the server's port with one where nothing listens, so the connection itself
    // fails and gives error 9.
    rs.Mail.SmtpPort = SmtpTestServer::closedPort();
    test::Script sc;
    sc.type("1", "Statement for One Student")
        .answer(Reply::No, "E-Mail Subject?")
        .answer(Reply::OK, "E-Mail One Statement")
        .answer(Reply::OK, "Quillastep E-MailError 9")
        .answer(Reply::OK);   // the send error, answered OK
    sc.run(StatementForOneStudent(rs, job, OneAccount(rs, job), true));
    // Every box is checked and not just the last, because a success text at any point would
    // mislead the user.
    for (const auto& m : sc.boxes()) EXPECT_EQ(std::string::npos, m.text.find("E-Mailed to")) << m.text;
    EXPECT_NE(std::string::npos, sc.boxes().back().text.find("A Send error"));
}

}  // namespace
}  // namespace quill
