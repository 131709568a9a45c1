/*
 * Judges what is typed as a password, keeps the salted hashes behind it in two small files, and
 * lets the user set or change the level passwords. The gate loads both files once on construction
 * and from then on works from its own copies, which it replaces only after a successful write. An
 * entry enters through check, which sorts it by length and first character into a master sign-in,
 * a change request or a level sign-in. Every path ends in a PasswordResult, and refused entries
 * share one failure count, so the second refusal ends the program whichever path it came by.
 */
#include "core/Passwords.h"

#include <system_error>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

bool LooksLikeHash(std::string_view s) { return LooksLikePasswordHash(s); }

// Records count from 1, so record 2 covers bytes 128 to 255 and needs a file of at least 256
// bytes. A shorter file, or text that is not a password hash, gives an empty string, which callers
// read as a level that is not set.
std::string Record(std::string_view raw, std::size_t k) {
    if (raw.size() < k * RtvRecordLength) return {};
    std::string rec = Trim(raw.substr((k - 1) * RtvRecordLength, RtvRecordLength));
    // NULs of an unfinished record count as blanks
    while (!rec.empty() && rec.back() == '\0') rec.pop_back();
    return LooksLikeHash(rec) ? rec : std::string{};
}

// Stricter than IsPasswordEntryChar: the brace and the bar are refused here because check takes
// them, as first character, for a change request.
bool IsNewPasswordText(std::string_view s) {
    if (s.size() != 4) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string LevelWord(int level) { return level == 1 ? "Level 1" : "Level 2"; }

}  // namespace

// The brace starts a change of the level 1 password and the bar a change of level 2, so the entry
// has to let both through.
bool IsPasswordEntryChar(char c) { return (c >= 'a' && c <= 'z') || c == '{' || c == '|'; }

LevelPasswords ReadLevelPasswords(const std::filesystem::path& dataRoot) {
    const auto path = FindNoCasePath(dataRoot, RtvFileName);
    LevelPasswords pw;
    auto raw = ReadWholeFile(path);
    // An absent file and an unreadable one both arrive here without content, so existence is
    // tested separately. Taking an unreadable file for a missing one would lead to the first setup
    // and overwrite the stored hashes.
    if (!raw) {
        std::error_code ec;
        // Missing: made empty (no passwords yet). There but unreadable: damaged.
        if (std::filesystem::exists(path, ec)) pw.damaged = true;
        else TouchFile(path);
        return pw;
    }
    // Zero bytes is the state TouchFile leaves behind: nothing is set and damaged stays false, so
    // needsFirstSetup answers true.
    if (raw->empty()) return pw;
    pw.level1Hash = Record(*raw, 1);
    pw.level2Hash = Record(*raw, 2);
    // Tells a record that was left empty from one holding something unusable. It is asked only
    // about record 1, whose start at offset 0 is within any file that gets this far.
    auto blank = [&](std::size_t k) {
        for (char c : raw->substr((k - 1) * RtvRecordLength, RtvRecordLength))
            if (c != ' ' && c != '\0') return false;
        return true;
    };
    // The size must be exactly 256 bytes. A file of 300 bytes is damaged even when both hashes
    // read well. Level 1 may be blank as long as level 2 is set, but a blank level 2 record in a
    // file that is not empty counts as damage.
    pw.damaged = raw->size() != 2 * RtvRecordLength || pw.level2Hash.empty() ||
                 (pw.level1Hash.empty() && !blank(1));
    return pw;
}

std::string DamagedPasswordFileText(const std::filesystem::path& file) {
    return JoinLines({"Quillastep's password file is damaged:", "", Utf8ToCp1252(file.string()), "",
                      "No new passwords can be set from a damaged file.  Copy RTV.DAT from your backup into "
                      "the data folder, or sign in with the master password and set new passwords."});
}

