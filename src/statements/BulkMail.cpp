/*
 * Sends one e-mail to many students and keeps a dated set of text files about the run in the bulk
 * folder. The public entry points settle who is meant. The Ask... steps then collect subject, body
 * and attachment into the BulkMailState shared through BulkMailing(rs), BuildBulkAddressList
 * matches stored addresses to students, and a Sender connects, sends line by line and cleans up.
 * ResetRun has to come before the questions, because they only fill in what was chosen. A step
 * that answers false or Cancel has already beeped or cleaned up, so its caller simply returns, at
 * most bringing the main background back.
 */
#include "statements/BulkMail.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "books/ClassRecord.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "statements/EMailAddresses.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMail = "Quillastep E-Mail";
constexpr const char* kCancelling = "Quillastep is cancelling your E-Mail operation.";
// ChooseListFont puts this number both in rs.PrintJobId and in the PrintJobFont it asks about; the
// two have to agree.
constexpr int kSentListJob = 72;
constexpr const char* kListFont = "Courier New  or  Courier";

// Joins with CR LF between the lines and none after the last, so {"a", "", "b"} gives a, an empty
// line, b. An empty vector gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

// Creates the folder on demand, so callers can write into it without a check of their own. A
// failure to create it goes into `ec` and is dropped; the path is returned all the same and the
// failure shows up at the later read or write.
fs::path BulkFolder(const RunState& rs) {
    fs::path folder = FindNoCasePath(rs.LocationFolder, BulkFolderName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

fs::path BulkFile(const RunState& rs, const std::string& name) { return FindNoCasePath(BulkFolder(rs), name); }

std::string Today(RunState& rs) { return FormatDate(rs.pf.clock.today(), "mmm dd yyyy"); }

// The common ending for a run given up during the questions. BuildBulkAddressList hides the main
// background, so an ending after that point has to bring it back; before that point the call
// merely repeats what is shown.
Dialogue<> EndWithBeep(RunState& rs) {
    co_await Beep();
    if (rs.ShowMainBackground) rs.ShowMainBackground();
}

// The two refusals every run but the weekday run starts with.
Dialogue<bool> SendingAllowed(RunState& rs, const char* notConfigured) {
    // The year is tested before the server, so the practice year gets its own message even when no
    // server is set up. Nothing has been hidden yet, so a refusal needs no ShowMainBackground. The
    // weekday run needs no test of its own because EMailStudentsInAClass, its one caller, has
    // already passed this one.
    if (rs.ActiveYear == "0000-00") {
        co_await Ask("The practice year does not have E-Mail operations.", MsgButtons::OK, MsgIcon::None,
                     "Practice Year Problem");
        co_return false;
    }
    // A server name made of blanks counts as not configured.
    if (Trim(rs.Mail.SmtpServer).empty()) {
        const std::string text =
            Lines({notConfigured, "", "To do so, go to Configuration, then click the E-Mail tab."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Quillastep E-Mail Problem");
        co_return false;
    }
    co_return true;
}

// Clears what one run collects. BulkFileDate, BulkDayCode, BulkAddressCount and ScreenList are
// left alone: they are set outside the questions, and the all-students run still needs its address
// count afterwards. AskBody sets BulkHtmlBody but does not clear it, so without this reset a text
// run after an HTML run would still be sent as HTML.
void ResetRun(BulkMailState& b) {
    b.BulkSubject.clear();
    b.BulkBodyText.clear();
    b.BulkHtmlBody = false;
    b.HtmlFile.clear();
    b.Attachment.clear();
    b.PrintSentList = false;
    b.FailedCount = 0;
    b.FailedNames.clear();
    b.SentCount = 0;
    b.PickedFile.clear();
}

// What distinguishes one selection's files, lists and messages.
struct RunTexts {
    // File names within the bulk folder. An empty subjectFile or messageFile makes AskSubject or
    // AskBody skip the writing, and an empty sentRecordFile makes Sender keep no record.
    std::string subjectFile, messageFile, addressFile, sentRecordFile;
    std::string sentTitle;            // "" = no printed list of names sent
    int column1 = 15, column2 = 54;   // of the names sent
    // When true, Sender holds the names back and prints them in finish(); when false, each name
    // goes to the printer right after its message.
    bool collectSent = false;         // printed after the last message rather than as sent
    std::string doneEnding;
    std::string failedTitle;
    std::string closingPrefix;        // the failed list's closing line: this + "E-Mail Subject: " + subject
    // Built once the subject has been typed, for example "Class 12 - " + "E-Mail Subject:
    // Recital".
    std::string failedClosing;
    int blanksBeforeClosing = 2;
    // These two decide together: with the defaults, a run without failures or with a printed
    // failed list ends in the completed message, and a declined list ends without it.
    bool completedAtEnd = true;          // ShowOperationCompleted at the end ...
    bool completedWhenDeclined = false;  // ... also when the failed list is declined
};

// A file that can't be read counts as empty, so a first run simply gets an empty default.
std::string FirstLineOf(const fs::path& file) {
    const auto lines = SplitLines(ReadWholeFile(file).value_or(""));
    return lines.empty() ? std::string() : lines[0];
}

// Step 1: the subject (empty: beep, false).
Dialogue<bool> AskSubject(RunState& rs, const RunTexts& t, std::string prompt, std::string title, bool offerDefault) {
    BulkMailState& b = BulkMailing(rs);
    // The default is the subject saved by an earlier run of the same selection. The file name
    // carries BulkFileDate, so a subject saved under another value of it is not offered.
    const std::string def = offerDefault ? FirstLineOf(BulkFile(rs, t.subjectFile)) : std::string();
    const auto typed = co_await AskText(prompt, title, def);
    // A cancelled box and an empty entry are treated alike: both leave BulkSubject empty and end
    // the run.
    b.BulkSubject = typed.value_or("");
    if (b.BulkSubject.empty()) {
        co_await EndWithBeep(rs);
        co_return false;
    }
    // Saved with a line end, which FirstLineOf strips again when the subject is offered the next
    // time.
    if (!t.subjectFile.empty()) WriteFileAtomic(BulkFile(rs, t.subjectFile), b.BulkSubject + "\r\n");
    co_return true;
}

// Step 2: Yes (HTML), No (text) or Cancel (beeped, ended).
Dialogue<Reply> AskHtml(RunState& rs, std::string firstLine, MsgIcon icon, int defaultButton) {
    const std::string text =
        Lines({firstLine, "", "Click Yes to send an HTML formatted message, or No to type a simple TEXT message."});
    const Reply r =
        co_await Ask(text, MsgButtons::YesNoCancel, icon, "Quillastep E-Mail - HTML or TEXT?", defaultButton);
    // Cancel is already beeped and ended here, so callers only need to return. Yes and No change
    // nothing yet; the caller passes the choice on to AskBody.
    if (r == Reply::Cancel) co_await EndWithBeep(rs);
    co_return r;
}

// Hands the picker its purpose through rs.HandOverNumber (1 the HTML body, 2 the attachment) and
// takes the answer from PickedFile. PickedFile is emptied first, so that neither a file from the
// previous pick nor a missing picker can pass for a choice. The caller has to put HandOverNumber
// back to 0.
bool Pick(RunState& rs, int mode) {
    BulkMailState& b = BulkMailing(rs);
    b.PickedFile.clear();
    rs.HandOverNumber = mode;
    if (b.ShowFilePicker) b.ShowFilePicker(rs);
    return !b.PickedFile.empty();
}

// Steps 3 and 4: the body. The message file gets MemoText (the text, or the HTML file's path).
Dialogue<bool> AskBody(RunState& rs, const RunTexts& t, bool html) {
    BulkMailState& b = BulkMailing(rs);
    if (!html) {
        // The message window and this step talk through rs: CallerKind "E" is set around the call
        // only, and the text comes back in MemoText. A lone "." means given up, as does an empty
        // text, and it is also what a missing window yields.
        rs.MemoText.clear();
        rs.CallerKind = "E";
        if (b.ShowMessageInput) b.ShowMessageInput(rs);
        else rs.MemoText = ".";
        rs.CallerKind.clear();
        if (rs.MemoText.empty() || rs.MemoText == ".") {
            co_await EndWithBeep(rs);
            co_return false;
        }
        b.BulkBodyText = rs.MemoText;
    } else {
        if (!Pick(rs, 1)) {
            rs.HandOverNumber = 0;
            co_await EndWithBeep(rs);
            co_return false;
        }
        // HandOverNumber is still 1 after a successful pick; AskAttachment, which follows in each
        // run, sets it to 0.
        b.BulkHtmlBody = true;
        b.HtmlFile = b.PickedFile;
        // MemoText now holds the path, not the HTML. The callers write MemoText to the message
        // file again later, so it must stay unchanged until then. The HTML itself is read in
        // Sender::buildMessage.
        rs.MemoText = b.PickedFile;
    }
    if (!t.messageFile.empty()) WriteFileAtomic(BulkFile(rs, t.messageFile), rs.MemoText);
    co_return true;
}

// Step 5: the attachment question and the picker.
Dialogue<bool> AskAttachment(RunState& rs, int defaultButton) {
    BulkMailState& b = BulkMailing(rs);
    const Reply attach = co_await Ask("Would you like to include an attachment?", MsgButtons::YesNoCancel,
                                      MsgIcon::Question, "Quillastep E-Mail - Attachment?", defaultButton);
    // Cancel ends the whole run, while No goes on without an attachment. Saying Yes and then
    // picking no file ends the run too, rather than sending the message without the file.
    if (attach == Reply::Cancel) {
        co_await EndWithBeep(rs);
        co_return false;
    }
    if (attach == Reply::Yes) {
        if (!Pick(rs, 2)) {
            rs.HandOverNumber = 0;
            co_await EndWithBeep(rs);
            co_return false;
        }
        b.Attachment = b.PickedFile;
    }
    rs.HandOverNumber = 0;
    co_return true;
}

// The last question before sending. Its title shows BulkSubject, so AskSubject must have run
// before it.
Dialogue<bool> Confirm(RunState& rs, std::string text) {
    const Reply go =
        co_await Ask(text, MsgButtons::OKCancel, MsgIcon::None, "Quillastep E-Mail - " + BulkMailing(rs).BulkSubject);
    if (go == Reply::Cancel) {
        co_await EndWithBeep(rs);
        co_return false;
    }
    co_return true;
}

// The printed lists' font question: job 72, Courier at 10.
Dialogue<bool> ChooseListFont(RunState& rs) {
    // The printer is prepared before the font question, if a preparer is connected. False means
    // the user cancelled; what that means is up to the caller: AskPrintedList ends the run,
    // FailedList treats the list as declined.
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    rs.PrintJobId = kSentListJob;
    rs.SuggestedFont = kListFont;
    rs.SuggestedFontSize = 10;
    const PrintJobFont job{kSentListJob, kListFont, 10};
    const int answer = co_await ask::ConfirmPrintFont(rs, job);
    co_return answer != AnsCancel;
}

// Font name and size are set after the header call, so the names come out in the chosen font
// whatever the header left set. The print job stays open until PrintFooterAndEnd: in
// Sender::cleanUp for the sent list, in FailedList for the failed one.
Dialogue<> StartList(RunState& rs, std::string title) {
    co_await ask::PrintPageHeader(rs, title);
    rs.pf.printer.setFontName(rs.PrintFont);
    rs.pf.printer.setFontSize(rs.PrintFontSize);
    rs.pf.printer.print("");
}

// After a whole line: a new page, headed by the title and its number, when less than six line
// heights are left.
void MaybeNewPage(RunState& rs, const std::string& title) {
    Printer& p = rs.pf.printer;
    // Exactly six line heights still fit: with a text height of 12, 72 left stays on the page and
    // 71 starts a new one.
    if (p.scaleHeight() - p.currentY() >= 6 * p.textHeight()) return;
    p.newPage();
    // Bold comes before textWidth, so the heading is centred by its bold width, and newPage before
    // page(), so the number is that of the new page. A heading wider than the page starts at 0
    // instead of at a negative position.
    p.setBold(true);
    const std::string head = title + " - Page " + std::to_string(p.page());
    p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(head)) / 2));
    p.print(head);
    p.setBold(false);
    p.print("");
}

// Names two to a line: odd places at the first column, even places at the second.
void PrintNamePair(RunState& rs, const std::string& title, std::size_t place, const std::string& name, int col1, int col2) {
    Printer& p = rs.pf.printer;
    // `place` counts from 1 and must rise by one from call to call. Place 1 leaves the line open,
    // place 2 completes it, and the page break is tested only then, so a pair is not split over
    // two pages. After an odd last place the caller has to end the open line itself.
    if (place % 2 == 1) {
        p.printAtColumn(col1 + rs.HorizontalNudge, name, false);
    } else {
        p.printAtColumn(col2 + rs.HorizontalNudge, name, true);
        MaybeNewPage(rs, title);
    }
}

// Steps 9 to 14 for one set of lines, with the clean-up.
class Sender {
public:
    // Keeps references to the texts and the counter, so both must outlive the object. The counter
    // belongs to the caller, which lets a run over several classes count its messages across
    // several Senders.
    Sender(RunState& rs, const RunTexts& t, int& connectionCounter)
        : rs_(rs), b_(BulkMailing(rs)), t_(t), counter_(connectionCounter) {}

    // Steps 9 to 12. False when the user stopped the run at a connection error (cleaned up).
    Dialogue<bool> start(int progressMax) {
        // What is opened here (CallerKind "EM", the busy window, the connection) is undone by
        // cleanUp, which every path that ends the run goes through.
        rs_.CallerKind = "EM";
        co_await BusyWindowUp();
        co_await BusyWindowProgress(0, progressMax, 0);
        progressMax_ = progressMax;
        // The old log is removed before the run; with `ec`, a missing or locked file doesn't
        // throw.
        std::error_code ec;
        fs::remove(FindNoCasePath(rs_.LocationFolder, "imap.log"), ec);
        server_ = SmtpServerFromSettings(rs_);
        // The record is appended to, so repeated runs under the same name follow one another, each
        // between a "Started" line and a "Finished" or "Stopped" line. It is opened before the
        // message is built, so a run that fails there has both lines too.
        if (!t_.sentRecordFile.empty()) {
            sentRecord_ = BulkFile(rs_, t_.sentRecordFile);
            const DateTime now = rs_.pf.clock.now();
            AppendToFile(sentRecord_, "Started " + FormatDate(now, "mmm dd yyyy") + " " + FormatDate(now, "Long Time") +
                                          " - Subject: " + b_.BulkSubject + "\r\n");
        }
        const bool built = co_await buildMessage();
        // buildMessage has already shown its box and cleaned up, so there is nothing more to undo.
        if (!built) co_return false;
        co_await BusyOn();
        connectionResult_ = connect();
        co_await BusyOff();
        // OK goes on in spite of the error: each send can still succeed, because the mail layer
        // opens a connection when none is open. Cancel ends the run before the first message.
        if (connectionResult_ != 0) {
            const Reply goOn =
                co_await Ask("A Connection error " + std::to_string(connectionResult_) + " has occurred.\r\n" +
                                 "Please see your documentation or FAQ on the web site.",
                             MsgButtons::OKCancel, MsgIcon::Error,
                             std::string(kMail) + "Error " + std::to_string(connectionResult_));
            if (goOn == Reply::Cancel) {
                co_await Ask(kCancelling, MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail Failure");
                co_await Beep();
                co_await cleanUp("Stopped");
                co_return false;
            }
        }
        co_return true;
    }

    // Step 13 for one line. False when the run must end (already cleaned up).
    Dialogue<bool> send(BulkAddressLine line) {
        // The current recipient is also put into the shared mail state, untrimmed, apart from the
        // MailMessage built below.
        MailState& m = Mailing(rs_);
        m.MailToAddress = line.address1;
        m.MailCcAddress = line.address2;
        m.MailToName = line.name;

        // Counts before sending. With MaxContinuousEMails 3, messages 1 and 2 use the first
        // connection; before the third the connection is closed, the pause is kept and a new one
        // is opened. The count restarts at 0 without the message about to go out, so the next
        // change comes before the sixth. With 0 the count never matches and there is no pause.
        if (++counter_ == rs_.Mail.MaxContinuousEMails) {
            rs_.pf.mail.disconnect();
            rs_.pf.clock.pause(rs_.Mail.EMailPauseTime);
            connectionResult_ = connect();
            counter_ = 0;
        }

        // A fresh copy of the prepared message for each recipient; otherwise the cc and the
        // attachments of earlier recipients would carry over to later ones.
        MailMessage msg = message_;
        msg.to = {Trim(line.address1)};
        if (!Trim(line.address2).empty()) msg.cc = {Trim(line.address2)};
        msg.toName = line.name;
        // Tested again for each message, since the file can disappear while a long run is under
        // way. 10 means it is not there or is no ordinary file, 11 that it can't be read. Either
        // one ends the whole run, and the message at hand is not sent.
        if (!b_.Attachment.empty()) {
            int refused = 0;
            std::error_code ec;
            if (!fs::is_regular_file(b_.Attachment, ec)) refused = 10;
            else if (!ReadWholeFile(b_.Attachment)) refused = 11;
            if (refused) {
                co_await Ask("Attachment Error " + std::to_string(refused), MsgButtons::OK, MsgIcon::Error, kMail);
                co_await cleanUp("Stopped");
                co_return false;
            }
            msg.attachments.push_back(MailAttachment{b_.Attachment});
        }

        co_await BusyOn();
        const MailResult r = rs_.pf.mail.send(server_, msg);
        co_await BusyOff();
        // 0 stands for success. A failure without a positive code becomes 1, so that it can't be
        // mistaken for success: not ok with code 0 gives 1, with code 550 gives 550.
        const int sendResult = r.ok ? 0 : (r.code > 0 ? r.code : 1);
        Reply answer = Reply::OK;
        if (sendResult != 0) {
            answer = co_await Ask("A Send error " + std::to_string(sendResult) + " has occurred.\r\n" +
                                      "Quillastep will log this incident and report it to you later.  You should "
                                      "try to continue.\r\n" +
                                      "Please see your documentation or FAQ on the web site.",
                                  MsgButtons::OKCancel, MsgIcon::Error,
                                  std::string(kMail) + "Error " + std::to_string(sendResult));
        } else {
            // The message reached the server, so the connection stands (the mail layer opens
            // one for a send when none is open).
            connectionResult_ = 0;
            ++b_.SentCount;
            // The maximum passed to start() is a little above the number of lines, and the bar is
            // held to it in any case. Failed messages don't move the bar.
            const int barAt = std::min(b_.SentCount, progressMax_);
            co_await BusyWindowProgress(0, progressMax_, barAt);
            if (!sentRecord_.empty())
                AppendToFile(sentRecord_, WriteQuotedLine({QItem(line.number), line.address1, line.address2, line.name}));
            // The place is counted for collected names too, because cleanUp uses it to tell
            // whether the last printed line is still open.
            if (b_.PrintSentList) {
                ++printedPlaces_;
                if (t_.collectSent) collected_.push_back(Trim(line.name));
                else PrintNamePair(rs_, t_.sentTitle, printedPlaces_, Trim(line.name), t_.column1, t_.column2);
            }
        }
        // The failure is counted before Cancel is looked at, so the "Stopped" line written by
        // cleanUp includes the message that made the user stop. The stored name is cut to 30
        // characters first and trimmed afterwards.
        if (sendResult != 0) {
            ++b_.FailedCount;
            b_.FailedNames.push_back(Trim(line.name.substr(0, std::min<std::size_t>(30, line.name.size()))));
            if (answer != Reply::Cancel) connectionResult_ = connect();   // a new connection, no Disconnect first
        }
        if (answer == Reply::Cancel) {
            co_await Beep();
            co_await Ask(kCancelling, MsgButtons::OK, MsgIcon::None, kMail);
            co_await cleanUp("Stopped");
            co_return false;
        }
        co_return true;
    }

    // Step 14: the clean-up after the last line.
    Dialogue<> finish() {
        // Collected names are printed in the order sent, with places from 1, before cleanUp closes
        // the list with its footer.
        if (b_.PrintSentList && t_.collectSent) {
            for (std::size_t i = 0; i < collected_.size(); ++i)
                PrintNamePair(rs_, t_.sentTitle, i + 1, collected_[i], t_.column1, t_.column2);
            printedPlaces_ = collected_.size();
        }
        co_await cleanUp("Finished");
    }

    // Runs once per Sender, from finish() or from the step that stopped the run; after it the
    // object must not send again. `how` becomes the first word of the closing record line, for
    // example "Finished: 38 sent, 2 not sent".
    Dialogue<> cleanUp(std::string how) {
        if (!sentRecord_.empty())
            AppendToFile(sentRecord_, how + ": " + std::to_string(b_.SentCount) + " sent, " +
                                          std::to_string(b_.FailedCount) + " not sent\r\n");
        rs_.pf.mail.disconnect();
        // Ends the print job opened by AskPrintedList. An odd number of places leaves a half line
        // open, which the first empty print completes. The flag is cleared afterwards, so no later
        // step takes the list for still open.
        if (b_.PrintSentList) {
            Printer& p = rs_.pf.printer;
            if (printedPlaces_ % 2 == 1) p.print("");
            p.print("");
            co_await ask::PrintFooterAndEnd(rs_);
            b_.PrintSentList = false;
        }
        rs_.CallerKind.clear();
        co_await BusyWindowDown();
        co_await BusyOff();
    }

private:
    // Uses the same code rule as send(): 0 for success, a positive code as it is, and 1 for a
    // failure without one.
    int connect() {
        const MailResult r = rs_.pf.mail.connect(server_);
        return r.ok ? 0 : (r.code > 0 ? r.code : 1);
    }

    // Fills the part shared by all recipients; send() adds the addresses, the name and the
    // attachment. The HTML file is read once here, so a change to it during the run has no effect
    // on the messages still to come.
    Dialogue<bool> buildMessage() {
        message_.from = rs_.Mail.FromAddress;
        message_.fromName = rs_.SchoolName;
        message_.subject = b_.BulkSubject;
        if (b_.BulkHtmlBody) {
            auto html = ReadWholeFile(b_.HtmlFile);
            if (!html) {
                co_await Ask("Quillastep could not read the HTML file\r\n" + b_.HtmlFile, MsgButtons::OK,
                             MsgIcon::Error, kMail);
                co_await cleanUp("Stopped");
                co_return false;
            }
            message_.html = true;
            message_.body = *html;
        } else {
            message_.body = b_.BulkBodyText;
        }
        co_return true;
    }

    RunState& rs_;
    BulkMailState& b_;
    const RunTexts& t_;
    int& counter_;
    int progressMax_ = 0;
    // Taken from the settings in start() and used for each connect and send, reconnects included,
    // so a settings change during a run does not reach it.
    MailServer server_;
    MailMessage message_;
    int connectionResult_ = 0;
    fs::path sentRecord_;
    std::size_t printedPlaces_ = 0;
    std::vector<std::string> collected_;
};

// Steps 14 to 16 after a run that reached its end: the done message, the failed list.
Dialogue<> DoneAndFailedList(RunState& rs, const RunTexts& t) {
    // Shows the done message alone, with the count of the Sender that has just finished;
    // FailedList follows as a separate call, which lets the multiple-class run say "Done" per
    // class and list the failures once.
    BulkMailState& b = BulkMailing(rs);
    co_await Ask("Done!  Quillastep has just sent " + std::to_string(b.SentCount) + t.doneEnding, MsgButtons::OK,
                 MsgIcon::None, kMail);
}

// Offers the list of names not sent, then closes the run. It comes after the Sender has cleaned
// up, because it starts a print job of its own.
Dialogue<> FailedList(RunState& rs, const RunTexts& t) {
    BulkMailState& b = BulkMailing(rs);
    bool declined = false;
    if (b.FailedCount > 0) {
        const Reply printList = co_await Ask("Quillastep had a problem sending " + std::to_string(b.FailedCount) +
                                                 " E-Mails.  Would you like a printed list?",
                                             MsgButtons::YesNo, MsgIcon::Question, kMail);
        bool chosen = false;
        if (printList == Reply::Yes) chosen = co_await ChooseListFont(rs);
        // No and a cancelled font question both count as declined.
        if (!chosen) {
            declined = true;
        } else {
            co_await StartList(rs, t.failedTitle);
            for (std::size_t i = 0; i < b.FailedNames.size(); ++i)
                PrintNamePair(rs, t.failedTitle, i + 1, b.FailedNames[i], 15, 54);
            Printer& p = rs.pf.printer;
            // Completes the half line left by an odd number of names; without it the first of the
            // blanks before the closing line would be used up for that.
            if (b.FailedNames.size() % 2 == 1) p.print("");
            for (int i = 0; i < t.blanksBeforeClosing; ++i) p.print("");
            p.printAtColumn(6 + rs.HorizontalNudge, t.failedClosing);
            co_await ask::PrintFooterAndEnd(rs);
        }
    }
    co_await BusyOff();
    rs.CallerKind.clear();
    if (rs.ShowMainBackground) rs.ShowMainBackground();
    // Without failures `declined` stays false, so the completed message depends on completedAtEnd
    // alone. With failures and no list printed it also needs completedWhenDeclined, which the
    // all-students run sets.
    if (t.completedAtEnd && (!declined || t.completedWhenDeclined)) co_await ask::ShowOperationCompleted(rs);
}

// Step 8: the printed list of names as they are e-mailed. False when the run ends.
Dialogue<bool> AskPrintedList(RunState& rs, const RunTexts& t) {
    BulkMailState& b = BulkMailing(rs);
    const Reply printList =
        co_await Ask("Would you like a printed list of the student names for your records as they are E-Mailed?",
                     MsgButtons::YesNoCancel, MsgIcon::Question, "Quillastep E-Mail - Printed List?");
    // Three outcomes: Cancel ends the run, No sends without a list, and Yes needs a font as well,
    // a cancelled font question ending the run too.
    if (printList == Reply::Cancel) {
        co_await EndWithBeep(rs);
        co_return false;
    }
    if (printList == Reply::Yes) {
        const bool chosen = co_await ChooseListFont(rs);
        if (!chosen) {
            co_await EndWithBeep(rs);
            co_return false;
        }
        // The heading is printed right away and the job stays open, so a Sender must follow at
        // once: its cleanUp is what prints the footer and clears the flag.
        b.PrintSentList = true;
        co_await StartList(rs, t.sentTitle);
    }
    co_return true;
}

// The students of the list a selection takes, in student-record order.
template <class Takes>
std::vector<BulkAddressLine> Select(RunState& rs, const std::vector<BulkAddressLine>& list, Takes takes) {
    // The address list is indexed by student number and then picked in the order of the student
    // records. With addresses for 7 and 3 and records in the order 3, 5, 7, the result is 3, 7.
    // When a number has several address lines, emplace keeps the first. The map points into
    // `list`, but the result holds copies.
    std::map<int, const BulkAddressLine*> byNumber;
    for (const auto& l : list) byNumber.emplace(l.number, &l);
    std::vector<BulkAddressLine> out;
    for (const StudentRecord& s : LoadedStudents(rs)) {
        auto it = byNumber.find(s.Number);
        if (it != byNumber.end() && takes(s)) out.push_back(*it->second);
    }
    return out;
}

// A selection's run from the subject on (steps 1 to 16), for the code, class and weekday runs.
struct OneSelection {
    RunTexts texts;
    std::string subjectPrompt;
    // False skips the HTML question and sends plain text.
    bool askHtml = true;
    std::string htmlLine;
    // The number of the default button of the attachment question, 1 being Yes.
    int attachmentDefault = 2;   // No
    // Copied into the run and called after several dialogues, so it must capture by value whatever
    // its creator holds locally.
    std::function<bool(const StudentRecord&)> takes;
    std::function<std::string(std::size_t count)> confirmation;
    // Optional: when no student is chosen, this refusal is shown (error icon) and the run ends.
    std::string emptyRefusal;
};

// The selection is taken by value because the run lasts over many dialogues, beyond the life of
// the caller's locals. The questions come first, the address list next, and nothing is sent before
// Confirm and AskPrintedList have been answered.
Dialogue<> RunSelection(RunState& rs, OneSelection sel) {
    BulkMailState& b = BulkMailing(rs);
    ResetRun(b);
    RunTexts t = sel.texts;
    const bool subject = co_await AskSubject(rs, t, sel.subjectPrompt, "Quillastep E-Mail - Subject", true);
    if (!subject) co_return;
    t.failedClosing = t.closingPrefix + "E-Mail Subject: " + b.BulkSubject;
    bool html = false;
    if (sel.askHtml) {
        const Reply a = co_await AskHtml(rs, sel.htmlLine, MsgIcon::Question, 2);
        if (a == Reply::Cancel) co_return;
        html = a == Reply::Yes;
    }
    const bool body = co_await AskBody(rs, t, html);
    if (!body) co_return;
    const bool attachment = co_await AskAttachment(rs, sel.attachmentDefault);
    if (!attachment) co_return;

    // BuildBulkAddressList offers the list on screen for CallerKind "X"; clearing it here keeps
    // that question out of these runs.
    rs.CallerKind.clear();
    const auto list = co_await BuildBulkAddressList(rs);
    const auto chosen = Select(rs, list, sel.takes);
    // Written before the test for an empty choice and before the confirmation, so the file shows
    // who was chosen even if nothing is sent.
    WriteFileAtomic(BulkFile(rs, t.addressFile), BulkAddressText(chosen, true));
    // Without a refusal text an empty choice goes on, and the confirmation shows 0 students. The
    // background has to be shown again here because the list building hid it.
    if (chosen.empty() && !sel.emptyRefusal.empty()) {
        co_await Ask(sel.emptyRefusal, MsgButtons::OK, MsgIcon::Error, "Quillastep E-Mail Problem");
        if (rs.ShowMainBackground) rs.ShowMainBackground();
        co_return;
    }
    const bool confirmed = co_await Confirm(rs, sel.confirmation(chosen.size()));
    if (!confirmed) co_return;
    WriteFileAtomic(BulkFile(rs, t.messageFile), rs.MemoText);
    const bool listAnswered = co_await AskPrintedList(rs, t);
    if (!listAnswered) co_return;

    int counter = 0;
    Sender s(rs, t, counter);
    // The progress maximum is the number of messages plus 2: for 40 students 42, so the bar stops
    // at 40 of 42.
    const bool started = co_await s.start(static_cast<int>(chosen.size()) + 2);
    if (!started) {
        if (rs.ShowMainBackground) rs.ShowMainBackground();
        co_return;
    }
    for (const auto& line : chosen) {
        const bool sent = co_await s.send(line);
        // send() has already cleaned up and told the user; only the background is left to restore.
        if (!sent) {
            if (rs.ShowMainBackground) rs.ShowMainBackground();
            co_return;
        }
    }
    co_await s.finish();
    co_await DoneAndFailedList(rs, t);
    co_await FailedList(rs, t);
}

// Used by the single-class run as it is, and by the multiple-class run, which then replaces the
// sent title, the failed title and the closing line. failedClosing stays empty here because the
// subject belongs to the run.
RunTexts ClassTexts(RunState& rs, int classNo) {
    const std::string c = std::to_string(classNo), d = BulkMailing(rs).BulkFileDate;
    RunTexts t;
    t.subjectFile = "EMailClass" + c + "-Subject-" + d + ".txt";
    t.messageFile = "EMailClass" + c + "-Message-" + d + ".txt";
    t.addressFile = "EMailClass" + c + "-Address-" + d + ".txt";
    t.sentRecordFile = "EMailClass" + c + "-Sent-" + d + ".txt";
    t.sentTitle = "List of E-Mails Sent - Class " + c + " - " + Today(rs);
    t.doneEnding = " E-Mails to your students in Class " + c + ".";
    t.failedTitle = "E-Mails Not Sent - Class " + c + " - " + Today(rs);
    t.closingPrefix = "Class " + c + " - ";
    return t;
}

// Class 0 is refused first; otherwise a slot holding 0 would match it. An answer that gives no
// number therefore selects nobody. Slots count from 1 to 25, and element 0 is not looked at.
bool InClass(const StudentRecord& s, int classNo) {
    if (classNo == 0) return false;
    for (int k = 1; k <= 25; ++k)
        if (s.ClassSlots[static_cast<std::size_t>(k)] == classNo) return true;
    return false;
}

std::string ClassConfirmation(std::size_t n, int classNo) {
    return "Quillastep is about to send an E-Mail to " + std::to_string(n) + " students in Class " +
           std::to_string(classNo) + " who have E-Mail addresses.";
}

// Matches the three capital letters exactly, so callers convert to capitals first. Anything else,
// "MONDAY" included, gives null, which EMailStudentsInAClass uses as its test for a weekday.
const char* DayName(const std::string& code) {
    static const std::pair<const char*, const char*> days[] = {{"MON", "Monday"},   {"TUE", "Tuesday"}, {"WED", "Wednesday"},
                                                               {"THU", "Thursday"}, {"FRI", "Friday"},  {"SAT", "Saturday"},
                                                               {"SUN", "Sunday"}};
    for (const auto& [c, n] : days)
        if (code == c) return n;
    return nullptr;
}

// Needs BulkDayCode to be one of the seven codes, because a std::string can't be made from the
// null DayName gives otherwise; the caller has tested it. This is no coroutine itself: it prepares
// the selection at the call and returns RunSelection's dialogue.
Dialogue<> EMailStudentsInSpecificDayClass(RunState& rs) {
    BulkMailState& b = BulkMailing(rs);
    const std::string code = b.BulkDayCode, day = DayName(code), d = b.BulkFileDate;
    // The classes meeting that day, by class number (= record number).
    std::vector<bool> onDay(1, false);
    // Element 0 is a filler, so the first record lands at index 1 and a class number can be used
    // directly. Classes on Mon, Tue and Monday give {false, true, false, true} for "MON". Only the
    // first three letters count, in either case, and an empty day matches nothing.
    for (const ClassRecord& c : ReadAllClasses(rs)) onDay.push_back(EqualsNoCase(c.ClassDay.substr(0, 3), code));

    OneSelection sel;
    RunTexts& t = sel.texts;
    t.subjectFile = "E-Mail" + code + "Classes-Subject-" + d + ".txt";
    t.messageFile = "E-Mail" + code + "Classes-Message-" + d + ".txt";
    t.addressFile = "E-Mail" + code + "Classes-Address-" + d + ".txt";
    t.sentRecordFile = "E-Mail" + code + "Classes-Sent-" + d + ".txt";
    t.sentTitle = "E-Mails Sent - Students in " + day + " Classes - " + Today(rs);
    t.column1 = 21;
    t.column2 = 60;
    t.doneEnding = " E-Mails to students in " + day + " Classes.";
    t.failedTitle = "E-Mails Not Sent - " + day + " Classes - " + Today(rs);
    t.completedAtEnd = false;
    sel.subjectPrompt = Lines({"Quillastep will send an E-Mail to all of your students who have class on " + day + ".", "",
                               "First, enter the E-Mail Subject below."});
    sel.htmlLine = "You can send your message to all of your students who have class on " + day +
                   " as a simple, TEXT message, or you can send the message as an HTML formatted message.";
    // `onDay` and `day` are captured by value because this function has returned before the
    // dialogue calls the lambdas. A reference would then point to variables that no longer exist.
    sel.takes = [onDay](const StudentRecord& s) {
        for (int k = 1; k <= 25; ++k) {
            const int c = s.ClassSlots[static_cast<std::size_t>(k)];
            // A slot can name a class number beyond the records read; the size test skips it
            // instead of reading past the end. One matching slot is enough, so a student with two
            // Monday classes is taken once.
            if (c > 0 && static_cast<std::size_t>(c) < onDay.size() && onDay[static_cast<std::size_t>(c)]) return true;
        }
        return false;
    };
    sel.confirmation = [day](std::size_t n) {
        return "Quillastep is about to send an E-Mail to " + std::to_string(n) + " students in " + day + " Classes.";
    };
    return RunSelection(rs, std::move(sel));
}

}  // namespace

// The number is written as quoted text for the address file of a selection and as a bare number
// for the shared list. ReadBulkAddressFile turns the item into a number again with Val.
std::string BulkAddressText(const std::vector<BulkAddressLine>& lines, bool quoteNumber) {
    std::string out;
    for (const auto& l : lines)
        out += WriteQuotedLine({quoteNumber ? QItem(std::to_string(l.number)) : QItem(l.number), l.address1, l.address2, l.name});
    return out;
}

std::vector<BulkAddressLine> ReadBulkAddressFile(const fs::path& file) {
    std::vector<BulkAddressLine> out;
    QuotedReader r = QuotedReader::fromFile(file);
    while (!r.atEnd()) {
        // Lines without items are skipped. The rest are brought to four items, so a short line
        // gets empty fields and items beyond the fourth are dropped.
        auto items = r.nextLineItems();
        if (items.empty()) continue;
        items.resize(4);
        out.push_back(BulkAddressLine{static_cast<int>(Val(items[0])), items[1], items[2], items[3]});
    }
    return out;
}

// Builds the addresses of all students in the order of the address file, writes them to the shared
// file and also returns them. Two answers go back through shared state: BulkAddressCount, and
// HandOverNumber, which is 1 when the user wants to see the list, with ScreenList then filled.
Dialogue<std::vector<BulkAddressLine>> BuildBulkAddressList(RunState& rs) {
    BulkMailState& b = BulkMailing(rs);
    rs.HandOverNumber = 0;
    b.BulkAddressCount = 0;
    b.ScreenList.clear();
    const bool offerList = rs.CallerKind == "X";
    if (offerList) {
        const std::string text =
            Lines({"Quillastep can display a list of the names and E-Mail addresses before sending?", "",
                   "Would you like to see that list now?"});
        const Reply see = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Question, kMail);
        if (see == Reply::Yes) rs.HandOverNumber = 1;
    }

    // Student numbers to their first record, in record order.
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    std::map<int, std::size_t> byNumber;
    for (std::size_t i = 0; i < students.size(); ++i) byNumber.emplace(students[i].Number, i);

    std::vector<BulkAddressLine> lines;
    for (const EMailAddressRecord& e : ReadEMailAddresses(EMailAddressFile(rs, false))) {
        // An address goes into the list when its first address has an "@", its number belongs to a
        // student and that student is not marked deleted. When several records share a number, the
        // first one decides.
        if (e.Address1.find('@') == std::string::npos) continue;
        auto it = byNumber.find(e.AccountNumber);
        if (it == byNumber.end()) continue;
        const StudentRecord& s = students[it->second];
        if (s.isTempDeleted()) continue;
        BulkAddressLine l{e.AccountNumber, Trim(e.Address1), Trim(e.Address2), Trim(s.Name)};
        // The line for the screen ends in a comma and a blank when there is no second address.
        if (rs.HandOverNumber == 1) b.ScreenList.push_back(" " + l.name + ": " + l.address1 + ", " + l.address2);
        lines.push_back(std::move(l));
    }
    WriteFileAtomic(BulkFile(rs, BulkAddressFileName), BulkAddressText(lines, false));
    b.BulkAddressCount = static_cast<long>(lines.size());
    if (b.HideMainBackground) b.HideMainBackground();
    co_return lines;
}

