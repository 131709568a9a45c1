/*
 * Sends one account's statement as an attachment to a single e-mail. The subject and message are
 * settled first, from two files in the data root or by asking, and shown for confirmation; then
 * the statement file is made, the server connected, the attachment checked and the message sent.
 * The texts live both in OneStatementState and in the files, so cancelling has to clear both. The
 * recipient must already be in the mail state when the send begins. Printed is returned only after
 * the server accepted the message; each other way out returns Stopped.
 */
#include "statements/EMailStatementOne.h"

#include <system_error>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "platform/Mail.h"
#include "statements/ARWindow.h"
#include "statements/EMailStatementRuns.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"
#include "statements/StatementState.h"
#include "statements/TextStatementFiles.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCancelling = "Quillastep is cancelling your E-Mail operation.";

// Creates a missing file first, so the reader has something to open. The caller takes an empty
// result as nothing stored.
std::string ReadFirstItem(const fs::path& file) {
    if (!fs::exists(file)) TouchFile(file);
    return QuotedReader::fromFile(file).next();
}

// Uses the quoted form that ReadFirstItem reads back; an empty text is written as an item too.
void WriteItem(const fs::path& file, const std::string& text) { WriteFileAtomic(file, WriteQuotedLine({text})); }

// GetTheSubjectAndMessage.
Dialogue<> GetTheSubjectAndMessage(RunState& rs) {
    // The subject and the message follow different rules. The subject file alone decides whether
    // the user is asked, while a message still in memory is enough to skip its input.
    OneStatementState& o = OneStatement(rs);
    const fs::path subjectFile = FindNoCasePath(rs.DataRoot, OneStatementSubjectFileName);
    const std::string stored = ReadFirstItem(subjectFile);
    if (!stored.empty()) o.OneStatementSubject = stored;
    // A stored subject has just been copied into memory, so only an empty file leads in here, even
    // when memory still holds a subject from an earlier send.
    if (stored.empty() || o.OneStatementSubject.empty()) {
        WriteFileAtomic(subjectFile, "");
        const std::string question = JoinLines({"There is no Subject for this E-Mail.  If you do not enter a Subject,",
                                                "Quillastep will use [Your Statement] as the default Subject.", "",
                                                "Do you want to enter a Subject?"});
        const Reply enter = co_await Ask(question, MsgButtons::YesNo, MsgIcon::Question, "E-Mail Subject?");
        if (enter == Reply::No) {
            o.OneStatementSubject = DefaultStatementSubject;
        } else {
            const auto answer = co_await AskText("Enter a subject for the Subject line in the E-mail header.",
                                                 "E-Mail Statement", EMailStatementRun(rs).StatementEMailSubject);
            // Cancelling the box and confirming it empty come to the same thing: the default
            // subject is used and the user is told so.
            if (answer && !answer->empty()) {
                o.OneStatementSubject = *answer;
                const std::string text = JoinLines({"The Subject of the E-Mail will be:", "", o.OneStatementSubject});
                co_await Ask(text, MsgButtons::OK, MsgIcon::None, "E-Mail Statement Subject");
            } else {
                const std::string text =
                    JoinLines({"You did not enter a Subject,", "", "so Quillastep will use the default subject: ",
                               std::string("\"") + DefaultStatementSubject + "\""});
                co_await Ask(text, MsgButtons::OK, MsgIcon::None, "E-Mail Subject");
                o.OneStatementSubject = DefaultStatementSubject;
            }
        }
        // The default is stored as well, so the next one-account statement finds a subject and
        // does not ask again.
        WriteItem(subjectFile, o.OneStatementSubject);
    }
    const fs::path messageFile = FindNoCasePath(rs.DataRoot, OneStatementMessageFileName);
    const std::string message = ReadFirstItem(messageFile);
    if (!message.empty()) o.OneStatementMessage = message;
    // Reached with text in memory when the file is empty but an earlier send in this session left
    // a message; that message is kept and written back below.
    if (o.OneStatementMessage.empty()) {
        rs.MemoText = o.OneStatementMessage;
        EMailStatementState& e = EMailStatementRun(rs);
        // The input window is a hook that may not be set. In that case "." stands in for its
        // answer, and the next step turns "." into an empty message.
        if (e.ShowMessageInput) e.ShowMessageInput(rs);
        else rs.MemoText = ".";
        o.OneStatementMessage = rs.MemoText == "." ? std::string() : rs.MemoText;
    }
    // Written whether or not the user was asked. An empty message leaves nothing to reuse, so the
    // input comes up again next time.
    WriteItem(messageFile, o.OneStatementMessage);
}

}  // namespace

