#pragma once
// Field groups that student, family and friend records store alike, in file order. Each
// record's layout (see FieldReader / FieldWriter in common/Bytes.h) calls them in its place.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/Text1252.h"

namespace quill {

// The text field of `width` bytes at `at` of a raw record, padded with blanks where the
// record ends early.
inline std::string FieldAt(std::string_view raw, std::size_t at, std::size_t width) {
    if (raw.size() <= at) return std::string(width, ' ');
    return PadField(raw.substr(at, width), width);
}

// Name 30, Street 30, City 15, State 4, PostalCode 10.
template <class Rec, class IO>
void AddressLayout(Rec& r, IO& io) {
    io.str(r.Name, 30);
    io.str(r.Street, 30);
    io.str(r.City, 15);
    io.str(r.State, 4);
    io.str(r.PostalCode, 10);
}

// Phone1 .. Phone3, 12 each.
template <class Rec, class IO>
void PhoneLayout(Rec& r, IO& io) {
    io.str(r.Phone1, 12);
    io.str(r.Phone2, 12);
    io.str(r.Phone3, 12);
}

// The leading fields a friend record keeps from the student it was: Number, name and
// address, Guardian 30, phones, BirthDate, Age 2, Grade 2.
template <class Rec, class IO>
void PersonLayout(Rec& r, IO& io) {
    io.i16(r.Number);
    AddressLayout(r, io);
    io.str(r.Guardian, 30);
    PhoneLayout(r, io);
    io.date(r.BirthDate);
    io.str(r.Age, 2);
    io.str(r.Grade, 2);
}

// The 21 category balances, then their 21 status characters.
template <class Rec, class IO>
void CategoryLayout(Rec& r, IO& io) {
    for (auto& b : r.CategoryBalances) io.money(b);
    io.chars(r.CategoryStatus);
}

}  // namespace quill
