// Bulk e-mail through the recording mail layer: the address list, each run's selection, the
// messages (each with its own recipients only), batching with pauses, failures and their
// printed list, the sent record, and the refusals.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/Printing.h"
#include "statements/BulkMail.h"
#include "statements/EMailAddresses.h"
#include "StatementFixture.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

using test::MakeClass;
using test::MakeStudent;
using test::StudentDetails;

// Plays whole bulk e-mail dialogues against recording devices. A test writes student, class and
// address records, queues the replies in the order the questions will come, and then runs the
// dialogue, which reads the files and uses up the replies. Settings and hand-over values pass
// through rs and BulkMailing(rs), while tp's mail, clock and printer keep what the run did for
// comparison. The message editor and the file picker are hooks, so their results come from fixture
// fields that a test can change before the run.
EMailAddressRecord Addr(int number, const std::string& a1, const std::string& a2 = "") {
    EMailAddressRecord r;
    r.AccountNumber = static_cast<std::int16_t>(number);
    r.Address1 = a1;
    r.Address2 = a2;
    return r;
}

// Builds a class that matters only for its day. Callers pass values such as "Tue " and "tue ", so
// matching a weekday has to cope with a trailing blank and with either case.
ClassRecord ClassOn(int number, const char* day) {
    ClassRecord c = MakeClass(number, 60);
    c.ClassDay = day;
    return c;
}

struct Bulk : test::ProgramFixture {
    Bulk() : ProgramFixture(test::FolderLayout{"", "2026-27/STUDIO1"}) {
        rs.ActiveYear = "2026-27";
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "smtp.tiptoe.com";
        rs.Mail.SmtpPort = 25;
        // High enough that no test here reconnects because of the count unless it lowers the
        // number itself; the longest list has 7 students.
        rs.Mail.MaxContinuousEMails = 21;
        rs.Mail.EMailPauseTime = 2.5f;
        rs.Mail.ReplyToAddress = "front@tiptoe.com";
        tp.clock.setYmdHms(2026, 12, 16, 9, 30, 0);
        BulkMailing(rs).BulkFileDate = "12-16-26";
        // The caller kind is noted inside the hook because the run has cleared it by the time it
        // ends. The text is read from typedMessage at the moment of the call, so a test may change
        // it after the fixture is built.
        BulkMailing(rs).ShowMessageInput = [this](RunState& r) {
            inputKinds.push_back(r.CallerKind);
            r.MemoText = typedMessage;
        };
        // Each opening of the picker takes the next path from the front of pickedFiles. With none
        // left the result is an empty path, the same as Esc in the real window.
        BulkMailing(rs).ShowFilePicker = [this](RunState& r) {
            pickerModes.push_back(r.HandOverNumber);
            BulkMailing(r).PickedFile = pickedFiles.empty() ? "" : pickedFiles.front();
            if (!pickedFiles.empty()) pickedFiles.erase(pickedFiles.begin());
        };
        // The sent lists' font is remembered without a question.
        FontChoiceRecord f;
        f.JobId = -72;
        f.FontName = "Courier New";
        f.FontSize = 10;
        dir.write("LastFont.Dat", f.encode());
    }

    // Records are joined in the order given, and that order counts: lists and messages follow the
    // address file, not the student numbers.
    void writeAddresses(const std::vector<EMailAddressRecord>& list) {
        std::string bytes;
        for (const auto& r : list) bytes += r.encode();
        dir.write("StRD2.dat", bytes);
    }
    std::string bulkFile(const std::string& name) const { return file("2026-27/STUDIO1/Bulk E-Mail Sent/" + name); }

    // Students 1 to n, all in class 7 (and student k also in class 8 when k is even).
    void classOfStudents(int n) {
        std::vector<StudentRecord> students;
        std::vector<EMailAddressRecord> addresses;
        for (int k = 1; k <= n; ++k) {
            std::vector<int> classes{7};
            if (k % 2 == 0) classes.push_back(8);
            // The comma inside the name is deliberate test data: it makes the quoting in the
            // address files and the sent record matter.
            students.push_back(MakeStudent(k, StudentDetails{"Pupil, No" + std::to_string(k), "%", classes, "", ""}));
            addresses.push_back(Addr(k, "p" + std::to_string(k) + "@example.com"));
        }
        writeStudents(students);
        writeAddresses(addresses);
    }

