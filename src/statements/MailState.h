#pragma once
// What a caller hands to SendOneEMail (the recipient, what to attach, a preset subject), and
// the hook through which it shows the send window, where the user completes the message.
#include <functional>
#include <string>

#include "core/RunState.h"

namespace quill {

// The message as the send window shows it and hands it back.
struct ComposedMail {
    std::string windowTitle;    // "Send an E-Mail to " + name
    std::string toName;
    std::string toAddress;
    std::string ccAddress;      // "" = none
    std::string attachment;     // file name shown, "" = none
    std::string subject;        // preset (may be changed), then as typed
    std::string body;           // as typed; lines end in CR LF
};

struct MailState {
    std::string MailToAddress;
    std::string MailToName;      // first name first
    std::string MailCcAddress;   // "" = none
    std::string MailCcDisplay;   // the second address as the success box and the copy name it
    std::string MailAttachment;  // relative to LocationFolder, "" = none; lasts for one call
    std::string MailSubject;     // preset subject of a reply, "" = none; lasts for one call

    // The send window: fills in subject and body; false when the user cancelled it. Installed
    // by the windows (statements/windows); left empty, every send counts as cancelled.
    std::function<bool(RunState&, ComposedMail&)> ComposeWindow;
};

// This part of the program's state.
inline MailState& Mailing(RunState& rs) { return rs.part<MailState>(); }

}  // namespace quill
