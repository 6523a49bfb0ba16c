// The attribute records of pins from outside bytes (the pin records of the clipboard): the first
// byte chooses the class (symbol pin, block pin, pin row, base), the rest is its archive record.
// A record either loads or ends in an archive error; what loads is written again and must load
// again to the same bytes.
#include "graphics/shapes/attr_record.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<CAttrRecordBase> NewRecord(uint8_t nClass) {
    switch (nClass % 4) {
    case 0:
        return std::make_unique<CAttrRecord>();
    case 1:
        return std::make_unique<CBlockPinRecord>();
    case 2:
        return std::make_unique<CPinRowRecord>();
    default:
        return std::make_unique<CAttrRecordBase>();
    }
}

bool Load(CAttrRecordBase& record, std::vector<BYTE> bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        record.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

std::vector<BYTE> Store(CAttrRecordBase& record) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::unique_ptr<CAttrRecordBase> pRecord = NewRecord(data[0]);
    if (!Load(*pRecord, std::vector<BYTE>(data + 1, data + size)))
        return 0;
    const std::vector<BYTE> written = Store(*pRecord);
    std::unique_ptr<CAttrRecordBase> pAgain = NewRecord(data[0]);
    if (!Load(*pAgain, written) || Store(*pAgain) != written)
        std::abort();
    return 0;
}
