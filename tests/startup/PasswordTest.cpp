// The level passwords: first setup, sign-in, changes, failed attempts and the master password.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "startup/Passwords.h"
#include "core/RunState.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

// Compared as a whole, so the line breaks and the blank line are part of the expected text.
const std::string kSecondAttempt =
    "You pressed an incorrect PassWord key,\r\nor the PassWord you entered was not correct.\r\n\r\nPlease, try again.";

// Level passwords live in the data root and the master password in the program folder. The fixture
// keeps the two apart and creates the second, since the master password file is written into it.
struct PasswordTest : test::ProgramFixture {
    PasswordTest() {
        rs.ProgramFolder = dir.path() / "prog";
        std::filesystem::create_directories(rs.ProgramFolder);
    }
    // Both passwords stored: level 1 "abcd", level 2 "wxyz".
    void storeBoth() {
        LevelPasswords pw;
        // A failed ASSERT here leaves only this helper, not the test that called it; the test
        // would go on and fail at its sign-in.
        ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 1, "abcd"));
        ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 2, "wxyz"));
    }
};

TEST_F(PasswordTest, FirstStartSetsBothPasswordsAsHashesAndGrantsLevel2) {
    // Building the gate is enough to create the file; the checks that follow come before any
    // question is asked.
    PasswordGate gate(rs);
    EXPECT_TRUE(std::filesystem::exists(dir / "RTV.DAT"));   // created empty at once
    EXPECT_EQ(dir.read("RTV.DAT"), "");
    ASSERT_TRUE(gate.needsFirstSetup());
    // The script follows the rules of the setup. Level 1 is typed twice. For level 2, "abcd" is
    // refused after one entry, so no repeat is queued; "wxyz" and "wxzz" differ, so both are asked
    // again; the last pair is accepted.
    tp.ui.answer(AnsOK, "Quillastep PassWord Setup")
        .type("abcd", "New Level 1 PassWord").type("abcd")
        .type("abcd", "New Level 2 PassWord")   // same as level 1: refused
        .answer(AnsOK, "New Level 2 PassWord")
        .type("wxyz").type("wxzz")               // not the same twice: asked again
        .answer(AnsOK, "New Level 2 PassWord")
        .type("wxyz").type("wxyz");
    auto r = gate.firstSetup();
    EXPECT_EQ(r.outcome, PasswordOutcome::Granted);
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(rs.AccessLevel, 2);
    for (const auto& i : tp.ui.log())
        if (i.kind == test::Interaction::Input) EXPECT_TRUE(i.masked) << i.title;

    std::string bytes = dir.read("RTV.DAT");
    // Two records of fixed length, level 1 first, so the level 2 hash starts at RtvRecordLength.
    // Neither password may appear in clear anywhere in the file.
    ASSERT_EQ(bytes.size(), 2 * RtvRecordLength);
    EXPECT_EQ(bytes.find("abcd"), std::string::npos);
    EXPECT_EQ(bytes.find("wxyz"), std::string::npos);
    EXPECT_EQ(bytes.rfind("$argon2", 0), 0u);
    EXPECT_EQ(bytes.compare(RtvRecordLength, 7, "$argon2"), 0);
    auto pw = ReadLevelPasswords(rs.DataRoot);
    EXPECT_TRUE(VerifyPassword(pw.level1Hash, "abcd"));
    EXPECT_TRUE(VerifyPassword(pw.level2Hash, "wxyz"));
    EXPECT_FALSE(VerifyPassword(pw.level2Hash, "abcd"));
}

TEST_F(PasswordTest, CancelOfFirstSetupEndsTheProgram) {
    PasswordGate gate(rs);
    // The empty value is Cancel, given at the repeat of level 1. Access must stay at 0 although
    // one entry was already made.
    tp.ui.answer(AnsOK).type("abcd").type(std::nullopt);
    EXPECT_EQ(gate.firstSetup().outcome, PasswordOutcome::EndProgram);
    EXPECT_EQ(rs.AccessLevel, 0);
}

