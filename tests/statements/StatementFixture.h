#pragma once
// A small school for the statement tests: students billed by themselves, two families, the
// categories TUITION (tuition), COSTUMES and RECITAL, and the statement options set.
#include "support/Fixtures.h"
#include "common/Money.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"
#include "statements/PrintedStatement.h"
#include "statements/StatementState.h"
#include <optional>
#include <type_traits>

#include "support/Answers.h"

namespace quill::test {

inline Money Dollars(double d) { return Money::fromDouble(d); }

// The titles of the boxes and input boxes a rule asked, in order.
inline std::vector<std::string> Titles(const Asked& asked) {
    std::vector<std::string> out;
    for (const auto& p : asked.prompts) out.push_back(p.isBox() ? p.box.title : p.inputTitle);
    return out;
}
// Answers given as data, in order, each with the title its question must carry ("" = any), as
// a window test scripts its Ui. run() runs a rule with the answers given so far (each used
// once) and checks the titles; every question asked is kept in `asked`, run after run.
class Script {
public:
    Script& answer(Reply r, std::string title = {}) {
        given_.emplace_back(r);
        titles_.push_back(std::move(title));
        return *this;
    }
    Script& type(std::optional<std::string> text, std::string title = {}) {
        given_.push_back(text ? Given(*text) : Given::Cancelled());
        titles_.push_back(std::move(title));
        return *this;
    }
    template <class T>
    T run(Dialogue<T> d) {
        Asked now;
        auto given = std::move(given_);
        auto titles = std::move(titles_);
        given_.clear();
        titles_.clear();
        struct Keep {   // the questions are kept however the rule ends
            Asked& all;
            Asked& now;
            ~Keep() {
                all.prompts.insert(all.prompts.end(), now.prompts.begin(), now.prompts.end());
                all.beeps += now.beeps;
            }
        } keep{asked, now};
        if constexpr (std::is_void_v<T>) {
            AnswerWith(std::move(d), std::move(given), &now);
            checkTitles(now, titles);
        } else {
            T result = AnswerWith(std::move(d), std::move(given), &now);
            checkTitles(now, titles);
            return result;
        }
    }
    // The box texts asked (input boxes left out), in order.
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& p : asked.prompts)
            if (p.isBox()) out.push_back(p.box.text);
        return out;
    }
    std::vector<MessageBoxRequest> boxes() const {
        std::vector<MessageBoxRequest> out;
        for (const auto& p : asked.prompts)
            if (p.isBox()) out.push_back(p.box);
        return out;
    }
    void clear() { asked = {}; }
    Asked asked;

private:
    static void checkTitles(const Asked& now, const std::vector<std::string>& titles) {
        for (std::size_t i = 0; i < now.prompts.size() && i < titles.size(); ++i) {
            const Prompt& p = now.prompts[i];
            const std::string& title = p.isBox() ? p.box.title : p.inputTitle;
            if (!titles[i].empty()) EXPECT_EQ(titles[i], title) << "question " << i + 1 << ": " << now.transcript();
        }
    }
    std::vector<Given> given_;
    std::vector<std::string> titles_;
};

// The text of each box and input box a rule asked, in order.
inline std::vector<std::string> Texts(const Asked& asked) {
    std::vector<std::string> out;
    for (const auto& p : asked.prompts) out.push_back(p.isBox() ? p.box.text : p.inputPrompt);
    return out;
}

inline void Owe(std::array<Money, 21>& bal, std::array<char, 21>& status, int cat, double amount, char letter = 0) {
    bal[static_cast<std::size_t>(cat)] = Dollars(amount);
    status[static_cast<std::size_t>(cat)] = letter ? letter : amount > 0 ? '+' : amount < 0 ? '-' : 'Z';
}

