/*
 * Books a run of payments for many accounts so that a stop part way can be repaired.
 * BookPaymentRun writes the whole plan and the starting file sizes to a journal, then takes the
 * accounts in order: records to TRANS.DAT, balances to the account record, lines to the processor
 * files. FinishCutOffPaymentRun reads a journal left behind, works out from the sizes how far the
 * run got, and finishes or takes back what is incomplete. Both rely on OffsetsOf, Examine and
 * Settle, which assume that nothing else was appended to these files since the sizes were taken.
 */
#include "posting/PaymentRun.h"

#include <sstream>

#include "books/StudentFiles.h"
#include "books/StudentRecord.h"
#include "books/TransactionFile.h"
#include "books/TransactionRecord.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Names.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/NumberScramble.h"
#include "core/RunState.h"
#include "posting/EFTFiles.h"
#include "posting/PostingAccount.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {

// First word of the journal. ReadJournal refuses a text that starts with anything else, so a
// change to the layout written by JournalText needs a new mark.
constexpr const char* JournalMark = "QuillastepPaymentRun1";

std::filesystem::path JournalPath(const RunState& s) { return s.LocationFolder / PaymentRunJournalName; }
std::filesystem::path TransPath(const RunState& s) { return TransactionFilePath(s.LocationFolder); }

// A file that does not exist, or whose size cannot be read, counts as 0 bytes, so the first line
// of a new file gets offset 0.
std::uintmax_t SizeOf(const std::filesystem::path& p) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(p, ec);
    return ec ? 0 : n;
}

// The journal: the plan, the size of TRANS.DAT and of each file before the first account.
struct Journal {
    PaymentRunPlan Plan;
    std::int64_t TransBefore = 0;                 // whole records
    std::vector<std::uintmax_t> SizesBefore;      // per file
    std::string UploadDate;                       // "mm-dd-yyyy"
};

// Texts go into the journal as hex because the reader splits on white space: a name with a blank,
// or a line with its line break, stays one word.
std::string Hx(const std::string& t) { return HexOf(t); }

// One header line with the counts, an F line per file, then per account an E line followed by its
// P lines, and END. ReadJournal takes the words in exactly this order, so the two must change
// together. Account lines are stored with the mark still in them and the number in its stored
// form; the clear number never gets into the journal.
std::string JournalText(const Journal& j) {
    std::ostringstream o;
    const PaymentRunPlan& p = j.Plan;
    o << JournalMark << ' ' << Hx(p.Kind) << ' ' << Hx(p.What) << ' ' << Hx(FormatDate(p.Day, "mm/dd/yyyy")) << ' '
      << j.TransBefore << ' ' << p.Files.size() << ' ' << p.Entries.size() << "\r\n";
    for (std::size_t f = 0; f < p.Files.size(); ++f)
        o << "F " << Hx(p.Files[f].string()) << ' ' << j.SizesBefore[f] << ' '
          << (f < p.Heads.size() && !p.Heads[f].empty() ? Hx(p.Heads[f]) : std::string("-")) << "\r\n";
    for (const PaymentRunEntry& e : p.Entries) {
        o << "E " << (e.Kind == AccountKind::Family ? 'F' : 'S') << ' ' << e.Number << ' ' << e.RecNo << ' ' << Hx(e.Name)
          << ' ' << static_cast<int>(e.NumberKind) << ' ' << Hx(e.StoredNumber) << ' ' << e.Amount.raw() << ' '
          << e.Payments.size();
        // An empty line is written as "-", which cannot be hex, so each file keeps its place in
        // the row. With two files and text only for the second, the E line ends in "-" and one hex
        // word.
        for (const auto& l : e.Lines) o << ' ' << (l.empty() ? std::string("-") : Hx(l));
        o << "\r\n";
        for (const auto& pay : e.Payments)
            o << "P " << pay.Category << ' ' << pay.Before.raw() << ' ' << pay.After.raw() << ' ' << pay.Letter << ' '
              << Hx(pay.Record) << "\r\n";
    }
    // The closing word shows that the text is complete; without it ReadJournal fails even if every
    // account before it could be read.
    o << "END\r\n";
    return o.str();
}

