#pragma once
// A location folder with a few students and families, MONTHS.DAT with some categories in use,
// and the run state showing one account, for the posting tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "books/ChargeRecord.h"
#include "posting/IncomeCategories.h"
#include "posting/PostingAccount.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "support/Answers.h"
#include "support/TestPlatform.h"

namespace quill::test {

inline StudentRecord PostingStudent(int number, const std::string& name, Money tuition) {
    StudentRecord s;
    s.Number = static_cast<std::int16_t>(number);
    s.Name = name;
    s.StudentCodes = "%";
    s.Tuition = tuition;
    s.CategoryStatus.fill('V');
    s.CategoryStatus[0] = ' ';
    return s;
}

inline FamilyRecord PostingFamily(int number, const std::string& name, Money tuition) {
    FamilyRecord f;
    f.Number = static_cast<std::int16_t>(number);
    f.Name = name;
    f.FamilyTuition = tuition;
    f.CategoryStatus.fill('V');
    f.CategoryStatus[0] = ' ';
    return f;
}

// Categories: 1 "Tuition" T, 2 "Costume" V, 3 "Recital" fixed 45, 4 "Books" 8.25 % V,
// 5 "LATE FEE" fixed 10; 6 to 20 not in use.
inline IncomeCategories SampleCategories() {
    IncomeCategories c = IncomeCategories::NewYear();
    c.Labels[1] = CategoryLabel(1, "Tuition");
    c.Kinds[1] = "T";
    c.Labels[2] = CategoryLabel(2, "Costume");
    c.Labels[3] = CategoryLabel(3, "Recital");
    c.Kinds[3] = "45";
    c.Labels[4] = CategoryLabel(4, "Books");
    c.Rates[4] = 0.0825;
    c.Labels[5] = CategoryLabel(5, "LATE FEE");
    c.Kinds[5] = "10";
    return c;
}

struct PostingFixture : ::testing::Test {
    TestPlatform tp;
    TempDir dir;
    RunState st{tp};
    // Titles of the help windows opened: by a window, and the help topics a rule run here
    // handed back.
    std::vector<std::string> helpShown;

    PostingFixture() {
        st.DataRoot = dir.path() / "Data";
        st.LocationFolder = st.DataRoot / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(st.LocationFolder);
        st.IncomeDate = "9/14/2026";
        st.SharedWindows.showHelp = [this](RunState& s, int, int) { helpShown.push_back(s.HelpTitle); };

        auto ann = PostingStudent(26, "Lane, Ann", Money::fromWhole(85));
        ann.ClassSlots[0] = 3;
        ann.ClassSlots[1] = 4;
        ann.ClassSlots[2] = 9;
        ann.ClassSlots[3] = 12;
        std::vector<std::string> students{PostingStudent(7, "Delane, Tim", Money::fromWhole(60)).encode(), ann.encode()};
        std::vector<std::string> families{PostingFamily(108, "Hart, Bo & Cy", Money::fromWhole(150)).encode()};
        EXPECT_TRUE(RecordFile::rebuild(st.LocationFolder / "STUDENTS.DAT", StudentRecord::Length, students));
        EXPECT_TRUE(RecordFile::rebuild(st.LocationFolder / "FAMILY.DAT", FamilyRecord::Length, families));
        EXPECT_TRUE(SampleCategories().write(st.LocationFolder));
        EXPECT_TRUE(OpenStudentFile(st));
        EXPECT_TRUE(OpenFamilyFile(st));
        showStudent(2);
    }

    // What DisplayStudent / DisplayFamily leave for the posting windows.
    void showStudent(long recNo) {
        auto rec = ReadStudent(st, recNo).value();
        auto& r = Records(st);
        r.CurrentStudent = rec;
        r.StudentNumber = rec.Number;
        r.StudentRecNo = recNo;
        r.StudentBalances = rec.CategoryBalances;
        r.StudentStatus = rec.CategoryStatus;
        r.StudentClasses = rec.ClassSlots;
        st.CallerKind = "S";
    }
    void showFamily(long recNo) {
        auto rec = ReadFamily(st, recNo).value();
        auto& r = Records(st);
        r.CurrentFamily = rec;
        r.FamilyNumber = rec.Number;
        r.FamilyRecNo = recNo;
        r.FamilyBalances = rec.CategoryBalances;
        r.FamilyStatus = rec.CategoryStatus;
        st.CallerKind = "F";
    }
    // Sets a category of a stored account (and the shown arrays when it is shown).
    void setStudentBalance(long recNo, int category, Money b, char letter) {
        auto rec = ReadStudent(st, recNo).value();
        rec.CategoryBalances[static_cast<std::size_t>(category)] = b;
        rec.CategoryStatus[static_cast<std::size_t>(category)] = letter;
        ASSERT_TRUE(WriteStudent(st, recNo, rec));
        if (Records(st).StudentRecNo == recNo) showStudent(recNo);
    }

    std::string file(const std::string& name) const {
        return ReadWholeFile(st.LocationFolder / name).value_or("");
    }
    StudentRecord storedStudent(long recNo) { return StudentRecord::decode(file("STUDENTS.DAT").substr(static_cast<std::size_t>(recNo - 1) * 600, 600)); }
    FamilyRecord storedFamily(long recNo) { return FamilyRecord::decode(file("FAMILY.DAT").substr(static_cast<std::size_t>(recNo - 1) * 460, 460)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(st.LocationFolder / name); }

    // Runs a rule with the user's answers given as data; what it asked is kept in `asked`.
    template <class T>
    T answer(Dialogue<T> d, std::vector<Given> answers = {}) {
        return answerInto(std::move(d), std::move(answers), &asked);
    }
    // The same, what it asked kept in `into` (when given).
    template <class T>
    T answerInto(Dialogue<T> d, std::vector<Given> answers, Asked* into) {
        Asked local;
        struct HelpsKept {
            PostingFixture& f;
            Asked& log;
            std::size_t before;
            ~HelpsKept() {
                for (std::size_t i = before; i < log.helps.size(); ++i) f.helpShown.push_back(log.helps[i].helpTitle);
            }
        } kept{*this, into ? *into : local, (into ? *into : local).helps.size()};
        return AnswerWith(std::move(d), std::move(answers), &kept.log);
    }
    // The titles of what was asked since the last call, which forgets them.
    using Titles = std::vector<std::string>;
    Titles titles() {
        Titles out;
        for (const Prompt& p : asked.prompts) out.push_back(p.isBox() ? p.box.title : p.inputTitle);
        asked = {};
        return out;
    }
    Asked asked;
};

}  // namespace quill::test