    // The answers of a class run up to the sending, text message, no attachment.
    void classRunAnswers(const std::string& cls, Reply printed = Reply::No) {
        // Only the four answers show up in boxes(), at index 0 to 3; the typed class and subject
        // do not. The notice of how many students will be mailed is therefore box 2, and the first
        // box a test adds itself is box 4.
        sc.type(cls, "Quillastep E-Mail to WHAT CLASS?")
            .type("Recital news", "Quillastep E-Mail - Subject")
            .answer(Reply::No, "Quillastep E-Mail - HTML or TEXT?")
            .answer(Reply::No, "Quillastep E-Mail - Attachment?")
            .answer(Reply::OK, "Quillastep E-Mail - Recital news")
            .answer(printed, "Quillastep E-Mail - Printed List?");
    }

    test::Script sc;   // the rules' questions and their answers

    // The body of a message must equal this exactly, line break included. A single "." is what the
    // run takes as an editor left without saving.
    std::string typedMessage = "Dress rehearsal Saturday.\r\nBring shoes.";
    std::vector<std::string> inputKinds;
    std::vector<int> pickerModes;
    // Paths still to be handed out by the picker hook, first one first.
    std::vector<std::string> pickedFiles;
};

TEST_F(Bulk, TheAddressListHoldsCurrentStudentsWhoseFirstAddressHoldsAnAt) {
    auto gone = MakeStudent(3, StudentDetails{"Gone, Gil", "t%", {}, "", ""});
    writeStudents({MakeStudent(1, StudentDetails{"Smith, Ann", "%", {}, "", ""}),
                   MakeStudent(2, StudentDetails{"Lee, Bo", "%", {}, "", ""}), gone,
                   MakeStudent(4, StudentDetails{"Ortiz, Cy", "%", {}, "", ""})});
    // Two of the five entries survive. Student 2 fails because only the second address holds an @,
    // student 3 is marked deleted, and 99 has no student record. The blanks around Ann's address
    // have to be trimmed, while "parents" stays although it is no address, because the second
    // field is not tested for an @.
    writeAddresses({Addr(4, "cy@example.com", "parents"), Addr(2, "bo-at-example.com", "mom@example.com"),
                    Addr(3, "gil@example.com"), Addr(99, "nobody@example.com"), Addr(1, " ann@example.com ", "dad@example.com")});
    rs.CallerKind = "X";
    sc.answer(Reply::Yes, "Quillastep E-Mail");
    const auto lines = sc.run(BuildBulkAddressList(rs));

    // In the order of the address file, the number bare.
    EXPECT_EQ("4,\"cy@example.com\",\"parents\",\"Ortiz, Cy\"\r\n"
              "1,\"ann@example.com\",\"dad@example.com\",\"Smith, Ann\"\r\n",
              bulkFile("EMailAddressAllStudents.txt"));
    EXPECT_EQ(2, BulkMailing(rs).BulkAddressCount);
    EXPECT_EQ(1, rs.HandOverNumber);
    // The screen form puts the name first after a leading blank and drops the number, unlike the
    // file.
    EXPECT_EQ((std::vector<std::string>{" Ortiz, Cy: cy@example.com, parents", " Smith, Ann: ann@example.com, dad@example.com"}),
              BulkMailing(rs).ScreenList);
    EXPECT_EQ(
        "Quillastep can display a list of the names and E-Mail addresses before sending?\r\n\r\n"
        "Would you like to see that list now?",
        sc.boxes().at(0).text);
    // Reading the file back must give the very lines the dialogue returned, so later steps can
    // work from either.
    EXPECT_EQ(lines, ReadBulkAddressFile(rs.LocationFolder / "Bulk E-Mail Sent" / "EMailAddressAllStudents.txt"));
}

