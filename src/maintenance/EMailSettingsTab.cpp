/*
 * Carries the e-mail settings between rs.Mail and the boxes of the tab, which work on a separate
 * copy made of texts and ticks. EMailTabFromSettings fills that copy, the box handlers correct
 * single entries, and SaveEMailTab converts everything back and writes the file. Edits stay out of
 * rs.Mail until then, except the reply-to address, which LeaveReplyToBox stores at once. The
 * functions that ask questions are coroutines that can be suspended at a message box, so they take
 * texts and tab values by value. Printing uses the values handed in, saved or not.
 */
#include "maintenance/EMailSettingsTab.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "maintenance/MailConfig.h"

namespace quill {

namespace {

// Gives the shortest text that reads back as the same float, with a point whatever the locale. The
// cast matters: a pause of 2.7 held as a float and printed as a double would appear as
// 2.700000047683716 instead of 2.7. The buffer of 32 is ample for a float, so the result code is
// not examined.
std::string Decimal(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return std::string(buf, r.ptr);
}

// Text that Val reads as 0 brings up the message and is replaced by putBack; other text comes back
// exactly as typed. The text is taken by value because it must live on in the coroutine while the
// box is open. The message and putBack are bare pointers and must outlive that wait too, which the
// string literals passed by the callers do.
Dialogue<std::string> ZeroRefused(std::string text, const char* message, const char* putBack) {
    if (Val(text) != 0) co_return text;
    co_await Ask(message, MsgButtons::OK, MsgIcon::None, "E-Mail Configuration");
    co_return std::string(putBack);
}

const char* const kPrintTitle = "Print E-Mail Configuration Settings";

}  // namespace

// The flags are stored as texts, and only an exact "1", or "256" for OptionFlags, shows as ticked.
// The password is copied untrimmed, since blanks may belong to it.
EMailTabValues EMailTabFromSettings(const MailSettings& m) {
    EMailTabValues v;
    v.EMailAddress = m.FromAddress;
    v.SmtpServer = m.SmtpServer;
    v.ServerAuthentication = m.SmtpAuth == "1";
    v.AccountName = m.SmtpAccount;
    v.Password = m.SmtpPassword;
    v.Port = std::to_string(m.SmtpPort);
    v.MaxEMails = std::to_string(m.MaxContinuousEMails);
    v.PauseTime = Trim(Decimal(m.EMailPauseTime));
    v.OptionFlags = m.OptionFlags == "256";
    v.PopServer = m.PopServer;
    v.PopPort = std::to_string(m.PopPort);
    v.APOP = m.UseApop == "1";
    v.ReplyTo = Trim(m.ReplyToAddress);
    return v;
}

// Not a coroutine itself: it moves the text into ZeroRefused and returns that dialogue for the
// caller to await. "587" comes back unchanged, while "0" comes back as "25" once the message is
// closed.
Dialogue<std::string> LeavePortBox(std::string text) {
    return ZeroRefused(std::move(text), "Zero is not a valid Port Number.", "25");
}

// The "21" put back is the default number of messages per connection that EMailHelpText names, so
// the two should change together.
Dialogue<std::string> LeaveMaxEMailsBox(std::string text) {
    return ZeroRefused(std::move(text), "Zero is not a valid number.", "21");
}

// A fraction is fine here, because SaveEMailTab keeps the pause as a float; the ports and the
// message count lose theirs.
Dialogue<std::string> LeavePauseTimeBox(std::string text) {
    return ZeroRefused(std::move(text), "Zero is not a valid time.  Use 2.5 second as the minimum.", "2.5");
}

// Works like the outgoing port's handler, but puts back 110, the standard POP3 port.
Dialogue<std::string> ClickPopPortBox(std::string text) {
    return ZeroRefused(std::move(text), "Zero is not a valid Port Number.", "110");
}

// An '@' anywhere is enough for the text to be kept; without one, an empty box included, it
// becomes "-", the mark for no reply-to address. The result goes into rs.Mail straight away but
// not to the file, and is returned so that the box can show it.
std::string LeaveReplyToBox(RunState& rs, const std::string& text) {
    std::string t = text.find('@') == std::string::npos ? std::string("-") : text;
    rs.Mail.ReplyToAddress = t;
    return t;
}

// Copies every value into rs.Mail before trying the file. After a failed write the new settings
// are therefore still in force for this run, and another Save can write them. rs is held by
// reference across the message boxes, so it must outlive the dialogue.
Dialogue<bool> SaveEMailTab(RunState& rs, EMailTabValues v) {
    MailSettings& m = rs.Mail;
    m.SmtpServer = v.SmtpServer;
    m.FromAddress = v.EMailAddress;
    m.ReplyToAddress = v.ReplyTo;
    m.SmtpPassword = v.Password;
    m.SmtpAccount = v.AccountName;
    m.PopServer = v.PopServer;
    // The fraction is dropped and the range limited while the value is still a double, because
    // converting a double that does not fit the integer type is undefined in C++. "587.9" becomes
    // 587, and "99999999999" becomes 2147483647.
    m.SmtpPort = static_cast<std::int32_t>(std::clamp(std::trunc(Val(v.Port)), -2147483648.0, 2147483647.0));
    m.PopPort = static_cast<std::int32_t>(std::clamp(std::trunc(Val(v.PopPort)), -2147483648.0, 2147483647.0));
    // The setting holds up to 32767 messages; a larger number counts as the largest.
    m.MaxContinuousEMails = static_cast<std::int16_t>(std::clamp(std::trunc(Val(v.MaxEMails)), -32768.0, 32767.0));
    m.EMailPauseTime = static_cast<float>(Val(v.PauseTime));
    // These texts are the ones EMailTabFromSettings compares with; a change on one side must be
    // made on the other, or a saved tick would come back cleared.
    m.SmtpAuth = v.ServerAuthentication ? "1" : "0";
    m.OptionFlags = v.OptionFlags ? "256" : "0";
    m.UseApop = v.APOP ? "1" : "0";
    // On failure the user gets only the error: the advice to print and the done message below
    // belong to a finished save.
    if (!WriteMailConfig(rs)) {
        co_await Ask("Quillastep could not save the E-Mail settings in " + std::string(MailConfigFileName) +
                         ".  Make sure that the program folder can be written, then Save again.",
                     MsgButtons::OK, MsgIcon::Error, "E-Mail Configuration");
        co_return false;
    }
    const std::string text = JoinLines(
        {"We strongly recommend that you print these configuration settings once you have them working Ok.", "",
         "If something should happen to the E-Mail Configuration File, or if your computer crashes, or if you "
         "install Quillastep on another computer, then you will have a printout of the correct E-Mail "
         "settings.  Our experience with hundreds of studios like yours has been that this printout will save "
         "you much frustration later!"});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Warning, "A Suggestion . . . .");
    co_await ask::ShowOperationCompleted(rs);
    co_return true;
}