// Reads one word of the journal: "-" gives an empty text, anything else must be valid hex. False
// also when the text has run out.
bool Unhex(std::istream& in, std::string& out) {
    std::string t;
    if (!(in >> t)) return false;
    if (t == "-") {
        out.clear();
        return true;
    }
    return BytesOfHex(t, out);
}

// Rebuilds the plan and the starting sizes from JournalText's output. False at the first word that
// does not fit; j may then be partly filled and must not be used.
bool ReadJournal(const std::string& text, Journal& j) {
    std::istringstream in(text);
    std::string mark, day;
    std::size_t files = 0, entries = 0;
    PaymentRunPlan& p = j.Plan;
    if (!(in >> mark) || mark != JournalMark) return false;
    if (!Unhex(in, p.Kind) || !Unhex(in, p.What) || !Unhex(in, day)) return false;
    if (!(in >> j.TransBefore >> files >> entries)) return false;
    const auto parsed = ParseDate(day, false);
    // The file count is checked before it is used, since it decides how many F lines are read and
    // how many line slots each account gets.
    if (!parsed || files > 8) return false;
    p.Day = *parsed;
    j.UploadDate = FormatDate(p.Day, "mm-dd-yyyy");
    for (std::size_t f = 0; f < files; ++f) {
        std::string tag, path, head;
        std::uintmax_t size = 0;
        if (!(in >> tag) || tag != "F" || !Unhex(in, path) || !(in >> size) || !Unhex(in, head)) return false;
        p.Files.emplace_back(path);
        j.SizesBefore.push_back(size);
        p.Heads.push_back(head);
    }
    for (std::size_t k = 0; k < entries; ++k) {
        PaymentRunEntry e;
        std::string tag, kind;
        int numberKind = 0;
        long long amount = 0;
        std::size_t payments = 0;
        if (!(in >> tag) || tag != "E" || !(in >> kind >> e.Number >> e.RecNo) || !Unhex(in, e.Name) ||
            !(in >> numberKind) || !Unhex(in, e.StoredNumber) || !(in >> amount >> payments))
            return false;
        e.Kind = kind == "F" ? AccountKind::Family : AccountKind::Student;
        e.NumberKind = static_cast<StoredNumberKind>(numberKind);
        e.Amount = Money::fromRaw(amount);
        // The E line carries no count of its own for these: there is one word per file, in the
        // order of the F lines, so Lines[f] belongs to Files[f].
        e.Lines.resize(files);
        for (auto& l : e.Lines)
            if (!Unhex(in, l)) return false;
        for (std::size_t q = 0; q < payments; ++q) {
            PaymentRunEntry::Paid pay;
            long long before = 0, after = 0;
            if (!(in >> tag) || tag != "P" || !(in >> pay.Category >> before >> after >> pay.Letter) ||
                !Unhex(in, pay.Record))
                return false;
            // The category later indexes the balance and status arrays in AccountOf and
            // StoredBalance, so it must be within 1..20. A record of another length would shift
            // each record after it in TRANS.DAT.
            if (pay.Category < 1 || pay.Category > 20 || pay.Record.size() != TransactionRecord::Length) return false;
            pay.Before = Money::fromRaw(before);
            pay.After = Money::fromRaw(after);
            e.Payments.push_back(std::move(pay));
        }
        p.Entries.push_back(std::move(e));
    }
    std::string end;
    return (in >> end) && end == "END";
}