TEST_F(Bulk, AClassRunSendsEachStudentItsOwnMessageAndReconnectsAfterTheSetNumber) {
    classOfStudents(5);
    // With a set number of 2, the five messages go out as 1, 2 and 2 over three connections.
    rs.Mail.MaxContinuousEMails = 2;
    rs.Mail.EMailPauseTime = 3.5f;
    classRunAnswers("7", Reply::Yes);
    sc.answer(Reply::OK, "Quillastep E-Mail");
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    sc.run(EMailStudentsInAClass(rs));
    ASSERT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();

    // The first connection carries one message less than the set number.
    EXPECT_EQ((std::vector<std::string>{"connect", "send p1@example.com", "disconnect", "connect", "send p2@example.com",
                                        "send p3@example.com", "disconnect", "connect", "send p4@example.com",
                                        "send p5@example.com", "disconnect"}),
              tp.mail.calls);
    // Two reconnects, so two pauses, each of the configured length. There is none before the first
    // connection or after the last.
    EXPECT_EQ((std::vector<double>{3.5, 3.5}), tp.clock.pauses);
    ASSERT_EQ(5u, tp.mail.sent.size());
    for (int k = 1; k <= 5; ++k) {
        const MailMessage& m = tp.mail.sent[static_cast<std::size_t>(k - 1)].message;
        // No student's address may turn up in another student's message, so the whole recipient
        // list is compared and not just its first entry.
        EXPECT_EQ(std::vector<std::string>{"p" + std::to_string(k) + "@example.com"}, m.to);
        EXPECT_TRUE(m.cc.empty());
        EXPECT_TRUE(m.bcc.empty());
        EXPECT_EQ("Pupil, No" + std::to_string(k), m.toName);
        EXPECT_EQ("Recital news", m.subject);
        EXPECT_EQ(typedMessage, m.body);
        // A reply address is configured in the fixture, yet the messages of a class run are
        // expected to leave the field empty.
        EXPECT_EQ("", m.replyToAddress);
        EXPECT_EQ("office@tiptoe.com", m.from);
    }
    // "E" is the kind the editor sees when the HTML question was answered with No.
    EXPECT_EQ(std::vector<std::string>{"E"}, inputKinds);
    EXPECT_EQ("", rs.CallerKind);
    EXPECT_EQ("Quillastep is about to send an E-Mail to 5 students in Class 7 who have E-Mail addresses.",
              sc.boxes().at(2).text);
    EXPECT_EQ("Done!  Quillastep has just sent 5 E-Mails to your students in Class 7.", sc.boxes().at(4).text);

    // The run's files, and the record of what went out, closed as finished.
    EXPECT_EQ("Recital news\r\n", bulkFile("EMailClass7-Subject-12-16-26.txt"));
    EXPECT_EQ(typedMessage, bulkFile("EMailClass7-Message-12-16-26.txt"));
    // The number is in quotes in this file but bare in the sent record checked below, so the two
    // line formats are not interchangeable.
    EXPECT_EQ("\"1\",\"p1@example.com\",\"\",\"Pupil, No1\"", SplitLines(bulkFile("EMailClass7-Address-12-16-26.txt")).at(0));
    const auto record = SplitLines(bulkFile("EMailClass7-Sent-12-16-26.txt"));
    // The opening line, five students and the closing line. With the opening at index 0, student 3
    // stands at index 3.
    ASSERT_EQ(7u, record.size());
    EXPECT_EQ("Started Dec 16 2026 9:30:00 AM - Subject: Recital news", record[0]);
    EXPECT_EQ("3,\"p3@example.com\",\"\",\"Pupil, No3\"", record[3]);
    EXPECT_EQ("Finished: 5 sent, 0 not sent", record[6]);

    // The names as they were sent, two to a line.
    const auto printed = tp.printer.allLines();
    std::string all;
    for (const auto& l : printed) all += l + "\n";
    EXPECT_NE(std::string::npos, all.find("* * List of E-Mails Sent - Class 7 - Dec 16 2026 * *")) << all;
    bool pair = false;
    // find gives npos, the largest value, for a missing name, so "greater than" alone would also
    // hold when No2 is not on the line. That is why No2 is checked against npos separately.
    for (const auto& l : printed)
        if (l.find("Pupil, No1") != std::string::npos && l.find("Pupil, No2") > l.find("Pupil, No1") &&
            l.find("Pupil, No2") != std::string::npos)
            pair = true;
    EXPECT_TRUE(pair) << all;
    // The fifth name has no partner, so this shows that an odd last name is still printed.
    EXPECT_NE(std::string::npos, all.find("Pupil, No5")) << all;
}

