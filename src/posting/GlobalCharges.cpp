/*
 * Posts one charge to many accounts, posts late fees on balances due, and deletes a charge posted
 * earlier on a given date. For a charge, the category step fills the setup, the OK step settles
 * the remaining questions, and a run then filters the records and plans the postings. Nothing is
 * booked while the loops filter; a single commit follows them, and only what it booked is counted.
 * Deletion works differently: it changes one account at a time, each through a note on disk, so
 * that a stop leaves at most one account to be finished later.
 */
#include "posting/GlobalCharges.h"

#include <algorithm>
#include <sstream>

#include "books/ClassRecord.h"
#include "books/LedgerFiles.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/ConfigState.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/GlobalRun.h"
#include "posting/PostingAccount.h"
#include "posting/PostingRules.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {

// Characters 4 to 12 of the category's list line: the blank after the number and eight
// characters of the name.
std::string ListName(const IncomeCategories& c, int category) { return c.listLine(category).substr(3, 9); }
// Characters 5 to 13: the nine-character name.
std::string ListName9(const IncomeCategories& c, int category) { return c.listLine(category).substr(4, 9); }

long ClassesOnFile(RunState& s) { return ClassesOnFileIn(s.LocationFolder); }

// Codes are single characters held together in one string, so a student can carry several and the
// test is a plain search.
bool HasCode(const StudentRecord& st, char code) { return st.StudentCodes.find(code) != std::string::npos; }

// Deleting a charge changes two files of an account: the account record and the ledger
// records neutralised. A note of the whole step is made first ("DeletePending.jnl": the
// account, the category, the balance before and after, the ledger records), and removed when
// both are written; a stop in between is finished from the note before the next deletion or
// global run, so the balance always matches the ledger.
constexpr const char* DeleteNoteName = "DeletePending.jnl";

// RecNo is the position in the record file and Number is the account's own number. Both are kept
// so that the step can check that the position still holds the same account before it writes.
struct DeleteNote {
    AccountKind Kind = AccountKind::Student;
    long RecNo = 0;
    int Number = 0;
    int Category = 0;
    Money Before, After;
    char Letter = 'Z';
    std::vector<std::int64_t> Records;
};

// The first line holds the account and the balances, and each further line holds one ledger
// record. A student at record 12 with number 345, category 7, raw balances 7500 and 2500 and
// letter + gives "S 12 345 7 7500 2500 +". Balances are written as raw integers so that they read
// back exactly, which the comparison in ApplyDeleteNote depends on. FinishInterruptedDeletion
// reads the fields in this same order.
std::string DeleteNoteText(const DeleteNote& n) {
    std::string t = std::string(n.Kind == AccountKind::Family ? "F" : "S") + " " + std::to_string(n.RecNo) + " " +
                    std::to_string(n.Number) + " " + std::to_string(n.Category) + " " +
                    std::to_string(n.Before.raw()) + " " + std::to_string(n.After.raw()) + " " + n.Letter + "\r\n";
    for (auto k : n.Records) t += std::to_string(k) + "\r\n";
    return t;
}

// Writes the step the note describes; each part is left alone when it is done already.
bool ApplyDeleteNote(RunState& s, const DeleteNote& n) {
    // The category indexes the balance arrays directly, so callers must have checked that it lies
    // between 1 and 20.
    const auto k = static_cast<std::size_t>(n.Category);
    bool ok = true;
    if (n.Kind == AccountKind::Family) {
        auto rec = ReadFamily(s, n.RecNo);
        if (!rec || rec->Number != n.Number) return false;
        // The balance must be one of the two that the note knows. Any other value means that the
        // account has changed since the note was made, and writing After would wipe out that
        // change.
        if (rec->CategoryBalances[k] != n.Before && rec->CategoryBalances[k] != n.After) return false;
        // With 75.00 before and 25.00 after, a record showing 75.00 is written now. One showing
        // 25.00 was written before the stop, so only the ledger part remains to be done.
        if (rec->CategoryBalances[k] == n.Before) {
            rec->CategoryBalances[k] = n.After;
            rec->CategoryStatus[k] = n.Letter;
            ok = WriteFamily(s, n.RecNo, *rec);
        }
    } else {
        auto rec = ReadStudent(s, n.RecNo);
        if (!rec || rec->Number != n.Number) return false;
        if (rec->CategoryBalances[k] != n.Before && rec->CategoryBalances[k] != n.After) return false;
        // Same rule as for families: the balance is lowered only while it still equals Before, so
        // repeating the step cannot take the charges off twice.
        if (rec->CategoryBalances[k] == n.Before) {
            rec->CategoryBalances[k] = n.After;
            rec->CategoryStatus[k] = n.Letter;
            ok = WriteStudent(s, n.RecNo, *rec);
        }
    }
    if (!ok) return false;
    // The ledger is touched only after the account record has been written. If this fails, the
    // record already shows After, and a repeat passes straight on to this call.
    return LedgerFile(s.LocationFolder, n.Kind, n.Number).zeroCharges(n.Records, "Posting Error");
}

