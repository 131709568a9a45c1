/*
 * Creates the credit card and EFT password, shows it, and later checks what is typed against it.
 * BeginCardAccess comes first: it tests the access level, makes and stores a password if none is
 * usable, and shows one not yet marked as shown. DecideCardAccess then compares the typed text
 * with the stored hash and records the result in RunState. Both read the settings afresh through
 * ReadCardPassword, so nothing is carried between them in memory.
 */
#include "maintenance/CardAccess.h"

#include <sodium.h>

#include <cstring>

#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/Secrets.h"
#include "core/SecuritySettings.h"

namespace quill {

namespace {

std::string NotSavedText(const RunState& rs) {
    return JoinLines({"Quillastep could not save the EFT/Credit Card Access PassWord in:", "",
                      PathText(rs.ProgramFolder / "QSWSecurity.ini"), "",
                      "Make sure the program folder can be written to and that the disk is not full."});
}

void SayNotSaved(RunState& rs) {
    rs.ui().beep();
    rs.Answer = rs.ui().message(NotSavedText(rs), MsgButtons::OK, MsgIcon::Error, "Credit Card Access PassWord");
}

}  // namespace

// Missing settings are no error: hash and sealed become empty and shown false. A hash of the wrong
// form is emptied too, which makes BeginCardAccess create a new password.
StoredCardPassword ReadCardPassword(const std::filesystem::path& programFolder) {
    StoredCardPassword s;
    s.hash = ReadSecuritySetting(programFolder, CardPasswordHashSetting).value_or(std::string());
    if (!LooksLikePasswordHash(s.hash)) s.hash.clear();
    s.sealed = ReadSecuritySetting(programFolder, CardPasswordSealedSetting).value_or(std::string());
    s.shown = Trim(ReadSecuritySetting(programFolder, CardPasswordShownSetting).value_or("0")) == "1";
    return s;
}

std::string MakeCardAccessPassword() {
    // sodium_init gives 1 when it has already run, so only a negative result is a failure. The
    // empty password returned then keeps BeginCardAccess from storing anything.
    if (sodium_init() < 0) return {};
    const std::size_t n = std::strlen(CardPasswordAlphabet);
    std::string out;
    // randombytes_uniform(n) gives 0 to n - 1 with equal chance, so the index stays inside the
    // alphabet.
    for (std::size_t i = 0; i < CardPasswordLength; ++i)
        out += CardPasswordAlphabet[randombytes_uniform(static_cast<std::uint32_t>(n))];
    return out;
}

std::string CardPasswordWarningText(const std::string& password) {
    return JoinLines({"               Your Credit Card/EFT Access PassWord is " + password + ".", "",
                      "IMPORTANT WARNING:", "   This is the ONLY time Quillastep will release this PassWord!!",
                      "   Once you click Ok, Quillastep will never again release this PassWord to anyone!",
                      "   Please write it down and keep it in a safe place!!", "",
                      "(See Page 5-23 in your User Manual.)"});
}

bool BeginCardAccess(RunState& rs) {
    if (rs.AccessLevel != 2) {
        rs.Answer = rs.ui().message("You do not have the proper Access Level to use this function.", MsgButtons::OK,
                                    MsgIcon::Error, "Not Valid Access");
        return false;
    }
    StoredCardPassword stored = ReadCardPassword(rs.ProgramFolder);
    if (stored.hash.empty() || !stored.shown) {
        // The copy kept for this one showing; a new password when there is none (or it can no
        // longer be read: it was never shown to anyone).
        std::string password;
        // The opened copy counts only if it matches the hash, because typed passwords are checked
        // against that hash.
        if (!stored.hash.empty())
            if (auto open = OpenSealedText(stored.sealed); open && !open->empty() && VerifyPassword(stored.hash, *open))
                password = *open;
        if (password.empty()) {
            password = MakeCardAccessPassword();
            const std::string hash = HashPassword(password);
            const std::string sealed = SealText(password);
            // Stored with shown at 0 before the message comes up, so if the program stops in
            // between, the next call can show the same password.
            if (password.empty() || hash.empty() || sealed.empty() ||
                !WriteSecuritySettings(rs.ProgramFolder, {{CardPasswordHashSetting, hash},
                                                          {CardPasswordSealedSetting, sealed},
                                                          {CardPasswordShownSetting, std::string("0")}})) {
                SayNotSaved(rs);
                return false;
            }
        }
        rs.ui().beep();
        rs.Answer = rs.ui().message(CardPasswordWarningText(password), MsgButtons::OK, MsgIcon::Warning,
                                    "Credit Card Access PassWord");
        rs.ui().beep();
        // Marked as shown only once the message is closed. A failure is reported but does not stop
        // the caller, who has the password by now.
        if (!WriteSecuritySettings(rs.ProgramFolder,
                                   {{CardPasswordShownSetting, std::string("1")}, {CardPasswordSealedSetting, std::nullopt}}))
            SayNotSaved(rs);
    }
    return true;
}

bool DecideCardAccess(RunState& rs, const std::string& typed) {
    const StoredCardPassword stored = ReadCardPassword(rs.ProgramFolder);
    // Assigned on failure too, so a wrong or empty entry takes away access granted earlier in the
    // session.
    rs.CardAccess = !typed.empty() && VerifyPassword(stored.hash, typed);
    rs.Answer = rs.ui().message(rs.CardAccess ? "You have EFT and Credit Card Access this session."
                                              : "You do NOT have EFT or Credit Card Access this session.",
                                MsgButtons::OK, MsgIcon::Information, "Credit Card Access");
    return rs.CardAccess;
}

}  // namespace quill