// ---- all students ---------------------------------------------------------------------------

Dialogue<> EMailAllStudents(RunState& rs) {
    const bool allowed = co_await SendingAllowed(rs, "You have not configured Quillastep to send E-Mails.");
    if (!allowed) co_return;
    BulkMailState& b = BulkMailing(rs);
    ResetRun(b);
    // "X" makes the list building ask whether to show the list. It is cleared right after, so
    // later steps don't see it.
    rs.CallerKind = "X";
    // The returned list is not kept: EMailAllStudentsFinish takes the count from BulkAddressCount
    // and reads the lines back from the shared file, which also works when it starts later from
    // the list window.
    co_await BuildBulkAddressList(rs);
    rs.CallerKind.clear();
    // With a list window the run pauses here and goes on when the window calls the function it is
    // given. That function holds `rs` by reference, so the RunState must outlive the window.
    // ResetRun has already been done and is not repeated there.
    if (rs.HandOverNumber == 1 && b.ShowAddressList) {
        rs.HandOverNumber = 0;
        b.ShowAddressList(rs, b.ScreenList, [&rs] { return EMailAllStudentsFinish(rs); });
        co_return;
    }
    rs.HandOverNumber = 0;
    co_await EMailAllStudentsFinish(rs);
}

Dialogue<> EMailAllStudentsFinish(RunState& rs) {
    BulkMailState& b = BulkMailing(rs);
    const std::string d = b.BulkFileDate;
    // Read at the start, since the ranges below are checked against it. No address file name is
    // set for this run; it uses the shared list.
    const long count = b.BulkAddressCount;
    RunTexts t;
    t.subjectFile = "EMailAllStudentsSubject-" + d + ".txt";
    t.messageFile = "EMailAllStudentsMessage-" + d + ".txt";
    t.sentRecordFile = "EMailAllStudentsSent-" + d + ".txt";
    t.collectSent = true;
    t.doneEnding = " E-Mails to your students.";
    t.failedTitle = "List of E-Mails Not Sent - " + Today(rs);
    t.blanksBeforeClosing = 1;
    t.completedWhenDeclined = true;

    const bool subject = co_await AskSubject(
        rs, t, "To send an E-Mail to those students on the list, first, enter the E-Mail Subject below.",
        "Quillastep E-Mail - Subject", true);
    if (!subject) co_return;
    const Reply html =
        co_await AskHtml(rs,
                         "You can send your message as a simple, TEXT message, or you can send the message "
                         "as an HTML formatted message.",
                         MsgIcon::None, 1);
    if (html == Reply::Cancel) co_return;
    const bool body = co_await AskBody(rs, t, html == Reply::Yes);
    if (!body) co_return;
    const bool attachment = co_await AskAttachment(rs, 1);
    if (!attachment) co_return;

    // Places in the address list, counted from 1, both ends included. With no addresses the range
    // is 1 to 0, which is empty and announced as 0 E-Mails.
    long first = 1, last = count;
    const std::string breakUpText = Lines(
        {"You have " + std::to_string(count) + " E-Mails to send.", "",
         "Some Internet Service Providers have a limit on the number of E-Mails that you can send in a day.  If you "
         "have that problem, you can break up the sending process by sending a portion of those E-Mails, then "
         "waiting awhile, sending some more, waiting awhile, sending, waiting, etc., etc.  For example, if you had "
         "270 E-Mails to send, you could send 1-90, then later send 91-180, then finally send 181-270.",
         "", "(Note: Quillastep does NOT send E-Mails in alphabetical order.)", "",
         "Would you like to break up the process?"});
    const Reply breakUp = co_await Ask(breakUpText, MsgButtons::YesNo, MsgIcon::None, "E-Mail All Students");
    if (breakUp == Reply::Yes) {
        const auto firstTyped = co_await AskText(
            "Enter the starting number.\r\nAny number between 1 and " + std::to_string(count), "First E-Mail to Send");
        // A cancelled box counts as an empty text, which fails the range test like any other
        // unusable number. The second question is asked only when the first answer is valid.
        first = static_cast<long>(Val(firstTyped.value_or("")));
        bool valid = first >= 1 && first <= count;
        if (valid) {
            const auto lastTyped = co_await AskText("Enter the ending number.\r\nAny number between " +
                                                        std::to_string(first) + " and " + std::to_string(count),
                                                    "Last E-Mail to Send");
            last = static_cast<long>(Val(lastTyped.value_or("")));
            valid = last >= 1 && last >= first && last <= count;
        }
        if (!valid) {
            co_await Ask("That is not a valid number.", MsgButtons::OK, MsgIcon::None, kMail);
            if (rs.ShowMainBackground) rs.ShowMainBackground();
            co_return;
        }
    }
    // These two texts contain the subject, so they can't be filled in before AskSubject has run.
    t.sentTitle = b.BulkSubject + " E-Mails Sent " + Today(rs);
    t.failedClosing = "E-Mail Subject: " + b.BulkSubject;

    const bool confirmed =
        co_await Confirm(rs, " Quillastep is about to send " + std::to_string(last - first + 1) + " E-Mails.");
    if (!confirmed) co_return;
    WriteFileAtomic(BulkFile(rs, t.messageFile), rs.MemoText);
    const bool listAnswered = co_await AskPrintedList(rs, t);
    if (!listAnswered) co_return;

    // The file is read after the last question. Places below are lines of this file, in the order
    // in which BuildBulkAddressList wrote them.
    const auto lines = ReadBulkAddressFile(BulkFile(rs, BulkAddressFileName));
    int counter = 0;
    Sender s(rs, t, counter);
    // The range 91 to 180 holds 90 messages and gives a progress maximum of 94.
    const bool started = co_await s.start(static_cast<int>(last - first + 1) + 4);
    if (!started) {
        if (rs.ShowMainBackground) rs.ShowMainBackground();
        co_return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const long place = static_cast<long>(i) + 1;
        // Lines outside the range are passed over but still counted, so place 91 is the same
        // student whichever portion is being sent.
        if (place < first || place > last) continue;
        const bool sent = co_await s.send(lines[i]);
        if (!sent) {
            if (rs.ShowMainBackground) rs.ShowMainBackground();
            co_return;
        }
    }
    co_await s.finish();
    co_await DoneAndFailedList(rs, t);
    co_await FailedList(rs, t);
}