TEST_F(PasswordTest, OldOrDamagedFileCountsAsNoPasswordsAndNothingCanBeClaimed) {
    // The length is given because the text holds zero bytes; without it the string would stop at
    // the first one.
    dir.write("RTV.DAT", std::string("\x41\x00\x42\x00\x43\x00\x44\x00\x45\x00\x46\x00\x47\x00\x48\x00", 16));
    PasswordGate gate(rs);
    EXPECT_TRUE(gate.needsFirstSetup());
    // a change entry cannot set a missing password on its own
    tp.ui.answer(AnsOK, "PassWord - Second Attempt");
    // "|" starts a change of level 2 and "{" one of level 1. With no stored password to confirm
    // against, the entry counts as a failed attempt and no current password is asked for.
    EXPECT_EQ(gate.check("|abcd").outcome, PasswordOutcome::TryAgain);
    EXPECT_EQ(rs.AccessLevel, 0);
}

TEST_F(PasswordTest, SignInByLevelWithFirstFourCharacters) {
    storeBoth();
    struct Case { std::string entry; int level; bool cardAfter; };
    // Entries of five and seven characters are judged by their first four: "abcdq" signs in as
    // "abcd". Eight characters are left out here because they are treated as the master password.
    for (const Case& c : {Case{"abcd", 1, false}, Case{"wxyz", 2, true}, Case{"abcdq", 1, false}, Case{"wxyzabc", 2, true}}) {
        // Set again for each case, since a level 1 sign-in clears it and the next case would start
        // without it.
        rs.CardAccess = true;
        PasswordGate gate(rs);
        auto r = gate.check(c.entry);
        EXPECT_EQ(r.outcome, PasswordOutcome::Granted) << c.entry;
        EXPECT_EQ(r.level, c.level) << c.entry;
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(rs.AccessLevel, c.level);
        EXPECT_EQ(rs.CardAccess, c.cardAfter) << c.entry;
    }
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST_F(PasswordTest, TwoFailedAttemptsEndTheProgram) {
    storeBoth();
    PasswordGate gate(rs);
    // An empty entry costs nothing: the wrong password after it is still answered as the first
    // failure.
    EXPECT_EQ(gate.check("").outcome, PasswordOutcome::Nothing);
    tp.ui.answer(AnsOK, "PassWord - Second Attempt");
    EXPECT_EQ(gate.check("abce").outcome, PasswordOutcome::TryAgain);
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_EQ(tp.ui.messages()[0].text, kSecondAttempt);
    tp.ui.clear();
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    // Too short to be a password, yet it counts. Being the second failure on the same gate, it
    // ends the program.
    EXPECT_EQ(gate.check("ab").outcome, PasswordOutcome::EndProgram);
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_NE(tp.ui.messages()[0].text.find("\r\nSecond PassWord attempt failed!\r\n"), std::string::npos);
    EXPECT_EQ(tp.ui.beeps(), 4);   // before and after the box, and the box's own two
    EXPECT_EQ(rs.AccessLevel, 0);
}

TEST_F(PasswordTest, KeyNotTakenIsAFailedAttempt) {
    storeBoth();
    PasswordGate gate(rs);
    tp.ui.answer(AnsOK, "PassWord - Second Attempt").answer(AnsOK, "Quillastep Data Entry Problem");
    // Refused keys and wrong passwords go through the same two-step outcome: the first gives
    // another try, the second ends the program.
    EXPECT_EQ(gate.badKey().outcome, PasswordOutcome::TryAgain);
    EXPECT_EQ(gate.badKey().outcome, PasswordOutcome::EndProgram);
}

TEST_F(PasswordTest, EightCharactersAreTheMasterPasswordOrTheEnd) {
    storeBoth();
    {
        PasswordGate gate(rs);   // no master password set: nothing of eight characters is taken
        tp.ui.answer(AnsOK, "PassWord");
        // Unlike a wrong level password, a wrong entry of eight characters ends the program at the
        // first attempt.
        EXPECT_EQ(gate.check("abcdefgh").outcome, PasswordOutcome::EndProgram);
        EXPECT_EQ(tp.ui.messages()[0].text, "The PassWord you entered was not correct.");
    }
    ASSERT_TRUE(SetMasterPassword(rs.ProgramFolder, "qwertyui"));
    auto raw = ReadWholeFile(rs.ProgramFolder / MasterPasswordFileName);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->find("qwertyui"), std::string::npos);
    EXPECT_EQ(raw->rfind("MasterPassword=$argon2", 0), 0u);
    tp.ui.clear();
    // A new gate, as the one above has already ended. The master password gives level 2 and leaves
    // card access as it was.
    PasswordGate gate(rs);
    rs.CardAccess = true;
    auto r = gate.check("qwertyui");
    EXPECT_EQ(r.outcome, PasswordOutcome::MasterGranted);
    EXPECT_EQ(rs.AccessLevel, 2);
    EXPECT_TRUE(rs.CardAccess);
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST_F(PasswordTest, MasterPasswordWrittenInClearIsNeverTaken) {
    storeBoth();
    ASSERT_TRUE(WriteFileAtomic(rs.ProgramFolder / MasterPasswordFileName, "MasterPassword=qwertyui\r\n"));
    // Only a hash is accepted after "MasterPassword=". Anything else reads as no master password,
    // so typing a clear one into the file by hand gives no access.
    EXPECT_EQ(ReadMasterPasswordHash(rs.ProgramFolder), "");
    EXPECT_FALSE(SetMasterPassword(rs.ProgramFolder, "short"));
    // Eight characters, so the length is right; it is the capital letters that are refused.
    EXPECT_FALSE(SetMasterPassword(rs.ProgramFolder, "ABCDEFGH"));
}

TEST_F(PasswordTest, ChangeAsksForTheCurrentPasswordOfThatLevel) {
    storeBoth();
    {
        PasswordGate gate(rs);
        tp.ui.type("abcd", "Change Level 1 PassWord");
        // "{" picks level 1 and "mnop" is the new password. The current one, queued above, is
        // asked for before anything is stored.
        auto r = gate.check("{mnop");
        EXPECT_EQ(r.outcome, PasswordOutcome::Granted);
        EXPECT_EQ(r.level, 1);
        EXPECT_TRUE(r.changed);
        EXPECT_TRUE(tp.ui.log()[0].masked);
    }
    auto pw = ReadLevelPasswords(rs.DataRoot);
    EXPECT_TRUE(VerifyPassword(pw.level1Hash, "mnop"));
    EXPECT_TRUE(VerifyPassword(pw.level2Hash, "wxyz"));
    tp.ui.clear();
    {
        PasswordGate gate(rs);   // a wrong current password is a failed attempt; nothing changes
        tp.ui.type("abcd", "Change Level 2 PassWord").answer(AnsOK, "PassWord - Second Attempt");
        EXPECT_EQ(gate.check("|ijkl").outcome, PasswordOutcome::TryAgain);
        // Cancelling the question for the current password is a failed attempt too, here the
        // second, so the gate ends the program.
        tp.ui.type(std::nullopt).answer(AnsOK, "Quillastep Data Entry Problem");
        EXPECT_EQ(gate.check("|ijkl").outcome, PasswordOutcome::EndProgram);
    }
    // Read from disk again, to show that neither failed change reached the file.
    EXPECT_TRUE(VerifyPassword(ReadLevelPasswords(rs.DataRoot).level2Hash, "wxyz"));
}

TEST_F(PasswordTest, MissingLevel1PasswordIsSetOnlyWithTheLevel2Password) {
    LevelPasswords pw;
    ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 2, "wxyz"));
    PasswordGate gate(rs);
    // One stored password is enough to rule out the first setup, which would otherwise let anyone
    // choose both anew.
    EXPECT_FALSE(gate.needsFirstSetup());
    // With no level 1 password to confirm, the level 2 password is asked for instead, under the
    // level 1 title.
    tp.ui.type("wxyz", "Change Level 1 PassWord");
    // The first "{" picks the level; the second is an ordinary character of the new password
    // "b{cd".
    auto r = gate.check("{ab{cd");   // the last four characters become the password
    EXPECT_EQ(r.level, 1);
    EXPECT_TRUE(VerifyPassword(ReadLevelPasswords(rs.DataRoot).level1Hash, "b{cd"));
}

}  // namespace
}  // namespace quill