// Asks twice before anything reaches the printer. The first question goes on only for Yes, the
// second for everything but Cancel.
Dialogue<> PrintEMailSettings(RunState& rs, EMailTabValues v) {
    const std::string text = JoinLines(
        {"After you have correctly configured Quillastep to send and receive E-Mails, we recommend that you "
         "print the configuration settings and place the printout in the pocket of your User Manual.",
         "",
         "In case someone accidently changes the settings, or you need to re-install Quillastep, or you change "
         "your version of Windows, you will have a record of the correct settings.",
         "", "Would you like to Print the E-Mail Settings now?"});
    const Reply print = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Question, kPrintTitle);
    if (print != Reply::Yes) co_return;
    const Reply ready = co_await Ask("Make certain that your printer is ON and ready.", MsgButtons::OKCancel,
                                     MsgIcon::Information, kPrintTitle);
    if (ready == Reply::Cancel) co_return;

    co_await ask::PrintPageHeader(rs, "Quillastep E-Mail Configuration Settings");
    Printer& p = rs.pf.printer;
    // The font is set after the page header has been printed, so the lines below do not depend on
    // whichever font the header leaves behind.
    p.setFontName("Courier New");
    p.setFontSize(rs.DefaultFontSize);
    auto checked = [](bool on) { return std::string(on ? "CHECKED" : "NOT CHECKED"); };
    // The password is deliberately absent from this list, in keeping with the help text, which
    // promises that it is never printed. The other boxes are trimmed and the ticks spelled out,
    // giving lines such as "Pause Time Between Connections: 2.5 seconds".
    for (const std::string& line : {"E-Mail Address: " + Trim(v.EMailAddress),
                                    "Outgoing SMTP MailServer: " + Trim(v.SmtpServer),
                                    "Incoming POP Mail Server: " + Trim(v.PopServer),
                                    "Server Requires Authentication: " + checked(v.ServerAuthentication),
                                    "SMTP Port Number: " + Trim(v.Port), "POP3 Port Number: " + Trim(v.PopPort),
                                    "Account Name: " + Trim(v.AccountName), "OptionFlags: " + checked(v.OptionFlags),
                                    "APOP Authentication: " + checked(v.APOP),
                                    "Max Continuous E-Mails on Single Connection: " + Trim(v.MaxEMails),
                                    "Pause Time Between Connections: " + Trim(v.PauseTime) + " seconds",
                                    "Reply To Address: " + Trim(v.ReplyTo)})
        p.printAtColumn(22, line);
    // The done message depends on this result, so a print job that did not finish is not reported
    // as completed.
    const bool printed = co_await ask::PrintFooterAndEnd(rs);
    if (printed) co_await ask::ShowOperationCompleted(rs);
}

