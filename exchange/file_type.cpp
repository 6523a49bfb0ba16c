/*
 * Names a file's type by comparing its leading bytes with known signatures. OpenCompoundStream
 * gets the bytes, trying the path as a structured storage first and as a plain file second, and
 * hands them over with the count actually read. ClassifyExchangeHeader then decides from memory
 * alone, so it also serves callers that already hold a header.
 */
#include "exchange/file_type.h"

#include "foundation/message_log.h"
#include "platform/afx/files/file.h"
#include "platform/afx/ole/ole_stream_file.h"
#include "platform/ole/storage.h"
#include "storage/design_file_layout.h"

#include <cstring>
#include <memory>

const char* const ExchangeHeaderStream = wd_design_file::kHeaderStream;
// Eight bytes: a packed file may carry a record head behind it.
const char* const PackedFileSignature = "WdPacked";
const char* const RecordFileSignature = "Wiredraw exchange record";
const char* const Library16Signature = "Wiredraw library 16";
const char* const ArchiveFileSignature = "Wiredraw library archive";

namespace {

constexpr UINT kReadFailedMessage = 20034;
constexpr int kRecordAreaOffset = 32;
// The 16-bit word here ends at byte 78, within the 80 bytes that are read.
constexpr int kHeaderWordCOffset = 76;

// Only bytes that were read take part: a header too short for the signature does not match.
bool Matches(const uint8_t* pHeader, int nLength, int nOffset, const char* pSignature) {
    const size_t nSignature = std::strlen(pSignature);
    return static_cast<size_t>(nLength) >= nOffset + nSignature &&
           std::memcmp(pHeader + nOffset, pSignature, nSignature) == 0;
}

// Builds the value low byte first, whatever the machine's byte order or the pointer's alignment:
// 01 02 00 00 gives 513.
uint32_t ReadDword(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

int16_t ReadWord(const uint8_t* p) {
    return static_cast<int16_t>(uint16_t{p[0]} | uint16_t{p[1]} << 8);
}

// Releases the storage however the classification ends.
struct StorageHold {
    IStorage* pStorage = nullptr;
    ~StorageHold() {
        if (pStorage != nullptr)
            pStorage->Release();
    }
};

} // namespace

// The tests run in order and the first match decides.
ExchangeFileType ClassifyExchangeHeader(const uint8_t* pHeader, int nLength) {
    if (Matches(pHeader, nLength, 0, PackedFileSignature))
        return kExchangePackedRecordFile;
    // Once this signature matches, the result is either accepted or refused and no later signature
    // is tried. The length is checked before the two fields are read, so a matching header of 60
    // bytes is refused without reading past its end.
    if (Matches(pHeader, nLength, 8, RecordFileSignature)) {
        const bool bAccepted = nLength >= kHeaderWordCOffset + 2 &&
                               ReadDword(pHeader + kRecordAreaOffset) != 0 &&
                               ReadWord(pHeader + kHeaderWordCOffset) != 0;
        return bAccepted ? kExchangeRecordFile : kExchangeRecordFileRefused;
    }
    if (Matches(pHeader, nLength, 0, wd_design_file::kAltSignature))
        return kExchangeAltFormat;
    if (Matches(pHeader, nLength, 0, Library16Signature))
        return kExchangeLibrary16;
    if (Matches(pHeader, nLength, 8, ArchiveFileSignature))
        return kExchangeLibraryArchive;
    if (Matches(pHeader, nLength, 0, wd_design_file::kSignature))
        return kExchangeDesignFile;
    return kExchangeNotRecognised;
}

ExchangeFileType OpenCompoundStream(CString path) {
    // Declared before pFile so that it is destroyed after it: the stream file goes before the
    // storage it was opened from.
    StorageHold storage;
    std::unique_ptr<CFile> pFile;
    // A failure of whatever kind leads to the plain open below, not just the answer that the file
    // is no storage.
    if (SUCCEEDED(StgOpenStorage(static_cast<LPCSTR>(path), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE,
                                 nullptr, 0, &storage.pStorage))) {
        auto pStream = std::make_unique<COleStreamFile>();
        CFileException error;
        // The second document format keeps its header, signature first, in a stream of its own.
        if (!pStream->OpenStream(storage.pStorage, ExchangeHeaderStream,
                                 CFile::modeRead | CFile::shareExclusive, &error) &&
            !pStream->OpenStream(storage.pStorage, wd_design_file::kAltHeaderStream,
                                 CFile::modeRead | CFile::shareExclusive, &error))
            return kExchangeNotRecognised;
        pFile = std::move(pStream);
    } else {
        // Leaves the hold nothing to release on this path.
        storage.pStorage = nullptr;
        auto pPlain = std::make_unique<CFile>();
        try {
            // Open can fail by its result or by an exception; both give the same type.
            if (!pPlain->Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
                return kExchangeCannotOpen;
        } catch (CFileException* pException) {
            pException->Delete();
            return kExchangeCannotOpen;
        }
        pFile = std::move(pPlain);
    }

    uint8_t header[kExchangeHeaderSize] = {};
    int nRead = 0;
    try {
        // A short read is not a failure: what was read is compared.
        while (nRead < kExchangeHeaderSize) {
            const UINT nGot = pFile->Read(header + nRead, static_cast<UINT>(kExchangeHeaderSize - nRead));
            if (nGot == 0)
                break;
            nRead += static_cast<int>(nGot);
        }
        // Closing inside the try block means that a failure to close is handled like a failed
        // read.
        pFile->Close();
    } catch (CFileException* pException) {
        pException->Delete();
        // Abort closes the file without throwing, which Close could do again here.
        pFile->Abort();
        CString text;
        text.LoadString(kReadFailedMessage);
        AddLogItem(text);
        return kExchangeNotRecognised;
    }
    return ClassifyExchangeHeader(header, nRead);
}
