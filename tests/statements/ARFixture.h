#pragma once
// A small school for the AR lists: five income categories in use (4 not), students billed on
// their own (one temporarily deleted), a family of two members, a family with credits, two
// classes; a printer whose font choices for the AR print jobs are taken without a question.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"
#include "statements/ARLists.h"
#include "statements/ARWindow.h"

namespace quill::test {

inline Money Mo(const char* text) { return *Money::parse(text); }

// A text of n blanks.
inline std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct ARFixture : ProgramFixture {
    ARFixture() {
        rs.SchoolName = "Tiny Toes Dance";
        rs.LocationNames[1] = "Main Studio";
        rs.ActiveYear = "2026-27";
        rs.AccessLevel = 2;
        IncomeCategories cats = IncomeCategories::NewYear();
        cats.Labels[1] = CategoryLabel(1, "TUITION");
        cats.Labels[2] = CategoryLabel(2, "COSTUMES");
        cats.Labels[3] = CategoryLabel(3, "RECITAL");
        cats.Labels[5] = CategoryLabel(5, "LATE FEE");
        cats.Kinds[1] = "T";
        EXPECT_TRUE(cats.write(rs.LocationFolder));

        writeStudents({
            Student(11, "Adams, Amy", {{1, "125"}, {3, "40"}}, {1}),
            Student(12, "Baker, Ben", {{1, "50"}, {2, "-20"}}, {2}),
            Student(13, "Cole, Cal", {{1, "30"}}, {}, "t%  "),
            Student(14, "Dean, Dot", {{1, "0"}, {2, "-15"}, {5, "40"}}, {}),
            Student(15, "Evans, Eve", {{1, "99"}}, {1}, "%", 7),
            Student(16, "Evans, Fay", {}, {1, 2}, "%", 7),
        });
        FamilyRecord f7 = MakeFamily(7, {15, 16});
        f7.Name = "Evans, Tom & Ann";
        f7.MailingName = "Mr. and Mrs. Tom Evans";
        f7.Street = "9 Elm St";
        f7.City = "Riverton";
        f7.State = "OH";
        f7.PostalCode = "44150";
        f7.Phone1 = "555-700-0007";
        Owe(f7, 1, "200");
        FamilyRecord f8 = MakeFamily(8, {});
        f8.Name = "Fox, Gil & Hal";
        f8.MailingName = "The Fox Family";
        f8.Street = "1 Oak Rd";
        f8.City = "Maple Grove";
        f8.State = "OH";
        f8.PostalCode = "44101";
        f8.FamilyFlags = "0100000";   // temporarily deleted
        Owe(f8, 1, "-10");
        Owe(f8, 3, "25");
        Owe(f8, 4, "-5");
        writeFamilies({f8, f7});   // file order differs from name order
        ClassRecord c1 = MakeClass(1, 60);
        c1.ClassTime = " 4:00P- 5:00";
        c1.Teacher = "Miss Lee";
        c1.SortKey = "1*160";
        c1.Enrolled = 3;
        ClassRecord c2 = MakeClass(2, 45);
        c2.ClassDay = "Tue ";
        c2.Description = "Ballet 1";
        c2.ClassTime = " 5:00P- 5:45";
        c2.Teacher = "Mr. Ray";
        c2.SortKey = "2*170";
        c2.Enrolled = 2;
        writeClasses({c1, c2});
        openFiles();
        LoadCategoryBoxes(rs);

        rs.PrinterCopies = 0;   // no copies question
        EXPECT_TRUE(AppendToFile(FontChoiceFile(rs), CourierFontChoices({-7, -8})));
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrinterCopies = 0;
    }

    static void Owe(StudentRecord& s, int k, const char* amount) {
        const Money m = Mo(amount);
        s.CategoryBalances[static_cast<std::size_t>(k)] = m;
        s.CategoryStatus[static_cast<std::size_t>(k)] = m > Money{} ? '+' : m < Money{} ? '-' : 'Z';
    }
    static void Owe(FamilyRecord& f, int k, const char* amount) {
        const Money m = Mo(amount);
        f.CategoryBalances[static_cast<std::size_t>(k)] = m;
        f.CategoryStatus[static_cast<std::size_t>(k)] = m > Money{} ? '+' : m < Money{} ? '-' : 'Z';
    }
    static StudentRecord Student(int number, const char* name, std::vector<std::pair<int, const char*>> amounts,
                                 std::vector<int> classes, const char* codes = "%", int family = 0) {
        StudentRecord s = MakeRivertonStudent(number, name, codes, family, std::move(classes));
        s.Phone2 = "555-200-00" + std::to_string(number);
        for (auto [k, a] : amounts) Owe(s, k, a);
        return s;
    }

    void tick(std::initializer_list<int> ks) {
        for (int k : ks) ARJobs(rs).Ticked[static_cast<std::size_t>(k)] = true;
    }
    // The lines of the last printed document, the header's two lines and the footer left out
    // where a test asks for the body only.
    std::vector<std::string> printed() { return tp.printer.allLines(); }
};

}  // namespace quill::test