// Runs one deletion step through its note.
bool DeleteThroughNote(RunState& s, const DeleteNote& n) {
    const auto path = s.LocationFolder / DeleteNoteName;
    // The note must be on disk before either file changes. If it cannot be written, the account is
    // left untouched.
    if (!WriteFileAtomic(path, DeleteNoteText(n))) return false;
    // On failure the note stays where it is, so that FinishInterruptedDeletion can try the step
    // again.
    if (!ApplyDeleteNote(s, n)) return false;
    RemoveFile(path);
    return true;
}

}  // namespace

Dialogue<> FinishInterruptedDeletion(RunState& s) {
    if (s.LocationFolder.empty()) co_return;
    const auto path = s.LocationFolder / DeleteNoteName;
    auto text = ReadWholeFile(path);
    // No note is the normal case and means that the last deletion step ran to its end.
    if (!text) co_return;
    DeleteNote n;
    std::istringstream in(*text);
    std::string kind;
    long long before = 0, after = 0;
    in >> kind >> n.RecNo >> n.Number >> n.Category >> before >> after >> n.Letter;
    n.Kind = kind == "F" ? AccountKind::Family : AccountKind::Student;
    n.Before = Money::fromRaw(before);
    n.After = Money::fromRaw(after);
    // Reads ledger record numbers until the text runs out. Reaching the end sets the stream's fail
    // state but not its bad state, which is why the check below asks for bad() only.
    for (std::int64_t r; in >> r;) n.Records.push_back(r);
    // The order matters: the category is checked before ApplyDeleteNote uses it as an index. An
    // empty note leaves the category at 0 and is refused here.
    if (in.bad() || n.Category < 1 || n.Category > 20 || !ApplyDeleteNote(s, n)) {
        std::filesystem::path kept = path;
        kept += ".failed";
        // Renaming keeps the details for the user and also takes the note out of the way, so the
        // next call does not find it and report it again.
        RenameFile(path, kept);
        const std::string said = "Quillastep found an interrupted deletion of a global charge that it could not "
                                 "finish.  The details are kept in " + PathText(kept) + ".";
        co_await Ask(said, MsgButtons::OK, MsgIcon::Warning, "Interrupted Posting");
        co_return;
    }
    RemoveFile(path);
}

std::string GlobalChargeListHeader(const std::string& categoryName, const std::string& shortDate) {
    return SheetText("Charges Posted to " + Trim(categoryName) + " on " + shortDate, SheetTab) + "\n\r \n\r";
}

std::string GlobalChargeListLine(const std::string& name, Money amount) {
    return SheetRow(SheetTab).text(Trim(name)).number(FormatMoney(amount, "0.00")).str() + "\r\n";
}

// Maps an account's status letter to the check box that governs it. An unknown letter gives -1,
// which callers must test before indexing the boxes; such an account is not charged.
int BoxOfLetter(char letter) {
    switch (letter) {
    case 'V': return BoxNeverPosted;
    case 'P': return BoxPaid;
    case '+': return BoxBalanceDue;
    case 'Z': return BoxZero;
    case '-': return BoxCredit;
    default: return -1;
    }
}

GlobalCharges::GlobalCharges(RunState& s) : s_(s), cats_(IncomeCategories::read(s.LocationFolder)) {}

