/*
 * Edits the stored card and the list flag of the account on display, and maps a card number to its
 * payment method. Both dialogues copy the shown account into a small snapshot, put their questions
 * to the caller and write after the answers are in. The flag lives in the student or family
 * record, while the cards form one list that is read and written back whole. A change of both is
 * therefore two writes, and a failure of the first stops the second.
 */
#include "posting/CardRecords.h"

#include <algorithm>
#include <cctype>

#include "common/Files.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/NumberScramble.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

const char* const kPractice = "The practice year does not have the Automatic Credit Card Payment operation.";

// Text shorter than the width is filled up with blanks first, so flags[0] exists even for an empty
// field: "" with width 4 and '1' becomes "1" and three blanks. Longer text is not cut.
template <class Text>
void SetFirstFlag(Text& flags, std::size_t width, char c) {
    if (flags.size() < width) flags.resize(width, ' ');
    flags[0] = c;
}

// Empty text passes, since there is no character to fail, so a caller that needs digits must test
// for emptiness itself. The unsigned char parameter matters because isdigit is undefined for
// negative values, which accented letters can give.
bool AllDigits(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Drops every card of the account; the other cards keep their order.
bool DropCardsOf(RunState& s, bool family, int number) {
    auto cards = ReadCards(s);
    const auto kind = family ? "F" : "S";
    // Kind and number must both match: dropping family 12 leaves a card of student 12 in the list.
    std::erase_if(cards, [&](const CreditCardRecord& c) { return c.CardKind == kind && c.AccountNumber == number; });
    return WriteCards(s, cards);
}

// A copy of what the dialogues need from the shown account, in one shape for students and
// families, so the later steps need not tell the two apart.
struct Shown {
    bool family = false;
    int number = 0;
    long recNo = 0;
    std::string name;   // first name first, trimmed
    bool onList = false;
};

Shown ShownOf(RunState& s, bool family) {
    RecordState& r = Records(s);
    Shown a;
    a.family = family;
    if (family) {
        a.number = r.FamilyNumber;
        a.recNo = r.FamilyRecNo;
        a.name = Trim(FirstNameFirst(Trim(r.CurrentFamily.Name)));
        // The emptiness test must stay in front of the index; an account whose flags are empty
        // counts as not on the list.
        a.onList = !r.ShownFamilyFlags.empty() && r.ShownFamilyFlags[0] == '1';
    } else {
        a.number = r.StudentNumber;
        a.recNo = r.StudentRecNo;
        a.name = Trim(FirstNameFirst(Trim(r.CurrentStudent.Name)));
        a.onList = !r.StudentFlags.empty() && r.StudentFlags[0] == '1';
    }
    return a;
}

// The month of "mm/yy" from 01 to 12.
bool ValidExpiry(const std::string& e) {
    // Checks the form and the month, not whether the date has passed. "05/09" passes, "5/09" fails
    // on its length and "13/09" on its month. The digit test comes before stoi, which would throw
    // on letters.
    if (e.size() != 5 || e[2] != '/') return false;
    const std::string mm = e.substr(0, 2), yy = e.substr(3, 2);
    if (!AllDigits(mm) || !AllDigits(yy)) return false;
    const int m = std::stoi(mm);
    return m >= 1 && m <= 12;
}

}  // namespace

int CardMethodOf(std::string_view clearNumber) {
    const std::string t = Trim(clearNumber);
    // Blank text also gives -1, and the return here keeps t[0] from being read on an empty string.
    if (t.empty()) return -1;
    switch (t[0]) {
    case '4': return 0;
    case '5': return 1;
    case '6': return 2;
    case '3': return 6;
    default: return -1;
    }
}

// The stored record is read afresh and written before the shown copies change, so a failed write
// leaves the display as it was. The copies are touched only if the shown record is the one
// written. The flag field is at least 7 characters for a family and 4 for a student.
bool SetCardListFlag(RunState& s, bool family, long recNo, bool onList) {
    const char c = onList ? '1' : '0';
    RecordState& r = Records(s);
    if (family) {
        auto rec = ReadFamily(s, recNo);
        if (!rec) return false;
        SetFirstFlag(rec->FamilyFlags, 7, c);
        if (!WriteFamily(s, recNo, *rec)) return false;
        if (r.FamilyRecNo == recNo) {
            SetFirstFlag(r.ShownFamilyFlags, 7, c);
            r.CurrentFamily.FamilyFlags = rec->FamilyFlags;
        }
    } else {
        auto rec = ReadStudent(s, recNo);
        if (!rec) return false;
        SetFirstFlag(rec->CardStatus, 4, c);
        if (!WriteStudent(s, recNo, *rec)) return false;
        if (r.StudentRecNo == recNo) {
            SetFirstFlag(r.StudentFlags, 4, c);
            r.CurrentStudent.CardStatus = rec->CardStatus;
        }
    }
    return true;
}

