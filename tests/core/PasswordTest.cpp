// The level passwords: first setup, sign-in, changes, failed attempts and the master password.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "core/Passwords.h"
#include "core/RunState.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

// Exercises PasswordGate and its two stores: the level passwords, kept as hashes in RTV.DAT in the
// data folder, and the master password, kept as a hash in the program folder. The tests prepare
// the files, build a gate, queue the replies in the order the boxes and prompts will come, then
// check the outcome, the access level on rs and the stored bytes. A gate reads the files when it
// is built and counts its own failed attempts, so a new one is made where either has to start
// afresh. The text here belongs to the box after a first failure.
const std::string kSecondAttempt =
    "You pressed an incorrect PassWord key,\r\nor the PassWord you entered was not correct.\r\n\r\nPlease, try again.";

struct PasswordTest : test::ProgramFixture {
    PasswordTest() {
        rs.ProgramFolder = dir.path() / "prog";
        // Some tests write the master password file into this folder, so it is created up front.
        std::filesystem::create_directories(rs.ProgramFolder);
    }
    // Both passwords stored: level 1 "abcd", level 2 "wxyz".
    void storeBoth() {
        LevelPasswords pw;
        // A failed ASSERT leaves only this helper and not the test that called it; the test would
        // run on without its passwords.
        ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 1, "abcd"));
        ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 2, "wxyz"));
    }
};