class StatementFixture : public ProgramFixture {
protected:
    StatementFixture() {
        rs.LocationNames[1] = "Main Street Studio";
        rs.ActiveLocation = 1;
        rs.PrintFont = "Courier New";
        rs.PrintFontSize = 12;
        rs.setting(Setting::CopiesOrientationOff) = "1";
        rs.setting(Setting::SkipEMailAddresses) = "20";
        Statements(rs).StatementDate = "Oct 01 2026";
        tp.clock.setYmdHms(2026, 10, 1);

        IncomeCategories c = IncomeCategories::NewYear();
        c.Labels[1] = CategoryLabel(1, "TUITION");
        c.Kinds[1] = "T";
        c.Labels[2] = CategoryLabel(2, "COSTUMES");
        c.Labels[3] = CategoryLabel(3, "RECITAL");
        job.takeCategories(c);
        job.Ticked[1] = job.Ticked[2] = job.Ticked[3] = true;
    }

    // The school: record numbers follow the list order.
    //  1 Adams, Amy      alone, classes 3 12, owes 45.00 tuition
    //  2 Baker, Ben      family 1, class 4
    //  3 Baker, Bea      family 1, classes 5 6
    //  4 Cole, Cat       alone, temporarily deleted, owes 30.00 costumes
    //  5 Dunn, Dan       alone, in credit 25.00 (costumes)
    //  6 Evans, Eve      alone, nothing owed
    //  7 Fox, Flo        family 2, class 4; code "A"
    //  8 Gray, Gus       alone, code "A", class 4, owes 12.50 recital
    // Family 1 "Baker, Tom & Ann": 80.00 tuition owed, 20.00 costume credit, 7.00 recital paid ("P").
    // Family 2 "Fox, Al": 15.00 recital owed.
    void writeSchool() {
        auto s1 = MakeStudent(1, {"Adams, Amy", "A", {3, 12}, "Maple Grove", "44101"});
        s1.Guardian = "Mary Adams";
        s1.Street = "12 Oak Lane";
        s1.State = "OH";
        Owe(s1.CategoryBalances, s1.CategoryStatus, 1, 45);
        auto s2 = MakeStudent(2, {"Baker, Ben", "%", {4}});
        s2.FamilyNo = 1;
        auto s3 = MakeStudent(3, {"Baker, Bea", "%", {5, 6}});
        s3.FamilyNo = 1;
        auto s4 = MakeStudent(4, {"Cole, Cat", "t", {}});
        Owe(s4.CategoryBalances, s4.CategoryStatus, 2, 30);
        auto s5 = MakeStudent(5, {"Dunn, Dan", "%", {}});
        Owe(s5.CategoryBalances, s5.CategoryStatus, 2, -25);
        auto s6 = MakeStudent(6, {"Evans, Eve", "%", {4}});
        auto s7 = MakeStudent(7, {"Fox, Flo", "A", {4}});
        s7.FamilyNo = 2;
        auto s8 = MakeStudent(8, {"Gray, Gus", "A", {4}});
        Owe(s8.CategoryBalances, s8.CategoryStatus, 3, 12.5);
        writeStudents({s1, s2, s3, s4, s5, s6, s7, s8});

        auto f1 = MakeFamily(1, {2, 3});
        f1.Name = "Baker, Tom & Ann";
        f1.MailingName = "Mr. and Mrs. Tom Baker";
        f1.Street = "9 Elm Street";
        f1.City = "Riverton";
        f1.State = "OH";
        f1.PostalCode = "44150";
        Owe(f1.CategoryBalances, f1.CategoryStatus, 1, 80);
        Owe(f1.CategoryBalances, f1.CategoryStatus, 2, -20);
        Owe(f1.CategoryBalances, f1.CategoryStatus, 3, 7, 'P');
        auto f2 = MakeFamily(2, {7});
        f2.Name = "Fox, Al";
        Owe(f2.CategoryBalances, f2.CategoryStatus, 3, 15);
        writeFamilies({f1, f2});
        openFiles();
    }

    StatementJob job;
};

}  // namespace quill::test
