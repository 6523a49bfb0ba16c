// Little-endian fields of element records, read and written field by field through the class
// library's file object. A read that the stream cannot satisfy in full is the end of the record:
// it throws a CFileException with cause endOfFile, which RunGuarded turns into 0x80050c83.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/core/string.h"
#include "platform/afx/files/file.h"

#include <cstdint>
#include <utility>

// The record is damaged: a count, length, index or kind out of range.
constexpr DWORD WD_E_BAD_RECORD = 0x80050ce2;
// The record is cut short: the stream ended inside it (the status of an end-of-file exception).
constexpr DWORD WD_E_RECORD_CUT = 0x80050c83;
// The record reads well but names something its page does not hold (a connection item, a wire):
// the element is kept and the page derives its connections again.
constexpr DWORD WD_E_UNRESOLVED_REFERENCE = 0x80050f00;

namespace wd_record {

void ReadExact(CFile* pStream, void* pBuffer, UINT nCount);

uint8_t ReadU8(CFile* pStream);
int16_t ReadI16(CFile* pStream);
uint16_t ReadU16(CFile* pStream);
int32_t ReadI32(CFile* pStream);
uint32_t ReadU32(CFile* pStream);
// The little-endian 32-bit field at p, for records read in one piece.
inline uint32_t DecodeU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void WriteU8(CFile* pStream, uint8_t value);
void WriteI16(CFile* pStream, int16_t value);
void WriteU16(CFile* pStream, uint16_t value);
void WriteI32(CFile* pStream, int32_t value);
void WriteU32(CFile* pStream, uint32_t value);

// A string field: signed 16-bit length, that many bytes and a terminating zero byte. A length of
// -1 stands for an absent value: ReadString answers FALSE then (only where bAllowAbsent, else the
// record is damaged); any other negative length is damaged, and so is a text with a zero byte
// before its end.
BOOL ReadString(CFile* pStream, CString& rText, BOOL bAllowAbsent = FALSE);
// Texts longer than 32767 bytes cannot be held by the field: 0x80050c82 is thrown as a status.
void WriteString(CFile* pStream, const CString& text);
void WriteAbsentString(CFile* pStream);

// Throws the status as a damaged-record failure of the guarded block.
[[noreturn]] void ThrowBadRecord();

// The bytes between the stream's position and its end.
ULONGLONG BytesLeft(CFile* pStream);
// A count or length read from a record, checked before it is used: a negative one, or one of more
// parts of at least nMinPartSize bytes each than the stream has left, is a damaged record.
void CheckCount(CFile* pStream, int64_t nCount, ULONGLONG nMinPartSize);

// Runs body inside a guarded block and returns its status: a file exception becomes the status of
// its cause (a cut record 0x80050c83), a memory exception 0x80050ccf, a status exception its
// status. body returns the CStatus of the work it did.
CStatus GuardStatus(CException* pException);

template <class Body>
CStatus RunGuarded(Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (CException* pException) {
        CStatus status = GuardStatus(pException);
        pException->Delete();
        return status;
    }
}

} // namespace wd_record
