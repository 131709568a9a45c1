#include "books/EMailAddressRecord.h"

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

template <class Self, class IO>
void EMailAddressRecord::layout(Self& r, IO& io) {
    io.i16(r.AccountNumber);
    io.str(r.Address1, 40);
    io.str(r.Address2, 40);
}

EMailAddressRecord EMailAddressRecord::decode(std::string_view raw) { return DecodeRecord<EMailAddressRecord>(raw, ' '); }
std::string EMailAddressRecord::encode() const { return EncodeRecord(*this); }

std::filesystem::path EMailAddressFile(const RunState& rs, bool family) {
    return FindNoCasePath(rs.DataRoot, family ? FamilyEMailFileName : StudentEMailFileName);
}

std::vector<EMailAddressRecord> ReadEMailAddresses(const std::filesystem::path& file) {
    return ReadAllRecords<EMailAddressRecord>(file);
}

std::vector<EMailAddressRecord> ReadEMailAddresses(const RunState& rs, bool family) {
    return ReadEMailAddresses(EMailAddressFile(rs, family));
}

long FindEMailAddress(const std::vector<EMailAddressRecord>& records, int account) {
    for (std::size_t k = 0; k < records.size(); ++k)
        if (records[k].AccountNumber == account) return static_cast<long>(k + 1);
    return 0;
}

std::string MainEMailAddress(const std::vector<EMailAddressRecord>& records, int account) {
    for (const auto& r : records)
        if (r.AccountNumber == account && r.hasMainAddress()) return Trim(r.Address1);
    return {};
}

bool WriteEMailAddress(const std::filesystem::path& file, long recordNo, const EMailAddressRecord& record) {
    RecordFile f(file, EMailAddressRecord::Length);
    if (!f.open()) return false;
    return f.write(recordNo, record.encode());
}

}  // namespace quill
