/*
 * Finds the record length of a books file from its bare name, so that a caller can step through
 * the file record by record. A table of fixed names is searched first, and a name not found there
 * is tried as a ledger name. The result is 0 when both fail, so a caller must test it before
 * dividing by it.
 */
#include "books/FolderFiles.h"

#include <cctype>

#include "books/AttendanceRecord.h"
#include "books/CardRecord.h"
#include "books/ClassRecord.h"
#include "books/EFTAccountRecord.h"
#include "books/EMailAddressRecord.h"
#include "books/FriendRecord.h"
#include "books/LedgerFiles.h"
#include "books/Registrations.h"
#include "books/StudentRecord.h"
#include "books/TransactionRecord.h"
#include "common/Text1252.h"

namespace quill {

namespace {

bool NamedNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which an accented letter can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

std::size_t RecordLengthByName(std::string_view name) {
    struct Known {
        std::string_view name;
        std::size_t length;
    };
    static const Known known[] = {
        {StudentRecord::FileName, StudentRecord::Length}, {FamilyRecord::FileName, FamilyRecord::Length},
        {ClassRecord::FileName, ClassRecord::Length},     {AttendanceRecord::FileName, AttendanceRecord::Length},
        {TransactionRecord::FileName, TransactionRecord::Length},
        {CreditCardRecord::FileName, CreditCardRecord::Length}, {EFTAccountRecord::FileName, EFTAccountRecord::Length},
        {StudentRegistrationFileName, RegistrationRecord::Length}, {FamilyRegistrationFileName, RegistrationRecord::Length},
        {StudentEMailFileName, EMailAddressRecord::Length}, {FamilyEMailFileName, EMailAddressRecord::Length},
        {FriendRecord::FileName, FriendRecord::Length}};
    for (const Known& k : known)
        if (NamedNoCase(name, k.name)) return k.length;
    // Ledger names carry an account number, so they are matched by pattern: ST26.DAT and FM108.DAT
    // both give the charge length.
    if (IsLedgerFileName(name)) return ChargeRecord::Length;
    return 0;
}

}  // namespace quill