// The line as written: the account number in clear where the mark stands.
std::string WrittenLine(const RunState& s, const PaymentRunEntry& e, const std::string& line) {
    // Only the first mark is replaced, and it is one character long. A line without it is returned
    // unchanged; with a number kind that is neither card nor bank the mark is simply dropped.
    // Offsets and comparisons must use this result, not the plan's line, because the clear number
    // changes the length.
    const auto at = line.find(ClearNumberMark);
    if (at == std::string::npos) return line;
    std::string clear;
    if (e.NumberKind == StoredNumberKind::Card) clear = Trim(UnscrambleCardNumber(e.StoredNumber, s.NumberScrambleShift));
    else if (e.NumberKind == StoredNumberKind::Bank) clear = UnscrambleBankAccountNumber(e.StoredNumber, s.NumberScrambleShift);
    return line.substr(0, at) + clear + line.substr(at + 1);
}

// Where each account's part of each file and of TRANS.DAT begins.
struct Offsets {
    std::vector<std::int64_t> FirstTrans;                 // per entry: its first record number
    std::vector<std::vector<std::uintmax_t>> LineAt;     // per entry, per file
};

// Adds up where each account's data must start if all before it were written whole. With 100
// records before the run and accounts of 2 and 1 payments, the first records are 101 and 103. With
// a file of 500 bytes, a header of 80 and a first line of 94, the lines start at 580 and 674.
Offsets OffsetsOf(const RunState& s, const Journal& j) {
    Offsets o;
    std::int64_t next = j.TransBefore + 1;
    std::vector<std::uintmax_t> at = j.SizesBefore;
    // Headers are written before the first account, so they move the start of every account's
    // line.
    for (std::size_t f = 0; f < at.size() && f < j.Plan.Heads.size(); ++f) at[f] += j.Plan.Heads[f].size();
    for (const auto& e : j.Plan.Entries) {
        o.FirstTrans.push_back(next);
        next += static_cast<std::int64_t>(e.Payments.size());
        o.LineAt.push_back(at);
        for (std::size_t f = 0; f < at.size(); ++f) at[f] += WrittenLine(s, e, e.Lines[f]).size();
    }
    return o;
}

// The account with the balances before or after the payments.
PostingAccount AccountOf(const PaymentRunEntry& e, bool after) {
    PostingAccount a;
    a.Kind = e.Kind;
    a.Number = e.Number;
    a.RecNo = e.RecNo;
    a.Name = e.Name;
    for (const auto& p : e.Payments) {
        const auto k = static_cast<std::size_t>(p.Category);
        a.Balances[k] = after ? p.After : p.Before;
        a.Status[k] = after ? p.Letter : '+';
    }
    return a;
}

std::vector<int> CategoriesOf(const PaymentRunEntry& e) {
    std::vector<int> c;
    for (const auto& p : e.Payments) c.push_back(p.Category);
    return c;
}

// The account record's categories: the balances after the payments (finish) or before (take
// back); a take-back gives each category the letter of its balance. False when the record is
// not the account's or could not be written.
bool SetBalances(RunState& s, const PaymentRunEntry& e, bool after, const std::vector<char>& lettersBefore) {
    PostingAccount a = AccountOf(e, after);
    if (!after)
        for (std::size_t q = 0; q < e.Payments.size(); ++q)
            a.Status[static_cast<std::size_t>(e.Payments[q].Category)] = lettersBefore[q];
    return SaveAccountCategories(s, a, CategoriesOf(e));
}

// The letters the account's categories had before the run: as stored now for an account not
// reached, or what its balance says for one taken back.
char LetterOf(Money b) { return b > Money{} ? '+' : b < Money{} ? '-' : 'Z'; }

// What Examine found of one account in the three places. touched() is true on any trace at all,
// even a part of a record or line; FinishCutOffPaymentRun uses it to find the last account the run
// reached.
struct EntryState {
    int TransWhole = 0;        // payments whose record is in TRANS.DAT
    bool TransTouched = false; // any of its records, or part of one, is there
    int BalancesAfter = 0;     // categories holding the balance after
    bool RecordFound = true;   // the account's record is there and is the account's
    std::vector<int> Lines;    // per file: 0 nothing, 1 part, 2 whole, -1 something else there
    bool touched() const {
        if (TransTouched || BalancesAfter > 0) return true;
        for (int l : Lines)
            if (l != 0) return true;
        return false;
    }
};

