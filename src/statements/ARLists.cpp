/*
 * Builds the accounts receivable lists, for all accounts or by class, and sends them to the
 * window, the printer or a text file. A collecting step first reads the loaded records and the
 * ticked categories in ARState into a plain result; separate steps then turn that result into
 * lines. The master list keeps record positions and reads the amounts again through ForEachAmount,
 * while a class list carries its amounts with each member. The dialogue functions at the end of
 * each half ask their questions, collect, report the data problems noted while collecting, and
 * then write.
 */
#include "statements/ARLists.h"

#include <cstring>
#include <unordered_map>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

constexpr const char* CourierSuggestion = "Courier New  or  Courier";


// The amount of category k of an account by the AR rule: a negative balance counts as 0 when
// credits are left out.
Money AmountOf(const std::array<Money, 21>& balances, int k, bool excludeCredits) {
    const Money m = balances[static_cast<std::size_t>(k)];
    return excludeCredits && m < Money{} ? Money{} : m;
}

// fn(category, amount) for each amount of an account in the list's categories, in order.
template <class Rec, class Fn>
void ForEachAmount(const MasterAR& m, const Rec& rec, Fn&& fn) {
    // Counting, adding up and printing all go through this loop, so they agree on which amounts
    // exist. With credits left out, balances of 125.00, -40.00 and 0 yield one call, for 125.00.
    for (int k : m.Categories) {
        const Money amount = AmountOf(rec.CategoryBalances, k, m.ExcludeCredits);
        if (!amount.isZero()) fn(k, amount);
    }
}

template <class Rec>
int AmountCount(const MasterAR& m, const Rec& rec) {
    // Counts amounts, not their sum: with credits included, 50.00 and -50.00 give 2, and the
    // account is listed although it owes nothing in all.
    int n = 0;
    ForEachAmount(m, rec, [&](int, Money) { ++n; });
    return n;
}

// The entries of the accounts that owe something, in name order, with the grand total and,
// when asked, each account's sum added up.
template <class Rec>
std::vector<MasterAREntry> OwingInNameOrder(RunState& rs, MasterAR& m, const std::vector<Rec>& recs, bool sums,
                                            bool billedOnTheirOwn) {
    std::vector<std::size_t> among;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        // A record type without a FamilyNo field has this test compiled out, which lets families
        // share the function with students.
        if constexpr (requires { recs[i].FamilyNo; })
            if (billedOnTheirOwn && recs[i].FamilyNo != 0) continue;
        if (AmountCount(m, recs[i]) > 0) among.push_back(i);
    }
    // Sorts positions into recs, not the records themselves.
    NameOrder(recs, among);
    std::vector<MasterAREntry> entries;
    entries.reserve(among.size());
    for (std::size_t i : among) {
        MasterAREntry e;
        // Record is a position in the loaded vector, not an account number. The entries are good
        // as long as that vector keeps its order and size.
        e.Record = static_cast<std::uint32_t>(i);
        // (AddChecked, the name read only for the box of an overflow.)
        auto add = [&](Money& sum, Money amount) {
            // A sum that would overflow keeps its old value: the amount is left out and the
            // account's name is noted for the message that follows collecting.
            if (const auto r = sum.checkedAdd(amount)) sum = *r;
            else NoteARDataProblem(rs, recs[i].Name);
        };
        ForEachAmount(m, recs[i], [&](int, Money amount) {
            // The grand total takes the amounts one by one, so it is right even when the sums of
            // the accounts are not asked for.
            add(m.Total, amount);
            if (sums) add(e.Sum, amount);
        });
        entries.push_back(e);
    }
    return entries;
}

// The short names of the categories cut or padded to 9, as the lines show them.
std::array<std::string, 21> ShortNames9(const ARState& a) {
    // Slot 0 stays an empty string; slots 1 to 20 are exactly 9 characters. FileSection and
    // PrintSection copy them into fixed buffers that count on that width.
    std::array<std::string, 21> out;
    for (std::size_t k = 1; k <= 20; ++k) {
        const std::string& name = a.CategoryShortNames[k];
        out[k] = name.substr(0, std::min<std::size_t>(name.size(), 9));
        out[k].resize(9, ' ');
    }
    return out;
}

// A negative count gives an empty string; cast straight to size_t it would ask for an enormous
// one.
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n < 0 ? 0 : n), ' '); }

}  // namespace