Dialogue<bool> GlobalCharges::chooseCategory(int category) {
    // The choice counts as cancelled until the questions are through, so each early return below
    // leaves the flag set without having to do so itself.
    cancelled_ = true;
    // The categories are read again at each choice, so a change made since the object was built is
    // taken into account.
    cats_ = IncomeCategories::read(s_.LocationFolder);
    if (category < 1 || category > 20 || cats_.notInUse(category)) {
        co_await ask::ShowInvalidIncomeCategory(s_);
        co_return false;
    }
    setup_.Category = category;
    if (setup_.Mode == GlobalMode::Class) {
        // The class count is refreshed from the files first, because the answer is checked against
        // it.
        s_.ClassCount = ClassesOnFile(s_);
        const auto a = co_await AskText("Enter the Class Number for which you wish to post a charge to student and / "
                                        "or family accounts.",
                                        "Charge What Class?");
        if (!a || a->empty()) {
            co_await Beep();
            co_return false;
        }
        const double v = Val(*a);
        if (v <= 0 || v > static_cast<double>(s_.ClassCount)) {
            co_await ask::ShowEntryProblem("There is no such Class Number.");
            co_return false;
        }
        setup_.ClassNumber = static_cast<int>(v);
    } else if (setup_.Mode == GlobalMode::Code) {
        const auto a = co_await AskText("Enter the Code for which you wish to post a charge to student accounts.",
                                        "Post Charge to What Code?");
        if (!a || a->empty()) {
            co_await Beep();
            co_return false;
        }
        // Only the first character of the answer is used: "AB" selects code A.
        setup_.Code = (*a)[0];
    }
    const std::string describe = "Enter an OPTIONAL DESCRIPTION for this " + ListName9(cats_, category) + " charge.";
    const auto d = co_await AskText(describe, "Charge Description?");
    // Cancelling this question does not end the dialogue. It is treated as an empty description,
    // since the description is optional.
    setup_.Description = PadField(d.value_or(""), 16);
    // Clears the amount of an earlier choice, so that a fixed-amount category does not carry it
    // along.
    setup_.Amount = Money{};
    if (cats_.kind(category) == "V") {
        const std::string prompt = JoinLines({ListName(cats_, category) + " is a Variable Category.", "",
                                              "Enter below the amount to be posted to this category."});
        const auto a = co_await AskText(prompt, "Variable Category Amount");
        if (!a || a->empty()) {
            co_await Beep();
            co_return false;
        }
        setup_.Amount = TypedAmount(*a);
        // Zero returns false, so there is nothing to post, but unlike an empty answer it is not
        // recorded as a cancellation.
        if (setup_.Amount.isZero()) {
            cancelled_ = false;
            co_return false;
        }
    }
    cancelled_ = false;
    co_return true;
}

Dialogue<GlobalChargeResult> GlobalCharges::ok(GlobalBoxes boxes) {
    GlobalChargeResult none;
    const int c = setup_.Category;
    // The other boxes only select by balance status. Without students or families ticked there is
    // no account to apply them to.
    if (!boxes[BoxStudents] && !boxes[BoxFamilies]) {
        co_await Beep();
        co_return none;
    }
    const bool variable = cats_.kind(c) == "V";
    // Asked only for families alone with a variable amount. No falls through to the ordinary run,
    // where in class mode the later question can still ask about several members.
    if (!boxes[BoxStudents] && boxes[BoxFamilies] && variable) {
        const std::string question =
            JoinLines({"You have selected Families only, and the category to which you wish to post is a Variable "
                       "Category.",
                       "",
                       "Quillastep can post the " + FormatMoney(setup_.Amount, "Currency") +
                           " charge ONCE to each family or AS MANY TIMES AS THERE ARE STUDENTS in each family.",
                       "",
                       "If you wish to post as many times as there are students in each family, click the YES button.",
                       "",
                       "If you wish to post only once, regardless of the number of students in each family, click "
                       "the NO button.",
                       "", "(Posting will begin immediately after clicking either Yes or No.)"});
        const Reply a = co_await Ask(question, MsgButtons::YesNoCancel, MsgIcon::Question, "Posting to Families");
        if (a == Reply::Cancel) {
            co_await Beep();
            // Stay tells the caller apart from the other returns that post nothing: the user
            // backed out of this question only.
            none.Stay = true;
            co_return none;
        }
        if (a == Reply::Yes) {
            // This path skips the confirmation further down, because the question has already said
            // that posting begins at once.
            GlobalChargeResult r = co_await perStudentFamilyRun(boxes);
            co_return r;
        }
    }
    std::string amountText = cats_.isTuition(c) ? "the Tuition amount contained in registration records"
                             : variable         ? FormatMoney(setup_.Amount, "Currency")
                                                : FormatMoney(cats_.fixedAmount(c), "Currency");
    if (setup_.Mode == GlobalMode::Class) amountText += " for students in Class " + std::to_string(setup_.ClassNumber);
    // In code mode this replaces the amount text, whereas class mode adds to it. The confirmation
    // then names the code and not the sum.
    if (setup_.Mode == GlobalMode::Code) amountText = "for all accounts with students with Code " + std::string(1, setup_.Code);
    // Stays false unless class mode and the family box are both in play, so every other run
    // charges a family once.
    bool perMember = false;
    if (setup_.Mode == GlobalMode::Class && boxes[BoxFamilies]) {
        const std::string n = std::to_string(setup_.ClassNumber);
        const std::string question =
            JoinLines({"Quillastep will post according to the check boxes to all active families with at "
                                   "least one family member in Class " + n +
                                       ".  If more than one family member is in that class, Quillastep can post only "
                                       "once, or it can post as many times as there are family members in that class.",
                                   "", "To post as many times as there are family members in Class " + n + ", click YES.",
                                   "", "To post only once, regardless of how many family members are in Class " + n +
                                           ", click NO."});
        const Reply a = co_await Ask(question, MsgButtons::YesNo, MsgIcon::None, "Posting - Families in A Class");
        perMember = a == Reply::Yes;
    }
    co_await Beep();
    const std::string confirm = JoinLines({"Quillastep is about to post to " + ListName(cats_, c), amountText + ".", "",
                                           "This amount will be posted to all accounts which you",
                                           "selected in the \"Post to . . .\" Check Boxes to the right.", "",
                                           "Temporarily deleted students will be bypassed."});
    const Reply go = co_await Ask(confirm, MsgButtons::OKCancel, MsgIcon::None, "Global Posting of Charges", 2);
    // Last way out before anything is posted; from here on the run has started.
    if (go != Reply::OK) co_return none;
    GlobalChargeResult r = co_await run(boxes, perMember);
    // The two counts differ when a family is charged several times: one family charged three times
    // adds 3 postings and 1 account.
    const std::string count = std::to_string(r.Postings) + " account ledgers (" + std::to_string(r.Accounts) + " accounts)";
    if (r.Abandoned) {
        const std::string said = JoinLines({"Quillastep stopped the run after posting a charge to " + count + ".", "",
                                            "The list of those postings has been sent to Windows ClipBoard."});
        co_await Ask(said, MsgButtons::OK, MsgIcon::Warning, "Run Stopped");
    } else {
        const std::string said = JoinLines({"Quillastep has just posted a charge to " + count + ".", "",
                                            "The list of postings has been sent to Windows ClipBoard."});
        co_await Ask(said, MsgButtons::OK, MsgIcon::None, "Done");
    }
    co_return r;
}

