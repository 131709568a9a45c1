/*
 * Gathers the spots of damaged amounts in state kept with the run, then reports them together.
 * NoteDamagedAmount queues a spot the first time it is seen. TakeDamagedAmountsText turns the
 * queue into one message and empties it, so both SayDamagedAmounts forms stay silent until
 * something new waits.
 */
#include "core/DamagedAmounts.h"

#include <set>
#include <tuple>

#include "core/MainConfig.h"
#include "core/RunState.h"

namespace quill {

namespace {

struct Spot {
    std::filesystem::path File;
    std::int64_t Number = 0;
    bool Line = false;
    auto key() const { return std::tie(File, Number, Line); }
    bool operator<(const Spot& o) const { return key() < o.key(); }
};

// The spots of this run of the program: noted ones wait to be said; each is said once.
struct DamagedAmountsState {
    std::set<Spot> Known;
    std::vector<Spot> Waiting;
};

}  // namespace

void NoteDamagedAmount(RunState& s, const std::filesystem::path& file, std::int64_t number, bool line) {
    auto& st = s.part<DamagedAmountsState>();
    Spot spot{file, number, line};
    if (!st.Known.insert(spot).second) return;
    st.Waiting.push_back(std::move(spot));
}

std::string TakeDamagedAmountsText(RunState& s) {
    auto& st = s.part<DamagedAmountsState>();
    if (st.Waiting.empty()) return {};
    std::string text = "Quillastep found amounts that no school's books can hold (more than 1,000,000,000.00) in "
                       "these records, which are damaged.  It counted those amounts as 0:\r\n";
    for (const Spot& p : st.Waiting)
        text += "\r\n" + PathText(p.File) + (p.Line ? ", line " : ", record ") + std::to_string(p.Number);
    text += "\r\n\r\nPlease correct those records, or restore the files from a backup.";
    // Known keeps these spots, so noting them again queues nothing.
    st.Waiting.clear();
    return text;
}

Dialogue<> ask::SayDamagedAmounts(RunState& s) {
    // Taking the text empties the queue before the box is shown.
    const std::string text = TakeDamagedAmountsText(s);
    if (text.empty()) co_return;
    co_await Beep();
    co_await Ask(text, MsgButtons::OK, MsgIcon::Warning, "Damaged Record");
}

void SayDamagedAmounts(RunState& s) { RunDialogue(ask::SayDamagedAmounts(s), s); }

void AddAmount(RunState& s, Money& total, Money amount, const std::filesystem::path& file, std::int64_t number,
               bool line) {
    // On overflow the spot noted is the one being added, whichever amounts filled the total.
    if (!total.addChecked(amount)) NoteDamagedAmount(s, file, number, line);
}

}  // namespace quill
