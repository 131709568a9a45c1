#pragma once
// The level passwords and the master password.
//
// "RTV.DAT" in the data root keeps one salted hash per level (never the password):
// two records of RtvRecordLength bytes, record 1 for level 1 and record 2 for level 2, each a
// password-hash string padded with blanks. A blank record, or one that holds no hash (a file from
// before hashing, or a damaged one), is a level without a password. `MasterPassword` is a setting of the
// installation holding only a hash; without it no eight-character entry is accepted.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Secrets.h"   // HashPassword, VerifyPassword

namespace quill {

struct RunState;

inline constexpr std::size_t RtvRecordLength = 128;
inline constexpr const char* RtvFileName = "RTV.DAT";
// The master password's setting file in the program folder: one line "MasterPassword=<hash>".
inline constexpr const char* MasterPasswordFileName = "QSWMaster.ini";


// Characters the password entry takes (besides backspace): "a" to "z", "{" and "|".
bool IsPasswordEntryChar(char c);

// The two level hashes of "RTV.DAT".
struct LevelPasswords {
    std::string level1Hash;   // "" = not set
    std::string level2Hash;
    // The file is there but not as the program writes it: cut short or lengthened, the
    // level-2 record blank or not a hash, or the level-1 record neither blank nor a hash. A
    // damaged file is never taken for "no passwords yet".
    bool damaged = false;
    bool isSet(int level) const { return !(level == 1 ? level1Hash : level2Hash).empty(); }
};

// Reads "RTV.DAT" from the data root, creating an empty file when it is missing. An empty file
// holds no passwords yet; anything else that is not two whole records is damaged.
LevelPasswords ReadLevelPasswords(const std::filesystem::path& dataRoot);
// Rewrites "RTV.DAT" whole (through a temporary file). False when it could not be written.
bool WriteLevelPasswords(const std::filesystem::path& dataRoot, const LevelPasswords& pw);
// Hashes `password` into the record of `level` and writes the file at once.
bool StoreLevelPassword(const std::filesystem::path& dataRoot, LevelPasswords& pw, int level,
                        std::string_view password);

// The master password's hash from the program folder's setting file; "" when not set.
std::string ReadMasterPasswordHash(const std::filesystem::path& programFolder);
// Sets the master password (exactly eight characters the entry takes); stores only its hash.
bool SetMasterPassword(const std::filesystem::path& programFolder, std::string_view password);

// The message that says the password file is damaged.
std::string DamagedPasswordFileText(const std::filesystem::path& file);

// What the password window does after an entry is judged.
enum class PasswordOutcome {
    Nothing,      // an empty entry: keep waiting
    Granted,      // a level was granted: run the granting steps and close
    MasterGranted,// level 2 through the master password: close at once
    TryAgain,     // the first failed attempt: empty the entry, "Second Attempt"
    EnterAgain,   // a change refused for a reason the user was told: empty the entry, no attempt counted
    EndProgram,   // Esc, a second failed attempt or a wrong master password
};

struct PasswordResult {
    PasswordOutcome outcome = PasswordOutcome::Nothing;
    int level = 0;          // the level granted
    bool changed = false;   // a password was set or changed on the way
};

// The password window's rules, without the window. Talks to the user through rs.ui().
class PasswordGate {
public:
    // Reads "RTV.DAT" (creating it when missing) and the master password setting.
    explicit PasswordGate(RunState& rs);

    // True until the level-2 password has been set: the first start sets both. Never for a
    // damaged file, which only the master password (or a backup) gets past.
    bool needsFirstSetup() const { return !pw_.damaged && !pw_.isSet(2); }
    bool fileDamaged() const { return pw_.damaged; }
    // Says that "RTV.DAT" is damaged and what to do.
    void reportDamagedFile();
    // Asks for both passwords (masked, each typed twice) and stores their hashes; grants
    // level 2. Cancel ends the program.
    PasswordResult firstSetup();

    // The check when the entry is left.
    PasswordResult check(const std::string& entry);
    // A key the entry does not take.
    PasswordResult badKey() { return failedAttempt(); }

    int failedAttempts() const { return failures_; }
    const LevelPasswords& passwords() const { return pw_; }

private:
    PasswordResult failedAttempt();
    PasswordResult grant(int level, bool changed);
    PasswordResult changePassword(int level, const std::string& entry);
    std::optional<std::string> askNewPassword(int level, const std::string* newLevel1 = nullptr);
    // Both passwords asked, then written together; false when cancelled or not written.
    bool setBothPasswords(const std::string& title);

    RunState& rs_;
    LevelPasswords pw_;
    std::string masterHash_;
    int failures_ = 0;
};

}  // namespace quill