// The stored balance of one category, or nothing when the record cannot be read or carries another
// account number. The number is compared because a record number only names a place in the file,
// which may hold a different account by now.
std::optional<Money> StoredBalance(RunState& s, const PaymentRunEntry& e, int category) {
    if (e.Kind == AccountKind::Family) {
        auto r = ReadFamily(s, e.RecNo);
        if (!r || r->Number != e.Number) return std::nullopt;
        return r->CategoryBalances[static_cast<std::size_t>(category)];
    }
    auto r = ReadStudent(s, e.RecNo);
    if (!r || r->Number != e.Number) return std::nullopt;
    return r->CategoryBalances[static_cast<std::size_t>(category)];
}

// The account's transaction records, in order.
std::vector<std::string> RecordsOf(const PaymentRunEntry& e) {
    std::vector<std::string> out;
    out.reserve(e.Payments.size());
    for (const auto& p : e.Payments) out.push_back(p.Record);
    return out;
}

// Only reads, never changes anything, so it can be run over all accounts before deciding what to
// repair.
EntryState Examine(RunState& s, const Journal& j, const Offsets& o, std::size_t k) {
    EntryState st;
    const PaymentRunEntry& e = j.Plan.Entries[k];
    {
        const TransactionsFrom t =
            ReadTransactionsFrom(s.LocationFolder, o.FirstTrans[k], static_cast<std::int64_t>(e.Payments.size()));
        if (t.Opened) {
            for (std::size_t q = 0; q < e.Payments.size(); ++q) {
                const std::int64_t n = o.FirstTrans[k] + static_cast<std::int64_t>(q);
                // A record number up to the count is there in full, and is whole only if its bytes
                // match the plan. Example: first record 101, two payments, count 101 and a partial
                // tail: 101 is compared, 102 marks the account as touched, and TransWhole is at
                // most 1 of 2.
                if (n <= t.Count) {
                    st.TransTouched = true;
                    if (t.Records[q] == e.Payments[q].Record) ++st.TransWhole;
                } else if (n == t.Count + 1 && t.PartialTail) {
                    st.TransTouched = true;
                }
            }
        }
    }
    for (const auto& p : e.Payments) {
        const auto b = StoredBalance(s, e, p.Category);
        if (!b) st.RecordFound = false;
        else if (*b == p.After && p.After != p.Before) ++st.BalancesAfter;
    }
    for (std::size_t f = 0; f < j.Plan.Files.size(); ++f) {
        const std::string line = WrittenLine(s, e, e.Lines[f]);
        const std::uintmax_t at = o.LineAt[k][f];
        const std::uintmax_t size = SizeOf(j.Plan.Files[f]);
        int state = 0;
        // For a line of 94 bytes due at 580: a size up to 580 means nothing was written, 600 means
        // a part, and from 674 on the bytes are compared. An empty line has nothing to write and
        // stays at 0.
        if (line.empty() || size <= at) {
            state = 0;
        } else if (size < at + line.size()) {
            state = 1;
        } else {
            const std::string bytes = ReadWholeFile(j.Plan.Files[f]).value_or("");
            state = bytes.compare(at, line.size(), line) == 0 ? 2 : -1;
        }
        st.Lines.push_back(state);
    }
    return st;
}

// Cuts a file back to `size` bytes (nothing when it is not longer).
bool CutTo(const std::filesystem::path& p, std::uintmax_t size) {
    if (SizeOf(p) <= size) return true;
    std::error_code ec;
    std::filesystem::resize_file(p, size, ec);
    return !ec;
}

