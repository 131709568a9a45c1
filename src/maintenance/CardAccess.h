#pragma once
// EFT and credit-card access for the current run, granted by the card-access password.
//
// The password (CardAccessPassword) is never stored as typed: "QSWSecurity.ini" keeps its argon2
// hash for the comparison and, only until it has been shown once, a copy sealed with the
// user's key (so that it can be shown). When no password is set the first level-2 request makes
// one at random; once it has been shown (CardPasswordShown) the sealed copy is deleted.
#include <filesystem>
#include <string>

namespace quill {

struct RunState;

inline constexpr const char* CardPasswordHashSetting = "CardAccessPassword";
inline constexpr const char* CardPasswordSealedSetting = "CardAccessPasswordSealed";
inline constexpr const char* CardPasswordShownSetting = "CardPasswordShown";
inline constexpr std::size_t CardPasswordLength = 8;
// Letters and digits without the look-alikes (0 O o, 1 I l i).
inline constexpr const char* CardPasswordAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz23456789";

struct StoredCardPassword {
    std::string hash;     // "" = no password set
    std::string sealed;   // "" once shown
    bool shown = false;
};
StoredCardPassword ReadCardPassword(const std::filesystem::path& programFolder);

// A new random password of CardPasswordLength characters of CardPasswordAlphabet.
std::string MakeCardAccessPassword();

// The once-only box that shows the password.
std::string CardPasswordWarningText(const std::string& password);

// The button's first steps: refuses a user below level 2 ("Not Valid Access"); when the
// password has not been shown yet (or none is set: one is made), shows it once with beeps and
// marks it shown. True when the password box is to be shown.
bool BeginCardAccess(RunState& rs);

// Leaving the password box: the typed text against the stored hash; sets CardAccess for the
// run and says which ("Credit Card Access"). An empty text never matches.
bool DecideCardAccess(RunState& rs, const std::string& typed);

}  // namespace quill