TEST_F(Bulk, AFailedMessageIsCountedReconnectedWithoutDisconnectAndPrintedAtTheEnd) {
    classOfStudents(3);
    // Results are used up in order: the first message succeeds, the second is refused with error
    // 8. The third has no entry and counts as sent, which gives the totals of 2 sent and 1 not
    // sent.
    tp.mail.sendResults = {MailResult{true, 0, {}}, MailResult{false, 8, "refused"}};
    classRunAnswers("7");
    sc.answer(Reply::OK, "Quillastep E-MailError 8")
        .answer(Reply::OK, "Quillastep E-Mail")
        .answer(Reply::Yes, "Quillastep E-Mail");
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    sc.run(EMailStudentsInAClass(rs));
    ASSERT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();

    // After the refusal the next call is a connect with no disconnect before it. The refused
    // message is not tried again; the run goes on with student 3.
    EXPECT_EQ((std::vector<std::string>{"connect", "send p1@example.com", "send p2@example.com", "connect",
                                        "send p3@example.com", "disconnect"}),
              tp.mail.calls);
    const auto boxes = sc.boxes();
    EXPECT_EQ("A Send error 8 has occurred.\r\nQuillastep will log this incident and report it to you later.  You should "
              "try to continue.\r\nPlease see your documentation or FAQ on the web site.",
              boxes.at(4).text);
    // Cancel must be on offer beside OK, since the two lead to different ends: OK carries on with
    // the next student, Cancel stops the run.
    EXPECT_EQ(MsgButtons::OKCancel, boxes.at(4).buttons);
    EXPECT_EQ(MsgIcon::Error, boxes.at(4).icon);
    EXPECT_EQ("Done!  Quillastep has just sent 2 E-Mails to your students in Class 7.", boxes.at(5).text);
    EXPECT_EQ("Quillastep had a problem sending 1 E-Mails.  Would you like a printed list?", boxes.at(6).text);
    std::string all;
    for (const auto& l : tp.printer.allLines()) all += l + "\n";
    EXPECT_NE(std::string::npos, all.find("* * E-Mails Not Sent - Class 7 - Dec 16 2026 * *")) << all;
    EXPECT_NE(std::string::npos, all.find("Pupil, No2")) << all;
    // The printed list names the class and the subject too, so it can be read apart from the run.
    EXPECT_NE(std::string::npos, all.find("Class 7 - E-Mail Subject: Recital news")) << all;
    EXPECT_EQ("Finished: 2 sent, 1 not sent", SplitLines(bulkFile("EMailClass7-Sent-12-16-26.txt")).back());
}

TEST_F(Bulk, CancelInTheSendErrorBoxStopsTheRunAndItsRecordSaysSo) {
    classOfStudents(3);
    tp.mail.sendResults = {MailResult{false, 9, "no connection"}};
    classRunAnswers("7");
    sc.answer(Reply::Cancel, "Quillastep E-MailError 9").answer(Reply::OK, "Quillastep E-Mail");
    sc.run(EMailStudentsInAClass(rs));
    ASSERT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    // The recording layer keeps refused attempts as well, so 1 means one attempt and not one
    // delivery. Students 2 and 3 were never tried.
    EXPECT_EQ(1u, tp.mail.sent.size());
    EXPECT_EQ("Quillastep is cancelling your E-Mail operation.", sc.boxes().back().text);
    // Only attempted messages are counted: the two students not reached do not appear as "not
    // sent".
    EXPECT_EQ("Stopped: 0 sent, 1 not sent", SplitLines(bulkFile("EMailClass7-Sent-12-16-26.txt")).back());
    // Stopping closes the connection, whereas carrying on after an error goes straight to a new
    // connect.
    EXPECT_EQ("disconnect", tp.mail.calls.back());
}

