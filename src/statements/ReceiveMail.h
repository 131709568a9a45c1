#pragma once
// Reading the school's mailbox on its POP3 server: the login, the count, the messages listed
// ten to a page by date, sender and subject, one message shown, and from there deleted on the
// server or answered through SendOneEMail. Nothing is stored: messages stay on the server
// until deleted. The receive window shows what this keeps and calls it for every action.
#include <functional>
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "platform/Mail.h"

namespace quill {

struct RunState;

// The mailbox login as the settings name it: the POP3 server and port; TLS when the SMTP port
// is 465; the login of the SMTP account (with APOP when asked for); the conversation appended
// to the location's "imap.log" (logins hidden).
MailServer PopServerFromSettings(const RunState& rs);

// What the view of a message answers.
enum ViewAnswer : int { ViewClosed = 1, ViewDelete = 11, ViewReply = 12 };

// The list's date: the weekday, the day and the month of a message's Date header
// ("Mon, 14 Sep 2026 09:00:00 -0400" -> "Mon 14 Sep").
std::string ListDateText(const std::string& date);

// The status text while a message is fetched.
std::string DownloadingText(int number, std::size_t received, std::size_t whole);

struct MailboxLine {
    std::string date, from, subject;
};

// What a list line keeps to answer or name its sender.
struct MessageHeader {
    std::string address, subject, name;
};

class MailboxReader {
public:
    explicit MailboxReader(RunState& rs);
    ~MailboxReader();   // ends a login still open
    MailboxReader(const MailboxReader&) = delete;
    MailboxReader& operator=(const MailboxReader&) = delete;

    // The view of a message: shows it as text and answers ViewClosed, ViewDelete or ViewReply
    // (any other answer leaves the view taken to be open). Left empty, a view counts as closed.
    std::function<int(RunState&, const ReceivedMail&)> View;
    // Called whenever what the window shows has changed (before a pause, too).
    std::function<void()> Changed;

    // Login: false when it failed; the box has been shown, the closing steps done, and the
    // window is to give the main window back and close.
    Dialogue<bool> logIn();
    // Next and Prev: false when a header download failed (the window is to close as above).
    Dialogue<bool> next();
    Dialogue<bool> prev();
    // A click on a list line (its place, 1 to 10).
    void select(int place);
    // A double click: the selected message is fetched and shown; from the view it is deleted
    // or answered. False when the window is to close (a new login after a delete failed).
    Dialogue<bool> openSelected();
    // Esc, the picture or any other close: false while a view is taken to be open (the box has
    // been shown, the window stays); otherwise the closing steps are done and the window is
    // to give the main window back and close.
    Dialogue<bool> close();

    // What the window shows.
    std::string caption = "Quillastep Receive E-Mail";
    std::vector<MailboxLine> lines;
    std::string status;
    bool pageShown = false;   // Image2 over Image1
    bool prevEnabled = false, nextEnabled = false, escEnabled = true, loginEnabled = true;

    // The window's state.
    int MessageCount = 0;
    int PageCount = 0;
    int PageIndex = 0;
    int SelectedLine = 0;
    std::vector<MessageHeader> MessageHeaders;
    bool LoggedIn = false;
    bool ViewOpen = false;
    int DownloadingNumber = 0;

private:
    Dialogue<bool> showPage();
    void closingSteps();
    void refreshStatus();
    void changed();
    Dialogue<> failed(std::string what, int code);
    Dialogue<> deleted(int number, std::string name);

    RunState& rs_;
    MailServer server_;
};

}  // namespace quill