// ---- the master list -----------------------------------------------------------------------

MasterAR CollectMasterAR(RunState& rs, bool sums) {
    // Both sections add to the one m.Total, and the categories must be filled in before either
    // section is collected. The result points into the loaded records and does not copy them.
    MasterAR m;
    ARState& a = ARJobs(rs);
    m.ExcludeCredits = rs.ExcludeCreditBalances;
    for (int k = 1; k <= 20; ++k)
        if (a.Ticked[static_cast<std::size_t>(k)]) m.Categories.push_back(k);
    // Only the accounts that owe something are put in name order; the others add nothing to
    // any sum.
    m.StudentRecords = &LoadedStudents(rs);
    a.AccountKind = "S";
    // Students billed through a family are left out here (the last argument), since the family's
    // record is listed in the second section.
    m.Students = OwingInNameOrder(rs, m, *m.StudentRecords, sums, true);
    m.FamilyRecords = &LoadedFamilies(rs);
    a.AccountKind.clear();
    m.Families = OwingInNameOrder(rs, m, *m.FamilyRecords, sums, false);
    return m;
}

namespace {
// " 1 125.00; 3 40.00; " of one account added to its display line.
template <class Rec>
std::string DisplayLine(const MasterAR& m, const Rec& rec, char kind) {
    // The reserve is a guess at the length, 16 characters for each amount; a longer line still
    // comes out whole.
    std::string line;
    line.reserve(30 + 16 * static_cast<std::size_t>(AmountCount(m, rec)));
    AppendARDisplayLineHead(line, rec.Name, kind, rec.Number);
    line += ' ';
    ForEachAmount(m, rec, [&](int k, Money amount) {
        // Digits are written by hand to spare a string for each amount: 7 gives "7" and 12 gives
        // "1" then "2". This holds up to 99, and categories end at 20.
        if (k >= 10) line += static_cast<char>('0' + k / 10);
        line += static_cast<char>('0' + k % 10);
        line += ' ';
        AppendARAmount(line, amount);
        line += "; ";
    });
    return line;
}
}  // namespace

// Works without the sums of the accounts, since the lines show single amounts. The record pointers
// are followed just for entries, so an empty section never touches its pointer.
std::vector<std::string> MasterARDisplayLines(const MasterAR& m) {
    std::vector<std::string> lines;
    lines.reserve(m.Students.size() + m.Families.size());
    for (const MasterAREntry& e : m.Students) lines.push_back(DisplayLine(m, (*m.StudentRecords)[e.Record], 'S'));
    for (const MasterAREntry& e : m.Families) lines.push_back(DisplayLine(m, (*m.FamilyRecords)[e.Record], 'F'));
    return lines;
}

// The heading goes on the first line alone, and a total follows when there is something to add up:
// two amounts make three lines, one amount makes one. An account without amounts gives no lines.
std::vector<std::string> AccountLines(const ARAccount& a, const std::array<std::string, 21>& shortNames) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < a.Amounts.size(); ++i) {
        const auto& [k, m] = a.Amounts[i];
        const std::string& name = shortNames[static_cast<std::size_t>(k)];
        lines.push_back(i == 0 ? FirstCategoryLine(a.Heading, name, m) : NextCategoryLine(name, m));
    }
    if (a.Amounts.size() > 1) lines.push_back(AccountTotalLine(a.Sum));
    return lines;
}