namespace {

// The list and the counts of a run as it goes.
struct Tally {
    // Holds references, so the run state and the result must outlive the tally. The runs declare
    // the result before it.
    RunState& s;
    GlobalChargeResult& r;
    void header(const std::string& name) {
        // The heading goes to the clipboard at the start of the run, replacing what was there. The
        // full list follows in finish().
        r.Clipboard = GlobalChargeListHeader(name, FormatDate(s.pf.clock.today(), "Short Date"));
        s.pf.clipboard.clear();
        s.pf.clipboard.setText(r.Clipboard);
    }
    void posted(const std::string& name, Money amount, int times) {
        // One list line is written per posting, not per account: a family charged 10.00 three
        // times shows three lines of 10.00 and adds 3 to Postings and 1 to Accounts.
        for (int i = 0; i < times; ++i) r.Clipboard += GlobalChargeListLine(name, amount);
        r.Postings += times;
        r.Accounts += 1;
    }
    void finish() { s.pf.clipboard.setText(r.Clipboard); }
};

// Books what the loops planned and lists what was booked.
Dialogue<> commitAll(GlobalRun& g, Tally& t, GlobalChargeResult& r) {
    g.setTotal(static_cast<int>(g.planned().size()));
    // The commit reports how many plan entries it booked, and the loop below takes that many from
    // the front of the plan. With 40 planned and 25 booked, the run is marked abandoned and the
    // list holds the first 25.
    const std::size_t done = co_await g.commit();
    r.Abandoned = done < g.planned().size();
    for (std::size_t i = 0; i < done; ++i) t.posted(g.planned()[i].Name, g.planned()[i].Amount, g.planned()[i].Times);
    // Runs after a stop as well, so the clipboard shows what was booked up to then.
    t.finish();
}

}  // namespace