TEST_F(Bulk, CancelAtAConnectionErrorEndsBeforeAnyMessage) {
    classOfStudents(2);
    // The very first connect fails, so the run ends with no message attempted.
    tp.mail.connectResults = {MailResult{false, 9, "no"}};
    classRunAnswers("7");
    sc.answer(Reply::Cancel, "Quillastep E-MailError 9").answer(Reply::OK, "Quillastep E-Mail Failure");
    sc.run(EMailStudentsInAClass(rs));
    ASSERT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    EXPECT_TRUE(tp.mail.sent.empty());
    // A failed send with the same number has the same box title, so it is the word "Connection" in
    // the text that tells the two errors apart.
    EXPECT_EQ("A Connection error 9 has occurred.\r\nPlease see your documentation or FAQ on the web site.",
              sc.boxes().at(4).text);
}

TEST_F(Bulk, TheWeekdayRunTakesAStudentOnceWhateverItsClassesThatDay) {
    // Classes 1 and 3 are on Tuesday and class 2 is not. Student 1 attends both Tuesday classes
    // and must still be counted and mailed once, which gives 2 students in all.
    writeClasses({ClassOn(1, "Tue "), ClassOn(2, "Wed "), ClassOn(3, "tue ")});
    writeStudents({MakeStudent(1, StudentDetails{"Ames, Al", "%", {1, 3}, "", ""}),
                   MakeStudent(2, StudentDetails{"Bell, Bo", "%", {2}, "", ""}),
                   MakeStudent(3, StudentDetails{"Cole, Cy", "%", {3}, "", ""})});
    writeAddresses({Addr(1, "al@example.com"), Addr(2, "bo@example.com"), Addr(3, "cy@example.com", "mom@example.com")});
    // The class question takes a weekday in place of a number, here in mixed case.
    sc.type("tUe", "Quillastep E-Mail to WHAT CLASS?")
        .type("Snow day", "Quillastep E-Mail - Subject")
        .answer(Reply::No, "Quillastep E-Mail - HTML or TEXT?")
        .answer(Reply::No, "Quillastep E-Mail - Attachment?")
        .answer(Reply::OK, "Quillastep E-Mail - Snow day")
        .answer(Reply::No, "Quillastep E-Mail - Printed List?")
        .answer(Reply::OK, "Quillastep E-Mail");
    sc.run(EMailStudentsInAClass(rs));
    ASSERT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    // prompts counts typed inputs and boxes together, unlike boxes(). Index 0 is the class
    // question and index 1 the subject.
    EXPECT_EQ(
        "Quillastep will send an E-Mail to all of your students who have class on Tuesday.\r\n\r\n"
        "First, enter the E-Mail Subject below.",
        sc.asked.prompts.at(1).inputPrompt);
    EXPECT_EQ("Quillastep is about to send an E-Mail to 2 students in Tuesday Classes.", sc.boxes().at(2).text);
    ASSERT_EQ(2u, tp.mail.sent.size());
    EXPECT_EQ(std::vector<std::string>{"al@example.com"}, tp.mail.sent[0].message.to);
    EXPECT_EQ(std::vector<std::string>{"cy@example.com"}, tp.mail.sent[1].message.to);
    // The second address goes into cc of the same message; it does not make a message of its own,
    // so the total stays at 2.
    EXPECT_EQ(std::vector<std::string>{"mom@example.com"}, tp.mail.sent[1].message.cc);
    EXPECT_EQ("Done!  Quillastep has just sent 2 E-Mails to students in Tuesday Classes.", sc.boxes().back().text);
    // The day appears in capitals in the file name, however it was typed.
    EXPECT_TRUE(exists("2026-27/STUDIO1/Bulk E-Mail Sent/E-MailTUEClasses-Address-12-16-26.txt"));
}