// Knows the same control names as EMailHelpText, and a new help entry needs a row here as well as
// a text there. "lblContinuousEMails" and "Label3" share a title because the message count and the
// pause are explained together. An unknown name gives "".
std::string EMailHelpTitle(const std::string& control) {
    static const std::pair<const char*, const char*> titles[] = {
        {"lblYourEMailAddress", "E-Mail Configuration Help - Your E-Mail Address"},
        {"lblYourSMTPServer", "E-Mail Configuration Help - Your SMTP Mail Server"},
        {"chkServerAuthentication", "E-Mail Configuration Help - ESMTP Authentication"},
        {"lblEMailAccountName", "E-Mail Configuration Help - Your Account Name"},
        {"lblEMailPassword", "E-Mail Configuration Help - Your Password"},
        {"lblPort", "E-Mail Configuration Help - Your Outgoing Port"},
        {"lblContinuousEMails", "E-Mail Configuration Help - Bulk E-Mailing"},
        {"Label3", "E-Mail Configuration Help - Bulk E-Mailing"},
        {"chkOptionFlags", "E-Mail Configuration Help"},
        {"lblPOPserver", "E-Mail Configuration Help - Your POP3 Mail Server"},
        {"Label7", "E-Mail Configuration Help - Your InComing Port"},
        {"chkAPOP", "E-Mail Configuration Help - Encrypted Password"},
        {"Label8", "E-Mail Configuration Help - Reply-To Address"},
    };
    for (const auto& [c, t] : titles)
        if (control == c) return t;
    return {};
}

// myAddress is used only in the reply-to text, where it is quoted as the address that replies go
// to now; for the other controls its value makes no difference.
std::string EMailHelpText(const std::string& control, const std::string& myAddress) {
    if (control == "lblYourEMailAddress")
        return JoinLines({"Type the e-mail address that your messages are sent from, for example:", "",
                          "     office@tiptoedance.com", "", "Replies to your messages come back to this address."});
    if (control == "lblYourSMTPServer")
        return JoinLines({"Type the name of the server that sends your mail (the outgoing or SMTP server) as your",
                          "e-mail provider gives it, for example:", "", "     smtp.tiptoedance.com"});
    if (control == "chkServerAuthentication")
        return JoinLines({"Put a check mark here when your outgoing server asks for your account name and password",
                          "before it sends mail (most servers do).  Then type them in the boxes below.", "",
                          "Quillastep logs in over an encrypted connection, so your password never crosses the",
                          "network in clear."});
    if (control == "lblEMailAccountName")
        return JoinLines({"Type the account name of your mailbox as your provider gives it.  Some servers want the",
                          "whole e-mail address, for example [office@tiptoedance.com] instead of just [office]."});
    if (control == "lblEMailPassword")
        return JoinLines({"Type the password of your mailbox.  The password is case sensitive: \"Tango\" and",
                          "\"tango\" are different passwords.", "",
                          "Quillastep keeps it sealed in its settings file and never shows or prints it."});
    if (control == "lblPort")
        return JoinLines({"The outgoing port is normally 25.  When your server requires SSL, use 465.", "",
                          "On any other port Quillastep switches to an encrypted connection whenever the server offers it."});
    // The 21 and 2.5 quoted here are also the values LeaveMaxEMailsBox and LeavePauseTimeBox put
    // back for a zero.
    if (control == "lblContinuousEMails" || control == "Label3")
        return JoinLines({"Bulk e-mail is sent in batches: after the maximum number of messages Quillastep closes the",
                          "connection, pauses, and connects again.", "",
                          "The defaults are 21 messages per connection and a pause of 2.5 seconds.  0 may not be used",
                          "for the maximum; the largest useful maximum is 9000."});
    if (control == "chkOptionFlags")
        return JoinLines({"When checked, the account name used to log in is kept off the MAIL FROM command.", "",
                          "Quillastep never puts the account name on that command, so this setting is kept for your",
                          "records only."});
    if (control == "lblPOPserver")
        return JoinLines({"Type the name of the server that receives your mail (the incoming or POP3 server), for",
                          "example:", "", "     pop.tiptoedance.com"});
    if (control == "Label7")
        return JoinLines({"The incoming port is normally 110.  With SSL it is 995, together with the outgoing port 465."});
    if (control == "chkAPOP")
        return JoinLines({"Put a check mark here when your incoming server wants the APOP login, which never sends the",
                          "password itself."});
    if (control == "Label8")
        return JoinLines({"Replies to your messages go to this address instead of your own e-mail address (now",
                          "\"" + myAddress + "\").", "", "Type - (a dash) for none."});
    return {};
}

}  // namespace quill