bool WriteLevelPasswords(const std::filesystem::path& dataRoot, const LevelPasswords& pw) {
    // Both records are written each time, so a level without a hash becomes a blank record and the
    // second record keeps its place at offset 128.
    std::string bytes = PadField(pw.level1Hash, RtvRecordLength) + PadField(pw.level2Hash, RtvRecordLength);
    return WriteFileAtomic(FindNoCasePath(dataRoot, RtvFileName), bytes);
}

bool StoreLevelPassword(const std::filesystem::path& dataRoot, LevelPasswords& pw, int level,
                        std::string_view password) {
    // A hash that is empty or longer than its 128-byte record is refused before anything is
    // written, since a cut hash could not be read back.
    std::string h = HashPassword(password);
    if (h.empty() || h.size() > RtvRecordLength) return false;
    // The change is made on a copy and taken over only after the write succeeded, so on failure
    // the caller's hashes still match the file.
    LevelPasswords next = pw;
    (level == 1 ? next.level1Hash : next.level2Hash) = h;
    if (!WriteLevelPasswords(dataRoot, next)) return false;
    pw = next;
    return true;
}

std::string ReadMasterPasswordHash(const std::filesystem::path& programFolder) {
    auto raw = ReadWholeFile(FindNoCasePath(programFolder, MasterPasswordFileName));
    if (!raw) return {};
    // The first line whose key matches, in any letter case, decides. If its value is not a hash
    // the result is empty and later lines are not looked at.
    for (const auto& line : SplitLines(*raw)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (!EqualsNoCase(Trim(line.substr(0, eq)), "MasterPassword")) continue;
        std::string v = Trim(line.substr(eq + 1));
        // only a hash is a setting; a password written in clear is never taken
        return LooksLikeHash(v) ? v : std::string{};
    }
    return {};
}

bool SetMasterPassword(const std::filesystem::path& programFolder, std::string_view password) {
    // PasswordGate::check compares the master hash only with entries of exactly eight characters,
    // and refuses other characters before that. A password breaking either rule could be stored
    // but never entered.
    if (password.size() != 8) return false;
    for (char c : password)
        if (!IsPasswordEntryChar(c)) return false;
    std::string h = HashPassword(password);
    if (h.empty()) return false;
    return WriteFileAtomic(FindNoCasePath(programFolder, MasterPasswordFileName),
                           JoinLinesCrLf({"MasterPassword=" + h}));
}

PasswordGate::PasswordGate(RunState& rs) : rs_(rs) {
    pw_ = ReadLevelPasswords(rs.DataRoot);
    masterHash_ = ReadMasterPasswordHash(rs.ProgramFolder);
}

void PasswordGate::reportDamagedFile() {
    rs_.ui().beep();
    rs_.ui().message(DamagedPasswordFileText(FindNoCasePath(rs_.DataRoot, RtvFileName)), MsgButtons::OK,
                     MsgIcon::Error, "Quillastep PassWord");
}

bool PasswordGate::setBothPasswords(const std::string& title) {
    auto level1 = askNewPassword(1);
    if (!level1) return false;
    // The new level 1 password is handed over in clear because pw_ still holds the old hashes, or
    // none, until both have been written.
    auto level2 = askNewPassword(2, &*level1);
    if (!level2) return false;
    // Both are written together, so the file never holds one level without the other.
    LevelPasswords next;
    // The fresh LevelPasswords starts with damaged false, so assigning it to pw_ after the write
    // also ends the damaged state in memory.
    next.level1Hash = HashPassword(*level1);
    next.level2Hash = HashPassword(*level2);
    if (next.level1Hash.empty() || next.level2Hash.empty() || next.level1Hash.size() > RtvRecordLength ||
        next.level2Hash.size() > RtvRecordLength || !WriteLevelPasswords(rs_.DataRoot, next)) {
        rs_.ui().beep();
        rs_.ui().message("Quillastep could not write the password file " + std::string(RtvFileName) + ".",
                         MsgButtons::OK, MsgIcon::Error, title);
        return false;
    }
    pw_ = next;
    return true;
}

