#include "maintenance/Configuration.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

std::string WithChangeHint(const std::string& stateLine) {
    return JoinLines({stateLine, "", "To Change it, click the Change Button."});
}

bool TabBarredAtLevel1(int tab) { return tab == 13 || tab == 14 || tab == 16; }

std::string AccessLevelStatusText(int accessLevel) {
    return WithChangeHint(accessLevel == 1 ? "You have Level 1 Access." : "You have Level 2 Access.");
}

}  // namespace quill

namespace quill {

namespace {

std::string First15(const std::string& s) { return s.substr(0, std::min<std::size_t>(15, s.size())); }

void Flip(RunState& rs, Setting which) {
    rs.setting(which) = rs.settingNumber(which) == 1 ? "0" : "1";
    WriteMainConfig(rs);
}

}  // namespace

std::string ApportionStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::ApportionPrompt) == 1 ? "The Apportion Prompt is ON." : "The Apportion Prompt is OFF.";
}
std::string ReceiptStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::ReceiptPrompt) == 1 ? "The Receipt Prompt is ON." : "The Receipt Prompt is OFF.";
}
std::string FamilyShareStateLine(const RunState& rs) {
    const double v = rs.settingNumber(Setting::FamilyShareTuition);
    return v == 10 || v == 11 ? "The Family Share Option is ON." : "The Family Share Option is OFF.";
}
std::string ClassListStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::ClassListOrder) == 0 ? "Your Class List is currently in Numerical Order"
                                                          : "Your Class List is currently in Chronological Order";
}
std::string PayAssistStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::PayAssist) == 1 ? "The current setting is YES." : "The current setting is NO.";
}
std::string ARListsStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::ARListsExcludeCredits) == 0
               ? "Current Setting = INCLUDE Credit Balances on all AR Lists."
               : "Current Setting = EXCLUDE Credit Balances from all AR Lists.";
}

void SaveCityStateZip(RunState& rs, const std::string& city, const std::string& state, const std::string& zip) {
    rs.setting(Setting::DefaultZipCode) = zip.empty() ? "0" : First15(zip);
    rs.DefaultCity = city.empty() ? "--" : First15(city);
    rs.DefaultState = state.empty() ? "--" : First15(state);
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

void ChangeApportionPrompt(RunState& rs) {
    Flip(rs, Setting::ApportionPrompt);
    ShowOperationCompleted(rs);
}
void ChangeReceiptPrompt(RunState& rs) {
    Flip(rs, Setting::ReceiptPrompt);
    ShowOperationCompleted(rs);
}
void ChangeClassListOrder(RunState& rs) {
    Flip(rs, Setting::ClassListOrder);
    rs.ClassListOrderChanged = true;
    ShowOperationCompleted(rs);
}
void ChangePayAssist(RunState& rs) { Flip(rs, Setting::PayAssist); }

void ChangeFamilyShare(RunState& rs) {
    std::string& v = rs.setting(Setting::FamilyShareTuition);
    const std::string t = Trim(v);
    const std::string next = t == "10" ? "20" : t == "11" ? "21" : t == "20" ? "10" : t == "21" ? "11" : "";
    if (!next.empty()) {
        v = next;
        WriteMainConfig(rs);
    }
    ShowOperationCompleted(rs);
}

void SavePicturePath(RunState& rs, const std::string& path) {
    rs.setting(Setting::StudentPicturePath) = path.empty() ? "0" : path;
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

void SaveCommPort(RunState& rs, const std::string& port) {
    rs.setting(Setting::DialerCommPort) = port;
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

void SaveSkipEMailAddresses(RunState& rs, bool labels, bool statements) {
    const std::string labelsOnly = "Quillastep will NOT print Mailing Labels for students/families with E-Mail Addresses.";
    std::string value, text;
    if (labels && !statements) value = "10", text = labelsOnly;
    else if (labels) value = "11", text = JoinLines({labelsOnly, "Also, it will NOT print Statements for students/families with E-Mail Addresses."});
    else if (!statements) value = "20", text = "Quillastep will print Mailing Labels and Statements for students/families with E-Mail Addresses.";
    else value = "21", text = "Quillastep will NOT print Statements for students/families with E-Mail Addresses.";
    rs.setting(Setting::SkipEMailAddresses) = value;
    rs.Answer = rs.ui().message(text, MsgButtons::OK, MsgIcon::Information, "Configuration Set");
    WriteMainConfig(rs);
}

bool SkipEMailTicks(const std::string& stored, bool& labels, bool& statements) {
    const std::string t = Trim(stored);
    if (t != "10" && t != "11" && t != "20" && t != "21") return false;
    labels = t[0] == '1';
    statements = t == "11" || t == "21";
    return true;
}

bool SavePhoneLabels(RunState& rs, std::string& phone1, std::string& phone2, std::string& phone3) {
    auto refuse = [&](const char* text) {
        rs.Answer = rs.ui().message(text, MsgButtons::OK, MsgIcon::Error, "Phone Labels");
        return false;
    };
    for (const std::string* p : {&phone1, &phone2, &phone3})
        if (!p->empty() && (*p)[0] == ' ') return refuse("You can not begin a label with a space.");
    for (const std::string* p : {&phone1, &phone2, &phone3})
        if (p->empty()) return refuse("You must make an entry in each text box.");
    for (std::string* p : {&phone1, &phone2, &phone3}) *p = PadField(p->substr(0, std::min<std::size_t>(10, p->size())), 10);
    rs.setting(Setting::PhoneLabels) = phone1 + phone2 + phone3;
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
    return true;
}

void SaveEFTProcessor(RunState& rs, bool ach) {
    rs.setting(Setting::EFTProcessor) = ach ? "2" : "1";
    rs.EFTProcessorCode = ach ? "ACH" : "SPS";
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

void SetARListsExcludeCredits(RunState& rs, bool exclude) {
    rs.setting(Setting::ARListsExcludeCredits) = exclude ? "1" : "0";
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

bool SaveTheme(RunState& rs, bool vista) {
    const bool ok = WriteFileAtomic(FindNoCasePath(rs.DataRoot, "Theme.ini"), vista ? "\"6xxxx\"\r\n" : "\"5xxxx\"\r\n");
    rs.Answer = rs.ui().message("Thank you for setting this new operating system configuration.", MsgButtons::OK,
                                MsgIcon::Information, "Quillastep Configuration Message");
    return ok;
}

}  // namespace quill