Dialogue<GlobalChargeResult> GlobalCharges::run(GlobalBoxes boxes, bool perMemberInClass) {
    GlobalChargeResult r;
    r.Ran = true;
    const int c = setup_.Category;
    const auto k = static_cast<std::size_t>(c);
    const bool tuition = cats_.isTuition(c);
    // The single amount used for every account unless the category is tuition, where each record
    // supplies its own. A variable category takes the amount typed in chooseCategory.
    const Money fixed = cats_.kind(c) == "V" ? setup_.Amount : cats_.fixedAmount(c);
    GlobalRun g(s_, true);
    co_await g.start();
    g.setWhat("the global charge of " + (tuition ? std::string("each account's tuition") : FormatMoney(fixed, "Currency")) +
              " to " + Trim(ListName(cats_, c)) + " (category " + std::to_string(c) + "), dated " +
              FormatDate(g.date(), "mm/dd/yyyy"));
    // The total counts all records of the ticked kinds, including those the filters will skip,
    // because progress is reported for each record before it is tested.
    g.setTotal(static_cast<int>((boxes[BoxStudents] ? g.students().size() : 0) +
                                (boxes[BoxFamilies] ? g.families().size() : 0)));
    Tally t{s_, r};
    t.header(ListName(cats_, c));
    // Joins the status letter to the user's boxes. With only the balance-due box ticked, an
    // account marked + is charged and one marked Z is not.
    auto ticked = [&](char letter) {
        const int b = BoxOfLetter(letter);
        return b >= 0 && boxes[static_cast<std::size_t>(b)];
    };
    // Only adds to the plan. The names on the clipboard list come from the plan entries, so the
    // name passed here is not used.
    auto post = [&](AccountKind kind, long recNo, const std::string&, Money amount, int times) {
        g.plan(kind, recNo, c, amount, setup_.Description, times);
    };
    int visited = 0;
    if (boxes[BoxStudents]) {
        for (std::size_t i = 0; i < g.students().size() && !r.Abandoned; ++i) {
            co_await g.progress(++visited);
            const StudentRecord& st = g.students()[i];
            // Family members are charged through their family's record; posting here as well would
            // charge them twice.
            if (st.FamilyNo != 0 || TempDeletedStudent(st)) continue;
            if (setup_.Mode == GlobalMode::Class && ClassSlotsHolding(st, setup_.ClassNumber) == 0) continue;
            if (setup_.Mode == GlobalMode::Code && !HasCode(st, setup_.Code)) continue;
            if (!ticked(st.CategoryStatus[k])) continue;
            // Tuition comes from the student's own record, so accounts in one run can get
            // different amounts. One without a positive amount is skipped by the next test.
            const Money amount = tuition ? st.Tuition : fixed;
            if (amount <= Money{}) continue;
            post(AccountKind::Student, static_cast<long>(i + 1), st.Name, amount, 1);
        }
    }
    if (boxes[BoxFamilies] && !r.Abandoned) {
        for (std::size_t i = 0; i < g.families().size() && !r.Abandoned; ++i) {
            co_await g.progress(++visited);
            const FamilyRecord& f = g.families()[i];
            if (f.isTempDeleted()) continue;
            int times = 1;
            if (setup_.Mode == GlobalMode::Class) {
                int count = 0;
                // Adds up class slots over the members. Two members with one slot each in the
                // class give a count of 2: the family is charged twice if the user chose once per
                // member, otherwise once.
                for (const StudentRecord* m : g.members(f)) count += ClassSlotsHolding(*m, setup_.ClassNumber);
                if (count == 0) continue;
                times = perMemberInClass ? count : 1;
            } else if (setup_.Mode == GlobalMode::Code) {
                const auto ms = g.members(f);
                // Code mode needs just one member with the code and leaves times at 1, however
                // many members carry it.
                if (std::none_of(ms.begin(), ms.end(), [&](const StudentRecord* m) { return HasCode(*m, setup_.Code); }))
                    continue;
            }
            // The letter tested is that of the family's own balance in this category, not those of
            // its members.
            if (!ticked(f.CategoryStatus[k])) continue;
            const Money amount = tuition ? f.FamilyTuition : fixed;
            if (amount <= Money{}) continue;
            // Several charges to one family form one plan entry with a repeat count, so amount
            // stays the price of a single charge.
            post(AccountKind::Family, static_cast<long>(i + 1), f.Name, amount, times);
        }
    }
    // The filtering is over and the booking begins. Every balance status was thus judged as it
    // stood before this run's charges.
    co_await commitAll(g, t, r);
    co_await g.finish();
    co_return r;
}