// Loops until an entry passes every test and is typed the same twice. Any refusal goes back to the
// first box, and cancelling either box returns nullopt. The caller does the hashing and storing.
std::optional<std::string> PasswordGate::askNewPassword(int level, const std::string* newLevel1) {
    const std::string title = "New " + LevelWord(level) + " PassWord";
    Ui& ui = rs_.ui();
    for (;;) {
        auto first = ui.inputBox(
            JoinLines({"Enter the new " + LevelWord(level) + " password:", "four lower-case letters, a to z."}), title,
            {}, true);
        if (!first) return std::nullopt;
        if (!IsNewPasswordText(*first)) {
            ui.beep();
            ui.message("A password is four lower-case letters, a to z.", MsgButtons::OK, MsgIcon::Warning, title);
            continue;
        }
        // When both passwords are being set, the comparison is with the level 1 text just typed.
        // Without that pointer it is made against the stored level 1 hash.
        if (level == 2 && (newLevel1 ? *first == *newLevel1 : VerifyPassword(pw_.level1Hash, *first))) {
            ui.beep();
            ui.message("The Level 2 password must differ from the Level 1 password.", MsgButtons::OK,
                       MsgIcon::Warning, title);
            continue;
        }
        auto again = ui.inputBox("Enter the new " + LevelWord(level) + " password again.", title, {}, true);
        if (!again) return std::nullopt;
        if (*again != *first) {
            ui.beep();
            ui.message("The two entries were not the same.  Please, try again.", MsgButtons::OK, MsgIcon::Warning,
                       title);
            continue;
        }
        return *first;
    }
}

PasswordResult PasswordGate::firstSetup() {
    Ui& ui = rs_.ui();
    int a = ui.message(JoinLines({"Quillastep has no passwords yet.", "",
                                  "Please, choose the two passwords now, four lower-case letters each:",
                                  "Level 1 for daily work, and Level 2 for totals, maintenance",
                                  "and operations that remove data.", "", "Click Cancel to end Quillastep."}),
                       MsgButtons::OKCancel, MsgIcon::Information, "Quillastep PassWord Setup");
    if (a != AnsOK) return {PasswordOutcome::EndProgram};
    if (!setBothPasswords("Quillastep PassWord Setup")) return {PasswordOutcome::EndProgram};
    // Whoever set both passwords continues at level 2 and need not sign in again.
    return grant(2, true);
}

// Level 1 also takes away CardAccess, so card access from an earlier level 2 session does not
// carry over. A grant of level 2 leaves that flag as it is.
PasswordResult PasswordGate::grant(int level, bool changed) {
    rs_.AccessLevel = level;
    if (level == 1) rs_.CardAccess = false;
    return {PasswordOutcome::Granted, level, changed};
}

PasswordResult PasswordGate::failedAttempt() {
    Ui& ui = rs_.ui();
    // The count goes from 0 to 1 with a second chance, then to 2 with EndProgram. Bad keys, wrong
    // entries and failed changes all come here, and nothing in this class sets it back.
    if (failures_ == 0) {
        failures_ = 1;
        ui.message(JoinLines({"You pressed an incorrect PassWord key,", "or the PassWord you entered was not correct.",
                              "", "Please, try again."}),
                   MsgButtons::OK, MsgIcon::None, "PassWord - Second Attempt");
        return {PasswordOutcome::TryAgain};
    }
    failures_ = 2;
    ui.beep();
    ShowEntryProblem(rs_, "Second PassWord attempt failed!");
    ui.beep();
    return {PasswordOutcome::EndProgram};
}

