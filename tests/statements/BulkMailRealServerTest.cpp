// A bulk run over the practice year's students through the real mail layer to a real SMTP
// server on the loopback address (STARTTLS and a login): every message arrives with its own
// student's addresses only, and the connection is reopened after the set number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/Printing.h"
#include "platform/qt/CurlMail.h"
#include "books/StudentRecord.h"
#include "statements/BulkMail.h"
#include "statements/EMailAddresses.h"
#include "StatementFixture.h"
#include "support/SmtpTestServer.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::SmtpTestServer;
using test::TempDir;
using test::TestPlatform;

// Runs the all-students mailing from scripted answers through CurlMail to an in-process SMTP
// server, then compares what the server received with what the address file called for. The
// constructor lays out a location folder, fills the mail settings and replaces the message editor
// with a hook. Members are declared in dependency order: the platform holds the test devices and
// the curl layer, and the run state is built on the platform. The address file is left to the
// tests, which must write it before starting a run.
struct RealBulk : ::testing::Test {
    SmtpTestServer server{"office@tiptoe.com", "Tango#42"};
    TempDir dir;
    TestPlatform tp;
    CurlMail curl;
    Platform pf{tp.ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, curl};
    RunState rs{pf};
    std::vector<StudentRecord> students;
    RealBulk() {
        // The test server presents its own certificate, so its file is named here before any
        // connection is made. The setting belongs to the whole process, which is why the
        // destructor removes it again.
        setenv("QUILL_MAIL_CA_FILE", server.certificate().c_str(), 1);
        rs.DataRoot = dir.path();
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        // The folder has to exist first, since copy_file does not create missing directories. The
        // run then works on copies and leaves the practice data alone.
        fs::create_directories(rs.LocationFolder);
        // The practice year's students, as the build lays them out.
        const fs::path practice = fs::path(std::getenv("QUILL_BINARY_DIR")) / "program" / "0000-00" / "STUDIO1";
        fs::copy_file(practice / "STUDENTS.DAT", rs.LocationFolder / "STUDENTS.DAT");
        fs::copy_file(practice / "CLASS.DAT", rs.LocationFolder / "CLASS.DAT");
        students = ReadAllRecords<StudentRecord>(rs.LocationFolder / "STUDENTS.DAT");
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "127.0.0.1";
        rs.Mail.SmtpPort = server.port();
        rs.Mail.SmtpAuth = "1";
        rs.Mail.SmtpAccount = "office@tiptoe.com";
        rs.Mail.SmtpPassword = "Tango#42";
        rs.Mail.MaxContinuousEMails = 4;
        rs.Mail.EMailPauseTime = 2.5f;
        tp.clock.setYmdHms(2026, 12, 16, 9, 30, 0);
        BulkMailing(rs).BulkFileDate = "12-16-26";
        // Stands in for the message editor: the run takes its text from MemoText once this
        // returns. The line break inside lets the test see that it survives the transfer.
        BulkMailing(rs).ShowMessageInput = [](RunState& r) { r.MemoText = "Dress rehearsal Saturday.\r\nBring shoes."; };
    }
    ~RealBulk() override { unsetenv("QUILL_MAIL_CA_FILE"); }
};

