// E-mail address records: the address window's save, removal with its backup, and the typing
// and leaving rules of the boxes.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "core/RunState.h"
#include "statements/EMailAddresses.h"
#include "support/Answers.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::AnswerWith;
using test::Asked;
using test::TempDir;
using test::TestPlatform;

// Checks the e-mail address editor against real record files in a temporary folder. Records are
// built by encoding them here, so whole files can be compared byte for byte after a save, a
// removal or a refusal. Each editor call runs with a list of scripted replies, and the questions
// it asked are collected as a transcript. The fixture's run state carries the data folder, the
// active year and a registered opener window whose label changes are recorded. The last test needs
// no fixture, because the lookups work on a list in memory.
std::string Rec(int number, const std::string& a1, const std::string& a2) {
    EMailAddressRecord r;
    r.AccountNumber = static_cast<std::int16_t>(number);
    r.Address1 = a1;
    r.Address2 = a2;
    return r.encode();
}

// The members are built in order: the run state needs the platform, and the hook registered in the
// constructor writes to the panel list through this object.
struct Addresses : ::testing::Test {
    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
    std::vector<std::pair<std::string, std::string>> panels;   // window, text
    Addresses() {
        rs.DataRoot = dir.path();
        rs.ActiveYear = "2026-27";
        OpenWindowHooks h;
        // Captions for other controls are dropped, so the list holds only changes to the address
        // marker.
        h.setLabel = [this](const std::string& control, const std::string& caption, bool) {
            if (control == "E-MailAddress") panels.emplace_back("frmSRD", caption);
        };
        rs.Windows.add("frmSRD", h);
    }
    EMailAddressEditor student(int number = 12) { return EMailAddressEditor(rs, false, number, "Smith, Ann"); }
};

TEST_F(Addresses, FirstSaveAppendsTheSecondWritesOverIt) {
    // Two other accounts are already on file, so the new record must become the third and both of
    // them must survive.
    dir.write("StRD2.dat", Rec(5, "bob@example.com", "") + Rec(7, "cy@example.com", ""));
    auto ed = student();
    std::string a1, a2;
    ed.load(a1, a2);
    EXPECT_EQ("", a1);
    // Record numbers count from 1, and 0 means that the account has no record yet.
    EXPECT_EQ(0, ed.recordNo());
    Asked asked;
    EXPECT_TRUE(AnswerWith(ed.save(" ann@example.com ", ""), {Reply::OK}, &asked));
    EXPECT_EQ(3, ed.recordNo());
    // The same editor is used again. It remembers record 3 from the first save, so this save
    // replaces that record and the file stays at three.
    EXPECT_TRUE(AnswerWith(ed.save("ann@example.com", "dad@example.com"), {Reply::OK}, &asked));
    EXPECT_EQ(
        "[Quillastep Ok . . .] Operation has been completed.\n[Quillastep Ok . . .] Operation has been completed.\n",
        asked.transcript());
    EXPECT_EQ(Rec(5, "bob@example.com", "") + Rec(7, "cy@example.com", "") + Rec(12, "ann@example.com", "dad@example.com"),
              dir.read("StRD2.dat"));
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"frmSRD", "E"}, {"frmSRD", "E"}}), panels);

    // A new editor has to find the record in the file, which proves that the values did not just
    // stay in the first editor. Its label turns "Smith, Ann" into "Ann Smith".
    auto again = student();
    again.load(a1, a2);
    EXPECT_EQ("ann@example.com", a1);
    EXPECT_EQ("dad@example.com", a2);
    EXPECT_EQ("12 Ann Smith", again.nameLabel());
}