Dialogue<bool> CreditCardStatusOfShownAccount(RunState& s, bool family) {
    if (!s.CardAccess) {
        co_await ask::ShowNoCardAccess();
        co_return false;
    }
    if (s.ActiveYear == "0000-00") {
        co_await Ask(kPractice, MsgButtons::OK, MsgIcon::None, "Practice Year Problem");
        co_return false;
    }
    const Shown a = ShownOf(s, family);
    auto cards = ReadCards(s);
    const int at = FindCard(cards, family, a.number);
    // Starts out as the text for an account without a card and is cleared below once a card is
    // found, so the choice box mentions missing data only when it is true.
    std::string noData = family ? "There is NO Credit Card Data for this Family." : a.name + " has NO Credit Card Data.";
    CreditCardRecord card;
    if (at >= 0) {
        card = cards[static_cast<std::size_t>(at)];
        noData.clear();
        // The status shows the number masked; only the edit box below proposes it in clear.
        std::string shown = card.maskedNumber(s);
        // Right-aligns the masked number in 16 places; one of 13 characters gets three blanks in
        // front.
        shown = std::string(shown.size() < 16 ? 16 - shown.size() : 0, ' ') + shown;
        const std::string status =
            JoinLines({"Credit Card Number: " + shown, "", "Expiration Date: " + card.ExpiryDate, "",
                       "Card Holder: " + card.CardHolder, "",
                       std::string("Automatic Monthly Payment = ") + (a.onList ? "Yes" : "No")});
        co_await Ask(status, MsgButtons::OK, MsgIcon::None, "Credit Card Status - " + a.name);
        // Offered for students, not for families. Yes sets the flag and ends the dialogue without
        // touching the card; No goes on to the change, keep or remove question.
        if (!family && !a.onList) {
            const Reply place =
                co_await Ask("Do you want to place this account on the ACCPL?", MsgButtons::YesNo, MsgIcon::None, "ACCPL");
            if (place == Reply::Yes) {
                if (!SetCardListFlag(s, false, a.recNo, true)) co_return false;
                co_await ask::ShowOperationCompleted(s);
                co_return true;
            }
        }
    }
    const std::string choice =
        family ? JoinLines({"Click Yes to enter/edit Credit Card Information.", "",
                            "Click No to leave Credit Card Information as it is.", "",
                            "Click Cancel to remove all Credit Card Information", "", noData})
               : JoinLines({"Click Yes to CHANGE Credit Card Information.", "",
                            "Click No to KEEP Credit Card Information as it is.", "",
                            "Click Cancel to REMOVE Credit Card Information.", "", noData, "",
                            "      CHANGE               KEEP                REMOVE"});
    const Reply answer = co_await Ask(choice, MsgButtons::YesNoCancel, MsgIcon::None, "Credit Card Status");
    if (answer == Reply::No) co_return false;
    if (answer == Reply::Cancel) {
        // The card goes first: if the card list cannot be written, the || stops here and the list
        // flag keeps its value.
        if (!DropCardsOf(s, family, a.number) || !SetCardListFlag(s, family, a.recNo, false)) co_return false;
        co_await ask::ShowOperationCompleted(s);
        co_return true;
    }
    // Entry.
    const std::string numberOnFile = at >= 0 ? card.clearDigits(s) : std::string();
    const std::optional<std::string> number =
        co_await AskText("Enter the Credit Card Number for " + a.name + ".", "Credit Card Data", numberOnFile);
    // An entry box that is closed gives no value and ends the dialogue. Nothing is written until
    // all the entry questions are answered, so leaving at any of them keeps the old data.
    if (!number) co_return false;
    if (!AllDigits(*number)) {
        co_await ask::ShowEntryProblem("Only numbers are valid for a Credit Card Number.");
        co_return false;
    }
    // The emptiness test is needed here because AllDigits accepts empty text.
    if (number->empty() || number->size() > 16) {
        co_await ask::ShowEntryProblem("A Credit Card Number has from 1 to 16 digits.");
        co_return false;
    }
    const std::string expiryPrompt =
        family ? JoinLines({"Enter the Credit Card Expiration Date for " + a.name, "", "May 2002 would be [05/02]."})
               : JoinLines({"Enter the Credit Card Expiration Date for " + a.name + ".", "", "May 2009 would be [05/09]."});
    const std::string expiryOnFile = at >= 0 ? card.ExpiryDate : std::string();
    const std::optional<std::string> expiry = co_await AskText(expiryPrompt, "Credit Card Data", expiryOnFile);
    if (!expiry) co_return false;
    if (!ValidExpiry(*expiry)) {
        co_await ask::ShowEntryProblem("You did not enter a correct Expiration Date.");
        co_return false;
    }
    const std::string holderOnFile = at >= 0 ? Trim(card.CardHolder) : std::string();
    const std::optional<std::string> holder = co_await AskText(
        "Enter the name of the Credit Card Holder as printed on the Credit Card.", "Credit Card Data", holderOnFile);
    // A name of blanks alone is treated like a closed box: the dialogue ends without a message.
    if (!holder || Trim(*holder).empty()) co_return false;
    const Reply include = co_await Ask("Do you want this account included in your Automatic Credit Card Payment List?",
                                       MsgButtons::YesNo, MsgIcon::None, "Credit Card Status");
    const bool onList = include == Reply::Yes;
    // The flag is written before the card, so if the account's record cannot be written the card
    // list stays untouched.
    if (!SetCardListFlag(s, family, a.recNo, onList)) co_return false;
    // For an account with a card this is a copy of the stored record, so fields not set below keep
    // their values; otherwise it starts from the defaults.
    card.CardKind = family ? "F" : "S";
    card.AccountNumber = static_cast<std::int16_t>(a.number);
    card.setClearNumber(s, *number);
    card.ExpiryDate = *expiry;
    card.CardHolder = PadField(Trim(*holder), 30);
    card.FormatMarker = CreditCardRecord::Marker;
    // The index and the list come from the same read, so the changed card goes back to its old
    // place; a new one is added at the end.
    if (at >= 0) cards[static_cast<std::size_t>(at)] = card;
    else cards.push_back(card);
    co_return WriteCards(s, cards);
}