// ---- a common code --------------------------------------------------------------------------

Dialogue<> EMailStudentsByCode(RunState& rs) {
    const bool allowed = co_await SendingAllowed(rs, "You have not configured Quillastep to send E-Mail.");
    if (!allowed) co_return;
    const std::string prompt = Lines(
        {"Enter the Code for which you wish to send E-Mails.", "", "", "Send E-Mail to Students with Code . . . ."});
    const auto typed = co_await AskText(prompt, "Quillastep E-Mail to WHAT CODE?");
    const std::string code = typed.value_or("");
    // Nothing is hidden yet, so a beep is enough to end here.
    if (code.empty()) {
        co_await Beep();
        co_return;
    }
    // `key` is the code in a form fit for a file name; messages, titles and the matching itself
    // use the code as typed.
    const std::string key = SafeFileNamePart(code), d = BulkMailing(rs).BulkFileDate;
    OneSelection sel;
    RunTexts& t = sel.texts;
    t.subjectFile = "EMailCode" + key + "-Subject-" + d + ".txt";
    t.messageFile = "EMailCode" + key + "-Message-" + d + ".txt";
    t.addressFile = "EMailCode" + key + "-Address-" + d + ".txt";
    t.sentRecordFile = "EMailCode" + key + "-Sent-" + d + ".txt";
    t.sentTitle = "List of E-Mails Sent to Code " + code + " - " + Today(rs);
    t.doneEnding = " E-Mails to your students with Code " + code + ".";
    t.failedTitle = "E-Mails Not Sent to Code " + code + " - " + Today(rs);
    sel.subjectPrompt = Lines({"Quillastep will send an E-Mail to all of your students with Code " + code + ".", "",
                               "First, enter the E-Mail Subject below."});
    sel.askHtml = false;
    sel.attachmentDefault = 1;
    // Takes a student whose StudentCodes contains the typed text anywhere, with capitals and small
    // letters kept apart: "A" also finds "BA2", but "a" does not.
    sel.takes = [code](const StudentRecord& s) { return s.StudentCodes.find(code) != std::string::npos; };
    sel.confirmation = [code](std::size_t n) {
        return "Quillastep is about to send an E-Mail to " + std::to_string(n) + " students with Code " + code + ".";
    };
    t.closingPrefix = "Code " + code + " - ";
    sel.emptyRefusal = "Sorry, Quillastep can find no students with Code " + code + " who have E-Mail Addresses.";
    co_await RunSelection(rs, std::move(sel));
}

