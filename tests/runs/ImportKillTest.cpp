// An import killed at every change point: after the next start the year imported into holds all
// of the import's students, each with its registration record, or none of them; the numbers it
// took stay taken; and when it was cut off the start-up says which numbers it took and how many
// students it wrote.
#include <gtest/gtest.h>

#include "RunsFixture.h"
#include "importing/StudentImport.h"
#include "records/Registration.h"
#include "books/StudentRecord.h"

namespace quill::test {
namespace {

// Each round lays out the same empty year and a three-line CSV, lets a child process run the
// import until it is killed, then starts the program again and reads the files from disk. The
// checks tie three files together: the student file, the registration file and the number file
// must tell one consistent story. Whether a journal was left behind decides if the restart should
// also show a message, and what that message must say is worked out from the same files.
class ImportKillTest : public RunsFixture {
protected:
    ImportKillTest() {
        std::string config = file("QSWSTUD.INI");
        // The 8 is the length of "Year3=NA"; if that text were absent, find would give npos and
        // replace would throw.
        config.replace(config.find("Year3=NA"), 8, "Year3=2027-28");
        writeConfig(config);
    }
    void layOut() {
        std::error_code ec;
        // The rounds share one folder, so the students of an earlier round must go first or they
        // would be counted as this round's.
        std::filesystem::remove_all(dir.path() / "2027-28", ec);
        std::filesystem::create_directories(dir.path() / "2027-28" / "STUDIO1");
        dir.write("Import Data/STUDENTS.CSV",
                  "Lane,Ann,1 Oak Ave,Dayton,OH,45402,Helen Lane,555-0101\r\n"
                  "Hart,Bo,9 Hill Rd,Dayton,OH,45403,Cy Hart,555-0102\r\n"
                  "Moss,Kim,3 Elm St,Xenia,OH,45385,Lee Moss,555-0103\r\n");
        // The first line is the last student number taken: from 100 the three students get 101,
        // 102 and 103, and the line becomes 103.
        dir.write("LastNums.DAT", "100\r\n20\r\n");
        // Emptied so that the number of registration records can be compared directly with the
        // number of students.
        dir.write("StRD.dat", "");
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 11, 0, 0));
    }
};

TEST_F(ImportKillTest, AnImportKilledAnywhereIsAllThereOrNotThereAndTheNumbersStayTaken) {
    // Rounds that left a journal, and those among them where all three students were there after
    // the restart.
    std::size_t told = 0, finished = 0;
    const long points = killAtEveryPoint(
        41,
        [&] {
            layOut();
            tp.ui.clear();
            tp.ui.type("2027-28", "Transfer To What Year?")
                .type("1", "Transfer To What Location (Studio)?")
                .answer(AnsYes, "Import Data")
                .answer(AnsOK, "Transfer Complete");
        },
        [&](RunState& kid) { ImportStudents(kid, ImportKind::IntoEmpty, [] { return std::string("STUDENTS.CSV"); }); },
        [&](long point) {
            // Looked up before the restart because the restart removes the journal, as checked
            // further down; afterwards nothing would show that the import was cut off.
            const bool journal = std::filesystem::exists(dir.path() / ImportJournalName);
            if (journal) tp.ui.answer(AnsOK, "Import Data");
            RunState next(tp.platform());
            ASSERT_TRUE(nextStart(next));
            EXPECT_TRUE(tp.ui.allUsed());
            const std::string students = file("2027-28/STUDIO1/STUDENTS.DAT");
            const std::string registrations = file("StRD.dat");
            // A remainder would mean that part of a record was left behind, and the counts below
            // would then be meaningless.
            ASSERT_EQ(students.size() % StudentRecord::Length, 0u);
            ASSERT_EQ(registrations.size() % RegistrationRecord::Length, 0u);
            const std::size_t n = students.size() / StudentRecord::Length;
            EXPECT_TRUE(n == 0 || n == 3) << n;
            EXPECT_EQ(registrations.size() / RegistrationRecord::Length, n) << "students without registrations";
            for (std::size_t k = 0; k < n; ++k) {
                EXPECT_EQ(StudentRecord::decode(students.substr(k * StudentRecord::Length, StudentRecord::Length)).Number,
                          101 + static_cast<int>(k));
                EXPECT_EQ(RegistrationRecord::decode(registrations.substr(k * RegistrationRecord::Length,
                                                                          RegistrationRecord::Length))
                              .Number,
                          101 + static_cast<int>(k));
            }
            const std::string numbers = file("LastNums.DAT");
            // Numbers are taken ahead of the students, so with no students both 100 and 103 are
            // valid; once the students are there only 103 is, or their numbers could be given out
            // again.
            EXPECT_TRUE(numbers.rfind("100\r\n", 0) == 0 || numbers.rfind("103\r\n", 0) == 0) << numbers;
            if (n == 3) EXPECT_EQ(numbers.rfind("103\r\n", 0), 0u);
            for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
                const std::string name = e.path().filename().string();
                // The size test comes first because size() - 5 would wrap around for a shorter
                // name.
                EXPECT_FALSE(name.size() > 5 && name.substr(name.size() - 5) == ".imp~") << e.path();
            }
            EXPECT_FALSE(std::filesystem::exists(dir.path() / ImportJournalName));
            // Point 0 is the round without a kill, so here "none" is not an acceptable result.
            if (point == 0) EXPECT_EQ(n, 3u);
            if (!journal) return;
            ++told;
            const std::string said = tp.ui.messages().back().text;
            EXPECT_EQ(said.rfind("Quillastep found that the import of STUDENTS.CSV into 2027-28, Location 1 was cut off "
                                 "when the program stopped",
                                 0),
                      0u)
                << said;
            if (n == 3) {
                ++finished;
                EXPECT_NE(said.find("it took the student numbers 101 to 103 and wrote 3 students"), std::string::npos)
                    << said;
            } else {
                EXPECT_NE(said.find("it wrote 0 students."), std::string::npos) << said;
                // With no students written, the message has to mention used numbers only if the
                // number file had already moved on to 103.
                if (numbers.rfind("103\r\n", 0) == 0)
                    EXPECT_NE(said.find("It had taken the student numbers 101 to 103, which are not used again."),
                              std::string::npos)
                        << said;
            }
        });
    // These floors keep the test from passing emptily, for instance if hardly any file change were
    // noticed or no kill ever left a journal.
    EXPECT_GT(points, 8);
    EXPECT_GT(told, 4u);
    EXPECT_GT(finished, 0u);
}

}  // namespace
}  // namespace quill::test