// The change entry carries only the new password; the authority for it is asked in a box of its
// own. Cancelling that box counts as a failed attempt, just like a wrong password.
PasswordResult PasswordGate::changePassword(int level, const std::string& entry) {
    Ui& ui = rs_.ui();
    const std::string title = "Change " + LevelWord(level) + " PassWord";
    if (!pw_.isSet(2)) return failedAttempt();   // nothing can be claimed before the first setup
    if (pw_.isSet(level)) {
        auto cur = ui.inputBox("Enter your current " + LevelWord(level) + " password.", title, {}, true);
        if (!cur || !VerifyPassword(level == 1 ? pw_.level1Hash : pw_.level2Hash, *cur)) return failedAttempt();
    } else {
        // a missing level-1 password is set only on the level-2 password's authority
        auto cur = ui.inputBox(
            JoinLines({"Quillastep has no " + LevelWord(level) + " password.", "Enter the Level 2 password to set one."}),
            title, {}, true);
        if (!cur || !VerifyPassword(pw_.level2Hash, *cur)) return failedAttempt();
    }
    // The new password is the tail of the entry: "{wxyz" for level 1 gives "wxyz", which is then
    // compared with the level 2 hash because other is 2.
    std::string next = entry.substr(entry.size() - 4);
    const int other = level == 1 ? 2 : 1;
    if (VerifyPassword(other == 1 ? pw_.level1Hash : pw_.level2Hash, next)) {
        // the two levels need different passwords: said plainly, and the user enters the change again
        ui.beep();
        ui.message(JoinLines({"The new " + LevelWord(level) + " password is the same as the " + LevelWord(other) +
                                  " password.",
                              "The two passwords must be different.", "",
                              "Please, enter the change again with another new password."}),
                   MsgButtons::OK, MsgIcon::Warning, title);
        return {PasswordOutcome::EnterAgain};
    }
    // A failed write leaves pw_ unchanged, so the old password stays valid, and it uses up an
    // attempt.
    if (!StoreLevelPassword(rs_.DataRoot, pw_, level, next)) {
        ui.beep();
        ui.message("Quillastep could not write the password file " + std::string(RtvFileName) + ".", MsgButtons::OK,
                   MsgIcon::Error, title);
        return failedAttempt();
    }
    return grant(level, true);
}

PasswordResult PasswordGate::check(const std::string& entry) {
    if (entry.empty()) return {PasswordOutcome::Nothing};
    for (char c : entry)
        if (!IsPasswordEntryChar(c)) return failedAttempt();
    // Eight characters mean the master password and nothing else. This test stands before the ones
    // for the brace and the bar, so an eight-character entry is never a change request. A miss
    // ends the program at once without using the attempt count.
    if (entry.size() == 8) {
        if (!masterHash_.empty() && VerifyPassword(masterHash_, entry)) {
            rs_.AccessLevel = 2;
            bool changed = false;
            // Level 2 is already granted here, so declining or cancelling the new passwords still
            // signs the user in; only changed stays false.
            if (pw_.damaged) {
                // The master password's holder may replace a damaged file with new passwords.
                int a = rs_.ui().message(JoinLines({"Quillastep's password file is damaged.", "",
                                                    "Do you want to set new Level 1 and Level 2 passwords now?"}),
                                         MsgButtons::YesNo, MsgIcon::Question, "Quillastep PassWord");
                rs_.Answer = a;
                if (a == AnsYes) changed = setBothPasswords("Quillastep PassWord");
            }
            return {PasswordOutcome::MasterGranted, 2, changed};
        }
        rs_.ui().message("The PassWord you entered was not correct.", MsgButtons::OK, MsgIcon::None, "PassWord");
        rs_.ui().beep();
        return {PasswordOutcome::EndProgram};
    }
    // With eight handled above, lengths four to seven go on from here.
    if (entry.size() < 4 || entry.size() > 8) return failedAttempt();
    if (entry[0] == '{') return changePassword(1, entry);
    if (entry[0] == '|') return changePassword(2, entry);
    const std::string first4 = entry.substr(0, 4);
    // Level 1 is tried first. The two passwords are kept different when they are set, so an entry
    // is expected to match one level at most.
    if (VerifyPassword(pw_.level1Hash, first4)) return grant(1, false);
    if (VerifyPassword(pw_.level2Hash, first4)) return grant(2, false);
    return failedAttempt();
}

}  // namespace quill