TEST_F(PasswordTest, FirstStartSetsBothPasswordsAsHashesAndGrantsLevel2) {
    PasswordGate gate(rs);
    EXPECT_TRUE(std::filesystem::exists(dir / "RTV.DAT"));   // created empty at once
    EXPECT_EQ(dir.read("RTV.DAT"), "");
    ASSERT_TRUE(gate.needsFirstSetup());
    // The replies are used up in this order. Level 1 is settled by two equal entries. Level 2 is
    // then refused once for matching level 1, after a single entry, and once because "wxyz" and
    // "wxzz" differ. Each refusal goes back to the level 2 question only, so level 1 is not typed
    // again.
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
    // The file is two records of fixed length, level 1 first and level 2 right behind it, so the
    // second hash is looked for at offset RtvRecordLength.
    ASSERT_EQ(bytes.size(), 2 * RtvRecordLength);
    EXPECT_EQ(bytes.find("abcd"), std::string::npos);
    EXPECT_EQ(bytes.find("wxyz"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(bytes.rfind("$argon2", 0), 0u);
    EXPECT_EQ(bytes.compare(RtvRecordLength, 7, "$argon2"), 0);
    auto pw = ReadLevelPasswords(rs.DataRoot);
    EXPECT_TRUE(VerifyPassword(pw.level1Hash, "abcd"));
    EXPECT_TRUE(VerifyPassword(pw.level2Hash, "wxyz"));
    EXPECT_FALSE(VerifyPassword(pw.level2Hash, "abcd"));
}

TEST_F(PasswordTest, CancelOfFirstSetupEndsTheProgram) {
    PasswordGate gate(rs);
    // A nullopt stands for a cancelled prompt, here the one that asks for the level 1 password a
    // second time.
    tp.ui.answer(AnsOK).type("abcd").type(std::nullopt);
    EXPECT_EQ(gate.firstSetup().outcome, PasswordOutcome::EndProgram);
    EXPECT_EQ(rs.AccessLevel, 0);
}

TEST_F(PasswordTest, DamagedFileIsReportedAndGrantsNothingAboveTheMasterPassword) {
    storeBoth();
    const std::string whole = dir.read("RTV.DAT");
    std::string halfBlanked = whole;
    // Blanks over the second record leave level 1 intact. The file must then count as damaged and
    // not as one whose level 2 password was never set, or anyone could set a new one.
    halfBlanked.replace(RtvRecordLength, RtvRecordLength, std::string(RtvRecordLength, ' '));
    std::string garbledFirst = whole;
    garbledFirst.replace(0, 7, "garbage");
    struct Case { const char* what; std::string bytes; };
    // The last case gives its length of 16 explicitly, because the bytes contain zeros and a plain
    // literal would end at the first of them.
    for (const Case& c : {Case{"cut short", whole.substr(0, 200)}, Case{"half blanked", halfBlanked},
                          Case{"first record garbled", garbledFirst},
                          Case{"old layout", std::string("\x41\x00\x42\x00\x43\x00\x44\x00\x45\x00\x46\x00\x47\x00\x48\x00", 16)}}) {
        dir.write("RTV.DAT", c.bytes);
        // Clearing the log makes message 0 the box of the current case and not one left from the
        // case before.
        tp.ui.clear();
        PasswordGate gate(rs);
        EXPECT_TRUE(gate.fileDamaged()) << c.what;
        EXPECT_FALSE(gate.needsFirstSetup()) << c.what;   // never "no passwords yet"
        tp.ui.answer(AnsOK, "Quillastep PassWord");
        gate.reportDamagedFile();
        EXPECT_EQ(tp.ui.messages().at(0).text, DamagedPasswordFileText(dir / "RTV.DAT"));
        // a new level-2 password can't be claimed from it
        rs.AccessLevel = 0;
        // (with the level-2 record still whole, only its holder could: the current one is asked)
        if (gate.passwords().isSet(2)) tp.ui.type("zzzz", "Change Level 2 PassWord");
        tp.ui.answer(AnsOK, "PassWord - Second Attempt");
        EXPECT_EQ(gate.check("|abcd").outcome, PasswordOutcome::TryAgain) << c.what;
        EXPECT_EQ(rs.AccessLevel, 0);
        EXPECT_EQ(dir.read("RTV.DAT"), c.bytes) << c.what;   // left for the backup
    }
    EXPECT_EQ(DamagedPasswordFileText(dir / "RTV.DAT"),
              "Quillastep's password file is damaged:\r\n\r\n" + (dir / "RTV.DAT").string() +
                  "\r\n\r\nNo new passwords can be set from a damaged file.  Copy RTV.DAT from your backup into the "
                  "data folder, or sign in with the master password and set new passwords.");
    // An empty or missing file is a new installation.
    dir.write("RTV.DAT", "");
    EXPECT_FALSE(PasswordGate(rs).fileDamaged());
    EXPECT_TRUE(PasswordGate(rs).needsFirstSetup());
}

TEST_F(PasswordTest, MasterPasswordReplacesADamagedFile) {
    ASSERT_TRUE(SetMasterPassword(rs.ProgramFolder, "qwertyui"));
    dir.write("RTV.DAT", std::string(100, 'x'));
    PasswordGate gate(rs);
    // Yes accepts the offer to replace the damaged file, after which both levels are asked for as
    // at a first setup.
    tp.ui.answer(AnsYes, "Quillastep PassWord")
        .type("mnop", "New Level 1 PassWord").type("mnop")
        .type("stuv", "New Level 2 PassWord").type("stuv");
    auto r = gate.check("qwertyui");
    EXPECT_EQ(r.outcome, PasswordOutcome::MasterGranted);
    EXPECT_EQ(r.level, 2);
    // The flag tells the caller that passwords were stored on the way in; a plain sign-in leaves
    // it false.
    EXPECT_TRUE(r.changed);
    auto pw = ReadLevelPasswords(rs.DataRoot);
    EXPECT_FALSE(pw.damaged);
    EXPECT_TRUE(VerifyPassword(pw.level1Hash, "mnop"));
    EXPECT_TRUE(VerifyPassword(pw.level2Hash, "stuv"));
}

TEST_F(PasswordTest, FirstSetupCutOffHalfWayWritesNothing) {
    PasswordGate gate(rs);
    // Level 1 is complete when the prompt for level 2 is cancelled. Nothing may be written until
    // both are known, since a file with only one of them would no longer count as a new
    // installation.
    tp.ui.answer(AnsOK).type("abcd").type("abcd").type(std::nullopt, "New Level 2 PassWord");
    EXPECT_EQ(gate.firstSetup().outcome, PasswordOutcome::EndProgram);
    EXPECT_EQ(dir.read("RTV.DAT"), "");   // still a new installation, not a half-set file
    EXPECT_TRUE(PasswordGate(rs).needsFirstSetup());
}

TEST_F(PasswordTest, SignInByLevelWithFirstFourCharacters) {
    storeBoth();
    struct Case { std::string entry; int level; bool cardAfter; };
    // Only the first four characters count for a level, so "abcdq" signs in as "abcd" and
    // "wxyzabc" as "wxyz".
    for (const Case& c : {Case{"abcd", 1, false}, Case{"wxyz", 2, true}, Case{"abcdq", 1, false}, Case{"wxyzabc", 2, true}}) {
        // Set again for each case, so that the change made by a level 1 sign-in shows; level 2
        // leaves the flag as it was.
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
    // An empty entry is not an attempt: the wrong password after it is still answered as the first
    // failure.
    EXPECT_EQ(gate.check("").outcome, PasswordOutcome::Nothing);
    tp.ui.answer(AnsOK, "PassWord - Second Attempt");
    EXPECT_EQ(gate.check("abce").outcome, PasswordOutcome::TryAgain);
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_EQ(tp.ui.messages()[0].text, kSecondAttempt);
    tp.ui.clear();
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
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
    // A refused key uses the same count as a wrong password, so two of them end the program just
    // as two wrong entries do.
    EXPECT_EQ(gate.badKey().outcome, PasswordOutcome::TryAgain);
    EXPECT_EQ(gate.badKey().outcome, PasswordOutcome::EndProgram);
}

TEST_F(PasswordTest, EightCharactersAreTheMasterPasswordOrTheEnd) {
    storeBoth();
    {
        PasswordGate gate(rs);   // no master password set: nothing of eight characters is taken
        tp.ui.answer(AnsOK, "PassWord");
        // Eight characters get no second attempt. The first mismatch ends the program, with a
        // message of its own.
        EXPECT_EQ(gate.check("abcdefgh").outcome, PasswordOutcome::EndProgram);
        EXPECT_EQ(tp.ui.messages()[0].text, "The PassWord you entered was not correct.");
    }
    ASSERT_TRUE(SetMasterPassword(rs.ProgramFolder, "qwertyui"));
    auto raw = ReadWholeFile(rs.ProgramFolder / MasterPasswordFileName);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->find("qwertyui"), std::string::npos);
    EXPECT_EQ(raw->rfind("MasterPassword=$argon2", 0), 0u);
    tp.ui.clear();
    PasswordGate gate(rs);
    rs.CardAccess = true;
    // The right master password asks nothing further while RTV.DAT is whole; it grants level 2 and
    // keeps card access.
    auto r = gate.check("qwertyui");
    EXPECT_EQ(r.outcome, PasswordOutcome::MasterGranted);
    EXPECT_EQ(rs.AccessLevel, 2);
    EXPECT_TRUE(rs.CardAccess);
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST_F(PasswordTest, MasterPasswordWrittenInClearIsNeverTaken) {
    storeBoth();
    ASSERT_TRUE(WriteFileAtomic(rs.ProgramFolder / MasterPasswordFileName, "MasterPassword=qwertyui\r\n"));
    // A value that is not a hash reads as no master password at all, so the clear text can't be
    // matched by typing it.
    EXPECT_EQ(ReadMasterPasswordHash(rs.ProgramFolder), "");
    // Both are refused: "short" has five characters instead of eight, and "ABCDEFGH" has the
    // length but is in capitals.
    EXPECT_FALSE(SetMasterPassword(rs.ProgramFolder, "short"));
    EXPECT_FALSE(SetMasterPassword(rs.ProgramFolder, "ABCDEFGH"));
}

TEST_F(PasswordTest, ChangeAsksForTheCurrentPasswordOfThatLevel) {
    storeBoth();
    {
        PasswordGate gate(rs);
        tp.ui.type("abcd", "Change Level 1 PassWord");
        // A leading "{" asks to change level 1 and a leading "|" level 2; the rest of the entry is
        // the new password. The change goes through only after the current password has been typed
        // at the prompt.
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
        // "abcd" is a valid password, but for level 1, and a change of level 2 wants the level 2
        // password.
        tp.ui.type("abcd", "Change Level 2 PassWord").answer(AnsOK, "PassWord - Second Attempt");
        EXPECT_EQ(gate.check("|ijkl").outcome, PasswordOutcome::TryAgain);
        // Cancelling the prompt counts as a failure too, so this second one ends the program.
        tp.ui.type(std::nullopt).answer(AnsOK, "Quillastep Data Entry Problem");
        EXPECT_EQ(gate.check("|ijkl").outcome, PasswordOutcome::EndProgram);
    }
    EXPECT_TRUE(VerifyPassword(ReadLevelPasswords(rs.DataRoot).level2Hash, "wxyz"));
}

TEST_F(PasswordTest, MissingLevel1PasswordIsSetOnlyWithTheLevel2Password) {
    LevelPasswords pw;
    ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 2, "wxyz"));
    PasswordGate gate(rs);
    EXPECT_FALSE(gate.needsFirstSetup());
    // Level 1 has no current password to ask for, so the level 2 password is required in its
    // place, although the title speaks of level 1.
    tp.ui.type("wxyz", "Change Level 1 PassWord");
    auto r = gate.check("{ab{cd");   // the last four characters become the password
    EXPECT_EQ(r.level, 1);
    EXPECT_TRUE(VerifyPassword(ReadLevelPasswords(rs.DataRoot).level1Hash, "b{cd"));
}

}  // namespace
}  // namespace quill