// Asks both questions before anything changes. In the second, Yes takes the flag and the card
// away, No takes the flag alone, and Cancel leaves both.
Dialogue<bool> RemoveShownAccountFromCardList(RunState& s, bool family) {
    if (!s.CardAccess) {
        co_await ask::ShowNoCardAccess();
        co_return false;
    }
    const std::string who = family ? "family" : "student";
    const std::string remove =
        JoinLines({"This " + who + " is currently on the Automatic Credit Card Payment List.", "",
                   "To remove the " + who + " from that list, click the Yes button below.", "",
                   "If you do not want to remove this " + who + " from that list, click the No button below."});
    const Reply removing = co_await Ask(remove, MsgButtons::YesNo, MsgIcon::None, "Remove from ACCPL");
    if (removing != Reply::Yes) co_return false;
    const std::string text = JoinLines({"Do you also want to remove all credit card information for this account?", "",
                                        "If you do, then click the Yes button below.  Quillastep will delete the account from the list AND "
                                        "delete all credit card information",
                                        "",
                                        "If you only want to remove the account from the list, but NOT delete credit card information, click "
                                        "the No button.",
                                        "", "To abort this entire operation, click the Cancel button."});
    const Reply answer = co_await Ask(
        text,
        MsgButtons::YesNoCancel, MsgIcon::None, "Automatic Credit Card Payment List");
    if (answer == Reply::Cancel) co_return false;
    const Shown a = ShownOf(s, family);
    // Here the flag is cleared before the card is dropped, so a record that cannot be written also
    // leaves the card on file.
    if (!SetCardListFlag(s, family, a.recNo, false)) co_return false;
    if (answer == Reply::Yes && !DropCardsOf(s, family, a.number)) co_return false;
    co_await ask::ShowOperationCompleted(s);
    co_return true;
}

}  // namespace quill