TEST_F(Bulk, SeveralClassesSendPerClassInOrderAndAStudentInTwoGetsTwo) {
    // The order typed is kept, not sorted, because it decides which class is mailed first.
    EXPECT_EQ((std::vector<int>{12, 2, 36}), ParseClassList("12:2:36"));
    // Nothing after the last colon still yields an entry, with the value 0.
    EXPECT_EQ((std::vector<int>{12, 0}), ParseClassList("12:"));

    classOfStudents(3);   // all in 7; student 2 also in 8
    pickedFiles = {(rs.LocationFolder / "flyer.txt").string()};
    dir.write("2026-27/STUDIO1/flyer.txt", "Costume list");
    // Class 8 comes first as typed and gets 1 message, then class 7 gets 3. Subject, message and
    // attachment are asked once for both classes, while the notice and the closing box come for
    // each class.
    sc.type("8:7", "Bulk E-Mail to What Classes")
        .type("Costumes", "Quillastep Multiple Class E-Mail Subject")
        .answer(Reply::No, "Quillastep E-Mail - HTML or TEXT?")
        .answer(Reply::Yes, "Quillastep E-Mail - Attachment?")
        .answer(Reply::OK, "Quillastep E-Mail - Costumes")
        .answer(Reply::OK, "Quillastep E-Mail")
        .answer(Reply::OK, "Quillastep E-Mail - Costumes")
        .answer(Reply::OK, "Quillastep E-Mail");
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    sc.run(EMailMultipleClasses(rs));
    ASSERT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    // One entry means the picker opened once for the whole run, and 2 is the mode it was handed
    // for choosing an attachment.
    EXPECT_EQ(std::vector<int>{2}, pickerModes);
    std::vector<std::string> to;
    for (const auto& s : tp.mail.sent) {
        to.push_back(s.message.to.at(0));
        ASSERT_EQ(1u, s.message.attachments.size());
        EXPECT_EQ((rs.LocationFolder / "flyer.txt").string(), s.message.attachments[0].path);
    }
    // Student 2 is in both classes and appears twice, the opposite of the weekday run.
    EXPECT_EQ((std::vector<std::string>{"p2@example.com", "p1@example.com", "p2@example.com", "p3@example.com"}), to);
    EXPECT_EQ("Done!  Quillastep has just sent 1 E-Mails to your students in Class 8.", sc.boxes().at(3).text);
    EXPECT_EQ("Done!  Quillastep has just sent 3 E-Mails to your students in Class 7.", sc.boxes().at(5).text);
    EXPECT_EQ("Costumes\r\n", bulkFile("EMailClass8-Subject-12-16-26.txt"));
}

