// Writes the seed corpus of the file classification's fuzz target:
//   fuzz_file_type_seeds <folder>
// An 80-byte header of each signature as a plain file, the design and second-format signatures
// in the header streams of compound files made by our writer, and a damaged compound file.
#include "exchange/file_type.h"
#include "platform/ole/storage.h"
#include "storage/design_file_layout.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Header(const char* lpszText, size_t nOffset) {
    std::vector<uint8_t> bytes(kExchangeHeaderSize, 0);
    std::memcpy(bytes.data() + nOffset, lpszText, std::strlen(lpszText));
    bytes[32] = 0x50;
    bytes[76] = 1;
    return bytes;
}

void WritePlain(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void WriteCompound(const std::string& path, const std::string& name, const std::vector<uint8_t>& bytes) {
    IStorage* pRoot = nullptr;
    if (StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pRoot) !=
        S_OK)
        return;
    const std::u16string wide(name.begin(), name.end());
    IStream* pStream = nullptr;
    if (pRoot->CreateStream(wide.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pStream) ==
        S_OK) {
        ULONG nWritten = 0;
        pStream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &nWritten);
        pStream->Release();
    }
    pRoot->Commit(0);
    pRoot->Release();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    WritePlain(folder + "/packed", Header(PackedFileSignature, 0));
    WritePlain(folder + "/record", Header(RecordFileSignature, 8));
    WritePlain(folder + "/library16", Header(Library16Signature, 0));
    WritePlain(folder + "/archive", Header(ArchiveFileSignature, 8));
    std::vector<uint8_t> shortRecord = Header(RecordFileSignature, 8);
    shortRecord.resize(40);
    WritePlain(folder + "/short", shortRecord);
    WriteCompound(folder + "/design", ExchangeHeaderStream, Header(wd_design_file::kSignature, 0));
    WriteCompound(folder + "/second-format", wd_design_file::kAltHeaderStream,
                  Header(wd_design_file::kAltSignature, 0));
    // A compound file's magic with a record head behind it: the compound open refuses the header,
    // and the plain read finds the record signature at its offset.
    std::vector<uint8_t> damaged = Header(RecordFileSignature, 8);
    const uint8_t magic[8] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
    std::memcpy(damaged.data(), magic, sizeof magic);
    damaged.resize(512, 0);
    WritePlain(folder + "/damaged-compound-record", damaged);
    return 0;
}
