#pragma once
// Sending one e-mail: the single sender every window calls (the address window, the e-mailed
// ledger, the reply from the mailbox). The caller sets the recipient in MailState; the user
// completes the message in the send window; the outcome is reported in a box, and every
// message sent is copied as text into the location's "E-Mails Sent" folder.
#include <string>

#include "core/Dialogue.h"
#include "platform/Mail.h"

namespace quill {

struct RunState;
struct MailSettings;

// Sends one message as MailState describes it. MailAttachment and MailSubject are emptied
// however it ends.
Dialogue<> SendOneEMail(RunState& rs);

// The server as the settings name it: port 465 means TLS from the start; the login when the
// server requires authentication; the conversation kept in LocationFolder "imap.log".
MailServer SmtpServerFromSettings(const RunState& rs);

// The lines of the box for a failed send, and whether it offers Cancel (codes 1-12, 15-22
// and 24-26, with the error icon; any other code a plain OK box).
std::string SendFailureText(int code);
bool SendFailureOffersCancel(int code);

// The copy of a sent message: its file name and its text (CR LF lines).
std::string SentCopyFileName(const std::string& toName, int code, bool reply);

// A name from outside (a person, a code, a class text) made safe as part of a file name: no
// folder separators, no characters the school's file system refuses, no control characters,
// no leading dot; "_" in their place. An empty name stays empty.
std::string SafeFileNamePart(const std::string& name);

// The file code of a copy: 1 to 1001, drawn from a generator seeded from the clock.
int DrawFileCode(double clockSerial);

}  // namespace quill
