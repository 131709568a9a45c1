/*
 * Builds the callbacks through which a ledger is mailed: whether the account has an address, which
 * one, and the sending itself. The address callbacks read the address file again at each call.
 * They and the send callback hold rs by reference, so it must outlive them.
 */
#include "statements/LedgerMail.h"

#include "common/Text1252.h"
#include "core/Dialogue.h"
#include "core/RunState.h"
#include "posting/LedgerReport.h"
#include "posting/PostingAccount.h"
#include "statements/EMailAddresses.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"

namespace quill {

LedgerMailer LedgerMailerFor(RunState& rs, const PostingAccount& account) {
    const bool family = account.isFamily();
    const int number = account.Number;
    auto records = [&rs, family] { return ReadEMailAddresses(EMailAddressFile(rs, family)); };
    LedgerMailer m;
    m.hasAddress = [records, number] { return !MainEMailAddress(records(), number).empty(); };
    m.address = [records, number](bool needAt) {
        const auto all = records();
        if (needAt) return MainEMailAddress(all, number);
        // Without needAt, the first record of the account with a non-blank Address1 decides.
        for (const auto& r : all)
            if (r.AccountNumber == number && !Trim(r.Address1).empty()) return Trim(r.Address1);
        return std::string();
    };
    m.send = [&rs](const std::string& name, const std::string& address, const std::string& attachment) {
        MailState& mail = Mailing(rs);
        mail.MailToName = name;
        mail.MailToAddress = address;
        // MailState is shared, so a copy address left from an earlier message would otherwise go
        // along.
        mail.MailCcAddress.clear();
        mail.MailCcDisplay.clear();
        mail.MailAttachment = attachment;
        return SendOneEMail(rs);
    };
    return m;
}

void ConnectLedgerMailer(RunState& rs) { LedgerMail(rs).MailerFor = LedgerMailerFor; }

}  // namespace quill
