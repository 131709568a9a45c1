/*
 * Lets the user page through a POP mailbox ten messages at a time and open, answer or delete one.
 * logIn comes first: it counts the messages and calls showPage, which fills lines and
 * MessageHeaders in step, so that select and openSelected can work with a place on the page. The
 * Changed callback tells the window to show the new state. Message numbers hold for one login
 * only, so a deletion disconnects, resets the counters and logs in again.
 */
#include "statements/ReceiveMail.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"

namespace quill {

namespace {

constexpr int kPerPage = 10;

bool IsWeekday(const std::string& s) {
    static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // The length is tested before the comparison, so std::equal can't read past the end of a
    // three-letter name.
    for (const char* d : days)
        if (s.size() == 3 && std::equal(s.begin(), s.end(), d, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    return false;
}

bool AllDigits(const std::string& s) {
    // The cast matters for accented characters: isdigit is undefined for negative char values. An
    // empty word is not a number.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

MailServer PopServerFromSettings(const RunState& rs) {
    const MailSettings& m = rs.Mail;
    MailServer s;
    s.host = Trim(m.PopServer);
    s.port = m.PopPort;
    s.useTls = m.SmtpPort == 465;   // the SMTP port decides, for reading as for sending
    // Reading uses the account and password of the SMTP settings.
    s.user = Trim(m.SmtpAccount);
    s.password = Trim(m.SmtpPassword);
    s.apop = m.UseApop == "1";
    s.logFile = FindNoCasePath(rs.LocationFolder, "imap.log").string();
    return s;
}

// "Tue, 14 May 10:00" gives "Tue 14 May", and "4 May 10:00" gives "4 May".
std::string ListDateText(const std::string& date) {
    // The weekday, the day and the month; a Date header without a weekday (or with a one-digit
    // day) still shows its day and month. Anything else is cut as it stands.
    std::istringstream in(date);
    std::vector<std::string> words;
    std::string w;
    while (in >> w && words.size() < 4) words.push_back(w);
    std::size_t i = 0;
    std::string weekday;
    if (!words.empty() && words[0].size() == 4 && words[0].back() == ',' && IsWeekday(words[0].substr(0, 3))) {
        weekday = words[0].substr(0, 3);
        i = 1;
    }
    if (words.size() >= i + 2 && AllDigits(words[i]) && words[i + 1].size() == 3)
        return (weekday.empty() ? "" : weekday + " ") + words[i] + " " + words[i + 1];
    // The cut leaves out the fourth character, where a header with a weekday has its comma. The
    // length test keeps substr from starting past the end.
    std::string text = date.substr(0, 3) + (date.size() > 4 ? date.substr(4, 7) : "");
    return text;
}

std::string DownloadingText(int number, std::size_t received, std::size_t whole) {
    return "Downloading message " + std::to_string(number) + " (" + std::to_string(received) + " bytes of " +
           std::to_string(whole) + ")...";
}

MailboxReader::MailboxReader(RunState& rs) : rs_(rs) {}

// Ends a login that is still open when the reader goes away without close().
MailboxReader::~MailboxReader() {
    if (LoggedIn) rs_.pf.mail.disconnect();
}

void MailboxReader::changed() {
    if (Changed) Changed();
}

Dialogue<bool> MailboxReader::logIn() {
    server_ = PopServerFromSettings(rs_);
    loginEnabled = false;
    changed();
    int count = 0;
    co_await BusyOn();
    const MailResult r = rs_.pf.mail.messageCount(server_, count);
    co_await BusyOff();
    // Set before the result is looked at, so that after a failure closingSteps still disconnects.
    LoggedIn = true;
    if (!r.ok) {
        co_await failed("Connection failure.  Code: ", r.code);
        co_return false;
    }
    MessageCount = count;
    caption = "Quillastep Has Found " + std::to_string(MessageCount) +
              (MessageCount == 1 ? " Message on the Server" : " Messages on the Server");
    // Rounds up: 23 messages make 3 pages, and an empty mailbox makes 0.
    PageCount = (MessageCount + kPerPage - 1) / kPerPage;
    const bool shown = co_await showPage();
    co_return shown;
}

// A failure code of 0 is shown as 1. The closing steps then empty the page and end the login.
Dialogue<> MailboxReader::failed(std::string what, int code) {
    co_await Ask(what + std::to_string(code == 0 ? 1 : code) + ".", MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail");
    closingSteps();
}

// The whole page is fetched before a line is filled in, so a failed download leaves an empty list
// and not half a page. The buttons stay disabled until the page is complete.
Dialogue<bool> MailboxReader::showPage() {
    nextEnabled = prevEnabled = escEnabled = loginEnabled = false;
    lines.clear();
    MessageHeaders.clear();
    pageShown = false;
    changed();

    // PageIndex counts from 0 and messages from 1: with 23 messages, page index 2 covers 21 to 23.
    // In an empty mailbox last is 0 and the loop doesn't run.
    const int first = kPerPage * PageIndex + 1;
    const int last = std::min(first + kPerPage - 1, MessageCount);
    std::vector<ReceivedMail> fetched;
    co_await BusyOn();
    for (int n = first; n <= last; ++n) {
        DownloadingNumber = n;
        ReceivedMail m;
        const MailResult r = rs_.pf.mail.fetchMessage(server_, n, true, m);
        if (!r.ok) {
            co_await BusyOff();
            co_await failed("Download failure.  Code: ", r.code);
            co_return false;
        }
        fetched.push_back(std::move(m));
    }
    co_await BusyOff();
    for (const ReceivedMail& m : fetched) {
        // The sender by name; one who gave no name, by the address.
        const std::string name = Trim(m.fromName).empty() ? m.fromAddress : m.fromName;
        lines.push_back(MailboxLine{ListDateText(m.date), name, m.subject});
        MessageHeaders.push_back(MessageHeader{m.fromAddress, m.subject, name});
    }
    prevEnabled = PageIndex > 0;
    nextEnabled = last < MessageCount;
    escEnabled = true;
    pageShown = true;
    refreshStatus();
    changed();
    co_return true;
}

// For the third page of 23 messages this gives "Page 3 - Messages 21 to 23 - End of Messages".
void MailboxReader::refreshStatus() {
    if (MessageCount <= 0) {
        status.clear();
        return;
    }
    const int first = kPerPage * PageIndex + 1;
    const int last = std::min(first + kPerPage - 1, MessageCount);
    status = "Page " + std::to_string(PageIndex + 1) + " - Messages " + std::to_string(first) + " to " +
             std::to_string(last);
    if (last == MessageCount) status += " - End of Messages";
}

// At the last page nothing happens and the answer is still true; false means that a page could not
// be loaded. prev does the same at the first page.
Dialogue<bool> MailboxReader::next() {
    if (PageIndex + 1 >= PageCount) co_return true;
    ++PageIndex;
    const bool shown = co_await showPage();
    co_return shown;
}

Dialogue<bool> MailboxReader::prev() {
    if (PageIndex <= 0) co_return true;
    --PageIndex;
    const bool shown = co_await showPage();
    co_return shown;
}

// The place is 1-based within the page and is not checked until openSelected uses it.
void MailboxReader::select(int place) { SelectedLine = place; }

Dialogue<bool> MailboxReader::openSelected() {
    if (SelectedLine < 1 || SelectedLine > static_cast<int>(MessageHeaders.size())) co_return true;
    // Drops a subject left from an earlier reply, so it can't turn up in another message.
    Mailing(rs_).MailSubject.clear();
    const int number = kPerPage * PageIndex + SelectedLine;
    // A copy, because showPage clears MessageHeaders and these values are needed after several
    // waits.
    const MessageHeader header = MessageHeaders[static_cast<std::size_t>(SelectedLine - 1)];
    DownloadingNumber = number;
    ReceivedMail m;
    co_await BusyOn();
    const MailResult got = rs_.pf.mail.fetchMessage(server_, number, false, m);
    co_await BusyOff();
    if (!got.ok) co_return true;   // nothing is shown, nothing changes

    // While this is set, close() refuses to close the mailbox.
    ViewOpen = true;
    // Without a View callback the message counts as closed at once.
    const int answer = View ? View(rs_, m) : ViewClosed;
    if (answer == ViewClosed) {
        ViewOpen = false;
    } else if (answer == ViewReply) {
        ViewOpen = false;
        MailState& st = Mailing(rs_);
        st.MailToAddress = header.address;
        st.MailToName = header.name;
        st.MailCcAddress.clear();
        st.MailSubject = "Re: " + Trim(header.subject);
        co_await SendOneEMail(rs_);
    } else if (answer == ViewDelete) {
        ViewOpen = false;
        co_await BusyOn();
        const MailResult r = rs_.pf.mail.deleteMessage(server_, number);
        co_await BusyOff();
        // If the server refuses the deletion, the page and its numbering stay as they are.
        if (r.ok) {
            co_await deleted(number, header.name);
            const bool again = co_await logIn();
            co_return again;
        }
    }
    refreshStatus();
    changed();
    co_return true;
}

Dialogue<> MailboxReader::deleted(int number, std::string name) {
    lines.clear();
    changed();
    // The month decides only the wording: even months get the first text, odd months the second.
    if (rs_.pf.clock.today().month() % 2 == 0) {
        co_await Ask("Quillastep has taken Message Number " + std::to_string(number) + ", from\r\n" + name +
                         ", off your server.",
                     MsgButtons::OK, MsgIcon::None, "Quillastep Delete Message");
    } else {
        co_await Ask("Quillastep has removed " + name + " 's\r\nmessage from your server.", MsgButtons::OK,
                     MsgIcon::None, "Delete Message #" + std::to_string(number));
    }
    // The deletion takes effect as the login ends; the next login numbers the mailbox afresh.
    rs_.pf.mail.disconnect();
    // Cleared so that neither the destructor nor closingSteps disconnects a second time.
    LoggedIn = false;
    // PageIndex has to return to 0 because the next login opens the page it names, which may no
    // longer exist.
    SelectedLine = PageCount = PageIndex = MessageCount = DownloadingNumber = 0;
}

Dialogue<bool> MailboxReader::close() {
    if (ViewOpen) {
        co_await Ask(
            "Quillastep believes that you have a displayed Message open and minimized.\r\nPlease find it on the "
            "Windows "
            "Task bar and close it.",
            MsgButtons::OK, MsgIcon::None, "Displayed Message Open?");
        co_return false;
    }
    closingSteps();
    co_return true;
}

// Runs after a failure as well as from close(). The two flags make a repeated call do nothing.
void MailboxReader::closingSteps() {
    if (pageShown) {
        lines.clear();
        // Announced before the pause, so the emptied list can be seen before the page itself is
        // reported as gone.
        changed();
        rs_.pf.clock.pause(0.2);
        pageShown = false;
        changed();
        rs_.pf.clock.pause(0.4);
    }
    if (LoggedIn) {
        rs_.pf.mail.disconnect();
        LoggedIn = false;
    }
}

}  // namespace quill