TEST_F(Bulk, RefusalsAndEarlyEnds) {
    // One refusal: the settings to put in place, the dialogue to start, the inputs given before it
    // refuses, and the single box it must end with.
    struct Case {
        const char* what;
        std::string year, server;
        Dialogue<> (*run)(RunState&);
        std::vector<std::pair<std::string, std::optional<std::string>>> inputs;
        const char* title;
        const char* text;
    };
    classOfStudents(1);
    // The practice year row has a mail server set, so the year alone must cause the refusal. A
    // server name of one blank has to count as not configured, just like an empty one. The wording
    // differs slightly between the class run and the code run, so each has its own row.
    const std::vector<Case> cases = {
        {"practice year", "0000-00", "smtp.tiptoe.com", EMailAllStudents, {}, "Practice Year Problem",
         "The practice year does not have E-Mail operations."},
        {"no server", "2026-27", " ", EMailStudentsInAClass, {}, "Quillastep E-Mail Problem",
         "You have not configured Quillastep to send E-Mails.\r\n\r\nTo do so, go to Configuration, then click the E-Mail tab."},
        {"no server, code run", "2026-27", "", EMailStudentsByCode, {}, "Quillastep E-Mail Problem",
         "You have not configured Quillastep to send E-Mail.\r\n\r\nTo do so, go to Configuration, then click the E-Mail tab."},
        {"no colon", "2026-27", "smtp.tiptoe.com", EMailMultipleClasses, {{"Bulk E-Mail to What Classes", "12"}},
         "Bulk E-Mail Multiple Classes - PROBLEM", "You have not entered classes in the correct format."},
    };
    for (const Case& c : cases) {
        // Both the test screen and the script are emptied, otherwise boxes from the row before
        // would spoil the count of one.
        tp.ui.clear();
        sc.clear();
        rs.ActiveYear = c.year;
        rs.Mail.SmtpServer = c.server;
        for (const auto& [title, text] : c.inputs) sc.type(text, title);
        sc.answer(Reply::OK, c.title);
        sc.run(c.run(rs));
        // Exactly one box shows that the run ended at the refusal and asked nothing further.
        ASSERT_EQ(1u, sc.boxes().size()) << c.what << tp.ui.transcript();
        EXPECT_EQ(c.text, sc.boxes()[0].text) << c.what;
        EXPECT_TRUE(tp.ui.allUsed()) << c.what;
    }
    EXPECT_TRUE(tp.mail.sent.empty());

    // A code nobody listed has: the subject, message and attachment, then the apology.
    rs.ActiveYear = "2026-27";
    // Set again so that this part does not depend on which row of the table ran last.
    rs.Mail.SmtpServer = "smtp.tiptoe.com";
    tp.ui.clear();
    sc.clear();
    // The code run does not ask the HTML question, so the script goes from the subject to the
    // attachment.
    sc.type("Q", "Quillastep E-Mail to WHAT CODE?")
        .type("News", "Quillastep E-Mail - Subject")
        .answer(Reply::No, "Quillastep E-Mail - Attachment?")
        .answer(Reply::OK, "Quillastep E-Mail Problem");
    sc.run(EMailStudentsByCode(rs));
    EXPECT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    EXPECT_EQ("Sorry, Quillastep can find no students with Code Q who have E-Mail Addresses.", sc.boxes().back().text);

    // Leaving the message editor without saving ends the run with a beep.
    tp.ui.clear();
    sc.clear();
    typedMessage = ".";
    sc.type("7", "Quillastep E-Mail to WHAT CLASS?")
        .type("News", "Quillastep E-Mail - Subject")
        .answer(Reply::No, "Quillastep E-Mail - HTML or TEXT?");
    sc.run(EMailStudentsInAClass(rs));
    EXPECT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    // The beep takes the place of a closing box, and the attachment question is never reached.
    EXPECT_EQ(1, sc.asked.beeps);
    EXPECT_TRUE(tp.mail.sent.empty());
}

