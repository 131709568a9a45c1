/*
 * Checks the text of outgoing mail without a network. BuildMimeMessage turns a letter and a
 * constant stamp into a message, which the first test compares as a whole; the second looks at an
 * attachment and non-ASCII text, reads the result back with ParseReceivedMail, and ends with
 * letters that must be refused. Each test starts from letter() and changes its own copy. Texts are
 * Windows-1252 going in and coming back, and UTF-8 inside the message.
 */
#include <gtest/gtest.h>

#include "support/TestPlatform.h"
#include "platform/qt/CurlMail.h"

using namespace quill;
using namespace quill::test;

namespace {

// The date, the message id and the boundary between parts. Constants here make the whole output
// predictable, so it can be compared exactly.
const MimeStamp kStamp{"Mon, 14 Sep 2026 10:30:00 -0400", "1.2@school.com", "=_Part_1"};

// Several values need treatment: the comma in the name calls for quotes, the blanks around the Cc
// address must go, and the body has a lone dot and an equals sign.
MailMessage letter() {
    MailMessage m;
    m.from = "office@school.com";
    m.fromName = "Tip Toe Dance Studio";
    m.toName = "Smith, Ann";
    m.to = {"ann@example.com"};
    m.cc = {" dad@example.com "};
    m.bcc = {"archive@school.com"};
    // This is a complete header value and goes out as it stands, quotes included.
    m.replyTo = "\"Tip Toe Dance Studio\" <front@school.com>";
    m.subject = "Statement for September";
    m.body = "Dear Ann,\r\n.\r\nYour balance is $40.00 = paid.";
    return m;
}

}  // namespace

TEST(CurlMail, TextMessageHeadersAndQuotedPrintableBody) {
    std::string out;
    MailResult err;
    ASSERT_TRUE(BuildMimeMessage(letter(), kStamp, out, err)) << err.error;
    // The body has no line end of its own, yet the message ends with one. The dot and the equals
    // sign come out as =2E and =3D.
    EXPECT_EQ("Date: Mon, 14 Sep 2026 10:30:00 -0400\r\n"
              "From: Tip Toe Dance Studio <office@school.com>\r\n"
              "Reply-To: \"Tip Toe Dance Studio\" <front@school.com>\r\n"
              "To: \"Smith, Ann\" <ann@example.com>\r\n"
              "Cc: \"Smith, Ann\" <dad@example.com>\r\n"
              "Subject: Statement for September\r\n"
              "Message-ID: <1.2@school.com>\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: quoted-printable\r\n"
              "\r\n"
              "Dear Ann,\r\n"
              "=2E\r\n"
              "Your balance is $40.00 =3D paid.\r\n",
              out);
    EXPECT_EQ(std::string::npos, out.find("archive@school.com"));   // blind copies stay off the headers
}

TEST(CurlMail, AttachmentsNonAsciiAndRefusals) {
    TempDir dir;
    auto file = dir.write("Ledger ST26.txt", "Line 1\r\nLine 2\r\n");
    MailMessage m = letter();
    m.subject = "Caf\xE9 night\r\nBcc: evil@example.com";   // 1252 e-acute; a line break must not add a header
    m.body = "Cr\xE8me";
    m.attachments = {{file.string()}};
    std::string out;
    MailResult err;
    ASSERT_TRUE(BuildMimeMessage(m, kStamp, out, err)) << err.error;
    EXPECT_NE(std::string::npos, out.find("Subject: =?UTF-8?B?Q2Fmw6kgbmlnaHQgIEJjYzogZXZpbEBleGFtcGxlLmNvbQ==?=\r\n")) << out;
    EXPECT_NE(std::string::npos, out.find("Content-Type: multipart/mixed; boundary=\"=_Part_1\"\r\n"));
    // With an attachment, the text's type and encoding stand in its own part. The 1252 byte E8
    // becomes C3 A8 in UTF-8, hence =C3=A8.
    EXPECT_NE(std::string::npos, out.find("\r\n--=_Part_1\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                                          "Content-Transfer-Encoding: quoted-printable\r\n\r\nCr=C3=A8me\r\n"));
    // The blank in the file name is why both names are quoted. The two dashes after the last
    // boundary end the message.
    EXPECT_NE(std::string::npos, out.find("--=_Part_1\r\nContent-Type: text/plain; name=\"Ledger ST26.txt\"\r\n"
                                          "Content-Transfer-Encoding: base64\r\n"
                                          "Content-Disposition: attachment; filename=\"Ledger ST26.txt\"\r\n\r\n"
                                          "TGluZSAxDQpMaW5lIDINCg==\r\n--=_Part_1--\r\n"));

    // What a mail program shows of it.
    ReceivedMail back = ParseReceivedMail(out);
    EXPECT_EQ("Caf\xE9 night  Bcc: evil@example.com", back.subject);
    EXPECT_EQ("Cr\xE8me", back.body);
    EXPECT_EQ("office@school.com", back.fromAddress);
    EXPECT_EQ("Tip Toe Dance Studio", back.fromName);

    struct Case {
        MailMessage message;
        int code;
    };
    MailMessage missing = letter();
    // This file was never written, so the letter is refused with 10 instead of going out without
    // it.
    missing.attachments = {{(dir / "gone.pdf").string()}};
    MailMessage badTo = letter();
    // A line break in an address is refused with 8, not turned into blanks as in a subject.
    badTo.to = {"ann@example.com\r\nRCPT TO:<x@y.z>"};
    MailMessage badFrom = letter();
    badFrom.from = "office";
    for (const Case& c : {Case{missing, 10}, Case{badTo, 8}, Case{badFrom, 7}}) {
        // A new result for each case, so a number cannot be left over from the one before.
        MailResult r;
        EXPECT_FALSE(BuildMimeMessage(c.message, kStamp, out, r));
        EXPECT_EQ(c.code, r.code) << r.error;
    }
}
