/*
 * Carries out the load, save and send of an address window for one student or family. The record
 * number found while loading decides where a later save writes, so load must run before save;
 * without it an account that already has a record would be given a second one. Save and send take
 * the texts of the boxes as arguments and first refuse the practice year. Saving writes,
 * overwrites or removes the record and keeps the caller's panel in step, while sending only fills
 * the shared mail state and hands over to SendOneEMail.
 */
#include "statements/EMailAddresses.h"

#include <system_error>

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Names.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"

namespace quill {

// ---- the address window's work -----------------------------------------------------------

EMailAddressEditor::EMailAddressEditor(RunState& rs, bool family, int number, std::string storedName,
                                       std::string mailingName)
    : rs_(rs), family_(family), number_(number), storedName_(std::move(storedName)), mailingName_(std::move(mailingName)) {}

// Works on the stored name, not the mailing name. send uses it for families too, so storedName_
// matters for both kinds of account.
std::string EMailAddressEditor::firstNameFirst() const { return Trim(FirstNameFirst(Trim(storedName_))); }

std::string EMailAddressEditor::nameLabel() const {
    return std::to_string(number_) + " " + (family_ ? Trim(mailingName_) : firstNameFirst());
}

// Record numbers count from 1 and 0 means the account has none, so record 3 is records[2]. Both
// texts come back empty when there is no record.
void EMailAddressEditor::load(std::string& address1, std::string& address2) {
    const auto records = ReadEMailAddresses(EMailAddressFile(rs_, family_));
    recordNo_ = FindEMailAddress(records, number_);
    address1 = recordNo_ ? Trim(records[static_cast<std::size_t>(recordNo_ - 1)].Address1) : std::string();
    address2 = recordNo_ ? Trim(records[static_cast<std::size_t>(recordNo_ - 1)].Address2) : std::string();
}

// True means the user has been told and the caller must stop; any other year passes without a
// question.
Dialogue<bool> EMailAddressEditor::practiceYear() {
    if (rs_.ActiveYear != "0000-00") co_return false;
    co_await Ask("Students in the Practice Year (0000-00) do not have E-Mail Addresses.", MsgButtons::OK, MsgIcon::None,
                 "Practice Year Information");
    co_return true;
}

void EMailAddressEditor::setPanel(const std::string& text) {
    rs_.Windows.setLabel(family_ ? "frmFRD" : "frmSRD", "E-MailAddress", text, true);
}

Dialogue<bool> EMailAddressEditor::save(std::string box1, std::string box2) {
    const bool practice = co_await practiceYear();
    if (practice) co_return false;
    const std::string a1 = Trim(box1), a2 = Trim(box2);
    if (!a1.empty()) setPanel("E");
    // A second address alone is refused before anything is written, so the stored record and
    // recordNo_ stay as they were.
    if (!a2.empty() && a1.empty()) {
        setPanel("");
        const std::string tail = family_ ? "The Address 1 is the Main E-Mail Address for each student/family.  The Address 2 "
                                           "is the Secondary Address (the Carbon Copy)."
                                         : "The Address 1 is the Main E-Mail Address for each student/family.  The Address 2 "
                                           "is the Secondary Address - the Carbon Copy.";
        const std::string text = JoinLines(
            {"You must have an entry in Address 1 if you are going to have an entry in Address 2.", "", tail});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Problem");
        co_return false;
    }
    const auto file = EMailAddressFile(rs_, family_);
    if (!a1.empty()) {
        EMailAddressRecord r;
        r.AccountNumber = static_cast<std::int16_t>(number_);
        r.Address1 = a1;
        r.Address2 = a2;
        // A known record is overwritten in its own place; otherwise the file supplies the next
        // number. A 0 at this point is no usable place and is reported like a failed write.
        long at = recordNo_;
        if (at == 0) at = NextEMailAddressRecord(file);
        if (at == 0 || !WriteEMailAddress(file, at, r)) {
            co_await ask::ShowSystemError(75, "Path/File access error");
            co_return false;
        }
        // Remembered only after the write succeeded, so a second save from the same window
        // overwrites this record instead of adding another.
        recordNo_ = at;
    } else {
        const std::string title = family_ ? "E-Mail Addresses F" + std::to_string(number_) + " " + Trim(storedName_)
                                          : "E-Mail Addresses for " + firstNameFirst();
        const std::string text =
            family_ ? "You have no E-Mail Address entries.  Quillastep will not include " + Trim(mailingName_) +
                          " in the E-Mail Address List."
                    : "You have no E-Mail Address entries.  Quillastep will delete " + firstNameFirst() +
                          " from the E-Mail Address List.";
        co_await Ask(text, MsgButtons::OK, MsgIcon::None, title);
        setPanel("");
        if (!RemoveEMailAddress(rs_, family_, recordNo_)) {
            co_await ask::ShowSystemError(75, "Path/File access error");
            co_return false;
        }
        // The number no longer belongs to this account, so the next save with an address must ask
        // for a new place.
        recordNo_ = 0;
    }
    co_await ask::ShowOperationCompleted(rs_);
    co_return true;
}

// Mails to what the boxes hold now, saved or not; neither the address file nor recordNo_ is
// consulted.
Dialogue<> EMailAddressEditor::send(std::string box1, std::string box2) {
    const bool practice = co_await practiceYear();
    if (practice) co_return;
    if (Trim(box1).empty()) {
        co_await Ask("There is no E-Mail Address associated with this record.", MsgButtons::OK, MsgIcon::Error,
                     "E-Mail Problem");
        co_return;
    }
    // The carbon copy fields are assigned even when box 2 is empty, which clears a copy address
    // left by an earlier e-mail.
    MailState& m = Mailing(rs_);
    m.MailToAddress = Trim(box1);
    m.MailCcAddress = Trim(box2);
    m.MailCcDisplay = Trim(box2);
    m.MailToName = firstNameFirst();
    co_await SendOneEMail(rs_);
}

// Compares against plain ASCII ranges, so accented letters are refused whatever the locale.
bool EMailAddressEditor::AllowedCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '@' || c == '_';
}

Dialogue<std::string> EMailAddressEditor::LeaveBox(std::string text) {
    std::string t = Trim(text);
    if (t.find(' ') == std::string::npos) co_return t;
    co_await Ask("That does not appear to be a valid E-Mail Address.", MsgButtons::OK, MsgIcon::Error,
                 "E-Mail Address Problem");
    co_return std::string();
}

}  // namespace quill
