#pragma once
// E-mail addresses of students ("StRD2.dat") and families ("FmRD2.dat") in the data root:
// 82-byte records of the account number and two addresses (address 1 the main one, address 2
// a carbon copy), in no order, at most one per account. Kept outside the years so an account
// keeps its addresses in every year and location.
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

// Writes the record at recordNo (count + 1 appends; the file is created when missing).
bool WriteEMailAddress(const std::filesystem::path& file, long recordNo, const EMailAddressRecord& record);
// Rewrites the file without record `recordNo` (0 = keep every record): the other records in
// their order go to the scratch file ("StRd2.tmp" / "FmRd2.tmp"), the file is copied to
// "CopyOfStRd2.DAT" / "CopyOfFmRd2.DAT" as a backup, and the scratch file takes its place.
bool RemoveEMailAddress(const RunState& rs, bool family, long recordNo);

// The address window's work, without the window: the account it opened for, its record's
// place, and the Save and Send of the window (messages through the Ui).
class EMailAddressEditor {
public:
    // family: the account is a family; storedName: as stored ("Last, First"); mailingName: a
    // family's mailing name (ignored for students).
    EMailAddressEditor(RunState& rs, bool family, int number, std::string storedName, std::string mailingName = {});

    // The number, a blank and the name: a student's first name first, a family's mailing name.
    std::string nameLabel() const;
    // Reads the account's addresses (trimmed) and remembers its record.
    void load(std::string& address1, std::string& address2);
    // Saves the boxes' texts; the caller's e-mail panel is set through rs.Windows
    // (control "E-MailAddress" of "frmSRD" / "frmFRD"). False when refused.
    bool save(const std::string& address1, const std::string& address2);
    // Sends one e-mail to address 1 (address 2 as carbon copy) through SendOneEMail.
    void send(const std::string& address1, const std::string& address2);

    long recordNo() const { return recordNo_; }

    // Typing rule of the address boxes: letters, digits, ".", "-", "@" and "_" are taken.
    static bool AllowedCharacter(char c);
    // Leaving a box: the text trimmed; one that still holds a blank is refused with the
    // "E-Mail Address Problem" message and the box emptied. Returns the box's new text.
    static std::string LeaveBox(RunState& rs, const std::string& text);

private:
    bool practiceYear();
    void setPanel(const std::string& text);
    std::string firstNameFirst() const;

    RunState& rs_;
    bool family_;
    int number_;
    std::string storedName_, mailingName_;
    long recordNo_ = 0;
};

}  // namespace quill
