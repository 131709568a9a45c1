#pragma once
// The statement options every statement reads (the statement date, the previous-statement line,
// the school's return address) and the return-address record of "Address7.dat". The due date
// and the please-return line are settings of the main configuration (ConfigState: DueDate,
// PleaseReturnLine).
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Money.h"
#include "core/RunState.h"

namespace quill {

// Record 1 of "Address7.dat" in the data root: three lines of 34 characters, blank-padded.
struct ReturnAddressRecord {
    static constexpr std::size_t Length = 102;
    static constexpr std::string_view FileName = "Address7.dat";
    std::string Line1;       // 34
    std::string Line2;       // 34
    std::string Telephone;   // 34

    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static ReturnAddressRecord decode(std::string_view raw);
    std::string encode() const;
    // On when the first three characters of line 1 are not all blanks.
    bool isOn() const;
};

struct StatementState {
    // The date every statement carries, in DateFormat; set to today by the AR window's load
    // when still empty.
    std::string StatementDate;
    // -1: statements carry the previous statement's date and balance; 0: not.
    int PreviousStatementLine = 0;
    ReturnAddressRecord ReturnAddress;
    int ReturnAddressOn = 0;   // -1 on, 0 off
    // The AR window's run totals: billed since the Statements menu was last opened, and the
    // count of text statements prepared.
    Money RunTotal;
    int StatementsPrepared = 0;
};

inline StatementState& Statements(RunState& rs) { return rs.part<StatementState>(); }

}  // namespace quill