TEST_F(Addresses, TwoEmptyBoxesRemoveTheRecordKeepingTheOthersInOrderAndABackup) {
    // The record to be removed stands between the two others, so a change in their order would
    // show.
    const std::string before = Rec(5, "bob@example.com", "") + Rec(12, "ann@example.com", "") + Rec(7, "cy@example.com", "");
    dir.write("StRD2.dat", before);
    auto ed = student();
    std::string a1, a2;
    ed.load(a1, a2);
    Asked asked;
    // The first reply accepts the notice about deletion, the second the closing confirmation.
    EXPECT_TRUE(AnswerWith(ed.save("", ""), {Reply::OK, Reply::OK}, &asked));
    EXPECT_EQ(
        "[E-Mail Addresses for Ann Smith] You have no E-Mail Address entries.  Quillastep will delete Ann Smith "
        "from the E-Mail Address List.\n[Quillastep Ok . . .] Operation has been completed.\n",
        asked.transcript());
    EXPECT_EQ(Rec(5, "bob@example.com", "") + Rec(7, "cy@example.com", ""), dir.read("StRD2.dat"));
    // The backup holds the file as it was before the removal, including the removed record.
    EXPECT_EQ(before, dir.read("CopyOfStRd2.DAT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "StRd2.tmp"));
    // The marker in the opener goes back to empty once the account has no address.
    EXPECT_EQ("", panels.back().second);
    // Saving again in the same opening appends: the account has no record any more.
    EXPECT_TRUE(AnswerWith(ed.save("ann@example.com", ""), {Reply::OK}));
    EXPECT_EQ(Rec(5, "bob@example.com", "") + Rec(7, "cy@example.com", "") + Rec(12, "ann@example.com", ""),
              dir.read("StRD2.dat"));
}

TEST_F(Addresses, FamilyRemovalWordsAndFiles) {
    dir.write("FmRD2.dat", Rec(3, "x@example.com", ""));
    // The mailing name ends in blanks, which must not reach the label or the message text.
    EMailAddressEditor ed(rs, true, 40, "Jones, Bill & Sue", "Mr & Mrs Jones   ");
    std::string a1, a2;
    ed.load(a1, a2);
    EXPECT_EQ("40 Mr & Mrs Jones", ed.nameLabel());
    Asked asked;
    EXPECT_TRUE(AnswerWith(ed.save("", ""), {Reply::OK, Reply::OK}, &asked));
    EXPECT_EQ(
        "[E-Mail Addresses F40 Jones, Bill & Sue] You have no E-Mail Address entries.  Quillastep will not include "
        "Mr & Mrs Jones in the E-Mail Address List.\n[Quillastep Ok . . .] Operation has been completed.\n",
        asked.transcript());
    // No record of its own: the file is still rewritten with every record, and backed up.
    EXPECT_EQ(Rec(3, "x@example.com", ""), dir.read("FmRD2.dat"));
    EXPECT_EQ(Rec(3, "x@example.com", ""), dir.read("CopyOfFmRd2.DAT"));
}

TEST_F(Addresses, RefusalsLeaveTheFileAlone) {
    dir.write("StRD2.dat", Rec(5, "bob@example.com", ""));
    auto ed = student();
    Asked asked;
    // An address in the second box alone is refused, and the false result tells the caller that
    // nothing was saved.
    EXPECT_FALSE(AnswerWith(ed.save("", "dad@example.com"), {Reply::OK}, &asked));
    EXPECT_EQ(
        "[Problem] You must have an entry in Address 1 if you are going to have an entry in Address 2.\r\n\r\n"
        "The Address 1 is the Main E-Mail Address for each student/family.  The Address 2 is the Secondary Address - "
        "the Carbon Copy.\n",
        asked.transcript());
    EXPECT_EQ(MsgIcon::Error, asked.prompts.at(0).box.icon);
    rs.ActiveYear = "0000-00";
    // The collected prompts are reset, so the count of two below covers one refused save and one
    // refused send.
    asked = {};
    EXPECT_FALSE(AnswerWith(ed.save("ann@example.com", ""), {Reply::OK}, &asked));
    AnswerWith(ed.send("ann@example.com", ""), {Reply::OK}, &asked);
    ASSERT_EQ(2u, asked.prompts.size());
    for (const auto& p : asked.prompts)
        EXPECT_EQ("[Practice Year Information] Students in the Practice Year (0000-00) do not have E-Mail Addresses.",
                  "[" + p.box.title + "] " + p.box.text);
    rs.ActiveYear = "2026-27";
    asked = {};
    // A first box of blanks counts as empty, and the filled second box does not make up for it.
    AnswerWith(ed.send("  ", "dad@example.com"), {Reply::OK}, &asked);
    EXPECT_EQ("[E-Mail Problem] There is no E-Mail Address associated with this record.\n", asked.transcript());
    EXPECT_EQ(Rec(5, "bob@example.com", ""), dir.read("StRD2.dat"));
    EXPECT_TRUE(tp.mail.sent.empty());
}

TEST_F(Addresses, TypingAndLeavingRules) {
    for (char c : std::string("AZaz09.-@_")) EXPECT_TRUE(EMailAddressEditor::AllowedCharacter(c)) << c;
    // The last character lies outside ASCII and is negative where char is signed, so the check
    // must cope with values below zero.
    for (char c : std::string("+ ,;<>\"'\r\n\xE9")) EXPECT_FALSE(EMailAddressEditor::AllowedCharacter(c)) << c;
    // The reply list is empty because trimming the outer blanks asks nothing.
    EXPECT_EQ("ann@example.com", AnswerWith(EMailAddressEditor::LeaveBox("  ann@example.com "), {}));
    Asked asked;
    // A blank inside the address can't be trimmed away, so the user is told and the box comes back
    // empty.
    EXPECT_EQ("", AnswerWith(EMailAddressEditor::LeaveBox("ann @example.com"), {Reply::OK}, &asked));
    EXPECT_EQ("[E-Mail Address Problem] That does not appear to be a valid E-Mail Address.\n", asked.transcript());
}

TEST(EMailAddressLookup, SendersTakeTheFirstAddressHoldingAnAtSign) {
    const std::vector<EMailAddressRecord> list = {EMailAddressRecord::decode(Rec(4, "no-at-sign", "")),
                                                  EMailAddressRecord::decode(Rec(4, " ann@example.com", "")),
                                                  EMailAddressRecord::decode(Rec(9, "z@example.com", ""))};
    // The search by number gives the position from 1 and ignores what the address looks like, so
    // it stops at the first record for account 4. The main address lookup below passes over that
    // record, which has no at sign, and returns the second one trimmed.
    EXPECT_EQ(1, FindEMailAddress(list, 4));
    EXPECT_EQ(0, FindEMailAddress(list, 5));
    EXPECT_EQ("ann@example.com", MainEMailAddress(list, 4));
    EXPECT_EQ("", MainEMailAddress(list, 5));
}

}  // namespace
}  // namespace quill