// ---- one class, or the classes of one weekday -----------------------------------------------

Dialogue<> EMailStudentsInAClass(RunState& rs) {
    const bool allowed = co_await SendingAllowed(rs, "You have not configured Quillastep to send E-Mails.");
    if (!allowed) co_return;
    const std::string prompt =
        Lines({"Enter the Number of the Class for which you wish to send E-Mails.", "",
               "OR, if you want to send to all students who have class (any class) on Monday, enter Mon, or "
               "Tue, or Wed, or Thu, or Fri, or Sat, or Sun."});
    const auto typed = co_await AskText(prompt, "Quillastep E-Mail to WHAT CLASS?");
    const std::string answer = typed.value_or("");
    if (answer.empty()) {
        co_await Beep();
        co_return;
    }
    const int classNo = static_cast<int>(Val(answer));
    // The weekday is considered only when the answer gives no number, so "12" goes straight to the
    // class. "mon" gives 0, becomes "MON" and is handed on in BulkDayCode.
    if (classNo == 0 && DayName(ToUpper1252(answer))) {
        BulkMailing(rs).BulkDayCode = ToUpper1252(answer);
        co_await EMailStudentsInSpecificDayClass(rs);
        co_return;
    }
    OneSelection sel;
    sel.texts = ClassTexts(rs, classNo);
    const std::string c = std::to_string(classNo);
    sel.subjectPrompt = Lines({"Quillastep will send an E-Mail to all of your students in Class " + c + ".", "",
                               "First, enter the E-Mail Subject below."});
    sel.htmlLine = "You can send your message to Class " + c +
                   " as a simple, TEXT message, or you can send the message as an HTML formatted message.";
    sel.takes = [classNo](const StudentRecord& s) { return InClass(s, classNo); };
    sel.confirmation = [classNo](std::size_t n) { return ClassConfirmation(n, classNo); };
    co_await RunSelection(rs, std::move(sel));
}

