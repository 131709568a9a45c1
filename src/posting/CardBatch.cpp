/*
 * Builds tab-separated card payment lines and appends them to two files of the day, one with the
 * clear numbers and one masked. A single payment starts in SaveTheCardPayment, which gathers
 * address and card into a line, hands it to AppendCardBatchLines and reports the outcome. The same
 * text functions serve both files, with the copy flag choosing the number column, so their columns
 * stay alike.
 */
#include "posting/CardBatch.h"

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/CardRecords.h"
#include "posting/EFTFiles.h"
#include "posting/PostingAccount.h"
#include "records/RecordFiles.h"

namespace quill {

// For 5 March 2024 the batch file is "PdSPScc030524.txt"; a new day thus starts a new pair of
// files.
CardDayFiles CardDayFilesOf(const RunState& s, DateTime day) {
    const std::string d = FormatDate(day, "mmddyy");
    return {s.CCFolder / ("PdSPScc" + d + ".txt"), s.CCFolder / ("CopyPdSPScc" + d + ".txt")};
}

std::string CardBatchHeader(bool copy) {
    return std::string("!BATCH\tauthtype\tcard-amount\tcard-name\tcard-address1\tcard-city\tcard-state\tcard-zip\t") +
           (copy ? MaskedCardColumn : "card-number") + "\tcard-exp\tcard-cvv\r\n";
}

namespace {
// Tabs and line breaks would break the columns.
std::string Clean(const std::string& t) {
    std::string out = t;
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}
}  // namespace

std::string CardBatchText(const CardBatchLine& l, bool copy) {
    return "auth\tauthpostauth\t" + FormatMoney(l.Amount, "##,##0.00") + "\t" + Clean(l.Holder) + "\t" +
           Clean(l.Street) + "\t" + Clean(l.City) + "\t" + Clean(l.State) + "\t" + Clean(l.Zip) + "\t" +
           (copy ? std::string(MaskedCardColumn) : l.ClearNumber) + "\t" + l.Expiry + "\r\n";
}

bool AppendCardBatchLines(RunState& s, const std::vector<CardBatchLine>& lines, DateTime today) {
    std::error_code ec;
    std::filesystem::create_directories(s.CCFolder, ec);
    const CardDayFiles f = CardDayFilesOf(s, today);
    bool ok = true;
    for (bool copy : {false, true}) {
        const auto& p = copy ? f.Copy : f.Batch;
        std::string text;
        // A file that gives no content counts as empty, and each file is tested by itself, so one
        // can get the header while the other already has it.
        if (ReadWholeFile(p).value_or("").empty()) text += CardBatchHeader(copy);
        for (const auto& l : lines) text += CardBatchText(l, copy);
        // The append stands before && so that the copy is still tried after the batch file failed;
        // the result stays false.
        ok = AppendToFile(p, text) && ok;
    }
    return ok;
}

Dialogue<bool> ask::SaveTheCardPayment(RunState& s, const PostingAccount& a, int cardIndex, Money amount) {
    const auto cards = ReadCards(s);
    if (cardIndex < 0 || static_cast<std::size_t>(cardIndex) >= cards.size()) {
        co_await Ask("Quillastep could not read the Credit Card data of this account.  No CC Transaction was written.",
                       MsgButtons::OK, MsgIcon::Warning, "CC Operation");
        co_return false;
    }
    const CreditCardRecord& c = cards[static_cast<std::size_t>(cardIndex)];
    CardBatchLine l;
    if (a.isFamily()) {
        const auto rec = ReadFamily(s, a.RecNo);
        if (rec) l = {amount, "", Trim(rec->Street), Trim(rec->City), Trim(rec->State), Trim(rec->PostalCode), "", ""};
    } else {
        const auto rec = ReadStudent(s, a.RecNo);
        if (rec) l = {amount, "", Trim(rec->Street), Trim(rec->City), Trim(rec->State), Trim(rec->PostalCode), "", ""};
    }
    // Set outside the branches too, since l is still blank when the account record could not be
    // read.
    l.Amount = amount;
    l.Holder = Trim(c.CardHolder);
    l.ClearNumber = c.clearDigits(s);
    l.Expiry = PadField(c.ExpiryDate, 5);
    // Taken once, so the files, the messages and the upload step use the same day even when
    // midnight passes while a message is open.
    const DateTime today = s.pf.clock.today();
    if (!AppendCardBatchLines(s, {l}, today)) {
        co_await Ask("Quillastep could not write the CC Transaction File " + PathText(CardDayFilesOf(s, today).Batch) +
                           ".",
                       MsgButtons::OK, MsgIcon::Warning, "CC Operation");
        co_return false;
    }
    co_await Ask("This CC Payment for " + FormatMoney(amount, "##,##0.00") + " has been appended to the\r\n" +
                       FormatDate(today, "mm/dd/yyyy") + " SPS CC Transaction File.",
                   MsgButtons::OK, MsgIcon::None, "CC Operation Done");
    RewriteToUpload(s, today);
    co_return true;
}

}  // namespace quill
