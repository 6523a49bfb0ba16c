// libFuzzer target over the compound-file reader: any input either opens or is refused with one
// of the reader's errors, handing out nothing and leaving the file's bytes as they were, for a
// writable open too; whatever opens can be walked and read without a byte of the file changing
// (a stream whose chain is broken fails its open, and then the writable open refuses the file),
// then changed and copied by our writer, and what it leaves behind opens again.
#include "platform/ole/storage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

struct MemFile {
    int fd = -1;
    std::string path;
    explicit MemFile(const uint8_t* data, size_t size) {
        fd = memfd_create("ole", 0);
        if (fd >= 0 && (size == 0 || write(fd, data, size) == static_cast<ssize_t>(size)))
            path = "/proc/self/fd/" + std::to_string(fd);
    }
    ~MemFile() {
        if (fd >= 0)
            close(fd);
    }
};

bool Unchanged(const MemFile& file, const uint8_t* data, size_t size) {
    std::vector<uint8_t> now(size + 1);
    const ssize_t got = pread(file.fd, now.data(), now.size(), 0);
    return got == static_cast<ssize_t>(size) && std::equal(data, data + size, now.begin());
}

bool IsReadersError(HRESULT hr) {
    return hr == STG_E_FILEALREADYEXISTS || hr == STG_E_INVALIDHEADER || hr == STG_E_DOCFILECORRUPT;
}

// Visits every element, reading every stream; a bounded walk with an explicit stack. True when the
// open of a stream found its chain broken.
bool Walk(IStorage* root) {
    std::vector<IStorage*> pending{root};
    root->AddRef();
    size_t visited = 0;
    bool brokenStream = false;
    std::vector<uint8_t> buffer(65536);
    while (!pending.empty()) {
        IStorage* storage = pending.back();
        pending.pop_back();
        IEnumSTATSTG* en = nullptr;
        if (storage->EnumElements(0, nullptr, 0, &en) == S_OK) {
            STATSTG st{};
            while (en->Next(1, &st, nullptr) == S_OK && ++visited < 5000) {
                if (st.type == STGTY_STREAM) {
                    IStream* stream = nullptr;
                    const HRESULT hr = storage->OpenStream(st.pwcsName, nullptr, kRead, 0, &stream);
                    brokenStream |= hr == STG_E_DOCFILECORRUPT;
                    if (hr == S_OK) {
                        ULONG got = 0;
                        while (stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got) == S_OK &&
                               got)
                            ;
                        stream->Release();
                    }
                } else {
                    IStorage* sub = nullptr;
                    if (storage->OpenStorage(st.pwcsName, nullptr, kRead, nullptr, 0, &sub) == S_OK)
                        pending.push_back(sub);
                }
                CoTaskMemFree(st.pwcsName);
            }
            en->Release();
        }
        storage->Release();
    }
    return brokenStream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemFile file(data, size);
    if (file.path.empty())
        return 0;
    IStorage* root = nullptr;
    const HRESULT hr = StgOpenStorage(file.path.c_str(), nullptr, kRead, nullptr, 0, &root);
    if (hr != S_OK) {
        if (root || !IsReadersError(hr))
            __builtin_trap();
        // Opened for writing, the file is refused alike and not touched.
        if (StgOpenStorage(file.path.c_str(), nullptr, kReadWrite, nullptr, 0, &root) != hr || root ||
            !Unchanged(file, data, size))
            __builtin_trap();
        return 0;
    }
    const bool brokenStream = Walk(root);
    root->Release();
    if (!Unchanged(file, data, size))
        __builtin_trap();

    // Opened for writing, every stream's chain is checked first: a file with a broken one is
    // refused, untouched, and the check names a stream; any other file opens.
    const HRESULT hrWrite = StgOpenStorage(file.path.c_str(), nullptr, kReadWrite, nullptr, 0, &root);
    if (hrWrite != S_OK) {
        WdStorageDamage damage;
        if (hrWrite != STG_E_DOCFILECORRUPT || root || !Unchanged(file, data, size) ||
            WdCheckStorageFile(file.path.c_str(), damage) != hrWrite || damage.part != WdStoragePart::Stream)
            __builtin_trap();
        return 0;
    }
    if (brokenStream)
        __builtin_trap();
    // Changed by our writer, the file must stay readable.
    IEnumSTATSTG* en = nullptr;
    STATSTG st{};
    if (root->EnumElements(0, nullptr, 0, &en) == S_OK) {
        if (en->Next(1, &st, nullptr) == S_OK) {
            root->DestroyElement(st.pwcsName);
            CoTaskMemFree(st.pwcsName);
        }
        en->Release();
    }
    IStream* stream = nullptr;
    if (root->CreateStream(u"fuzz", kCreate, 0, 0, &stream) == S_OK) {
        const std::vector<uint8_t> bytes(5000, 0x42);
        ULONG put = 0;
        stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &put);
        stream->Release();
    }
    MemFile copy(nullptr, 0);
    IStorage* dest = nullptr;
    if (!copy.path.empty() && StgCreateDocfile(copy.path.c_str(), kCreate, 0, &dest) == S_OK) {
        root->CopyTo(0, nullptr, nullptr, dest);
        dest->Release();
    }
    root->Release();
    for (const std::string* path : {&file.path, &copy.path}) {
        if (path->empty())
            continue;
        if (StgOpenStorage(path->c_str(), nullptr, kRead, nullptr, 0, &root) != S_OK)
            __builtin_trap();
        Walk(root);
        root->Release();
    }
    return 0;
}