namespace {
// These two overloads let the section templates below name one function for both kinds of record.
char* PutHeading(char* at, const StudentRecord& st) { return PutStudentHeading(at, st); }
char* PutHeading(char* at, const FamilyRecord& f) { return PutFamilyHeading(at, f); }

// Like the other Put functions it returns the place after the last character written. No end mark
// is written and no room is checked, so the caller's buffer must be large enough.
char* PutBlanks(char* at, std::size_t n) {
    std::memset(at, ' ', n);
    return at + n;
}
char* PutText(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The accounts of one section added to a file: an empty line before each, its category lines
// at column 5 (the heading on the first, blanks in its place on the next ones), and after
// more than one its total line and an empty line; every line ends with CR LF. An account's
// lines are put together in a buffer of their own and added in one piece.
template <class Rec>
void FileSection(std::string& out, const MasterAR& m, const std::vector<MasterAREntry>& entries,
                 const std::vector<Rec>& recs, const std::array<std::string, 21>& shortNames9) {
    // One line is the 4 blanks of indent, the heading and a space, the 9 character name and a
    // space, the amount, and CR LF. The buffer holds 21 such lines, 20 categories and a total,
    // with 2 characters before them and 2 after for the empty lines. A wider column or more
    // categories need more room here, as the Put functions do not check.
    constexpr std::size_t LineRoom = 4 + HeadingRoom + 1 + 9 + 1 + 8 + ARAmountRoom + 2;
    char buf[2 + 21 * LineRoom + 2];
    for (const MasterAREntry& e : entries) {
        const Rec& rec = recs[e.Record];
        // Starting again at buf drops the previous account's text, which has already been
        // appended.
        char* p = PutText(buf, "\r\n");
        int count = 0;
        ForEachAmount(m, rec, [&](int k, Money amount) {
            p = PutBlanks(p, 4);
            if (count++ == 0) {
                p = PutHeading(p, rec);
                *p++ = ' ';
            } else {
                // 60 blanks stand for the heading and the space after it; PrintSection does the
                // same with 59 and a space.
                p = PutBlanks(p, 60);
            }
            p = PutText(p, shortNames9[static_cast<std::size_t>(k)]);
            *p++ = ' ';
            p = PutARAmount(p, amount, 8);
            p = PutText(p, "\r\n");
        });
        if (count > 1) {
            // The 64 blanks and the 10 characters of "    Total " make 74, the same as 4 + 60 + 9
            // + 1 on a category line, so the total stands under the amounts.
            p = PutBlanks(p, 64);
            p = PutText(p, "    Total ");
            // e.Sum is filled in just when the list was collected with sums; otherwise it is still
            // what a new entry holds.
            p = PutARAmount(p, e.Sum, 8);
            p = PutText(p, "\r\n\r\n");
        }
        out.append(buf, static_cast<std::size_t>(p - buf));
    }
}

// Room for a section's text: per account its lines at about 90 characters.
std::size_t FileSectionSize(const MasterAR& m, std::size_t accounts) {
    // Three accounts with two ticked categories reserve 3 * (2 + 3 * 92) = 834 characters. It
    // merely saves regrowing the string; the text may be longer.
    return accounts * (2 + (m.Categories.size() + 1) * 92);
}
}  // namespace

// Needs a list collected with sums, because FileSection prints the total of each account that has
// several amounts. The section headings are written even when a section is empty.
std::string MasterARFileText(RunState& rs, const MasterAR& m) {
    const ARState& a = ARJobs(rs);
    const std::array<std::string, 21> shortNames9 = ShortNames9(a);
    std::string out;
    out.reserve(512 + FileSectionSize(m, m.Students.size() + m.Families.size()));
    const std::string indent9(9, ' '), indent4(4, ' ');
    out += indent9 + " Master Accounts Receivable List\r\n";
    out += indent9 + " File created " + TodayShortDate(rs) + "\r\n";
    out += "\r\n";
    if (m.StudentRecords) FileSection(out, m, m.Students, *m.StudentRecords, shortNames9);
    out += "\r\n";
    out += indent9 + " Family Accounts\r\n";
    if (m.FamilyRecords) FileSection(out, m, m.Families, *m.FamilyRecords, shortNames9);
    // The grand total is left out of the file for other access levels, while the amounts of the
    // accounts stay in.
    if (rs.AccessLevel == 2) {
        out += "\r\n";
        out += indent4;
        out += rs.ExcludeCreditBalances ? "Total Accounts Receivable excluding Credit Balances in this file is "
                                        : "Total Accounts Receivable in this file is ";
        out += ARCurrency(m.Total) + ".\r\n";
    }
    out += indent4 + "Income Categories" + TickedCategoryNumbers(a) + "\r\n\r\n";
    return out;
}

namespace {

// The closing box of every master list.
Dialogue<> MasterClosing(RunState& rs) {
    ARState& a = ARJobs(rs);
    a.ARTitle = rs.ExcludeCreditBalances ? "Does not include Credit Balances" : "Includes Credit Balances";
    co_await Ask(a.ARTitle + "\r\n\r\nOperation has been completed.", MsgButtons::OK, MsgIcon::Information,
                 "Quillastep Ok . . .");
}

// The printed accounts of one section. Each line is put together in a buffer and handed to the
// printer in one text kept for the whole section (no text made per line).
template <class Rec>
void PrintSection(RunState& rs, const MasterAR& m, const std::vector<MasterAREntry>& entries,
                  const std::vector<Rec>* recs, bool blankLine, int pageLines) {
    if (!recs) return;
    Printer& p = rs.pf.printer;
    const std::array<std::string, 21> shortNames9 = ShortNames9(ARJobs(rs));
    const int col = rs.HorizontalNudge + 10;
    // Smaller than the file's buffer: it holds one line at a time, without indent or CR LF, since
    // the printer places the line by column.
    char buf[HeadingRoom + 1 + 9 + 1 + 8 + ARAmountRoom];
    std::string line;
    line.reserve(sizeof buf);
    const auto print = [&](const char* end) {
        line.assign(buf, static_cast<std::size_t>(end - buf));
        p.printAtColumn(col, line);
    };
    for (const MasterAREntry& e : entries) {
        const Rec& rec = (*recs)[e.Record];
        int count = 0;
        ForEachAmount(m, rec, [&](int k, Money amount) {
            // Measured before the optional blank line and the text are printed, so the page break
            // test below gets the room as it was before both.
            const double room = RoomLeft(rs);
            char* at = buf;
            if (count++ == 0) {
                if (blankLine) p.print("");
                at = PutHeading(at, rec);
            } else {
                at = PutBlanks(at, 59);
            }
            *at++ = ' ';
            at = PutText(at, shortNames9[static_cast<std::size_t>(k)]);
            *at++ = ' ';
            print(PutARAmount(at, amount, 8));
            ARPageBreakTest(rs, room, pageLines);
        });
        if (count > 1) {
            // 60 blanks and the 10 characters of "    Total " make 70, as do 59 + 1 + 9 + 1 above,
            // which keeps the amounts in one column.
            char* at = PutBlanks(buf, 60);
            at = PutText(at, "    Total ");
            print(PutARAmount(at, e.Sum, 8));
            // This empty line follows a total whatever was answered to the blank line question.
            p.print("");
        }
    }
}

// Steps 1 of a printed list: the printer, copies and font questions, and the blank-line
// question. nullopt when cancelled; else whether an empty line goes before each account.
Dialogue<std::optional<bool>> AskPrintedListFormat(RunState& rs, int jobId) {
    const bool begun = co_await ask::BeginReport(rs, jobId, CourierSuggestion, 10);
    // An empty optional means cancelled, which must stay apart from the false that means "no blank
    // line".
    if (!begun) co_return std::nullopt;
    co_await Beep();
    const std::string question =
        JoinLines({"Quillastep can print your Master AR list with a blank line (space) between each student entry.  "
                   "Some studios believe that such a format is a little easier to read and use.",
                   "", "Do you want that blank line?"});
    const Reply answer = co_await Ask(question, MsgButtons::YesNoCancel, MsgIcon::Question, "Optional AR List Format");
    if (answer == Reply::Cancel) co_return std::nullopt;
    co_return answer == Reply::Yes;
}

}  // namespace

// The printing questions come before the view is changed, so a cancel leaves the list on the
// screen as it was. After that both forms share the collecting and the closing boxes.
Dialogue<bool> MasterARList(RunState& rs, ARView& v, bool print) {
    ARState& a = ARJobs(rs);
    rs.PrintJobId = 7;
    bool blankLine = false;
    if (print) {
        const auto format = co_await AskPrintedListFormat(rs, 7);
        if (!format) co_return false;
        blankLine = *format;
    }
    Records(rs).PanelMode = 0;
    v.frameVisible = false;
    v.lst1.clear();
    v.arTitleVisible = false;
    {
        co_await BusyWindowUp();
        co_await BusyOn();
        // Sums are asked for just when printing, as the screen lines show no total for an account.
        const MasterAR m = CollectMasterAR(rs, print);
        // Has to follow the collecting, during which overflows are noted, and comes before the
        // totals are shown.
        co_await SayARDataProblems(rs);
        if (!print) {
            v.lst1 = MasterARDisplayLines(m);
            v.lst1Visible = true;
            v.arTitle = a.ARTitle;
            v.arTitleVisible = true;
            // The text of the total is set for everyone; this flag decides whether it can be seen.
            v.totalVisible = rs.AccessLevel == 2;
            v.total = std::to_string(m.Students.size() + m.Families.size()) + " Accounts Owe a Total of " +
                      ARCurrency(m.Total);
        } else {
            Printer& p = rs.pf.printer;
            rs.ReportTitle = a.ARTitle;
            co_await ask::PrintPageHeader(rs, rs.ReportTitle);
            p.setFontName(rs.PrintFont);
            p.setFontSize(rs.PrintFontSize);
            // Setting the list font after the page header makes the accounts print in it whatever
            // font the header used.
            PrintSection(rs, m, m.Students, m.StudentRecords, blankLine, 6);
            p.setBold(true);
            p.print("");
            p.printAtColumn(rs.HorizontalNudge + 15, "Family Accounts");
            p.setBold(false);
            PrintSection(rs, m, m.Families, m.FamilyRecords, blankLine, 5);
                const int col = rs.HorizontalNudge + 10;
            if (rs.AccessLevel == 2) {
                p.setBold(true);
                p.print("");
                p.printAtColumn(col, std::string(rs.ExcludeCreditBalances
                                                     ? "Total Accounts Receivable excluding Credit Balances for "
                                                       "this printout is "
                                                     : "Total Accounts Receivable for this printout is ") +
                                         ARCurrency(m.Total) + ".");
            }
            p.printAtColumn(col, "Categories" + TickedCategoryNumbers(a));
            p.setBold(false);
                co_await ask::PrintFooterAndEnd(rs);
            v.lst1Visible = false;
        }
        co_await BusyOff();
        co_await BusyWindowDown();
    }
    // Reached by the shown and the printed list alike, but not after a cancel, so labels are
    // offered once a list has been made.
    v.mailingLabelsVisible = true;
    co_await ask::SayDamagedAmounts(rs);
    co_await MasterClosing(rs);
    co_return true;
}

// The whole text is made in memory before the file is touched. A failed write gives its own
// message and returns false, without the closing box that says the operation is completed.
Dialogue<bool> MasterARListToFile(RunState& rs) {
    Records(rs).PanelMode = 0;
    std::string text;
    {
        co_await BusyWindowUp();
        co_await BusyOn();
        // The sums must be collected here, or the total lines in the file would be wrong.
        text = MasterARFileText(rs, CollectMasterAR(rs, true));
        co_await SayARDataProblems(rs);
        co_await BusyOff();
        co_await BusyWindowDown();
    }
    const auto path = FindNoCasePath(rs.LocationFolder, MasterARFileName);
    if (!WriteFileAtomic(path, text)) {
        std::string name = MasterARFileName, after = "  Nothing was written.", title = "Make Master AR File";
        co_await SayListFileNotWritten(rs, std::move(name), std::move(after), std::move(title));
        co_return false;
    }
    co_await ask::SayDamagedAmounts(rs);
    co_await MasterClosing(rs);
    co_return true;
}

// ---- the class lists -----------------------------------------------------------------------

std::string ClassListItem(const ClassRecord& c, int classNumber) {
    // The fields before the enrolment take 5 + 1 + 3 + 1 + 4 + 14 + 14 + 15 + 1 = 58 characters,
    // so it starts at the 59th. It is not padded, and a closed class has its star right behind the
    // number.
    std::string line = PadField(c.SortKey, 5) + " " + RightAlign(std::to_string(classNumber), 3) + " " +
                       PadField(c.ClassDay, 4) + PadField(c.ClassTime, 14) + PadField(c.Description, 14) +
                       PadField(c.Teacher, 15) + " " + std::to_string(c.Enrolled);
    if (c.isClosed()) line += "*";
    return line;
}

// The leading space is part of the text. Callers that find no description build " 12" with the
// same space, so titles look alike either way; the question box trims it.
std::string ClassDescriptionText(const ClassRecord& c, int classNumber) {
    return " " + std::to_string(classNumber) + " " + PadField(c.ClassDay, 4) + PadField(c.ClassTime, 14) +
           PadField(c.Description, 14) + PadField(c.Teacher, 18);
}

// A student in a family is headed by the family's number, so number 42 becomes "F-00042" there and
// "S-00042" otherwise. The fields add up to 2 + 5 + 1 + 28 + 1 + 4 + 1 + 12 = 54 characters for
// numbers of up to five digits; ClassMemberLines counts on that width.
std::string ClassMemberHeading(const StudentRecord& st) {
    const bool family = st.FamilyNo != 0;
    const int number = family ? st.FamilyNo : st.Number;
    std::string n = std::to_string(number);
    if (n.size() < 5) n.insert(0, 5 - n.size(), '0');
    return std::string(family ? "F-" : "S-") + n + " " + PadField(st.Name, 28) + " " + PadField(st.StudentCodes, 4) +
           " " + PadField(st.Phone1, 12);
}

// Sorting the students and indexing the families happens once here, so a run over many classes
// need not repeat it. The positions belong to the loaded records, which must not change while the
// source is in use.
ClassARSource MakeClassARSource(RunState& rs) {
    ClassARSource src;
    src.studentOrder = NameOrder(LoadedStudents(rs));
    const std::vector<FamilyRecord>& families = LoadedFamilies(rs);
    // Each 16 bit family number has a slot, number + 32768, so -32768 is slot 0 and 5 is slot
    // 32773. A slot holds the position plus 1, which leaves 0 free to mean that no family has the
    // number.
    src.familyIndex.assign(65536, 0);
    // The first record of a number wins.
    for (std::size_t i = families.size(); i-- > 0;)
        src.familyIndex[static_cast<std::size_t>(families[i].Number + 32768)] = static_cast<int>(i + 1);
    return src;
}

ClassAR CollectClassAR(RunState& rs, int classNumber, std::set<int>& familiesSeen) {
    // Builds the source anew on each call, which suits a single class; a loop over classes should
    // make it once and use the other overload.
    return CollectClassAR(rs, MakeClassARSource(rs), classNumber, familiesSeen);
}

ClassAR CollectClassAR(RunState& rs, const ClassARSource& src, int classNumber, std::set<int>& familiesSeen) {
    // A family's balances are taken for the first of its students met, and familiesSeen remembers
    // the family. Later students of that family are read with their own balances, so the family's
    // debt is not counted twice. The caller decides how far this reaches by keeping the set for
    // one class or for a whole run.
    ClassAR c;
    c.ClassNumber = classNumber;
    ARState& a = ARJobs(rs);
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    const std::vector<FamilyRecord>& families = LoadedFamilies(rs);
    for (std::size_t i : src.studentOrder) {
        const StudentRecord& st = students[i];
        a.AccountKind = "S";
        bool member = false;
        for (int s = 1; s <= 25; ++s) member = member || st.ClassSlots[static_cast<std::size_t>(s)] == classNumber;
        // Class 0 never has members; without this test it would match the students with a 0 in any
        // slot. It comes before the family test, so a student outside the class does not use up
        // the family's turn.
        if (!member || classNumber == 0) continue;
        const std::array<Money, 21>* balances = &st.CategoryBalances;
        const FixedText<30>* readName = &st.Name;
        // insert(...).second is true just the first time a number goes in. When no record has that
        // number, the student's own balances and name stay in use.
        if (st.FamilyNo != 0 && familiesSeen.insert(st.FamilyNo).second) {
            const int at = src.familyIndex[static_cast<std::size_t>(st.FamilyNo + 32768)];
            if (at > 0) {
                balances = &families[static_cast<std::size_t>(at - 1)].CategoryBalances;
                readName = &families[static_cast<std::size_t>(at - 1)].Name;
                a.AccountKind = "F";
            }
        }
        ClassARMember m;
        m.StudentNumber = st.Number;
        m.StudentName = st.Name;
        m.Heading = ClassMemberHeading(st);
        for (int k = 1; k <= 20; ++k) {
            if (!a.Ticked[static_cast<std::size_t>(k)]) continue;
            const Money amount = (*balances)[static_cast<std::size_t>(k)];
            if (amount.isZero()) continue;
            // readName goes with the balances, so an overflow is reported under the family's name
            // when the family's amounts were being added. Negative amounts are added too and lower
            // the sum.
            AddChecked(rs, m.Sum, amount, *readName);
            m.Amounts.emplace_back(k, amount);
            m.DisplayText += std::to_string(k) + " " + ARAmount8(amount) + "; ";
        }
        // A member without any amount is not listed or counted, yet its family stays marked as
        // seen.
        if (m.Amounts.empty()) continue;
        m.DisplayText.insert(0, " ");
        AddChecked(rs, c.Total, m.Sum, *readName);
        c.Members.push_back(std::move(m));
    }
    return c;
}

std::vector<std::string> ClassMemberLines(const ClassARMember& m, const std::array<std::string, 21>& shortNames) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < m.Amounts.size(); ++i) {
        const auto& [k, amount] = m.Amounts[i];
        // The 55 blanks are the 54 characters of the heading and the space after it, so the
        // category names line up. Changing a width in ClassMemberHeading means changing this
        // number too.
        lines.push_back((i == 0 ? m.Heading + " " : Spaces(55)) + PadField(shortNames[static_cast<std::size_t>(k)], 9) +
                        " " + ARCurrency9(amount));
    }
    return lines;
}

