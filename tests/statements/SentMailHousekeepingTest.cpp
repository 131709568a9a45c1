// Housekeeping of sent mail: each choice deletes exactly its own files; the log's size rule;
// the file picker's refusals and confirmations.
#include <gtest/gtest.h>

#include <filesystem>

#include "statements/BulkMail.h"
#include "statements/SentMailHousekeeping.h"
#include "support/Answers.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::AnswerWith;
using test::Asked;

// Drives the deletions of sent mail, the emptying of imap.log and the file picker with replies
// prepared in advance, then checks both the boxes shown and the files left on disk. The
// constructor fixes the year, location and access level in the shared rs, from which the rules
// work out folders and permissions. AnswerWith runs a dialogue with its replies in order and
// records the questions in an Asked, so a reply list has to match the path the rule takes. Files
// are laid down before each call, because the checks compare what was there with what remains.
struct Housekeeping : test::ProgramFixture {
    Housekeeping() : ProgramFixture(test::FolderLayout{"", "2026-27/STUDIO1"}) {
        rs.ActiveYear = "2026-27";
        rs.ActiveLocation = 1;
        rs.AccessLevel = 2;
    }
    // Turns a path inside the location folder into one from the fixture's root, as dir.write and
    // exists take it. Its prefix must agree with the FolderLayout given to the constructor.
    std::string loc(const std::string& rel) const { return "2026-27/STUDIO1/" + rel; }
};

TEST_F(Housekeeping, EachDeleteChoiceEmptiesOnlyTheTextFilesOfItsOwnFolder) {
    struct Case {
        const char* folder;
        const char* title;
        // Both deletions share this signature, so one table can hold them as plain pointers and
        // put them through the same steps.
        Dialogue<> (*run)(RunState&);
        const char* placeholder;
        const char* lastLine;
    };
    for (const Case& c : {Case{"Bulk E-Mail Sent", "Delete Bulk E-Mails?", DeleteBulkSentEMails, "AAqswBulkEMailVerification.txt",
                               "Do you want to delete all of those 2026-27, Location 1, Bulk E-Mails?"},
                          Case{"E-Mails Sent", "Delete Sent E-Mails?", DeleteIndividualSentEMails,
                               "AAqswEMailsSentVerification.txt",
                               "Do you want to delete all of those 2026-27, Location 1, individual E-Mails?"}}) {
        const std::string f = loc(c.folder) + "/";
        dir.write(f + "a.txt", "a");
        dir.write(f + "B.TXT", "b");
        dir.write(f + "keep.dat", "k");
        dir.write(f + "notes.txt.bak", "n");
        dir.write(f + "sub/deep.txt", "d");
        dir.write("outside.txt", "o");
        // The link's name ends in .txt, but it points out of the folder. Neither the link nor its
        // target may go.
        fs::create_symlink(dir.path() / "outside.txt", dir.path() / (f + "link.txt"));
        dir.write(loc("imap.log"), "log");
        dir.write(loc("other.txt"), "x");

        tp.ui.clear();
        Asked asked;
        AnswerWith(c.run(rs), {Reply::No}, &asked);
        EXPECT_TRUE(exists(f + "a.txt")) << c.folder;   // No deletes nothing
        const auto box = asked.prompts.at(0).box;
        EXPECT_EQ(c.title, box.title);
        EXPECT_EQ(MsgButtons::YesNo, box.buttons);
        // The second button of a Yes/No box is No, so Enter alone deletes nothing.
        EXPECT_EQ(2, box.defaultButton);
        EXPECT_EQ(c.lastLine, SplitLines(box.text).back());

        // Starts the record afresh, so that index 0 is this run's question and index 1 its closing
        // message.
        asked = {};
        AnswerWith(c.run(rs), {Reply::Yes, Reply::OK}, &asked);
        EXPECT_EQ("Quillastep Ok . . .", asked.prompts.at(1).box.title);
        EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
        EXPECT_FALSE(exists(f + "a.txt")) << c.folder;
        EXPECT_FALSE(exists(f + "B.TXT")) << c.folder;
        // is_symlink looks at the link itself, whereas exists would follow it to outside.txt.
        EXPECT_TRUE(fs::is_symlink(dir.path() / (f + "link.txt"))) << c.folder;
        for (const std::string kept : {f + "keep.dat", f + "notes.txt.bak", f + "sub/deep.txt", std::string("outside.txt"),
                                       loc("imap.log"), loc("other.txt")})
            EXPECT_TRUE(exists(kept)) << c.folder << " " << kept;
        // The placeholder has the same .txt ending as the deleted files, yet must be present once
        // the deletion is over.
        EXPECT_TRUE(exists(f + c.placeholder));
        fs::remove(dir.path() / (f + "link.txt"));
    }
}

TEST_F(Housekeeping, AMissingFolderIsMadeAndLevelOneIsRefused) {
    Asked asked;
    AnswerWith(DeleteBulkSentEMails(rs), {Reply::Yes, Reply::OK}, &asked);
    EXPECT_EQ("Delete Bulk E-Mails?", asked.prompts.at(0).box.title);
    EXPECT_TRUE(exists(loc("Bulk E-Mail Sent/AAqswBulkEMailVerification.txt")));

    rs.AccessLevel = 1;
    dir.write(loc("E-Mails Sent/Ann Smith-12.txt"), "copy");
    // At level 1 the refusal is the sole box. The delete question isn't reached, so one OK ends
    // the dialogue and the copy written above survives.
    for (auto run : {DeleteBulkSentEMails, DeleteIndividualSentEMails}) {
        Asked refused;
        AnswerWith(run(rs), {Reply::OK}, &refused);
        ASSERT_EQ(1u, refused.prompts.size());
        EXPECT_EQ("Function Not Available", refused.prompts[0].box.title);
        EXPECT_EQ("Sorry, Level 2 Access is required for this function.", refused.prompts[0].box.text);
    }
    EXPECT_TRUE(exists(loc("E-Mails Sent/Ann Smith-12.txt")));
}