// Families only, a variable amount once per member. In class or code mode only the members in
// the class (each class slot holding it) or with the code count.
Dialogue<GlobalChargeResult> GlobalCharges::perStudentFamilyRun(GlobalBoxes boxes) {
    GlobalChargeResult r;
    r.Ran = true;
    const int c = setup_.Category;
    const auto k = static_cast<std::size_t>(c);
    {
        GlobalRun g(s_, true);
        co_await g.start();
        g.setWhat("the global charge of " + FormatMoney(setup_.Amount, "Currency") + " per student to the families in " +
                  Trim(ListName(cats_, c)) + " (category " + std::to_string(c) + "), dated " +
                  FormatDate(g.date(), "mm/dd/yyyy"));
        g.setTotal(static_cast<int>(g.families().size()));
        Tally t{s_, r};
        t.header(ListName(cats_, c));
        // An amount that is not positive keeps the loop from running at all. The commit then has
        // an empty plan.
        for (std::size_t i = 0; i < g.families().size() && setup_.Amount > Money{}; ++i) {
            co_await g.progress(static_cast<int>(i + 1));
            const FamilyRecord& f = g.families()[i];
            int times = 0;
            for (std::size_t m = 1; m <= 5; ++m) {
                // A family has five member slots, numbered from 1, and 0 marks an empty one.
                if (f.MemberSlots[m] == 0) continue;
                const StudentRecord* st = g.studentNumbered(f.MemberSlots[m]);
                // A slot whose student record is not found adds nothing in class and code mode,
                // since there is no class or code to look at. Outside those modes each filled slot
                // counts.
                if (setup_.Mode == GlobalMode::Class) times += st ? ClassSlotsHolding(*st, setup_.ClassNumber) : 0;
                else if (setup_.Mode == GlobalMode::Code) times += st && HasCode(*st, setup_.Code) ? 1 : 0;
                else ++times;
            }
            // No member counts, so the family is left out. With three filled slots, no class or
            // code set and 20.00 as the amount, times is 3 and the family gets three charges of
            // 20.00.
            if (times == 0) continue;
            const int b = BoxOfLetter(f.CategoryStatus[k]);
            if (b < 0 || !boxes[static_cast<std::size_t>(b)]) continue;
            g.plan(AccountKind::Family, static_cast<long>(i + 1), c, setup_.Amount, setup_.Description, times);
        }
        co_await commitAll(g, t, r);
        co_await g.finish();
    }
    const std::string said =
        JoinLines({"The charges have been posted.", "", "The list of postings has been sent to Windows ClipBoard."});
    co_await Ask(said, MsgButtons::OK, MsgIcon::None, "Posting Charges to Families Only");
    co_return r;
}

Dialogue<bool> GlobalCharges::startLateFee() {
    cats_ = IncomeCategories::read(s_.LocationFolder);
    const int lf = cats_.lateFeeCategory();
    // Category numbers start at 1, so 0 stands for no such category.
    if (lf == 0) {
        const std::string problem = JoinLines({"You have no LATE FEE Category.", "",
                                               "This operation requires that you have", "a category called LATE FEE."});
        co_await ask::ShowEntryProblem(problem);
        co_return false;
    }
    // A percent sign in the category's label decides how the fee is reckoned: with it the
    // category's figure is a percentage of the balance due, without it a fixed sum.
    const bool percent = cats_.Labels[static_cast<std::size_t>(lf)].find('%') != std::string::npos;
    // The figure sits in the field that holds "V" for variable categories. A 5 there gives "5.00%
    // of the amount due" with the percent sign in the label, and "5.00" without it.
    s_.MemoText = FormatMoney(Money::fromDouble(Val(cats_.kind(lf))), "##0.00") + (percent ? "% of the amount due" : "");
    co_await HelpTopic(579, 587, "Posting to the LATE FEE Category", -1, 3995);
    lateFee_ = true;
    co_return true;
}

