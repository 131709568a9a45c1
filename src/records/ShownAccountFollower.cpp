// The shown account follows the writes: when a write through the books changes the balances of
// the student or family the record displays show, their arrays and record buffers take the
// new balances and letters, and the windows draw them from there.
#include "books/Books.h"
#include "core/RunState.h"
#include "records/RecordState.h"

namespace quill {

namespace {

void Follow(RecordState& r, const AccountChange& change) {
    for (const CategoryChange& c : change.Categories) {
        if (c.Category < 0 || c.Category > 20) continue;
        const auto k = static_cast<std::size_t>(c.Category);
        if (change.Kind == AccountKind::Family) {
            if (r.FamilyNumber == change.Number) {
                r.FamilyBalances[k] = c.Balance;
                r.FamilyStatus[k] = c.Letter;
            }
            if (r.CurrentFamily.Number == change.Number) {
                r.CurrentFamily.CategoryBalances[k] = c.Balance;
                r.CurrentFamily.CategoryStatus[k] = c.Letter;
            }
        } else {
            if (r.StudentNumber == change.Number) {
                r.StudentBalances[k] = c.Balance;
                r.StudentStatus[k] = c.Letter;
            }
            if (r.CurrentStudent.Number == change.Number) {
                r.CurrentStudent.CategoryBalances[k] = c.Balance;
                r.CurrentStudent.CategoryStatus[k] = c.Letter;
            }
        }
    }
}

}  // namespace

void RecordState::attach(RunState& rs) {
    BooksOf(rs).listen([this](const AccountChange& change) { Follow(*this, change); });
}

}  // namespace quill