std::string OneAccountFolderName(RunState& rs) {
    // The hyphen sets this name apart from the run folders: IsRunFolderName wants four digits
    // after "Statements", so deleting from the history does not accept a one-account folder.
    const DateTime t = rs.pf.clock.today();
    return "Statements" + FormatDate(t, "mm") + "-" + FormatDate(t, "dd");
}

Dialogue<StatementOutcome> SendTheOneStudentFamilyEMail(RunState& rs, StatementBooks& books, StatementJob jobIn,
                                                        StatementAccount account) {
    OneStatementState& o = OneStatement(rs);
    MailState& m = Mailing(rs);
    StatementJob job = jobIn;
    // Both flags are forced on whatever the caller chose; the job is a copy, so the caller's own
    // stays unchanged.
    job.BalanceDue = job.CreditBalance = true;
    const fs::path folder = rs.LocationFolder / OneAccountFolderName(rs);
    std::error_code ec;
    // A folder left by an earlier send on the same day is no error, and a failure does not throw.
    fs::create_directories(folder, ec);

    co_await GetTheSubjectAndMessage(rs);
    const std::string confirm = JoinLines(
        {"The E-Mail Subject is:", o.OneStatementSubject, "", "The E-Mail Message is:", o.OneStatementMessage});
    const Reply go = co_await Ask(confirm, MsgButtons::OKCancel, MsgIcon::None, "E-Mail One Statement");
    if (go == Reply::Cancel) {
        // Both copies must go. With the files alone emptied, the message in memory would be used
        // again without asking, against what the box below promises.
        o.OneStatementSubject.clear();
        o.OneStatementMessage.clear();
        WriteItem(FindNoCasePath(rs.DataRoot, OneStatementSubjectFileName), "");
        WriteItem(FindNoCasePath(rs.DataRoot, OneStatementMessageFileName), "");
        co_await Ask(
            "Quillastep will cancel this one statement-sending operation.  Please send it again.\r\n"
            "This time, Quillastep will ask you to enter the E-Mail Subject and E-Mail Message that you want.",
            MsgButtons::OK, MsgIcon::Error, "Cancel E-Mail One Statement");
        co_return StatementOutcome::Stopped;
    }

    const bool made =
        co_await MakeOneAccountStatementFile(rs, books, job, account, folder, m.MailToAddress, o.OneStatementMessage);
    if (!made) co_return StatementOutcome::Stopped;
    const bool student = account.Kind == 'S';
    // RecordIndex counts from 1 and must be at least 1 here, since the lookup subtracts 1 without
    // a check. The kind decides which of the two lists it points into.
    const int number = student ? books.students()[static_cast<std::size_t>(account.RecordIndex - 1)].Number
                               : books.families()[static_cast<std::size_t>(account.RecordIndex - 1)].Number;
    // The path is worked out again from kind and number, not handed back by the call that made the
    // file, so both must agree on folder and name.
    const fs::path attachment = folder / TextStatementFileName(account.Kind, number);

    // Sends on the same day share the folder, so the log of an earlier one is removed before this
    // connection names the same file.
    fs::remove(folder / "imap.log", ec);
    rs.CallerKind = "EM";
    MailServer server = SmtpServerFromSettings(rs);
    server.logFile = (folder / "imap.log").string();
    // Brings a result down to one number where 0 means success. A failure reporting 0 or a
    // negative code becomes 1, so it cannot pass for success; a code of 550 stays 550.
    auto codeOf = [](const MailResult& r) { return r.ok ? 0 : (r.code > 0 ? r.code : 1); };
    // Each way out from here on must call this, or the connection stays open and CallerKind keeps
    // "EM" after the send is over.
    auto release = [&] {
        rs.pf.mail.disconnect();
        rs.CallerKind.clear();
    };

    co_await BusyOn();
    const int connection = codeOf(rs.pf.mail.connect(server));
    co_await BusyOff();
    // OK carries on to the attachment check and the send in spite of the error; only Cancel ends
    // the operation here.
    if (connection != 0) {
        const Reply goOn =
            co_await Ask("A Connection error " + std::to_string(connection) + " has occurred.\r\n" +
                             "Please see your documentation or FAQ on the web site.",
                         MsgButtons::OKCancel, MsgIcon::Error, "Quillastep E-MailError " + std::to_string(connection));
        if (goOn == Reply::Cancel) {
            co_await Ask(kCancelling, MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail Failure");
            co_await Beep();
            release();
            co_await BusyOff();
            co_return StatementOutcome::Stopped;
        }
    }
    // Checked before the message is built: 10 when no regular file is there, 11 when it cannot be
    // read. The contents are read only as a test, as the message takes the path.
    int refused = 0;
    if (!fs::is_regular_file(attachment, ec)) refused = 10;
    else if (!ReadWholeFile(attachment)) refused = 11;
    if (refused) {
        co_await Ask("Attachment Error " + std::to_string(refused), MsgButtons::OK, MsgIcon::Error,
                     "Quillastep E-Mail");
        release();
        co_await BusyOff();
        co_return StatementOutcome::Stopped;
    }
    MailMessage msg;
    msg.from = rs.Mail.FromAddress;
    msg.fromName = rs.SchoolName;
    msg.subject = o.OneStatementSubject;
    msg.body = o.OneStatementMessage;
    msg.to = {m.MailToAddress};
    msg.toName = m.MailToName;
    msg.attachments = {MailAttachment{attachment.string()}};
    co_await BusyOn();
    const int code = codeOf(rs.pf.mail.send(server, msg));
    co_await BusyOff();
    // Either answer ends in Stopped, as there is no further message to go on to. Cancel only adds
    // the beep and the cancelling text.
    if (code != 0) {
        const Reply goOn =
            co_await Ask("A Send error " + std::to_string(code) + " has occurred.\r\n" +
                             "Quillastep will log this incident and report it to you later.  You should "
                             "try to continue.\r\n" +
                             "Please see your documentation or FAQ on the web site.",
                         MsgButtons::OKCancel, MsgIcon::Error, "Quillastep E-MailError " + std::to_string(code));
        if (goOn == Reply::Cancel) {
            co_await Beep();
            co_await Ask(kCancelling, MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail");
        }
        release();
        co_await BusyOff();
        co_return StatementOutcome::Stopped;
    }
    // The connection is closed before the closing box opens, so it is not held while the user
    // reads.
    release();
    co_await BusyOff();
    // The box says "E-Mailed to" only for a message the server took.
    const std::string sent =
        JoinLines({"E-Mailed to " + m.MailToAddress + ".", "",
                   "The total amount billed was " + ARCurrency(Statements(rs).RunTotal) + ".", "",
                   "A copy has been saved in " + folder.string() + ".", "Use the Browse Operation to view it."});
    co_await Ask(sent, MsgButtons::OK, MsgIcon::None, "Statement for " + m.MailToName);
    co_return StatementOutcome::Printed;
}

}  // namespace quill
