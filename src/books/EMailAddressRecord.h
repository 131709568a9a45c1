#pragma once
// E-mail addresses of students ("StRD2.dat") and families ("FmRD2.dat") in the data root:
// 82-byte records of the account number and two addresses (address 1 the main one, address 2
// a carbon copy), in no order, normally one per account. Kept outside the years so an account
// keeps its addresses in every year and location. An address counts only when it holds "@".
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
    // Address 1 holds "@".
    bool hasMainAddress() const { return Address1.find('@') != std::string::npos; }
};

inline constexpr const char* StudentEMailFileName = "StRD2.dat";
inline constexpr const char* FamilyEMailFileName = "FmRD2.dat";

// The account's file in the data root (found without regard to case).
std::filesystem::path EMailAddressFile(const RunState& rs, bool family);

// Every record of the file in one read (a missing file reads as none).
std::vector<EMailAddressRecord> ReadEMailAddresses(const std::filesystem::path& file);
// The same for the students' or the families' file of the data root.
std::vector<EMailAddressRecord> ReadEMailAddresses(const RunState& rs, bool family);
// The record number (1-based) of the first record of the account; 0 when it has none.
long FindEMailAddress(const std::vector<EMailAddressRecord>& records, int account);
// The account's main address as the senders take it: address 1, trimmed, of the first record
// of the account whose address 1 holds "@"; "" when there is none.
std::string MainEMailAddress(const std::vector<EMailAddressRecord>& records, int account);

// Writes the record at recordNo (count + 1 appends; the file is created when missing).
bool WriteEMailAddress(const std::filesystem::path& file, long recordNo, const EMailAddressRecord& record);

// Rewrites the file without record `recordNo` (0 = keep every record): the other records in
// their order go to the scratch file ("StRd2.tmp" / "FmRd2.tmp"), the file is copied to
// "CopyOfStRd2.DAT" / "CopyOfFmRd2.DAT" as a backup, and the scratch file takes its place.
bool RemoveEMailAddress(const RunState& rs, bool family, long recordNo);
// Every record of the account number removed, the others kept in their order (the file
// rewritten through a temporary file); true when there was nothing to remove.
bool RemoveEMailAddressesOf(const RunState& rs, bool family, int number);
// The record number a new record of the file takes (its count + 1; the file is made when
// missing); 0 when the file cannot be opened.
long NextEMailAddressRecord(const std::filesystem::path& file);
// Every record of the students' or families' file in one read; a missing file is made, empty.
std::vector<EMailAddressRecord> ReadEMailAddressesMakingFile(const RunState& rs, bool family);

}  // namespace quill