// Makes one account whole in all three places (finish) or takes it back from all three.
bool Settle(RunState& s, const Journal& j, const Offsets& o, std::size_t k, bool finish) {
    const PaymentRunEntry& e = j.Plan.Entries[k];
    const std::int64_t first = o.FirstTrans[k];
    // TRANS.DAT: the account's records, whole.
    if (finish) {
        if (!CompleteTransactionsAt(s.LocationFolder, first, RecordsOf(e))) return false;
    } else if (!CutTransactionFile(s.LocationFolder, first - 1)) {
        return false;
    }
    // The account's balances.
    std::vector<char> lettersBefore;
    for (const auto& p : e.Payments) lettersBefore.push_back(LetterOf(p.Before));
    if (!SetBalances(s, e, finish, lettersBefore)) return false;
    // The processor files: the account's line whole, or none of it.
    for (std::size_t f = 0; f < j.Plan.Files.size(); ++f) {
        const std::string line = WrittenLine(s, e, e.Lines[f]);
        if (line.empty()) continue;
        const auto& path = j.Plan.Files[f];
        const std::uintmax_t at = o.LineAt[k][f];
        const std::uintmax_t size = SizeOf(path);
        if (finish && size >= at + line.size()) continue;   // whole (checked before)
        // When finishing, this point is reached only if the file ends before the line does, so the
        // cut removes at most a part of this line and nothing of a later account. The whole line
        // is then appended.
        if (!CutTo(path, at)) return false;
        if (finish && !AppendToFile(path, line)) return false;
    }
    return true;
}

std::string Cur(Money m) { return FormatMoney(m, "Currency"); }
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Returns how many accounts, counted from the first, are booked; on failure `problem` gets the
// path of the file that could not be written. `each` is called with the index before an account is
// begun. A plan with no accounts still runs if it has a header to write.
std::size_t BookPaymentRun(RunState& s, const PaymentRunPlan& plan, const std::function<void(std::size_t)>& each,
                           std::string& problem) {
    bool heads = false;
    for (const auto& h : plan.Heads) heads = heads || !h.empty();
    if (plan.Entries.empty() && !heads) return 0;
    Journal j;
    j.Plan = plan;
    if (const std::optional<std::int64_t> before = WholeTransactionCount(s.LocationFolder)) {
        j.TransBefore = *before;
    } else {
        problem = PathText(TransPath(s));
        return 0;
    }
    for (const auto& f : plan.Files) {
        std::error_code ec;
        std::filesystem::create_directories(f.parent_path(), ec);
        j.SizesBefore.push_back(SizeOf(f));
    }
    // The journal must be on disk before the first byte is booked; without it a stop could not be
    // repaired. If it cannot be written, nothing is booked.
    if (!WriteFileAtomic(JournalPath(s), JournalText(j))) {
        problem = PathText(JournalPath(s));
        return 0;
    }
    const Offsets o = OffsetsOf(s, j);
    const auto trans = TransPath(s);
    for (std::size_t f = 0; f < plan.Files.size() && f < plan.Heads.size(); ++f)
        if (!plan.Heads[f].empty() && !AppendToFile(plan.Files[f], plan.Heads[f])) {
            problem = PathText(plan.Files[f]);
            // No account has been booked yet, so the files are cut to their old sizes, including
            // the one whose header may be partly written, and the journal is no longer needed.
            for (std::size_t g = 0; g <= f; ++g) CutTo(plan.Files[g], j.SizesBefore[g]);
            RemoveFile(JournalPath(s));
            return 0;
        }
    std::size_t done = 0;
    for (; done < plan.Entries.size(); ++done) {
        if (each) each(done);
        const PaymentRunEntry& e = plan.Entries[done];
        // The records go first because they decide the account's fate later: once all are in
        // TRANS.DAT the payment is finished, otherwise it is taken back.
        bool ok = AppendTransactionsAt(s.LocationFolder, RecordsOf(e), o.FirstTrans[done]);
        if (!ok) problem = PathText(trans);
        if (ok) {
            ok = SetBalances(s, e, true, {});
            if (!ok) problem = PathText(e.Kind == AccountKind::Family ? FamilyFileIn(s.LocationFolder) : StudentFileIn(s.LocationFolder));
        }
        for (std::size_t f = 0; ok && f < plan.Files.size(); ++f) {
            const std::string line = WrittenLine(s, e, e.Lines[f]);
            if (line.empty()) continue;
            ok = AppendToFile(plan.Files[f], line);
            if (!ok) problem = PathText(plan.Files[f]);
        }
        if (!ok) {
            // The account under way is made whole or taken back; the rest is not booked.
            const EntryState st = Examine(s, j, o, done);
            const bool whole = st.TransWhole == static_cast<int>(e.Payments.size());
            // The account counts as booked only if it was finished, not when it was taken back. A
            // failure at index 2 thus returns 3 when its records were whole and the rest could be
            // completed, otherwise 2.
            if (Settle(s, j, o, done, whole) && whole) ++done;
            break;
        }
    }
    RemoveFile(JournalPath(s));
    if (const auto count = OpenedTransactionCount(s.LocationFolder)) s.TransCount = static_cast<long>(*count);
    return done;
}