// ---- several classes ------------------------------------------------------------------------

std::vector<int> ParseClassList(const std::string& answer) {
    // The first number is read from the start of the answer, the others from the three characters
    // after each colon, so these can have up to three digits. In "12:2:36" Val gives 12, then 2
    // from "2:3", then 36. A colon at the very end adds one more entry, read from an empty text.
    // The result has at least one entry.
    std::vector<int> out{static_cast<int>(Val(answer))};
    for (std::size_t p = answer.find(':'); p != std::string::npos; p = answer.find(':', p + 1))
        out.push_back(static_cast<int>(Val(answer.substr(p + 1, 3))));
    return out;
}

Dialogue<> EMailMultipleClasses(RunState& rs) {
    const bool allowed = co_await SendingAllowed(rs, "You have not configured Quillastep to send E-Mails.");
    if (!allowed) co_return;
    BulkMailState& b = BulkMailing(rs);
    const std::string prompt =
        Lines({"Enter the number of the classes for which you wish to send E-Mails.", "",
               "To send a bulk E-Mail to more than one class, separate each class with a colon like this: "
               "[12:2:36]",
               "",
               "In the above example, Quillastep will send an E-Mail to all students with an E-Mail address "
               "who are in Class 12, or Class 2, or Class 36."});
    const auto typed = co_await AskText(prompt, "Bulk E-Mail to What Classes");
    const std::string answer = typed.value_or("");
    if (answer.empty()) co_return;
    // A single class without a colon is refused here; EMailStudentsInAClass is the way for that.
    if (answer.find(':') == std::string::npos) {
        co_await Ask("You have not entered classes in the correct format.", MsgButtons::OK, MsgIcon::None,
                     "Bulk E-Mail Multiple Classes - PROBLEM");
        co_return;
    }
    const std::vector<int> classes = ParseClassList(answer);

    ResetRun(b);
    // Empty file names keep AskSubject and AskBody from writing; the loop below writes the subject
    // and message under the names of each class. For the same reason no saved subject is offered.
    RunTexts none;
    const bool subject = co_await AskSubject(rs, none, "Please enter the multiple Class E-Mail Subject below.",
                                             "Quillastep Multiple Class E-Mail Subject", false);
    if (!subject) co_return;
    const Reply html =
        co_await AskHtml(rs,
                         "You can send your class message as a simple, TEXT message, or you can send the "
                         "message as an HTML formatted message.",
                         MsgIcon::Question, 2);
    if (html == Reply::Cancel) co_return;
    const bool body = co_await AskBody(rs, none, html == Reply::Yes);
    if (!body) co_return;
    const bool attachment = co_await AskAttachment(rs, 2);
    if (!attachment) co_return;
    rs.CallerKind.clear();
    // Built once for all classes, so an address changed during the run does not reach the later
    // ones.
    const auto list = co_await BuildBulkAddressList(rs);

    int counter = 0;   // runs on over the classes, as the failures do
    // Declared outside the loop because FailedList uses the texts of the last class. Its failed
    // title and closing line name no class, so they fit the failures of all of them.
    RunTexts t;
    for (int classNo : classes) {
        t = ClassTexts(rs, classNo);
        t.sentTitle.clear();
        t.failedTitle = "List of E-Mails Not Sent - " + Today(rs);
        t.failedClosing = "E-Mail Subject: " + b.BulkSubject;
        WriteFileAtomic(BulkFile(rs, t.subjectFile), b.BulkSubject + "\r\n");
        WriteFileAtomic(BulkFile(rs, t.messageFile), rs.MemoText);
        // Each class is selected on its own, so a student in two of the classes gets the message
        // twice.
        const auto chosen = Select(rs, list, [classNo](const StudentRecord& s) { return InClass(s, classNo); });
        WriteFileAtomic(BulkFile(rs, t.addressFile), BulkAddressText(chosen, true));
        const bool confirmed = co_await Confirm(rs, ClassConfirmation(chosen.size(), classNo));
        // Cancel at one class ends the whole run, including the failed list; classes already sent
        // stay sent.
        if (!confirmed) co_return;
        // The sent count starts again so that each done message tells the number for its class,
        // while FailedCount and FailedNames go on for the one list at the end.
        b.SentCount = 0;
        // A new Sender per class: finish() closes the connection and the record file's entry, and
        // the next class opens its own.
        Sender s(rs, t, counter);
        const bool started = co_await s.start(static_cast<int>(chosen.size()) + 2);
        if (!started) {
            if (rs.ShowMainBackground) rs.ShowMainBackground();
            co_return;
        }
        for (const auto& line : chosen) {
            const bool sent = co_await s.send(line);
            if (!sent) {
                if (rs.ShowMainBackground) rs.ShowMainBackground();
                co_return;
            }
        }
        co_await s.finish();
        co_await DoneAndFailedList(rs, t);
    }
    co_await FailedList(rs, t);
}

// ---- the hint box ---------------------------------------------------------------------------

Dialogue<> ShowOtherEMailOperations(RunState& rs) {
    const std::string text =
        Lines({"To E-Mail One Student", "    Go to the student's SRD and click the E-Mail panel in the status bar.", "",
               "To E-Mail One Family", "    Go to the family's FRD and click the E-Mail panel in the status bar.", "",
               "To E-Mail Statements", "    Go to AR, then click Statements, then click by E-Mail.", "",
               "To E-Mail Account Ledgers", "    Go to the SRD or FRD and click Ledger, then E-Mail in the Menu Bar."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::None, kMail);
}

}  // namespace quill
