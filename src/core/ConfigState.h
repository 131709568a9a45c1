#pragma once
// Settings from the main configuration file and the files beside it, the e-mail settings,
// the tuition scales in force, and the values start-up hands to the main window.
#include <array>
#include <cstdint>
#include <string>

#include "common/Money.h"

namespace quill {

// The school's mail account (QSWMail.INI).
struct MailSettings {
    std::string FromAddress;
    std::string SmtpServer;
    std::string SmtpAuth;          // "1" or "0"
    std::string SmtpAccount;
    std::string SmtpPassword;      // in memory only; the file keeps it protected
    // The stored password line when it could not be unsealed (another account, a lost key):
    // written back as it was until a new password is entered.
    std::string SmtpPasswordUnreadable;
    std::string UseApop;           // "1" or "0"
    std::int32_t SmtpPort = 25;
    std::int16_t MaxContinuousEMails = 0;
    float EMailPauseTime = 0;
    std::string OptionFlags;       // "256" or "0"
    std::string PopServer;
    std::int32_t PopPort = 0;
    std::string ReplyToAddress;
    // Header texts: 1..12 belong to pairs 1..12, 0 to pair 13.
    std::array<std::string, 13> MailIniHeaders{};
};

// Rates of the two tuition scales of the active location.
struct TuitionRates {
    std::array<Money, 8> StudentClassRates{};   // 1..7
    std::array<Money, 9> FamilyClassRates{};    // 2..8
    std::array<Money, 15> HalfHourRates{};      // 1..14
    bool scale1On() const { return StudentClassRates[1] > Money{}; }
    bool scale2On() const { return HalfHourRates[1] > Money{}; }
};

// The numbered settings of QSWSTUD.INI, by name. Code reads them through setting()/settingNumber()
// with these names, never by their cell number.
enum class Setting {
    ApportionPrompt = 1,
    DefaultZipCode = 2,
    ReceiptPrompt = 3,
    AddStudentToFamilyMethod = 4,
    FamilyShareTuition = 5,
    ClassListOrder = 6,
    AddStudentToClassMethod = 7,
    StudentPicturePath = 8,
    PleaseReturnOption = 9,
    UpdateCheckDate = 11,
    DialerCommPort = 12,
    PhoneLabels = 13,
    PayAssist = 14,
    SkipEMailAddresses = 15,
    CopiesOrientationOff = 16,
    EFTProcessor = 17,
    ARListsExcludeCredits = 18,
    HiddenCommandCodes = 19,   // "m k1 k2 k3": the record displays' hidden command codes (number * m + k); "0" = none
    SpareSetting20 = 20,
};

struct ConfigState {
    std::string SchoolName;
    std::string DefaultCity;
    std::string DefaultState;
    // Option cells 0..30, kept as the text read (1..9 and 11..20 are used), in file order;
    // read and change them by name through setting() and settingNumber().
    std::array<std::string, 31> ConfigValues{};
    int LocationCount = 1;
    std::array<std::string, 6> LocationNames{};   // 1..5
    std::string LocationSuffix;                    // "" for location 1, else " - " + name
    std::array<std::string, 21> YearList{};        // 1..20, "" = empty slot
    std::string DateFormat = "mmm dd yyyy";
    std::string ThemeCode;
    std::string UploadDate;                        // "mm-dd-yyyy" of today's processor file, or ""
    int FileAttributeError = 0;
    int PleaseReturnLine = 0;
    bool ExcludeCreditBalances = false;

    // Header lines of QSWSTUD.INI (1..30) and the value line of section 2, written back as read.
    std::array<std::string, 31> MainIniHeaders{};
    std::string MainIniSection2;
    // Set when the class-list order changed, so the student window rebuilds its class list once.
    bool ClassListOrderChanged = false;

    // The code offset of the stored card and bank account numbers (core/NumberScramble.h).
    int NumberScrambleShift = 40;
    // "SPS" or "ACH" from setting 17 (set at start-up), or "".
    std::string EFTProcessorCode;
    // Start-up's run-time values.
    std::string DueDate;
    int PrintLineWidth = 80;
    bool ReminderDueToday = false;                 // a reminder falls on today's month and day

    MailSettings Mail;
    TuitionRates TuitionScaleRates;   // as last read by ReadTuitionScales

    // A setting's text as read, and its numeric value (Val of the text).
    std::string& setting(Setting which) { return ConfigValues[static_cast<std::size_t>(which)]; }
    const std::string& setting(Setting which) const { return ConfigValues[static_cast<std::size_t>(which)]; }
    double settingNumber(Setting which) const;
};

}  // namespace quill