// 55 + 6 characters stand before the amount here and 55 + 10 on a member's line. Callers make up
// the difference of 4 by starting this line further right: 13 against 9 blanks in the file,
// columns 16 against 12 on paper.
std::string ClassMemberTotalLine(Money sum) { return Spaces(55) + "Total " + ARCurrency9(sum); }

std::filesystem::path ClassARFilePath(const RunState& rs, int classNumber) {
    return FindNoCasePath(rs.LocationFolder, "AR List - Class " + std::to_string(classNumber) + ".txt");
}

// The description is expected to bring its own leading space. Member lines and total lines get
// different indents so that their amounts fall in one column.
std::string ClassARFileText(RunState& rs, const ClassAR& c, const std::string& description) {
    const ARState& a = ARJobs(rs);
    std::vector<std::string> out;
    out.push_back(Spaces(9) + "AR List - Class " + description);
    out.push_back(Spaces(9) + "File created " + TodayShortDate(rs));
    out.emplace_back();
    for (const ClassARMember& m : c.Members) {
        out.emplace_back();
        for (const std::string& line : ClassMemberLines(m, a.CategoryShortNames)) out.push_back(Spaces(9) + line);
        if (m.Amounts.size() > 1) out.push_back(Spaces(13) + ClassMemberTotalLine(m.Sum));
    }
    out.emplace_back();
    out.push_back(Spaces(9) + "Total Accounts Receivable for Class " + std::to_string(c.ClassNumber) + " is " +
                  ARCurrency(c.Total) + ".");
    out.emplace_back();
    out.push_back(Spaces(9) + "Categories" + TickedCategoryNumbers(a));
    return JoinLinesCrLf(out) + "\r\n";
}