TEST_F(Bulk, AllStudentsWithAPortionSendsOnlyThosePlacesAndPrintsTheNamesAtTheEnd) {
    classOfStudents(7);
    sc.answer(Reply::No, "Quillastep E-Mail")       // no on-screen list
        .type("", "Quillastep E-Mail - Subject");   // empty subject: ends
    sc.run(EMailAllStudents(rs));
    EXPECT_EQ(1, sc.asked.beeps);
    // The subject is remembered for the day.
    dir.write("2026-27/STUDIO1/Bulk E-Mail Sent/EMailAllStudentsSubject-12-16-26.txt", "Picture day\r\n");
    tp.ui.clear();
    sc.clear();
    // Three messages with a set number of 2 are split into 1 and 2, so the count must start at the
    // first place chosen and not at the top of the list.
    rs.Mail.MaxContinuousEMails = 2;
    sc.answer(Reply::No, "Quillastep E-Mail")
        .type("Picture day", "Quillastep E-Mail - Subject")
        .answer(Reply::No, "Quillastep E-Mail - HTML or TEXT?")
        .answer(Reply::No, "Quillastep E-Mail - Attachment?")
        .answer(Reply::Yes, "E-Mail All Students")
        .type("3", "First E-Mail to Send")
        .type("5", "Last E-Mail to Send")
        .answer(Reply::OK, "Quillastep E-Mail - Picture day")
        .answer(Reply::Yes, "Quillastep E-Mail - Printed List?")
        .answer(Reply::OK, "Quillastep E-Mail");
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    sc.run(EMailAllStudents(rs));
    ASSERT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    // The default comes from the subject file written just above.
    EXPECT_EQ("Picture day", sc.asked.prompts.at(1).inputDefault);
    EXPECT_EQ(MsgIcon::None, sc.boxes().at(1).icon);
    EXPECT_EQ(1, sc.boxes().at(1).defaultButton);
    // First and last place are both included: 3 to 5 makes 5 - 3 + 1 = 3 messages.
    EXPECT_EQ(" Quillastep is about to send 3 E-Mails.", sc.boxes().at(4).text);
    EXPECT_EQ((std::vector<std::string>{"connect", "send p3@example.com", "disconnect", "connect", "send p4@example.com",
                                        "send p5@example.com", "disconnect"}),
              tp.mail.calls);
    EXPECT_EQ("Done!  Quillastep has just sent 3 E-Mails to your students.", sc.boxes().at(6).text);
    std::string all;
    for (const auto& l : tp.printer.allLines()) all += l + "\n";
    EXPECT_NE(std::string::npos, all.find("* * Picture day E-Mails Sent Dec 16 2026 * *")) << all;
    EXPECT_NE(std::string::npos, all.find("Pupil, No5")) << all;
    // The printed list follows the portion too, so a student outside it must be missing.
    EXPECT_EQ(std::string::npos, all.find("Pupil, No2")) << all;

    // Numbers outside the list.
    tp.ui.clear();
    sc.clear();
    // Both numbers lie within the seven entries. It is the first being greater than the last that
    // is refused, and only after both were typed.
    sc.answer(Reply::No, "Quillastep E-Mail")
        .type("Picture day", "Quillastep E-Mail - Subject")
        .answer(Reply::No, "Quillastep E-Mail - HTML or TEXT?")
        .answer(Reply::No, "Quillastep E-Mail - Attachment?")
        .answer(Reply::Yes, "E-Mail All Students")
        .type("5", "First E-Mail to Send")
        .type("4", "Last E-Mail to Send")
        .answer(Reply::OK, "Quillastep E-Mail");
    sc.run(EMailAllStudents(rs));
    EXPECT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    EXPECT_EQ("That is not a valid number.", sc.boxes().back().text);
}

TEST_F(Bulk, TheOnScreenListIsShownBeforeTheRunGoesOn) {
    classOfStudents(2);
    std::vector<std::string> shown;
    std::function<Dialogue<>()> goOn;
    // The hook keeps the continuation and does not call it, which imitates a list window that is
    // still open. Until next is run, the mailing stands still.
    BulkMailing(rs).ShowAddressList = [&](RunState&, const std::vector<std::string>& lines,
                                          std::function<Dialogue<>()> next) {
        shown = lines;
        goOn = std::move(next);
    };
    sc.answer(Reply::Yes, "Quillastep E-Mail");
    sc.run(EMailAllStudents(rs));
    // With no second address the separator still ends the line, so the trailing comma and blank
    // are part of the format.
    EXPECT_EQ((std::vector<std::string>{" Pupil, No1: p1@example.com, ", " Pupil, No2: p2@example.com, "}), shown);
    EXPECT_EQ(1u, sc.asked.prompts.size());   // nothing asked until the list has been viewed
    // Calling an empty std::function throws, so the test stops here if the hook was never reached.
    ASSERT_TRUE(goOn);
    // No value means the subject box was cancelled, which ends the resumed run at its first
    // question.
    sc.type(std::nullopt, "Quillastep E-Mail - Subject");
    sc.run(goOn());
    EXPECT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
}

}  // namespace
}  // namespace quill
