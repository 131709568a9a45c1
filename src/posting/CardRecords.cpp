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

template <class Text>
void SetFirstFlag(Text& flags, std::size_t width, char c) {
    if (flags.size() < width) flags.resize(width, ' ');
    flags[0] = c;
}

bool AllDigits(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Drops every card of the account; the other cards keep their order.
bool DropCardsOf(RunState& s, bool family, int number) {
    auto cards = ReadCards(s);
    const auto kind = family ? "F" : "S";
    std::erase_if(cards, [&](const CreditCardRecord& c) { return c.CardKind == kind && c.AccountNumber == number; });
    return WriteCards(s, cards);
}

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
    if (e.size() != 5 || e[2] != '/') return false;
    const std::string mm = e.substr(0, 2), yy = e.substr(3, 2);
    if (!AllDigits(mm) || !AllDigits(yy)) return false;
    const int m = std::stoi(mm);
    return m >= 1 && m <= 12;
}

}  // namespace

int CardMethodOf(std::string_view clearNumber) {
    const std::string t = Trim(clearNumber);
    if (t.empty()) return -1;
    switch (t[0]) {
    case '4': return 0;
    case '5': return 1;
    case '6': return 2;
    case '3': return 6;
    default: return -1;
    }
}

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

bool CreditCardStatusOfShownAccount(RunState& s, bool family) {
    if (!s.CardAccess) {
        ShowNoCardAccess(s);
        return false;
    }
    if (s.ActiveYear == "0000-00") {
        s.ui().message(kPractice, MsgButtons::OK, MsgIcon::None, "Practice Year Problem");
        return false;
    }
    const Shown a = ShownOf(s, family);
    auto cards = ReadCards(s);
    const int at = FindCard(cards, family, a.number);
    std::string noData = family ? "There is NO Credit Card Data for this Family." : a.name + " has NO Credit Card Data.";
    CreditCardRecord card;
    if (at >= 0) {
        card = cards[static_cast<std::size_t>(at)];
        noData.clear();
        // The status shows the number masked; only the edit box below proposes it in clear.
        std::string shown = card.maskedNumber(s);
        shown = std::string(shown.size() < 16 ? 16 - shown.size() : 0, ' ') + shown;
        s.ui().message(JoinLines({"Credit Card Number: " + shown, "", "Expiration Date: " + card.ExpiryDate, "",
                                  "Card Holder: " + card.CardHolder, "",
                                  std::string("Automatic Monthly Payment = ") + (a.onList ? "Yes" : "No")}),
                       MsgButtons::OK, MsgIcon::None, "Credit Card Status - " + a.name);
        if (!family && !a.onList) {
            if (s.ui().message("Do you want to place this account on the ACCPL?", MsgButtons::YesNo, MsgIcon::None,
                               "ACCPL") == AnsYes) {
                if (!SetCardListFlag(s, false, a.recNo, true)) return false;
                ShowOperationCompleted(s);
                return true;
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
    const int answer = s.ui().message(choice, MsgButtons::YesNoCancel, MsgIcon::None, "Credit Card Status");
    if (answer == AnsNo) return false;
    if (answer == AnsCancel) {
        if (!DropCardsOf(s, family, a.number) || !SetCardListFlag(s, family, a.recNo, false)) return false;
        ShowOperationCompleted(s);
        return true;
    }
    // Entry.
    const auto number = s.ui().inputBox("Enter the Credit Card Number for " + a.name + ".", "Credit Card Data",
                                        at >= 0 ? card.clearDigits(s) : std::string());
    if (!number) return false;
    if (!AllDigits(*number)) {
        ShowEntryProblem(s, "Only numbers are valid for a Credit Card Number.");
        return false;
    }
    if (number->empty() || number->size() > 16) {
        ShowEntryProblem(s, "A Credit Card Number has from 1 to 16 digits.");
        return false;
    }
    const std::string expiryPrompt =
        family ? JoinLines({"Enter the Credit Card Expiration Date for " + a.name, "", "May 2002 would be [05/02]."})
               : JoinLines({"Enter the Credit Card Expiration Date for " + a.name + ".", "", "May 2009 would be [05/09]."});
    const auto expiry = s.ui().inputBox(expiryPrompt, "Credit Card Data", at >= 0 ? card.ExpiryDate : std::string());
    if (!expiry) return false;
    if (!ValidExpiry(*expiry)) {
        ShowEntryProblem(s, "You did not enter a correct Expiration Date.");
        return false;
    }
    const auto holder = s.ui().inputBox("Enter the name of the Credit Card Holder as printed on the Credit Card.",
                                        "Credit Card Data", at >= 0 ? Trim(card.CardHolder) : std::string());
    if (!holder || Trim(*holder).empty()) return false;
    const bool onList = s.ui().message("Do you want this account included in your Automatic Credit Card Payment List?",
                                       MsgButtons::YesNo, MsgIcon::None, "Credit Card Status") == AnsYes;
    if (!SetCardListFlag(s, family, a.recNo, onList)) return false;
    card.CardKind = family ? "F" : "S";
    card.AccountNumber = static_cast<std::int16_t>(a.number);
    card.setClearNumber(s, *number);
    card.ExpiryDate = *expiry;
    card.CardHolder = PadField(Trim(*holder), 30);
    card.FormatMarker = CreditCardRecord::Marker;
    if (at >= 0) cards[static_cast<std::size_t>(at)] = card;
    else cards.push_back(card);
    return WriteCards(s, cards);
}

bool RemoveShownAccountFromCardList(RunState& s, bool family) {
    if (!s.CardAccess) {
        ShowNoCardAccess(s);
        return false;
    }
    const std::string who = family ? "family" : "student";
    if (s.ui().message(JoinLines({"This " + who + " is currently on the Automatic Credit Card Payment List.", "",
                                  "To remove the " + who + " from that list, click the Yes button below.", "",
                                  "If you do not want to remove this " + who +
                                      " from that list, click the No button below."}),
                       MsgButtons::YesNo, MsgIcon::None, "Remove from ACCPL") != AnsYes)
        return false;
    const int answer = s.ui().message(
        JoinLines({"Do you also want to remove all credit card information for this account?", "",
                   "If you do, then click the Yes button below.  Quillastep will delete the account from the list AND "
                   "delete all credit card information",
                   "",
                   "If you only want to remove the account from the list, but NOT delete credit card information, click "
                   "the No button.",
                   "", "To abort this entire operation, click the Cancel button."}),
        MsgButtons::YesNoCancel, MsgIcon::None, "Automatic Credit Card Payment List");
    if (answer == AnsCancel) return false;
    const Shown a = ShownOf(s, family);
    if (!SetCardListFlag(s, family, a.recNo, false)) return false;
    if (answer == AnsYes && !DropCardsOf(s, family, a.number)) return false;
    ShowOperationCompleted(s);
    return true;
}

}  // namespace quill