// Shows just the first of the chosen classes. With none chosen the class is 0, nothing is
// collected, and the box reports 0 accounts.
Dialogue<> ClassARDisplay(RunState& rs, ARView& v, std::vector<int> classNumbers, std::string firstItem) {
    ARState& a = ARJobs(rs);
    a.SelectedClass = classNumbers.empty() ? 0 : classNumbers.front();
    v.arTitle = "Accounts Receivable - Class " + Trim(firstItem.substr(0, std::min<std::size_t>(36, firstItem.size())));
    co_await BusyOn();
    Records(rs).PanelMode = 0;
    v.frameVisible = false;
    v.lst1.clear();
    v.lst1Visible = true;
    v.arTitleVisible = true;
    // A fresh set for each display, so families shown for another class earlier count again.
    std::set<int> seen;
    ClassAR c;
    if (a.SelectedClass != 0) c = CollectClassAR(rs, a.SelectedClass, seen);
    co_await SayARDataProblems(rs);
    // The line carries the student's name and number with 'S' even where the amounts came from the
    // family's record.
    for (const ClassARMember& m : c.Members) v.lst1.push_back(ARDisplayLine(m.StudentName, 'S', m.StudentNumber, m.DisplayText));
    co_await BusyOff();
    co_await Ask(std::to_string(c.Members.size()) + " Accounts in Class " + std::to_string(a.SelectedClass) +
                     " Owe a Total of " + ARCurrency(c.Total),
                 MsgButtons::OK, MsgIcon::Information, "Done");
}