TEST_F(Housekeeping, TheLogIsWeighedIn1020ByteKilobytesAndEmptiedOnYes) {
    EXPECT_EQ(0u, LogSizeKb(1019));
    EXPECT_EQ(1u, LogSizeKb(1020));
    rs.AccessLevel = 1;   // any level
    struct Case {
        std::size_t bytes;
        const char* sizeLine;
        const char* verdict;
        MsgButtons buttons;
    };
    // The cases sit on the edges. 1019 bytes round down to 0KB and count as empty, so just OK is
    // offered. 103019 bytes are still 100KB and 103020 are 101KB, so a single byte changes the
    // verdict.
    for (const Case& c : {Case{1019, "At the present time the size of that file is 0KB.", "The file is empty.", MsgButtons::OK},
                          Case{1020 * 100 + 1019, "At the present time the size of that file is 100KB.",
                               "That's Ok.  There's no reason to empty it, unless you want to.", MsgButtons::YesNo},
                          Case{1020 * 101, "At the present time the size of that file is 101KB.",
                               "That's probably big enough.  If you want to empty it, click Yes.", MsgButtons::YesNo}}) {
        dir.write(loc("imap.log"), std::string(c.bytes, 'x'));
        Asked asked;
        AnswerWith(EmptyImapLogFile(rs), {c.buttons == MsgButtons::OK ? Reply::OK : Reply::No}, &asked);
        const auto& box = asked.prompts.at(0).box;
        EXPECT_EQ("Empty imap.log File?", box.title);
        const auto lines = SplitLines(box.text);
        EXPECT_EQ(c.sizeLine, lines.at(2));
        EXPECT_EQ(c.verdict, lines.back());
        EXPECT_EQ(c.buttons, box.buttons);
        // Neither OK nor No touches the log, not even the 1019 bytes that are reported as empty.
        EXPECT_EQ(c.bytes, fs::file_size(dir.path() / loc("imap.log")));
    }
    // The log still holds the last case's 103020 bytes, so the box offers Yes.
    AnswerWith(EmptyImapLogFile(rs), {Reply::Yes, Reply::OK});
    EXPECT_EQ(0u, fs::file_size(dir.path() / loc("imap.log")));
    // A missing log is made, empty.
    fs::remove(dir.path() / loc("imap.log"));
    Asked asked;
    AnswerWith(EmptyImapLogFile(rs), {Reply::OK}, &asked);
    EXPECT_EQ("Empty imap.log File?", asked.prompts.at(0).box.title);
    EXPECT_TRUE(exists(loc("imap.log")));
    EXPECT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
}

TEST_F(Housekeeping, ThePickerRefusesDataFilesAndAsksInItsTwoModes) {
    // A .dat in the middle of a name is no ground for refusal: this file gets as far as the
    // question below, while STUDENTS.Dat is refused in spite of its mixed case.
    const fs::path deep = rs.LocationFolder / "Flyers" / "2026" / "spring.dat.txt";
    dir.write(loc("Flyers/2026/spring.dat.txt"), "x");
    dir.write(loc("Flyers/list.html"), "x");
    const auto folders = ScanFolders(PickerRoot(rs));
    // The three are the location folder, Flyers and Flyers/2026, parents before children. Depth
    // counts from 0 at the root, which gives 2026 a depth of 2.
    ASSERT_EQ(3u, folders.size());
    EXPECT_EQ(rs.LocationFolder / "Flyers" / "2026", folders[2].path);
    EXPECT_EQ(2, folders[2].depth);
    // Files of subfolders are left out, so spring.dat.txt isn't in this list.
    const auto files = ListPickerFiles(rs.LocationFolder / "Flyers");
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ("list.html", files[0].name);

    Asked asked;
    EXPECT_FALSE(AnswerWith(PickFile(rs, rs.LocationFolder / "STUDENTS.Dat", 0), {Reply::OK}, &asked));
    EXPECT_EQ("Quillastep Data Entry Problem", asked.prompts.at(0).box.title);
    EXPECT_NE(std::string::npos, asked.prompts.at(0).box.text.find("Sorry, you can't E-Mail Quillastep Data Files."));

    asked = {};
    EXPECT_FALSE(AnswerWith(PickFile(rs, deep, 2), {Reply::No}, &asked));
    EXPECT_EQ("[Selected File] The selected file to attach to your E-Mail is:\r\n" + deep.string() +
                  "\r\n\r\nAre you absolutely certain this is the correct file?\n",
              asked.transcript());
    EXPECT_EQ(1, asked.beeps);
    asked = {};
    // Mode 1 speaks of an HTML file but doesn't insist on the ending, as this .txt file is
    // accepted. Yes leaves the path in BulkMailing(rs).
    EXPECT_TRUE(AnswerWith(PickFile(rs, deep, 1), {Reply::Yes}, &asked));
    EXPECT_EQ("Selected File", asked.prompts.at(0).box.title);
    EXPECT_EQ("The selected HTML file is:", SplitLines(asked.prompts.at(0).box.text).at(0));
    EXPECT_EQ(deep.string(), BulkMailing(rs).PickedFile);
    EXPECT_TRUE(
        AnswerWith(PickFile(rs, rs.LocationFolder / "Flyers" / "list.html", 0), {}));   // other modes: no question
    EXPECT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
}

}  // namespace
}  // namespace quill