Dialogue<GlobalChargeResult> GlobalCharges::runLateFee(int late) {
    GlobalChargeResult r;
    // Read again because the user chooses the category in between, and the fee must follow the
    // categories as they are now.
    cats_ = IncomeCategories::read(s_.LocationFolder);
    const int lf = cats_.lateFeeCategory();
    if (lf == 0 || late < 1 || late > 20) {
        lateFee_ = false;
        co_return r;
    }
    const bool percent = cats_.Labels[static_cast<std::size_t>(lf)].find('%') != std::string::npos;
    const Money kindValue = Money::fromDouble(Val(cats_.kind(lf)));
    const std::string feeText = percent ? FormatMoney(kindValue, "##0.00") + "% of the amount due"
                                        : FormatMoney(kindValue, "Currency");
    const std::string name = Trim(cats_.listLine(late).substr(2, 10));
    const std::string question =
        JoinLines({"Quillastep is about to post " + feeText +
                       " to the LATE FEE category in every account which has a balance due in the " + name +
                       " category.  Quillastep will ignore amounts due in all other categories.",
                   "",
                   "If there is already an amount due in the LATE FEE category in a particular student or family "
                   "ledger, it can skip that account if you wish.  In other words, it will post to LATE FEE only if "
                   "that student or family has no current LATE FEE balance.",
                   "", "Do you want Quillastep to skip such accounts?"});
    const Reply a =
        co_await Ask(question, MsgButtons::YesNoCancel, MsgIcon::Question, "Global Posting to the LATE FEE Category");
    // The late fee mode ends with any answer, Cancel included, so startLateFee has to run again
    // before another attempt.
    lateFee_ = false;
    if (a == Reply::Cancel) co_return r;
    const bool skipOwing = a == Reply::Yes;
    const std::string description = "(" + name + ")";
    const auto lk = static_cast<std::size_t>(late), fk = static_cast<std::size_t>(lf);
    // The percentage becomes a factor here: 5.00 gives 0.05, and a balance of 80.00 then yields a
    // fee of 4.00.
    const Money rate = Money::fromDouble(kindValue.toDouble() / 100.0);
    auto fee = [&](Money due) { return percent ? RoundToCents(due.times(rate.toDouble())) : kindValue; };
    // Decides whether an account gets the fee. The chosen category must have a balance due. A
    // credit in the late fee category always rules the account out, a zero there lets it in, and a
    // balance already owing lets it in only if the user chose not to skip. With 80.00 due and 4.00
    // in old fees, Yes skips the account and No charges it again.
    auto owes = [&](const std::array<Money, 21>& b) {
        if (b[lk] <= Money{}) return false;
        if (b[fk] < Money{}) return false;
        return b[fk].isZero() || !skipOwing;
    };
    r.Ran = true;
    {
        GlobalRun g(s_, true);
        co_await g.start();
        g.setWhat("the late fee of " + feeText + " posted to " + Trim(ListName(cats_, lf)) + " (category " +
                  std::to_string(lf) + ") for balances due in " + Trim(ListName(cats_, late)) + ", dated " +
                  FormatDate(g.date(), "mm/dd/yyyy"));
        g.setTotal(static_cast<int>(g.students().size() + g.families().size()));
        int visited = 0;
        for (std::size_t i = 0; i < g.students().size() && !r.Abandoned; ++i) {
            co_await g.progress(++visited);
            const StudentRecord& st = g.students()[i];
            // Members of a family are passed over, as their balances are judged on the family
            // record in the second loop.
            if (st.FamilyNo != 0 || !owes(st.CategoryBalances)) continue;
            const Money amount = fee(st.CategoryBalances[lk]);
            // Rounding can bring a small fee down to nothing: 5% of 0.05 is 0.0025, which rounds
            // to 0.00 and is not posted.
            if (amount <= Money{}) continue;
            g.plan(AccountKind::Student, static_cast<long>(i + 1), lf, amount, description);
        }
        for (std::size_t i = 0; i < g.families().size() && !r.Abandoned; ++i) {
            co_await g.progress(++visited);
            const FamilyRecord& f = g.families()[i];
            if (!owes(f.CategoryBalances)) continue;
            const Money amount = fee(f.CategoryBalances[lk]);
            if (amount <= Money{}) continue;
            g.plan(AccountKind::Family, static_cast<long>(i + 1), lf, amount, description);
        }
        g.setTotal(static_cast<int>(g.planned().size()));
        const std::size_t done = co_await g.commit();
        r.Abandoned = done < g.planned().size();
        // Each account gets at most one late fee, so postings and accounts are the same number.
        r.Postings = r.Accounts = static_cast<long>(done);
        co_await g.finish();
    }
    if (!r.Abandoned) {
        const std::string said =
            "Quillastep has just posted a late fee to " + std::to_string(r.Accounts) + " account ledgers.";
        co_await Ask(said, MsgButtons::OK, MsgIcon::None, "Done");
    }
    co_return r;
}