namespace {
// A class's number is its place in the file counted from 1, so the first record is stored under 1.
std::unordered_map<int, std::string> ClassDescriptions(RunState& rs) {
    std::unordered_map<int, std::string> out;
    const std::vector<ClassRecord> classes = ReadAllClasses(rs);
    for (std::size_t i = 0; i < classes.size(); ++i)
        out[static_cast<int>(i + 1)] = ClassDescriptionText(classes[i], static_cast<int>(i + 1));
    return out;
}
}  // namespace

// Each class is a report of its own, with header, total and footer. The class numbers are taken by
// value, so the coroutine keeps its own copy while it waits for answers.
Dialogue<bool> ClassARPrint(RunState& rs, std::vector<int> classNumbers) {
    ARState& a = ARJobs(rs);
    rs.PrintJobId = 8;
    const bool begun = co_await ask::BeginReport(rs, 8, CourierSuggestion, 10);
    if (!begun) co_return false;
    const auto descriptions = ClassDescriptions(rs);
    const Reply answer = co_await Ask("Would you like Quillastep to print a blank line between each name?",
                                      MsgButtons::YesNoCancel, MsgIcon::Question, "Print Class AR List");
    if (answer == Reply::Cancel) co_return false;
    const bool blankLine = answer == Reply::Yes;
    Printer& p = rs.pf.printer;
    // One set for all the classes: a family with students in classes 3 and 8 has its balance in
    // whichever is printed first. The order of classNumbers can therefore change the total of a
    // class.
    std::set<int> seen;
    const ClassARSource src = MakeClassARSource(rs);
    for (int classNumber : classNumbers) {
        a.SelectedClass = classNumber;
        co_await BusyOn();
        auto d = descriptions.find(classNumber);
        rs.ReportTitle = "AR List - Class " + (d == descriptions.end() ? " " + std::to_string(classNumber) : d->second);
        const ClassAR c = CollectClassAR(rs, src, classNumber, seen);
        co_await SayARDataProblems(rs);
        co_await ask::PrintPageHeader(rs, rs.ReportTitle);
        p.setFontName(rs.PrintFont);
        p.setFontSize(rs.PrintFontSize);
        const int col = rs.HorizontalNudge + 12;
        for (const ClassARMember& m : c.Members) {
            const auto lines = ClassMemberLines(m, a.CategoryShortNames);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Taken before the blank line, so that line counts toward the space used when the
                // page break is tested.
                const double room = RoomLeft(rs);
                if (i == 0 && blankLine) p.print(" ");
                p.printAtColumn(col, lines[i]);
                ARPageBreakTest(rs, room, 6);
            }
            if (m.Amounts.size() > 1) p.printAtColumn(rs.HorizontalNudge + 16, ClassMemberTotalLine(m.Sum));
        }
        p.setBold(true);
        p.print("");
        p.printAtColumn(col, "Total Accounts Receivable for this printout for Class " + std::to_string(classNumber) +
                                 " is " + ARCurrency(c.Total) + ".");
        p.print("");
        p.printAtColumn(col, "Categories" + TickedCategoryNumbers(a));
        p.setBold(false);
        co_await ask::PrintFooterAndEnd(rs);
    }
    co_await BusyOff();
    co_await ask::ShowOperationCompleted(rs);
    co_return true;
}

