#pragma once
// What the lists tests share: the small school "Tiny Toes Dance" at its "Main Studio" in
// 2026-27, a printer whose jobs take Courier New without asking,
// and the printed lists' bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "support/Fixtures.h"

namespace quill::test {

// `n` blanks, and a text padded (or cut) to `n` characters: the pieces of printed lines.
inline std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
inline std::string P(const std::string& s, int n) { return PadField(s, static_cast<std::size_t>(n)); }

struct ListsFixture : ProgramFixture {
    ListsFixture() {
        rs.SchoolName = "Tiny Toes Dance";
        rs.LocationNames[1] = "Main Studio";
        rs.ActiveYear = "2026-27";
    }

    // The print jobs `jobs` take Courier New (10 points) without asking; the printer is set up,
    // printing what each run asks for.
    void readyPrinter(const std::vector<int>& jobs) {
        std::vector<int> remembered;
        for (int job : jobs) remembered.push_back(-job);
        EXPECT_TRUE(AppendToFile(FontChoiceFile(rs), CourierFontChoices(remembered)));
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrinterCopies = 0;
    }

    // The printed lines (of document `doc`; -1: of all), the page header (location, title) and
    // the footer left out.
    std::vector<std::string> printedBody(int doc = -1) const {
        std::vector<std::string> lines = tp.printer.allLines(doc);
        lines.erase(lines.begin(), lines.begin() + 2);
        lines.pop_back();
        return lines;
    }
};

}  // namespace quill::test