// Returns nothing when there is no location folder or no journal; otherwise a notice that tells
// the user what was found and done. It looks at all accounts first and repairs afterwards.
std::optional<Notice> FinishCutOffPaymentRun(RunState& s) {
    if (s.LocationFolder.empty()) return std::nullopt;
    const auto path = JournalPath(s);
    RemoveFile(std::filesystem::path(path) += TempFileSuffix);   // a journal never written: nothing was booked
    const auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    Notice n;
    // Gives up on the repair: the journal is renamed with ".failed" added, so the next call does
    // not find it and try again, while its contents stay available.
    auto keep = [&](const std::string& why) {
        std::filesystem::path kept = path;
        kept += ".failed";
        RenameFile(path, kept);
        n.Icon = MsgIcon::Warning;
        n.Title = "Interrupted Payment Run";
        n.Text = why + "  Nothing more was changed; the details are kept in " + PathText(kept) +
                 ".  Please check the accounts of that run, or go back to its Restore Point.";
        return n;
    };
    Journal j;
    if (!ReadJournal(*text, j))
        return keep("Quillastep found the journal of an automatic payment run that was cut off, but could not read it.");
    const bool card = j.Plan.Kind == "CC";
    n.Title = card ? "Interrupted Credit Card Run" : "Interrupted EFT Run";
    const std::string fileWord = card ? "the CC Transaction File" : "the EFT Transaction Files";
    const Offsets o = OffsetsOf(s, j);
    const std::size_t total = j.Plan.Entries.size();

    // The last account the run reached; every one before it must be whole.
    std::vector<EntryState> states;
    std::size_t reached = 0;
    for (std::size_t k = 0; k < total; ++k) {
        states.push_back(Examine(s, j, o, k));
        if (!states.back().RecordFound)
            return keep("Quillastep found that " + j.Plan.What + " was cut off, but the record of " +
                        Trim(j.Plan.Entries[k].Name) + " is no longer that account's.");
        for (int l : states.back().Lines)
            if (l < 0)
                return keep("Quillastep found that " + j.Plan.What + " was cut off, but " + fileWord +
                            " no longer holds what the run wrote.");
        // Ends as the number of the last touched account. If the accounts at index 0 to 3 show
        // traces, reached is 4: the first three are to be finished, and only the one at index 3
        // may be taken back.
        if (states.back().touched()) reached = k + 1;
    }
    // The header lines the run gave its files: whole when it reached an account, gone otherwise.
    for (std::size_t f = 0; f < j.Plan.Files.size() && f < j.Plan.Heads.size(); ++f) {
        const std::string& head = j.Plan.Heads[f];
        if (head.empty()) continue;
        const auto& path = j.Plan.Files[f];
        const std::uintmax_t at = j.SizesBefore[f];
        const std::string bytes = ReadWholeFile(path).value_or("");
        // The size is tested first because compare throws when the start lies beyond the end of
        // the text.
        const bool whole = bytes.size() >= at + head.size() && bytes.compare(at, head.size(), head) == 0;
        if (reached > 0 && whole) continue;
        // More bytes than the header would fill, yet not the header: something else was written
        // there, and cutting would destroy it. A shorter remainder can only be a part of the
        // header and is cut off below.
        if (bytes.size() > at + head.size() && !whole)
            return keep("Quillastep found that " + j.Plan.What + " was cut off, but " + fileWord +
                        " no longer holds what the run wrote.");
        bool ok = CutTo(path, at);
        if (reached > 0) ok = ok && AppendToFile(path, head);
        if (!ok) return keep("Quillastep found that " + j.Plan.What + " was cut off, but could not repair " + fileWord + ".");
    }
    std::string under;   // what was done to the account under way
    Money paid;
    std::size_t whole = 0;
    for (std::size_t k = 0; k < reached; ++k) {
        const PaymentRunEntry& e = j.Plan.Entries[k];
        const EntryState& st = states[k];
        const bool transWhole = st.TransWhole == static_cast<int>(e.Payments.size());
        // An account is complete when all records and all balances are in place and each file
        // holds its line; a file for which the account has no line does not count against it.
        bool complete = transWhole && st.BalancesAfter == static_cast<int>(e.Payments.size());
        for (std::size_t f = 0; f < st.Lines.size(); ++f)
            complete = complete && (st.Lines[f] == 2 || WrittenLine(s, e, e.Lines[f]).empty());
        if (!complete) {
            // Only the last account reached may be taken back: the ones before it are finished.
            const bool finish = transWhole || k + 1 < reached;
            if (!Settle(s, j, o, k, finish))
                return keep("Quillastep found that " + j.Plan.What + " was cut off, but could not write the payment of " +
                            Trim(e.Name) + ".");
            under = finish ? "The payment of " + FirstNameFirst(Trim(e.Name)) +
                                 " was under way; Quillastep has finished it in all three places."
                           : "The payment of " + FirstNameFirst(Trim(e.Name)) +
                                 " was under way but had not reached TRANS.DAT; Quillastep has taken it back from the "
                                 "account's balance and from " + fileWord + ".";
            // A payment taken back is neither counted nor added to the total paid.
            if (!finish) continue;
        }
        ++whole;
        paid.addChecked(e.Amount);
    }
    if (whole > 0) RewriteToUpload(s, j.Plan.Day);
    // The journal goes only after all repairs. If the program stops before this, the next call
    // goes through the accounts again and leaves those already complete alone.
    RemoveFile(path);
    if (const auto count = OpenedTransactionCount(s.LocationFolder)) s.TransCount = static_cast<long>(*count);

    std::string t = "Quillastep found that " + j.Plan.What + " was cut off when the program stopped.\r\n\r\n";
    if (whole == 0)
        t += "It had not paid any of its " + Count(total, "account", "accounts") + " yet.";
    else
        t += "It reached " + std::to_string(whole) + " of its " + Count(total, "account", "accounts") + ": " +
             Count(whole, "payment", "payments") + " of " + Cur(paid) +
             ", each in TRANS.DAT, in its account's balance and in " + fileWord + ".";
    if (!under.empty()) t += "\r\n\r\n" + under;
    // With 12 accounts, 5 reached and the fifth taken back, whole is 4 and the notice speaks of
    // the other 8 as not paid.
    if (whole < total)
        t += "\r\n\r\nThe other " + Count(total - whole, "account was", "accounts were") +
             " not paid.  Run the " + (card ? std::string("Credit Card") : std::string("EFT")) +
             " payments again to post them; accounts already paid owe nothing more and are left alone.";
    t += "\r\n\r\nThe run's report was not printed.";
    n.Text = t;
    return n;
}

}  // namespace quill