// A file that cannot be written is reported and the run goes on with the next class; the result is
// true when all were written. As in ClassARPrint, one set of families serves the whole run.
Dialogue<bool> ClassARtoFile(RunState& rs, std::vector<int> classNumbers) {
    ARState& a = ARJobs(rs);
    const auto descriptions = ClassDescriptions(rs);
    std::set<int> seen;
    const ClassARSource src = MakeClassARSource(rs);
    bool allWritten = true;
    for (int classNumber : classNumbers) {
        a.SelectedClass = classNumber;
        auto d = descriptions.find(classNumber);
        const std::string description = d == descriptions.end() ? " " + std::to_string(classNumber) : d->second;
        rs.ReportTitle = "AR List - Class " + description;
        co_await Ask("About to create an AR File for Class " + Trim(description) + ".", MsgButtons::OK,
                     MsgIcon::Information, "Make Class AR List");
        co_await BusyOn();
        const ClassAR c = CollectClassAR(rs, src, classNumber, seen);
        co_await SayARDataProblems(rs);
        const auto path = ClassARFilePath(rs, classNumber);
        // The busy state ends inside the loop, before the failure message or the next class's box
        // has to be answered.
        co_await BusyOff();
        if (!WriteFileAtomic(path, ClassARFileText(rs, c, description))) {
            allWritten = false;
            std::string name = path.filename().string(), after, title = "Make Class AR List";
            co_await SayListFileNotWritten(rs, std::move(name), std::move(after), std::move(title));
        }
    }
    co_await ask::ShowOperationCompleted(rs);
    co_return allWritten;
}

}  // namespace quill