Dialogue<long> DeleteGlobalCharge(RunState& s) {
    // Checked before any question is put. A return of -1 means that no deletion was started, while
    // 0 means that the ledgers were searched and none was changed.
    if (s.AccessLevel != 2) {
        co_await ask::ShowLevel2Required();
        co_return -1L;
    }
    const auto d = co_await AskText("Enter the date of the charge that you want to delete.", "Charge Posted on WHAT Date?");
    if (!d || d->empty()) co_return -1L;
    // The full ten-character form is required, as in mm/dd/yyyy. The length is tested apart from
    // the format, so the user gets a different message for each.
    if (d->size() != 10) {
        co_await ask::ShowEntryProblem("You did not enter a correct date.");
        co_return -1L;
    }
    const auto date = ParseDate(*d);
    if (!date) {
        co_await ask::ShowEntryProblem("You did not enter a correct date format.");
        co_return -1L;
    }
    const auto cText = co_await AskText("Now, enter the number of the category from which you want to delete a charge",
                                        "Delete from WHAT Category?");
    if (!cText) co_return -1L;
    const double cv = Val(*cText);
    const IncomeCategories cats = IncomeCategories::read(s.LocationFolder);
    // Tested before the fraction is dropped: 20.5 is refused, and 7.9 becomes category 7. An
    // answer without a number counts as 0 and is refused as well.
    if (cv < 1 || cv > 20) {
        co_await ask::ShowEntryProblem("Category numbers are between 1 and 20.");
        co_return -1L;
    }
    const int c = static_cast<int>(cv);
    if (cats.Labels[static_cast<std::size_t>(c)].find("---") != std::string::npos) {
        co_await ask::ShowEntryProblem("That is not a valid category.");
        co_return -1L;
    }
    const std::string title = "What Account Ledgers?";
    bool students = true, families = true;
    const Reply both = co_await Ask("Both Non-family students and families?", MsgButtons::YesNo, MsgIcon::None, title);
    if (both != Reply::Yes) {
        const Reply only = co_await Ask("Only Non-family student accounts?", MsgButtons::YesNo, MsgIcon::None, title);
        // At least one kind always remains selected: answering No to both questions means families
        // only.
        students = only == Reply::Yes;
        families = !students;
    }
    const bool bothKinds = students && families;
    const std::string which = bothKinds ? "account" : students ? "non-family account" : "family account";
    const std::string each = bothKinds ? "Each time it finds such a charge, if there is a balance due in that category, "
                                         "it will delete the charge and adjust the category balance accordingly."
                                       : "Each time it finds such a charge, if there is a balance in that category, it "
                                         "will delete it and adjust the category balance accordingly.";
    const std::string confirm =
        JoinLines({"Quillastep is about to look through each of your " + which + " ledgers for a charge posted on " +
                       FormatDate(*date, s.DateFormat) + " to Category " +
                       Trim(cats.Labels[static_cast<std::size_t>(c)]) + ".",
                   "", each});
    const Reply go = co_await Ask(confirm, MsgButtons::OKCancel, MsgIcon::None, "Delete Charges?", 2);
    if (go != Reply::OK) {
        co_await Beep();
        co_return -1L;
    }
    long changed = 0;
    {
        // A step left over from an earlier stop must be completed before the run below is set up.
        // Otherwise its balances could be from before that step, and the note, which has a single
        // fixed name, would be overwritten by the first new one.
        co_await FinishInterruptedDeletion(s);
        GlobalRun g(s, true);
        co_await g.start();
        const auto k = static_cast<std::size_t>(c);
        g.setTotal(static_cast<int>((students ? g.students().size() : 0) + (families ? g.families().size() : 0)));
        int visited = 0;
        bool stop = false;
        // One account: its matching charges neutralised and the balance lowered by their sum.
        // Charges already neutralised (amount 0) are left alone, so a second run changes nothing.
        // False when a file could not be opened or written: the run stops there.
        auto visit = [&](AccountKind kind, long recNo, int number, std::array<Money, 21>& bal,
                         std::array<char, 21>& status) {
            // Accounts with nothing due are left alone, even if the ledger has a matching charge,
            // as the confirmation told the user.
            if (bal[k] <= Money{}) return true;
            const auto hits = LedgerFile(s.LocationFolder, kind, number).chargesOn(c, *date);
            if (!hits) return false;
            // Nothing matched on that date, which is a success and must not stop the run.
            if (hits->Records.empty()) return true;
            // All matching charges come off together: 75.00 due with two charges of 25.00 leaves
            // 25.00. If the charges exceed the balance the result is a credit, as 30.00 less 50.00
            // gives -20.00, and the letter is taken from that new balance.
            const Money after = bal[k] - hits->Total;
            const char letter = LetterOfBalance(after);
            DeleteNote note{kind, recNo, number, c, bal[k], after, letter, hits->Records};
            if (!DeleteThroughNote(s, note)) return false;
            // The run's own copy is brought into line only after the files are written, so it
            // never runs ahead of them.
            bal[k] = after;
            status[k] = letter;
            ++changed;
            return true;
        };
        if (students) {
            for (std::size_t i = 0; i < g.students().size() && !stop; ++i) {
                co_await g.progress(++visited);
                // Taken by non-const reference because visit updates the balance and letter in the
                // run's list.
                StudentRecord& st = g.students()[i];
                if (st.FamilyNo != 0) continue;
                // The first failure ends the loop, and the family loop below then does not start
                // either, since it tests the same flag.
                stop = !visit(AccountKind::Student, static_cast<long>(i + 1), st.Number, st.CategoryBalances,
                              st.CategoryStatus);
            }
        }
        if (families) {
            for (std::size_t i = 0; i < g.families().size() && !stop; ++i) {
                co_await g.progress(++visited);
                FamilyRecord& f = g.families()[i];
                stop = !visit(AccountKind::Family, static_cast<long>(i + 1), f.Number, f.CategoryBalances,
                              f.CategoryStatus);
            }
        }
        // Accounts finished before the failure stay changed and are counted in the return value.
        // If the failing account's note was written, it remains on disk for the next attempt.
        if (stop) {
            co_await ask::ShowSystemError(75, "Path/File access error");
            co_await g.finish();
            co_return changed;
        }
        co_await g.finish();
    }
    const std::string said = "Quillastep has just deleted the charges in " + std::to_string(changed) + " account ledgers.";
    co_await Ask(said, MsgButtons::OK, MsgIcon::None, "Done");
    co_return changed;
}

}  // namespace quill