TEST_F(RealBulk, EveryPracticeStudentGetsItsOwnMessageInBatchesOfTheSetNumber) {
    ASSERT_TRUE(server.ready()) << server.error();
    ASSERT_GE(students.size(), 10u);
    // Every current student has an address; every third one a second address as well.
    std::string addresses;
    std::map<std::string, std::vector<std::string>> expected;   // address 1 -> envelope recipients
    std::map<std::string, std::string> nameOf;
    int listed = 0;
    for (const StudentRecord& s : students) {
        EMailAddressRecord a;
        a.AccountNumber = s.Number;
        a.Address1 = "s" + std::to_string(s.Number) + "@example.com";
        if (s.Number % 3 == 0) a.Address2 = "home" + std::to_string(s.Number) + "@example.com";
        addresses += a.encode();
        // The address of a deleted student is already in the file at this point but is not
        // expected at the server, so the run has to leave such students out by itself.
        if (s.isTempDeleted()) continue;
        ++listed;
        expected[a.Address1] = {a.Address1};
        if (!a.Address2.empty()) expected[a.Address1].push_back(a.Address2);
        nameOf[a.Address1] = s.Name;
    }
    dir.write("StRD2.dat", addresses);

    test::Script sc;
    sc.answer(Reply::No, "Quillastep E-Mail")
        .type("Recital news", "Quillastep E-Mail - Subject")
        .answer(Reply::No, "Quillastep E-Mail - HTML or TEXT?")
        .answer(Reply::No, "Quillastep E-Mail - Attachment?")
        .answer(Reply::No, "E-Mail All Students")
        .answer(Reply::OK, "Quillastep E-Mail - Recital news")
        .answer(Reply::No, "Quillastep E-Mail - Printed List?")
        .answer(Reply::OK, "Quillastep E-Mail")
        .answer(Reply::OK, "Quillastep Ok . . .");
    sc.run(EMailAllStudents(rs));
    ASSERT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    // boxes() holds message boxes only, not typed inputs: five questions and notices precede the
    // printed-list question at index 5, and the closing message is index 6.
    EXPECT_EQ("Done!  Quillastep has just sent " + std::to_string(listed) + " E-Mails to your students.",
              sc.boxes().at(6).text);

    const auto got = server.received();
    ASSERT_EQ(static_cast<std::size_t>(listed), got.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const auto& m = got[i];
        ASSERT_FALSE(m.rcptTo.empty());
        const std::string to = m.rcptTo[0];
        // Only its own student's addresses, in the envelope and in the headers.
        EXPECT_EQ(expected[to], m.rcptTo) << i;
        EXPECT_EQ(1, m.headerCount("To")) << i;
        EXPECT_NE(std::string::npos, m.header("To").find(to)) << i;
        EXPECT_EQ(0, m.headerCount("Bcc")) << i;
        // The second address travels as Cc, and a student without one must not get an empty Cc
        // header.
        EXPECT_EQ(expected[to].size() > 1 ? 1 : 0, m.headerCount("Cc")) << i;
        EXPECT_EQ("Recital news", m.header("Subject"));
        EXPECT_EQ("Dress rehearsal Saturday.\r\nBring shoes.\r\n", m.text());   // a single-part body ends its last line
        EXPECT_EQ("office@tiptoe.com", m.mailFrom);
        // The first connection carries 3, every later one 4.
        EXPECT_EQ(i < 3 ? 1 : 2 + static_cast<int>((i - 3) / 4), m.connection) << i;
    }
    // One pause goes with each connection after the first, so this is (listed - 3) / 4 rounded up.
    // With 12 students, 9 remain after the first connection and need 3 more: (12 - 3 + 3) / 4 = 3.
    EXPECT_EQ(static_cast<std::size_t>((listed - 3 + 3) / 4), tp.clock.pauses.size());
    // What went out is on record, and the run is marked as finished.
    const auto record = SplitLines(ReadWholeFile(rs.LocationFolder / "Bulk E-Mail Sent" / "EMailAllStudentsSent-12-16-26.txt")
                                       .value_or(""));
    // One line for each student sent, plus the opening and the closing line.
    ASSERT_EQ(static_cast<std::size_t>(listed) + 2, record.size());
    EXPECT_EQ("Finished: " + std::to_string(listed) + " sent, 0 not sent", record.back());
    const std::string log = ReadWholeFile(rs.LocationFolder / "imap.log").value_or("");
    EXPECT_NE(std::string::npos, log.find("STARTTLS"));
    // The log may show the session but not the password, so even a part of it must not be found.
    EXPECT_EQ(std::string::npos, log.find("Tango"));
}

TEST_F(RealBulk, AnUnreachableServerIsAConnectionErrorAndCancelSendsNothing) {
    ASSERT_TRUE(server.ready()) << server.error();
    // The server keeps running while the run is pointed at a port where nobody listens, so
    // received() can still show that nothing arrived.
    rs.Mail.SmtpPort = SmtpTestServer::closedPort();
    EMailAddressRecord a;
    a.AccountNumber = students.at(0).Number;
    a.Address1 = "ann@example.com";
    dir.write("StRD2.dat", a.encode());
    test::Script sc;
    sc.answer(Reply::No, "Quillastep E-Mail")
        .type("News", "Quillastep E-Mail - Subject")
        .answer(Reply::No, "Quillastep E-Mail - HTML or TEXT?")
        .answer(Reply::No, "Quillastep E-Mail - Attachment?")
        .answer(Reply::No, "E-Mail All Students")
        .answer(Reply::OK, "Quillastep E-Mail - News")
        .answer(Reply::No, "Quillastep E-Mail - Printed List?")
        .answer(Reply::Cancel, "Quillastep E-MailError 9")
        .answer(Reply::OK, "Quillastep E-Mail Failure");
    sc.run(EMailAllStudents(rs));
    EXPECT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
}  // namespace quill
