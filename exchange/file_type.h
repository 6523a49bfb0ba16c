// What kind of file a path names, read from the first 80 bytes of its header: a compound file's
// header stream, or the first bytes of any other file. Every road by which a file enters the
// exchange (and the design documents' open) starts here.
#pragma once

#include "platform/afx/core/string.h"

#include <cstdint>

// The exchange file types.
using ExchangeFileType = int32_t;
enum : ExchangeFileType {
    kExchangePackedRecordFile = 0,
    kExchangeRecordFile = 1,
    kExchangeAltFormat = 2,
    kExchangeRecordFileRefused = 4,
    kExchangeLibrary16 = 6,
    kExchangeLibraryArchive = 7,
    kExchangeDesignFile = 8,
    kExchangeNotRecognised = 9,
    kExchangeCannotOpen = 10
};

// The stream of a compound file whose first bytes are read (the design storage's header stream).
extern const char* const ExchangeHeaderStream;
// The signatures of the foreign formats; the record file and the library archive carry theirs
// behind an 8-byte head.
extern const char* const PackedFileSignature;
extern const char* const RecordFileSignature;
extern const char* const Library16Signature;
extern const char* const ArchiveFileSignature;

// The number of header bytes read and compared.
constexpr int kExchangeHeaderSize = 80;

// Never changes the file and never throws (but for running out of memory): a failure is a type.
ExchangeFileType OpenCompoundStream(CString path);

// The type of a header already read (bytes beyond nLength do not exist).
ExchangeFileType ClassifyExchangeHeader(const uint8_t* pHeader, int nLength);
