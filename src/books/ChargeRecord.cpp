/*
 * Turns a ledger record into its 34 bytes and back; one field list, layout, serves both
 * directions, so a change to its order or widths changes what existing files mean.
 */
#include "books/ChargeRecord.h"

#include "common/Bytes.h"

namespace quill {

template <class Self, class IO>
void ChargeRecord::layout(Self& r, IO& io) {
    io.date(r.ChargeDate);
    io.i16(r.Category);
    io.money(r.Amount);
    io.str(r.Description, 16);
}

ChargeRecord ChargeRecord::decode(std::string_view raw) { return DecodeRecord<ChargeRecord>(raw, ' '); }
ChargeRecord ChargeRecord::decode(std::string_view raw, int& damagedAmounts) {
    return DecodeRecord<ChargeRecord>(raw, ' ', damagedAmounts);
}
std::string ChargeRecord::encode() const { return EncodeRecord(*this); }

}  // namespace quill
