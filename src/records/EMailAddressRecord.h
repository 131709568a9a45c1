#pragma once
// The e-mail address files of the data root: "StRD2.dat" for students and "FmRD2.dat" for
// families, 82-byte records of the account number and two addresses (address 1 the main one,
// address 2 a carbon copy), in no order, at most one per account. Kept outside the years so an
// account keeps its addresses in every year and location. The record and its plain reading;
// the address window and the senders build on it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

struct RunState;

struct EMailAddressRecord {
    static constexpr std::size_t Length = 82;
    std::int16_t AccountNumber = 0;
    std::string Address1;   // 40, blank-padded
    std::string Address2;   // 40, blank-padded

    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static EMailAddressRecord decode(std::string_view raw);
    std::string encode() const;
};

inline constexpr const char* StudentEMailFileName = "StRD2.dat";
inline constexpr const char* FamilyEMailFileName = "FmRD2.dat";

// The account's file in the data root (found without regard to case).
std::filesystem::path EMailAddressFile(const RunState& rs, bool family);

// Every record of the file in one read (a missing file reads as none).
std::vector<EMailAddressRecord> ReadEMailAddresses(const std::filesystem::path& file);
// The record number (1-based) of the first record of the account; 0 when it has none.
long FindEMailAddress(const std::vector<EMailAddressRecord>& records, int account);
// The account's main address as the senders take it: address 1, trimmed, of the first record
// of the account whose address 1 holds "@"; "" when there is none.
std::string MainEMailAddress(const std::vector<EMailAddressRecord>& records, int account);

}  // namespace quill
