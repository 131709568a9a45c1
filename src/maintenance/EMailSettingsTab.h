#pragma once
// The E-Mail tab of the configuration window, without the window: the boxes as text, their
// checks on leaving, Save (the settings and QSWMail.INI) and the printout of the settings.
// The password is never printed or shown.
#include <string>

#include "core/Dialogue.h"

namespace quill {

struct RunState;
struct MailSettings;

struct EMailTabValues {
    std::string EMailAddress;     // txtEMailAddress
    std::string SmtpServer;       // txtEMailSMTPServer
    bool ServerAuthentication = false;   // chkServerAuthentication
    std::string AccountName;      // txtEMailAccountName
    std::string Password;         // txtEMailPassword (masked)
    std::string Port;             // txtPort
    std::string MaxEMails;        // txtMaxEMails
    std::string PauseTime;        // txtPauseTime
    bool OptionFlags = false;     // chkOptionFlags
    std::string PopServer;        // txtPOPServer
    std::string PopPort;          // txtPopPort
    bool APOP = false;            // chkAPOP
    std::string ReplyTo;          // txtReplyTo
};

// The tab as the configuration window's load fills it from the settings.
EMailTabValues EMailTabFromSettings(const MailSettings& m);

// Checks of the boxes: each returns the box's text afterwards (the default put back, after an
// "E-Mail Configuration" box, when the value is 0).
Dialogue<std::string> LeavePortBox(std::string text);        // txtPort, on leaving
Dialogue<std::string> LeaveMaxEMailsBox(std::string text);   // txtMaxEMails, on leaving
Dialogue<std::string> LeavePauseTimeBox(std::string text);   // txtPauseTime, on leaving
Dialogue<std::string> ClickPopPortBox(std::string text);     // txtPopPort, on a click
// txtReplyTo on leaving: a text without "@" becomes "-"; ReplyToAddress takes it at once.
std::string LeaveReplyToBox(RunState& rs, const std::string& text);

// Save: the settings from the boxes, QSWMail.INI rewritten, the suggestion to print them and
// "Operation has been completed.". False when the file could not be written.
Dialogue<bool> SaveEMailTab(RunState& rs, EMailTabValues v);
// Print: asks, then prints the boxes as they stand (saved or not), without the password.
Dialogue<> PrintEMailSettings(RunState& rs, EMailTabValues v);

// The right-button help of a label or check box: its title and text ("" when it has none).
std::string EMailHelpTitle(const std::string& control);
std::string EMailHelpText(const std::string& control, const std::string& myAddress);

}  // namespace quill
