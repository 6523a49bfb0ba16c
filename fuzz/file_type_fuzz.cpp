// libFuzzer target over the exchange's file classification: any bytes, as a compound file or a
// plain one, give one of the exchange file types, leave the file as it was and hold nothing open
// (an exclusive open afterwards meets no other user of the file).
#include "exchange/file_type.h"
#include "platform/ole/storage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

struct MemFile {
    int fd = -1;
    std::string path;
    MemFile(const uint8_t* data, size_t size) {
        fd = memfd_create("exchange", 0);
        if (fd >= 0 && (size == 0 || write(fd, data, size) == static_cast<ssize_t>(size)))
            path = "/proc/self/fd/" + std::to_string(fd);
    }
    ~MemFile() {
        if (fd >= 0)
            close(fd);
    }
};

bool IsType(ExchangeFileType nType) {
    return (nType >= 0 && nType <= 2) || nType == 4 || (nType >= 6 && nType <= 10);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemFile file(data, size);
    if (file.path.empty())
        return 0;
    const ExchangeFileType nType = OpenCompoundStream(file.path.c_str());
    if (!IsType(nType) || nType == kExchangeCannotOpen)
        std::abort();
    std::vector<uint8_t> now(size + 1);
    if (pread(file.fd, now.data(), now.size(), 0) != static_cast<ssize_t>(size) ||
        !std::equal(data, data + size, now.begin()))
        std::abort();
    // Nothing stays open: an exclusive open meets no other user of the file. It may fail for the
    // bytes themselves: a compound file's magic over a header no open takes is read as a plain
    // file, whatever signature stands behind the magic, and refused again here on its header.
    IStorage* pRoot = nullptr;
    const HRESULT hr =
        StgOpenStorage(file.path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pRoot);
    if (hr == S_OK)
        pRoot->Release();
    else if (hr == STG_E_SHAREVIOLATION || hr == STG_E_LOCKVIOLATION)
        std::abort();
    return 0;
}
