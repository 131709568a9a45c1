#pragma once
// How the account ledger window mails a ledger: through the account's addresses in "StRD2.dat" /
// "FmRD2.dat" and the single-message sender.
namespace quill {

struct LedgerMailer;
struct PostingAccount;
struct RunState;

LedgerMailer LedgerMailerFor(RunState& rs, const PostingAccount& account);

// Hands LedgerMailerFor to the ledger window (LedgerMailing::MailerFor).
void ConnectLedgerMailer(RunState& rs);

}  // namespace quill
